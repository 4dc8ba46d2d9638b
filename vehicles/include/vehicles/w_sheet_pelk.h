#pragma once
// The status board "主界面": every vehicle as a tile coloured by its state
// (出车 red, 可用 green, 停运 orange, 维修 and any other value yellow), ten
// tiles to a row, or as a list (列表模式). A drop-down narrows the board to
// one state; a left click on a vehicle shows its dispatch slips in a tip
// near the pointer; a right click pops m_operate with the items the
// vehicle's state allows:
//
//   state   维修登记  维修取车   (加油登记, 车辆资料, 停运, 启用 stay enabled)
//   出车      off       off
//   可用      on        off
//   维修      off       on
//   other     on        on
//
// The menu's events open the repair slip, pick-up and fuel-up forms for the
// vehicle last clicked, the dispatch and return forms for the current row's
// vehicle, and the vehicle form read-only; after each form except the
// vehicle form the board reads every vehicle again. 停运 and 启用 are the
// status table's: the board defines no event for them.
//
// Controls: uo_top (banner), dw_1 (the board), dw_2 (the tip), rb_2
// "视图模式" / rb_1 "列表模式", ddlb_1 (state filter: 出车, 可用, 全部, 维修).
#include "runtime/ui/window.h"

#include <QString>

namespace rt {
class DropDownListBox;
class RadioButton;
namespace dw {
class DataWindow;
}
} // namespace rt

namespace vehicles {

class uo_maintop;

class w_sheet_pelk : public rt::Window {
    Q_OBJECT
public:
    w_sheet_pelk();

    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::RadioButton* rb_2 = nullptr;
    rt::RadioButton* rb_1 = nullptr;
    rt::dw::DataWindow* dw_2 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;
    uo_maintop* uo_top = nullptr;

    // Plate of the vehicle last right-clicked or clicked; its state at
    // the last right click.
    QString ls_车牌号码;
    // The right-clicked vehicle while its menu is up: what the menu's
    // dispatch items act on (by name, the dispatch events take the current
    // row's vehicle).
    QString is_menu_plate;
    QString ls_车辆状态;

    // Reads the board with the state pattern ("%" for every state).
    long wf_read(const QString& statePattern);

private:
    void wf_layout();
    void wf_tip(rt::Event& e);
    void wf_menu(rt::Event& e);
    void wf_open_stored(const char* className);
    void wf_open_current(const char* className);
};

} // namespace vehicles
