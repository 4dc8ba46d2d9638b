// Every entry form of the vehicle library opened to show a stored record
// ("SHOW") only shows it: keys typed and clicks on its fields change
// nothing, its vehicle picker "..." does not open, and Esc closes it without
// a question and without a save.
#include "by_hand.h"
#include "repair_fixture.h"

#include "vehicles/dispatch/dispatch.h"
#include "vehicles/upkeep/upkeep.h"
#include "vehicles/violations/violations.h"

#include "runtime/sql/schema.h"

#include <QPointer>

namespace {

// Adds the tables and registrations of upkeep, violations and dispatch to what the repair fixture
// sets up, because the one test below walks through forms of all of them.
class ShowMode : public ByHand<RepairTest> {
protected:
    void SetUp() override
    {
        // Has to come first: the schema is applied through rt::sqlca, which this function does not
        // connect itself.
        ByHand<RepairTest>::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("upkeep"), 1, QStringLiteral(":/vehicles/schema/upkeep_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("violations"), 1, QStringLiteral(":/vehicles/schema/violations_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 1, QStringLiteral(":/vehicles/schema/dispatch_001.sql")));
        // One run applies all three scripts. If it fails, the fatal assertion ends SetUp and the
        // test body is not run.
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerUpkeep();
        vehicles::registerViolations();
        vehicles::registerDispatch();
    }
};

struct Shown {
    const char* form;
    const char* rows;      // the stored record, of 鄂A10001
    const char* table;
    const char* plate;     // its plate column
    const char* key;       // the request's key
    // True for the two vehicle archive forms, which are asked for by plate in userid; the others
    // take their key in ywcode.
    bool keyInUserid = false;
};

