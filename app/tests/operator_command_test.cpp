// The operators' command of the program: a site adds a clerk, sets a
// password and grants or takes back rights from the command line; the
// clerk then logs in through the log-in window and the menu opens what was
// granted and refuses what was not. On the SQLite file, or on the server
// KIVU_TEST_PG names (through the settings file, as a site sets it up).
#include "shell_fixture.h"

#include "m_main.h"
#include "operators.h"
#include "startup.h"

#include "own_server.h"

#include "base/globals.h"
#include "runtime/sql/testdb.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// The command on a site's settings file (SQLite, or the server KIVU_TEST_PG
// names), on a database that holds nothing yet.
class OperatorCommandOnANewSite : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useTestServer();
        if (!rt::sql::testing::onServer()) {
            // The settings file a site keeps beside its database file.
            QFile ini(options.iniFile);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[database]\nDBMS=SQLite\n");
        }
    }

    struct Run {
        int code = -1;
        QString out, err;
    };
    // The built program with the command line, on a machine without a
    // display; `typed` is what standard input gives (the passwords).
    Run kivu(const QStringList& command, const QString& typed = {}) const
    {
        QStringList args{QStringLiteral("--ini"), options.iniFile};
        if (!options.database.isEmpty())
            args << QStringLiteral("--database") << options.database;
        return kivuAlone(args + command, typed);
    }
    // The same with only the arguments given, started in `folder` (the
    // scratch folder when empty), with its own data folder in HOME.
    Run kivuAlone(const QStringList& args, const QString& typed = {}, const QString& folder = {}) const
    {
        return run(QStringLiteral(KIVU_PROGRAM), args, typed, folder);
    }
    // A program of the site's (the built program, kivu_dbcopy) run so.
    Run run(const QString& program, const QStringList& args, const QString& typed = {}, const QString& folder = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/share")));
        if (qtSaysItHasNoRuntimeFolder)
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.isEmpty() ? dir.path() : folder);
        p.start(program, args);
        p.write(typed.toLocal8Bit());
        p.closeWriteChannel();
        Run r;
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    QTemporaryDir runtimeDir;
    // The program runs without XDG_RUNTIME_DIR: Qt says so in the log.
    bool qtSaysItHasNoRuntimeFolder = false;

    // The tables of the test's database, read as kivu_dbcopy reads them
    // (without laying any).
    long long tables() const
    {
        rt::Transaction tr;
        rt::sql::testing::useTestDatabase(tr, testFile());
        if (tr.Connect() != 0) {
            ADD_FAILURE() << tr.SQLErrText.toStdString();
            return -1;
        }
        long long n = -1;
        EXPECT_EQ(tr.SelectInto(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                               "name NOT LIKE 'sqlite%'"),
                                {}, {rt::Into(n)}),
                  0)
            << tr.SQLErrText.toStdString();
        tr.Disconnect();
        return n;
    }

    // The log-in window gets the number and password typed the moment it shows.
    static void typeLogIn(const QString& id, const QString& password)
    {
        rt::testing::onNextResponseWindow([id, password](rt::Window&) {
            realinput::settle();
            realinput::type(id);
            realinput::key(Qt::Key_Tab);
            realinput::type(password);
            realinput::key(Qt::Key_Return);
        });
    }
};

// The operator 001 with every right, made as the program makes it at its
// first start.
class OperatorCommand : public OperatorCommandOnANewSite {
protected:
    void SetUp() override
    {
        OperatorCommandOnANewSite::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(start()) << session->error().toStdString();
        addOperator();
        session.reset();
    }
};

