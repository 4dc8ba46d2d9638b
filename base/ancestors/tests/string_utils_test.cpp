#include "base/string_utils.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

using base::f_get_py;
using base::f_get_py_gbk;
using base::f_replaceall;
using base::n_string;

namespace {

const QString kNull;   // the null text
const QString kEmpty = QStringLiteral("");

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Texts over 32,767 bytes: the positions must reach past 16 bits.
QString longText(int bytes, QChar fill)
{
    return QString(bytes, fill);
}

} // namespace

TEST(ReplaceAll, Table)
{
    struct Case {
        const char* str;
        const char* find;
        const char* with;
        int pos1;
        const char* expected;
    };
    const Case cases[] = {
        {"abcabc", "b", "xx", 1, "axxcaxxc"},
        {"abcabc", "b", "xx", 3, "abcaxxc"},      // the first b lies before the start
        {"ab", "b", "x", 3, "ab"},                // start beyond the length
        {"ab", "b", "x", 2, "ax"},
        {"ab", "abc", "x", 1, "ab"},              // pattern longer than the text
        {"aaa", "a", "aa", 1, "aaaaaa"},          // the inserted text is not searched again
        {"aaaa", "aa", "b", 1, "bb"},             // no overlaps
        {"aaa", "a", "", 1, ""},                  // deleting everything
        {"xab", "ab", "", 1, "x"},
        {"abc", "", "x", 1, "abc"},               // empty pattern: unchanged, and it ends
        {"", "", "", 1, ""},
        {"ab", "b", "x", 0, "ax"},                // a start below 1 counts as 1
        {"ab", "b", "x", -5, "ax"},
        // Positions count GBK bytes: 中 takes bytes 1-2, so b at byte 3 is
        // found from 3 but not from 4; a start inside 中 moves on behind it.
        {"中b中b", "b", "x", 3, "中x中x"},
        {"中b中b", "b", "x", 4, "中b中x"},
        {"中国中国", "中", "x", 2, "中国x国"},
        {"中国中国", "国", "", 1, "中中"},
        {"a\\tb\\nc", "\\t", "\t", 1, "a\tb\\nc"}, // the filter builder's escapes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3 / %4").arg(u(c.str), u(c.find), u(c.with)).arg(c.pos1).toStdString());
        const QString got = f_replaceall(u(c.str), u(c.find), u(c.with), c.pos1);
        EXPECT_EQ(got, u(c.expected));
        EXPECT_FALSE(got.isNull());
    }
}

TEST(ReplaceAll, NullArgumentsGiveTheTextBack)
{
    EXPECT_EQ(f_replaceall(QStringLiteral("abc"), kNull, QStringLiteral("x"), 1), QStringLiteral("abc"));
    EXPECT_EQ(f_replaceall(QStringLiteral("abc"), QStringLiteral("b"), kNull, 1), QStringLiteral("abc"));
    EXPECT_TRUE(f_replaceall(kNull, QStringLiteral("b"), QStringLiteral("x"), 1).isNull());
}

TEST(ReplaceAll, TextsBeyond16BitPositions)
{
    // 40,000 bytes of 'a' with a 'b' at byte 39,999 and at the start.
    QString s = longText(40000, u'a');
    s[0] = u'b';
    s[39998] = u'b';
    QString expected = s;
    expected[39998] = u'c';
    EXPECT_EQ(f_replaceall(s, QStringLiteral("b"), QStringLiteral("c"), 35000), expected);

    // Every one of 50,000 bytes replaced (and 100,000 Chinese bytes back).
    const QString all = f_replaceall(longText(50000, u'a'), QStringLiteral("a"), u("中"), 1);
    EXPECT_EQ(rt::Len(all), 100000);
    EXPECT_EQ(all, QString(50000, QChar(0x4E2D)));
    // A start beyond 32,767 on a Chinese text counts bytes, not characters.
    const QString tail = f_replaceall(all, u("中"), QStringLiteral("z"), 99999);
    EXPECT_EQ(tail, QString(49999, QChar(0x4E2D)) + QStringLiteral("z"));
}

