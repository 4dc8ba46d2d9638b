/*
 * Runs SQL as programs embed it: single-row selects into host variables, changing statements,
 * cursors, dynamic SQL and the lower-level Query. Calls answer 0 for success, 100 for no row and
 * -1 for an error, while the transaction keeps the code, the row count and the error text. The
 * fixture fills t_op with three committed rows and then turns AutoCommit off, so a test's own
 * changes stay pending until it commits or rolls back. Within a test, later checks often build on
 * rows or cursor states left by earlier ones.
 */
#include "sqltest.h"

#include <QFile>
#include <QFileInfo>

using namespace rt;

namespace {

class EmbeddedSql : public sqltest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // On while the table is made, so that a Rollback in a test cannot take the table or its
        // three rows away.
        tr.AutoCommit = true;
        exec(QStringLiteral("create table t_op (id varchar(20) primary key, name varchar(50), born date,"
                            " seen datetime, at time, wage decimal(12,2), n integer, ok bit, ratio float)"));
        // Row 001 has a value in each column, 002 has nothing but its key, and 003 shares its name
        // with 001. The tests for nulls and for two matching rows rest on this.
        exec(QStringLiteral("insert into t_op values ('001', '张三', '1980-05-06', '2024-01-02 08:30:05', '07:15:00',"
                            " 1234.56, 42, 1, 0.25)"));
        exec(QStringLiteral("insert into t_op (id) values ('002')"));
        exec(QStringLiteral("insert into t_op (id, name) values ('003', '张三')"));
        tr.AutoCommit = false;
    }
};

TEST_F(EmbeddedSql, SingletonSelectFoundNotFoundAndTwoRows)
{
    // A marker that no row holds, so an output that was written can be told from one left alone.
    QString name = QStringLiteral("unchanged");
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select name from t_op where id = :id"), {QStringLiteral("001")}, {name}), 0);
    EXPECT_EQ(name, QStringLiteral("张三"));
    EXPECT_EQ(tr.SQLNRows, 1);

    name = QStringLiteral("unchanged");
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select name from t_op where id = :id"), {QStringLiteral("999")}, {name}),
              100);
    EXPECT_EQ(tr.SQLCode, 100);
    EXPECT_EQ(tr.SQLNRows, 0);
    EXPECT_EQ(name, QStringLiteral("unchanged")) << "not found leaves the host variable alone";

    QString id = QStringLiteral("unchanged");
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select id from t_op where name = :n"), {QStringLiteral("张三")}, {id}), -1);
    EXPECT_EQ(tr.SQLCode, -1);
    EXPECT_EQ(tr.SQLErrText, QStringLiteral("select returned more than one row"));
    // A select that finds a second row must not have handed out the first, so outputs can be
    // filled only once it is known that no other row follows.
    EXPECT_EQ(id, QStringLiteral("unchanged"));
}

