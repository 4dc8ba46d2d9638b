// The save, the posting and the delete of a fuel-up slip. The slip, the
// card balance and the payable always change together: every statement of
// a save or delete runs in the one unit of work of sqlca, which is
// committed at the end or rolled back as a whole.
#include "vehicles/fuel/w_car_gas_register_add.h"
#include "base/register/rights.h"

#include "fuel_common.h"
#include "base/register/docno.h"

#include "vehicles/cards/card_balance.h"

#include "base/globals.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

namespace vehicles {

namespace fuel {

QString cardDeleteRefusal(const QString& card)
{
    QString balance;
    long long holds = 0, slips = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT printf('%.2f', COALESCE(price, 0)), CASE WHEN COALESCE(price, 0) <> 0 "
                                            "THEN 1 ELSE 0 END FROM ba_car_fuel_card_info WHERE Fuel_card = :as_card"),
                             {rt::Value(card)}, {rt::Into(balance), rt::Into(holds)}) < 0 ||
        rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register WHERE gas_code = :as_card"),
                             {rt::Value(card)}, {rt::Into(slips)}) != 0)
        return QStringLiteral("无法读取加油卡 '%1' 的余额和加油记录，不能删除!\n%2").arg(card, rt::sql::writeFailedText(rt::sqlca));
    if (holds != 0)
        return QStringLiteral("加油卡 '%1' 还有余额 %2，不能删除!").arg(card, balance);
    if (slips > 0)
        return QStringLiteral("加油卡 '%1' 已有 %2 条加油记录，不能删除!").arg(card).arg(slips);
    return QString();
}

QString cardOfVehicle(const QString& plate)
{
    QString card;
    const rt::Values args{rt::Value(plate)};
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE oil_car = :as_cp"), args,
                             {rt::Into(n)}) != 0 || n != 1)
        return QString();
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT Fuel_card FROM ba_car_fuel_card_info WHERE oil_car = :as_cp"), args,
                             {rt::Into(card)}) != 0)
        return QString();
    return card;
}

long long settledPayables(const QString& ywcode)
{
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code = :as_code "
                                            "AND settlementtype <> :as_onaccount AND billtype = :as_billtype"),
                             {rt::Value(ywcode), rt::Value(kOnAccount), rt::Value(kBillType)}, {rt::Into(n)}) != 0)
        return -1;
    return n;
}

} // namespace fuel

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kSettled = QStringLiteral("已结账不允许修改,如须修改，请先更改账务信息！");

// What the stored slip had posted: its kind, card and amount.
struct Posting {
    bool stored = false;
    QString kind;
    QString card;
    rt::Decimal amount;
};

// -1 when the read fails.
int storedPosting(const QString& ywcode, Posting& p)
{
    QString kind, card;
    rt::Value amount = rt::Value::null(rt::Type::Decimal);
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT settlekind, gas_code, price FROM kivu_car_gas_register WHERE yw_code = :as_code"),
        {rt::Value(ywcode)}, {rt::Into(kind), rt::Into(card), rt::Into(amount)});
    if (rc == 100)
        return 0;
    if (rc != 0)
        return -1;
    p.stored = true;
    p.kind = kind;
    p.card = card;
    p.amount = amount.isNull() ? rt::Decimal(0) : amount.toDecimal();
    return 0;
}

// Moves `amount` onto the card (a negative amount takes it off): 1 when
// exactly one card took it, 0 when no card has the number, -1 on a database
// error or several cards under the number.
int addToCard(const QString& card, const rt::Decimal& amount)
{
    return f_post_card_balance(CardKind::Fuel, card, amount);
}

// Removes the open payables of a slip; settled fuel payables stay. -1 on error.
int removeOpenPayables(const QString& ywcode)
{
    // Only the slip's own open fuel payables: another register's payable
    // that happens to carry the same number stays.
    return rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_ysgl_payable_main WHERE yw_code = :as_code AND "
                                            "COALESCE(billtype, '') = :as_billtype AND "
                                            "COALESCE(settlementtype, :as_onaccount) = :as_onaccount"),
                             {rt::Value(ywcode), rt::Value(fuel::kBillType), rt::Value(fuel::kOnAccount)}) < 0
               ? -1
               : 0;
}

