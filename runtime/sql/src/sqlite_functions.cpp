// The Transact-SQL functions the program's SQL calls, registered on every
// SQLite connection so that the same statement text runs on both; and exact
// decimal replacements for sum(), total(), avg() and round().
#include "sqlite_backend.h"

#include "runtime/datetime.h"
#include "runtime/gbk.h"

#include <QRegularExpression>
#include <QUuid>
#include <cmath>
#include <new>

namespace rt::sql {

namespace {

// ---- argument and result helpers ----------------------------------------------

QString textOf(sqlite3_value* v)
{
    // The byte length is passed along, so text with an embedded zero character is read whole. A
    // number arrives here in the text form SQLite gives it.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// Hands text to SQLite as UTF-8. SQLITE_TRANSIENT makes SQLite take its own copy, which is needed
// because the byte array dies when this function returns.
void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text64(ctx, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The flag integral is a permission, not a promise: the value leaves as an integer only if it is
// also whole and fits 64 bits. With the flag set, 3.0 gives the integer 3 and 3.5 gives a double;
// a whole value past INT64_MAX gives a double too.
void resultDecimal(sqlite3_context* ctx, const Decimal& d, bool integral)
{
    // Tested first, so that the mantissa of an overflowed value is never used as a result.
    if (d.overflowed()) {
        sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type numeric.", -1);
        return;
    }
    const __int128 m = d.truncate(0).mantissa();
    if (integral && d.truncate(0) == d && m >= INT64_MIN && m <= INT64_MAX)
        sqlite3_result_int64(ctx, std::int64_t(m));
    else
        sqlite3_result_double(ctx, d.toDouble());
}

// Gives the usual SQL rule that a NULL argument makes the result NULL. Callers run it before they
// read any argument; those that allow a NULL in a later position pass a smaller count.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

const char* kDateError = "Conversion failed when converting date and/or time from character string.";

// A date argument: stored text, or a number of days since 1900-01-01 as the
// server reads numbers as datetimes.
bool dateOf(sqlite3_value* v, QDate& d, QTime& t, bool& hasTime)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        return detail::parseDateTimeUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v),
                                         d, t, hasTime);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        // Rounding down rather than toward zero keeps the time part positive before 1900: -0.25
        // splits into day -1 and 0.75 of a day, which is 1899-12-31 18:00. In the same way 1.5 is
        // 1900-01-02 12:00.
        const double whole = std::floor(days);
        d = QDate(1900, 1, 1).addDays(qint64(whole));
        t = QTime::fromMSecsSinceStartOfDay(int(std::llround((days - whole) * 86400000.0)) % 86400000);
        // A whole number of days counts as a date without a time, like date-only text.
        hasTime = days != whole;
        return d.isValid();
    }
    // NULL and blobs are no dates. Most callers turn this false into the conversion error.
    default:
        return false;
    }
}

QString dateTimeString(const QDate& d, const QTime& t)
{
    char buf[40];
    // The format helpers return how many characters they wrote; that count places the blank and
    // the time, and gives the final length, so no terminating zero is relied on.
    int n = detail::formatDate(buf, d);
    buf[n++] = ' ';
    n += detail::formatTime(buf + n, t);
    return QString::fromLatin1(buf, n);
}

QString dateString(const QDate& d)
{
    char buf[24];
    return QString::fromLatin1(buf, detail::formatDate(buf, d));
}

// Decimal value of a numeric argument (text parsed exactly).
std::optional<Decimal> decimalOf(sqlite3_value* v)
{
    // NULL and blobs have no decimal value, and neither has text the parser refuses. The callers
    // must test the optional before using it.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Decimal(std::int64_t(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return detail::decimalFromReal(sqlite3_value_double(v));
    case SQLITE_TEXT: return Decimal::parse(textOf(v));
    default: return std::nullopt;
    }
}

// ---- date parts --------------------------------------------------------------------

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Bad };

// The date part arrives as ordinary text, so case and outer blanks are ignored. "m" is the month
// and "n" the minute. An unknown name gives Bad, which the callers report before they compute
// anything.
Part partOf(sqlite3_value* v)
{
    const QString p = textOf(v).trimmed().toLower();
    if (p == u"year" || p == u"yy" || p == u"yyyy") return Part::Year;
    if (p == u"quarter" || p == u"qq" || p == u"q") return Part::Quarter;
    if (p == u"month" || p == u"mm" || p == u"m") return Part::Month;
    if (p == u"dayofyear" || p == u"dy" || p == u"y") return Part::DayOfYear;
    if (p == u"day" || p == u"dd" || p == u"d") return Part::Day;
    if (p == u"week" || p == u"wk" || p == u"ww") return Part::Week;
    if (p == u"weekday" || p == u"dw" || p == u"w") return Part::Weekday;
    if (p == u"hour" || p == u"hh") return Part::Hour;
    if (p == u"minute" || p == u"mi" || p == u"n") return Part::Minute;
    if (p == u"second" || p == u"ss" || p == u"s") return Part::Second;
    if (p == u"millisecond" || p == u"ms") return Part::Millisecond;
    return Part::Bad;
}

