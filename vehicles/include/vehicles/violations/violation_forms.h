#pragma once
// The entry forms of the violation register "违章记录" and the accident
// register "事故记录" (w_car_event_register_form).
#include "vehicles/records/w_car_event_register_form.h"

namespace vehicles {

class w_car_illegal_register_add : public w_car_event_register_form {
    Q_OBJECT
public:
    w_car_illegal_register_add();

    uo_comctl_datetime_nodefault* uo_dates = nullptr;   // over illegal_date
    uo_comctl_datetime_nodefault* uo_datee = nullptr;   // over takedate
};

// The accident entry form "事故记录"; after a successful save it shows the
// record as stored.
class w_car_accident_register_add : public w_car_event_register_form {
    Q_OBJECT
public:
    w_car_accident_register_add();

    uo_comctl_datetime_nodefault* uo_date = nullptr;   // over accident_date
};

} // namespace vehicles
