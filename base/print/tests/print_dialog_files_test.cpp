// The print dialog, on a machine without a printer: it offers printing into
// a PDF file. The clerk types the database's folder into its output file
// field (the completer lists the folder) and opens the file chooser beside
// it (which lists the folder's files, the database's own among them): the
// database's connection keeps its locks, so another client of the file
// still sees every save at once. And the dialog cancelled with Esc prints
// nothing and says nothing.
#include "print_fixture.h"
#include "private_spooler.h"

#include "database_locks.h"
#include "realinput.h"
#include "runtime/interaction.h"
#include "runtime/ownedfiles.h"
#include "runtime/sql/transaction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

using namespace printtest;
using testsupport::locksHeldOn;

namespace {

const bool kCupsHere = spooltest::pointCupsHere();

template <typename Ready>
bool waitUntil(Ready ready)
{
    return QTest::qWaitFor(ready, 5000);
}

// Another client of the file: the sqlite3 program a site uses.
QString otherClient(const QString& db, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 300"), db, sql});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class PrintDialogFiles : public PreviewTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kCupsHere);
        PreviewTest::SetUp();
        spooltest::PrivateSpooler::instance().stop();
        db = dir.filePath(QStringLiteral("kivu.db"));
        tr.DBMS = QStringLiteral("SQLite");
        tr.Database = db;
        tr.AutoCommit = false;
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("create table t (n integer)")), 0);
        ASSERT_TRUE(save(1));
    }
    void TearDown() override
    {
        rt::setInteractive(false);
        if (tr.isConnected())
            tr.Disconnect();
        PreviewTest::TearDown();
    }
    bool save(int n)
    {
        return tr.Execute(QStringLiteral("insert into t values (%1)").arg(n)) == 0 && tr.Commit() == 0;
    }
    static void press(rt::Control* c)
    {
        QTest::mouseClick(c->widget(), Qt::LeftButton);
        flush();
    }

    QString db;
    rt::Transaction tr;
};

// What the clerk reached in the dialogs.
struct Walk {
    bool printDialog = false;
    QString typed;
    int completions = 0;
    bool chooserListed = false;
    bool closedByEsc = false;
};

// The file chooser: it lists the folder, the clerk looks and presses Esc.
void walkTheChooser(const QString& folder, Walk& walk)
{
    QFileDialog* chooser = nullptr;
    if (!waitUntil([&] { return (chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }))
        return;
    auto* list = chooser->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    waitUntil([&] {
        return list && QDir(chooser->directory()).canonicalPath() == QDir(folder).canonicalPath() &&
               list->model()->rowCount(list->rootIndex()) >= 3;
    });
    walk.chooserListed = list && list->model()->rowCount(list->rootIndex()) >= 3;
    QTest::qWait(300); // what the chooser's helper thread still gathers
    realinput::key(Qt::Key_Escape);
    if (chooser->isVisible())
        chooser->reject();
}

// The print dialog: the output file typed into the database's folder, the
// chooser opened and closed, then Esc.
void walkThePrintDialog(const QString& folder, Walk& walk)
{
    QPrintDialog* dialog = nullptr;
    if (!waitUntil([&] { return (dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); }))
        return;
    walk.printDialog = true;
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* browse = dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
    if (!file || !browse || !file->isEnabled()) {
        dialog->reject();
        return;
    }
    waitUntil([&] { return realinput::keyWindow() == dialog->windowHandle(); });
    file->setFocus(Qt::OtherFocusReason);
    waitUntil([&] { return QApplication::focusWidget() == file; });
    realinput::key(Qt::Key_A, Qt::ControlModifier);
    // The folder first; once its files are read, the start of the name.
    realinput::type(folder + QLatin1Char('/'));
    QCompleter* completer = file->completer();
    auto* files = completer ? qobject_cast<QFileSystemModel*>(completer->model()) : nullptr;
    waitUntil([&] { return files && files->rowCount(files->index(folder)) >= 3; });
    realinput::type(QStringLiteral("kivu"));
    walk.typed = file->text();
    waitUntil([&] { return completer && completer->completionCount() >= 3; });
    walk.completions = completer ? completer->completionCount() : 0;
    realinput::key(Qt::Key_Escape); // the completer's list
    QTest::qWait(300);
    QTimer::singleShot(0, [&] { walkTheChooser(folder, walk); });
    realinput::click(browse);
    waitUntil([&] { return QApplication::activeModalWidget() == dialog; });
    // Back in the print dialog, the clerk presses Esc.
    dialog->activateWindow();
    waitUntil([&] { return QApplication::activeWindow() == dialog && realinput::keyWindow() == dialog->windowHandle(); });
    realinput::key(Qt::Key_Escape);
    walk.closedByEsc = !dialog->isVisible();
    if (dialog->isVisible())
        dialog->reject();
}

// The print dialog: each name typed into the output file field, then the
// dialog's print button; what the program and what Qt itself said to each.
struct Refusals {
    bool printDialog = false;
    QStringList typed;
    std::vector<QStringList> said;
    QStringList boxes; // the message boxes that showed, the program's and Qt's own
    bool stayedOpen = true;
};

void typeEachOutputFile(const QStringList& names, Refusals& r)
{
    QPrintDialog* dialog = nullptr;
    if (!waitUntil([&] { return (dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); }))
        return;
    r.printDialog = true;
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!file || !print || !file->isEnabled()) {
        dialog->reject();
        return;
    }
    // The message boxes, read and closed as they come.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            r.boxes << box->text();
            box->reject();
        }
    });
    boxes.start(20);
    for (const QString& name : names) {
        dialog->activateWindow();
        waitUntil([&] { return QApplication::activeWindow() == dialog && realinput::keyWindow() == dialog->windowHandle(); });
        file->setFocus(Qt::OtherFocusReason);
        waitUntil([&] { return QApplication::focusWidget() == file; });
        realinput::key(Qt::Key_A, Qt::ControlModifier);
        realinput::type(name);
        r.typed << file->text();
        rt::testing::clearMessages();
        const qsizetype before = r.boxes.size();
        // A first click may only close the completer's list.
        for (int clicks = 0; clicks < 3 && dialog->isVisible() && r.boxes.size() == before; ++clicks)
            realinput::click(print);
        QStringList said;
        for (const auto& m : rt::testing::shownMessages())
            said << m.title + QLatin1Char('|') + m.text;
        r.said.push_back(said);
        r.stayedOpen = r.stayedOpen && dialog->isVisible();
    }
    boxes.stop();
    if (dialog->isVisible())
        dialog->reject();
}

