// The program's start as main runs it: every way it can end before the
// frame opens is said in a message box and ends with a code that says the
// program did not start; the options need no display; the settings files
// the program writes live beside the settings file in use.
#include "shell_fixture.h"
#include "startup.h"
#include "w_login.h"

#include "operators.h"
#include "realinput.h"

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
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
        makeSettingsFile(options.iniFile);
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

// What the clerk reads when the settings or the database stop the start:
// in Chinese, naming the file or the setting, never the database's or the
// system's English; the program does not start and makes no database.
TEST_F(StartUp, SettingsAndDatabasesThatStopTheStartAreSaidInTheClerksWords)
{
    struct Case {
        const char* name;
        std::function<void(const QString& ini, const QString& db)> prepare;
        QStringList said;   // parts of the message
        bool makesDatabase = false;
    };
    std::vector<Case> cases = {
        {"the settings file is a folder",
         [](const QString& ini, const QString&) { ASSERT_TRUE(QDir().mkpath(ini)); },
         {QStringLiteral("无法读取设置文件"), QStringLiteral("这是一个文件夹，不是文件")}},
        {"the settings file is a link that loops",
         [](const QString& ini, const QString&) { ASSERT_TRUE(QFile::link(ini, ini)); },
         {QStringLiteral("无法读取设置文件"), QStringLiteral("这是一个循环指向自己的链接")}},
        {"the settings file is a link to nothing",
         [](const QString& ini, const QString&) { ASSERT_TRUE(QFile::link(ini + QStringLiteral(".gone"), ini)); },
         {QStringLiteral("无法读取设置文件"), QStringLiteral("它指向的文件不存在")}},
        {"the settings name a database the program does not have",
         [](const QString& ini, const QString&) {
             ASSERT_EQ(rt::SetProfileString(ini, QStringLiteral("database"), QStringLiteral("DBMS"), QStringLiteral("Oracle")), 1);
         },
         {QStringLiteral("中 [database] 的 DBMS“Oracle”不是本程序支持的数据库类型（可用：PostgreSQL、SQLite）。")}},
        {"the database is a folder",
         [](const QString& ini, const QString& db) {
             makeSettingsFile(ini);
             ASSERT_TRUE(QDir().mkpath(db));
         },
         {QStringLiteral("无法连接数据库 "), QStringLiteral("这是一个文件夹，不是数据库文件")}, true},
        {"the database file is not a database",
         [](const QString& ini, const QString& db) {
             makeSettingsFile(ini);
             QFile f(db);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         },
         {QStringLiteral("无法连接数据库 "), QStringLiteral("这个文件不是本程序的数据库文件")}, true},
    };
    if (::geteuid() != 0)   // root reads any file
        cases.push_back({"the settings file may not be read",
                         [](const QString& ini, const QString&) {
                             ASSERT_EQ(rt::SetProfileString(ini, QStringLiteral("database"), QStringLiteral("DBMS"),
                                                            QStringLiteral("PostgreSQL")),
                                       1);
                             ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::WriteOwner));
                         },
                         {QStringLiteral("无法读取设置文件"), QStringLiteral("没有读取这个文件的权限")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir own;
        options.database = own.filePath(QStringLiteral("kivu.db"));
        options.iniFile = own.filePath(QStringLiteral("kivu.ini"));
        c.prepare(options.iniFile, options.database);
        const bool hadDatabase = QFileInfo::exists(options.database);
        rt::testing::reset();
        EXPECT_EQ(startUp(), app::exitNotStarted);
        ASSERT_FALSE(rt::testing::shownMessages().empty());
        const auto message = rt::testing::lastMessage();
        EXPECT_EQ(message.title, QStringLiteral("错误"));
        for (const QString& part : c.said)
            EXPECT_TRUE(message.text.contains(part)) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(c.makesDatabase ? options.database : options.iniFile)) << message.text.toStdString();
        static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,} [a-z]{2,}"));
        EXPECT_FALSE(message.text.contains(english)) << message.text.toStdString();
        EXPECT_EQ(QFileInfo::exists(options.database), hadDatabase) << "no database made";
        EXPECT_EQ(rt::currentFrame(), nullptr);
        EXPECT_FALSE(rt::sqlca.isConnected());
        session.reset();
        QFile::setPermissions(options.iniFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// A database file that can be read but not written: the start says so
// before the log-in; the first operator's save then says why it is not
// kept and keeps what was typed; once the file may be written again, the
// same form saves without a new start.
TEST_F(StartUp, ADatabaseThatCanBeReadButNotWrittenIsSaidAtTheStartAndSavesOnceWritable)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes a read-only file; .ci/run runs this test as another user";
    makeDatabase([] {});
    const QString db = options.database;
    ASSERT_FALSE(QFileInfo::exists(db + QStringLiteral("-wal")));
    ASSERT_TRUE(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    rt::testing::reset();
    QStringList saidAtFirst;
    bool stayedOpen = false;
    QString kept;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        realinput::settle();
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        typeFirstOperator(QStringLiteral("001"), QStringLiteral("pass1"));
        realinput::settle();
        for (const auto& m : rt::testing::shownMessages())
            saidAtFirst << m.text;
        stayedOpen = first.isOpen();
        kept = first.sle_name->text();
        // The administrator lets the file and its companions be written;
        // the clerk saves again.
        for (const char* companion : {"", "-wal", "-shm"})
            if (QFileInfo::exists(db + QLatin1String(companion)))
                QFile::setPermissions(db + QLatin1String(companion), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (first.isOpen())
            QTest::mouseClick(first.cb_ok->widget(), Qt::LeftButton);
    });
    typeNextLogIn();
    EXPECT_EQ(startUp(), 0);
    ASSERT_EQ(saidAtFirst.size(), 2) << saidAtFirst.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saidAtFirst[0], QStringLiteral("数据库 %1 只能查看，不能保存：数据库文件是只读的。\n请与系统管理员联系。").arg(db));
    EXPECT_TRUE(saidAtFirst[1].contains(QStringLiteral("数据库文件是只读的，数据没有保存。输入的内容仍保留")))
        << saidAtFirst[1].toStdString();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, QStringLiteral("张三"));
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u) << "the second save says nothing";
    EXPECT_EQ(gs_operid, QStringLiteral("001"));
    EXPECT_EQ(app::operatorCount(rt::sqlca), 1);
    EXPECT_NE(rt::currentFrame(), nullptr);
}

