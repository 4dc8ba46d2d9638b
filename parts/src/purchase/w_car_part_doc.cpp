/*
 * Runs the entry window for one parts document, purchase or return, with the header in dw_master
 * and the lines in dw_1. The constructor wires the events; is_event tells how the window was
 * opened and m_kind which document it holds. A part code typed on a line fills in the part's data,
 * and from there the price sets the amount and the amounts set the header's total. Saving gathers
 * both DataWindows into a docs::Document for docs::save, and a saved purchase can be audited
 * through docs::audit; after either succeeds, the document is read back from the database.
 * wf_apply_state has to run whenever another document or state is shown, as it decides what can be
 * edited.
 */
#include "parts/purchase/w_car_part_doc.h"

#include "base/register/doc_lines.h"
#include "base/register/docno.h"
#include "base/register/rights.h"
#include "base/register/w_public_window.h"
#include "partstock/posting.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/string_utils.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <memory>

namespace parts {

namespace {

const QString kYes = QStringLiteral("Y");

// A line without an amount yet adds nothing to the total.
rt::Decimal amountOf(const rt::Value& v) { return v.isNull() ? rt::Decimal(0) : v.toDecimal(); }

// A typed number: "1,200.50" reads as 1200.50; empty has no value; anything
// else counts as 0.
rt::Value typedNumber(const QString& text)
{
    QString t = text.trimmed();
    // Commas are dropped wherever they stand, so "1,2" reads as 12 and not as 1.2.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return rt::Value::null(rt::Type::Decimal);
    return rt::Value(rt::Decimal::parse(t).value_or(rt::Decimal(0)));
}

base::RegisterProfile docProfile(const QString& className, docs::Kind kind)
{
    const bool purchase = kind == docs::Kind::Purchase;
    base::RegisterProfile p;
    p.dataObject = purchase ? QStringLiteral("dw_car_part_sale_main") : QStringLiteral("dw_car_part_return_main");
    // Only the purchase has a print form; the return's name stays empty.
    p.printObject = purchase ? QStringLiteral("dw_car_part_sale_print") : QString();
    p.table = purchase ? QStringLiteral("kivu_car_part_sale_main") : QStringLiteral("kivu_car_part_return_main");
    p.storedKey = QStringLiteral("yw_code");
    p.keyColumn = QStringLiteral("yw_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = QStringLiteral("yw_code");
    // The class name doubles as the name of the numbering form. It matches the names that
    // numberRule looks up in partsdocs.cpp, so the two places must change together.
    p.numberForm = className;
    return p;
}

// The right the purchase list's menu entry grants (audit, delete).
bool mayChange(docs::Kind kind)
{
    return base::gf_has_right(kind == docs::Kind::Purchase ? QStringLiteral("w_car_part_sale_list")
                                                                   : QStringLiteral("w_car_part_return_list"));
}

} // namespace

// Both submenus send the same two events, so one pair of handlers in the window serves either
// kind. The right-click handler picks the submenu that fits the document.
m_part::m_part(QObject* parent) : rt::Menu(QStringLiteral("m_part"), parent)
{
    m_part_sale = new rt::MenuItem(this, QStringLiteral("m_part_sale"), QStringLiteral("配件采购"));
    new rt::MenuItem(m_part_sale, QStringLiteral("m_sale_add"), QStringLiteral("新增"), QStringLiteral("ue_addrow"));
    new rt::MenuItem(m_part_sale, QStringLiteral("m_sale_del"), QStringLiteral("删除"), QStringLiteral("ue_delrow"));
    m_part_return = new rt::MenuItem(this, QStringLiteral("m_part_return"), QStringLiteral("配件出库"));
    new rt::MenuItem(m_part_return, QStringLiteral("m_return_add"), QStringLiteral("新增"), QStringLiteral("ue_addrow"));
    new rt::MenuItem(m_part_return, QStringLiteral("m_return_del"), QStringLiteral("删除"), QStringLiteral("ue_delrow"));
}

w_car_part_doc::w_car_part_doc(const QString& className, docs::Kind kind)
    : base::w_register_entry(className, docProfile(className, kind)), m_kind(kind)
{
    const bool purchase = kind == docs::Kind::Purchase;
    setTitle(purchase ? QStringLiteral("配件采购") : QStringLiteral("配件出库"));
    gb_1->setVisible(false);
    // A purchase's buyer (业务员) is one of the users; a return's clerk
    // takes any name typed.
    if (purchase)
        wf_listed_only({QStringLiteral("ddw_car_tuser")});
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(purchase ? QStringLiteral("dw_car_part_sale_detail") : QStringLiteral("dw_car_part_return_detail"));
    // The transaction has to be set before the first Retrieve, which the open handler below may
    // already call.
    dw_1->SetTransObject(rt::sqlca);
    dw_1->setTabOrder(15);
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setLiveScroll(true);
    dw_1->setBorder(rt::dw::DwBorder::Lowered);
    m_partSearch = std::make_unique<base::f_line_search>(*dw_1, QStringLiteral("pjbm"), QStringLiteral("配件名称"));
    // The line keys are given the same events as the menu entries, so both ways pass the lock
    // checks in the handlers below.
    base::f_line_keys(*dw_1, *this, QStringLiteral("ue_addrow"), QStringLiteral("ue_delrow"));
    cb_1 = new base::uo_supperbutton(this, QStringLiteral("cb_1"));
    cb_1->setFace(QStringLiteral("审核"), QStringLiteral("Custom050!"));
    cb_1->setKey(Qt::CTRL | Qt::Key_K);   // as the goods documents' 审核
    cb_1->setTabOrder(55);
    // Only purchases are audited. wf_audit tests the kind again, so hiding the button is not the
    // only guard.
    cb_1->setVisible(purchase);
    declare(QStringLiteral("ue_addrow"));
    declare(QStringLiteral("ue_delrow"));
    declare(QStringLiteral("ue_sum"));
    declare(QStringLiteral("ue_sh"));

    on(QStringLiteral("open"), [this]() -> long {
        // For an existing document the lines are read here by the code the window was opened with.
        // wf_apply_state comes after that and looks at the header's row and its audit mark.
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("MOD") || is_event == QLatin1String("SHOW"))
            dw_1->Retrieve(is_ywcode);
        if (is_event == QLatin1String("SHOW"))
            dw_1->Modify(QStringLiteral("datawindow.Readonly = yes"));
        wf_apply_state();
        // A new document that could not start (said already) leaves no
        // empty window behind.
        if (is_event == QLatin1String("ADD") && dw_master->RowCount() < 1)
            rt::Close(this);
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] {
        // Notes about unread parts belong to the previous document and would otherwise block the
        // save of the new one.
        m_unreadParts.clear();
        dw_1->Reset();
        const long row = dw_master->GetRow();
        if (row < 1 || dw_master->GetItemString(row, QStringLiteral("yw_code")).trimmed().isEmpty()) {
            // Without a number (no server time) no document starts.
            dw_master->Reset();
            wf_apply_state();
            return;
        }
        // A new document starts with one empty line; inserting at 0 appends it, and it becomes the
        // current row.
        dw_1->InsertRow(0);
        dw_1->SetRow(1);
        wf_apply_state();
    });
    on(QStringLiteral("ue_addrow"), [this] {
        if (wf_locked())
            return;
        // The new line takes the keys at its first field.
        dw_1->insertRowForTyping(0);
    });
    on(QStringLiteral("ue_delrow"), [this] {
        const long row = dw_1->GetRow();
        if (wf_locked() || row < 1 || row > dw_1->RowCount())
            return;
        // A line without a part code goes without a question; for the others only the answer 1,
        // Yes, deletes the line.
        const QString code = dw_1->GetItemString(row, QStringLiteral("pjbm"));
        if (!code.isEmpty()
            && rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除，配件编码为") + code + QStringLiteral("这一行吗?"),
                              rt::Icon::Question, rt::Buttons::YesNo)
                   != 1)
            return;
        dw_1->DeleteRow(row);
        // The total still contains the deleted line's amount until it is summed again.
        wf_sum();
    });
    on(QStringLiteral("ue_sum"), [this] { wf_sum(); });
    on(QStringLiteral("ue_sh"), [this] { wf_audit(); });

