// The embedded database's files belong to its connection alone. A clerk's
// save-file dialog (the one 导出 → EXCEL文档 opens) that lists the
// database's folder and completes names there opens none of them, so the
// connection keeps its locks: another client of the file sees each save at
// once and waits while the program writes. Choosing the database's own
// files as the file to write is refused.
#include "base/export/file_services.h"

#include "database_locks.h"
#include "realinput.h"
#include "runtime/interaction.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>


#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::locksHeldOn;

struct Client {
    int exitCode = -1;
    QString out;
};

// Another client of the file: the sqlite3 program a site uses, with a
// short busy timeout.
Client otherClient(const QString& db, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 300"), db, sql});
    Client c;
    if (!p.waitForFinished(20000))
        return c;
    c.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    return c;
}

class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dir.filePath(QStringLiteral("kivu.db"));
        rt::testing::reset();
        tr.DBMS = QStringLiteral("SQLite");
        tr.Database = db;
        tr.AutoCommit = false;
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("create table t (xh integer primary key, name varchar(20))")), 0);
        ASSERT_EQ(tr.Commit(), 0);
    }
    void TearDown() override
    {
        rt::setInteractive(false);
        if (tr.isConnected())
            tr.Disconnect();
    }
    bool save(int xh)
    {
        return tr.Execute(QStringLiteral("insert into t values (%1, 'n')").arg(xh)) == 0 && tr.Commit() == 0;
    }

    QTemporaryDir dir;
    QString db;
    rt::Transaction tr;
};

// The clerk types the database's folder into the name box, the completer
// lists it, Enter goes there and the list shows the workbook saved there
// before, the clerk types "kivu" and the completer offers it; then Escape. What the dialog saw, and whether the clerk reached each step.
struct DialogWalk {
    QStringList completions;
    bool listedFolder = false;
};

// The lines of the waits that ran out before their condition held: the
// walk did not get where it went, and the test says so.
QList<int>& waitsRunOut()
{
    static QList<int> lines;
    return lines;
}

template <typename Ready>
void waitUntilAt(Ready ready, int line)
{
    if (!QTest::qWaitFor(ready, 5000))
        waitsRunOut() << line;
}
// The wait names the line it stands on.
#define waitUntil(...) waitUntilAt(__VA_ARGS__, __LINE__)

void walkTheDialog(const QString& folder, DialogWalk& walk)
{
    QFileDialog* dialog = nullptr;
    waitUntil([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); });
    if (!dialog)
        return;
    waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; });
    auto* nameBox = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!nameBox) {
        dialog->reject();
        return;
    }
    realinput::key(Qt::Key_A, Qt::ControlModifier);
    realinput::type(folder + QLatin1Char('/'));
    QCompleter* completer = nameBox->completer();
    waitUntil([&] { return completer && completer->completionCount() >= 1; });
    realinput::key(Qt::Key_Escape);   // the completer's list, if it shows
    realinput::key(Qt::Key_Return);   // into the folder
    waitUntil([&] { return QDir(dialog->directory()).canonicalPath() == QDir(folder).canonicalPath(); });
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    waitUntil([&] { return list && list->model()->rowCount(list->rootIndex()) >= 1; });
    walk.listedFolder = list && list->model()->rowCount(list->rootIndex()) >= 1;
    realinput::key(Qt::Key_A, Qt::ControlModifier);
    realinput::type(QStringLiteral("kivu"));
    waitUntil([&] { return completer && completer->completionCount() >= 1; });
    for (int i = 0; completer && completer->setCurrentRow(i); ++i)
        walk.completions << completer->currentCompletion();
    QTest::qWait(300);   // what the dialog's helper thread still gathers
    realinput::key(Qt::Key_Escape);
    if (dialog->isVisible())
        realinput::key(Qt::Key_Escape);
    if (dialog->isVisible())
        dialog->reject();
}