// The database's file, its -wal and -journal, a link to it and a spelling
// through ".." typed as the output file are refused with the reason the
// export's save dialog gives (the file is the one the program is using),
// never as a file that cannot be written; the dialog stays open and the
// connection keeps its locks.
TEST_F(PrintDialogFiles, TheDatabasesFilesAsTheOutputFileAreRefusedAsTheExportRefusesThem)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(db, dir.filePath(QStringLiteral("link.pdf"))));
    const QString shm = db + QStringLiteral("-shm");
    const int before = locksHeldOn(shm);
    ASSERT_GT(before, 0);
    const QStringList names = {db, db + QStringLiteral("-wal"), db + QStringLiteral("-journal"),
                               dir.filePath(QStringLiteral("link.pdf")), dir.path() + QStringLiteral("/sub/../kivu.db")};
    rt::dw::DataWindow* list = makeList(3);
    Refusals r;
    withPreview(*list, [&](base::w_preview_base& p) {
        rt::setInteractive(true);
        QTimer::singleShot(0, [&] { typeEachOutputFile(names, r); });
        press(p.cb_print);
        rt::setInteractive(false);
        EXPECT_TRUE(p.is_print_file.isEmpty());
    });
    ASSERT_TRUE(r.printDialog);
    EXPECT_EQ(r.typed, names);
    ASSERT_EQ(r.said.size(), std::size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(r.said[std::size_t(i)], QStringList{QStringLiteral("提示|") + rt::ownedFileWriteRefusal()})
            << names[i].toStdString();
    // Qt's own look at the file would say "不可写入" (not writable).
    EXPECT_EQ(r.boxes, QStringList(names.size(), rt::ownedFileWriteRefusal()));
    EXPECT_TRUE(r.stayedOpen);
    EXPECT_EQ(rt::ownedFileWriteRefusal(), QStringLiteral("这是本程序正在使用的数据库文件，不能保存到这个文件，请另选文件名。"));
    EXPECT_EQ(locksHeldOn(shm), before) << "a look at the file closed a descriptor on the database's files";
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
}

TEST_F(PrintDialogFiles, TheOutputFileAndItsChooserInTheDatabasesFolderKeepTheLocksAndEscSaysNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_FAIL() << "the sqlite3 program is needed (scripts/deps.sh installs it)";
    ASSERT_FALSE(base::sys_has_printer());
    const QString shm = db + QStringLiteral("-shm");
    ASSERT_TRUE(QFile::exists(db + QStringLiteral("-wal")));
    const int before = locksHeldOn(shm);
    ASSERT_GT(before, 0) << "the connection holds its lock on the -shm file";

    rt::dw::DataWindow* list = makeList(5);
    Walk walk;
    withPreview(*list, [&](base::w_preview_base& p) {
        rt::setInteractive(true);
        QTimer::singleShot(0, [&] { walkThePrintDialog(dir.path(), walk); });
        press(p.cb_print);
        rt::setInteractive(false);
        EXPECT_TRUE(walk.printDialog);
        EXPECT_TRUE(walk.closedByEsc);
        EXPECT_EQ(messages(), QStringList()) << "a cancelled print says nothing";
        EXPECT_TRUE(p.is_print_file.isEmpty());
    });
    EXPECT_EQ(walk.typed, dir.path() + QStringLiteral("/kivu"));
    EXPECT_GE(walk.completions, 3) << "the completer lists kivu.db, -wal and -shm";
    EXPECT_TRUE(walk.chooserListed);
    EXPECT_EQ(locksHeldOn(shm), before) << "a dialog closed a descriptor on the database's files";

    // Another client checkpoints; the next save is still seen at once.
    const QString checkpoint = otherClient(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    EXPECT_TRUE(checkpoint.startsWith(QStringLiteral("0|"))) << checkpoint.toStdString();
    ASSERT_TRUE(save(2));
    EXPECT_EQ(otherClient(db, QStringLiteral("select count(*) from t;")), QStringLiteral("2"));
}

} // namespace
