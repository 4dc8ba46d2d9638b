#pragma once
// A window's fields in their tab order: where Tab and Shift+Tab take the
// keyboard from a control that moves it on itself (a grid past its last
// item, a date picker whose edit would keep Tab for its own parts).
#include <functional>

class QComboBox;
class QKeyEvent;
class QWidget;

namespace rt {

// 1 for Tab, -1 for Shift+Tab (Backtab), held with neither Ctrl nor Alt;
// 0 for any other key.
int tabStep(const QKeyEvent& key);

// The field Tab (forward) or Shift+Tab leaves `from` for: the next
// (previous) widget of from's window (or of the frame's sheet that holds
// from, never of another sheet beside it) in its tab chain that is shown,
// enabled and taken by Tab, and is neither from, nor inside it, nor one
// that `own` counts as from's (an editor the control keeps elsewhere).
// A widget that hands its focus on (a container to its focus proxy, a spin
// box's or combo box's line to its box) counts as the one it hands it to,
// which is answered; one that would hand it straight back to from, or to
// what is from's, is passed. Null when the chain comes back to from.
QWidget* nextTabField(const QWidget* from, bool forward, const std::function<bool(const QWidget*)>& own = {});

// Gives that field the focus, by Tab or Backtab; false, the focus left
// where it is, when there is none.
bool focusNextTabField(const QWidget* from, bool forward, const std::function<bool(const QWidget*)>& own = {});

// Ctrl+Tab and Ctrl+Shift+Tab take the keyboard out of `control`, a
// control that keeps Tab for its own parts (a grid walks its cells with
// it), to the window's next (previous) field as Tab would from its last
// part, also while a list the control opened holds the keys (the list
// closes, taking nothing). Called whenever the control gets the keys: from
// then on these keys are its way out, ahead of anyone else who would take
// them (the frame, which changes sheets by them), until the keys are
// elsewhere. `own` as for nextTabField. In a window that is not a sheet of
// the frame (a form, a dialog) the two keys go on from any other field as
// Tab and Shift+Tab do: from a button back into the grid before it.
void leaveByCtrlTab(QWidget* control, const std::function<bool(const QWidget*)>& own = {});

// 1 for Ctrl+Tab, -1 for Ctrl+Shift+Tab, without Alt; 0 for any other key.
int ctrlTabStep(const QKeyEvent& key);

// The list of `box` opens on the entry the box holds; a box that holds none
// opens it with no entry taken: Down (or Up) then takes the first and
// Return closes it taking nothing, so that the clerk picks by the keys
// alone from any drop-down. F4 and Alt+Down open it, as its arrow does.
void listOpensOnValue(QComboBox& box);
// The entry the keys are on in the open list of such a box; -1 while
// none is taken.
int listEntryTaken(const QComboBox& box);

// From now on a push button that the keys reached shows a dotted frame
// inside its edge (the style's own mark of the focus is the mark of the
// default button as well, so the clerk could not tell which button has
// the keys), and so does the menu bar's title that keeps the keys once Esc
// closed its list. Called once, after the application object is made.
void showKeyFocus();

} // namespace rt