TEST_F(DatabaseFiles, AFileDialogInTheDatabasesFolderLeavesTheDatabaseItsLocks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_FAIL() << "the sqlite3 program is needed (scripts/deps.sh installs it)";
    ASSERT_TRUE(save(1));
    const QString shm = db + QStringLiteral("-shm");
    ASSERT_TRUE(QFile::exists(shm));
    ASSERT_TRUE(QFile::exists(db + QStringLiteral("-wal")));
    QFile workbook(dir.filePath(QStringLiteral("kivu-3月.xlsx")));
    ASSERT_TRUE(workbook.open(QIODevice::WriteOnly));
    workbook.close();
    const int before = locksHeldOn(shm);
    ASSERT_GT(before, 0) << "the connection holds its lock on the -shm file";

    // Started from the database's folder, as the program is from its own.
    const QString startedIn = QDir::currentPath();
    QDir::setCurrent(dir.path());
    rt::setInteractive(true);
    DialogWalk walk;
    waitsRunOut().clear();
    QTimer::singleShot(0, [&] { walkTheDialog(dir.path(), walk); });
    QString path, name = QStringLiteral("车辆");
    EXPECT_EQ(base::GetFileSaveName(QStringLiteral("请输入要保存的文件名称"), path, name, QStringLiteral("xlsx"),
                                    QStringLiteral("EXCEL文件 (*.XLSX),*.XLSX")),
              0);
    rt::setInteractive(false);
    QDir::setCurrent(startedIn);
    EXPECT_TRUE(waitsRunOut().isEmpty()) << "the walk's waits at these lines ran out: "
                                         << ::testing::PrintToString(std::vector<int>(waitsRunOut().begin(), waitsRunOut().end()));
    EXPECT_TRUE(walk.listedFolder);
    EXPECT_TRUE(walk.completions.contains(QStringLiteral("kivu-3月.xlsx")) ||
                walk.completions.contains(dir.filePath(QStringLiteral("kivu-3月.xlsx"))))
        << walk.completions.join(QLatin1Char(' ')).toStdString();

    EXPECT_EQ(locksHeldOn(shm), before) << "the dialog closed a descriptor on the database's files";

    // Another client checkpoints (and would delete the log if it thought
    // itself alone); the next save is still seen at once.
    EXPECT_EQ(otherClient(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);")).exitCode, 0);
    ASSERT_TRUE(save(2));
    const Client seen = otherClient(db, QStringLiteral("select count(*) from t;"));
    EXPECT_EQ(seen.exitCode, 0) << seen.out.toStdString();
    EXPECT_EQ(seen.out, QStringLiteral("2"));

    // While the program writes, the other client waits and then gives up.
    ASSERT_EQ(tr.Execute(QStringLiteral("insert into t values (3, 'n')")), 0);
    const Client refused = otherClient(db, QStringLiteral("insert into t values (3, 'x');"));
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.out.contains(QLatin1String("locked"))) << refused.out.toStdString();
    ASSERT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(otherClient(db, QStringLiteral("select group_concat(name) from t where xh = 3;")).out,
              QStringLiteral("n"));
}

// The dialogs answer none of the database's files, whatever the clerk
// types: a look at the file (is it held by another program, is it a
// picture) would drop the locks, a write would lose the records.
TEST_F(DatabaseFiles, TheDatabasesOwnFilesCannotBeChosen)
{
    ASSERT_TRUE(save(1));
    const QString dbLink = dir.filePath(QStringLiteral("link.db"));
    ASSERT_TRUE(QFile::link(db, dbLink));
    const int before = locksHeldOn(db + QStringLiteral("-shm"));
    for (const QString& chosen : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
                                  db + QStringLiteral("-journal"), dbLink,
                                  dir.path() + QStringLiteral("/./sub/../kivu.db")}) {
        SCOPED_TRACE(chosen.toStdString());
        rt::testing::reset();
        base::setFileSaveChooser([&](const base::FileSaveRequest&) { return chosen; });
        QString path, name;
        EXPECT_EQ(base::GetFileSaveName(QStringLiteral("选择保存文件"), path, name, QString(), QString()), 0);
        ASSERT_FALSE(rt::testing::shownMessages().empty());
        EXPECT_EQ(rt::testing::lastMessage().text,
                  QStringLiteral("这是本程序正在使用的数据库文件，不能保存到这个文件，请另选文件名。"));
    }
    base::setFileSaveChooser({});
    EXPECT_EQ(locksHeldOn(db + QStringLiteral("-shm")), before);

    // Another file of the folder is taken; once the connection is closed
    // the file is an ordinary file again.
    rt::testing::reset();
    base::setFileSaveChooser([&](const base::FileSaveRequest&) { return dir.filePath(QStringLiteral("车辆.xlsx")); });
    QString path, name;
    EXPECT_EQ(base::GetFileSaveName(QStringLiteral("选择保存文件"), path, name, QString(), QString()), 1);
    tr.Disconnect();
    base::setFileSaveChooser([&](const base::FileSaveRequest&) { return db; });
    EXPECT_EQ(base::GetFileSaveName(QStringLiteral("选择保存文件"), path, name, QString(), QString()), 1);
    base::setFileSaveChooser({});
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

} // namespace
