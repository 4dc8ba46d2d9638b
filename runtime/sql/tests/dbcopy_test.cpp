// Moving a company's database file onto a server: kivu_dbcopy copies every
// table, row, index, identity counter and schema version, or nothing.
#include "pgtest.h"

#include "runtime/datetime.h"
#include "runtime/sql/dbcopy.h"
#include "runtime/sql/schema.h"

#include <QDir>
#include <QFile>

#include <libpq-fe.h>

using namespace rt;

namespace {

// Holds a SQLite file as `source` beside the server transaction `tr` that the base fixture
// provides. A test fills `source`, copies it either with the command-line tool or by calling
// copyDatabase, then reads both sides and compares.
class DatabaseCopy : public pgtest::PgTest {
protected:
    void SetUp() override
    {
        PgTest::SetUp();
        // A skip in the base set-up returns only from that function, so this one has to stop by
        // itself before it opens anything.
        if (IsSkipped())
            return;
        source.DBMS = QStringLiteral("SQLite");
        source.Database = dir.filePath(QStringLiteral("kivu.db"));
        // Each statement is committed as it runs, so the rows are in the file for the copy without
        // a Commit in the tests.
        source.AutoCommit = true;
        ASSERT_EQ(source.Connect(), 0) << source.SQLErrText.toStdString();
    }

    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on.
    void onFile(const QString& sql, const Values& in = {})
    {
        ASSERT_EQ(source.Execute(sql, in), 0) << sql.toStdString() << ": " << source.SQLErrText.toStdString();
    }

    // Every row of a query as the program reads it, one line a row.
    static QStringList rows(Transaction& t, const QString& sql)
    {
        // Each cell is written as type and value, so a column that arrives with the right text but
        // another type still differs. A null is written as <null>, which keeps it apart from an
        // empty text.
        QStringList out;
        auto st = t.connection()->prepare(sql);
        EXPECT_TRUE(st) << sql.toStdString() << ": " << t.connection()->lastError().text.toStdString();
        // The check above does not stop the function, so a failed prepare is tested again here and
        // gives an empty list, which the caller must not take for agreement.
        while (st && st->step() == sql::Statement::Step::Row) {
            QStringList cells;
            for (int i = 0; i < st->columnCount(); ++i) {
                Value v = st->value(i);
                if (v.type() == Type::Boolean && !v.isNull())
                    v = Value(v.toBool() ? 1 : 0); // a BIT column reads as 1/0 on the server
                cells << (v.isNull() ? QStringLiteral("<null>") : QStringLiteral("%1:%2").arg(typeName(v.type()), v.toString()));
            }
            out << cells.join(u'|');
        }
        return out;
    }

    // Builds a new registry at each call, so a test can add a version without changing what
    // another call returns. Applied, it leaves four tables, the three made here and
    // sys_schema_version, and two version rows.
    sql::SchemaRegistry schema()
    {
        sql::SchemaRegistry reg;
        // The vehicle table numbers its rows with AUTOINCREMENT and has a separate unique index,
        // while the registration table is keyed by text. The copy has to carry each of these over.
        reg.add(QStringLiteral("fleet"), 1,
                QStringLiteral("CREATE TABLE IF NOT EXISTS kivu_car_Vehicle_management (xh INTEGER PRIMARY KEY AUTOINCREMENT,"
                               " yw_code VARCHAR(20), 车牌号码 VARCHAR(20), je DECIMAL(18,2), sl DECIMAL(18,4),"
                               " yw_date DATETIME, 到期 DATE, flag CHAR(1), ok BIT, memo TEXT);\n"
                               "CREATE UNIQUE INDEX IF NOT EXISTS ux_vm_code ON kivu_car_Vehicle_management (yw_code);\n"
                               "CREATE TABLE IF NOT EXISTS table_车辆登记表 (登记编号 VARCHAR(20) PRIMARY KEY,"
                               " 车牌号码 VARCHAR(20), 油卡余额 DECIMAL(18,2));\n"));
        // Version 2 changes a table of version 1, so the copy must take the columns as they are
        // now and not as first created. The key of t_counter has no AUTOINCREMENT, a second way of
        // numbering for the copy to continue.
        reg.add(QStringLiteral("fleet"), 2,
                QStringLiteral("ALTER TABLE table_车辆登记表 ADD 备注 VARCHAR(100);\n"
                               "CREATE TABLE IF NOT EXISTS t_counter (id INTEGER PRIMARY KEY, n INTEGER);\n"));
        return reg;
    }

