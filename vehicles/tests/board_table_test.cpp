// The status table "车辆状态表": 停运 and 启用 as committed, checked steps,
// its menu by state, the query bar's conditions, toolbar and layout.
#include "board_fixture.h"

#include "../../base/export/tests/office_reader.h"
#include "base/print/print_functions.h"
#include "base/print/w_printview.h"
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/testing.h"
#include "cut_texts.h"
#include "realinput.h"
#include "runtime/dw/dwview.h"

#include <QTemporaryDir>
#include "base/toolbar/u_toolbar.h"

namespace {

using vehicles::w_sheet_pelk1;

// Opens the status table on a fresh fixture and drives it as a clerk would, by right-clicking a
// vehicle and picking a menu item, or by setting the plate and triggering the event by name.
// Results are then checked in two places: the database through stored() and count(), and the grid
// through shownState() and plates(). The two agree only once the window has read again, so a test
// that writes with exec() has to call wf_read() or expect the old state. A fatal failure in SetUp
// keeps the test body from running, so tests use the window pointer unchecked.
class BoardTableTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        table = openWindow<w_sheet_pelk1>(QStringLiteral("w_sheet_pelk1"));
        ASSERT_NE(table, nullptr);
        table->dw_report->Resize(12000, 3000);   // the first ten tiles in view
        // Lets the resize take effect before a test works out where on the grid to click.
        QCoreApplication::processEvents();
    }

    // Looks the row up anew at each use, because a re-read may place a vehicle at another row
    // number. Plates are passed as UTF-8 literals.
    long row(const char* plate) const { return rowOf(*table->dw_report, QString::fromUtf8(plate)); }
    // Gives what the grid holds, not what the database stores; a difference between this and
    // stored() shows that the grid has not been read again.
    QString shownState(const char* plate) const
    {
        return table->dw_report->GetItemString(row(plate), QStringLiteral("车辆状态"));
    }

    w_sheet_pelk1* table = nullptr;
};

// Takes one vehicle from 可用 to 停运 and back. The closing count of 3 is the fleet's own 鄂A10004,
// 鄂F20006 and 鄂D40003; a fourth would mean 启用 had not put 鄂F20002 back.
TEST_F(BoardTableTest, StopAndEnableStoreTheStateAsCommittedSteps)
{
    // 停运 on a vehicle in the yard.
    ASSERT_EQ(rightClick(*table->dw_report, row("鄂F20002"), QStringLiteral("m_停运")), QStringLiteral("m_停运"));
    EXPECT_EQ(stored(QStringLiteral("鄂F20002")), QStringLiteral("停运"));
    // Reading 停运 back does not prove a commit, since a connection sees its own open changes. So no
    // work may be pending, and the state must also outlive the rollback that follows; an
    // uncommitted step would fall back to 可用.
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    ASSERT_EQ(rt::sqlca.Rollback(), 0);   // nothing left to undo
    EXPECT_EQ(stored(QStringLiteral("鄂F20002")), QStringLiteral("停运"));
    EXPECT_EQ(shownState("鄂F20002"), QStringLiteral("停运"));   // re-read
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // 启用 puts it back.
    ASSERT_EQ(rightClick(*table->dw_report, row("鄂F20002"), QStringLiteral("m_启用")), QStringLiteral("m_启用"));
    EXPECT_EQ(stored(QStringLiteral("鄂F20002")), QStringLiteral("可用"));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(shownState("鄂F20002"), QStringLiteral("可用"));
    // Only that vehicle changed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车辆状态 = '停运'")), 3);
}

