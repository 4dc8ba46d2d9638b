/*
 * Checks gf_writefile and the folder chooser by their results, with real files in a temporary
 * directory. Files are prepared and read back with helpers that use QFile directly, so the
 * function under test is not its own witness. The folder dialog is replaced through setChooser,
 * which is set on the class and not on an object, so it must be cleared again after use.
 */
#include "base/file_utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using base::gf_writefile;
using base::nvo_browseforfolder;

namespace {

// Multiples of 7 alone would repeat every 256 bytes. The second term moves the pattern on by one
// every 251 bytes, so a lost or swapped piece shows: byte 0 is 0, but byte 256 is 1792 + 1, cut to
// 1.
QByteArray pattern(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

// A file that cannot be opened reads as empty, so an empty result does not prove that the file
// exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(WriteFile, EveryByteOfEveryPieceArrives)
{
    QTemporaryDir dir;
    // Around the piece size, and a blob of many pieces.
    for (qsizetype n : {qsizetype(1), qsizetype(32765), qsizetype(32766), qsizetype(65530), qsizetype(65531),
                        qsizetype(3'000'001)}) {
        SCOPED_TRACE(n);
        // 65530 is twice 32765, so the sizes end on a full piece or one byte past it. The path
        // stays the same, and each later round also replaces an existing file.
        const QString path = dir.filePath(QStringLiteral("blob.bin"));
        const QByteArray blob = pattern(n);
        ASSERT_EQ(gf_writefile(path, blob, false), 1);
        EXPECT_EQ(readAll(path), blob);
    }
}

TEST(WriteFile, ReplaceOrAppend)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    writeRaw(path, "old");
    EXPECT_EQ(gf_writefile(path, "new", false), 1);
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_EQ(gf_writefile(path, "+1", true), 1);
    EXPECT_EQ(readAll(path), QByteArray("new+1"));
    EXPECT_EQ(gf_writefile(path, "+2", std::nullopt), 1);   // a null flag appends
    EXPECT_EQ(readAll(path), QByteArray("new+1+2"));

    // An empty blob: leaves the file with append, empties it without.
    EXPECT_EQ(gf_writefile(path, QByteArray(), true), 1);
    EXPECT_EQ(readAll(path), QByteArray("new+1+2"));
    EXPECT_EQ(gf_writefile(path, QByteArray(), false), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);

    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    EXPECT_EQ(gf_writefile(fresh, QByteArray(), false), 1);
    EXPECT_TRUE(QFile::exists(fresh));
}

TEST(WriteFile, FailuresAreReported)
{
    QTemporaryDir dir;
    EXPECT_EQ(gf_writefile(dir.filePath(QStringLiteral("no/such/folder/f.txt")), "x", false), -1);
    EXPECT_EQ(gf_writefile(QString(), "x", false), -1);
    EXPECT_EQ(gf_writefile(QStringLiteral(""), "x", false), -1);
#if defined(Q_OS_UNIX)
    // A device that takes no byte: the write fails and says so.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // /dev/full can be opened, but every write to it fails for lack of space, so this reaches
        // the write and not just the open.
        EXPECT_EQ(gf_writefile(QStringLiteral("/dev/full"), pattern(100000), true), -1);
    }

    // Another writer holds the file: it is not touched.
    const QString path = dir.filePath(QStringLiteral("locked.txt"));
    writeRaw(path, "kept");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // flock belongs to the opened file and not to the process, so this lock also stands against a
    // second open within the test. LOCK_NB keeps the test from waiting.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(gf_writefile(path, "lost", false), -1);
    EXPECT_EQ(readAll(path), QByteArray("kept"));
    ::close(fd);
    // Closing the descriptor released the lock, and the same call now succeeds.
    EXPECT_EQ(gf_writefile(path, "new", false), 1);
    EXPECT_EQ(readAll(path), QByteArray("new"));
#endif
}

TEST(BrowseForFolder, ChosenPathOrEmptyOnCancel)
{
    QTemporaryDir dir;
    const nvo_browseforfolder lnv;
    QString askedCaption;
    QString answer;
    // The lambda holds answer by reference, so each step below sets the next reply by assigning to
    // it.
    nvo_browseforfolder::setChooser([&](QWidget*, const QString& caption) {
        askedCaption = caption;
        return answer;
    });

    answer = dir.path();
    EXPECT_EQ(lnv.browseforfolder(nullptr, QStringLiteral("选择导出文件夹")), QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(askedCaption, QStringLiteral("选择导出文件夹"));

    // Cancel: the empty text, not a path of blanks.
    for (const QString& cancel : {QString(), QStringLiteral(""), QString(512, u' ')}) {
        answer = cancel;
        const QString cancelled = lnv.browseforfolder(nullptr, QStringLiteral("选择"));
        EXPECT_EQ(cancelled, QStringLiteral(""));
        EXPECT_FALSE(cancelled.isNull());
    }

    // Without a chooser a run that may not wait for a person cancels.
    nvo_browseforfolder::setChooser({});
    // Clearing the chooser also drops the lambda, which refers to local variables of this test.
    EXPECT_EQ(lnv.browseforfolder(nullptr, QStringLiteral("选择")), QStringLiteral(""));
}
