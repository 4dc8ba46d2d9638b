/*
 * Implements a nullable tagged value: m_type selects the live union member, and m_null sits beside
 * it so that a null still has a type. Non-trivial members are built by placement new and ended by
 * destroy(); copyFrom() and moveFrom() write into storage that holds no live object, so assignment
 * has to destroy first. The to... readers fall back to zero, false or an empty object for null or
 * unsuitable content, while convertTo() keeps that difference visible by returning a typed null.
 * Comparison sorts nulls first, then groups types into kinds, and looks at the content only within
 * one kind.
 */
#include "runtime/value.h"

#include "runtime/datetime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

static_assert(sizeof(Decimal) == 24);
// With 24 bytes for a Decimal payload, 8 bytes remain for the type tag, the null flag and padding.
static_assert(sizeof(Value) <= 32, "a cell must stay small");

const char* typeName(Type t)
{
    switch (t) {
    case Type::Any: return "any";
    case Type::String: return "string";
    case Type::Long: return "long";
    case Type::Decimal: return "decimal";
    case Type::Double: return "double";
    case Type::Date: return "date";
    case Type::Time: return "time";
    case Type::DateTime: return "datetime";
    case Type::Boolean: return "boolean";
    case Type::Blob: return "blob";
    }
    // Reached only for a number outside the enumeration; the switch has no default label, so
    // compilers that check enum switches can report a type added without a name.
    return "any";
}

// The date decides validity: without one the result is invalid, while an invalid time merely
// becomes midnight. UTC has no daylight-saving gaps, so every wall-clock time exists and
// differences are plain elapsed seconds.
QDateTime makeDateTime(const QDate& d, const QTime& t)
{
    if (!d.isValid())
        return QDateTime();
    return QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC);
}

// ---- construction and lifetime -------------------------------------------

Value::Value(const QDate& v) : m_type(Type::Date), m_null(!v.isValid())
{
    new (&m_u.date) QDate(v);
}

Value::Value(const QTime& v) : m_type(Type::Time), m_null(!v.isValid())
{
    new (&m_u.time) QTime(v);
}

// The fields are relabelled as UTC, not converted: 10:00 at UTC+8 is stored as 10:00, not 02:00.
// An invalid input gives a null of type DateTime.
Value::Value(const QDateTime& v) : m_type(Type::DateTime), m_null(!v.isValid())
{
    // Whatever zone the caller's QDateTime carries, keep its wall-clock fields.
    new (&m_u.dt) QDateTime(v.isValid() ? makeDateTime(v.date(), v.time()) : QDateTime());
}

// A null also gets a real object of its type, because destroy() and copyFrom() look at m_type and
// not at m_null. Without the placement new they would work on a QString or QByteArray that was
// never constructed.
Value Value::null(Type t)
{
    Value v;
    switch (t) {
    case Type::Any: break;
    case Type::String: new (&v.m_u.s) QString(); break;
    case Type::Long: v.m_u.l = 0; break;
    case Type::Decimal: new (&v.m_u.d) Decimal(); break;
    case Type::Double: v.m_u.f = 0; break;
    case Type::Date: new (&v.m_u.date) QDate(); break;
    case Type::Time: new (&v.m_u.time) QTime(); break;
    case Type::DateTime: new (&v.m_u.dt) QDateTime(); break;
    case Type::Boolean: v.m_u.b = false; break;
    case Type::Blob: new (&v.m_u.blob) QByteArray(); break;
    }
    v.m_type = t;
    v.m_null = true;
    return v;
}

// Ends the lifetime of the active member, then resets the tag to Any so that a second call does
// nothing. A new union member that owns resources needs a case here as well as in null(),
// copyFrom() and moveFrom().
void Value::destroy()
{
    switch (m_type) {
    case Type::String: m_u.s.~QString(); break;
    case Type::DateTime: m_u.dt.~QDateTime(); break;
    case Type::Blob: m_u.blob.~QByteArray(); break;
    default: break;
    }
    m_type = Type::Any;
}

// Precondition: no live object in this value's storage, as in a constructor or just after
// destroy(). Placement new does not release what was there, so calling this over a live string
// would leak it.
void Value::copyFrom(const Value& o)
{
    switch (o.m_type) {
    case Type::Any: m_u.l = 0; break;
    case Type::String: new (&m_u.s) QString(o.m_u.s); break;
    case Type::Long: m_u.l = o.m_u.l; break;
    case Type::Decimal: new (&m_u.d) Decimal(o.m_u.d); break;
    case Type::Double: m_u.f = o.m_u.f; break;
    case Type::Date: new (&m_u.date) QDate(o.m_u.date); break;
    case Type::Time: new (&m_u.time) QTime(o.m_u.time); break;
    case Type::DateTime: new (&m_u.dt) QDateTime(o.m_u.dt); break;
    case Type::Boolean: m_u.b = o.m_u.b; break;
    case Type::Blob: new (&m_u.blob) QByteArray(o.m_u.blob); break;
    }
    m_type = o.m_type;
    m_null = o.m_null;
}

