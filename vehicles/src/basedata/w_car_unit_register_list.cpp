/*
 * Shows the car units (车属单位) in a grid and lets the user maintain them from a toolbar. Each button
 * carries an event name, and the window, set as the toolbar's event target, answers the add,
 * modify and delete events with its own methods. Adding and modifying share one dialog, which is
 * told its mode through an s_open; the grid is read again when that dialog hands an s_open back.
 * Deleting first counts the vehicles that still name the unit.
 */
#include "vehicles/basedata/w_car_unit_register_list.h"

#include "vehicles/basedata/w_car_unit_register.h"
#include "base/register/s_open.h"

#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles::basedata {

w_car_unit_register_list::w_car_unit_register_list()
    : base::w_base_template_basic_list(QStringLiteral("w_car_unit_register_list"))
{
    setTitle(QStringLiteral("车属单位设置"));
    setIcon(QStringLiteral("AppIcon!"));
    dw_report->DataObject(QStringLiteral("dw_car_unit_info"));

    dw_toolbar->on(QStringLiteral("constructor"), [this] {
        dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_edit.bmp"), QStringLiteral("新增"), QStringLiteral("ue_add"), QStringLiteral("新增"));
        dw_toolbar->of_add(QStringLiteral("pics\\modify.bmp"), QStringLiteral("修改"), QStringLiteral("ue_modify"), QStringLiteral("修改"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除"), QStringLiteral("ue_del"), QStringLiteral("删除"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_preview.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), QStringLiteral("检索"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QStringLiteral("刷新"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印"));
        dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QStringLiteral("关闭"));
        // The event names given to of_add above are meant for this window. ue_add, ue_modify and
        // ue_del get their handlers below; a new button needs a handler for its name as well.
        dw_toolbar->igo_event = this;
    });

    on(QStringLiteral("open"), [this] {
        // The transaction has to be set first, because Retrieve() reads through it.
        dw_report->SetTransObject(rt::sqlca);
        dw_report->Retrieve();
    });
    on(QStringLiteral("ue_add"), [this] { wf_add(); });
    on(QStringLiteral("ue_modify"), [this] { wf_modify(); });
    on(QStringLiteral("ue_del"), [this] { wf_delete(); });
    wf_list_events();
}

// Returns 1 after the grid was read again and 0 when the dialog left no s_open. The answer is
// fetched right after OpenWithParm, so this relies on the dialog being closed by the time that
// call returns.
int w_car_unit_register_list::wf_open_entry(const base::s_open& str_open)
{
    rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(str_open), this);
    const auto* str_close = rt::message().structure<base::s_open>();
    if (!str_close)
        return 0;
    dw_report->Retrieve();
    return 1;
}

int w_car_unit_register_list::wf_add()
{
    base::s_open str_open;
    str_open.s_event = QStringLiteral("ADD");
    return wf_open_entry(str_open);
}

int w_car_unit_register_list::wf_modify()
{
    const long row = dw_report->GetRow();
    // Rows count from 1, so 0 means that no row is current.
    if (row < 1 || row > dw_report->RowCount())
        return 0;
    base::s_open str_open;
    str_open.s_event = QStringLiteral("MOD");
    str_open.ywcode = dw_report->GetItemString(row, QStringLiteral("单位编号"));
    return wf_open_entry(str_open);
}

int w_car_unit_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    // Answer 1 is the first button, Yes; any other answer keeps the record.
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo,
                       1) != 1)
        return 0;
    // Vehicles hold their unit by name: a unit they still name stays.
    const QString name = dw_report->GetItemString(row, QStringLiteral("车属单位"));
    QString why;
    // A unit without a name cannot be named by a vehicle, so it counts as 0 without a query. A
    // negative count is a failed query with its reason in why; the unit then stays, as its use is
    // unknown.
    const long long n = name.isEmpty() ? 0 : f_unit_vehicle_count(name, &why);
    if (n < 0) {
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    if (n > 0) {
        rt::MessageBox(QStringLiteral("提示"),
                       QStringLiteral("车属单位 '%1' 还有 %2 辆车辆登记，不能删除!").arg(name).arg(n),
                       rt::Icon::Exclamation);
        return -1;
    }
    // The grid shows what is stored.
    return wf_delete_row(row, [this] { dw_report->Retrieve(); });
}

} // namespace vehicles::basedata
