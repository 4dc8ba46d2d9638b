#include "vehicles/basedata/basedata.h"

#include "vehicles/basedata/w_basic_car_info_wh.h"
#include "vehicles/basedata/w_car_unit_register.h"
#include "vehicles/basedata/w_car_unit_register_list.h"
#include "vehicles/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace vehicles::basedata {

void registerSchema()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    for (const auto& script : registry.scripts())
        if (script.module == QLatin1String(kModule) && script.version == 1)
            return;
    registry.add(QString::fromLatin1(kModule), 1,
                                          QStringLiteral(":/vehicles/schema/basedata_001.sql"));
}

void registerWindows()
{
    rt::WindowRegistry::registerClass<w_basic_car_info_wh>(QStringLiteral("w_basic_car_info_wh"));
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