// On a database without operators, a new empty one or one whose first
// start was left before its first operator was made, the command changes
// nothing and lays no table: it says that the program's first start makes
// the first operator (on a server, that kivu_dbcopy comes first where a
// database file moves there). The first start then makes the first
// operator, and a server database is still one kivu_dbcopy fills, after
// which the command adds the clerk.
TEST_F(OperatorCommandOnANewSite, ADatabaseWithoutOperatorsIsLeftToTheFirstStart)
{
    const bool server = rt::sql::testing::onServer();
    const QStringList add{QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--add"),
                          QStringLiteral("李四")};
    const struct {
        const char* name;
        QStringList command;
        const char* typed;
        bool started;   // the program was started once, and left at its first operator
    } cases[] = {
        {"a new database", add, "pass22\npass22\n", false},
        {"a new database, a right granted", {"--operator", "002", "--grant", "all"}, "", false},
        {"a new database, a password", {"--operator", "001", "--password"}, "pass22\npass22\n", false},
        {"no first operator yet", add, "pass22\npass22\n", true},
    };
    // A new database: the file a site makes for the program, empty, or a
    // server database (here the test's schema) without tables.
    auto newDatabase = [&] {
        if (!server) {
            QFile::remove(options.database);
            QFile file(options.database);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            return;
        }
        rt::Transaction tr;
        rt::sql::testing::useTestDatabase(tr, testFile());
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.ExecuteImmediate(
                      QStringLiteral("DROP SCHEMA %1 CASCADE").arg(rt::sql::testing::schemaFor(testFile()))),
                  0)
            << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Commit(), 0);
        tr.Disconnect();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDatabase();
        if (HasFatalFailure())
            return;
        if (c.started) {
            ASSERT_TRUE(start()) << session->error().toStdString();
            session.reset();
        }
        // A new database holds no table (and its file is not opened here).
        const long long before = c.started ? tables() : 0;

        const Run r = kivu(c.command, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.code, app::exitNotStarted) << r.out.toStdString();
        EXPECT_EQ(r.out, QString()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("中还没有操作员，什么也没有改。\n第一个操作员（拥有全部权限）由程序第一次"
                                                  "启动时建立：请先启动程序建立第一个操作员，再用本命令增加其他操作员。")))
            << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("先用 kivu_dbcopy 复制（kivu_dbcopy --from kivu.db --ini %1）")
                                     .arg(options.iniFile)),
                  server)
            << r.err.toStdString();
        if (!server && !c.started) {
            EXPECT_EQ(QFileInfo(options.database).size(), 0) << "the new file is left empty";
        }
        EXPECT_EQ(tables(), before) << "no table laid";

        // The first start finds no operator: it asks for the first one.
        ASSERT_TRUE(start()) << session->error().toStdString();
        EXPECT_EQ(app::operatorCount(rt::sqlca), 0);
        long long rights = -1;
        ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant"), {}, {rt::Into(rights)}), 0);
        EXPECT_EQ(rights, 0);
        session.reset();
    }
    if (!server)
        return;

    // A site that moves its file onto the new server: the command refused,
    // kivu_dbcopy fills the database, and the command then adds the clerk
    // beside the file's operators.
    newDatabase();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(kivu(add, QStringLiteral("pass22\npass22\n")).code, app::exitNotStarted);
    app::Options onTheMachine;
    onTheMachine.database = dir.filePath(QStringLiteral("machine.db"));
    onTheMachine.iniFile = dir.filePath(QStringLiteral("machine.ini"));
    makeSettingsFile(onTheMachine.iniFile);
    session = std::make_unique<app::Session>(onTheMachine);
    ASSERT_TRUE(session->start()) << session->error().toStdString();
    addOperator();
    session.reset();
    const Run copied = run(QStringLiteral(KIVU_DBCOPY),
                           {QStringLiteral("--from"), onTheMachine.database, QStringLiteral("--ini"), options.iniFile});
    EXPECT_EQ(copied.code, 0) << copied.err.toStdString();
    const Run added = kivu(add, QStringLiteral("pass22\npass22\n"));
    EXPECT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), QStringLiteral("已建立操作员002（李四）。"));
    ASSERT_TRUE(start()) << session->error().toStdString();
    EXPECT_EQ(app::operatorCount(rt::sqlca), 2);
}

// On a new, empty server database, in its public schema or in a Schema the
// settings name that is not there yet, the command says that it changed
// nothing, and it changed nothing: no function, view, table or schema.
class OperatorCommandOnANewServer : public OnOwnServer<OperatorCommandOnANewSite> {};