// A full disk at the start is said as the full disk it is. The disk is a
// small file system of the test's own: the test runs itself once more in a
// child process with a mount namespace of its own, where a small tmpfs is
// mounted and then filled.
TEST_F(StartUp, AFullDiskAtTheStartIsSaid)
{
    const QString disk = qEnvironmentVariable("KIVU_TEST_FULL_DISK");
    if (disk.isEmpty()) {
        QTemporaryDir mountPoint;
        ASSERT_TRUE(mountPoint.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KIVU_TEST_FULL_DISK"), mountPoint.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("unshare"),
                    {QStringLiteral("--mount"), QStringLiteral("--map-root-user"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=16m kivu-full \"$KIVU_TEST_FULL_DISK\" || exit 77; "
                                    "exec \"$0\" --gtest_filter=StartUp.AFullDiskAtTheStartIsSaid"),
                     QCoreApplication::applicationFilePath()});
        ASSERT_TRUE(child.waitForFinished(300000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        if (!out.contains(QLatin1String("[ RUN      ]"))) {
            // CI runs every test: a disk that cannot be had there is a failure.
            if (qgetenv("CI") == "true")
                FAIL() << "no file system of the test's own can be mounted here: " << out.toStdString();
            GTEST_SKIP() << "no file system of the test's own can be mounted here: " << out.toStdString();
        }
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    options.database = QDir(disk).filePath(QStringLiteral("kivu.db"));
    makeDatabase([] { addOperator(); });
    {
        // Filled to its last block.
        const int fd = ::open(QFile::encodeName(QDir(disk).filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
        }
        ::close(fd);
    }
    rt::testing::reset();
    EXPECT_EQ(startUp(), app::exitNotStarted);
    ASSERT_FALSE(rt::testing::shownMessages().empty());
    const auto said = rt::testing::lastMessage();
    EXPECT_EQ(said.title, QStringLiteral("错误"));
    EXPECT_EQ(said.text, QStringLiteral("无法连接数据库 %1：\n数据库所在的磁盘空间已满。").arg(options.database));
    EXPECT_FALSE(rt::sqlca.isConnected());
}

// A database a newer program has upgraded is refused, and left as it was.
TEST_F(StartUp, ADatabaseANewerProgramUpgradedIsRefusedAndLeftAsItWas)
{
    makeDatabase([] {
        ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("insert into sys_schema_version (module, version, applied) "
                                                   "select module, max(version) + 1, max(applied) from sys_schema_version "
                                                   "where module = 'vehicles' group by module")),
                  0);
    });
    QFile file(options.database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    rt::testing::reset();
    EXPECT_EQ(startUp(), app::exitNotStarted);
    ASSERT_FALSE(rt::testing::shownMessages().empty());
    const auto message = rt::testing::lastMessage();
    EXPECT_EQ(message.title, QStringLiteral("错误"));
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("数据库 %1 已由较新版本的程序升级").arg(options.database)))
        << message.text.toStdString();
    EXPECT_FALSE(message.text.contains(QLatin1String("schema"))) << message.text.toStdString();
    EXPECT_FALSE(rt::sqlca.isConnected());
    session.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the database file is unchanged";
    EXPECT_FALSE(QFileInfo::exists(options.database + QStringLiteral("-wal")));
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
    makeSettingsFile(options.iniFile);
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

// An X display no server holds here (no socket, no lock).
QString displayNobodyHolds()
{
    int free = 4000;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(free)))
        ++free;
    return QStringLiteral(":%1").arg(free);
}