// Covers the check inside the events themselves. 停运 requires 可用 and 启用 requires 停运, judged by the
// stored state and not by what the grid shows.
TEST_F(BoardTableTest, StopAndEnableRefuseAVehicleInAnotherState)
{
    struct Case {
        const char* plate;
        const char* event;
        const char* text;
    };
    for (const Case& c : {
             Case{"鄂A10002", "ue_qy", "车辆鄂A10002当前状态为“出车”，只有“停运”的车辆才能启用!"},
             Case{"鄂A10003", "ue_qy", "车辆鄂A10003当前状态为“维修”，只有“停运”的车辆才能启用!"},
             Case{"鄂A10004", "ue_ty", "车辆鄂A10004当前状态为“停运”，只有“可用”的车辆才能停运!"},
             Case{"鄂A10002", "ue_ty", "车辆鄂A10002当前状态为“出车”，只有“可用”的车辆才能停运!"},
         }) {
        // Cleared for each case, so that the count of one message below belongs to this refusal
        // alone.
        rt::testing::clearMessages();
        const QString plate = QString::fromUtf8(c.plate);
        const QString before = stored(plate);
        // The plate is set and the event triggered directly because the menu does not offer these
        // items for these states, so a right click could not reach the check.
        table->ls_车牌号码 = plate;
        table->TriggerEvent(QString::fromUtf8(c.event));
        EXPECT_EQ(stored(plate), before) << c.plate << " " << c.event;
        EXPECT_FALSE(rt::sqlca.hasPendingWork());
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u) << c.plate << " " << c.event;
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.text));
    }

    // The grid still shows 可用, but another workstation has dispatched it.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '出车' WHERE 车牌号码 = '鄂E30005'"));
    // Makes sure the grid is out of date before the click. The menu goes by the grid's 可用 and
    // still offers 停运, so only a look at the stored 出车 can refuse it.
    ASSERT_EQ(shownState("鄂E30005"), QStringLiteral("可用"));
    rt::testing::clearMessages();
    ASSERT_EQ(rightClick(*table->dw_report, row("鄂E30005"), QStringLiteral("m_停运")), QStringLiteral("m_停运"));
    EXPECT_EQ(stored(QStringLiteral("鄂E30005")), QStringLiteral("出车"));
    EXPECT_EQ(rt::testing::lastMessage().text,
              QStringLiteral("车辆鄂E30005当前状态为“出车”，只有“可用”的车辆才能停运!"));
    EXPECT_EQ(shownState("鄂E30005"), QStringLiteral("出车"));   // re-read shows what is stored

    // No plate stored: the system's own message, nothing changes.
    rt::testing::clearMessages();
    table->ls_车牌号码.clear();
    table->TriggerEvent(QStringLiteral("ue_ty"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("没有车牌信息，不能置空车"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车辆状态 = '停运'")), 3);
}

// The trigger fires only when the new state is 停运, so the vehicle passes the state check as 可用 and
// the failure comes from the UPDATE itself.
TEST_F(BoardTableTest, AFailedUpdateIsRolledBackAndReported)
{
    // The database refuses the change.
    exec(QStringLiteral("CREATE TRIGGER no_stop BEFORE UPDATE OF 车辆状态 ON table_车辆登记表 "
                        "WHEN NEW.车辆状态 = '停运' BEGIN SELECT RAISE(ABORT, '车辆被锁定'); END"));
    table->ls_车牌号码 = QStringLiteral("鄂A10001");
    table->TriggerEvent(QStringLiteral("ue_ty"));
    EXPECT_EQ(stored(QStringLiteral("鄂A10001")), QStringLiteral("可用"));
    // RAISE(ABORT) undoes the failed statement but leaves its transaction open, so it takes a
    // rollback by the event for nothing to be pending here.
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    // Only the start and the end of the message are fixed; what stands between them is left open.
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("车辆鄂A10001停运失败!")));
    EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
}

// Finds out what can be chosen by trying each item with a right click, so hidden and disabled
// items both count as not choosable.
TEST_F(BoardTableTest, TheMenuEnablesTheItemsOfEachState)
{
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '待检' WHERE 车牌号码 = '鄂A10005'"));
    table->wf_read();
    // Kept in the menu's order, because the choosable items are collected in this order and
    // compared as a list.
    const QStringList items = {"m_出车登记", "m_回车登记", "m_维修登记", "m_维修取车",
                               "m_加油登记", "m_车辆资料", "m_停运",     "m_启用"};
    struct Case {
        const char* plate;
        const char* state;
        QStringList choosable;
    };
    // 出车登记 and 回车登记 appear in no case, as this window hides them. Unlike on the board, a state the
    // menu does not know, here 待检, still narrows the items, to 加油登记 and 车辆资料.
    const std::vector<Case> cases = {
        {"鄂A10002", "出车", {"m_加油登记", "m_车辆资料"}},
        {"鄂A10001", "可用", {"m_维修登记", "m_加油登记", "m_车辆资料", "m_停运"}},
        {"鄂A10003", "维修", {"m_维修取车", "m_加油登记", "m_车辆资料"}},
        {"鄂A10004", "停运", {"m_车辆资料", "m_启用"}},
        {"鄂A10005", "待检", {"m_加油登记", "m_车辆资料"}},
    };
    for (const Case& c : cases) {
        QStringList choosable;
        for (const QString& item : items) {
            // Put back what a chosen 停运 or 启用 changed.
            exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :s WHERE 车牌号码 = :p"),
                 {QString::fromUtf8(c.state), QString::fromUtf8(c.plate)});
            // The state was put back in the database only, so the grid must read it before the
            // menu opens. Without both steps, choosing m_停运 on 鄂A10001 would leave it 停运 and the
            // next item, m_启用, would wrongly count as choosable.
            table->wf_read();
            if (rightClick(*table->dw_report, row(c.plate), item) == item)
                choosable << item;
        }
        EXPECT_EQ(choosable, c.choosable) << c.plate;
    }
}

