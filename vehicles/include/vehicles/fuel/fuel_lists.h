#pragma once
// The fuel lists: w_car_gas_register_list "车辆加油登记" (fuel-up slips by
// slip date, number, plate and card) and w_car_fuel_card_list "加油卡管理"
// (fuel cards by purchase date, number and plate), on the date-range list
// frame w_date_range_list.
//
// Deleting a slip from the list undoes its posting like the slip form's
// delete does (card amount back, open payable removed; refused when the
// payable is settled); a failed delete is rolled back and reported.
#include "base/register/w_date_range_list.h"

namespace rt {
class SingleLineEdit;
}

namespace vehicles {

class w_car_gas_register_list : public base::w_date_range_list {
    Q_OBJECT
public:
    w_car_gas_register_list();
    rt::SingleLineEdit* sle_1 = nullptr;   // slip number
    rt::SingleLineEdit* sle_2 = nullptr;   // plate
    rt::SingleLineEdit* sle_3 = nullptr;   // fuel card
    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    void wf_delete() override;
};

class w_car_fuel_card_list : public base::w_date_range_list {
    Q_OBJECT
public:
    w_car_fuel_card_list();
    rt::SingleLineEdit* sle_1 = nullptr;   // card number
    rt::SingleLineEdit* sle_2 = nullptr;   // plate
    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    void wf_delete() override;
};

} // namespace vehicles
