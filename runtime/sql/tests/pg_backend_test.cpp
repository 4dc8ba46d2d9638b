// The server backend behaves as the embedded one for everything the
// libraries rely on.
#include "pgtest.h"

#include "runtime/datetime.h"
#include "runtime/sql/schema.h"

#include <QFile>

#include <cstdlib>

using namespace rt;

namespace {

// Each test starts from three parts. P001 has all its columns filled, P002 has a quantity of 3 and
// no price or dates, and P003 has no quantity at all. P002 and P003 share one name on purpose: it
// serves wherever a test needs a condition that matches two rows. Changing these rows changes the
// expected counts and sums in many of the tests below.
class PgBackend : public pgtest::PgTest {
protected:
    // A skip raised in the base's SetUp() ends that function alone, so control comes back here.
    // Without the check the statements below would run although the test is already skipped.
    void SetUp() override
    {
        PgTest::SetUp();
        if (IsSkipped())
            return;
        // Each seeding statement commits by itself, so the rows are visible to a second connection
        // and survive a test's Rollback().
        tr.AutoCommit = true;
        // The inserts below leave out xh, so the server side has to draw the key itself, as SQLite
        // does for an integer primary key. The table name is in mixed case, and the tests also
        // spell it in all upper and all lower case.
        exec(QStringLiteral("create table kivu_qxqp_qipei_KC_kucun_main (xh integer primary key, 配件编号 varchar(20),"
                            " 配件名称 varchar(50), 当前数量 decimal(18,2), 进价 decimal(18,4), 入库日期 datetime,"
                            " 到期 date, flag char(1), ok bit)"));
        exec(QStringLiteral("insert into kivu_qxqp_qipei_KC_kucun_main (配件编号, 配件名称, 当前数量, 进价, 入库日期,"
                            " 到期, flag, ok) values (:a, :b, :c, :d, :e, :f, 'Y', :g)"),
             {QStringLiteral("P001"), QStringLiteral("刹车片"), Decimal::parse(QStringLiteral("10.25")).value(),
              Decimal::parse(QStringLiteral("0.1234")).value(), makeDateTime(QDate(2024, 1, 2), QTime(8, 30, 5)),
              QDate(2025, 6, 30), true});
        exec(QStringLiteral("insert into kivu_qxqp_qipei_KC_kucun_main (配件编号, 配件名称, 当前数量)"
                            " values ('P002', '机油滤芯', 3)"));
        exec(QStringLiteral("insert into kivu_qxqp_qipei_KC_kucun_main (配件编号, 配件名称) values ('P003', '机油滤芯')"));
        // From here on the tests decide themselves when to commit or roll back.
        tr.AutoCommit = false;
    }
};

// Covers the three outcomes of SelectInto: 0 with the targets filled, 100 when no row matches, and
// -1 when more than one does.
TEST_F(PgBackend, SelectIntoTypedValuesNotFoundAndTwoRows)
{
    QString name;
    Decimal qty, price;
    QDateTime in;
    QDate due;
    bool ok = false;
    QString flag;
    // The targets are filled by position, so their order has to follow the select list. Each one
    // is of a different kind, which checks the conversion from the server's types to the program's
    // own.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select 配件名称, 当前数量, 进价, 入库日期, 到期, ok, flag"
                                           " from KIVU_QXQP_QIPEI_KC_KUCUN_MAIN where 配件编号 = :code"),
                            {QStringLiteral("P001")}, {name, qty, price, in, due, ok, flag}),
              0)
        << tr.SQLErrText.toStdString();
    EXPECT_EQ(name, QStringLiteral("刹车片"));
    EXPECT_EQ(qty.toString(), QStringLiteral("10.25"));
    EXPECT_EQ(price.toString(), QStringLiteral("0.1234"));
    EXPECT_EQ(in, makeDateTime(QDate(2024, 1, 2), QTime(8, 30, 5)));
    EXPECT_EQ(due, QDate(2025, 6, 30));
    EXPECT_TRUE(ok);
    EXPECT_EQ(flag, QStringLiteral("Y")) << "a CHAR(1) column reads back without blanks";

    // A marker value, to show that a select which finds nothing leaves its target alone.
    name = QStringLiteral("unchanged");
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select 配件名称 from kivu_qxqp_qipei_kc_kucun_main where 配件编号 = ?"),
                            {QStringLiteral("P999")}, {name}),
              100);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    // Two parts carry this name, so the select must fail and not quietly take the first row.
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select 配件编号 from kivu_qxqp_qipei_KC_kucun_main where 配件名称 = ?"),
                            {QStringLiteral("机油滤芯")}, {name}),
              -1);
    EXPECT_EQ(tr.SQLErrText, QStringLiteral("select returned more than one row"));
}

