#include "runtime/gbk.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(Gbk, ConversionRoundTrip)
{
    EXPECT_EQ(rt::toGbk(u("中文")), QByteArray("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(rt::toGbk(u("A车1")), QByteArray("A\xB3\xB5" "1"));
    EXPECT_EQ(rt::fromGbk(QByteArray("\xD6\xD0\xCE\xC4")), u("中文"));
    const QString mixed = u("京A·12345 发动机号：ＡＢ１２，￥100");
    EXPECT_EQ(rt::fromGbk(rt::toGbk(mixed)), mixed);
    // What GBK cannot hold becomes '?', one byte each.
    EXPECT_EQ(rt::toGbk(u("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
    EXPECT_EQ(rt::toGbk(u("한")), QByteArray("?"));
    // A lone lead byte is marked, not dropped, and the rest still decodes.
    EXPECT_EQ(rt::fromGbk(QByteArray("A\xD6")), u("A\xEF\xBF\xBD"));
    EXPECT_EQ(rt::fromGbk(QByteArray("\xFF" "A")), u("\xEF\xBF\xBD" "A"));
    EXPECT_EQ(rt::fromGbk(QByteArray()), QString());
}

// What toGbk writes reads back as the same text, the euro sign included
// (one byte in GBK); the codes only GB18030 has still read.
TEST(Gbk, WhatIsWrittenReadsBack)
{
    struct Case { QByteArray bytes; const char* text; };
    const Case cases[] = {
        {QByteArray("\x80"), "€"},
        {QByteArray("\xA2\xE3"), "€"},                  // GB18030's euro
        {QByteArray("a\x80" "b"), "a€b"},
        {QByteArray("\x81\x30\x81\x30"), "\xC2\x80"},   // four bytes: U+0080
        {QByteArray("\x90\x30\x81\x30"), "\xF0\x90\x80\x80"},   // U+10000
        {QByteArray("\xD6\xD0\x80\xCE\xC4"), "中€文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::fromGbk(c.bytes), u(c.text)) << c.text;
    EXPECT_EQ(rt::toGbk(u("€")), QByteArray("\x80"));
    for (const char* text : {"€", "价格€100", "中文€"})
        EXPECT_EQ(rt::toGbk(rt::fromGbk(rt::toGbk(u(text)))), rt::toGbk(u(text))) << text;
}

TEST(Gbk, Lengths)
{
    struct Case { const char* s; int bytes; };
    const Case cases[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"A车1", 4}, {"ＡＢ", 4}, {"a\xF0\x9F\x98\x80", 2}, {"·", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(rt::gbkLength(u(c.s)), c.bytes) << c.s;
        EXPECT_EQ(rt::Len(u(c.s)), c.bytes) << c.s;
        EXPECT_EQ(rt::gbkLength(u(c.s)), rt::toGbk(u(c.s)).size()) << c.s;
    }
}

// A field limited to a number of bytes keeps the longest head that fits,
// never half a Chinese character or half a surrogate pair.
TEST(Gbk, HeadsFitTheBytes)
{
    struct Case { const char* s; int bytes; const char* head; };
    const Case cases[] = {
        {"鄂A10001", 0, "鄂A10001"}, {"鄂A10001", 8, "鄂A10001"}, {"鄂A10001", 7, "鄂A1000"}, {"鄂A10001", 1, ""},
        {"中文", 3, "中"},           {"a\xF0\x9F\x98\x80" "b", 2, "a\xF0\x9F\x98\x80"}, {"a\xF0\x9F\x98\x80" "b", 1, "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::gbkHead(u(c.s), c.bytes), u(c.head)) << c.s << " " << c.bytes;
}

TEST(Text, LeftRightMid)
{
    struct Case { const char* fn; const char* s; int a; int b; const char* out; };
    const Case cases[] = {
        {"Left", "abcdef", 3, 0, "abc"},
        {"Left", "中国人", 4, 0, "中国"},
        {"Left", "中国人", 3, 0, "中"},      // cut inside 国: the half is dropped
        {"Left", "a中b", 2, 0, "a"},
        {"Left", "abc", 10, 0, "abc"},
        {"Left", "abc", 0, 0, ""},
        {"Left", "abc", -1, 0, ""},
        {"Right", "abcdef", 2, 0, "ef"},
        {"Right", "中国人", 4, 0, "国人"},
        {"Right", "中国人", 3, 0, "人"},
        {"Right", "abc", 5, 0, "abc"},
        {"Mid", "abcdef", 2, 3, "bcd"},
        {"Mid", "abcdef", 3, -1, "cdef"},
        {"Mid", "中国人", 3, 2, "国"},
        {"Mid", "中国人", 2, -1, "国人"},    // starts in the second byte of 中
        {"Mid", "中国人", 1, 3, "中"},
        {"Mid", "a中b", 2, 2, "中"},
        {"Mid", "a中b", 2, 1, ""},
        {"Mid", "abc", 4, 1, ""},
        {"Mid", "abc", 0, 2, ""},
        {"Mid", "abc", 2, 0, ""},
        {"Mid", "鲁A12345", 3, 1, "A"},
    };
    for (const auto& c : cases) {
        const QString s = u(c.s);
        QString got;
        if (QByteArray(c.fn) == "Left")
            got = rt::Left(s, c.a);
        else if (QByteArray(c.fn) == "Right")
            got = rt::Right(s, c.a);
        else
            got = rt::Mid(s, c.a, c.b);
        EXPECT_EQ(got, u(c.out)) << c.fn << "(" << c.s << ", " << c.a << ", " << c.b << ")";
    }
    // Part of a text as the byte rules describe it: the last n bytes are part (text, len - n + 1, n).
    EXPECT_EQ(rt::Mid(u("车牌京A"), rt::Len(u("车牌京A")) - 3 + 1, 3), rt::Right(u("车牌京A"), 3));
}

TEST(Text, PosAndLastPos)
{
    struct Case { const char* s; const char* pat; int start; int pos; int last; };
    const Case cases[] = {
        {"abcabc", "b", 1, 2, 5},
        {"abcabc", "b", 3, 5, 5},
        {"abcabc", "x", 1, 0, 0},
        {"abcabc", "", 1, 0, 0},          // empty pattern
        {"中国中国", "国", 1, 3, 7},
        {"中国中国", "国", 4, 7, 7},        // start inside 国: the search begins behind it
        {"a中b", "b", 1, 4, 4},
        {"ab", "b", 3, 0, 2},             // start beyond the end
        {"ab", "b", 0, 2, 2},             // start below 1 counts as 1
        {"ab", "abc", 1, 0, 0},
        {"", "a", 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Pos(u(c.s), u(c.pat), c.start), c.pos) << c.s << " / " << c.pat << " @" << c.start;
        EXPECT_EQ(rt::LastPos(u(c.s), u(c.pat)), c.last) << c.s << " / " << c.pat;
    }
    EXPECT_EQ(rt::LastPos(u("中国中国"), u("国"), 6), 3);
    EXPECT_EQ(rt::LastPos(u("abcabc"), u("abc"), 4), 4);
    EXPECT_EQ(rt::LastPos(u("abcabc"), u("abc"), 3), 1);
    EXPECT_EQ(rt::Pos(u("ABC"), u("b")), 0); // case matters
}

TEST(Text, FillSpaceTrimCase)
{
    EXPECT_EQ(rt::Fill(u("-"), 5), u("-----"));
    EXPECT_EQ(rt::Fill(u("ab"), 5), u("ababa"));
    EXPECT_EQ(rt::Fill(u("中"), 4), u("中中"));
    EXPECT_EQ(rt::Fill(u("中"), 5), u("中中 ")); // no half character: a blank keeps the width
    EXPECT_EQ(rt::Len(rt::Fill(u("中a"), 7)), 7);
    EXPECT_EQ(rt::Fill(u(""), 3), u(""));
    EXPECT_EQ(rt::Fill(u("x"), 0), u(""));
    EXPECT_EQ(rt::Space(3), u("   "));
    EXPECT_EQ(rt::Space(-1), u(""));

    EXPECT_EQ(rt::Trim(u("  中 文  ")), u("中 文"));
    EXPECT_EQ(rt::LeftTrim(u("  a ")), u("a "));
    EXPECT_EQ(rt::RightTrim(u("  a ")), u("  a"));
    EXPECT_EQ(rt::Trim(u("\t a \r\n")), u("\t a \r\n")); // blanks only by default
    EXPECT_EQ(rt::Trim(u("\t a \r\n"), true), u("a"));
    EXPECT_EQ(rt::Trim(u("   ")), u(""));

    EXPECT_EQ(rt::Upper(u("abc中文xyz")), u("ABC中文XYZ"));
    EXPECT_EQ(rt::Lower(u("ABC中文XYZ")), u("abc中文xyz"));
    EXPECT_EQ(rt::Len(rt::Upper(u("straße"))), rt::Len(u("straße")));
}

// A case change never changes the byte length in the code page nor turns a
// character the code page holds into one it cannot hold.
TEST(Text, CaseChangesKeepEveryCharactersBytes)
{
    struct Case { const char* in; const char* upper; const char* lower; };
    const Case cases[] = {
        {"abcXYZ", "ABCXYZ", "abcxyz"},
        {"à", "à", "à"},             // GBK has "à" but no "À"
        {"ǎé", "ǎé", "ǎé"},
        {"αβΩ", "ΑΒΩ", "αβω"},       // both forms in GBK, two bytes each
        {"ａＢ", "ＡＢ", "ａｂ"},    // full-width letters
        {"жЯ", "ЖЯ", "жя"},
        {"中文😀x", "中文😀X", "中文😀x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::Upper(u(c.in)), u(c.upper)) << c.in;
        EXPECT_EQ(rt::Lower(u(c.in)), u(c.lower)) << c.in;
    }
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (QChar::isSurrogate(cp))
            continue;
        const QString one = QString(QChar(char16_t(cp)));
        for (const QString& changed : {rt::Upper(one), rt::Lower(one)}) {
            ASSERT_EQ(rt::Len(changed), rt::Len(one)) << std::hex << unsigned(cp);
            if (rt::fromGbk(rt::toGbk(one)) == one) {
                ASSERT_EQ(rt::fromGbk(rt::toGbk(changed)), changed) << std::hex << unsigned(cp);
            }
        }
    }
}

// Space and Fill refuse a length beyond the runtime's limit instead of
// allocating it.
TEST(Text, SpaceAndFillStopAtTheTextLimit)
{
    EXPECT_EQ(rt::Len(rt::Space(rt::kMaxTextBytes)), rt::kMaxTextBytes);
    EXPECT_EQ(rt::Len(rt::Fill(u("中"), rt::kMaxTextBytes)), rt::kMaxTextBytes);
    for (int n : {rt::kMaxTextBytes + 1, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(rt::Space(n), u("")) << n;
        EXPECT_EQ(rt::Fill(u("ab"), n), u("")) << n;
    }
}

TEST(Text, Replace)
{
    struct Case { const char* s; int start; int n; const char* with; const char* out; };
    const Case cases[] = {
        {"abcdef", 2, 3, "X", "aXef"},
        {"abcdef", 1, 0, "X", "Xabcdef"},
        {"abc", 4, 1, "X", "abcX"},     // behind the end: appended
        {"abc", 9, 1, "X", "abcX"},
        {"中国人", 3, 2, "美", "中美人"},
        {"中国人", 2, 2, "X", "X人"},   // bytes 2-3 touch 中 and 国: no half character is kept
        {"aaa", 1, 1, "aa", "aaaa"},
        {"xab", 2, 2, "", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::Replace(u(c.s), c.start, c.n, u(c.with)), u(c.out)) << c.s << " " << c.start << " " << c.n;
}

TEST(Text, Match)
{
    struct Case { const char* s; const char* pat; bool ok; };
    const Case cases[] = {
        {"abc", "b", true},           {"abc", "^b", false},        {"abc", "^a", true},
        {"abc", "c$", true},          {"abc", "b$", false},        {"abc", "^abc$", true},
        {"abc", "a.c", true},         {"ac", "a.c", false},        {"aaab", "^a*b$", true},
        {"b", "^a*b$", true},         {"b", "^a+b$", false},       {"aab", "^a+b$", true},
        {"ab", "^a?b$", true},        {"aab", "^a?b$", false},     {"12345", "^[0-9]+$", true},
        {"123a5", "^[0-9]+$", false}, {"x", "^[^0-9]$", true},     {"5", "^[^0-9]$", false},
        {"a.b", "a\\.b", true},       {"axb", "a\\.b", false},     {"a*", "a\\*", true},
        {"京A12345", "^[京沪]A", true}, {"粤B1", "^[京沪]", false}, {"", "^$", true},
        {"abc", "", true},
        {"A-1", "^[A-Z]-[0-9]$", true}, {"a]", "[]a]+", true},
        // bad patterns match nothing
        {"abc", "[abc", false},       {"abc", "*a", false},        {"a\\", "a\\", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::Match(u(c.s), u(c.pat)), c.ok) << c.s << " ~ " << c.pat;
    EXPECT_FALSE(rt::isValidMatchPattern(u("[z-a]")));
    // No backtracking blow-up.
    EXPECT_FALSE(rt::Match(QString(5000, u'a'), u("^a*a*a*a*a*a*a*a*a*a*b$")));
}

TEST(Text, CharAscReverse)
{
    EXPECT_EQ(rt::Char(65), u("A"));
    EXPECT_EQ(rt::Char(9), u("\t"));
    EXPECT_EQ(rt::Char(0xB0A1), u("啊"));
    EXPECT_EQ(rt::Char(0xD6D0), u("中"));
    EXPECT_EQ(rt::Char(0xFFFF), u(""));
    EXPECT_EQ(rt::Char(200), u(""));
    EXPECT_EQ(rt::Asc(u("A")), 65);
    EXPECT_EQ(rt::Asc(u("中国")), 0xD6D0);
    EXPECT_EQ(rt::Asc(u("")), 0);
    EXPECT_EQ(rt::Asc(u("\xF0\x9F\x98\x80")), '?');
    for (const char* s : {"A", "啊", "齄", "，"})
        EXPECT_EQ(rt::Char(rt::Asc(u(s))), u(s)) << s;
    EXPECT_EQ(rt::Reverse(u("ab中")), u("中ba"));
    EXPECT_EQ(rt::Reverse(u("a\xF0\x9F\x98\x80" "b")), u("b\xF0\x9F\x98\x80" "a"));
}

TEST(Text, CharactersXmlCannotHold)
{
    const QString smile = u("\xF0\x9F\x98\x80");
    struct Case {
        QString in, xml, xlsx;
    } cases[] = {
        {u("车") + QChar(0xFFFF) + u("牌") + QChar(0xFFFE), u("车牌"), u("车牌")},
        {QStringLiteral("a\x01" "b\x0B" "c\x1F"), QStringLiteral("abc"), QStringLiteral("a_x0001_b_x000B_c_x001F_")},
        {QStringLiteral("tab\tlf\ncr\r"), QStringLiteral("tab\tlf\ncr\r"), QStringLiteral("tab\tlf\ncr\r")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00), QStringLiteral("xy"), QStringLiteral("xy")},
        {smile + u("中"), smile + u("中"), smile + u("中")},
        {QStringLiteral("_x0041_ and _x12_"), QStringLiteral("_x0041_ and _x12_"), QStringLiteral("_x005F_x0041_ and _x12_")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::xmlCharacters(c.in), c.xml) << c.in.toStdString();
        EXPECT_EQ(rt::xlsxCellText(c.in), c.xlsx) << c.in.toStdString();
    }
}

// What a field keeps of a text typed or pasted, and where the cursor that
// stood after the paste stands in it.
TEST(FieldText, LineBreaksAndTabsAreKeptAsTheFieldCanHoldThem)
{
    struct Case {
        const char* in;
        bool multiLine;
        int cursor;
        const char* out;
        int at;
    } const cases[] = {
        {"line1\r\nline2", false, 12, "line1 line2", 11},
        {"华东\n华南\n西北\n", false, 9, "华东 华南 西北", 8},
        {"\r\n粤A12345\r\n", false, 11, "粤A12345", 7},
        {"ax\r\nyb", false, 5, "ax yb", 4},
        {"ax\r\nyb", false, 3, "ax yb", 3},
        {"a\tb\x1b" "c", false, 5, "a\tbc", 4},
        {"第一行\r\n第二\t行\x1b", true, 10, "第一行\n第二\t行", 8},
        {"a\rb\xe2\x80\xa8" "c", true, 5, "a\nb\nc", 5},
        {"\n\nx", true, 0, "\n\nx", 0},
    };
    for (const Case& c : cases) {
        const QString in = u(c.in);
        SCOPED_TRACE(in.toStdString());
        int cursor = c.cursor;
        EXPECT_EQ(rt::fieldText(in, c.multiLine, &cursor), u(c.out));
        EXPECT_EQ(cursor, c.at);
        EXPECT_EQ(rt::fieldText(in, c.multiLine), u(c.out));
    }
}
