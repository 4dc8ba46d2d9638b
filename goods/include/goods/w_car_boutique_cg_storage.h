#pragma once
// 采购入库: one goods receipt in one window.
//
//   dw_1      the header (dw_car_boutique_cg_storage_main)
//   dw_2      its goods lines (dw_car_boutique_cg_storage_detail)
//   dw_3      hidden: new rows of the movement ledger (dw_car_boutique_cg_kc_list)
//   cb_1 cb_2 the customer and vehicle buttons ("...")
//
// Toolbar items (caption → event): " 新单" ue_add, "新明细" ue_insertdw2,
// "删除单" ue_delete, "删除行" ue_deletedw2, "保存" ue_save, "查询单据"
// ue_find, "打印" ue_print, "审核" ue_sh, "反审核" ue_fsh, "退出" ue_close.
//
// The audit marks the header "Y" and appends one "入库" ledger row per stored
// goods line with goods and a quantity; the revocation appends the matching
// "出库" rows (quantity and weight negated) and marks the header "N". Each
// runs as one transaction under the database's write lock: the stored state
// is read after the lock is taken, the mark changes only from that state
// (exactly one row), and the mark and every row are committed together or,
// when any statement is refused, rolled back together with a message,
// leaving the receipt and the stock as they were. A receipt audited (or
// revoked) meanwhile at another desk is refused. Without a server time
// neither runs.
#include "goods/w_public_window_new.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

#include <QHash>

namespace goods {

class w_car_boutique_cg_storage : public w_public_window_new {
    Q_OBJECT
public:
    w_car_boutique_cg_storage();

    rt::dw::DataWindow* dw_1 = nullptr;
    rt::dw::DataWindow* dw_2 = nullptr;
    rt::dw::DataWindow* dw_3 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::CommandButton* cb_2 = nullptr;

    // A new document number: "JPC" + yymmdd of the header's yw_date (the
    // client's date when it has none) + gs_operid + four random digits,
    // free among the stored receipts.
    QString wf_get_code();
    void ue_f_insert();
    int ue_insertdw2();
    void ue_deletedw2();
    long ue_save();
    void ue_delete();
    long ue_sh();    // 1 audited, -1 refused or failed
    long ue_fsh();   // 1 revoked, -1 refused or failed

    // Audit stamp of the header (t_sh).
    bool stampVisible() const;
    QString stampText() const;

    // Whether the toolbar's button with this caption is enabled (the bar's
    // own state).
    bool itemEnabled(const QString& caption) const;
    // The bar's button number of the item with this caption (0 when none).
    long buttonNumber(const QString& caption) const { return m_items.value(caption.trimmed()); }

private:
    QHash<QString, long> m_items;   // caption (trimmed) → button number
    QHash<QString, bool> m_enabled; // caption → enabled, as last set
    long changes() const;
    void setEditProtect(bool protect);
    void setToolbar(const std::vector<std::pair<const char*, bool>>& states);
    long changeAudit(bool audit);
};

} // namespace goods
