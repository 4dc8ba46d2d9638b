#pragma once
// The road-toll card form w_car_roadcard_register "路卡购卡": one card, keyed
// by the code the clerk types (路卡编号, unique). The opening amount
// (期初金额) and the current amount (当前金额) are typed and stored apart;
// recharges move the current amount. A card with recharges keeps its code
// and cannot be deleted.
#include "vehicles/records/w_car_record_form.h"

namespace vehicles {

class w_car_roadcard_register : public w_car_record_form {
    Q_OBJECT
public:
    w_car_roadcard_register();

    // The save's checks: the code unique, unchanged while recharges name
    // it. 1, or -1 refused (said so).
    long wf_check_code();
    // Recharges naming the code (-1 when they cannot be counted).
    static long long wf_recharges(const QString& code);

protected:
    long wf_before_save() override { return wf_check_code(); }
};

} // namespace vehicles
