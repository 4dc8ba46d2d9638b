#pragma once
// Exact decimal number for money and quantities: a signed 128-bit mantissa
// scaled by a power of ten (scale 0..kMaxScale). No binary drift: 0.1 + 0.2 == 0.3.
//
// Range: a result that needs more places than kMaxScale is rounded half away
// from zero; a result whose integer part does not fit the mantissa (about
// 1.7e38) never wraps: it saturates at the largest magnitude of its sign and
// carries overflowed() == true, which every later result computed from it
// keeps, so a caller can tell a clipped total from a real one.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace rt {

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t v)
        : m_lo(std::uint64_t(v)), m_hi(v < 0 ? -1 : 0) {}
    // No implicit way in from binary floating point: 2.5 must not quietly
    // become 2. Use fromDouble (or parse) and say what is meant.
    template <class F>
        requires std::is_floating_point_v<F>
    Decimal(F) = delete;
    // Out-of-range input is brought into range as the arithmetic is (see above).
    static Decimal fromParts(__int128 mantissa, int scale);
    // Parses "123", "-1.50", "+.5", "1e3", "1,234.50" (group commas allowed),
    // surrounding blanks ignored; more than kMaxScale places are rounded.
    // nullopt for anything else, and for numbers beyond the range.
    static std::optional<Decimal> parse(const QString& text);
    // Nearest decimal with at most 15 significant digits (what the double shows).
    // NaN gives 0; infinities saturate (overflowed).
    static Decimal fromDouble(double v);
    // The largest magnitude, flagged as overflowed.
    static Decimal saturated(bool negative);

    __int128 mantissa() const { return (__int128(m_hi) << 64) | __int128(m_lo); }
    int scale() const { return m_scale; }
    bool isZero() const { return m_lo == 0 && m_hi == 0; }
    int sign() const { return m_hi < 0 ? -1 : (isZero() ? 0 : 1); }
    bool overflowed() const { return m_over; }

    double toDouble() const;
    std::int64_t toLong() const;       // truncates toward zero; saturates beyond int64
    QString toString() const;          // plain form, trailing zeros of the scale trimmed
    QString toString(int places) const; // fixed number of places, rounded half away from zero

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division keeps kMaxScale places (rounded); division by zero yields nullopt.
    std::optional<Decimal> divide(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    // Remainder of truncated division, the sign of this value: -7 mod 2 = -1.
    // Exact; nullopt for a zero divisor.
    std::optional<Decimal> mod(const Decimal& o) const;

    Decimal round(int places) const;    // half away from zero; negative places round to tens...
    Decimal truncate(int places) const; // toward zero
    Decimal abs() const { return sign() < 0 ? -*this : *this; }
    Decimal normalized() const;         // trailing zeros removed
    Decimal floor() const;              // largest whole number not above
    Decimal ceil() const;

    // Value order (1.50 == 1.5); the overflow flag takes no part.
    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    friend struct DecimalAccess;
    // Two 64-bit halves rather than one __int128 keep the alignment at 8, so
    // a Decimal is 24 bytes and fits a Value cell without padding.
    std::uint64_t m_lo = 0;
    std::int64_t m_hi = 0;
    std::int8_t m_scale = 0;
    bool m_over = false;
};

} // namespace rt
