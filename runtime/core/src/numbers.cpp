/*
 * Turns text into numbers and does the rounding, remainder and sign arithmetic on Decimal, double
 * and 64-bit integers. Text is tried as a Decimal first and as a double second; what neither reads
 * becomes zero, so IsNumber is the way to tell a bad text from a real 0. Narrowing to 32 or 16
 * bits clamps at the limits instead of wrapping. The last two functions count the digit places of
 * an edit mask and check typed text against such a count.
 */
#include "runtime/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {
std::optional<double> parseDouble(const QString& text)
{
    if (auto d = Decimal::parse(text))
        return d->toDouble();
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Qt also reads words such as "inf" and "nan"; the finite test keeps them from counting as
    // numbers.
    if (ok && std::isfinite(v))
        return v;
    return std::nullopt;
}

template <class T>
T saturate(double v)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // limits are tested before the cast for the same reason: 3e9 as 32 bits gives 2147483647.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (v <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return T(v); // toward zero
}

template <class T>
T saturate(const Decimal& v)
{
    const std::int64_t l = v.toLong();
    if (l > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    if (l < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    return T(l);
}

// Whether a double can go through a Decimal without leaving its range.
bool decimalRange(double v) { return std::isfinite(v) && std::fabs(v) < 1e20; }
} // namespace

bool IsNumber(const QString& text) { return parseDouble(text).has_value(); }

Decimal Dec(const QString& text)
{
    if (auto d = Decimal::parse(text))
        return *d;
    return Decimal();
}

std::int32_t Long(const QString& text)
{
    // A text that parses as a Decimal is narrowed without passing through double.
    if (auto d = Decimal::parse(text))
        return saturate<std::int32_t>(*d);
    return saturate<std::int32_t>(parseDouble(text).value_or(0));
}

std::int16_t Integer(const QString& text)
{
    if (auto d = Decimal::parse(text))
        return saturate<std::int16_t>(*d);
    return saturate<std::int16_t>(parseDouble(text).value_or(0));
}

float Real(const QString& text) { return float(parseDouble(text).value_or(0)); }
double Double(const QString& text) { return parseDouble(text).value_or(0); }
std::int32_t Long(double v) { return saturate<std::int32_t>(v); }
std::int32_t Long(const Decimal& v) { return saturate<std::int32_t>(v); }
std::int16_t Integer(double v) { return saturate<std::int16_t>(v); }

Decimal Round(const Decimal& v, int places) { return v.round(places); }

double Round(double v, int places)
{
    // Rounding in decimal avoids binary error in the scaling. NaN, infinities, magnitudes from
    // 1e20 and places beyond kMaxScale take the power-of-ten path below.
    if (decimalRange(v) && places <= Decimal::kMaxScale)
        return Decimal::fromDouble(v).round(places).toDouble();
    const double f = std::pow(10.0, places);
    return std::round(v * f) / f;
}

Decimal Truncate(const Decimal& v, int places) { return v.truncate(places); }

double Truncate(double v, int places)
{
    if (decimalRange(v) && places <= Decimal::kMaxScale)
        return Decimal::fromDouble(v).truncate(places).toDouble();
    const double f = std::pow(10.0, places);
    return std::trunc(v * f) / f;
}

std::optional<Decimal> Mod(const Decimal& a, const Decimal& b) { return a.mod(b); }

std::optional<double> Mod(double a, double b)
{
    if (b == 0 || std::isnan(a) || std::isnan(b))
        return std::nullopt;
    // The result takes the sign of a: -7 and 3 give -1.
    return std::fmod(a, b);
}

std::optional<std::int64_t> Mod(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        return std::nullopt;
    if (b == -1)
        return 0; // INT64_MIN % -1 would trap
    return a % b;
}

Decimal Abs(const Decimal& v) { return v.abs(); }
double Abs(double v) { return std::fabs(v); }
std::int64_t Abs(std::int64_t v)
{
    // The minimum has no positive counterpart, so negating it would overflow.
    if (v == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return v < 0 ? -v : v;
}

Decimal Int(const Decimal& v) { return v.floor(); }
// Rounds down, not toward zero: -2.5 gives -3, where Truncate to 0 places gives -2.
double Int(double v) { return std::floor(v); }

int Sign(const Decimal& v) { return v.sign(); }
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
int Sign(std::int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Commas are skipped before the point but end the count after it: "#,##0.00" gives whole 4 and
// places 2. A mask without whole places, such as ".00", gives -1, which typedFigureFits takes as
// no limit.
FigureRoom figureRoomOf(const QString& mask)
{
    const auto digitPlace = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); };
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    FigureRoom room;
    const int whole = int(std::count_if(mask.begin(), dot < 0 ? mask.end() : mask.begin() + dot, digitPlace));
    room.whole = whole > 0 ? whole : -1;
    for (qsizetype i = dot < 0 ? mask.size() : dot + 1; i < mask.size() && digitPlace(mask[i]); ++i)
        ++room.places;
    return room;
}

bool typedFigureFits(const QString& text, int wholeDigits)
{
    // Every part is optional, so half-typed text such as "-" or "." passes.
    static const QRegularExpression figure(QStringLiteral("^[+-]?[0-9,]*(\\.[0-9]*)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (!figure.match(t).hasMatch())
        return false;
    if (wholeDigits < 0)
        return true;
    int whole = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.'))
            break;
        // Leading zeros take no room: "-0,012.5" counts 2 whole digits.
        if (c.isDigit() && (whole > 0 || c != QLatin1Char('0')))
            ++whole;
    }
    return whole <= wholeDigits;
}

} // namespace rt