// A card payment that would take the card below zero is saved only when
// the clerk says so, told the balance that would remain: 1 go on, 0 the
// clerk answered 否.
int confirmOverdraft(const rt::dw::DataWindow& dw, long row, const QString& ywcode, bool isNew)
{
    if (dw.GetItemString(row, QStringLiteral("settlekind")) != fuel::kCardPayment)
        return 1;
    const QString card = dw.GetItemString(row, QStringLiteral("gas_code"));
    rt::Decimal balance;
    // A card that cannot be read is refused by the posting, with its reason.
    if (!f_card_balance(CardKind::Fuel, card, balance))
        return 1;
    // What this slip took off the same card before comes back first.
    Posting before;
    if (!isNew && storedPosting(ywcode, before) == 0 && before.stored && before.kind == fuel::kCardPayment &&
        before.card == card)
        balance = balance + before.amount;
    const rt::Value price = dw.GetItemValue(row, QStringLiteral("price"));
    const rt::Decimal amount = price.isNull() ? rt::Decimal(0) : price.toDecimal();
    const rt::Decimal left = balance - amount;
    if (left.sign() >= 0)
        return 1;
    const QString question = QStringLiteral("加油卡 '%1' 的余额为 %2，本次加油 %3 后余额将为 %4。\n确定要保存吗?")
                                 .arg(card, balance.toString(2), amount.toString(2), left.toString(2));
    return rt::MessageBox(QStringLiteral("提示"), question, rt::Icon::Question, rt::Buttons::YesNo, 2) == 1 ? 1 : 0;
}

// `on`: a control of the slip's form, where a slip another workstation
// changed meanwhile can be read again (base::f_save_failed).
void failed(const QString& why, rt::Control* on = nullptr)
{
    rt::sqlca.Rollback();
    base::f_save_failed(on, QStringLiteral("存盘失败..."), rt::Icon::StopSign, why);
}

} // namespace

namespace fuel {

int deleteSlip(const QString& key)
{
    auto fail = [](const QString& text) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(text), rt::Icon::StopSign);
        return -1;
    };
    Posting before;
    if (storedPosting(key, before) < 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    if (removeOpenPayables(key) < 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    const long long settled = settledPayables(key);
    if (settled < 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    if (settled > 0) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("已结账不允许删除,如须删除，请先更改账务信息！"),
                       rt::Icon::StopSign);
        return 0;
    }
    // The card gets back what the slip took off it.
    if (before.stored && before.kind == kCardPayment && !before.card.trimmed().isEmpty()
        && addToCard(before.card, before.amount) < 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    const int rc = rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_car_gas_register WHERE yw_code = :as_code"),
                                     {rt::Value(key)});
    if (rc != 0 || rt::sqlca.SQLNRows < 1)
        return fail(rc == 0 ? rt::sql::writeFailureText(rt::sql::Failure::Changed) : rt::sql::writeFailedText(rt::sqlca));
    if (rt::sqlca.Commit() != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    return 1;
}

} // namespace fuel

int w_car_gas_register_form::wf_save()
{
    // A refused text is told and the save waits for it to be mended: the
    // checks below would read the value held before.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The pickers' dates belong to the record before it is asked whether
    // anything changed: a date picked there is a change.
    if (wf_setdate() == -1)
        return -1;
    if (dw_master->DeletedCount() + dw_master->ModifiedCount() < 1) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    if (!wf_save_start())
        return -1;
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("yw_code")))) {
        const QString code = wf_get_code();
        if (code.isEmpty())
            return -1;
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    }
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("cp"))))
        return wf_refuse_empty(row, QStringLiteral("cp"), QStringLiteral("车牌"));
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("gas_station"))))
        return wf_refuse_empty(row, QStringLiteral("gas_station"), QStringLiteral("加油站"));
    // A card payment needs the card it is taken off.
    if (dw_master->GetItemString(row, QStringLiteral("settlekind")) == fuel::kCardPayment
        && isBlank(dw_master->GetItemValue(row, QStringLiteral("gas_code"))))
        return wf_refuse_empty(row, QStringLiteral("gas_code"), QStringLiteral("加油卡号"));
    QString ywcode = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    const long long settled = fuel::settledPayables(ywcode);
    if (settled < 0) {
        failed(QStringLiteral("读取账务信息失败!\n") + rt::sql::failedText(rt::sqlca));
        return -1;
    }
    if (settled > 0) {
        rt::MessageBox(QStringLiteral("提示"), kSettled, rt::Icon::StopSign);
        return -1;
    }
    // Asked before the save takes the write lock, so no other desk waits
    // on the answer.
    if (confirmOverdraft(*dw_master, row, ywcode, rt::dw::isNewRow(*dw_master, row)) != 1) {
        rt::sqlca.Rollback();
        return 0;
    }

    // A new slip takes its number for good here, under the write lock: a
    // number another desk drew in the same second is drawn again, and the
    // form shows the number that was stored. A save that fails puts the
    // shown number back.
    const bool isNew = rt::dw::isNewRow(*dw_master, row);
    base::NumberTaken renumbered;
    if (isNew) {
        QString why;
        if (!base::f_take_number(*dw_master, row, QStringLiteral("yw_code"), QStringLiteral("w_car_gas_register_add"), {},
                                 &why, &renumbered)) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), why.isEmpty() ? QStringLiteral("不能生成单号!") : why,
                           rt::Icon::StopSign);
            return -1;
        }
        ywcode = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    }

    // What an earlier save of this slip took off a card comes back first.
    Posting before;
    if (!isNew && storedPosting(ywcode, before) < 0) {
        failed(rt::sql::saveFailedText(rt::sqlca));
        return -1;
    }
    if (removeOpenPayables(ywcode) < 0) {
        failed(rt::sql::saveFailedText(rt::sqlca));
        return -1;
    }
    // Settled by another workstation since the check: the write lock is
    // held now, so this count is final.
    if (fuel::settledPayables(ywcode) != 0) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), kSettled, rt::Icon::StopSign);
        return -1;
    }
    if (before.stored && before.kind == fuel::kCardPayment && !before.card.trimmed().isEmpty()
        && addToCard(before.card, before.amount) < 0) {
        failed(rt::sql::saveFailedText(rt::sqlca));
        return -1;
    }
    if (dw_master->Update(true, false) != 1) {
        failed(rt::sql::saveFailedText(rt::sqlca), dw_master);
        return -1;
    }
    is_post_error.clear();
    if (TriggerEvent(QStringLiteral("ue_update")) != 1) {
        failed(is_post_error.isEmpty() ? rt::sql::saveFailedText(rt::sqlca) : is_post_error);
        return -1;
    }
    if (rt::sqlca.Commit() != 0) {
        failed(rt::sql::saveFailedText(rt::sqlca));
        return -1;
    }
    renumbered.keep();
    dw_master->ResetUpdate();
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    wf_refresh(ywcode);
    return 1;
}