// Has the same precondition as copyFrom(). The source keeps its tag and a moved-from object, so
// its own destructor still has something valid to destroy.
void Value::moveFrom(Value& o) noexcept
{
    switch (o.m_type) {
    case Type::String: new (&m_u.s) QString(std::move(o.m_u.s)); break;
    case Type::DateTime: new (&m_u.dt) QDateTime(std::move(o.m_u.dt)); break;
    case Type::Blob: new (&m_u.blob) QByteArray(std::move(o.m_u.blob)); break;
    // Types without a move case are copied; copyFrom() also sets the tag and the null flag, hence
    // the early return.
    default: copyFrom(o); return;
    }
    m_type = o.m_type;
    m_null = o.m_null;
}

Value::Value(const Value& o) { copyFrom(o); }
Value::Value(Value&& o) noexcept { moveFrom(o); }

Value& Value::operator=(const Value& o)
{
    if (this != &o) {
        // The copy is complete before the old content is destroyed, so this value stays whole
        // until its replacement exists.
        Value tmp(o);
        destroy();
        moveFrom(tmp);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept
{
    // Without this check, self-assignment would destroy the content and then move from the
    // destroyed object.
    if (this != &o) {
        destroy();
        moveFrom(o);
    }
    return *this;
}

// ---- conversions ------------------------------------------------------------

namespace {
QString doubleText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const double a = std::fabs(v);
    // Negative zero also lands here, so it prints without a sign.
    if (a == 0)
        return QStringLiteral("0");
    if (a >= 1e-15 && a < 1e20)
        return Decimal::fromDouble(v).toString();
    return QString::number(v, 'g', 15);
}

// Milliseconds appear only when they are not zero: 14:07:09 stays short, while a quarter second
// more gives 14:07:09.250.
QString timeText(const QTime& t)
{
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

std::optional<Decimal> textDecimal(const QString& s) { return Decimal::parse(s); }

// Decimal's parser goes first, so text it accepts, such as 1,234.50 with a grouping comma, reads
// the same here as in toDecimal(). An empty result means that the text is no number at all, which
// convertTo() relies on.
std::optional<double> textDouble(const QString& s)
{
    if (auto d = Decimal::parse(s))
        return d->toDouble();
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok); // beyond the decimal range: 1e300
    if (ok)
        return v;
    return std::nullopt;
}

// Converting an out-of-range double to an integer is undefined in C++, so NaN and both ends are
// handled before the cast.
std::int64_t clampLong(double v)
{
    if (std::isnan(v))
        return 0;
    // The constant is 2^63, one more than the largest int64. That maximum has no exact double, so
    // the test must be >= for 2^63 itself to be clamped.
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(v); // toward zero
}

// Accepts the four words in any case, then any text Decimal can parse: "1" is true, "0.00" is
// false. "abc" gives no result, which toBool() turns into false and convertTo() into null.
std::optional<bool> textBool(const QString& s)
{
    const QString t = s.trimmed().toLower();
    if (t == u"true" || t == u"yes")
        return true;
    if (t == u"false" || t == u"no")
        return false;
    if (auto d = Decimal::parse(t))
        return !d->isZero();
    return std::nullopt;
}
} // namespace

QString Value::toString() const
{
    if (m_null)
        return QString();
    switch (m_type) {
    case Type::Any: return QString();
    case Type::String: return m_u.s;
    case Type::Long: return QString::number(m_u.l);
    case Type::Decimal: return m_u.d.toString();
    case Type::Double: return doubleText(m_u.f);
    case Type::Date: return m_u.date.toString(QStringLiteral("yyyy-MM-dd"));
    case Type::Time: return timeText(m_u.time);
    case Type::DateTime:
        return m_u.dt.date().toString(QStringLiteral("yyyy-MM-dd ")) + timeText(m_u.dt.time());
    case Type::Boolean: return m_u.b ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Blob: return QString::fromUtf8(m_u.blob);
    }
    return QString();
}

std::int64_t Value::toLong() const
{
    if (m_null)
        return 0;
    switch (m_type) {
    case Type::String:
        // Decimal is tried before double to keep every digit of a large integer: 9007199254740993
        // would become 9007199254740992 as a double. Only text beyond the decimal range, such as
        // 1e300, takes the second path and is clamped.
        if (auto d = textDecimal(m_u.s))
            return d->toLong();
        if (auto f = textDouble(m_u.s))
            return clampLong(*f);
        return 0;
    case Type::Long: return m_u.l;
    case Type::Decimal: return m_u.d.toLong();
    case Type::Double: return clampLong(m_u.f);
    case Type::Boolean: return m_u.b ? 1 : 0;
    default: return 0;
    }
}

double Value::toDouble() const
{
    if (m_null)
        return 0;
    switch (m_type) {
    case Type::String: return textDouble(m_u.s).value_or(0.0);
    case Type::Long: return double(m_u.l);
    case Type::Decimal: return m_u.d.toDouble();
    case Type::Double: return m_u.f;
    case Type::Boolean: return m_u.b ? 1 : 0;
    default: return 0;
    }
}

Decimal Value::toDecimal() const
{
    if (m_null)
        return Decimal();
    switch (m_type) {
    case Type::String:
        if (auto d = textDecimal(m_u.s))
            return *d;
        if (auto f = textDouble(m_u.s))
            return Decimal::fromDouble(*f);
        return Decimal();
    case Type::Long: return Decimal(m_u.l);
    case Type::Decimal: return m_u.d;
    case Type::Double: return Decimal::fromDouble(m_u.f);
    case Type::Boolean: return Decimal(m_u.b ? 1 : 0);
    default: return Decimal();
    }
}

QDate Value::toDate() const
{
    if (m_null)
        return QDate();
    switch (m_type) {
    case Type::Date: return m_u.date;
    case Type::DateTime: return m_u.dt.date();
    case Type::String: return Date(m_u.s);
    default: return QDate();
    }
}

QTime Value::toTime() const
{
    if (m_null)
        return QTime();
    switch (m_type) {
    case Type::Time: return m_u.time;
    case Type::DateTime: return m_u.dt.time();
    case Type::String: return Time(m_u.s);
    default: return QTime();
    }
}

QDateTime Value::toDateTime() const
{
    if (m_null)
        return QDateTime();
    switch (m_type) {
    case Type::DateTime: return m_u.dt;
    // A date alone stands for its midnight, the same rule compare() uses to set a Date against a
    // DateTime.
    case Type::Date: return makeDateTime(m_u.date, QTime(0, 0));
    case Type::String: return DateTime(m_u.s);
    default: return QDateTime();
    }
}

bool Value::toBool() const
{
    if (m_null)
        return false;
    switch (m_type) {
    case Type::Boolean: return m_u.b;
    case Type::Long: return m_u.l != 0;
    case Type::Decimal: return !m_u.d.isZero();
    case Type::Double: return m_u.f != 0;
    case Type::String: return textBool(m_u.s).value_or(false);
    default: return false;
    }
}

QByteArray Value::toBlob() const
{
    if (m_null)
        return QByteArray();
    switch (m_type) {
    case Type::Blob: return m_u.blob;
    case Type::String: return m_u.s.toUtf8();
    // Other types give the UTF-8 bytes of their text form; convertTo(Blob) is stricter and yields
    // null for them.
    default: return toString().toUtf8();
    }
}

// Unlike the plain readers, this tells a failed conversion from a real zero: "abc" gives 0 from
// toLong() but a null long here. Asking for Any returns an unchanged copy, so even a null keeps
// its present type.
Value Value::convertTo(Type t) const
{
    if (t == m_type || t == Type::Any)
        return *this;
    if (m_null)
        return null(t);
    // Booleans convert as numbers, with true as 1 and false as 0.
    const bool numeric = isNumeric() || m_type == Type::Boolean;
    switch (t) {
    case Type::Any: return *this;
    case Type::String: return Value(toString());
    case Type::Long:
        // textDouble() serves purely as a test for numeric text; toLong() then parses again by its
        // more exact decimal path.
        if (numeric || (m_type == Type::String && textDouble(m_u.s)))
            return Value((long long)toLong());
        return null(t);
    case Type::Decimal:
        if (numeric || (m_type == Type::String && textDouble(m_u.s)))
            return Value(toDecimal());
        return null(t);
    case Type::Double:
        if (numeric || (m_type == Type::String && textDouble(m_u.s)))
            return Value(toDouble());
        return null(t);
    // No check is needed for these three: the constructors mark an invalid date or time as null,
    // so unreadable text becomes a null of the requested type.
    case Type::Date: return Value(toDate());
    case Type::Time: return Value(toTime());
    case Type::DateTime: return Value(toDateTime());
    case Type::Boolean:
        if (numeric)
            return Value(toBool());
        if (m_type == Type::String) {
            if (auto b = textBool(m_u.s))
                return Value(*b);
        }
        return null(t);
    case Type::Blob:
        if (m_type == Type::String)
            return Value(m_u.s.toUtf8());
        return null(t);
    }
    return null(t);
}

// ---- comparison -------------------------------------------------------------

namespace {
// The order of the enumerators is the sort order between unlike values, so moving one changes how
// mixed data sorts.
enum class Kind { Any, Text, Number, Moment, Time, Boolean, Blob };

Kind kindOf(Type t)
{
    switch (t) {
    case Type::Any: return Kind::Any;
    case Type::String: return Kind::Text;
    case Type::Long:
    case Type::Decimal:
    case Type::Double: return Kind::Number;
    case Type::Date:
    case Type::DateTime: return Kind::Moment;
    case Type::Time: return Kind::Time;
    case Type::Boolean: return Kind::Boolean;
    case Type::Blob: return Kind::Blob;
    }
    return Kind::Any;
}

template <class T>
int three(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// UTF-16 order differs from code-point order only where a surrogate meets a
// unit of U+E000..U+FFFF: lift the surrogates above that range.
int codePointCompare(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = pa[i], y = pb[i];
        if (x != y) {
            // For example U+FF5E becomes 0xF75E, and 0xD83D, the first unit of U+1F600, becomes
            // 0xF83D, so the emoji sorts after it. Raw unit order would give the opposite.
            auto lift = [](char16_t c) -> int {
                return (c >= 0xD800 && c <= 0xDFFF) ? c + 0x2000 : (c >= 0xE000 ? c - 0x800 : c);
            };
            return lift(x) < lift(y) ? -1 : 1;
        }
    }
    // With a common prefix the shorter text comes first.
    return three(a.size(), b.size());
}

// Two NaNs count as equal here, which gives sorting a consistent order that the plain < operator
// cannot.
int compareDoubles(double a, double b)
{
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1); // NaN sorts before every number
    return three(a, b);
}
} // namespace

