#pragma once
// Helpers the windows of the lines share.
#include <QString>

#include <functional>

namespace rt {
class DropDownListBox;
class PowerObject;
}
namespace rt::dw {
class DataWindow;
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

} // namespace lines
