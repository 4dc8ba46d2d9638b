#include "base/register/w_register_entry.h"
#include "base/register/rights.h"

#include "base/register/docno.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QWidget>

namespace base {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");

// Names of tables and columns come from the form's profile, never from the
// clerk; quoted, they keep capitals and Chinese characters as written.
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

w_register_entry::w_register_entry(const QString& className, const RegisterProfile& profile)
    : w_public_window(className), m_profile(profile)
{
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setTabOrder(0);
    if (gb_1->widget())
        gb_1->widget()->lower();   // behind the record it frames
    dw_master->DataObject(m_profile.dataObject);
    // The save says a refused update itself, with its cause; every other
    // database error of the form (a failed read) keeps the grid's message.
    dw_master->on(QStringLiteral("dberror"), [this]() -> std::optional<long> {
        if (m_saving)
            return 1L;
        return std::nullopt;
    });
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->setVisible(false);
    dw_print->setTabOrder(0);
    if (!m_profile.printObject.isEmpty())
        dw_print->DataObject(m_profile.printObject);

    on(QStringLiteral("open"), [this]() -> long {
        wf_open_mode();
        return 0;
    });
    on(QStringLiteral("resize"), [this] {
        if (!ib_arrange)
            return;
        gb_1->Move(dw_master->x() - 9, dw_master->y() - 9);
        gb_1->Resize(dw_master->width() + 18, dw_master->height() + 18);
    });
    on(QStringLiteral("ue_add"), [this] { wf_new_record(); });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->on(QStringLiteral("clicked"), [this]() -> long { return wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print(); });
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    on(QStringLiteral("closequery"), [this]() -> long {
        // A record shown read-only is never saved by closing.
        if (is_event == QLatin1String("SHOW") || f_shown_readonly(*dw_master))
            return 0;
        if (dw_master->AcceptText() != 1)
            return 1;
        if (!wf_has_changes())
            return 0;
        return f_close_question([this] {
            ii_save_result = 0;
            cb_update->TriggerEvent(QStringLiteral("clicked"));
            return ii_save_result;
        });
    });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
}

void w_register_entry::wf_open_mode()
{
    dw_master->SetTransObject(rt::sqlca);
    is_event = istr_open.s_event;
    is_userid = m_profile.keyInUserid ? istr_open.userid : istr_open.ywcode;
    is_deptid = m_profile.deptColumn.isEmpty() ? QString() : istr_open.deptid;
    if (is_event == QLatin1String("ADD")) {
        TriggerEvent(QStringLiteral("ue_add"));
    } else if (is_event == QLatin1String("SHOW")) {
        dw_master->Retrieve(is_userid);
        cb_update->setEnabled(false);
        cb_new->setEnabled(false);
        cb_delete->setEnabled(false);
        wf_readonly();
    } else if (is_event == QLatin1String("MOD")) {
        dw_master->Retrieve(is_userid);
        dw_master->SetColumn(m_profile.keyColumn);
        cb_update->setEnabled(true);
        cb_new->setEnabled(false);
        cb_delete->setEnabled(false);
    }
}

void w_register_entry::wf_readonly() { dw_master->Modify(QStringLiteral("datawindow.Readonly = yes")); }

QString w_register_entry::wf_get_code()
{
    const DocNoRule* rule = docNoRule(m_profile.numberForm);
    if (!rule) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("不能生成单号: %1 没有编号规则!").arg(m_profile.numberForm),
                       rt::Icon::Exclamation);
        return QString();
    }
    QDateTime ywDate;
    const long row = dw_master->GetRow();
    if (rule->source != DocDateSource::ServerTime && row > 0)
        ywDate = dw_master->GetItemDateTime(row, QStringLiteral("yw_date"));
    QString why;
    const QString code = f_get_docno(*rule, ywDate, &why);
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
    return code;
}

bool w_register_entry::wf_take_number(long row)
{
    // The number shown since the form opened may have been saved by another
    // workstation meanwhile: the save takes the next free one under its
    // write lock, and the clerk never sees the collision.
    QString why;
    if (f_take_number(*dw_master, row, m_profile.numberColumn, m_profile.numberForm, {}, &why))
        return true;
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
    return false;
}

void w_register_entry::wf_new_record()
{
    dw_master->Reset();
    const long row = dw_master->InsertRow(0);
    if (row < 1)
        return;
    dw_master->SetRow(row);
    dw_master->ScrollToRow(row);
    if (!m_profile.numberColumn.isEmpty()) {
        const QString code = wf_get_code();
        if (!code.isEmpty())
            dw_master->SetItem(row, m_profile.numberColumn, rt::Value(code));
    }
    if (!m_profile.deptColumn.isEmpty())
        dw_master->SetItem(row, m_profile.deptColumn, rt::Value(is_deptid));
}

QString w_register_entry::wf_start_column() const
{
    // The clerk starts with the key; a key that is the form's own number
    // leaves the record's first field.
    return m_profile.keyColumn;
}

