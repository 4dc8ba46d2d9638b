#pragma once
// The tyre register: one record per tyre of the fleet (kivu_car_tyre_manage).
//
//   w_car_tyre_manage_register "车辆轮胎登记"  the entry form (ADD, MOD,
//       SHOW): number "LT" + server time + draw, taken for good at the save;
//       the vehicle (所属车牌, required, "..." picks it), the position out
//       of the fifteen places on a vehicle, the purchase and first-use
//       dates in pickers over their fields (a picker without a date leaves
//       its field alone), price, make, size, tread, origin and supplier.
//   w_car_tyre_manage_list "轮胎管理"  the tyres bought in a date range
//       (from the first day's midnight up to, not including, the midnight
//       after the last day), narrowed by tyre number and plate fragments and
//       the scrap state (全部, 未报废: "N" or none, 已报废: "Y"); 报废轮胎
//       scraps the tyre of the current row once, with the server's time.
//
// registerTyres() adds the module "tyres" (version 1) to the global schema
// registry, the vehicles data-window folder and the two windows to the
// window registry. Idempotent.
#include "vehicles/records/w_car_record_form.h"
#include "vehicles/records/w_car_record_list.h"

namespace rt {
class DropDownListBox;
}

namespace vehicles {

void registerTyres();

class w_car_tyre_manage_register : public w_car_record_form {
    Q_OBJECT
public:
    w_car_tyre_manage_register();

    uo_comctl_datetime_nodefault* uo_dates = nullptr;   // over salesdate
    uo_comctl_datetime_nodefault* uo_datee = nullptr;   // over usedate
};

class w_car_tyre_manage_list : public w_car_record_list {
    Q_OBJECT
public:
    w_car_tyre_manage_list();

    // sle[0] the tyre number, sle[1] the plate.
    rt::DropDownListBox* ddlb_1 = nullptr;   // scrap state

    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;
    // The state's pattern: "Y" for 已报废, "N" for 未报废, "%%" otherwise.
    static QString wf_state(const QString& text);
    // Scraps the tyre of the current row: 1 scrapped, 0 nothing to do or
    // already scrapped (said so), -1 failed (said so).
    int wf_scrap();
};

} // namespace vehicles