// Day numbers with weeks starting on Sunday (the server's default DATEFIRST 7):
// a Julian day number is 0 on a Monday, so Sunday + 1 is a multiple of 7.
qint64 sundayWeek(const QDate& d)
{
    // The added 1 moves the step from Monday to Sunday: a Saturday with day number 5 gives 6 / 7 =
    // 0, and the Sunday after it gives 7 / 7 = 1.
    const qint64 jd = d.toJulianDay() + 1;
    // C++ division drops toward zero, so negative numbers need their own formula to round down: -1
    // and -7 both give -1, and -8 gives -2. Otherwise the weeks on both sides of zero would share
    // one number.
    return jd >= 0 ? jd / 7 : -((-jd + 6) / 7);
}

// Counts the boundaries crossed between the two dates, not the full units elapsed. Each unit is
// turned into a running number for both dates and the numbers are subtracted, so the result is
// negative when the second date is earlier.
void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(argv[0]);
    QDate da, db;
    QTime ta, tb;
    bool ha = false, hb = false;
    if (part == Part::Bad)
        return sqlite3_result_error(ctx, "datediff: unknown date part", -1);
    if (!dateOf(argv[1], da, ta, ha) || !dateOf(argv[2], db, tb, hb))
        return sqlite3_result_error(ctx, kDateError, -1);
    const qint64 days = da.daysTo(db);
    qint64 r = 0;
    switch (part) {
    // From 2023-12-31 to 2024-01-01 is one year by this count, though only one day has passed.
    case Part::Year: r = db.year() - da.year(); break;
    // Quarters are numbered through the years as year * 4 plus 0 to 3, so the last quarter of one
    // year and the first of the next differ by 1.
    case Part::Quarter: r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Part::Month: r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = days; break;
    case Part::Week: r = sundayWeek(db) - sundayWeek(da); break;
    // Only the hour fields count: 10:59 to 11:00 is 1 hour, and 10:00 to 10:59 is 0.
    case Part::Hour: r = days * 24 + (tb.hour() - ta.hour()); break;
    case Part::Minute: r = (days * 24 + (tb.hour() - ta.hour())) * 60 + (tb.minute() - ta.minute()); break;
    case Part::Second:
        // Each time is cut to whole seconds before the subtraction, so that a second boundary
        // counts even if only milliseconds lie between the two.
        r = days * 86400 + (tb.msecsSinceStartOfDay() / 1000 - ta.msecsSinceStartOfDay() / 1000);
        break;
    case Part::Millisecond: r = days * 86400000 + (tb.msecsSinceStartOfDay() - ta.msecsSinceStartOfDay()); break;
    case Part::Bad: break;
    }
    sqlite3_result_int64(ctx, r);
}

// The result is text, as the dates are stored. Its form depends on the unit and on the form of the
// input, so that later text comparisons still work.
void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(argv[0]);
    if (part == Part::Bad)
        return sqlite3_result_error(ctx, "dateadd: unknown date part", -1);
    const auto n = decimalOf(argv[1]);
    if (!n)
        return sqlite3_result_error(ctx, "dateadd: the number is not numeric", -1);
    const qint64 k = n->toLong(); // the server drops the fraction
    QDate d;
    QTime t;
    bool hasTime = false;
    if (!dateOf(argv[2], d, t, hasTime))
        return sqlite3_result_error(ctx, kDateError, -1);
    QDateTime dt = makeDateTime(d, t);
    // Cleared by the units below a day. Date-only text plus 1 day stays a date, while the same
    // text plus 1 hour gets a time. A date given as a number is always answered with a time.
    bool dateLevel = true;
    switch (part) {
    case Part::Year: dt = dt.addYears(int(k)); break;
    case Part::Quarter: dt = dt.addMonths(int(k * 3)); break;
    // Qt keeps the day inside the target month: January 31 plus one month is the last day of
    // February. The year and quarter steps behave the same way.
    case Part::Month: dt = dt.addMonths(int(k)); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: dt = dt.addDays(k); break;
    case Part::Week: dt = dt.addDays(k * 7); break;
    case Part::Hour: dt = dt.addSecs(k * 3600); dateLevel = false; break;
    case Part::Minute: dt = dt.addSecs(k * 60); dateLevel = false; break;
    case Part::Second: dt = dt.addSecs(k); dateLevel = false; break;
    case Part::Millisecond: dt = dt.addMSecs(k); dateLevel = false; break;
    case Part::Bad: break;
    }
    // A date column stays a date ("yyyy-mm-dd") so it compares with dates.
    if (!hasTime && dateLevel && sqlite3_value_type(argv[2]) == SQLITE_TEXT)
        resultText(ctx, dateString(dt.date()));
    else
        resultText(ctx, dateTimeString(dt.date(), dt.time()));
}

