#pragma once
// Exact decimal number for money and quantities: a signed 128-bit mantissa
// scaled by a power of ten (scale 0..kMaxScale). No binary drift: 0.1 + 0.2 == 0.3.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace rt {

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t v) : m_mant(v), m_scale(0) {}
    static Decimal fromParts(__int128 mantissa, int scale);
    // Parses "123", "-1.50", "+.5", "1e3", "1,234.50" (group commas allowed);
    // nullopt for anything else.
    static std::optional<Decimal> parse(const QString& text);
    // Nearest decimal with at most 15 significant digits (what the double shows).
    static Decimal fromDouble(double v);

    __int128 mantissa() const { return m_mant; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_mant == 0; }
    int sign() const { return m_mant > 0 ? 1 : (m_mant < 0 ? -1 : 0); }

    double toDouble() const;
    std::int64_t toLong() const;       // truncates toward zero
    QString toString() const;          // plain form, trailing zeros of the scale trimmed
    QString toString(int places) const; // fixed number of places, rounded half away from zero

    Decimal operator-() const { return fromParts(-m_mant, m_scale); }
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division keeps kMaxScale places (rounded); division by zero yields nullopt.
    std::optional<Decimal> divide(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    Decimal round(int places) const;    // half away from zero; negative places round to tens...
    Decimal truncate(int places) const; // toward zero
    Decimal abs() const { return m_mant < 0 ? -*this : *this; }
    Decimal normalized() const;         // trailing zeros removed

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    __int128 m_mant = 0;
    int m_scale = 0;
};

} // namespace rt
