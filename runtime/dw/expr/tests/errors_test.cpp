// Malformed expressions are refused with the engine's message; quoting,
// sort criteria and application functions.
#include "vehicle_context.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace rt::dw;
using rt::dw::testing::VehicleContext;

namespace {

TEST(Malformed, RefusedWithPosition)
{
    VehicleContext ctx;
    struct Bad {
        const char* text;
        int column; // 1-based character position of the fault
        const char* says;
    };
    const std::vector<Bad> table = {
        {"", 1, "expression is empty."},
        {"   ", 1, "expression is empty."},
        {"1 +", 4, "incorrect syntax."},
        {"(1 + 2", 7, "incorrect syntax."},
        {"xh = = 1", 6, "incorrect syntax."},
        {"1 2", 3, "incorrect syntax."},
        {"xh like", 8, "incorrect syntax."},
        {"xh between 1 or 2", 14, "incorrect syntax."},
        {"memo is 'x'", 9, "incorrect syntax."},
        {"'abc", 1, "unterminated string."},
        {"'abc~", 1, "unterminated string."},
        {"nosuch = 1", 1, "unknown column 'nosuch'."},
        {"车牌 = '京A'", 1, "unknown column '车牌'."},
        {"foo(1)", 1, "unknown function 'foo'."},
        {"len()", 1, "wrong number of arguments to 'len'."},
        {"len('a', 'b')", 1, "wrong number of arguments to 'len'."},
        {"if(1, 2)", 1, "wrong number of arguments to 'if'."},
        {"sum()", 1, "wrong number of arguments to 'sum'."},
        {"sum(xh, 2)", 1, "wrong number of arguments to 'sum'."},
        {"sum(xh for group)", 17, "incorrect syntax."},
        {"sum(xh for group 0)", 18, "incorrect syntax."},
        {"sum(xh for everything)", 12, "incorrect syntax."},
        {"#99", 1, "column #99 does not exist."},
        {"#0 = 1", 1, "column #0 does not exist."},
        {"xh @ 1", 4, "incorrect syntax."},
        {"xh ! 1", 4, "incorrect syntax."},
        {"12abc", 3, "incorrect syntax."},
        {"case(xh)", 8, "incorrect syntax."},
        {"case(xh when 1 'a')", 16, "incorrect syntax."},
        {"lookupdisplay('x')", 15, "lookupdisplay needs a column."},
        {"lookupdisplay(#42)", 15, "lookupdisplay needs a column."},
        {"xh =\n= 1", 6, "incorrect syntax."}, // a character position; the message says line 2
    };
    for (const Bad& b : table) {
        Expression e = Expression::compile(QString::fromUtf8(b.text), ctx);
        EXPECT_FALSE(e.isValid()) << b.text;
        EXPECT_EQ(e.errorPosition(), b.column) << b.text << ": " << e.errorText().toStdString();
        EXPECT_TRUE(e.errorText().endsWith(QString::fromUtf8(b.says))) << b.text << ": " << e.errorText().toStdString();
        EXPECT_TRUE(e.evaluate(ctx, 1).isNull());
    }
    // The message names line and column as the engine writes them.
    EXPECT_EQ(Expression::compile(QStringLiteral("xh = = 1"), ctx).errorText(),
              QStringLiteral("Line 1  Column 6: incorrect syntax."));
    EXPECT_EQ(Expression::compile(QStringLiteral("xh =\n= 1"), ctx).errorText(),
              QStringLiteral("Line 2  Column 1: incorrect syntax."));
}

TEST(Malformed, DeepNestingIsRefusedNotACrash)
{
    VehicleContext ctx;
    const QString deep = QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')');
    Expression e = Expression::compile(deep, ctx);
    EXPECT_FALSE(e.isValid());
    EXPECT_TRUE(e.errorText().endsWith(QStringLiteral("expression too complex.")));
    const QString minus = QString(5000, u'-') + QStringLiteral("1");
    EXPECT_FALSE(Expression::compile(minus, ctx).isValid());
    const QString nots = QStringLiteral("not ").repeated(5000) + QStringLiteral("true");
    EXPECT_FALSE(Expression::compile(nots, ctx).isValid());
    // A flat chain nests as deep as it is long once compiled.
    const QString chain = QStringLiteral("xh") + QStringLiteral(" + xh").repeated(30000);
    EXPECT_FALSE(Expression::compile(chain, ctx).isValid());
    const QString ors = QStringLiteral("xh = 0") + QStringLiteral(" or xh = 1").repeated(1000);
    EXPECT_TRUE(Expression::compile(ors, ctx).evaluateBool(ctx, 1));
    // Reasonable nesting still compiles.
    const QString fine = QString(50, u'(') + QStringLiteral("xh") + QString(50, u')');
    EXPECT_EQ(Expression::compile(fine, ctx).evaluate(ctx, 3), Value(3));
}

