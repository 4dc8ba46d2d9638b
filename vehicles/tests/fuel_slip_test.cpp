// The fuel-up slip form as the board opens it: the new slip, the payment
// kind and the amount, closing and the answer.
#include "fuel_fixture.h"

#include <QRegularExpression>

using vehicles::w_car_gas_register_add;

namespace {

class FuelSlipTest : public FuelTest {};

TEST_F(FuelSlipTest, TheBoardStartsASlipForTheVehicle)
{
    // The form's answer comes back as an optional once it has closed, so it is checked after the
    // lambda.
    const auto answer = fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // The code is JY followed by 14 to 16 digits and nothing else; a mismatch prints the code
        // found.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^JY\\d{14,16}$"))
                        .match(item(*f.dw_master, QStringLiteral("yw_code")))
                        .hasMatch())
            << item(*f.dw_master, QStringLiteral("yw_code")).toStdString();
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("human")), QStringLiteral("op01"));
        EXPECT_FALSE(f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date")).isNull());
        // The kind starts as NULL, and the card field stays visible until a kind other than the
        // card is chosen.
        EXPECT_TRUE(f.dw_master->GetItemValue(1, QStringLiteral("settlekind")).isNull());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("gas_code.visible")), QStringLiteral("1"));
        rt::testing::answerNextMessageBox(2);   // the new slip counts as a change: do not save
        // rt::Close returns 1 when the form has closed and -1 when it stays open.
        EXPECT_EQ(rt::Close(&f), 1);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
    // The plate goes back to the caller even when nothing was saved, but the slip code stays
    // empty, since no such slip exists in the table.
    EXPECT_EQ(answer->ywcode, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register")), 0);
}

TEST_F(FuelSlipTest, WithoutAPlateTheFormStaysEmpty)
{
    const auto answer = fuelUp(QString(), [&](w_car_gas_register_add& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        rt::testing::clearMessages();
        // With no row there is nothing to save or delete, so both buttons must return silently,
        // without a field check or a question. Closing needs no prepared answer either.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        EXPECT_EQ(rt::Close(&f), 1);
    });
    ASSERT_TRUE(answer.has_value());
    // Without a plate the answer carries "%" as its unit, not an empty string.
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// The payment kind shows the card field and fills in the vehicle's card.
TEST_F(FuelSlipTest, TheCardPaymentFillsTheVehiclesCard)
{
    // The texts are UTF-8 and are converted where they are used. An empty card means that none is
    // filled in; visible is "1" or "0", as Describe returns it.
    struct Case {
        const char* plate;
        const char* kind;
        const char* card;
        const char* visible;
    };
    const Case cases[] = {
        {"鄂A10001", "油卡加油", "K001", "1"},
        {"鄂F20004", "油卡加油", "", "1"},    // no card bound
        {"鄂F20003", "油卡加油", "", "1"},    // two cards: none chosen
        {"鄂A10001", "现金加油", "", "0"},
        {"鄂A10001", "定点加油", "", "0"},
    };
    for (const Case& c : cases) {
        // Each case gets a new form, so neither the kind nor the card of the case before can carry
        // over.
        fuelUp(QString::fromUtf8(c.plate), [&](w_car_gas_register_add& f) {
            enter(*f.dw_master, QStringLiteral("settlekind"), QString::fromUtf8(c.kind));
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("gas_code")), QString::fromUtf8(c.card)) << c.plate << c.kind;
            EXPECT_EQ(f.dw_master->Describe(QStringLiteral("gas_code.visible")), QString::fromUtf8(c.visible));
            // The label has to appear and vanish together with its field.
            EXPECT_EQ(f.dw_master->Describe(QStringLiteral("gas_code_t.visible")), QString::fromUtf8(c.visible));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    }
}

TEST_F(FuelSlipTest, TheAmountFollowsTheTypedVolume)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        auto& dw = *f.dw_master;
        // No unit price yet: the amount is empty.
        ASSERT_EQ(dw.SetColumn(QStringLiteral("gas_volume")), 1);
        // Stands in for the column object that the event receives along with the row and the typed
        // text.
        rt::dw::DwObject volume;
        volume.name = QStringLiteral("gas_volume");
        volume.type = QStringLiteral("column");
        // The event carries the text while it is still being typed. The test never stores a volume
        // in the row, so the amount can only come from this argument.
        dw.TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, volume, QStringLiteral("4")});
        // Without a unit price the amount is unknown, which is NULL and not 0.
        EXPECT_TRUE(dw.GetItemValue(1, QStringLiteral("price")).isNull());
        enter(dw, QStringLiteral("beforeprice"), QStringLiteral("7.5"));
        // At 7.5 a unit, 4 gives 30.00 and 40 gives 300.00, as when a clerk types a second digit:
        // the amount is worked out anew each time, not added up. Text that is no number counts as
        // 0.
        for (const auto& [typed, amount] : {std::pair{"4", "30.00"}, {"40", "300.00"}, {"abc", "0.00"}}) {
            dw.TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, volume, QString::fromUtf8(typed)});
            EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("price")).toString(2), QString::fromUtf8(amount)) << typed;
        }
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