TEST_F(EmbeddedSql, TypedOutputsAndNulls)
{
    QString name;
    QDate born;
    QDateTime seen;
    QTime at;
    Decimal wage;
    // Starts at a value the row does not have, so the check cannot pass on an untouched variable.
    qint64 n = -1;
    bool ok = false;
    double ratio = 0;
    const QString sql = QStringLiteral("select name, born, seen, at, wage, n, ok, ratio from t_op where id = ?");
    ASSERT_EQ(tr.SelectInto(sql, {QStringLiteral("001")}, {name, born, seen, at, wage, n, ok, ratio}), 0)
        << tr.SQLErrText.toStdString();
    EXPECT_EQ(born, QDate(1980, 5, 6));
    EXPECT_EQ(seen, makeDateTime(QDate(2024, 1, 2), QTime(8, 30, 5)));
    EXPECT_EQ(at, QTime(7, 15));
    EXPECT_EQ(wage, *Decimal::parse(QStringLiteral("1234.56")));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ratio, 0.25);

    // The row with nulls: null text, invalid dates, 0 and false, and the indicator says so.
    bool nameNull = false, nNull = false;
    // The variables still hold the values of row 001, so zeros, false and invalid dates here show
    // that a null overwrites what was there. Into adds a flag to a target, which tells a null n
    // from a stored 0.
    ASSERT_EQ(tr.SelectInto(sql, {QStringLiteral("002")},
                            {Into(name, &nameNull), born, seen, at, wage, Into(n, &nNull), ok, ratio}),
              0);
    // Qt tells a null text from an empty one; a null column must give the former.
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(nameNull);
    EXPECT_FALSE(born.isValid());
    EXPECT_FALSE(seen.isValid());
    EXPECT_FALSE(at.isValid());
    EXPECT_TRUE(wage.isZero());
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(nNull);
    EXPECT_FALSE(ok);

    // Value targets: a typed one keeps its type, an untyped one takes what comes.
    Value typedDate = Value::null(Type::Date), anyDate, nullText = Value(QStringLiteral("x"));
    // typedDate has a type although it is null, and anyDate has none. The same column is selected
    // twice, so both kinds of target receive the same value.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select born, born, name from t_op where id = :a"),
                            {QStringLiteral("001")}, {typedDate, anyDate, nullText}),
              0);
    EXPECT_EQ(typedDate.type(), Type::Date);
    EXPECT_EQ(typedDate.toDate(), QDate(1980, 5, 6));
    EXPECT_EQ(anyDate.type(), Type::Date) << "a DATE column reads as a date";
    // Row 002 has no name. The target still holds the text from the select above, so both its
    // value and its null state must change while its type stays.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select name from t_op where id = '002'"), {}, {nullText}), 0);
    EXPECT_TRUE(nullText.isNull());
    EXPECT_EQ(nullText.type(), Type::String);
}

TEST_F(EmbeddedSql, HostVariablesInTheirPlaces)
{
    // "INTO :a" written in the text as embedded SQL has it; the same :name
    // twice is one value; "::" is no host variable; ':x' inside a literal stays text.
    QString name, lit;
    // Two outputs and a single value are passed. The INTO names stand for the outputs, the quoted
    // ':id' is a selected text, and :ignored lies in a comment, so none of them asks for a value.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("SELECT name, ':id' INTO :ls_name, :ls_lit FROM t_op "
                                           "WHERE id = :id AND (:id IS NOT NULL) -- :ignored\n;"),
                            {QStringLiteral("001")}, {name, lit}),
              0)
        << tr.SQLErrText.toStdString();
    EXPECT_EQ(name, QStringLiteral("张三"));
    EXPECT_EQ(lit, QStringLiteral(":id"));

    // Chinese host variable names, as the registers use them.
    qint64 n = 0;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select n from t_op where id = :is_客户编号"), {QStringLiteral("001")}, {n}), 0);
    EXPECT_EQ(n, 42);

    // Too few values, and outputs that do not match the columns, are errors with a reason.
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select n from t_op where id = :a and name = :b"), {QStringLiteral("001")}, {n}),
              -1);
    // The text names two host variables and one value was given; the message states the number
    // needed.
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("2 host variable"))) << tr.SQLErrText.toStdString();
    // The other way round: two columns but one target.
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select n, name from t_op where id = '001'"), {}, {n}), -1);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("2 column"))) << tr.SQLErrText.toStdString();
}

