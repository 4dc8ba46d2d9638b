#pragma once
// The text registers: the standardisation register (table_标准化管理表, its
// entry form w_standardization_manage_register and its list
// w_standardization_manage_information) and the management manual
// (table_管理手册表, w_manage_manual_register, w_manage_manual_information).
//
// registerRegisters() adds, once, the module "registers" versions 1 and 2
// (":/registers/schema/registers_00N.sql") to
// rt::sql::SchemaRegistry::global(), the folder ":/registers/dw" to
// rt::dw::DefinitionLibrary::instance(), and the four windows to
// rt::WindowRegistry. The shell calls it at start-up, before it applies the
// schema; calling it again changes nothing.
namespace registers {

void registerRegisters();

} // namespace registers
