#pragma once
// u_dw_grid: the grid data-window control of pickers, dialogs, tree sheets
// and schedules.
//
// - constructor triggers ue_background, which paints the data window in the
//   list colours of the global state object (gvar->gs_backcolor_list for
//   the background, gs_backcolor_hear for the header band), with redrawing
//   off so that the control repaints once;
// - a double-click on a column heading sorts the rows by the detail column
//   or computed field that starts at the heading's x, ascending and
//   descending in turn (one direction for the whole control), and puts a
//   marker in the heading: the computed field "qim2001_sort_a" or
//   "qim2001_sort_d", which shows an up or down triangle while the data
//   window's sort criteria are those of the heading sort;
// - rowfocuschanged scrolls the new current row into view (and answers 1
//   for row 0).
//
// The control sets no row colour: a current-row highlight belongs to the
// detail band's colour expression of the data window object.
#include "base/u_dw_base.h"

namespace base {

class u_dw_grid : public u_dw_base {
    Q_OBJECT
public:
    static constexpr long kMarkerColor = 16711935; // red 255, green 0, blue 255

    explicit u_dw_grid(rt::PowerObject* parent, const QString& name = {},
                       const QString& className = QStringLiteral("u_dw_grid"));

    QString is_sortorder;     // "A" after an ascending heading sort, "D" after a descending one
    bool ib_sort = true;      // heading double-clicks sort
    bool ib_background = true; // ue_background applies the list colours

    // Whether the column shows a display value other than its stored one:
    // a drop-down data window or list, or an edit style with a code table.
    // False for a null, empty or blank name.
    bool of_getuserdisplay(const QString& as_column) const;
    // Sorts dataname by the first detail column or computed field whose x
    // is pos_x: flag 1 ascending, 0 descending, anything else with empty
    // criteria. Answers the name sorted by, "" (nothing sorted) when no
    // object starts at pos_x.
    QString uf_datasort(rt::dw::DataWindow& dataname, int pos_x, int flag);

    // The marker's create command for the column sorted by and the
    // marker's suffix ("_a" or "_d").
    QString markerCommand(const QString& column, const QString& suffix) const;

private:
    void ue_background();
    void onDoubleClicked(rt::Event& e);
};

} // namespace base
