#pragma once
// Traffic violations and accidents: schema, data windows and windows.
namespace vehicles {

// Adds the module "violations" (version 1: kivu_car_Illegal_register and
// kivu_car_accident_register) to the global schema registry, the vehicles
// data-window folder and the violation and accident windows to the window
// registry. Idempotent.
void registerViolations();

} // namespace vehicles