    dw_1->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) {
        // A document that cannot change offers no line actions.
        if (wf_locked())
            return;
        m_part menu;
        rt::Menu* sub = m_kind == docs::Kind::Purchase ? menu.m_part_sale : menu.m_part_return;
        // The pointer position is relative to dw_1, so the control's own position is added to
        // place the menu in the window.
        sub->PopMenu(dw_1->x() + int(e.argLong(0)), dw_1->y() + int(e.argLong(1)) + 30, this);
    });
    // Runs with each change of the text in a cell, so the part's data, the amount and the total
    // follow the typing. itemchanged below does the same work once the value is accepted.
    dw_1->on(QStringLiteral("editchanged"), [this](rt::Event& e) -> long {
        const long row = e.argLong(0);
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (wf_locked() || row <= 0 || !dwo)
            return 0;
        if (dwo->name == QLatin1String("pjbm")) {
            wf_part_lookup(row, e.argString(2));
            wf_part_search(e.argString(2));
        } else {
            // A figure the line cannot take (refused as it is left) reckons
            // nothing: the amount follows what the line still holds.
            const QString typed = e.argString(2);
            wf_line_amount(row, dwo->name,
                           dw_1->store().holdsTypedText(dwo->name, typed) ? typedNumber(typed)
                                                                          : dw_1->GetItemValue(row, dwo->name));
        }
        return 0;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const long row = e.argLong(0);
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (wf_locked() || row <= 0 || !dwo)
            return 0;
        if (dwo->name == QLatin1String("pjbm"))
            wf_part_lookup(row, e.argString(2));
        else
            wf_line_amount(row, dwo->name, typedNumber(e.argString(2)));
        return 0;
    });
    dw_master->on(QStringLiteral("editchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == QLatin1String("supplier") && !wf_locked())
            wf_supplier_search(e.argString(2));
        return 0;
    });

    // Replaces the button's inherited action, because the header, the lines and a return's stock
    // have to be written in one transaction by docs::save.
    cb_update->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_save_doc();
        return ii_save_result;
    });
    cb_1->on(QStringLiteral("clicked"), [this]() -> long {
        TriggerEvent(QStringLiteral("ue_sh"));
        return 1;
    });
    cb_close->overrideEvent(QStringLiteral("clicked"), [this] { wf_closewith(wf_doc_answer()); });
    // Sets the answer here as well, so that a window closed without the button still hands one
    // back.
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_doc_answer()); });

    // The header keeps the height of its fields at the top; the lines take
    // the rest above the buttons; 审核 stands left of the button row.
    on(QStringLiteral("resize"), [this] {
        const int top = dw_master->y();
        // Read before dw_master is shrunk, since its full height marks the space that both parts
        // share. The handler therefore counts on dw_master having been given that full height
        // beforehand each time.
        const int bottom = top + dw_master->height();
        // The header gets half of the space but at most 330: a height of 1200 gives 330, a height
        // of 500 gives 250.
        const int headerHeight = std::min(330, std::max(0, dw_master->height() / 2));
        dw_master->Resize(dw_master->width(), headerHeight);
        const int linesTop = top + headerHeight + kMargin;
        dw_1->Move(dw_master->x(), linesTop);
        dw_1->Resize(dw_master->width(), std::max(200, bottom - linesTop));
        // Ends up as the left edge of the leftmost visible button, or stays at the window's width
        // if none is visible.
        int left = WorkSpaceWidth();
        for (base::uo_supperbutton* b : {cb_new, cb_update, cb_delete, cb_2, cb_close})
            if (b->visible())
                left = std::min(left, b->x());
        cb_1->Resize(cb_update->width(), cb_update->height());
        cb_1->Move(left - kButtonGap - cb_1->width(), cb_update->y());
    });
    // Sized last, when the controls that the resize handler moves exist.
    Resize(3400, 2000);
}

