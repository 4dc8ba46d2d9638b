// A number written into a decimal(p,s) column is stored rounded to its s
// places (half away from zero), on the embedded database as on the server,
// whatever statement writes it: a value bound into an INSERT or an UPDATE,
// a sum of a column and a bound value, a literal, an INSERT ... SELECT, an
// upsert, WITH ... UPDATE, SET (a, b) = ..., into a table made after the
// connection was. What another client reads
// (and finds with =) is what the column holds; other columns keep what they
// are given.
#include "sqltest.h"

#include "runtime/sql/testdb.h"

#include <QTemporaryDir>

namespace {

class ColumnPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rt::sql::testing::useTestDatabase(tr, dir.filePath(QStringLiteral("places.db")));
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("CREATE TABLE t_policy (id INTEGER PRIMARY KEY, 保额 DECIMAL(18,0), "
                                            "je DECIMAL(12,2), ratio DECIMAL(9,4), free DECIMAL, memo VARCHAR(20))")),
                  0)
            << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Commit(), 0);
        rt::sql::testing::sameDatabase(other, tr);
        ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
    }
    void TearDown() override
    {
        other.Disconnect();
        tr.Disconnect();
    }

    void exec(const QString& sql, const rt::Values& in = {})
    {
        ASSERT_EQ(tr.Execute(sql, in), 0) << sql.toStdString() << ": " << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    }

    // What the other client reads of the column as stored (an expression,
    // so that no declared type rounds it on the way out), and whether it
    // finds the row by that value.
    QString stored(int id, const QString& column)
    {
        rt::Value v;
        EXPECT_EQ(other.SelectInto(QStringLiteral("SELECT %1 + 0 FROM t_policy WHERE id = :id").arg(column),
                                   {rt::Value(qint64(id))}, {v}),
                  0)
            << other.SQLErrText.toStdString();
        other.Commit();
        return v.isNull() ? QStringLiteral("(null)") : v.toDecimal().toString();
    }
    long long found(int id, const QString& column, const QString& value)
    {
        long long n = -1;
        EXPECT_EQ(other.SelectInto(QStringLiteral("SELECT count(*) FROM t_policy WHERE id = :id AND %1 = %2").arg(column, value),
                                   {rt::Value(qint64(id))}, {rt::Into(n)}),
                  0)
            << other.SQLErrText.toStdString();
        other.Commit();
        return n;
    }

    QTemporaryDir dir;
    rt::Transaction tr;
    rt::Transaction other;
};

TEST_F(ColumnPlaces, AValueIsStoredAsItsColumnHoldsIt)
{
    const auto dec = [](const char* t) { return rt::Value(*rt::Decimal::parse(QString::fromLatin1(t))); };
    struct Case {
        const char* what;
        QString sql;
        rt::Values in;
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"bound into UPDATE SET", QStringLiteral("UPDATE t_policy SET 保额 = :a WHERE id = :id"), {dec("1234.56")}, "保额", "1235"},
        {"half away from zero", QStringLiteral("UPDATE t_policy SET 保额 = :a WHERE id = :id"), {dec("-2.5")}, "保额", "-3"},
        {"below the half", QStringLiteral("UPDATE t_policy SET 保额 = :a WHERE id = :id"), {dec("1234.49")}, "保额", "1234"},
        {"two places", QStringLiteral("UPDATE t_policy SET je = :a WHERE id = :id"), {dec("2.675")}, "je", "2.68"},
        {"a sum with the column", QStringLiteral("UPDATE t_policy SET je = COALESCE(je, 0) + :a WHERE id = :id"),
         {dec("0.125")}, "je", "10.13"},
        {"second of two assignments", QStringLiteral("UPDATE t_policy SET memo = :m, ratio = :a WHERE id = :id"),
         {rt::Value(QStringLiteral("x")), dec("0.123456")}, "ratio", "0.1235"},
        {"a literal", QStringLiteral("UPDATE t_policy SET 保额 = 99.5 WHERE id = :id"), {}, "保额", "100"},
        {"a bare decimal keeps its places", QStringLiteral("UPDATE t_policy SET free = :a WHERE id = :id"),
         {dec("1234.5678")}, "free", "1234.5678"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        exec(QStringLiteral("INSERT INTO t_policy (id, je) VALUES (:id, 10)"), {rt::Value(qint64(id))});
        rt::Values in = c.in;
        in.push_back(rt::Value(qint64(id)));
        exec(c.sql, in);
        EXPECT_EQ(stored(id, QString::fromUtf8(c.column)), QString::fromLatin1(c.stored));
        EXPECT_EQ(found(id, QString::fromUtf8(c.column), QString::fromLatin1(c.stored)), 1);
    }
}

