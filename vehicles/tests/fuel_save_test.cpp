// Saving a fuel-up slip: the checks, the card balance and the payable, and
// that the slip, the balance and the payable change together or not at all.
#include "fuel_fixture.h"

using vehicles::w_car_gas_register_add;

namespace {

// Adds two helpers to FuelTest: one reads back the payable booked for a slip, the other closes the
// form without saving, so that a test can go on to look at the database alone.
class FuelSaveTest : public FuelTest {
protected:
    // An SQL identifier cannot be bound as a parameter, so the column name is pasted into the text
    // and must be a literal from the test; the slip code is bound. The cast lets amounts be
    // compared as strings, and NULL comes back as '<null>', so it cannot pass for an empty value.
    static QString payableText(const QString& ywcode, const QString& column)
    {
        return text(QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), '<null>') FROM kivu_ysgl_payable_main WHERE yw_code = :c")
                        .arg(column),
                    {ywcode});
    }
    static void close(w_car_gas_register_add& f)
    {
        // The question about unsaved changes comes up inside rt::Close, so the answer 2 (No) has
        // to be set before the call.
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
        rt::testing::clearMessages();
    }
};

TEST_F(FuelSaveTest, TheChecksComeInOrderAndWriteNothing)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        // A plate of blanks only must be refused just like an empty one.
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("  ")));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌'' 字段不能为空!"));
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("鄂A10001")));
        // With the plate back in place the save gets as far as the next check, the station. One
        // save reports one failed check, so each value is repaired before the next is tested.
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油站'' 字段不能为空!"));
        enter(dw, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
        enter(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        // Entering the card kind fills in the vehicle's own card, so the card number is cleared
        // after that step; in the other order the card check would not be reached.
        dw.SetItem(1, QStringLiteral("gas_code"), rt::Value(QString()));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油卡号'' 字段不能为空!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register")), 0);
        close(f);
    });
}

// K001 starts at 1000.00 and K002 at 500.00. Each save has to take back the slip's earlier posting
// before it books the new one, so the balances depend on the slip's last state and not on how
// often it was saved.
TEST_F(FuelSaveTest, ACardPaymentLowersTheCardOnceWhateverTheSaves)
{
    QString code;
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        // The code is kept outside the lambda because the slip is counted again after the form has
        // closed.
        code = item(dw, QStringLiteral("yw_code"));
        fill(dw, QStringLiteral("油卡加油"), QStringLiteral("150"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // 1000 - 150 = 850. A card payment is settled at once, so no payable goes with it.
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("850.00"));
        EXPECT_EQ(payables(code), 0);
        // The form shows the saved slip.
        EXPECT_EQ(item(dw, QStringLiteral("yw_code"), dw.GetRow()), code);

        // A second posting of the same 150 would leave 700 on the card.
        save(f);   // nothing changed
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));

        // A corrected amount replaces what the slip took off the card.
        enter(dw, QStringLiteral("price"), QStringLiteral("200"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // 850 + 150 - 200 = 800. Taking off the new amount without returning the old one would
        // give 650.
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("800.00"));

        // Paid in cash after all: the card gets its 200 back, the station a payable.
        enter(dw, QStringLiteral("settlekind"), QStringLiteral("现金加油"));
        save(f);
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
        EXPECT_EQ(payables(code), 1);

        // And by card again, now K002 (a card chosen by hand).
        enter(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        // The kind is entered first because that step fills in the vehicle's own card; K002 then
        // takes its place.
        dw.SetItem(dw.GetRow(), QStringLiteral("gas_code"), rt::Value(QStringLiteral("K002")));
        save(f);
        EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
        // 500 - 200 = 300, while K001 keeps its 1000. The payable from the cash payment must go,
        // or the station would be owed money the card has already paid.
        EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("300.00"));
        EXPECT_EQ(payables(code), 0);
        close(f);
    });
    // Five calls to save, four of them stored, still leave one row: later saves update the slip
    // instead of inserting another.
    EXPECT_EQ(slips(code), 1);
}

