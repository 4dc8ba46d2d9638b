#include "goods/goods_document.h"
#include "goods/goods_find.h"

#include "storage_common.h"

#include "base/global_functions.h"
#include "base/globals.h"
#include "base/print/print_functions.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/decimal.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "base/register/doc_lines.h"
#include "base/register/docno.h"
#include "base/register/line_search.h"
#include "base/register/picker_keys.h"
#include "base/register/record_start.h"
#include "base/register/rights.h"
#include "base/register/w_public_window.h"

#include <QApplication>
#include <QDateTime>

namespace goods {

using namespace detail;

namespace detail {

StoredState storedState(const QString& mainTable, const QString& code)
{
    StoredState s;
    rt::Value state;
    bool isNull = false;
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT checkstates, supplier_name FROM ") + mainTable + QStringLiteral(" WHERE yw_code = :as_ywcode"),
        {rt::Value(code)}, {rt::Into(state, &isNull), rt::Into(s.customer)});
    if (rc == 0) {
        s.found = true;
        s.checkstates = (isNull || state.isNull()) ? QString() : state.toString().trimmed();
    } else if (rc != 100) {
        s.failed = true;
    }
    return s;
}

} // namespace detail

namespace {

constexpr int kCodeWidth = base::kDocNoWidth;   // yw_code of headers and lines

const char* const kFees[] = {"装卸费", "仓储费", "运输费", "其他费用"};

rt::Decimal decimalOf(const rt::Value& v)
{
    return v.isNull() ? rt::Decimal() : v.toDecimal();
}

} // namespace

