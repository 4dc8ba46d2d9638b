#pragma once
// w_basic_car_info_wh ("系统初始化设置"): the code-table maintenance window.
// dw_1 lists the catalogue kivu_car_data_csh; moving to an item loads the
// layout its dw column names into dw_2 and reads it (only while dw_2 holds
// no pending change: otherwise it asks "数据已修改，是否保存？" and stays,
// the catalogue's cursor back on the item whose table is shown).
// cb_1 新增 appends a row, cb_2 删除 deletes the current row and writes the
// grid at once, cb_3 保存 writes the grid, cb_4 关闭 (or Esc) closes. At the
// keys, wherever the cursor is in the window: Insert 新增, Ctrl+Delete 删除,
// Ctrl+S 保存; Tab goes from the catalogue to the table, from the table's
// last field to the buttons and round.
// The tables whose rows other windows find by a number (the customers
// 提货单位 by 编号), or whose note asks for them (the filling stations'
// 编号 and 加油站), are written only with those columns filled in every row
// and no value twice; a refusal names the row and puts the cursor on the
// field. A changed row keeps its key xh.
#include "base/register/uo_supperbutton.h"

#include "base/u_dw_grid.h"
#include "runtime/ui/window.h"

namespace vehicles::basedata {

class w_basic_car_info_wh : public rt::Window {
    Q_OBJECT
public:
    w_basic_car_info_wh();
    // On one table: the catalogue item named `table` (its 数据项) is
    // current, and a new row of it waits for typing.
    int wf_open_on(const QString& table);

    base::u_dw_grid* dw_1 = nullptr;
    base::u_dw_grid* dw_2 = nullptr;
    base::uo_supperbutton* cb_1 = nullptr;
    base::uo_supperbutton* cb_2 = nullptr;
    base::uo_supperbutton* cb_3 = nullptr;
    base::uo_supperbutton* cb_4 = nullptr;

    // The steps behind the events: 1 done, 0 nothing to do (or not
    // answered Yes), -1 refused or failed.
    int wf_item_changed();
    int wf_add();
    int wf_delete();
    int wf_save();

private:
    bool pending() const;
    // Whether every stored or edited row of dw_2 fills its required columns,
    // the unique ones each value once (other tables pass); says which row
    // does not.
    bool wf_check_numbers();
    // Writes dw_2 and commits: 1, or -1 rolled back with the database's
    // reason in *why.
    int wf_store(QString* why = nullptr, bool saving = false);
    // Moves the catalogue's cursor back to the item whose table dw_2 shows.
    void wf_mark_shown();

    QString m_shownItem;      // the event_no of the item dw_2 shows
    bool m_marking = false;   // moving the catalogue back: no change of item
};

// The same window opened over an entry form whose drop-down found its code
// table empty: modal over the form, on the table named by the opener's text
// parameter, so the form keeps what was typed and reads the new entries
// when it closes.
class w_basic_car_info_wh_over : public w_basic_car_info_wh {
    Q_OBJECT
public:
    w_basic_car_info_wh_over();
};

} // namespace vehicles::basedata
