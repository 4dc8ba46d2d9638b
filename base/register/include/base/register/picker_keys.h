#pragma once
// F4 in a grid's field opens the picker that fills it, as the "..." beside
// the field (or a double-click into it) does: the party and the vehicle of
// a goods document's header, the plate of a record form, the part of a
// return's line.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

namespace rt {
class CommandButton;
class PowerObject;
} // namespace rt
namespace rt::dw {
class DataWindow;
}

namespace base {

// One picker F4 opens in `columns` (every column of the grid when empty):
// it presses `button` (posts its clicked) while the button is shown and
// enabled or, for a picker without a button, posts `event` to `window`,
// whose script makes the picker's own checks.
struct f_picker_key {
    QStringList columns;
    QPointer<rt::CommandButton> button{};
    QPointer<rt::PowerObject> window{};
    QString event{};
};

// Binds F4 (held with neither Shift nor Ctrl) on a row of `grid` to the
// first of `pickers` whose columns hold the current one. A column that
// drops a list of its own (a drop-down data window or list box) keeps F4
// for its list, and a key that another handler of the grid took stays
// taken. Extends the grid's key event (f_key_event).
void f_picker_keys(rt::dw::DataWindow& grid, std::vector<f_picker_key> pickers);

// The user event the keys pressed in `grid` reach (its key-down event),
// bound as `fallback` when the grid has none yet: the handlers of the keys
// of one grid extend one chain, whichever of them binds first.
QString f_key_event(rt::dw::DataWindow& grid, const QString& fallback);

} // namespace base