TEST_F(BoardTableTest, TheQueryBarPassesItsConditionsAsPatterns)
{
    EXPECT_EQ(table->title(), QStringLiteral("车辆状态表"));
    EXPECT_EQ(table->ddlb_2->items(), (QStringList{"全部", "可用", "出车", "维修", "停运"}));
    EXPECT_EQ(table->ddlb_2->text(), QStringLiteral("全部"));
    EXPECT_EQ(table->ddlb_1->items(), (QStringList{"全部", "武汉运输公司", "襄阳货运分公司", "宜昌客运站", "荆州物流中心"}));
    EXPECT_EQ(table->dw_report->RowCount(), kShown);

    // 全部, 全部 and no plate: "%%" for each condition.
    table->cb_1->button()->click();
    // The chosen text is set between two percent signs, and 全部 adds nothing between them, which
    // leaves a pattern that matches any state.
    EXPECT_EQ(table->ls_车辆状态, QStringLiteral("%%"));
    EXPECT_EQ(table->dw_report->RowCount(), kShown);
    // A plate part.
    table->sle_1->setText(QStringLiteral(" 2000 "));
    table->cb_1->button()->click();
    EXPECT_EQ(plates(*table->dw_report), (QStringList{"鄂F20001", "鄂F20002", "鄂F20003", "鄂F20004", "鄂F20005", "鄂F20006"}));
    // A chosen state with the unit: "%可用%".
    table->sle_1->setText(QString());
    choose(*table->ddlb_1, QStringLiteral("宜昌客运站"));   // re-reads by unit alone
    EXPECT_EQ(table->dw_report->RowCount(), 5);
    // Set as text and not through choose(), so the unit and the state take effect together at the
    // button: the unit's 5 vehicles narrow to 2.
    table->ddlb_2->setText(QStringLiteral("可用"));
    table->cb_1->button()->click();
    EXPECT_EQ(table->ls_车辆状态, QStringLiteral("%可用%"));
    EXPECT_EQ(plates(*table->dw_report), (QStringList{"鄂E30003", "鄂E30005"}));

    // Choosing a state re-reads by that state alone, whatever unit shows.
    choose(*table->ddlb_2, QStringLiteral("停运"));
    EXPECT_EQ(plates(*table->dw_report), (QStringList{"鄂A10004", "鄂F20006", "鄂D40003"}));
    EXPECT_EQ(table->ddlb_1->text(), QStringLiteral("宜昌客运站"));

    // A layout switch shows every vehicle again; the bar keeps its texts.
    click(*table->rb_1);
    EXPECT_EQ(table->dw_report->DataObject(), QStringLiteral("dw_car_data_list"));
    // The list layout shows two vehicles that the tile layout leaves out, hence its own row count.
    EXPECT_EQ(table->dw_report->RowCount(), kShown + 2);
    // In the list layout only the state condition counts.
    table->cb_1->button()->click();
    // The bar still says 宜昌客运站 and 停运, yet the result is the three 停运 vehicles of the whole fleet.
    EXPECT_EQ(table->dw_report->RowCount(), 3);
    click(*table->rb_2);
    // Switching back also reads without conditions, so the grid shows the full count while the bar
    // still says 停运.
    EXPECT_EQ(table->dw_report->RowCount(), kShown);
    EXPECT_EQ(table->ddlb_2->text(), QStringLiteral("停运"));
}

// The list layout shows a registration number as long as the register
// writes them whole, on the screen and on the page 打 印 prints.
TEST_F(BoardTableTest, TheListShowsAndPrintsTheRegistrationNumberWhole)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    base::registerPrintWindows();
    // Stored before the layout switch, which reads the vehicles again, so the list shows the
    // 18-character number without a further wf_read().
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 登记编号 = 'CL2701010138302006' WHERE 车牌号码 = '鄂A10001'"));
    realinput::click(table->rb_1->widget());
    realinput::settle();
    ASSERT_EQ(table->dw_report->DataObject(), QStringLiteral("dw_car_data_list"));
    const long r = row("鄂A10001");
    ASSERT_GT(r, 0);
    EXPECT_EQ(table->dw_report->GetItemString(r, QStringLiteral("登记编号")), QStringLiteral("CL2701010138302006"));
    // The cut check goes through the items of the view, so the row has to be scrolled into it
    // first.
    table->dw_report->ScrollToRow(r);
    realinput::settle();
    for (const testsupport::CutText& c : testsupport::cutTexts(table->dw_report->store(), table->dw_report->view().items()))
        ADD_FAILURE() << "the screen cuts " << c.describe().toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.pdf"));
    bool printed = false;
    // Set before 打 印 is clicked, because the preview is handled while that click is still running.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* p = qobject_cast<base::w_preview_base*>(&w);
        // A fatal failure in here leaves only the lambda. The flag then stays false, and the check
        // after the click ends the test.
        ASSERT_NE(p, nullptr);
        realinput::settle();
        const rt::dw::Renderer& rr = p->dw_print->view().renderer();
        // A list wider than the paper continues on further pages sideways, numbered from 1, and a
        // number could be cut on any of them.
        for (int page = 1; page <= rr.pagesAcross(); ++page)
            for (const testsupport::CutText& c : testsupport::cutOnPage(p->dw_print->store(), rr, page))
                ADD_FAILURE() << "page " << page << " cuts " << c.describe().toStdString();
        // The file name must be set before the print button is clicked, so that the output goes to
        // the PDF read back below.
        p->dw_print->Modify(QStringLiteral("datawindow.print.filename='%1'").arg(path));
        realinput::click(p->cb_print->widget());
        printed = true;
    });
    base::testing::clickTool(*table->dw_toolbar, QStringLiteral("打 印"));
    ASSERT_TRUE(printed);
    const QString all = officetest::pdfPages(path).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("CL2701010138302006"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("登记编号")));
    EXPECT_EQ(officetest::radicalsIn(all), QString());
}

