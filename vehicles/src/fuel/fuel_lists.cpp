/*
 * Shows two date-range lists, one of fuel-up slips and one of fuel cards, each with its own search
 * boxes. wf_typed turns the boxes into patterns, and wf_retrieve passes a list of patterns with
 * the two dates to the report, so both must keep the same order. Adding and changing open the
 * entry form by name, with ADD or MOD and the key of the current row. Deleting asks for a current
 * row, the user's right and a confirmation before it touches data.
 */
#include "vehicles/fuel/fuel_lists.h"
#include "base/register/rights.h"

#include "fuel_common.h"

#include "base/register/s_open.h"

#include "base/global_functions.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"


namespace vehicles {

w_car_gas_register_list::w_car_gas_register_list()
    : base::w_date_range_list(QStringLiteral("w_car_gas_register_list"), QStringLiteral("车辆加油登记"),
                  QStringLiteral("dw_car_gas_register_list"), QStringLiteral("ue_mod"), QStringLiteral("日期从"))
{
    label(QStringLiteral("st_1"), QStringLiteral("单号"), 1509, 240, 338);
    sle_1 = edit(QStringLiteral("sle_1"), 1851, 220, 549);
    label(QStringLiteral("st_2"), QStringLiteral("车牌"), 2482, 240, 338);
    sle_2 = edit(QStringLiteral("sle_2"), 2898, 220, 549);
    label(QStringLiteral("st_3"), QStringLiteral("加油卡号"), 3502, 236, 338);
    sle_3 = edit(QStringLiteral("sle_3"), 3858, 220, 549);
    dw_report->Move(dw_report->x(), 384);
    dw_report->Resize(4439, 1652);
    on(QStringLiteral("ue_add"), [this] { wf_open_form(QStringLiteral("w_car_gas_register_list_add"), QStringLiteral("ADD"), {}); });
    // The event name must be the one handed to the base class in the constructor. The card list
    // uses ue_modify instead.
    on(QStringLiteral("ue_mod"), [this] {
        const long row = dw_report->GetRow();
        if (row < 1)
            return;
        wf_open_form(QStringLiteral("w_car_gas_register_list_add"), QStringLiteral("MOD"),
                     dw_report->GetItemString(row, QStringLiteral("yw_code")));
    });
}

long w_car_gas_register_list::wf_retrieve(const QStringList& patterns)
{
    // A position missing from the patterns falls back to %, the SQL wildcard: a list holding just
    // A1% gives A1%, % and %.
    auto at = [&](int i) { return i < patterns.size() ? patterns[i] : QStringLiteral("%"); };
    return dw_report->Retrieve(wf_dates(), wf_datee(), at(0), at(1), at(2));
}

// Slip number, plate, card number: the order in which wf_retrieve reads them by position.
QStringList w_car_gas_register_list::wf_typed() const
{
    return {wf_pattern(sle_1->text()), wf_pattern(sle_2->text()), wf_pattern(sle_3->text())};
}

// Reloads the list only when deleteSlip answers 1. On a refusal or a failure that function has
// already told the user, and the list stays as it is.
void w_car_gas_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // Through the slip's own delete, so its posting is undone with it.
    if (fuel::deleteSlip(dw_report->GetItemString(row, QStringLiteral("yw_code"))) == 1)
        wf_retrieve();
}

// ---------------------------------------------------------------------------

w_car_fuel_card_list::w_car_fuel_card_list()
    : base::w_date_range_list(QStringLiteral("w_car_fuel_card_list"), QStringLiteral("加油卡管理"),
                  QStringLiteral("dw_car_fuel_card_list"), QStringLiteral("ue_modify"), QStringLiteral("购卡日期从"))
{
    label(QStringLiteral("st_2"), QStringLiteral("加油卡号"), 1509, 240, 338);
    sle_1 = edit(QStringLiteral("sle_1"), 1851, 220, 549);
    label(QStringLiteral("st_3"), QStringLiteral("车牌"), 2482, 240, 338);
    sle_2 = edit(QStringLiteral("sle_2"), 2898, 220, 549);
    dw_report->Move(dw_report->x(), 384);
    dw_report->Resize(4439, 1652);
    on(QStringLiteral("ue_add"), [this] { wf_open_form(QStringLiteral("w_car_fuel_card_add"), QStringLiteral("ADD"), {}); });
    on(QStringLiteral("ue_modify"), [this] {
        const long row = dw_report->GetRow();
        if (row < 1)
            return;
        wf_open_form(QStringLiteral("w_car_fuel_card_add"), QStringLiteral("MOD"),
                     dw_report->GetItemString(row, QStringLiteral("fuel_card")));
    });
}

// Takes two patterns, card number first and plate second, where the slip list takes three.
long w_car_fuel_card_list::wf_retrieve(const QStringList& patterns)
{
    auto at = [&](int i) { return i < patterns.size() ? patterns[i] : QStringLiteral("%"); };
    return dw_report->Retrieve(wf_dates(), wf_datee(), at(0), at(1));
}

QStringList w_car_fuel_card_list::wf_typed() const { return {wf_pattern(sle_1->text()), wf_pattern(sle_2->text())}; }

void w_car_fuel_card_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // Asked before the delete because a card with a balance or with slips naming it must stay. An
    // empty text means the card may go.
    if (const QString refusal = fuel::cardDeleteRefusal(dw_report->GetItemString(row, QStringLiteral("fuel_card")));
        !refusal.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), refusal, rt::Icon::Exclamation);
        return;
    }
    // A slip goes through fuel::deleteSlip because of its posting; a card that passed the check
    // above is removed as a plain row.
    wf_delete_row(row, [this] { wf_retrieve(); });
}

} // namespace vehicles
