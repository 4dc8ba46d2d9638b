#pragma once
// w_car_boutique_xs_storage_report "销售出库报表": the issue lines in one of
// two layouts: 出库汇总表 rb_1 (the lines with their document's vehicle,
// driver and fees, one group per document, repeats suppressed) and
// 出库明细表 rb_2 (the lines with the document header). 货物名称 sle_2 and
// 单号 sle_3 narrow 查询 (see w_document_report). The detail layout keeps
// its painted header texts: only the summary shows the caption table's.
#include "goods/reports/w_document_report.h"

namespace goods {

class w_car_boutique_xs_storage_report : public w_document_report {
    Q_OBJECT
public:
    w_car_boutique_xs_storage_report();
};

} // namespace goods
