#pragma once
// w_operator_list: the operator picker "人员选择", a modal dialog that lists
// the active operators of t_bt_operator (Ch_flag and ch_type "Y") in the
// grid d_operator_list and hands back the operator number of the one
// chosen.
//
// Use: rt::Open("w_operator_list"); the opener then reads the chosen
// vch_operid from rt::message().StringParm ("" when the dialog was
// cancelled). The list is read through rt::sqlca when the dialog opens.
//
//   confirm (cb_sure, Enter, a double-click on a row): closes with the
//       current row's vch_operid; with an empty list it says
//       "没有选择操作员!" (caption gvar->gs_appname) and stays open;
//   cancel (cb_cancel, Esc): closes without a value;
//   a click on a row makes it the current row; the current row is always
//       the one selected row; a double-click on a heading sorts the list.
#include "base/u_command.h"
#include "base/u_dw_grid.h"
#include "base/w_master.h"

namespace base {

class w_operator_list : public w_response {
    Q_OBJECT
public:
    w_operator_list();

    u_command* cb_cancel = nullptr;
    u_command* cb_sure = nullptr;
    u_dw_grid* dw_list = nullptr;
};

// Registers the window class w_operator_list and the data-window objects
// of this library (":/base_ancestors/dw": d_operator_list, dddw_bt_dept).
// The shell calls it once at start-up; calling it again changes nothing.
void registerOperatorPicker();

} // namespace base
