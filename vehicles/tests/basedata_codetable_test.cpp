// The code-table maintenance window: the catalogue, switching tables, the
// question about pending changes, adding, saving and deleting rows.
#include "basedata_fixture.h"

#include <QPointer>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QtTest/QTest>

#include <memory>

#include <QFile>
#include <unistd.h>


namespace {

// Chinese text arrives as an input method commits it.
void typeChinese(QWidget* w, const QString& text)
{
    // The event carries only committed text and no preedit string, so the editor gets the
    // characters as finished input. sendEvent delivers it before returning and does not take
    // ownership, which is why it can live on the stack.
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

using vehicles::basedata::w_basic_car_info_wh;

// The tests share two helpers: openWh opens the window, and pick moves its catalogue grid dw_1 so
// that the window loads the chosen table into dw_2.
class CodeTableTest : public BasedataTest {
protected:
    w_basic_car_info_wh* openWh() { return openWindow<w_basic_car_info_wh>(QStringLiteral("w_basic_car_info_wh")); }

    // The clerk moves to the catalogue item of that layout (entering the
    // current item again through its cell when it is current already).
    static void pick(w_basic_car_info_wh& w, const QString& layout)
    {
        // Rows count from 1, so a result of 0 or less means the layout is not in the catalogue.
        // The assertion then leaves only pick, not the calling test, which runs on with whatever
        // table the grid had.
        const long row = w.dw_1->Find(QStringLiteral("dw = '%1'").arg(layout), 1, w.dw_1->RowCount());
        ASSERT_GT(row, 0) << layout.toStdString();
        // The handler stays on dw_1 after pick returns, and later moves still call it. The shared
        // pointer captured by value keeps the counter alive for it, where a reference to a local
        // would dangle.
        auto raised = std::make_shared<int>(0);
        w.dw_1->on(QStringLiteral("itemfocuschanged"), [raised] { ++*raised; });
        w.dw_1->SetRow(row);
        w.dw_1->SetColumn(QStringLiteral("event_name"));
        // A zero count means the moves raised no event because the cell was already current.
        // Raising it by hand lets a test pick the same layout again and still reach the window's
        // handler.
        if (*raised == 0)
            w.dw_1->TriggerEvent(QStringLiteral("itemfocuschanged"));
    }
};

// Walks the catalogue and takes each table but one through switch, add, save and delete. The row
// added is the row deleted, so the row count of a table ends where it began.
TEST_F(CodeTableTest, EveryCatalogueLayoutReadsItsTable)
{
    // The fuel cards belong to the fuel-ups; give the grid its table here.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_fuel_card_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Fuel_card VARCHAR(20), price DECIMAL(18,2))"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("系统初始化设置"));
    // The loop below takes its bounds from the catalogue, so an empty or shortened one would
    // otherwise pass with little or nothing tried.
    ASSERT_GE(w->dw_1->RowCount(), 28);
    EXPECT_EQ(w->dw_2->DataObject(), QStringLiteral("dw_car_type_info")) << "the first item's table shows at once";
    EXPECT_EQ(w->dw_2->RowCount(), 2);
    // The numbers are compared as text, so "10" would sort before "9". Text order and numeric
    // order agree only while the numbers have the same width.
    QStringList numbers = column(*w->dw_1, "event_no");
    QStringList sorted = numbers;
    sorted.sort();
    EXPECT_EQ(numbers, sorted);
    for (long r = 1; r <= w->dw_1->RowCount(); ++r) {
        const QString layout = w->dw_1->GetItemString(r, QStringLiteral("dw"));
        if (layout == QLatin1String("dw_car_steward_info"))
            continue;   // a layout of the line library, tried with the lines
        // The row is moved first because wf_item_changed works from the current catalogue row. It
        // is then called directly so that its result can be checked.
        w->dw_1->SetRow(r);
        EXPECT_EQ(w->wf_item_changed(), 1) << layout.toStdString();
        EXPECT_EQ(w->dw_2->DataObject(), layout);
        EXPECT_GE(w->dw_2->RowCount(), 0) << layout.toStdString();
        // Insert, save and delete one row of each table.
        ASSERT_EQ(w->wf_add(), 1) << layout.toStdString();
        // wf_add puts the new row at the end, so the row count is also the new row's number.
        const long row = w->dw_2->RowCount();
        // The value must suit the column's type, which differs between tables: a type such as
        // decimal(2) gets the number 9.0, any other the text "9".
        const bool number = w->dw_2->Describe(QStringLiteral("#2.coltype")).startsWith(QLatin1String("decimal"));
        w->dw_2->SetItem(row, 2, number ? rt::Value(9.0) : rt::Value(QStringLiteral("9")));
        // The numbers and names a table requires are filled too.
        for (const char* required : {"ID", "supplier", "Gas_NO", "Gas_station"}) {
            const QString c = QString::fromLatin1(required);
            // Describe answers "!" for a column the layout does not have, so one list of names
            // serves all the tables and only columns that exist are filled.
            if (w->dw_2->Describe(c + QStringLiteral(".coltype")) != QLatin1String("!"))
                w->dw_2->SetItem(row, c, rt::Value(QStringLiteral("9")));
        }
        EXPECT_EQ(w->wf_save(), 1) << layout.toStdString() << " " << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(w->dw_2->RowCount(), row) << layout.toStdString();
        // wf_delete takes the current row, so the row just saved is made current first.
        w->dw_2->SetRow(row);
        // The answer has to be queued before the call, because wf_delete asks its question and
        // waits for the reply before it returns. 1 stands for Yes, 2 for No.
        rt::testing::answerNextMessageBox(1);
        EXPECT_EQ(w->wf_delete(), 1) << layout.toStdString();
        EXPECT_EQ(w->dw_2->RowCount(), row - 1);
    }
}

// Goes through the buttons instead of the wf_ methods: cb_1 adds a row and cb_3 saves.
TEST_F(CodeTableTest, NewRowIsStoredAndReadBackWithItsNumber)
{
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_pay_info"));
    EXPECT_EQ(w->dw_2->RowCount(), 0);
    // wf_save has three results in these tests: 1 when rows were written, 0 when nothing was
    // pending, and -1 when the database refused.
    EXPECT_EQ(w->wf_save(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << "nothing to save, nothing said";
    w->cb_1->TriggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(w->dw_2->RowCount(), 1);
    // SetText types into the current column, so the add must already have put the cursor in the
    // name column for the next step to work.
    EXPECT_EQ(w->dw_2->GetColumnName(), QStringLiteral("pay"));
    ASSERT_EQ(w->dw_2->SetText(QStringLiteral("现金")), 1);
    // Nothing in the test accepts the typed text first. The save itself has to take it from the
    // edit field into the row, or the row would be stored without its name.
    w->cb_3->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT pay FROM ba_car_pay_info")), QStringLiteral("现金"));
    // The test never sets xh. A value here shows that the number given on storing has come back
    // into the grid.
    EXPECT_FALSE(w->dw_2->GetItemString(1, QStringLiteral("xh")).isEmpty());
    EXPECT_TRUE(w->dw_2->IsSelected(1));
}

// Neither answer switches the table by itself: No keeps the table and the change, Yes saves and
// stays. Only the third pick, made with nothing pending, moves on.
TEST_F(CodeTableTest, PendingChangeAsksAndKeepsTheTableUntilSaved)
{
    exec(QStringLiteral("INSERT INTO ba_car_region_info (region) VALUES ('武昌'), ('樊城')"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_region_info"));
    ASSERT_EQ(w->dw_2->RowCount(), 2);
    w->dw_2->SetItem(1, QStringLiteral("region"), rt::Value(QStringLiteral("武昌区")));

    rt::testing::answerNextMessageBox(2);   // No
    pick(*w, QStringLiteral("dw_car_pay_info"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据已修改，是否保存？"));
    EXPECT_EQ(w->dw_2->DataObject(), QStringLiteral("dw_car_region_info"));
    // The table staying in view is not enough; the count shows that the edit is still marked as
    // unsaved after No.
    EXPECT_EQ(w->dw_2->ModifiedCount(), 1);

    rt::testing::answerNextMessageBox(1);   // Yes
    pick(*w, QStringLiteral("dw_car_pay_info"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(w->dw_2->DataObject(), QStringLiteral("dw_car_region_info"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_region_info WHERE region = '武昌区'")), 1);

    // No answer is queued, because after the save there is no pending change to ask about.
    pick(*w, QStringLiteral("dw_car_pay_info"));
    EXPECT_EQ(w->dw_2->DataObject(), QStringLiteral("dw_car_pay_info"));
}

TEST_F(CodeTableTest, AnnualInspectionCostsNeverShow)
{
    exec(QStringLiteral("INSERT INTO ba_car_cost_info (cost_item, memo) VALUES ('停车费', '')"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_cost_info"));
    // The table also holds a 营运证年审 row at this point, as the count at the end shows, yet the grid
    // lists only the parking fee.
    EXPECT_EQ(column(*w->dw_2, "cost_item"), QStringList{QStringLiteral("停车费")});
    w->wf_add();
    w->dw_2->SetItem(2, QStringLiteral("cost_item"), rt::Value(QStringLiteral("营运证年审")));
    EXPECT_EQ(w->wf_save(), 1);
    // The row was in the grid until the save and is gone after it, although it was stored: the
    // hidden cost item is left out again once the save is done.
    EXPECT_EQ(column(*w->dw_2, "cost_item"), QStringList{QStringLiteral("停车费")});
    // The test adds one such row and finds two, so one was in the table beforehand: 1 + 1 = 2.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_cost_info WHERE cost_item = '营运证年审'")), 2);
}

TEST_F(CodeTableTest, FailedSaveWarnsAndKeepsTheTypedRows)
{
    exec(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_NO, Gas_station) VALUES ('G01', '中石化一站')"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_gasstation_info"));
    EXPECT_EQ(w->dw_2->Describe(QStringLiteral("note_t.text")), QStringLiteral("使用说明：编号和名称不能重复，必须唯一"));
    w->wf_add();
    w->dw_2->SetItem(2, QStringLiteral("Gas_NO"), rt::Value(QStringLiteral("G02")));
    w->dw_2->SetItem(2, QStringLiteral("Gas_station"), rt::Value(QStringLiteral("中石化二站")));
    // Another workstation stores the same number meanwhile: the grid does
    // not show it, the database refuses the doubled number.
    exec(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_NO, Gas_station) VALUES ('G02', '中石化三站')"));
    // The doubled number can come to light only in the database, since the other row was stored
    // after the grid had read the table.
    EXPECT_EQ(w->wf_save(), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("警告!"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存失败！\n有可能是输入的记录重复，请检查！"));
    EXPECT_EQ(w->dw_2->RowCount(), 2);
    EXPECT_EQ(w->dw_2->GetItemString(2, QStringLiteral("Gas_station")), QStringLiteral("中石化二站"));
    // The two rows are G01 and the other workstation's G02; the refused row left nothing behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_gasstation_info")), 2);
    // Corrected, it saves.
    w->dw_2->SetItem(2, QStringLiteral("Gas_NO"), rt::Value(QStringLiteral("G03")));
    // This works only if the failed save left the row marked as new, so that it is inserted on the
    // second try: 2 + 1 = 3 rows.
    EXPECT_EQ(w->wf_save(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_gasstation_info")), 3);
}

// A save the database cannot keep for a cause outside the rows typed (the
// disk full, the database file or the server's database read-only) says
// that cause, neither a server that cannot be reached nor a doubled record,
// and keeps the rows as typed; once the cause is gone, the same rows save.
TEST_F(CodeTableTest, ASaveOnAFullDiskOrAReadOnlyDatabaseSaysTheCauseAndKeepsTheRows)
{
    const bool server = rt::sql::testing::onServer();
    // onServer says which kind of database the case needs. unprivileged marks a case that depends
    // on file permissions, which do not bind root. said is the full text the clerk must see.
    struct Case {
        const char* name;
        bool onServer;
        bool unprivileged;
        QString said;
    };
    const Case cases[] = {
        {"a full disk", false, false,
         QStringLiteral("数据保存失败！\n数据库所在的磁盘空间已满，数据没有保存。输入的内容仍保留，请清理磁盘后再试，或与系统管理员联系。")},
        {"a read-only file", false, true,
         QStringLiteral("数据保存失败！\n数据库文件是只读的，数据没有保存。输入的内容仍保留，请与系统管理员联系。")},
        {"a read-only database on the server", true, false,
         QStringLiteral("数据保存失败！\n数据库服务器上的数据库是只读的，数据没有保存。输入的内容仍保留，请与系统管理员联系。")},
    };
    int ran = 0;
    for (const Case& c : cases) {
        // A server runs only the third case. A database file runs the first two, or only the first
        // when the test runs as root.
        if (c.onServer != server || (c.unprivileged && ::geteuid() == 0))
            continue; // root writes a read-only file; .ci/run runs this test as another user too
        SCOPED_TRACE(c.name);
        ++ran;
        const QString file = rt::sqlca.Database;
        const QString name = QString::fromUtf8(c.name);
        if (name == QLatin1String("a full disk")) {
            // No page more than the file holds now, and the table's last
            // page filled, first with long rows, then with rows as long as
            // the one the clerk types.
            const long long pages = count(QStringLiteral("PRAGMA page_count"));
            ASSERT_GT(pages, 0);
            // With the limit set to the present size, SQLite can still use free room inside its
            // pages but cannot add one, so inserts soon fail as they would on a full disk.
            ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)), 0);
            const QString digits = QStringLiteral("零一二三四五六七八九");
            int filler = 0;
            // Long rows use up the room quickly, but when one no longer fits, a shorter one still
            // may. The second pass fills that remainder, so that the clerk's row finds no gap.
            for (const bool longRows : {true, false}) {
                for (int tries = 0; tries < 1000; ++tries) {
                    // The counter is padded to six places and each digit replaced by a Chinese
                    // one: 12 becomes 000012 and then 零零零零一二. Each station name is thus different
                    // and has 12 + 6 = 18 characters, as many as the name typed later.
                    QString number = QString::number(++filler).rightJustified(6, QLatin1Char('0'));
                    for (QChar& d : number)
                        d = digits[d.digitValue()];
                    const QString station = QStringLiteral("中石化加油站中石化加油站") + number;
                    // The number is F and the counter in base 36, padded to two places: 1 gives
                    // F01, 35 gives F0z, 36 gives F10. The letter F keeps these numbers apart from
                    // the G numbers typed in the grid.
                    if (rt::sqlca.Execute(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_NO, Gas_station, beizhu) "
                                                         "VALUES (:n, :s, :b)"),
                                          {QStringLiteral("F%1").arg(filler, 2, 36, QLatin1Char('0')), station,
                                           longRows ? QString(250, QLatin1Char('x')) : QString()}) != 0) {
                        // SQLite's extended codes keep the primary code in the low byte, and 13 is
                        // the one for a full database. Any other failure would mean that the
                        // filling stopped for the wrong reason.
                        ASSERT_EQ(rt::sqlca.SQLDBCode & 0xff, 13) << rt::sqlca.SQLErrText.toStdString();
                        rt::sqlca.Rollback();
                        break;
                    }
                    // Each row is committed alone, so the rollback after the first refused insert
                    // takes back that insert only and the pages stay filled.
                    ASSERT_EQ(rt::sqlca.Commit(), 0) << rt::sqlca.SQLErrText.toStdString();
                }
            }
        } else if (name == QLatin1String("a read-only file")) {
            rt::sqlca.Commit();
            // Permissions are checked when a file is opened. A connection left open would go on
            // writing, so it is closed before the change and opened again after it.
            rt::sqlca.Disconnect();
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            ASSERT_EQ(rt::sqlca.Connect(), 0) << rt::sqlca.SQLErrText.toStdString();
        } else {
            ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("SET default_transaction_read_only = on")), 0);
            // The setting applies to transactions begun after it. The commit ends the current one,
            // so the window's save starts in a read-only transaction.
            ASSERT_EQ(rt::sqlca.Commit(), 0);
        }
        auto* w = openWh();
        ASSERT_NE(w, nullptr);
        pick(*w, QStringLiteral("dw_car_gasstation_info"));
        // The filler rows are in the table too in the full-disk case, so the new row is found
        // relative to this count and not by a fixed number.
        const long before = w->dw_2->RowCount();
        w->wf_add();
        const long row = w->dw_2->GetRow();
        ASSERT_EQ(row, before + 1);
        // As long as the rows that filled the last page.
        const QString station = QStringLiteral("中石化加油站").repeated(2) + QStringLiteral("第%1号加油站").arg(ran);
        // The counter of cases run makes the number and the name differ from case to case, giving
        // G01 and then G02, so no case fails on a doubled record.
        w->dw_2->SetItem(row, QStringLiteral("Gas_NO"), rt::Value(QStringLiteral("G%1").arg(ran, 2, 10, QLatin1Char('0'))));
        w->dw_2->SetItem(row, QStringLiteral("Gas_station"), rt::Value(station));
        rt::testing::clearMessages();
        QTest::mouseClick(w->cb_3->widget(), Qt::LeftButton);
        flush();
        QStringList said;
        for (const auto& m : rt::testing::shownMessages())
            said << m.text;
        // Every message is searched for the two wrong explanations, since a misleading one could
        // come before the right one; only the last has to match the expected text.
        for (const QString& t : said) {
            EXPECT_FALSE(t.contains(QStringLiteral("无法连接数据库服务器"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("记录重复"))) << t.toStdString();
        }
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.last(), c.said) << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(w->dw_2->RowCount(), before + 1);
        EXPECT_EQ(w->dw_2->GetItemString(row, QStringLiteral("Gas_station")), station);
        // The row must still count as changed, or the later save would find nothing to write and
        // the typed data would never be stored.
        EXPECT_EQ(w->dw_2->ModifiedCount(), 1) << "the typed row is still to be saved";

        // The cause gone, the rows typed save.
        if (name == QLatin1String("a full disk")) {
            // The limit belongs to the connection and not to the file, so it has to be raised on
            // the same connection that set it.
            ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("PRAGMA max_page_count = 1073741823")), 0);
        } else if (name == QLatin1String("a read-only file")) {
            // The connection was opened on a read-only file and would stay read-only, so it is
            // closed before write permission is given back.
            rt::sqlca.Disconnect();
            // The log files the read-only connection made took the file's permissions.
            for (const char* companion : {"", "-wal", "-shm"}) {
                if (QFile::exists(file + QLatin1String(companion))) {
                    ASSERT_TRUE(QFile::setPermissions(file + QLatin1String(companion),
                                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
                }
            }
            ASSERT_EQ(rt::sqlca.Connect(), 0) << rt::sqlca.SQLErrText.toStdString();
            // The connection was closed and opened again under the open window, so the grid is
            // bound to it anew before it saves.
            w->dw_2->SetTransObject(rt::sqlca);
        } else {
            ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("SET default_transaction_read_only = off")), 0);
            // The commit makes the setting last, since a rollback would undo it, and lets the next
            // transaction begin writable.
            ASSERT_EQ(rt::sqlca.Commit(), 0);
        }
        rt::testing::clearMessages();
        // Nothing is typed again: the row kept from the failed save is the one that must be stored
        // now.
        EXPECT_EQ(w->wf_save(), 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_gasstation_info WHERE Gas_station = :s"), {station}), 1);
        rt::testing::closeAllWindows();
        flush();
    }
    // Keeps the test from passing when the conditions above have skipped all the cases.
    EXPECT_GE(ran, 1);
}

TEST_F(CodeTableTest, DeleteWritesAtOnceWithTheOtherPendingChanges)
{
    exec(QStringLiteral("INSERT INTO ba_car_type_info (type) VALUES ('小型客车')"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_type_info"));
    ASSERT_EQ(w->dw_2->RowCount(), 3);
    // An edit is left pending in row 2 while row 3 is deleted, to show that the delete writes
    // both.
    w->dw_2->SetItem(2, QStringLiteral("type"), rt::Value(QStringLiteral("中型客车2")));
    w->dw_2->SetRow(3);
    // The clerk is asked first, with the row named; No deletes nothing.
    rt::testing::answerNextMessageBox(2);
    QTest::mouseClick(w->cb_2->widget(), Qt::LeftButton);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除第3行“小型客车”?"));
    EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::Question);
    EXPECT_EQ(w->dw_2->RowCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_type_info")), 3);
    rt::testing::answerNextMessageBox(1);
    QTest::mouseClick(w->cb_2->widget(), Qt::LeftButton);
    // The two messages are the question answered No and the question answered Yes. Unlike a save,
    // the delete reports no success.
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u) << "no further message after the delete";
    EXPECT_EQ(column(*w->dw_2, "type"), (QStringList{QStringLiteral("大型货车"), QStringLiteral("中型客车2")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_type_info")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_type_info WHERE type = '中型客车2'")), 1);
    // An empty grid: nothing to delete, nothing written.
    exec(QStringLiteral("DELETE FROM ba_car_type_info"));
    // This table has no rows, so the switch leaves an empty grid, and wf_delete gives 0 with no
    // answer queued for a question.
    pick(*w, QStringLiteral("dw_car_region_info"));
    EXPECT_EQ(w->wf_delete(), 0);
}

TEST_F(CodeTableTest, UnknownLayoutLeavesTheGridEmpty)
{
    // The row must be in place before the window opens, because pick looks for it in the catalogue
    // the window has read.
    exec(QStringLiteral("INSERT INTO kivu_car_data_csh (event_no, event_name, dw) VALUES ('9999', '无效', 'dw_no_such')"));
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    // A table with rows is shown first; otherwise an empty grid after the unknown layout would
    // prove nothing.
    pick(*w, QStringLiteral("dw_car_type_info"));
    pick(*w, QStringLiteral("dw_no_such"));
    EXPECT_EQ(w->dw_2->RowCount(), 0);
    EXPECT_EQ(w->wf_add(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// Uses the two driver layouts without the window: each gets its layout, then the connection, then
// a driver code as the argument of Retrieve.
TEST_F(CodeTableTest, DriverFormAndSheetReadADriverByCode)
{
    rt::dw::DataWindow form(nullptr, QStringLiteral("dw_form"));
    ASSERT_EQ(form.DataObject(QStringLiteral("dw_car_driver")), 1);
    form.SetTransObject(rt::sqlca);
    ASSERT_EQ(form.Retrieve(QStringLiteral("D01")), 1);
    EXPECT_EQ(form.GetItemString(1, QStringLiteral("driver")), QStringLiteral("李师傅"));
    EXPECT_EQ(form.GetItemString(1, QStringLiteral("sex")), QStringLiteral("男"));
    form.SetItem(1, QStringLiteral("quit"), rt::Value(QStringLiteral("Y")));
    ASSERT_EQ(form.Update(), 1);
    // Update only sends the change to the database; the commit is a separate step that the caller
    // must take.
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT quit FROM ba_car_driver_info WHERE code = 'D01'")), QStringLiteral("Y"));

    rt::dw::DataWindow sheet(nullptr, QStringLiteral("dw_sheet"));
    ASSERT_EQ(sheet.DataObject(QStringLiteral("dw_car_driver_print")), 1);
    sheet.SetTransObject(rt::sqlca);
    ASSERT_EQ(sheet.Retrieve(QStringLiteral("D02")), 1);
    EXPECT_EQ(sheet.GetItemString(1, QStringLiteral("telephone")), QStringLiteral("13800000002"));
    EXPECT_EQ(sheet.Describe(QStringLiteral("title_t.text")), QStringLiteral("驾驶员登记表"));
}

TEST_F(CodeTableTest, ClosingWithTypedRowsAsksToSaveThem)
{
    auto* w = openWh();
    ASSERT_NE(w, nullptr);
    pick(*w, QStringLiteral("dw_car_pay_info"));
    // Cancel keeps the window and the typed row; No drops them; Yes saves.
    struct Case {
        // The reply to the question, then whether the window is still open afterwards, then how
        // many 支票 rows the table holds.
        int answer;
        bool open;
        long long stored;
    };
    // Cancel has to come first, because it leaves the window open for the next round, while Yes
    // closes it and ends the loop.
    for (const Case& c : {Case{3, true, 0}, Case{1, false, 1}}) {
        QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
        ASSERT_NE(w->dw_2->editor(), nullptr);
        // The text goes only into the open editor, so the close must notice input that has not yet
        // been taken into the row.
        typeChinese(w->dw_2->editor(), QStringLiteral("支票"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(c.answer);
        // The window may be destroyed by the close. The QPointer then turns null, while w would be
        // left pointing at freed memory.
        QPointer<w_basic_car_info_wh> alive(w);
        QTest::mouseClick(w->cb_4->widget(), Qt::LeftButton);
        flush();
        // The question is the first message; saving after Yes may add another behind it, so the
        // last one is not the one to check.
        EXPECT_EQ(rt::testing::shownMessages().front().text, QStringLiteral("数据已修改，是否保存？"));
        EXPECT_EQ(rt::IsValid(alive) && alive->isOpen(), c.open);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_pay_info WHERE pay = '支票'")), c.stored);
        if (!rt::IsValid(alive) || !alive->isOpen())
            break;
        // Drops the row kept by Cancel. Otherwise the next round would store two 支票 rows where one
        // is expected.
        w->dw_2->Reset();
    }
    // A clean grid closes without a question.
    w = openWh();
    pick(*w, QStringLiteral("dw_car_pay_info"));
    rt::testing::clearMessages();
    QPointer<w_basic_car_info_wh> alive(w);
    QTest::mouseClick(w->cb_4->widget(), Qt::LeftButton);
    flush();
    EXPECT_FALSE(rt::IsValid(alive) && alive->isOpen());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(CodeTableTest, EveryDropDownShowsAndStoresItsNameColumn)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_fuel_card_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Fuel_card VARCHAR(20), price DECIMAL(18,2))"));
    // One column name serves both the INSERT and the layout. SQL ignores the case of unquoted
    // names, so gas_station here reaches the column written Gas_station elsewhere.
    struct Case {
        const char* ddw;
        const char* column;
        const char* table;
    };
    const Case cases[] = {
        {"ddw_car_type", "type", "ba_car_type_info"},
        {"ddw_car_insurance", "insurance", "ba_car_insurance_info"},
        {"ddw_car_insurance_company", "insurance_company", "ba_car_insurance_company_info"},
        {"ddw_car_oilno", "oil_no", "ba_car_Oilno_info"},
        {"ddw_car_pay", "pay", "ba_car_pay_info"},
        {"ddw_car_repair", "repair", "ba_car_repair_info"},
        {"ddw_car_maintain", "maintain", "ba_car_maintain_info"},
        {"ddw_car_accident", "accident", "ba_car_accident_info"},
        {"ddw_car_illegalitem", "illegal_item", "ba_car_Illegalitem_info"},
        {"ddw_car_cgs", "cgs", "ba_car_cgs_info"},
        {"ddw_car_charging_unit", "charging_unit", "ba_car_Charging_unit_info"},
        {"ddw_car_cost", "cost_item", "ba_car_cost_info"},
        {"ddw_car_region", "region", "ba_car_region_info"},
        {"ddw_car_roadcard", "cardtype", "ba_car_roadcard_info"},
        {"ddw_car_department", "department", "ba_car_department_info"},
        {"ddw_car_driver", "driver", "ba_car_driver_info"},
        {"ddw_car_steward", "steward", "ba_car_steward_info"},
        {"ddw_car_meterunit", "meterunit", "ba_car_meterunit_info"},
        {"ddw_car_reason", "reason", "ba_car_reason_info"},
        {"ddw_car_place", "drive_place", "ba_car_place_info"},
        {"ddw_car_transportline", "driverline", "ba_car_transportline_info"},
        {"ddw_car_gasstation", "gas_station", "ba_car_gasstation_info"},
        {"ddw_car_fuel_card", "fuel_card", "ba_car_fuel_card_info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ddw);
        const QString table = QString::fromLatin1(c.table);
        const QString col = QString::fromLatin1(c.column);
        // Only the name is given, so each table must accept a row whose other columns are left to
        // their defaults.
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('新值甲')").arg(table, col));
        rt::dw::DataWindow dd(nullptr, QStringLiteral("dd"));
        ASSERT_EQ(dd.DataObject(QString::fromLatin1(c.ddw)), 1);
        dd.SetTransObject(rt::sqlca);
        ASSERT_GE(dd.Retrieve(), 1) << rt::sqlca.SQLErrText.toStdString();
        const long found = dd.Find(QStringLiteral("%1 = '新值甲'").arg(col), 1, dd.RowCount());
        EXPECT_GT(found, 0) << "the row typed into the code table is offered";
        // Describe gives "!" for an unknown column, so this checks that the layout itself has a
        // column of that name.
        EXPECT_NE(dd.Describe(col + QStringLiteral(".name")), QStringLiteral("!"));
    }
    // The annual-inspection fees are offered to the fixed-fee register.
    rt::dw::DataWindow costs(nullptr, QStringLiteral("costs"));
    ASSERT_EQ(costs.DataObject(QStringLiteral("ddw_car_cost")), 1);
    costs.SetTransObject(rt::sqlca);
    costs.Retrieve();
    // The loop above never inserted this fee, so it was in the table beforehand. The maintenance
    // grid hides it, but the drop-down must still offer it.
    EXPECT_GT(costs.Find(QStringLiteral("cost_item = '营运证年审'"), 1, costs.RowCount()), 0);
}
