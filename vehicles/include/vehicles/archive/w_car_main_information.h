#pragma once
// w_car_main_information: the sheet on which clerks browse the vehicle
// archive. A tree of owning units (root 全部) beside a read-only grid
// dw_list of the selected unit's vehicles, under the drawn toolbar
// ivo_toolbar: 检索 (filter builder), 刷新 (tree rebuilt, every vehicle read
// again), 新增 / 修改 (the vehicle form w_car_data_insert; its answer's unit
// is brought into view), 删除 (the current vehicle, after the form's own
// question "真的要删除这条 '<plate> '吗?"), 导出 (the export dialog), 打印 (the
// print preview of the rows shown), 退出. A double-click on a row shows the
// vehicle read-only; on a heading it does nothing.
//
// Keys with Ctrl alone: A add, C cancel, D delete, S save, P print,
// F ue_sendout, R refresh, Q ue_find, T ue_detail, X close; Esc closes.
//
// The events ue_showcard, ue_outuser, ue_alluser, ue_user and
// ue_refresh_outuser are for the shell to trigger by name.
#include "base/register/pfc_u_st_splitbar.h"

#include "base/u_command.h"
#include "base/u_dw_base.h"
#include "base/u_dw_grid.h"
#include "base/w_master.h"

#include <memory>

namespace rt {
class GroupBox;
class SingleLineEdit;
}

namespace base {
class u_toolbar;
}

namespace vehicles {

namespace detail {
class UnitTree;
}

class w_car_main_information : public base::w_main {
    Q_OBJECT
public:
    w_car_main_information();
    ~w_car_main_information() override;

    rt::SingleLineEdit* sle_deptid = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;
    base::u_tv* tv_list = nullptr;
    base::pfc_u_st_splitbar* st_vpanel = nullptr;
    base::u_dw_grid* dw_list = nullptr;
    base::u_dw_free* dw_detail = nullptr;
    base::pfc_u_st_splitbar* st_hpanel = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    bool ib_modify = false;
    bool ib_rowfocuschanged = false;
    long il_handle() const;

    // The toolbar while the sheet is open.
    base::u_toolbar* toolbar() const;

    int wf_judge();
    int wf_set_dwobj(const QString& ai_kind);
    void wf_list_refresh();
    void wf_refresh_cur(const QString& as_unit);

    // ue_delete's work: 1 deleted, 0 nothing done, -1 failed (rolled back).
    int wf_delete();

private:
    void onOpen();
    void onKey(long key, long keyflags);
    void layout(long newwidth, long newheight);
    void openForm(const QString& event, const QString& plate, bool readAnswer);
    void showAll(const QString& kind);

    std::unique_ptr<detail::UnitTree> m_tree;
    bool m_readonly = false;   // open made dw_list read-only
};

} // namespace vehicles
