/*
 * Describes the sales issue report in a DocumentReport profile and hands it to w_document_report,
 * which builds and runs the window from it.
 */
#include "goods/reports/w_car_boutique_xs_storage_report.h"

namespace goods {

namespace {
DocumentReport issues()
{
    DocumentReport p;
    p.className = QStringLiteral("w_car_boutique_xs_storage_report");
    p.title = QStringLiteral("销售出库报表");
    p.summary = QStringLiteral("dw_car_boutique_xs_storage_hz_report");
    p.detail = QStringLiteral("dw_car_boutique_xs_storage_mx_report");
    p.summaryButton = QStringLiteral("出库汇总表");
    p.detailButton = QStringLiteral("出库明细表");
    p.summaryTitle = QStringLiteral("销售出库汇总表");
    p.detailTitle = QStringLiteral("销售出库明细表");
    p.goodsNameLabel = QStringLiteral("货物名称");
    // After a switch to the detail layout wf_switch skips wf_apply_captions, so its headings stay
    // as the DataWindow defines them; the summary still gets the captions.
    p.detailCaptions = false;
    return p;
}
} // namespace

w_car_boutique_xs_storage_report::w_car_boutique_xs_storage_report() : w_document_report(issues()) {}

} // namespace goods
