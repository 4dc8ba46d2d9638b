/*
 * Tells the runtime what the fuel module consists of: its schema scripts, its data windows and
 * five window classes. Windows are registered under a string name, and the lists use those same
 * strings with wf_open_form to open the entry forms.
 */
#include "vehicles/fuel/fuel.h"

#include "vehicles/fuel/fuel_lists.h"
#include "vehicles/fuel/w_car_fuel_card_add.h"
#include "vehicles/fuel/w_car_gas_register_add.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace vehicles {

void registerFuel()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    // A repeated call adds no script twice: with only version 1 present, versions 2 and 3 are
    // added. The flags are gathered before the first add, so the loop does not walk a list that is
    // being changed.
    bool has1 = false, has2 = false, has3 = false;
    for (const auto& script : registry.scripts())
        if (script.module == QLatin1String("fuel")) {
            has1 = has1 || script.version == 1;
            has2 = has2 || script.version == 2;
            has3 = has3 || script.version == 3;
        }
    if (!has1)
        registry.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql"));
    if (!has2)
        registry.add(QStringLiteral("fuel"), 2, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql"));
    if (!has3)
        registry.add(QStringLiteral("fuel"), 3, QStringLiteral(":/vehicles/schema/fuel_003_card_unique.sql"));
    registerDataWindows();
    rt::WindowRegistry::registerClass<w_car_gas_register_add>(QStringLiteral("w_car_gas_register_add"));
    rt::WindowRegistry::registerClass<w_car_gas_register_list_add>(QStringLiteral("w_car_gas_register_list_add"));
    rt::WindowRegistry::registerClass<w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"));
    rt::WindowRegistry::registerClass<w_car_gas_register_list>(QStringLiteral("w_car_gas_register_list"));
    rt::WindowRegistry::registerClass<w_car_fuel_card_list>(QStringLiteral("w_car_fuel_card_list"));
}

} // namespace vehicles