goods_document::goods_document(const DocumentKind& kind) : w_public_window_new(kind.className), m_kind(kind)
{
    Resize(4370, 2792);
    setTitle(kind.title);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setCenter(true);
    dw_button->Resize(4347, dw_button->height());

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    // A document started while the server is away takes at its save every
    // default its start gives (number, date), what was typed kept.
    m_start = new base::RecordStart(*this, *dw_1, [this] { ue_f_insert(); });
    dw_1->DataObject(kind.mainDw);
    dw_1->Move(27, 228);
    dw_1->Resize(4311, 808);
    dw_1->setTabOrder(20);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Move(2258, 564);
    cb_1->Resize(165, 96);
    cb_1->setTabOrder(30);
    dw_2 = new rt::dw::DataWindow(this, QStringLiteral("dw_2"));
    dw_2->DataObject(kind.detailDw);
    dw_2->Move(37, 1060);
    dw_2->Resize(4293, 1432);
    dw_2->setTabOrder(20);
    // A document another workstation changed meanwhile is told by the save.
    base::f_save_tells_changed_rows(*dw_1);
    base::f_save_tells_changed_rows(*dw_2);
    dw_2->setHScrollBar(true);
    dw_2->setVScrollBar(true);
    // 新明细 and 删除行 by the keys too: Insert, Ctrl+Delete.
    base::f_line_keys(*dw_2, *this, QStringLiteral("ue_insertdw2"), QStringLiteral("ue_deletedw2"));
    dw_3 = new rt::dw::DataWindow(this, QStringLiteral("dw_3"));
    dw_3->DataObject(QStringLiteral("dw_car_boutique_cg_kc_list"));
    dw_3->Move(1024, 256);
    dw_3->Resize(686, 400);
    dw_3->setVisible(false);
    // The ledger is written by the audit and its revocation only, which say
    // why they failed, once, naming what the clerk did: the grid's own
    // message (of a save) stays away.
    dw_3->on(QStringLiteral("dberror"), [] { return 1L; });
    dw_3->setLiveScroll(true);
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(kind.printDw);
    dw_print->Move(741, 2556);
    dw_print->Resize(686, 400);
    dw_print->setVisible(false);
    dw_print->setLiveScroll(true);
    cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("..."));
    cb_2->Move(3995, 552);
    cb_2->Resize(137, 100);
    cb_2->setTabOrder(40);

    // The bar answers item indexes (separators counted); its states are
    // set by button number.
    auto addButton = [this](const QString& bmp, const QString& caption, const QString& event, const QString& tip) {
        return dw_button->of_getbuttonindex(dw_button->of_add(bmp, caption, event, tip));
    };
    dw_button->of_add();
    m_items.insert(QStringLiteral(" 新单").trimmed(), addButton(QStringLiteral("pics\\wtb_add.bmp"), QStringLiteral(" 新单"), QStringLiteral("ue_add"), QStringLiteral("新单")));
    m_items.insert(QStringLiteral("新明细").trimmed(), addButton(QStringLiteral("pics\\addrow.bmp"), QStringLiteral("新明细"), QStringLiteral("ue_insertdw2"), QStringLiteral("新明细")));
    m_items.insert(QStringLiteral("删除单").trimmed(), addButton(QStringLiteral("pics\\wtb_clear.bmp"), QStringLiteral("删除单"), QStringLiteral("ue_delete"), QStringLiteral("删除单")));
    m_items.insert(QStringLiteral("删除行").trimmed(), addButton(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除行"), QStringLiteral("ue_deletedw2"), QStringLiteral("删除行")));
    m_items.insert(QStringLiteral("保存").trimmed(), addButton(QStringLiteral("pics\\wtb_save.bmp"), QStringLiteral("保存"), QStringLiteral("ue_save"), QStringLiteral("保存")));
    dw_button->of_add();
    m_items.insert(QStringLiteral("查询单据").trimmed(), addButton(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("查询单据"), QStringLiteral("ue_find"), QStringLiteral("查询单据")));
    m_items.insert(QStringLiteral("打印").trimmed(), addButton(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印")));
    dw_button->of_add();
    m_items.insert(QStringLiteral("审核").trimmed(), addButton(QStringLiteral("pics\\check.bmp"), QStringLiteral("审核"), QStringLiteral("ue_sh"), QStringLiteral("审核")));
    m_items.insert(QStringLiteral("反审核").trimmed(), addButton(QStringLiteral("pics\\checknot.bmp"), QStringLiteral("反审核"), QStringLiteral("ue_fsh"), QStringLiteral("反审核")));
    dw_button->of_add();
    if (kind.postingItem) {
        m_items.insert(QStringLiteral("入账"), addButton(QStringLiteral("pics\\wtb_check.bmp"), QStringLiteral("入账"), QStringLiteral("ue_fk"), QStringLiteral("入账")));
        dw_button->of_add();
    }
    m_items.insert(QStringLiteral("退出").trimmed(), addButton(QStringLiteral("pics\\exit.bmp"), QStringLiteral("退出"), QStringLiteral("ue_close"), QStringLiteral("退出")));
    dw_button->igo_event = this;
    // Every item is at a key too, shown in its tip: it works wherever the
    // cursor stands in the window, a cell being typed in included, and does
    // nothing while its item is off.
    const struct {
        const char* item;
        QKeyCombination keys;
    } itemKeys[] = {
        {"新单", Qt::CTRL | Qt::Key_N},
        {"新明细", QKeyCombination(Qt::Key_Insert)},
        {"删除单", Qt::CTRL | Qt::Key_D},
        {"删除行", Qt::CTRL | Qt::Key_Delete},
        {"保存", Qt::CTRL | Qt::Key_S},
        {"查询单据", Qt::CTRL | Qt::Key_F},
        {"打印", Qt::CTRL | Qt::Key_P},
        {"审核", Qt::CTRL | Qt::Key_K},
        {"反审核", Qt::CTRL | Qt::SHIFT | Qt::Key_K},
        {"入账", Qt::CTRL | Qt::Key_J},
    };
    for (const auto& k : itemKeys)
        if (const long button = m_items.value(QString::fromUtf8(k.item)); button > 0)
            dw_button->of_setkey(button, k.keys);
    // Esc closes the window as 退出 does (the ancestor's key).
    dw_button->of_namekey(m_items.value(QStringLiteral("退出")), QKeyCombination(Qt::Key_Escape));

    declare(QStringLiteral("ue_fk"));
    dw_1->declare(QStringLiteral("ue_dropdown"));
    dw_1->setDropDownEvent(QStringLiteral("ue_dropdown"));
    dw_1->on(QStringLiteral("ue_dropdown"), [this]() -> long { return ue_dropdown(); });
    // A line's drop-down opened while its list is still empty (仓库 before
    // any warehouse is registered) offers to register one over the document.
    dw_2->declare(QStringLiteral("ue_dropdown"));
    dw_2->setDropDownEvent(QStringLiteral("ue_dropdown"));
    dw_2->on(QStringLiteral("ue_dropdown"), [this]() -> long { return base::f_offer_empty_list(*dw_2); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_pick_party(); });
    cb_2->on(QStringLiteral("clicked"), [this] { wf_pick_vehicle(); });
    // F4 in the party's code or name opens the party's picker, in the plate
    // the vehicle's, as the "..." beside them does; the buttons' tips say so.
    cb_1->widget()->setToolTip(QStringLiteral("选择") + kind.partyCaption + QStringLiteral(" (F4)"));
    cb_2->widget()->setToolTip(QStringLiteral("选择车辆 (F4)"));
    base::f_picker_keys(*dw_1, {{{QStringLiteral("supplier_code"), QStringLiteral("supplier_name")}, cb_1},
                                {{QStringLiteral("carno")}, cb_2}});
    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        dw_2->SetTransObject(rt::sqlca);
        dw_3->SetTransObject(rt::sqlca);
        dw_print->SetTransObject(rt::sqlca);
        TriggerEvent(QStringLiteral("ue_add"));
        // The bar lays its items out once shown: apply the states again then.
        PostEvent(QStringLiteral("ue_apply_toolbar"));
    });
    on(QStringLiteral("ue_apply_toolbar"), [this] {
        for (auto it = m_enabled.cbegin(); it != m_enabled.cend(); ++it)
            dw_button->of_setenabled(m_items.value(it.key()), it.value());
    });
    on(QStringLiteral("ue_add"), [this] {
        if (changes() >= 1
            && rt::MessageBox(QStringLiteral("询问"), QStringLiteral("您已经修改或录入新的数据，请先保存单据!"),
                              rt::Icon::Question, rt::Buttons::YesNo, 2) == 1)
            return;
        ue_f_insert();
    });
    on(QStringLiteral("ue_insertdw2"), [this]() -> long {
        const int rc = ue_insertdw2();
        // The keys go to the new line.
        dw_2->SetFocus();
        return rc;
    });
    on(QStringLiteral("ue_deletedw2"), [this] { ue_deletedw2(); });
    on(QStringLiteral("ue_save"), [this]() -> long { return ue_save(); });
    on(QStringLiteral("ue_delete"), [this] { ue_delete(); });
    on(QStringLiteral("ue_sh"), [this]() -> long { return ue_sh(); });
    on(QStringLiteral("ue_fsh"), [this]() -> long { return ue_fsh(); });
    on(QStringLiteral("ue_print"), [this]() -> long { return ue_print(); });
    on(QStringLiteral("ue_find"), [this]() -> long { return ue_find(); });
    on(QStringLiteral("ue_sum"), [this] {
        if (dw_1->GetRow() >= 1)
            dw_2->TriggerEvent(QStringLiteral("ue_sum"));
    });
    on(QStringLiteral("ue_close"), [this] { rt::Close(this); });
    // A failed or refused save keeps the window open, so nothing typed is lost.
    on(QStringLiteral("closequery"), [this]() -> long {
        dw_2->AcceptText();
        dw_1->AcceptText();
        if (changes() < 1)
            return 0;
        return base::f_close_question([this] { return int(ue_save()); });
    });
    dw_1->on(QStringLiteral("editchanged"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo)
            return;
        const long row = e.argLong(0);
        const long current = dw_1->GetRow();
        int edited = -1;
        for (int i = 0; i < 4; ++i)
            if (dwo->name == QString::fromUtf8(kFees[i]))
                edited = i;
        if (edited < 0)
            return;
        rt::Decimal total = rt::Decimal::parse(e.argString(2).trimmed()).value_or(rt::Decimal());
        for (int i = 0; i < 4; ++i)
            if (i != edited)
                total += decimalOf(dw_1->GetItemValue(current, QString::fromUtf8(kFees[i])));
        dw_1->SetItem(row, QStringLiteral("totalmoney"), rt::Value(total));
    });
}

