// Texts fitted to a width of GBK bytes, and fields of a separated text.
#include "base/n_func.h"

#include <gtest/gtest.h>

#include <optional>

using base::n_func;

TEST(FixedText, FitsToTheWidthInBytes)
{
    const n_func f;
    struct Case {
        QString text;
        std::optional<int> width, alignment;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("ab"), 6, 3, QStringLiteral("    ab")},
        {QStringLiteral("ab"), 6, 2, QStringLiteral("  ab  ")},
        {QStringLiteral("ab"), 6, 1, QStringLiteral("ab    ")},
        {QStringLiteral("abc"), 6, 2, QStringLiteral(" abc  ")},
        {QStringLiteral("ab"), 6, std::nullopt, QStringLiteral("ab    ")},
        // Chinese characters count two bytes each.
        {QStringLiteral("欢迎您"), 10, 2, QStringLiteral("  欢迎您  ")},
        {QStringLiteral("合计"), 6, 3, QStringLiteral("  合计")},
        // Never cut, whatever the alignment.
        {QStringLiteral("abcdefgh"), 6, 2, QStringLiteral("abcdefgh")},
        {QStringLiteral("收款合计"), 6, 3, QStringLiteral("收款合计")},
        // Blank and null texts give the width in blanks.
        {QStringLiteral("   "), 5, 2, QStringLiteral("     ")},
        {QStringLiteral("         "), 4, 1, QStringLiteral("    ")},
        {QString(), 3, 3, QStringLiteral("   ")},
        // Blanks of the text itself count.
        {QStringLiteral(" a"), 4, 3, QStringLiteral("   a")},
        // No width.
        {QStringLiteral("ab"), 0, 3, QStringLiteral("")},
        {QStringLiteral("ab"), -2, 1, QStringLiteral("")},
        {QStringLiteral("ab"), std::nullopt, 1, QStringLiteral("")},
        {QString(), 0, 1, QStringLiteral("")},
    };
    for (const Case& c : cases) {
        const QString got = f.of_xlen_str(c.text, c.width, c.alignment);
        EXPECT_EQ(got, c.expected) << c.text.toStdString() << " width " << c.width.value_or(-99) << " align "
                                   << c.alignment.value_or(-99);
        EXPECT_FALSE(got.isNull());
    }
}

TEST(FixedText, FieldsOfASeparatedText)
{
    const n_func f;
    struct Case {
        QString text;
        std::optional<char> sep;
        std::optional<int> n;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("red,green,blue"), ',', 2, QStringLiteral("green")},
        {QStringLiteral("red,green,blue"), ',', 3, QStringLiteral("blue")},
        {QStringLiteral("red,green,blue"), ',', 1, QStringLiteral("red")},
        {QStringLiteral("red,green,blue"), ',', 0, QStringLiteral("")},
        {QStringLiteral("red,green,blue"), ',', 4, QStringLiteral("")},
        {QStringLiteral("red,green,blue"), ',', std::nullopt, QStringLiteral("red")},
        {QStringLiteral("a,,c"), ',', 2, QStringLiteral("")},
        {QStringLiteral("a,,c"), ',', 3, QStringLiteral("c")},
        {QStringLiteral("a,b,"), ',', 3, QStringLiteral("")},
        {QStringLiteral("word"), ',', 1, QStringLiteral("word")},
        {QStringLiteral("word"), ',', 2, QStringLiteral("")},
        {QStringLiteral(""), ',', 1, QStringLiteral("")},
        {QStringLiteral("张三|李四"), '|', 2, QStringLiteral("李四")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.pub_f_xsubs(c.text, c.sep, c.n), c.expected) << c.text.toStdString() << " " << c.n.value_or(-99);

    // Null text or separator: the one field has no value.
    EXPECT_TRUE(f.pub_f_xsubs(QString(), ',', 1).isNull());
    EXPECT_TRUE(f.pub_f_xsubs(QStringLiteral("a,b"), std::nullopt, std::nullopt).isNull());
    EXPECT_EQ(f.pub_f_xsubs(QString(), ',', 2), QStringLiteral(""));
    EXPECT_FALSE(f.pub_f_xsubs(QStringLiteral("a,b"), std::nullopt, 2).isNull());

    // The split is byte by byte: "@" (64) is the second byte of 丂 (81 40)
    // and splits the character.
    EXPECT_EQ(f.pub_f_xsubs(QStringLiteral("x丂y"), '@', 2), QStringLiteral("y"));
}