// The one place where a part is taken from a date; datepart, datename and the year, month and day
// functions share it, so they cannot disagree.
int datePart(Part part, const QDate& d, const QTime& t)
{
    switch (part) {
    case Part::Year: return d.year();
    // Months 1 to 3 give 1 and month 4 gives (4 - 1) / 3 + 1 = 2.
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: {
        // Week 1 holds January 1st; weeks start on Sunday.
        const QDate jan1(d.year(), 1, 1);
        // 2024 began on a Monday, so Saturday January 6 is still in week 1 and Sunday January 7
        // starts week 2.
        return int(sundayWeek(d) - sundayWeek(jan1)) + 1;
    }
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 before 1 is added.
    case Part::Weekday: return d.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    case Part::Hour: return t.hour();
    case Part::Minute: return t.minute();
    case Part::Second: return t.second();
    case Part::Millisecond: return t.msec();
    case Part::Bad: break;
    }
    return 0;
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(argv[0]);
    QDate d;
    QTime t;
    bool hasTime = false;
    // The part is checked before the date, so an unknown part is reported as such even when the
    // date is unreadable too.
    if (part == Part::Bad)
        return sqlite3_result_error(ctx, "datepart: unknown date part", -1);
    if (!dateOf(argv[1], d, t, hasTime))
        return sqlite3_result_error(ctx, kDateError, -1);
    sqlite3_result_int(ctx, datePart(part, d, t));
}

void fnDateName(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(argv[0]);
    QDate d;
    QTime t;
    bool hasTime = false;
    if (part == Part::Bad)
        return sqlite3_result_error(ctx, "datename: unknown date part", -1);
    if (!dateOf(argv[1], d, t, hasTime))
        return sqlite3_result_error(ctx, kDateError, -1);
    static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Only the month and the weekday have names. Each other part is answered as its number in text
    // form.
    if (part == Part::Month)
        return resultText(ctx, QString::fromLatin1(months[d.month() - 1]));
    // The remainder maps Qt's Sunday, 7, to index 0, which is why the table starts with Sunday.
    if (part == Part::Weekday)
        return resultText(ctx, QString::fromLatin1(days[d.dayOfWeek() % 7]));
    resultText(ctx, QString::number(datePart(part, d, t)));
}

