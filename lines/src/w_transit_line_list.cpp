/*
 * Lists the transit lines whose dates lie in a chosen range and whose name matches a pattern, and
 * leads from there to adding, changing and deleting them. The searches and refreshes go through
 * wf_retrieve, which reads the range from the two pickers each time and takes just the name
 * pattern from its caller. Adding and changing share wf_open_register, which checks the user's
 * right, opens the register window and refreshes the list from its answer. Deleting first makes
 * sure that no daily schedule names the line.
 */
#include "lines/w_transit_line_list.h"

#include "common.h"
#include "lines/w_transit_line_register.h"

#include "base/export/w_dw_export.h"
#include "base/global_functions.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QDate>

namespace lines {

namespace {

// Turns the picker's text into a date. The text has to match yyyy-MM-dd; otherwise
// QDate::fromString yields an invalid date, which the caller gets as it is.
QDate dayOf(const base::uo_comctl_datetime* picker)
{
    return QDate::fromString(base::gf_getdate(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_transit_line_list::w_transit_line_list() : w_base_template_basic_list(QStringLiteral("w_transit_line_list"))
{
    setTitle(QStringLiteral("线路管理"));
    Resize(4928, 2396);
    dw_report->DataObject(QStringLiteral("dw_transit_line_list"));
    dw_report->Move(5, 368);
    dw_report->Resize(4347, 1716);

    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(2784, 220);
    cb_1->Resize(329, 104);
    cb_1->setTabOrder(50);
    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("线路名称"));
    st_1->Move(1453, 240);
    st_1->Resize(310, 72);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(503, 232);
    uo_1->setWidth(470);
    uo_1->setTabOrder(41);
    uo_2 = new base::uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->Move(973, 232);
    uo_2->setWidth(470);
    uo_2->setTabOrder(51);
    st_4 = new rt::StaticText(this, QStringLiteral("st_4"));
    st_4->setText(QStringLiteral("线路开通日期从"));
    st_4->Move(91, 244);
    st_4->Resize(393, 60);
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setAllowEdit(true);
    // Unsorted, so that 全部, added first, stays ahead of the names that fillLineNames adds after
    // it.
    ddlb_1->setSorted(false);
    ddlb_1->Move(1769, 240);
    ddlb_1->setWidth(763);   // the list drops 376 units
    ddlb_1->setTabOrder(61);
    ddlb_1->AddItem(QStringLiteral("全部"));
    fillLineNames(*ddlb_1);
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->Move(32, 168);
    gb_1->Resize(4873, 188);
    gb_1->setTabOrder(50);

    wf_list_toolbar(QStringLiteral("ue_mod"), QStringLiteral("ue_delete"));

    declare(QStringLiteral("ue_mod"));
    declare(QStringLiteral("ue_delete"));
    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        // The pattern lets through names of whatever text, but the pickers' date range still
        // applies.
        wf_retrieve(QStringLiteral("%"));
    });
    on(QStringLiteral("ue_add"), [this] { wf_open_register(QStringLiteral("ADD"), QString()); });
    on(QStringLiteral("ue_mod"), [this] {
        const long row = dw_report->GetRow();
        // An empty grid has no row to change, so the request ends here without a message.
        if (row < 1 || row > dw_report->RowCount())
            return;
        wf_open_register(QStringLiteral("MOD"), dw_report->GetItemString(row, QStringLiteral("yw_code")));
    });
    on(QStringLiteral("ue_delete"), [this] {
        const long row = dw_report->GetRow();
        if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
            return;
        // The right is checked before the database is asked, so a user without it learns nothing
        // about the line's schedules.
        if (!wf_check_right(QStringLiteral("删除")))
            return;
        // Three values with three uses: yw_code finds the timetable rows to delete, line finds the
        // schedules that block the delete, and line_name serves the messages.
        const QString code = dw_report->GetItemString(row, QStringLiteral("yw_code"));
        const QString line = dw_report->GetItemString(row, QStringLiteral("line"));
        const QString name = dw_report->GetItemString(row, QStringLiteral("line_name"));
        // A line that daily schedules name stays: its schedules would lose
        // their line. The count is asked first; a failed count refuses too.
        long long scheduled = -1;
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE line = :line"),
                                 {rt::Value(line)}, {rt::Into(scheduled)}) != 0) {
            // The reason is taken from the transaction before Rollback runs on that same object,
            // so that the message tells of the failed count.
            const QString why = rt::sql::writeFailedText(rt::sqlca);
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
            return;
        }
        // One schedule row is enough to refuse. With 3 rows the message names the line and the 3,
        // and the delete is not offered.
        if (scheduled > 0) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("线路“%1”已有%2条排班记录，不能删除!").arg(name).arg(scheduled),
                           rt::Icon::Exclamation);
            return;
        }
        if (rt::MessageBox(base::gf_appname(),
                           QStringLiteral("是否确定删除指定记录?\n线路“%1”及其出场时刻表将一并删除。").arg(name),
                           rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
            return;
        // The line and its timetable go in one transaction. A refused delete
        // is undone and said: the row comes back where it stood, nothing
        // half-deleted stays pending in the grid.
        wf_delete_row(row, [this] { wf_retrieve(QStringLiteral("%")); }, [&code] {
            // Tells wf_delete_row whether the timetable rows went: Execute gives 0 on success,
            // also when the line had no such rows. The code is captured by reference, so this must
            // run before the handler returns.
            return rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_transit_line_detail WHERE yw_code = :code"),
                                     {rt::Value(code)}) == 0;
        });
    });
    wf_list_events();
    // The ancestor's 导出 already opens the export dialog on dw_report.
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(e.argLong(1, -1), e.argLong(2, -1)); });
    // The pattern is worked out when the search runs, not here, so it follows what the box holds
    // at that moment.
    wf_condition_search(cb_1, [this] { wf_retrieve(wf_pattern()); });
}