// Closing with changes asks; a save that fails keeps the form open with the
// clerk's entries.
TEST_F(FuelSlipTest, AFailedSaveOnClosingKeepsTheForm)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
        enter(*f.dw_master, QStringLiteral("settlekind"), QStringLiteral("现金加油"));
        // Empties the message log so that the closing question is entry 0 and the refusal entry 1.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // Yes: save (no station: refused)
        EXPECT_EQ(rt::Close(&f), -1);
        // Stops the test here if a message is missing, since the next lines index into the list.
        ASSERT_GE(rt::testing::shownMessages().size(), 2u);
        EXPECT_EQ(rt::testing::shownMessages()[0].text, QStringLiteral("保存所做的改变吗?"));
        EXPECT_EQ(rt::testing::shownMessages()[1].text, QStringLiteral("加油站'' 字段不能为空!"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("settlekind")), QStringLiteral("现金加油"));
        // The refused save left the changes pending, so the next close asks again.
        rt::testing::answerNextMessageBox(3);   // Cancel: stays
        EXPECT_EQ(rt::Close(&f), -1);
        rt::testing::answerNextMessageBox(2);   // No: closes
        EXPECT_EQ(rt::Close(&f), 1);
    });
}

} // namespace

namespace {

// The fuel-up date: a date typed into the slip is kept, the picker's date
// replaces an untyped one, and a picker without a date wipes nothing.
TEST_F(FuelSlipTest, TheFuelUpDateFollowsTheClerk)
{
    // One code per variant, in loop order, so that codes[i] is the slip of variant i.
    QStringList codes;
    for (int variant = 0; variant < 3; ++variant) {
        fuelUp(QStringLiteral("鄂A10001"), [&](w_car_gas_register_add& f) {
            auto& dw = *f.dw_master;
            codes << item(dw, QStringLiteral("yw_code"));
            fill(dw, QStringLiteral("现金加油"), QStringLiteral("10"));
            // Variant 0 types the date into the slip, 1 sets only the picker, and 2 gives the
            // picker a null date.
            if (variant == 0)
                enter(dw, QStringLiteral("gas_date"), QStringLiteral("2024-03-05"));
            else if (variant == 1)
                f.uo_date->of_setvalue(QDateTime(QDate(2024, 3, 7), QTime(15, 0)));
            else
                f.uo_date->of_setvalue(QDateTime());
            rt::testing::clearMessages();
            f.cb_update->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    }
    auto stored = [&](int i) {
        return text(QStringLiteral("SELECT gas_date FROM kivu_car_gas_register WHERE yw_code = :c"), {codes[i]});
    };
    // Only the day is compared, which leaves the form of the time part open.
    EXPECT_EQ(stored(0).left(10), QStringLiteral("2024-03-05"));
    // The picker was set to 15:00, but the slip keeps the day alone, at midnight.
    EXPECT_EQ(stored(1), QStringLiteral("2024-03-07 00:00:00"));
    // With a null picker the slip still stores a date, neither blank nor one in 1900.
    EXPECT_FALSE(stored(2).isEmpty());
    EXPECT_FALSE(stored(2).startsWith(QStringLiteral("1900")));
}

} // namespace
