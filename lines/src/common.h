#pragma once
// Helpers the windows of the lines share.
#include <QDate>
#include <QString>

#include <functional>

namespace rt {
class CommandButton;
class Control;
class DropDownListBox;
class PowerObject;
}
namespace rt::dw {
class DataWindow;
}
namespace base {
class DateTimeSource;
class w_base_template_basic_list;
class uo_comctl_datetime;
}

namespace lines {

// Appends the distinct line names of kivu_transit_line_main to the box, in
// the order the database returns them.
void fillLineNames(rt::DropDownListBox& box);
// The box holds 全部 and the line names stored now; the text stays.
void refillLineNames(rt::DropDownListBox& box);
QString trimmedText(const rt::DropDownListBox& box);

// What the condition area of the scheduling windows asks for: the picker's
// day and the headers whose line name contains the box's text (全部 or
// nothing: every line).
struct DayQuery {
    QDate day;
    QString pattern;
};
DayQuery conditionQuery(base::uo_comctl_datetime& picker, const rt::DropDownListBox& box);
// Wires that condition area into a scheduling window: 查询 (`button`) and
// the toolbar's 检索 (ue_query) read the headers it asks for, 刷新
// (ue_reset) reads again what was read last (before any read, what the
// area asks for), with the line names stored since in the box; each first
// lets `askSave` settle unsaved work (0 goes on). `read` reads the headers.
void wireDayQuery(base::w_base_template_basic_list& w, rt::CommandButton& button, base::uo_comctl_datetime& picker,
                  rt::DropDownListBox& box, const std::function<long()>& askSave,
                  const std::function<void(const QDate&, const QString&)>& read);
// The close question of a window holding a header grid and a runs grid:
// 0 lets it close, 1 keeps it open. With unsaved changes it asks
// "保存所做的改变吗?": Yes closes only once `save` stored them (1), No
// closes, Cancel stays.
long wf_closequery(rt::PowerObject& w, rt::dw::DataWindow& header, rt::dw::DataWindow& runs, const std::function<int()>& save);

// Stores a header grid and its runs grid in one transaction: commits and
// says "存盘成功!" (1), or rolls both back and says "存盘失败..." (-1).
int saveHeaderAndRuns(rt::dw::DataWindow& header, rt::dw::DataWindow& runs);

// 删除 / 取消 of a scheduling: the whole scheduling of the number of the
// header grid's current row, every line with all its runs. The question
// names the number, the day, the lines and the runs it removes; Yes
// deletes both in one transaction and says "数据删除成功" (1); No deletes
// nothing (0); a refused delete is rolled back and said (-1).
int deleteScheduling(rt::dw::DataWindow& header);

// The layout of a window with a condition box over a header grid (left)
// and its runs grid (right), below the list's toolbar.
void layoutHeaderAndRuns(base::w_base_template_basic_list& w, rt::Control& box, rt::dw::DataWindow& header,
                         rt::dw::DataWindow& runs, long newwidth, long newheight);

} // namespace lines
