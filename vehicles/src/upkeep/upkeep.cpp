/*
 * Makes the upkeep windows available to the program. It adds the schema script to the global
 * registry if it is missing, then registers the data windows, the entry forms and the lists, each
 * window under its class name. This has to run before code opens one of these windows by name.
 */
#include "vehicles/upkeep/upkeep.h"

#include "vehicles/cards/card_recharge.h"
#include "vehicles/cards/w_car_roadcard_register.h"
#include "vehicles/upkeep/upkeep_forms.h"
#include "vehicles/upkeep/upkeep_lists.h"
#include "vehicles/cards/card_lists.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace vehicles {

void registerUpkeep()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool has1 = false;
    // Module and version must both match: version 1 of another module does not count, nor does
    // another version of upkeep. A repeated call therefore adds no second script.
    for (const auto& script : registry.scripts())
        has1 = has1 || (script.module == QLatin1String("upkeep") && script.version == 1);
    if (!has1)
        registry.add(QStringLiteral("upkeep"), 1, QStringLiteral(":/vehicles/schema/upkeep_001.sql"));
    // Unlike the script, this is not guarded here and runs at each call; registerTyres calls
    // registerDataWindows as well.
    registerDataWindows();
    using rt::WindowRegistry;
    // The name is plain text that the compiler does not compare with the class, so a renamed class
    // needs its text and the places that open it changed by hand.
    WindowRegistry::registerClass<w_car_insurance_register_add>(QStringLiteral("w_car_insurance_register_add"));
    WindowRegistry::registerClass<w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"));
    WindowRegistry::registerClass<w_car_nj_register_add>(QStringLiteral("w_car_nj_register_add"));
    WindowRegistry::registerClass<w_car_oilcard_register_add>(QStringLiteral("w_car_oilcard_register_add"));
    WindowRegistry::registerClass<w_car_roadcard_register>(QStringLiteral("w_car_roadcard_register"));
    WindowRegistry::registerClass<w_car_roadcard_charge_register>(QStringLiteral("w_car_roadcard_charge_register"));
    WindowRegistry::registerClass<w_car_insurance_register_list>(QStringLiteral("w_car_insurance_register_list"));
    WindowRegistry::registerClass<w_car_cost_register_list>(QStringLiteral("w_car_cost_register_list"));
    WindowRegistry::registerClass<w_car_nj_register_list>(QStringLiteral("w_car_nj_register_list"));
    WindowRegistry::registerClass<w_car_oilcard_register_list>(QStringLiteral("w_car_oilcard_register_list"));
    WindowRegistry::registerClass<w_car_roadcard_list>(QStringLiteral("w_car_roadcard_list"));
    WindowRegistry::registerClass<w_car_roadcard_charge_list>(QStringLiteral("w_car_roadcard_charge_list"));
}

} // namespace vehicles
