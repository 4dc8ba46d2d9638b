/*
 * Checks Decimal as an exact base-ten number: parsing and printing, arithmetic, rounding,
 * conversion to and from double, and behaviour at the edge of its range. Most inputs go through
 * D(), so these tests also depend on the parser, and results are often compared as text because
 * that shows the digits kept. Division and remainder return an optional that is empty for a zero
 * divisor.
 */
#include "runtime/decimal.h"

#include <gtest/gtest.h>

using rt::Decimal;

namespace {
// A parse failure is recorded without stopping the test; zero is returned so that the caller never
// dereferences an empty optional.
Decimal D(const char* s)
{
    auto d = Decimal::parse(QString::fromUtf8(s));
    EXPECT_TRUE(d.has_value()) << s;
    return d.value_or(Decimal());
}
} // namespace

TEST(Decimal, ParseAndPrint)
{
    struct Case { const char* in; const char* out; };
    // Printing gives one form per value: trailing zeros, a plus sign, grouping commas and the sign
    // of a negative zero all disappear.
    const Case cases[] = {
        {"123", "123"},       {"-1.50", "-1.5"},   {"+.5", "0.5"},         {"1e3", "1000"},
        {"1,234.50", "1234.5"}, {"  7  ", "7"},    {"0.000", "0"},         {"-0", "0"},
        {"1.5E-3", "0.0015"}, {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678"},
        // more places than kept: rounded half away from zero at 18
        {"0.1234567890123456785", "0.123456789012345679"},
        {"-0.0000000000000000005", "-0.000000000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.in).toString(), QString::fromUtf8(c.out)) << c.in;

    // A comma needs digits on both sides, an exponent needs digits, and digits outside ASCII are
    // refused.
    for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "1,", ",1", "1 2", "0x10", "1e99999", "١٢"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Decimal, ExactArithmetic)
{
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
    // A day's takings of 10,000 receipts of 0.01 each add up exactly.
    Decimal sum;
    // 0.01 has no exact binary form, so the same loop with doubles could gather error; here 10000
    // steps must give exactly 100.
    for (int i = 0; i < 10000; ++i)
        sum += D("0.01");
    EXPECT_EQ(sum.toString(), "100");
    // Stock: receive 12.345 kg three times, issue 37.035.
    Decimal stock = D("12.345") + D("12.345") + D("12.345") - D("37.035");
    EXPECT_TRUE(stock.isZero());
    EXPECT_EQ((D("19.99") * D("3")).toString(), "59.97");
    EXPECT_EQ((D("-1.5") * D("2.25")).toString(), "-3.375");
    // Equality goes by value, not by the number of places written.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("-1.999"));
    EXPECT_GT(D("0.0000001"), Decimal());
}

TEST(Decimal, Divide)
{
    EXPECT_FALSE(D("1").divide(Decimal()).has_value());
    EXPECT_EQ(D("1").divide(D("3"))->toString(), "0.333333333333333333");
    // Quotients are rounded at the 18th place, not cut, so the last 6 becomes 7; the negative case
    // rounds away from zero in the same way.
    EXPECT_EQ(D("2").divide(D("3"))->toString(), "0.666666666666666667");
    EXPECT_EQ(D("-2").divide(D("3"))->toString(), "-0.666666666666666667");
    EXPECT_EQ(D("10").divide(D("4"))->toString(), "2.5");
    EXPECT_EQ(D("100").divide(D("0.25"))->toString(), "400");
    // Large quotients give up places rather than overflow.
    EXPECT_EQ(D("100000000000000000000000").divide(D("3"))->toString(0), "33333333333333333333333");
}

TEST(Decimal, RoundingTable)
{
    struct Case { const char* in; int places; const char* round; const char* trunc; };
    // Negative places round left of the point: 1250 at -2 is 12.5 hundreds, which rounds to 1300
    // and truncates to 1200. Halves move away from zero for both signs, while truncation moves
    // toward it.
    const Case cases[] = {
        {"2.5", 0, "3", "2"},        {"-2.5", 0, "-3", "-2"},     {"2.45", 1, "2.5", "2.4"},
        {"-2.45", 1, "-2.5", "-2.4"}, {"2.449", 1, "2.4", "2.4"},  {"1234.5678", 2, "1234.57", "1234.56"},
        {"1234.5", -2, "1200", "1200"}, {"1250", -2, "1300", "1200"}, {"-1250", -2, "-1300", "-1200"},
        {"0.005", 2, "0.01", "0"},   {"0.004", 2, "0", "0"},      {"9.995", 2, "10", "9.99"},
        {"7", 2, "7", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.in).round(c.places).toString(), QString::fromUtf8(c.round)) << c.in << " " << c.places;
        EXPECT_EQ(D(c.in).truncate(c.places).toString(), QString::fromUtf8(c.trunc)) << c.in << " " << c.places;
    }
    // A places argument pads with zeros, which the plain toString() drops.
    EXPECT_EQ(D("2.5").toString(2), "2.50");
    EXPECT_EQ(D("-0.004").toString(2), "0.00"); // no "-0.00"
    // As a double, 1.005 lies slightly below the half and would round to 1.00.
    EXPECT_EQ(D("1.005").toString(2), "1.01");
}

TEST(Decimal, FromAndToDouble)
{
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    // The double sum is about 0.30000000000000004; the stray digit lies beyond the 15 kept.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.3"); // 15 significant digits
    EXPECT_EQ(Decimal::fromDouble(2.675).toString(), "2.675");
    EXPECT_EQ(Decimal::fromDouble(-1234.5).toString(), "-1234.5");
    EXPECT_EQ(Decimal::fromDouble(1.0 / 3).toString(), "0.333333333333333");
    // NaN becomes zero, while infinity is flagged as overflow.
    EXPECT_TRUE(Decimal::fromDouble(std::nan("")).isZero());
    EXPECT_TRUE(Decimal::fromDouble(HUGE_VAL).overflowed());
    EXPECT_DOUBLE_EQ(D("12.34").toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(D("12345678901234567890.5").toDouble(), 12345678901234567890.5);
    // Conversion to an integer drops the fraction, so -12.99 gives -12 and not -13.
    EXPECT_EQ(D("-12.99").toLong(), -12);
}

TEST(Decimal, OverflowSaturatesAndIsFlagged)
{
    const Decimal big = D("100000000000000000000000000000000000000"); // 1e38
    EXPECT_FALSE(big.overflowed());
    const Decimal product = big * D("10");
    EXPECT_TRUE(product.overflowed());
    EXPECT_GT(product, big); // saturated, not wrapped to a negative number
    EXPECT_TRUE((product - D("1")).overflowed()); // the flag travels with later results
    const Decimal negative = -big * D("10");
    EXPECT_TRUE(negative.overflowed());
    EXPECT_LT(negative, -big);
    // 1e38 fits but 2e38 does not, so one addition is enough to overflow.
    EXPECT_TRUE((big + big).overflowed());
    // Places are given up before the integer part overflows.
    const Decimal wide = D("12345678901234567890.123456789012345678") * D("1000");
    EXPECT_FALSE(wide.overflowed());
    EXPECT_EQ(wide.toString(), "12345678901234567890123.456789012345678");
    // Text out of range is refused by the parser, not saturated as arithmetic results are.
    EXPECT_FALSE(Decimal::parse("1e39").has_value());
}

TEST(Decimal, Mod)
{
    EXPECT_EQ(D("7").mod(D("2"))->toString(), "1");
    // The remainder takes the sign of the dividend: -7 = -3 * 2 - 1.
    EXPECT_EQ(D("-7").mod(D("2"))->toString(), "-1");
    EXPECT_EQ(D("7.5").mod(D("2"))->toString(), "1.5");
    // 0.3 goes into 1 three times, leaving exactly 0.1.
    EXPECT_EQ(D("1").mod(D("0.3"))->toString(), "0.1");
    EXPECT_FALSE(D("1").mod(Decimal()).has_value());
}
