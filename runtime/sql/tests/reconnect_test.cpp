// The server goes away and comes back. A connection the server dropped is
// opened again at the next call with the settings it was opened with; a save
// whose transaction went with it fails (and says so) and is never re-run;
// while the server cannot be reached every call says so and the next one
// tries again; letting go of a dropped connection says nothing.
#include "sqltest.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// A server of this test alone, so that stopping it disturbs no other test.
class OwnServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QProcess p;
        p.start(QStringLiteral("bash"), {script(), QStringLiteral("start"), dir.path()});
        p.waitForFinished(120000);
        const QString printed = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0 || !printed.startsWith(QStringLiteral("KIVU_TEST_PG="))) {
            const std::string why = "no PostgreSQL server could be started: " +
                                    QString::fromUtf8(p.readAllStandardError()).trimmed().left(300).toStdString();
            // CI runs every test: a server that cannot be had there is a failure.
            if (qgetenv("CI") == "true")
                FAIL() << why;
            GTEST_SKIP() << why;
        }
        started = true;
        saved = qgetenv("KIVU_TEST_PG");
        qputenv("KIVU_TEST_PG", printed.mid(int(qstrlen("KIVU_TEST_PG="))).toUtf8());
        rt::sql::testing::useTestDatabase(tr, QStringLiteral("/reconnect/db"));
        qputenv("KIVU_TEST_PG", saved);
        // The connection's clock is the test's: it goes idle when the test
        // says so, not after a wait.
        tr.setClock([this] { return clock; });
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("CREATE TABLE t_card (code varchar(10) PRIMARY KEY, je decimal(12,2))")), 0)
            << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('A', 100)")), 0);
        ASSERT_EQ(tr.Commit(), 0);
    }

    void TearDown() override
    {
        if (started)
            run(QStringLiteral("stop"));
    }

    static QString script() { return QStringLiteral(KIVU_SOURCE_DIR "/scripts/pg-cluster"); }
    bool run(const QString& cmd)
    {
        return QProcess::execute(QStringLiteral("bash"), {script(), cmd, dir.path()}) == 0;
    }

    // As long unused as a workstation between two saves: the next call
    // asks the server whether the session still stands.
    void beIdle() { clock += rt::Transaction::kIdleMs + 1; }

    long long count()
    {
        long long n = -1;
        EXPECT_EQ(tr.SelectInto(QStringLiteral("SELECT count(*) FROM t_card"), {}, {rt::Into(n)}), 0)
            << tr.SQLErrText.toStdString();
        return n;
    }

    QTemporaryDir dir;
    bool started = false;
    QByteArray saved;
    qint64 clock = 1'000'000;
    rt::Transaction tr;
};

TEST_F(OwnServer, ReadAndSaveAfterARestartGoOn)
{
    ASSERT_EQ(count(), 1);
    ASSERT_TRUE(run(QStringLiteral("stop")));
    ASSERT_TRUE(run(QStringLiteral("resume")));
    beIdle();
    // The read opens the connection again and answers.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('B', 5)")), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(count(), 2);
}