long goods_document::changes() const
{
    return dw_1->DeletedCount() + dw_1->ModifiedCount() + dw_2->DeletedCount() + dw_2->ModifiedCount();
}

void goods_document::setEditProtect(bool protect)
{
    const QString v = protect ? QStringLiteral("yes") : QStringLiteral("no");
    dw_1->Modify(QStringLiteral("datawindow.readonly=") + v);
    dw_2->Modify(QStringLiteral("datawindow.readonly=") + v);
    // The pickers write into the header: not into an audited one.
    cb_1->setEnabled(!protect);
    cb_2->setEnabled(!protect);
}

bool goods_document::headerProtected() const
{
    return dw_1->Describe(QStringLiteral("datawindow.readonly")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

int goods_document::wf_pick_party()
{
    const long row = dw_1->GetRow();
    if (headerProtected() || row < 1)
        return 0;
    if (rt::OpenWithParm(QStringLiteral("w_company_data_query"), rt::Parm(QStringLiteral("S")), this) != 1)
        return 0;
    const QString code = rt::message().StringParm.trimmed();
    if (code.isEmpty() || code == QLatin1String(kFindCancelled))
        return 0;
    QString no, company;
    bool noNull = false, companyNull = false;
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT purchase_No, purchase_company FROM ba_car_purchase_info WHERE purchase_No = :as_code"),
        {rt::Value(code)}, {rt::Into(no, &noNull), rt::Into(company, &companyNull)});
    if (rc != 0) {
        // A customer deleted meanwhile (or a failed look-up) changes nothing.
        rt::MessageBox(kTip, rc == 100 ? QStringLiteral("客户 '%1' 不存在").arg(code)
                                       : QStringLiteral("读取客户失败") + rt::sql::failedText(rt::sqlca));
        return 0;
    }
    dw_1->SetItem(row, QStringLiteral("supplier_code"), rt::Value(noNull ? QString() : no));
    dw_1->SetItem(row, QStringLiteral("supplier_name"), rt::Value(companyNull ? QString() : company));
    return 1;
}

int goods_document::wf_pick_vehicle()
{
    const long row = dw_1->GetRow();
    if (headerProtected() || row < 1 || dw_1->store().columnNumber(QStringLiteral("carno")) < 1)
        return 0;
    if (rt::OpenWithParm(QStringLiteral("w_car_data_query"), rt::Parm(QStringLiteral("S")), this) != 1)
        return 0;
    const QString plate = rt::message().StringParm;
    if (plate.trimmed().isEmpty())
        return 0;
    return dw_1->SetItem(row, QStringLiteral("carno"), rt::Value(plate)) == 1 ? 1 : 0;
}

void goods_document::setToolbar(const std::vector<std::pair<const char*, bool>>& states)
{
    for (const auto& [caption, enabled] : states) {
        m_enabled.insert(QString::fromUtf8(caption), enabled);
        dw_button->of_setenabled(m_items.value(QString::fromUtf8(caption)), enabled);
    }
}

bool goods_document::itemEnabled(const QString& caption) const
{
    const long button = m_items.value(caption.trimmed());
    return button > 0 && dw_button->of_isenabled(button);
}

bool goods_document::stampVisible() const
{
    const QString v = dw_1->Describe(QStringLiteral("t_sh.visible"));
    return v == QLatin1String("1") || v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString goods_document::stampText() const
{
    QString t = dw_1->Describe(QStringLiteral("t_sh.text"));
    if (t.size() >= 2 && (t.startsWith(QLatin1Char('"')) || t.startsWith(QLatin1Char('\''))))
        t = t.mid(1, t.size() - 2);
    return t;
}

QString goods_document::wf_get_code()
{
    const long row = dw_1->GetRow();
    QDateTime when = row > 0 ? dw_1->GetItemDateTime(row, QStringLiteral("yw_date")) : QDateTime();
    if (!when.isValid())
        when = QDateTime::currentDateTime();
    // A number that cannot be drawn now is drawn by the save.
    return base::f_get_docno(*base::docNoRule(className()), when);
}

void goods_document::ue_f_insert()
{
    m_start->begin();
    const QDateTime now = base::f_get_sysdatetime();
    setEditProtect(false);
    setToolbar({{"新明细", true}, {"删除行", true}, {"删除单", false}, {"保存", true}, {"打印", true},
                {"审核", false}, {"反审核", false}});
    dw_1->Modify(QStringLiteral("t_sh.visible='0'"));
    dw_1->Reset();
    dw_2->Reset();
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetItem(row, QStringLiteral("yw_date"), now.isValid() ? rt::Value(now) : rt::Value());
    dw_1->SetItem(row, QStringLiteral("yw_code"), rt::Value(wf_get_code()));
    dw_1->SetItem(row, QStringLiteral("human"), rt::Value(::gs_opername));
    // Never audited: only a stored "Y" can be revoked.
    dw_1->SetItem(row, QStringLiteral("checkstates"), rt::Value(QStringLiteral("N")));
    ue_insertdw2();
    m_start->end();
    // The keys go to the new document's header at once, wherever the
    // clerk clicked to start it.
    dw_1->SetFocus();
}

int goods_document::ue_insertdw2()
{
    dw_2->Modify(QStringLiteral("datawindow.readonly=no"));
    if (dw_2->AcceptText() != 1)
        return 1;
    const long head = dw_1->GetRow();
    if (head < 1)
        return -1;
    // The new line takes the cursor at its first field, wherever it stood.
    long line = dw_2->insertRowForTyping(0);
    if (line < 1)
        line = dw_2->RowCount();
    if (line < 1)
        return -1;
    dw_2->SetItem(line, QStringLiteral("yw_code"), dw_1->GetItemValue(head, QStringLiteral("yw_code")));
    dw_2->store().SetItemStatus(line, 0, rt::dw::Buffer::Primary, rt::dw::ItemStatus::NotModified);
    return 1;
}

void goods_document::ue_deletedw2()
{
    const long row = dw_2->GetRow();
    if (row < 1 || row > dw_2->RowCount())
        return;
    // A line the clerk never touched goes without a question; any other is
    // named by its goods (or only by its row when it has no name yet).
    if (dw_2->store().GetItemStatus(row, 0) != rt::dw::ItemStatus::New) {
        const rt::Value name = dw_2->GetItemValue(row, m_kind.lineKey);
        const QString question = isBlank(name)
                                     ? QStringLiteral("真的要删除第%1行吗?").arg(row)
                                     : QStringLiteral("真的要删除，") + m_kind.lineKeyCaption + QStringLiteral("为")
                                           + name.toString().trimmed() + QStringLiteral("这一行吗?");
        if (rt::MessageBox(QStringLiteral("删除确认..."), question, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
            return;
    }
    // Only marked: the save stores the deletion together with the rest of
    // the receipt, after its checks.
    dw_2->DeleteRow(row);
    dw_2->SetRow(std::min<long>(row, dw_2->RowCount()));
    dw_2->TriggerEvent(QStringLiteral("ue_sum"));
    TriggerEvent(QStringLiteral("ue_sum"));
}

namespace {

bool changedLine(const rt::dw::DataWindow& dw, long row)
{
    const rt::dw::ItemStatus s = dw.store().GetItemStatus(row, 0);
    return s == rt::dw::ItemStatus::DataModified || s == rt::dw::ItemStatus::NewModified;
}

} // namespace

long goods_document::ue_save()
{
    // A text refused as it is taken is told, and the save waits until the
    // clerk has mended it: the checks below would read the value held
    // before and name another field.
    if (dw_1->AcceptText() != 1 || dw_2->AcceptText() != 1)
        return -1;
    if (changes() < 1) {
        rt::MessageBox(kTip, QStringLiteral("窗口没有修改不能保存"));
        return -1;
    }
    if (dw_1->RowCount() < 1 || dw_2->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("没有数据，不能保存"));
        return -1;
    }
    // A document begun while the server was away takes first every default
    // its start gives (number, date, operator), what the clerk typed kept.
    if (QString why; !base::f_complete_start(*this, &why)) {
        rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
        return -1;
    }
    const long head = std::max(1L, dw_1->GetRow());
    const rt::Value supplier = dw_1->GetItemValue(head, QStringLiteral("supplier_code"));
    QString number = text(*dw_1, head, "yw_code");
    if (isBlank(supplier)) {
        rt::MessageBox(kSaving, QStringLiteral("'供应商' 字段不能为空!"), rt::Icon::StopSign);
        // The clerk goes on in the field the refusal names.
        base::f_cursor_to(*dw_1, head, QStringLiteral("supplier_code"));
        return -1;
    }
    // A required field whose drop-down is still empty says where its
    // entries are registered and offers to register one over the document.
    for (const auto& required : m_kind.requiredHeader)
        if (isBlank(dw_1->GetItemValue(head, required.first))) {
            base::f_refuse_unlisted(*dw_1, head, required.first, required.second, kSaving,
                                    QStringLiteral("'") + required.second + QStringLiteral("' 字段不能为空!"));
            return -1;
        }
    // Every check runs before anything changes, so a refused save leaves the
    // receipt on screen as the clerk left it. A changed line without goods
    // is dropped, unless it holds figures: those are refused (by the line's
    // number as the grid shows it), never dropped with what was typed.
    QList<long> emptied;
    if (base::f_check_lines(*dw_2, {m_kind.lineKey, m_kind.lineKeyCaption, m_kind.lineFigures, true, {}}, &emptied) != 0)
        return -1;
    for (long n = 1; n <= dw_2->RowCount(); ++n) {
        if (!changedLine(*dw_2, n) || emptied.contains(n))
            continue;
        if (isBlank(dw_2->GetItemValue(n, QStringLiteral("stock")))) {
            base::f_refuse_unlisted(*dw_2, n, QStringLiteral("stock"), QStringLiteral("仓库"), kSaving,
                                    QStringLiteral("第%1行,'入库仓库' 字段不能为空!").arg(n));
            return -1;
        }
        const rt::Value sl = dw_2->GetItemValue(n, QStringLiteral("sl"));
        if (!sl.isNull() && sl.toDecimal() == rt::Decimal()) {
            rt::MessageBox(kSaving, QStringLiteral("第%1行,'数量'不能为0!").arg(n), rt::Icon::StopSign);
            return -1;
        }
    }
    // From here on the save holds the database's write lock: the stored
    // state and the number are read where no other desk can change them.
    QString why;
    if (!base::f_lock_for_save(&why)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
        return -1;
    }
    // A failed save shows the former number (and date) again.
    base::NumberTaken taken;
    const rt::dw::ItemStatus hs = dw_1->store().GetItemStatus(head, 0);
    if (hs == rt::dw::ItemStatus::New || hs == rt::dw::ItemStatus::NewModified) {
        // A new receipt: its number was drawn when it was started, and
        // another desk may have saved it since; then it is drawn again here,
        // in the header and the lines. One started while the server time
        // could not be read takes its date now.
        if (!base::f_take_number(*dw_1, head, QStringLiteral("yw_code"), className(), {dw_2}, &why, &taken)) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
            return -1;
        }
        number = text(*dw_1, head, "yw_code");
        // The number column holds 20 characters: a long operator number
        // would not fit, and a cut number could clash with another.
        if (number.size() > kCodeWidth) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."),
                           QStringLiteral("单据编号 '%1' 超过%2位（操作员编号过长），不能存盘!").arg(number).arg(kCodeWidth),
                           rt::Icon::StopSign);
            return -1;
        }
    } else {
        // An audited receipt has its movements in the ledger: changing its
        // lines would leave the stock out of step with them.
        const StoredState stored = storedState(m_kind.mainTable, number);
        if (stored.failed) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), rt::sql::saveFailedText(rt::sqlca), rt::Icon::StopSign);
            return -1;
        }
        if (stored.found && stored.checkstates == QLatin1String("Y")) {
            rt::sqlca.Rollback();
            rt::MessageBox(kTip, QStringLiteral("单据已审核，不能修改"));
            return -1;
        }
    }
    for (int i = emptied.size() - 1; i >= 0; --i)
        dw_2->DeleteRow(emptied[i]);
    for (long n = 1; n <= dw_2->RowCount(); ++n)
        if (changedLine(*dw_2, n))
            dw_2->SetItem(n, QStringLiteral("yw_code"), rt::Value(number));
    // The header's total follows the lines where the lines carry it.
    TriggerEvent(QStringLiteral("ue_sum"));
    const int r1 = dw_1->Update(true, false);
    const int r2 = dw_2->Update(true, false);
    if (r1 != 1 || r2 != 1 || rt::sqlca.Commit() != 0) {
        rt::sqlca.Rollback();
        base::f_save_failed(dw_1, QStringLiteral("存盘失败..."));
        return -1;
    }
    taken.keep();
    dw_1->ResetUpdate();
    dw_2->ResetUpdate();
    // The toolbar follows what is stored now: a saved document is audited
    // only where its stored state says so.
    const StoredState saved = storedState(m_kind.mainTable, number);
    const bool audited = saved.found && saved.checkstates == QLatin1String("Y");
    setToolbar({{"删除单", true}, {"删除行", true}, {"审核", !audited}, {"反审核", audited}});
    const QString question = QStringLiteral("存盘成功!是否立即审核") + title() + QStringLiteral("?\n")
                             + QStringLiteral("选择<是>--该单据将会立即生效;\n")
                             + QStringLiteral("选择<否>--只保存当前单据但不生效，只到审核后，该单据才会生效！\n")
                             + QStringLiteral("在下次打开未审核的单据时，您可以进行审核！");
    if (rt::MessageBox(kSaving, question, rt::Icon::Question, rt::Buttons::YesNo, 2) == 2)
        return 1;
    TriggerEvent(QStringLiteral("ue_sh"));
    return 1;
}

