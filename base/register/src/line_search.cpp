#include "base/register/line_search.h"

#include "base/register/picker_keys.h"
#include "base/register/w_public_window.h"
#include "base/string_utils.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/keys.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace base {

void f_line_keys(rt::dw::DataWindow& lines, rt::PowerObject& window, const QString& addEvent,
                 const QString& deleteEvent)
{
    QPointer<rt::PowerObject> target(&window);
    lines.on(f_key_event(lines, QStringLiteral("ue_line_key")), [target, addEvent, deleteEvent](rt::Event& e) -> long {
        const long key = e.argLong(0);
        const long flags = e.argLong(1);
        if (!target || e.ancestorReturnValue == 1)
            return e.ancestorReturnValue;
        if (key == rt::Key::Insert && flags == 0) {
            target->TriggerEvent(addEvent);
            return 1;
        }
        if (key == rt::Key::Delete && flags == rt::KeyFlagCtrl) {
            target->TriggerEvent(deleteEvent);
            return 1;
        }
        return e.ancestorReturnValue;
    });
}

f_line_search::f_line_search(rt::dw::DataWindow& lines, const QString& column, const QString& shown)
    : m_lines(lines), m_column(column), m_shown(shown)
{
    // The cursor arriving in the field, on this line or another, finds the
    // whole list; what the line before typed does not narrow it.
    m_lines.on(QStringLiteral("itemfocuschanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == m_column)
            widen();
        return 0;
    });
    m_lines.on(QStringLiteral("rowfocuschanged"), [this] { widen(); });
}

void f_line_search::narrow(const QString& typed)
{
    rt::dw::DataStore* list = m_lines.GetChild(m_column);
    if (!list)
        return;
    list->SetTransObject(rt::sqlca);
    list->Retrieve();
    const QString text = typed.trimmed().toLower();
    // The typed text is a quoted literal: it never changes what the filter tests.
    list->SetFilter(QStringLiteral("lower(%1) like ").arg(m_shown) + rt::dw::quoteString(likeContaining(text)));
    list->Filter();
}

void f_line_search::offerWhenEmpty(const QString& label)
{
    m_lines.on(QStringLiteral("itemchanged"), [this, label](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo || dwo->name != m_column || e.argString(2).trimmed().isEmpty())
            return 0;
        const long row = e.argLong(0);
        // Once the field has taken the value and the keys have gone on: a
        // box shown from inside the change would take them.
        QPointer<rt::dw::DataWindow> lines(&m_lines);
        const QString column = m_column;
        QTimer::singleShot(0, &m_lines, [lines, row, column, label] {
            rt::dw::DataStore* list = lines ? lines->GetChild(column) : nullptr;
            if (!list || f_shown_readonly(*lines))
                return;
            // Not over another box: a save that took the value goes on
            // without it.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != lines->widget()->window())
                return;
            // The list as the typing read it last: narrowed, it still
            // holds what its filter left out.
            if (list->RowCount() + list->FilteredCount() == 0 && row >= 1 && row <= lines->RowCount())
                f_refuse_unlisted(*lines, row, column, label, QStringLiteral("提示"), QString(), rt::Icon::Information);
        });
        return 0;
    });
}

void f_line_search::widen()
{
    rt::dw::DataStore* list = m_lines.GetChild(m_column);
    if (!list || list->filterText().isEmpty())
        return;
    list->SetFilter(QString());
    list->Filter();
}

} // namespace base
