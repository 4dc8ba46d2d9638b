// The month calendar: the driver that works a calendar window, the control
// whose window is one, and what the calendar answers.
#include "base/uo_comctl_monthcal.h"
#include "base/w_master.h"
#include "window_fixture.h"

#include "runtime/units.h"
#include "runtime/value.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLocale>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using base::nvo_comctl_monthcal;
using base::uo_comctl_monthcal;
using base::win::MonthCalendar;

// Takes milliseconds as well, because the conversion test needs a time with a fraction of a
// second.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return rt::makeDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// What the driver leaves in a date it could not fill. It is a valid date and differs from null,
// which of_getcursel answers when there is no selection; callers have to tell the two apart.
const QDateTime kNeverFilled = at(1900, 1, 1);

// Host with one calendar control. Each clicked event is stored with its three arguments, so a test
// can check both how often it was raised and with what.
class w_calendar : public base::w_master {
public:
    w_calendar() : base::w_master(QStringLiteral("w_calendar"))
    {
        uo_month = new uo_comctl_monthcal(this, QStringLiteral("uo_month"));
        uo_month->on(QStringLiteral("clicked"), [this](rt::Event& e) {
            clicks.push_back({e.argLong(0), e.argLong(1), e.argLong(2)});
        });
    }
    uo_comctl_monthcal* uo_month;
    struct Click {
        long flags, xpos, ypos;
    };
    std::vector<Click> clicks;
};

// Gives null when the control's widget is not a MonthCalendar.
MonthCalendar* calendarOf(const uo_comctl_monthcal* c) { return qobject_cast<MonthCalendar*>(c->widget()); }

// Looks up Qt's inner day grid by object name. The result can be null, so tests assert on it
// before asking for cell rectangles.
QTableView* viewOf(MonthCalendar* c)
{
    return c->calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The clock is set before the window opens, since the calendar starts on today's date: 5 March
// 2024 here.
class MonthCal : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_calendar>(QStringLiteral("w_calendar"));
        rt::setClockForTesting(at(2024, 3, 5, 8, 9, 10));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_calendar"), nullptr, &opened), 1);
        w = static_cast<w_calendar*>(opened);
    }
    w_calendar* w = nullptr;
};

// A driver with no window must answer every call without failing, but the answers differ: -1 for
// handle, counts and colours, 0 for first day and month step, false for setters, null for the
// selection and 1 January 1900 for other dates. of_destroy answers true, as there is nothing left
// to destroy.
TEST_F(MonthCal, UnboundDriverAnswersItsMissingWindowResults)
{
    nvo_comctl_monthcal d;
    EXPECT_EQ(d.of_gethandle(), -1);
    EXPECT_TRUE(d.of_destroy());
    EXPECT_FALSE(d.of_getcursel().isValid());           // null
    EXPECT_EQ(d.of_gettoday(), kNeverFilled);           // not null
    EXPECT_FALSE(d.of_setcursel(at(2020, 1, 1)));
    // Filled with other dates first, so the check shows that the call overwrites its arguments and
    // does not just leave them alone. The same is done before of_getrange and with the four sevens
    // further down.
    QDateTime a = at(2000, 1, 1), b = at(2000, 1, 2);
    d.of_getselrange(a, b);
    EXPECT_EQ(a, kNeverFilled);
    EXPECT_EQ(b, kNeverFilled);
    a = at(2000, 1, 1);
    b = at(2000, 1, 2);
    d.of_getrange(a, b);
    EXPECT_EQ(a, kNeverFilled);
    EXPECT_EQ(b, kNeverFilled);
    EXPECT_FALSE(d.of_setselrange(a, b));
    EXPECT_FALSE(d.of_setrange(3, a, b));
    EXPECT_EQ(d.of_getmaxselcount(), -1);
    EXPECT_FALSE(d.of_setmaxselcount(3));
    EXPECT_EQ(d.of_getmonthrange(a, b), -1);
    std::int32_t l = 7, t = 7, r = 7, bt = 7;
    EXPECT_FALSE(d.of_getminreqrect(l, t, r, bt));
    EXPECT_EQ(l + t + r + bt, 0);
    EXPECT_EQ(d.of_getfirstdayofweek(), 0);
    EXPECT_EQ(d.of_getmonthdelta(), 0);
    EXPECT_EQ(d.of_getcolor(nvo_comctl_monthcal::mcsc_text), -1);
    EXPECT_EQ(d.of_hittest(), nvo_comctl_monthcal::mcht_nowhere);
    EXPECT_FALSE(d.of_setdaystate());
}

