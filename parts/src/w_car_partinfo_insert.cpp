/*
 * Edits one part record on a card that opens with a proposed code for a new part, with a stored
 * part to change, or for viewing only, depending on the event name in istr_open. Saving takes a
 * lock, settles the code, writes the row and posts the stock difference in one transaction. The
 * remembered proposal lets the save tell a code it may replace from one the user typed. Closing
 * asks about unsaved changes and hands the card's code back to the window that opened it.
 */
#include "parts/w_car_partinfo_insert.h"

#include "parts/parts.h"

#include "base/string_utils.h"
#include "base/register/docno.h"

#include "partstock/posting.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/failure.h"
#include "runtime/ui/messagebox.h"

namespace parts {

namespace {
const QString kCode = QStringLiteral("配件编码");
const QString kName = QStringLiteral("配件名称");
const QString kPinyin = QStringLiteral("拼音码");
const QString kSaving = QStringLiteral("正在存盘...");
const QString kStock = QStringLiteral("当前数量");

bool blank(const QString& s) { return s.isNull() || s.trimmed().isEmpty(); }
// Null counts as zero, so a stock difference can be formed for a new part or an empty field.
rt::Decimal decimalOf(const rt::Value& v) { return v.isNull() ? rt::Decimal() : v.toDecimal(); }
} // namespace

w_car_partinfo_insert::w_car_partinfo_insert() : base::w_public_window(QStringLiteral("w_car_partinfo_insert"))
{
    setTitle(QStringLiteral("配件信息登记"));
    Resize(2700, 1100);
    dw_master->DataObject(QStringLiteral("dw_car_partinfo_insert"));
    // Database errors of the card's writes are told once, by the save.
    dw_master->on(QStringLiteral("dberror"), [] { return 1L; });

    on(QStringLiteral("open"), [this] {
        dw_master->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_userid = istr_open.userid;
        is_deptid = istr_open.deptid;
        if (is_event == QLatin1String("ADD")) {
            TriggerEvent(QStringLiteral("ue_add"));
        } else if (is_event == QLatin1String("SHOW")) {
            dw_master->Retrieve(is_userid);
            cb_update->setEnabled(false);
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
        } else if (is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_userid);
            // A stored part keeps its code. ue_add does not lift this protection, so a new row on
            // such a card relies on a proposed or drawn code, not a typed one.
            dw_master->Modify(QStringLiteral("配件编码.Protect = '1'"));
            cb_update->setEnabled(true);
            cb_new->setEnabled(true);
            cb_delete->setEnabled(true);
        }
    });
    on(QStringLiteral("ue_add"), [this] {
        dw_master->Reset();
        const long row = dw_master->InsertRow(0);
        if (row < 1)
            return;
        dw_master->SetItem(row, kCode, rt::Value(wf_get_code()));
        if (!is_deptid.isEmpty())
            dw_master->SetItem(row, QStringLiteral("商品类别"), rt::Value(is_deptid));
        dw_master->SetRow(row);
    });
    // A new card: a card typed and not stored is asked about first (the
    // card form saves without its button's result).
    cb_new->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        return wf_new_asking([this] { return dw_master->ModifiedCount() + dw_master->DeletedCount() > 0; },
                             [this] { return wf_save(); });
    });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print_record(); });
    cb_update->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_delete->on(QStringLiteral("clicked"), [this] { wf_delete(); });
    dw_master->on(QStringLiteral("editchanged"), [this](rt::Event& e) {
        if (dw_master->GetColumnName() != kName)
            return;
        const long row = e.argLong(0);
        // The text comes from the event because the item does not hold it until the edit is
        // accepted. Each change of the name overwrites the pinyin code, also one typed by hand.
        if (row >= 1 && row <= dw_master->RowCount())
            dw_master->SetItem(row, kPinyin, rt::Value(base::f_get_py(e.argString(2))));
    });
    cb_close->on(QStringLiteral("clicked"), [this] {
        base::s_open str_close;
        if (wf_answer(str_close))
            wf_closewith(str_close);
    });
    // What was typed into the card is not lost by closing it: a card with
    // changes asks first.
    on(QStringLiteral("closequery"), [this]() -> long {
        if (is_event == QLatin1String("SHOW"))
            return 0;
        // Text still in the edit control is not counted as a change until it is accepted. If it is
        // refused, returning 1 keeps the window open.
        if (dw_master->AcceptText() != 1)
            return 1;
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() <= 0)
            return 0;
        return base::f_close_question([this] { return wf_save(); });
    });
    on(QStringLiteral("close"), [this] {
        base::s_open str_close;
        if (wf_answer(str_close))
            wf_setanswer(str_close);
    });
}

