#pragma once
// The vehicle status windows: the status board w_sheet_pelk ("主界面") and
// the status table w_sheet_pelk1 ("车辆状态表").
namespace vehicles {

// Registers w_sheet_pelk and w_sheet_pelk1 with rt::WindowRegistry. The
// shell calls it once at start-up, after registerDataWindows; calling it
// again changes nothing.
void registerBoardWindows();

} // namespace vehicles