// Tells whether the document may not be edited: opened for viewing, or a purchase marked as
// audited. A return has no audit mark, so only viewing locks it. The mark is the one on screen;
// docs::save and docs::audit check the stored one again under the lock.
bool w_car_part_doc::wf_locked() const
{
    if (is_event == QLatin1String("SHOW"))
        return true;
    if (m_kind != docs::Kind::Purchase)
        return false;
    const long row = dw_master->GetRow();
    return row > 0 && dw_master->GetItemString(row, QStringLiteral("checkstate")) == kYes;
}

// Brings the buttons and both DataWindows in line with wf_locked and with whether a document is
// there at all. It can be called repeatedly, as it undoes an earlier lock as well as setting one.
void w_car_part_doc::wf_apply_state()
{
    const bool locked = wf_locked();
    const bool hasDoc = dw_master->RowCount() > 0;
    // Deleting is the list's: the document window never deletes.
    cb_delete->setEnabled(false);
    if (locked) {
        cb_update->setEnabled(false);
        dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
        dw_1->Modify(QStringLiteral("datawindow.Readonly = yes"));
    } else {
        // A new document after an audited one takes keys and clicks again.
        dw_master->Modify(QStringLiteral("datawindow.Readonly = no"));
        dw_1->Modify(QStringLiteral("datawindow.Readonly = no"));
        // With other values of is_event the save button stays as it was.
        if (is_event == QLatin1String("ADD") || is_event == QLatin1String("MOD"))
            cb_update->setEnabled(hasDoc);
    }
    cb_1->setEnabled(!locked && hasDoc);
}

