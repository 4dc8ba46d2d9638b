/*
 * Sets up the list windows for insurance, fees and inspections purely through the settings given
 * to w_car_record_list: names, data object, entry form, event, key column and captions. They add
 * no event handling here, so what they do comes from that base.
 */
#include "vehicles/upkeep/upkeep_lists.h"

#include "runtime/dw/datawindow.h"

namespace vehicles {

// The entry form is given by name, and that text must stay equal to the form's class name.
w_car_insurance_register_list::w_car_insurance_register_list()
    : w_car_record_list({QStringLiteral("w_car_insurance_register_list"), QStringLiteral("车辆保险登记"),
                         QStringLiteral("dw_car_insurance_register_list"), QStringLiteral("w_car_insurance_register_add"),
                         QStringLiteral("ue_mod"), QStringLiteral("日期从"), QStringLiteral("yw_code"),
                         {QStringLiteral("单据编号"), QStringLiteral("车牌"), QStringLiteral("保险单号")}})
{
}

w_car_cost_register_list::w_car_cost_register_list()
    : w_car_record_list({QStringLiteral("w_car_cost_register_list"), QStringLiteral("车辆固费登记"),
                         QStringLiteral("dw_car_cost_register_list"), QStringLiteral("w_car_cost_register_add"),
                         QStringLiteral("ue_mod"), QStringLiteral("日期从"), QStringLiteral("yw_code"),
                         {QStringLiteral("固费单号"), QStringLiteral("车牌"), QStringLiteral("费用项目")}})
{
}

w_car_nj_register_list::w_car_nj_register_list()
    : w_car_record_list({QStringLiteral("w_car_nj_register_list"), QStringLiteral("车辆年检登记"),
                         QStringLiteral("dw_car_nj_register_list"), QStringLiteral("w_car_nj_register_add"),
                         QStringLiteral("ue_mod"), QStringLiteral("日期从"), QStringLiteral("yw_code"),
                         {QStringLiteral("年检单号"), QStringLiteral("车牌"), QStringLiteral("车管所")}})
{
    // Window and report are sized together: 4960 against 4850 leaves 110 units beside the report's
    // width.
    Resize(4960, 2548);
    dw_report->Resize(4850, 2084);
}

} // namespace vehicles
