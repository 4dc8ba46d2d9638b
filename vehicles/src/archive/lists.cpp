/*
 * Registers the three archive windows with the window registry, each under its own class name as
 * the key, and then has the base library register its export windows. It has to run before any of
 * them is opened by name.
 */
#include "vehicles/archive/lists.h"

#include "vehicles/archive/w_car_data_information.h"
#include "vehicles/archive/w_car_main_information.h"
#include "vehicles/archive/w_car_main_information_bak.h"

#include "base/export/w_dw_export.h"

#include "runtime/ui/registry.h"

namespace vehicles {

void registerListWindows()
{
    rt::WindowRegistry::registerClass<w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    rt::WindowRegistry::registerClass<w_car_main_information>(QStringLiteral("w_car_main_information"));
    rt::WindowRegistry::registerClass<w_car_data_information>(QStringLiteral("w_car_data_information"));
    base::registerExportWindows();
}

} // namespace vehicles
