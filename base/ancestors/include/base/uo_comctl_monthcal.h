#pragma once
// The month calendar: the driver nvo_comctl_monthcal, which works one
// calendar window through its MCM_ messages (base/winapi_monthcal.h), and
// the control uo_comctl_monthcal, whose own window is a calendar and which
// carries a driver bound to it.
//
// Date-time values are the runtime's wall-clock QDateTime values (see
// rt::makeDateTime); an invalid QDateTime is null. A date-time that was
// never filled holds 1 January 1900 at 00:00:00 (defaultDateTime()), which
// is what the readings without a live window give unless they say null.
// Colours are COLORREF numbers (red in the low byte).
//
// A driver owns the window it created or was bound to: it destroys that
// window when it ends or is bound to another one. A copy of a driver (the
// one of_getmonthcal hands out, for one) works the same window but owns
// nothing, so letting it go, or binding it elsewhere, leaves the window live.
#include "base/winapi_monthcal.h"

#include "runtime/ui/control.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace base {

class nvo_comctl_monthcal : public monthcal_records {
public:
    // Registers the date controls (InitCommonControlsEx, ICC_DATE_CLASSES).
    nvo_comctl_monthcal();
    nvo_comctl_monthcal(const nvo_comctl_monthcal& other);
    nvo_comctl_monthcal& operator=(const nvo_comctl_monthcal& other);
    // Destroys the window it owns (of_destroy).
    ~nvo_comctl_monthcal();

    static constexpr const char* monthcal_class = "SysMonthCal32";
    static constexpr std::int32_t id_monthcal = 100;
    static constexpr std::int32_t mcs_daystate = 1, mcs_multiselect = 2, mcs_weeknumbers = 4, mcs_notoday = 8;
    static constexpr std::int32_t gmr_visible = 0, gmr_daystate = 1;
    static constexpr std::int32_t gdtr_min = 1, gdtr_max = 2;
    static constexpr std::int32_t mcsc_background = 0, mcsc_text = 1, mcsc_titlebk = 2, mcsc_titletext = 3,
                                  mcsc_monthbk = 4, mcsc_trailingtext = 5;
    static constexpr std::int32_t icc_listview_classes = 0x1, icc_treeview_classes = 0x2, icc_bar_classes = 0x4,
                                  icc_tab_classes = 0x8, icc_updown_class = 0x10, icc_progress_class = 0x20,
                                  icc_hotkey_class = 0x40, icc_animate_class = 0x80, icc_win95_classes = 0xFF,
                                  icc_date_classes = 0x100, icc_userex_classes = 0x200, icc_cool_classes = 0x400;
    static constexpr std::int32_t mcm_first = 0x1000, mcm_getcursel = 0x1001, mcm_setcursel = 0x1002,
                                  mcm_getmaxselcount = 0x1003, mcm_setmaxselcount = 0x1004,
                                  mcm_getselrange = 0x1005, mcm_setselrange = 0x1006, mcm_getmonthrange = 0x1007,
                                  mcm_setdaystate = 0x1008, mcm_getminreqrect = 0x1009, mcm_setcolor = 0x100A,
                                  mcm_getcolor = 0x100B, mcm_settoday = 0x100C, mcm_gettoday = 0x100D,
                                  mcm_hittest = 0x100E, mcm_setfirstdayofweek = 0x100F,
                                  mcm_getfirstdayofweek = 0x1010, mcm_getrange = 0x1011, mcm_setrange = 0x1012,
                                  mcm_getmonthdelta = 0x1013, mcm_setmonthdelta = 0x1014;
    static constexpr std::int32_t mcht_nowhere = 0, mcht_title = 0x00010000, mcht_calendar = 0x00020000,
                                  mcht_todaylink = 0x00030000, mcht_next = 0x01000000, mcht_prev = 0x02000000,
                                  mcht_titlebk = 0x00010000, mcht_titlemonth = 0x00010001,
                                  mcht_titleyear = 0x00010002, mcht_titlebtnnext = 0x01010003,
                                  mcht_titlebtnprev = 0x02010003, mcht_calendarbk = 0x00020000,
                                  mcht_calendardate = 0x00020001, mcht_calendardatenext = 0x01020001,
                                  mcht_calendardateprev = 0x02020001, mcht_calendarday = 0x00020002,
                                  mcht_calendarweeknum = 0x00020003;

    // 1 January 1900 at 00:00:00, the value of a date-time never filled.
    static QDateTime defaultDateTime();

    // Creates a calendar of its own on window alparent (style alstyle plus
    // WS_CHILD and WS_VISIBLE) at alx, aly (pixels of the parent's client
    // area) in its minimum size, unless a live one is bound already, whose
    // handle it then answers. The new handle, 0 when creation failed (the
    // binding stays).
    std::int32_t of_create(std::int32_t alparent, std::int32_t alstyle, std::int32_t alx, std::int32_t aly);
    // Destroys the bound window; true when there was none. The handle stays
    // stored and names no window any more.
    bool of_destroy();
    // Binds a live window, destroying the one it owned before; a handle that
    // names no window, or the one bound already, changes nothing.
    void of_sethandle(std::int32_t alhandle);
    // The bound live window, or -1.
    std::int32_t of_gethandle() const;
    // Whether the driver destroys its window when it ends.
    bool ownsWindow() const { return m_owns; }

