#pragma once
// The passenger vehicle form (see w_car_data_form.h): layout
// dw_car_data_insert with seats and transit line; required 车牌号码,
// 所属路线, 车属单位; a new record takes the request's deptid as its unit;
// choosing the line fills 路线名称.
#include "vehicles/archive/w_car_data_form.h"

namespace vehicles {

class w_car_data_insert : public w_car_data_form {
    Q_OBJECT
public:
    w_car_data_insert();

    static base::RegisterProfile vehicleProfile();

    // The line look-up: 路线名称 of the current row from the line `line`.
    void wf_line_changed(const QString& line);
};

} // namespace vehicles
