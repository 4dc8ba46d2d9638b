/*
 * Evaluates the arithmetic, truth tests and comparisons of the expression language on operands of
 * mixed types. Arithmetic turns each operand into a Long, Decimal or Double with toNumber, then
 * common picks the wider kind and the step for that kind runs; opAdd looks for texts before that
 * and joins them instead. Comparisons go through compareValues, which brings a text to the other
 * side's type and yields an order of -1, 0 or 1, and compareTri turns that order into a
 * three-valued answer. A bad operand is reported as a null value, TriNull or false, so callers
 * must test for these.
 */
#include "ops.h"

#include "corefuncs.h"
#include "nodes.h"

#include "runtime/text.h"

#include <cmath>
#include <limits>

namespace rt::dw::detail {

// Null stays unknown instead of counting as false, so a caller can tell the two apart.
int truth(const Value& v)
{
    if (v.isNull())
        return TriNull;
    switch (v.type()) {
    case Type::Boolean:
        return v.toBool() ? TriTrue : TriFalse;
    case Type::Long:
        return v.toLong() != 0 ? TriTrue : TriFalse;
    case Type::Decimal:
        return v.toDecimal().isZero() ? TriFalse : TriTrue;
    case Type::Double:
        return v.toDouble() != 0.0 ? TriTrue : TriFalse;
    // A text is tried as a word first, then as a number: ' TRUE ' is true, '0.0' is false, '2' is
    // true. A blank text, or one that is neither word nor number, is false and not null.
    case Type::String: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return TriTrue;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
            return TriFalse;
        if (auto d = Decimal::parse(s))
            return d->isZero() ? TriFalse : TriTrue;
        return TriFalse;
    }
    default:
        return v.toBool() ? TriTrue : TriFalse;
    }
}

namespace {

// Keeps infinity and NaN out of the results: 1e308 * 10 gives a null Double.
Value doubleResult(double d)
{
    if (!std::isfinite(d))
        return Value::null(Type::Double);
    return Value(d);
}

enum class Kind { Long, Decimal, Double };

// Expects a value that is already a number. Whatever is not Long or Decimal counts as Double, so
// other types must pass through toNumber first.
Kind kindOf(const Value& v)
{
    switch (v.type()) {
    case Type::Long: return Kind::Long;
    case Type::Decimal: return Kind::Decimal;
    default: return Kind::Double;
    }
}

Kind common(const Value& a, const Value& b)
{
    Kind ka = kindOf(a), kb = kindOf(b);
    if (ka == Kind::Double || kb == Kind::Double)
        return Kind::Double;
    if (ka == Kind::Decimal || kb == Kind::Decimal)
        return Kind::Decimal;
    return Kind::Long;
}

// Types the null from the operands as given, before any conversion. A null Long with a Boolean is
// therefore a null Decimal, since only two Longs give a null Long.
Value nullNumber(const Value& a, const Value& b)
{
    if (a.type() == Type::Double || b.type() == Type::Double)
        return Value::null(Type::Double);
    if (a.type() == Type::Long && b.type() == Type::Long)
        return Value::null(Type::Long);
    return Value::null(Type::Decimal);
}

// Shared frame of +, - and *. lop returns whether the 64-bit result fits and leaves it in r; dop
// and fop build the finished value. Nulls are handled before the conversion because toNumber
// returns false for them too, and the type picked by nullNumber would be lost.
template <typename LongOp, typename DecOp, typename DblOp>
Value arith(const Value& a0, const Value& b0, LongOp lop, DecOp dop, DblOp fop)
{
    if (a0.isNull() || b0.isNull())
        return nullNumber(a0, b0);
    Value a, b;
    if (!toNumber(a0, a) || !toNumber(b0, b))
        return Value::null(Type::Decimal);
    switch (common(a, b)) {
    case Kind::Long: {
        std::int64_t r;
        if (lop(a.toLong(), b.toLong(), r))
            return Value(static_cast<long long>(r));
        // The whole result did not fit, so the step is repeated on decimals: 9223372036854775807 +
        // 1 becomes the Decimal 9223372036854775808.
        return dop(a.toDecimal(), b.toDecimal());
    }
    case Kind::Decimal:
        return dop(a.toDecimal(), b.toDecimal());
    case Kind::Double:
        return fop(a.toDouble(), b.toDouble());
    }
    return Value();
}

Value decimalResult(const Decimal& d)
{
    return Value(d);
}

bool isTextual(const Value& v)
{
    return v.type() == Type::String;
}

} // namespace

