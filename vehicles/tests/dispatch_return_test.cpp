// The return form: the slips of one plate, the return fields, the save that
// gives a dispatched vehicle back, and the odometer warning.
#include "dispatch_fixture.h"

using vehicles::w_car_vehicle_management_return;

namespace {

const QString kForm = QStringLiteral("w_car_vehicle_management_return");
const QString kOut = QStringLiteral("鄂A10002");   // 出车, two slips

class DispatchReturnTest : public DispatchTest {};

TEST_F(DispatchReturnTest, SaveStoresTheReturnAndReleasesTheVehicle)
{
    const QString answer = runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        EXPECT_EQ(f.title(), QStringLiteral("回车登记"));
        ASSERT_EQ(f.dw_master->RowCount(), 2);
        EXPECT_EQ(f.dw_master->GetRow(), 1);
        rt::testing::clearMessages();
        click(f.cb_update);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据没有修改，无法保存")});
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));

        const long row = f.dw_master->Find(QStringLiteral("yw_code = 'CC2403010001'"), 1, 2);
        ASSERT_GT(row, 0);
        f.dw_master->SetRow(row);
        enter(*f.dw_master, QStringLiteral("hc_mileage"), QStringLiteral("12500"));
        enter(*f.dw_master, QStringLiteral("toll_price"), QStringLiteral("85.5"));
        enter(*f.dw_master, QStringLiteral("hc_memo"), QStringLiteral("按时回车"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
        click(f.cb_close);
    });
    EXPECT_EQ(answer, kOut);
    EXPECT_EQ(text(QStringLiteral("SELECT hc_mileage || '/' || toll_price || '/' || hc_memo || '/' || cc_state "
                                  "FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")),
              QStringLiteral("12500/85.5/按时回车/已出车"));
}

// Only a vehicle out on the road comes back: one in the workshop keeps its
// state, while its slip's return costs are stored.
TEST_F(DispatchReturnTest, VehicleInAnotherStateKeepsIt)
{
    const QString plate = QStringLiteral("鄂F20003");   // 维修
    exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, qs_mileage) VALUES ('CC2403020009', :p, 100)"),
         {plate});
    runWithPlate<w_car_vehicle_management_return>(kForm, plate, [&](w_car_vehicle_management_return& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        enter(*f.dw_master, QStringLiteral("car_wash"), QStringLiteral("20"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(vehicleState(plate), QStringLiteral("维修"));
    EXPECT_EQ(text(QStringLiteral("SELECT car_wash FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403020009'")),
              QStringLiteral("20"));
}

TEST_F(DispatchReturnTest, RefusedStoreKeepsTheEditsAndTheVehicle)
{
    exec(QStringLiteral("CREATE TRIGGER refuse_return BEFORE UPDATE ON kivu_car_Vehicle_management "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        enter(*f.dw_master, QStringLiteral("park_price"), QStringLiteral("15"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("park_price")), QStringLiteral("15"));
        exec(QStringLiteral("DROP TRIGGER refuse_return"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
}

TEST_F(DispatchReturnTest, ReturnOdometerBelowStartWarns)
{
    exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET qs_mileage = 12000 WHERE cp = :p"), {kOut});
    runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        ASSERT_EQ(f.dw_master->SetColumn(QStringLiteral("hc_mileage")), 1);
        rt::testing::clearMessages();
        int warned = 0;
        for (const QString& typed : {QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("130"),
                                     QStringLiteral("1300"), QStringLiteral("13000")}) {
            rt::dw::DwObject column;
            column.name = QStringLiteral("hc_mileage");
            f.dw_master->TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, column, typed});
            warned = int(rt::testing::shownMessages().size());
            EXPECT_EQ(warned, typed.size() < 5 ? int(typed.size()) : 4) << typed.toStdString();
        }
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("起始里程不能大于回车里程"));
    });
}

} // namespace

namespace {

using vehicles::w_car_vehicle_return_update;

class DispatchReturnEditTest : public DispatchTest {
protected:
    static vehicles::s_open ask(const QString& event, const QString& code)
    {
        vehicles::s_open r;
        r.s_event = event;
        r.ywcode = code;
        return r;
    }
};

TEST_F(DispatchReturnEditTest, ModifyStoresAndReleasesShowOnlyShows)
{
    const QString form = QStringLiteral("w_car_vehicle_return_update");
    auto answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("SHOW"), QStringLiteral("CC2403010001")),
                                                      [&](w_car_vehicle_return_update& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10002"));

    answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("MOD"), QStringLiteral("CC2403010001")),
                                                 [&](w_car_vehicle_return_update& f) {
        EXPECT_TRUE(f.cb_update->enabled());
        enter(*f.dw_master, QStringLiteral("qt_price"), QStringLiteral("30"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
    });
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10002")), QStringLiteral("可用"));
    EXPECT_EQ(text(QStringLiteral("SELECT qt_price FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")),
              QStringLiteral("30"));

    // A number that names no slip: empty form, the answer matches every plate.
    answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("MOD"), QStringLiteral("CC0000")),
                                                 [&](w_car_vehicle_return_update& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

} // namespace
