// The month-calendar driver and control.
#include "base/uo_comctl_monthcal.h"

#include "runtime/units.h"
#include "runtime/value.h"

#include <QWidget>

namespace base {

// ---- the window-system calls ---------------------------------------------------

bool nvo_comctl_monthcal::initcommoncontrolsex(const initcommoncontrols& lpinitcommoncontrols)
{
    const bool ok = win::InitCommonControlsEx(lpinitcommoncontrols);
    // The calendar class is registered only once the common controls have accepted the request,
    // and the caller sees that first result.
    if (ok)
        win::mc::registerClass(lpinitcommoncontrols);
    return ok;
}

std::int32_t nvo_comctl_monthcal::createwindowexa(std::uint32_t dwexstyle, const QString& lpclassname,
                                                  const QString& lpwindowname, std::uint32_t dwstyle,
                                                  std::int32_t xpos, std::int32_t ypos, std::int32_t nwidth,
                                                  std::int32_t nheight, std::int32_t hwndparent,
                                                  std::int32_t hmenu, std::int32_t hinstance, std::int32_t lpparam)
{
    // Calendar windows are made by the library's own calendar code, which takes no extended style,
    // title, instance or creation parameter; those arguments matter only for other classes.
    if (win::mc::isMonthCalClass(lpclassname))
        return win::mc::create(dwstyle, xpos, ypos, nwidth, nheight, hwndparent, hmenu);
    return win::CreateWindowEx(dwexstyle, lpclassname, lpwindowname, dwstyle, xpos, ypos, nwidth, nheight,
                               hwndparent, hmenu, hinstance, lpparam);
}

bool nvo_comctl_monthcal::movewindow(std::int32_t hwnd, std::int32_t xpos, std::int32_t ypos, std::int32_t nwidth,
                                     std::int32_t nheight, bool brepaint)
{
    // The check also protects the widget lookup below, whose result is used without a further
    // test.
    if (!iswindow(hwnd))
        return false;
    QWidget* w = win::widgetOf(hwnd);
    w->setGeometry(xpos, ypos, nwidth, nheight);
    if (brepaint)
        w->update();
    return true;
}

bool nvo_comctl_monthcal::destroywindow(std::int32_t hwnd)
{
    // The calendar code is asked first; the general call runs only if it did not destroy the
    // handle.
    return win::mc::destroy(hwnd) || win::DestroyWindow(hwnd);
}

// The test that guards the driver's methods. It knows calendar windows only, so a handle of
// another kind of window counts as no window here.
bool nvo_comctl_monthcal::iswindow(std::int32_t hwnd) { return win::mc::isWindow(hwnd); }

std::int32_t nvo_comctl_monthcal::sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                        systemtime& lpst)
{
    return win::mc::send(hwnd, std::uint32_t(umsg), wparam, &lpst);
}

std::int32_t nvo_comctl_monthcal::sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                        systemtime (&lpst)[2])
{
    // For the messages that carry a pair of dates. The reference to an array of two makes the
    // compiler refuse a single structure, and the receiver gets the address of the first element.
    return win::mc::send(hwnd, std::uint32_t(umsg), wparam, &lpst[0]);
}

std::int32_t nvo_comctl_monthcal::sendmessagerect(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                  rect& lprect)
{
    return win::mc::send(hwnd, std::uint32_t(umsg), wparam, &lprect);
}

std::int32_t nvo_comctl_monthcal::sendmessagehittest(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                                     mchittestinfo& lphittest)
{
    return win::mc::send(hwnd, std::uint32_t(umsg), wparam, &lphittest);
}

std::int32_t nvo_comctl_monthcal::send(std::int32_t hwnd, std::uint16_t umsg, std::int32_t wparam,
                                       std::int32_t lparam)
{
    // For messages whose two parameters are plain numbers; the overloads above pass the address of
    // a structure instead.
    return win::mc::send(hwnd, umsg, wparam, lparam);
}

// ---- the driver ------------------------------------------------------------------

nvo_comctl_monthcal::nvo_comctl_monthcal()
{
    // The calendar class has to be known before of_create can use it, so each driver made this way
    // asks for it, even one that is merely going to receive a handle.
    initcommoncontrols icc;
    icc.dwsize = sizeof(initcommoncontrols);
    icc.dwicc = std::uint32_t(icc_date_classes);
    initcommoncontrolsex(icc);
}

// Takes the handle but not the source's m_owns, so ownership is not passed along with a copy.
nvo_comctl_monthcal::nvo_comctl_monthcal(const nvo_comctl_monthcal& other) : ilhandle(other.ilhandle) {}

nvo_comctl_monthcal& nvo_comctl_monthcal::operator=(const nvo_comctl_monthcal& other)
{
    if (this != &other) {
        ilhandle = other.ilhandle;
        // The source remains the owner. If both sides kept the flag, the first one destroyed would
        // take the window away from the other.
        m_owns = false;
    }
    return *this;
}

