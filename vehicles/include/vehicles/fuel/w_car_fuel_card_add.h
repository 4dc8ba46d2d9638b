#pragma once
// The fuel card form "加油卡购卡": one card of ba_car_fuel_card_info added
// ("ADD"), edited ("MOD") or shown read-only ("SHOW"), opened by the card
// list with an s_open (the card number in ywcode). The save requires a card
// number no other card has (the fuel-ups address cards by number); it
// writes only the fields changed on the form, so a balance lowered by a
// fuel-up meanwhile stays unless "当前余额" was typed. Closing hands back an
// s_open whose ywcode is the card number ("%" when blank).
#include "vehicles/fuel/w_car_gas_register_add.h"

namespace vehicles {

class w_car_fuel_card_add : public base::w_public_window {
    Q_OBJECT
public:
    w_car_fuel_card_add();

    rt::dw::DataWindow* dw_print = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    uo_comctl_datetime_nodefault* uo_date = nullptr;
    rt::StaticText* st_date = nullptr;   // the picker's caption

    QString is_event;
    QString is_ywcode;
    int ii_save_result = 0;

    int wf_setdate();
    int wf_save();
    int wf_delete();
    int wf_print();
    base::s_open wf_answer() const;
};

} // namespace vehicles
