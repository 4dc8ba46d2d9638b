#pragma once
// The status board "主界面": every vehicle as a tile coloured by its state
// (出车 red, 可用 green, 停运 orange, 维修 and any other value yellow), ten
// tiles to a row, or as a list (列表模式). A drop-down narrows the board to
// one state; a left click on a vehicle shows its dispatch slips in a tip
// near the pointer; a right click pops m_operate with the items that can
// act on the vehicle in its state, as the status table does:
//
//   state   出车登记 回车登记 维修登记 维修取车 加油登记 停运 启用  (车辆资料 always)
//   出车      off      on       off      off      on    off  off
//   可用      on       off      on       off      on    on   off
//   维修      off      off      off      on       on    off  off
//   停运      off      off      off      off      off   off  on
//   other     off      off      off      off      on    off  off
//
// The menu's events open the repair slip, pick-up and fuel-up forms for the
// vehicle last clicked, the dispatch and return forms for the current row's
// vehicle, and the vehicle form read-only; after each form except the
// vehicle form the board reads every vehicle again. 停运 and 启用 change
// the vehicle's state as the status table's do, and the board is read again.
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
    // 停运 / 启用 of the vehicle the menu was popped for: 1 changed, 0
    // refused (said why) or nothing to do; the board is read again.
    int wf_set_state(const QString& from, const QString& to, const QString& action);

private:
    void wf_layout();
    void wf_tip(rt::Event& e);
    void wf_menu(rt::Event& e);
    void wf_open_stored(const char* className);
    void wf_open_current(const char* className);
};

} // namespace vehicles