void goods_document::ue_delete()
{
    if (dw_1->RowCount() < 1)
        return;
    const rt::Value v = dw_1->GetItemValue(1, QStringLiteral("yw_code"));
    const QString number = v.isNull() ? QString() : v.toString();
    if (number.isEmpty()) {
        for (int i = 0; i < 5; ++i)
            QApplication::beep();
        rt::MessageBox(kTip, QStringLiteral("单号为空不能删除"));
        return;
    }
    if (!base::gf_has_right(className()))
        return;
    // The movements of an audited receipt stay in the ledger: deleting it
    // would leave its goods counted with no receipt behind them.
    const StoredState stored = storedState(m_kind.mainTable, number);
    if (stored.found && stored.checkstates == QLatin1String("Y")) {
        rt::MessageBox(kTip, QStringLiteral("单据已审核，不能删除"));
        return;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + number + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // Under the write lock: a receipt audited at another desk since it was
    // loaded keeps its header and lines.
    QString lockWhy;
    if (!base::f_lock_for_save(&lockWhy)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(lockWhy), rt::Icon::StopSign);
        return;
    }
    const rt::Values args{rt::Value(number)};
    bool ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM ") + m_kind.mainTable
                                    + QStringLiteral(" WHERE yw_code = :as_ywcode AND isnull(checkstates, 'N') <> 'Y'"),
                                args) == 0;
    if (ok && rt::sqlca.SQLNRows == 0 && storedState(m_kind.mainTable, number).found) {
        rt::sqlca.Rollback();
        rt::MessageBox(kTip, QStringLiteral("单据已审核，不能删除"));
        return;
    }
    if (ok)
        ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM ") + m_kind.detailTable
                                        + QStringLiteral(" WHERE yw_code = :as_ywcode"), args) == 0;
    if (!ok) {
        const QString why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return;
    }
    rt::sqlca.Commit();
    dw_1->Reset();
    dw_2->Reset();
    rt::MessageBox(kTip, QStringLiteral("数据删除成功"));
    PostEvent(QStringLiteral("ue_add"));
}

