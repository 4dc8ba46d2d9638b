// The operators' command of the program: a site adds a clerk, sets a
// password and grants or takes back rights from the command line; the
// clerk then logs in through the log-in window and the menu opens what was
// granted and refuses what was not. On the SQLite file, or on the server
// KIVU_TEST_PG names (through the settings file, as a site sets it up).
#include "shell_fixture.h"

#include "m_main.h"
#include "operators.h"
#include "startup.h"

#include "base/globals.h"
#include "runtime/sql/testdb.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

class OperatorCommand : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useTestServer();
        // The first operator, as the program makes it.
        ASSERT_TRUE(start()) << session->error().toStdString();
        addOperator();
        session.reset();
    }

    struct Run {
        int code = -1;
        QString out, err;
    };
    // The built program with the command line, on a machine without a
    // display; `typed` is what standard input gives (the passwords).
    Run kivu(const QStringList& command, const QString& typed = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QStringList args{QStringLiteral("--ini"), options.iniFile};
        if (!options.database.isEmpty())
            args << QStringLiteral("--database") << options.database;
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KIVU_PROGRAM), args + command);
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
    };
    for (const auto& c : cases) {
        const Run r = kivu(c.command, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.code, app::exitNotStarted) << c.command.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.command.join(' ').toStdString() << ": "
                                                                << r.err.toStdString();
    }
    ASSERT_TRUE(start());
    EXPECT_EQ(app::operatorCount(rt::sqlca), 2);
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

} // namespace
