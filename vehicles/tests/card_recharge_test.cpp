// Fuel-card and road-card recharges as the clerk enters them: the balances
// the form shows and the card keeps, the save's refusals, changing and
// deleting a recharge, a card posting that fails, and another workstation
// posting to the same card while the form is open.
#include "upkeep_fixture.h"
#include "runtime/sql/testdb.h"

#include "vehicles/cards/card_recharge.h"

#include <QRegularExpression>

using vehicles::w_car_card_recharge_form;
using vehicles::w_car_oilcard_register_add;
using vehicles::w_car_roadcard_charge_register;

namespace {

// The two kinds of recharge side by side: the form, its card column and
// the card's balance.
struct Kind {
    const char* form;
    const char* card;
    const char* cardValue;   // a card holding 50.00 ... or 80.00
    const char* handler;     // required handler column ("" none)
    const char* start;       // its balance before
};

class CardRechargeTest : public UpkeepTest, public ::testing::WithParamInterface<Kind> {
protected:
    QString balanceOf(const Kind& k) const
    {
        return QString::fromUtf8(k.card) == QLatin1String("oilcode") ? fuelBalance(QString::fromUtf8(k.cardValue))
                                                                      : roadBalance(QString::fromUtf8(k.cardValue));
    }
    const vehicles::RechargeColumns& columnsOf(const Kind& k) const
    {
        return QString::fromUtf8(k.card) == QLatin1String("oilcode") ? vehicles::fuelRecharge()
                                                                      : vehicles::roadRecharge();
    }
    template <class F> std::optional<base::s_open> recharge(const Kind& k, const base::s_open& req, F&& clerk)
    {
        return runForm<w_car_card_recharge_form>(QString::fromUtf8(k.form), req, std::forward<F>(clerk));
    }
    // The clerk chooses the card, the handler and types the amount.
    static void fill(w_car_card_recharge_form& f, const Kind& k, const QString& amount)
    {
        enter(*f.dw_master, QString::fromUtf8(k.card), QString::fromUtf8(k.cardValue));
        if (*k.handler)
            enter(*f.dw_master, QString::fromUtf8(k.handler), QStringLiteral("op01"));
        type(*f.dw_master, QStringLiteral("chargeprice"), amount);
    }
    QString storedCode(const Kind& k) const
    {
        return text(QStringLiteral("SELECT max(yw_code) FROM %1").arg(columnsOf(k).table));
    }
};

const Kind kKinds[] = {
    {"w_car_oilcard_register_add", "oilcode", "K001", "selfman", "50.00"},
    {"w_car_roadcard_charge_register", "roadcode", "LK-01", "", "80.00"},
};

TEST_P(CardRechargeTest, NewRechargeShowsBeforeAndAfterAndRaisesTheCard)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    const QString start = QString::fromUtf8(k.start);
    const QString after = (rt::Decimal::parse(start).value() + rt::Decimal(100)).toString(2);
    const auto answer = recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        auto& dw = *f.dw_master;
        ASSERT_EQ(dw.RowCount(), 1);
        const QString code = item(dw, QStringLiteral("yw_code"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(CZ|LK)\\d{14,16}$")).match(code).hasMatch()) << code.toStdString();
        EXPECT_EQ(item(dw, QStringLiteral("human")), QStringLiteral("op01"));
        EXPECT_TRUE(dw.GetItemDateTime(1, c.date).isValid());
        EXPECT_FALSE(f.cb_delete->enabled());
        // Balances are worked out, never typed.
        EXPECT_FALSE(takesTyping(dw, c.before));
        EXPECT_FALSE(takesTyping(dw, c.after));
        EXPECT_FALSE(takesTyping(dw, QStringLiteral("human")));
        enter(dw, QString::fromUtf8(k.card), QString::fromUtf8(k.cardValue));
        EXPECT_EQ(shown(dw, c.before), start);
        if (*k.handler)
            enter(dw, QString::fromUtf8(k.handler), QStringLiteral("op01"));
        type(dw, QStringLiteral("chargeprice"), QStringLiteral("100"));
        EXPECT_EQ(shown(dw, c.after), after);
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        EXPECT_EQ(balanceOf(k), after);
        EXPECT_EQ(money(QStringLiteral("SELECT %1 FROM %2 WHERE yw_code = :c").arg(c.before, c.table), {code}), start);
        EXPECT_EQ(money(QStringLiteral("SELECT %1 FROM %2 WHERE yw_code = :c").arg(c.after, c.table), {code}), after);
        // Saving again without a change books nothing more.
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(balanceOf(k), after);
        press(*f.cb_close);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ywcode, storedCode(k));
}

TEST_P(CardRechargeTest, RefusedRechargesStoreNothingAndKeepTheForm)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    struct Case {
        const char* card;
        const char* amount;
        QString message;
    };
    std::vector<Case> cases = {
        {"", "100", QString::fromUtf8(*k.card == 'o' ? "加油卡号'' 字段不能为空!" : "路卡号'' 字段不能为空!")},
        {k.cardValue, "", QStringLiteral("充值金额'' 字段不能为0!")},
        {k.cardValue, "0", QStringLiteral("充值金额'' 字段不能为0!")},
        {"NO-SUCH", "100", QString()},   // a card nobody has
    };
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        auto& dw = *f.dw_master;
        for (const Case& cs : cases) {
            if (*k.handler)
                enter(dw, QString::fromUtf8(k.handler), QStringLiteral("op01"));
            dw.SetItem(1, c.card, rt::Value(QString::fromUtf8(cs.card)));
            type(dw, QStringLiteral("chargeprice"), QString::fromUtf8(cs.amount));
            const QString before = shown(dw, c.before), after = shown(dw, c.after);
            press(*f.cb_update);
            ASSERT_FALSE(rt::testing::shownMessages().empty());
            if (cs.message.isEmpty()) {
                EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
                EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("NO-SUCH")))
                    << rt::testing::lastMessage().text.toStdString();
            } else {
                EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
                EXPECT_EQ(rt::testing::lastMessage().text, cs.message);
            }
            // The information icon, as the inspection form's save messages.
            EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::Information);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), 0);
            EXPECT_EQ(balanceOf(k), QString::fromUtf8(k.start));
            // The form as the clerk left it.
            EXPECT_EQ(item(dw, c.card), QString::fromUtf8(cs.card));
            EXPECT_EQ(shown(dw, c.before), before);
            EXPECT_EQ(shown(dw, c.after), after);
        }
        // Closing: the question, and Yes to it keeps the refused form open.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        rt::Close(&f);
        EXPECT_TRUE(messageTexts().contains(QStringLiteral("保存所做的改变吗?")));
        EXPECT_TRUE(f.isOpen());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

