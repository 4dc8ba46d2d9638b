// The date-time picker driver and control.
#include "base/uo_comctl_datetime.h"

#include "datetime_picker.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/value.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace base {

namespace {
// Drives a date-time picker through window messages and wraps it as a control that can stand in
// for a data-window column. The driver keeps one window handle and tests it with iswindow before
// each message, so its calls fail quietly when no live window is bound. The control creates its
// picker widget at once but binds the driver only in its "constructor" event, and its date and
// format calls go through that driver. Captions, typed text, emptiness and showMoment go straight
// to the widget instead. liesOver ties the picker's focus and Tab handling to a grid column.
constexpr std::uint32_t kChildVisible = win::WS_CHILD | win::WS_VISIBLE;
// A colour the picker could not set.
constexpr std::int32_t kInvalidColor = -1;
} // namespace

// ---- the window-system calls ---------------------------------------------------

bool nvo_comctl_datetime::initcommoncontrolsex(const initcommoncontrols& lpinitcommoncontrols)
{
    return win::InitCommonControlsEx(lpinitcommoncontrols);
}

std::int32_t nvo_comctl_datetime::createwindowexa(std::uint32_t dwexstyle, const QString& lpclassname,
                                                  const QString& lpwindowname, std::uint32_t dwstyle,
                                                  std::int32_t xpos, std::int32_t ypos, std::int32_t nwidth,
                                                  std::int32_t nheight, std::int32_t hwndparent,
                                                  std::int32_t hmenu, std::int32_t hinstance, std::int32_t lpparam)
{
    return win::CreateWindowEx(dwexstyle, lpclassname, lpwindowname, dwstyle, xpos, ypos, nwidth, nheight,
                               hwndparent, hmenu, hinstance, lpparam);
}

bool nvo_comctl_datetime::destroywindow(std::int32_t hwnd) { return win::DestroyWindow(hwnd); }
bool nvo_comctl_datetime::iswindow(std::int32_t hwnd) { return win::IsWindow(hwnd); }

std::int32_t nvo_comctl_datetime::sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                        systemtime& lpst)
{
    return win::SendMessage(hwnd, std::uint32_t(umsg), wparam, &lpst);
}

std::int32_t nvo_comctl_datetime::sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                        systemtime (&lpst)[2])
{
    // The message receives the address of the first record and reaches the second from there. The
    // array reference in the signature makes the compiler insist on exactly two.
    return win::SendMessage(hwnd, std::uint32_t(umsg), wparam, &lpst[0]);
}

// ---- the driver ------------------------------------------------------------------

nvo_comctl_datetime::nvo_comctl_datetime()
{
    // Registers the date control classes, which must happen before of_create asks for a window of
    // that class. The call requires dwsize to hold the size of the structure.
    initcommoncontrols icc;
    icc.dwsize = sizeof(initcommoncontrols);
    icc.dwicc = std::uint32_t(icc_date_classes);
    initcommoncontrolsex(icc);
}

// Creates the picker window and binds it. While a live window is bound, that one is returned and
// the arguments are ignored. The child and visible styles are added to whatever alstyle holds.
std::int32_t nvo_comctl_datetime::of_create(std::int32_t alparent, std::int32_t alstyle, std::int32_t alx,
                                            std::int32_t aly, std::int32_t alwidth, std::int32_t alheight)
{
    if (iswindow(ilhandle))
        return ilhandle;
    const std::int32_t h =
        createwindowexa(0, QString::fromLatin1(datetime_class), QString(), std::uint32_t(alstyle) | kChildVisible,
                        alx, aly, alwidth, alheight, alparent, id_datetime, 0, 0);
    // Only a live window is bound; after a failed creation the caller gets the failed result and
    // ilhandle stays as it was.
    if (iswindow(h))
        ilhandle = h;
    return h;
}

// Answers true when there is nothing to destroy. ilhandle keeps its old number, which is why the
// other methods ask iswindow and do not compare it with a fixed value.
bool nvo_comctl_datetime::of_destroy()
{
    bool result = true;
    if (iswindow(ilhandle))
        result = destroywindow(ilhandle);
    return result;
}