QString w_car_partinfo_insert::wf_start_column() const { return kName; }

QString w_car_partinfo_insert::wf_get_code()
{
    // The numeric largest of the 8-digit codes + 1, passing over stored
    // codes; a failed look-up proposes nothing and the save draws one.
    const base::SeqNoRule* rule = base::seqNoRule(className());
    // Kept for wf_save, which compares it with the code on the card; empty means that there is no
    // proposal.
    is_proposed = rule ? base::f_propose_seqno(*rule) : QString();
    return is_proposed;
}

int w_car_partinfo_insert::wf_save()
{
    dw_master->AcceptText();
    const long row = dw_master->GetRow();
    if (row <= 0 || row > dw_master->RowCount())
        return 0;
    if (dw_master->DeletedCount() + dw_master->ModifiedCount() < 0)
        return 0;
    QString code = dw_master->GetItemString(row, kCode);
    const bool unstored = rt::dw::isNewRow(*dw_master, row);
    // The code the card proposed is the program's: the save takes it (or the
    // next free one) itself. A code the clerk typed is the clerk's.
    const bool proposed = unstored && !is_proposed.isEmpty() && code == is_proposed;
    // A blank code passes only on a new row without a proposal, and the code is then drawn below.
    // If 00000005 was proposed and the user emptied the field, the save stops here.
    if (blank(code) && !(unstored && is_proposed.isEmpty())) {
        rt::MessageBox(kSaving, QStringLiteral("配件编码'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    if (blank(dw_master->GetItemString(row, kName))) {
        rt::MessageBox(kSaving, QStringLiteral("配件名称'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    QString why;
    // The lock comes first so that the code is drawn or checked under it. Every exit from here on
    // ends the transaction with Commit or Rollback, and before the message box, so the transaction
    // is not held open while the box waits.
    if (!base::f_lock_for_save(&why)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
        return -1;
    }
    if (unstored && (proposed || blank(code))) {
        const base::SeqNoRule* rule = base::seqNoRule(className());
        const QString taken = rule ? base::f_take_seqno(*rule, blank(code) ? QString() : code, &why) : QString();
        if (taken.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), QStringLiteral("请检查输入是否正确!\n") + why, rt::Icon::StopSign);
            return -1;
        }
        // If 00000005 was proposed but has been stored by another desk meanwhile, the next free
        // code, say 00000006, goes onto the card and into code, which the mirror posting uses.
        // is_proposed follows, so a retry after a failed write still treats the code as the
        // program's.
        if (taken != code) {
            dw_master->SetItem(row, kCode, rt::Value(taken));
            code = taken;
            is_proposed = taken;
        }
    } else if (is_event == QLatin1String("ADD") && unstored) {
        // A typed code is never replaced, only refused if it is already stored.
        long long n = 0;
        if (rt::sqlca.SelectInto(QStringLiteral("select count(*) from ba_car_partinfo_list where 配件编码 = :as_code"),
                                 {rt::Value(code)}, {rt::Into(n)}) < 0) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), rt::sql::saveFailedText(rt::sqlca), rt::Icon::StopSign);
            return -1;
        }
        if (n > 0) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("配件编码已存在！请重新输入！"));
            return -1;
        }
    }
    // The stock typed on the card is written as typed, and only over the
    // value the card read; the mirror moves by what it changed, in the same
    // transaction.
    const rt::Value typed = dw_master->GetItemValue(row, kStock);
    // The last argument asks for the value as it was read, not as edited. It must be fetched
    // before ResetUpdate, which makes the edited value the new original.
    const rt::Value read = unstored ? rt::Value::null(rt::Type::Decimal)
                                    : dw_master->store().GetItemValue(row, kStock, rt::dw::Buffer::Primary, true);
    // A stock read as 10 and typed as 7 gives -3; a new part with 5 gives 5.
    const rt::Decimal moved = decimalOf(typed) - decimalOf(read);
    // Update(true, false) leaves the change flags set. The mirror is posted only after the row is
    // written, and the commit follows only if both worked; if a step fails, the flags still mark
    // the row as changed and it can be saved again.
    if (dw_master->Update(true, false) == 1
        && partstock::postMirror(code, dw_master->GetItemString(row, QStringLiteral("配件规格")), moved)
        && rt::sqlca.Commit() == 0) {
        dw_master->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    // A row that another workstation changed since it was read also ends here; the typed values
    // stay on the card.
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
    return -1;
}

