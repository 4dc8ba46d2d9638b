#pragma once
// w_car_partinfo_information: the parts archive sheet. The category tree
// tv_list (root 全部 over one item per row of sys_sp_type) beside the
// read-only part list dw_list (object dw_car_partinfo_list) of the selected
// category, under the drawn toolbar ivo_toolbar: 刷新, 新增, 修改, 删除, 退出.
// 新增 / 修改 open the part card w_car_partinfo_insert and bring the part it
// answers into view; a double-click on a row shows the part read-only.
//
// Keys with Ctrl alone: A add, C cancel, D delete, S save, P print,
// F ue_sendout, R refresh, Q ue_find, T ue_detail, X close; Esc closes.
// ue_showcard, ue_outuser, ue_alluser, ue_user and ue_refresh_outuser are
// for the shell to trigger by name.
#include "base/register/pfc_u_st_splitbar.h"

#include "base/u_command.h"
#include "base/u_dw_base.h"
#include "base/u_dw_grid.h"
#include "base/w_master.h"

namespace rt {
class GroupBox;
class SingleLineEdit;
} // namespace rt

namespace base {
class u_toolbar;
}

namespace parts {

class w_car_partinfo_information : public base::w_main {
    Q_OBJECT
public:
    w_car_partinfo_information();

    rt::SingleLineEdit* sle_deptid = nullptr;
    base::u_tv* tv_list = nullptr;
    base::pfc_u_st_splitbar* st_vpanel = nullptr;
    base::u_dw_grid* dw_list = nullptr;
    base::u_dw_free* dw_detail = nullptr;
    base::pfc_u_st_splitbar* st_hpanel = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    bool ib_modify = false;
    bool ib_rowfocuschanged = false;

    base::u_toolbar* toolbar() const;

    int wf_judge();
    int wf_set_dwobj(const QString& ai_kind);
    void wf_list_refresh();
    void wf_refresh_cur(const QString& as_unit);
    // ue_delete's work: 1 deleted, 0 nothing done, -1 failed (rolled back).
    int wf_delete();
    // Stores the member record of the detail pane and shows it in the list.
    void wf_save();

    // A category as the list's pattern: "%" for every part, else the name
    // with \, % and _ escaped so that it matches itself only.
    static QString categoryPattern(const QString& category);

private:
    void onOpen();
    void fillTree();
    void layout(int newwidth, int newheight);
    void openCard(const QString& event, const QString& code, bool readAnswer);
    long retrieve(const QString& category);
    long findPart(const QString& code) const;
    void showAll(const QString& kind);
};

} // namespace parts
