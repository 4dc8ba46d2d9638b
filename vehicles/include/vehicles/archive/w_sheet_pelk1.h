#pragma once
// The status table "车辆状态表": the vehicles with their state, in the view
// layout (tiles, as the status board) or the list layout, narrowed by the
// query bar:
//
//   ddlb_2 state   全部, 可用, 出车, 维修, 停运    a choice re-reads by that state alone
//   ddlb_1 unit    全部 and the owning units     a choice re-reads by that unit alone
//   sle_1  plate   part of a plate
//   cb_1   "检索"  all three, each as "%text%" (全部 or empty: "%%")
//   rb_2 / rb_1    view / list layout, every vehicle
//
// A left click shows the vehicle's dispatch slips in the tip dw_2; a right
// click pops m_operate with the items that can act on the vehicle in its
// state (the status board offers the same):
//
//   state  维修登记 维修取车 加油登记 车辆资料 停运 启用
//   出车     off      off      on       on     off  off
//   可用     on       off      on       on     on   off
//   维修     off      on       on       on     off  off
//   停运     off      off      off      on     off  on
//   other    off      off      on       on     off  off
//
// 停运 takes a vehicle out of service (可用 to 停运), 启用 puts it back (停运
// to 可用), each as its own committed step; a vehicle in another state is
// refused with a message. Every action that may change a vehicle re-reads
// the grid with "%" for each condition. The toolbar: 刷新, 导出, 打 印, 关闭.
#include "base/register/w_base_template_basic_list.h"

#include <QString>

namespace rt {
class CommandButton;
class DropDownListBox;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
} // namespace rt

namespace vehicles {

class w_sheet_pelk1 : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_sheet_pelk1();

    rt::StaticText* st_4 = nullptr;
    rt::DropDownListBox* ddlb_2 = nullptr;
    rt::RadioButton* rb_2 = nullptr;
    rt::RadioButton* rb_1 = nullptr;
    rt::dw::DataWindow* dw_2 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    // Plate of the vehicle last clicked or right-clicked; the state pattern
    // of the last query or the state at the last right click.
    QString ls_车牌号码;
    // The right-clicked vehicle while its menu is up: what the menu's
    // dispatch items act on (by name, the dispatch events take the current
    // row's vehicle).
    QString is_menu_plate;
    QString ls_车辆状态;

    // Retrieves the grid with the three patterns (the list layout takes the
    // first alone); answers the row count.
    long wf_read(const QString& state = QStringLiteral("%"), const QString& unit = QStringLiteral("%"),
                 const QString& plate = QStringLiteral("%"));
    // The query of cb_1: the three conditions of the bar as patterns.
    long wf_query();
    // 停运 / 启用 of the stored plate: 1 changed, 0 refused or nothing to do.
    int wf_set_state(const QString& from, const QString& to, const QString& action);

private:
    void wf_layout(rt::Event& e);
    void wf_tip(rt::Event& e);
    void wf_menu(rt::Event& e);
    void wf_open_stored(const char* className);
    void wf_open_current(const char* className);
};

} // namespace vehicles
