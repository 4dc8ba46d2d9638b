// A save that cannot be written completely fails and leaves the old file.
#include "store_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Files larger than `bytes` cannot be written while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Going over the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored the write fails instead, and SaveAs can report it.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

TEST(StoreSaveAsFailure, APartialWriteFailsAndKeepsTheOldFile)
{
    auto ds = carStore();
    // Thirteen Chinese characters a row, two bytes or more each in GBK or UTF-8, make over 5,000
    // bytes of names in plain text, far past the 256 allowed below.
    for (int i = 0; i < 200; ++i) {
        const long n = ds->InsertRow(0);
        ds->SetItem(n, "id", Value(qint64(i + 1)));
        ds->SetItem(n, "cp", Value(QStringLiteral("鄂A%1").arg(i, 5, 10, QLatin1Char('0'))));
        ds->SetItem(n, "车主", Value(QStringLiteral("车主姓名很长很长的一个名字")));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (SaveAsType type : {SaveAsType::Text, SaveAsType::CSV, SaveAsType::HTMLTable, SaveAsType::XLSX}) {
        const QString path = dir.filePath(QStringLiteral("out.dat"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        int rc = 0;
        {
            // The limit holds for the whole process, so its scope covers the SaveAs call alone and
            // the old file is written before it.
            FileSizeLimit limit(256);
            rc = ds->SaveAs(path, type);
        }
        EXPECT_EQ(rc, -1) << int(type);
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly)) << int(type);
        EXPECT_EQ(back.readAll(), QByteArray("old")) << int(type);
    }
}

} // namespace
