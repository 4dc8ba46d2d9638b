/*
 * Makes plain F4 in a grid open the picker for the current column, by posting a click to a button
 * or an event to a window. f_key_event supplies the event the handler hangs on.
 */
#include "base/register/picker_keys.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"

namespace base {

QString f_key_event(rt::dw::DataWindow& grid, const QString& fallback)
{
    QString event = grid.keyDownEvent();
    // A grid that already names a key event keeps it, so handlers added by separate calls meet on
    // one event.
    if (event.isEmpty()) {
        event = fallback;
        grid.declare(event);
        grid.setKeyDownEvent(event);
    }
    return event;
}

void f_picker_keys(rt::dw::DataWindow& grid, std::vector<f_picker_key> pickers)
{
    rt::dw::DataWindow* lines = &grid; // the grid owns the handler
    grid.on(f_key_event(grid, QStringLiteral("ue_picker_key")), [lines, pickers](rt::Event& e) -> long {
        if (e.ancestorReturnValue == 1)
            return 1;
        if (e.argLong(0) != rt::Key::F4 || e.argLong(1) != 0 || lines->GetRow() < 1)
            return 0;
        const QString column = lines->GetColumnName();
        const QString style = lines->Describe(column + QStringLiteral(".edit.style")).toLower();
        if (column.isEmpty() || style == QLatin1String("dddw") || style == QLatin1String("ddlb"))
            return 0;
        for (const f_picker_key& p : pickers) {
            // An empty column list fits every column, so such an entry hides those after it.
            if (!p.columns.isEmpty() && !p.columns.contains(column))
                continue;
            if (p.button) {
                // A hidden or disabled button ends the search; later pickers are not tried.
                if (!p.button->visible() || !p.button->enabled())
                    return 0;
                p.button->PostEvent(QStringLiteral("clicked"));
                return 1;
            }
            return p.window && p.window->PostEvent(p.event) == 1 ? 1 : 0;
        }
        return 0;
    });
}

} // namespace base
