#pragma once
// w_scheduling_every_account ("回场登记"): the day's scheduling headers and,
// for the current one, its stored runs with what each earned and used on
// its return to the depot.
//
//   查询 (cb_1)   the headers of uo_1's day whose line name contains ddlb_1's text
//                 (also on opening, and 检索 ue_query); 刷新 ue_reset reads
//                 the headers shown anew and the line names of ddlb_1
//   打印 ue_print the print preview of the runs shown (the headers when
//                 no runs show)
//   entering a header (itemfocuschanged): the stored runs of its line and day;
//                leaving a header whose runs hold typed figures asks first
//   保存 ue_save  stamps the return time of runs whose figures are entered,
//                saves both grids and sets the header's totals from its runs
//   取消 ue_del   deletes the whole scheduling of the current header's number
//   导出          the runs grid
#include "base/register/w_base_template_basic_list.h"

#include <QDate>
#include <QString>

#include <functional>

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

class w_scheduling_every_account : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_scheduling_every_account();

    base::u_dw_grid* dw_detail = nullptr;
    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* dw_2 = nullptr;
    rt::StaticText* st_4 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    QString wf_get_code();
    int wf_save();

private:
    void wf_layout(long newwidth, long newheight);
    void wf_show_runs();
    long m_runsOf = 0;   // the header row whose runs dw_detail holds (0 none)
    // Reads the headers of the day and lines asked for; the runs grid
    // starts empty.
    void wf_query(const QDate& day, const QString& pattern);
};

} // namespace lines