long goods_document::ue_find()
{
    dw_2->AcceptText();
    dw_1->AcceptText();
    if (changes() >= 1
        && rt::MessageBox(QStringLiteral("询问"), QStringLiteral("您已经修改或录入新的数据，请先保存单据!"),
                          rt::Icon::Question, rt::Buttons::YesNo, 2) == 1)
        return -1;
    if (rt::Open(m_kind.findDialog, this) != 1)
        return -1;
    const QString answer = rt::message().StringParm;
    // Cancelled, or nothing chosen: the document on screen stays as it is.
    if (answer.isEmpty() || answer == QLatin1String(kFindCancelled))
        return 0;
    return wf_load(answer) ? 1 : -1;
}

bool goods_document::wf_load(const QString& code)
{
    const StoredState stored = storedState(m_kind.mainTable, code);
    if (stored.failed || !stored.found) {
        rt::MessageBox(kTip, stored.failed ? QStringLiteral("读取单据失败") + rt::sql::failedText(rt::sqlca)
                                           : QStringLiteral("单据 '%1' 不存在").arg(code));
        return false;
    }
    dw_1->Reset();
    dw_2->Reset();
    dw_1->Retrieve(code);
    dw_2->Retrieve(code);
    const bool audited = stored.checkstates == QLatin1String("Y");
    setEditProtect(audited);
    // Every item follows the stored state, so no line or save can change an
    // audited document.
    setToolbar({{"新明细", !audited}, {"删除行", !audited}, {"删除单", !audited}, {"保存", !audited},
                {"打印", true}, {"审核", !audited}, {"反审核", audited}});
    dw_1->Modify(audited ? QStringLiteral("t_sh.visible='1'") : QStringLiteral("t_sh.visible='0'"));
    if (audited && !m_kind.auditedStamp.isEmpty())
        dw_1->Modify(QStringLiteral("t_sh.text='%1'").arg(m_kind.auditedStamp));
    return true;
}

