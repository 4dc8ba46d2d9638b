/*
 * Shows repair slips for a date range and three typed patterns, and starts the work on them:
 * adding, modifying, picking up a vehicle and deleting. The constructor ties the events to these
 * actions; wf_typed builds the patterns in the order in which wf_retrieve hands them to the grid.
 * Pick-up and delete work on the current row, stop at a slip already taken, and ask for the right
 * only after that.
 */
#include "vehicles/repair/w_car_repair_register_list.h"

#include "vehicles/repair/repairs.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {

const QString kForm = QStringLiteral("w_car_repair_register_list_add");
const QString kPickup = QStringLiteral("w_car_repair_list_return");

} // namespace

w_car_repair_register_list::w_car_repair_register_list()
    : base::w_date_range_list(QStringLiteral("w_car_repair_register_list"), QStringLiteral("车辆维修登记"),
                  QStringLiteral("dw_car_repair_list"), QStringLiteral("ue_modify"), QStringLiteral("送修日期从"),
                  QStringLiteral("取车"), QStringLiteral("ue_return"))
{
    label(QStringLiteral("st_1"), QStringLiteral("维修单号"), 1509, 240, 338);
    sle_1 = edit(QStringLiteral("sle_1"), 1851, 220, 549);
    label(QStringLiteral("st_2"), QStringLiteral("车牌"), 2482, 240, 338);
    sle_2 = edit(QStringLiteral("sle_2"), 2898, 220, 549);
    label(QStringLiteral("st_3"), QStringLiteral("修理厂"), 3502, 236, 338);
    sle_3 = edit(QStringLiteral("sle_3"), 3858, 220, 549);
    on(QStringLiteral("open"), [this] {
        uo_1->of_setformat(QStringLiteral("yyyy-MM-dd"));
        uo_2->of_setformat(QStringLiteral("yyyy-MM-dd"));
    });
    on(QStringLiteral("ue_add"), [this] {
        if (repair::hasRight())
            wf_open_form(kForm, QStringLiteral("ADD"), {});
    });
    on(QStringLiteral("ue_modify"), [this] {
        const long row = dw_report->GetRow();
        // A row below 1 means that no slip is current. It is tested first, so hasRight is not
        // asked when there is nothing to modify.
        if (row < 1 || !repair::hasRight())
            return;
        wf_open_form(kForm, QStringLiteral("MOD"), dw_report->GetItemString(row, QStringLiteral("yw_code")));
    });
    on(QStringLiteral("ue_return"), [this] { wf_return(); });
}

long w_car_repair_register_list::wf_retrieve(const QStringList& patterns)
{
    // A missing pattern becomes "%", so the grid gets its five arguments whatever the length of
    // the list: {"A%"} gives "A%", "%" and "%" after the two dates.
    auto at = [&](int i) { return i < patterns.size() ? patterns[i] : QStringLiteral("%"); };
    return dw_report->Retrieve(wf_dates(), wf_datee(), at(0), at(1), at(2));
}

QStringList w_car_repair_register_list::wf_typed() const
{
    return {wf_pattern(sle_1->text()), wf_pattern(sle_2->text()), wf_pattern(sle_3->text())};
}

void w_car_repair_register_list::wf_return()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return;
    const QString code = dw_report->GetItemString(row, QStringLiteral("yw_code"));
    if (code.isEmpty())
        return;
    // This judges the row as last read. The pick-up window tests the flag again when it loads the
    // slip and once more before it writes.
    if (dw_report->GetItemString(row, QStringLiteral("take")) == QLatin1String("Y")) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该车已回车不允许反复操作！"));
        return;
    }
    if (!repair::hasRight())
        return;
    // The window's answer is not looked at, so the list is read again whether or not a pick-up was
    // saved.
    rt::OpenWithParm(kPickup, rt::Parm(code), this);
    wf_retrieve();
}

void w_car_repair_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return;
    if (dw_report->GetItemString(row, QStringLiteral("take")) == QLatin1String("Y")) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该车已回车不允许删除！"));
        return;
    }
    if (!repair::hasRight())
        return;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // The slip is deleted by its xh, not by the yw_code the forms are opened with; a null xh is
    // passed on as -1.
    const rt::Value xh = dw_report->GetItemValue(row, QStringLiteral("xh"));
    // Deleted or refused, the list shows what is stored; a delete that
    // failed (rolled back) leaves the rows shown as they are, since a read
    // now may fail as the delete did.
    if (repair::deleteSlip(xh.isNull() ? -1 : xh.toLong()) >= 0)
        wf_retrieve();
}

} // namespace vehicles
