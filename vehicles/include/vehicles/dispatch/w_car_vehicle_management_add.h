#pragma once
// 派车登记: one dispatch slip for the vehicle the status board chose. Opened
// modally with the plate as the text parameter; answers, when closed, with
// the plate of its slip as text.
//
//   dw_master  the slip header (dw_car_vehicle_management_add)
//   dw_1       its goods lines (dw_car_vehicle_management_detail); a right
//              click pops m_vehicle_popmenu
//   dw_print   hidden print layout (dw_car_vehicle_management_print)
//
// Events: ue_add (a new slip for the plate), ue_sh (marks the vehicle 出车
// after a separate check), ue_vehicle_addrow, ue_vehicle_delrow.
//
// The first save of a slip stores header and goods lines and moves the
// vehicle from 可用 to 出车 in one transaction: a vehicle that is not 可用
// (or not in the register) is refused before anything is written, and any
// refused statement rolls the whole save back, leaving the form as it was.
// The delete removes the header and its goods lines and gives the vehicle
// back (出车 to 可用) in one transaction, then starts a new slip. Closing
// with unsaved changes asks "保存所做的改变吗?" first.
#include "base/register/w_public_window.h"

#include "runtime/ui/controls.h"

namespace vehicles {

class w_car_vehicle_management_add : public base::w_public_window {
    Q_OBJECT
public:
    w_car_vehicle_management_add();

    rt::dw::DataWindow* dw_1 = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // The slip number for the header's document time: "CC" + yymmdd + four
    // random digits, free among the slips; "" when none can be drawn (the
    // reason was shown).
    QString wf_get_code();
    int wf_save();     // 1 saved, 0 nothing to do, -1 refused or failed
    int wf_delete();   // 1 deleted, 0 not, -1 failed
    void wf_add_line();
    void wf_delete_line();

    QString is_cp;     // the plate the form was opened for
};

} // namespace vehicles
