/*
 * Applies signed quantity changes to stock that is kept twice: 当前数量 in the part file
 * ba_car_partinfo_list and kcl in kivu_car_part_stock. A batch goes entry by entry through the
 * single post, which changes the part file first and then calls postMirror. All statements run on
 * the shared rt::sqlca and nothing here commits or rolls back, so the caller ends the transaction.
 * That matters after a false as well, since earlier entries or the first of the two updates may
 * already have been executed.
 */
#include "partstock/posting.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"

namespace partstock {

namespace {

bool exec(const QString& sql, const rt::Values& args) { return rt::sqlca.Execute(sql, args) == 0 && rt::sqlca.SQLCode == 0; }

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool post(const QString& pjbm, const QString& gg, const rt::Decimal& delta, QString* why)
{
    // A zero change succeeds without a statement, so the part code is not checked either.
    if (delta.isZero())
        return true;
    if (!exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 当前数量 = COALESCE(当前数量, 0) + :q WHERE 配件编码 = :b"),
              {rt::Value(delta), rt::Value(pjbm)}))
        return fail(why, rt::sql::writeFailedText(rt::sqlca));
    // An UPDATE that matches no row is no SQL error; only the row count shows that the code is
    // unknown.
    if (rt::sqlca.SQLNRows != 1)
        return fail(why, QStringLiteral("配件 '%1' 不在配件档案中!").arg(pjbm));
    return postMirror(pjbm, gg, delta, why);
}

bool postMirror(const QString& pjbm, const QString& gg, const rt::Decimal& delta, QString* why)
{
    if (delta.isZero())
        return true;
    if (!exec(QStringLiteral("UPDATE kivu_car_part_stock SET kcl = COALESCE(kcl, 0) + :q "
                             "WHERE pjbm = :b AND COALESCE(gg, '') = COALESCE(:g, '')"),
              {rt::Value(delta), rt::Value(pjbm), rt::Value(gg)}))
        return fail(why, rt::sql::writeFailedText(rt::sqlca));
    // The first movement of this code and gg creates the mirror row with the change itself as its
    // stock: a delta of 5 gives kcl 5.
    if (rt::sqlca.SQLNRows == 0
        && !exec(QStringLiteral("INSERT INTO kivu_car_part_stock (pjbm, pjmc, gg, cx, kcl, pjjj, dw) "
                                "SELECT 配件编码, 配件名称, :g, 所属车型, :q, 进货单价, 单位 FROM ba_car_partinfo_list "
                                "WHERE 配件编码 = :b"),
                 {rt::Value(gg), rt::Value(delta), rt::Value(pjbm)}))
        return fail(why, rt::sql::writeFailedText(rt::sqlca));
    return true;
}

bool post(const Quantities& change, int sign, QString* why)
{
    // Stops at the first entry that fails, with its reason in why. A quantity of 3 posts -3 under
    // sign -1, and 3 under a sign of zero or more.
    for (const auto& [key, qty] : change)
        if (!post(key.first, key.second, sign < 0 ? -qty : qty, why))
            return false;
    return true;
}

Quantities difference(const Quantities& after, const Quantities& before)
{
    // With after {A: 5} and before {A: 3, B: 2} the result is A: 2 and B: -2. Keys with equal
    // quantities stay in as zeros, which post skips.
    Quantities change = after;
    for (const auto& [key, qty] : before)
        change[key] -= qty;
    return change;
}

PartRead readPart(const QString& code, PartCard& part)
{
    // Cleared before anything else, so that a failed read cannot leave the data of the previous
    // part in the card.
    part = PartCard{};
    auto unknown = [&part] {
        part.price = rt::Value(rt::Decimal(0));
        part.stock = rt::Value(rt::Decimal(0));
        return PartRead::Unknown;
    };
    if (code.isEmpty())
        return unknown();
    QString name, spec, unit, model;
    rt::Value price = rt::Value::null(rt::Type::Decimal), stock = rt::Value::null(rt::Type::Decimal);
    const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT 配件名称, 配件规格, 单位, 所属车型, 进货单价, 当前数量 "
                                                       "FROM ba_car_partinfo_list WHERE 配件编码 = :as_code"),
                                        {rt::Value(code)},
                                        {rt::Into(name), rt::Into(spec), rt::Into(unit), rt::Into(model), rt::Into(price),
                                         rt::Into(stock)});
    // 100 is the code for no row found. It is told apart from a real error, which returns NotRead
    // with the card left blank instead of price and stock set to 0.
    if (rc == 100)
        return unknown();
    if (rc != 0)
        return PartRead::NotRead;
    part.name = name;
    part.spec = spec;
    part.unit = unit;
    part.model = model;
    part.price = price;
    part.stock = stock;
    return PartRead::Found;
}

} // namespace partstock