TEST_F(OperatorCommandOnANewServer, ChangesNothingWhereItSaysSo)
{
    const auto server = rt::sql::testing::serverSettings();
    ASSERT_FALSE(server.isEmpty());
    const QString port = QStringLiteral("Port=%1").arg(server.value(QStringLiteral("port")));
    // What the database holds besides the server's own catalogue, read by a
    // connection that only looks.
    auto held = [&] {
        rt::Transaction tr;
        tr.DBMS = QStringLiteral("PostgreSQL");
        tr.ServerName = server.value(QStringLiteral("host"));
        tr.Database = server.value(QStringLiteral("dbname"));
        tr.LogId = server.value(QStringLiteral("user"));
        tr.DBParm = port;
        tr.LookOnly = true;
        QString found;
        if (tr.Connect() != 0) {
            ADD_FAILURE() << tr.SQLErrText.toStdString();
            return found;
        }
        rt::Cursor c = tr.DeclareCursor(QStringLiteral(
            "SELECT 'schema', nspname::text FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' AND nspname <> "
            "'information_schema' "
            "UNION ALL SELECT 'relation', n.nspname::text || '.' || c.relname::text FROM pg_class c JOIN pg_namespace n "
            "ON n.oid = c.relnamespace WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' "
            "UNION ALL SELECT 'function', n.nspname::text || '.' || p.proname::text FROM pg_proc p JOIN pg_namespace n "
            "ON n.oid = p.pronamespace WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' "
            "ORDER BY 1, 2"));
        EXPECT_EQ(c.Open(), 0) << tr.SQLErrText.toStdString();
        QString kind, name;
        while (c.Fetch({rt::Into(kind), rt::Into(name)}) == 0)
            found += kind + QLatin1Char(' ') + name + QLatin1Char('\n');
        c.Close();
        tr.Disconnect();
        return found;
    };
    const QString asFound = held();
    ASSERT_EQ(asFound.toStdString(), "schema public\n");
    const QStringList add{QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--add"),
                          QStringLiteral("李四")};
    const QStringList grant{QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--grant"),
                            QStringLiteral("all")};
    for (const QString& parm : {port, port + QStringLiteral(",Schema=company2")}) {
        SCOPED_TRACE(parm.toStdString());
        QFile ini(options.iniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=%2\nLogId=%3\nDBParm=%4\n")
                      .arg(server.value(QStringLiteral("host")), server.value(QStringLiteral("dbname")),
                           server.value(QStringLiteral("user")), parm)
                      .toUtf8());
        ini.close();
        for (const QStringList& command : {add, grant}) {
            const Run r = kivu(command, QStringLiteral("pass22\npass22\n"));
            EXPECT_EQ(r.code, app::exitNotStarted) << r.out.toStdString();
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("服务器上的数据库 %1 中还没有操作员，什么也没有改。")
                                             .arg(server.value(QStringLiteral("dbname")))))
                << r.err.toStdString();
            EXPECT_EQ(held().toStdString(), asFound.toStdString()) << "left in the database";
        }
    }
}

TEST_F(OperatorCommand, AClerkAddedByTheCommandLogsInAndTheMenuHoldsToTheRights)
{
    const Run added = kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--add"),
                            QStringLiteral("李四"), QStringLiteral("--grant"), QStringLiteral("w_car_illegal_register_list")},
                           QStringLiteral("pass22\npass22\n"));
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains(QStringLiteral("已建立操作员002（李四）。"))) << added.out.toStdString();
    EXPECT_TRUE(added.out.contains(QStringLiteral("已授予操作员002：车辆管理/车辆违章登记（w_car_illegal_register_list）")))
        << added.out.toStdString();

    ASSERT_TRUE(start()) << session->error().toStdString();
    // Only the salted hash is stored.
    QString hash;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT pw_hash FROM t_bt_operator WHERE vch_operID = '002'"), {},
                                   {rt::Into(hash)}),
              0);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QStringLiteral("pass22")));

    typeLogIn(QStringLiteral("002"), QStringLiteral("pass22"));
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    EXPECT_EQ(gs_operid, QStringLiteral("002"));
    EXPECT_EQ(gs_opername, QStringLiteral("李四"));
    rt::testing::clearMessages();
    ASSERT_TRUE(session->openFrame()) << session->error().toStdString();
    realinput::settle();
    rt::Frame* frame = rt::currentFrame();
    ASSERT_NE(frame, nullptr);
    // The status board the frame opens is not among the clerk's rights: the
    // frame starts empty, without a refusal.
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_sheet_pelk")), nullptr);
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    const struct {
        const char* item;
        const char* window;
        bool opens;
    } cases[] = {
        {"m_car_illegal_register_list", "w_car_illegal_register_list", true},
        {"m_car_accident_register_list", "w_car_accident_register_list", false},
        {"m_car_main_information", "w_car_main_information", false},
    };
    for (const auto& c : cases) {
        rt::testing::clearMessages();
        clickMenu(*frame, QStringLiteral("m_vehicles"), QString::fromUtf8(c.item));
        const bool open = rt::WindowRegistry::findOpen(QString::fromUtf8(c.window)) != nullptr;
        EXPECT_EQ(open, c.opens) << c.item;
        QStringList said;
        for (const auto& m : rt::testing::shownMessages())
            said << m.text;
        EXPECT_EQ(said, c.opens ? QStringList() : QStringList{QStringLiteral("您没有使用该功能的权限!")}) << c.item;
    }
    rt::testing::closeAllWindows();
    session.reset();

    // Every right, then all taken back and one granted.
    const Run all = kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--grant"), QStringLiteral("all")});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const Run some = kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--revoke"),
                           QStringLiteral("all"), QStringLiteral("--grant"), QStringLiteral("w_sheet_pelk")});
    ASSERT_EQ(some.code, 0) << some.err.toStdString();
    ASSERT_TRUE(start());
    QStringList held;
    auto cursor = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT func_id FROM sys_t_oper_grant WHERE oper_id = '002' AND grant0 = '1' ORDER BY func_id"));
    ASSERT_EQ(cursor.Open(), 0);
    QString f;
    while (cursor.Fetch({rt::Into(f)}) == 0)
        held << f;
    cursor.Close();
    EXPECT_EQ(held, QStringList{QStringLiteral("w_sheet_pelk")});
}

