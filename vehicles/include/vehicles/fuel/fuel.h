#pragma once
// The fuel-ups and fuel cards: schema, data windows and windows.
namespace vehicles {

// Adds the module "fuel" (version 1: slips and cards; version 2: the
// payables ledger kivu_ysgl_payable_main, created when no other module has
// created it) to the global schema registry, the vehicles data-window
// folder and the fuel windows to the window registry. Idempotent.
void registerFuel();

} // namespace vehicles
