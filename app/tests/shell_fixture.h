#pragma once
// What the shell's tests share: a fresh database and settings file in a
// scratch folder, the session on them, operator 001 with every right, and
// its log-in typed as a clerk types it.
#include "operators.h"
#include "options.h"
#include "session.h"
#include "w_login.h"

#include "realinput.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QMenuBar>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        rt::testing::reset();
        ASSERT_TRUE(dir.isValid());
        options.database = dir.filePath(QStringLiteral("kivu.db"));
        options.iniFile = dir.filePath(QStringLiteral("kivu.ini"));
        makeSettingsFile(options.iniFile);
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        session.reset();
        rt::testing::reset();
    }

    // An empty settings file at `path` (and its folder), as a site keeps
    // one: the program refuses a settings file named that is not there.
    static void makeSettingsFile(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    // With KIVU_TEST_PG set, the settings file names that server (a schema
    // of its own for this test), as a site writes it, and no database file.
    void useTestServer()
    {
        const auto server = rt::sql::testing::serverSettings();
        if (server.isEmpty())
            return;
        QFile ini(options.iniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QString parm = QStringLiteral("Schema=%1").arg(rt::sql::testing::schemaFor(serverFile()));
        if (server.contains(QStringLiteral("port")))
            parm += QStringLiteral(",Port=%1").arg(server.value(QStringLiteral("port")));
        ini.write(QStringLiteral("[database]\nDBMS=PostgreSQL\nServerName=%1\nDatabase=%2\nLogId=%3\nDBParm=%4\n")
                      .arg(server.value(QStringLiteral("host")), server.value(QStringLiteral("dbname")),
                           server.value(QStringLiteral("user")), parm)
                      .toUtf8());
        options.database.clear();
    }
    // The file the test's database stands for (its schema on the server).
    QString serverFile() const { return dir.filePath(QStringLiteral("kivu")); }
    QString testFile() const { return options.database.isEmpty() ? serverFile() : options.database; }

    // A new session on the options; false with the reason in its error().
    bool start()
    {
        session = std::make_unique<app::Session>(options);
        return session->start();
    }

    // Operator 001, 张三, password pass1, with every right.
    static void addOperator()
    {
        ASSERT_EQ(app::createOperator(rt::sqlca, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("pass1")),
                  QString());
    }

    // The next log-in window is answered with a number and password.
    static void answerLogin(const QString& id, const QString& password)
    {
        rt::testing::onNextResponseWindow([id, password](rt::Window& w) {
            auto& login = dynamic_cast<app::w_login&>(w);
            login.sle_operid->setText(id);
            login.sle_password->setText(password);
            login.cb_ok->TriggerEvent(QStringLiteral("clicked"));
        });
    }

    // Types the first operator's number, 张三 and the password twice, from
    // field to field with Tab, and saves with Return.
    static void typeFirstOperator(const QString& number, const QString& password = QStringLiteral("s3cret!"))
    {
        realinput::type(number);
        realinput::key(Qt::Key_Tab);
        realinput::type(QStringLiteral("张三"));
        realinput::key(Qt::Key_Tab);
        realinput::type(password);
        realinput::key(Qt::Key_Tab);
        realinput::type(password);
        realinput::key(Qt::Key_Return);
    }

    // The next log-in window gets 001 and pass1 typed the moment it shows.
    static void typeNextLogIn()
    {
        rt::testing::onNextResponseWindow([](rt::Window&) {
            realinput::settle();
            realinput::type(QStringLiteral("001"));
            realinput::key(Qt::Key_Tab);
            realinput::type(QStringLiteral("pass1"));
            realinput::key(Qt::Key_Return);
        });
    }

    // A session on the options, operator 001 added, its log-in typed as a
    // clerk types it and the frame open, with the events it posted handled.
    void openFrameLoggedIn()
    {
        ASSERT_TRUE(start()) << session->error().toStdString();
        addOperator();
        typeNextLogIn();
        ASSERT_TRUE(session->logIn()) << session->error().toStdString();
        ASSERT_TRUE(session->openFrame()) << session->error().toStdString();
        realinput::settle();
    }

    // A click on the menu bar's item `top`, then on its entry `item`.
    static void clickMenu(rt::Frame& frame, const QString& top, const QString& item)
    {
        QMenuBar* bar = frame.widget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        rt::Menu* topItem = frame.menu()->findItem(top);
        rt::Menu* entry = frame.menu()->findItem(item);
        ASSERT_TRUE(topItem && entry);
        const QRect at = bar->actionGeometry(topItem->action());
        ASSERT_FALSE(at.isEmpty()) << top.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, at.center());
        realinput::settle();
        QMenu* popup = topItem->action()->menu();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        const QRect there = popup->actionGeometry(entry->action());
        ASSERT_FALSE(there.isEmpty()) << item.toStdString();
        QTest::mouseClick(popup, Qt::LeftButton, {}, there.center());
        realinput::settle();
    }

    QTemporaryDir dir;
    app::Options options;
    std::unique_ptr<app::Session> session;
};

// The next entry form a key opens is closed again with Esc, its question
// answered 否; its class is kept in `opened` for the test to check.
inline void closeNextFormByEsc(QString& opened)
{
    rt::testing::onNextResponseWindow([&opened](rt::Window& form) {
        opened = form.className();
        realinput::settle();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(&form) && form.isOpen()) << "Esc left the form open";
    });
}

} // namespace shelltest