// What the command refuses changes nothing and says why.
TEST_F(OperatorCommand, RefusalsSayWhyAndChangeNothing)
{
    ASSERT_EQ(kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--add"), QStringLiteral("李四")},
                   QStringLiteral("pass22\npass22\n"))
                  .code,
              0);
    const struct {
        QStringList command;
        const char* typed;
        const char* said;
    } cases[] = {
        // The number leaves room in the document numbers, as the first operator's.
        {{"--operator", "00212345678", "--add", "王五"}, "pass33\npass33\n", "操作员编号不能超过"},
        {{"--operator", "002", "--add", "王五"}, "pass33\npass33\n", "操作员编号002已经存在!"},
        {{"--operator", "003", "--add", "王五"}, "pass33\npass34\n", "两次输入的密码不一致"},
        {{"--operator", "003", "--add", "王五"}, "ab\nab\n", "密码至少需要4位!"},
        {{"--operator", "002", "--password"}, "new1\nnew2\n", "两次输入的密码不一致"},
        {{"--operator", "004", "--password"}, "new1\nnew1\n", "没有编号为004的操作员!"},
        {{"--operator", "002", "--grant", "w_no_such_window"}, "", "没有名为“w_no_such_window”的功能"},
        {{"--operator", "001", "--revoke", "w_sheet_pelk"}, "", "操作员001拥有全部权限"},
        // A number with blanks would go into every document number; a name
        // longer than its column would be kept cut.
        {{"--operator", " 0 5", "--add", "王五"}, "pass33\npass33\n", "操作员编号中不能有空格!"},
        {{"--operator", "0 2", "--grant", "all"}, "", "操作员编号中不能有空格!"},
        {{"--operator", "0 2", "--password"}, "new1\nnew1\n", "操作员编号中不能有空格!"},
        {{"--operator", "005", "--add", QString(500, QChar(0x738B))}, "pass33\npass33\n", "操作员姓名不能超过50个字!"},
        // Wrong command lines, in Chinese.
        {{"--operator", "002"}, "", "--operator 要与 --add、--password、--grant 或 --revoke 一起使用"},
        {{"--operator", "002", "--grant"}, "", "选项 --grant 后面缺少它的值"},
        {{"--operator", "002", "--grant", "all", "extra"}, "", "多余的参数：extra"},
        {{"--grant", "all"}, "", "要与 --operator 编号一起使用"},
        // An option the program does not know, without a display as with one.
        {{"--operator", "002", "--frobnicate"}, "", "没有这个选项：frobnicate"},
        {{"--frobnicate", "--operator", "002", "--grant", "all"}, "", "没有这个选项：frobnicate"},
        {{"--operator", "002", "-platform", "offscreen", "--grant", "all"}, "", "没有这个选项：platform"},
        {{"--functions", "--frobnicate"}, "", "没有这个选项：frobnicate"},
    };
    for (const auto& c : cases) {
        const Run r = kivu(c.command, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.code, app::exitNotStarted) << c.command.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.command.join(' ').toStdString() << ": "
                                                                << r.err.toStdString();
    }
    ASSERT_TRUE(start());
    EXPECT_EQ(app::operatorCount(rt::sqlca), 2);
    long long others = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator WHERE vch_operID NOT IN ('001', '002')"),
                                   {}, {rt::Into(others)}),
              0);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("002"), QStringLiteral("pass22")), app::LoginResult::Ok);
    long long rows = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = '002'"), {},
                                   {rt::Into(rows)}),
              0);
    EXPECT_EQ(rows, 0);
    session.reset();

    // A new password: the old one no longer logs in.
    const Run changed = kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--password")},
                             QStringLiteral("new22pw\nnew22pw\n"));
    ASSERT_EQ(changed.code, 0) << changed.err.toStdString();
    EXPECT_TRUE(changed.out.contains(QStringLiteral("已设定操作员002的新密码。")));
    ASSERT_TRUE(start());
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("002"), QStringLiteral("new22pw")), app::LoginResult::Ok);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("002"), QStringLiteral("pass22")), app::LoginResult::Refused);
}

