#pragma once
// The dispatch-plan look-up that the plan form opens from its "..." button:
// the plans that no saved slip has taken yet, narrowed by part of the plan
// number. A double-click on a plan's row, or 确定 on the current row, closes
// the window with the plan's number as its text answer; 取消 or closing it
// answers nothing.
#include "base/w_master.h"

namespace rt {
class CommandButton;
class SingleLineEdit;
class StaticText;
}
namespace rt::dw {
class DataWindow;
}

namespace vehicles {

class w_car_plan_find : public base::w_response {
    Q_OBJECT
public:
    w_car_plan_find();

    rt::StaticText* st_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;   // part of the plan number
    rt::CommandButton* cb_1 = nullptr;     // "检索"
    rt::dw::DataWindow* dw_1 = nullptr;    // dw_car_plan_find
    rt::CommandButton* cb_ok = nullptr;    // "确定"
    rt::CommandButton* cb_cancel = nullptr;   // "取消"

    long wf_search();
    // Closes with the plan number of `row`; 0 when there is no such row.
    int wf_choose(long row);
};

} // namespace vehicles
