#pragma once
// The vehicle picker: a modal dialog that lists the vehicles of the archive
// by owning unit (ddlb_1, "全部" first) and part of the plate (sle_1),
// searched with cb_1 "检索", and closes with the plate of the row the clerk
// chooses in dw_1 (a double-click, Return in the list or cb_ok "确定") as
// its text answer (rt::message().StringParm). Esc, cb_cancel "取消" and any
// other close answer "". It takes no parameter and writes nothing.
//
// Entry forms call f_pick_vehicle_into(dw_master, "cp"): it notes the
// form's current row, opens the picker and, when a plate comes back, puts
// it into that row's column.
#include "base/w_master.h"

namespace rt {
class CommandButton;
class Control;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
}
namespace rt::dw {
class DataWindow;
}

namespace vehicles {

class w_car_data_query : public base::w_response {
    Q_OBJECT
public:
    w_car_data_query();

    rt::GroupBox* gb_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;   // owning units
    rt::SingleLineEdit* sle_1 = nullptr;     // part of a plate
    rt::CommandButton* cb_1 = nullptr;       // "检索"
    rt::dw::DataWindow* dw_1 = nullptr;      // dw_car_data_query
    rt::CommandButton* cb_ok = nullptr;      // "确定": the current row
    rt::CommandButton* cb_cancel = nullptr;  // "取消"

    // The search of cb_1: the unit and plate patterns of the query bar
    // ("%%" for every unit or plate, else the text wrapped in "%").
    long wf_search();
    QString wf_unit_pattern() const;
    QString wf_plate_pattern() const;
    // Closes with the plate of `row` (a row of dw_1); 0 when there is none.
    int wf_choose(long row);
};

// Opens the picker and answers the chosen plate, "" when none was chosen.
QString f_pick_vehicle(rt::Window* parent = nullptr);
// The calling protocol of the entry forms: the plate chosen goes into
// `column` of the row that was current when the picker opened. 1 when a
// plate was set, 0 when none was chosen or the record is shown read-only
// (then no picker opens; the form is left as it was), -1 when the row or
// column does not exist.
int f_pick_vehicle_into(rt::dw::DataWindow& dw, const QString& column, rt::Window* parent = nullptr);
// The form's "..." stands just right of the plate field it fills, on the
// field's line, over the record (nothing when the record has no `column`).
void f_place_vehicle_button(rt::dw::DataWindow& dw, const QString& column, rt::Control& button);

} // namespace vehicles