int w_car_partinfo_insert::wf_delete()
{
    if (dw_master->RowCount() <= 0)
        return 0;
    const long row = dw_master->GetRow();
    const QString code = dw_master->GetItemString(row, kCode);
    if (code.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("配件编码为空不能删除"));
        return 0;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    // A part still in stock or named by purchase and return documents is
    // deleted only after a warning that says so.
    rt::Decimal stock;
    // Starts true so that a code without a stored row counts as having no stock.
    bool noStock = true;
    rt::sqlca.SelectInto(QStringLiteral("select 当前数量 from ba_car_partinfo_list where 配件编码 = :as_code"), {rt::Value(code)},
                         {rt::Into(stock, &noStock)});
    long long documents = 0;
    // Table names cannot be bound parameters, so these fixed ones are put into the text, while the
    // code is bound. A document naming the part on three lines counts once.
    for (const char* table : {"kivu_car_part_sale_detail", "kivu_car_part_return_detail"}) {
        long long n = 0;
        if (rt::sqlca.SelectInto(QStringLiteral("select count(distinct yw_code) from %1 where pjbm = :as_code").arg(QString::fromLatin1(table)),
                                 {rt::Value(code)}, {rt::Into(n)}) == 0)
            documents += n;
    }
    // A negative stock also brings the warning, since only zero and null are left out.
    const bool inStock = !noStock && !stock.isZero();
    if (inStock || documents > 0) {
        QStringList facts;
        if (inStock)
            facts << QStringLiteral("当前库存为 %1").arg(stock.toString());
        if (documents > 0)
            facts << QStringLiteral("有 %1 张配件单据用到它").arg(documents);
        // The last argument makes No the default button, so a hasty Enter does not delete.
        if (rt::MessageBox(QStringLiteral("警告"),
                           QStringLiteral("配件 '") + code + QStringLiteral("' ") + facts.join(QStringLiteral("，"))
                               + QStringLiteral("，删除后无法恢复。\n仍然要删除吗?"),
                           rt::Icon::Exclamation, rt::Buttons::YesNo, 2) != 1)
            return 0;
    }
    if (rt::sqlca.Execute(QStringLiteral("delete from ba_car_partinfo_list where 配件编码 = :as_code"), {rt::Value(code)}) == 0) {
        if (rt::sqlca.SQLNRows == 0) {
            // A card never saved (or a part another desk deleted): nothing
            // was removed, so no success is reported.
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("没有存盘的配件 '") + code + QStringLiteral("'，没有删除任何数据"));
            return 0;
        }
        if (rt::sqlca.Commit() == 0) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
            // Posted, not triggered, so the card is reset for a new part only after this handler
            // has returned.
            PostEvent(QStringLiteral("ue_add"));
            return 1;
        }
    }
    const QString why = rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    return -1;
}

bool w_car_partinfo_insert::wf_answer(base::s_open& str_close) const
{
    if (dw_master->RowCount() < 0 || dw_master->GetRow() < 0)
        return false;
    const long row = dw_master->GetRow();
    QString code;
    if (row >= 1 && row <= dw_master->RowCount())
        code = dw_master->GetItemString(row, kCode);
    str_close = base::s_open();
    // The code is answered as it stands on the card, even if it was never stored, so the opener
    // has to cope with one it cannot find. A card without a row or code answers %.
    str_close.unit = blank(code) ? QStringLiteral("%") : code;
    return true;
}

} // namespace parts
