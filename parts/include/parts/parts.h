#pragma once
// The spare-parts archive: the part record ba_car_partinfo_list and the code
// tables sys_sp_type, ba_car_part_unit_info and ba_car_supplier_info
// (module "parts" of the schema registry), the data-window objects of the
// folder ":/parts/dw", and the windows
//
//   w_car_partinfo_information   the parts archive sheet (category tree, part list)
//   w_car_partinfo_insert        the part card (ADD / MOD / SHOW)
//   w_car_part_stock_main        the stock query
//
// The shell calls registerParts() once at start-up, before it applies the
// schema; calling it again changes nothing.
#include <QString>

namespace parts {

inline constexpr const char* kPartTable = "ba_car_partinfo_list";

// Schema (module "parts", version 1), data windows and window classes.
void registerParts();

} // namespace parts
