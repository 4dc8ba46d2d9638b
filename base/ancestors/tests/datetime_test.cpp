// The date-time picker: the control a list's query area places, the
// driver that works a picker window, and what gf_getdate reads of them.
#include "base/global_functions.h"
#include "base/uo_comctl_datetime.h"
#include "base/w_master.h"
#include "window_fixture.h"
#include "realinput.h"

#include "runtime/ui/testing.h"
#include "runtime/value.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTest>
#include <QLabel>
#include <QWidget>

namespace {

using base::nvo_comctl_datetime;
using base::uo_comctl_datetime;

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return rt::makeDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A list's query area: the first and last day of the period.
class w_period : public base::w_master {
public:
    w_period() : base::w_master(QStringLiteral("w_period"))
    {
        uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
        uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
        uo_2->Move(600, 0);
    }
    uo_comctl_datetime* uo_1;
    uo_comctl_datetime* uo_2;
};

QDateTimeEdit* editorOf(std::int32_t hwnd)
{
    QWidget* w = base::win::widgetOf(hwnd);
    return w ? w->findChild<QDateTimeEdit*>() : nullptr;
}

class Picker : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_period>(QStringLiteral("w_period"));
        rt::setClockForTesting(at(2024, 3, 5, 8, 9, 10, 500));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_period"), nullptr, &opened), 1);
        w = static_cast<w_period*>(opened);
    }
    w_period* w = nullptr;
};

TEST_F(Picker, UntouchedHostShowsTheMomentItWasMadeAndGfGetdateReadsIt)
{
    EXPECT_EQ(w->uo_1->of_getdatetime(), at(2024, 3, 5, 8, 9, 10));
    EXPECT_EQ(base::gf_getdate(w->uo_1), QStringLiteral("2024-03-05"));
    // Through the driver the host hands out: the same window.
    nvo_comctl_datetime driver;
    w->uo_2->of_getobject(driver);
    EXPECT_EQ(driver.of_gethandle(), base::win::handleOf(w->uo_2));
    EXPECT_TRUE(driver.of_setdatetime(at(2024, 2, 29)));
    EXPECT_EQ(base::gf_getdate(w->uo_2), QStringLiteral("2024-02-29"));
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("2024-02-29"));
    EXPECT_EQ(base::gf_getdate(w->uo_1), QStringLiteral("2024-03-05"));
}

TEST_F(Picker, UnboundDriverAnswersItsMissingWindowResults)
{
    nvo_comctl_datetime driver;
    QDateTime lo = at(2000, 1, 1), hi = at(2000, 1, 2);
    EXPECT_FALSE(driver.of_getdatetime().isValid());
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("1900-01-01"));
    EXPECT_EQ(driver.of_gethandle(), -1);
    EXPECT_TRUE(driver.of_destroy());
    EXPECT_FALSE(driver.of_setdatetime(at(2020, 1, 1)));
    EXPECT_FALSE(driver.of_setformat(QStringLiteral("yyyy")));
    EXPECT_FALSE(driver.of_setrange(QDateTime(), QDateTime()));
    EXPECT_EQ(driver.of_getrange(lo, hi), -1);
    EXPECT_FALSE(lo.isValid());
    EXPECT_FALSE(hi.isValid());
    EXPECT_EQ(driver.of_getmcolor(nvo_comctl_datetime::mcsc_text), -1);
    EXPECT_FALSE(driver.of_setmcolor(nvo_comctl_datetime::mcsc_text, 255));
}

TEST_F(Picker, SetAndReadBackKeepsWholeSecondsAndNullIsRefusedWithoutCheckBox)
{
    EXPECT_TRUE(w->uo_1->of_setdatetime(at(2019, 12, 24, 10, 11, 12, 750)));
    EXPECT_EQ(w->uo_1->of_getdatetime(), at(2019, 12, 24, 10, 11, 12));
    base::systemtime st;
    st.wdayoftheweek = 5;
    st.wmilliseconds = 9;
    w->uo_1->iuodatetime.of_getsystemtime(at(2019, 12, 24, 10, 11, 12, 750), st);
    EXPECT_EQ(st.wyear, 2019);
    EXPECT_EQ(st.wmonth, 12);
    EXPECT_EQ(st.wday, 24);
    EXPECT_EQ(st.whour, 10);
    EXPECT_EQ(st.wminute, 11);
    EXPECT_EQ(st.wsecond, 12);
    EXPECT_EQ(st.wdayoftheweek, 0);
    EXPECT_EQ(st.wmilliseconds, 0);

    // The host's picker has no check box: null is refused, the date stays.
    EXPECT_FALSE(w->uo_1->of_setdatetime(QDateTime()));
    EXPECT_EQ(w->uo_1->of_getdatetime(), at(2019, 12, 24, 10, 11, 12));
}