TEST_F(ColumnPlaces, AnInsertStoresEachValueAsItsColumnHoldsIt)
{
    const auto dec = [](const char* t) { return rt::Value(*rt::Decimal::parse(QString::fromLatin1(t))); };
    // Named columns, two rows in one statement, and all columns in order.
    exec(QStringLiteral("INSERT INTO t_policy (memo, je, id, 保额) VALUES (:m, :je, 1, :b), ('b', 7.005, 2, 0.5)"),
         {rt::Value(QStringLiteral("1.555")), dec("3.333"), dec("1234.56")});
    exec(QStringLiteral("INSERT INTO t_policy VALUES (3, :b, :je, :r, :f, 'c')"),
         {dec("0.4"), dec("-0.005"), dec("1.00005"), dec("0.33333")});
    struct Expect {
        int id;
        const char* column;
        const char* stored;
    };
    const Expect expected[] = {
        {1, "保额", "1235"}, {1, "je", "3.33"},    {2, "保额", "1"},     {2, "je", "7.01"},
        {3, "保额", "0"},    {3, "je", "-0.01"},   {3, "ratio", "1.0001"}, {3, "free", "0.33333"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::to_string(e.id) + " " + e.column);
        EXPECT_EQ(stored(e.id, QString::fromUtf8(e.column)), QString::fromLatin1(e.stored));
    }
    // A text column keeps the text it is given, digits and all.
    rt::Value memo;
    ASSERT_EQ(other.SelectInto(QStringLiteral("SELECT memo FROM t_policy WHERE id = 1"), {}, {memo}), 0);
    EXPECT_EQ(memo.toString(), QStringLiteral("1.555"));
}

TEST_F(ColumnPlaces, EveryKindOfStatementStoresTheValueAsItsColumnHoldsIt)
{
    const auto dec = [](const char* t) { return rt::Value(*rt::Decimal::parse(QString::fromLatin1(t))); };
    // %1 is the row's id; a row with je 10 is there first unless the
    // statement makes it.
    struct Case {
        const char* what;
        const char* sql;
        rt::Values in;
        const char* column;
        const char* stored;
        bool makesRow;
    };
    const Case cases[] = {
        {"INSERT ... VALUES", "INSERT INTO t_policy (id, je) VALUES (%1, :a)", {dec("2.675")}, "je", "2.68", true},
        {"INSERT ... SELECT", "INSERT INTO t_policy (id, je, 保额) SELECT %1, CAST(:a AS DECIMAL(18,6)) * 3, :b", {dec("0.445"), dec("0.5")}, "je",
         "1.34", true},
        {"INSERT ... SELECT into the other column", "INSERT INTO t_policy (id, je, 保额) SELECT %1, CAST(:a AS DECIMAL(18,6)) * 3, :b",
         {dec("0.445"), dec("-0.5")}, "保额", "-1", true},
        {"INSERT ... SELECT from the table", "INSERT INTO t_policy (id, ratio) SELECT %1, je / 3.0 FROM t_policy WHERE id = 1",
         {}, "ratio", "3.3333", true},
        {"an upsert's update", "INSERT INTO t_policy (id, je) VALUES (%1, 1) ON CONFLICT (id) DO UPDATE SET je = excluded.je + :a",
         {dec("0.005")}, "je", "1.01", false},
        {"an upsert's insert", "INSERT INTO t_policy (id, je) VALUES (%1, :a) ON CONFLICT (id) DO UPDATE SET je = 0",
         {dec("-7.125")}, "je", "-7.13", true},
        {"WITH ... UPDATE", "WITH v (x) AS (SELECT CAST(:a AS DECIMAL(18,6))) UPDATE t_policy SET je = (SELECT x FROM v) WHERE id = %1",
         {dec("3.14159")}, "je", "3.14", false},
        {"WITH ... INSERT", "WITH v (x) AS (SELECT CAST(:a AS DECIMAL(18,6))) INSERT INTO t_policy (id, ratio) SELECT %1, x FROM v",
         {dec("0.000051")}, "ratio", "0.0001", true},
        {"SET (a, b) = (...)", "UPDATE t_policy SET (memo, je) = ('x', :a) WHERE id = %1", {dec("5.555")}, "je", "5.56", false},
        {"SET (a, b) = (SELECT ...)", "UPDATE t_policy SET (ratio, memo) = (SELECT CAST(:a AS DECIMAL(18,6)), 'y') WHERE id = %1",
         {dec("0.12345")}, "ratio", "0.1235", false},
        {"UPDATE ... FROM", "UPDATE t_policy SET 保额 = v.x FROM (SELECT CAST(:a AS DECIMAL(18,6)) AS x) v WHERE t_policy.id = %1",
         {dec("41.5")}, "保额", "42", false},
        {"a column of its own added to", "UPDATE t_policy SET je = je * 1.0005 WHERE id = %1", {}, "je", "10.01", false},
    };
    exec(QStringLiteral("INSERT INTO t_policy (id, je) VALUES (1, 10)"));
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        if (!c.makesRow)
            exec(QStringLiteral("INSERT INTO t_policy (id, je) VALUES (:id, 10)"), {rt::Value(qint64(id))});
        exec(QString::fromUtf8(c.sql).arg(id), c.in);
        EXPECT_EQ(stored(id, QString::fromUtf8(c.column)), QString::fromLatin1(c.stored));
        EXPECT_EQ(found(id, QString::fromUtf8(c.column), QString::fromLatin1(c.stored)), 1);
    }
}

