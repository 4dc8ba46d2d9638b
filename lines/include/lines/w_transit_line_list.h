#pragma once
// w_transit_line_list ("线路管理"): the transit lines opened within a date
// range, optionally narrowed to a line name. 新增 and 修改 open
// w_transit_line_register modally and re-read when it answers; 删除 deletes
// the current line after asking; 检索 (toolbar) filters, 刷新 lifts the
// filter, 打印 previews, 导出 exports; the button 检索 reads anew.
#include "base/register/w_base_template_basic_list.h"

namespace rt {
class DropDownListBox;
class GroupBox;
class CommandButton;
class StaticText;
}
namespace base {
class uo_comctl_datetime;
}

namespace lines {

class w_transit_line_list : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_transit_line_list();

    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_4 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    base::uo_comctl_datetime* uo_2 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // Reads the lines opened from uo_1's day through uo_2's whose name is
    // like the pattern.
    long wf_retrieve(const QString& as_line);
    // The pattern of the line-name box: "%%" for 全部 or nothing, else
    // "%" + text + "%".
    QString wf_pattern() const;

private:
    void wf_open_register(const QString& event, const QString& ywcode);
    void wf_layout(long newwidth, long newheight);
};

} // namespace lines