TEST_F(EmbeddedSql, InjectionThroughAHostVariableStaysData)
{
    // Pasted into the text, the quote would end the literal and the rest would run as a statement
    // of its own.
    const QString evil = QStringLiteral("x'; drop table t_op; --");
    ASSERT_EQ(tr.Execute(QStringLiteral("insert into t_op (id, name) values (:id, :name)"), {QStringLiteral("004"), evil}), 0);
    EXPECT_EQ(tr.Commit(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select name from t_op where id = '004'")).toString(), evil);
    // The three rows of the fixture and the one just added.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_op")).toLong(), 4) << "the table is still there";

    QString found;
    // As part of the text this condition would match each row and end in the error for more than
    // one row. As a value it is a name nobody has, hence 100.
    EXPECT_EQ(tr.SelectInto(QStringLiteral("select id from t_op where name = :n"), {QStringLiteral("' or '1'='1")}, {found}),
              100);
}

TEST_F(EmbeddedSql, ExecuteCountsRowsChanged)
{
    ASSERT_EQ(tr.Execute(QStringLiteral("update t_op set n = n + :k where name = :name"), {5, QStringLiteral("张三")}), 0);
    // Rows 001 and 003 match. The n of 003 is null and stays null after adding 5, yet the row
    // counts: matched rows are counted, not changed values.
    EXPECT_EQ(tr.SQLNRows, 2);
    ASSERT_EQ(tr.Execute(QStringLiteral("delete from t_op where id = :id"), {QStringLiteral("nobody")}), 0)
        << "a delete that finds nothing succeeds";
    EXPECT_EQ(tr.SQLNRows, 0);
    ASSERT_EQ(tr.Execute(QStringLiteral("insert into t_op (id) values (:id)"), {QStringLiteral("005")}), 0);
    EXPECT_EQ(tr.SQLNRows, 1);

    // Repeats the key just inserted. SQLCode gives the general -1, and SQLDBCode must carry a code
    // of its own beside it.
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into t_op (id) values (:id)"), {QStringLiteral("005")}), -1);
    EXPECT_EQ(tr.SQLCode, -1);
    EXPECT_NE(tr.SQLDBCode, 0);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("UNIQUE"))) << tr.SQLErrText.toStdString();
    EXPECT_EQ(tr.Execute(QStringLiteral("update no_such_table set a = 1")), -1);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("no_such_table")));
}

TEST_F(EmbeddedSql, CursorLoopUntilNotFound)
{
    // Declaring gives the text; the value for :from comes with Open, so one cursor can run again
    // with another value.
    Cursor c = tr.DeclareCursor(QStringLiteral("select id, name from t_op where id >= :from order by id"));
    ASSERT_EQ(c.Open({QStringLiteral("002")}), 0);
    QStringList ids;
    QString id, name;
    while (c.Fetch({id, name}) == 0)
        ids << id + u'/' + name;
    // The loop also ends on an error, so the code is checked to show that it ended for lack of
    // rows.
    EXPECT_EQ(tr.SQLCode, 100);
    // Row 002 has no name, and its null adds nothing after the slash.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("002/"), QStringLiteral("003/张三")}));
    EXPECT_EQ(c.Fetch({id, name}), 100) << "a finished cursor stays finished";
    EXPECT_EQ(c.Close(), 0);
    EXPECT_EQ(c.Fetch({id, name}), -1) << "fetch on a closed cursor";

    // Opened again with another value: runs again.
    ASSERT_EQ(c.Open({QStringLiteral("003")}), 0);
    EXPECT_EQ(c.Fetch({id, name}), 0);
    EXPECT_EQ(id, QStringLiteral("003"));
    // The cursor stands on a row from the Open above. It has to be closed before it takes new
    // values.
    EXPECT_EQ(c.Open({QStringLiteral("001")}), -1) << "already open";
    EXPECT_EQ(c.Close(), 0);

    Cursor bad = tr.DeclareCursor(QStringLiteral("select nope from t_op"));
    // The wrong column is reported by Open at the latest, with the reason left on the transaction.
    EXPECT_EQ(bad.Open(), -1);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("nope")));
}

