#pragma once
// The action menu that the status board and the status table pop up on a
// right click on a vehicle. Each item triggers, without arguments, the event
// of its name on the window it was popped on; a window that lacks the event
// ignores the item.
//
//   m_出车登记  "出车登记"  ue_vehicle_management_add     hidden
//   m_回车登记  "回车登记"  ue_vehicle_management_return  hidden
//   m_-         "-"                                       hidden
//   m_维修登记  "维修登记"  ue_repair_register_add
//   m_维修取车  "维修取车"  ue_repair_return
//   m_-0        "-"
//   m_加油登记  "加油登记"  ue_gas_register_add
//   m_车辆资料  "车辆资料"  ue_car_data_view
//   m_-1        "-"
//   m_停运      "停运"      ue_ty
//   m_启用      "启用"      ue_qy
//
// Every item is enabled when the menu is created. The window creates a new
// menu for each right click, sets the items' enabled from the vehicle's
// state, pops it and destroys it.
#include "runtime/ui/menu.h"

namespace vehicles {

class m_operate : public rt::Menu {
    Q_OBJECT
public:
    explicit m_operate(QObject* parent = nullptr);

    rt::Menu* m_出车登记 = nullptr;
    rt::Menu* m_回车登记 = nullptr;
    rt::Menu* m_sep = nullptr;    // "m_-"
    rt::Menu* m_维修登记 = nullptr;
    rt::Menu* m_维修取车 = nullptr;
    rt::Menu* m_sep0 = nullptr;   // "m_-0"
    rt::Menu* m_加油登记 = nullptr;
    rt::Menu* m_车辆资料 = nullptr;
    rt::Menu* m_sep1 = nullptr;   // "m_-1"
    rt::Menu* m_停运 = nullptr;
    rt::Menu* m_启用 = nullptr;
};

} // namespace vehicles