// The part is fixed at compile time, so each instance takes just the date and has the plain
// signature the registration table needs.
template <Part P>
void fnPartOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QDate d;
    QTime t;
    bool hasTime = false;
    if (!dateOf(argv[0], d, t, hasTime))
        return sqlite3_result_error(ctx, kDateError, -1);
    sqlite3_result_int(ctx, datePart(P, d, t));
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDateTime now = rt::Now();
    // The time is rebuilt from hour, minute and second, which drops the milliseconds.
    resultText(ctx, dateTimeString(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDate d;
    QTime t;
    bool hasTime = false;
    // NULL and numbers answer 0, not NULL or an error, although dateOf itself would accept a
    // number.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && dateOf(argv[0], d, t, hasTime) ? 1 : 0);
}

// ---- convert ---------------------------------------------------------------------------

QString pad2(int v) { return QString::number(v).rightJustified(2, u'0'); }

// The server's date styles (the ones with a two-digit year are n, with four n + 100).
std::optional<QString> styledDate(const QDate& d, const QTime& t, int style)
{
    const QString yyyy = QString::number(d.year()).rightJustified(4, u'0');
    const QString yy = pad2(d.year() % 100);
    const QString mm = pad2(d.month()), dd = pad2(d.day());
    const QString hms = pad2(t.hour()) + u':' + pad2(t.minute()) + u':' + pad2(t.second());
    const QString ms = QString::number(t.msec()).rightJustified(3, u'0');
    // For 2024-03-05, style 12 gives 240305 and style 112 gives 20240305. The cases that use yyyy
    // directly, such as 0, 20 and 23, show four digits with or without the 100.
    const bool four = style >= 100;
    const QString y = four ? yyyy : yy;
    switch (style % 100) {
    case 0: {
        static const char* const mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Hours 0 and 12 both show as 12, and AM or PM tells them apart. March 5, 2024 at 14:07
        // becomes "Mar  5 2024  2:07PM", with day and hour padded by a blank to two places.
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QString::fromLatin1(mon[d.month() - 1]) + u' ' + QString::number(d.day()).rightJustified(2, u' ') +
               u' ' + yyyy + u' ' + QString::number(h12).rightJustified(2, u' ') + u':' + pad2(t.minute()) +
               (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    case 1: return mm + u'/' + dd + u'/' + y;
    case 2: return y + u'.' + mm + u'.' + dd;
    case 3: return dd + u'/' + mm + u'/' + y;
    case 4: return dd + u'.' + mm + u'.' + y;
    case 5: return dd + u'-' + mm + u'-' + y;
    case 8:
    case 24: return hms;
    case 10: return mm + u'-' + dd + u'-' + y;
    case 11: return y + u'/' + mm + u'/' + dd;
    case 12: return y + mm + dd;
    case 14: return hms + u'.' + ms;
    case 20: return yyyy + u'-' + mm + u'-' + dd + u' ' + hms;
    case 21:
    case 25: return yyyy + u'-' + mm + u'-' + dd + u' ' + hms + u'.' + ms;
    case 23: return yyyy + u'-' + mm + u'-' + dd;
    case 26: return yyyy + u'-' + mm + u'-' + dd + u'T' + hms + u'.' + ms;
    // An unlisted style gives no value, and fnConvert reports that as an error instead of choosing
    // some other format.
    default: return std::nullopt;
    }
}

// Text to a date under a style the server reads ("dd/mm/yyyy" for 103...).
bool parseStyled(const QString& text, int style, QDate& d, QTime& t)
{
    const QString s = text.trimmed();
    // The first group takes at most two digits, so text that begins with a four-digit year does
    // not match and goes to the general parser below. The separator may be a slash, dot or hyphen
    // whatever the style.
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2,4})(?:\\s+(.*))?$"));
    const int base = style % 100;
    if (base == 1 || base == 3 || base == 4 || base == 5 || base == 10) {
        const auto m = dmy.match(s);
        if (m.hasMatch()) {
            int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
            // Two-digit years up to 49 fall in the 2000s and the rest in the 1900s: 49 is 2049 and
            // 50 is 1950.
            if (y < 100)
                y += y < 50 ? 2000 : 1900;
            // The style settles what the text leaves open: 03/04/2024 is March 4 under 101 and
            // April 3 under 103.
            const bool monthFirst = base == 1 || base == 10;
            d = QDate(y, monthFirst ? a : b, monthFirst ? b : a);
            t = QTime(0, 0);
            if (!m.captured(4).isEmpty()) {
                auto pt = parseTimeText(m.captured(4));
                if (!pt)
                    return false;
                t = *pt;
            }
            // Once the pattern has matched, an impossible date such as 31/02/2024 fails here and
            // is not tried again with the general parser.
            return d.isValid();
        }
    }
    bool hasTime = false;
    const QByteArray u = s.toUtf8();
    return detail::parseDateTimeUtf8(u.constData(), int(u.size()), d, t, hasTime);
}

// The target type comes as text in the first argument, the value in the second and an optional
// style in the third. Each type family has its own branch that sets the result and returns, so
// falling off the end means the type is unknown.
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Only the value makes the result NULL; a NULL style is treated as no style.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString type = textOf(argv[0]).trimmed().toLower();
    const int paren = type.indexOf(u'(');
    const QString base = (paren < 0 ? type : type.left(paren)).trimmed();
    // "decimal(10, 2)" splits into the base "decimal" and the arguments "10, 2". Without a
    // parenthesis the arguments are empty, and each branch picks its own default.
    const QString args = paren < 0 ? QString() : type.mid(paren + 1).chopped(type.endsWith(u')') ? 1 : 0);
    const bool hasStyle = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL;
    const int style = hasStyle ? sqlite3_value_int(argv[2]) : 0;
    sqlite3_value* v = argv[1];
    const int vt = sqlite3_value_type(v);

    if (base.contains(u"char") || base == u"text" || base == u"ntext" || base == u"uniqueidentifier") {
        int length = 30; // the server's length when none is given
        // A length of -1 means no limit and skips the cut further down.
        if (args == u"max" || base.contains(u"text"))
            length = -1;
        else if (!args.isEmpty())
            length = args.toInt();
        QString out;
        QDate d;
        QTime t;
        bool hasTime = false;
        // A style matters only for text that reads as a date. Other text passes through unchanged,
        // even when a style is given.
        if (hasStyle && vt == SQLITE_TEXT && dateOf(v, d, t, hasTime)) {
            const auto styled = styledDate(d, t, style);
            if (!styled)
                return sqlite3_result_error(ctx, "convert: unsupported date style", -1);
            out = *styled;
        } else if (vt == SQLITE_FLOAT) {
            // Goes through the decimal form, so the text holds the decimal digits and not SQLite's
            // own rendering of the double.
            out = detail::decimalFromReal(sqlite3_value_double(v)).toString();
        } else {
            out = textOf(v);
        }
        // The cut comes after the styling, and SQL relies on it: varchar(10) with style 120 turns
        // "2024-03-05 14:07:09" into just "2024-03-05".
        if (length >= 0 && out.size() > length)
            out.truncate(length);
        return resultText(ctx, out);
    }
    if (base == u"datetime" || base == u"smalldatetime" || base == u"datetime2" || base == u"date" ||
        base == u"time") {
        QDate d;
        QTime t;
        bool hasTime = false;
        // Text is read under the style; a number is a count of days since 1900-01-01, for which
        // the style means nothing.
        bool ok = vt == SQLITE_TEXT ? parseStyled(textOf(v), style, d, t) : dateOf(v, d, t, hasTime);
        // Second try for text that holds only a time. The date stays unset on this path, which
        // does no harm because the time result never uses it.
        if (!ok && vt == SQLITE_TEXT && base == u"time") {
            if (auto pt = parseTimeText(textOf(v))) {
                t = *pt;
                ok = true;
            }
        }
        if (!ok)
            return sqlite3_result_error(ctx, kDateError, -1);
        if (base == u"date")
            return resultText(ctx, dateString(d));
        if (base == u"time") {
            char buf[16];
            return resultText(ctx, QString::fromLatin1(buf, detail::formatTime(buf, t)));
        }
        if (base == u"smalldatetime")
            t = QTime(t.hour(), t.minute());
        return resultText(ctx, dateTimeString(d, base == u"datetime2" ? t : QTime(t.hour(), t.minute(), t.second(), t.msec())));
    }
    if (base == u"int" || base == u"integer" || base == u"bigint" || base == u"smallint" || base == u"tinyint") {
        if (vt == SQLITE_INTEGER)
            return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        // Reals lose their fraction toward zero, so -2.7 becomes -2.
        if (vt == SQLITE_FLOAT)
            return sqlite3_result_int64(ctx, std::int64_t(std::trunc(sqlite3_value_double(v))));
        bool ok = false;
        // Text must be a whole number: '12.5' is an error here, although the real 12.5 would be
        // cut to 12.
        const qint64 n = textOf(v).trimmed().toLongLong(&ok);
        if (!ok) {
            const QByteArray msg = QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.")
                                       .arg(textOf(v))
                                       .toUtf8();
            return sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        }
        return sqlite3_result_int64(ctx, n);
    }
    if (base == u"decimal" || base == u"numeric" || base == u"money" || base == u"smallmoney") {
        // Stays 0 for decimal without a scale, such as decimal or decimal(10). With decimal(10,2)
        // the text '2.346' is rounded to 2.35.
        int places = 0;
        if (base.endsWith(u"money"))
            places = 4;
        else if (const QStringList ps = args.split(u','); ps.size() == 2)
            places = qBound(0, ps[1].trimmed().toInt(), 18);
        const auto d = decimalOf(v);
        if (!d)
            return sqlite3_result_error(ctx, "Error converting data type varchar to numeric.", -1);
        // Only a scale of 0 lets the result leave as an integer; otherwise it is a double even
        // when the value is whole.
        return resultDecimal(ctx, d->round(places), places == 0);
    }
    if (base == u"float" || base == u"real") {
        const auto d = decimalOf(v);
        if (!d)
            return sqlite3_result_error(ctx, "Error converting data type varchar to float.", -1);
        // A real is handed back bit for bit; the decimal is used only for integers and text.
        return sqlite3_result_double(ctx, vt == SQLITE_FLOAT ? sqlite3_value_double(v) : d->toDouble());
    }
    if (base == u"bit") {
        const auto d = decimalOf(v);
        if (!d)
            return sqlite3_result_error(ctx, "Conversion failed when converting the value to data type bit.", -1);
        // Any value other than zero is 1, so 0.5 gives 1 and is not rounded first.
        return sqlite3_result_int(ctx, d->isZero() ? 0 : 1);
    }
    const QByteArray msg = QStringLiteral("convert: unknown type \"%1\"").arg(type).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// ---- strings ------------------------------------------------------------------------------

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = textOf(argv[0]);
    int n = int(s.size());
    // Only blanks are skipped, not tabs or line breaks: 'ab' followed by two blanks has length 2,
    // and a text of blanks has length 0.
    while (n > 0 && s[n - 1] == u' ') // trailing blanks do not count
        --n;
    s.truncate(n);
    // Counted in code points, so a character that takes two UTF-16 units counts once, as in the
    // other string functions here.
    sqlite3_result_int(ctx, int(s.toUcs4().size()));
}

void fnDataLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_TEXT: return sqlite3_result_int(ctx, gbkLength(textOf(argv[0]))); // bytes in code page 936
    default: return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
    }
}

// Characters as the server counts them (a character outside the BMP is one).
QList<uint> charsOf(sqlite3_value* v) { return textOf(v).toUcs4(); }
// Cuts n characters from a zero-based position and limits both to the text, so the callers may ask
// for more than there is. A start past the end or a count of zero or less gives empty text.
QString fromChars(const QList<uint>& c, qsizetype from, qsizetype n)
{
    if (from < 0)
        from = 0;
    if (from >= c.size() || n <= 0)
        return QString();
    // Safe to subtract only after the test above has shown that the start lies inside the text.
    n = std::min(n, c.size() - from);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData() + from), n);
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx, "Invalid length parameter passed to the left function.", -1);
    resultText(ctx, fromChars(charsOf(argv[0]), 0, n));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx, "Invalid length parameter passed to the right function.", -1);
    const auto c = charsOf(argv[0]);
    // The start is held at 0 when n is larger than the text, which then comes back whole. For
    // 'abcde' and 2 the start is 3, giving 'de'.
    resultText(ctx, fromChars(c, std::max<qsizetype>(0, c.size() - n), n));
}

// Comparisons follow the server's case-insensitive collation, as LIKE does here.
void fnCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString find = textOf(argv[0]);
    const auto hay = charsOf(argv[1]);
    qint64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (start < 1)
        start = 1;
    // Needs its own answer, because indexOf finds empty text at position 0 and the result would be
    // a hit.
    if (find.isEmpty())
        return sqlite3_result_int(ctx, 0);
    // Searching the rest of the text makes the hit relative to start: for 'c' in 'abcabc' from 4
    // the rest is 'abc', the hit is at 2, and the result is 4 + 2 = 6. A start past the end leaves
    // nothing to search and gives 0.
    const QString tail = fromChars(hay, start - 1, hay.size());
    const qsizetype at = tail.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return sqlite3_result_int(ctx, 0);
    // Back from UTF-16 units to characters.
    sqlite3_result_int64(ctx, start + tail.left(at).toUcs4().size());
}

