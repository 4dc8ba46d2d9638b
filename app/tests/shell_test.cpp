// The shell on a fresh database: schema, first operator, log-in.
#include "shell_fixture.h"
#include "operators.h"
#include "options.h"
#include "password.h"
#include "session.h"
#include "w_login.h"
#include "w_mdi_main.h"
#include "m_main.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"

#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/testing.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the shell from an empty database to an open frame: schema, first operator, log-in, menu
// and the right to open a register. The option and password-hash tests use no session and work on
// plain values. In the fixture's tests start() comes first, because the operator functions and the
// SQL checks work on rt::sqlca, which the session connects. Windows and message boxes are answered
// by hooks, so a hook has to be set before the call that opens its window, as answerLogin is
// before logIn. What a test expects is then read from the global operator, the recorded messages
// and the tables themselves.
class ShellTest : public shelltest::ShellFixture {};

// Starts two sessions on one file and compares the tables after each, so a script that ran twice
// shows up as a second version row or a second row in sys_table.
TEST_F(ShellTest, FreshDatabaseGetsItsSchemaOnceAndTheGlobals)
{
    ASSERT_TRUE(start()) << session->error().toStdString();
    ASSERT_NE(gvar, nullptr);
    ASSERT_NE(gfunc, nullptr);
    EXPECT_EQ(gvar->initfile, options.iniFile);
    EXPECT_FALSE(gvar->gs_appname.isEmpty());
    EXPECT_FALSE(gs_searchfile.isEmpty());

    // The one-row server-time table answers the server's clock.
    EXPECT_TRUE(gfunc->f_get_sysdatetime().isValid());
    long rows = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_table"), {}, {rt::Into(rows)}), 0);
    EXPECT_EQ(rows, 1);

    // This 1 and the count of 1 version row below belong together: both have to be looked at again
    // when the module 'setting' gains a schema version.
    const int version = rt::sql::SchemaRegistry::appliedVersion(*rt::sqlca.connection(), QStringLiteral("setting"));
    EXPECT_EQ(version, 1);

    // A second start on the same file applies nothing again.
    session.reset();
    ASSERT_TRUE(start());
    // Applying by hand after start() gives a result to inspect: 0 applied means the session left
    // no script pending. It does not tell whether the second start ran one again, which is why the
    // rows are counted as well.
    auto r = rt::sql::SchemaRegistry::global().apply(rt::sqlca);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.applied, 0);
    long versions = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_schema_version WHERE module = 'setting'"),
                                   {}, {rt::Into(versions)}),
              0);
    EXPECT_EQ(versions, 1);
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_table"), {}, {rt::Into(rows)}), 0);
    EXPECT_EQ(rows, 1);
}

// Goes through both windows of a first start, then checks what was stored behind them.
TEST_F(ShellTest, FirstOperatorThenLogInSetsTheOperator)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(app::operatorCount(rt::sqlca), 0);

    // With no operator in the table, logIn shows the first-operator window and then the log-in, so
    // two hooks wait in that order. Each casts to a reference, so windows coming in another order
    // would throw std::bad_cast instead of being filled in wrongly.
    rt::testing::onNextResponseWindow([](rt::Window& w) {
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        first.sle_operid->setText(QStringLiteral("001"));
        first.sle_name->setText(QStringLiteral("张三"));
        first.sle_password->setText(QStringLiteral("s3cret!"));
        first.sle_confirm->setText(QStringLiteral("s3cret!"));
        first.cb_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    answerLogin(QStringLiteral("001"), QStringLiteral("s3cret!"));
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    EXPECT_EQ(gs_operid, QStringLiteral("001"));
    EXPECT_EQ(gs_opername, QStringLiteral("张三"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // Only a salted hash is stored, and the operator holds every right.
    QString stored;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT pw_hash FROM t_bt_operator WHERE vch_operID = '001'"), {},
                                   {rt::Into(stored)}),
              0);
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    long grants = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = '001' AND func_id = '*' AND grant0 = '1'"),
                                   {}, {rt::Into(grants)}),
              0);
    // The one grant row has '*' as its function. The next check asks for a window that no row
    // names and still gets 1, so '*' has to cover it.
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(base::f_get_grant(QStringLiteral("001"), QStringLiteral("w_car_main_information")), 1);
}

