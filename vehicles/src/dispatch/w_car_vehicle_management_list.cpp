/*
 * Shows the dispatch slips in a grid and lets the user search, add, change, delete and print them.
 * Toolbar buttons raise named events on this window, and the handlers registered in the
 * constructor act on the current row of dw_report. wf_reread and wf_search both load the grid
 * through retrieve, which adds the two picked dates to the patterns they pass. Adding and changing
 * take place in a separate form window, deleting in dispatch::deleteSlip; the grid is loaded again
 * when the form answers or a deletion succeeds.
 */
#include "vehicles/dispatch/w_car_vehicle_management_list.h"

#include "vehicles/dispatch/dispatch.h"
#include "base/register/rights.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicle_state.h"

#include "base/global_functions.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <algorithm>

namespace vehicles {

namespace {

const QString kReturned = QStringLiteral("已回车");
const QString kReturnedNoModify = QStringLiteral("出车单已回车报账，不允许再修改！");
const QString kReturnedNoDelete = QStringLiteral("出车单已回车报账，不允许再删除！");

// "%" + text + "%", "%%" for an empty text.
QString containing(const QString& text)
{
    // Trimming comes first, so a field holding just blanks narrows nothing, and " A12 " becomes
    // "%A12%".
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("%%") : QLatin1Char('%') + t + QLatin1Char('%');
}

// Hands the control back with its own type, so a member can be created, placed and assigned in one
// expression. The default y and h put it on the first condition row.
template <class C> C* placed(C* c, const QString& text, int x, int w, int y = 260, int h = 80)
{
    if (!text.isEmpty())
        c->setText(text);
    c->Move(x, y);
    c->Resize(w, h);
    c->setFont(QStringLiteral("Arial"), -9, 400);
    return c;
}

QDate pickedDate(const base::uo_comctl_datetime* picker)
{
    // Text that is not in this form, an empty one included, gives an invalid QDate, which retrieve
    // passes on as it is.
    return QDate::fromString(base::gf_getdate(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_car_vehicle_management_list::w_car_vehicle_management_list()
    : base::w_base_template_basic_list(QStringLiteral("w_car_vehicle_management_list"))
{
    setTitle(QStringLiteral("车辆出车管理"));
    Resize(5385, 2452);

    gb_1 = placed(new rt::GroupBox(this, QStringLiteral("gb_1")), QStringLiteral("条件检索区"), 23, 5307, 188, 232);
    gb_1->setTextColor(128);   // RGB(128, 0, 0)
    st_5 = placed(new rt::StaticText(this, QStringLiteral("st_5")), QStringLiteral("日期从"), 59, 251);
    uo_1 = placed(new base::uo_comctl_datetime(this, QStringLiteral("uo_1")), QString(), 306, 416);
    uo_2 = placed(new base::uo_comctl_datetime(this, QStringLiteral("uo_2")), QString(), 727, 416);
    st_1 = placed(new rt::StaticText(this, QStringLiteral("st_1")), QStringLiteral("出车状态"), 1152, 306);
    ddlb_1 = placed(new rt::DropDownListBox(this, QStringLiteral("ddlb_1")), QString(), 1486, 425);
    ddlb_1->setAllowEdit(false);
    ddlb_1->setSorted(false);
    // These texts double as search values: wf_search wraps the chosen one in % signs, except 全部,
    // which it compares literally. A text changed here changes what is searched for.
    ddlb_1->setItems({QStringLiteral("全部"), QStringLiteral("未出车"), QStringLiteral("已出车"), kReturned});
    st_2 = placed(new rt::StaticText(this, QStringLiteral("st_2")), QStringLiteral("承运单位"), 1998, 306);
    sle_1 = placed(new rt::SingleLineEdit(this, QStringLiteral("sle_1")), QString(), 2373, 507);
    st_3 = placed(new rt::StaticText(this, QStringLiteral("st_3")), QStringLiteral("车牌"), 2949, 306);
    sle_2 = placed(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), QString(), 3342, 507);
    st_4 = placed(new rt::StaticText(this, QStringLiteral("st_4")), QStringLiteral("驾驶员"), 3899, 306);
    sle_3 = placed(new rt::SingleLineEdit(this, QStringLiteral("sle_3")), QString(), 4251, 507);
    cb_1 = placed(new rt::CommandButton(this, QStringLiteral("cb_1")), QStringLiteral("检索"), 4882, 343, 244, 104);

    for (rt::Control* c : std::initializer_list<rt::Control*>{st_5, uo_1, uo_2, st_1, ddlb_1, st_2, sle_1, st_3, sle_2,
                                                               st_4, sle_3, cb_1})
        wf_condition(c);

    dw_report->DataObject(QStringLiteral("dw_car_vehicle_management_list"));
    dw_report->Move(0, 436);
    dw_report->Resize(5266, 1892);
    dw_report->Modify(QStringLiteral("datawindow.readonly=yes"));

    declare(QStringLiteral("ue_return"));

    dw_toolbar->on(QStringLiteral("constructor"), [this] {
        dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
        // The caption is passed twice. The event name must match the one registered with on(), as
        // it does for ue_add and ue_del below.
        auto add = [this](const char* bmp, const char* text, const char* event) {
            dw_toolbar->of_add(QString::fromUtf8(bmp), QString::fromUtf8(text), QString::fromUtf8(event),
                               QString::fromUtf8(text));
        };
        add("pics\\wtb_edit.bmp", "出车", "ue_add");
        add("pics\\modify.bmp", "修改", "ue_modify");
        add("pics\\wtb_del.bmp", "删除", "ue_del");
        dw_toolbar->of_add();
        add("pics\\wtb_preview.bmp", "检索", "ue_query");
        add("pics\\wtb_refresh.bmp", "刷新", "ue_reset");
        dw_toolbar->of_add();
        add("pics\\wtb_print.bmp", "打印", "ue_print");
        add("pics\\export.bmp", "导出", "ue_daochu");
        dw_toolbar->of_add();
        add("pics\\wtb_close.bmp", "关闭", "ue_close");
        dw_toolbar->igo_event = this;
    });

    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        wf_reread();
    });
    // Missing arguments arrive as -1, which makes layout measure the work space itself.
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1, -1), e.argLong(2, -1)); });
    on(QStringLiteral("ue_add"), [this] { openForm(QStringLiteral("ADD"), QString()); });
    on(QStringLiteral("ue_modify"), [this] {
        // Rows count from 1 and GetRow gives 0 without a current row, so an empty grid ends here
        // quietly.
        const long row = dw_report->GetRow();
        if (row < 1 || row > dw_report->RowCount())
            return;
        if (dw_report->GetItemString(row, QStringLiteral("cc_state")) == kReturned) {
            rt::MessageBox(QStringLiteral("提示"), kReturnedNoModify);
            return;
        }
        openForm(QStringLiteral("MOD"), dw_report->GetItemString(row, QStringLiteral("yw_code")));
    });
    on(QStringLiteral("ue_del"), [this] { wf_delete(); });
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    // SetFilter just stores the expression and Filter applies it, so both calls are needed. This
    // works on the rows already loaded; nothing is read from the database.
    on(QStringLiteral("ue_reset"), [this] {
        dw_report->SetFilter(QString());
        dw_report->Filter();
    });
    on(QStringLiteral("ue_print"),
       [this] { rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this); });
    wf_condition_search(cb_1, [this] { wf_search(); });
}

