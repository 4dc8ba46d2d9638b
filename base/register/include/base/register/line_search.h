#pragma once
// The lines grid of a document (a purchase, a return, a repair slip, a goods
// receipt), worked from the keyboard as well as the mouse, and its
// searching drop-down.
//
// The searching drop-down of a lines grid (the part code of a purchase, a
// return or a repair slip): typing in the field narrows its list to the
// entries whose `shown` column contains the text; the list is one for the
// whole grid, so it is widened back to every entry whenever the cursor
// comes to that field on a line, and each line's list starts complete.
#include <QString>

namespace rt {
class PowerObject;
}
namespace rt::dw {
class DataWindow;
}

namespace base {

// The keys of a lines grid: Insert adds a line (the window's `addEvent`, the
// right-click menu's 新增), Ctrl+Delete deletes the current one
// (`deleteEvent`); the menu key or Shift+F10 opens the right-click menu
// itself at the current item. Extends the grid's key event (f_key_event).
void f_line_keys(rt::dw::DataWindow& lines, rt::PowerObject& window, const QString& addEvent,
                 const QString& deleteEvent);

class f_line_search {
public:
    // Hooks the grid's item and row changes for `column`.
    f_line_search(rt::dw::DataWindow& lines, const QString& column, const QString& shown);
    // The list narrowed to what is typed (every entry for empty text); it is
    // read from the database first, so entries registered meanwhile show.
    void narrow(const QString& typed);
    // Every entry again.
    void widen();
    // A value typed into the field while its list is still empty (nothing
    // is registered yet) is kept, and the clerk is offered to register the
    // entry over the form once the field has taken it (f_refuse_unlisted,
    // titled "提示"); `label` names the field ("配件编码").
    void offerWhenEmpty(const QString& label);

private:
    rt::dw::DataWindow& m_lines;
    QString m_column;
    QString m_shown;
};

} // namespace base
