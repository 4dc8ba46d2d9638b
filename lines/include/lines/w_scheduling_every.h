#pragma once
// w_scheduling_every ("排班管理"): a day's scheduling of the transit lines.
//
//   dw_report  dw_scheduling_every_main: the headers, one per line and day
//   dw_detail  dw_scheduling_every_detail: the runs of the current header
//
//   opening       both grids start empty; nothing is read until 查询
//   查询 (cb_1)   the headers of uo_1's day whose line name contains ddlb_1's text
//                 (and 检索 ue_query); 刷新 ue_reset reads the headers shown
//                 anew and the line names of ddlb_1
//   新增 ue_add   the dialog w_scheduling_every_tip; one header per chosen line
//                 with one new number, unless the day is already scheduled
//   entering a header (itemfocuschanged): its stored runs, or one new run
//                 per available vehicle ("可用") of its line
//   ue_addrow     a run by hand, from the runs grid's menu (新增); the
//                 menu's 删除 sends ue_delrow, which the window does not
//                 answer: it removes nothing
//   保存 ue_save  headers and runs in one transaction
//   删除 ue_del   the whole scheduling of the current header's number
//   导出          the runs grid
#include "base/register/w_base_template_basic_list.h"

#include <QDate>
#include <QString>

#include <functional>

#include <QStringList>

namespace rt {
class CommandButton;
class DropDownListBox;
class GroupBox;
class StaticText;
}
namespace base {
class uo_comctl_datetime;
}

namespace lines {

class w_scheduling_every : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_scheduling_every();

    base::u_dw_grid* dw_detail = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::StaticText* st_4 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* dw_2 = nullptr;      // today's date and weekday
    rt::dw::DataWindow* dw_print = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    QString wf_get_code();
    // 1 stored, 0 nothing to do, -1 failed (rolled back, said).
    int wf_save();
    // Shows the runs of the current header: stored ones, or generated.
    void wf_show_runs();
    // The text of dw_2: the server's date "yyyy年MM月dd日" and the weekday.
    static QString wf_today();

private:
    void wf_layout(long newwidth, long newheight);
    void wf_refresh_linetime();
    void wf_fill_from_timetable(long row, const QDateTime& picked);

    // The runs as they were shown (generated or read), to tell the clerk's
    // work from what the window made.
    QStringList wf_runs_snapshot() const;
    QStringList m_pristine;
    long m_runsOf = 0;   // the header row whose runs dw_detail holds (0 none)
    // Reads the headers of the day and lines asked for; the runs grid
    // starts empty.
    void wf_query(const QDate& day, const QString& pattern);
};

} // namespace lines
