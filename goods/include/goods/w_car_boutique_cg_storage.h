#pragma once
// 采购入库: the goods receipt. Its audit books the stored goods lines into
// the movement ledger ("入库"), its revocation books them out again
// ("出库"). Numbers: "JPC" + yymmdd + gs_operid + four digits.
#include "goods/goods_document.h"

namespace goods {

class w_car_boutique_cg_storage : public goods_document {
    Q_OBJECT
public:
    w_car_boutique_cg_storage();
};

// 销售出库: the goods issue. Its audit books the stored goods lines out of
// the ledger ("出库", quantities and weights negated); its revocation books
// them in again ("入库"). Numbers: "XSC" + yymmdd + gs_operid + four digits.
class w_car_boutique_xs_storage : public goods_document {
    Q_OBJECT
public:
    w_car_boutique_xs_storage();
};

} // namespace goods
