// The audit of a receipt and its revocation: the header's mark and the
// movement rows of the goods lines, written and committed together.
#include "goods/w_car_boutique_cg_storage.h"

#include "storage_common.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/decimal.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

#include <QDateTime>

namespace goods {

using namespace detail;

namespace {

// A null stays null, so a line without a quantity does not turn into a movement of zero. A value
// of 12.5 becomes -12.5.
rt::Value negated(const rt::Value& v)
{
    if (v.isNull())
        return v;
    return rt::Value(-v.toDecimal());
}

// The header's three audit fields as they were before a change, kept so that storeAudit can put
// them back when storing fails.
struct HeaderMark {
    rt::Value checkstates, checkman, checkdate;
};

} // namespace

// Appends one ledger row per goods line to dw_3 (nothing stored yet);
// answers the number of rows added.
long w_car_boutique_cg_storage::writeMovements(bool incoming)
{
    // GetRow answers 0 when there is no current row, and the first row is then used. The callers
    // have checked that a row exists.
    const long head = std::max(1L, dw_1->GetRow());
    const rt::Value customer = dw_1->GetItemValue(head, QStringLiteral("supplier_name"));
    const rt::Value number = dw_1->GetItemValue(head, QStringLiteral("yw_code"));
    // The time comes from the header, so callers have to set checkdate before calling and may
    // clear it only afterwards.
    const rt::Value when = dw_1->GetItemValue(head, QStringLiteral("checkdate"));
    long added = 0;
    for (long n = 1; n <= dw_2->RowCount(); ++n) {
        const rt::Value sl = dw_2->GetItemValue(n, QStringLiteral("sl"));
        const rt::Value weight = dw_2->GetItemValue(n, QStringLiteral("by_4"));
        // InsertRow(0) appends at the end. The new rows therefore form one block behind the
        // existing ones, which storeAudit relies on when it removes them.
        const long r = dw_3->InsertRow(0);
        dw_3->SetItem(r, QStringLiteral("仓库"), dw_2->GetItemValue(n, QStringLiteral("stock")));
        dw_3->SetItem(r, QStringLiteral("客户名称"), customer);
        dw_3->SetItem(r, QStringLiteral("货物名称"), dw_2->GetItemValue(n, QStringLiteral("pjmc")));
        // A revocation deletes no earlier rows but adds opposite ones: a receipt line of 10 gives
        // +10 when audited and -10 when revoked, together 0.
        dw_3->SetItem(r, QStringLiteral("数量"), incoming ? sl : negated(sl));
        dw_3->SetItem(r, QStringLiteral("重量"), incoming ? weight : negated(weight));
        dw_3->SetItem(r, QStringLiteral("批号"), dw_2->GetItemValue(n, QStringLiteral("gg")));
        dw_3->SetItem(r, QStringLiteral("单据编号"), number);
        dw_3->SetItem(r, QStringLiteral("标志"), rt::Value(incoming ? QStringLiteral("入库") : QStringLiteral("出库")));
        dw_3->SetItem(r, QStringLiteral("日期"), when);
        dw_3->SetItem(r, QStringLiteral("单位"), dw_2->GetItemValue(n, QStringLiteral("dw")));
        dw_3->SetItem(r, QStringLiteral("备注"),
                      rt::Value(incoming ? QStringLiteral("采购入库审核") : QStringLiteral("采购入库反审核")));
        dw_3->SetItem(r, QStringLiteral("操作人"), rt::Value(::gs_opername));
        dw_3->ScrollToRow(r);
        dw_3->SetRow(r);
        ++added;
    }
    return added;
}

namespace {

// Stores the header's new mark and the new ledger rows as one transaction.
// On failure everything is rolled back and the grids are put back as they
// were; answers the database's reason ("" on success).
QString storeAudit(rt::dw::DataWindow& header, long row, const HeaderMark& old, rt::dw::DataWindow& ledger,
                   long firstNew, bool& ok)
{
    // Callers have to test ok, not the returned text, since a failure may come without a message
    // from the database.
    ok = false;
    QString why;
    // The second argument keeps the modification flags. They are reset only after the commit, so a
    // rollback does not leave unsaved rows marked as stored.
    int rc = header.Update(true, false);
    if (rc == 1)
        rc = ledger.Update(true, false);
    // The commit is reached only when both updates answered 1. It covers both DataWindows only if
    // they are bound to rt::sqlca.
    if (rc == 1 && rt::sqlca.Commit() == 0) {
        header.ResetUpdate();
        ledger.ResetUpdate();
        ok = true;
        return {};
    }
    // The reason is copied before Rollback, which is a database call of its own and may overwrite
    // it.
    why = rt::sqlca.SQLErrText;
    rt::sqlca.Rollback();
    header.SetItem(row, QStringLiteral("checkstates"), old.checkstates);
    header.SetItem(row, QStringLiteral("checkman"), old.checkman);
    header.SetItem(row, QStringLiteral("checkdate"), old.checkdate);
    // Putting the old values back marks the row as modified again. Column 0 addresses the whole
    // row, so this makes it count as unchanged.
    header.store().SetItemStatus(row, 0, rt::dw::Buffer::Primary, rt::dw::ItemStatus::NotModified);
    // Runs backwards because deleting a row renumbers those behind it. With 4 old rows and 3 new
    // ones, firstNew is 5 and rows 7, 6 and 5 go.
    for (long r = ledger.RowCount(); r >= firstNew; --r)
        ledger.DeleteRow(r);
    // Rows that were never stored leave nothing behind in the delete buffer.
    return why;
}

} // namespace

// Audits the receipt: checks it, marks the header, adds incoming ledger rows and stores both
// together. Answers 1 on success and -1 when a check or the storing fails; the window is locked
// only after the commit.
long w_car_boutique_cg_storage::ue_sh()
{
    // Text still being typed has to reach the buffers first, or changes() would miss it.
    dw_1->AcceptText();
    dw_2->AcceptText();
    if (dw_1->RowCount() < 1 || dw_2->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("没有数据，不能审核"));
        return -1;
    }
    // The ledger rows are built from the grid, so unsaved edits would give movements that differ
    // from the stored receipt.
    if (changes() > 0) {
        rt::MessageBox(kTip, QStringLiteral("请先保存单据"));
        return -1;
    }
    const long head = std::max(1L, dw_1->GetRow());
    const rt::Value code = dw_1->GetItemValue(head, QStringLiteral("yw_code"));
    const QString state = text(*dw_1, head, "checkstates").trimmed();
    if (isBlank(dw_1->GetItemValue(head, QStringLiteral("supplier_code")))) {
        rt::MessageBox(kTip, QStringLiteral("没有客户信息，不能审核"));
        return -1;
    }
    if (isBlank(code)) {
        rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能审核"));
        return -1;
    }
    // The stored state counts: another window may have audited it meanwhile.
    const StoredState stored = storedState(code.toString());
    // A Y on either side, on screen or in the database, is enough to refuse, so an outdated screen
    // does not lead to a second set of incoming rows.
    if (state == QLatin1String("Y") || (stored.found && stored.checkstates == QLatin1String("Y"))) {
        rt::MessageBox(kTip, QStringLiteral("单据已审核，不能审核"));
        return -1;
    }
    if (!stored.found) {
        rt::MessageBox(kTip, QStringLiteral("请先保存单据"));
        return -1;
    }
    QDateTime when = base::f_get_sysdatetime();
    // Without a valid time the audit still goes on, and this fallback date ends up in the header
    // and in the ledger rows.
    if (!when.isValid())
        when = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // Has to be taken before the SetItem calls below, which overwrite these fields.
    const HeaderMark old{dw_1->GetItemValue(head, QStringLiteral("checkstates")),
                         dw_1->GetItemValue(head, QStringLiteral("checkman")),
                         dw_1->GetItemValue(head, QStringLiteral("checkdate"))};
    dw_1->SetItem(head, QStringLiteral("checkstates"), rt::Value(QStringLiteral("Y")));
    dw_1->SetItem(head, QStringLiteral("checkman"), rt::Value(::gs_opername));
    dw_1->SetItem(head, QStringLiteral("checkdate"), rt::Value(when));
    // Counted before writeMovements adds its rows, so that it points at the first of them.
    const long firstNew = dw_3->RowCount() + 1;
    writeMovements(true);
    bool ok = false;
    const QString why = storeAudit(*dw_1, head, old, *dw_3, firstNew, ok);
    if (!ok) {
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("审核失败") + why, rt::Icon::StopSign);
        return -1;
    }
    setEditProtect(true);
    // An audited receipt can only be revoked, so 反审核 is the one button left on.
    setToolbar({{"新明细", false}, {"删除单", false}, {"删除行", false}, {"保存", false}, {"审核", false},
                {"反审核", true}});
    dw_1->Modify(QStringLiteral("t_sh.visible='1'"));
    rt::MessageBox(QStringLiteral("正在审核..."), QStringLiteral("已审核成功!"));
    dw_1->Modify(QStringLiteral("t_sh.text='已   审   核'"));
    return 1;
}

