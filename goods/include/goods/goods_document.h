#pragma once
// The goods documents that move goods through the warehouse (the receipt
// 采购入库 and the issue 销售出库): one document in one window, a header
// above its goods lines and the movement ledger kivu_boutique_stock_info.
//
//   dw_1      the header
//   dw_2      its goods lines
//   dw_3      hidden: new rows of the movement ledger (dw_car_boutique_cg_kc_list)
//   dw_print  hidden: the printed form
//   cb_1 cb_2 the customer and vehicle buttons ("...")
//
// Toolbar items (caption → event): " 新单" ue_add, "新明细" ue_insertdw2,
// "删除单" ue_delete, "删除行" ue_deletedw2, "保存" ue_save, "查询单据"
// ue_find, "打印" ue_print, "审核" ue_sh, "反审核" ue_fsh, "退出" ue_close.
//
// The audit marks the header "Y" and appends one ledger row per stored goods
// line with goods and a quantity or a weight (the one missing stays null): a
// receipt books its goods in ("入库", as entered), an issue books them out
// ("出库", quantities and weights negated); a line with neither moves
// nothing. The revocation appends the exact counter-rows of the rows the
// audits booked and no revocation took back yet, and marks the header "N";
// nothing is ever deleted from the ledger. Each runs as one
// transaction under the database's write lock: the stored state is read
// after the lock is taken, the mark changes only from that state (exactly
// one row), and the mark and every row are committed together or, when any
// statement is refused, rolled back together with a message, leaving the
// document and the stock as they were. A document audited (or revoked)
// meanwhile at another desk is refused. Without a server time neither runs.
//
// Numbers come from the numbering rules under the window's class name; a
// new document takes its number for good at its save.
#include "goods/w_public_window_new.h"

#include "base/uo_comctl_month_fordw.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

namespace base {
class RecordStart;
}

namespace goods {

// What tells one goods document from the other.
struct DocumentKind {
    QString className;     // also names the numbering rule
    QString title;
    QString mainTable;     // header table
    QString detailTable;   // lines table
    QString mainDw;        // header data-window object
    QString detailDw;      // lines data-window object
    QString printDw;       // the printed form (header and stored lines)
    QString findDialog;    // the find dialog's class
    bool auditBooksIn;     // the audit books "入库" (else "出库")
    QString auditMemo;     // 备注 of the audit's ledger rows
    QString revokeMemo;    // 备注 of the revocation's ledger rows
    // The line column that names a line (a changed line without it is
    // dropped by the save, or refused when it holds figures), and its
    // caption in the messages.
    QString lineKey = QStringLiteral("pjmc");
    QString lineKeyCaption = QStringLiteral("货物名称");
    // The figures of a line: a line without its name that holds one of them
    // is refused rather than dropped; a unit, batch, warehouse or remark
    // picked alone does not keep it.
    QStringList lineFigures = {QStringLiteral("sl"), QStringLiteral("by_4")};
    // The header's party in the audit's refusals ("没有客户信息，不能审核").
    QString partyCaption = QStringLiteral("客户");
    // Header columns the save requires after the party, with their captions.
    QList<QPair<QString, QString>> requiredHeader{};
    // The toolbar item "入账" (ue_fk) before "退出".
    bool postingItem = false;
    // What the audit stamp reads once the document is audited; empty keeps
    // the header layout's own text.
    QString auditedStamp = QStringLiteral("已   审   核");
    // How the calendar's place treats a header cell whose y, height or row
    // height reads 0: as no place at all (the calendar opens at the top
    // edge), or as a place like any other (only a text that is no number
    // has none).
    bool zeroCellUnplaced = true;
};

class goods_document : public w_public_window_new {
    Q_OBJECT
public:
    explicit goods_document(const DocumentKind& kind);

    const DocumentKind& kind() const { return m_kind; }

    rt::dw::DataWindow* dw_1 = nullptr;
    rt::dw::DataWindow* dw_2 = nullptr;
    rt::dw::DataWindow* dw_3 = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;   // hidden: the printed form
    rt::CommandButton* cb_1 = nullptr;
    rt::CommandButton* cb_2 = nullptr;

