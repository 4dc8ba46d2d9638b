#pragma once
// Helpers shared by the dialogs of the filter and sort family.
#include <QString>

namespace rt::dw {
class DataWindow;
struct DwObject;
}

namespace base::filter {

// Raises ue_lbuttondown, ue_lbuttonup (flags, xpos, ypos) and ue_mousemove
// (xpos, ypos, row, dwo) on the control for the mouse over its rows; the
// pointer is followed without a button held.
void relayMouse(rt::dw::DataWindow& dw);

// A text written between single quotes of a Modify string: tildes, quotes
// and tabs escaped with "~".
QString modifyText(const QString& text);

// Sets the expression as the grid's filter and applies it. A null text when
// the grid took it; otherwise what went wrong, starting with a line break,
// and the grid keeps the rows it showed.
QString applyFilter(rt::dw::DataWindow& grid, const QString& expression);

// What a list grid does on a double-click: on a header text named after a
// column ("<column>_t") it sorts the grid by that column, ascending and
// descending in turn. True when it sorted.
bool headerSort(rt::dw::DataWindow& grid, const rt::dw::DwObject& dwo);

// The header text of a column as the grid shows it: the text named after
// the column ("<column>_t"); where the layout names its headers otherwise
// (after the table and the column, cut short, or t_1, t_2, ...), the text of
// the header band that stands over the column, at its x and of its width,
// unless that text is named after another column or computed field. "!"
// when the column has neither.
QString columnHeader(const rt::dw::DataWindow& grid, const QString& column);

} // namespace base::filter