TEST(GetToken, Table)
{
    struct Case {
        const char* source;
        const char* separator;
        const char* token;
        const char* rest;
    };
    const Case cases[] = {
        {"a,b,c", ",", "a", "b,c"},
        {"abc", ",", "abc", ""},
        {",b", ",", "", "b"},
        {"a::b", "::", "a", "b"},
        {"", ",", "", ""},
        {"a,", ",", "a", ""},
        {"abc", "", "abc", ""},            // empty separator: the whole text
        {"车辆,司机", ",", "车辆", "司机"},
        {"甲乙丙", "乙", "甲", "丙"},
    };
    const n_string lnv;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' by '%2'").arg(u(c.source), u(c.separator)).toStdString());
        QString source = u(c.source);
        const QString token = lnv.of_gettoken(source, u(c.separator));
        EXPECT_EQ(token, u(c.token));
        EXPECT_EQ(source, u(c.rest));
        EXPECT_FALSE(token.isNull());
        EXPECT_FALSE(source.isNull());
    }
}

TEST(GetToken, RepeatedCallsHandOutTokensLeftToRight)
{
    const n_string lnv;
    QString source = QStringLiteral("1|22||333");
    QStringList tokens;
    while (!source.isEmpty())
        tokens << lnv.of_gettoken(source, QStringLiteral("|"));
    EXPECT_EQ(tokens, (QStringList{"1", "22", "", "333"}));
    EXPECT_EQ(source, kEmpty);
}

TEST(GetToken, NullGivesNullAndLeavesTheSource)
{
    const n_string lnv;
    QString source = QStringLiteral("a,b");
    EXPECT_TRUE(lnv.of_gettoken(source, kNull).isNull());
    EXPECT_EQ(source, QStringLiteral("a,b"));
    QString nullSource;
    EXPECT_TRUE(lnv.of_gettoken(nullSource, QStringLiteral(",")).isNull());
    EXPECT_TRUE(nullSource.isNull());
}

TEST(GetToken, SeparatorBeyond16BitPositions)
{
    const n_string lnv;
    QString source = longText(40000, u'x') + QStringLiteral(";tail");
    const QString token = lnv.of_gettoken(source, QStringLiteral(";"));
    EXPECT_EQ(token.size(), 40000);
    EXPECT_EQ(source, QStringLiteral("tail"));
}

TEST(GlobalReplace, CaseAndForms)
{
    const n_string lnv;
    const QString src = QStringLiteral("AbcABC");
    EXPECT_EQ(lnv.of_globalreplace(src, QStringLiteral("b"), QStringLiteral("x"), true), QStringLiteral("AxcAxC"));
    EXPECT_EQ(lnv.of_globalreplace(src, QStringLiteral("b"), QStringLiteral("x")), QStringLiteral("AxcAxC"));
    EXPECT_EQ(lnv.of_globalreplace(src, QStringLiteral("b"), QStringLiteral("x"), false), QStringLiteral("AxcABC"));
    // The new text goes in with its own case; the rest keeps its case.
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("ABC"), QStringLiteral("b"), QStringLiteral("yY")), QStringLiteral("AyYC"));
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("Select * FROM t where A=1"), QStringLiteral("from"),
                                   QStringLiteral("from")),
              QStringLiteral("Select * from t where A=1"));
    // No overlaps, and an inserted text holding the pattern ends.
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), false), QStringLiteral("ba"));
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("aA"), QStringLiteral("a"), QStringLiteral("AA")), QStringLiteral("AAAA"));
    EXPECT_EQ(lnv.of_globalreplace(u("部门A部门a"), QStringLiteral("a"), u("乙")), u("部门乙部门乙"));
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("aaa"), QStringLiteral("a"), kEmpty), kEmpty);
    EXPECT_FALSE(lnv.of_globalreplace(QStringLiteral("aaa"), QStringLiteral("a"), kEmpty).isNull());
}

