#pragma once
// w_car_main_information_bak, "车辆信息设置": the vehicle archive list. A tree
// of owning units on the left (root 全部 for every unit) chooses whose
// vehicles the grid dw_report lists; the toolbar adds, modifies, deletes,
// filters, clears the filter, prints, exports and closes. Adding and
// modifying go through the vehicle form w_car_data_insert, opened modally
// with an s_open request; its answer's unit brings tree and grid to the
// vehicle's unit (wf_refresh_cur). A double-click on a row shows the
// vehicle read-only.
//
// A new vehicle takes the selected unit; with 全部 selected it takes none.
// A delete asks "是否确定删除指定记录?", removes the row by its id and
// commits; a failed delete is rolled back, its reason shown, and the grid
// read again. Database errors while the tree or grid is read are shown.
#include "base/register/w_base_template_basic_list.h"

#include "base/u_command.h"
#include "base/u_dw_base.h"

#include <memory>

namespace rt {
class GroupBox;
class SingleLineEdit;
}

namespace vehicles {

namespace detail {
class UnitTree;
}

class w_car_main_information_bak : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_main_information_bak();
    ~w_car_main_information_bak() override;

    base::u_tv* tv_list = nullptr;
    rt::GroupBox* gb_1 = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;   // invisible: the print layout
    rt::SingleLineEdit* sle_deptid = nullptr; // invisible: the selected unit
    base::u_dw_free* dw_detail = nullptr;     // the empty detail pane

    bool ib_modify = false;
    bool ib_rowfocuschanged = false;

    // The selected tree item and its unit ("%" for 全部).
    long il_handle() const;
    QString ls_deptid() const;

    int wf_judge();
    int wf_set_dwobj(const QString& ai_kind);
    void wf_list_refresh();
    void wf_refresh_cur(const QString& as_unit);

    // ue_delete's work: 1 deleted, 0 nothing done, -1 failed (rolled back).
    int wf_delete();

private:
    void openForm(const QString& event, const QString& plate, const QString& unit, bool readAnswer);
    void layout(long newwidth, long newheight);

    std::unique_ptr<detail::UnitTree> m_tree;
};

} // namespace vehicles
