#pragma once
// w_car_boutique_kucun_case_search "配件库存管理": the goods stock balances,
// one row per warehouse, customer and goods name with the summed 数量 and
// 重量 of the movement ledger (the sums goods::stockBalance answers for one
// combination), totals under the rows. Conditions: 客户名称 sle_1, 货物名称
// sle_2, 仓库 ddlb_2 ("全部", then the warehouses); an empty box is no
// condition. Toolbar: 检索 (filter builder), 刷新 (filter off), 排序, 打印,
// 导出 (a workbook under the full path the clerk chose), 关闭.
#include "base/register/w_base_template_basic_list.h"

namespace rt {
class CommandButton;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;
} // namespace rt

namespace goods {

class w_car_boutique_kucun_case_search : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_boutique_kucun_case_search();

    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::DropDownListBox* ddlb_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // The query of the condition area; the row count.
    long wf_search();
    // 导出's work: 1 written, 0 nothing done, -1 failed.
    int wf_export();

private:
    void layout(long newwidth, long newheight);
};

} // namespace goods
