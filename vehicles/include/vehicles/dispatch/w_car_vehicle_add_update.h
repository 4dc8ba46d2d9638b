#pragma once
// 派车登记 from a dispatch plan: makes ("ADD"), changes ("MOD") or shows
// ("SHOW") one slip, by an s_open request (s_event, ywcode) from the
// register list; answers, when closed, with an s_open whose unit is the
// slip's plate ("%" when it has none).
//
//   dw_master  the slip header (dw_car_vehicle_management_list_add)
//   dw_1       its goods lines (dw_car_vehicle_management_list_detail), all
//              shown only; a right click pops m_vehicle_popmenu
//   dw_print   hidden print layout
//   uo_dates, uo_datee  departure and expected return (new slips only)
//   cb_1 "..."  the plan pick (w_car_plan_find, answered with a plan number)
//   cb_3       the consignee notice (w_sms_main_shf with the phone number)
//
// The first save of a slip stores it, moves its vehicle from 可用 to 出车 and
// marks its plan's lines dispatched (outstate "Y") in one transaction; a
// vehicle that is not 可用 is refused before anything is written. The
// delete removes the slip whole and gives vehicle and plan back.
#include "base/register/w_public_window.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

namespace vehicles {

class w_car_vehicle_add_update : public base::w_public_window {
    Q_OBJECT
public:
    w_car_vehicle_add_update();

    rt::CommandButton* cb_1 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;
    base::uo_comctl_datetime* uo_dates = nullptr;
    base::uo_comctl_datetime* uo_datee = nullptr;
    base::uo_supperbutton* cb_3 = nullptr;

    QString is_event;
    QString is_ywcode;

    QString wf_get_code();
    int wf_setdate();                       // 0 done, -1 not done
    int wf_pick_plan(const QString& plan);  // the plan pick for a plan number: 1, 0 nothing done
    int wf_save();                          // 1 saved, 0 nothing to do, -1 refused or failed
    int wf_delete();
    int wf_notice();                        // 1 handed to the text-message window
};

} // namespace vehicles