// A settings file named on the command line that is not there (a typo, a
// share not mounted) is refused with its path in the start's message box:
// the program does not start on a new database of its own, and makes
// nothing, neither beside the file named nor in the data folder.
TEST_F(StartUp, ASettingsFileNamedThatIsNotThereIsRefusedWithItsPath)
{
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("kivu-startup-%1").arg(QCoreApplication::applicationPid()));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(QFileInfo::exists(dataFolder));
    const QString site = dir.filePath(QStringLiteral("site"));
    options.iniFile = QDir(site).filePath(QStringLiteral("kivu.inii"));
    options.database.clear();
    rt::testing::reset();
    EXPECT_EQ(startUp(), app::exitNotStarted);
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    const auto said = rt::testing::lastMessage();
    EXPECT_EQ(said.title, QStringLiteral("错误"));
    EXPECT_EQ(said.text, QStringLiteral("设置文件 %1 不存在，程序没有启动。\n请检查命令行 --ini 后面的路径。")
                             .arg(options.iniFile));
    EXPECT_EQ(rt::currentFrame(), nullptr);
    EXPECT_FALSE(rt::sqlca.isConnected());
    EXPECT_FALSE(QFileInfo::exists(site)) << "nothing made beside the file named";
    EXPECT_FALSE(QFileInfo::exists(dataFolder)) << "no database made in " << dataFolder.toStdString();
    session.reset();
    QDir(dataFolder).removeRecursively();
    QCoreApplication::setApplicationName(program);
}

