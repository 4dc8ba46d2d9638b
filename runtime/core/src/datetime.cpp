/*
 * Reads dates and times from text and does calendar arithmetic on Qt's date types in a way that
 * tolerates invalid input. parseDateTimeText trims the text, lets parseDatePart advance a position
 * through it, and hands what is left to parseTimePart; the text forms of Date, Time and DateTime,
 * and IsDate and IsTime, are thin wrappers over these parsers. A failed parse travels as an empty
 * optional and turns into an invalid Qt value at the outer layer. Now and Today share one global
 * clock that can be frozen.
 */
#include "runtime/datetime.h"

#include "runtime/value.h"

#include <algorithm>

namespace rt {

namespace {
// Empty means that Now reads the system clock. It is a plain global without a lock, so set it
// before other threads ask for the time.
std::optional<QDateTime> g_clock;

// Reads minDigits to maxDigits ASCII digits at pos; false when too few.
bool readNumber(const QString& s, int& pos, int minDigits, int maxDigits, int& out)
{
    // pos and out change even when the result is false, so callers give up at once. Digits past
    // maxDigits stay unread for the caller to deal with.
    int n = 0;
    int v = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= u'0' && s[pos] <= u'9') {
        v = v * 10 + (s[pos].unicode() - u'0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= minDigits;
}

std::optional<QDate> parseDatePart(const QString& s, int& pos)
{
    const int start = pos;
    int y = 0, m = 0, d = 0;
    if (!readNumber(s, pos, 4, 8, y))
        return std::nullopt;
    const int len = pos - start;
    // 20240315 splits into day 15, month 3 and year 2024. y is divided last because day and month
    // are still taken from it. Runs of five to seven digits are refused below.
    if (len == 8) {
        // yyyymmdd
        d = y % 100;
        m = (y / 100) % 100;
        y /= 10000;
    } else if (len == 4) {
        if (pos >= s.size())
            return std::nullopt;
        // The second separator must equal the first: 2024.3.5 is read, 2024-3/5 is refused.
        const QChar sep = s[pos];
        if (sep != u'-' && sep != u'/' && sep != u'.')
            return std::nullopt;
        ++pos;
        if (!readNumber(s, pos, 1, 2, m))
            return std::nullopt;
        if (pos >= s.size() || s[pos] != sep)
            return std::nullopt;
        ++pos;
        if (!readNumber(s, pos, 1, 2, d))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The digits may still name no real day, such as 30 February; QDate decides that.
    QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Parses a time at pos up to the end of the text.
std::optional<QTime> parseTimePart(const QString& s, int pos)
{
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (!readNumber(s, pos, 1, 2, h))
        return std::nullopt;
    if (pos >= s.size() || s[pos] != u':')
        return std::nullopt;
    ++pos;
    // Minutes and seconds need exactly two digits, so 9:05 is read and 9:5 is refused.
    if (!readNumber(s, pos, 2, 2, mi))
        return std::nullopt;
    if (pos < s.size() && s[pos] == u':') {
        ++pos;
        if (!readNumber(s, pos, 2, 2, sec))
            return std::nullopt;
        if (pos < s.size() && s[pos] == u'.') {
            ++pos;
            // Digits beyond the third are counted but not stored. ".25" gives frac 25 and is
            // scaled to 250 ms, ".123456" gives 123, and seven digits are refused.
            int digits = 0;
            int frac = 0;
            while (pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9') {
                if (digits < 3)
                    frac = frac * 10 + (s[pos].unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits == 0 || digits > 6)
                return std::nullopt;
            for (int k = digits; k < 3; ++k)
                frac *= 10;
            ms = frac; // places beyond the millisecond are dropped
        }
    }
    while (pos < s.size() && s[pos] == u' ')
        ++pos;
    // The space before am or pm is optional. The range check comes before the shift, so 13:00 pm
    // is refused; 12 am becomes hour 0 and 12 pm stays 12.
    if (pos < s.size()) {
        const QString rest = s.mid(pos).toLower();
        if (rest != u"am" && rest != u"pm")
            return std::nullopt;
        if (h < 1 || h > 12)
            return std::nullopt;
        if (rest == u"pm" && h != 12)
            h += 12;
        else if (rest == u"am" && h == 12)
            h = 0;
    }
    // Values such as 25:00 or 10:75 get through the digit checks and are stopped here.
    QTime t(h, mi, sec, ms);
    if (!t.isValid())
        return std::nullopt;
    return t;
}
} // namespace

QDateTime Now()
{
    if (g_clock)
        return *g_clock;
    const QDateTime local = QDateTime::currentDateTime();
    return makeDateTime(local.date(), local.time());
}

QDate Today() { return Now().date(); }

void setClockForTesting(std::optional<QDateTime> at)
{
    // An invalid date-time unfreezes the clock just as an empty optional does.
    if (at && at->isValid())
        g_clock = makeDateTime(at->date(), at->time());
    else
        g_clock.reset();
}

bool clockFrozenForTesting() { return g_clock.has_value(); }

std::optional<QDateTime> parseDateTimeText(const QString& text, bool* hasTime)
{
    const QString s = text.trimmed();
    int pos = 0;
    auto d = parseDatePart(s, pos);
    if (!d)
        return std::nullopt;
    // hasTime is left untouched when the date fails, and turns true once the time has parsed too.
    if (hasTime)
        *hasTime = false;
    if (pos == s.size())
        return makeDateTime(*d, QTime(0, 0));
    if (s[pos] != u' ' && s[pos] != u'T')
        return std::nullopt;
    while (pos < s.size() && (s[pos] == u' ' || s[pos] == u'T'))
        ++pos;
    auto t = parseTimePart(s, pos);
    if (!t)
        return std::nullopt;
    if (hasTime)
        *hasTime = true;
    return makeDateTime(*d, *t);
}

std::optional<QTime> parseTimeText(const QString& text)
{
    const QString s = text.trimmed();
    if (auto t = parseTimePart(s, 0))
        return t;
    // A date without a time is refused here instead of being read as midnight.
    bool hasTime = false;
    if (auto dt = parseDateTimeText(s, &hasTime); dt && hasTime)
        return dt->time();
    return std::nullopt;
}

QDate Date(const QString& text)
{
    if (auto dt = parseDateTimeText(text))
        return dt->date();
    return QDate();
}

QDate Date(const QDateTime& dt) { return dt.isValid() ? dt.date() : QDate(); }
QDate Date(int year, int month, int day) { return QDate(year, month, day); }

QTime Time(const QString& text)
{
    if (auto t = parseTimeText(text))
        return *t;
    return QTime();
}

QTime Time(const QDateTime& dt) { return dt.isValid() ? dt.time() : QTime(); }
QTime Time(int hour, int minute, int second) { return QTime(hour, minute, second); }

QDateTime DateTime(const QDate& d, const QTime& t)
{
    if (!d.isValid())
        return QDateTime();
    // A missing time counts as midnight, but a missing date makes the whole value invalid.
    return makeDateTime(d, t.isValid() ? t : QTime(0, 0));
}

QDateTime DateTime(const QString& text)
{
    if (auto dt = parseDateTimeText(text))
        return *dt;
    return QDateTime();
}

QDate RelativeDate(const QDate& d, int days) { return d.isValid() ? d.addDays(days) : QDate(); }

QTime RelativeTime(const QTime& t, int seconds)
{
    if (!t.isValid())
        return QTime();
    // Computed in 64 bits because seconds * 1000 can overflow an int. The result stays within the
    // day: 23:00 plus 7200 seconds gives 23:59:59, and going below midnight gives 00:00.
    const std::int64_t ms = std::int64_t(t.msecsSinceStartOfDay()) + std::int64_t(seconds) * 1000;
    if (ms < 0)
        return QTime(0, 0);
    if (ms >= 86400LL * 1000)
        return QTime(23, 59, 59);
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime RelativeDateTime(const QDateTime& dt, std::int64_t seconds)
{
    return dt.isValid() ? dt.addSecs(seconds) : QDateTime();
}

std::int64_t DaysAfter(const QDate& from, const QDate& to)
{
    // An invalid end gives 0, the same answer as for two equal dates.
    if (!from.isValid() || !to.isValid())
        return 0;
    return from.daysTo(to);
}

std::int64_t SecondsAfter(const QTime& from, const QTime& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return from.secsTo(to);
}

std::int64_t SecondsAfter(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return from.secsTo(to);
}

int Year(const QDate& d) { return d.isValid() ? d.year() : 0; }
int Month(const QDate& d) { return d.isValid() ? d.month() : 0; }
int Day(const QDate& d) { return d.isValid() ? d.day() : 0; }
int Hour(const QTime& t) { return t.isValid() ? t.hour() : 0; }
int Minute(const QTime& t) { return t.isValid() ? t.minute() : 0; }
int Second(const QTime& t) { return t.isValid() ? t.second() : 0; }

int DayNumber(const QDate& d)
{
    if (!d.isValid())
        return 0;
    // Sunday gives 7 % 7 + 1 = 1 and Saturday gives 7. That leaves 0 for an invalid date, which
    // DayName turns into an empty name.
    return d.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

QString DayName(const QDate& d)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    const int n = DayNumber(d);
    return n ? QString::fromLatin1(names[n - 1]) : QString();
}

bool IsDate(const QString& text) { return parseDateTimeText(text).has_value(); }
bool IsTime(const QString& text) { return parseTimeText(text).has_value(); }

std::optional<QDate> TypedDateDigits::key(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers,
                                          const QString& order)
{
    if (text.size() != 1 || !text[0].isDigit() || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // Pressing a modifier key by itself keeps the digits typed so far; any other key that
        // lands here, Ctrl with a digit included, starts the run over.
        if (qtKey != Qt::Key_Shift && qtKey != Qt::Key_Control && qtKey != Qt::Key_Alt && qtKey != Qt::Key_Meta)
            m_run.clear();
        return std::nullopt;
    }
    m_run += text;
    if (m_run.size() < 8)
        return std::nullopt;
    // With the order ddMMyyyy the run 15032024 is 15 March 2024. The run is cleared whether or not
    // it is a date, so the ninth digit begins a new one.
    const QDate d = QDate::fromString(m_run.right(8), order);
    m_run.clear();
    if (order.size() != 8 || !d.isValid())
        return std::nullopt;
    return d;
}

} // namespace rt