TEST_F(MonthCal, RecordsAndDateTimesConvertInWholeSeconds)
{
    nvo_comctl_monthcal d;
    base::systemtime st;
    // Stale values that the conversion must clear. The weekday field is set to 0 and not worked
    // out: 24 December 2019 was a Tuesday and still reads 0.
    st.wdayoftheweek = 5;
    st.wmilliseconds = 9;
    d.of_getsystemtime(at(2019, 12, 24, 10, 11, 12, 750), st);
    EXPECT_EQ(st.wyear, 2019);
    EXPECT_EQ(st.wmonth, 12);
    EXPECT_EQ(st.wdayoftheweek, 0);
    EXPECT_EQ(st.wday, 24);
    EXPECT_EQ(st.whour, 10);
    EXPECT_EQ(st.wminute, 11);
    EXPECT_EQ(st.wsecond, 12);
    EXPECT_EQ(st.wmilliseconds, 0);

    // On the way back the weekday and the milliseconds are ignored, so a wrong 3 and 999 must not
    // change the result.
    st.wdayoftheweek = 3;
    st.wmilliseconds = 999;
    EXPECT_EQ(d.of_getdatetime(st), at(2019, 12, 24, 10, 11, 12));
    d.of_getsystemtime(QDateTime(), st); // null: every field 0
    EXPECT_EQ(st.wyear + st.wmonth + st.wday + st.whour, 0);
    // A record of zeros names no real day and comes back as the never-filled date, so a null date
    // does not survive the round trip as null.
    EXPECT_EQ(d.of_getdatetime(st), kNeverFilled);
}

// All drivers handed out by of_getmonthcal work on the host's one window, so a day set through one
// is read through the next. The host keeps ownership; a copy that ends must not take the calendar
// with it.
TEST_F(MonthCal, HostSelectsTodayAndItsHandedOutDriverWorksTheSameWindow)
{
    // Untouched, the calendar is on today.
    EXPECT_EQ(w->uo_month->iuomonthcal.of_getcursel(), at(2024, 3, 5));
    EXPECT_EQ(w->uo_month->iuomonthcal.of_gettoday(), at(2024, 3, 5));

    {
        nvo_comctl_monthcal first;
        w->uo_month->of_getmonthcal(first);
        EXPECT_EQ(first.of_gethandle(), base::win::handleOf(w->uo_month));
        // The time goes in but does not come back: the selection reads as midnight of that day.
        EXPECT_TRUE(first.of_setcursel(at(2019, 12, 24, 10, 11, 12, 750)));
        EXPECT_FALSE(first.ownsWindow());
    } // the copy ends: the host's calendar lives on
    nvo_comctl_monthcal second;
    w->uo_month->of_getmonthcal(second);
    ASSERT_NE(second.of_gethandle(), -1);
    EXPECT_EQ(second.of_getcursel(), at(2019, 12, 24));
    // Selecting a day also turns the calendar to its month; shownMonth answers the first of that
    // month.
    EXPECT_EQ(calendarOf(w->uo_month)->shownMonth(), QDate(2019, 12, 1));

    // Null, and a day the allowed range leaves out, are refused; the
    // selection stays.
    EXPECT_FALSE(second.of_setcursel(QDateTime()));
    // Only the upper bound is named by the flag, so the null lower bound is not looked at and the
    // call succeeds.
    EXPECT_TRUE(second.of_setrange(nvo_comctl_monthcal::gdtr_max, QDateTime(), at(2019, 12, 31)));
    EXPECT_FALSE(second.of_setcursel(at(2020, 1, 3)));
    EXPECT_EQ(second.of_getcursel(), at(2019, 12, 24));
    // A single-selection calendar answers no range.
    QDateTime a, b;
    second.of_getselrange(a, b);
    EXPECT_EQ(a, kNeverFilled);
    EXPECT_FALSE(second.of_setmaxselcount(3));
}

