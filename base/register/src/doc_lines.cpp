/*
 * Screens the lines of a document when it is saved. One half finds lines whose key is blank and
 * tells an empty line, which may be deleted, from one with content, which stops the save. The
 * other half remembers codes whose look-up failed and refuses while a row still holds one. Both
 * name the refused row by its number from 1, and 0 means no objection.
 */
#include "base/register/doc_lines.h"

#include "base/register/w_public_window.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/messagebox.h"

#include <utility>

namespace base {

namespace {

bool blankOf(const LineRule& rule, const rt::Value& v)
{
    if (rule.blank)
        return rule.blank(v);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool changed(const rt::dw::DataWindow& dw, long row)
{
    const rt::dw::ItemStatus s = dw.store().GetItemStatus(row, 0);
    return s == rt::dw::ItemStatus::DataModified || s == rt::dw::ItemStatus::NewModified;
}

} // namespace

// With row 2 wholly blank and row 3 holding content but no key, the walk lists 2, stops at 3,
// empties the list and returns 3. Rows skipped by changedOnly are neither refused nor listed.
long f_check_lines(rt::dw::DataWindow& dw, const LineRule& rule, QList<long>* dropped)
{
    if (dropped)
        dropped->clear();
    for (long n = 1; n <= dw.RowCount(); ++n) {
        if (rule.changedOnly && !changed(dw, n))
            continue;
        if (!blankOf(rule, dw.GetItemValue(n, rule.key)))
            continue;
        bool held = false;
        for (const QString& column : rule.content)
            held = held || !blankOf(rule, dw.GetItemValue(n, column));
        if (!held) {
            if (dropped)
                dropped->append(n);
            continue;
        }
        // A part code whose list is still empty offers to register one over
        // the document; the clerk goes on in the line's empty field.
        f_refuse_unlisted(dw, n, rule.key, rule.caption, QStringLiteral("正在存盘..."),
                          QStringLiteral("第%1行,'%2' 字段不能为空!").arg(n).arg(rule.caption));
        if (dropped)
            dropped->clear();
        return n;
    }
    return 0;
}

bool f_tidy_lines(rt::dw::DataWindow& dw, const LineRule& rule)
{
    QList<long> dropped;
    if (f_check_lines(dw, rule, &dropped) != 0)
        return false;
    // From the bottom up, because deleting row 2 of {2, 5} first would turn row 5 into row 4.
    for (qsizetype i = dropped.size() - 1; i >= 0; --i)
        dw.DeleteRow(dropped[i]);
    return true;
}

UnreadLines::UnreadLines(QString key, QString caption, QString what)
    : m_key(std::move(key)), m_caption(std::move(caption)), m_what(std::move(what))
{
}

void UnreadLines::note(const QString& code, bool read)
{
    if (read)
        m_codes.remove(code);
    else
        m_codes.insert(code);
}

long UnreadLines::refused(rt::dw::DataWindow& dw) const
{
    if (m_codes.isEmpty())
        return 0;
    for (long r = 1; r <= dw.RowCount(); ++r) {
        const QString code = dw.GetItemString(r, m_key);
        if (!m_codes.contains(code))
            continue;
        // The last three texts go in by one call, so a code that itself contains %4 is not
        // expanded again.
        rt::MessageBox(QStringLiteral("正在存盘..."),
                       QStringLiteral("第%1行 %2 '%3' 的%4没有读到，请重新输入%2!").arg(r).arg(m_caption, code, m_what),
                       rt::Icon::StopSign);
        dw.SetFocus();
        dw.SetRow(r);
        dw.ScrollToRow(r);
        dw.SetColumn(m_key);
        return r;
    }
    return 0;
}

} // namespace base
