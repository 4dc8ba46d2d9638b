// A number written into a decimal(p,s) column is stored rounded to its s
// places (half away from zero), on the embedded database as on the server,
// whatever statement writes it: a value bound into an INSERT or an UPDATE,
// a sum of a column and a bound value, a literal. What another client reads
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

} // namespace