TEST_F(Picker, RangeFlagsFollowTheBoundsGiven)
{
    nvo_comctl_datetime& d = w->uo_1->iuodatetime;
    QDateTime lo, hi;
    EXPECT_EQ(d.of_getrange(lo, hi), 0); // no limits yet
    EXPECT_FALSE(lo.isValid());
    EXPECT_FALSE(hi.isValid());

    struct Case {
        QDateTime min, max;
        int flags;
    } cases[] = {{QDateTime(), at(2024, 12, 31, 23, 59, 59), 2},
                 {at(2024, 1, 1), QDateTime(), 1},
                 {at(2024, 1, 1), at(2024, 12, 31), 3},
                 {QDateTime(), QDateTime(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(d.of_setrange(c.min, c.max));
        EXPECT_EQ(d.of_getrange(lo, hi), c.flags);
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
    }

    // Within limits a date outside them is refused and the shown one stays.
    ASSERT_TRUE(d.of_setrange(at(2024, 1, 1), at(2024, 12, 31)));
    ASSERT_TRUE(d.of_setdatetime(at(2024, 6, 1)));
    EXPECT_FALSE(d.of_setdatetime(at(2025, 1, 1)));
    EXPECT_EQ(d.of_getdatetime(), at(2024, 6, 1));
    // A minimum after the maximum is refused; the limits stay.
    EXPECT_FALSE(d.of_setrange(at(2024, 12, 31), at(2024, 1, 1)));
    EXPECT_EQ(d.of_getrange(lo, hi), 3);
}

TEST_F(Picker, BindingIgnoresDeadHandlesAndReplacesALiveWindow)
{
    nvo_comctl_datetime driver;
    const std::int32_t parent = base::win::handleOf(static_cast<rt::Window*>(w));
    const std::int32_t first = driver.of_create(parent, 0, 10, 10, 120, 24);
    ASSERT_NE(first, 0);
    EXPECT_EQ(driver.of_gethandle(), first);
    // Bound already: no second window.
    EXPECT_EQ(driver.of_create(parent, 0, 10, 40, 120, 24), first);
    EXPECT_EQ(w->client()->findChildren<QDateTimeEdit*>().size(), 3); // uo_1, uo_2 and this one

    driver.of_sethandle(123456); // names no window
    EXPECT_EQ(driver.of_gethandle(), first);
    driver.of_sethandle(first); // the bound one again: kept
    EXPECT_TRUE(base::win::IsWindow(first));

    const std::int32_t host = base::win::handleOf(w->uo_2);
    driver.of_sethandle(host);
    EXPECT_EQ(driver.of_gethandle(), host);
    EXPECT_FALSE(base::win::IsWindow(first)); // the old window was destroyed

    // Destroyed: the driver behaves as unbound, and can be bound again.
    nvo_comctl_datetime own;
    const std::int32_t made = own.of_create(parent, 0, 0, 60, 120, 24);
    EXPECT_TRUE(own.of_destroy());
    EXPECT_FALSE(base::win::IsWindow(made));
    EXPECT_EQ(own.of_gethandle(), -1);
    EXPECT_FALSE(own.of_getdatetime().isValid());
    EXPECT_NE(own.of_create(parent, 0, 0, 60, 120, 24), 0);
    EXPECT_TRUE(own.of_getdatetime().isValid());
}

TEST_F(Picker, PickerWithCheckBoxCanBeClearedAndGfGetdateThenReadsNoDate)
{
    nvo_comctl_datetime driver;
    const std::int32_t h = driver.of_create(base::win::handleOf(static_cast<rt::Window*>(w)),
                                            nvo_comctl_datetime::dts_shownone, 0, 0, 140, 24);
    ASSERT_NE(h, 0);
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("2024-03-05"));
    EXPECT_TRUE(driver.of_setdatetime(QDateTime()));
    EXPECT_FALSE(driver.of_getdatetime().isValid());
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("1900-01-01"));
    // The clerk ticks the box again.
    base::win::widgetOf(h)->findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("2024-03-05"));
    // Setting a date ticks it as well.
    driver.of_setdatetime(QDateTime());
    EXPECT_TRUE(driver.of_setdatetime(at(2023, 7, 1)));
    EXPECT_EQ(base::gf_getdate(&driver), QStringLiteral("2023-07-01"));
}

