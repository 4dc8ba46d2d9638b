/*
 * Makes the base data known to the runtime: schema scripts first, then the DataWindow objects,
 * then the windows by class name. registerBasedata() is the entry that runs the three steps in
 * this order; the DataWindow step is the one shared with the vehicle archive.
 */
#include "vehicles/basedata/basedata.h"

#include "vehicles/basedata/w_basic_car_info_wh.h"
#include "vehicles/basedata/w_car_unit_register.h"
#include "vehicles/basedata/w_car_unit_register_list.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace vehicles::basedata {

void registerSchema()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    const std::pair<int, const char*> versions[] = {
        {1, ":/vehicles/schema/basedata_001.sql"},
        // Every customer of the goods documents has its own number.
        {2, ":/vehicles/schema/basedata_002_purchase_no.sql"},
    };
    for (const auto& [version, source] : versions) {
        // A script counts as known when module and version both match, so calling this twice adds
        // nothing the second time, and another module may use version 1 as well.
        bool known = false;
        for (const auto& script : registry.scripts())
            known = known || (script.module == QLatin1String(kModule) && script.version == version);
        if (!known)
            registry.add(QString::fromLatin1(kModule), version, QString::fromLatin1(source));
    }
}

void registerWindows()
{
    rt::WindowRegistry::registerClass<w_basic_car_info_wh>(QStringLiteral("w_basic_car_info_wh"));
    rt::WindowRegistry::registerClass<w_basic_car_info_wh_over>(QStringLiteral("w_basic_car_info_wh_over"));
    rt::WindowRegistry::registerClass<w_car_unit_register>(QStringLiteral("w_car_unit_register"));
    rt::WindowRegistry::registerClass<w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
}

void registerBasedata()
{
    registerSchema();
    vehicles::registerDataWindows();
    registerWindows();
}

} // namespace vehicles::basedata
