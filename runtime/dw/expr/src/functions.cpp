// The built-in functions: text, numbers, dates, conversions, colours and the
// questions an expression asks its data window (getrow, rowcount, page...).
// Text lengths and positions count bytes of the double-byte code page, as
// the runtime's text functions do.
#include "functions.h"

#include "runtime/datetime.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

#include "ops.h"
#include "operators.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt::dw::detail {

namespace {

using A = const Value*;

QString str(const Value& v)
{
    return v.toString();
}

// Clamps instead of wrapping: 5000000000 becomes 2147483647, where a bare cast to a 32-bit int
// would give 705032704, a plausible but wrong length or position.
int toInt(const Value& v)
{
    const std::int64_t x = v.toLong();
    return int(std::clamp<std::int64_t>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Value lng(std::int64_t v)
{
    return Value(static_cast<long long>(v));
}

// A Decimal as a whole number when it is one that fits, else as it is.
Value wholeOrDecimal(const Decimal& d)
{
    const Decimal n = d.normalized();
    if (n.scale() == 0 && n.mantissa() >= std::numeric_limits<std::int64_t>::min()
        && n.mantissa() <= std::numeric_limits<std::int64_t>::max() && !n.overflowed())
        return lng(std::int64_t(n.mantissa()));
    return Value(n);
}

// Expects a value already made whole, as fInt and fCeiling pass it, because the cast would cut a
// fraction off. The bounds lie just inside the 64-bit range (about 9.223e18), since casting a
// double beyond that range is undefined; larger values stay Double, and infinities and NaN become
// null.
Value wholeOrDouble(double d)
{
    if (!std::isfinite(d))
        return Value::null(Type::Double);
    if (d >= -9.2e18 && d <= 9.2e18)
        return lng(std::int64_t(d));
    return Value(d);
}

// A numeric argument: numbers as they are, texts parsed; false otherwise.
bool num(const Value& v, Value& out)
{
    return toNumber(v, out);
}

// ---- text -----------------------------------------------------------------

Value fString(A a, int n, const Env&)
{
    // string is listed without NullIn, so nulls reach this function and it has to sort them out
    // itself: a null mask gives null, whatever the value is.
    const QString mask = n > 1 ? str(a[1]) : QString();
    if (n > 1 && a[1].isNull())
        return Value::null(Type::String);
    if (a[0].isNull()) {
        // Only a mask with a null section ("#,##0;(#,##0);0;none") shows a null.
        if (mask.contains(u';')) {
            // An empty result from the mask is not shown as an empty text; it falls through to
            // null.
            QString s = rt::String(a[0], mask);
            if (!s.isEmpty())
                return Value(s);
        }
        return Value::null(Type::String);
    }
    return Value(rt::String(a[0], mask));
}

// The text functions from here on are listed with NullIn, so Call has already answered null for a
// null argument and they need not test for one.
Value fLen(A a, int, const Env&) { return lng(rt::Len(str(a[0]))); }
Value fLeft(A a, int, const Env&) { return Value(rt::Left(str(a[0]), toInt(a[1]))); }
Value fRight(A a, int, const Env&) { return Value(rt::Right(str(a[0]), toInt(a[1]))); }
Value fMid(A a, int n, const Env&)
{
    // Without a third argument the length is passed as -1, which no count of bytes can be confused
    // with.
    return Value(rt::Mid(str(a[0]), toInt(a[1]), n > 2 ? toInt(a[2]) : -1));
}
// The search starts at position 1 when no start is given, for positions count from 1. lastpos
// below passes 0 instead as its mark for a missing start.
Value fPos(A a, int n, const Env&) { return lng(rt::Pos(str(a[0]), str(a[1]), n > 2 ? toInt(a[2]) : 1)); }
Value fLastPos(A a, int n, const Env&)
{
    return lng(rt::LastPos(str(a[0]), str(a[1]), n > 2 ? toInt(a[2]) : 0));
}
// The optional second argument has to be definitely true; any other truth value acts as if it were
// left out.
Value fTrim(A a, int n, const Env&) { return Value(rt::Trim(str(a[0]), n > 1 && truth(a[1]) == TriTrue)); }
Value fLeftTrim(A a, int n, const Env&) { return Value(rt::LeftTrim(str(a[0]), n > 1 && truth(a[1]) == TriTrue)); }
Value fRightTrim(A a, int n, const Env&)
{
    return Value(rt::RightTrim(str(a[0]), n > 1 && truth(a[1]) == TriTrue));
}
Value fUpper(A a, int, const Env&) { return Value(rt::Upper(str(a[0]))); }
Value fLower(A a, int, const Env&) { return Value(rt::Lower(str(a[0]))); }
// A length beyond the runtime's text limit is an error of the expression
// (its value is null), never an allocation of that size.
bool tooLong(const Value& length) { return length.toDouble() > rt::kMaxTextBytes; }
Value fFill(A a, int, const Env&)
{
    // The length is tested as a double before toInt clamps it, so a huge number is still seen as
    // huge and is refused before any text is built.
    if (tooLong(a[1]))
        return Value::null(Type::String);
    return Value(rt::Fill(str(a[0]), toInt(a[1])));
}
Value fSpace(A a, int, const Env&)
{
    if (tooLong(a[0]))
        return Value::null(Type::String);
    return Value(rt::Space(toInt(a[0])));
}
Value fReplace(A a, int, const Env&)
{
    const QString s = str(a[0]), with = str(a[3]);
    // The result may be longer than either text: within the limit only.
    QString out = rt::Replace(s, toInt(a[1]), toInt(a[2]), with);
    if (beyondTextLimit(out))
        return Value::null(Type::String);
    return Value(std::move(out));
}
Value fMatch(A a, int, const Env&) { return Value(rt::Match(str(a[0]), str(a[1]))); }
Value fChar(A a, int, const Env&)
{
    // The argument's type decides, not its content: char(65) goes by the code, while char('65') is
    // the text's first character, 6.
    if (a[0].type() == Type::String) // char('abc') is its first character
        return Value(str(a[0]).left(1));
    return Value(rt::Char(toInt(a[0])));
}
Value fAsc(A a, int, const Env&) { return lng(rt::Asc(str(a[0]))); }
Value fReverse(A a, int, const Env&) { return Value(rt::Reverse(str(a[0]))); }
// A letter is raised when it follows anything but a letter or digit, and lowered otherwise. So
// "o'NEIL 2ND" becomes "O'Neil 2nd": the apostrophe starts a new word, the digit does not.
Value fWordCap(A a, int, const Env&)
{
    QString s = str(a[0]);
    bool start = true;
    for (QChar& c : s) {
        if (c.isLetter()) {
            c = start ? c.toUpper() : c.toLower();
            start = false;
        } else {
            start = !c.isLetterOrNumber();
        }
    }
    return Value(s);
}

// ---- numbers ----------------------------------------------------------------

Value fAbs(A a, int, const Env&)
{
    Value v;
    if (!num(a[0], v))
        return Value::null(Type::Decimal);
    switch (v.type()) {
    case Type::Long:
        // The smallest 64-bit number has no positive counterpart in 64 bits, so this one value is
        // answered as a Decimal.
        if (v.toLong() == std::numeric_limits<std::int64_t>::min())
            return Value(v.toDecimal().abs());
        return lng(rt::Abs(std::int64_t(v.toLong())));
    case Type::Decimal: return Value(rt::Abs(v.toDecimal()));
    default: return Value(rt::Abs(v.toDouble()));
    }
}

// Shared body of round and truncate. D handles Decimals and F doubles, so an exact number is never
// sent through a double on its way.
template <Decimal (*D)(const Decimal&, int), double (*F)(double, int)>
Value roundLike(A a)
{
    Value v;
    if (!num(a[0], v))
        return Value::null(Type::Decimal);
    const int places = toInt(a[1]);
    switch (v.type()) {
    case Type::Long:
        // A whole number has no decimals to drop, so it is returned unchanged. Negative places do
        // change it; they are worked out in Decimal, and the result goes back to Long when it is
        // whole and fits.
        if (places >= 0)
            return v;
        return wholeOrDecimal(D(v.toDecimal(), places));
    case Type::Decimal: return Value(D(v.toDecimal(), places));
    default: return Value(F(v.toDouble(), places));
    }
}

// Plain functions with one exact signature each, because roundLike takes function pointers as
// template arguments and the runtime's Round and Truncate are overloaded.
Decimal roundDec(const Decimal& v, int p) { return rt::Round(v, p); }
double roundDbl(double v, int p) { return rt::Round(v, p); }
Decimal truncDec(const Decimal& v, int p) { return rt::Truncate(v, p); }
double truncDbl(double v, int p) { return rt::Truncate(v, p); }

Value fRound(A a, int, const Env&) { return roundLike<roundDec, roundDbl>(a); }
Value fTruncate(A a, int, const Env&) { return roundLike<truncDec, truncDbl>(a); }

// Both operands are brought to one type first: two Longs stay whole, a Double on either side makes
// both Double, and any other mix is worked out in Decimal. When the runtime's Mod has no answer,
// the result is a null of that same type.
Value fMod(A a, int, const Env&)
{
    Value x, y;
    if (!num(a[0], x) || !num(a[1], y))
        return Value::null(Type::Decimal);
    if (x.type() == Type::Long && y.type() == Type::Long) {
        auto r = rt::Mod(std::int64_t(x.toLong()), std::int64_t(y.toLong()));
        return r ? lng(*r) : Value::null(Type::Long);
    }
    if (x.type() == Type::Double || y.type() == Type::Double) {
        auto r = rt::Mod(x.toDouble(), y.toDouble());
        return r ? Value(*r) : Value::null(Type::Double);
    }
    auto r = rt::Mod(x.toDecimal(), y.toDecimal());
    return r ? Value(*r) : Value::null(Type::Decimal);
}

// A Long is returned as it is, and the other types come back as Long when the result fits, so the
// value can be used as a count or position directly.
Value fInt(A a, int, const Env&)
{
    Value v;
    if (!num(a[0], v))
        return Value::null(Type::Long);
    switch (v.type()) {
    case Type::Long: return v;
    case Type::Decimal: return wholeOrDecimal(rt::Int(v.toDecimal()));
    default: return wholeOrDouble(rt::Int(v.toDouble()));
    }
}

Value fCeiling(A a, int, const Env&)
{
    Value v;
    if (!num(a[0], v))
        return Value::null(Type::Long);
    switch (v.type()) {
    case Type::Long: return v;
    case Type::Decimal: return wholeOrDecimal(v.toDecimal().ceil());
    default: return wholeOrDouble(std::ceil(v.toDouble()));
    }
}

Value fSign(A a, int, const Env&)
{
    Value v;
    if (!num(a[0], v))
        return Value::null(Type::Long);
    switch (v.type()) {
    case Type::Long: return lng(rt::Sign(std::int64_t(v.toLong())));
    case Type::Decimal: return lng(rt::Sign(v.toDecimal()));
    default: return lng(rt::Sign(v.toDouble()));
    }
}

Value fSqrt(A a, int, const Env&)
{
    Value v;
    // The root of a negative number is null here; std::sqrt would give NaN, which is not null and
    // would travel on through later arithmetic.
    if (!num(a[0], v) || v.toDouble() < 0)
        return Value::null(Type::Double);
    return Value(std::sqrt(v.toDouble()));
}

// number('12.50') keeps the digits exact; a text that is no number is 0.
Value fNumber(A a, int, const Env&)
{
    // A value that is already a number keeps its type; only other values go through the parser.
    if (a[0].isNumeric())
        return a[0];
    Value v;
    if (num(a[0], v))
        return v;
    return lng(0);
}

Value fDec(A a, int, const Env&)
{
    // A number is converted directly and not by way of its text, which is used only for values
    // that are not numeric.
    if (a[0].isNumeric())
        return Value(a[0].toDecimal());
    return Value(rt::Dec(str(a[0])));
}

Value fInteger(A a, int, const Env&)
{
    if (a[0].isNumeric())
        return lng(rt::Integer(a[0].type() == Type::Long ? double(a[0].toLong()) : a[0].toDouble()));
    return lng(rt::Integer(str(a[0])));
}

Value fLong(A a, int, const Env&)
{
    switch (a[0].type()) {
    case Type::Long: return lng(rt::Long(double(a[0].toLong())));
    case Type::Decimal: return lng(rt::Long(a[0].toDecimal()));
    case Type::Double: return lng(rt::Long(a[0].toDouble()));
    default: return lng(rt::Long(str(a[0])));
    }
}

Value fReal(A a, int, const Env&)
{
    // The detour through float is the point of this function: it rounds to single precision, so
    // real(0.1) is 0.10000000149011612 when held as a double again.
    if (a[0].isNumeric())
        return Value(double(float(a[0].toDouble())));
    return Value(double(rt::Real(str(a[0]))));
}

Value fDouble(A a, int, const Env&)
{
    if (a[0].isNumeric())
        return Value(a[0].toDouble());
    return Value(rt::Double(str(a[0])));
}

// ---- dates --------------------------------------------------------------------

QDate dateArg(const Value& v)
{
    switch (v.type()) {
    case Type::Date: return v.toDate();
    case Type::DateTime: return v.toDateTime().date();
    case Type::String: return rt::Date(str(v));
    default: return QDate();
    }
}

// Counterpart of dateArg for the time of day. A plain date has none and gives an invalid QTime,
// not midnight.
QTime timeArg(const Value& v)
{
    switch (v.type()) {
    case Type::Time: return v.toTime();
    case Type::DateTime: return v.toDateTime().time();
    case Type::String: return rt::Time(str(v));
    default: return QTime();
    }
}

// A date alone is accepted and passed to the runtime's DateTime, but a time alone is not, since it
// names no day.
QDateTime dateTimeArg(const Value& v)
{
    switch (v.type()) {
    case Type::DateTime: return v.toDateTime();
    case Type::Date: return rt::DateTime(v.toDate());
    case Type::String: return rt::DateTime(str(v));
    default: return QDateTime();
    }
}

// These three are the way back from Qt to Value: an invalid date or time becomes a null of its
// type, so later steps see a null and not an invalid Qt object.
Value dateValue(const QDate& d) { return d.isValid() ? Value(d) : Value::null(Type::Date); }
Value timeValue(const QTime& t) { return t.isValid() ? Value(t) : Value::null(Type::Time); }
Value dateTimeValue(const QDateTime& dt) { return dt.isValid() ? Value(dt) : Value::null(Type::DateTime); }

// Listed without the Pure flag, as now is, because the answer changes while the compiled
// expression lives on.
Value fToday(A, int, const Env&) { return dateValue(rt::Today()); }
// now() is the time of day, as the runtime's Now.
Value fNow(A, int, const Env&) { return timeValue(rt::Now().time()); }

Value fDate(A a, int n, const Env&)
{
    // Three arguments are year, month and day as numbers; otherwise the first argument is
    // converted by its type.
    if (n == 3)
        return dateValue(rt::Date(toInt(a[0]), toInt(a[1]), toInt(a[2])));
    return dateValue(dateArg(a[0]));
}

Value fDateTime(A a, int n, const Env&)
{
    if (n == 2) {
        const QDate d = dateArg(a[0]);
        const QTime t = timeArg(a[1]);
        // Both halves have to be valid; a good date with an unreadable time gives null, not the
        // start of that day.
        if (!d.isValid() || !t.isValid())
            return Value::null(Type::DateTime);
        return dateTimeValue(rt::DateTime(d, t));
    }
    return dateTimeValue(dateTimeArg(a[0]));
}

Value fTime(A a, int n, const Env&)
{
    // Hour and minute are enough, and the seconds default to 0. A single argument is converted by
    // its type instead.
    if (n >= 2)
        return timeValue(rt::Time(toInt(a[0]), toInt(a[1]), n > 2 ? toInt(a[2]) : 0));
    return timeValue(timeArg(a[0]));
}

// Shared body of year, month, day and daynumber. The argument may be a text as well as a date, and
// what cannot be read as a date gives null instead of a part of an invalid one.
Value datePart(const Value& v, int (*part)(const QDate&))
{
    const QDate d = dateArg(v);
    return d.isValid() ? lng(part(d)) : Value::null(Type::Long);
}

Value timePart(const Value& v, int (*part)(const QTime&))
{
    const QTime t = timeArg(v);
    return t.isValid() ? lng(part(t)) : Value::null(Type::Long);
}

// Thin wrappers that give each part function the one signature datePart and timePart take as a
// pointer.
int yearOf(const QDate& d) { return rt::Year(d); }
int monthOf(const QDate& d) { return rt::Month(d); }
int dayOf(const QDate& d) { return rt::Day(d); }
int hourOf(const QTime& t) { return rt::Hour(t); }
int minuteOf(const QTime& t) { return rt::Minute(t); }
int secondOf(const QTime& t) { return rt::Second(t); }
int dayNumberOf(const QDate& d) { return rt::DayNumber(d); }

Value fYear(A a, int, const Env&) { return datePart(a[0], yearOf); }
Value fMonth(A a, int, const Env&) { return datePart(a[0], monthOf); }
Value fDay(A a, int, const Env&) { return datePart(a[0], dayOf); }
Value fHour(A a, int, const Env&) { return timePart(a[0], hourOf); }
Value fMinute(A a, int, const Env&) { return timePart(a[0], minuteOf); }
Value fSecond(A a, int, const Env&) { return timePart(a[0], secondOf); }
Value fDayNumber(A a, int, const Env&) { return datePart(a[0], dayNumberOf); }
Value fDayName(A a, int, const Env&)
{
    const QDate d = dateArg(a[0]);
    return d.isValid() ? Value(rt::DayName(d)) : Value::null(Type::String);
}

Value fRelativeDate(A a, int, const Env&)
{
    const QDate d = dateArg(a[0]);
    if (!d.isValid())
        return Value::null(Type::Date);
    // The shifted date is checked once more by dateValue, so a result outside the range Qt can
    // hold becomes null.
    return dateValue(rt::RelativeDate(d, toInt(a[1])));
}

Value fRelativeTime(A a, int, const Env&)
{
    const QTime t = timeArg(a[0]);
    if (!t.isValid())
        return Value::null(Type::Time);
    return timeValue(rt::RelativeTime(t, toInt(a[1])));
}

// Datetimes lose their time of day in dateArg, so this counts calendar days: from 23:00 on one day
// to 01:00 on the next is one day, not zero.
Value fDaysAfter(A a, int, const Env&)
{
    const QDate x = dateArg(a[0]), y = dateArg(a[1]);
    if (!x.isValid() || !y.isValid())
        return Value::null(Type::Long);
    return lng(rt::DaysAfter(x, y));
}

Value fSecondsAfter(A a, int, const Env&)
{
    // One datetime is enough to have both sides read as datetimes. A time of day set against a
    // datetime therefore gives null, and two texts are compared as times of day.
    if (a[0].type() == Type::DateTime || a[1].type() == Type::DateTime) {
        const QDateTime x = dateTimeArg(a[0]), y = dateTimeArg(a[1]);
        if (!x.isValid() || !y.isValid())
            return Value::null(Type::Long);
        return lng(rt::SecondsAfter(x, y));
    }
    const QTime x = timeArg(a[0]), y = timeArg(a[1]);
    if (!x.isValid() || !y.isValid())
        return Value::null(Type::Long);
    return lng(rt::SecondsAfter(x, y));
}

Value fIsDate(A a, int, const Env&)
{
    // A value that already has the type passes without parsing. Only texts are tried after that,
    // so a number is never a date. istime and isnumber follow the same pattern.
    if (a[0].type() == Type::Date || a[0].type() == Type::DateTime)
        return Value(true);
    return Value(a[0].type() == Type::String && rt::IsDate(str(a[0])));
}

Value fIsTime(A a, int, const Env&)
{
    if (a[0].type() == Type::Time || a[0].type() == Type::DateTime)
        return Value(true);
    return Value(a[0].type() == Type::String && rt::IsTime(str(a[0])));
}

Value fIsNumber(A a, int, const Env&)
{
    if (a[0].isNumeric())
        return Value(true);
    return Value(a[0].type() == Type::String && rt::IsNumber(str(a[0])));
}

// Listed without NullIn, or Call would answer null before this function could say true.
Value fIsNull(A a, int, const Env&) { return Value(a[0].isNull()); }

// ---- colours and the data window -------------------------------------------------

Value fRgb(A a, int, const Env&)
{
    // Each part is clamped to 0..255 so that it cannot spill into its neighbour. Red is the lowest
    // byte: rgb(300, -5, 16) is 255 + 0 + 1048576 = 1048831.
    auto c = [](const Value& v) { return std::clamp<std::int64_t>(v.toLong(), 0, 255); };
    return lng(c(a[0]) + 256 * c(a[1]) + 65536 * c(a[2]));
}

// This function and the five after it answer from the row or the context at hand. None has the
// Pure flag, because the answer belongs to one evaluation and not to the text of the expression.
Value fGetRow(A, int, const Env& e) { return lng(e.row); }
Value fCurrentRow(A, int, const Env& e) { return lng(e.ctx.currentRow()); }
Value fRowCount(A, int, const Env& e) { return lng(e.ctx.rowCount()); }
Value fPage(A, int, const Env& e) { return lng(e.ctx.page(e.row)); }
Value fPageCount(A, int, const Env& e) { return lng(e.ctx.pageCount()); }
Value fDescribe(A a, int, const Env& e) { return Value(e.ctx.describe(str(a[0]))); }
// The value is simply the picture's name as text. What sets the call apart is the Picture flag in
// the table, which Call::picture hands on.
Value fBitmap(A a, int, const Env&) { return Value(str(a[0])); }

// Short names to keep the table readable. Pure says the result depends on the arguments alone;
// NullIn makes Call answer null as soon as an argument is null, without calling the function.
constexpr std::uint8_t P = Builtin::Pure;
constexpr std::uint8_t N = Builtin::NullIn;

// Each entry holds the name in lower case, the fewest and most arguments, the flags, the result
// type and the function. Type::Any as result means the type of the first argument. A function that
// reads its arguments without testing for null needs NullIn, and the most arguments may not exceed
// kMaxBuiltinArgs, the size of the array in Call::eval.
const Builtin kBuiltins[] = {
    // text
    {"string", 1, 2, P, Type::String, fString},
    {"len", 1, 1, P | N, Type::Long, fLen},
    {"left", 2, 2, P | N, Type::String, fLeft},
    {"right", 2, 2, P | N, Type::String, fRight},
    {"mid", 2, 3, P | N, Type::String, fMid},
    {"pos", 2, 3, P | N, Type::Long, fPos},
    {"lastpos", 2, 3, P | N, Type::Long, fLastPos},
    {"trim", 1, 2, P | N, Type::String, fTrim},
    {"lefttrim", 1, 2, P | N, Type::String, fLeftTrim},
    {"righttrim", 1, 2, P | N, Type::String, fRightTrim},
    {"upper", 1, 1, P | N, Type::String, fUpper},
    {"lower", 1, 1, P | N, Type::String, fLower},
    {"fill", 2, 2, P | N, Type::String, fFill},
    {"space", 1, 1, P | N, Type::String, fSpace},
    {"replace", 4, 4, P | N, Type::String, fReplace},
    {"match", 2, 2, P | N, Type::Boolean, fMatch},
    {"char", 1, 1, P | N, Type::String, fChar},
    {"asc", 1, 1, P | N, Type::Long, fAsc},
    {"reverse", 1, 1, P | N, Type::String, fReverse},
    {"wordcap", 1, 1, P | N, Type::String, fWordCap},
    // numbers
    {"abs", 1, 1, P | N, Type::Any, fAbs},
    {"round", 2, 2, P | N, Type::Any, fRound},
    {"truncate", 2, 2, P | N, Type::Any, fTruncate},
    {"mod", 2, 2, P | N, Type::Any, fMod},
    {"int", 1, 1, P | N, Type::Any, fInt},
    {"ceiling", 1, 1, P | N, Type::Any, fCeiling},
    {"sign", 1, 1, P | N, Type::Long, fSign},
    {"sqrt", 1, 1, P | N, Type::Double, fSqrt},
    {"number", 1, 1, P | N, Type::Any, fNumber},
    {"dec", 1, 1, P | N, Type::Decimal, fDec},
    {"integer", 1, 1, P | N, Type::Long, fInteger},
    {"long", 1, 1, P | N, Type::Long, fLong},
    {"real", 1, 1, P | N, Type::Double, fReal},
    {"double", 1, 1, P | N, Type::Double, fDouble},
    // dates
    {"today", 0, 0, 0, Type::Date, fToday},
    {"now", 0, 0, 0, Type::Time, fNow},
    {"date", 1, 3, P | N, Type::Date, fDate},
    {"datetime", 1, 2, P | N, Type::DateTime, fDateTime},
    {"time", 1, 3, P | N, Type::Time, fTime},
    {"year", 1, 1, P | N, Type::Long, fYear},
    {"month", 1, 1, P | N, Type::Long, fMonth},
    {"day", 1, 1, P | N, Type::Long, fDay},
    {"hour", 1, 1, P | N, Type::Long, fHour},
    {"minute", 1, 1, P | N, Type::Long, fMinute},
    {"second", 1, 1, P | N, Type::Long, fSecond},
    {"relativedate", 2, 2, P | N, Type::Date, fRelativeDate},
    {"relativetime", 2, 2, P | N, Type::Time, fRelativeTime},
    {"daysafter", 2, 2, P | N, Type::Long, fDaysAfter},
    {"secondsafter", 2, 2, P | N, Type::Long, fSecondsAfter},
    {"dayname", 1, 1, P | N, Type::String, fDayName},
    {"daynumber", 1, 1, P | N, Type::Long, fDayNumber},
    {"isdate", 1, 1, P | N, Type::Boolean, fIsDate},
    {"istime", 1, 1, P | N, Type::Boolean, fIsTime},
    {"isnumber", 1, 1, P | N, Type::Boolean, fIsNumber},
    {"isnull", 1, 1, P, Type::Boolean, fIsNull},
    // colours and the data window
    {"rgb", 3, 3, P | N, Type::Long, fRgb},
    {"getrow", 0, 0, 0, Type::Long, fGetRow},
    {"currentrow", 0, 0, 0, Type::Long, fCurrentRow},
    {"rowcount", 0, 0, 0, Type::Long, fRowCount},
    {"page", 0, 0, 0, Type::Long, fPage},
    {"pagecount", 0, 0, 0, Type::Long, fPageCount},
    {"describe", 1, 1, N, Type::String, fDescribe},
    {"bitmap", 1, 1, N | Builtin::Picture, Type::String, fBitmap},
};

// Calls one entry of the table: it evaluates the arguments from left to right, applies the null
// rule and passes them on as a plain array with their count.
class Call final : public Node {
public:
    Call(const Builtin& fn, int pos, NodeList args) : Node(pos), m_fn(fn), m_args(std::move(args))
    {
        // A call is pure only if the function and all its arguments are: len('abc') is,
        // len(string(today())) is not.
        m_pure = (fn.flags & Builtin::Pure) != 0;
        for (const auto& a : m_args)
            m_pure = m_pure && a->pure();
    }
    Value eval(const Env& env) const override
    {
        // A fixed array spares an allocation for each row. Nothing here checks the count, so a
        // Call must not be built with more than kMaxBuiltinArgs arguments.
        Value args[kMaxBuiltinArgs];
        const int n = int(m_args.size());
        for (int i = 0; i < n; ++i) {
            args[i] = m_args[size_t(i)]->eval(env);
            // The first null ends the call, and the arguments after it are not evaluated. The null
            // carries the function's declared result type.
            if ((m_fn.flags & Builtin::NullIn) && args[i].isNull())
                return Value::null(m_fn.result);
        }
        return m_fn.fn(args, n, env);
    }
    Type type() const override
    {
        if (m_fn.result != Type::Any)
            return m_fn.result;
        // abs, round, mod... keep the type of their first argument.
        return m_args.empty() ? Type::Any : m_args.front()->type();
    }
    bool pure() const override { return m_pure; }
    bool picture() const override { return (m_fn.flags & Builtin::Picture) != 0; }

private:
    // Held by reference, so the entry has to outlive the node; the entries of the static table do.
    const Builtin& m_fn;
    NodeList m_args;
    bool m_pure;
};

// Calls a function supplied by the application. The node shares the entry and not the function, so
// a function replaced in the entry takes effect in expressions already compiled. Nulls are passed
// on as they are, for there is no NullIn rule here.
class AppCall final : public Node {
public:
    AppCall(std::shared_ptr<AppEntry> e, int pos, NodeList args)
        : Node(pos), m_entry(std::move(e)), m_args(std::move(args))
    {
    }
    Value eval(const Env& env) const override
    {
        Values args;
        args.reserve(m_args.size());
        for (const auto& a : m_args)
            args.push_back(a->eval(env));
        AppFunction fn = m_entry->fn; // a copy: the function may register itself again
        // An entry may stand without a function; the call is then null and not an error.
        if (!fn)
            return Value();
        try {
            return fn(args);
        } catch (...) {
            // A failing application function shows as an empty value, as a
            // failed statement in it would; the expression goes on.
            return Value();
        }
    }

private:
    std::shared_ptr<AppEntry> m_entry;
    NodeList m_args;
};

} // namespace

// The name has to arrive in lower case, since the comparison is exact. The pointer leads into the
// static table, so it stays valid and the caller does not own it.
const Builtin* findBuiltin(const QString& lowerName)
{
    for (const Builtin& b : kBuiltins) {
        if (lowerName == QLatin1String(b.name))
            return &b;
    }
    return nullptr;
}

NodePtr makeCall(const Builtin& fn, int pos, NodeList args)
{
    // Goes through foldIfPure, so the flags in the table matter at compile time too: a function
    // wrongly marked Pure could have its value fixed before any row is read.
    return foldIfPure(std::make_unique<Call>(fn, pos, std::move(args)));
}

NodePtr makeAppCall(std::shared_ptr<AppEntry> entry, int pos, NodeList args)
{
    // Not passed to foldIfPure, because what an application function returns may differ from one
    // call to the next.
    return std::make_unique<AppCall>(std::move(entry), pos, std::move(args));
}

} // namespace rt::dw::detail
