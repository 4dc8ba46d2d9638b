#pragma once
// w_car_unit_register_list ("车属单位设置"): every owning unit in the grid
// dw_report (dw_car_unit_info), with the toolbar 新增 修改 删除 | 检索 刷新 |
// 打印 导出 | 关闭. 新增 and 修改 open w_car_unit_register modally and read
// the grid again when it answers; 删除 deletes the current unit after
// asking (not while vehicles still name it); 检索 opens the filter builder,
// 刷新 lifts its filter, 打印 the preview, 导出 the export dialog.
#include "base/register/s_open.h"
#include "base/register/w_base_template_basic_list.h"

namespace vehicles::basedata {

class w_car_unit_register_list : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_unit_register_list();

    // The steps behind ue_add, ue_modify and ue_del: 1 done, 0 nothing
    // done, -1 refused or failed.
    int wf_add();
    int wf_modify();
    int wf_delete();

private:
    int wf_open_entry(const base::s_open& str_open);
};

} // namespace vehicles::basedata
