#pragma once
// The month-calendar window ("SysMonthCal32") of the window-system layer
// (base/winapi.h), on Qt's calendar, and the MCM_ messages it answers.
//
// The window shows one month: the title with the previous/next buttons, the
// weekday headings, six weeks of days (with the trailing days of the
// neighbouring months) and, unless the style holds MCS_NOTODAY, a today line
// at the bottom that selects today when clicked. Untouched it selects today.
// A calendar of style MCS_MULTISELECT selects a range of days (at most the
// greatest selection count, 7 unless set) and refuses the single-selection
// messages, as the system's control does.
//
// Colours are COLORREF numbers (red in the low byte). Dates travel in
// systemtime records; the time of day of a record the calendar writes is
// 00:00:00.
#include "base/winapi.h"

#include <QDate>
#include <QFrame>

#include <array>
#include <cstdint>

class QCalendarWidget;
class QTableView;
class QToolButton;

namespace base {

// The records that travel with the calendar's messages.
struct monthcal_records {
    // RECT, pixels.
    struct rect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };
    // POINT, pixels.
    struct point {
        std::int32_t xpos = 0;
        std::int32_t ypos = 0;
    };
    // MCHITTESTINFO (first form, 32 bytes).
    struct mchittestinfo {
        std::int32_t cbsize = 0;
        point pt;
        std::uint32_t uhit = 0;
        systemtime st;
    };
};
static_assert(sizeof(monthcal_records::rect) == 16);
static_assert(sizeof(monthcal_records::point) == 8);
static_assert(sizeof(monthcal_records::mchittestinfo) == 32);

namespace win {

constexpr std::uint32_t MCS_DAYSTATE = 0x1, MCS_MULTISELECT = 0x2, MCS_WEEKNUMBERS = 0x4, MCS_NOTODAY = 0x8;
constexpr std::uint32_t MCM_FIRST = 0x1000, MCM_GETCURSEL = 0x1001, MCM_SETCURSEL = 0x1002,
                        MCM_GETMAXSELCOUNT = 0x1003, MCM_SETMAXSELCOUNT = 0x1004, MCM_GETSELRANGE = 0x1005,
                        MCM_SETSELRANGE = 0x1006, MCM_GETMONTHRANGE = 0x1007, MCM_SETDAYSTATE = 0x1008,
                        MCM_GETMINREQRECT = 0x1009, MCM_SETCOLOR = 0x100A, MCM_GETCOLOR = 0x100B,
                        MCM_SETTODAY = 0x100C, MCM_GETTODAY = 0x100D, MCM_HITTEST = 0x100E,
                        MCM_SETFIRSTDAYOFWEEK = 0x100F, MCM_GETFIRSTDAYOFWEEK = 0x1010, MCM_GETRANGE = 0x1011,
                        MCM_SETRANGE = 0x1012, MCM_GETMONTHDELTA = 0x1013, MCM_SETMONTHDELTA = 0x1014;
constexpr std::int32_t GMR_VISIBLE = 0, GMR_DAYSTATE = 1;
constexpr std::uint32_t MCHT_NOWHERE = 0, MCHT_TITLE = 0x00010000, MCHT_CALENDAR = 0x00020000,
                        MCHT_TODAYLINK = 0x00030000, MCHT_NEXT = 0x01000000, MCHT_PREV = 0x02000000,
                        MCHT_TITLEBK = MCHT_TITLE, MCHT_TITLEMONTH = MCHT_TITLE | 0x0001,
                        MCHT_TITLEYEAR = MCHT_TITLE | 0x0002, MCHT_TITLEBTNNEXT = MCHT_TITLE | MCHT_NEXT | 0x0003,
                        MCHT_TITLEBTNPREV = MCHT_TITLE | MCHT_PREV | 0x0003, MCHT_CALENDARBK = MCHT_CALENDAR,
                        MCHT_CALENDARDATE = MCHT_CALENDAR | 0x0001,
                        MCHT_CALENDARDATENEXT = MCHT_CALENDARDATE | MCHT_NEXT,
                        MCHT_CALENDARDATEPREV = MCHT_CALENDARDATE | MCHT_PREV,
                        MCHT_CALENDARDAY = MCHT_CALENDAR | 0x0002, MCHT_CALENDARWEEKNUM = MCHT_CALENDAR | 0x0003;

class MonthCalendar : public QFrame {
    Q_OBJECT
public:
    MonthCalendar(QWidget* parent, std::uint32_t style);

