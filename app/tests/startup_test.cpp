// The program's start as main runs it: every way it can end before the
// frame opens is said in a message box and ends with a code that says the
// program did not start; the options need no display; the settings files
// the program writes live beside the settings file in use.
#include "shell_fixture.h"
#include "startup.h"
#include "w_login.h"

#include "base/globals.h"
#include "runtime/profile.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/message.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

class StartUp : public shelltest::ShellFixture {
protected:
    // A database with its tables, and what `prepare` does to it.
    void makeDatabase(const std::function<void()>& prepare)
    {
        app::Session first(options);
        ASSERT_TRUE(first.start()) << first.error().toStdString();
        prepare();
        ASSERT_EQ(rt::sqlca.Commit(), 0) << rt::sqlca.SQLErrText.toStdString();
        first.stop();
    }
    int startUp()
    {
        session = std::make_unique<app::Session>(options);
        return app::startUp(*session);
    }
};

// Each way the start ends early: the message the clerk reads, and no frame.
TEST_F(StartUp, EveryEarlyEndIsSaidAndTheProgramDoesNotStart)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;                // on the database, before the start
        std::function<void()> clerk;                  // answers queued for the dialogs
        QString text;                                 // the message's beginning
        QString title;
    };
    const Case cases[] = {
        {"the operators cannot be read",
         [] { ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("DROP TABLE t_bt_operator")), 0); }, [] {},
         QStringLiteral("无法读取操作员资料，请检查数据库连接!"), QStringLiteral("错误")},
        {"no first operator made", [] {}, [] {}, QStringLiteral("没有建立操作员，系统退出。"), QStringLiteral("提示")},
        {"the log-in given up", [] { addOperator(); }, [] {}, QStringLiteral("操作员没有登录，系统退出。"),
         QStringLiteral("提示")},
        {"three wrong passwords",
         [] { addOperator(); },
         [] {
             rt::testing::onNextResponseWindow([](rt::Window& w) {
                 auto& login = dynamic_cast<app::w_login&>(w);
                 for (int i = 0; i < app::w_login::maxAttempts && login.isOpen(); ++i) {
                     login.sle_operid->setText(QStringLiteral("001"));
                     login.sle_password->setText(QStringLiteral("wrong"));
                     login.cb_ok->TriggerEvent(QStringLiteral("clicked"));
                 }
             });
         },
         QStringLiteral("操作员没有登录，系统退出。"), QStringLiteral("提示")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir own;
        options.database = own.filePath(QStringLiteral("kivu.db"));
        options.iniFile = own.filePath(QStringLiteral("kivu.ini"));
        makeDatabase(c.prepare);
        rt::testing::reset();
        c.clerk();
        EXPECT_NE(startUp(), 0);
        ASSERT_FALSE(rt::testing::shownMessages().empty());
        const auto said = rt::testing::lastMessage();
        EXPECT_TRUE(said.text.startsWith(c.text)) << said.text.toStdString();
        EXPECT_EQ(said.title, c.title);
        EXPECT_EQ(rt::currentFrame(), nullptr);
        EXPECT_TRUE(gs_operid.isEmpty());
        EXPECT_FALSE(rt::sqlca.isConnected());
        session.reset();
    }
}

TEST_F(StartUp, ADatabaseThatCannotBeOpenedIsSaid)
{
    // The database's folder is a file.
    QFile block(dir.filePath(QStringLiteral("taken")));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    options.database = dir.filePath(QStringLiteral("taken/kivu.db"));
    EXPECT_EQ(startUp(), app::exitNotStarted);
    const auto said = rt::testing::lastMessage();
    EXPECT_EQ(said.title, QStringLiteral("错误"));
    EXPECT_TRUE(said.text.startsWith(QStringLiteral("无法连接数据库"))) << said.text.toStdString();
    EXPECT_EQ(rt::currentFrame(), nullptr);
}

TEST_F(StartUp, ALogInOpensTheFrameAndSaysNothing)
{
    makeDatabase([] { addOperator(); });
    rt::testing::reset();
    answerLogin(QStringLiteral("001"), QStringLiteral("pass1"));
    EXPECT_EQ(startUp(), 0);
    EXPECT_NE(rt::currentFrame(), nullptr);
    EXPECT_EQ(gs_operid, QStringLiteral("001"));
    for (const auto& m : rt::testing::shownMessages())
        ADD_FAILURE() << "said: " << m.text.toStdString();
}