// A LIKE pattern ('%' any text, '_' one character, [abc] [^a-z] sets) as a regular expression.
QString likeToRegex(const QString& pattern)
{
    // Yields only the body of the expression. The caller adds the anchors and the options; without
    // the dot option '%' and '_' would stop at a line break.
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%') {
            rx += QStringLiteral(".*");
        } else if (c == u'_') {
            rx += u'.';
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            // A bracket that is never closed stands for itself, and the characters after it are
            // read as normal pattern text.
            if (close < 0) {
                rx += QStringLiteral("\\[");
                continue;
            }
            QString set = pattern.mid(i + 1, close - i - 1);
            rx += u'[';
            for (qsizetype k = 0; k < set.size(); ++k) {
                // The caret negates only in first place. Hyphens pass through so that ranges like
                // a-z keep working, while backslashes and brackets are escaped because they would
                // mean something else inside a regular expression set.
                if (k == 0 && set[k] == u'^')
                    rx += u'^';
                else if (set[k] == u'\\' || set[k] == u']' || set[k] == u'[')
                    rx += u'\\' + QString(set[k]);
                else
                    rx += set[k];
            }
            rx += u']';
            i = close;
        } else {
            // Characters with no meaning in LIKE are escaped, so that a dot in the pattern matches
            // only a dot.
            rx += QRegularExpression::escape(QString(c));
        }
    }
    return rx;
}

void fnPatIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QString core = textOf(argv[0]);
    // Anchored at either end unless the pattern starts or ends with '%'.
    const bool anyBefore = core.startsWith(u'%');
    // The leading '%' is removed, not translated: as ".*" it would be part of the match, which
    // would then begin at the start of the text instead of where the wanted part stands.
    if (anyBefore)
        core.remove(0, 1);
    const bool anyAfter = core.endsWith(u'%');
    if (anyAfter)
        core.chop(1);
    const QRegularExpression rx((anyBefore ? QString() : QStringLiteral("^")) + likeToRegex(core) +
                                    (anyAfter ? QString() : QStringLiteral("$")),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const QString s = textOf(argv[1]);
    const auto m = rx.match(s);
    // A pattern that makes no valid expression counts as not found and raises no error.
    if (!rx.isValid() || !m.hasMatch())
        return sqlite3_result_int(ctx, 0);
    // The match start is in UTF-16 units from 0, the result in characters from 1: '%c%' in 'abc'
    // starts at 2 and gives 3.
    sqlite3_result_int64(ctx, s.left(m.capturedStart()).toUcs4().size() + 1);
}

void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    if (qint64(s.size()) * n > 8000 * 4)
        return sqlite3_result_error_toobig(ctx);
    resultText(ctx, s.repeated(n));
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    // Longer requests raise an error; they are not cut to the limit.
    if (n > 8000)
        return sqlite3_result_error_toobig(ctx);
    resultText(ctx, QString(qsizetype(n), u' '));
}

void fnStuff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The fourth argument is left out on purpose: a NULL replacement counts as empty text, so the
    // call only deletes.
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const auto c = charsOf(argv[0]);
    const qint64 start = sqlite3_value_int64(argv[1]);
    qint64 len = sqlite3_value_int64(argv[2]);
    // The start must name an existing character, so nothing can be inserted after the last one or
    // into empty text; such calls give NULL.
    if (start < 1 || start > c.size() || len < 0)
        return sqlite3_result_null(ctx);
    const QString ins = sqlite3_value_type(argv[3]) == SQLITE_NULL ? QString() : textOf(argv[3]);
    // For 'abcdef', 2, 3 and 'X' this joins 'a', 'X' and the text from index 4, 'ef', to 'aXef'.
    resultText(ctx, fromChars(c, 0, start - 1) + ins + fromChars(c, start - 1 + len, c.size()));
}

void fnReverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto c = charsOf(argv[0]);
    // Reversing code points rather than UTF-16 units keeps surrogate pairs in order; otherwise
    // characters outside the BMP would be broken.
    std::reverse(c.begin(), c.end());
    resultText(ctx, fromChars(c, 0, c.size()));
}

void fnAscii(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto c = charsOf(argv[0]);
    if (c.isEmpty())
        return sqlite3_result_null(ctx);
    // A double-byte character answers its lead byte, as on the code page 936 server.
    const unsigned code = c[0] < 0x80 ? c[0] : gbkCode(char32_t(c[0]));
    // A two-byte code such as 0xB0A1 answers 0xB0, which is 176; a one-byte code is answered as it
    // is.
    sqlite3_result_int(ctx, int(code > 0xFF ? code >> 8 : code));
}

