#pragma once
// The goods vehicle form (see w_car_data_form.h): layout dw_car_data_insert2
// with trailer, goods insurances and one driver; required 车牌号码 and
// 车属单位; choosing the driver fills his particulars; after each save the
// form starts the next vehicle, and it never deletes.
#include "vehicles/archive/w_car_data_form.h"

namespace vehicles {

class w_car_data_insert2 : public w_car_data_form {
    Q_OBJECT
public:
    w_car_data_insert2();

    static base::RegisterProfile vehicleProfile();

    // The driver look-up: the driver's particulars into the current row,
    // only when the archive knows the driver.
    void wf_driver_changed(const QString& driver);
};

} // namespace vehicles
