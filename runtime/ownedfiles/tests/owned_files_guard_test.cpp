// The guard of the database's files as the rest of the process meets it:
// a file reached through a linked folder is an ordinary file again once
// its connections are closed, whichever spellings they used; the opens of
// a library loaded after the connection, and fortified opens, are refused
// like any other; and a child of a threaded program opens files between
// fork and exec while other threads look up and claim files.
#include "database_locks.h"
#include "fortified_caller.h"

#include "runtime/ownedfiles.h"
#include "runtime/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Whether an open of path for reading, by the process's own open(), works.
bool opens(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

class OwnedFilesGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
        real = dir.filePath(QStringLiteral("real/kivu.db"));
        viaLink = dir.filePath(QStringLiteral("link/kivu.db"));
        other = dir.filePath(QStringLiteral("real/notes.txt"));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }

    // A connection on file with a table written, so that its -wal and -shm are there.
    static std::unique_ptr<rt::Transaction> connected(const QString& file)
    {
        auto tr = std::make_unique<rt::Transaction>();
        tr->DBMS = QStringLiteral("SQLite");
        tr->Database = file;
        tr->AutoCommit = false;
        EXPECT_EQ(tr->Connect(), 0) << tr->SQLErrText.toStdString();
        EXPECT_EQ(tr->Execute(QStringLiteral("create table if not exists t (n integer)")), 0)
            << tr->SQLErrText.toStdString();
        EXPECT_EQ(tr->Execute(QStringLiteral("insert into t values (1)")), 0) << tr->SQLErrText.toStdString();
        EXPECT_EQ(tr->Commit(), 0) << tr->SQLErrText.toStdString();
        return tr;
    }

    QTemporaryDir dir;
    QString real, viaLink, other;
};