// str(x [, length = 10 [, decimals = 0]]): right-justified, rounded; stars when it does not fit.
void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto d = decimalOf(argv[0]);
    if (!d)
        return sqlite3_result_error(ctx, "Error converting data type varchar to float.", -1);
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    int places = argc > 2 ? qBound(0, sqlite3_value_int(argv[2]), 16) : 0;
    if (length <= 0)
        return sqlite3_result_null(ctx);
    QString s = d->round(places).toString(places);
    // Decimals are given up one at a time until the text fits: 123.456 with length 5 and 2
    // decimals is first "123.46", then "123.5". Each pass rounds the original value, so rounding
    // errors do not pile up.
    while (s.size() > length && places > 0) {
        --places;
        s = d->round(places).toString(places);
    }
    // Reached with no decimals left, when the whole part alone is too long: 12345 in length 3
    // gives "***".
    if (s.size() > length)
        s = QString(length, u'*');
    resultText(ctx, s.rightJustified(length, u' '));
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
    case SQLITE_TEXT: {
        QString s = textOf(argv[0]).trimmed();
        if (s.startsWith(u'$') || s.startsWith(u'¥'))
            s = s.mid(1);
        bool ok = Decimal::parse(s).has_value();
        // Second try with Qt's double parser, so that exponent forms such as '1e5' count as
        // numbers even if the decimal parser refuses them.
        if (!ok && !s.isEmpty())
            s.toDouble(&ok);
        return sqlite3_result_int(ctx, ok ? 1 : 0);
    }
    default: return sqlite3_result_int(ctx, 0);
    }
}

void fnNewId(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

void fnSquare(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const double v = sqlite3_value_double(argv[0]);
    sqlite3_result_double(ctx, v * v);
}

// round(x, places [, truncate]) on the decimal digits, not the binary value:
// round(2.675, 2) is 2.68 as on the server.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Tests at most the first two arguments, since a NULL third one simply means rounding and must
    // not make the result NULL.
    if (anyNull(argc < 3 ? argc : 2, argv))
        return sqlite3_result_null(ctx);
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const bool truncate = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL && sqlite3_value_int(argv[2]) != 0;
    // SQLite first tries to read text as a number here, so the text '5' is treated as an integer.
    // TEXT remains only for what SQLite does not take as a number.
    const int type = sqlite3_value_numeric_type(argv[0]);
    // A whole number has nothing to round at zero or more places, and returning it directly keeps
    // all 64 bits. Negative places, as in round(1234, -2), go on to the decimal path and may still
    // leave as an integer.
    if (type == SQLITE_INTEGER && places >= 0)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    std::optional<Decimal> d = type == SQLITE_TEXT ? Decimal::parse(textOf(argv[0])) : decimalOf(argv[0]);
    // Text that is no number gives 0 rather than an error, the same value it has in the sums
    // below.
    if (!d)
        return sqlite3_result_double(ctx, 0.0);
    const Decimal r = truncate ? d->truncate(places) : d->round(places);
    resultDecimal(ctx, r, type == SQLITE_INTEGER);
}

// ---- exact aggregates ---------------------------------------------------------------------

struct DecimalSum {
    // SQLite hands out this memory filled with zeros, so false means that the sum has not been
    // constructed yet. SQLite also frees it without running a destructor, so Decimal must not own
    // anything that needs releasing.
    bool ready;
    // Set by a real, by text with a fraction or by text that is no number. It decides whether
    // sum() may answer with an integer.
    bool nonInteger;
    // The number of values other than NULL now in the group or window; it goes down again when
    // rows leave the window.
    qint64 count;
    Decimal sum;
};

DecimalSum* sumOf(sqlite3_context* ctx, bool create)
{
    // A size of 0 asks only for an existing state and allocates nothing, so the result functions
    // get null when no row was ever added.
    auto* s = static_cast<DecimalSum*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(DecimalSum)) : 0));
    if (s && !s->ready) {
        new (&s->sum) Decimal();
        s->ready = true;
    }
    return s;
}

// Adds a value for sign 1 and takes it out again for -1. Both directions convert the value in the
// same way, so a row leaving a window removes what it brought in.
bool addValue(DecimalSum* s, sqlite3_value* v, int sign)
{
    switch (sqlite3_value_type(v)) {
    // A NULL changes neither the sum nor the count, so avg() divides by the number of real values.
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: {
        const Decimal d(std::int64_t(sqlite3_value_int64(v)));
        s->sum = sign > 0 ? s->sum + d : s->sum - d;
        break;
    }
    case SQLITE_FLOAT: {
        const Decimal d = detail::decimalFromReal(sqlite3_value_double(v));
        s->sum = sign > 0 ? s->sum + d : s->sum - d;
        s->nonInteger = true;
        break;
    }
    default: {
        // Text: its number, exactly; text that is no number counts as 0.
        const auto d = Decimal::parse(textOf(v));
        if (d) {
            s->sum = sign > 0 ? s->sum + *d : s->sum - *d;
            // Text holding a whole number, such as '12', still allows an integer sum; '12.5' does
            // not.
            if (d->truncate(0) != *d)
                s->nonInteger = true;
        } else {
            s->nonInteger = true;
        }
        break;
    }
    }
    s->count += sign;
    return true;
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (DecimalSum* s = sumOf(ctx, true))
        addValue(s, argv[0], 1);
    else
        sqlite3_result_error_nomem(ctx);
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Called only for a row that was added before, when a moving window frame leaves it behind.
    if (DecimalSum* s = sumOf(ctx, true))
        addValue(s, argv[0], -1);
}