TEST_F(BoardTableTest, ToolbarLayoutAndRefresh)
{
    QStringList texts;
    for (long i = 1; i <= table->dw_toolbar->il_max; ++i) {
        auto* button = qobject_cast<base::n_toolbar_button*>(table->dw_toolbar->item(i));
        // A button is written as its text and its event, such as "刷新>ue_reset"; an item that is no
        // button, such as a separator, becomes "|".
        texts << (button ? button->is_text + QLatin1Char('>') + button->is_event : QStringLiteral("|"));
    }
    EXPECT_EQ(texts, (QStringList{"刷新>ue_reset", "|", "导出>ue_export", "打 印>ue_print", "|", "关闭>ue_close"}));

    table->Resize(6000, 3200);
    QCoreApplication::processEvents();
    const int w = table->WorkSpaceWidth(), h = table->WorkSpaceHeight();
    EXPECT_EQ(table->dw_report->x(), 23);
    EXPECT_EQ(table->dw_report->y(), 376);
    EXPECT_EQ(table->dw_report->width(), w - 23);   // the grid ends at the sheet's right edge
    EXPECT_EQ(table->dw_report->height(), h - table->wf_toolbar_bottom() - 250);
    EXPECT_EQ(table->gb_1->width(), w - 32);
    EXPECT_EQ(table->gb_1->height(), 188);
    // A resize without sizes lays out the present work space.
    table->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, rt::Value(), rt::Value()});
    EXPECT_EQ(table->dw_report->width(), w - 23);

    // 刷新 reads every vehicle again.
    choose(*table->ddlb_2, QStringLiteral("维修"));
    // Narrows the grid to four vehicles first, so that the full count after 刷新 shows a real
    // re-read.
    ASSERT_EQ(table->dw_report->RowCount(), 4);
    table->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(table->dw_report->RowCount(), kShown);
}

TEST_F(BoardTableTest, TheTipAndTheFormsActOnTheClickedVehicle)
{
    leftClick(*table->dw_report, row("鄂A10002"));
    EXPECT_TRUE(table->dw_2->visible());
    EXPECT_EQ(table->dw_2->height(), 384);
    EXPECT_EQ(table->ls_车牌号码, QStringLiteral("鄂A10002"));

    // Dispatch on the current row, fuel-up on the right-clicked vehicle.
    ASSERT_EQ(table->dw_report->SetRow(row("鄂A10001")), 1);
    ASSERT_EQ(rightClick(*table->dw_report, row("鄂F20001"), QStringLiteral("m_出车登记")), QString());   // hidden
    table->TriggerEvent(QStringLiteral("ue_vehicle_management_add"));
    ASSERT_EQ(rightClick(*table->dw_report, row("鄂F20001"), QStringLiteral("m_加油登记")), QStringLiteral("m_加油登记"));
    // Two forms and not three: the right click for the hidden item opened none. The dispatch form
    // took 鄂A10001 from the current row although 鄂F20001 had been right-clicked just before.
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 2u);
    EXPECT_EQ(boardtest::FormProbe::opened()[0].className, QStringLiteral("w_car_vehicle_management_add"));
    EXPECT_EQ(boardtest::FormProbe::opened()[0].plate, QStringLiteral("鄂A10001"));
    EXPECT_EQ(boardtest::FormProbe::opened()[1].className, QStringLiteral("w_car_gas_register_add"));
    EXPECT_EQ(boardtest::FormProbe::opened()[1].plate, QStringLiteral("鄂F20001"));
    EXPECT_FALSE(table->dw_2->visible());
}

} // namespace
