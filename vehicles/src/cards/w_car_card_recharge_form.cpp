/*
 * Saves, changes and deletes card recharges while keeping the card's balance in step. One form
 * class serves fuel and road cards; a RechargeColumns tells it the table and columns, so the SQL
 * and the field handling are shared. While the user types, wf_show_balance previews the balances.
 * On saving, wf_post reads the stored recharge under the save lock and books the difference.
 * Deleting, from this form or from a list, runs through f_delete_recharge, which takes the amount
 * off again in the same transaction.
 */
#include "vehicles/cards/card_recharge.h"

#include "base/register/docno.h"

#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

namespace vehicles {

namespace {

// What a stored recharge booked: its card and amount, read under the
// save's write lock, so no other workstation changes the recharge or its
// card before this unit of work ends. -1 on a database error, 0 when the
// row is gone, 1 read.
int lockStored(const RechargeColumns& c, const rt::Value& xh, QString& card, rt::Decimal& amount)
{
    // A lock not taken leaves its failure on the transaction, as a failed read does.
    if (QString why; !base::f_lock_for_save(&why))
        return -1;
    // Read into a nullable value, so that a stored NULL amount can be told apart and becomes 0.
    rt::Value stored = rt::Value::null(rt::Type::Decimal);
    const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT %1, %2 FROM %3 WHERE xh = :al_xh").arg(c.card, c.amount, c.table),
                                        {xh}, {rt::Into(card), rt::Into(stored)});
    // 100 is the SQL code for no row found, which is kept apart from a real error.
    if (rc == 100)
        return 0;
    if (rc != 0)
        return -1;
    amount = stored.isNull() ? rt::Decimal(0) : stored.toDecimal();
    return 1;
}

} // namespace

// The fields are filled by position: kind, table, card column, card label, then the columns for
// amount, balance before, balance after and date. All but the kind are strings, so two swapped
// entries would still compile and send values to the wrong column.
const RechargeColumns& fuelRecharge()
{
    static const RechargeColumns c{CardKind::Fuel,
                                   QStringLiteral("ba_car_oilcard_Recharge"),
                                   QStringLiteral("oilcode"),
                                   QStringLiteral("加油卡号"),
                                   QStringLiteral("chargeprice"),
                                   QStringLiteral("originalprice"),
                                   QStringLiteral("currentbalance"),
                                   QStringLiteral("originaldate")};
    return c;
}

const RechargeColumns& roadRecharge()
{
    static const RechargeColumns c{CardKind::Road,
                                   QStringLiteral("kivu_car_roadcard_recharge"),
                                   QStringLiteral("roadcode"),
                                   QStringLiteral("路卡号"),
                                   QStringLiteral("chargeprice"),
                                   QStringLiteral("originalprice"),
                                   QStringLiteral("endprice"),
                                   QStringLiteral("chargedate")};
    return c;
}

// Removes one recharge and takes its amount off the card as one transaction: lock and read,
// correct the balance, delete the row, commit. Returns 1 or -1, never 0; each failure goes through
// fail(), which rolls back and shows the reason.
int f_delete_recharge(const RechargeColumns& c, const rt::Value& xh)
{
    auto fail = [](const QString& why) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    };
    if (xh.isNull())
        return fail(QStringLiteral("这条记录还没有存盘"));
    QString card;
    rt::Decimal amount;
    const int rc = lockStored(c, xh, card, amount);
    // The error text is built as an argument, that is before fail() rolls back, so it describes
    // the failed statement and not the rollback.
    if (rc < 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    if (rc == 0)
        return fail(QStringLiteral("这条记录已被删除"));
    QString why;
    // A recharge of 200 is posted as -200. A result of 0 means that the card no longer exists;
    // there is no balance to correct then, and the recharge can still be deleted.
    if (!card.trimmed().isEmpty() && f_post_card_balance(c.kind, card, -amount, nullptr, &why) < 0)
        return fail(why);
    if (rt::sqlca.Execute(QStringLiteral("DELETE FROM %1 WHERE xh = :al_xh").arg(c.table), {xh}) != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    // Any count but 1 means the row is not as expected, and the balance correction above is rolled
    // back with it.
    if (rt::sqlca.SQLNRows != 1)
        return fail(rt::sql::writeFailureText(rt::sql::Failure::Changed));
    if (rt::sqlca.Commit() != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    return 1;
}

w_car_card_recharge_form::w_car_card_recharge_form(const QString& className, const QString& title,
                                                   const base::RegisterProfile& profile, std::vector<Required> required,
                                                   const RechargeColumns& columns)
    : w_car_record_form(className, title, profile, std::move(required), Answer::Key), m_columns(columns)
{
    is_eventdate = m_columns.date;
    ii_save_icon = rt::Icon::Information;   // the save's messages of the inspection and card forms
    ib_reread = true;
    // The card recharged is one of the cards kept, and the clerk who
    // handles the recharge (经办人) one of the users.
    wf_listed_only({QStringLiteral("ddw_car_fuel_card"), QStringLiteral("ddw_car_roadcode"), QStringLiteral("ddw_car_tuser")});
    uo_dates = addDatePicker(QStringLiteral("uo_dates"), m_columns.date, false);

    // In a DataWindow the row still holds the old value while itemchanged runs, so the new text is
    // taken from the event. The value that did not change is passed as null and read from the row.
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == m_columns.card) {
            const QString card = e.argString(2);
            wf_show_balance(&card, nullptr);
        } else if (dwo && dwo->name == m_columns.amount) {
            const QString amount = e.argString(2);
            wf_show_balance(nullptr, &amount);
        }
        return 0;
    });
    // Lets the preview follow the amount while it is being typed. Each such change reads the
    // card's balance from the database again.
    dw_master->on(QStringLiteral("editchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == m_columns.amount) {
            const QString typed = e.argString(2);
            wf_show_balance(nullptr, &typed);
        }
        return 0;
    });
    is_kept = {m_columns.before, m_columns.after};
    // Replaces the inherited click, so that a delete from the form corrects the card's balance
    // too.
    cb_delete->overrideEvent(QStringLiteral("clicked"), [this]() -> long { return wf_delete_recharge(); });
}

