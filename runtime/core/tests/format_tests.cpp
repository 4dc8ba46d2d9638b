/*
 * Pins down what rt::String makes of a value and a mask, mostly through tables whose rows hold an
 * input, a mask and the exact text expected. The tests go from dates and numbers through text and
 * nulls to the regional formats. Those formats are shared state: the date table expects the
 * settings that the last test changes and then puts back, so a new test that alters them has to do
 * the same.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

using rt::Decimal;
using rt::Type;
using rt::Value;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// Goes through text so the decimal is exact: 0.005 as a double would be slightly off before any
// rounding. The text has to parse, since the result is taken without a check.
Value D(const char* s) { return Value(Decimal::parse(u(s)).value()); }
} // namespace

TEST(Format, DateAndTimeMasks)
{
    // The 250 milliseconds show only under a fraction mask: .fff gives 250, .ffffff fills up to
    // 250000, and hh:mm:ss drops them.
    const Value dt(rt::makeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250)));
    const Value date(QDate(2024, 3, 5));
    // Five past midnight covers the twelve-hour clock, where hour 0 reads as 12.
    const Value morning(rt::makeDateTime(QDate(2024, 12, 25), QTime(0, 5, 0)));
    struct Case { const Value* v; const char* mask; const char* out; };
    // mm is month or minute by its place: in yymmddhhmmss the first gives 03 and the one after hh
    // gives 07. Letter case does not change a field, but the am/pm marker follows the case of the
    // mask. Quoted text is copied as it stands, so the D in "Date" is no day.
    const Case cases[] = {
        {&date, "yyyy-mm-dd", "2024-03-05"},
        {&date, "YYYY-MM-DD", "2024-03-05"},
        {&date, "yyyy/mm/dd", "2024/03/05"},
        {&date, "yyyy.m.d", "2024.3.5"},
        {&date, "yymmdd", "240305"},
        {&date, "yyyymmdd", "20240305"},
        {&date, "m/d/yy", "3/5/24"},
        {&date, "yyyy年mm月dd日", "2024年03月05日"},
        {&date, "mmm d, yyyy", "Mar 5, 2024"},
        {&date, "dddd, mmmm dd", "Tuesday, March 05"},
        {&date, "ddd", "Tue"},
        {&date, "[shortdate]", "2024-03-05"},
        {&date, "[longdate]", "2024年3月5日"},
        {&date, "[general]", "2024-03-05"},
        {&date, "[shortdate] [time]", "2024-03-05 00:00:00"},
        {&dt, "yymmddhhmmss", "240305140709"},
        {&dt, "yyyy-mm-dd hh:mm:ss", "2024-03-05 14:07:09"},
        {&dt, "[shortdate] [time]", "2024-03-05 14:07:09"},
        {&dt, "[SHORTDATE] [TIME]", "2024-03-05 14:07:09"},
        {&dt, "[shortdate] ", "2024-03-05 "},
        {&dt, "[General]", "2024-03-05 14:07:09"},
        {&dt, "[time]", "14:07:09"},
        {&dt, "hh:mm", "14:07"},
        {&dt, "HH:MM:SS", "14:07:09"},
        {&dt, "h:mm am/pm", "2:07 pm"},
        {&dt, "hh:mm AM/PM", "02:07 PM"},
        {&dt, "h a/p", "2 p"},
        {&dt, "hh:mm:ss.fff", "14:07:09.250"},
        {&dt, "hh:mm:ss.ffffff", "14:07:09.250000"},
        {&dt, "yyyy年mm月dd日 hh时mm分", "2024年03月05日 14时07分"},
        {&dt, "\"Date\" yyyy", "Date 2024"},
        {&morning, "h:mm am/pm", "12:05 am"},
        {&morning, "yymmddhhmmss", "241225000500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::String(*c.v, u(c.mask)), u(c.out)) << c.mask;

    // A bare time has no date part, so [general] gives the same text as [time].
    const Value t(QTime(8, 5, 3));
    EXPECT_EQ(rt::String(t, u("hh:mm")), u("08:05"));
    EXPECT_EQ(rt::String(t, u("[time]")), u("08:05:03"));
    EXPECT_EQ(rt::String(t, u("[general]")), u("08:05:03"));
    EXPECT_EQ(rt::String(t, u("h:mm:ss")), u("8:05:03"));
}

TEST(Format, NumberMasks)
{
    struct Case { Value v; const char* mask; const char* out; };
    // Grouping applies to the rounded number: 999.995 becomes 1000.00 and then gains its comma. A
    // # leaves out a leading zero, so 0.5 under ###,###.00 is .50, while 0 pads, as in 0012. A
    // percent sign multiplies by 100 first: 0.256 is 25.6, shown as 26%. Sections run positive,
    // negative, zero, and the negative one brings its own sign, so -5 gives (5.00).
    const Case cases[] = {
        {D("1234.5"), "#,##0.00", "1,234.50"},
        {D("-1234.5"), "#,##0.00", "-1,234.50"},
        {D("0"), "#,##0.00", "0.00"},
        {D("0.005"), "#,##0.00", "0.01"},
        {D("999.995"), "#,##0.00", "1,000.00"},
        {D("1234567.891"), "###,###.00", "1,234,567.89"},
        {D("0.5"), "###,###.00", ".50"},
        {D("12"), "###,##0.00", "12.00"},
        {D("1234567890123.456"), "###,###,###,###,##0.00", "1,234,567,890,123.46"},
        {D("3"), "0.00", "3.00"},
        {D("-0.004"), "0.00", "0.00"},      // rounds to zero: no "-0.00"
        {Value(2.675), "0.00", "2.68"},      // the double as it shows, then half away from zero
        {Value(0.1 + 0.2), "0.00", "0.30"},
        {D("2.5"), "0", "3"},
        {D("-2.5"), "0", "-3"},
        {Value(1), "00", "01"},
        {Value(57), "00", "57"},
        {Value(123), "00", "123"},
        {Value(9999), "00", "9999"},
        {Value(12), "0000", "0012"},
        {Value(1234567), "#,##0", "1,234,567"},
        {Value(-1234), "#,##0", "-1,234"},
        {Value(1234), "###,###", "1,234"},
        {Value(12), "###", "12"},
        {Value(12345), "###0", "12345"},
        {D("0.256"), "0%", "26%"},
        {D("0.5"), "##0%", "50%"},
        {D("1234.5"), "$#,##0.00", "$1,234.50"},
        {D("-1234.5"), "$#,##0.00", "-$1,234.50"},
        {D("5"), "0.00元", "5.00元"},
        {Value(12), "\"共\"0\"条\"", "共12条"},
        {Value(123456), "000-000", "123-456"},
        {D("1.5"), "0.##", "1.5"},
        {D("1.256"), "0.0#", "1.26"},
        {D("12.50"), "[general]", "12.5"},
        {Value(0.1 + 0.2), "[General]", "0.3"},
        {D("-5"), "#,##0.00;(#,##0.00)", "(5.00)"},
        {D("0"), "#,##0.00;(#,##0.00);零", "零"},
        {D("5"), "#,##0.00;(#,##0.00);零", "5.00"},
        {D("1234"), "[red]#,##0", "1,234"},
        {Value(1234), "###,###0", "1,234"},
        {Value(0), "###,###0", "0"},
        {Value(1e25), "#,##0", "10,000,000,000,000,000,000,000,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::String(c.v, u(c.mask)), u(c.out)) << c.v.toString().toStdString() << " | " << c.mask;
}

// "[general]" shows the plain number with exactly one sign, whatever the
// value's type: the ledger's negative quantities and weights read "-11.8".
TEST(Format, GeneralMaskShowsOneSign)
{
    struct Case { Value v; const char* mask; const char* out; };
    const Case cases[] = {
        {D("-11.8"), "[general]", "-11.8"},
        {Value(-11.8), "[general]", "-11.8"},
        {Value(-12), "[general]", "-12"},
        {D("-0.0001"), "[general]", "-0.0001"},
        {D("-1234567890.25"), "[general]", "-1234567890.25"},
        {D("0"), "[general]", "0"},
        {D("-0.00"), "[general]", "0"},
        {D("0.0001"), "[general]", "0.0001"},
        {D("1234567890.25"), "[general]", "1234567890.25"},
        {D("29.50"), "[general]", "29.5"},
        {Value(4), "[general]", "4"},
        // A zero section still takes the zero.
        {D("0"), "[general];[general];零", "零"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::String(c.v, u(c.mask)), u(c.out)) << c.v.toString().toStdString() << " | " << c.mask;
}

TEST(Format, TextMasksNullsAndPlain)
{
    EXPECT_EQ(rt::String(Value("12345"), u("@@@-@@")), u("123-45"));
    // The text runs out after three characters; the dash is still written and each unfilled @
    // leaves a blank, so the width stays six.
    EXPECT_EQ(rt::String(Value("123"), u("@@@-@@")), u("123-  "));
    // An @ takes one character, not one byte: 京 is three bytes in UTF-8 and fills a single place.
    EXPECT_EQ(rt::String(Value(u("京A12345")), u("@@ @@@@@")), u("京A 12345"));
    EXPECT_EQ(rt::String(Value("abc"), u("[general]")), u("abc"));
    EXPECT_EQ(rt::String(Value("abc"), u("0.00")), u("abc")); // a number mask leaves text alone

    // A null shows as "" unless the mask has a null section.
    struct Case { Type t; const char* mask; const char* out; };
    // The null section is the second for dates and text but the fourth for numbers, after
    // positive, negative and zero.
    const Case nulls[] = {
        {Type::Date, "yyyy-mm-dd", ""},       {Type::Date, "yyyy-mm-dd;无日期", "无日期"},
        {Type::DateTime, "[shortdate] [time]", ""},
        {Type::Decimal, "#,##0.00", ""},      {Type::Decimal, "#,##0.00;-#,##0.00;0;空", "空"},
        {Type::Long, "", ""},                 {Type::String, "@@@;(none)", "(none)"},
        {Type::String, "", ""},               {Type::Any, "0.00", ""},
    };
    for (const auto& c : nulls)
        EXPECT_EQ(rt::String(Value::null(c.t), u(c.mask)), u(c.out)) << rt::typeName(c.t) << " " << c.mask;

    // No mask: the plain form.
    EXPECT_EQ(rt::String(Value(42)), u("42"));
    EXPECT_EQ(rt::String(D("1.50")), u("1.5"));
    EXPECT_EQ(rt::String(Value(QDate(2024, 1, 2))), u("2024-01-02"));
    EXPECT_EQ(rt::String(Value(rt::makeDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)))), u("2024-01-02 03:04:05"));
    EXPECT_EQ(rt::String(Value(true)), u("true"));
}

TEST(Format, RegionalSettingsDriveTheKeywords)
{
    rt::setRegionalFormats(u("yyyy/m/d"), u("yyyy年m月d日"), u("h:mm"));
    const Value dt(rt::makeDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    EXPECT_EQ(rt::String(dt, u("[shortdate] [time]")), u("2024/3/5 9:07"));
    // Puts back the formats DateAndTimeMasks relies on, or a run in another order would fail
    // there. The same value and mask now give other text, so a result must not be cached across a
    // change of settings.
    rt::setRegionalFormats(u("yyyy-mm-dd"), u("yyyy年m月d日"), u("hh:mm:ss"));
    EXPECT_EQ(rt::String(dt, u("[shortdate] [time]")), u("2024-03-05 09:07:00"));
}
