#pragma once
// 精品采购退货: the goods purchase return, parts going back to a supplier of
// the repair shop. On the goods documents' window with its own tables
// (kivu_boutique_return_main / _detail) and numbers "JPC" + yymmdd +
// gs_operid + four digits, unique across receipts and returns.
//
//   cb_1           the supplier picker w_qxqp_gonghuoshang_select
//   dw_2 pjbm      a double-click opens the parts picker
//                  w_car_boutique_part_select: the double-clicked line is
//                  replaced by one line per chosen part (codes the archive
//                  does not hold are skipped and named)
//   dw_2 sl / dj   the line's 金额 follows as 数量 × 单价 while typed
//   totalmoney     the lines' total, at a line deletion and at the save
//
// The audit lowers the repair shop's part stock kcl per part and the
// header's warehouse (asking first where the stock is 0 or smaller than the
// quantity; a part the warehouse holds no row for counts 0 and gets none),
// in one transaction with the mark. It then asks whether to post at once:
// 是 runs 入账 (ue_fk), which has nothing of its own here (the toolbar's
// 入账 neither writes nor says anything), the posting being the
// receivables' own work; 否 leaves the return's pending posting row (zt
// "挂账") in kivu_qxqp_repair_ruzhang_main for the receivables. The
// revocation gives the stock back and removes the pending posting row; a
// return the receivables have posted cannot be revoked. No row of the
// goods movement ledger is written.
#include "goods/goods_document.h"

#include "runtime/decimal.h"

namespace goods {

class w_car_boutique_cg_return : public goods_document {
    Q_OBJECT
public:
    w_car_boutique_cg_return();

    int wf_pick_party() override;
    // The part look-up of the current line (a double-click on its pjbm).
    // 1 when lines were added, 0 otherwise.
    int wf_pick_parts();

protected:
    Booking wf_book(bool audit, const QString& code, const rt::Value& party, const QDateTime& when) override;
    bool wf_confirm(bool audit, const QString& code) override;
    void wf_audited() override;

private:
    // Stored lines (part, quantity) whose stock the clerk agreed to take
    // below what is there, by their place among the stored lines.
    QList<int> m_agreed;
};

} // namespace goods
