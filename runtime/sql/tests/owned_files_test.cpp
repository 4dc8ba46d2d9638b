// The embedded database's files belong to their connection alone: while it
// is open, no other part of the process opens them by any spelling (a link,
// a hard link, another path to the folder, a path relative to a folder
// descriptor, the C library's streams), so the connection keeps its locks
// and another client of the file sees every save. The connection itself,
// and a second one on the same file, work as before; once closed, the
// files are ordinary files again. And a program that ends while connected
// ends cleanly.
#include "database_locks.h"

#include "runtime/ownedfiles.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using testsupport::locksHeldOn;

class OwnedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        db = dir.filePath(QStringLiteral("kivu.db"));
        tr.DBMS = QStringLiteral("SQLite");
        tr.Database = db;
        tr.AutoCommit = false;
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("create table t (n integer)")), 0);
        ASSERT_EQ(tr.Execute(QStringLiteral("insert into t values (1)")), 0);
        ASSERT_EQ(tr.Commit(), 0);
        ASSERT_TRUE(QFile::exists(db + QStringLiteral("-shm")));
    }
    void TearDown() override
    {
        if (tr.isConnected())
            tr.Disconnect();
    }

    QTemporaryDir dir;
    QString db;
    rt::Transaction tr;
};

TEST_F(OwnedFiles, NoOtherPartOfTheProcessOpensTheDatabasesFiles)
{
    const QString shm = db + QStringLiteral("-shm");
    const int before = locksHeldOn(shm);
    ASSERT_GT(before, 0);
    ASSERT_TRUE(QFile::link(db, dir.filePath(QStringLiteral("link.db"))));
    ASSERT_TRUE(QFile::link(db + QStringLiteral("-journal"), dir.filePath(QStringLiteral("journal.link"))));
    ASSERT_EQ(::link(QFile::encodeName(db + QStringLiteral("-wal")).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard.wal"))).constData()),
              0);
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("sub"))));
    const QStringList spellings = {db,
                                   db + QStringLiteral("-wal"),
                                   shm,
                                   db + QStringLiteral("-journal"), // not there yet
                                   dir.filePath(QStringLiteral("link.db")),
                                   dir.filePath(QStringLiteral("journal.link")),
                                   dir.filePath(QStringLiteral("hard.wal")),
                                   dir.path() + QStringLiteral("/sub/../kivu.db-shm"),
                                   QStringLiteral("../kivu.db")};
    for (const QString& path : spellings) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray p = QFile::encodeName(path);
        EXPECT_TRUE(rt::isOwnedFile(path));
        QFile file(path);
        EXPECT_FALSE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.open(QIODevice::ReadWrite));
        errno = 0;
        EXPECT_EQ(::open(p.constData(), O_RDONLY), -1);
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(::open(p.constData(), O_RDWR | O_CREAT, 0644), -1);
        EXPECT_EQ(::fopen(p.constData(), "rb"), nullptr);
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        EXPECT_EQ(::openat(folder, QFile::encodeName(QDir(dir.path()).relativeFilePath(path)).constData(), O_RDONLY),
                  -1);
        ::close(folder);
        EXPECT_EQ(locksHeldOn(shm), before);
    }
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal"))) << "an open refused creates nothing";
    QDir::setCurrent(startedIn);

    // The folder's other files are ordinary files.
    QFile other(dir.filePath(QStringLiteral("kivu.db.bak")));
    EXPECT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_FALSE(rt::isOwnedFile(other.fileName()));

    // The connection, and a second one on the same file, go on working.
    rt::Transaction second;
    second.DBMS = QStringLiteral("SQLite");
    second.Database = db;
    ASSERT_EQ(second.Connect(), 0) << second.SQLErrText.toStdString();
    ASSERT_EQ(tr.Execute(QStringLiteral("insert into t values (2)")), 0);
    ASSERT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    int n = -1;
    ASSERT_EQ(second.SelectInto(QStringLiteral("select count(*) from t"), {}, {n}), 0)
        << second.SQLErrText.toStdString();
    EXPECT_EQ(n, 2);
    second.Disconnect();
    EXPECT_EQ(locksHeldOn(shm), before) << "the second connection's end kept the first one's locks";

    // Closed, the file is an ordinary file again.
    tr.Disconnect();
    EXPECT_FALSE(rt::isOwnedFile(db));
    QFile file(db);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
}

// A program that returns from main, or calls exit(), with its connections
// open, uncommitted work and an open cursor ends with exit code 0 and
// nothing on its error output; the uncommitted work is not kept.
TEST(CleanEnd, AProgramThatEndsWhileConnectedEndsCleanly)
{
    for (const char* how : {"return", "exit"}) {
        SCOPED_TRACE(how);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kivu.db"));
        QProcess p;
        p.start(QStringLiteral(KIVU_EXIT_CONNECTED), {file, QString::fromLatin1(how)});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed(), QStringLiteral("connected"));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(err, QString());

        rt::Transaction after;
        rt::sql::testing::useTestDatabase(after, file);
        ASSERT_EQ(after.Connect(), 0) << after.SQLErrText.toStdString();
        int n = -1;
        ASSERT_EQ(after.SelectInto(QStringLiteral("select count(*) from t_left"), {}, {n}), 0)
            << after.SQLErrText.toStdString();
        EXPECT_EQ(n, 0);
        after.Execute(QStringLiteral("drop table t_left"));
        after.Commit();
        after.Disconnect();
    }
}

} // namespace
