/*
 * Adds rules for starting, saving and closing a record to the event register form. A new record
 * that lacks the server's time or its number loses its row in ue_add, and the open handler then
 * closes the form. A click on save remembers the number and the is_kept columns, runs the
 * ancestor's save, which reaches wf_save_steps through ue_before_update, and puts the remembered
 * values back if the save fails. Closing answers with the plate or the key, as m_answer chooses.
 */
#include "vehicles/records/w_car_record_form.h"

#include "base/register/docno.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

w_car_record_form::w_car_record_form(const QString& className, const QString& title, const base::RegisterProfile& profile,
                                     std::vector<Required> required, Answer answer)
    : w_car_event_register_form(className, title, profile, std::move(required)), m_answer(answer)
{
    on(QStringLiteral("open"), [this]() -> long {
        // The vehicle picker serves a record with a plate, and never one
        // that is only shown.
        cb_1->setVisible(dw_master->Describe(QStringLiteral("cp.coltype")) != QLatin1String("!"));
        if (wf_showing())
            cb_1->setEnabled(false);
        // Looked up at open rather than in the constructor, so pickers added after this
        // constructor has run get the format too.
        for (auto* picker : findChildren<uo_comctl_datetime_nodefault*>())
            picker->of_setformat(QStringLiteral("yyyy-MM-dd"));
        // A new record that could not start (said already) leaves no empty
        // form behind.
        if (istr_open.s_event == QLatin1String("ADD") && dw_master->RowCount() < 1)
            rt::Close(this);
        return 0;
    });
    // A record is only started with the server's time: without it the
    // number and the document date would be wrong and the record would drop
    // out of every date range.
    on(QStringLiteral("ue_add"), [this] {
        const long row = dw_master->GetRow();
        if (row < 1)
            return;
        const QString number = this->profile().numberColumn;
        // Describe answers "!" for a column that does not exist, so a record without yw_date is
        // not refused for want of a time.
        const bool noTime = !dw_master->GetItemDateTime(row, QStringLiteral("yw_date")).isValid()
                            && dw_master->Describe(QStringLiteral("yw_date.coltype")) != QLatin1String("!");
        const bool noNumber = !number.isEmpty() && wf_text(number).trimmed().isEmpty();
        if (!noTime && !noNumber)
            return;
        // Dropping the row brings RowCount to 0, which the open handler tests to close the form.
        dw_master->Reset();
        // A number refused for another reason has been explained already.
        if (noTime && !noNumber)
            rt::MessageBox(QStringLiteral("错误"), QStringLiteral("无法读取服务器时间,不能新增记录!"), rt::Icon::StopSign);
    });
    // A record that is only shown skips the ancestor's closequery and closes at once.
    overrideEvent(QStringLiteral("closequery"), [this](rt::Event& e) -> long {
        if (wf_showing())
            return 0;
        return e.callAncestor();
    });
    on(QStringLiteral("ue_before_update"), [this]() -> long { return wf_save_steps(); });
    cb_update->overrideEvent(QStringLiteral("clicked"), [this](rt::Event& e) -> long {
        const long row = dw_master->GetRow();
        const bool hasRow = row >= 1 && row <= dw_master->RowCount();
        QStringList columns = is_kept;
        if (!this->profile().numberColumn.isEmpty())
            columns << this->profile().numberColumn;
        std::vector<rt::Value> was;
        // Without a row an empty value holds each place, so was[i] still matches columns[i].
        for (const QString& c : columns)
            was.push_back(hasRow ? dw_master->GetItemValue(row, c) : rt::Value());
        e.callAncestor();
        // If the save took number 8 in place of 7 and then failed, the form shows 7 again; columns
        // that kept their value are not set.
        if (ii_save_result != 1 && hasRow && row <= dw_master->RowCount())
            for (int i = 0; i < columns.size(); ++i)
                if (!(dw_master->GetItemValue(row, columns[i]) == was[std::size_t(i)]))
                    dw_master->SetItem(row, columns[i], was[std::size_t(i)]);
        return ii_save_result;
    });
    cb_close->overrideEvent(QStringLiteral("clicked"), [this] { wf_closewith(wf_record_answer()); });
    overrideEvent(QStringLiteral("close"), [this] { wf_setanswer(wf_record_answer()); });
}

// The lock comes before the number is taken, and wf_before_save runs last, with the final number
// in the row. A negative result makes wf_update roll back before it reaches Update.
long w_car_record_form::wf_save_steps()
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    QString why;
    if (!base::f_lock_for_save(&why))
        return wf_failed(why);
    if (!base::f_take_number(*dw_master, row, profile().numberColumn, profile().numberForm, {}, &why))
        return wf_failed(why);
    return wf_before_save();
}

QString w_car_record_form::wf_text(const QString& column) const
{
    const long row = dw_master->GetRow();
    return row >= 1 && row <= dw_master->RowCount() ? dw_master->GetItemString(row, column) : QString();
}

// A blank plate or key is answered as "%", so the caller never gets an empty text in the chosen
// field.
base::s_open w_car_record_form::wf_record_answer() const
{
    base::s_open str_close;
    const QString value = wf_text(m_answer == Answer::Plate ? QStringLiteral("cp") : profile().keyColumn);
    const QString answer = value.trimmed().isEmpty() ? QStringLiteral("%") : value;
    if (m_answer == Answer::Plate)
        str_close.unit = answer;
    else
        str_close.ywcode = answer;
    return str_close;
}

// The -1 is meant to be returned up through wf_save_steps, where it ends the save; an empty column
// leaves the cursor where it is.
long w_car_record_form::wf_refuse(const QString& text, const QString& column)
{
    rt::MessageBox(QStringLiteral("正在存盘..."), text, ii_save_icon);
    if (!column.isEmpty())
        base::f_cursor_to(*dw_master, dw_master->GetRow(), column);
    return -1;
}

long w_car_record_form::wf_failed(const QString& text) const
{
    rt::MessageBox(QStringLiteral("存盘失败..."), text, ii_save_icon);
    return -1;
}

} // namespace vehicles
