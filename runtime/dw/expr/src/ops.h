#pragma once
// Arithmetic and comparison of values as the expression language does them.
// Whole numbers stay whole until they overflow (then they become exact
// decimals), decimals stay exact, and a double on either side makes the
// result a double. Every operator with a null operand gives null; a fault
// (division by zero, a text that is no number) gives null as well.
#include "runtime/value.h"

namespace rt::dw::detail {

Value opAdd(const Value& a, const Value& b);   // numbers add; a text on either side joins
Value opSub(const Value& a, const Value& b);
Value opMul(const Value& a, const Value& b);
Value opDiv(const Value& a, const Value& b);
Value opPow(const Value& a, const Value& b);
Value opNeg(const Value& a);

// Whether the texts, joined, would be longer than the runtime makes
// (rt::kMaxTextBytes): such a result of + or replace() is the expression's
// error value, as space() and fill() beyond it are, and is never made.
// Cheap for the usual short texts: bytes are counted only when the units
// could pass the limit (a unit is at most two bytes in the code page).
bool beyondTextLimit(const QString& a, const QString& b = QString());

// A value as a number for arithmetic: Long, Decimal or Double; texts are
// parsed, Booleans count 1 and 0. False when it is none of these (or null).
bool toNumber(const Value& v, Value& out);

// Orders two non-null values, converting a text to the other side's type
// (number, date, time) when the types differ. False when the values cannot
// be compared (a null, a text that does not convert, unrelated types).
bool compareValues(const Value& a, const Value& b, int& order);

enum class CmpOp : std::uint8_t { Eq, Ne, Lt, Gt, Le, Ge };
// Three-valued result of `a op b` (TriNull when a null takes part).
int compareTri(CmpOp op, const Value& a, const Value& b);
inline bool holds(CmpOp op, int order)
{
    switch (op) {
    case CmpOp::Eq: return order == 0;
    case CmpOp::Ne: return order != 0;
    case CmpOp::Lt: return order < 0;
    case CmpOp::Gt: return order > 0;
    case CmpOp::Le: return order <= 0;
    case CmpOp::Ge: return order >= 0;
    }
    return false;
}

// Converts a constant to the type of the column it is compared with, so a
// filter converts it once instead of once per row. Leaves it as it is when
// it does not convert.
Value coerceConstant(const Value& k, Type columnType);

// Text read as a date, time or datetime the way comparisons and the date
// functions read it ("2019-12-24", "2019/12/24", "20191224", with a time).
QDate textToDate(const QString& s);
QTime textToTime(const QString& s);
QDateTime textToDateTime(const QString& s);

} // namespace rt::dw::detail