TEST_F(PgBackend, FunctionsOfTheFamilyAndLike)
{
    // The frozen time has to hold for getdate() on the server too, or the date cases below would
    // change from day to day.
    rt::setClockForTesting(makeDateTime(QDate(2024, 3, 15), QTime(9, 45, 30)));
    // The results are compared as text, so their form counts as well as their value. From 2
    // January to 15 March 2024 is 29 + 29 + 15 = 73 days. The sum is 10.25 + 3, with the null
    // quantity of P003 left out. Like ignores letter case, so 'p00%' finds all three codes. A +
    // with text on one side joins, and a decimal(18,2) holding 3 joins as 3 and not 3.00.
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select isnull(当前数量, 0) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P003'", "0"},
        {"select isnull(配件名称, '') + '/' + 配件编号 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'",
         "机油滤芯/P002"},
        {"select count(*) from kivu_qxqp_qipei_KC_kucun_main where 配件名称 like '%滤芯%'", "2"},
        {"select count(*) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 like 'p00%'", "3"},
        {"select datepart(month, 入库日期) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'", "1"},
        {"select year(入库日期) * 100 + day(入库日期) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'",
         "202402"},
        {"select datediff(day, 入库日期, getdate()) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'", "73"},
        {"select convert(varchar(10), getdate(), 23)", "2024-03-15"},
        {"select getdate()", "2024-03-15 09:45:30"},
        {"select dateadd(month, 1, 入库日期) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'",
         "2024-02-02 08:30:05"},
        {"select top 1 配件编号 from kivu_qxqp_qipei_KC_kucun_main order by 配件编号 desc", "P003"},
        {"select left(配件名称, 2) + '-' + right(配件编号, 1) from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'",
         "机油-2"},
        {"select len('ab  ')", "2"},
        {"select sum(当前数量) from kivu_qxqp_qipei_KC_kucun_main", "13.25"},
        {"select 当前数量 || '|' || 进价 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'", "10.25|0.1234"},
        {"select 配件编号 + ':' + 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'", "P002:3"},
        {"select cast(当前数量 as varchar(20)) + '/' + cast(入库日期 as text) from kivu_qxqp_qipei_KC_kucun_main"
         " where 配件编号 = 'P001'", "10.25/2024-01-02 08:30:05"},
        {"select group_concat(配件编号) from kivu_qxqp_qipei_KC_kucun_main where 配件名称 like '%滤芯'", "P002,P003"},
    };
    // EXPECT does not leave the function, so after a failed case the loop goes on and the clock is
    // still released below.
    for (const Case& c : cases) {
        QString got;
        EXPECT_EQ(tr.SelectInto(QString::fromUtf8(c.sql), {}, {got}), 0) << c.sql << ": " << tr.SQLErrText.toStdString();
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.sql;
    }
    // The fixture does not touch the clock, so this test has to release it, or the next one would
    // run at the frozen time.
    rt::setClockForTesting(std::nullopt);
}

