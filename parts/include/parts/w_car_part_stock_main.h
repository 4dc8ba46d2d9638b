#pragma once
// w_car_part_stock_main: the parts stock query "配件库存管理". A condition
// row (商品类别 ddlb_3, 配件编码 sle_1, 配件名称 sle_2, 所属车型 ddlb_2, 检索
// cb_1) over the read-only grid dw_report (object dw_car_part_stock_main).
// Toolbar: 检索 (filter builder over the listed rows), 刷新 (filter off),
// 排序, 打印 (print preview), 导出 (Excel workbook), 关闭.
#include "base/register/w_base_template_basic_list.h"

namespace rt {
class CommandButton;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;
} // namespace rt

namespace parts {

class w_car_part_stock_main : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_part_stock_main();

    rt::StaticText* st_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::DropDownListBox* ddlb_2 = nullptr;
    rt::DropDownListBox* ddlb_3 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    // 检索: the four conditions as retrieval arguments; the row count.
    long wf_search();
    // 导出's work: 1 written, 0 nothing done, -1 failed.
    int wf_export();

    // A condition as a like-pattern: "%%" for an empty text (and for 全部
    // when allowAll), else "%" + trimmed text + "%".
    static QString conditionPattern(const QString& text, bool allowAll);

private:
    void fill(rt::DropDownListBox* ddlb, const QString& sql);
    void layout(long newwidth, long newheight);
};

} // namespace parts
