#include "base/register/line_search.h"

#include "base/string_utils.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/keys.h"

#include <QPointer>

namespace base {

void f_line_keys(rt::dw::DataWindow& lines, rt::PowerObject& window, const QString& addEvent,
                 const QString& deleteEvent)
{
    const QString event = QStringLiteral("ue_line_key");
    lines.declare(event);
    lines.setKeyDownEvent(event);
    QPointer<rt::PowerObject> target(&window);
    lines.on(event, [target, addEvent, deleteEvent](rt::Event& e) -> long {
        const long key = e.argLong(0);
        const long flags = e.argLong(1);
        if (!target)
            return 0;
        if (key == rt::Key::Insert && flags == 0) {
            target->TriggerEvent(addEvent);
            return 1;
        }
        if (key == rt::Key::Delete && flags == rt::KeyFlagCtrl) {
            target->TriggerEvent(deleteEvent);
            return 1;
        }
        return 0;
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

void f_line_search::widen()
{
    rt::dw::DataStore* list = m_lines.GetChild(m_column);
    if (!list || list->filterText().isEmpty())
        return;
    list->SetFilter(QString());
    list->Filter();
}

} // namespace base