// Binds an existing window and destroys the one bound before, so the driver acts as owner of its
// window. A handle that is no live window changes nothing.
void nvo_comctl_datetime::of_sethandle(std::int32_t alhandle)
{
    if (!iswindow(alhandle))
        return;
    // Binding the window already bound keeps it: destroying it first would
    // leave the driver bound to nothing.
    if (alhandle == ilhandle)
        return;
    if (iswindow(ilhandle))
        of_destroy();
    ilhandle = alhandle;
}

// A handle whose window has gone is reported as -1, not as its stale number.
std::int32_t nvo_comctl_datetime::of_gethandle() const { return iswindow(ilhandle) ? ilhandle : -1; }

QDateTime nvo_comctl_datetime::of_getdatetime() const
{
    systemtime st;
    // Starting from gdt_none makes a missing window look like an empty picker: both give a null
    // date-time.
    std::int32_t status = gdt_none;
    if (iswindow(ilhandle))
        status = sendmessagesystemtime(ilhandle, dtm_getsystemtime, 0, st);
    if (status != gdt_valid)
        return {};
    return of_getdatetime(st);
}

// Converts a record down to whole seconds. Parts that form no real date or time, such as 30
// February or month 0, give a null result.
QDateTime nvo_comctl_datetime::of_getdatetime(const systemtime& apsystemtime) const
{
    const QDate d(apsystemtime.wyear, apsystemtime.wmonth, apsystemtime.wday);
    const QTime t(apsystemtime.whour, apsystemtime.wminute, apsystemtime.wsecond);
    if (!d.isValid() || !t.isValid())
        return {};
    return rt::makeDateTime(d, t);
}

void nvo_comctl_datetime::of_getsystemtime(const QDateTime& adtdatetime, systemtime& apsystemtime) const
{
    // Filling a fresh record and assigning it at the end replaces all the caller's old contents,
    // even for an invalid date. A time of 14:05:09.750 is stored as 14, 5 and 9.
    systemtime st;
    if (adtdatetime.isValid()) {
        const QDate d = adtdatetime.date();
        const QTime t = adtdatetime.time();
        st.wyear = std::uint16_t(d.year());
        st.wmonth = std::uint16_t(d.month());
        st.wday = std::uint16_t(d.day());
        st.whour = std::uint16_t(t.hour());
        st.wminute = std::uint16_t(t.minute());
        st.wsecond = std::uint16_t(t.second());
    }
    apsystemtime = st;
}

// Sets the picker, or empties it when the date-time is invalid. False means that no window is
// bound or that the picker answered 0.
bool nvo_comctl_datetime::of_setdatetime(const QDateTime& adtdatetime)
{
    if (!iswindow(ilhandle))
        return false;
    systemtime st;
    std::int32_t answer = 0;
    if (!adtdatetime.isValid()) {
        answer = sendmessagesystemtime(ilhandle, dtm_setsystemtime, gdt_none, st);
    } else {
        of_getsystemtime(adtdatetime, st);
        answer = sendmessagesystemtime(ilhandle, dtm_setsystemtime, gdt_valid, st);
    }
    return answer != 0;
}

bool nvo_comctl_datetime::of_setformat(const QString& asformat)
{
    if (!iswindow(ilhandle))
        return false;
    return win::SendMessage(ilhandle, std::uint32_t(dtm_setformat), 0, asformat) != 0;
}

// Reads the limits. Result 1 means only a minimum is set, 2 only a maximum, 3 both, and -1 that no
// window is bound. Both outputs are cleared first, so a limit that is not set comes back null and
// never as the caller's old value.
std::int32_t nvo_comctl_datetime::of_getrange(QDateTime& adtmin, QDateTime& adtmax) const
{
    adtmin = QDateTime();
    adtmax = QDateTime();
    if (!iswindow(ilhandle))
        return -1;
    systemtime range[2];
    const std::int32_t result = sendmessagesystemtime(ilhandle, dtm_getrange, 0, range);
    switch (result) {
    case 1:
        adtmin = of_getdatetime(range[0]);
        break;
    case 2:
        adtmax = of_getdatetime(range[1]);
        break;
    case 3:
        adtmin = of_getdatetime(range[0]);
        adtmax = of_getdatetime(range[1]);
        break;
    default:
        break;
    }
    return result;
}