long w_car_vehicle_management_list::retrieve(const QString& unit, const QString& plate, const QString& driver,
                                             const QString& state)
{
    const QDate from = pickedDate(uo_1);
    const QDate to = pickedDate(uo_2);
    // The end date is moved one day on: 5 March is passed as 6 March. The order of the arguments
    // has to agree with the query of the DataWindow.
    return dw_report->Retrieve(from, to.isValid() ? to.addDays(1) : to, unit, plate, driver, state);
}

// Takes every unit, plate, driver and state, whatever stands in the search fields, but still keeps
// to the picked dates. The reload after a saved form or a deletion comes through here too, not
// through wf_search.
long w_car_vehicle_management_list::wf_reread()
{
    const QString all = QStringLiteral("%");
    return retrieve(all, all, all, all);
}

long w_car_vehicle_management_list::wf_search()
{
    // The state choice narrows the search: 全部 (or none) takes every slip;
    // a slip that no plan marked counts as dispatched until it is returned.
    const QString state = ddlb_1->text().trimmed();
    // With 已回车 chosen the state pattern is "%已回车%"; with nothing chosen, containing turns the
    // empty text into "%%", the same as for 全部.
    return retrieve(containing(sle_1->text()), containing(sle_2->text()), containing(sle_3->text()),
                    state == QStringLiteral("全部") ? QStringLiteral("%%") : containing(state));
}

