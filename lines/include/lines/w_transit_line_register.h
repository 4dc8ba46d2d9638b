#pragma once
// w_transit_line_register ("线路管理登记"): one transit line and its
// timetable of departures, added ("ADD"), modified ("MOD") or shown
// ("SHOW"). Opened modally with an s_open (s_event, ywcode = the line's
// number); answers an s_open whose unit is the number of the line on the
// form ("%" when there is none).
//
//   dw_master  dw_transit_line_main, the line
//   dw_1       dw_transit_line_detail, its departures (right click: 新增 / 删除)
//   cb_update  saves line and timetable in one transaction
//   cb_new     the next line (refused while the line has unsaved changes)
//   uo_dates   picker of the approval date checkdate, over its field
//   uo_datee   picker of the opening date opendate, over its field
// SHOW changes nothing: every grid and picker is read only and closing
// saves nothing.
#include "base/register/w_public_window.h"

#include <utility>
#include <vector>

namespace rt {
class GroupBox;
}
namespace base {
class uo_comctl_datetime;
}

namespace lines {

class w_transit_line_register : public base::w_public_window {
    Q_OBJECT
public:
    w_transit_line_register();

    rt::dw::DataWindow* dw_1 = nullptr;
    base::uo_comctl_datetime* uo_dates = nullptr;
    base::uo_comctl_datetime* uo_datee = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    QString is_event;
    QString is_ywcode;
    QString is_userid;
    QString is_deptid;

    // 1 saved, 0 nothing to do, -1 refused or failed.
    int ii_save_result = 0;

    // The next line number: six digits after the greatest stored one.
    QString wf_get_code();
    // The header's dates as the clerk sees them (a date the form lacks is
    // taken from its picker): 0, or -1 when the header rejects the typed
    // value or has no current row.
    int wf_setdate();
    // The pickers show the header's dates (today where it has none).
    void wf_show_dates();
    // A date picked goes into the header's column, at 00:00.
    void wf_picker_changed(base::uo_comctl_datetime* picker, const QString& column);
    int wf_save();
    base::s_open wf_answer() const;

private:
    // uo_dates with checkdate, uo_datee with opendate.
    std::vector<std::pair<base::uo_comctl_datetime*, QString>> pickers() const;
    bool m_showingDates = false;
};

} // namespace lines