    // A new document number from the window's numbering rule, drawn for the
    // header's yw_date (the client's date when it has none).
    QString wf_get_code();
    void ue_f_insert();
    int ue_insertdw2();
    void ue_deletedw2();
    long ue_save();
    void ue_delete();
    long ue_sh();    // 1 audited, -1 refused or failed
    long ue_fsh();   // 1 revoked, -1 refused or failed
    // Prints the stored document: marks it printed (isprint, printman,
    // printdate, nothing else is written) and opens the preview of the
    // printed form. An unsaved or empty document is refused. 1 when the
    // preview was opened, -1 otherwise.
    long ue_print();
    // Finds a stored document through the find dialog and loads it, locked
    // with the stamp when it is audited. Unsaved input is asked about first.
    // 1 loaded, 0 nothing chosen (the document on screen stays), -1 refused.
    long ue_find();
    // Loads the stored document with this number as its audit mark allows.
    bool wf_load(const QString& code);
    // The header's party picker (cb_1): the customer picker over
    // ba_car_purchase_info fills supplier_code and supplier_name. 1 when a
    // party was set, 0 when none was chosen or the header is protected.
    virtual int wf_pick_party();
    // The vehicle picker (cb_2) fills carno; same answers.
    int wf_pick_vehicle();

    // The header's drop-down (ue_dropdown of dw_1): a date column shown as
    // a drop-down list, or any date-time column, gets the month calendar
    // under its cell instead of a list; the calendar writes the picked day
    // into the column and closes. 1 when the calendar opened (the column's
    // own list stays closed); any other column opens its own list (0),
    // unless that list is still empty: then it offers to register an entry
    // over the document (base::f_offer_empty_list), and opens with it.
    long ue_dropdown();
    // Where a pop-up of this size goes under the header column arg_object:
    // its top edge (-1 for a detail cell without a usable place) and its
    // left edge, both kept inside iw_parent's work space.
    long uf_get_y(const QString& arg_object, int arg_height, rt::Window* iw_parent) const;
    long uf_get_x(const QString& arg_object, rt::Alignment arg_alignment, int arg_width, rt::Window* iw_parent) const;
    // The calendar open now, in whichever goods window (null when none).
    static base::uo_comctl_month_fordw* openCalendar();

    // Audit stamp of the header (t_sh).
    bool stampVisible() const;
    QString stampText() const;

    // Whether the toolbar's button with this caption is enabled (the bar's
    // own state).
    bool itemEnabled(const QString& caption) const;
    // The bar's button number of the item with this caption (0 when none).
    long buttonNumber(const QString& caption) const { return m_items.value(caption.trimmed()); }

protected:
    // What the audit (audit true) or the revocation books, inside its
    // transaction, after the header's mark has changed: the goods documents
    // append movement rows. Ok, or refused (text shown under "提示"), or
    // failed (text is the reason); refused and failed are rolled back.
    struct Booking {
        enum Outcome { Ok, Refused, Failed } outcome = Ok;
        QString text;
    };
    virtual Booking wf_book(bool audit, const QString& code, const rt::Value& party, const QDateTime& when);
    // Undoes on screen what wf_book did when its transaction is rolled back.
    virtual void wf_unbook();
    // Asked before the audit or revocation takes the write lock: false when
    // the clerk declines (nothing is changed, nothing more is said).
    virtual bool wf_confirm(bool audit, const QString& code);
    // After a completed audit, the document on screen locked.
    virtual void wf_audited();
    // Whether the header is protected (an audited document).
    bool headerProtected() const;
    void setToolbar(const std::vector<std::pair<const char*, bool>>& states);

private:
    long m_firstBooked = 0;   // first ledger row of the booking under way
    // The start of a new document (ue_f_insert), completed at the save when
    // the database did not answer it (base/register/record_start.h).
    base::RecordStart* m_start = nullptr;
    DocumentKind m_kind;
    QHash<QString, long> m_items;   // caption (trimmed) → button number
    QHash<QString, bool> m_enabled; // caption → enabled, as last set
    long changes() const;
    void setEditProtect(bool protect);
    long changeAudit(bool audit);
};

} // namespace goods