// out is written only on success, so it must not be read after false.
bool toNumber(const Value& v, Value& out)
{
    if (v.isNull())
        return false;
    switch (v.type()) {
    case Type::Long:
    case Type::Decimal:
    case Type::Double:
        out = v;
        return true;
    case Type::Boolean:
        out = Value(v.toBool() ? 1 : 0);
        return true;
    case Type::String: {
        const QString s = v.toString().trimmed();
        auto d = Decimal::parse(s);
        if (!d)
            return false;
        // The range is checked before the narrowing cast. '12' gives a Long, '1.5' stays a
        // Decimal; a text never becomes a Double here.
        if (d->scale() == 0 && d->mantissa() >= std::numeric_limits<std::int64_t>::min()
            && d->mantissa() <= std::numeric_limits<std::int64_t>::max())
            out = Value(static_cast<long long>(d->mantissa()));
        else
            out = Value(*d);
        return true;
    }
    default:
        return false;
    }
}

bool beyondTextLimit(const QString& a, const QString& b)
{
    return qint64(a.size()) + b.size() > rt::kMaxTextBytes / 2 && qint64(rt::Len(a)) + rt::Len(b) > rt::kMaxTextBytes;
}

// A text decides the meaning of + even when it holds a number: '5' + 2 joins to '52', while '5' -
// 2 in opSub is 3.
Value opAdd(const Value& a, const Value& b)
{
    // A text on either side joins: '共' + count(x) + '条数据'.
    if (isTextual(a) || isTextual(b)) {
        if (a.isNull() || b.isNull())
            return Value::null(Type::String);
        QString x = textOf(a);
        const QString y = textOf(b);
        // Checked before joining: a chain of joins never grows without
        // bound (each step would copy all the steps before it).
        if (beyondTextLimit(x, y))
            return Value::null(Type::String);
        x += y;
        return Value(std::move(x));
    }
    return arith(
        a, b, [](std::int64_t x, std::int64_t y, std::int64_t& r) { return !__builtin_add_overflow(x, y, &r); },
        [](const Decimal& x, const Decimal& y) { return decimalResult(x + y); },
        [](double x, double y) { return doubleResult(x + y); });
}

Value opSub(const Value& a, const Value& b)
{
    return arith(
        a, b, [](std::int64_t x, std::int64_t y, std::int64_t& r) { return !__builtin_sub_overflow(x, y, &r); },
        [](const Decimal& x, const Decimal& y) { return decimalResult(x - y); },
        [](double x, double y) { return doubleResult(x - y); });
}

Value opMul(const Value& a, const Value& b)
{
    return arith(
        a, b, [](std::int64_t x, std::int64_t y, std::int64_t& r) { return !__builtin_mul_overflow(x, y, &r); },
        [](const Decimal& x, const Decimal& y) { return decimalResult(x * y); },
        [](double x, double y) { return doubleResult(x * y); });
}

// Stays apart from arith because two Longs must not divide as integers. A null result is Double or
// Decimal, never Long, as a quotient may have decimal places.
Value opDiv(const Value& a0, const Value& b0)
{
    if (a0.isNull() || b0.isNull())
        return a0.type() == Type::Double || b0.type() == Type::Double ? Value::null(Type::Double)
                                                                     : Value::null(Type::Decimal);
    Value a, b;
    if (!toNumber(a0, a) || !toNumber(b0, b))
        return Value::null(Type::Decimal);
    if (common(a, b) == Kind::Double) {
        double y = b.toDouble();
        if (y == 0.0)
            return Value::null(Type::Double);
        return doubleResult(a.toDouble() / y);
    }
    // Whole numbers divide exactly: 3/2 is 1.5, not 1.
    auto q = a.toDecimal().divide(b.toDecimal());
    if (!q)
        return Value::null(Type::Decimal);
    return Value(q->normalized());
}

