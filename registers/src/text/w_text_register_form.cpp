/*
 * Enters, changes and deletes one item of a text register, with the table, data window and titles
 * taken from the TextRegister given to the constructor. The open event hands the request to
 * wf_open_mode, and new rows are filled by wf_new_item through ue_add. Button, 新增 and closing all
 * save through the clicked event of cb_update, so ii_save_result holds the outcome for each of
 * them. A number is only proposed when an item starts and becomes binding in wf_save. Both wf_save
 * and wf_delete end their own transaction on rt::sqlca, by commit or by rollback.
 */
#include "registers/text/w_text_register_form.h"

#include "base/register/docno.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

namespace registers {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kSaveFailed = QStringLiteral("存盘失败...");

} // namespace

w_text_register_form::w_text_register_form(const TextRegister& reg) : w_public_window(reg.formClass), m_reg(reg)
{
    setTitle(reg.formTitle);
    dw_master->DataObject(reg.formDw);
    // The save and the delete tell their own database errors, once.
    dw_master->on(QStringLiteral("dberror"), [] { return 1L; });

    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        wf_open_mode(is_event, is_ywcode);
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { wf_new_item(); });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        // Kept in a member because wf_save_by_button triggers this event and reads the outcome
        // from there.
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->on(QStringLiteral("clicked"), [this]() -> long { return wf_delete(); });
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    // 新增 after a save starts the next item; unsaved input is asked about.
    cb_new->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        // Rows changed or deleted since the last ResetUpdate or Retrieve count as unsaved input.
        return wf_new_asking([this] { return dw_master->ModifiedCount() + dw_master->DeletedCount() > 0; },
                             [this] { return wf_save_by_button(); });
    });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print_record(); });
    on(QStringLiteral("closequery"), [this]() -> long {
        // Moves the text still being typed into the row before anything asks whether there are
        // changes. A value that is not accepted returns 1, which keeps the window open.
        if (dw_master->AcceptText() != 1)
            return 1;
        // The window closes only when the item was stored: a refused or
        // failed save keeps the clerk's input on the form.
        return wf_ask_save({dw_master}, [this] { return wf_save_by_button(); });
    });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
}

int w_text_register_form::wf_save_by_button()
{
    // Reset first, so that an earlier 1 cannot pass for this save if the click handler does not
    // run.
    ii_save_result = 0;
    cb_update->TriggerEvent(QStringLiteral("clicked"));
    return ii_save_result;
}

QString w_text_register_form::wf_get_code()
{
    QString why;
    // Without a rule for this form class the code stays empty, and the message appears without a
    // reason.
    const base::SeqNoRule* rule = base::seqNoRule(m_reg.formClass);
    const QString code = rule ? base::f_propose_seqno(*rule, &why) : QString();
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("不能生成单据编号: ") + why, rt::Icon::Exclamation);
    return code;
}

void w_text_register_form::wf_new_item()
{
    dw_master->Reset();
    const long row = dw_master->InsertRow(0);
    if (row < 1)
        return;
    dw_master->SetRow(row);
    dw_master->ScrollToRow(row);
    // Without gfunc the date stays unset; the rest of the item is still filled in.
    if (gfunc)
        dw_master->SetItem(row, QStringLiteral("yw_date"), rt::Value(gfunc->f_get_sysdatetime()));
    const QString code = wf_get_code();
    // When no number can be proposed the row stays on the form, so the clerk can type and
    // wf_save_start can complete it at the save.
    if (!code.isEmpty())
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    dw_master->SetItem(row, QStringLiteral("salesman"), rt::Value(gs_userid));
    dw_master->SetItem(row, QStringLiteral("human"), rt::Value(gs_userid));
}

QString w_text_register_form::wf_start_column() const { return QStringLiteral("name"); }

bool w_text_register_form::numberTaken(long row, const QString& code, bool* failed)
{
    return wf_number_taken(row, m_reg.table, QStringLiteral("yw_code"), QStringLiteral("xh"), QStringLiteral("单据编号"),
                           code, failed);
}