// Two workstations start on a database without operators and both show
// 建立第一个操作员: the one that saves second makes no operator (and no
// second holder of every right), is told so, and goes to the log-in.
TEST_F(ShellTest, SecondWorkstationMakesNoSecondFirstOperator)
{
    ASSERT_TRUE(start()) << session->error().toStdString();
    // A second connection to the same database file plays the other workstation. It has a
    // transaction of its own, so its operator is saved independently of rt::sqlca.
    rt::Transaction other;
    other.Database = options.database;
    ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        first.sle_operid->setText(QStringLiteral("002"));
        first.sle_name->setText(QStringLiteral("王五"));
        first.sle_password->setText(QStringLiteral("pass2"));
        first.sle_confirm->setText(QStringLiteral("pass2"));
        // The other workstation's first operator is saved while this window is open.
        ASSERT_TRUE(app::createFirstOperator(other, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("pass1"))
                        .isEmpty());
        // The window was opened while the table was still empty, so a check made at opening is out
        // of date by now. The click has to find operator 001 at the moment of saving.
        first.cb_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    // The log-in uses 001, the operator the other connection made; 002 must not exist, so its
    // password could not be used here.
    answerLogin(QStringLiteral("001"), QStringLiteral("pass1"));
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().text, app::firstOperatorExistsText());
    EXPECT_EQ(gs_operid, QStringLiteral("001"));
    // Three counts, because a half-done save could leave either part behind: an operator row for
    // 002, or a second '*' grant without an operator row.
    long operators = 0, everyRight = 0, second = 0;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator"), {}, {rt::Into(operators)}), 0);
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator WHERE vch_operID = '002'"), {},
                                   {rt::Into(second)}),
              0);
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE func_id = '*'"), {},
                                   {rt::Into(everyRight)}),
              0);
    EXPECT_EQ(operators, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(everyRight, 1);
    other.Disconnect();
}

TEST_F(ShellTest, WrongPasswordIsRefusedWithAClearMessage)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("007"), QStringLiteral("李四"), QStringLiteral("right-one")),
              QString());

    answerLogin(QStringLiteral("007"), QStringLiteral("wrong"));
    EXPECT_FALSE(session->logIn());
    EXPECT_TRUE(gs_operid.isEmpty());
    ASSERT_FALSE(rt::testing::shownMessages().empty());
    // The first message is the one checked, so the test does not depend on whether others follow
    // it.
    const auto msg = rt::testing::shownMessages().front();
    EXPECT_EQ(msg.text, QStringLiteral("操作员编号或密码错误，请重新输入!"));
    EXPECT_FALSE(msg.text.contains(QStringLiteral("wrong")));

    // An unknown number reads exactly as a wrong password.
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("999"), QStringLiteral("right-one")), app::LoginResult::Refused);
    // Spaces around the number are ignored, so " 007 " logs in as 007. The next line shows that an
    // empty number has a result of its own and is not counted as a refusal.
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral(" 007 "), QStringLiteral("right-one")), app::LoginResult::Ok);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QString(), QStringLiteral("x")), app::LoginResult::EmptyId);
}

TEST_F(ShellTest, ThreeRefusalsEndTheLogInWindow)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("007"), QStringLiteral("李四"), QStringLiteral("right-one")),
              QString());
    int tries = 0;
    rt::testing::onNextResponseWindow([&tries](rt::Window& w) {
        auto& login = dynamic_cast<app::w_login&>(w);
        // The bound of 5 has to stay above maxAttempts, or a window that never closes would pass
        // too. tries goes up after each click, including the one that closes the window: with a
        // limit of 3, the third click closes it, tries becomes 3 and isOpen() ends the loop.
        for (int i = 0; i < 5 && login.isOpen(); ++i, ++tries) {
            login.sle_operid->setText(QStringLiteral("007"));
            login.sle_password->setText(QStringLiteral("nope"));
            login.cb_ok->TriggerEvent(QStringLiteral("clicked"));
        }
    });
    EXPECT_FALSE(session->logIn());
    EXPECT_EQ(tries, app::w_login::maxAttempts);
}

TEST_F(ShellTest, NewOperatorNeedsNumberNameAndPasswordAndKeepsNothingOnFailure)
{
    ASSERT_TRUE(start());
    // Each of these three calls lacks one thing: the number, the name, and a long enough password,
    // "abc" being refused where "pass1" is accepted. Number 1 can still be taken afterwards, which
    // shows that the failed calls stored nothing under it.
    EXPECT_FALSE(app::createOperator(rt::sqlca, QString(), QStringLiteral("x"), QStringLiteral("pass1")).isEmpty());
    EXPECT_FALSE(app::createOperator(rt::sqlca, QStringLiteral("1"), QString(), QStringLiteral("pass1")).isEmpty());
    EXPECT_FALSE(app::createOperator(rt::sqlca, QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("abc")).isEmpty());
    ASSERT_TRUE(app::createOperator(rt::sqlca, QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("pass1")).isEmpty());
    // A duplicate number fails and leaves the first operator as it was.
    EXPECT_FALSE(app::createOperator(rt::sqlca, QStringLiteral("1"), QStringLiteral("y"), QStringLiteral("pass2")).isEmpty());
    EXPECT_EQ(app::operatorCount(rt::sqlca), 1);
    EXPECT_EQ(app::checkLogin(rt::sqlca, QStringLiteral("1"), QStringLiteral("pass1")), app::LoginResult::Ok);
}

// Covers the long and the short form of an option. An unknown option is reported in the error text
// of the result, so the caller decides what to do with it.
TEST(ShellOptions, DatabaseAndIniFromTheCommandLine)
{
    auto o = app::parseOptions({QStringLiteral("kivu"), QStringLiteral("--database"), QStringLiteral("/tmp/a.db"),
                                QStringLiteral("-i"), QStringLiteral("/tmp/k.ini")});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.database, QStringLiteral("/tmp/a.db"));
    EXPECT_EQ(o.iniFile, QStringLiteral("/tmp/k.ini"));
    EXPECT_FALSE(app::parseOptions({QStringLiteral("kivu"), QStringLiteral("--bogus")}).error.isEmpty());
}

