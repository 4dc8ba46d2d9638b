#include "sqltest.h"

using namespace rt;

namespace {

class TransactionRules : public sqltest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("create table doc (code varchar(20) primary key, amount decimal(12,2))"));
        ASSERT_EQ(tr.Commit(), 0);
    }
    qint64 count(Transaction& t) { return scalar(t, QStringLiteral("select count(*) from doc")).toLong(); }
};

TEST_F(TransactionRules, RollbackLeavesNothing)
{
    exec(QStringLiteral("insert into doc values (:c, :a)"), {QStringLiteral("A1"), Decimal(5)});
    exec(QStringLiteral("insert into doc values (:c, :a)"), {QStringLiteral("A2"), Decimal(6)});
    EXPECT_EQ(count(tr), 2) << "own uncommitted work is visible to itself";
    EXPECT_TRUE(tr.hasPendingWork());
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_FALSE(tr.hasPendingWork());
    EXPECT_EQ(count(tr), 0);
    auto b = other();
    EXPECT_EQ(count(*b), 0);
}

TEST_F(TransactionRules, CommitIsSeenByASecondConnection)
{
    auto b = other();
    exec(QStringLiteral("insert into doc values ('A1', 1)"));
    EXPECT_EQ(count(*b), 0) << "not committed yet";
    EXPECT_EQ(tr.Commit(), 0);
    EXPECT_EQ(count(*b), 1);
}

TEST_F(TransactionRules, AReadDoesNotPinASnapshot)
{
    auto b = other();
    // A clerk reads (AutoCommit false, no write since the last commit) ...
    EXPECT_EQ(count(tr), 0);
    QString code;
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select code from doc where code = 'B1'"), {}, {code}), 100);
    // ... another client commits ...
    ASSERT_EQ(b->Execute(QStringLiteral("insert into doc values ('B1', 2)")), 0);
    ASSERT_EQ(b->Commit(), 0);
    // ... and the clerk's next read sees it.
    EXPECT_EQ(count(tr), 1);
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select code from doc where code = 'B1'"), {}, {code}), 0);
    EXPECT_FALSE(tr.hasPendingWork()) << "reads open no transaction";

    // A cursor read to its end lets go of its snapshot too.
    Cursor c = tr.DeclareCursor(QStringLiteral("select code from doc"));
    ASSERT_EQ(c.Open(), 0);
    while (c.Fetch({code}) == 0) {
    }
    ASSERT_EQ(b->Execute(QStringLiteral("insert into doc values ('B2', 2)")), 0);
    ASSERT_EQ(b->Commit(), 0);
    EXPECT_EQ(count(tr), 2);
    c.Close();
}

TEST_F(TransactionRules, CommitAndRollbackWithNothingOpenSucceed)
{
    EXPECT_EQ(tr.Commit(), 0);
    EXPECT_EQ(tr.SQLCode, 0);
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(tr.SQLCode, 0);
}

TEST_F(TransactionRules, AutoCommitCommitsEachStatement)
{
    auto b = other();
    tr.AutoCommit = true;
    exec(QStringLiteral("insert into doc values ('C1', 1)"));
    EXPECT_FALSE(tr.hasPendingWork());
    EXPECT_EQ(count(*b), 1);
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(count(*b), 1) << "nothing to roll back";

    // Work pending when AutoCommit is switched on is committed with the next statement.
    tr.AutoCommit = false;
    exec(QStringLiteral("insert into doc values ('C2', 1)"));
    tr.AutoCommit = true;
    exec(QStringLiteral("insert into doc values ('C3', 1)"));
    EXPECT_EQ(count(*b), 3);
}

TEST_F(TransactionRules, AWriterWaitsForTheOtherAndAFailedSaveRollsBackWithItsReason)
{
    Transaction bt;
    bt.DBParm = QStringLiteral("BusyTimeout=50");
    ASSERT_EQ(connect(bt), 0);
    Transaction* b = &bt;
    exec(QStringLiteral("insert into doc values ('D1', 1)"));
    // The other client cannot write while this one holds the write transaction.
    EXPECT_EQ(b->Execute(QStringLiteral("insert into doc values ('D2', 1)")), -1);
    EXPECT_TRUE(b->SQLErrText.contains(QStringLiteral("locked"))) << b->SQLErrText.toStdString();
    EXPECT_EQ(tr.Commit(), 0);
    EXPECT_EQ(b->Execute(QStringLiteral("insert into doc values ('D2', 1)")), 0);
    EXPECT_EQ(b->Commit(), 0);

    // A save that fails: its message, read after the rollback, still says why.
    exec(QStringLiteral("insert into doc values ('D3', 1)"));
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into doc values ('D1', 1)")), -1);
    const QString why = tr.SQLErrText;
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(tr.Rollback(), 0);
    EXPECT_EQ(tr.SQLCode, 0);
    EXPECT_EQ(tr.SQLErrText, why);
    EXPECT_EQ(count(tr), 2) << "D3 is gone with the rollback";
}

TEST_F(TransactionRules, WorkTheDatabaseDroppedIsNotReportedAsCommitted)
{
    // A tiny page limit makes a large insert fail with "database or disk is
    // full", after which SQLite may roll back the whole transaction.
    exec(QStringLiteral("insert into doc values ('E1', 1)"));
    ASSERT_EQ(tr.Commit(), 0);
    const qint64 pages = scalar(QStringLiteral("pragma page_count")).toLong();
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("pragma max_page_count = %1").arg(pages + 2)), 0);

    exec(QStringLiteral("insert into doc values ('E2', 1)"));
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into doc values ('E3', :big)"), {QString(200000, u'x')}), -1);
    if (!tr.connection()->inTransaction()) {
        // The database rolled back E2 as well: the commit must say so.
        EXPECT_EQ(tr.Execute(QStringLiteral("insert into doc values ('E4', 1)")), -1)
            << "no new work on top of a lost transaction";
        EXPECT_EQ(tr.Commit(), -1);
        EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("rolled back"))) << tr.SQLErrText.toStdString();
        EXPECT_EQ(count(tr), 1);
    } else {
        // The statement alone failed: the transaction goes on as usual.
        EXPECT_EQ(tr.Commit(), 0);
        EXPECT_EQ(count(tr), 2);
    }
    // Afterwards the transaction object works normally again.
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("pragma max_page_count = 1000000")), 0);
    exec(QStringLiteral("insert into doc values ('E5', 1)"));
    EXPECT_EQ(tr.Commit(), 0);
}

TEST_F(TransactionRules, DisconnectCommitsPendingWork)
{
    exec(QStringLiteral("insert into doc values ('F1', 1)"));
    ASSERT_EQ(tr.Disconnect(), 0);
    auto b = other();
    EXPECT_EQ(count(*b), 1);

    // A transaction object that goes away without disconnecting rolls back.
    {
        Transaction t;
        ASSERT_EQ(connect(t), 0);
        ASSERT_EQ(t.Execute(QStringLiteral("insert into doc values ('F2', 1)")), 0);
    }
    EXPECT_EQ(count(*b), 1);
}

TEST_F(TransactionRules, ExplicitTransactionStatements)
{
    auto b = other();
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("begin transaction")), 0);
    exec(QStringLiteral("insert into doc values ('G1', 1)"));
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("rollback tran")), 0);
    EXPECT_EQ(count(*b), 0);
    exec(QStringLiteral("insert into doc values ('G2', 1)"));
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("commit")), 0);
    EXPECT_EQ(count(*b), 1);
}

} // namespace