// Previews the balance before and after this recharge; a null argument means the value in the row.
// For a stored recharge of 200 on a card that stands at 500, before is 300, and typing 250 gives
// 550 after. The card itself is not changed, and wf_post sets both columns anew when it books.
// When the card's balance cannot be read, both columns are cleared.
void w_car_card_recharge_form::wf_show_balance(const QString* chosenCard, const QString* typedAmount)
{
    const long row = dw_master->GetRow();
    if (row < 1 || wf_showing())
        return;
    const QString card = chosenCard ? *chosenCard : dw_master->GetItemString(row, m_columns.card);
    rt::Decimal balance;
    if (!f_card_balance(m_columns.kind, card, balance)) {
        dw_master->SetItem(row, m_columns.before, rt::Value::null(rt::Type::Decimal));
        dw_master->SetItem(row, m_columns.after, rt::Value::null(rt::Type::Decimal));
        return;
    }
    // A stored recharge of this card is in the balance already.
    if (!isNewRow(*dw_master, row)) {
        // The final true asks for the value as retrieved, not as edited. If another card has been
        // chosen, that card's balance does not contain this recharge and nothing is subtracted.
        const rt::dw::DataStore& ds = dw_master->store();
        if (ds.GetItemString(row, m_columns.card, rt::dw::Buffer::Primary, true) == card) {
            const rt::Value was = ds.GetItemValue(row, m_columns.amount, rt::dw::Buffer::Primary, true);
            if (!was.isNull())
                balance -= was.toDecimal();
        }
    }
    rt::Decimal amount;
    // An amount the field cannot take (refused as it is left) puts nothing
    // on the balance: the one the field still holds counts.
    if (typedAmount && !dw_master->store().holdsTypedText(m_columns.amount, *typedAmount))
        typedAmount = nullptr;
    // Commas are dropped before parsing, so 1,200 counts as 1200; text that is no number yet
    // counts as 0.
    if (typedAmount) {
        QString t = typedAmount->trimmed();
        t.remove(QLatin1Char(','));
        amount = rt::Decimal::parse(t).value_or(rt::Decimal(0));
    } else {
        const rt::Value v = dw_master->GetItemValue(row, m_columns.amount);
        amount = v.isNull() ? rt::Decimal(0) : v.toDecimal();
    }
    dw_master->SetItem(row, m_columns.before, rt::Value(balance));
    dw_master->SetItem(row, m_columns.after, rt::Value(balance + amount));
}