void sumValue(sqlite3_context* ctx)
{
    // Serves both as the running value of a window and as the final result, so it must leave the
    // state as it is.
    const DecimalSum* s = sumOf(ctx, false);
    // The count is needed beside the null test: a window whose rows have all left still has a
    // state but must answer NULL.
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    resultDecimal(ctx, s->sum, !s->nonInteger);
}

void totalValue(sqlite3_context* ctx)
{
    const DecimalSum* s = sumOf(ctx, false);
    // Unlike sum(), total() answers 0.0 for no values, and its result is a double even for
    // integers.
    if (!s || s->count == 0)
        return sqlite3_result_double(ctx, 0.0);
    if (s->sum.overflowed())
        return sqlite3_result_error(ctx, "Arithmetic overflow error.", -1);
    sqlite3_result_double(ctx, s->sum.toDouble());
}

void avgValue(sqlite3_context* ctx)
{
    const DecimalSum* s = sumOf(ctx, false);
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    // The count is not 0 here because of the test above. The division is decimal, so the average
    // of the integers 1 and 2 is 1.5.
    const auto q = s->sum.divide(Decimal(std::int64_t(s->count)));
    if (!q || q->overflowed())
        return sqlite3_result_error(ctx, "Arithmetic overflow error.", -1);
    sqlite3_result_double(ctx, q->toDouble());
}

// ---- registration --------------------------------------------------------------------------

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Scalar {
    const char* name;
    // The exact number of arguments. A function with optional arguments has one row for each count
    // it accepts, and SQLite refuses calls with any other count.
    int args;
    Fn fn;
    bool deterministic;
};

// The functions read their required arguments without checking how many there are, so the count in
// a row must match what its function expects.
const Scalar kScalars[] = {
    {"getdate", 0, fnGetDate, false},
    {"datediff", 3, fnDateDiff, true},
    {"dateadd", 3, fnDateAdd, true},
    {"datepart", 2, fnDatePart, true},
    {"datename", 2, fnDateName, true},
    {"year", 1, fnPartOf<Part::Year>, true},
    {"month", 1, fnPartOf<Part::Month>, true},
    {"day", 1, fnPartOf<Part::Day>, true},
    {"isdate", 1, fnIsDate, true},
    {"convert", 2, fnConvert, true},
    {"convert", 3, fnConvert, true},
    {"len", 1, fnLen, true},
    {"datalength", 1, fnDataLength, true},
    {"tsql_left", 2, fnLeft, true}, // left() and right() after translation
    {"tsql_right", 2, fnRight, true},
    {"charindex", 2, fnCharIndex, true},
    {"charindex", 3, fnCharIndex, true},
    {"patindex", 2, fnPatIndex, true},
    {"replicate", 2, fnReplicate, true},
    {"space", 1, fnSpace, true},
    {"stuff", 4, fnStuff, true},
    {"reverse", 1, fnReverse, true},
    {"ascii", 1, fnAscii, true},
    {"str", 1, fnStr, true},
    {"str", 2, fnStr, true},
    {"str", 3, fnStr, true},
    {"isnumeric", 1, fnIsNumeric, true},
    {"newid", 0, fnNewId, false},
    {"square", 1, fnSquare, true},
    {"round", 1, fnRound, true},
    {"round", 2, fnRound, true},
    {"round", 3, fnRound, true},
    {"kivu_places", 2, placesFunction, true},   // what a decimal(p,s) column keeps
};

} // namespace

// Functions belong to one connection, so this has to run for each one opened. The first failure
// ends it and its code is returned; what was registered before that stays.
int registerTransactSqlFunctions(sqlite3* db)
{
    for (const Scalar& s : kScalars) {
        // The deterministic flag lets SQLite reuse one result for constant arguments. getdate and
        // newid must go without it, since their results differ from call to call.
        const int flags = SQLITE_UTF8 | (s.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, s.name, s.args, flags, nullptr, s.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // The built-in sum/total/avg add binary doubles; these add exact decimals
    // (and still work as window functions).
    struct Agg {
        const char* name;
        void (*final)(sqlite3_context*);
    };
    const Agg aggs[] = {{"sum", sumValue}, {"total", totalValue}, {"avg", avgValue}};
    for (const Agg& a : aggs) {
        // The same function is passed as final and as value callback. Using the built-in name with
        // the same argument count replaces the built-in aggregate on this connection.
        const int rc = sqlite3_create_window_function(db, a.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                      sumStep, a.final, a.final, sumInverse, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace rt::sql