// Every workstation stamps by the server's clock: getdate() follows the
// server session's time, not the workstation's (a frozen test clock holds
// on both, above).
TEST_F(PgBackend, GetdateIsTheServersClock)
{
    // The session is set five hours away from the workstation so that the two clocks cannot be
    // confused. Offsets go up to +14, so where adding five would pass that, five is taken off
    // instead: a workstation at +8 gives a server at +13, one at +10 gives +5.
    const int local = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    const int server = local + 5 <= 14 ? local + 5 : local - 5;
    // The interval form takes + as east of UTC, the same sense as offsetFromUtc(). The sign is
    // written apart from the hours so that the number can be padded to two digits: -3 becomes
    // -03:00.
    exec(QStringLiteral("set time zone interval '%1%2:00'")
             .arg(server < 0 ? QStringLiteral("-") : QStringLiteral("+"))
             .arg(std::abs(server), 2, 10, QLatin1Char('0')));
    QDateTime stamp;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select getdate()"), {}, {stamp}), 0) << tr.SQLErrText.toStdString();
    // The stamp is the server's wall time read as if it were local, so the gap is the difference
    // of the offsets. With +8 and +13 that is 5 x 3600 = 18000 seconds. The tolerance covers the
    // time that passes between the two clock readings.
    const qint64 apart = rt::Now().secsTo(stamp);
    EXPECT_NEAR(double(apart), double((server - local) * 3600), 5.0);
}

