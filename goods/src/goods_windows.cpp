#include "goods/w_car_boutique_cg_storage.h"

namespace goods {

namespace {

DocumentKind receiptKind()
{
    return {QStringLiteral("w_car_boutique_cg_storage"), QStringLiteral("采购入库"),
            QStringLiteral("kivu_boutique_storage_main"), QStringLiteral("kivu_boutique_storage_detail"),
            QStringLiteral("dw_car_boutique_cg_storage_main"), QStringLiteral("dw_car_boutique_cg_storage_detail"),
            QStringLiteral("dw_car_boutique_cg_storage_print"), QStringLiteral("w_car_boutique_cg_storage_query"),
            true, QStringLiteral("采购入库审核"), QStringLiteral("采购入库反审核")};
}

DocumentKind issueKind()
{
    DocumentKind kind{QStringLiteral("w_car_boutique_xs_storage"), QStringLiteral("销售出库"),
            QStringLiteral("kivu_boutique_storage_main_xs"), QStringLiteral("kivu_boutique_storage_detail_xs"),
            QStringLiteral("dw_car_boutique_xs_storage_main"), QStringLiteral("dw_car_boutique_xs_storage_detail"),
            QStringLiteral("dw_car_boutique_xs_storage_print"), QStringLiteral("w_car_boutique_xs_storage_query"),
            false, QStringLiteral("销售出库审核"), QStringLiteral("销售出库反审核")};
    // The issue's calendar has no place only for a cell geometry that is no
    // number; a cell at y 0 is placed like any other.
    kind.zeroCellUnplaced = false;
    return kind;
}

} // namespace

w_car_boutique_cg_storage::w_car_boutique_cg_storage() : goods_document(receiptKind()) {}

w_car_boutique_xs_storage::w_car_boutique_xs_storage() : goods_document(issueKind()) {}

} // namespace goods
