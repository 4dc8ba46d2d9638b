#pragma once
// 车辆出车管理: the register of dispatch slips. Lists the slips dispatched
// between the two dates of the query area (both days included), narrowed by
// carrying unit, plate and driver with "检索"; opens w_car_vehicle_add_update
// with an s_open request ("ADD", or "MOD" with the slip number) and re-reads
// when it answers; deletes a slip that has not been returned, with its goods
// lines, and gives its vehicle (and its plan's lines) free again, all in one
// transaction; previews, filters and resets its grid.
#include "base/register/w_base_template_basic_list.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

namespace vehicles {

class w_car_vehicle_management_list : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_vehicle_management_list();

    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_5 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    base::uo_comctl_datetime* uo_2 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::StaticText* st_4 = nullptr;
    rt::SingleLineEdit* sle_3 = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // The standard re-read: the pickers' dates, every unit, plate and driver.
    long wf_reread();
    // "检索": the pickers' dates and the three search texts.
    long wf_search();
    int wf_delete();   // 1 deleted, 0 not, -1 failed (rolled back)

private:
    long retrieve(const QString& unit, const QString& plate, const QString& driver, const QString& state);
    void openForm(const QString& event, const QString& code);
    void layout(long width, long height);
};

} // namespace vehicles
