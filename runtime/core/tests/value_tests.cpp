/*
 * Exercises a variant value whose type and null state are tested separately from its content. Each
 * test builds its own values, so the tests share no state and can run in any order. The direct
 * accessors fall back to a default such as 0 when the content does not fit, while convertTo
 * answers a null of the requested type. Equality and ordering cross type borders among numbers and
 * between dates and datetimes, but not between text and numbers.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <algorithm>

using rt::Decimal;
using rt::Type;
using rt::Value;

TEST(Value, NullIsDistinctFromEmptyZeroAndFalse)
{
    const Value nulls[] = {Value(), Value::null(Type::String), Value::null(Type::Long), Value::null(Type::Boolean),
                           Value::null(Type::Date), Value::null(Type::Decimal)};
    // These are the defaults a null could be mistaken for; the nested loops pair each of them with
    // the untyped null and with the typed ones.
    const Value nonNulls[] = {Value(""), Value(0), Value(false), Value(Decimal()), Value(0.0), Value(QByteArray())};
    for (const auto& n : nulls) {
        EXPECT_TRUE(n.isNull());
        for (const auto& v : nonNulls) {
            EXPECT_FALSE(v.isNull());
            EXPECT_NE(n, v) << rt::typeName(n.type()) << " vs " << rt::typeName(v.type());
        }
        EXPECT_EQ(n, Value()); // null equals only null
    }
    EXPECT_EQ(Value::null(Type::String).type(), Type::String);
    // Read through an accessor, a null looks like an empty text or 0, so a caller that must tell
    // them apart has to ask isNull().
    EXPECT_EQ(Value::null(Type::String).toString(), "");
    EXPECT_EQ(Value::null(Type::Long).toLong(), 0);
    // Invalid Qt dates and times are the nulls of their types.
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_TRUE(Value(QTime()).isNull());
    EXPECT_TRUE(Value(QDateTime()).isNull());
    EXPECT_EQ(Value(QDate()).type(), Type::Date);
}

TEST(Value, ConversionsTable)
{
    struct Case { Value v; const char* text; std::int64_t l; double d; };
    // Fractions are cut toward zero (12.5 gives 12, -7.25 gives -7), blanks around a number and
    // thousands commas are tolerated, and text, dates or times without a numeric reading give 0.
    // The text form keeps the blanks and commas as entered.
    const Case cases[] = {
        {Value("12.5"), "12.5", 12, 12.5},
        {Value(" -3 "), " -3 ", -3, -3},
        {Value("1,234.5"), "1,234.5", 1234, 1234.5},
        {Value("abc"), "abc", 0, 0},
        {Value(""), "", 0, 0},
        {Value(42), "42", 42, 42},
        {Value(Decimal::parse("-7.25").value()), "-7.25", -7, -7.25},
        {Value(2.5), "2.5", 2, 2.5},
        {Value(0.1 + 0.2), "0.3", 0, 0.1 + 0.2},
        {Value(true), "true", 1, 1},
        {Value(QDate(2024, 2, 29)), "2024-02-29", 0, 0},
        {Value(QTime(8, 5, 3)), "08:05:03", 0, 0},
        {Value(rt::makeDateTime(QDate(2024, 1, 5), QTime(23, 59, 58))), "2024-01-05 23:59:58", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(c.v.toLong(), c.l) << c.text;
        // This comparison tolerates a few units in the last place, so it does not demand
        // bit-identical doubles.
        EXPECT_DOUBLE_EQ(c.v.toDouble(), c.d) << c.text;
    }
    // The sum has to be exact in decimal; in binary doubles it would be 0.30000000000000004.
    EXPECT_EQ(Value("0.1").toDecimal() + Value("0.2").toDecimal(), Decimal::parse("0.3").value());
    EXPECT_EQ(Value("2024-03-01").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(Value("2024-03-01 10:20:30").toDateTime().time(), QTime(10, 20, 30));
    // 2024 is a leap year, but February still ends on the 29th: a day out of range gives an
    // invalid date instead of rolling over into March.
    EXPECT_FALSE(Value("2024-02-30").toDate().isValid());
    EXPECT_FALSE(Value("hello").toDate().isValid());
    EXPECT_EQ(Value(QDate(2024, 3, 1)).toDateTime(), rt::makeDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_TRUE(Value("yes").toBool());
    EXPECT_FALSE(Value("0").toBool());
    EXPECT_EQ(Value(QString::fromUtf8("中")).toBlob(), QByteArray("中"));
}

TEST(Value, ConvertToGivesNullWhenImpossible)
{
    EXPECT_EQ(Value("12").convertTo(Type::Long), Value(12));
    EXPECT_EQ(Value("12").convertTo(Type::Long).type(), Type::Long);
    // toLong() answers 0 for the same text; the null here lets a caller tell unreadable input from
    // a real 0.
    EXPECT_TRUE(Value("abc").convertTo(Type::Long).isNull());
    EXPECT_EQ(Value("abc").convertTo(Type::Long).type(), Type::Long);
    EXPECT_TRUE(Value("abc").convertTo(Type::Date).isNull());
    EXPECT_TRUE(Value(QDate(2024, 1, 1)).convertTo(Type::Decimal).isNull());
    EXPECT_EQ(Value("1.25").convertTo(Type::Decimal).toDecimal().toString(), "1.25");
    EXPECT_EQ(Value(3).convertTo(Type::String), Value("3"));
    EXPECT_TRUE(Value::null(Type::String).convertTo(Type::Long).isNull());
    EXPECT_EQ(Value("2024-01-02").convertTo(Type::DateTime).toDateTime(),
              rt::makeDateTime(QDate(2024, 1, 2), QTime(0, 0)));
}

TEST(Value, NumbersCompareAcrossTypes)
{
    EXPECT_EQ(Value(2), Value(Decimal(2)));
    EXPECT_EQ(Value(2), Value(2.0));
    // The double nearest to 0.1 is slightly above one tenth, so comparing the exact binary value
    // with the decimal would break this equality.
    EXPECT_EQ(Value(Decimal::parse("0.1").value()), Value(0.1));
    EXPECT_LT(Value(1).compare(Value(1.5)), 0);
    EXPECT_GT(Value(Decimal::parse("2.01").value()).compare(Value(2)), 0);
    EXPECT_NE(Value("2"), Value(2)); // text is not a number
}

TEST(Value, SortOrderNullFirst)
{
    std::vector<Value> v = {Value(3), Value(), Value(Decimal::parse("-1.5").value()), Value::null(Type::Long),
                            Value(2.25), Value(0)};
    // compare() must give a consistent order for mixed types, or the sort's result is undefined.
    // The two nulls tie and lead, followed by -1.5, 0, 2.25 and 3.
    std::stable_sort(v.begin(), v.end(), [](const Value& a, const Value& b) { return a.compare(b) < 0; });
    ASSERT_EQ(v.size(), 6u);
    EXPECT_TRUE(v[0].isNull());
    EXPECT_TRUE(v[1].isNull());
    EXPECT_EQ(v[2].toString(), "-1.5");
    EXPECT_EQ(v[3].toString(), "0");
    EXPECT_EQ(v[4].toString(), "2.25");
    EXPECT_EQ(v[5].toString(), "3");

    // Text sorts by code point: ASCII before Chinese, and a character beyond
    // the BMP after U+FFxx (UTF-16 order would put it before).
    EXPECT_LT(Value("B").compare(Value("a")), 0);
    EXPECT_LT(Value("z").compare(Value(QString::fromUtf8("中"))), 0);
    // U+FF41 against U+1F600: the latter starts with the surrogate 0xD83D, which is below 0xFF41,
    // so comparing UTF-16 units would reverse the result.
    EXPECT_LT(Value(QString::fromUtf8("\xEF\xBD\x81")).compare(Value(QString::fromUtf8("\xF0\x9F\x98\x80"))), 0);
    EXPECT_LT(Value("ab").compare(Value("abc")), 0);
    // Dates and datetimes compare with each other.
    EXPECT_LT(Value(QDate(2024, 1, 1)).compare(Value(rt::makeDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)))), 0);
    EXPECT_EQ(Value(QDate(2024, 1, 1)), Value(rt::makeDateTime(QDate(2024, 1, 1), QTime(0, 0))));
}

TEST(Value, CopyMoveAndSize)
{
    // Adding a member that pushes the size past 32 bytes stops the build here.
    static_assert(sizeof(Value) <= 32);
    Value a(QString::fromUtf8("车辆"));
    Value b = a;
    Value c = std::move(a);
    EXPECT_EQ(b, c);
    // b goes from text to a number and back, so assignment has to replace the stored kind as well
    // as the content, without disturbing c.
    b = Value(5);
    EXPECT_EQ(b.type(), Type::Long);
    b = c;
    EXPECT_EQ(b.toString(), QString::fromUtf8("车辆"));
    b = b; // self-assignment keeps the value
    EXPECT_EQ(b.toString(), QString::fromUtf8("车辆"));
    Value d(rt::makeDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
    Value e(d);
    // e was copied before this assignment and must keep its datetime when d turns into a blob.
    d = Value(QByteArray("xy"));
    EXPECT_EQ(e.toString(), "2020-05-06 07:08:09");
    EXPECT_EQ(d.toBlob(), QByteArray("xy"));
    std::vector<Value> many(1000, Value(QString("x")));
    // Growing from 1000 to 2000 elements typically reallocates, which also relocates the text
    // values already stored; index 1999 is the last added number.
    many.resize(2000, Value(Decimal(7)));
    EXPECT_EQ(many[1999].toLong(), 7);
}

TEST(Value, DateTimeKeepsWallClockFields)
{
    const QDateTime local(QDate(2024, 3, 31), QTime(2, 30), Qt::LocalTime);
    const Value v(local);
    EXPECT_EQ(v.toDateTime().date(), QDate(2024, 3, 31));
    EXPECT_EQ(v.toDateTime().time(), QTime(2, 30));
    // UTC is a label on the unchanged fields, not a conversion: converting from a zone eight hours
    // ahead would turn 02:30 into 18:30 of the day before.
    EXPECT_EQ(v.toDateTime().timeSpec(), Qt::UTC);
}