// space() and fill() make at most the runtime's text limit: a constant
// length beyond it is refused as the expression compiles, a length from the
// data gives the expression's error value (null) instead of an allocation.
TEST(Malformed, TextLengthBeyondTheLimitIsRefused)
{
    VehicleContext ctx;
    struct Bad {
        const char* text;
        int column;
    };
    const std::vector<Bad> compiled = {
        {"space(34444444444444444444)", 7},
        {"space(16777217)", 7},
        {"fill('ab', 99999999999)", 12},
        {"len(space(100000 * 100000))", 18}, // the folded product
        {"space('20000000')", 7},
    };
    for (const Bad& b : compiled) {
        Expression e = Expression::compile(QString::fromUtf8(b.text), ctx);
        EXPECT_FALSE(e.isValid()) << b.text;
        EXPECT_EQ(e.errorPosition(), b.column) << b.text << ": " << e.errorText().toStdString();
        EXPECT_TRUE(e.errorText().endsWith(QStringLiteral("text longer than 16777216 bytes."))) << b.text;
    }
    // Up to the limit it still works, constant or not.
    EXPECT_EQ(Expression::compile(QStringLiteral("len(space(16777216))"), ctx).evaluate(ctx, 1), Value(16777216LL));
    EXPECT_EQ(Expression::compile(QStringLiteral("len(fill('中', xh * 2))"), ctx).evaluate(ctx, 3), Value(6LL));
    // At run time: the length comes from the row.
    for (const char* text : {"space(xh * 10000000)", "fill('x', xh * 10000000)"}) {
        Expression e = Expression::compile(QString::fromUtf8(text), ctx);
        ASSERT_TRUE(e.isValid()) << text;
        EXPECT_TRUE(e.evaluate(ctx, 2).isNull()) << text;
        EXPECT_FALSE(e.evaluate(ctx, 1).isNull()) << text;
    }
}

// Texts joined with +, or grown by replace(), stay within the same limit: a
// longer result is the expression's error value (null). A chain of joins is
// refused at its first step beyond the limit; were each step to copy all
// the steps before it, the 3000 texts of 131072 blanks below would copy
// more than a terabyte.
TEST(Malformed, JoinedTextsBeyondTheLimitAreTheErrorValueAndChainsStayCheap)
{
    VehicleContext ctx;
    struct Case {
        const char* text;
        long row;
        long long length;   // -1: null
    };
    const Case cases[] = {
        {"len(space(16777215) + 'x')", 1, 16777216},
        {"len(space(16777216) + 'x')", 1, -1},
        {"len('中' + fill('中', 16777214))", 1, 16777216},
        {"len('中' + fill('中', 16777216))", 1, -1},
        {"len(space(xh * 4000000) + space(xh * 4000000))", 2, 16000000},
        {"len(space(xh * 4000000) + space(xh * 4000000))", 3, -1},
        {"len(replace(space(16777216), 1, 1, 'x'))", 1, 16777216},
        {"len(replace(space(16777216), 1, 0, 'x'))", 1, -1},
        {"len(replace(space(16777216), 16777217, 0, space(16777216)))", 1, -1},
    };
    for (const Case& c : cases) {
        Expression e = Expression::compile(QString::fromUtf8(c.text), ctx);
        ASSERT_TRUE(e.isValid()) << c.text << ": " << e.errorText().toStdString();
        const Value v = e.evaluate(ctx, c.row);
        if (c.length < 0)
            EXPECT_TRUE(v.isNull()) << c.text;
        else
            EXPECT_EQ(v, Value(c.length)) << c.text;
    }
    QStringList terms;
    for (int i = 0; i < 3000; ++i)
        terms << QStringLiteral("space(131072)");
    Expression chain = Expression::compile(QStringLiteral("len(%1)").arg(terms.join(QStringLiteral(" + "))), ctx);
    ASSERT_TRUE(chain.isValid()) << chain.errorText().toStdString();
    EXPECT_TRUE(chain.evaluate(ctx, 1).isNull());
    terms.resize(128);
    EXPECT_EQ(Expression::compile(QStringLiteral("len(%1)").arg(terms.join(QStringLiteral(" + "))), ctx).evaluate(ctx, 1),
              Value(16777216LL));
}

// match() with a pattern of many repeated items (" * * * ... x") costs no
// more than one such item: with two million of them on a text of two
// million characters a step per item and character would be 4 * 10^12.
TEST(Malformed, MatchPatternsOfRepeatedItemsStayCheap)
{
    VehicleContext ctx;
    const struct {
        const char* text;
        bool matches;
    } cases[] = {
        {"match(space(2000000), fill(' *', 4000000) + 'x')", false},
        {"match(space(2000000) + 'x', fill(' *', 4000000) + 'x$')", true},
        {"match(space(2000000), '^' + fill(' *', 4000000) + '$')", true},
        {"match('aa', '^a?a?$')", true},
        {"match('aaa', '^a?a?$')", false},
        {"match('aaa', '^a?a*a?$')", true},
        {"match('ab', '^a*a?b$')", true},
    };
    for (const auto& c : cases) {
        Expression e = Expression::compile(QString::fromUtf8(c.text), ctx);
        ASSERT_TRUE(e.isValid()) << c.text << ": " << e.errorText().toStdString();
        EXPECT_EQ(e.evaluate(ctx, 1), Value(c.matches)) << c.text;
    }
}