    int runCommand(const QStringList& args, QString* output)
    {
        QProcess p;
        // Errors and normal output arrive as one text, so a test can look for a message without
        // knowing which channel it was written to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KIVU_DBCOPY), args);
        // Closes the tool's standard input, so a read from it would meet the end instead of
        // waiting.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        *output = QString::fromUtf8(p.readAll());
        // A crash gives -1, which keeps it apart from the codes 0 and 1 that the tests expect.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Declared before `source` and therefore destroyed after it: the connection goes first, then
    // the folder that holds its file.
    QTemporaryDir dir;
    Transaction source;
};

TEST_F(DatabaseCopy, EveryTableRowIndexIdentityAndSchemaVersionReachesTheServer)
{
    const auto reg = schema();
    auto applied = reg.apply(source);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    // More rows than one batch takes, with the awkward values of a real file:
    // money to the cent, Chinese text with quotes, a backslash and a line
    // break, no values, and an empty text where a date belongs.
    for (int i = 1; i <= 250; ++i) {
        // Row 7, for example, gets CL00007, plate 鄂A10007, je 49.07, sl 0.0007, the time
        // 2024-01-08 08:07:07, flag Y and ok false. Each third row has no sl, so nulls and values
        // mix within one batch.
        onFile(QStringLiteral("insert into kivu_car_Vehicle_management (yw_code, 车牌号码, je, sl, yw_date, 到期, flag,"
                              " ok, memo) values (:c, :p, :je, :sl, :d, :e, :f, :ok, :m)"),
               {QStringLiteral("CL%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("鄂A%1").arg(10000 + i),
                Decimal::parse(QStringLiteral("%1.%2").arg(i * 7).arg(i % 100, 2, 10, QLatin1Char('0'))).value(),
                i % 3 == 0 ? Value::null(Type::Decimal) : Value(Decimal::parse(QStringLiteral("0.%1").arg(i, 4, 10, QLatin1Char('0'))).value()),
                makeDateTime(QDate(2024, 1, 1).addDays(i), QTime(8, i % 60, i % 60)), QDate(2025, 1, 1).addDays(i),
                i % 2 ? QStringLiteral("Y") : QStringLiteral("N"), i % 2 == 0,
                QStringLiteral("第%1单 \"加急\" 'a\\b'\n二行").arg(i)});
    }
    // SQLite keeps the empty text although the column is declared DATETIME. A server date column
    // cannot hold it, so a null is expected there.
    onFile(QStringLiteral("update kivu_car_Vehicle_management set yw_date = '' where xh = 7"));
    // Keys drawn and given up: the server must not draw them again.
    onFile(QStringLiteral("delete from kivu_car_Vehicle_management where xh > 245"));
    onFile(QStringLiteral("insert into table_车辆登记表 (登记编号, 车牌号码, 油卡余额, 备注) values"
                          " ('DJ001', '鄂A10001', 1234.56, '新车'), ('DJ002', '鄂A10002', 0, null)"));
    // Keys with a gap: the next one must follow the highest key, 9, and not the number of rows.
    onFile(QStringLiteral("insert into t_counter (id, n) values (3, 30), (9, 90)"));
    // The tool is a process of its own, so the file is closed here before it starts. The path
    // stays in source.Database and is used for the command and for connecting again.
    ASSERT_EQ(source.Disconnect(), 0);

    // The server as the program's settings file names it.
    const auto server = sql::testing::serverSettings();
    const QString ini = dir.filePath(QStringLiteral("kivu.ini"));
    {
        // The block ends the life of the file object, so the settings are written out and closed
        // before the tool reads them.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One arg call with four values fills the places in a single pass, so a percent sign
        // inside a value is not taken for a place.
        f.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=%2\nLogId=%3\nDBParm=%4\n")
                    .arg(tr.ServerName, tr.Database, tr.LogId, tr.DBParm)
                    .toUtf8());
    }
    QString output;
    ASSERT_EQ(runCommand({QStringLiteral("--from"), source.Database, QStringLiteral("--ini"), ini}, &output), 0)
        << output.toStdString();
    // The 251 rows are 245 vehicles, 2 registrations, 2 counters and 2 schema versions. The fourth
    // table is sys_schema_version.
    EXPECT_TRUE(output.contains(QStringLiteral("已将 4 个表、251 行复制到服务器数据库“%1”的模式“%2”中")
                                    .arg(tr.Database, sql::testing::schemaFor(file))))
        << output.toStdString();
    // The line breaks on both sides pin the whole line, so a longer table name or number would not
    // match.
    EXPECT_TRUE(output.contains(QStringLiteral("\nkivu_car_Vehicle_management: 245 行\n"))) << output.toStdString();

    // What the program reads is the same on both.
    ASSERT_EQ(source.Connect(), 0);
    // Ends a transaction that `tr` may still have open, so its reads start after the tool's work.
    ASSERT_EQ(tr.Commit(), 0);
    for (const QString& sql :
         {QStringLiteral("select xh, yw_code, 车牌号码, je, sl, yw_date, 到期, flag, ok, memo from kivu_car_Vehicle_management"
                         " order by xh"),
          QStringLiteral("select 登记编号, 车牌号码, 油卡余额, 备注 from table_车辆登记表 order by 登记编号"),
          QStringLiteral("select id, n from t_counter order by id"),
          QStringLiteral("select module, version from sys_schema_version order by module, version")}) {
        // The list named onFile hides the helper of that name inside this loop.
        const QStringList onFile = rows(source, sql), onServer = rows(tr, sql);
        // Two empty lists would compare as equal, and a query that failed on both sides gives just
        // that.
        EXPECT_FALSE(onFile.isEmpty()) << sql.toStdString();
        // Stops the test on a difference in size, as the loop below indexes both lists by the
        // length of one.
        ASSERT_EQ(onServer.size(), onFile.size()) << sql.toStdString();
        for (qsizetype i = 0; i < onFile.size(); ++i)
            ASSERT_EQ(onServer[i], onFile[i]) << sql.toStdString();
    }
    // The comparison above shows only that the two sides agree; this shows that what they agree on
    // is a null.
    EXPECT_TRUE(scalar(QStringLiteral("select yw_date from kivu_car_Vehicle_management where xh = 7")).isNull());
    // Compared as text, so the digits after the point must agree as well as the amount.
    EXPECT_EQ(scalar(QStringLiteral("select sum(je) from kivu_car_Vehicle_management")).toDecimal().toString(),
              scalar(source, QStringLiteral("select sum(je) from kivu_car_Vehicle_management")).toDecimal().toString());

    // Saving goes on where the file left off.
    exec(QStringLiteral("insert into kivu_car_Vehicle_management (yw_code) values ('CL99999')"));
    // 251 and not 246: the highest key ever given was carried over, not the highest key still in
    // the table.
    EXPECT_EQ(tr.lastInsertId(), 251);
    exec(QStringLiteral("insert into t_counter (n) values (100)"));
    EXPECT_EQ(tr.lastInsertId(), 10);
    EXPECT_EQ(tr.Execute(QStringLiteral("insert into kivu_car_Vehicle_management (yw_code) values ('CL00001')")), -1)
        << "the unique index came along";
    // After a failed statement PostgreSQL refuses further commands until the transaction is rolled
    // back, so this has to come before the next apply. The trial rows still pending go with it.
    ASSERT_EQ(tr.Rollback(), 0);

    // The recorded versions came along: only a newer script runs.
    auto next = schema();
    next.add(QStringLiteral("fleet"), 3, QStringLiteral("ALTER TABLE t_counter ADD note VARCHAR(20);\n"));
    applied = next.apply(tr);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    // Versions 1 and 2 are found in the copied sys_schema_version. Without those rows the scripts
    // already run would count as new, and this would not be 1.
    EXPECT_EQ(applied.applied, 1);
}

TEST_F(DatabaseCopy, ARowTheServerRefusesOrAServerThatHoldsTablesLeavesNothingAndSaysWhy)
{
    auto applied = schema().apply(source);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    // These rows fit the server. They are here so that the refusal of another table has something
    // it must not leave behind.
    for (int i = 1; i <= 150; ++i)
        onFile(QStringLiteral("insert into kivu_car_Vehicle_management (yw_code) values (:c)"),
               {QStringLiteral("CL%1").arg(i)});
    // The file does not hold a text to its declared length; the server does.
    onFile(QStringLiteral("insert into table_车辆登记表 (登记编号, 车牌号码) values ('DJ001', '鄂A10001'),"
                          " ('DJ002', '鄂A10002鄂A10002鄂A10002鄂A10002')"));

    // Called directly on the two open connections and not through the tool, so the result's fields
    // can be checked one by one.
    sql::CopyResult r = sql::copyDatabase(*source.connection(), *tr.connection());
    EXPECT_FALSE(r.ok);
    // The message has to lead to the row: its table, its key and the type that was too short. The
    // plate of DJ002 is seven characters four times over, 28 in a column of 20.
    EXPECT_TRUE(r.error.contains(QStringLiteral("table_车辆登记表"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("DJ002"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("varying(20)"))) << r.error.toStdString();
    // Counts tables and not rows, so even an empty table left by the failed copy would show.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema()"))
                  .toLong(),
              0)
        << "nothing is left on the server";

    // Mended on the file, the copy goes through; a second copy is refused.
    onFile(QStringLiteral("update table_车辆登记表 set 车牌号码 = '鄂A10002' where 登记编号 = 'DJ002'"));
    // Uses the same two connections again, so the failed copy must have left both fit for work.
    r = sql::copyDatabase(*source.connection(), *tr.connection());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The vehicles and the two registrations come first in the sum; t_counter is empty and adds
    // nothing.
    EXPECT_EQ(r.rows, 150 + 2 + 2) << "with the two recorded schema versions";
    // A row the file does not have. A copy that emptied or replaced the tables before refusing
    // would lose it, and the commit keeps it apart from anything the refused copy rolls back.
    exec(QStringLiteral("insert into t_counter (id, n) values (1, 1)"));
    ASSERT_EQ(tr.Commit(), 0);
    r = sql::copyDatabase(*source.connection(), *tr.connection());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("中已有 4 个表，不能复制到这里"))) << r.error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_counter")).toLong(), 1) << "the server is left as it was";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kivu_car_Vehicle_management")).toLong(), 150);
}

