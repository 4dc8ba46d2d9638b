// What an open anywhere in the process costs while the database's files are
// kept from the rest of the program: 10,000 opens and closes of another file
// in the database's folder through the process's own open(), which looks the
// claims up, beside the same opens made by the system call itself.
#include "bench_pairs.h"

#include "runtime/ownedfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kivu::bench {

namespace {

constexpr int kOpens = 10000;

// A folder with a database file claimed as a connection claims it, and
// another file beside it.
struct Folder {
    QTemporaryDir dir;
    QByteArray other;
    int claim = -1;
    ~Folder() { rt::releaseDatabaseFile(claim); }
};

Side opens(bool throughTheGuard)
{
    auto f = std::make_shared<Folder>();
    return {[=](std::string& why) {
                QFile db(f->dir.filePath(QStringLiteral("kivu.db")));
                QFile other(f->dir.filePath(QStringLiteral("notes.txt")));
                if (!f->dir.isValid() || !db.open(QIODevice::WriteOnly) || !other.open(QIODevice::WriteOnly)) {
                    why = "no scratch files";
                    return false;
                }
                f->other = QFile::encodeName(other.fileName());
                f->claim = rt::claimDatabaseFile(db.fileName());
                if (f->claim < 0) {
                    why = "the database file could not be claimed";
                    return false;
                }
                return true;
            },
            {},
            [=] {
                for (int i = 0; i < kOpens; ++i) {
                    const int fd = throughTheGuard ? ::open(f->other.constData(), O_RDONLY)
                                                   : int(::syscall(SYS_openat, AT_FDCWD, f->other.constData(), O_RDONLY));
                    if (fd < 0)
                        return false;
                    ::close(fd);
                }
                return true;
            }};
}

struct Registrar {
    Registrar()
    {
        addInterleaved(PairSpec::interleaved("10,000 opens of another file while the database is open", "open_guarded", 2.0),
                       [] { return opens(true); }, [] { return opens(false); }, 15);
    }
} g_registrar;

} // namespace

} // namespace kivu::bench
