// The list of repair slips: the range and the patterns, the toolbar's
// refusals for a slip picked up, the delete that takes the slip whole, and
// the slip form opened from the list in its three modes.
#include "repair_fixture.h"

#include "base/global_functions.h"
#include "base/n_global.h"
#include "pictures.h"

#include <QDir>

using vehicles::w_car_repair_register_list;
using vehicles::w_car_repair_register_list_add;

namespace {

// Five stored slips, each placed for one edge of what the tests look at: WX0001 is open, WX0002 is
// picked up, WX0003 is an internal repair with parts, and WX0004 and WX0005 lie on either side of
// the range the list opens with. Expected counts and stock figures below are worked out from these
// rows, so a slip or line added here changes them in several tests.
class RepairListTest : public RepairTest {
protected:
    // The base SetUp has to run first, as it creates the tables and the four parts that the
    // inserts and updates below rely on.
    void SetUp() override
    {
        RepairTest::SetUp();
        // This text comes back as the title of the delete question in ADeleteTakesTheSlipWhole.
        useProgramGlobals(QStringLiteral("运输管理"));
        today = QDate::currentDate();
        const QString at = today.toString(QStringLiteral("yyyy-MM-dd"));
        storeSlip(QStringLiteral("WX0001"), QStringLiteral("鄂A10001"), at + QStringLiteral(" 08:00:00"),
                  QStringLiteral("东风特约维修站"));
        // The last second of the day, so a range that ended at any earlier time today would lose
        // this slip. The last argument is take = 'Y', which makes it the slip already picked up.
        storeSlip(QStringLiteral("WX0002"), QStringLiteral("鄂F20003"), at + QStringLiteral(" 23:59:59"),
                  QStringLiteral("光谷汽修厂"), QStringLiteral("Y"));
        // Here take stays 'N' and the second flag, internal, is 'Y'. The two are neighbouring
        // string arguments, so swapping them would compile and quietly give a slip that is picked
        // up and external.
        storeSlip(QStringLiteral("WX0003"), QStringLiteral("鄂F20003"), at + QStringLiteral(" 12:00:00"),
                  QStringLiteral("光谷汽修厂"), QStringLiteral("N"), QStringLiteral("Y"));
        // The next day is out of the range.
        storeSlip(QStringLiteral("WX0005"), QStringLiteral("鄂F20004"), today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))
                  + QStringLiteral(" 08:00:00"), QStringLiteral("光谷汽修厂"));
        // Outside the range at opening; the range test reaches it by moving the start back the
        // same three days.
        storeSlip(QStringLiteral("WX0004"), QStringLiteral("鄂A10002"), today.addDays(-3).toString(QStringLiteral("yyyy-MM-dd"))
                  + QStringLiteral(" 10:00:00"), QStringLiteral("东风特约维修站"));
        // WX0003 is an audited internal repair: 2 of P001 and 1 of P002 left stock.
        exec(QStringLiteral("INSERT INTO kivu_car_repair_detail (yw_code, wxxm, pjbm, num, pj_price) VALUES "
                            "('WX0003', '维修', 'P001', 2, 25), ('WX0003', '维修', 'P002', 1, 80), "
                            "('WX0001', '保养', NULL, NULL, NULL)"));
        // The inserts above go straight to the tables and move no stock, so the parts of WX0003
        // are taken off by hand: P001 goes from 10 to 8, P002 from 5 to 4. Without this a delete
        // that returns the parts would end at 12 and 6 instead of 10 and 5.
        exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 当前数量 = 当前数量 - 2 WHERE 配件编码 = 'P001'"));
        exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 当前数量 = 当前数量 - 1 WHERE 配件编码 = 'P002'"));
    }
    void TearDown() override
    {
        // A failed ASSERT returns from the test before its rt::Close, so windows can still be open
        // here. They are closed before the base fixture is taken down.
        rt::testing::closeAllWindows();
        RepairTest::TearDown();
    }

    // EXPECT is used because gtest's ASSERT macros need a function returning void. A failed open
    // or a window of another class gives a null pointer, which is why each caller asserts the
    // result before using it.
    w_car_repair_register_list* openList()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_repair_register_list"), nullptr, &w), 1);
        flush();
        return qobject_cast<w_car_repair_register_list*>(w);
    }
    // Sorting lets the expected lists be written in order of number. By time of day the three
    // slips of today would run WX0001 (08:00), WX0003 (12:00), WX0002 (23:59:59).
    static QStringList codes(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("yw_code"));
        out.sort();   // the grid lists them by document time
        return out;
    }
    // Rows count from 1, so 0 can mean that the slip is not listed.
    static long rowOf(const rt::dw::DataWindow& dw, const QString& code)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, QStringLiteral("yw_code")) == code)
                return r;
        return 0;
    }
    // Makes the slip the current row with a real click, since the list's events act on the chosen
    // row. The ASSERTs here leave only this helper, not the calling test, which goes on after a
    // failure.
    static void choose(w_car_repair_register_list& list, const QString& code)
    {
        const long row = rowOf(*list.dw_report, code);
        ASSERT_GT(row, 0) << code.toStdString();
        const QRect cell = list.dw_report->itemRect(row, QStringLiteral("cp"));
        QTest::mouseClick(list.dw_report->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(list.dw_report->GetRow(), row);
    }

    QDate today;
};