    std::uint32_t style() const { return m_style; }
    bool multiSelect() const { return (m_style & MCS_MULTISELECT) != 0; }
    QCalendarWidget* calendar() const;
    // The today line (null for MCS_NOTODAY).
    QToolButton* todayLink() const { return m_todayLink; }
    // The month shown (its first day).
    QDate shownMonth() const;
    // The selected day, or the first day of the selected range.
    QDate selectedDate() const;
    QDate today() const;

    // The date of a cell of the day grid (view rows and columns, headings
    // included), or an invalid date for a heading.
    QDate dateForCell(int row, int column) const;
    // Where a point (pixels of this window) lies: an MCHT_ code, and the
    // date under it for the date codes.
    std::uint32_t hitTest(const QPoint& pt, QDate* date) const;

    // ---- the messages ----------------------------------------------------------
    std::int32_t getCurSel(systemtime* st) const;
    std::int32_t setCurSel(const systemtime* st);
    std::int32_t getMaxSelCount() const { return m_maxSelCount; }
    std::int32_t setMaxSelCount(std::int32_t count);
    std::int32_t getSelRange(systemtime* range) const;
    std::int32_t setSelRange(const systemtime* range);
    std::int32_t getMonthRange(std::int32_t flag, systemtime* range) const;
    std::int32_t getMinReqRect(monthcal_records::rect* r) const;
    std::int32_t setColor(std::int32_t area, std::int32_t color);
    std::int32_t getColor(std::int32_t area) const;
    void setToday(const systemtime* st);
    std::int32_t getToday(systemtime* st) const;
    std::int32_t hitTest(monthcal_records::mchittestinfo* info) const;
    std::int32_t setFirstDayOfWeek(std::int32_t day);
    std::int32_t getFirstDayOfWeek() const;
    std::int32_t getRange(systemtime* range) const;
    std::int32_t setRange(std::int32_t flags, const systemtime* range);
    std::int32_t getMonthDelta() const { return m_monthDelta > 0 ? m_monthDelta : 1; }
    std::int32_t setMonthDelta(std::int32_t delta);

    // Lays the window out for its present size (also when it is not shown).
    void ensureLayout() const;

Q_SIGNALS:
    // The left mouse button was released over the window (not over a
    // pop-up of it): the position in pixels of this window.
    void leftButtonReleased(QPoint pos, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CalendarView;
    QTableView* view() const;
    bool inSelectedRange(const QDate& d) const;
    bool dateAllowed(const QDate& d) const;
    void applyColors();
    void applyRange();
    void refreshCells();
    void updateTodayLink();
    void stepMonths(int months);
    std::int32_t localeFirstDay() const;

    std::uint32_t m_style;
    QCalendarWidget* m_cal = nullptr;
    QToolButton* m_todayLink = nullptr;
    QDate m_today;                       // set with MCM_SETTODAY; invalid: the system's
    QDate m_rangeStart, m_rangeEnd;      // MCS_MULTISELECT
    std::int32_t m_maxSelCount = 7;
    bool m_hasMin = false, m_hasMax = false;
    QDate m_min, m_max;
    std::array<std::int32_t, 6> m_colors{};
    std::int32_t m_monthDelta = 0;       // 0: one month, the number shown
    std::int32_t m_firstDay = -1;        // 0 Monday .. 6 Sunday; -1: the locale's
    const QEvent* m_lastRelease = nullptr;
    quint64 m_lastReleaseTime = 0;
};

namespace mc {

// The month calendar of handle hwnd, or null (also for one destroyed).
MonthCalendar* calendarOf(HWND hwnd);
// IsWindow, false also for a month calendar destroyed but not yet deleted.
bool isWindow(HWND hwnd);
// Registers the month-calendar class (ICC_DATE_CLASSES); false for a record
// whose size is not 8.
bool registerClass(const initcommoncontrols& icc);
bool isMonthCalClass(const QString& className);
// Creates a month calendar (class "SysMonthCal32", case ignored) on the live
// window parent; the style must hold WS_CHILD and the class must have been
// registered. Its handle, or 0.
HWND create(std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            HWND parent, std::int32_t id);
// The calendar that a control places as its own window.
MonthCalendar* createForControl(QWidget* parent, std::uint32_t style);
// Destroys a month calendar; false for any other handle.
bool destroy(HWND hwnd);

// The MCM_ messages: with numbers, with the address of one record or of two
// consecutive ones, of a rectangle or of a hit-test record. 0 for a handle
// that names no month calendar and for a message it does not know.
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam);
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, systemtime* lparam);
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, monthcal_records::rect* lparam);
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, monthcal_records::mchittestinfo* lparam);

} // namespace mc
} // namespace win
} // namespace base
