#pragma once
// w_car_partinfo_information_bak "配件管理": the parts archive as a list. The
// category tree tv_list (root 全部 over one item per category) beside the
// part list dw_report (dw_car_partinfo_list) of the selected category, under
// the toolbar 新增 修改 删除 | 检索 刷新 | 打印 导出 | 退出.
//
// 新增 and 修改 open the part card w_car_partinfo_insert (新增 with the
// selected category) and then read the current category again and seek the
// part the card answers. 删除 removes the current part by its key in one
// transaction; a failed delete is rolled back and said, and the list is
// read again either way. 刷新 builds tree and list anew (and lifts a filter).
#include "base/register/w_base_template_basic_list.h"

namespace rt {
class GroupBox;
class SingleLineEdit;
}

namespace base {
class u_tv;
}

namespace parts {

class w_car_partinfo_information_bak : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_partinfo_information_bak();

    base::u_tv* tv_list = nullptr;
    rt::SingleLineEdit* sle_deptid = nullptr;   // the selected category, "%" for 全部
    rt::GroupBox* gb_1 = nullptr;
    QString ls_deptid;

    // Reads the current category again and seeks the part `as_unit` ("" or
    // "%": no part to seek).
    void wf_refresh_cur(const QString& as_unit);
    // 1 deleted, 0 nothing done, -1 failed (rolled back, said).
    int wf_delete();

private:
    void wf_open_card(const QString& event, const QString& key);
    void wf_layout(int width, int height);
};

} // namespace parts