TEST_F(RepairListTest, TheRangeAndThePatternsChooseTheSlips)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->st_date->text(), QStringLiteral("送修日期从"));
    // Today's slips, the last one at a second before midnight.
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("WX0001"), QStringLiteral("WX0002"), QStringLiteral("WX0003")}));
    // An empty pattern sets no condition. The listed codes must be in ascending order, because
    // codes() sorts what it reads from the grid.
    struct Case {
        const char* number;
        const char* plate;
        const char* shop;
        QStringList listed;
    };
    // The second case has blanks only as the number and blanks around the plate: both must be
    // ignored, leaving 鄂F to find WX0002 and WX0003. 0001 finds WX0001 without its prefix. The
    // apostrophe in the last case counts as an ordinary character; no plate contains it, so the
    // list is empty.
    const Case cases[] = {
        {"", "", "", {"WX0001", "WX0002", "WX0003"}},
        {"  ", " 鄂F ", "", {"WX0002", "WX0003"}},
        {"0001", "", "", {"WX0001"}},
        {"", "", "光谷", {"WX0002", "WX0003"}},
        {"", "鄂A'", "", {}},
    };
    // One window serves all the cases, so all three fields are set each time; a pattern left from
    // the case before would narrow the next one.
    for (const Case& c : cases) {
        list->sle_1->setText(QString::fromUtf8(c.number));
        list->sle_2->setText(QString::fromUtf8(c.plate));
        list->sle_3->setText(QString::fromUtf8(c.shop));
        click(list->cb_1);
        EXPECT_EQ(codes(*list->dw_report), c.listed) << c.number << "|" << c.plate << "|" << c.shop;
    }
    // Only the start moves. WX0004 joins today's three slips, which makes four, while WX0005 of
    // tomorrow stays out. The patterns are cleared because the last case left one that matches
    // nothing.
    list->uo_1->of_setdatetime(QDateTime(today.addDays(-3), QTime(0, 0)));
    list->sle_1->setText({});
    list->sle_2->setText({});
    list->sle_3->setText({});
    click(list->cb_1);
    EXPECT_EQ(list->dw_report->RowCount(), 4);
    rt::Close(list);
}

