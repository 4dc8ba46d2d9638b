#pragma once
// Insurance policies, fixed fees, annual inspections, fuel-card recharges,
// road-toll cards and their recharges: schema, data windows and windows.
namespace vehicles {

// Adds the module "upkeep" (version 1: kivu_car_insurance_register,
// kivu_car_cost_register, kivu_car_nj_register, ba_car_oilcard_Recharge,
// kivu_car_roadcard and kivu_car_roadcard_recharge) to the global schema
// registry, the vehicles data-window folder, and the six entry forms and
// six lists to the window registry. Idempotent.
void registerUpkeep();

} // namespace vehicles
