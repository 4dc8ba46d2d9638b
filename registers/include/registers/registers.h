#pragma once
// The text registers: the standardisation register (table_标准化管理表, its
// entry form w_standardization_manage_register and its list
// w_standardization_manage_information).
//
// registerRegisters() adds, once, the module "registers" version 1
// (":/registers/schema/registers_001.sql") to
// rt::sql::SchemaRegistry::global(), the folder ":/registers/dw" to
// rt::dw::DefinitionLibrary::instance(), and the two windows to
// rt::WindowRegistry. The shell calls it at start-up, before it applies the
// schema; calling it again changes nothing.
namespace registers {

void registerRegisters();

} // namespace registers