nvo_comctl_monthcal::~nvo_comctl_monthcal()
{
    // Only an owner ends the window; the short-lived copies filled by of_getmonthcal just
    // disappear. of_destroy tests the handle again, so a window that is already gone does no harm.
    if (m_owns)
        of_destroy();
}

QDateTime nvo_comctl_monthcal::defaultDateTime()
{
    // Stands for "no answer" in the methods that report a range or today's date. of_getcursel
    // returns an invalid value instead, so its callers can tell that nothing was selected.
    static const QDateTime d = rt::makeDateTime(QDate(1900, 1, 1), QTime(0, 0));
    return d;
}

std::int32_t nvo_comctl_monthcal::of_create(std::int32_t alparent, std::int32_t alstyle, std::int32_t alx,
                                            std::int32_t aly)
{
    // A driver serves one window at a time: a second call returns the existing handle and ignores
    // the new style and position.
    if (iswindow(ilhandle))
        return ilhandle;
    // The two style bits are added, not or-ed, so alstyle must not contain them already; a bit
    // added twice would carry into the next one. The size is 0 at first because the space needed
    // can be asked only of an existing window.
    const std::int32_t h = createwindowexa(0, QString::fromLatin1(monthcal_class), QString(),
                                           std::uint32_t(alstyle) + win::WS_CHILD + win::WS_VISIBLE, 0, 0, 0, 0,
                                           alparent, id_monthcal, 0, 0);
    if (iswindow(h)) {
        // Has to be set before of_getminreqrect, which sends its message to ilhandle.
        ilhandle = h;
        m_owns = true;
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
        of_getminreqrect(left, top, right, bottom);
        // The rectangle gives edges, so the size is their difference: left 0, right 180, top 0 and
        // bottom 160 make a window of 180 by 160.
        movewindow(ilhandle, alx, aly, right - left, bottom - top, true);
    }
    return h;
}

bool nvo_comctl_monthcal::of_destroy()
{
    // Having no window to destroy counts as success. The old handle value stays in ilhandle, and
    // later calls rely on iswindow to reject it.
    bool result = true;
    if (iswindow(ilhandle))
        result = destroywindow(ilhandle);
    return result;
}

// Binds the driver to a window made elsewhere and takes over its ownership. A handle that is not a
// calendar window is ignored and the present binding stays.
void nvo_comctl_monthcal::of_sethandle(std::int32_t alhandle)
{
    if (!iswindow(alhandle))
        return;
    // Binding the window already bound keeps it: destroying it first would
    // leave the driver bound to nothing.
    if (alhandle == ilhandle)
        return;
    // An owned window is ended before the handle is replaced, since nothing would refer to it
    // afterwards. A window that is merely borrowed is left to its owner.
    if (m_owns && iswindow(ilhandle))
        of_destroy();
    ilhandle = alhandle;
    m_owns = true;
}

std::int32_t nvo_comctl_monthcal::of_gethandle() const { return iswindow(ilhandle) ? ilhandle : -1; }

QDateTime nvo_comctl_monthcal::of_getdatetime(const systemtime& apsystemtime) const
{
    QDate d(apsystemtime.wyear, apsystemtime.wmonth, apsystemtime.wday);
    QTime t(apsystemtime.whour, apsystemtime.wminute, apsystemtime.wsecond);
    // Date and time are checked separately, so one bad half does not spoil the other: 30 February
    // 10:15 becomes 1900-01-01 10:15:00.
    if (!d.isValid())
        d = QDate(1900, 1, 1);
    if (!t.isValid())
        t = QTime(0, 0);
    return rt::makeDateTime(d, t);
}

void nvo_comctl_monthcal::of_getsystemtime(const QDateTime& adtdatetime, systemtime& asystemtime) const
{
    // Filled in a local first, so an invalid input overwrites the caller's structure with default
    // values and leaves no old date in it. Weekday and milliseconds are not set from the input.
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
    asystemtime = st;
}

QDateTime nvo_comctl_monthcal::of_getcursel() const
{
    if (!iswindow(ilhandle))
        return {};
    systemtime st;
    // An answer of 0 means the message failed and st holds nothing usable, hence the invalid
    // result.
    if (sendmessagesystemtime(ilhandle, mcm_getcursel, 0, st) == 0)
        return {};
    return of_getdatetime(st);
}

bool nvo_comctl_monthcal::of_setcursel(const QDateTime& adtselected)
{
    if (!iswindow(ilhandle))
        return false;
    systemtime st;
    // An invalid date is sent as well, as a structure with default values; of_setmonthcal takes
    // this way for a null date.
    of_getsystemtime(adtselected, st);
    return sendmessagesystemtime(ilhandle, mcm_setcursel, 0, st) != 0;
}

