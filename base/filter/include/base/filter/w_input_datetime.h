#pragma once
// The settlement-date dialog: a small modal dialog that shows the opener's
// prompt (its text parameter) beside a date picker and hands the date back
// as "yyyy-mm-dd" on 确定(Enter); 取消(Esc) hands nothing back.
#include "base/u_command.h"
#include "base/uo_comctl_datetime.h"
#include "base/w_master.h"

#include "runtime/ui/controls.h"

namespace base {

class w_input_datetime : public w_response {
    Q_OBJECT
public:
    w_input_datetime();

    rt::StaticText* st_1 = nullptr;   // the prompt
    uo_comctl_datetime* uo_1 = nullptr;
    u_command* cb_2 = nullptr;        // "确定(Enter)", the default button
    u_command* cb_1 = nullptr;        // "取消(Esc)"
};

} // namespace base
