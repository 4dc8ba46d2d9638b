// 打印 on each of the six entry forms sends the stored record, read again
// by its key, to the print preview.
#include "upkeep_fixture.h"

namespace {

// Adds nothing to UpkeepTest except a suite name of its own for the print case. The test stores
// its records first, then opens each form in SHOW by a key, presses 打印, and compares the key found
// in the print window with the key it asked for.
class UpkeepPrintTest : public UpkeepTest {};

TEST_F(UpkeepPrintTest, EachFormPrintsItsStoredRecord)
{
    exec(QStringLiteral("INSERT INTO kivu_car_insurance_register (yw_code, yw_date, cp, policy_no) VALUES "
                        "('BX1', '2024-03-01 08:00:00', '鄂A10001', 'PA-1')"));
    exec(QStringLiteral("INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, charge_unit) VALUES "
                        "('JY1', '2024-03-01 08:00:00', '鄂A10001', '武汉运管处')"));
    exec(QStringLiteral("INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp, cgs) VALUES "
                        "('NJ1', '2024-03-01 08:00:00', '鄂A10001', '武汉车管所')"));
    exec(QStringLiteral("INSERT INTO ba_car_oilcard_Recharge (yw_code, yw_date, originaldate, oilcode, chargeprice) VALUES "
                        "('CZ1', '2024-03-01 08:00:00', '2024-03-01 08:00:00', 'K001', 10)"));
    exec(QStringLiteral("INSERT INTO kivu_car_roadcard_recharge (yw_code, yw_date, chargedate, roadcode, chargeprice) VALUES "
                        "('LK1', '2024-03-01 08:00:00', '2024-03-01 08:00:00', 'LK-01', 10)"));
    struct Case {
        const char* form;
        const char* key;
        const char* column;
        const char* print;
    };
    // Five of the keys belong to rows inserted above. LK-02 does not, so the base fixture has to
    // supply that road card. Its row is found through code and not yw_code, which is why each case
    // names its key column.
    const Case cases[] = {
        {"w_car_insurance_register_add", "BX1", "yw_code", "dw_car_insurance_register_print"},
        {"w_car_cost_register_add", "JY1", "yw_code", "dw_car_cost_register_print"},
        {"w_car_nj_register_add", "NJ1", "yw_code", "dw_car_nj_register_print"},
        {"w_car_oilcard_register_add", "CZ1", "yw_code", "dw_car_oilcard_recharge_print"},
        {"w_car_roadcard_register", "LK-02", "code", "dw_car_roadcode_register_print"},
        {"w_car_roadcard_charge_register", "LK1", "yw_code", "dw_car_roadcard_charge_print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The flag is static and outlives a form. Without this reset, the true left by the first
        // form would satisfy the check for the other five.
        w_printview_probe::opened = false;
        runForm<vehicles::w_car_record_form>(QString::fromUtf8(c.form), ask(QStringLiteral("SHOW"), QString::fromUtf8(c.key)),
                                             [&](vehicles::w_car_record_form& f) {
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_TRUE(f.cb_2->enabled());
            press(*f.cb_2);
            EXPECT_TRUE(w_printview_probe::opened);
            EXPECT_EQ(w_printview_probe::dataObject, QString::fromUtf8(c.print));
            // Rows count from 1. Asserting the count first keeps the next line from reading a row
            // that is not there.
            ASSERT_EQ(f.dw_print->RowCount(), 1);
            EXPECT_EQ(f.dw_print->GetItemString(1, QString::fromUtf8(c.column)), QString::fromUtf8(c.key));
            rt::Close(&f);
        });
    }
}

} // namespace