namespace {
// Picks the comparison type from both sides: two longs compare as integers, any double makes both
// sides doubles, and the remaining mixes compare as Decimal. Each side's tag says which of its
// three arguments is meaningful.
int compareNumbers(Type ta, std::int64_t la, const Decimal& da, double fa,
                   Type tb, std::int64_t lb, const Decimal& db, double fb)
{
    if (ta == Type::Long && tb == Type::Long)
        return three(la, lb);
    if (ta == Type::Double || tb == Type::Double) {
        const double a = ta == Type::Double ? fa : (ta == Type::Long ? double(la) : da.toDouble());
        const double b = tb == Type::Double ? fb : (tb == Type::Long ? double(lb) : db.toDouble());
        return compareDoubles(a, b);
    }
    const Decimal a = ta == Type::Long ? Decimal(la) : da;
    const Decimal b = tb == Type::Long ? Decimal(lb) : db;
    return three(a, b);
}
} // namespace

int Value::compare(const Value& o) const
{
    // Two nulls are equal whatever their types, and a null sorts before any real value.
    if (m_null || o.m_null)
        return m_null == o.m_null ? 0 : (m_null ? -1 : 1);
    const Kind ka = kindOf(m_type), kb = kindOf(o.m_type);
    // No conversion is tried across kinds: the string "5" sorts before the long 5 and is not equal
    // to it.
    if (ka != kb)
        return three(int(ka), int(kb));
    switch (ka) {
    case Kind::Any: return 0;
    case Kind::Text: return codePointCompare(m_u.s, o.m_u.s);
    case Kind::Number: {
        // Fills the slot of a side that is not a Decimal; reading the inactive union member
        // instead would be undefined.
        static const Decimal zero;
        return compareNumbers(
            m_type, m_type == Type::Long ? m_u.l : 0, m_type == Type::Decimal ? m_u.d : zero,
            m_type == Type::Double ? m_u.f : 0.0, o.m_type, o.m_type == Type::Long ? o.m_u.l : 0,
            o.m_type == Type::Decimal ? o.m_u.d : zero, o.m_type == Type::Double ? o.m_u.f : 0.0);
    }
    case Kind::Moment:
        if (m_type == Type::Date && o.m_type == Type::Date)
            return three(m_u.date, o.m_u.date);
        // At least one side is a DateTime, so both are widened: 2024-03-05 equals 2024-03-05 00:00
        // and precedes 00:01 that day.
        return three(toDateTime(), o.toDateTime());
    case Kind::Time: return three(m_u.time, o.m_u.time);
    case Kind::Boolean: return three(m_u.b, o.m_u.b);
    case Kind::Blob: return three(m_u.blob, o.m_u.blob);
    }
    return 0;
}

bool Value::operator==(const Value& o) const
{
    if (m_null || o.m_null)
        return m_null && o.m_null;
    if (kindOf(m_type) != kindOf(o.m_type))
        return false;
    return compare(o) == 0;
}

} // namespace rt
