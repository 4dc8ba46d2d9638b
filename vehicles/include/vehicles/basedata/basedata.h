#pragma once
// The basic data: the code tables behind the drop-down lists of every
// register with their catalogue (module "basedata" of the schema registry),
// the code-table maintenance window w_basic_car_info_wh, and the owning
// units with their list w_car_unit_register_list and entry form
// w_car_unit_register. The data-window objects live in ":/vehicles/dw".
#include <QString>

namespace vehicles::basedata {

inline constexpr const char* kModule = "basedata";

// Adds the module "basedata", version 1
// (":/vehicles/schema/basedata_001.sql"), to rt::sql::SchemaRegistry::global().
void registerSchema();

// Registers the three windows with rt::WindowRegistry.
void registerWindows();

// Both of the above and the archive's data-window folder; the shell calls
// it once at start-up, calling it again changes nothing.
void registerBasedata();

} // namespace vehicles::basedata