long w_car_gas_register_form::wf_post()
{
    const long row = dw_master->GetRow();
    if (row < 1) {
        is_post_error = QStringLiteral("请检查输入是否正确!");
        return -1;
    }
    const QString card = dw_master->GetItemString(row, QStringLiteral("gas_code"));
    const rt::Value amount = dw_master->GetItemValue(row, QStringLiteral("price"));
    const rt::Value kind = dw_master->GetItemValue(row, QStringLiteral("settlekind"));
    if (!kind.isNull() && kind.toString() == fuel::kCardPayment) {
        // An empty amount takes nothing off the card.
        const rt::Decimal taken = amount.isNull() ? rt::Decimal(0) : amount.toDecimal();
        const int rc = addToCard(card, -taken);
        if (rc == 1)
            return 1;
        if (rc == 0)
            is_post_error = QStringLiteral("加油卡 '%1' 不存在,请检查加油卡号!").arg(card);
        else if (rt::sqlca.SQLCode == 0)
            is_post_error = QStringLiteral("加油卡号 '%1' 不唯一,请检查加油卡信息!").arg(card);
        else
            is_post_error = QStringLiteral("修改加油卡余额失败!\n") + rt::sql::saveFailedText(rt::sqlca);
        return -1;
    }
    const QString ywcode = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    if (removeOpenPayables(ywcode) < 0) {
        is_post_error = rt::sql::saveFailedText(rt::sqlca);
        return -1;
    }
    const rt::Value total = amount.isNull() ? rt::Value::null(rt::Type::Decimal) : rt::Value(amount.toDecimal());
    const int rc = rt::sqlca.Execute(
        QStringLiteral("INSERT INTO kivu_ysgl_payable_main (yw_code, yw_date, company, cp, 应付金额, 已付金额, "
                       "未付金额, 本次金额, settlekind, billtype, salesman, settlementtype, human) VALUES "
                       "(:as_code, :adt_date, :as_company, :as_cp, :ad_total, 0.00, :ad_total2, 0.00, :as_kind, "
                       ":as_billtype, :as_user, :as_onaccount, :as_user2)"),
        {rt::Value(ywcode), dw_master->GetItemValue(row, QStringLiteral("yw_date")),
         dw_master->GetItemValue(row, QStringLiteral("gas_station")), dw_master->GetItemValue(row, QStringLiteral("cp")),
         total, total, kind.isNull() ? rt::Value(QString()) : kind, rt::Value(fuel::kBillType), rt::Value(gs_userid),
         rt::Value(fuel::kOnAccount), rt::Value(gs_userid)});
    if (rc != 0) {
        is_post_error = QStringLiteral("写入应付账款失败!\n") + rt::sql::saveFailedText(rt::sqlca);
        return -1;
    }
    return 1;
}

int w_car_gas_register_form::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    const QString key = row > 0 ? dw_master->GetItemString(row, QStringLiteral("yw_code")) : QString();
    if (key.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("单号为空不能删除"));
        return -1;
    }
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return -1;
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + key + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    const int rc = fuel::deleteSlip(key);
    if (rc != 1)
        return -1;
    rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
    PostEvent(QStringLiteral("ue_add"));
    return 1;
}

} // namespace vehicles
