#pragma once
// The goods warehouse documents: the purchase receipt (采购入库) with its
// goods lines and the movement ledger kivu_boutique_stock_info, whose plain
// sums of 数量 and 重量 per warehouse, customer and goods are the goods stock.
//
// Tables (module "goods" of the schema registry): kivu_boutique_storage_main,
// kivu_boutique_storage_detail, kivu_boutique_stock_info, the warehouse
// list ba_qxqp_cangku_info, the kivu_boutique_storage_main_xs and
// kivu_boutique_storage_detail_xs, the purchase return's
// kivu_boutique_return_main and kivu_boutique_return_detail, and the repair
// shop's part stock, postings and suppliers that the return works on.
// Data-window objects under ":/goods/dw". Windows: w_car_boutique_cg_storage
// (采购入库), w_car_boutique_xs_storage (销售出库), w_car_boutique_cg_return
// (精品采购退货), their find dialogs and the pickers (goods_pickers.h).
//
// The shell calls registerGoods() once at start-up, before it applies the
// schema; calling it again changes nothing.
#include <QString>

namespace goods {

void registerGoods();

// The stock of one warehouse, customer and goods name: the sums of 数量 and
// 重量 over its ledger rows (0 when it has none).
struct StockBalance {
    double quantity = 0;
    double weight = 0;
};
StockBalance stockBalance(const QString& warehouse, const QString& customer, const QString& goodsName);

} // namespace goods