// Tries exact arithmetic first. A Double base, a fractional or negative exponent, one above 256,
// or an exact result that overflows falls through to std::pow.
Value opPow(const Value& a0, const Value& b0)
{
    if (a0.isNull() || b0.isNull())
        return Value::null(Type::Double);
    Value a, b;
    if (!toNumber(a0, a) || !toNumber(b0, b))
        return Value::null(Type::Double);
    // A whole exponent on an exact base stays exact while it fits.
    if (b.type() == Type::Long && a.type() != Type::Double) {
        std::int64_t e = b.toLong();
        if (e >= 0 && e <= 256) {
            Decimal base = a.toDecimal(), r(1);
            std::int64_t n = e;
            // One round per bit of the exponent, so 256 takes nine rounds. For 3^5 (binary 101) r
            // becomes 3, base 9, then base 81, then r 243. Exponent 0 skips the loop and leaves 1.
            while (n > 0) {
                if (n & 1)
                    r = r * base;
                n >>= 1;
                // No squaring after the last bit: the product would go unused.
                if (n)
                    base = base * base;
            }
            if (!r.overflowed()) {
                // A whole base whose result fits 64 bits gives a Long again, so 2^3 is the Long 8.
                if (a.type() == Type::Long && r.scale() == 0
                    && r.mantissa() >= std::numeric_limits<std::int64_t>::min()
                    && r.mantissa() <= std::numeric_limits<std::int64_t>::max())
                    return Value(static_cast<long long>(r.mantissa()));
                return Value(r);
            }
        }
    }
    // std::pow gives NaN for a negative base with a fractional exponent and infinity for 0^-1;
    // doubleResult makes both null.
    return doubleResult(std::pow(a.toDouble(), b.toDouble()));
}

Value opNeg(const Value& a0)
{
    // A typed null keeps its type; an untyped one becomes a null Decimal.
    if (a0.isNull())
        return Value::null(a0.type() == Type::Any ? Type::Decimal : a0.type());
    Value a;
    if (!toNumber(a0, a))
        return Value::null(Type::Decimal);
    switch (a.type()) {
    case Type::Long: {
        std::int64_t v = a.toLong();
        // The smallest Long has no positive counterpart in 64 bits and negating it would overflow,
        // so it goes through Decimal.
        if (v == std::numeric_limits<std::int64_t>::min())
            return Value(-a.toDecimal());
        return Value(static_cast<long long>(-v));
    }
    case Type::Decimal:
        return Value(-a.toDecimal());
    default:
        return doubleResult(-a.toDouble());
    }
}

QDate textToDate(const QString& s)
{
    return dateFromText(s);
}

QTime textToTime(const QString& s)
{
    return timeFromText(s);
}

QDateTime textToDateTime(const QString& s)
{
    return dateTimeFromText(s);
}