// P002 starts at 3, and 100 x 0.01 brings it to 4. As a binary fraction the sum could miss by a
// little, and the text comparison would show it.
TEST_F(PgBackend, ExactDecimalsRowsChangedAndIdentity)
{
    // A hundred additions of a cent come to exactly one yuan.
    for (int i = 0; i < 100; ++i)
        exec(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 当前数量 + :n where 配件编号 = 'P002'"),
             {Decimal::parse(QStringLiteral("0.01")).value()});
    ASSERT_EQ(tr.Commit(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'"))
                  .toDecimal()
                  .toString(),
              QStringLiteral("4"));

    exec(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set flag = 'N' where 配件名称 = ?"),
         {QStringLiteral("机油滤芯")});
    // P002 and P003 share the name, so the update changes two rows.
    EXPECT_EQ(tr.SQLNRows, 2);
    exec(QStringLiteral("insert into kivu_qxqp_qipei_KC_kucun_main (配件编号) values ('P004')"));
    // Reading the row back by this key proves that it is the one the insert has just drawn.
    const qint64 id = tr.lastInsertId();
    EXPECT_EQ(scalar(QStringLiteral("select 配件编号 from kivu_qxqp_qipei_KC_kucun_main where xh = ?"), {id}).toString(),
              QStringLiteral("P004"));
    ASSERT_EQ(tr.Commit(), 0);
}

// After an error PostgreSQL by itself refuses every further statement until the transaction is
// rolled back. The libraries expect what SQLite does: the failed statement is undone and the work
// before it stands. Three different failures follow one good update, and the update must still
// commit.
TEST_F(PgBackend, FailedStatementUndoesOnlyItselfAndItsTextReachesSqlErrText)
{
    exec(QStringLiteral("create unique index ux_code on kivu_qxqp_qipei_KC_kucun_main (配件编号)"));
    ASSERT_EQ(tr.Commit(), 0);
    exec(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 99 where 配件编号 = 'P002'"));
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into kivu_qxqp_qipei_KC_kucun_main (配件编号) values ('P001')")), -1);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("duplicate key"))) << tr.SQLErrText.toStdString();
    // The server reports this state as a five-character code, and SQLDBCode carries it as a
    // number.
    EXPECT_EQ(tr.SQLDBCode, 23505);
    // The message has SQLite's wording, not the server's own, so code that looks at the start of
    // the text works with both backends.
    EXPECT_EQ(tr.Execute(QStringLiteral("select nosuchcolumn from kivu_qxqp_qipei_KC_kucun_main")), -1);
    EXPECT_TRUE(tr.SQLErrText.startsWith(QStringLiteral("no such column: nosuchcolumn"))) << tr.SQLErrText.toStdString();
    // The name comes back in lower case because PostgreSQL folds names that are not quoted.
    EXPECT_EQ(tr.Execute(QStringLiteral("select 1 from kivu_car_Nothing")), -1);
    EXPECT_TRUE(tr.SQLErrText.startsWith(QStringLiteral("no such table: kivu_car_nothing"))) << tr.SQLErrText.toStdString();
    // The transaction goes on: the earlier change commits.
    ASSERT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    // Read over a second connection, since tr would see its own change whether or not it was
    // committed.
    auto b = other();
    EXPECT_EQ(scalar(*b, QStringLiteral("select 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'"))
                  .toDecimal()
                  .toString(),
              QStringLiteral("99"));
}

// One writer at a time, as with SQLite. The first connection changes P002 and the second tries
// P003; the server's row locks alone would let both through, so the refusal shows that the write
// lock covers more than the row.
TEST_F(PgBackend, WritersQueueOnTheWriteLockAndReadersSeeWhatWasCommitted)
{
    auto b = other();
    // The timeout is added to the connection parameters and the connection is then made anew, so
    // that it opens with the new setting. It is kept short because the test waits it out twice.
    b->DBParm += QStringLiteral(",BusyTimeout=300");
    b->Disconnect();
    ASSERT_EQ(b->Connect(), 0) << b->SQLErrText.toStdString();

    // Left uncommitted, so tr holds the write lock until the Commit() further down.
    exec(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 1 where 配件编号 = 'P002'"));
    // A read on the other workstation sees the committed value, not the open change.
    EXPECT_EQ(scalar(*b, QStringLiteral("select 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'"))
                  .toDecimal()
                  .toString(),
              QStringLiteral("3"));
    // Its save waits for the lock, gives up after BusyTimeout and says so.
    EXPECT_EQ(b->Execute(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 2 where 配件编号 = 'P003'")),
              -1);
    EXPECT_TRUE(b->SQLErrText.contains(QStringLiteral("locked"))) << b->SQLErrText.toStdString();
    // A save that did not get the lock leaves no open transaction behind, so the program has
    // nothing to roll back before it tries again.
    EXPECT_FALSE(b->hasPendingWork());
    // So does a statement that commits by itself.
    b->AutoCommit = true;
    EXPECT_EQ(b->Execute(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 2 where 配件编号 = 'P003'")),
              -1);
    EXPECT_TRUE(b->SQLErrText.contains(QStringLiteral("locked"))) << b->SQLErrText.toStdString();
    // Switched back so that the last update stays open and can be rolled back.
    b->AutoCommit = false;
    // Ends the first writer's transaction. After it the second connection must read the new value,
    // although it read the old one earlier, and its update must get the lock.
    ASSERT_EQ(tr.Commit(), 0);
    EXPECT_EQ(scalar(*b, QStringLiteral("select 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P002'"))
                  .toDecimal()
                  .toString(),
              QStringLiteral("1"));
    EXPECT_EQ(b->Execute(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = 2 where 配件编号 = 'P003'")),
              0)
        << b->SQLErrText.toStdString();
    EXPECT_EQ(b->Rollback(), 0);
}

// PostgreSQL refuses to run a prepared statement again once the types of its result have changed.
// The same select text is run before and after each change of the table, so a statement kept from
// the earlier run has to be prepared afresh without the caller noticing.
TEST_F(PgBackend, AStatementPreparedBeforeItsTableChangedRunsOnTheNewTable)
{
    exec(QStringLiteral("create table t_change (a varchar(10))"));
    exec(QStringLiteral("insert into t_change values ('x')"));
    ASSERT_EQ(tr.Commit(), 0);
    // The first run of the select, made while column a is still text.
    EXPECT_EQ(scalar(QStringLiteral("select * from t_change")).toString(), QStringLiteral("x"));
    // Here and at another workstation the table is made anew with other types.
    for (bool here : {false, true}) {
        auto b = other();
        // The first round changes the table over the second connection, to an integer column
        // holding 7. The second round does so on tr itself, back to text holding z.
        Transaction& t = here ? tr : *b;
        const QString type = here ? QStringLiteral("varchar(10)") : QStringLiteral("integer");
        const QString value = here ? QStringLiteral("'z'") : QStringLiteral("7");
        ASSERT_EQ(t.Execute(QStringLiteral("drop table t_change")), 0) << t.SQLErrText.toStdString();
        ASSERT_EQ(t.Execute(QStringLiteral("create table t_change (a %1)").arg(type)), 0) << t.SQLErrText.toStdString();
        ASSERT_EQ(t.Execute(QStringLiteral("insert into t_change values (%1)").arg(value)), 0);
        ASSERT_EQ(t.Commit(), 0);
        // Read through tr in both rounds, since that is the connection which ran the select before
        // the change.
        EXPECT_EQ(scalar(QStringLiteral("select * from t_change")).toString(), here ? QStringLiteral("z") : QStringLiteral("7"));
    }
}

// Goes through a cursor with a named parameter, a prepared statement with question marks and a
// statement run at once from its text.
TEST_F(PgBackend, CursorAndDynamicSql)
{
    Cursor c = tr.DeclareCursor(QStringLiteral(
        "select 配件编号, 当前数量 from kivu_qxqp_qipei_KC_kucun_main where 配件名称 = :n order by 配件编号"));
    ASSERT_EQ(c.Open({QStringLiteral("机油滤芯")}), 0) << tr.SQLErrText.toStdString();
    QString code;
    // The quantity of P003 is null, and a Value can hold that, so the row's text can tell it from
    // zero.
    Value qty;
    QStringList seen;
    while (c.Fetch({code, qty}) == 0)
        seen << code + u'=' + (qty.isNull() ? QStringLiteral("null") : qty.toString());
    c.Close();
    EXPECT_EQ(seen, QStringList({QStringLiteral("P002=3"), QStringLiteral("P003=null")}));

    Cursor d = tr.PrepareDynamic(QStringLiteral("update kivu_qxqp_qipei_KC_kucun_main set 当前数量 = ? where 配件编号 = ?"));
    ASSERT_EQ(d.ExecuteDynamic({Decimal(7), QStringLiteral("P003")}), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.SQLNRows, 1);
    EXPECT_EQ(tr.ExecuteImmediate(QStringLiteral("delete from kivu_qxqp_qipei_KC_kucun_main where 配件编号 = 'P001'")), 0);
    EXPECT_EQ(tr.SQLNRows, 1);
    // Undoes both the update of P003 and the delete of P001, which ran in the same transaction.
    ASSERT_EQ(tr.Rollback(), 0);
    // One null quantity means that P003 has lost the 7 it was given.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kivu_qxqp_qipei_KC_kucun_main where 当前数量 is null")).toLong(),
              1)
        << "rolled back";
}

TEST_F(PgBackend, SchemaScriptsWrittenForSqliteApplyOnceWithIdentityFollowingExplicitKeys)
{
    sql::SchemaRegistry reg;
    // The script is in SQLite's dialect: AUTOINCREMENT, DATETIME and INSERT OR IGNORE do not exist
    // in PostgreSQL and have to be translated on the way. The row for t_one is inserted twice so
    // that the second one meets the existing key and must be skipped without an error.
    reg.add(QStringLiteral("demo"), 1,
            QStringLiteral("CREATE TABLE IF NOT EXISTS t_demo (xh INTEGER PRIMARY KEY AUTOINCREMENT, code VARCHAR(20),"
                           " at DATETIME, kind CHAR(1) DEFAULT 'N' CHECK (kind IN ('Y', 'N')), n INTEGER);\n"
                           "CREATE UNIQUE INDEX IF NOT EXISTS ux_demo_code ON t_demo (code);\n"
                           "CREATE TABLE IF NOT EXISTS t_one (id INTEGER PRIMARY KEY CHECK (id = 1));\n"
                           "INSERT OR IGNORE INTO t_one (id) VALUES (1);\n"
                           "INSERT OR IGNORE INTO t_one (id) VALUES (1);\n"));
    auto r = reg.apply(tr);
    ASSERT_TRUE(r.ok) << r.message().toStdString();
    EXPECT_EQ(r.applied, 1);
    // The same registry is applied again. Version 1 is already recorded in the database, so no
    // script runs.
    r = reg.apply(tr);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.applied, 0) << "applied once";
    EXPECT_EQ(sql::SchemaRegistry::appliedVersion(*tr.connection(), QStringLiteral("demo")), 1);

    // An identity column in PostgreSQL does not move on when a key is given by hand, and the next
    // drawn key would start from its own count. SQLite goes on from the highest key, so after 40
    // the next row must get 41.
    exec(QStringLiteral("insert into t_demo (xh, code) values (40, 'A')"));
    exec(QStringLiteral("insert into t_demo (code, at) values ('B', getdate())"));
    EXPECT_EQ(tr.lastInsertId(), 41) << "the next drawn key follows the explicit one";
    ASSERT_EQ(tr.Commit(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select kind from t_demo where code = 'B'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_one")).toLong(), 1);
}

// Whether a table is there, from the server's catalogue in any letter case,
// in the schema in use alone; a connection only to look makes nothing: a
// Schema named that is not there stays away, and holds no table.
TEST_F(PgBackend, TableExistsAndAConnectionOnlyToLookMakesNothing)
{
    exec(QStringLiteral("create table t_look (id integer)"));
    ASSERT_EQ(tr.Commit(), 0);
    bool has = false;
    EXPECT_EQ(tr.TableExists(QStringLiteral("T_Look"), &has), 0) << tr.SQLErrText.toStdString();
    EXPECT_TRUE(has);
    // The variable is still true from the check before, so a false here has really been written by
    // the call.
    EXPECT_EQ(tr.TableExists(QStringLiteral("t_none"), &has), 0);
    EXPECT_FALSE(has);

    // A file name that no connection has used yet, so the schema derived from it does not exist.
    const QString elsewhere = file + QStringLiteral("-new");
    rt::Transaction look;
    rt::sql::testing::useTestDatabase(look, elsewhere);
    // Set before Connect(), because connecting is the step that would otherwise make the schema.
    look.LookOnly = true;
    ASSERT_EQ(look.Connect(), 0) << look.SQLErrText.toStdString();
    // Set to true first, so the check below cannot pass on a value that was false all along.
    has = true;
    EXPECT_EQ(look.TableExists(QStringLiteral("t_look"), &has), 0) << look.SQLErrText.toStdString();
    EXPECT_FALSE(has) << "another schema's table is not its own";
    look.Disconnect();
    // Asked over the first connection, straight from the server's list of schemas, after the
    // looking one has closed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pg_namespace where nspname = :s"),
                     {rt::sql::testing::schemaFor(elsewhere)})
                  .toLong(),
              0)
        << "the schema was not made";
}

TEST_F(PgBackend, PasswordFileReadableByOthersIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pass"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secret\n");
    f.close();
    // Group and others may read the file, which is mode 0644. The password must then be refused
    // before any connection is made with it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    Transaction t;
    sql::testing::useTestDatabase(t, file);
    t.DBParm += QStringLiteral(",PassFile=") + path;
    EXPECT_EQ(t.Connect(), -1);
    // The message has to tell the user how to put it right, and must not repeat what the file
    // holds.
    EXPECT_TRUE(t.SQLErrText.contains(QStringLiteral("chmod 600"))) << t.SQLErrText.toStdString();
    EXPECT_FALSE(t.SQLErrText.contains(QStringLiteral("secret")));

    // With access for the owner alone, the same Transaction connects with nothing else changed, so
    // a refused attempt does not spoil it for the next.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(t.Connect(), 0) << t.SQLErrText.toStdString();
}

} // namespace