TEST_F(Picker, FormatInThePickersSyntaxShowsTheDate)
{
    ASSERT_TRUE(w->uo_1->of_setdatetime(at(2019, 12, 4, 15, 7, 9)));
    QDateTimeEdit* e = editorOf(base::win::handleOf(w->uo_1));
    ASSERT_NE(e, nullptr);
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {
        {"yyyy-MM-dd", "2019-12-04"},
        {"yyyy'年'M'月'd'日'", "2019年12月4日"},
        {"'Day' dd, HH:mm:ss", "Day 04, 15:07:09"},
        {"yy/MM/dd H:mm", "19/12/04 15:07"},
        {"'It''s' d", "It's 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_TRUE(w->uo_1->of_setformat(QString::fromUtf8(c.format)));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    }
    const QString custom = e->displayFormat();
    EXPECT_TRUE(w->uo_1->of_setformat(QString())); // back to the style's format
    EXPECT_NE(e->displayFormat(), custom);
    EXPECT_EQ(w->uo_1->of_getdatetime(), at(2019, 12, 4, 15, 7, 9));
}

TEST_F(Picker, CalendarColoursReportSuccessEvenWhenThePreviousColourWasBlack)
{
    nvo_comctl_datetime& d = w->uo_1->iuodatetime;
    EXPECT_EQ(d.of_getmcolor(nvo_comctl_datetime::mcsc_text), 0); // black text
    EXPECT_TRUE(d.of_setmcolor(nvo_comctl_datetime::mcsc_text, 0x0000FF));
    EXPECT_EQ(d.of_getmcolor(nvo_comctl_datetime::mcsc_text), 0x0000FF);
    EXPECT_TRUE(d.of_setmcolor(nvo_comctl_datetime::mcsc_titlebk, 0));
    EXPECT_EQ(d.of_getmcolor(nvo_comctl_datetime::mcsc_titlebk), 0);
    // An index the calendar does not have.
    EXPECT_FALSE(d.of_setmcolor(9, 0x00FF00));
    EXPECT_EQ(d.of_getmcolor(9), -1);
}

// Digits typed while the calendar is open leave the calendar as it was: no
// date line of the calendar's own pops up over it, and Return still takes
// the day the calendar shows.
TEST_F(Picker, DigitsTypedIntoTheOpenCalendarOpenNoDateLineOverIt)
{
    ASSERT_TRUE(w->uo_1->of_setdatetime(at(2024, 3, 5)));
    QDateTimeEdit* e = editorOf(base::win::handleOf(w->uo_1));
    ASSERT_NE(e, nullptr);
    realinput::settle();
    realinput::click(e, QPoint(e->width() - 6, e->height() / 2));
    realinput::settle();
    QCalendarWidget* calendar = e->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(realinput::type(QStringLiteral("2")));
    realinput::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), popup);
    EXPECT_TRUE(calendar->isVisible());
    for (const QLabel* label : calendar->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->window() != calendar->window())
            << label->text().toStdString();
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(w->uo_1->of_getdatetime().date(), QDate(2024, 3, 5));
}

} // namespace

