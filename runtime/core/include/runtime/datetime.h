#pragma once
// Date and time functions of the runtime. Dates and datetimes are wall-clock
// values (see makeDateTime in value.h): no time zone, no daylight saving.
// An invalid QDate / QTime / QDateTime stands for a null or failed value.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace rt {

QDate Today();
QDateTime Now();                       // wall clock, to the millisecond
// Freezes Today()/Now() at the given moment (its date and time fields);
// nullopt returns to the system clock.
void setClockForTesting(std::optional<QDateTime> at);
// Whether the clock is frozen (a database server then takes the frozen
// moment for its own clock as well).
bool clockFrozenForTesting();

// Text to dates: "yyyy-mm-dd", "yyyy/m/d", "yyyy.mm.dd", "yyyymmdd", each
// optionally followed by a time ("hh:mm[:ss[.ffffff]]", after a blank or 'T').
// Anything else, or a day that does not exist, gives an invalid date.
QDate Date(const QString& text);
QDate Date(const QDateTime& dt);
QDate Date(int year, int month, int day);
// Text to times: "hh:mm", "hh:mm:ss", "hh:mm:ss.ffffff", optionally with
// "am"/"pm"; a full datetime text gives its time part.
QTime Time(const QString& text);
QTime Time(const QDateTime& dt);
QTime Time(int hour, int minute, int second = 0);
QDateTime DateTime(const QDate& d, const QTime& t = QTime(0, 0));
QDateTime DateTime(const QString& text); // a date text with or without its time

// The digits a clerk types one after another into a date field: eight in a
// row are a whole date, whichever part of the field the typing began in.
// `order` names the parts as the field shows them ("yyyyMMdd", "ddMMyyyy").
class TypedDateDigits {
public:
    // One key (its Qt::Key, text and modifiers). A digit goes on the run
    // (the eighth gives the date when it is a real one), a modifier key
    // alone changes nothing, any other key starts anew.
    std::optional<QDate> key(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers, const QString& order);
    void clear() { m_run.clear(); }

private:
    QString m_run;
};

// Parses a date text with an optional time part; hasTime tells whether it had one.
std::optional<QDateTime> parseDateTimeText(const QString& text, bool* hasTime = nullptr);
std::optional<QTime> parseTimeText(const QString& text);

QDate RelativeDate(const QDate& d, int days);
// Seconds after (or before) a time within the same day: the result stops at
// 00:00:00 and 23:59:59 rather than wrapping.
QTime RelativeTime(const QTime& t, int seconds);
QDateTime RelativeDateTime(const QDateTime& dt, std::int64_t seconds);
std::int64_t DaysAfter(const QDate& from, const QDate& to);       // to - from; 0 if either is invalid
std::int64_t SecondsAfter(const QTime& from, const QTime& to);
std::int64_t SecondsAfter(const QDateTime& from, const QDateTime& to);

int Year(const QDate& d);
int Month(const QDate& d);
int Day(const QDate& d);
int Hour(const QTime& t);
int Minute(const QTime& t);
int Second(const QTime& t);
int DayNumber(const QDate& d);         // Sunday = 1 ... Saturday = 7; 0 if invalid
QString DayName(const QDate& d);       // "Sunday" ... "Saturday"; "" if invalid

bool IsDate(const QString& text);
bool IsTime(const QString& text);

} // namespace rt
