#pragma once
// The list side of the vehicle archive: the register list with its unit
// tree (w_car_main_information_bak), the archive sheet
// (w_car_main_information) and the vehicle grid sheet
// (w_car_data_information).
namespace vehicles {

// Registers the three windows with rt::WindowRegistry, and the export
// dialog they open. The shell calls it once at start-up, after
// registerDataWindows; calling it again changes nothing.
void registerListWindows();

} // namespace vehicles