// A grant of a right held, or a revoke of one not held, says that nothing
// changed; what did change is said as before.
TEST_F(OperatorCommand, AGrantHeldOrARevokeNotHeldSaysNothingChanged)
{
    ASSERT_EQ(kivu({QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--add"), QStringLiteral("李四")},
                   QStringLiteral("pass22\npass22\n"))
                  .code,
              0);
    const QString board = QStringLiteral("车辆管理/车辆状态看板（w_sheet_pelk）");
    const struct {
        const char* what;
        const char* function;
        QString said;
    } steps[] = {
        {"--revoke", "w_sheet_pelk", QStringLiteral("操作员002本来就没有这些权限，没有改动：") + board},
        {"--revoke", "all", QStringLiteral("操作员002本来就没有这些权限，没有改动：全部权限")},
        {"--grant", "w_sheet_pelk", QStringLiteral("已授予操作员002：") + board},
        {"--grant", "w_sheet_pelk", QStringLiteral("操作员002本来就有这些权限，没有改动：") + board},
        {"--revoke", "w_sheet_pelk", QStringLiteral("已收回操作员002的：") + board},
        {"--grant", "all", QStringLiteral("已授予操作员002：全部权限")},
        {"--grant", "all", QStringLiteral("操作员002本来就有这些权限，没有改动：全部权限")},
        {"--grant", "w_sheet_pelk", QStringLiteral("操作员002本来就有这些权限，没有改动：") + board},
        {"--revoke", "all", QStringLiteral("已收回操作员002的：全部权限")},
    };
    for (const auto& step : steps) {
        const Run r = kivu({QStringLiteral("--operator"), QStringLiteral("002"), QString::fromLatin1(step.what),
                            QString::fromLatin1(step.function)});
        SCOPED_TRACE(std::string(step.what) + " " + step.function);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), step.said) << r.out.toStdString();
    }
    ASSERT_TRUE(start());
    long long rows = -1;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = '002'"), {},
                                   {rt::Into(rows)}),
              0);
    EXPECT_EQ(rows, 0);
}

// The error output names the log only where the log holds the cause in the
// database's own words, and then the refusal too. A refusal of the
// command's own (no such operator, no such function) names no log, also
// where Qt has said something of itself there (that it has no runtime folder).
TEST_F(OperatorCommand, TheLogIsNamedOnlyWhereItHoldsTheCause)
{
    qtSaysItHasNoRuntimeFolder = true;
    const QString log = QFileInfo(options.iniFile).absoluteDir().filePath(QStringLiteral("kivu.log"));
    auto logged = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString named = QStringLiteral("详细情况已写入日志 %1。").arg(log);
    const struct {
        QStringList command;
        const char* typed;
        const char* said;
    } own[] = {
        {{"--operator", "004", "--password"}, "new1\nnew1\n", "没有编号为004的操作员!"},
        {{"--operator", "001", "--grant", "w_no_such_window"}, "", "没有名为“w_no_such_window”的功能"},
    };
    for (const auto& c : own) {
        SCOPED_TRACE(c.said);
        const Run r = kivu(c.command, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.code, app::exitNotStarted);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.said))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("详细情况已写入日志"))) << r.err.toStdString();
    }
    ASSERT_TRUE(logged().contains(QLatin1String("XDG_RUNTIME_DIR"))) << "Qt spoke of itself in the log: " << logged().toStdString();

    // The rights cannot be read: the database's words are in the log, and
    // the refusal after them.
    ASSERT_TRUE(start()) << session->error().toStdString();
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("DROP TABLE sys_t_oper_grant")), 0) << rt::sqlca.SQLErrText.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    session.reset();
    const Run r = kivu({QStringLiteral("--operator"), QStringLiteral("001"), QStringLiteral("--grant"),
                        QStringLiteral("w_sheet_pelk")});
    EXPECT_EQ(r.code, app::exitNotStarted);
    ASSERT_TRUE(r.err.trimmed().endsWith(named)) << r.err.toStdString();
    const QString refusal = r.err.trimmed().chopped(named.size()).trimmed();
    ASSERT_FALSE(refusal.isEmpty());
    const QString text = logged();
    const qsizetype cause = text.indexOf(QLatin1String("sys_t_oper_grant"));
    EXPECT_GE(cause, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(refusal), cause) << text.toStdString();
}

