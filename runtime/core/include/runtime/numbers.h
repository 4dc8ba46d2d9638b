#pragma once
// Number functions of the runtime. Text converts as the runtime converts it:
// blanks around the number are ignored, group commas allowed, and text that
// is not a number gives 0. Conversions to the narrow integer types saturate
// at their range instead of wrapping.
#include "runtime/decimal.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace rt {

bool IsNumber(const QString& text);
Decimal Dec(const QString& text);
std::int32_t Long(const QString& text);     // fraction truncated: "12.9" -> 12
std::int16_t Integer(const QString& text);
float Real(const QString& text);
double Double(const QString& text);
std::int32_t Long(double v);
std::int32_t Long(const Decimal& v);
std::int16_t Integer(double v);

// Half away from zero: Round(2.5, 0) = 3, Round(-2.5, 0) = -3, Round(2.675, 2) = 2.68.
// A double is taken at its 15 significant digits first, as it shows.
Decimal Round(const Decimal& v, int places);
double Round(double v, int places);
Decimal Truncate(const Decimal& v, int places);
double Truncate(double v, int places);

// Remainder with the sign of the dividend; nullopt for a zero divisor.
std::optional<Decimal> Mod(const Decimal& a, const Decimal& b);
std::optional<double> Mod(double a, double b);
std::optional<std::int64_t> Mod(std::int64_t a, std::int64_t b);

Decimal Abs(const Decimal& v);
double Abs(double v);
std::int64_t Abs(std::int64_t v);

// The largest whole number not above v: Int(-3.2) = -4.
Decimal Int(const Decimal& v);
double Int(double v);

int Sign(const Decimal& v);
int Sign(double v);
int Sign(std::int64_t v);

// What a number's entry pattern ("###,##0.00", "###") has room for: the
// digits it shows before its point (-1: it shows none, so no limit) and
// the places after it.
struct FigureRoom {
    int whole = -1;
    int places = 0;
};
FigureRoom figureRoomOf(const QString& mask);

// Whether a typed text is a figure a clerk may type and that has room in
// `wholeDigits` whole digits (-1: any number of them): a sign, digits (in
// groups of three or not) and one point. An exponent ("1e5"), a second
// point or anything else is no figure. Leading noughts take no room; an
// empty text fits.
bool typedFigureFits(const QString& text, int wholeDigits = -1);

} // namespace rt