void nvo_comctl_monthcal::of_getselrange(QDateTime& adtstart, QDateTime& adtend) const
{
    // Both results are set before the first exit, so the caller never reads old values, whether
    // the window is missing or the message fails.
    adtstart = defaultDateTime();
    adtend = defaultDateTime();
    if (!iswindow(ilhandle))
        return;
    systemtime range[2];
    if (sendmessagesystemtime(ilhandle, mcm_getselrange, 0, range) != 0) {
        adtstart = of_getdatetime(range[0]);
        adtend = of_getdatetime(range[1]);
    }
}

bool nvo_comctl_monthcal::of_setselrange(const QDateTime& adtstart, const QDateTime& adtend)
{
    if (!iswindow(ilhandle))
        return false;
    systemtime range[2];
    // The dates go out in the order given, start first; they are neither compared nor swapped
    // here.
    of_getsystemtime(adtstart, range[0]);
    of_getsystemtime(adtend, range[1]);
    return sendmessagesystemtime(ilhandle, mcm_setselrange, 0, range) != 0;
}

std::int32_t nvo_comctl_monthcal::of_getmaxselcount() const
{
    // -1 cannot be mistaken for a number of days.
    if (!iswindow(ilhandle))
        return -1;
    return send(ilhandle, mcm_getmaxselcount, 0, 0);
}

bool nvo_comctl_monthcal::of_setmaxselcount(std::int32_t almaxselcount)
{
    if (!iswindow(ilhandle))
        return false;
    return send(ilhandle, mcm_setmaxselcount, almaxselcount, 0) != 0;
}

QDateTime nvo_comctl_monthcal::of_gettoday() const
{
    QDateTime result = defaultDateTime();
    if (!iswindow(ilhandle))
        return result;
    systemtime st;
    if (sendmessagesystemtime(ilhandle, mcm_gettoday, 0, st) != 0)
        result = of_getdatetime(st);
    return result;
}

void nvo_comctl_monthcal::of_settoday(const QDateTime& adttoday)
{
    if (!iswindow(ilhandle))
        return;
    if (!adttoday.isValid()) {
        // An invalid date is not converted. The message carries 0 where the address of a structure
        // would be, so the receiver sees that no date was given.
        send(ilhandle, mcm_settoday, 0, 0);
        return;
    }
    systemtime st;
    of_getsystemtime(adttoday, st);
    sendmessagesystemtime(ilhandle, mcm_settoday, 0, st);
}

void nvo_comctl_monthcal::of_getrange(QDateTime& adtmin, QDateTime& adtmax) const
{
    adtmin = defaultDateTime();
    adtmax = defaultDateTime();
    if (!iswindow(ilhandle))
        return;
    systemtime range[2];
    // The answer tells which limits are set, and their sum means both. A limit that is not
    // reported keeps 1900-01-01, and its half of the array is not read.
    switch (sendmessagesystemtime(ilhandle, mcm_getrange, 0, range)) {
    case gdtr_min:
        adtmin = of_getdatetime(range[0]);
        break;
    case gdtr_max:
        adtmax = of_getdatetime(range[1]);
        break;
    case gdtr_min + gdtr_max:
        adtmin = of_getdatetime(range[0]);
        adtmax = of_getdatetime(range[1]);
        break;
    default:
        break;
    }
}

bool nvo_comctl_monthcal::of_setrange(std::int32_t algdtr, const QDateTime& adtmin, const QDateTime& adtmax)
{
    if (!iswindow(ilhandle))
        return false;
    systemtime range[2];
    // Both limits are converted and sent in every case; algdtr tells the receiver which of them
    // count.
    of_getsystemtime(adtmin, range[0]);
    of_getsystemtime(adtmax, range[1]);
    return sendmessagesystemtime(ilhandle, mcm_setrange, algdtr, range) != 0;
}

std::int32_t nvo_comctl_monthcal::of_getmonthrange(QDateTime adtstart, QDateTime adtend) const
{
    if (!iswindow(ilhandle))
        return -1;
    systemtime range[2];
    of_getsystemtime(adtstart, range[0]);
    of_getsystemtime(adtend, range[1]);
    // The dates are passed by value and the array is not copied back, so the caller gets the
    // returned count alone.
    return sendmessagesystemtime(ilhandle, mcm_getmonthrange, gmr_daystate, range);
}

bool nvo_comctl_monthcal::of_getminreqrect(std::int32_t& alleft, std::int32_t& altop, std::int32_t& alright,
                                           std::int32_t& albottom) const
{
    // Cleared first, so after a failure the four edges describe an empty rectangle.
    alleft = altop = alright = albottom = 0;
    if (!iswindow(ilhandle))
        return false;
    rect r;
    if (sendmessagerect(ilhandle, mcm_getminreqrect, 0, r) == 0)
        return false;
    alleft = r.left;
    altop = r.top;
    alright = r.right;
    albottom = r.bottom;
    return true;
}