// A negative amount is a correcting entry: it is saved and lowers the
// card's balance by as much.
TEST_P(CardRechargeTest, ANegativeRechargeIsSavedAndLowersTheCard)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    const rt::Decimal start = rt::Decimal::parse(QString::fromUtf8(k.start)).value();
    const QString lowered = (start - rt::Decimal(20)).toString(2);
    QString code;
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        fill(f, k, QStringLiteral("-20"));
        EXPECT_EQ(shown(*f.dw_master, c.after), lowered);
        rt::testing::clearMessages();
        press(*f.cb_update);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("存盘成功!")});
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        press(*f.cb_close);
    });
    EXPECT_EQ(balanceOf(k), lowered);
    EXPECT_EQ(money(QStringLiteral("SELECT chargeprice FROM %1 WHERE yw_code = :c").arg(c.table), {code}),
              QStringLiteral("-20.00"));
    EXPECT_EQ(money(QStringLiteral("SELECT %1 FROM %2 WHERE yw_code = :c").arg(c.after, c.table), {code}), lowered);
}

TEST_P(CardRechargeTest, ChangingTheAmountBooksTheDifferenceAndDeletingTakesItBack)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    const rt::Decimal start = rt::Decimal::parse(QString::fromUtf8(k.start)).value();
    QString code;
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        fill(f, k, QStringLiteral("100"));
        press(*f.cb_update);
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        press(*f.cb_close);
    });
    ASSERT_EQ(balanceOf(k), (start + rt::Decimal(100)).toString(2));
    recharge(k, ask(QStringLiteral("MOD"), code), [&](w_car_card_recharge_form& f) {
        auto& dw = *f.dw_master;
        ASSERT_EQ(dw.RowCount(), 1);
        EXPECT_FALSE(f.uo_dates->visible());
        type(dw, QStringLiteral("chargeprice"), QStringLiteral("80"));
        // Shown against the card without this recharge.
        EXPECT_EQ(shown(dw, c.after), (start + rt::Decimal(80)).toString(2));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        EXPECT_EQ(shown(dw, c.before), start.toString(2));
        EXPECT_EQ(shown(dw, c.after), (start + rt::Decimal(80)).toString(2));
        // Only the remark: the card stays.
        type(dw, QStringLiteral("memo"), QStringLiteral("补录"));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    EXPECT_EQ(balanceOf(k), (start + rt::Decimal(80)).toString(2));

    // The list's delete asks, then gives the card its amount back.
    const QDate today = QDate::currentDate();
    const QString listClass = QString::fromUtf8(k.form).startsWith(QLatin1String("w_car_oilcard"))
                                  ? QStringLiteral("w_car_oilcard_register_list")
                                  : QStringLiteral("w_car_roadcard_charge_list");
    auto* list = openList<vehicles::w_car_record_list>(listClass, today, today);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(keys(*list->dw_report), QStringList{code});
    list->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(balanceOf(k), (start + rt::Decimal(80)).toString(2));
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(balanceOf(k), start.toString(2));
    EXPECT_EQ(list->dw_report->RowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), 0);
}

