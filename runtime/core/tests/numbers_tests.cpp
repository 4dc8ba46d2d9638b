/*
 * Checks the numeric functions on text, doubles, 64-bit integers and decimals against fixed
 * results. Text that is not a number converts to zero, whereas a remainder by zero comes back as
 * an empty optional that callers must test before reading. The tests share no state and can run in
 * any order.
 */
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
rt::Decimal D(const char* s) { return rt::Decimal::parse(u(s)).value(); }
} // namespace

TEST(Numbers, TextConversionsTable)
{
    struct Case { const char* text; bool isNumber; const char* dec; std::int32_t l; std::int16_t i; double d; };
    // Fractions are cut toward zero for the integer types, and a value out of range stops at the
    // nearest limit: 99999 fits Long but gives 32767 as Integer. The decimal differs: 1e300
    // becomes 0 there, though IsNumber accepts it.
    const Case cases[] = {
        {"12.5", true, "12.5", 12, 12, 12.5},
        {" -7 ", true, "-7", -7, -7, -7},
        {"1,234.56", true, "1234.56", 1234, 1234, 1234.56},
        {"1e3", true, "1000", 1000, 1000, 1000},
        {".5", true, "0.5", 0, 0, 0.5},
        {"abc", false, "0", 0, 0, 0},
        {"", false, "0", 0, 0, 0},
        {"12abc", false, "0", 0, 0, 0},
        {"99999", true, "99999", 99999, 32767, 99999},        // integer saturates
        {"-99999999999", true, "-99999999999", -2147483647 - 1, -32768, -99999999999.0},
        {"1e300", true, "0", 2147483647, 32767, 1e300},       // beyond the decimal's range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::IsNumber(u(c.text)), c.isNumber) << c.text;
        EXPECT_EQ(rt::Dec(u(c.text)).toString(), u(c.dec)) << c.text;
        EXPECT_EQ(rt::Long(u(c.text)), c.l) << c.text;
        EXPECT_EQ(rt::Integer(u(c.text)), c.i) << c.text;
        EXPECT_DOUBLE_EQ(rt::Double(u(c.text)), c.d) << c.text;
    }
    EXPECT_FLOAT_EQ(rt::Real(u("0.1")), 0.1f);
}

TEST(Numbers, RoundTruncateTable)
{
    struct Case { double v; int places; double round; double trunc; };
    // 2.675 and 1.005 are stored as doubles slightly below what they show, so the expected 2.68
    // and 1.01 need rounding on the shown digits. Negative places work left of the point: -2 turns
    // 1234.5678 into 1200.
    const Case cases[] = {
        {2.5, 0, 3, 2},        {-2.5, 0, -3, -2},     {2.675, 2, 2.68, 2.67},   {1.005, 2, 1.01, 1},
        {-1.005, 2, -1.01, -1}, {1234.5678, -2, 1200, 1200}, {0.125, 2, 0.13, 0.12}, {1e25, 2, 1e25, 1e25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rt::Round(c.v, c.places), c.round) << c.v << " " << c.places;
        EXPECT_DOUBLE_EQ(rt::Truncate(c.v, c.places), c.trunc) << c.v << " " << c.places;
    }
    EXPECT_EQ(rt::Round(D("2.345"), 2).toString(), "2.35");
    EXPECT_EQ(rt::Round(D("-2.345"), 2).toString(), "-2.35");
    EXPECT_EQ(rt::Truncate(D("-2.349"), 2).toString(), "-2.34");
}

TEST(Numbers, ModAbsIntSign)
{
    EXPECT_EQ(rt::Mod(std::int64_t(7), std::int64_t(3)), 1);
    EXPECT_EQ(rt::Mod(std::int64_t(-7), std::int64_t(3)), -1);
    EXPECT_FALSE(rt::Mod(std::int64_t(7), std::int64_t(0)).has_value());
    // This quotient does not fit in 64 bits, so the built-in % is undefined for the pair.
    EXPECT_EQ(rt::Mod(INT64_MIN, std::int64_t(-1)), 0);
    EXPECT_DOUBLE_EQ(*rt::Mod(7.5, 2.0), 1.5);
    EXPECT_FALSE(rt::Mod(1.0, 0.0).has_value());
    EXPECT_EQ(rt::Mod(D("10.25"), D("3"))->toString(), "1.25");
    EXPECT_FALSE(rt::Mod(D("1"), D("0")).has_value());

    EXPECT_EQ(rt::Abs(D("-3.5")).toString(), "3.5");
    EXPECT_DOUBLE_EQ(rt::Abs(-2.0), 2.0);
    EXPECT_EQ(rt::Abs(std::int64_t(-4)), 4);

    // Int goes down, not toward zero: -3.2 gives -4 where Truncate would give -3.
    struct IntCase { const char* v; const char* floor; };
    for (const IntCase& c : {IntCase{"3.7", "3"}, IntCase{"-3.2", "-4"}, IntCase{"-3", "-3"}, IntCase{"0.5", "0"}})
        EXPECT_EQ(rt::Int(D(c.v)).toString(), u(c.floor)) << c.v;
    EXPECT_DOUBLE_EQ(rt::Int(-3.2), -4.0);

    EXPECT_EQ(rt::Sign(D("-0.01")), -1);
    EXPECT_EQ(rt::Sign(rt::Decimal()), 0);
    EXPECT_EQ(rt::Sign(2.0), 1);
    EXPECT_EQ(rt::Sign(std::int64_t(-9)), -1);
}