long goods_document::ue_print()
{
    dw_1->AcceptText();
    dw_2->AcceptText();
    const QString hint = QStringLiteral("温馨提示");
    if (dw_1->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("没有数据不能打印"));
        return -1;
    }
    if (dw_2->RowCount() < 1)
        return -1;
    const long head = std::max(1L, dw_1->GetRow());
    if (isBlank(dw_1->GetItemValue(head, QStringLiteral("supplier_code")))) {
        rt::MessageBox(hint, m_kind.partyCaption + QStringLiteral("编码不能为空"));
        return -1;
    }
    const QString code = text(*dw_1, head, "yw_code");
    if (code.trimmed().isEmpty()) {
        rt::MessageBox(hint, QStringLiteral("单据编码不能为空"));
        return -1;
    }
    // The form shows what is stored: unsaved input would not be on it, and
    // printing writes nothing but the print marks.
    const rt::dw::ItemStatus hs = dw_1->store().GetItemStatus(head, 0);
    if (changes() > 0 || hs == rt::dw::ItemStatus::New || hs == rt::dw::ItemStatus::NewModified) {
        rt::MessageBox(hint, QStringLiteral("请先保存单据，再打印"));
        return -1;
    }
    const QDateTime when = base::f_get_sysdatetime();
    if (!when.isValid()) {
        rt::MessageBox(kTip, QStringLiteral("无法读取服务器时间，不能打印"));
        return -1;
    }
    if (dw_print->Retrieve(code) < 1) {
        rt::MessageBox(hint, QStringLiteral("单据没有存盘的明细，不能打印"));
        return -1;
    }
    QString why;
    if (!base::f_lock_for_save(&why)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("打印标记保存失败") + why, rt::Icon::StopSign);
        return -1;
    }
    const int rc = rt::sqlca.Execute(QStringLiteral("UPDATE ") + m_kind.mainTable
                                         + QStringLiteral(" SET isprint = 'Y', printman = :as_man, printdate = :adt_when "
                                                          "WHERE yw_code = :as_ywcode"),
                                     {rt::Value(::gs_opername), rt::Value(when), rt::Value(code)});
    if (rc != 0 || rt::sqlca.SQLNRows != 1 || rt::sqlca.Commit() != 0) {
        // A failed statement or commit says why; no row marked, that the document is gone.
        const QString reason = rc != 0 || rt::sqlca.SQLCode != 0 ? rt::sql::writeFailedText(rt::sqlca)
                                                                 : QStringLiteral("单据不存在");
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("打印标记保存失败") + reason, rt::Icon::StopSign);
        return -1;
    }
    // The header on screen shows the marks as stored.
    dw_1->SetItem(head, QStringLiteral("isprint"), rt::Value(QStringLiteral("Y")));
    dw_1->SetItem(head, QStringLiteral("printman"), rt::Value(::gs_opername));
    dw_1->SetItem(head, QStringLiteral("printdate"), rt::Value(when));
    dw_1->ResetUpdate();
    base::openPrintPreview(*dw_print, this);
    return 1;
}

} // namespace goods
