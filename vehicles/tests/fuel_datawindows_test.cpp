// The fuel data windows load, retrieve over the fuel tables and name the
// update settings the forms and lists rely on; the slip form opened from
// the list keeps a slip's fuel-up date when the clerk did not change it.
#include "fuel_fixture.h"

#include "runtime/dw/library.h"

namespace {

// One test drives the data windows bare, the other goes through the slip form; both find the
// tables they need in the fixture.
class FuelDataWindowTest : public FuelTest {};

TEST_F(FuelDataWindowTest, EveryObjectLoadsAndRetrieves)
{
    // args picks the Retrieve call below: 0, 1 and 4 have a branch each and any other number gets
    // the five-argument call. An empty table marks a data window with no update settings to check,
    // and key is then unused.
    struct Case {
        const char* name;
        int args;
        const char* table;   // "" for none
        const char* key;
    };
    const Case cases[] = {
        {"dw_car_gas_register_add", 1, "kivu_car_gas_register", "yw_code"},
        {"dw_car_gas_register_list_add", 1, "kivu_car_gas_register", "yw_code"},
        {"dw_car_gas_register_print", 1, "", ""},
        {"dw_car_gas_register_list", 5, "kivu_car_gas_register", "xh"},
        {"dw_car_fuel_card_add", 1, "ba_car_fuel_card_info", "xh"},
        {"dw_car_fuel_card_list", 4, "ba_car_fuel_card_info", "xh"},
        {"dw_car_fuel_card_print", 1, "", ""},
        {"ddw_car_fuel_card", 0, "", ""},
        {"ddw_car_gasstation", 0, "", ""},
        {"ddw_car_pay", 0, "", ""},
        {"ddw_car_tuser", 0, "", ""},
    };
    // The host serves all rounds, while the data window is made anew in each, so no rows or
    // settings pass from one object to the next.
    rt::Window host(QStringLiteral("w_host"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::dw::DataWindow dw(&host, QStringLiteral("dw"));
        ASSERT_EQ(dw.DataObject(QString::fromUtf8(c.name)), 1);
        dw.SetTransObject(rt::sqlca);
        long n = -1;
        if (c.args == 0)
            n = dw.Retrieve();
        else if (c.args == 1)
            n = dw.Retrieve(QStringLiteral("K001"));
        else if (c.args == 4)
            n = dw.Retrieve(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("%"), QStringLiteral("%"));
        else
            n = dw.Retrieve(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("%"), QStringLiteral("%"),
                            QStringLiteral("%"));
        // No rows is a good result too: K001 names a card, so a data window that looks for a slip
        // by it may return 0. A negative count means the retrieve failed.
        EXPECT_GE(n, 0) << rt::sqlca.SQLErrText.toStdString();
        if (*c.table) {
            EXPECT_EQ(dw.Describe(QStringLiteral("datawindow.table.updatetable")), QString::fromUtf8(c.table));
            EXPECT_EQ(dw.Describe(QString::fromUtf8(c.key) + QStringLiteral(".key")), QStringLiteral("yes"));
        }
    }
}

TEST_F(FuelDataWindowTest, AModifiedSlipKeepsItsFuelUpDate)
{
    // The fuel-up is a day before yw_date and at 17:30, so a save that put yw_date, today or a
    // bare date in gas_date would show.
    exec(QStringLiteral("INSERT INTO kivu_car_gas_register (yw_code, yw_date, cp, gas_date, settlekind, gas_station, price) "
                        "VALUES ('JY24030108000001', '2024-03-01 08:00:00', '鄂A10002', '2024-02-28 17:30:00', '现金加油', "
                        "'中石化东湖站', 100)"));
    base::s_open req;
    req.s_event = QStringLiteral("MOD");
    req.ywcode = QStringLiteral("JY24030108000001");
    const auto answer = runForm<vehicles::w_car_gas_register_list_add>(
        QStringLiteral("w_car_gas_register_list_add"), req, [&](vehicles::w_car_gas_register_list_add& f) {
            EXPECT_FALSE(f.cb_delete->enabled());
            EXPECT_FALSE(f.cb_new->enabled());
            EXPECT_TRUE(f.cb_update->enabled());
            enter(*f.dw_master, QStringLiteral("price"), QStringLiteral("110"));
            save(f);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("yw_code")), QStringLiteral("JY24030108000001"));
            EXPECT_EQ(rt::Close(&f), 1);
        });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10002"));
    // The test stores one slip, so no WHERE is needed to pick it.
    EXPECT_EQ(text(QStringLiteral("SELECT gas_date FROM kivu_car_gas_register")), QStringLiteral("2024-02-28 17:30:00"));
    // The test inserts the slip without a payable; the save has to leave exactly one.
    EXPECT_EQ(payables(QStringLiteral("JY24030108000001")), 1);
}

} // namespace
