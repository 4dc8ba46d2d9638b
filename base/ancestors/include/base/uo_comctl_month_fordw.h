#pragma once
// The drop-down calendar for the date and datetime columns of a grid: a
// small floating panel that a window opens over the current cell of its
// grid; the user picks a day in its month calendar (a click on a day, or
// Enter) and the panel writes that day into the cell and closes itself.
//
// Everything the panel needs comes in an nvo_month_dw that the host fills
// and passes as the open parameter (rt::message().PowerObjectParm, a
// structure): of_dropdown does all of it for a grid. The panel writes into
// the row it opened on, whatever row is current when the user confirms; a
// datetime cell keeps its time of day (00:00:00 for an empty cell); when the
// calendar reports no day the cell is left as it was.
#include "base/uo_comctl_monthcal.h"

#include "runtime/ui/control.h"
#include "runtime/ui/controls.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QString>

namespace rt {
class Window;
namespace dw {
class DataWindow;
}
} // namespace rt

namespace base {

// The open parameter of the drop-down calendar.
struct nvo_month_dw {
    QPointer<rt::Window> iw_parent;              // the window the panel lies on
    QPointer<rt::dw::DataWindow> idw_datawindow; // the grid whose cell is edited
    QString ls_colname;                          // the column to write
    QDate ld_date;                               // the cell's value, date column
    QDateTime ld_datetime;                       // the cell's value, datetime column
    bool bl_isdate = false;                      // true: date column; false: datetime
    long il_row = 0;                             // the row to write; 0: the grid's current row at opening
};

class uo_comctl_month_fordw : public rt::Control {
    Q_OBJECT
public:
    explicit uo_comctl_month_fordw(rt::PowerObject* parent, const QString& name = {},
                                   const QString& className = QStringLiteral("uo_comctl_month_fordw"));

    QWidget* hostWidget() const override { return widget(); }

    // The panel's size as it opens (layout units), for a host that places
    // it before it exists.
    static constexpr int kWidth = 869, kHeight = 580;

    rt::CommandButton* uo_ok;       // the default button, out of sight: Enter confirms
    uo_comctl_monthcal* uo_month;   // the calendar

    // The parameter object, set once when the panel opens.
    nvo_month_dw lnvo_month;

    // The calendar's day as "yyyy/mm/dd", or "[NONE]" without one.
    QString of_getmonthcal() const;
    // Selects the day a text holds ("yyyy-mm-dd", "yyyy/mm/dd", either with
    // a blank and a time); true when the calendar took it.
    bool of_setmonthcal(const QString& ls_date);
    // Cuts the first token off szsource (up to the first szseparator) and
    // answers it; without a separator the whole text, leaving szsource empty.
    static QString of_get_token(QString& szsource, const QString& szseparator);

    // Writes the chosen day into the cell and closes the panel (the clicked
    // event of uo_ok).
    void of_confirm();

    // Opens a panel on window aw with the parameter object at (x, y),
    // layout units, brought to the top and visible.
    static uo_comctl_month_fordw* of_open(rt::Window* aw, const nvo_month_dw& aparm, int x, int y);
    // What a grid's host does when the user drops down its current column:
    // for a date or datetime column it closes the panel it opened before
    // (apanel) and opens a new one below the current cell, which apanel then
    // holds. Null (nothing opened) for other columns, without a current row
    // or without a window.
    static uo_comctl_month_fordw* of_dropdown(rt::dw::DataWindow* adw, QPointer<uo_comctl_month_fordw>& apanel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void presetCalendar();

    bool m_preset = false;
    bool m_dragging = false;
    QPoint m_dragOffset; // pixels from the panel's corner to the pointer
};

} // namespace base