TEST_P(CardRechargeTest, AFailedCardPostingLeavesNoRecharge)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    const QString cardTable = *k.card == 'o' ? QStringLiteral("ba_car_fuel_card_info") : QStringLiteral("kivu_car_roadcard");
    exec(QStringLiteral("CREATE TRIGGER card_closed BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, '卡已冻结'); END")
             .arg(cardTable));
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        fill(f, k, QStringLiteral("100"));
        const QString before = shown(*f.dw_master, c.before), after = shown(*f.dw_master, c.after);
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("余额失败!\n数据库操作失败，请与系统管理员联系。")))
            << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), 0);
        EXPECT_EQ(shown(*f.dw_master, c.before), before);
        EXPECT_EQ(shown(*f.dw_master, c.after), after);
        // The trouble removed, the same entries save.
        exec(QStringLiteral("DROP TRIGGER card_closed"));
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        press(*f.cb_close);
    });
    EXPECT_EQ(balanceOf(k), (rt::Decimal::parse(QString::fromUtf8(k.start)).value() + rt::Decimal(100)).toString(2));
}

// Another workstation posts to the card while the form is open: a fuel-up
// takes 30.00 off and another recharge adds 20.00. Both stay.
TEST_P(CardRechargeTest, PostingsOfOtherWorkstationsStay)
{
    const Kind k = GetParam();
    const auto& c = columnsOf(k);
    const rt::Decimal start = rt::Decimal::parse(QString::fromUtf8(k.start)).value();
    rt::Transaction other;
    rt::sql::testing::sameDatabase(other, rt::sqlca);
    ASSERT_EQ(other.Connect(), 0);
    const QString post = *k.card == 'o'
                             ? QStringLiteral("UPDATE ba_car_fuel_card_info SET price = price + :d WHERE Fuel_card = :c")
                             : QStringLiteral("UPDATE kivu_car_roadcard SET dq_price = dq_price + :d WHERE code = :c");
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        fill(f, k, QStringLiteral("100"));
        EXPECT_EQ(shown(*f.dw_master, c.before), start.toString(2));
        ASSERT_EQ(other.Execute(post, {rt::Value(rt::Decimal(-30)), rt::Value(QString::fromUtf8(k.cardValue))}), 0);
        ASSERT_EQ(other.Commit(), 0);
        ASSERT_EQ(other.Execute(post, {rt::Value(rt::Decimal(20)), rt::Value(QString::fromUtf8(k.cardValue))}), 0);
        ASSERT_EQ(other.Commit(), 0);
        press(*f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The card as the save found and left it.
        EXPECT_EQ(shown(*f.dw_master, c.before), (start - rt::Decimal(10)).toString(2));
        EXPECT_EQ(shown(*f.dw_master, c.after), (start + rt::Decimal(90)).toString(2));
        press(*f.cb_close);
    });
    EXPECT_EQ(balanceOf(k), (start + rt::Decimal(90)).toString(2));
    other.Disconnect();
}

TEST_P(CardRechargeTest, ShowIsReadOnlyAndClosesWithoutAQuestion)
{
    const Kind k = GetParam();
    QString code;
    recharge(k, ask(QStringLiteral("ADD")), [&](w_car_card_recharge_form& f) {
        fill(f, k, QStringLiteral("10"));
        press(*f.cb_update);
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        press(*f.cb_close);
    });
    const auto answer = recharge(k, ask(QStringLiteral("SHOW"), code), [&](w_car_card_recharge_form& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_FALSE(f.uo_dates->visible());
        EXPECT_FALSE(takesTyping(*f.dw_master, QStringLiteral("chargeprice")));
        rt::testing::clearMessages();
        rt::Close(&f);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ywcode, code);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardRechargeTest, ::testing::ValuesIn(kKinds), [](const auto& info) {
    return std::string(*info.param.card == 'o' ? "FuelCard" : "RoadCard");
});

} // namespace