TEST_F(RepairListTest, ASlipPickedUpIsNeitherPickedUpAgainNorDeleted)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    choose(*list, QStringLiteral("WX0002"));
    rt::testing::clearMessages();
    // The event is triggered directly, so the refusal has to come from its own handler and not
    // from a disabled button.
    list->TriggerEvent(QStringLiteral("ue_return"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该车已回车不允许反复操作！"));
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该车已回车不允许删除！"));
    // The refusal must come before the pick-up form is opened, not from inside it.
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    EXPECT_EQ(slipText(QStringLiteral("WX0002"), QStringLiteral("take")), QStringLiteral("Y"));
    rt::Close(list);
}

// 取车 opens the pick-up with the slip's number; the list shows the slip
// picked up afterwards.
TEST_F(RepairListTest, PickUpFromTheList)
{
    // storeSlip writes only the slip, not the vehicle. Putting the vehicle in 维修 first makes the
    // 可用 expected at the end a result of the pick-up.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '维修' WHERE 车牌号码 = '鄂A10001'"));
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    choose(*list, QStringLiteral("WX0001"));
    bool shown = false;
    // The handler is set before the event that opens the window. If the window never opens, none
    // of the checks inside run, and only the shown flag makes the test fail.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_list_return*>(&w);
        ASSERT_NE(f, nullptr);
        shown = true;
        EXPECT_EQ(item(*f->dw_master, QStringLiteral("yw_code")), QStringLiteral("WX0001"));
        click(f->cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f->cb_close);
    });
    list->TriggerEvent(QStringLiteral("ue_return"));
    EXPECT_TRUE(shown);
    // Read from the grid and not from the table, so this also proves that the list was refreshed
    // after the pick-up. The row is looked up again because a refresh may move it.
    EXPECT_EQ(list->dw_report->GetItemString(rowOf(*list->dw_report, QStringLiteral("WX0001")), QStringLiteral("take")),
              QStringLiteral("Y"));
    EXPECT_EQ(state(QStringLiteral("鄂A10001")), QStringLiteral("可用"));
    rt::Close(list);
}

// Deleting an audited internal repair takes it whole: its lines go, its
// parts come back to stock, and its vehicle leaves the shop.
TEST_F(RepairListTest, ADeleteTakesTheSlipWhole)
{
    exec(QStringLiteral("UPDATE kivu_car_repair_main SET checkstates = 'Y' WHERE yw_code = 'WX0003'"));
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    choose(*list, QStringLiteral("WX0003"));
    // Answers are queued before the event that asks. Answer 2 declines, and all three slips stay
    // listed; answer 1 further down confirms.
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("运输管理"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(list->dw_report->RowCount(), 3);

    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(codes(*list->dw_report), (QStringList{QStringLiteral("WX0001"), QStringLiteral("WX0002")}));
    EXPECT_EQ(lines(QStringLiteral("WX0003")), 0);
    // 8 in stock plus the 2 on the slip gives 10, and for P002 4 plus 1 gives 5.
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("10.00"));
    EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("5.00"));
    EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("可用"));
    // The line of another slip survives, so the delete of lines is limited to the chosen number.
    EXPECT_EQ(lines(QStringLiteral("WX0001")), 1);
    rt::Close(list);
}

// A delete the database refuses is rolled back, said, and the slip is
// listed again.
TEST_F(RepairListTest, AFailedDeleteChangesNothing)
{
    exec(QStringLiteral("UPDATE kivu_car_repair_main SET checkstates = 'Y' WHERE yw_code = 'WX0003'"));
    // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger; earlier statements
    // of the same transaction stay in effect until a rollback. Lines, stock and vehicle state are
    // therefore checked one by one below: each would show a change that was not rolled back.
    exec(QStringLiteral("CREATE TRIGGER keep_slip BEFORE DELETE ON kivu_car_repair_main BEGIN SELECT RAISE(ABORT, '维修单已归档'); END"));
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    choose(*list, QStringLiteral("WX0003"));
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    // Only the end of the message is compared; whatever text precedes it is left open.
    EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
    EXPECT_EQ(list->dw_report->RowCount(), 3);
    EXPECT_EQ(lines(QStringLiteral("WX0003")), 2);
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("8.00"));
    EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("维修"));
    rt::Close(list);
}