// A settings file that is not there (a typo), or the embedded database
// asked for with a server's settings, makes no database: the command says
// which file is missing and changes nothing. A connection that fails is
// said in Chinese; the driver's own words go to the log beside the
// settings file.
TEST_F(OperatorCommand, AMissingSettingsFileOrDatabaseMakesNoDatabase)
{
    QDir scratch(dir.path());
    ASSERT_TRUE(scratch.mkpath(QStringLiteral("site")));
    const QString site = scratch.filePath(QStringLiteral("site"));
    auto filesIn = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    const QString home = dir.filePath(QStringLiteral("home"));

    // The settings file mistyped.
    const QString typo = QDir(site).filePath(QStringLiteral("kivu.inii"));
    Run r = kivuAlone({QStringLiteral("--ini"), typo, QStringLiteral("--operator"), QStringLiteral("002"),
                       QStringLiteral("--grant"), QStringLiteral("all")},
                      {}, site);
    EXPECT_EQ(r.code, app::exitNotStarted);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("设置文件 %1 不存在，什么也没有改。").arg(typo));
    EXPECT_EQ(filesIn(site), QStringList());
    EXPECT_FALSE(QDir(home).exists()) << "nothing made in the data folder";

    // A server's settings, with --dbms SQLite: the database named is no file.
    const QString serverIni = QDir(site).filePath(QStringLiteral("server.ini"));
    {
        QFile ini(serverIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\nDBMS=PostgreSQL\nServerName=dbhost\nDatabase=kivu\nLogId=clerk\n");
    }
    r = kivuAlone({QStringLiteral("--ini"), serverIni, QStringLiteral("--dbms"), QStringLiteral("SQLite"),
                   QStringLiteral("--operator"), QStringLiteral("002"), QStringLiteral("--grant"), QStringLiteral("all")},
                  {}, site);
    EXPECT_EQ(r.code, app::exitNotStarted);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("数据库文件 %1 不存在，没有建立新的数据库。")
                                     .arg(QDir(site).filePath(QStringLiteral("kivu")))))
        << r.err.toStdString();
    EXPECT_EQ(filesIn(site), QStringList{QStringLiteral("server.ini")});

    // A server that is not there: Chinese on the terminal, the driver's
    // words in the log.
    const QString away = QDir(site).filePath(QStringLiteral("away.ini"));
    {
        QFile ini(away);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=kivu\nLogId=clerk\n"
                                 "DBParm=Port=1,ConnectTimeout=2\n")
                      .arg(QDir(site).filePath(QStringLiteral("no-socket")))
                      .toUtf8());
    }
    r = kivuAlone({QStringLiteral("--ini"), away, QStringLiteral("--operator"), QStringLiteral("002"),
                   QStringLiteral("--grant"), QStringLiteral("all")},
                  {}, site);
    EXPECT_EQ(r.code, app::exitNotStarted);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("无法连接数据库服务器"))) << r.err.toStdString();
    const QString log = QDir(site).filePath(QStringLiteral("kivu.log"));
    EXPECT_TRUE(r.err.contains(log)) << r.err.toStdString();
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{4,} [A-Za-z]{3,} [A-Za-z]{3,}"));
    EXPECT_FALSE(english.match(r.err).hasMatch()) << "the driver's words stay in the log: " << r.err.toStdString();
    QFile logged(log);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(logged.readAll()).contains(QStringLiteral("cannot connect to the database")));
}

} // namespace
