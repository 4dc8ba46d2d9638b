/*
 * Provides the list windows for fuel-card recharges, road cards and road-card recharges. Each
 * passes its names, titles and columns to a common list base and adds its own delete, which begins
 * with wf_confirmed_row() and stops when that gives no row. Recharges are deleted through
 * f_delete_recharge, which also corrects the card's balance; a road card is deleted as a plain row
 * once it is known to have no recharges.
 */
#include "vehicles/cards/card_lists.h"

#include "vehicles/cards/card_recharge.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

namespace vehicles {

w_car_oilcard_register_list::w_car_oilcard_register_list()
    : w_car_record_list({QStringLiteral("w_car_oilcard_register_list"), QStringLiteral("加油卡充值管理"),
                         QStringLiteral("dw_car_oilcard_register_list"), QStringLiteral("w_car_oilcard_register_add"),
                         QStringLiteral("ue_modify"), QStringLiteral("充值日期从"), QStringLiteral("yw_code"),
                         {QStringLiteral("充值单号"), QStringLiteral("加油卡号"), QStringLiteral("经办人")}})
{
}

void w_car_oilcard_register_list::wf_delete()
{
    // f_delete_recharge commits or rolls back and reports a failure itself, so no message is
    // needed here.
    const long row = wf_confirmed_row();
    if (row < 1)
        return;
    // Through the recharge's own delete, so its card gives the amount back;
    // a delete refused (rolled back) leaves the rows shown as they are.
    if (f_delete_recharge(fuelRecharge(), dw_report->GetItemValue(row, QStringLiteral("xh"))) == 1)
        wf_retrieve();
}

w_car_roadcard_list::w_car_roadcard_list()
    : w_car_record_list({QStringLiteral("w_car_roadcard_list"), QStringLiteral("路卡管理"),
                         QStringLiteral("dw_car_roadcard_list"), QStringLiteral("w_car_roadcard_register"),
                         QStringLiteral("ue_modify"), QStringLiteral("购卡日期从"), QStringLiteral("code"),
                         {QStringLiteral("路卡号"), QStringLiteral("车牌")}})
{
    Resize(4430, 2380);
    dw_report->Resize(4340, 1900);
}

void w_car_roadcard_list::wf_delete()
{
    const long row = wf_confirmed_row();
    if (row < 1)
        return;
    // A card with recharges keeps them findable: it stays.
    long long n = 0;
    // n starts at 0, so a failed count has to end the delete here: going on would look like a card
    // without recharges.
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_roadcard_recharge WHERE roadcode = :as_code"),
                             {dw_report->GetItemValue(row, QStringLiteral("code"))}, {rt::Into(n)}) != 0) {
        wf_delete_failed(rt::sql::writeFailedText(rt::sqlca));
        return;
    }
    if (n > 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该路卡已有充值记录,不能删除!"), rt::Icon::Exclamation);
        return;
    }
    wf_delete_row(row, [this] { wf_retrieve(); });
}

w_car_roadcard_charge_list::w_car_roadcard_charge_list()
    : w_car_record_list({QStringLiteral("w_car_roadcard_charge_list"), QStringLiteral("路卡充值管理"),
                         QStringLiteral("dw_car_roadcard_charge_list"), QStringLiteral("w_car_roadcard_charge_register"),
                         QStringLiteral("ue_modify"), QStringLiteral("充值日期从"), QStringLiteral("yw_code"),
                         {QStringLiteral("充值单号"), QStringLiteral("路卡号"), QStringLiteral("经办人")}})
{
}

void w_car_roadcard_charge_list::wf_delete()
{
    const long row = wf_confirmed_row();
    if (row < 1)
        return;
    // roadRecharge() directs the correction to the road card's balance: deleting a recharge of 200
    // from a card that stands at 500 leaves 300.
    if (f_delete_recharge(roadRecharge(), dw_report->GetItemValue(row, QStringLiteral("xh"))) == 1)
        wf_retrieve();
}

} // namespace vehicles