TEST_F(EmbeddedSql, DynamicSql)
{
    // Format 1.
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("create table t_dyn (a varchar(10), b integer)")), 0);
    // One call may hold several statements parted by semicolons. Both rows are needed by the
    // cursor further down.
    ASSERT_EQ(tr.ExecuteImmediate(QStringLiteral("insert into t_dyn values ('x', 1); insert into t_dyn values ('y', 2);")), 0);
    EXPECT_EQ(tr.ExecuteImmediate(QStringLiteral("insert into t_dyn values (:a, 1)")), -1) << "no host variables here";
    EXPECT_EQ(tr.ExecuteImmediate(QStringLiteral("COMMIT")), 0);

    // Format 2: prepared, executed with values.
    Cursor ins = tr.PrepareDynamic(QStringLiteral("insert into t_dyn values (?, ?)"));
    // Adds the row z, 3, which the dynamic cursor below must find.
    ASSERT_EQ(ins.ExecuteDynamic({QStringLiteral("z"), 3}), 0);
    EXPECT_EQ(tr.SQLNRows, 1);

    // Format 3/4: a dynamic cursor, described, opened with values.
    Cursor c = tr.PrepareDynamic(QStringLiteral("select a, b from t_dyn where b >= ? order by b"));
    // The columns are known before the cursor is opened, so a caller can prepare its targets
    // first. They are numbered from 0, so 1 is b.
    ASSERT_EQ(c.columnCount(), 2);
    EXPECT_EQ(c.columnName(1), QStringLiteral("b"));
    ASSERT_EQ(c.OpenDynamic({2}), 0);
    QString a;
    qint64 b = 0;
    QStringList got;
    while (c.Fetch({a, b}) == 0)
        got << a + QString::number(b);
    // The value 2 leaves out x, whose b is 1.
    EXPECT_EQ(got, (QStringList{QStringLiteral("y2"), QStringLiteral("z3")}));
    c.Close();

    Cursor wrong = tr.PrepareDynamic(QStringLiteral("select from"));
    // PrepareDynamic hands back a cursor even when the text is wrong, so the caller has to look at
    // SQLCode. Opening such a cursor fails as well.
    EXPECT_EQ(tr.SQLCode, -1);
    EXPECT_EQ(wrong.OpenDynamic(), -1);
}

TEST_F(EmbeddedSql, LowLevelQueryForTheEngine)
{
    Query q = tr.prepare(QStringLiteral("select id, wage, born from t_op where id like :as_id order by id"));
    ASSERT_TRUE(q.isValid()) << tr.SQLErrText.toStdString();
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("as_id")});
    // Type and scale come from the declaration decimal(12,2) and are there before a row has been
    // read.
    EXPECT_EQ(q.columnType(1).type, Type::Decimal);
    EXPECT_EQ(q.columnType(1).scale, 2);
    ASSERT_TRUE(q.bindAll({QStringLiteral("%")}));
    int rows = 0;
    while (q.next()) {
        if (rows == 0) {
            EXPECT_EQ(q.value(1).type(), Type::Decimal);
            EXPECT_EQ(q.value(1).toDecimal().toString(), QStringLiteral("1234.56"));
            EXPECT_EQ(q.value(2).toDate(), QDate(1980, 5, 6));
        }
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    // Reaching the end after some rows leaves 0, while a run that finds no row at all gives 100,
    // as the next run shows.
    EXPECT_EQ(q.sqlCode(), 0);

    // Rebound and run again: the same prepared statement.
    ASSERT_TRUE(q.bind(0, QStringLiteral("9%")));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(q.sqlCode(), 100);

    Query ins = tr.prepare(QStringLiteral("insert into t_op (id) values (?)"));
    ASSERT_TRUE(ins.bindAll({QStringLiteral("010")}));
    EXPECT_EQ(ins.exec(), 0);
    EXPECT_EQ(ins.rowsChanged(), 1);
    // The key of t_op is a text, so this is the row number SQLite keeps beside it and not the id
    // '010'.
    EXPECT_GT(ins.lastInsertId(), 0);
    EXPECT_TRUE(tr.hasPendingWork()) << "the engine's write opened the transaction";
    // AutoCommit is off, so the row '010' was still pending and goes away here.
    EXPECT_EQ(tr.Rollback(), 0);

    Query bad = tr.prepare(QStringLiteral("select * from nowhere"));
    EXPECT_FALSE(bad.isValid());
    EXPECT_EQ(tr.SQLCode, -1);
}