TEST_F(FuelSaveTest, AnyOtherPaymentBooksOnePayableToTheStation)
{
    QString code;
    fuelUp(QStringLiteral("鄂A10002"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        code = item(dw, QStringLiteral("yw_code"));
        // The handler differs from the logged-in operator op01, so the salesman check further down
        // can tell which of the two was booked.
        dw.SetItem(1, QStringLiteral("salesman"), rt::Value(QStringLiteral("王师傅")));
        fill(dw, QStringLiteral("定点加油"), QStringLiteral("88.5"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(payables(code), 1);
        EXPECT_EQ(payableText(code, QStringLiteral("company")), QStringLiteral("中石化东湖站"));
        EXPECT_EQ(payableText(code, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
        // A new payable is wholly open: amount due and amount unpaid are both 88.5, and nothing is
        // paid yet.
        EXPECT_EQ(payableText(code, QStringLiteral("应付金额")), QStringLiteral("88.5"));
        EXPECT_EQ(payableText(code, QStringLiteral("未付金额")), QStringLiteral("88.5"));
        // Zero is compared as a number, so it does not matter whether the database writes it as 0
        // or 0.0.
        EXPECT_EQ(payableText(code, QStringLiteral("已付金额")).toDouble(), 0.0);
        EXPECT_EQ(payableText(code, QStringLiteral("本次金额")).toDouble(), 0.0);
        EXPECT_EQ(payableText(code, QStringLiteral("settlekind")), QStringLiteral("定点加油"));
        EXPECT_EQ(payableText(code, QStringLiteral("billtype")), QStringLiteral("应付加油"));
        EXPECT_EQ(payableText(code, QStringLiteral("settlementtype")), QStringLiteral("挂账"));
        // The operator who saved, not the slip's handler.
        EXPECT_EQ(payableText(code, QStringLiteral("salesman")), QStringLiteral("op01"));
        EXPECT_EQ(payableText(code, QStringLiteral("human")), QStringLiteral("op01"));

        enter(dw, QStringLiteral("price"), QStringLiteral("90"));
        enter(dw, QStringLiteral("gas_station"), QStringLiteral("中石油光谷站"));
        save(f);
        // The slip's payable is brought up to date, not joined by a second one: it now reads 90
        // for the new station, not 88.5 + 90.
        EXPECT_EQ(payables(code), 1);
        EXPECT_EQ(payableText(code, QStringLiteral("应付金额")), QStringLiteral("90"));
        EXPECT_EQ(payableText(code, QStringLiteral("company")), QStringLiteral("中石油光谷站"));
        EXPECT_EQ(balance(QStringLiteral("K002")), QStringLiteral("500.00"));
        close(f);
    });
}

TEST_F(FuelSaveTest, ASlipWithoutKindIsBookedAsAPayable)
{
    QString code;
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        // Only the card kind draws on a card. A slip with no kind at all takes the payable path,
        // even though this vehicle has K001 bound to it.
        fill(*f.dw_master, QString(), QStringLiteral("60"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        close(f);
    });
    EXPECT_EQ(payables(code), 1);
    // The missing kind must not be stored as NULL, which would read '<null>' here.
    EXPECT_EQ(payableText(code, QStringLiteral("settlekind")), QString());
    EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
}

TEST_F(FuelSaveTest, ASettledSlipCannotBeChanged)
{
    QString code;
    fuelUp(QStringLiteral("鄂A10002"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        code = item(dw, QStringLiteral("yw_code"));
        fill(dw, QStringLiteral("现金加油"), QStringLiteral("100"));
        save(f);
        // The payable is settled directly in the database, without the form knowing. The save and
        // the delete can refuse only if they look at the stored payable at that moment.
        exec(QStringLiteral("UPDATE kivu_ysgl_payable_main SET settlementtype = '已结', 已付金额 = 100, 未付金额 = 0 "
                            "WHERE yw_code = :c"),
             {code});
        enter(dw, QStringLiteral("price"), QStringLiteral("120"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("已结账不允许修改,如须修改，请先更改账务信息！"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        // Deleting is refused as well.
        rt::testing::answerNextMessageBox(1);
        // The answer 1 (Yes) confirms the delete question, so the refusal shown last comes after
        // the clerk has agreed.
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("已结账不允许删除,如须删除，请先更改账务信息！"));
        close(f);
    });
    EXPECT_EQ(slips(code), 1);
    EXPECT_EQ(payables(code), 1);
    EXPECT_EQ(payableText(code, QStringLiteral("settlementtype")), QStringLiteral("已结"));
    // The typed 120 never reached the table; the stored price is still the 100 that was settled.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(price AS TEXT) FROM kivu_car_gas_register WHERE yw_code = :c"), {code}),
              QStringLiteral("100"));
}

// A card that is not there, or a card update the database refuses: the
// slip is not stored and its former payable stays.
TEST_F(FuelSaveTest, AFailedPostingStoresNothing)
{
    QString code;
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        code = item(dw, QStringLiteral("yw_code"));
        fill(dw, QStringLiteral("油卡加油"), QStringLiteral("150"));
        // K999 is not blank, so it passes the field checks and fails only when the amount is to be
        // posted to the card.
        dw.SetItem(1, QStringLiteral("gas_code"), rt::Value(QStringLiteral("K999")));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("加油卡 'K999' 不存在,请检查加油卡号!"));
        EXPECT_EQ(slips(code), 0);
        EXPECT_EQ(item(dw, QStringLiteral("gas_code")), QStringLiteral("K999"));   // the entries stay

        // Booked as cash first, then the card refuses the change.
        enter(dw, QStringLiteral("settlekind"), QStringLiteral("现金加油"));
        // The same slip can be saved after the failure, because the form kept its entries and its
        // code.
        save(f);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The trigger makes every update of a card row fail. In SQLite, ABORT undoes only the
        // failing statement and leaves the transaction open, so the save itself has to roll back
        // whatever it changed before.
        exec(QStringLiteral("CREATE TRIGGER no_card_update BEFORE UPDATE ON ba_car_fuel_card_info "
                            "BEGIN SELECT RAISE(ABORT, 'card locked'); END"));
        enter(dw, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        close(f);
    });
    // The slip, its payable and the card all stand as the cash save left them: one row, still
    // cash, one payable, 1000.00 on K001. A half-done save would show the card kind or a missing
    // payable.
    EXPECT_EQ(slips(code), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT settlekind FROM kivu_car_gas_register WHERE yw_code = :c"), {code}),
              QStringLiteral("现金加油"));
    EXPECT_EQ(payables(code), 1);
    EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
}

TEST_F(FuelSaveTest, DeletingASlipUndoesItsPosting)
{
    QString cardSlip, cashSlip;
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        cardSlip = item(*f.dw_master, QStringLiteral("yw_code"));
        fill(*f.dw_master, QStringLiteral("油卡加油"), QStringLiteral("150"));
        save(f);
        ASSERT_EQ(balance(QStringLiteral("K001")), QStringLiteral("850.00"));
        rt::testing::answerNextMessageBox(2);   // No: nothing happens
        // The question appears while the click is handled, so its answer is set beforehand.
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除这条 '") + cardSlip + QStringLiteral(" '吗?"));
        EXPECT_EQ(slips(cardSlip), 1);
        rt::testing::answerNextMessageBox(1);
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        flush();   // the posted ue_add starts the next slip
        // The form is left with one fresh row under a new code, so the deleted slip cannot be
        // saved again by accident.
        EXPECT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_NE(item(*f.dw_master, QStringLiteral("yw_code")), cardSlip);

        // The code is read again because the form now holds another slip.
        cashSlip = item(*f.dw_master, QStringLiteral("yw_code"));
        fill(*f.dw_master, QStringLiteral("现金加油"), QStringLiteral("70"));
        save(f);
        ASSERT_EQ(payables(cashSlip), 1);
        rt::testing::answerNextMessageBox(1);
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        // Runs the event posted by the second delete before the form is closed.
        flush();
        close(f);
    });
    EXPECT_EQ(slips(cardSlip), 0);
    // 850 + 150 = 1000: deleting a card slip pays its amount back. Deleting the cash slip removes
    // its payable instead.
    EXPECT_EQ(balance(QStringLiteral("K001")), QStringLiteral("1000.00"));
    EXPECT_EQ(slips(cashSlip), 0);
    EXPECT_EQ(payables(cashSlip), 0);
}

} // namespace
