/*
 * Describes the purchase receipt report in a DocumentReport profile and hands it to
 * w_document_report, which builds and runs the window from it.
 */
#include "goods/reports/w_car_boutique_cg_storage_report.h"

namespace goods {

namespace {
DocumentReport receipts()
{
    DocumentReport p;
    p.className = QStringLiteral("w_car_boutique_cg_storage_report");
    p.title = QStringLiteral("采购入库报表");
    p.summary = QStringLiteral("dw_car_boutique_cg_storage_hz_report");
    p.detail = QStringLiteral("dw_car_boutique_cg_storage_mx_report");
    p.summaryButton = QStringLiteral("入库汇总表");
    p.detailButton = QStringLiteral("入库明细表");
    p.summaryTitle = QStringLiteral("精品采购入库汇总表");
    p.detailTitle = QStringLiteral("采购入库明细表");
    p.goodsNameLabel = QStringLiteral("货物名称");
    // goodsCode and detailCaptions stay as DocumentReport initialises them; the base reads both
    // when it lays out and retrieves.
    return p;
}
} // namespace

w_car_boutique_cg_storage_report::w_car_boutique_cg_storage_report() : w_document_report(receipts()) {}

} // namespace goods