// An operator without the right to the slip form can neither change, pick
// up nor delete a slip.
TEST_F(RepairListTest, TheOperatorsRightIsChecked)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    // Changed after the list was opened by an operator with the right, so the refusals show that
    // the right is looked up at each event and not just at opening. The base TearDown puts the
    // saved operator back.
    gs_operid = QStringLiteral("0007");
    choose(*list, QStringLiteral("WX0001"));
    for (const char* event : {"ue_modify", "ue_return", "ue_del"}) {
        // Cleared on each pass, otherwise the refusal of the previous event would satisfy the
        // check for this one.
        rt::testing::clearMessages();
        list->TriggerEvent(QString::fromUtf8(event));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("您没有使用该功能的权限!")) << event;
    }
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    // All five stored slips, including the two outside the list's range.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 5);
    // Nor save one in a form opened some other way.
    slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0001"), [&](w_car_repair_register_list_add& f) {
        enter(*f.dw_master, QStringLiteral("repair_memo"), QStringLiteral("无权修改"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("您没有使用该功能的权限!"));
        EXPECT_EQ(slipText(QStringLiteral("WX0001"), QStringLiteral("repair_memo")), QStringLiteral("<null>"));
        // The refused memo is still unsaved in the form, so closing it asks a question, and the
        // answer has to be waiting.
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    // The grant takes effect in the list that is already open, with WX0001 still chosen: the same
    // event that was refused now deletes it, and five slips become four.
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES ('0007', '*', '1')"));
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 4);
    rt::Close(list);
}

// MOD keeps the stored dates (the hidden pickers are not where they are
// changed) and locks the internal-repair flag; SHOW changes nothing.
TEST_F(RepairListTest, ModifyAndShowFromTheList)
{
    // Dates far from today, one with a time of day, so a save that wrote the pickers' values over
    // them would be noticed.
    exec(QStringLiteral("UPDATE kivu_car_repair_main SET sx_date = '2024-03-10 09:30:00', yj_date = '2024-03-12 00:00:00' "
                        "WHERE yw_code = 'WX0003'"));
    auto answer = slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(f.dw_detail->RowCount(), 2);
        EXPECT_FALSE(f.uo_dates->visible());
        EXPECT_FALSE(f.uo_datee->visible());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("inrepair.protect")), QStringLiteral("1"));
        EXPECT_TRUE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        enter(*f.dw_master, QStringLiteral("repair_memo"), QStringLiteral("更换刹车片"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_close);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂F20003"));
    EXPECT_EQ(slipText(QStringLiteral("WX0003"), QStringLiteral("sx_date")), QStringLiteral("2024-03-10 09:30:00"));
    EXPECT_EQ(slipText(QStringLiteral("WX0003"), QStringLiteral("yj_date")), QStringLiteral("2024-03-12 00:00:00"));
    EXPECT_EQ(slipText(QStringLiteral("WX0003"), QStringLiteral("repair_memo")), QStringLiteral("更换刹车片"));
    // Stored as taken before: the save moved no stock again.
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("8.00"));

    answer = slipFromList(QStringLiteral("SHOW"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& f) {
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
        EXPECT_EQ(f.dw_detail->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
        // The number of menus shown so far is compared before and after the click, so menus from
        // earlier steps do not matter.
        const auto popups = rt::testing::shownPopups().size();
        QTest::mouseClick(f.dw_detail->viewport(), Qt::RightButton, {}, QPoint(20, 10));
        EXPECT_EQ(rt::testing::shownPopups().size(), popups);
        // Goes round the menu: the event itself must refuse to add a line in SHOW mode.
        f.TriggerEvent(QStringLiteral("ue_wxmx_addrow"));
        EXPECT_EQ(f.dw_detail->RowCount(), 2);
        rt::testing::clearMessages();
        // Closes without a question, as nothing in the form counts as changed.
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    EXPECT_EQ(lines(QStringLiteral("WX0003")), 2);
}

// Two workstations change the same slip: the second save is refused and
// the parts leave stock once.
TEST_F(RepairListTest, TwoSavesOfOneSlipTakeTheStockOnce)
{
    // Set before either form opens, so both read the slip in the same stored state.
    exec(QStringLiteral("UPDATE kivu_car_repair_main SET checkdate = '2024-03-01 08:00:00' WHERE yw_code = 'WX0003'"));
    // The second form is opened inside the first one's clerk. The first has therefore read the
    // slip before the second saves it, and holds an outdated copy when its own turn comes.
    slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& first) {
        slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& second) {
            second.dw_detail->SetRow(1);
            enter(*second.dw_detail, QStringLiteral("num"), QStringLiteral("3"));
            click(second.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::Close(&second);
        });
        // The line goes from 2 pieces to 3, and only the difference leaves stock: 8 minus 1 is 7.
        // If the first form's save also went through, it would take another piece and leave 6.
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
        first.dw_detail->SetRow(1);
        enter(*first.dw_detail, QStringLiteral("num"), QStringLiteral("3"));
        click(first.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该维修单已被其他用户修改，请关闭后重新打开再保存!"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
        // The refused change is still in the form, so the close asks. The stock check after both
        // forms are gone shows that answer 2 saved nothing.
        rt::testing::answerNextMessageBox(2);
        rt::Close(&first);
    });
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
}