// Draws the number for a new document and, on the way, writes the date and the user into the
// header. An empty result means that no number could be had, and the user has been told why.
QString w_car_part_doc::wf_get_code()
{
    const long row = dw_master->GetRow();
    // One reading of the server's time serves both yw_date and the number, so the two agree.
    // Without gfunc the time is invalid and refused like a failed reading.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    if (!now.isValid()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("读取服务器时间失败，不能新建单据!"), rt::Icon::Exclamation);
        return QString();
    }
    if (row > 0) {
        dw_master->SetItem(row, QStringLiteral("yw_date"), rt::Value(now));
        dw_master->SetItem(row, QStringLiteral("human"), rt::Value(gs_userid));
    }
    QString why;
    const QString code = docs::newCode(m_kind, now, &why);
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
    return code;
}

bool w_car_part_doc::wf_has_changes()
{
    if (wf_locked())
        return false;
    // Text still being typed is accepted first, so that it counts as a change. This can fire
    // itemchanged and so alter amounts and the total, which makes the question more than a plain
    // look.
    dw_master->AcceptText();
    dw_1->AcceptText();
    return w_register_entry::wf_has_changes() || dw_1->ModifiedCount() + dw_1->DeletedCount() > 0;
}

// Works out the line's amount after its price or quantity changed; other columns are ignored. The
// new value comes in as an argument, because during typing the row still holds the old one, and
// only the other factor is read from the row.
void w_car_part_doc::wf_line_amount(long row, const QString& column, const rt::Value& typed)
{
    const bool isPrice = column == QLatin1String("price");
    if (!isPrice && column != QLatin1String("num"))
        return;
    const rt::Value other = dw_1->GetItemValue(row, isPrice ? QStringLiteral("num") : QStringLiteral("price"));
    // If either factor is empty, the amount is emptied too rather than set to 0. Otherwise a typed
    // price of 2.50 and a quantity of 4 give 10.00, rounded to 2 places as lineAmount does in
    // partsdocs.cpp.
    if (typed.isNull() || other.isNull())
        dw_1->SetItem(row, QStringLiteral("amount"), rt::Value::null(rt::Type::Decimal));
    else
        dw_1->SetItem(row, QStringLiteral("amount"), rt::Value((typed.toDecimal() * other.toDecimal()).round(2)));
    wf_sum();
}

void w_car_part_doc::wf_part_lookup(long row, const QString& code)
{
    partstock::PartCard part;
    // Notes whether the database answered for this code, which is not the same as whether the part
    // exists. wf_save_doc relies on these notes to refuse lines that were never read.
    m_unreadParts.note(code, partstock::readPart(code, part) != partstock::PartRead::NotRead);
    // The part's fields are all overwritten, including a price typed by hand, each time the code
    // changes.
    dw_1->SetItem(row, QStringLiteral("pjmc"), rt::Value(part.name));
    dw_1->SetItem(row, QStringLiteral("gg"), rt::Value(part.spec));
    dw_1->SetItem(row, QStringLiteral("unit"), rt::Value(part.unit));
    dw_1->SetItem(row, QStringLiteral("cx"), rt::Value(part.model));
    dw_1->SetItem(row, QStringLiteral("price"), part.price);
    // The amount follows the price the look-up brought.
    wf_line_amount(row, QStringLiteral("price"), part.price);
}