TEST_F(OwnServer, ServerAwaySaysSoAndTheNextSaveWorks)
{
    ASSERT_TRUE(run(QStringLiteral("stop")));
    beIdle();
    // Away: the save fails with the cause, in the clerk's words.
    EXPECT_NE(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('C', 1)")), 0);
    EXPECT_EQ(rt::sql::lastFailure(tr), rt::sql::Failure::Unreachable) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(rt::sql::saveFailedText(tr), rt::sql::failureText(rt::sql::Failure::Unreachable));
    // Back: the same save, pressed again, is stored.
    ASSERT_TRUE(run(QStringLiteral("resume")));
    EXPECT_EQ(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('C', 1)")), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(count(), 2);
}

TEST_F(OwnServer, ASaveCutInTheMiddleFailsAndIsNotReRun)
{
    ASSERT_EQ(tr.Execute(QStringLiteral("UPDATE t_card SET je = je - 30 WHERE code = 'A'")), 0);
    ASSERT_TRUE(run(QStringLiteral("stop")));
    ASSERT_TRUE(run(QStringLiteral("resume")));
    // The second statement of the save meets the new server: the save fails
    // as lost, and none of it is stored.
    EXPECT_NE(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('D', 30)")), 0);
    EXPECT_NE(tr.Commit(), 0);
    EXPECT_EQ(rt::sql::lastFailure(tr), rt::sql::Failure::Lost) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(rt::sql::saveFailedText(tr), rt::sql::failureText(rt::sql::Failure::Lost));
    rt::Value je;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("SELECT je FROM t_card WHERE code = 'A'"), {}, {je}), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(je.toDecimal().toString(2), QStringLiteral("100.00"));
    EXPECT_EQ(count(), 1);
    // Pressed again, the save is stored once.
    ASSERT_EQ(tr.Execute(QStringLiteral("UPDATE t_card SET je = je - 30 WHERE code = 'A'")), 0) << tr.SQLErrText.toStdString();
    ASSERT_EQ(tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES ('D', 30)")), 0);
    ASSERT_EQ(tr.Commit(), 0);
    EXPECT_EQ(count(), 2);
}

// A delete is not a save: whether the server is away when it starts or
// goes in the middle of it, the clerk reads the cause and to try again,
// never of saving, and the record stays.
TEST_F(OwnServer, ADeleteTheServerDoesNotTakeSaysWhyWithoutSpeakingOfSaving)
{
    const struct {
        const char* name;
        bool writtenBefore;   // the delete's first statement ran before the server went
        const char* said;
    } cases[] = {
        {"away before", false, "无法连接数据库服务器，请检查网络或稍后再试。"},
        {"away in the middle", true, "与数据库服务器的连接中断，本次操作没有完成，请稍后再试。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.writtenBefore) {
            ASSERT_EQ(tr.Execute(QStringLiteral("UPDATE t_card SET je = 0 WHERE code = 'A'")), 0);
        }
        ASSERT_TRUE(run(QStringLiteral("stop")));
        if (c.writtenBefore) {
            ASSERT_TRUE(run(QStringLiteral("resume")));
        } else {
            beIdle();
        }
        const bool failed = tr.Execute(QStringLiteral("DELETE FROM t_card WHERE code = 'A'")) != 0 || tr.Commit() != 0;
        EXPECT_TRUE(failed);
        const QString said = rt::sql::writeFailedText(tr);
        tr.Rollback();
        EXPECT_EQ(said, QString::fromUtf8(c.said)) << tr.SQLErrText.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("保存")) || said.contains(QStringLiteral("存盘")));
        if (!c.writtenBefore) {
            ASSERT_TRUE(run(QStringLiteral("resume")));
        }
        EXPECT_EQ(count(), 1);
    }
}

TEST_F(OwnServer, LettingGoOfADroppedConnectionSaysNothing)
{
    ASSERT_TRUE(run(QStringLiteral("stop")));
    beIdle();
    long long n = 0;
    EXPECT_NE(tr.SelectInto(QStringLiteral("SELECT count(*) FROM t_card"), {}, {rt::Into(n)}), 0);
    // A read that fails speaks of no save.
    EXPECT_EQ(rt::sql::failedText(tr), QStringLiteral("无法连接数据库服务器，请检查网络或稍后再试。"));
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(tr.Disconnect(), 0) << tr.SQLErrText.toStdString();
}

// A save that failed while the server was away leaves nothing behind: once
// the server is back, the first save is stored, however long the clerk
// waited before and after the restart, restart after restart.
TEST_F(OwnServer, TheFirstSaveAfterARestartIsStoredWhenASaveFailedDuringTheOutage)
{
    const struct {
        const char* name;
        bool idleAway;   // the clerk waited before the save that fails
        bool idleBack;   // ... and before the first save after the restart
    } cases[] = {
        {"at once", false, false},
        {"waited away", true, false},
        {"waited back", false, true},
        {"waited both", true, true},
    };
    int n = 0;
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(round);
            const QString code = QStringLiteral("S%1").arg(++n);
            const QString insert = QStringLiteral("INSERT INTO t_card (code, je) VALUES ('%1', 1)").arg(code);
            ASSERT_TRUE(run(QStringLiteral("stop")));
            if (c.idleAway)
                beIdle();
            // The save as a form runs it: the lock, the rows, the commit.
            const bool failed = tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")) != 0 || tr.Execute(insert) != 0 ||
                                tr.Commit() != 0;
            EXPECT_TRUE(failed);
            tr.Rollback();
            ASSERT_TRUE(run(QStringLiteral("resume")));
            if (c.idleBack)
                beIdle();
            EXPECT_EQ(tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")), 0) << tr.SQLErrText.toStdString();
            EXPECT_EQ(tr.Execute(insert), 0) << tr.SQLErrText.toStdString();
            EXPECT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
            tr.Rollback();
        }
    }
    EXPECT_EQ(count(), 1 + n);
}

