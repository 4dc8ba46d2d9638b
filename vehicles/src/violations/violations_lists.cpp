/*
 * Runs the violation list and, through the same class, the accident list: search fields, opening
 * the entry form, retrieving and deleting. Typed text becomes patterns in wf_typed, and
 * wf_retrieve passes them with the date range to the report.
 */
#include "vehicles/violations/violations_lists.h"
#include "base/register/rights.h"

#include "base/global_functions.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

namespace vehicles {

w_car_illegal_register_list::w_car_illegal_register_list()
    : w_car_illegal_register_list(QStringLiteral("w_car_illegal_register_list"), QStringLiteral("车辆违章登记"),
                                  QStringLiteral("dw_car_illegal_register_list"), QStringLiteral("w_car_illegal_register_add"),
                                  QStringLiteral("违章单号"))
{
}

w_car_accident_register_list::w_car_accident_register_list()
    : w_car_illegal_register_list(QStringLiteral("w_car_accident_register_list"), QStringLiteral("车辆事故登记"),
                                  QStringLiteral("dw_car_accident_register_list"), QStringLiteral("w_car_accident_register_add"),
                                  QStringLiteral("事故单号"))
{
}

// Shared by both lists, which differ only in these arguments.
w_car_illegal_register_list::w_car_illegal_register_list(const QString& className, const QString& title,
                                                         const QString& dataObject, const QString& form,
                                                         const QString& numberCaption)
    : base::w_date_range_list(className, title, dataObject, QStringLiteral("ue_mod"), QStringLiteral("日期从"))
{
    Resize(4946, 2176);
    label(QStringLiteral("st_1"), numberCaption, 1509, 240, 338);
    sle_1 = edit(QStringLiteral("sle_1"), 1851, 220, 549);
    label(QStringLiteral("st_2"), QStringLiteral("车牌"), 2482, 240, 338);
    sle_2 = edit(QStringLiteral("sle_2"), 2898, 220, 549);
    label(QStringLiteral("st_3"), QStringLiteral("驾驶员"), 3502, 236, 338);
    sle_3 = edit(QStringLiteral("sle_3"), 3858, 220, 549);
    dw_report->Move(9, 376);
    dw_report->Resize(4859, 1704);
    // The handlers copy form, because the constructor's reference parameter is gone by the time an
    // event fires.
    on(QStringLiteral("ue_add"), [this, form] { wf_open_form(form, QStringLiteral("ADD"), {}); });
    on(QStringLiteral("ue_mod"), [this, form] {
        const long row = dw_report->GetRow();
        if (row < 1)
            return;
        wf_open_form(form, QStringLiteral("MOD"),
                     dw_report->GetItemString(row, QStringLiteral("yw_code")));
    });
}

// Missing patterns become "%", which matches any text in a LIKE. With one pattern given, only the
// first argument narrows the result.
long w_car_illegal_register_list::wf_retrieve(const QStringList& patterns)
{
    auto at = [&](int i) { return i < patterns.size() ? patterns[i] : QStringLiteral("%"); };
    return dw_report->Retrieve(wf_dates(), wf_datee(), at(0), at(1), at(2));
}

// The order number, plate, driver must match the order in which wf_retrieve hands the patterns on.
QStringList w_car_illegal_register_list::wf_typed() const
{
    return {wf_pattern(sle_1->text()), wf_pattern(sle_2->text()), wf_pattern(sle_3->text())};
}

// The right is checked before the question is asked, so a user without it is never asked to
// confirm. className() makes each list check the right under its own name.
void w_car_illegal_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // The reload is handed over as a callback and gives no patterns of its own.
    wf_delete_row(row, [this] { wf_retrieve(); });
}

} // namespace vehicles
