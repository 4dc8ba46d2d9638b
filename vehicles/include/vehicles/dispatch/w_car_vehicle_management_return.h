#pragma once
// 回车登记: the return of a dispatched vehicle. Opened modally with the plate
// as the text parameter; loads every slip of the plate into dw_master
// (dw_car_vehicle_management_return), the clerk fills the return fields and
// saves; answers, when closed, with the plate as text.
//
// A save stores the changed slips and, in the same transaction, gives a
// vehicle that is 出车 back (可用); a vehicle in another state (already
// 可用, or in the workshop) keeps it. A refused statement rolls it all back.
// A return odometer below the start mileage is refused at save
// ("起始里程不能大于回车里程") and the form keeps what was typed. Closing
// with unsaved changes asks "保存所做的改变吗?" first.
#include "base/register/w_public_window.h"

namespace vehicles {

class w_car_vehicle_management_return : public base::w_public_window {
    Q_OBJECT
public:
    w_car_vehicle_management_return();

    rt::dw::DataWindow* dw_print = nullptr;

    int wf_save();   // 1 saved, 0 nothing to do, -1 failed

protected:
    // The return edit form: one slip by its number, an s_open answer.
    w_car_vehicle_management_return(const QString& className, const QString& dataObject, bool byNumber);

private:
    bool m_byNumber = false;
};

// 回车登记 of one slip by number: opened with an s_open request ("ADD" loads
// the slip named by the message's text parameter, "MOD" and "SHOW" the slip
// of ywcode, "SHOW" read-only); saves and releases as the return form;
// answers an s_open whose unit is the slip's plate, "%" when it has none.
class w_car_vehicle_return_update : public w_car_vehicle_management_return {
    Q_OBJECT
public:
    w_car_vehicle_return_update();

    QString is_event;
    QString is_ywcode;
};

} // namespace vehicles