// The server goes while a save is under way, between its lock and its
// commit: at the save's next statement, or at the commit itself. The save
// fails and is rolled back as a form rolls it back (at once after the
// statement that failed, or after the failed commit); once the server is
// back the first save is stored, and of the one cut nothing is. Whether the
// server comes back at once or after a while, and whether the clerk waits
// before saving again, makes no difference.
TEST_F(OwnServer, ASaveCutBetweenItsLockAndItsCommitLeavesNothingBehindAndTheNextSaveIsStored)
{
    enum class Cut { BeforeTheFirstRow, BeforeTheSecondRow, BeforeTheCommit };
    const struct {
        const char* name;
        Cut cut;
        bool awayAWhile;   // the server comes back only after the save failed
        bool idleBack;     // the clerk waits before the first save after the restart
    } cases[] = {
        {"after the lock", Cut::BeforeTheFirstRow, true, false},
        {"after the lock, back at once", Cut::BeforeTheFirstRow, false, false},
        {"after a row", Cut::BeforeTheSecondRow, true, false},
        {"after a row, back at once", Cut::BeforeTheSecondRow, false, true},
        {"before the commit", Cut::BeforeTheCommit, true, false},
        {"before the commit, back at once", Cut::BeforeTheCommit, false, false},
        {"before the commit, waited back", Cut::BeforeTheCommit, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto insert = [this](int i) {
            return tr.Execute(QStringLiteral("INSERT INTO t_card (code, je) VALUES (:c, 1)"), {QStringLiteral("M%1").arg(i)});
        };
        const long long before = count();
        const int first = ++n, second = ++n;
        // The save: the lock, two rows, the commit; the server stops where the case says.
        ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")), 0) << tr.SQLErrText.toStdString();
        if (c.cut != Cut::BeforeTheFirstRow) {
            ASSERT_EQ(insert(first), 0) << tr.SQLErrText.toStdString();
        }
        if (c.cut == Cut::BeforeTheCommit) {
            ASSERT_EQ(insert(second), 0) << tr.SQLErrText.toStdString();
        }
        ASSERT_TRUE(run(QStringLiteral("stop")));
        if (!c.awayAWhile) {
            ASSERT_TRUE(run(QStringLiteral("resume")));
        }
        bool failed = false;
        switch (c.cut) {
        case Cut::BeforeTheFirstRow: failed = insert(first) != 0; break;
        case Cut::BeforeTheSecondRow: failed = insert(second) != 0; break;
        case Cut::BeforeTheCommit: failed = tr.Commit() != 0; break;
        }
        EXPECT_TRUE(failed);
        const rt::sql::Failure cause = rt::sql::lastFailure(tr);
        EXPECT_TRUE(cause == rt::sql::Failure::Lost || cause == rt::sql::Failure::Unreachable)
            << tr.SQLErrText.toStdString();
        EXPECT_EQ(tr.Rollback(), 0) << tr.SQLErrText.toStdString();
        if (c.awayAWhile) {
            ASSERT_TRUE(run(QStringLiteral("resume")));
        }
        if (c.idleBack)
            beIdle();

        // Saved again: stored once, and nothing of the save that was cut.
        EXPECT_EQ(tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")), 0) << tr.SQLErrText.toStdString();
        EXPECT_EQ(insert(first), 0) << tr.SQLErrText.toStdString();
        EXPECT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
        tr.Rollback();
        EXPECT_EQ(count(), before + 1);
    }
}

} // namespace