// A click on a field of the date marks it, and the digits typed next make
// up the whole date as typed, whichever field was marked.
TEST_F(Picker, DigitsTypedAfterAClickMakeUpTheWholeDate)
{
    ASSERT_TRUE(w->uo_1->of_setdatetime(at(2024, 3, 5)));
    QDateTimeEdit* e = editorOf(base::win::handleOf(w->uo_1));
    ASSERT_NE(e, nullptr);
    realinput::settle();
    e->window()->activateWindow();
    realinput::settle();
    // The year, then the month field ("2024-03-05": the month stands after the first dash).
    realinput::click(e, QPoint(4, e->height() / 2));
    ASSERT_TRUE(realinput::type(QStringLiteral("20251120")));
    realinput::settle();
    EXPECT_EQ(w->uo_1->of_getdatetime().date(), QDate(2025, 11, 20)) << e->text().toStdString();
    const int month = e->fontMetrics().horizontalAdvance(QStringLiteral("2025-1"));
    realinput::click(e, QPoint(month, e->height() / 2));
    ASSERT_EQ(e->currentSection(), QDateTimeEdit::MonthSection);
    ASSERT_TRUE(realinput::type(QStringLiteral("20250207")));
    realinput::settle();
    EXPECT_EQ(w->uo_1->of_getdatetime().date(), QDate(2025, 2, 7)) << e->text().toStdString();
}

// Tab and Shift+Tab leave a picker for the window's next and previous
// field, whichever of the date's fields holds the cursor, instead of going
// through the date's fields; the frame round the date, which hands the
// focus to it, does not hold Shift+Tab in the picker.
TEST_F(Picker, TabAndShiftTabLeaveThePickerForTheNextAndPreviousField)
{
    QDateTimeEdit* first = editorOf(base::win::handleOf(w->uo_1));
    QDateTimeEdit* second = editorOf(base::win::handleOf(w->uo_2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    realinput::settle();
    first->window()->activateWindow();
    realinput::settle();
    ASSERT_TRUE(w->uo_1->of_setdatetime(at(2026, 12, 31)));
    const int month = first->fontMetrics().horizontalAdvance(QStringLiteral("2026-1"));
    realinput::click(first, QPoint(month, first->height() / 2));
    ASSERT_EQ(realinput::focused(), first);
    ASSERT_EQ(first->currentSection(), QDateTimeEdit::MonthSection);
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_EQ(realinput::focused(), second);
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
    realinput::settle();
    EXPECT_EQ(realinput::focused(), first);
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
    realinput::settle();
    EXPECT_EQ(realinput::focused(), second) << "round the window";
    EXPECT_EQ(w->uo_1->of_getdatetime(), at(2026, 12, 31));
}

// A whole date typed after a click is the date typed, wherever the click
// went (the year, the month, the day), also into another year; fewer
// digits are no date: refused as the clerk leaves, the date held kept.
TEST_F(Picker, AWholeDateTypedAfterAClickIsTheDateTyped)
{
    QDateTimeEdit* e = editorOf(base::win::handleOf(w->uo_1));
    ASSERT_NE(e, nullptr);
    realinput::settle();
    e->window()->activateWindow();
    realinput::settle();
    const int month = e->fontMetrics().horizontalAdvance(QStringLiteral("2026-1"));
    const int day = e->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-3"));
    struct Case {
        const char* where;
        int x;
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {"year", 4, "20270105", QDate(2027, 1, 5)},   {"month", month, "20270105", QDate(2027, 1, 5)},
        {"day", day, "20261130", QDate(2026, 11, 30)}, {"year", 4, "2027", QDate()},
        {"month", month, "0207", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.typed);
        ASSERT_TRUE(w->uo_1->of_setdatetime(at(2026, 12, 31)));
        rt::testing::clearMessages();
        realinput::click(e, QPoint(c.x, e->height() / 2));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        if (!c.expected.isValid()) // told once the keys stop
            EXPECT_TRUE(QTest::qWaitFor([] { return !rt::testing::shownMessages().empty(); }, 5000));
        realinput::settle();
        const QDate held = c.expected.isValid() ? c.expected : QDate(2026, 12, 31);
        EXPECT_EQ(w->uo_1->of_getdatetime().date(), held) << e->text().toStdString();
        EXPECT_EQ(base::gf_getdate(w->uo_1), held.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(rt::testing::shownMessages().size(), c.expected.isValid() ? 0u : 1u);
        if (!c.expected.isValid()) {
            EXPECT_EQ(e->text(), QString::fromLatin1(c.typed)) << "the text refused stays as typed";
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        }
    }
}