// Each form goes through the same round: store a record if needed, open it with SHOW, try to
// change it by mouse and keyboard, press Esc, then compare what is stored.
TEST_F(ShowMode, AShownRecordTakesNoKeysNoVehicleAndClosesUnasked)
{
    // An empty rows string means that the fixture already holds a record for the plate. All forms
    // share one database within the test, so records pile up from one round to the next.
    const Shown forms[] = {
        {"w_car_data_insert", "", "table_车辆登记表", "车牌号码", "鄂A10001", true},
        {"w_car_data_insert2", "", "table_车辆登记表", "车牌号码", "鄂A10001", true},
        {"w_car_gas_register_list_add",
         "INSERT INTO kivu_car_gas_register (yw_code, yw_date, gas_date, cp, gas_station, settlekind, price) VALUES "
         "('JY1', '2024-03-01 08:00:00', '2024-03-01 08:00:00', '鄂A10001', '中石化东湖站', '现金加油', 100)",
         "kivu_car_gas_register", "cp", "JY1"},
        {"w_car_fuel_card_add", "", "ba_car_fuel_card_info", "oil_car", "K001"},
        {"w_car_illegal_register_add",
         "INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp) VALUES ('WZ1', '2024-03-01 08:00:00', '鄂A10001')",
         "kivu_car_Illegal_register", "cp", "WZ1"},
        {"w_car_accident_register_add",
         "INSERT INTO kivu_car_accident_register (yw_code, yw_date, cp) VALUES ('SG1', '2024-03-01 08:00:00', '鄂A10001')",
         "kivu_car_accident_register", "cp", "SG1"},
        {"w_car_insurance_register_add",
         "INSERT INTO kivu_car_insurance_register (yw_code, yw_date, cp) VALUES ('BX1', '2024-03-01 08:00:00', '鄂A10001')",
         "kivu_car_insurance_register", "cp", "BX1"},
        {"w_car_cost_register_add",
         "INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp) VALUES ('GF1', '2024-03-01 08:00:00', '鄂A10001')",
         "kivu_car_cost_register", "cp", "GF1"},
        {"w_car_nj_register_add",
         "INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp) VALUES ('NJ1', '2024-03-01 08:00:00', '鄂A10001')",
         "kivu_car_nj_register", "cp", "NJ1"},
        {"w_car_roadcard_register",
         "INSERT INTO kivu_car_roadcard (code, buydate, cp, dq_price) VALUES ('LK-09', '2024-03-01 08:00:00', '鄂A10001', 10)",
         "kivu_car_roadcard", "cp", "LK-09"},
        {"w_car_repair_register_list_add",
         "INSERT INTO kivu_car_repair_main (yw_code, yw_date, cp, repair_name) VALUES "
         "('WX1', '2024-03-01 08:00:00', '鄂A10001', '东风特约维修站')",
         "kivu_car_repair_main", "cp", "WX1"},
        {"w_car_vehicle_add_update", "", "kivu_car_Vehicle_management", "cp", "CC2403010003"},
        {"w_car_vehicle_return_update", "", "kivu_car_Vehicle_management", "cp", "CC2403010003"},
    };
    for (const Shown& c : forms) {
        SCOPED_TRACE(c.form);
        if (*c.rows)
            exec(QString::fromUtf8(c.rows));
        const QString plateColumn = QString::fromUtf8(c.plate);
        // Counts by plate, not by key, so other records of the vehicle are included. That is
        // harmless, as the number is only compared with itself after the form closes.
        const QString where = QStringLiteral("%1 = '鄂A10001'").arg(plateColumn);
        const long before = stored(QString::fromUtf8(c.table), where);
        ASSERT_GE(before, 1);
        // The conditional below yields the chosen member itself, so the key lands in either userid
        // or ywcode and the other stays as it was.
        base::s_open str_open;
        str_open.s_event = QStringLiteral("SHOW");
        (c.keyInUserid ? str_open.userid : str_open.ywcode) = QString::fromUtf8(c.key);
        // The checks live in a callback that would be skipped silently if no window came up; this
        // flag turns that into a failure.
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            opened = true;
            auto* f = dynamic_cast<base::w_public_window*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            ASSERT_GE(dw.RowCount(), 1);
            // GetRow answers 0 when no row is current; max makes that row 1, which the assertion
            // above has shown to exist.
            const long row = std::max(1L, dw.GetRow());
            ASSERT_EQ(dw.GetItemString(row, plateColumn), QStringLiteral("鄂A10001"));
            // A click on the plate and keys typed there.
            const QRect at = shownCell(dw, row, plateColumn);
            // An empty rectangle leaves nothing to click, so the typing is skipped, but the plate
            // is still compared below.
            if (!at.isEmpty()) {
                realinput::click(dw.viewport(), at.center());
                realinput::type(QStringLiteral("Z9"));
                // Tab leaves the field, so that text still in the editor would be taken into the
                // row; without it an accepted "Z9" could go unnoticed by GetItemString.
                realinput::key(Qt::Key_Tab);
                realinput::settle();
            }
            EXPECT_EQ(dw.GetItemString(row, plateColumn), QStringLiteral("鄂A10001"));
            // The vehicle picker "..." does not open.
            if (auto* picker = f->findChild<rt::CommandButton*>(QStringLiteral("cb_1"));
                picker && picker->widget() && picker->widget()->isVisible()) {
                // Compared before and after the click, because the list may already hold windows
                // such as the form itself.
                const auto shown = rt::testing::shownResponseWindows().size();
                realinput::click(picker->widget());
                realinput::settle();
                EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown) << "the vehicle picker opened";
            }
            // Looked at before Esc, since the form and its data window may be gone afterwards.
            EXPECT_EQ(dw.ModifiedCount(), 0);
            // Turns null if closing deletes the window, which is why isNull is asked before
            // isOpen.
            const QPointer<rt::Window> form(&w);
            EXPECT_TRUE(saidOnEsc(1).empty()) << messageTexts().join('|').toStdString();
            EXPECT_TRUE(form.isNull() || !form->isOpen()) << "Esc left the shown record open";
        });
        rt::testing::clearMessages();
        rt::OpenWithParm(QString::fromUtf8(c.form), rt::Parm(str_open));
        EXPECT_TRUE(opened) << "the form did not open";
        // The answer prepared for Esc must still be waiting: a question would have used it up and
        // left 0.
        EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 1) << "a question was asked";
        // Drops the unused answer; otherwise it would carry over and upset the count for the next
        // form.
        rt::testing::reset();
        // The count would fall if a changed plate had been saved and rise if a second record had
        // been stored.
        EXPECT_EQ(stored(QString::fromUtf8(c.table), where), before);
    }
}

} // namespace