// A stored slip whose only change is an empty new line has nothing to save;
// the line stays for the clerk to fill.
TEST_F(RepairListTest, AnEmptyNewLineIsNoChange)
{
    slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& f) {
        lineMenu(f, QStringLiteral("m_新增"));
        ASSERT_EQ(f.dw_detail->RowCount(), 3);
        click(f.cb_update);
        // The added row is in the grid but holds no entry, so it counts neither as a change for
        // the save nor, below, as a reason to ask on closing.
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(f.dw_detail->RowCount(), 3);
        EXPECT_EQ(lines(QStringLiteral("WX0003")), 2);
        rt::testing::clearMessages();
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
}

// A new slip from the list: no plate until the clerk picks the vehicle.
TEST_F(RepairListTest, ANewSlipFromTheList)
{
    auto answer = slipFromList(QStringLiteral("ADD"), {}, [&](w_car_repair_register_list_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // The number is already assigned when the form opens, before anything is saved.
        EXPECT_TRUE(item(*f.dw_master, QStringLiteral("yw_code")).startsWith(QStringLiteral("WX")));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QString());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_TRUE(f.cb_1->visible());
        // A new slip starts with one line ready, its labour cost preset to 0 and not left null.
        EXPECT_EQ(f.dw_detail->GetItemString(1, QStringLiteral("wx_price")), QStringLiteral("0"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    ASSERT_TRUE(answer.has_value());
    // With no vehicle picked, the answer carries % where MOD returned the plate of the slip.
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// Pictures of the list and of a slip with three lines (kept when
// KIVU_SCREENSHOT_DIR is set).
TEST_F(RepairListTest, TheWindowsDrawTheirRecords)
{
    // Checks only that the window could be drawn at all; what the picture shows is not compared.
    auto keep = [](QWidget* w, const QString& name) {
        const QImage shot = w->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        testsupport::keepPicture(shot, name);
    };
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    keep(list->widget(), QStringLiteral("w_car_repair_register_list.png"));
    rt::Close(list);
    // A line of labour only, with null part fields and a labour cost of 120, so the picture shows
    // it next to the two lines with parts.
    exec(QStringLiteral("INSERT INTO kivu_car_repair_detail (yw_code, wxxm, pjbm, pjmc, gg, unit, price, num, pj_price, wx_price, "
                        "gzyy, wxzt) VALUES ('WX0003', '保养', NULL, NULL, NULL, NULL, NULL, NULL, 0, 120, '例行保养', '完成')"));
    slipFromList(QStringLiteral("MOD"), QStringLiteral("WX0003"), [&](w_car_repair_register_list_add& f) {
        EXPECT_EQ(f.dw_detail->RowCount(), 3);
        // Lets pending events run before the picture is taken.
        flush();
        keep(f.widget(), QStringLiteral("w_car_repair_register_list_add.png"));
        rt::Close(&f);
    });
}

} // namespace