    // A record as a date-time (day of the week and milliseconds ignored); a
    // record that names no day gives 1900-01-01, a time out of range 00:00:00.
    QDateTime of_getdatetime(const systemtime& apsystemtime) const;
    // A date-time as a record: day of the week and milliseconds 0, fractions
    // of a second dropped; all fields 0 for null (which the calendar refuses).
    void of_getsystemtime(const QDateTime& adtdatetime, systemtime& asystemtime) const;

    // The selected day; null without a live window or when the calendar
    // answers none (a multi-select calendar).
    QDateTime of_getcursel() const;
    // Selects a day; false without a live window, for null, or when the
    // calendar refuses it (out of the allowed range, multi-select).
    bool of_setcursel(const QDateTime& adtselected);
    // The selected range of a multi-select calendar; both 1900-01-01
    // otherwise.
    void of_getselrange(QDateTime& adtstart, QDateTime& adtend) const;
    bool of_setselrange(const QDateTime& adtstart, const QDateTime& adtend);
    // The greatest number of days a range may span; -1 without a window.
    std::int32_t of_getmaxselcount() const;
    bool of_setmaxselcount(std::int32_t almaxselcount);
    // Today as the calendar sees it; 1900-01-01 without a live window.
    QDateTime of_gettoday() const;
    // Sets the calendar's today; null goes back to the system's.
    void of_settoday(const QDateTime& adttoday);
    // The allowed range: a bound the calendar does not set reads 1900-01-01.
    void of_getrange(QDateTime& adtmin, QDateTime& adtmax) const;
    // Sets the bounds that algdtr names (gdtr_min, gdtr_max; 0 no limits).
    bool of_setrange(std::int32_t algdtr, const QDateTime& adtmin, const QDateTime& adtmax);
    // The number of months of which days are shown; -1 without a window.
    std::int32_t of_getmonthrange(QDateTime adtstart, QDateTime adtend) const;
    // The calendar's minimum size (pixels); false and all 0 without a window.
    bool of_getminreqrect(std::int32_t& alleft, std::int32_t& altop, std::int32_t& alright,
                          std::int32_t& albottom) const;
    // The first day of the week (0 Monday .. 6 Sunday) when it is set apart
    // from the locale's; -1 when it is the locale's; 0 without a window.
    std::int32_t of_getfirstdayofweek() const;
    void of_setfirstdayofweek(std::int32_t alday);
    std::int32_t of_getmonthdelta() const;
    void of_setmonthdelta(std::int32_t aldelta);
    // A colour of an mcsc_ area; -1 without a window or for a bad area.
    std::int32_t of_getcolor(std::int32_t alarea) const;
    void of_setcolor(std::int32_t alarea, std::int32_t alcolor);
    // What lies 100 pixels right of and below the calendar's top-left corner
    // (an mcht_ code); 0 without a window.
    std::int32_t of_hittest() const;
    // Day states cannot be set: false, nothing is sent.
    bool of_setdaystate();

    // ---- the window-system calls the driver makes -------------------------------
    static bool initcommoncontrolsex(const initcommoncontrols& lpinitcommoncontrols);
    static std::int32_t createwindowexa(std::uint32_t dwexstyle, const QString& lpclassname,
                                        const QString& lpwindowname, std::uint32_t dwstyle, std::int32_t xpos,
                                        std::int32_t ypos, std::int32_t nwidth, std::int32_t nheight,
                                        std::int32_t hwndparent, std::int32_t hmenu, std::int32_t hinstance,
                                        std::int32_t lpparam);
    static bool movewindow(std::int32_t hwnd, std::int32_t xpos, std::int32_t ypos, std::int32_t nwidth,
                           std::int32_t nheight, bool brepaint);
    static bool destroywindow(std::int32_t hwnd);
    static bool iswindow(std::int32_t hwnd);
    static std::int32_t sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                              systemtime& lpst);
    static std::int32_t sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                              systemtime (&lpst)[2]);
    static std::int32_t sendmessagerect(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam, rect& lprect);
    static std::int32_t sendmessagehittest(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                           mchittestinfo& lphittest);
    // The plain message call: a number as lParam.
    static std::int32_t send(std::int32_t hwnd, std::uint16_t umsg, std::int32_t wparam, std::int32_t lparam);

    std::int32_t ilhandle = -1;

private:
    bool m_owns = false;
};

// The calendar control. Its window is a month calendar without MCS_ style
// bits; untouched it selects today. Its constructor event binds iuomonthcal
// to its window. Releasing the left mouse button over the calendar raises
// "clicked" (flags: MK_SHIFT 4, MK_CONTROL 8; xpos, ypos: layout units from
// the control's top-left corner), which the control itself does not handle.
class uo_comctl_monthcal : public rt::Control {
    Q_OBJECT
public:
    explicit uo_comctl_monthcal(rt::PowerObject* parent, const QString& name = {},
                                const QString& className = QStringLiteral("uo_comctl_monthcal"));

    // WS_CHILD + WS_CLIPSIBLINGS + WS_CLIPCHILDREN.
    static constexpr std::uint32_t window_style = 0x46000000;

    nvo_comctl_monthcal iuomonthcal;

    // Copies the driver, bound to this control's window, into the caller's
    // variable; the copy does not own the window.
    void of_getmonthcal(nvo_comctl_monthcal& anvomonthcal) const;
    // A border around the calendar.
    void setBorder(bool on);
    bool border() const { return m_border; }

private:
    bool m_border = false;
};

} // namespace base