// Takes an audit back in the same steps as ue_sh, but with negated movements and a cleared header
// mark. Answers 1 on success and -1 when a check or the storing fails.
long w_car_boutique_cg_storage::ue_fsh()
{
    dw_1->AcceptText();
    dw_2->AcceptText();
    if (dw_1->RowCount() < 1 || dw_2->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("没有数据，不能反审核"));
        return -1;
    }
    if (changes() > 0) {
        rt::MessageBox(kTip, QStringLiteral("请先保存单据"));
        return -1;
    }
    const long head = std::max(1L, dw_1->GetRow());
    const rt::Value code = dw_1->GetItemValue(head, QStringLiteral("yw_code"));
    const QString state = text(*dw_1, head, "checkstates").trimmed();
    if (isBlank(dw_1->GetItemValue(head, QStringLiteral("supplier_name")))
        || isBlank(dw_1->GetItemValue(head, QStringLiteral("supplier_code")))) {
        rt::MessageBox(kTip, QStringLiteral("没有客户信息，不能反审核"));
        return -1;
    }
    if (isBlank(code)) {
        rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能反审核"));
        return -1;
    }
    // Only an audited receipt has incoming rows to take back; the stored
    // state counts, so a receipt revoked meanwhile elsewhere is not revoked twice.
    const StoredState stored = storedState(code.toString());
    // Here both the screen and the database have to say Y. If only one of them does, neither ue_sh
    // nor this method goes ahead.
    if (state != QLatin1String("Y") || !stored.found || stored.checkstates != QLatin1String("Y")) {
        rt::MessageBox(kTip, QStringLiteral("单据未审核，不能反审核"));
        return -1;
    }
    QDateTime when = base::f_get_sysdatetime();
    if (!when.isValid())
        when = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // Saved before checkdate is overwritten with the revocation time, so a failure brings back the
    // original audit date.
    const HeaderMark old{dw_1->GetItemValue(head, QStringLiteral("checkstates")),
                         dw_1->GetItemValue(head, QStringLiteral("checkman")),
                         dw_1->GetItemValue(head, QStringLiteral("checkdate"))};
    // The rows carry the revocation time; the header's date is cleared after.
    dw_1->SetItem(head, QStringLiteral("checkdate"), rt::Value(when));
    const long firstNew = dw_3->RowCount() + 1;
    writeMovements(false);
    // The mark can be cleared only now that writeMovements has read checkdate. The header and the
    // reversing rows then go to the database in one transaction.
    dw_1->SetItem(head, QStringLiteral("checkstates"), rt::Value(QStringLiteral("N")));
    dw_1->SetItem(head, QStringLiteral("checkman"), rt::Value(QString()));
    dw_1->SetItem(head, QStringLiteral("checkdate"), rt::Value::null(rt::Type::DateTime));
    bool ok = false;
    const QString why = storeAudit(*dw_1, head, old, *dw_3, firstNew, ok);
    if (!ok) {
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("反审核失败") + why, rt::Icon::StopSign);
        return -1;
    }
    // Reached only after the commit: the receipt can be edited and audited again, and 反审核 goes
    // off.
    setEditProtect(false);
    setToolbar({{"新明细", true}, {"删除行", true}, {"删除单", true}, {"保存", true}, {"审核", true},
                {"反审核", false}});
    dw_1->Modify(QStringLiteral("t_sh.visible='0'"));
    rt::MessageBox(kTip, QStringLiteral("已弃审！"));
    return 1;
}

} // namespace goods
