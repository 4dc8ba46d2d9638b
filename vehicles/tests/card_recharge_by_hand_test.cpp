// The fuel-card and road-card recharge registers worked by hand from their
// lists: 新增 clicked, the card picked from its drop-down with F4 and the
// arrow keys, Tab on to the amount and it typed, the handler picked, 保存,
// Esc; a second recharge typed and closed with Esc and 否; the stored
// recharge found in the list and on its card's balance. And the road card
// register itself, from its list.
#include "by_hand.h"
#include "upkeep_fixture.h"

#include "vehicles/cards/card_recharge.h"
#include "vehicles/cards/w_car_roadcard_register.h"

#include <optional>

namespace {

struct Recharge {
    const char* list;
    const char* card;       // the card's drop-down
    const char* cardValue;  // the card picked
    const char* handler;    // the handler's drop-down ("" none)
    const char* balance;    // the card's balance after 200.00
    const char* held;       // the card's balance before
};

const Recharge kRecharges[] = {
    {"w_car_oilcard_register_list", "oilcode", "K001", "selfman", "250.00", "50.00"},
    {"w_car_roadcard_charge_list", "roadcode", "LK-01", "", "280.00", "80.00"},
};

class CardRechargeByHand : public ByHand<UpkeepTest> {
protected:
    QString balanceOf(const QString& card, const vehicles::RechargeColumns& c) const
    {
        return c.kind == vehicles::CardKind::Fuel ? fuelBalance(card) : roadBalance(card);
    }
    // The recharge list over the days from yesterday to tomorrow.
    static base::w_date_range_list* openRecharges(const Recharge& k)
    {
        const QDate today = QDate::currentDate();
        return openList(QString::fromUtf8(k.list), today.addDays(-1), today.addDays(1));
    }
};

TEST_F(CardRechargeByHand, ARechargeIsPickedTypedSavedAndFoundInTheList)
{
    for (const Recharge& k : kRecharges) {
        SCOPED_TRACE(k.list);
        const QString card = QString::fromUtf8(k.card);
        const QString cardValue = QString::fromUtf8(k.cardValue);
        auto* list = openRecharges(k);
        ASSERT_NE(list, nullptr);
        rt::testing::clearMessages();

        QString number;
        QString table;
        // The form is gone once Esc closed it: keep its columns by value.
        std::optional<vehicles::RechargeColumns> columns;
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_card_recharge_form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            columns = f->columns();
            table = f->columns().table;
            realinput::settle();
            auto& dw = *f->dw_master;
            number = dw.GetItemString(1, QStringLiteral("yw_code"));
            pickFromList(dw, card, cardValue);
            // The amount's field is masked: the clerk reaches it with Tab.
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("chargeprice"));
            ASSERT_EQ(realinput::focused(), dw.editor());
            ASSERT_TRUE(realinput::type(QStringLiteral("200")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            if (*k.handler)
                pickFromList(dw, QString::fromUtf8(k.handler), QStringLiteral("op01"));
            ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ(stored(table, QStringLiteral("yw_code = :c AND %1 = :v AND chargeprice = 200").arg(card), {number, cardValue}), 1);
        EXPECT_EQ(balanceOf(cardValue, *columns), QString::fromUtf8(k.balance));

        // A second recharge: the card picked, then Esc and 否 store nothing.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_card_recharge_form*>(&w);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            pickFromList(*f->dw_master, card, cardValue);
            ASSERT_NO_FATAL_FAILURE(escThenNo(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(stored(table, QStringLiteral("1 = 1")), 1);
        EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({number}));
        rt::Close(list);
        realinput::settle();
    }
}

// The road card register: the code and its type, the vehicle from the
// picker, the opening amount after Tab and the current amount after it,
// each stored as typed; the card is found in the list.
TEST_F(CardRechargeByHand, ARoadCardIsTypedPickedSavedAndFoundInTheList)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_roadcard_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    rt::testing::clearMessages();
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_roadcard_register*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        typeField(dw, QStringLiteral("code"), QStringLiteral("LK-09"));
        pickFromList(dw, QStringLiteral("card_type"), QStringLiteral("粤通卡"));
        pickVehicle(*f, QStringLiteral("鄂A10002"));
        // The opening amount is masked: reached with Tab from the plate.
        clickField(dw, QStringLiteral("cp"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("qc_price"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::type(QStringLiteral("60")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("dq_price"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::type(QStringLiteral("45")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_roadcard"),
                     QStringLiteral("code = 'LK-09' AND card_type = '粤通卡' AND cp = '鄂A10002' AND qc_price = 60")),
              1);
    EXPECT_EQ(roadBalance(QStringLiteral("LK-09")), QStringLiteral("45.00"));

    // A second card typed and closed with Esc and 否: nothing is stored.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_roadcard_register*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        typeField(*f->dw_master, QStringLiteral("code"), QStringLiteral("LK-10"));
        ASSERT_NO_FATAL_FAILURE(escThenNo(f));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(stored(QStringLiteral("kivu_car_roadcard"), QStringLiteral("code = 'LK-10'")), 0);
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("code")), QStringList({QStringLiteral("LK-09")}));
    rt::Close(list);
    realinput::settle();
}

// An amount the mask has no room for, typed into either recharge's 充值金额,
// is refused in the field's words as the clerk leaves it and again at
// 保存: the balance shown stays the card's, nothing is stored and the
// card's balance is unchanged.
TEST_F(CardRechargeByHand, AnAmountTheMaskCannotHoldPutsNothingOnTheCard)
{
    for (const Recharge& k : kRecharges) {
        SCOPED_TRACE(k.list);
        const QString card = QString::fromUtf8(k.card);
        const QString cardValue = QString::fromUtf8(k.cardValue);
        auto* list = openRecharges(k);
        ASSERT_NE(list, nullptr);
        QString table;
        std::optional<vehicles::RechargeColumns> columns;
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<vehicles::w_car_card_recharge_form*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            columns = f->columns();
            realinput::settle();
            auto& dw = *f->dw_master;
            pickFromList(dw, card, cardValue);
            for (const char* typed : {"1234567.89", "1e5", "2026-12-11"}) {
                SCOPED_TRACE(typed);
                const QString text = QString::fromLatin1(typed);
                const QString refusal = QStringLiteral("“充值金额”输入的值“%1”不符合要求").arg(text);
                rt::testing::clearMessages();
                clickCell(dw, 1, columns->amount);
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
                ASSERT_TRUE(realinput::type(text));
                EXPECT_EQ(shown(dw, columns->after), QString::fromUtf8(k.held));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                expectRefused(dw, columns->amount, QStringLiteral("充值金额"), text, QString());
                EXPECT_EQ(shown(dw, columns->after), QString::fromUtf8(k.held));
                EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({refusal}));
                EXPECT_EQ(stored(columns->table, QStringLiteral("1 = 1")), 0);
                EXPECT_EQ(balanceOf(cardValue, *columns), QString::fromUtf8(k.held));
            }
            clickCell(dw, 1, columns->amount);
            takeBackTyped();
            ASSERT_NO_FATAL_FAILURE(escThenNo(f));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ(stored(columns->table, QStringLiteral("1 = 1")), 0);
        EXPECT_EQ(balanceOf(cardValue, *columns), QString::fromUtf8(k.held));
        rt::Close(list);
        realinput::settle();
    }
}

} // namespace
