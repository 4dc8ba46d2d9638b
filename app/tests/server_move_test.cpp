// A company that started on one machine moves onto a server: its file is
// copied into an empty server database with kivu_dbcopy's copy, and the
// program then starts there with its operators and records, applying no
// schema script again.
#include "../../runtime/sql/tests/pgtest.h"

#include "operators.h"
#include "options.h"
#include "session.h"

#include "base/globals.h"
#include "runtime/sql/connection.h"
#include "runtime/sql/dbcopy.h"
#include "runtime/ui/testing.h"

#include <QFile>
#include <QStandardPaths>

namespace {

TEST(ServerMove, TheCopiedFileStartsOnTheServerWithItsOperatorsAndRecords)
{
    pgtest::Server& server = pgtest::Server::get();
    if (server.settings.isEmpty()) {
        // CI runs every test on a server: one that cannot be had there fails.
        if (qgetenv("CI") == "true")
            FAIL() << server.why.toStdString();
        GTEST_SKIP() << server.why.toStdString();
    }
    QStandardPaths::setTestModeEnabled(true);
    rt::testing::reset();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // On the one machine: every library's tables, an operator and a vehicle.
    app::Options options;
    options.database = dir.filePath(QStringLiteral("kivu.db"));
    options.iniFile = dir.filePath(QStringLiteral("kivu.ini"));
    {
        QFile ini(options.iniFile); // the site's settings file, empty until the move
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    auto session = std::make_unique<app::Session>(options);
    ASSERT_TRUE(session->start()) << session->error().toStdString();
    ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("s3cret!")),
              QString());
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车辆状态) VALUES "
                                               "('CL24030108300101', '鄂A10001', '可用')")),
              0)
        << rt::sqlca.SQLErrText.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    session.reset();

    // The server as the settings file will name it, a schema of its own.
    qputenv("KIVU_TEST_PG", server.settings.toUtf8());
    rt::Transaction target;
    rt::sql::testing::useTestDatabase(target, dir.filePath(QStringLiteral("server")));
    ASSERT_EQ(target.Connect(), 0) << target.SQLErrText.toStdString();
    rt::sql::ConnectParams file;
    file.database = options.database;
    file.dbParm = QStringLiteral("ReadOnly=1");
    rt::sql::Error e;
    auto source = rt::sql::openConnection(QStringLiteral("SQLite"), file, &e);
    ASSERT_TRUE(source) << e.text.toStdString();
    const rt::sql::CopyResult copied = rt::sql::copyDatabase(*source, *target.connection());
    ASSERT_TRUE(copied.ok) << copied.error.toStdString();
    EXPECT_GT(copied.tables, 30);
    source.reset();
    long versions = 0;
    ASSERT_EQ(target.SelectInto(QStringLiteral("SELECT count(*) FROM sys_schema_version"), {}, {rt::Into(versions)}), 0);
    EXPECT_GT(versions, 10);
    const QString serverName = target.ServerName, database = target.Database, user = target.LogId,
                  parm = target.DBParm;
    target.Disconnect();

    {
        QFile ini(options.iniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=%2\nLogId=%3\nDBParm=%4\n")
                      .arg(serverName, database, user, parm)
                      .toUtf8());
    }
    options.database.clear();
    session = std::make_unique<app::Session>(options);
    ASSERT_TRUE(session->start()) << session->error().toStdString();
    EXPECT_EQ(rt::sqlca.DBMS, QStringLiteral("PostgreSQL"));
    long after = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_schema_version"), {}, {rt::Into(after)}), 0);
    EXPECT_EQ(after, versions) << "every version came along: the start applied no script again";
    EXPECT_EQ(app::operatorCount(rt::sqlca), 1);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("001"), QStringLiteral("s3cret!")), app::LoginResult::Ok);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("001"), QStringLiteral("wrong")), app::LoginResult::Refused);
    QString state;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :p"),
                                   {QStringLiteral("鄂A10001")}, {rt::Into(state)}),
              0)
        << rt::sqlca.SQLErrText.toStdString();
    EXPECT_EQ(state, QStringLiteral("可用"));
    session.reset();
    qunsetenv("KIVU_TEST_PG");
}

} // namespace
