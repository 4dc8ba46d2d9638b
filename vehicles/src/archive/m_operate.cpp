/*
 * Builds the vehicle pop-up menu, each item tying a caption to the name of the event it stands
 * for. The items take the menu as parent; enabling them by vehicle state is left to the code that
 * pops the menu.
 */
#include "vehicles/archive/m_operate.h"

namespace vehicles {

m_operate::m_operate(QObject* parent) : rt::Menu(QStringLiteral("m_operate"), parent)
{
    auto add = [this](const char* name, const char* text, const char* event) {
        return new rt::MenuItem(this, QString::fromUtf8(name), QString::fromUtf8(text), QString::fromUtf8(event));
    };
    m_出车登记 = add("m_出车登记", "出车登记", "ue_vehicle_management_add");
    m_回车登记 = add("m_回车登记", "回车登记", "ue_vehicle_management_return");
    m_sep = add("m_-", "-", "");
    m_维修登记 = add("m_维修登记", "维修登记", "ue_repair_register_add");
    m_维修取车 = add("m_维修取车", "维修取车", "ue_repair_return");
    m_sep0 = add("m_-0", "-", "");
    m_加油登记 = add("m_加油登记", "加油登记", "ue_gas_register_add");
    m_车辆资料 = add("m_车辆资料", "车辆资料", "ue_car_data_view");
    m_sep1 = add("m_-1", "-", "");
    m_停运 = add("m_停运", "停运", "ue_ty");
    m_启用 = add("m_启用", "启用", "ue_qy");
    // The dispatch group stays hidden: dispatch and return are registered
    // from their own lists.
    m_出车登记->setVisible(false);
    m_回车登记->setVisible(false);
    // The separator is hidden with its group, or it would stand above the first visible item.
    m_sep->setVisible(false);
}

} // namespace vehicles
