/*
 * Adds a signed amount to the stored balance of a fuel or road card, and reads that balance.
 * Posting updates first, checks that exactly one card was hit and then reads the new balance back.
 * It neither commits nor rolls back, so the caller has to end the transaction.
 */
#include "vehicles/cards/card_balance.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/value.h"

namespace vehicles {

namespace {

struct CardTable {
    const char* update;
    const char* select;
    const char* name;
};

// Both statements count a NULL balance as 0: without that, NULL + 100 would stay NULL and the
// first recharge would be lost.
const CardTable& tableOf(CardKind kind)
{
    static const CardTable fuel{
        "UPDATE ba_car_fuel_card_info SET price = COALESCE(price, 0) + :ad_amount WHERE Fuel_card = :as_card",
        "SELECT COALESCE(price, 0) FROM ba_car_fuel_card_info WHERE Fuel_card = :as_card", "加油卡"};
    static const CardTable road{
        "UPDATE kivu_car_roadcard SET dq_price = COALESCE(dq_price, 0) + :ad_amount WHERE code = :as_card",
        "SELECT COALESCE(dq_price, 0) FROM kivu_car_roadcard WHERE code = :as_card", "路卡"};
    return kind == CardKind::Fuel ? fuel : road;
}

void say(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

} // namespace

// Returns 1 when booked, 0 when the number is blank or fits no card, and -1 on a database error or
// a number held by several cards. In that last case the rows are already changed, so the caller
// must roll back.
int f_post_card_balance(CardKind kind, const QString& card, const rt::Decimal& amount, CardBalance* balance,
                        QString* why)
{
    const CardTable& t = tableOf(kind);
    const QString name = QString::fromUtf8(t.name);
    if (card.trimmed().isEmpty()) {
        say(why, QStringLiteral("没有%1号信息,不能修改%1余额!").arg(name));
        return 0;
    }
    if (rt::sqlca.Execute(QString::fromUtf8(t.update), {rt::Value(amount), rt::Value(card)}) != 0) {
        say(why, QStringLiteral("修改%1余额失败!\n%2").arg(name, rt::sql::writeFailedText(rt::sqlca)));
        return -1;
    }
    if (rt::sqlca.SQLNRows == 0) {
        say(why, QStringLiteral("%1 '%2' 不存在,请检查%1号!").arg(name, card));
        return 0;
    }
    if (rt::sqlca.SQLNRows != 1) {
        say(why, QStringLiteral("%1号 '%2' 不唯一,请检查%1信息!").arg(name, card));
        return -1;
    }
    rt::Value after = rt::Value::null(rt::Type::Decimal);
    if (rt::sqlca.SelectInto(QString::fromUtf8(t.select), {rt::Value(card)}, {rt::Into(after)}) != 0) {
        say(why, QStringLiteral("读取%1余额失败!\n%2").arg(name, rt::sql::writeFailedText(rt::sqlca)));
        return -1;
    }
    // The old balance is worked backwards: 150 after a posting of 50 gives 100 before.
    if (balance) {
        balance->after = after.isNull() ? rt::Decimal(0) : after.toDecimal();
        balance->before = balance->after - amount;
    }
    return 1;
}

// On false, for a blank number or a failed read, balance keeps the value it came with.
bool f_card_balance(CardKind kind, const QString& card, rt::Decimal& balance)
{
    if (card.trimmed().isEmpty())
        return false;
    rt::Value v = rt::Value::null(rt::Type::Decimal);
    if (rt::sqlca.SelectInto(QString::fromUtf8(tableOf(kind).select), {rt::Value(card)}, {rt::Into(v)}) != 0)
        return false;
    balance = v.isNull() ? rt::Decimal(0) : v.toDecimal();
    return true;
}

} // namespace vehicles