// Sets the limits that are valid and leaves the flag of an invalid one out, so the picker is told
// which of the two records to read. Each flag is added at most once, so the sum works as a bit
// mask.
bool nvo_comctl_datetime::of_setrange(const QDateTime& adtmin, const QDateTime& adtmax)
{
    if (!iswindow(ilhandle))
        return false;
    std::int32_t flags = 0;
    systemtime range[2];
    if (adtmin.isValid()) {
        flags += gdtr_min;
        of_getsystemtime(adtmin, range[0]);
    }
    if (adtmax.isValid()) {
        flags += gdtr_max;
        of_getsystemtime(adtmax, range[1]);
    }
    return sendmessagesystemtime(ilhandle, dtm_setrange, flags, range) != 0;
}

// The -1 for a missing window cannot be mistaken for black, which is 0.
std::int32_t nvo_comctl_datetime::of_getmcolor(std::int16_t icolor) const
{
    if (!iswindow(ilhandle))
        return -1;
    return win::SendMessage(ilhandle, std::uint32_t(dtm_getmccolor), icolor, 0);
}

bool nvo_comctl_datetime::of_setmcolor(std::int16_t icolor, std::int32_t lrgb)
{
    if (!iswindow(ilhandle))
        return false;
    // The picker answers the colour it replaced, which may well be 0
    // (black), or -1 when it takes none.
    return win::SendMessage(ilhandle, std::uint32_t(dtm_setmccolor), icolor, lrgb) != kInvalidColor;
}

// ---- the control -------------------------------------------------------------------

uo_comctl_datetime::uo_comctl_datetime(rt::PowerObject* parent, const QString& name, const QString& className,
                                       std::uint32_t dtsStyle)
    : rt::Control(className, parent, name)
{
    Resize(521, 84);
    setWidget(win::createDateTimePicker(hostOf(parent), window_style | dtsStyle));
    // Until this event has run, of_getdatetime and the other driver calls do not reach the widget
    // created above.
    on(QStringLiteral("constructor"), [this] {
        iuodatetime.of_sethandle(win::handleOf(widget()));
        return 0L;
    });
}

QDateTime uo_comctl_datetime::of_getdatetime() const { return iuodatetime.of_getdatetime(); }
bool uo_comctl_datetime::of_setdatetime(const QDateTime& ad_datetime) { return iuodatetime.of_setdatetime(ad_datetime); }
bool uo_comctl_datetime::of_setformat(const QString& as_format) { return iuodatetime.of_setformat(as_format); }
void uo_comctl_datetime::of_getobject(nvo_comctl_datetime& auodatetimepicker) const { auodatetimepicker = iuodatetime; }

void uo_comctl_datetime::setCaption(const QString& caption)
{
    if (auto* picker = dynamic_cast<win::DateTimePicker*>(widget()))
        picker->setCaption(caption);
}

QString uo_comctl_datetime::caption() const
{
    const auto* picker = dynamic_cast<const win::DateTimePicker*>(widget());
    return picker ? picker->caption() : QString();
}

// Takes over what the user has typed. Answers -1 only when the picker refuses the text; with no
// picker there is nothing to refuse, so the answer is 1.
int uo_comctl_datetime::AcceptText()
{
    auto* picker = dynamic_cast<win::DateTimePicker*>(widget());
    return !picker || picker->acceptTyped() ? 1 : -1;
}

