#pragma once
// w_car_boutique_kucun_mingxi_search "出入库明细报表": the movement ledger's
// rows whose time lies in the date range (the whole to-date), narrowed by
// 货物名称 sle_2, 客户名称 sle_3 and 仓库 ddlb_2 ("全部", then the
// warehouses); an empty box is no condition. Quantities and weights are
// signed, so the totals under the rows are the net movement. Nothing is
// listed until 查询.
#include "goods/reports/w_report_class.h"

namespace rt {
class DropDownListBox;
class SingleLineEdit;
} // namespace rt

namespace goods {

class w_car_boutique_kucun_mingxi_search : public w_report_class {
    Q_OBJECT
public:
    w_car_boutique_kucun_mingxi_search();

    rt::StaticText* st_4 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::SingleLineEdit* sle_3 = nullptr;
    rt::StaticText* st_6 = nullptr;
    rt::DropDownListBox* ddlb_2 = nullptr;

    // 查询: the row count.
    long wf_search();
};

} // namespace goods
