#pragma once
// The entry windows of the parts documents:
//
//   w_car_part_sale     "配件采购"  a purchase: header and lines, save, 审核, print
//   w_car_part_return   "配件出库"  a return: header and lines, save (the stock
//                                    goes out with it)
//
// Both are opened by their list with an s_open: s_event "ADD" (a new
// document), "MOD" (ywcode: a stored one to change) or "SHOW" (read-only).
// The header is dw_master, the lines dw_1; the lines' right-click menu adds
// and deletes lines (m_part). Typing a part code fills the line from the
// parts archive, typing in the part code narrows the parts list by name, and
// the line amount is price × quantity after every change of either, the
// look-up included; the header total follows the lines.
//
// The window gathers header and lines into a parts::docs::Document and hands
// it to the document service, which alone writes documents, stock and
// payables, each action in one transaction. A document that is shown, or a
// purchase that is audited, is read-only: no line actions, no save, no
// second audit. A save that is refused or fails leaves the form as it was;
// the close question's Yes closes the window only when the save succeeded.
// Closing hands back an s_open whose ywcode is the number shown ("%" for
// none).
#include "parts/purchase/partsdocs.h"

#include "base/register/doc_lines.h"
#include "base/register/line_search.h"
#include "base/register/w_register_entry.h"

#include "runtime/ui/menu.h"

#include <memory>

namespace parts {

// The lines' pop-up menu: m_part_sale for the purchase, m_part_return for
// the return, each with 新增 (ue_addrow) and 删除 (ue_delrow).
class m_part : public rt::Menu {
    Q_OBJECT
public:
    explicit m_part(QObject* parent = nullptr);
    rt::MenuItem* m_part_sale = nullptr;
    rt::MenuItem* m_part_return = nullptr;
};

class w_car_part_doc : public base::w_register_entry {
    Q_OBJECT
public:
    w_car_part_doc(const QString& className, docs::Kind kind);

    docs::Kind kind() const { return m_kind; }

    rt::dw::DataWindow* dw_1 = nullptr;            // the lines
    base::uo_supperbutton* cb_1 = nullptr;     // "审核" (purchases)
    QString is_ywcode;                             // the number of the request

    // The new document's number; it also stamps the new header with the
    // server time and the operator. "" (and the reason shown) when the
    // server time cannot be read.
    QString wf_get_code() override;
    bool wf_has_changes() override;

    // Read-only: shown, or an audited purchase.
    bool wf_locked() const;

    // 1 stored, 0 nothing to do, -1 refused or failed (the service said why).
    int wf_save_doc();
    // The purchase audit: 1 audited, 0 refused, -1 failed.
    int wf_audit();

    // The line filled from the parts archive by its code. A look-up the
    // database did not answer leaves the line without name, unit and price
    // (never a price of 0.00 that nobody read), and the save refuses the
    // line by its row until its part is read.
    void wf_part_lookup(long row, const QString& code);
    // The parts list of the part code narrowed to names holding `typed`.
    void wf_part_search(const QString& typed);
    // The supplier list narrowed to names holding `typed`.
    void wf_supplier_search(const QString& typed);
    // The header total from the line amounts.
    void wf_sum();

    base::s_open wf_doc_answer() const;

private:
    void wf_line_amount(long row, const QString& column, const rt::Value& typed);
    void wf_apply_state();
    void wf_show_stored(const QString& code);

    docs::Kind m_kind;
    std::unique_ptr<base::f_line_search> m_partSearch;
    base::UnreadLines m_unreadParts{QStringLiteral("pjbm"), QStringLiteral("配件编码"), QStringLiteral("配件资料")};
};

class w_car_part_sale : public w_car_part_doc {
    Q_OBJECT
public:
    w_car_part_sale();
};

class w_car_part_return : public w_car_part_doc {
    Q_OBJECT
public:
    w_car_part_return();
};

} // namespace parts