// A value typed by the user enters a filter as a literal and stays a value:
// quotes and tildes cannot end the literal early.
TEST(Quoting, RoundTrip)
{
    VehicleContext ctx;
    const QStringList texts = {QStringLiteral("it's"),        QStringLiteral("say \"hi\""),
                               QStringLiteral("~'~~"),        QStringLiteral("a' or 'a'='a"),
                               QStringLiteral("多行\n文本\t!"), QString(),
                               QStringLiteral("100% ~n")};
    for (const QString& t : texts) {
        const QString lit = quoteString(t);
        Expression e = Expression::compile(lit, ctx);
        ASSERT_TRUE(e.isValid()) << lit.toStdString();
        EXPECT_EQ(e.evaluate(ctx, 1).toString(), t) << lit.toStdString();
        EXPECT_TRUE(e.isConstant());
    }
    EXPECT_EQ(quoteString(QStringLiteral("it's ~")), QStringLiteral("'it~'s ~~'"));

    Expression f = Expression::compile(QStringLiteral("memo = ") + quoteString(QStringLiteral("it's")), ctx);
    EXPECT_TRUE(f.evaluateBool(ctx, 1));
    Expression inject =
        Expression::compile(QStringLiteral("车属单位 = ") + quoteString(QStringLiteral("x' or '1'='1")), ctx);
    for (long r = 1; r <= ctx.rowCount(); ++r)
        EXPECT_FALSE(inject.evaluateBool(ctx, r));
}

TEST(SortCriteria, KeysDirectionsAndNormalForm)
{
    VehicleContext ctx;
    QString error;
    auto keys = parseSortCriteria(QStringLiteral("车属单位 A, string(yw_date,'yyyy, mm') d,#8,  xh  D"), ctx, &error);
    ASSERT_EQ(keys.size(), 4u) << error.toStdString();
    EXPECT_TRUE(keys[0].ascending);
    EXPECT_FALSE(keys[1].ascending);
    EXPECT_TRUE(keys[2].ascending);
    EXPECT_FALSE(keys[3].ascending);
    EXPECT_EQ(keys[1].expr.evaluate(ctx, 1), Value("2019, 12"));
    EXPECT_EQ(keys[2].expr.evaluate(ctx, 2), Value(2));
    EXPECT_EQ(normalizedSortCriteria(keys),
              QStringLiteral("车属单位 A, string(yw_date,'yyyy, mm') D, #8 A, xh D"));
    // The heading sort writes two blanks before the direction.
    EXPECT_EQ(normalizedSortCriteria(parseSortCriteria(QStringLiteral("xh  A"), ctx)).toLower(),
              QStringLiteral("xh a"));
    EXPECT_TRUE(parseSortCriteria(QStringLiteral("  "), ctx, &error).empty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(parseSortCriteria(QStringLiteral("xh A, nosuch D"), ctx, &error).empty());
    EXPECT_TRUE(error.contains(QStringLiteral("nosuch")));
    EXPECT_TRUE(parseSortCriteria(QStringLiteral("xh A,,memo"), ctx, &error).empty());
}

TEST(AppFunctions, RegisteredByName)
{
    VehicleContext ctx;
    EXPECT_FALSE(Expression::compile(QStringLiteral("gf_later()"), ctx).isValid());
    registerFunction(QStringLiteral("GF_Later"), [](const Values& a) { return Value(long(a.size())); });
    EXPECT_TRUE(isFunctionRegistered(QStringLiteral("gf_later")));
    Expression e = Expression::compile(QStringLiteral("gf_later(1, xh, 'x')"), ctx);
    ASSERT_TRUE(e.isValid());
    EXPECT_EQ(e.evaluate(ctx, 1), Value(3));
    // Registering again replaces it for expressions compiled before.
    registerFunction(QStringLiteral("gf_later"), [](const Values&) { return Value("again"); });
    EXPECT_EQ(e.evaluate(ctx, 1), Value("again"));
    // Application functions are called per row, never folded into a constant.
    EXPECT_FALSE(Expression::compile(QStringLiteral("gf_later()"), ctx).isConstant());
    unregisterFunction(QStringLiteral("gf_later"));
    EXPECT_TRUE(e.evaluate(ctx, 1).isNull());
    EXPECT_FALSE(Expression::compile(QStringLiteral("gf_later()"), ctx).isValid());
    // A built-in keeps its meaning.
    registerFunction(QStringLiteral("len"), [](const Values&) { return Value(-1); });
    EXPECT_EQ(Expression::compile(QStringLiteral("len('ab')"), ctx).evaluate(ctx, 1), Value(2));
    unregisterFunction(QStringLiteral("len"));
}

} // namespace
