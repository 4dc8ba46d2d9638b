/*
 * Pins down the date and time functions through tables of accepted and rejected text, calendar and
 * clock arithmetic, and a replaceable clock. Expected moments are mostly built with
 * rt::makeDateTime, so they carry UTC like the results they are compared with. The clock override
 * is global state, so the test that sets it does so through a scoped guard.
 */
#include "runtime/datetime.h"
#include "runtime/value.h"

#include <gtest/gtest.h>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Restores the real clock when the scope ends, even on an early return. It does not remember an
// earlier override, so an inner guard would also end an outer one.
struct ClockGuard {
    explicit ClockGuard(const QDateTime& at) { rt::setClockForTesting(at); }
    ~ClockGuard() { rt::setClockForTesting(std::nullopt); }
};
} // namespace

TEST(DateTime, ParseTable)
{
    struct Case { const char* text; QDate date; QTime time; };
    // An invalid QTime marks a row with a date only; the loop then skips the time and date-time
    // checks for it.
    const Case cases[] = {
        {"2024-03-05", QDate(2024, 3, 5), QTime()},
        {"2024/3/5", QDate(2024, 3, 5), QTime()},
        {"2024.03.05", QDate(2024, 3, 5), QTime()},
        {"20240305", QDate(2024, 3, 5), QTime()},
        {" 2024-12-31 ", QDate(2024, 12, 31), QTime()},
        {"2024-03-05 14:07", QDate(2024, 3, 5), QTime(14, 7)},
        {"2024-03-05 14:07:09", QDate(2024, 3, 5), QTime(14, 7, 9)},
        {"2024-03-05T14:07:09.250", QDate(2024, 3, 5), QTime(14, 7, 9, 250)},
        {"2024/3/5 2:07:09 pm", QDate(2024, 3, 5), QTime(14, 7, 9)},
        {"1900-01-01", QDate(1900, 1, 1), QTime()},
        {"2024-02-29", QDate(2024, 2, 29), QTime()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(rt::IsDate(u(c.text))) << c.text;
        EXPECT_EQ(rt::Date(u(c.text)), c.date) << c.text;
        if (c.time.isValid()) {
            EXPECT_EQ(rt::Time(u(c.text)), c.time) << c.text;
            EXPECT_EQ(rt::DateTime(u(c.text)), rt::makeDateTime(c.date, c.time)) << c.text;
        }
    }
    // A bad part rejects the whole text: 2023 has no 29 February, separators may not be mixed, and
    // a valid date does not rescue hour 25 or minute 61.
    for (const char* bad : {"", "abc", "2023-02-29", "2024-13-01", "2024-1-32", "24-01-01", "2024-01/01",
                            "2024-01-01x", "2024-01-01 25:00", "202401011", "2024-01-01 10:61"}) {
        EXPECT_FALSE(rt::IsDate(u(bad))) << bad;
        EXPECT_FALSE(rt::Date(u(bad)).isValid()) << bad;
    }
    struct TimeCase { const char* text; QTime time; };
    // Digits past the millisecond are cut, not rounded: .999999 gives 999 ms and stays within the
    // day. 12 am is hour 0, while 12:30 PM stays 12:30.
    const TimeCase times[] = {{"08:30", QTime(8, 30)}, {"8:30:15", QTime(8, 30, 15)},
                              {"23:59:59.999999", QTime(23, 59, 59, 999)}, {"12:00 am", QTime(0, 0)},
                              {"12:30 PM", QTime(12, 30)}};
    for (const auto& t : times) {
        EXPECT_TRUE(rt::IsTime(u(t.text))) << t.text;
        EXPECT_EQ(rt::Time(u(t.text)), t.time) << t.text;
    }
    // Minutes need two digits, an hour of 13 cannot take pm, and a seventh fraction digit is
    // refused although six are accepted.
    for (const char* bad : {"", "24:00", "10:5", "13:00 pm", "abc", "10:00:00.1234567"})
        EXPECT_FALSE(rt::IsTime(u(bad))) << bad;
}

TEST(DateTime, ArithmeticAndParts)
{
    EXPECT_EQ(rt::RelativeDate(QDate(2024, 2, 28), 1), QDate(2024, 2, 29));
    EXPECT_EQ(rt::RelativeDate(QDate(2024, 3, 1), -1), QDate(2024, 2, 29));
    // 2024 is a leap year, so 366 days lead from one 31 December to the next.
    EXPECT_EQ(rt::RelativeDate(QDate(2023, 12, 31), 366), QDate(2024, 12, 31));
    EXPECT_FALSE(rt::RelativeDate(QDate(), 1).isValid());
    // The result is the second date minus the first: 31 days of January plus 29 of February make
    // 60, and swapping the arguments flips the sign.
    EXPECT_EQ(rt::DaysAfter(QDate(2024, 1, 1), QDate(2024, 3, 1)), 60);
    EXPECT_EQ(rt::DaysAfter(QDate(2024, 3, 1), QDate(2024, 1, 1)), -60);
    EXPECT_EQ(rt::RelativeTime(QTime(10, 0), 90), QTime(10, 1, 30));
    EXPECT_EQ(rt::RelativeTime(QTime(23, 59), 120), QTime(23, 59, 59)); // no wrap into the next day
    // 30 - 60 seconds would be negative, so the result stops at midnight.
    EXPECT_EQ(rt::RelativeTime(QTime(0, 0, 30), -60), QTime(0, 0));
    EXPECT_EQ(rt::SecondsAfter(QTime(10, 0), QTime(9, 59)), -60);
    EXPECT_EQ(rt::SecondsAfter(rt::makeDateTime(QDate(2024, 1, 1), QTime(23, 0)),
                               rt::makeDateTime(QDate(2024, 1, 2), QTime(1, 0))),
              7200);
    // Wall clock: a day across a daylight-saving change is still 24 hours.
    EXPECT_EQ(rt::SecondsAfter(rt::DateTime(QDate(2024, 3, 30)), rt::DateTime(QDate(2024, 3, 31))), 86400);
    // With a date present the extra second carries over into the next day and month, unlike
    // RelativeTime, which stops at 23:59:59.
    EXPECT_EQ(rt::RelativeDateTime(rt::DateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), 1),
              rt::DateTime(QDate(2024, 2, 1)));

    const QDate d(2024, 7, 14);
    EXPECT_EQ(rt::Year(d), 2024);
    EXPECT_EQ(rt::Month(d), 7);
    EXPECT_EQ(rt::Day(d), 14);
    const QTime t(9, 8, 7);
    EXPECT_EQ(rt::Hour(t), 9);
    EXPECT_EQ(rt::Minute(t), 8);
    EXPECT_EQ(rt::Second(t), 7);

    struct DayCase { QDate d; int n; const char* name; };
    // Numbering runs from Sunday as 1 to Saturday as 7, whereas Qt's own dayOfWeek() starts with
    // Monday as 1. An invalid date gives 0 and an empty name.
    const DayCase days[] = {{QDate(2024, 7, 14), 1, "Sunday"}, {QDate(2024, 7, 15), 2, "Monday"},
                            {QDate(2024, 7, 20), 7, "Saturday"}, {QDate(2000, 1, 1), 7, "Saturday"}};
    for (const auto& c : days) {
        EXPECT_EQ(rt::DayNumber(c.d), c.n);
        EXPECT_EQ(rt::DayName(c.d), u(c.name));
    }
    EXPECT_EQ(rt::DayNumber(QDate()), 0);
    EXPECT_EQ(rt::DayName(QDate()), u(""));
}

TEST(DateTime, ClockOverride)
{
    {
        ClockGuard at(QDateTime(QDate(2023, 6, 1), QTime(8, 0, 5)));
        EXPECT_EQ(rt::Today(), QDate(2023, 6, 1));
        EXPECT_EQ(rt::Now(), rt::makeDateTime(QDate(2023, 6, 1), QTime(8, 0, 5)));
        EXPECT_EQ(rt::Now().timeSpec(), Qt::UTC); // wall-clock fields kept as they were given
    }
    // The guard's scope has closed, so this reads the real clock and holds on any day but the
    // overridden one.
    EXPECT_NE(rt::Today(), QDate(2023, 6, 1));
    EXPECT_TRUE(rt::Now().isValid());
    EXPECT_EQ(rt::DateTime(QDate(2024, 1, 2)), rt::makeDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(rt::Date(rt::DateTime(QDate(2024, 1, 2), QTime(5, 6))), QDate(2024, 1, 2));
    EXPECT_EQ(rt::Time(rt::DateTime(QDate(2024, 1, 2), QTime(5, 6))), QTime(5, 6));
}