TEST(Passwords, SaltedHashesVerifyOnlyTheirPassword)
{
    const QString a = app::hashPassword(QStringLiteral("密码123"));
    const QString b = app::hashPassword(QStringLiteral("密码123"));
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(app::verifyPassword(QStringLiteral("密码123"), a));
    EXPECT_FALSE(app::verifyPassword(QStringLiteral("密码124"), a));
    // A stored value that is not in the hash format gives false rather than a failure, and an
    // empty password does not match an empty stored value.
    EXPECT_FALSE(app::verifyPassword(QStringLiteral("x"), QStringLiteral("garbage")));
    EXPECT_FALSE(app::verifyPassword(QString(), QString()));
}

// A stored hash whose round count was edited beyond what the program writes
// is refused at once, before any of those rounds is computed.
TEST(Passwords, RoundCountsBeyondWhatTheProgramWritesAreRefused)
{
    const QString stored = app::hashPassword(QStringLiteral("pass1"));
    QStringList parts = stored.split(u'$');
    // The stored text has four parts divided by '$', and the second is the round count. If the
    // program's count changes, this value and the list below change with it: with 200000 rounds,
    // 120001 would no longer lie beyond the limit.
    ASSERT_EQ(parts.size(), 4);
    ASSERT_EQ(parts[1], QStringLiteral("120000"));
    // The values sit at the edges: 120001 is one above the count written, 2147483647 is the
    // largest 32-bit int and 99999999999 does not fit in one. "12e4" equals 120000 as a
    // floating-point number but must not be read as a count.
    for (const char* rounds : {"120001", "9999999", "2147483647", "99999999999", "-5", "0", "12e4"}) {
        parts[1] = QString::fromLatin1(rounds);
        EXPECT_FALSE(app::verifyPassword(QStringLiteral("pass1"), parts.join(u'$'))) << rounds;
    }
    // The untouched hash still verifies, so the refusals above come from the round count and not
    // from the password or from splitting the text.
    EXPECT_TRUE(app::verifyPassword(QStringLiteral("pass1"), stored));
}

} // namespace

namespace {

// Logs in, opens the frame and leaves it through its own menu, once declined and once confirmed.
TEST_F(ShellTest, FrameOpensWithTheMenuAndTheOperatorInTheMicroHelp)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("pass1")),
              QString());
    answerLogin(QStringLiteral("001"), QStringLiteral("pass1"));
    ASSERT_TRUE(session->logIn());
    ASSERT_TRUE(session->openFrame()) << session->error().toStdString();

    auto* frame = dynamic_cast<app::w_mdi_main*>(rt::currentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->microHelp().contains(QStringLiteral("张三")));
    ASSERT_NE(frame->menu(), nullptr);
    EXPECT_NE(frame->menu()->findItem(QStringLiteral("m_exit")), nullptr);
    EXPECT_NE(frame->menu()->findItem(QStringLiteral("m_cascade")), nullptr);

    // 退出系统 asks first; "否" keeps the frame open, "是" closes it.
    rt::testing::answerNextMessageBox(2);
    // The 1 says that the click was carried out, not that the frame closed: it is returned here
    // although the answer was 否.
    EXPECT_EQ(frame->menu()->clickItem(QStringLiteral("m_exit")), 1);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("确定要退出系统吗?"));
    rt::testing::answerNextMessageBox(1);
    frame->menu()->clickItem(QStringLiteral("m_exit"));
    // The frame may be gone after closing, so IsValid is asked first and isOpen() is called only
    // if it still exists.
    EXPECT_FALSE(rt::IsValid(frame) && frame->isOpen());
}

} // namespace

namespace {

TEST_F(ShellTest, RegistersOpenOnlyWithTheRight)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("pass1")),
              QString());
    // A second operator with no rights at all.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("INSERT INTO t_bt_operator (vch_operID, vch_operator, pw_hash) "
                                               "VALUES ('002', '李四', :h)"),
                                {app::hashPassword(QStringLiteral("pass2"))}),
              0);
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    answerLogin(QStringLiteral("002"), QStringLiteral("pass2"));
    ASSERT_TRUE(session->logIn());
    ASSERT_TRUE(session->openFrame());

    rt::testing::clearMessages();
    // openRegister gives -1 both here and after the grant below, so the result cannot tell a
    // missing right from a missing window. The message shown is what separates the two cases.
    EXPECT_EQ(app::openRegister(QStringLiteral("w_no_such_register")), -1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("您没有使用该功能的权限!"));

    // With the right, the register opens (here it is not registered, so the
    // runtime says the window is not available).
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) "
                                               "VALUES ('002', 'w_no_such_register', '1')")),
              0);
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(app::openRegister(QStringLiteral("w_no_such_register")), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    rt::testing::closeAllWindows();
}

} // namespace
