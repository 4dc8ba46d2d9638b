/*
 * Implements a decimal number held as a signed 128-bit mantissa, a count of decimal places and an
 * overflow flag. Arithmetic widens its operands to a sign and a 256-bit magnitude, computes
 * exactly or with a spare digit, and passes the result to DecimalAccess::fit, which rounds, gives
 * up places or saturates. The overflow flag is carried from operands to results, so a saturated
 * value stays marked through later sums and products. Text and double input end in the same fit
 * step, but parse reports a value out of range as empty instead of saturating.
 */
#include "runtime/decimal.h"

#include "wide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

using detail::i128;
using detail::u128;
using detail::U256;

namespace {

constexpr std::uint64_t kPow10[20] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
    1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// The limit is the same for both signs, so changing the sign of a value built by make cannot
// overflow.
constexpr u128 kMaxMag = (u128(1) << 127) - 1;

// Multiplies by 10^n; false when 256 bits do not hold the result.
bool scaleUp(U256& v, int n)
{
    while (n > 0) {
        // Goes in steps of at most 19 digits, the reach of the table: n = 25 multiplies by 10^19
        // and then 10^6. Zero or negative n leaves v alone.
        int step = n > 19 ? 19 : n;
        if (!detail::mulSmall(v, kPow10[step]))
            return false;
        n -= step;
    }
    return true;
}

// Sign and magnitude with any scale, before it is brought into range.
struct Wide {
    bool neg = false;
    U256 mag;
    int scale = 0;
    // Marks that an operand had already overflowed; it is not set by the size of mag.
    bool over = false;
};

Wide widen(const Decimal& d)
{
    Wide w;
    i128 m = d.mantissa();
    w.neg = m < 0;
    // Negating the smallest 128-bit integer would overflow, so one is added before the negation
    // and again after it, in unsigned arithmetic.
    w.mag = U256::from128(w.neg ? u128(-(m + 1)) + 1 : u128(m));
    w.scale = d.scale();
    w.over = d.overflowed();
    return w;
}

} // namespace

struct DecimalAccess {
    // mag must not exceed kMaxMag. Zero gets scale 0 and no sign, so there is no negative zero.
    static Decimal make(bool neg, u128 mag, int scale, bool over)
    {
        Decimal d;
        i128 m = neg ? -i128(mag) : i128(mag);
        d.m_lo = std::uint64_t(u128(m));
        d.m_hi = std::int64_t(m >> 64);
        d.m_scale = std::int8_t(mag == 0 ? 0 : scale);
        d.m_over = over;
        return d;
    }

    // Brings a wide result into range: places beyond kMaxScale are rounded
    // half away from zero, then places are given up while the integer part
    // needs the room; when even scale 0 does not fit, the result saturates.
    // `ok` (when given) reports whether the value fitted.
    static Decimal fit(Wide w, bool* ok = nullptr)
    {
        if (ok)
            *ok = true;
        // A negative scale means trailing zeros that were left out: magnitude 5 at scale -3
        // becomes 5000 at scale 0. Zero skips the multiplication, however large the shift.
        if (w.scale < 0) {
            if (!w.mag.isZero() && !scaleUp(w.mag, -w.scale)) {
                if (ok)
                    *ok = false;
                return saturate(w.neg);
            }
            w.scale = 0;
        }
        std::uint64_t dropped = 0;
        // dropped ends up as the highest digit removed, and that digit alone decides rounding half
        // away from zero. Removing two places from 1.2349 drops 9 and then 4, so it rounds down to
        // 1.23; there is no double rounding.
        while (w.scale > Decimal::kMaxScale || (!w.mag.fits127() && w.scale > 0)) {
            // Here the magnitude has run out with places still to drop, so what was removed is
            // less than half of the last kept place and must not round up.
            if (w.mag.isZero()) {
                dropped = 0;
                w.scale = 0;
                break;
            }
            dropped = detail::divSmall(w.mag, 10);
            --w.scale;
        }
        if (dropped >= 5) {
            w.mag = detail::add(w.mag, U256::from128(1));
            if (!w.mag.fits127() && w.scale > 0) {
                detail::divSmall(w.mag, 10); // exact: the carry made a trailing zero
                --w.scale;
            }
        }
        if (!w.mag.fits127()) {
            if (ok)
                *ok = false;
            return saturate(w.neg);
        }
        return make(w.neg, w.mag.low128(), w.scale, w.over);
    }