// Builds the name pattern from the box, which may hold a picked entry or typed text. 全部 is turned
// into empty text first, so it acts like a blank box and is not searched for as part of a name.
QString w_transit_line_list::wf_pattern() const
{
    const QString t = trimmedText(*ddlb_1);
    return base::likeContaining(t == QStringLiteral("全部") ? QString() : t);
}

// Passes the day after the second picker's as the upper bound. For a range from 2024-03-01 to
// 2024-03-05 the query gets 2024-03-01 and 2024-03-06, so a time later on the 5th still lies
// before the bound. An invalid date stays invalid through addDays.
long w_transit_line_list::wf_retrieve(const QString& as_line)
{
    const QDate dates = dayOf(uo_1);
    const QDate datee = dayOf(uo_2).addDays(1);
    return dw_report->Retrieve(dates, datee, as_line);
}

// Opens the register for a new line (ADD, with an empty code) or a stored one (MOD, with its
// yw_code, by which the register retrieves). The right asked for follows from the event, so both
// ways pass the same check.
void w_transit_line_list::wf_open_register(const QString& event, const QString& ywcode)
{
    if (!wf_check_right(wf_form_action(event)))
        return;
    base::s_open str_open;
    str_open.s_event = event;
    str_open.ywcode = ywcode;
    rt::OpenWithParm(QStringLiteral("w_transit_line_register"), rt::Parm(str_open), this);
    // Without an s_open in the reply the list keeps its rows and cursor. With one it is read again
    // for all names, whatever the name box holds.
    if (!rt::message().structure<base::s_open>())
        return;
    wf_retrieve(QStringLiteral("%"));
}

void w_transit_line_list::wf_layout(long newwidth, long newheight)
{
    // The resize handler passes -1 for a size the event lacks; both sizes are then taken from the
    // window itself.
    if (newwidth < 0 || newheight < 0) {
        newwidth = WorkSpaceWidth();
        newheight = WorkSpaceHeight();
    }
    gb_1->Resize(int(newwidth) - gb_1->x(), gb_1->height());
    dw_toolbar->Move(0, 0);
    // The toolbar is placed and sized before the grid, whose height is worked out from the
    // toolbar's position and height.
    dw_toolbar->of_resize(int(newwidth) - dw_toolbar->x(), dw_toolbar->height());
    dw_report->Move(5, 368);
    // With a window height of 2000 and a toolbar 150 high at the top, the grid gets 2000 - 0 - 150
    // - 250 = 1600. A window too short for that gives 0 and not a negative height.
    dw_report->Resize(int(newwidth), std::max(0, int(newheight) - dw_toolbar->y() - dw_toolbar->height() - 250));
}

} // namespace lines
