// The owning-unit list: reading, adding and editing through the form,
// deleting with its question, the filter and its lifting.
#include "basedata_fixture.h"

using vehicles::basedata::w_car_unit_register;
using vehicles::basedata::w_car_unit_register_list;

// Drives the owning-unit list over the three units, 0001 to 0003, that the tests find in place
// after SetUp; the row counts below build on that number. Commands reach the window either as
// direct calls to wf_modify and wf_delete, whose return values are checked, or as the ue_ events.
class UnitListTest : public BasedataTest {
protected:
    w_car_unit_register_list* openList()
    {
        return openWindow<w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    }
};

TEST_F(UnitListTest, ShowsEveryUnitWithTheToolbarOfTheList)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("车属单位设置"));
    EXPECT_EQ(column(*list->dw_report, "单位编号"),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
}

// With no row there is no unit to act on, so both functions return 0 without a question or a form.
// A declined delete also returns 0, so it is the empty lists of messages and windows that show
// nothing was asked.
TEST_F(UnitListTest, ModifyAndDeleteOnAnEmptyGridDoNothing)
{
    exec(QStringLiteral("DELETE FROM ba_car_unit_info"));
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->wf_modify(), 0);
    EXPECT_EQ(list->wf_delete(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
}

TEST_F(UnitListTest, AddedAndEditedUnitsShowAfterTheFormAnswers)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    // The handler has to be registered before the event: the form is opened, filled in and closed
    // within ue_add, and the grid is counted as soon as that call returns.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_unit_register*>(&w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->istr_open.s_event, QStringLiteral("ADD"));
        enter(*f->dw_master, QStringLiteral("车属单位"), QStringLiteral("荆州物流公司"));
        enter(*f->dw_master, QStringLiteral("所属区域"), QStringLiteral("沙市"));
        f->cb_update->TriggerEvent(QStringLiteral("clicked"));
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    list->TriggerEvent(QStringLiteral("ue_add"));
    EXPECT_EQ(list->dw_report->RowCount(), 4);

    // Rows count from 1, so row 2 is unit 0002, and the form must receive that number in ywcode.
    list->dw_report->SetRow(2);
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_unit_register*>(&w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->istr_open.s_event, QStringLiteral("MOD"));
        EXPECT_EQ(f->istr_open.ywcode, QStringLiteral("0002"));
        enter(*f->dw_master, QStringLiteral("手机"), QStringLiteral("13900000000"));
        f->cb_update->TriggerEvent(QStringLiteral("clicked"));
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    list->TriggerEvent(QStringLiteral("ue_modify"));
    // Finds the unit by its number, so the check does not depend on where the row stands after the
    // edit. Find gives 0 when nothing matches, and the assertion stops the test before such a row
    // is used.
    const long row = list->dw_report->Find(QStringLiteral("单位编号 = '0002'"), 1, list->dw_report->RowCount());
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->dw_report->GetItemString(row, QStringLiteral("手机")), QStringLiteral("13900000000"));
}

TEST_F(UnitListTest, DeleteAsksAndKeepsUnitsThatVehiclesStillName)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    // 0001 is named by two vehicles.
    list->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(1);
    // wf_delete returns -1 when the delete is refused, 0 when the user says No and 1 when the unit
    // is gone.
    EXPECT_EQ(list->wf_delete(), -1);
    // Two messages were shown: the first is the question, the last is the refusal that follows the
    // Yes.
    EXPECT_EQ(rt::testing::shownMessages().front().title, QString::fromUtf8(kApp));
    EXPECT_EQ(rt::testing::shownMessages().front().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车属单位 '武汉运输公司' 还有 2 辆车辆登记，不能删除!"));
    EXPECT_EQ(unitCount(QStringLiteral("0001")), 1);
    EXPECT_EQ(list->dw_report->RowCount(), 3);

    // 0003 has no vehicles: No keeps it, Yes removes it.
    list->dw_report->SetRow(3);
    rt::testing::answerNextMessageBox(2);
    EXPECT_EQ(list->wf_delete(), 0);
    EXPECT_EQ(unitCount(QStringLiteral("0003")), 1);
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(list->wf_delete(), 1);
    EXPECT_EQ(unitCount(QStringLiteral("0003")), 0);
    EXPECT_EQ(column(*list->dw_report, "单位编号"), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
}

TEST_F(UnitListTest, ReReadKeepsTheFilterAndRefreshLiftsIt)
{
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    // Stands in for the condition a user would enter in the filter dialog, so it must be set
    // before ue_query. One of the three units lies in 樊城.
    dialog_probe::condition = QStringLiteral("所属区域 = '樊城'");
    list->TriggerEvent(QStringLiteral("ue_query"));
    EXPECT_EQ(dialog_probe::target, list->dw_report);
    EXPECT_EQ(list->dw_report->RowCount(), 1);
    // The form is closed without saving, so three units stay stored and a count of 1 can only mean
    // that the filter still holds.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_unit_register*>(&w);
        ASSERT_NE(f, nullptr);
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    list->TriggerEvent(QStringLiteral("ue_add"));
    EXPECT_EQ(list->dw_report->RowCount(), 1) << "a re-read keeps the filter";
    list->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(list->dw_report->RowCount(), 3);
    list->TriggerEvent(QStringLiteral("ue_print"));
    EXPECT_TRUE(w_printview_probe::opened);
    EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_unit_info"));
}
