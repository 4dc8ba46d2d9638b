/*
 * Makes the violation and accident module known to the runtime: its schema script, its data
 * windows, and its forms and lists by name.
 */
#include "vehicles/violations/violations.h"

#include "vehicles/violations/violations_lists.h"
#include "vehicles/violations/violation_forms.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace vehicles {

void registerViolations()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool has1 = false;
    for (const auto& script : registry.scripts())
        has1 = has1 || (script.module == QLatin1String("violations") && script.version == 1);
    // Added only if version 1 of this module is not yet in the registry, so a repeated call does
    // not list the script twice.
    if (!has1)
        registry.add(QStringLiteral("violations"), 1, QStringLiteral(":/vehicles/schema/violations_001.sql"));
    registerDataWindows();
    // These names must equal the form names the lists pass to wf_open_form.
    rt::WindowRegistry::registerClass<w_car_illegal_register_add>(QStringLiteral("w_car_illegal_register_add"));
    rt::WindowRegistry::registerClass<w_car_accident_register_add>(QStringLiteral("w_car_accident_register_add"));
    rt::WindowRegistry::registerClass<w_car_illegal_register_list>(QStringLiteral("w_car_illegal_register_list"));
    rt::WindowRegistry::registerClass<w_car_accident_register_list>(QStringLiteral("w_car_accident_register_list"));
}

} // namespace vehicles