// Flag 1 names the lower bound, 2 the upper and 3 both. The cases share one calendar, so going
// from flag 1 to flag 2 also shows that a bound not named is cleared: the earlier 10 January must
// read as never filled.
TEST_F(MonthCal, AllowedRangeReadsBackTheBoundsItsFlagsName)
{
    nvo_comctl_monthcal& d = w->uo_month->iuomonthcal;
    const QDateTime lo = at(2024, 1, 10), hi = at(2024, 6, 20);
    struct Case {
        std::int32_t flags;
        QDateTime min, max;
    } cases[] = {
        {0, kNeverFilled, kNeverFilled},
        {1, lo, kNeverFilled},
        {2, kNeverFilled, hi},
        {3, lo, hi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_TRUE(d.of_setrange(c.flags, lo, hi));
        QDateTime mn = at(2000, 1, 1), mx = at(2000, 1, 1);
        d.of_getrange(mn, mx);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
    }
    // An upside-down range is refused; the bounds stay.
    EXPECT_FALSE(d.of_setrange(3, hi, lo));
    // With both bounds set the selection is kept within them.
    EXPECT_FALSE(d.of_setcursel(at(2024, 7, 1)));
    // The upper bound itself is allowed: 20 June is accepted where 1 July was refused.
    EXPECT_TRUE(d.of_setcursel(at(2024, 6, 20)));
}

// Needs a calendar of its own, as the host's is single-selection. In this mode the single-day
// calls are refused and the range calls work.
TEST_F(MonthCal, MultiSelectCalendarKeepsARangeWithinItsGreatestCount)
{
    nvo_comctl_monthcal d;
    const std::int32_t h = d.of_create(base::win::handleOf(w), nvo_comctl_monthcal::mcs_multiselect, 10, 20);
    ASSERT_NE(h, 0);
    EXPECT_FALSE(d.of_getcursel().isValid()); // no single selection
    EXPECT_FALSE(d.of_setcursel(at(2024, 3, 1)));
    EXPECT_EQ(d.of_getmaxselcount(), 7);
    // Both ends count: 1 to 7 March is seven days, exactly the greatest count at the start, and 8
    // March would make eight.
    EXPECT_TRUE(d.of_setselrange(at(2024, 3, 1), at(2024, 3, 7)));
    QDateTime a, b;
    d.of_getselrange(a, b);
    EXPECT_EQ(a, at(2024, 3, 1));
    EXPECT_EQ(b, at(2024, 3, 7));
    EXPECT_FALSE(d.of_setselrange(at(2024, 3, 1), at(2024, 3, 8))); // eight days
    EXPECT_TRUE(d.of_setmaxselcount(10));
    EXPECT_TRUE(d.of_setselrange(at(2024, 3, 1), at(2024, 3, 10)));
    // A count of zero is refused and leaves the ten-day range selected before it as it was.
    EXPECT_FALSE(d.of_setmaxselcount(0));
    d.of_getselrange(a, b);
    EXPECT_EQ(b, at(2024, 3, 10));
}

// Reads each setting back through the driver, and for the first day and the scroll step also
// checks what the Qt calendar does with it.
TEST_F(MonthCal, TodayFirstDayColoursAndScrollStep)
{
    nvo_comctl_monthcal& d = w->uo_month->iuomonthcal;
    // Only the day is kept; the 13:00 is dropped. Setting null afterwards ends the override and
    // goes back to the test clock's day.
    d.of_settoday(at(2020, 2, 29, 13, 0, 0));
    EXPECT_EQ(d.of_gettoday(), at(2020, 2, 29));
    d.of_settoday(QDateTime()); // back to the system's today
    EXPECT_EQ(d.of_gettoday(), at(2024, 3, 5));

    // The locale's first day reads -1; another one reads as itself.
    const std::int32_t locale = std::int32_t(QLocale().firstDayOfWeek()) - 1;
    EXPECT_EQ(d.of_getfirstdayofweek(), -1);
    const std::int32_t other = (locale + 1) % 7;
    d.of_setfirstdayofweek(other);
    EXPECT_EQ(d.of_getfirstdayofweek(), other);
    EXPECT_EQ(calendarOf(w->uo_month)->calendar()->firstDayOfWeek(), Qt::DayOfWeek(other + 1));
    // Setting the locale's own day by its number also reads as -1, so the answer depends on the
    // day in effect and not on whether it was ever set.
    d.of_setfirstdayofweek(locale);
    EXPECT_EQ(d.of_getfirstdayofweek(), -1);

    d.of_setcolor(nvo_comctl_monthcal::mcsc_titlebk, 0x0000FF);
    EXPECT_EQ(d.of_getcolor(nvo_comctl_monthcal::mcsc_titlebk), 0x0000FF);
    EXPECT_EQ(d.of_getcolor(6), -1);

    EXPECT_EQ(d.of_getmonthdelta(), 1);
    d.of_setmonthdelta(3);
    EXPECT_EQ(d.of_getmonthdelta(), 3);
    MonthCalendar* cal = calendarOf(w->uo_month);
    auto* next = cal->calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    // One click with a step of 3 goes from March to June 2024.
    next->click();
    EXPECT_EQ(cal->shownMonth(), QDate(2024, 6, 1));
}

// Asks hitTest about the centre of every cell and compares the answer with the cell's number, so a
// shift by one row or column would be found. The months cover a year change, a leap February and a
// 28-day February that starts on a Monday.
TEST_F(MonthCal, EveryDayCellHitsItsOwnDateAndTheMonthSpanCountsTheTrailingMonths)
{
    MonthCalendar* cal = calendarOf(w->uo_month);
    nvo_comctl_monthcal& d = w->uo_month->iuomonthcal;
    for (const QDateTime& day : {at(2019, 12, 24), at(2024, 2, 10), at(2021, 2, 1)}) {
        SCOPED_TRACE(day.toString().toStdString());
        ASSERT_TRUE(d.of_setcursel(day));
        QTableView* v = viewOf(cal);
        ASSERT_NE(v, nullptr);
        QDate first, last;
        QSet<QDate> seen;
        for (int row = 0; row < v->model()->rowCount(); ++row)
            for (int col = 0; col < v->model()->columnCount(); ++col) {
                const QRect r = v->visualRect(v->model()->index(row, col));
                const QPoint p = v->viewport()->mapTo(cal, r.center());
                // Hides the at() helper from here to the end of the loop body, so dates cannot be
                // built with it there.
                QDate at;
                const std::uint32_t code = cal->hitTest(p, &at);
                // The weekday names fill the first row; a point there has its own code and is not
                // checked for a date.
                if (row == 0) {
                    EXPECT_EQ(code, std::uint32_t(nvo_comctl_monthcal::mcht_calendarday));
                    continue;
                }
                ASSERT_TRUE(at.isValid());
                EXPECT_EQ(at.day(), v->model()->index(row, col).data().toInt());
                // Comparing the month alone is enough, because six weeks cannot reach the same
                // month of another year. Days outside it belong to the previous or next month,
                // depending on which side of the selected day they fall.
                const bool thisMonth = at.month() == day.date().month();
                EXPECT_EQ(code, std::uint32_t(thisMonth                  ? nvo_comctl_monthcal::mcht_calendardate
                                              : at < day.date()          ? nvo_comctl_monthcal::mcht_calendardateprev
                                                                         : nvo_comctl_monthcal::mcht_calendardatenext));
                if (!first.isValid() || at < first)
                    first = at;
                if (!last.isValid() || at > last)
                    last = at;
                seen.insert(at);
            }
        // Six whole weeks without a gap, the whole month among them.
        EXPECT_EQ(seen.size(), 42);
        // 42 different dates that span only 41 days leave no room for a gap.
        EXPECT_EQ(first.daysTo(last), 41);
        EXPECT_LE(first, QDate(day.date().year(), day.date().month(), 1));
        // Counts calendar months touched, both ends included. For December 2019 the grid runs from
        // November 2019 to January 2020: (24240 + 1) - (24228 + 11) + 1 = 3.
        const int months = (last.year() * 12 + last.month()) - (first.year() * 12 + first.month()) + 1;
        EXPECT_EQ(d.of_getmonthrange(at(2000, 1, 1), at(2000, 1, 1)), months);
    }
    // The title band.
    auto* prev = cal->calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_NE(prev, nullptr);
    // hitTest expects points in the calendar's own coordinates, so the button's centre is mapped
    // first. The date argument may be null when only the code matters.
    EXPECT_EQ(cal->hitTest(prev->mapTo(cal, prev->rect().center()), nullptr),
              std::uint32_t(nvo_comctl_monthcal::mcht_titlebtnprev));
    EXPECT_EQ(cal->hitTest(QPoint(-1, 5), nullptr), std::uint32_t(nvo_comctl_monthcal::mcht_nowhere));
    // The driver's fixed point lies somewhere on the calendar.
    EXPECT_NE(d.of_hittest(), nvo_comctl_monthcal::mcht_nowhere);
}

TEST_F(MonthCal, CreateMakesOneCalendarInItsMinimumSizeWhereAsked)
{
    // The host's own calendar is already among these children, so the test checks for one more and
    // not for exactly one.
    const int before = w->client()->findChildren<MonthCalendar*>().size();
    std::int32_t h = 0;
    {
        nvo_comctl_monthcal d;
        h = d.of_create(base::win::handleOf(w), 0, 30, 40);
        ASSERT_NE(h, 0);
        EXPECT_EQ(d.of_gethandle(), h);
        // A driver that already has a window answers the same handle; the different position is
        // ignored.
        EXPECT_EQ(d.of_create(base::win::handleOf(w), 0, 0, 0), h); // no second window
        EXPECT_EQ(w->client()->findChildren<MonthCalendar*>().size(), before + 1);
        QWidget* cal = base::win::widgetOf(h);
        std::int32_t l, t, r, b;
        ASSERT_TRUE(d.of_getminreqrect(l, t, r, b));
        EXPECT_GT(r, 0);
        EXPECT_GT(b, 0);
        // The size is the minimum rectangle's width and height, r - l by b - t, placed at the
        // point given to of_create.
        EXPECT_EQ(cal->geometry(), QRect(30, 40, r - l, b - t));
        EXPECT_TRUE(cal->isVisible());
    } // the driver that made it ends: the window goes with it
    // The handle was kept outside the block because the driver that knew it is gone; the number
    // remains, but names no window.
    EXPECT_FALSE(nvo_comctl_monthcal::iswindow(h));
    // A parent that names no window: nothing is made.
    nvo_comctl_monthcal d;
    // Two failure values to keep apart: of_create answers 0, while of_gethandle answers -1 for a
    // driver without a window.
    EXPECT_EQ(d.of_create(12345, 0, 0, 0), 0);
    EXPECT_EQ(d.of_gethandle(), -1);
}

// Follows ownership through of_sethandle: a driver destroys the window it leaves only if it
// created that window and is really bound to a different, existing one.
TEST_F(MonthCal, RebindingKeepsTheWindowBoundAndAnotherWindowReplacesTheOwnedOne)
{
    nvo_comctl_monthcal& host = w->uo_month->iuomonthcal;
    const std::int32_t mine = host.of_gethandle();
    ASSERT_NE(mine, -1);
    host.of_sethandle(mine); // the same window: nothing is destroyed
    EXPECT_EQ(host.of_gethandle(), mine);
    EXPECT_TRUE(host.of_setcursel(at(2024, 1, 2)));
    host.of_sethandle(4242); // no such window: the binding stays
    EXPECT_EQ(host.of_gethandle(), mine);

    // A copy bound elsewhere leaves the host's window alone.
    nvo_comctl_monthcal other;
    const std::int32_t second = other.of_create(base::win::handleOf(w), 0, 0, 0);
    nvo_comctl_monthcal copy;
    w->uo_month->of_getmonthcal(copy);
    // The copy was only lent the host's window, so moving it to the second one must not destroy
    // what it leaves.
    copy.of_sethandle(second);
    EXPECT_TRUE(nvo_comctl_monthcal::iswindow(mine));

    // A driver that owns its window and is bound to another destroys it.
    nvo_comctl_monthcal owner;
    const std::int32_t third = owner.of_create(base::win::handleOf(w), 0, 0, 0);
    // The third window was made by this driver and goes when the driver changes over. The second
    // one still belongs to the driver that created it.
    owner.of_sethandle(second);
    EXPECT_FALSE(nvo_comctl_monthcal::iswindow(third));
    EXPECT_EQ(owner.of_gethandle(), second);
    EXPECT_FALSE(owner.of_setdaystate());

    // Destroyed: the handle stays, and names no window.
    EXPECT_TRUE(other.of_destroy());
    // ilhandle keeps the old number after the window is gone; of_gethandle checks it and answers
    // -1. Code that needs a living window has to ask the method and not the field.
    EXPECT_EQ(other.ilhandle, second);
    EXPECT_EQ(other.of_gethandle(), -1);
    EXPECT_FALSE(other.of_getcursel().isValid());
}

// The click lands on the inner day grid but is reported by the control, with the position measured
// from the calendar's corner and converted to layout units for each axis.
TEST_F(MonthCal, ReleasingTheLeftButtonRaisesClickedInLayoutUnits)
{
    MonthCalendar* cal = calendarOf(w->uo_month);
    QTableView* v = viewOf(cal);
    ASSERT_NE(v, nullptr);
    const QRect cell = v->visualRect(v->model()->index(3, 3));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    ASSERT_EQ(w->clicks.size(), 1u);
    const QPoint p = v->viewport()->mapTo(cal, cell.center());
    // Shift is held and the left button is already up when the event is raised, so the flags read
    // 4 for Shift with nothing added for the button.
    EXPECT_EQ(w->clicks[0].flags, 4);
    EXPECT_EQ(w->clicks[0].xpos, rt::pixelsToUnits(p.x(), rt::Axis::X));
    EXPECT_EQ(w->clicks[0].ypos, rt::pixelsToUnits(p.y(), rt::Axis::Y));
    // The right button raises nothing.
    QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(w->clicks.size(), 1u);
}

} // namespace
