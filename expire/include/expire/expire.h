#pragma once
// The insurance renewal register: table_保险历史记录表, its entry form
// w_car_insurance_expire_register_add and its list
// w_car_insurance_expire_register_list.
//
// registerExpire() adds, once, the module "expire" version 1
// (":/expire/schema/expire_001.sql") to rt::sql::SchemaRegistry::global(),
// the folder ":/expire/dw" to rt::dw::DefinitionLibrary::instance(), and the
// two windows to rt::WindowRegistry. The shell calls it at start-up, before
// it applies the schema; calling it again changes nothing.
namespace expire {

void registerExpire();

} // namespace expire
