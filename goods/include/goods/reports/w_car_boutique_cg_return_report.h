#pragma once
// w_car_boutique_cg_return_report "精品采购退货报表": the purchase-return lines
// in one of two layouts: 退货汇总表 rb_1 (the lines with their goods, prices
// and amounts) and 退货明细表 rb_2 (the lines with the document header).
// 配件编码 sle_1, 配件名称 sle_2 and 单号 sle_3 narrow 查询 in both layouts
// (see w_document_report).
#include "goods/reports/w_document_report.h"

namespace goods {

class w_car_boutique_cg_return_report : public w_document_report {
    Q_OBJECT
public:
    w_car_boutique_cg_return_report();
};

} // namespace goods
