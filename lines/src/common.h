#pragma once
// Helpers the windows of the lines share.
#include <QString>

#include <functional>

namespace rt {
class Control;
class DropDownListBox;
class PowerObject;
}
namespace rt::dw {
class DataWindow;
}
namespace vehicles {
class w_base_template_basic_list;
}
namespace base {
class DateTimeSource;
}

namespace lines {

// Appends the distinct line names of kivu_transit_line_main to the box, in
// the order the database returns them.
void fillLineNames(rt::DropDownListBox& box);
QString trimmedText(const rt::DropDownListBox& box);
// The close question of a window holding a header grid and a runs grid:
// 0 lets it close, 1 keeps it open. With unsaved changes it asks
// "保存所做的改变吗?": Yes closes only once `save` stored them (1), No
// closes, Cancel stays.
long wf_closequery(rt::PowerObject& w, rt::dw::DataWindow& header, rt::dw::DataWindow& runs, const std::function<int()>& save);

// Stores a header grid and its runs grid in one transaction: commits and
// says "存盘成功!" (1), or rolls both back and says "存盘失败..." (-1).
// `beforeCommit`, when given, runs inside the transaction after both
// updates; false rolls everything back as a failure.
int saveHeaderAndRuns(rt::dw::DataWindow& header, rt::dw::DataWindow& runs,
                      const std::function<bool()>& beforeCommit = {});

// 删除 / 取消 of a scheduling: the whole scheduling of the number of the
// header grid's current row, every line with all its runs. The question
// names the number, the day, the lines and the runs it removes; Yes
// deletes both in one transaction and says "数据删除成功" (1); No deletes
// nothing (0); a refused delete is rolled back and said (-1).
int deleteScheduling(rt::dw::DataWindow& header);

// The layout of a window with a condition box over a header grid (left)
// and its runs grid (right), below the list's toolbar.
void layoutHeaderAndRuns(vehicles::w_base_template_basic_list& w, rt::Control& box, rt::dw::DataWindow& header,
                         rt::dw::DataWindow& runs, long newwidth, long newheight);

} // namespace lines
