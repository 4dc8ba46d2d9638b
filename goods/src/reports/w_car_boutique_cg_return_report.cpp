/*
 * Describes the purchase return report in a DocumentReport profile and hands it to
 * w_document_report, which builds and runs the window from it.
 */
#include "goods/reports/w_car_boutique_cg_return_report.h"

namespace goods {

namespace {
DocumentReport returns()
{
    DocumentReport p;
    p.className = QStringLiteral("w_car_boutique_cg_return_report");
    p.title = QStringLiteral("精品采购退货报表");
    p.summary = QStringLiteral("dw_car_boutique_cg_return_hz_report");
    p.detail = QStringLiteral("dw_car_boutique_cg_return_mx_report");
    p.summaryButton = QStringLiteral("退货汇总表");
    p.detailButton = QStringLiteral("退货明细表");
    p.summaryTitle = QStringLiteral("精品采购退货汇总表");
    p.detailTitle = QStringLiteral("精品采购退货明细表");
    p.goodsNameLabel = QStringLiteral("配件名称");
    // Turns on the 配件编码 box and its query argument, so the summary and detail DataWindows are both
    // retrieved with five arguments.
    p.goodsCode = true;
    return p;
}
} // namespace

w_car_boutique_cg_return_report::w_car_boutique_cg_return_report() : w_document_report(returns()) {}

} // namespace goods