void w_car_part_doc::wf_part_search(const QString& typed) { m_partSearch->narrow(typed); }

// Narrows the supplier drop-down to the names that contain the typed text. The list is retrieved
// again on each call, so newly registered suppliers turn up while typing.
void w_car_part_doc::wf_supplier_search(const QString& typed)
{
    rt::dw::DataStore* list = dw_master->GetChild(QStringLiteral("supplier"));
    if (!list)
        return;
    list->SetTransObject(rt::sqlca);
    list->Retrieve();
    // Empty text removes the filter and shows the full list. Otherwise both sides are put in upper
    // case, so case does not matter, and quoteString turns the pattern into a literal for the
    // filter expression.
    if (typed.isEmpty())
        list->SetFilter(QString());
    else
        list->SetFilter(QStringLiteral("upper(supplier) like ")
                        + rt::dw::quoteString(base::likeContaining(typed.toUpper())));
    list->Filter();
}

void w_car_part_doc::wf_sum()
{
    rt::Decimal total(0);
    for (long r = 1; r <= dw_1->RowCount(); ++r)
        total += amountOf(dw_1->GetItemValue(r, QStringLiteral("amount")));
    const long h = dw_master->GetRow();
    if (h > 0) {
        const rt::Value was = dw_master->GetItemValue(h, QStringLiteral("totalmoney"));
        // The total is written only when it differs, because SetItem marks the header as modified
        // and wf_has_changes would then report a change that nobody made. Testing the difference
        // for zero treats 10.0 and 10.00 as equal.
        if (was.isNull() || !(was.toDecimal() - total).isZero())
            dw_master->SetItem(h, QStringLiteral("totalmoney"), rt::Value(total));
    }
}

// Returns 1 when the document was stored, 0 when there was nothing to save or saving is not open,
// and -1 when it was refused or failed. A refusal by docs::save, which returns 0 there, also
// becomes -1 here.
int w_car_part_doc::wf_save_doc()
{
    if (wf_locked() || !cb_update->enabled())
        return 0;
    // Accepting the text first lets itemchanged bring the amounts and the total up to date before
    // anything is checked.
    dw_master->AcceptText();
    dw_1->AcceptText();
    const long row = dw_master->GetRow();
    if (row < 1 || dw_1->RowCount() < 1)
        return 0;
    if (!wf_has_changes())
        return 0;
    // A line without a part code is left out of the document, unless
    // something was typed on it: that one is refused, kept as typed.
    if (base::f_check_lines(*dw_1,
                            {QStringLiteral("pjbm"), QStringLiteral("配件编码"),
                             {QStringLiteral("pjmc"), QStringLiteral("cx"), QStringLiteral("price"), QStringLiteral("num"),
                              QStringLiteral("amount"), QStringLiteral("memo")},
                             false,
                             [](const rt::Value& v) { return v.isNull() || v.toString().isEmpty(); }},
                            nullptr)
        != 0)
        return -1;
    // A line whose part was not read (the database did not answer when
    // its code was typed) is refused by its row: what it shows is not the
    // part's, and its price would go into the archive.
    if (m_unreadParts.refused(*dw_1) > 0)
        return -1;
    // No supplier: where suppliers are registered, offered over the
    // document while the drop-down has none.
    if (dw_master->GetItemString(row, QStringLiteral("supplier")).trimmed().isEmpty()) {
        base::f_refuse_unlisted(*dw_master, row, QStringLiteral("supplier"), QStringLiteral("供应商"),
                                QStringLiteral("正在存盘..."), QStringLiteral("供应商'' 字段不能为空!"));
        return -1;
    }
    docs::Document doc;
    doc.stored = !isNewRow(*dw_master, row);
    // A stored document is addressed by the code as it was retrieved, so a code changed on screen
    // cannot direct the UPDATE at another document. A new one takes the code shown.
    doc.yw_code = doc.stored ? dw_master->store().GetItemString(row, QStringLiteral("yw_code"), rt::dw::Buffer::Primary, true)
                             : dw_master->GetItemString(row, QStringLiteral("yw_code"));
    doc.yw_date = dw_master->GetItemDateTime(row, QStringLiteral("yw_date"));
    doc.selfno = dw_master->GetItemString(row, QStringLiteral("selfno"));
    doc.supplier = dw_master->GetItemString(row, QStringLiteral("supplier"));
    doc.settlekind = dw_master->GetItemString(row, QStringLiteral("settlekind"));
    doc.salesman = dw_master->GetItemString(row, QStringLiteral("salesman"));
    doc.human = dw_master->GetItemString(row, QStringLiteral("human"));
    doc.memo = dw_master->GetItemString(row, QStringLiteral("memo"));
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        docs::Line l;
        l.pjbm = dw_1->GetItemString(r, QStringLiteral("pjbm"));
        l.pjmc = dw_1->GetItemString(r, QStringLiteral("pjmc"));
        l.gg = dw_1->GetItemString(r, QStringLiteral("gg"));
        l.unit = dw_1->GetItemString(r, QStringLiteral("unit"));
        l.cx = dw_1->GetItemString(r, QStringLiteral("cx"));
        l.memo = dw_1->GetItemString(r, QStringLiteral("memo"));
        l.price = dw_1->GetItemValue(r, QStringLiteral("price"));
        l.num = dw_1->GetItemValue(r, QStringLiteral("num"));
        // The amount is not copied from the row; docs::save sets it on each kept line through
        // lineAmount.
        doc.lines.append(l);
    }
    if (docs::save(m_kind, doc) != 1)
        return -1;
    // doc.yw_code is used rather than the code on screen, since the save may have drawn a new
    // number.
    wf_show_stored(doc.yw_code);
    return 1;
}