TEST_F(OwnedFilesGuard, AFileIsOrdinaryAgainOnceItsConnectionsAreClosedWhateverTheirSpelling)
{
    struct Case {
        const char* name;
        std::vector<bool> byLink; // each connection's spelling, in the order they open and close
    };
    const Case cases[] = {
        {"through a linked folder", {true}},
        {"through the link, then the folder itself", {true, false}},
        {"through the folder itself, then the link", {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<rt::Transaction>> connections;
        for (bool link : c.byLink)
            connections.push_back(connected(link ? viaLink : real));
        ASSERT_TRUE(QFile::exists(real + QStringLiteral("-shm")));
        for (const QString& spelling : {real, viaLink, real + QStringLiteral("-shm"), viaLink + QStringLiteral("-wal")}) {
            EXPECT_TRUE(rt::isOwnedFile(spelling)) << spelling.toStdString();
            EXPECT_FALSE(opens(spelling)) << spelling.toStdString();
        }
        while (!connections.empty()) {
            EXPECT_TRUE(rt::isOwnedFile(real)) << "kept while a connection is open";
            connections.front()->Disconnect();
            connections.erase(connections.begin());
        }
        for (const QString& spelling : {real, viaLink}) {
            EXPECT_FALSE(rt::isOwnedFile(spelling)) << spelling.toStdString();
            EXPECT_TRUE(opens(spelling)) << spelling.toStdString();
        }
        EXPECT_FALSE(rt::isOwnedFile(real + QStringLiteral("-journal")));
    }
}

// A connection on a link to the database's file keeps the companions
// beside the file the link leads to, as the database itself does.
TEST_F(OwnedFilesGuard, ALinkToTheFileKeepsTheCompanionsBesideTheFileItLeadsTo)
{
    connected(real)->Disconnect();
    const QString alias = dir.filePath(QStringLiteral("alias.db"));
    ASSERT_TRUE(QFile::link(real, alias));
    auto tr = connected(alias);
    ASSERT_TRUE(QFile::exists(real + QStringLiteral("-shm")));
    const int locks = testsupport::locksHeldOn(real + QStringLiteral("-shm"));
    ASSERT_GT(locks, 0);
    for (const QString& path : {alias, real, real + QStringLiteral("-wal"), real + QStringLiteral("-shm"),
                                real + QStringLiteral("-journal")}) {
        EXPECT_TRUE(rt::isOwnedFile(path)) << path.toStdString();
        EXPECT_FALSE(opens(path)) << path.toStdString();
    }
    EXPECT_EQ(testsupport::locksHeldOn(real + QStringLiteral("-shm")), locks);
    tr->Disconnect();
    EXPECT_FALSE(rt::isOwnedFile(real));
    EXPECT_TRUE(opens(alias));
}

// The opens of code compiled with the C library's fortified headers and of
// a library loaded after the connection is open are refused like any other.
TEST_F(OwnedFilesGuard, FortifiedOpensAndALibraryLoadedLaterAreRefusedToo)
{
    auto tr = connected(real);
    void* library = ::dlopen(KIVU_LOADED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Open = int (*)(const char*, int);
    using OpenAt = int (*)(int, const char*, int);
    using Fopen = int (*)(const char*);
    const auto loadedOpen = reinterpret_cast<Open>(::dlsym(library, "loaded_open"));
    const auto loadedOpenAt = reinterpret_cast<OpenAt>(::dlsym(library, "loaded_openat"));
    const auto loadedFopen = reinterpret_cast<Fopen>(::dlsym(library, "loaded_fopen"));
    const auto loadedFortified = reinterpret_cast<int (*)()>(::dlsym(library, "loaded_fortified"));
    ASSERT_TRUE(loadedOpen && loadedOpenAt && loadedFopen && loadedFortified);
#if defined(__GNUC__) && !defined(__clang__)
    // GCC takes the wrappers; the calls below then go through __open_2 and __openat_2.
    EXPECT_TRUE(fortified::wrapped());
    EXPECT_EQ(loadedFortified(), 1);
#endif

    struct Caller {
        const char* name;
        std::function<int(const QByteArray& path, int flags)> open;
        std::function<int(int dirfd, const QByteArray& path, int flags)> openAt;
    };
    const Caller callers[] = {
        {"the program's fortified code", [](const QByteArray& p, int f) { return fortified::openFile(p.constData(), f); },
         [](int d, const QByteArray& p, int f) { return fortified::openFileAt(d, p.constData(), f); }},
        {"a library loaded later", [&](const QByteArray& p, int f) { return loadedOpen(p.constData(), f); },
         [&](int d, const QByteArray& p, int f) { return loadedOpenAt(d, p.constData(), f); }},
    };
    const int folder = ::open(native(dir.filePath(QStringLiteral("real"))).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const int locks = testsupport::locksHeldOn(real + QStringLiteral("-shm"));
    ASSERT_GT(locks, 0);
    for (const Caller& caller : callers) {
        SCOPED_TRACE(caller.name);
        for (const char* name : {"kivu.db", "kivu.db-wal", "kivu.db-shm", "kivu.db-journal"}) {
            SCOPED_TRACE(name);
            const QByteArray path = native(dir.filePath(QStringLiteral("link/") + QString::fromLatin1(name)));
            EXPECT_EQ(caller.open(path, O_RDONLY), EACCES);
            EXPECT_EQ(caller.open(path, O_RDWR), EACCES);
            EXPECT_EQ(caller.openAt(folder, QByteArray(name), O_RDONLY), EACCES);
            EXPECT_EQ(loadedFopen(path.constData()), EACCES);
        }
        EXPECT_EQ(caller.open(native(other), O_RDONLY), 0);
        EXPECT_EQ(caller.openAt(folder, QByteArray("notes.txt"), O_RDONLY), 0);
        EXPECT_EQ(loadedFopen(native(other).constData()), 0);
    }
    EXPECT_EQ(testsupport::locksHeldOn(real + QStringLiteral("-shm")), locks) << "the connection keeps its locks";
    EXPECT_FALSE(QFile::exists(real + QStringLiteral("-journal")));

    tr->Disconnect();
    EXPECT_EQ(loadedOpen(native(real).constData(), O_RDONLY), 0);
    EXPECT_EQ(fortified::openFile(native(real).constData(), O_RDONLY), 0);
    ::close(folder);
    ::dlclose(library);
}

// Between fork and exec a child may only do what needs no lock another
// thread may have held at the fork, and no allocation: its opens are
// looked up so, while the parent's other threads look up files and claim
// and release them all the time.
TEST_F(OwnedFilesGuard, AChildOpensBetweenForkAndExecWhileOtherThreadsLookAndClaim)
{
    auto tr = connected(real);
    const QByteArray database = native(real);
    const QByteArray notes = native(other);
    const QString second = dir.filePath(QStringLiteral("real/second.db"));
    std::atomic<bool> stop{false};
    std::atomic<long> looks{0}, claims{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&] {
            while (!stop.load()) {
                rt::isOwnedFile(QString::fromLocal8Bit(database));
                const int fd = ::open(notes.constData(), O_RDONLY);
                if (fd >= 0)
                    ::close(fd);
                ++looks;
            }
        });
    threads.emplace_back([&] {
        while (!stop.load()) {
            rt::releaseDatabaseFile(rt::claimDatabaseFile(second));
            ++claims;
        }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return looks.load() > 1000 && claims.load() > 1000; }, 60000));

    int hung = 0;
    for (int i = 0; i < 100 && hung == 0; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            errno = 0;
            if (::open(database.constData(), O_RDONLY) != -1 || errno != EACCES)
                ::_exit(11);
            const int fd = ::open(notes.constData(), O_RDONLY);
            if (fd < 0)
                ::_exit(12);
            ::close(fd);
            ::execl("/bin/sh", "sh", "-c", "exit 0", static_cast<char*>(nullptr));
            ::_exit(13);
        }
        int status = 0;
        const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000);
        if (!ended) {
            ++hung;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the child hung in open() between fork and exec";
            break;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child's answer: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    stop = true;
    for (std::thread& t : threads)
        t.join();
}

} // namespace