// Tables made or changed after the connection was: by this connection (a
// schema upgrade), by another program, a column added and another dropped,
// and a save that failed and was rolled back before the next.
TEST_F(ColumnPlaces, ATableMadeOrChangedLaterIsHeldAsWell)
{
    const auto dec = [](const char* t) { return rt::Value(*rt::Decimal::parse(QString::fromLatin1(t))); };
    const auto read = [&](const QString& sql) {
        rt::Value v;
        EXPECT_EQ(other.SelectInto(sql, {}, {v}), 0) << sql.toStdString() << ": " << other.SQLErrText.toStdString();
        other.Commit();
        return v.isNull() ? QStringLiteral("(null)") : v.toDecimal().toString();
    };

    exec(QStringLiteral("CREATE TABLE t_later (id INTEGER PRIMARY KEY, je DECIMAL(12,2), 数量 DECIMAL(10,1))"));
    exec(QStringLiteral("INSERT INTO t_later (id, je, 数量) SELECT 1, :a, :b"), {dec("1.005"), dec("2.25")});
    EXPECT_EQ(read(QStringLiteral("SELECT je + 0 FROM t_later WHERE id = 1")), QStringLiteral("1.01"));
    EXPECT_EQ(read(QStringLiteral("SELECT 数量 + 0 FROM t_later WHERE id = 1")), QStringLiteral("2.3"));

    // Another program makes a table; this connection writes into it.
    ASSERT_EQ(other.Execute(QStringLiteral("CREATE TABLE t_theirs (id INTEGER PRIMARY KEY, je DECIMAL(12,2))")), 0)
        << other.SQLErrText.toStdString();
    ASSERT_EQ(other.Commit(), 0);
    exec(QStringLiteral("INSERT INTO t_theirs (id, je) VALUES (1, :a)"), {dec("9.995")});
    EXPECT_EQ(read(QStringLiteral("SELECT je + 0 FROM t_theirs WHERE id = 1")), QStringLiteral("10"));
    // It makes the table over with other columns; a statement this
    // connection ran before still goes in, and the new column is held.
    const QString byNumber = QStringLiteral("INSERT INTO t_theirs (id) VALUES (:id)");
    exec(byNumber, {rt::Value(qint64(2))});
    for (const char* sql : {"DROP TABLE t_theirs", "CREATE TABLE t_theirs (id INTEGER PRIMARY KEY, 金额 DECIMAL(12,2))"})
        ASSERT_EQ(other.Execute(QString::fromUtf8(sql)), 0) << sql << ": " << other.SQLErrText.toStdString();
    ASSERT_EQ(other.Commit(), 0);
    exec(byNumber, {rt::Value(qint64(3))});
    exec(QStringLiteral("UPDATE t_theirs SET 金额 = :a WHERE id = 3"), {dec("1.005")});
    EXPECT_EQ(read(QStringLiteral("SELECT 金额 + 0 FROM t_theirs WHERE id = 3")), QStringLiteral("1.01"));

    // A column added keeps its places; dropping one that has them works.
    exec(QStringLiteral("ALTER TABLE t_later ADD COLUMN 单价 DECIMAL(12,3)"));
    exec(QStringLiteral("UPDATE t_later SET 单价 = :a WHERE id = 1"), {dec("0.0005")});
    EXPECT_EQ(read(QStringLiteral("SELECT 单价 + 0 FROM t_later WHERE id = 1")), QStringLiteral("0.001"));
    exec(QStringLiteral("ALTER TABLE t_later DROP COLUMN 数量"));
    exec(QStringLiteral("UPDATE t_later SET je = :a WHERE id = 1"), {dec("4.444")});
    EXPECT_EQ(read(QStringLiteral("SELECT je + 0 FROM t_later WHERE id = 1")), QStringLiteral("4.44"));

    // A failed save rolled back: the next save is held as before.
    ASSERT_EQ(other.Execute(QStringLiteral("CREATE TABLE t_again (id INTEGER PRIMARY KEY, je DECIMAL(12,2))")), 0);
    ASSERT_EQ(other.Commit(), 0);
    const QString insert = QStringLiteral("INSERT INTO t_again (id, je) VALUES (:id, :a)");
    ASSERT_EQ(tr.Execute(insert, {rt::Value(qint64(1)), dec("1.111")}), 0) << tr.SQLErrText.toStdString();
    ASSERT_NE(tr.Execute(insert, {rt::Value(qint64(1)), dec("1.111")}), 0);
    ASSERT_EQ(tr.Rollback(), 0);
    exec(insert, {rt::Value(qint64(2)), dec("2.226")});
    EXPECT_EQ(read(QStringLiteral("SELECT je + 0 FROM t_again WHERE id = 2")), QStringLiteral("2.23"));
    EXPECT_EQ(read(QStringLiteral("SELECT count(*) FROM t_again")), QStringLiteral("1"));
}

} // namespace