// Reads the document back after a save or an audit, so the screen shows what is stored and the
// rows no longer count as modified. The state is applied last, because it depends on the audit
// mark just read.
void w_car_part_doc::wf_show_stored(const QString& code)
{
    m_unreadParts.clear();
    dw_master->Retrieve(code);
    dw_1->Retrieve(code);
    is_ywcode = code;
    wf_apply_state();
}

int w_car_part_doc::wf_audit()
{
    if (m_kind != docs::Kind::Purchase || wf_locked() || !cb_1->enabled())
        return 0;
    // Text still in a cell is part of the document: it must be saved first.
    dw_master->AcceptText();
    dw_1->AcceptText();
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // docs::audit gets only the code and books what the database holds, so changes not yet saved
    // would be left out of the booking.
    if (isNewRow(*dw_master, row) || wf_has_changes()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("请先保存数据再审核！"));
        return 0;
    }
    // Without the right to the purchase list, the audit ends here without a message.
    if (!mayChange(m_kind))
        return 0;
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    // An invalid time is passed on as it is; docs::audit refuses it with its own message.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    const int rc = docs::audit(code, gs_userid, now);
    // Reading the document back brings in the new audit mark, which locks the window.
    if (rc == 1)
        wf_show_stored(code);
    return rc;
}

base::s_open w_car_part_doc::wf_doc_answer() const
{
    base::s_open str_close;
    const long row = dw_master->GetRow();
    const QString code = row >= 1 && row <= dw_master->RowCount() ? dw_master->GetItemString(row, QStringLiteral("yw_code")) : QString();
    // With no document or no number the answer is "%", so the opener gets no blank code.
    str_close.ywcode = code.trimmed().isEmpty() ? QStringLiteral("%") : code;
    return str_close;
}

// The two windows differ only in the name and kind passed here; the shared class decides the rest
// by kind.
w_car_part_sale::w_car_part_sale() : w_car_part_doc(QStringLiteral("w_car_part_sale"), docs::Kind::Purchase) {}

w_car_part_return::w_car_part_return() : w_car_part_doc(QStringLiteral("w_car_part_return"), docs::Kind::Return) {}

} // namespace parts