std::int32_t nvo_comctl_monthcal::of_getfirstdayofweek() const
{
    if (!iswindow(ilhandle))
        return 0;
    // Made unsigned so that the shift below brings in zeros and not copies of the sign bit.
    const std::uint32_t answer = std::uint32_t(send(ilhandle, mcm_getfirstdayofweek, 0, 0));
    // The high word tells whether a first day was set explicitly, the low word holds the day.
    // 0x00010006 returns 6, while 0x00000006 returns -1. Without a window the result is 0.
    if ((answer >> 16) == 0)
        return -1;
    return std::int16_t(answer & 0xFFFF);
}

void nvo_comctl_monthcal::of_setfirstdayofweek(std::int32_t alday)
{
    if (iswindow(ilhandle))
        send(ilhandle, mcm_setfirstdayofweek, 0, alday);
}

std::int32_t nvo_comctl_monthcal::of_getmonthdelta() const
{
    if (!iswindow(ilhandle))
        return 0;
    return send(ilhandle, mcm_getmonthdelta, 0, 0);
}

void nvo_comctl_monthcal::of_setmonthdelta(std::int32_t aldelta)
{
    if (iswindow(ilhandle))
        send(ilhandle, mcm_setmonthdelta, aldelta, 0);
}

std::int32_t nvo_comctl_monthcal::of_getcolor(std::int32_t alarea) const
{
    if (!iswindow(ilhandle))
        return -1;
    return send(ilhandle, mcm_getcolor, alarea, 0);
}

void nvo_comctl_monthcal::of_setcolor(std::int32_t alarea, std::int32_t alcolor)
{
    if (iswindow(ilhandle))
        send(ilhandle, mcm_setcolor, alarea, alcolor);
}

std::int32_t nvo_comctl_monthcal::of_hittest() const
{
    mchittestinfo info;
    // The structure carries its own size, which has to be filled in before it is sent.
    info.cbsize = std::int32_t(sizeof(mchittestinfo));
    // The point tested is fixed at 100, 100 and does not follow the mouse. Without a window the
    // default hit value of the structure is returned.
    info.pt.xpos = 100;
    info.pt.ypos = 100;
    if (iswindow(ilhandle))
        sendmessagehittest(ilhandle, mcm_hittest, 0, info);
    return std::int32_t(info.uhit);
}

bool nvo_comctl_monthcal::of_setdaystate() { return false; }

// ---- the control -------------------------------------------------------------------

uo_comctl_monthcal::uo_comctl_monthcal(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::Control(className, parent, name)
{
    Resize(882, 584);
    win::MonthCalendar* cal = win::mc::createForControl(hostOf(parent), window_style);
    setWidget(cal);
    declare(QStringLiteral("clicked"));
    // The control is the context object of the connection, so the lambda is no longer called once
    // the control is gone.
    connect(cal, &win::MonthCalendar::leftButtonReleased, this, [this](QPoint pos, Qt::KeyboardModifiers mods) {
        // The left button is already up, so its bit is not set; Shift and Ctrl together give 0xC.
        long flags = 0;
        if (mods & Qt::ShiftModifier)
            flags |= 0x4;
        if (mods & Qt::ControlModifier)
            flags |= 0x8;
        // Cut to 16 bits with sign, the range a mouse message can carry. A release left of or
        // above the calendar therefore stays negative.
        const long xpos = std::int16_t(rt::pixelsToUnits(pos.x(), rt::Axis::X));
        const long ypos = std::int16_t(rt::pixelsToUnits(pos.y(), rt::Axis::Y));
        TriggerEvent(QStringLiteral("clicked"), rt::Args{flags, xpos, ypos});
    });
    on(QStringLiteral("constructor"), [this] {
        // From here on the driver has a window, and owns it. Until this event has run, drivers
        // handed out by of_getmonthcal have no calendar to talk to.
        iuomonthcal.of_sethandle(win::handleOf(widget()));
        return 0L;
    });
}

// Assignment passes on the handle without ownership, so the caller may let its driver go out of
// scope while the calendar lives on.
void uo_comctl_monthcal::of_getmonthcal(nvo_comctl_monthcal& anvomonthcal) const { anvomonthcal = iuomonthcal; }

void uo_comctl_monthcal::setBorder(bool on)
{
    // The wish is stored even if the widget is not a calendar and no frame can be drawn.
    m_border = on;
    if (auto* cal = qobject_cast<win::MonthCalendar*>(widget()))
        cal->setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

} // namespace base