// Whether a table is there, from the file's own list in any letter case;
// a connection only to look makes no file and writes nothing.
TEST_F(EmbeddedSql, TableExistsAndAConnectionOnlyToLookWritesNothing)
{
    bool has = false;
    // The return value tells whether the question could be answered, and `has` holds the answer. A
    // missing table is therefore 0 with false, not an error.
    EXPECT_EQ(tr.TableExists(QStringLiteral("T_OP"), &has), 0) << tr.SQLErrText.toStdString();
    EXPECT_TRUE(has);
    // `has` is still true from the call before, so false shows that it was written.
    EXPECT_EQ(tr.TableExists(QStringLiteral("t_none"), &has), 0);
    EXPECT_FALSE(has);

    Transaction look;
    look.DBMS = QStringLiteral("SQLite");
    look.LookOnly = true;
    // Neither the file nor its folder exists, so a connection that made what it lacks would leave
    // a trace.
    look.Database = dir.filePath(QStringLiteral("new/look.db"));
    EXPECT_NE(look.Connect(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new")))) << "no folder or file made";
    // The same object is used again after its failed Connect, now on the fixture's file, which
    // `tr` holds open.
    look.Database = path;
    ASSERT_EQ(look.Connect(), 0) << look.SQLErrText.toStdString();
    EXPECT_EQ(look.TableExists(QStringLiteral("t_op"), &has), 0) << look.SQLErrText.toStdString();
    EXPECT_TRUE(has);
    EXPECT_NE(look.Execute(QStringLiteral("insert into t_op (id) values ('009')")), 0);
    look.Disconnect();
    // Asked through `tr`, so the answer does not come from the connection that was refused.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_op where id = '009'")).toLong(), 0);
}

TEST_F(EmbeddedSql, NotConnected)
{
    Transaction t;
    QString s;
    EXPECT_EQ(t.SelectInto(QStringLiteral("select 1"), {}, {s}), -1);
    EXPECT_EQ(t.SQLErrText, QStringLiteral("transaction not connected"));
    EXPECT_EQ(t.Commit(), -1);
    EXPECT_EQ(t.Execute(QStringLiteral("delete from t_op")), -1);

    // Statements prepared before a disconnect fail cleanly afterwards.
    Cursor c = tr.DeclareCursor(QStringLiteral("select id from t_op"));
    // Left open on purpose: Disconnect must succeed with a cursor still running, and the cursor
    // must then answer -1 instead of reaching for a closed connection.
    ASSERT_EQ(c.Open(), 0);
    ASSERT_EQ(tr.Disconnect(), 0);
    EXPECT_EQ(c.Fetch({s}), -1);
    // A second Disconnect is an error and not a silent success.
    EXPECT_EQ(tr.Disconnect(), -1);
}

TEST_F(EmbeddedSql, ConnectFailureIsReported)
{
    Transaction t;
    t.Database = dir.filePath(QStringLiteral("notadb.db"));
    {
        QFile f(t.Database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists and can be read but lacks the SQLite header. The block closes it, so the
        // bytes are written before Connect looks.
        f.write(QByteArray(4096, 'x'));
    }
    // SQLite does not read the header when it opens a file but at the first access, so Connect has
    // to touch the database to fail here and not at a later statement.
    EXPECT_EQ(t.Connect(), -1);
    EXPECT_FALSE(t.isConnected());
    EXPECT_TRUE(t.SQLErrText.contains(QStringLiteral("not a database"))) << t.SQLErrText.toStdString();

    Transaction other;
    other.DBMS = QStringLiteral("Oracle");
    EXPECT_EQ(other.Connect(), -1);
    EXPECT_TRUE(other.SQLErrText.contains(QStringLiteral("not supported"))) << other.SQLErrText.toStdString();

    Transaction pg;
    pg.DBMS = QStringLiteral("PostgreSQL");
    // libpq takes an absolute path as the folder of a local socket. This one does not exist, so
    // the failure needs no network.
    pg.ServerName = dir.filePath(QStringLiteral("no-server-here"));
    EXPECT_EQ(pg.Connect(), -1);
    EXPECT_FALSE(pg.isConnected());
    EXPECT_TRUE(pg.SQLErrText.contains(QStringLiteral("cannot connect to the database server")))
        << pg.SQLErrText.toStdString();

    // `tr` was connected by the fixture. Connect refuses and does not silently replace the open
    // connection.
    EXPECT_EQ(tr.Connect(), -1) << "already connected";
}

} // namespace