// The recipe a site follows: a new, empty database made on the server,
// the settings file naming it (with or without a Schema of its own), then
// kivu_dbcopy. The copy fills it and says which database and schema.
TEST_F(DatabaseCopy, ANewEmptyServerDatabaseIsFilledWithOrWithoutASchema)
{
    auto applied = schema().apply(source);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    onFile(QStringLiteral("insert into table_车辆登记表 (登记编号, 车牌号码, 油卡余额) values ('DJ001', '鄂A10001', 12.5)"));
    ASSERT_EQ(source.Disconnect(), 0);

    const auto server = sql::testing::serverSettings();
    // `schema` is what the settings name and `filled` is where the tables must be found. Without a
    // name, PostgreSQL's usual schema, public, is expected.
    const struct {
        const char* schema; // none: the database's own
        const char* filled;
    } cases[] = {{"", "public"}, {"company1", "company1"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        // The process id keeps apart runs that share a server, and the counter keeps apart the two
        // cases of one run.
        const QString name = QStringLiteral("kivu_new_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        // As the site's administrator makes it (createdb).
        auto admin = [&](const QString& sql) {
            // A plain connection for each command, outside `tr`, because PostgreSQL does not run
            // CREATE DATABASE or DROP DATABASE inside a transaction block. Inside the lambda, `c`
            // is this connection and not the case of the loop.
            PGconn* c = PQconnectdb(qEnvironmentVariable("KIVU_TEST_PG").toUtf8().constData());
            PGresult* res = PQexec(c, sql.toUtf8().constData());
            const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
            if (!ok)
                ADD_FAILURE() << sql.toStdString() << ": " << PQerrorMessage(c);
            // The error text belongs to the connection, so it is read before both are released.
            // They are released after a failure too.
            PQclear(res);
            PQfinish(c);
            return ok;
        };
        ASSERT_TRUE(admin(QStringLiteral("CREATE DATABASE %1").arg(name)));

        QString parm = server.contains(QStringLiteral("port")) ? QStringLiteral("Port=%1").arg(server.value(QStringLiteral("port")))
                                                               : QString();
        // The comma is added only when a port stands before it: with port 5433 the text is
        // "Port=5433,Schema=company1", without a port just "Schema=company1".
        if (*c.schema)
            parm += (parm.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("Schema=") + QString::fromLatin1(c.schema);
        const QString ini = dir.filePath(QStringLiteral("new%1.ini").arg(n));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=%2\nLogId=%3\nDBParm=%4\n")
                        .arg(tr.ServerName, name, tr.LogId, parm)
                        .toUtf8());
        }
        QString output;
        EXPECT_EQ(runCommand({QStringLiteral("--from"), source.Database, QStringLiteral("--ini"), ini}, &output), 0)
            << output.toStdString();
        // Three rows: the one registration and the two schema versions. The two empty tables still
        // count among the four.
        EXPECT_TRUE(output.contains(QStringLiteral("已将 4 个表、3 行复制到服务器数据库“%1”的模式“%2”中")
                                        .arg(name, QString::fromLatin1(c.filled))))
            << output.toStdString();

        // The program, on the new database, reads the rows.
        Transaction onNew;
        // Comes before the next two lines, which put the new database and its parameters in place
        // of those of `tr`.
        sql::testing::sameDatabase(onNew, tr);
        onNew.Database = name;
        onNew.DBParm = parm;
        ASSERT_EQ(onNew.Connect(), 0) << onNew.SQLErrText.toStdString();
        EXPECT_EQ(scalar(onNew, QStringLiteral("select 车牌号码 from table_车辆登记表 where 登记编号 = 'DJ001'")).toString(),
                  QStringLiteral("鄂A10001"));
        // Shows that the row was found in the schema the case names and not in another one on the
        // search path.
        EXPECT_EQ(scalar(onNew, QStringLiteral("select current_schema()")).toString(), QString::fromLatin1(c.filled));
        onNew.Rollback();
        // PostgreSQL refuses to drop a database that still has a connection, so this one ends
        // first.
        onNew.Disconnect();
        EXPECT_TRUE(admin(QStringLiteral("DROP DATABASE %1").arg(name)));
    }
}

// A copy reads its source and leaves the folder as it found it: no -wal or
// -shm beside the file after a copy, nor after a refusal (the server holds
// tables already, or there is no such database on it).
TEST_F(DatabaseCopy, TheSourceFolderListsTheSameFilesAfterACopyAndARefusal)
{
    auto applied = schema().apply(source);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    onFile(QStringLiteral("insert into table_车辆登记表 (登记编号, 车牌号码, 油卡余额) values ('DJ001', '鄂A10001', 12.5)"));
    // Closing the last connection lets SQLite bring its write-ahead log into the main file, so the
    // plain file copy below takes the whole database.
    ASSERT_EQ(source.Disconnect(), 0);

    // A folder of its own, holding just the copied file, so anything extra in the listing came
    // from a run of the tool.
    QTemporaryDir site;
    ASSERT_TRUE(site.isValid());
    const QString file = site.filePath(QStringLiteral("kivu.db"));
    ASSERT_TRUE(QFile::copy(source.Database, file));
    // Hidden entries are listed too, so a leftover with a leading dot would also show.
    const auto listed = [&] { return QDir(site.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList before = listed();
    ASSERT_EQ(before, QStringList{QStringLiteral("kivu.db")});

    QStringList to{QStringLiteral("--server"), tr.ServerName, QStringLiteral("--user"), tr.LogId};
    const QString parm = tr.DBParm;
    // The order matters: the second run has the arguments of the first and is refused because the
    // first has filled the server.
    const struct {
        const char* what;
        QStringList args;
        int code;
        const char* said;
    } runs[] = {
        {"a copy", to + QStringList{QStringLiteral("--database"), tr.Database, QStringLiteral("--dbparm"), parm}, 0,
         "已将 4 个表、3 行复制到服务器数据库"},
        {"a server that holds the tables now", to + QStringList{QStringLiteral("--database"), tr.Database,
                                                                QStringLiteral("--dbparm"), parm},
         1, "不能复制到这里"},
        {"no such database", to + QStringList{QStringLiteral("--database"), QStringLiteral("kivu_no_such_database"),
                                              QStringLiteral("--dbparm"), parm},
         1, "kivu_no_such_database"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        QString output;
        EXPECT_EQ(runCommand(QStringList{QStringLiteral("--from"), file} + r.args, &output), r.code) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromUtf8(r.said))) << output.toStdString();
        // Compared after each run, so a leftover points to the run that made it.
        EXPECT_EQ(listed(), before);
    }
}

} // namespace
