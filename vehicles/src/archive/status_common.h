#pragma once
// What the status board and the status table do alike: reading their grid
// in either layout, the dispatch tip, and opening a form for a vehicle.
#include <QString>

namespace rt {
class Window;
namespace dw {
class DataWindow;
}
} // namespace rt

namespace vehicles {
class m_operate;
}

namespace vehicles::status {

inline constexpr const char* kViewLayout = "dw_car_data_view";
inline constexpr const char* kListLayout = "dw_car_data_list";
inline constexpr const char* kTipLayout = "dw_car_data_tip";
// The vehicle record's form: 车辆资料 shows it, and 停运 and 启用 change
// what it keeps; each needs the operator's right to it.
inline constexpr const char* kRecordForm = "w_car_data_insert";

// A choice of a drop-down list as a pattern: trimmed, "全部" for "%".
QString choicePattern(const QString& text);

// Retrieves the grid with the state, unit and plate patterns; the list
// layout takes the state alone. Answers the row count (or -1).
long readGrid(rt::dw::DataWindow& grid, const QString& state, const QString& unit = QStringLiteral("%"),
              const QString& plate = QStringLiteral("%"));

// Shows the data-window object in a status window's control: the status
// windows only read, so the control takes no edit.
void setObject(rt::dw::DataWindow& dw, const QString& dataObject);

// Sets the grid's layout (view or list), binds it and reads every vehicle.
void switchLayout(rt::dw::DataWindow& grid, const QString& dataObject);

// A left click at (px, py) in the grid on `row`: shows the plate's dispatch
// slips in `tip`, sized and placed for the click, and stores the plate; a
// click outside the rows or on a vehicle without plate hides the tip.
// Reading the slips commits nothing.
void clickTip(rt::dw::DataWindow& grid, rt::dw::DataWindow& tip, long row, int px, int py, QString& plate);

// Opens a vehicle's form by class name with the plate as its parameter and
// answers whether it opened (the runtime says so when the window is not
// available). An operator without the form's right is told so and the form
// does not open. Entry forms are modal: the call returns when it has closed.
bool openWithPlate(const QString& className, const QString& plate, rt::Window* parent);

// Opens the vehicle form w_car_data_insert showing the plate's record; an
// operator without the right to it is told so ("不能查看!") and it stays shut.
void showVehicleRecord(const QString& plate, rt::Window* parent);

// The current row's plate (empty without a current row).
QString currentPlate(const rt::dw::DataWindow& grid);

// Enables the items of m_operate that can act on a vehicle in `state`, and
// only those: 出车登记 for 可用, 回车登记 for 出车, 维修登记 for 可用,
// 维修取车 for 维修, 加油登记 for every state but 停运, 停运 for 可用, 启用
// for 停运; 车辆资料 always. A vehicle without a known state is offered
// 加油登记 and 车辆资料 alone.
void enableForState(m_operate& menu, const QString& state);

// The status board's own rule: 出车登记, 回车登记, 维修登记 and 维修取车 by
// the state (出车: 回车登记; 可用: 出车登记, 维修登记; 维修: 维修取车), every
// one of them enabled for any other state; 加油登记, 车辆资料, 停运 and 启用
// always. What a chosen item cannot do for the vehicle its form or the
// state change refuses.
void enableForBoard(m_operate& menu, const QString& state);

// 停运 / 启用 of the plate, from the state `from` to `to` (`action` the
// menu's word), for an operator with the right to the vehicle record
// ("您没有“车辆信息设置”的权限，不能停运!" otherwise, and nothing changes):
// a refusal or a failure is said in a message box. 1 changed,
// 0 refused or nothing to do; the caller reads its grid again.
int setStateFromMenu(const QString& plate, const QString& from, const QString& to, const QString& action);

// Pops a fresh m_operate at (x, y) on `window` after `prepare` has set its
// items; the menu is destroyed when it has closed.
template <class F> void popOperate(rt::Window& window, int x, int y, F&& prepare);
int popMenu(rt::Window& window, m_operate& menu, int x, int y);

} // namespace vehicles::status

#include "vehicles/archive/m_operate.h"

template <class F> void vehicles::status::popOperate(rt::Window& window, int x, int y, F&& prepare)
{
    m_operate menu;
    prepare(menu);
    popMenu(window, menu, x, y);
}