namespace {

// Uses nothing but operator<, so it serves dates, times and blobs as well as numbers.
template <typename T>
int order3(const T& x, const T& y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

bool isDateLike(Type t)
{
    return t == Type::Date || t == Type::DateTime;
}

bool compareNumbers(const Value& a, const Value& b, int& order)
{
    switch (common(a, b)) {
    case Kind::Long:
        order = order3(a.toLong(), b.toLong());
        return true;
    case Kind::Decimal: {
        auto c = a.toDecimal() <=> b.toDecimal();
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        return true;
    }
    case Kind::Double: {
        double x = a.toDouble(), y = b.toDouble();
        // NaN has no place in an order; order3 would call it equal to everything.
        if (std::isnan(x) || std::isnan(y))
            return false;
        order = order3(x, y);
        return true;
    }
    }
    return false;
}

// Brings a text to the type of the other side.
bool convertText(const Value& text, Type to, Value& out)
{
    const QString s = text.toString();
    switch (to) {
    case Type::Long:
    case Type::Decimal:
    case Type::Double:
        // The result need not have the type asked for: '1.5' against a Long comes out as Decimal,
        // and compareNumbers then widens the Long, so no decimal places are cut.
        return toNumber(text, out);
    case Type::Date: {
        QDate d = textToDate(s);
        if (!d.isValid())
            return false;
        out = Value(d);
        return true;
    }
    case Type::DateTime: {
        QDateTime dt = textToDateTime(s);
        if (!dt.isValid())
            return false;
        out = Value(dt);
        return true;
    }
    case Type::Time: {
        QTime t = textToTime(s);
        if (!t.isValid())
            return false;
        out = Value(t);
        return true;
    }
    case Type::Boolean: {
        // truth gives TriNull only for null, so each non-null text converts here, and an
        // unreadable one counts as false.
        int t = truth(text);
        out = Value(t == TriTrue);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool compareValues(const Value& a, const Value& b, int& order)
{
    if (a.isNull() || b.isNull())
        return false;
    const Type ta = a.type(), tb = b.type();
    if (ta == tb) {
        switch (ta) {
        case Type::String: {
            // Case and trailing blanks count: 'a' equals neither 'A' nor 'a '.
            int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
            order = c < 0 ? -1 : (c > 0 ? 1 : 0);
            return true;
        }
        case Type::Long:
            order = order3(a.toLong(), b.toLong());
            return true;
        case Type::Date:
            order = order3(a.toDate(), b.toDate());
            return true;
        case Type::Time:
            order = order3(a.toTime(), b.toTime());
            return true;
        case Type::DateTime:
            order = order3(a.toDateTime(), b.toDateTime());
            return true;
        case Type::Boolean:
            order = order3(int(a.toBool()), int(b.toBool()));
            return true;
        case Type::Blob:
            order = order3(a.toBlob(), b.toBlob());
            return true;
        // Two Decimals or two Doubles leave the switch here and are ordered as numbers below.
        default:
            break;
        }
    }
    if (a.isNumeric() && b.isNumeric())
        return compareNumbers(a, b, order);
    if (isDateLike(ta) && isDateLike(tb)) {
        order = order3(a.toDateTime(), b.toDateTime());
        return true;
    }
    if (ta == Type::String && tb != Type::String) {
        Value c;
        if (!convertText(a, tb, c))
            return false;
        // The converted value is no longer a text, so this recursion goes one level deep at most.
        return compareValues(c, b, order);
    }
    if (tb == Type::String && ta != Type::String) {
        Value c;
        if (!convertText(b, ta, c))
            return false;
        return compareValues(a, c, order);
    }
    // A Boolean meets a number as 1 or 0: true = 1 holds, true = 2 does not.
    if (ta == Type::Boolean && b.isNumeric())
        return compareNumbers(Value(a.toBool() ? 1 : 0), b, order);
    if (tb == Type::Boolean && a.isNumeric())
        return compareNumbers(a, Value(b.toBool() ? 1 : 0), order);
    return false;
}

int compareTri(CmpOp op, const Value& a, const Value& b)
{
    int order;
    // order is unset until compareValues returns true. A pair that cannot be compared is unknown
    // for Ne as well: 'abc' <> 5 gives TriNull, not true.
    if (!compareValues(a, b, order))
        return TriNull;
    return holds(op, order) ? TriTrue : TriFalse;
}

Value coerceConstant(const Value& k, Type columnType)
{
    if (k.isNull() || k.type() == columnType)
        return k;
    Value out;
    switch (columnType) {
    case Type::Long:
        // out may be a Decimal: '1.5' stays 1.5 for a Long column, because rounding it would make
        // unequal rows match.
        if (k.type() == Type::String && toNumber(k, out))
            return out;
        return k;
    case Type::Decimal:
        if (k.type() == Type::Long)
            return Value(k.toDecimal());
        // toNumber gives a whole text as Long, so '12' is raised to Decimal here to match the
        // column.
        if (k.type() == Type::String && toNumber(k, out))
            return out.type() == Type::Double ? out : Value(out.toDecimal());
        return k;
    case Type::Double:
        if (k.type() == Type::String && toNumber(k, out))
            return out;
        return k;
    case Type::Date:
    case Type::DateTime:
    case Type::Time:
    case Type::Boolean:
        if (k.type() == Type::String && convertText(k, columnType, out))
            return out;
        return k;
    default:
        return k;
    }
}

} // namespace rt::dw::detail