// --ini and --database elsewhere: the saved filter conditions and the other
// settings files go beside the settings file, nothing into the data folder.
TEST_F(StartUp, SettingsFilesLiveBesideTheSettingsFileInUse)
{
    options.iniFile = dir.filePath(QStringLiteral("settings/kivu.ini"));
    options.database = dir.filePath(QStringLiteral("data/records.db"));
    // A data folder of this test's own.
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("kivu-startup-%1").arg(QCoreApplication::applicationPid()));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(QFileInfo::exists(dataFolder));
    ASSERT_TRUE(start()) << session->error().toStdString();
    const QString beside = dir.filePath(QStringLiteral("settings"));
    EXPECT_EQ(QFileInfo(gs_searchfile).absolutePath(), beside);
    EXPECT_EQ(rt::profileFolder(), beside);
    // A condition saved as the filter builder saves it lands there.
    ASSERT_EQ(rt::SetProfileString(gs_searchfile, QStringLiteral("d_car_list"), QStringLiteral("1"),
                                   QStringLiteral("cp like '鄂A%'")),
              1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("settings/search.ini"))));
    ASSERT_EQ(rt::SetProfileString(QStringLiteral("printers.ini"), QStringLiteral("p"), QStringLiteral("k"),
                                   QStringLiteral("v")),
              1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("settings/printers.ini"))));
    EXPECT_FALSE(QFileInfo::exists(dataFolder)) << "nothing goes to " << dataFolder.toStdString();

    // With no --ini the settings file and its neighbours are in the data folder.
    session.reset();
    options.iniFile.clear();
    ASSERT_TRUE(start()) << session->error().toStdString();
    EXPECT_EQ(QFileInfo(gs_searchfile).absolutePath(), QFileInfo(dataFolder).absoluteFilePath());
    EXPECT_EQ(session->iniFile(), QDir(dataFolder).filePath(QStringLiteral("kivu.ini")));
    session.reset();
    QDir(dataFolder).removeRecursively();
    QCoreApplication::setApplicationName(program);
}

// Only -h and --help ask for the options; anything else unknown is refused
// rather than taken for a start.
TEST(ProgramOptions, OnlyHelpAsksForTheOptions)
{
    for (const char* arg : {"-h", "--help"}) {
        const app::Options o = app::parseOptions({QStringLiteral("kivu"), QString::fromLatin1(arg)});
        EXPECT_TRUE(o.help && o.error.isEmpty()) << arg;
    }
    const app::Options all = app::parseOptions({QStringLiteral("kivu"), QStringLiteral("--help-all")});
    EXPECT_FALSE(all.error.isEmpty());
    EXPECT_TRUE(all.unknownOption);
    const app::Options extra = app::parseOptions({QStringLiteral("kivu"), QStringLiteral("a.db")});
    EXPECT_FALSE(extra.error.isEmpty());
    EXPECT_FALSE(extra.unknownOption);
}

// The built program prints its options on a machine without a display.
TEST(ProgramOptions, HelpNeedsNoDisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    struct Case {
        QStringList args;
        int exitCode;
        bool onStdout;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("-h")}, 0, true},
        {{QStringLiteral("--database"), QStringLiteral("/tmp/x.db"), QStringLiteral("--help")}, 0, true},
        // An argument it does not take is said, with the options, on the error output.
        {{QStringLiteral("--help"), QStringLiteral("extra")}, app::exitBadCommandLine, false},
        {{QStringLiteral("--ini"), QStringLiteral("/tmp/x.ini"), QStringLiteral("extra")}, app::exitBadCommandLine, false},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KIVU_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.args.join(' ').toStdString();
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
        const QString said = c.onStdout ? out : err;
        for (const char* option : {"--database", "--ini", "--dbms", "--help"})
            EXPECT_TRUE(said.contains(QString::fromLatin1(option))) << option << " in " << said.toStdString();
        if (!c.onStdout) {
            EXPECT_TRUE(err.contains(c.args.last())) << "names what was wrong: " << err.toStdString();
        }
    }
}

} // namespace