TEST(GlobalReplace, EmptyPatternEndsAndNullsGiveNull)
{
    const n_string lnv;
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("abc"), kEmpty, QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(lnv.of_globalreplace(QStringLiteral("abc"), kEmpty, QStringLiteral("x"), false), QStringLiteral("abc"));
    EXPECT_TRUE(lnv.of_globalreplace(kNull, QStringLiteral("a"), QStringLiteral("x")).isNull());
    EXPECT_TRUE(lnv.of_globalreplace(QStringLiteral("abc"), kNull, QStringLiteral("x")).isNull());
    EXPECT_TRUE(lnv.of_globalreplace(QStringLiteral("abc"), QStringLiteral("a"), kNull, true).isNull());
    EXPECT_TRUE(lnv.of_globalreplace(QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("x"), std::nullopt).isNull());
}

TEST(GlobalReplace, TextsBeyond16BitPositions)
{
    const n_string lnv;
    const QString src = longText(40000, u'A') + QStringLiteral("Z");
    const QString got = lnv.of_globalreplace(src, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(got, longText(40000, u'b') + QStringLiteral("Z"));
}

TEST(PinyinTables, HoldWhatTheReadingsNeed)
{
    using namespace base::detail;
    for (int r = 1; r < kPinyinLevel1Count; ++r)
        EXPECT_LT(kPinyinLevel1[r - 1].code, kPinyinLevel1[r].code);
    EXPECT_EQ(kPinyinLevel1[0].code, 1601);
    EXPECT_EQ(kPinyinLevel1[kPinyinLevel1Count - 1].code, 5249);
    const QByteArray level2(kPinyinLevel2);
    ASSERT_EQ(level2.size(), kPinyinLevel2Count);
    EXPECT_EQ(level2.count('['), 41);
    for (char c : level2) {
        EXPECT_TRUE((c >= 'A' && c <= 'Z' && c != 'I' && c != 'U' && c != 'V') || c == '[') << c;
    }
}

TEST(Pinyin, WordsAndExamples)
{
    struct Case {
        const char* text;
        const char* initials;
    };
    const Case cases[] = {
        {"中国", "zg"},
        {"ABC-12 啊", "abc-12 a"},
        {"甲，乙", "jy"},             // the full-width comma drops out
        {"座", "z"},                  // code 5589, the last of level 1
        {"亍", "c"},                  // first level-2 character
        {"齄", "z"},                  // last level-2 character
        {"丨", "["},                  // a level-2 entry without an initial
        {"车辆登记", "cldj"},
        {"轮胎", "lt"},
        {"螺丝刀", "lsd"},
        {"柴油滤清器", "cylqq"},
        {"机油 5W-30", "jy 5w-30"},
        {"鄂A12345", "ea12345"},
        // Level-2 characters, from the second table.
        {"琥珀", "hp"},
        {"麒麟", "ql"},
        {"蜈蚣", "wg"},
        {"亳州", "bz"},               // one of each level
        {"浏览器", "llq"},
        {"岑嵩", "cs"},
        {"", ""},
        {"€", ""},                    // a one-byte GBK symbol yields nothing
        {"😀车", "c"},                // a character outside GBK drops out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString got = f_get_py(u(c.text));
        EXPECT_EQ(got, u(c.initials));
        EXPECT_FALSE(got.isNull());
    }
    EXPECT_EQ(f_get_py(kNull), kEmpty);
    EXPECT_FALSE(f_get_py(kNull).isNull());
}

TEST(Pinyin, GbkBytesAsTheyStand)
{
    struct Case {
        QByteArray bytes;
        const char* initials;
    };
    const Case cases[] = {
        {QByteArray("\xD8\x40", 2), "z"},   // section 56, position -96: code 5504, level 1
        {QByteArray("\xB0\x40", 2), ""},    // code 1504 and a negative offset
        {QByteArray("\xB0", 1), "a"},       // a lone byte serves as both: code 1616
        {QByteArray("ab\xB0", 3), "aba"},
        {QByteArray("\xD6\xD0\xB9\xFA", 4), "zg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(f_get_py_gbk(c.bytes), u(c.initials));
    }
}

TEST(Pinyin, LongTextsAreWalkedToTheEnd)
{
    // 20,000 Chinese characters are 40,000 bytes: a 16-bit index would wrap.
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += u("中国");
    text += QStringLiteral("END");
    const QString got = f_get_py(text);
    EXPECT_EQ(got.size(), 20003);
    EXPECT_TRUE(got.endsWith(QStringLiteral("zgend")));
}