// Makes the picker act as the field of a grid column it covers: it takes the column's heading as
// caption, receives the focus when the grid lands on the column, and hands Tab back to the grid.
// Each call adds another focus connection that lasts as long as the picker, so one call per picker
// is enough.
void uo_comctl_datetime::liesOver(rt::dw::DataWindow& dw, const QString& column)
{
    auto* picker = dynamic_cast<win::DateTimePicker*>(widget());
    if (!picker)
        return;
    const QString label = dw.Describe(column + QStringLiteral("_t.text")).trimmed();
    // Describe answers "!" for an error and "?" for no value. If "due" has no "due_t" heading, the
    // caption is therefore "due".
    picker->setCaption(label.isEmpty() || label == QLatin1String("!") || label == QLatin1String("?") ? column : label);
    // Tab reaches the picker through the column where the column has a
    // tab stop, never as a field of its own besides; over a column that is
    // shown only, the picker keeps its own place in the window's tab order.
    const int stop = dw.Describe(column + QStringLiteral(".tabsequence")).trimmed().toInt();
    // An answer that is not a number becomes 0 in toInt and counts as no tab stop. A protected
    // column is skipped as well, since the grid would not stop there.
    const bool columnTakesTab = stop > 0 && stop != rt::dw::kShownOnlyTabSequence &&
                                dw.Describe(column + QStringLiteral(".protect")).trimmed() != QLatin1String("1");
    // ClickFocus takes the editor out of Qt's tab chain but still lets the mouse focus it.
    if (QDateTimeEdit* edit = picker->editor(); edit && columnTakesTab)
        edit->setFocusPolicy(Qt::ClickFocus);
    // The lambdas below outlive this call, so they hold guarded pointers that turn null when the
    // grid or the picker is deleted.
    const QPointer<rt::dw::DataWindow> grid(&dw);
    const QPointer<win::DateTimePicker> self(picker);
    // True only while the picker is visible and enabled and the grid has a current row and stands
    // on this column.
    const auto standsFor = [grid, self, column] {
        return grid && self && self->isVisible() && self->isEnabled() && grid->GetRow() >= 1 &&
               grid->GetColumnName() == column;
    };
    // The keys that reach the hidden column go to the picker, once the
    // grid has settled on it.
    connect(qApp, &QApplication::focusChanged, picker, [grid, self, standsFor](QWidget*, QWidget* now) {
        // now is null when no widget has the focus, for instance when the application loses it.
        // Focus on anything outside the grid is of no interest.
        if (!now || !grid || !grid->widget() || !(now == grid->widget() || grid->widget()->isAncestorOf(now)))
            return;
        // The zero timer fires once control is back in the event loop, so the conditions are
        // tested again: the column or the focus may have moved by then. With self as context, the
        // call is dropped if the picker is deleted first.
        QTimer::singleShot(0, self, [grid, self, standsFor] {
            QWidget* keys = QApplication::focusWidget();
            if (standsFor() && keys && (keys == grid->widget() || grid->widget()->isAncestorOf(keys)))
                self->setFocus(Qt::TabFocusReason);
        });
    });
    // Tab and Shift+Tab go on from the column, as from the field itself.
    if (!columnTakesTab)
        return;
    // Answers whether the key was passed on. The grid is put on the covered column first, so that
    // Tab counts from there; without a row, or if SetColumn fails, no key is sent.
    picker->setTabOut([grid, column](bool forward) {
        if (!grid || grid->GetRow() < 1 || grid->SetColumn(column) != 1)
            return false;
        // The focus has to move before focusWidget is read, or the key would go back to the
        // picker. This also queues the focus check above, but the Tab is delivered first; once it
        // has moved the grid off the column, that check leaves the focus alone.
        grid->SetFocus();
        QWidget* keys = QApplication::focusWidget();
        if (!keys)
            return false;
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. sendEvent delivers at once,
        // so the event can live on the stack.
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(keys, &tab);
        return true;
    });
}

void uo_comctl_datetime::setMayBeEmpty()
{
    if (auto* picker = dynamic_cast<win::DateTimePicker*>(widget()))
        picker->setMayBeEmpty(true);
}

// Writes to the widget directly and not through the bound handle, so it works before the
// "constructor" event too. An invalid moment shows the picker as empty.
void uo_comctl_datetime::showMoment(const QDateTime& when)
{
    auto* picker = dynamic_cast<win::DateTimePicker*>(widget());
    if (!picker)
        return;
    const systemtime st = win::toRecord(when);
    picker->setSystemTime(when.isValid() ? win::GDT_VALID : win::GDT_NONE, &st);
}

} // namespace base
