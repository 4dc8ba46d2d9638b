// The fuel card form: a new card, a card edited while a fuel-up lowered its
// balance, a card number two cards would share.
#include "fuel_fixture.h"

#include "vehicles/fuel/w_car_fuel_card_add.h"

using vehicles::w_car_fuel_card_add;

namespace {

// The tests hand runForm a request and a lambda that plays the clerk while the form is open; what
// the form answered and what the tables hold is checked after it has closed. An ASSERT that fails
// inside the lambda leaves the lambda, not the test.
class FuelCardFormTest : public FuelTest {
protected:
    // ADD goes without a card number, hence the empty default; MOD names the card to load in
    // ywcode, the same field the form answers in.
    static base::s_open cardRequest(const QString& event, const QString& card = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = card;
        return r;
    }
};

TEST_F(FuelCardFormTest, ANewCardIsStoredWithItsBalance)
{
    const auto answer = runForm<w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"), cardRequest(QStringLiteral("ADD")),
                                                     [&](w_car_fuel_card_add& f) {
        auto& dw = *f.dw_master;
        EXPECT_FALSE(f.cb_delete->enabled());
        ASSERT_EQ(dw.RowCount(), 1);
        // Cleared so that the text checked next can come from this click alone.
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油卡号'' 字段不能为空!"));
        // K001 comes from the fixture. The refusal leaves the form open with its row, so the next
        // number is typed over this one.
        enter(dw, QStringLiteral("fuel_card"), QStringLiteral("K001"));   // taken
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油卡号 'K001' 已存在!"));
        enter(dw, QStringLiteral("fuel_card"), QStringLiteral("K010"));
        enter(dw, QStringLiteral("oil_car"), QStringLiteral("鄂F20004"));
        enter(dw, QStringLiteral("price"), QStringLiteral("300"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The save brings the new row's xh back into the form, with no second read by the test.
        EXPECT_FALSE(dw.GetItemValue(1, QStringLiteral("xh")).isNull());
        // A save leaves the row unmodified: a second click at once has nothing to write and says
        // so.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(rt::Close(&f), 1);
    });
    ASSERT_TRUE(answer.has_value());
    // A card goes back in ywcode with unit left empty, whereas the slip form puts the plate in
    // unit.
    EXPECT_EQ(answer->ywcode, QStringLiteral("K010"));
    EXPECT_EQ(answer->unit, QString());
    EXPECT_EQ(balance(QStringLiteral("K010")), QStringLiteral("300.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT oil_car FROM ba_car_fuel_card_info WHERE Fuel_card = 'K010'")),
              QStringLiteral("鄂F20004"));
}

// Editing the category writes the category only: a fuel-up taken off the
// card while the form was open stays taken.
TEST_F(FuelCardFormTest, AnEditKeepsABalanceChangedMeanwhile)
{
    runForm<w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"), cardRequest(QStringLiteral("MOD"), QStringLiteral("K002")),
                                 [&](w_car_fuel_card_add& f) {
        auto& dw = *f.dw_master;
        EXPECT_EQ(item(dw, QStringLiteral("oil_car")), QStringLiteral("鄂A10002"));
        EXPECT_FALSE(f.cb_delete->enabled());
        // The form has loaded 500.00 by now and knows nothing of the 420 written behind it. A save
        // that wrote every column would put 500.00 back.
        exec(QStringLiteral("UPDATE ba_car_fuel_card_info SET price = 420 WHERE Fuel_card = 'K002'"));
        enter(dw, QStringLiteral("oil_lb"), QStringLiteral("中石油"));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(rt::Close(&f), 1);
    });
    EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("420.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT oil_lb FROM ba_car_fuel_card_info WHERE Fuel_card = 'K002'")), QStringLiteral("中石油"));
    // The purchase date is the card's own, not the hidden picker's.
    EXPECT_EQ(text(QStringLiteral("SELECT sale_date FROM ba_car_fuel_card_info WHERE Fuel_card = 'K002'")).left(10),
              QStringLiteral("2024-01-06"));
}

} // namespace

namespace {

// After its own save the form shows the balance stored: the one it wrote,
// or the one a fuel-up left meanwhile when the clerk changed something else.
TEST_F(FuelCardFormTest, AfterTheSaveTheFormShowsTheStoredBalance)
{
    runForm<w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"), cardRequest(QStringLiteral("MOD"), QStringLiteral("K002")),
                                 [&](w_car_fuel_card_add& f) {
        auto& dw = *f.dw_master;
        exec(QStringLiteral("UPDATE ba_car_fuel_card_info SET price = 420 WHERE Fuel_card = 'K002'"));
        enter(dw, QStringLiteral("oil_lb"), QStringLiteral("中石油"));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The row held 500.00 from the load; after a save that changed oil_lb alone it must show
        // the 420.00 found in the table.
        EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("420.00"));
        // 500 is also what the form loaded first, so the save has to take it as a change from 420
        // and not as the old value.
        enter(dw, QStringLiteral("price"), QStringLiteral("500"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("500.00"));
        EXPECT_EQ(rt::Close(&f), 1);
    });
    EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("500.00"));
}

} // namespace
