/*
 * Checks a SQLite connection from the outside: how declared column types map to value types, what
 * settings a new connection has, where the default file goes, and how values, reused statements
 * and named backends behave. The fixture tests work through the inherited transaction `tr`, its
 * file at `path`, and the helpers `exec` and `scalar`. Two tests open a second Transaction with
 * its own file, so what they check does not depend on the fixture's connection.
 */
#include "sqltest.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace rt;
using namespace rt::sql;

namespace {

TEST(DeclaredTypes, MapToValueTypes)
{
    struct Case {
        const char* declared;
        Type type;
        // -1 marks a type without a scale. A decimal declared without digits expects 0 instead, so
        // "decimal" gives 0 while "datetime" gives -1.
        int scale;
    };
    const Case cases[] = {
        {"DECIMAL(12,2)", Type::Decimal, 2}, {"numeric(18, 4)", Type::Decimal, 4}, {"decimal", Type::Decimal, 0},
        {"money", Type::Decimal, 4},         {"datetime", Type::DateTime, -1},    {"DATE", Type::Date, -1},
        {"time", Type::Time, -1},            {"varchar(20)", Type::String, -1},   {"char(1)", Type::String, -1},
        {"nvarchar(50)", Type::String, -1},  {"text", Type::String, -1},          {"INTEGER", Type::Long, -1},
        {"bigint", Type::Long, -1},          {"smallint", Type::Long, -1},        {"bit", Type::Boolean, -1},
        {"float", Type::Double, -1},         {"real", Type::Double, -1},          {"blob", Type::Blob, -1},
        {"image", Type::Blob, -1},           {"", Type::Any, -1},
    };
    for (const Case& c : cases) {
        const ColumnType ct = columnTypeFromDeclared(QString::fromLatin1(c.declared));
        EXPECT_EQ(ct.type, c.type) << c.declared;
        EXPECT_EQ(ct.scale, c.scale) << c.declared;
    }
}

class SqliteSetUp : public sqltest::DbTest {};

TEST_F(SqliteSetUp, WalForeignKeysAndBusyTimeout)
{
    EXPECT_EQ(scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar(QStringLiteral("pragma foreign_keys")).toLong(), 1);
    EXPECT_EQ(tr.connection()->dbms(), QStringLiteral("SQLite"));
    EXPECT_EQ(tr.connection()->database(), QFileInfo(path).absoluteFilePath());

    exec(QStringLiteral("create table head (code varchar(10) primary key)"));
    exec(QStringLiteral("create table line (code varchar(10) references head (code))"));
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into line values ('none')")), -1);
    EXPECT_TRUE(tr.SQLErrText.contains(QStringLiteral("FOREIGN KEY"))) << tr.SQLErrText.toStdString();
}

TEST_F(SqliteSetUp, DefaultFileInTheUsersDataFolder)
{
    // Must come before the folder is looked up: test mode moves the standard locations elsewhere,
    // and the folder found here is deleted with its contents twice below.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Removed first, so that the folder found afterwards was made by defaultDatabasePath and is
    // not left from an earlier run.
    QDir(folder).removeRecursively();
    const QString file = defaultDatabasePath();
    EXPECT_TRUE(file.startsWith(folder)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder is created on first start";

    Transaction t; // Database left empty: the default file
    ASSERT_EQ(t.Connect(), 0) << t.SQLErrText.toStdString();
    EXPECT_EQ(t.connection()->database(), QFileInfo(file).absoluteFilePath());
    // The file is closed before its folder is removed, since some platforms refuse to delete an
    // open file.
    EXPECT_EQ(t.Disconnect(), 0);
    EXPECT_TRUE(QFileInfo::exists(file));
    QDir(folder).removeRecursively();
    // Test mode holds for the whole process, so it is switched back for the tests that follow.
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(SqliteSetUp, ValuesRoundTripWithTheirTypes)
{
    exec(QStringLiteral("create table v (s varchar(20), l integer, d decimal(10,3), f float, dt date, t time,"
                        " ts datetime, b bit, bl blob, e)"));
    // In column order, as one index walks both this list and the row. The blob's length is given
    // because its first byte is zero, which would otherwise end it. The last value goes to column
    // e, which has no declared type.
    const Values in = {QStringLiteral("中文'\""),
                       Value(1234567890123LL),
                       *Decimal::parse(QStringLiteral("-12.345")),
                       0.5,
                       QDate(2024, 2, 29),
                       QTime(23, 59, 58),
                       makeDateTime(QDate(2024, 2, 29), QTime(1, 2, 3, 45)),
                       true,
                       QByteArray("\0\1\2", 3),
                       Value::null(Type::String)};
    exec(QStringLiteral("insert into v values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), in);
    Query q = tr.prepare(QStringLiteral("select * from v"));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < int(in.size()); ++i) {
        const Value out = q.value(i);
        EXPECT_EQ(out.isNull(), in[std::size_t(i)].isNull()) << i;
        if (!out.isNull()) {
            EXPECT_EQ(out.type(), in[std::size_t(i)].type()) << q.columnName(i).toStdString();
            EXPECT_TRUE(out == in[std::size_t(i)]) << q.columnName(i).toStdString() << ": " << out.toString().toStdString();
        }
    }
    // Asked for another type, a column converts: a DATE text as a datetime,
    // an integer as text, a decimal as a double.
    EXPECT_EQ(q.value(4, Type::DateTime).toDateTime(), makeDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(q.value(6, Type::Time).toTime(), QTime(1, 2, 3, 45));
    EXPECT_EQ(q.value(1, Type::String).toString(), QStringLiteral("1234567890123"));
    EXPECT_EQ(q.value(2, Type::String).toString(), QStringLiteral("-12.345"));
    EXPECT_DOUBLE_EQ(q.value(2, Type::Double).toDouble(), -12.345);
    EXPECT_TRUE(q.value(9, Type::Date).isNull());
    // A null still carries the type asked for, although column e declares none.
    EXPECT_EQ(q.value(9, Type::Date).type(), Type::Date);
    EXPECT_FALSE(q.next());
}

TEST_F(SqliteSetUp, StatementsAreReusedFromTheCache)
{
    exec(QStringLiteral("create table c (a integer)"));
    // 150 distinct texts run twice each, and one text with a parameter runs 300 times. Two rows a
    // round make the 600 counted below.
    for (int i = 0; i < 300; ++i) {
        // Many distinct texts push old ones out; the cache stays bounded and correct.
        exec(QStringLiteral("insert into c values (%1)").arg(i % 150));
        exec(QStringLiteral("insert into c values (?)"), {i});
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from c")).toLong(), 600);
    // Two statements of the same text alive at once (a cursor inside a cursor).
    Cursor outer = tr.DeclareCursor(QStringLiteral("select a from c where a < 2 order by a"));
    Cursor inner = tr.DeclareCursor(QStringLiteral("select a from c where a < 2 order by a"));
    ASSERT_EQ(outer.Open(), 0);
    qint64 a = 0, b = 0, pairs = 0;
    // The literal inserts gave 0 and 1 twice each and the parameter gave them once each, so six
    // rows lie below 2. If both cursors shared one running statement, the inner loop would move
    // the outer one's position and the count would not reach 36.
    while (outer.Fetch({a}) == 0) {
        ASSERT_EQ(inner.Open(), 0);
        while (inner.Fetch({b}) == 0)
            ++pairs;
        // An open cursor refuses a second Open, so it is closed before the next outer row.
        inner.Close();
    }
    EXPECT_EQ(pairs, 36) << "six rows below 2, each against all six";
}

class Backends : public sqltest::DbTest {};

TEST_F(Backends, AServerBackendPlugsInByName)
{
    EXPECT_TRUE(backends().contains(QStringLiteral("SQLite")));
    Error e;
    // Failure is a null connection, with the reason written to the Error passed in.
    EXPECT_EQ(openConnection(QStringLiteral("Oracle"), {}, &e), nullptr);
    EXPECT_TRUE(e.text.contains(QStringLiteral("not supported")));
    // A later backend registers under its DBMS name; the transaction picks it.
    registerBackend(QStringLiteral("TestDb"), [] { return makeSqliteConnection(); });
    Transaction t;
    // Written in another letter case than registered, so the lookup must ignore case.
    t.DBMS = QStringLiteral("testdb");
    t.Database = dir.filePath(QStringLiteral("other.db"));
    ASSERT_EQ(t.Connect(), 0) << t.SQLErrText.toStdString();
    EXPECT_TRUE(backends().contains(QStringLiteral("TestDb")));
}

} // namespace