    static Decimal saturate(bool neg) { return make(neg, kMaxMag, 0, true); }
};

Decimal Decimal::saturated(bool negative) { return DecimalAccess::saturate(negative); }

Decimal Decimal::fromParts(__int128 mantissa, int scale)
{
    Wide w;
    w.neg = mantissa < 0;
    w.mag = U256::from128(w.neg ? u128(-(mantissa + 1)) + 1 : u128(mantissa));
    w.scale = scale;
    return DecimalAccess::fit(w);
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const QString s = text.trimmed();
    const int n = int(s.size());
    int i = 0;
    Wide w;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        w.neg = s[i] == u'-';
        ++i;
    }
    // For "0.05" the zeros leave the mantissa empty but fraction still reaches 2, so the result is
    // mantissa 5 at scale 2. digits tells "0" from text without any digit, such as "-" or ".".
    int digits = 0;     // digits seen at all
    int significant = 0; // digits kept in the mantissa
    int fraction = 0;   // kept digits after the point
    bool point = false;
    bool lastWasDigit = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            lastWasDigit = true;
            const int d = c.unicode() - u'0';
            if (significant == 0 && d == 0) {
                if (point)
                    ++fraction; // leading zeros after the point still shift
                continue;
            }
            // Seventy digits stay below 2^256, which is why the result of mulSmall needs no check.
            // Ignored digits after the point do not raise fraction, so the scale still matches the
            // mantissa.
            if (significant >= 70) {
                if (!point)
                    return std::nullopt; // an integer part far beyond range
                continue; // far below the last place that can be kept
            }
            detail::mulSmall(w.mag, 10);
            w.mag = detail::add(w.mag, U256::from128(u128(d)));
            ++significant;
            if (point)
                ++fraction;
        } else if (c == u',' && !point && lastWasDigit && i + 1 < n && s[i + 1].isDigit()) {
            lastWasDigit = false;
        } else if (c == u'.' && !point) {
            point = true;
            lastWasDigit = false;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool eneg = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            eneg = s[i] == u'-';
            ++i;
        }
        if (i >= n)
            return std::nullopt;
        for (; i < n; ++i) {
            if (!s[i].isDigit() || s[i].unicode() > 127)
                return std::nullopt;
            // The exponent stops growing after six digits, so a long run of digits cannot overflow
            // it; the scale limits below then settle the result.
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i].unicode() - u'0');
        }
        if (eneg)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    // Zero is settled before the scale limits, so "0e500" is zero and not out of range.
    if (w.mag.isZero())
        return Decimal();
    long scale = long(fraction) - exponent;
    if (scale > 1000)
        return Decimal(); // far below the smallest place
    // The magnitude is at least 1 here, and more than 80 added zeros are past both the 127-bit
    // range and 256 bits.
    if (scale < -80)
        return std::nullopt;
    w.scale = int(scale);
    bool ok = true;
    Decimal d = DecimalAccess::fit(w, &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

Decimal Decimal::fromDouble(double v)
{
    if (std::isnan(v))
        return Decimal();
    if (std::isinf(v))
        return saturated(v < 0);
    char buf[64];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 3.00000000000000e-01 and
    // becomes 0.3. normalized then removes the padding zeros.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    if (auto d = parse(QString::fromLatin1(buf)))
        return d->normalized();
    return saturated(v < 0);
}

double Decimal::toDouble() const
{
    const i128 m = mantissa();
    const i128 limit = i128(1) << 53;
    if (m > -limit && m < limit) {
        // Both operands exact, so the one division is correctly rounded.
        return double(std::int64_t(m)) / double(kPow10[m_scale]);
    }
    // A larger mantissa may not be exact as a double, and dividing it would round twice; strtod
    // rounds once from the full text.
    return std::strtod(toString().toLatin1().constData(), nullptr);
}

std::int64_t Decimal::toLong() const
{
    // Integer division cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. Values beyond 64 bits
    // stick at the nearest limit.
    i128 q = mantissa() / i128(kPow10[m_scale]);
    if (q > i128(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    if (q < i128(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(q);
}

namespace {
QString digitsOf(u128 mag)
{
    if (mag == 0)
        return QStringLiteral("0");
    // Filled from the end, because the last digit comes out first. A 128-bit number has at most 39
    // digits.
    char buf[48];
    int p = sizeof buf;
    while (mag) {
        buf[--p] = char('0' + int(mag % 10));
        mag /= 10;
    }
    return QString::fromLatin1(buf + p, int(sizeof buf) - p);
}

QString render(const Decimal& d, int places)
{
    const i128 m = d.mantissa();
    const bool neg = m < 0;
    QString digits = digitsOf(neg ? u128(-(m + 1)) + 1 : u128(m));
    const int scale = d.scale();
    // Mantissa 5 at scale 3 becomes "0005", so the split below leaves a 0 in front of the point:
    // 0.005.
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, u'0') + digits;
    QString intPart = digits.left(digits.size() - scale);
    QString frac = digits.right(scale);
    // Negative places asks for the shortest text. Otherwise zeros are added but digits are not
    // cut, so toString(places) has to round first.
    if (places < 0) {
        while (frac.endsWith(u'0'))
            frac.chop(1);
    } else if (frac.size() < places) {
        frac += QString(places - frac.size(), u'0');
    }
    QString out = neg ? QStringLiteral("-") + intPart : intPart;
    if (!frac.isEmpty())
        out += u'.' + frac;
    return out;
}
} // namespace

QString Decimal::toString() const { return render(*this, -1); }

QString Decimal::toString(int places) const
{
    if (places < 0)
        places = 0;
    return render(round(places), places);
}

Decimal Decimal::operator-() const
{
    Wide w = widen(*this);
    w.neg = !w.neg;
    return DecimalAccess::fit(w);
}

namespace {
Decimal addWide(Wide a, Wide b)
{
    // Both magnitudes are brought to the larger scale so that they count the same unit: 1.5 - 0.25
    // becomes 150 - 25 at scale 2, giving 1.25.
    const int scale = std::max(a.scale, b.scale);
    scaleUp(a.mag, scale - a.scale);
    scaleUp(b.mag, scale - b.scale);
    Wide r;
    r.scale = scale;
    r.over = a.over || b.over;
    if (a.neg == b.neg) {
        // Magnitudes are unsigned, so with unlike signs the smaller is taken from the larger and
        // the larger one's sign wins.
        r.neg = a.neg;
        r.mag = detail::add(a.mag, b.mag);
    } else if (detail::cmp(a.mag, b.mag) >= 0) {
        r.neg = a.neg;
        r.mag = detail::sub(a.mag, b.mag);
    } else {
        r.neg = b.neg;
        r.mag = detail::sub(b.mag, a.mag);
    }
    return DecimalAccess::fit(r);
}
} // namespace

Decimal Decimal::operator+(const Decimal& o) const { return addWide(widen(*this), widen(o)); }

Decimal Decimal::operator-(const Decimal& o) const
{
    Wide b = widen(o);
    b.neg = !b.neg;
    return addWide(widen(*this), b);
}

Decimal Decimal::operator*(const Decimal& o) const
{
    Wide a = widen(*this), b = widen(o);
    Wide r;
    r.neg = a.neg != b.neg;
    // The exact product needs up to 256 bits. Scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale
    // 3. fit trims the surplus places.
    r.mag = detail::mul128(a.mag.low128(), b.mag.low128());
    r.scale = a.scale + b.scale;
    r.over = a.over || b.over;
    return DecimalAccess::fit(r);
}

std::optional<Decimal> Decimal::divide(const Decimal& o) const
{
    if (o.isZero())
        return std::nullopt;
    Wide a = widen(*this), b = widen(o);
    // One place more than kept, for the rounding.
    const int up = kMaxScale + b.scale - a.scale + 1;
    scaleUp(a.mag, up);
    U256 rem;
    Wide r;
    r.mag = detail::divmod(a.mag, b.mag, rem);
    // The spare digit decides the rounding, so the remainder is not needed: 2 / 3 ends in 6 with a
    // spare 6 and rounds up to 7. normalized brings 1 / 4 back to 0.25.
    const std::uint64_t last = detail::divSmall(r.mag, 10);
    if (last >= 5)
        r.mag = detail::add(r.mag, U256::from128(1));
    r.neg = a.neg != b.neg;
    r.scale = kMaxScale;
    r.over = a.over || b.over;
    return DecimalAccess::fit(r).normalized();
}

std::optional<Decimal> Decimal::mod(const Decimal& o) const
{
    if (o.isZero())
        return std::nullopt;
    Wide a = widen(*this), b = widen(o);
    const int scale = std::max(a.scale, b.scale);
    scaleUp(a.mag, scale - a.scale);
    scaleUp(b.mag, scale - b.scale);
    Wide r;
    // The remainder is taken at the common scale and keeps the dividend's sign: 5.5 mod 2 is 55
    // mod 20 = 15 at scale 1, or 1.5, and -7 mod 3 is -1.
    detail::divmod(a.mag, b.mag, r.mag);
    r.neg = a.neg;
    r.scale = scale;
    r.over = a.over || b.over;
    return DecimalAccess::fit(r);
}

Decimal Decimal::round(int places) const
{
    if (places >= m_scale)
        return *this;
    Wide w = widen(*this);
    const int drop = m_scale - places; // places may be negative: tens, hundreds...
    // More digits than a mantissa can have would be dropped, so the result is zero; the overflow
    // flag survives.
    if (drop > 40)
        return DecimalAccess::make(false, 0, 0, m_over);
    std::uint64_t last = 0;
    for (int k = 0; k < drop; ++k)
        last = detail::divSmall(w.mag, 10);
    if (last >= 5)
        w.mag = detail::add(w.mag, U256::from128(1));
    // With places -2, 1250 becomes 12 with last digit 5, rounds to 13 at scale -2, and fit
    // multiplies it back to 1300.
    w.scale = places;
    return DecimalAccess::fit(w);
}

Decimal Decimal::truncate(int places) const
{
    if (places >= m_scale)
        return *this;
    Wide w = widen(*this);
    const int drop = m_scale - places;
    if (drop > 40)
        return DecimalAccess::make(false, 0, 0, m_over);
    for (int k = 0; k < drop; ++k)
        detail::divSmall(w.mag, 10);
    w.scale = places;
    return DecimalAccess::fit(w);
}

Decimal Decimal::floor() const
{
    Decimal t = truncate(0);
    // truncate goes towards zero, so a negative value with a fraction is one too high: -1.2 gives
    // -1, then -2. The sign is taken from the original, because -0.5 truncates to an unsigned
    // zero.
    if (sign() < 0 && t != *this)
        t -= Decimal(1);
    return t;
}

Decimal Decimal::ceil() const
{
    Decimal t = truncate(0);
    if (sign() > 0 && t != *this)
        t += Decimal(1);
    return t;
}

Decimal Decimal::normalized() const
{
    i128 m = mantissa();
    int s = m_scale;
    // Stops at scale 0, so 1.500 becomes 1.5 while 100 stays 100.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    Decimal d = fromParts(m, s); // fewer places of the same value: always fits
    // fromParts starts with a clear flag, so the old one has to be copied back.
    d.m_over = m_over;
    return d;
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const
{
    // Unlike signs settle the order without scaling. Otherwise both sides are aligned, so 1.5
    // equals 1.50, and the result is reversed for two negatives. The overflow flag plays no part.
    const int sa = sign(), sb = o.sign();
    if (sa != sb)
        return sa <=> sb;
    if (sa == 0)
        return std::strong_ordering::equal;
    Wide a = widen(*this), b = widen(o);
    const int scale = std::max(a.scale, b.scale);
    scaleUp(a.mag, scale - a.scale);
    scaleUp(b.mag, scale - b.scale);
    int c = detail::cmp(a.mag, b.mag);
    if (sa < 0)
        c = -c;
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace rt