bool w_register_entry::wf_has_changes()
{
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() > 0)
        return true;
    // A record not stored yet is a change in "ADD" mode, typed into or not.
    if (is_event != QLatin1String("ADD"))
        return false;
    for (long row = 1; row <= dw_master->RowCount(); ++row)
        if (isNewRow(*dw_master, row))
            return true;
    return false;
}

bool w_register_entry::refuseDuplicate(long row)
{
    if (m_profile.uniqueColumn.isEmpty())
        return false;
    const rt::Value value = dw_master->GetItemValue(row, m_profile.uniqueColumn);
    if (value.isNull())
        return false;
    const rt::Value self = isNewRow(*dw_master, row)
                               ? rt::Value()
                               : dw_master->store().GetItemValue(row, m_profile.storedKey, rt::dw::Buffer::Primary, true);
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :as_value")
                      .arg(quoted(m_profile.table), quoted(m_profile.uniqueColumn));
    rt::Values inputs{value};
    if (!self.isNull()) {
        sql += QStringLiteral(" AND %1 <> :al_self").arg(quoted(m_profile.storedKey));
        inputs.push_back(self);
    }
    long long n = 0;
    if (rt::sqlca.SelectInto(sql, inputs, {rt::Into(n)}) != 0) {
        rt::MessageBox(QStringLiteral("存盘失败..."),
                       QStringLiteral("检查%1是否重复失败: %2").arg(m_profile.uniqueLabel, rt::sql::saveFailedText(rt::sqlca)),
                       rt::Icon::Information);
        return true;
    }
    if (n > 0) {
        rt::MessageBox(kSaving,
                       QStringLiteral("%1 '%2' 已经登记，不能重复登记!").arg(m_profile.uniqueLabel, value.toString()),
                       rt::Icon::Information);
        f_cursor_to(*dw_master, row, m_profile.uniqueColumn);
        return true;
    }
    return false;
}

QString w_register_entry::wf_save_refusal(long) { return QString(); }

int w_register_entry::wf_save()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (m_profile.checkRights && !gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    if (!wf_save_start())
        return -1;
    for (const QString& column : m_profile.required) {
        if (isBlank(dw_master->GetItemValue(row, column)))
            return wf_refuse_empty(row, column, column, rt::Icon::Information);
    }
    if (refuseDuplicate(row))
        return -1;
    if (!wf_take_number(row))
        return -1;
    if (const QString refusal = wf_save_refusal(row); !refusal.isEmpty()) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), refusal, rt::Icon::StopSign);
        return -1;
    }
    // The save says why it failed, once: the grid's own message stays away.
    m_saving = true;
    const int stored = dw_master->Update(true, false);
    m_saving = false;
    if (stored == 1) {
        if (rt::sqlca.Commit() != 0) {
            rt::sqlca.Rollback();
            wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::Information);
            return -1;
        }
        dw_master->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::Information);
    return -1;
}

QString w_register_entry::wf_delete_refusal(const QString&) const
{
    return QString();
}

int w_register_entry::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    if (m_profile.checkRights && !gf_check_right(className(), QStringLiteral("删除")))
        return -1;
    const bool stored = !isNewRow(*dw_master, row);
    // A stored record is named as it is stored, whatever the form shows now.
    const QString key = dw_master->store().GetItemString(row, m_profile.keyColumn, rt::dw::Buffer::Primary, stored);
    if (key.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), m_profile.emptyKeyText);
        return 0;
    }
    const rt::Value storedKey =
        stored ? dw_master->store().GetItemValue(row, m_profile.storedKey, rt::dw::Buffer::Primary, true) : rt::Value();
    if (storedKey.isNull()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("这条记录还没有存盘，没有可删除的数据"));
        return 0;
    }
    if (const QString refusal = wf_delete_refusal(key); !refusal.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), refusal, rt::Icon::Exclamation);
        return -1;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + key + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    rt::sqlca.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :al_key").arg(quoted(m_profile.table), quoted(m_profile.storedKey)),
                      {storedKey});
    if (rt::sqlca.SQLCode == 0 && rt::sqlca.Commit() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        PostEvent(QStringLiteral("ue_add"));
        return 1;
    }
    const QString why = rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::Information);
    return -1;
}

int w_register_entry::wf_print()
{
    if (dw_print->DataObject().isEmpty() || dw_master->RowCount() < 1)
        return 0;
    const long row = std::max(1L, dw_master->GetRow());
    const QString key = dw_master->GetItemString(row, m_profile.keyColumn);
    dw_print->SetTransObject(rt::sqlca);
    dw_print->Retrieve(key);
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(dw_print), this);
}

s_open w_register_entry::wf_answer() const
{
    s_open str_close;
    const long row = dw_master->GetRow();
    if (row >= 1 && row <= dw_master->RowCount() && !m_profile.answerColumn.isEmpty()) {
        const QString unit = dw_master->GetItemString(row, m_profile.answerColumn);
        str_close.unit = unit.trimmed().isEmpty() ? QString() : unit;
    }
    return str_close;
}

} // namespace base