int w_text_register_form::wf_save()
{
    // Must come before the count of changes below, or an edit still in the input field would be
    // taken for nothing to do.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() == 0) {
        if (!m_reg.unchangedText.isEmpty())
            rt::MessageBox(QStringLiteral("提示"), m_reg.unchangedText);
        return 0;
    }
    // An item begun while the server was away takes its number and date
    // first, what the clerk typed kept.
    if (!wf_save_start())
        return -1;
    // The required fields are checked before a number is taken, so a refused form does not use one
    // up.
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("name")))) {
        rt::MessageBox(kSaving, QStringLiteral("项目名称'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("yw_code")))) {
        rt::MessageBox(kSaving, QStringLiteral("项目编号'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    // A new item takes its number for good here, under the write lock: the
    // number shown when the item started, or the next free one when another
    // desk stored that meanwhile. A stored item keeps its number.
    const QString shown = dw_master->GetItemString(row, QStringLiteral("yw_code")).trimmed();
    QString code = shown;
    // Example: the form shows 000012 and another desk stores that number first. f_take_seqno then
    // yields 000013, which goes into the row before the update, and the clerk's other input stays.
    if (isNewRow(*dw_master, row)) {
        QString why;
        const base::SeqNoRule* rule = base::seqNoRule(m_reg.formClass);
        code = rule ? base::f_take_seqno(*rule, shown, &why) : QString();
        if (code.isEmpty()) {
            // Ends whatever the attempt to take a number began, before the message waits for the
            // clerk.
            rt::sqlca.Rollback();
            rt::MessageBox(kSaveFailed, why, rt::Icon::StopSign);
            return -1;
        }
    } else {
        bool failed = false;
        // A true with failed set means that the check itself could not be made. The save is
        // refused in that case too, but without the message that the number exists.
        if (numberTaken(row, code, &failed)) {
            if (!failed)
                rt::MessageBox(kSaveFailed, QStringLiteral("单据编号 '") + code + QStringLiteral(" ' 已经存在，不能存盘!"),
                               rt::Icon::StopSign);
            return -1;
        }
    }
    if (code != shown)
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    // The false keeps the change flags through Update, and ResetUpdate clears them only after the
    // commit. If they were cleared earlier, a failed commit would leave a row that looks
    // unchanged, and the next save would return 0 without writing.
    if (dw_master->Update(true, false) == 1 && rt::sqlca.Commit() == 0) {
        dw_master->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        // Read back by its number, the row counts as stored and carries its xh, which wf_delete
        // needs.
        dw_master->Retrieve(code);
        return 1;
    }
    rt::sqlca.Rollback();
    // The number taken was rolled back with the rest, so the row shows the proposed one again and
    // the next attempt starts from it.
    if (code != shown)
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(shown));
    wf_save_failed(kSaveFailed, rt::Icon::StopSign);
    return -1;
}

int w_text_register_form::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // For a stored row the original values are read, not the edited ones. If 000012 was typed over
    // with 000099 and not saved, the question still names 000012.
    const bool stored = !isNewRow(*dw_master, row);
    // A stored item is named and deleted as it is stored.
    const QString code = dw_master->store().GetItemString(row, QStringLiteral("yw_code"), rt::dw::Buffer::Primary, stored);
    if (code.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("单号为空不能删除"));
        return 0;
    }
    const rt::Value xh = stored ? dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true)
                                : rt::Value();
    // A new row has no xh, so there is nothing in the table to delete and the clerk is told so.
    if (xh.isNull()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("这条记录还没有存盘，没有可删除的数据"));
        return 0;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    // Only this item: another item that carries the same number stays.
    rt::sqlca.Execute(QStringLiteral("DELETE FROM %1 WHERE xh = :al_xh").arg(m_reg.table), {xh});
    if (rt::sqlca.SQLCode == 0 && rt::sqlca.Commit() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        // The deleted item leaves the form: a new one starts.
        PostEvent(QStringLiteral("ue_add"));
        // The event is posted, not triggered, so the new item starts after this handler has
        // returned.
        return 1;
    }
    // Taken before the rollback, which runs on the same sqlca and could replace the error text.
    const QString why = rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    return -1;
}

base::s_open w_text_register_form::wf_answer() const
{
    base::s_open str_close;
    // Stays the answer when there is no current row or its number is blank.
    str_close.unit = QStringLiteral("%");
    const long row = dw_master->GetRow();
    if (dw_master->RowCount() < 0 || row < 0)
        return str_close;
    if (row >= 1 && row <= dw_master->RowCount()) {
        const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
        // The number on the form counts whether or not it was saved, so a proposed number can be
        // the answer too.
        if (!code.trimmed().isEmpty())
            str_close.unit = code;
    }
    return str_close;
}

} // namespace registers
