#pragma once
// The lists of insurance policies, fixed fees and annual inspections
// (w_car_record_list).
#include "vehicles/records/w_car_record_list.h"

namespace vehicles {

class w_car_insurance_register_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_insurance_register_list();
};

class w_car_cost_register_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_cost_register_list();
};

class w_car_nj_register_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_nj_register_list();
};

} // namespace vehicles