void w_car_vehicle_management_list::openForm(const QString& event, const QString& code)
{
    if (!base::gf_check_right(QStringLiteral("w_car_vehicle_add_update"), QStringLiteral("打开")))
        return;
    base::s_open str_open;
    str_open.s_event = event;
    str_open.ywcode = code;
    rt::OpenWithParm(QStringLiteral("w_car_vehicle_add_update"), rt::Parm(str_open), this);
    // The form leaves its answer in the shared message object, so it is read straight after the
    // call, before another window can replace it. Without an s_open structure there, the grid
    // stays as it is.
    if (rt::message().structure<base::s_open>())
        wf_reread();
}

// Returns 1 after a deletion, 0 when nothing was done (no row, a returned slip, answer no, missing
// right) and -1 when the deletion failed.
int w_car_vehicle_management_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    const QString code = dw_report->GetItemString(row, QStringLiteral("yw_code"));
    if (dw_report->GetItemString(row, QStringLiteral("cc_state")) == kReturned) {
        rt::MessageBox(QStringLiteral("提示"), kReturnedNoDelete);
        return 0;
    }
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除单号为") + code + QStringLiteral("的记录?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return 0;
    const QString plate = dw_report->GetItemString(row, QStringLiteral("cp"));
    const QString plan = dw_report->GetItemString(row, QStringLiteral("plan_code"));

    // The slip goes whole, with the release of its vehicle and plan.
    QString why;
    // Any result but 1 is a failure. This method neither commits nor rolls back itself, and after
    // a failure the grid is not reloaded.
    if (dispatch::deleteSlip(code, plate, plan, &why) != 1) {
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
    wf_reread();
    return 1;
}

void w_car_vehicle_management_list::layout(long width, long height)
{
    const int w = width < 0 ? WorkSpaceWidth() : int(width);
    const int h = height < 0 ? WorkSpaceHeight() : int(height);
    // On a narrow sheet the condition fields take further rows: the area
    // grows and the grid moves down by as much.
    constexpr int kRowStep = 128;
    // wf_place_conditions gives the number of rows it used. Two rows make extra 128, so gb_1
    // becomes 360 high and the grid starts at 564; with one row extra is 0 and the constructor's
    // 232 and 436 hold.
    const int extra = (wf_place_conditions(0, w - 40, kRowStep) - 1) * kRowStep;
    gb_1->Resize(std::max(0, w - gb_1->x()), 232 + extra);
    dw_toolbar->Move(0, 0);
    dw_toolbar->of_resize(w - dw_toolbar->x(), dw_toolbar->height());
    dw_report->Move(0, 436 + extra);
    // The max keeps the height from turning negative on a very low window.
    dw_report->Resize(w, std::max(0, h - (dw_toolbar->y() + dw_toolbar->height()) - 250 - extra));
}

} // namespace vehicles
