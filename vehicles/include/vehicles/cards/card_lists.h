#pragma once
// The lists of fuel-card recharges, road-toll cards and road-card recharges
// (w_car_record_list). A deleted recharge takes its amount back off its card;
// a road card with recharges is kept.
#include "vehicles/records/w_car_record_list.h"

namespace vehicles {

class w_car_oilcard_register_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_oilcard_register_list();

protected:
    void wf_delete() override;
};

class w_car_roadcard_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_roadcard_list();

protected:
    void wf_delete() override;
};

class w_car_roadcard_charge_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_roadcard_charge_list();

protected:
    void wf_delete() override;
};

} // namespace vehicles