// Books the recharge on its card as part of a save and returns 1 when the save may go on. It does
// not commit, so the balance and the recharge row depend on the same transaction being finished by
// the save.
long w_car_card_recharge_form::wf_post()
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    const QString label = QStringLiteral("充值金额");
    const rt::Value amountValue = dw_master->GetItemValue(row, m_columns.amount);
    const rt::Decimal amount = amountValue.isNull() ? rt::Decimal(0) : amountValue.toDecimal();
    // Only an empty or zero amount is refused: a negative one is a
    // correcting entry that takes the amount off the card.
    if (amount == rt::Decimal(0))
        return wf_refuse(label + QStringLiteral("'' 字段不能为0!"), m_columns.amount);
    const QString card = dw_master->GetItemString(row, m_columns.card);

    QString oldCard;
    rt::Decimal oldAmount;
    const bool isNew = isNewRow(*dw_master, row);
    if (!isNew) {
        // xh is taken as retrieved, and the old card and amount come from the database under the
        // lock. The row's own original values could be outdated if another workstation has changed
        // the recharge since it was read.
        const rt::Value xh = dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
        const int rc = lockStored(m_columns, xh, oldCard, oldAmount);
        if (rc < 0)
            return wf_failed(rt::sql::saveFailedText(rt::sqlca));
        if (rc == 0)
            return wf_failed(QStringLiteral("这条充值记录已被删除,不能修改!"));
        // The card and its amount as they were: nothing to book.
        if (oldCard == card && oldAmount == amount)
            return 1;
    }
    QString why;
    // When the recharge moves to another card, the old card gives up the old amount first. A
    // result of 0, the old card being gone, is passed over here, whereas the new card must exist,
    // hence the stricter test further down.
    if (!isNew && oldCard != card && !oldCard.trimmed().isEmpty()
        && f_post_card_balance(m_columns.kind, oldCard, -oldAmount, nullptr, &why) < 0)
        return wf_failed(why);
    // A new recharge or a changed card books the full amount; the same card books the difference.
    // Going from 200 to 250 on one card posts 50; moving it to another card with 250 posts -200 to
    // the old one and 250 to the new one.
    const rt::Decimal delta = (isNew || oldCard != card) ? amount : amount - oldAmount;
    CardBalance balance;
    if (f_post_card_balance(m_columns.kind, card, delta, &balance, &why) != 1)
        return wf_failed(why);
    // The card as this save found and left it.
    dw_master->SetItem(row, m_columns.before, rt::Value(balance.after - amount));
    dw_master->SetItem(row, m_columns.after, rt::Value(balance.after));
    return 1;
}

// Returns 0 when nothing was attempted, -1 when the delete failed and 1 when it was done.
int w_car_card_recharge_form::wf_delete_recharge()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    const QString key = wf_text(profile().keyColumn);
    if (key.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), profile().emptyKeyText);
        return 0;
    }
    // A new row has no stored xh, so it gets an empty value and ends in the message below.
    const rt::Value xh = isNewRow(*dw_master, row)
                             ? rt::Value()
                             : dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
    if (xh.isNull()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("这条记录还没有存盘，没有可删除的数据"));
        return 0;
    }
    // The question shows yw_code as it stands in the form, while the delete goes by the stored xh.
    // Editing the number therefore does not change which record is removed.
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + key + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    // The reason for a failure has already been shown and the transaction rolled back.
    if (f_delete_recharge(m_columns, xh) != 1)
        return -1;
    rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
    // Posted and not triggered, so ue_add runs after this click has been handled.
    PostEvent(QStringLiteral("ue_add"));
    return 1;
}

namespace {

// Describes a recharge table to the common form: rows are stored under xh, while yw_code serves as
// the visible key, the number column and the answer.
base::RegisterProfile rechargeProfile(const QString& form, const QString& dataObject, const QString& printObject,
                                const QString& table)
{
    base::RegisterProfile p;
    p.dataObject = dataObject;
    p.printObject = printObject;
    p.table = table;
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("yw_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = QStringLiteral("yw_code");
    p.numberForm = form;
    p.answerColumn = QStringLiteral("yw_code");
    return p;
}

} // namespace

// The table name stands both in the profile and in fuelRecharge(). The two must agree, because
// booking and deleting build their SQL from the latter. This form also requires 经办人, which the
// road-card form does not.
w_car_oilcard_register_add::w_car_oilcard_register_add()
    : w_car_card_recharge_form(QStringLiteral("w_car_oilcard_register_add"), QStringLiteral("加油卡充值"),
                               rechargeProfile(QStringLiteral("w_car_oilcard_register_add"),
                                               QStringLiteral("dw_car_oilcard_register_add"),
                                               QStringLiteral("dw_car_oilcard_recharge_print"),
                                               QStringLiteral("ba_car_oilcard_Recharge")),
                               {{QStringLiteral("oilcode"), QStringLiteral("加油卡号")},
                                {QStringLiteral("selfman"), QStringLiteral("经办人")}},
                               fuelRecharge())
{
    Resize(3480, 1100);
}

w_car_roadcard_charge_register::w_car_roadcard_charge_register()
    : w_car_card_recharge_form(QStringLiteral("w_car_roadcard_charge_register"), QStringLiteral("路卡充值"),
                               rechargeProfile(QStringLiteral("w_car_roadcard_charge_register"),
                                               QStringLiteral("dw_car_roadcard_charge_register"),
                                               QStringLiteral("dw_car_roadcard_charge_print"),
                                               QStringLiteral("kivu_car_roadcard_recharge")),
                               {{QStringLiteral("roadcode"), QStringLiteral("路卡号")}}, roadRecharge())
{
    Resize(3480, 1100);
}

} // namespace vehicles