// The command line is read before anything needs a display: a wrong
// option is said in Chinese with the options, with a display and without;
// Qt's own options are passed over; without a display (none named, or one
// that cannot be opened) the program says that it needs one. Nothing is
// made in the data folder.
TEST(ProgramOptions, TheCommandLineIsReadBeforeADisplayIsNeeded)
{
    const QString nowhere = displayNobodyHolds();
    enum class Display { None, Offscreen, Unreachable };
    const struct {
        QStringList args;
        Display display;
        const char* said;
    } cases[] = {
        {{QStringLiteral("-x")}, Display::None, "没有这个选项：x"},
        {{QStringLiteral("-x")}, Display::Offscreen, "没有这个选项：x"},
        {{QStringLiteral("--frobnicate"), QStringLiteral("-style"), QStringLiteral("Fusion")}, Display::None,
         "没有这个选项：frobnicate\n"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--ini")}, Display::None,
         "选项 --ini 后面缺少它的值"},
        {{}, Display::None, "这里却没有可用的图形显示"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb")}, Display::None, "这里却没有可用的图形显示"},
        {{}, Display::Unreachable, "这里却没有可用的图形显示"},
        {{QStringLiteral("-display"), nowhere}, Display::None, "这里却没有可用的图形显示"},
    };
    // A display the command line names is one to open, as DISPLAY names
    // one: the program says nothing of a missing display before trying it
    // (it cannot be told from the words: both say the display is missing).
    {
        const char* const names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
        std::vector<std::pair<QByteArray, bool>> held;
        for (const char* name : names) {
            held.emplace_back(qgetenv(name), qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
        const QStringList named[] = {{QStringLiteral("-display"), nowhere},
                                     {QStringLiteral("-display=") + nowhere},
                                     {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"), nowhere}};
        for (const QStringList& args : named)
            EXPECT_EQ(app::noDisplayText(app::parseOptions(QStringList{QStringLiteral("kivu")} + args)), QString())
                << args.join(' ').toStdString();
        EXPECT_NE(app::noDisplayText(app::parseOptions({QStringLiteral("kivu")})), QString());
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i].second)
                qputenv(names[i], held[i].first);
    }
    for (const auto& c : cases) {
        const std::string trace = c.args.join(' ').toStdString() + " / display " + std::to_string(int(c.display));
        SCOPED_TRACE(trace);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (c.display == Display::Offscreen)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (c.display == Display::Unreachable)
            env.insert(QStringLiteral("DISPLAY"), nowhere);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KIVU_PROGRAM), c.args);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), app::exitNotStarted) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.said))) << err.toStdString();
        EXPECT_FALSE(err.contains(QLatin1String("platform plugin"))) << "Qt's own words: " << err.toStdString();
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << "nothing made in the data folder";
    }
}

// The built program without a display: a settings file named that is not
// there is said, with its path, on the error output (not that a display is
// needed); nothing is made.
TEST(ProgramOptions, ASettingsFileNamedThatIsNotThereIsSaidWithoutADisplay)
{
    const QStringList extras[] = {
        {},
        {QStringLiteral("-platform"), QStringLiteral("xcb")},
        {QStringLiteral("--database"), QStringLiteral("records.db")},
        {QStringLiteral("-display"), displayNobodyHolds()},
    };
    for (const QStringList& extra : extras) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString home = scratch.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("share")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(scratch.path());
        // Relative, as typed at the site's terminal.
        p.start(QStringLiteral(KIVU_PROGRAM), QStringList{QStringLiteral("--ini"), QStringLiteral("site/kivu.inii")} + extra);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), app::exitNotStarted) << err.toStdString();
        EXPECT_EQ(err.trimmed(), QStringLiteral("设置文件 %1 不存在，程序没有启动。\n请检查命令行 --ini 后面的路径。")
                                     .arg(scratch.filePath(QStringLiteral("site/kivu.inii"))));
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("home")});
        EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << "nothing made in the data folder";
    }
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

// The built program prints its options, in Chinese, on a machine without a
// display.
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
        {{QStringLiteral("--help"), QStringLiteral("extra")}, app::exitNotStarted, false},
        {{QStringLiteral("--ini"), QStringLiteral("/tmp/x.ini"), QStringLiteral("extra")}, app::exitNotStarted, false},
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
        // In the program's words, not Qt's.
        EXPECT_TRUE(said.contains(QStringLiteral("用法：kivu [选项]"))) << said.toStdString();
        static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,} [A-Za-z]{3,}"));
        EXPECT_FALSE(english.match(said).hasMatch()) << said.toStdString();
        if (!c.onStdout) {
            EXPECT_TRUE(err.contains(c.args.last())) << "names what was wrong: " << err.toStdString();
        }
    }
}

} // namespace
