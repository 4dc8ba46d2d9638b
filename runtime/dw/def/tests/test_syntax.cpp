/*
 * Checks the syntax reader and writer of data-window definitions mostly by round trip: text is
 * parsed into a Definition, written with toSyntax() and parsed again, and the two definitions must
 * be equal. Comparing definitions rather than source text leaves the writer free to normalise
 * quoting, letter case and block order. The remaining tests pin what a round trip can't show, such
 * as the form a value is read in, the position reported for malformed text and the names given to
 * unnamed objects. Each test builds its own definitions, so none depends on another having run.
 */
#include "dwdef_fixtures.h"

#include "runtime/dw/definition.h"

using namespace rt::dw;
using dwtest::fixture;
using dwtest::fixtureText;
using dwtest::parseText;

namespace {

const char* const kFixtures[] = {"d_car_list", "d_car_return_form", "d_goods_stock_report"};

} // namespace

// The written text is not compared with the fixture's source, because the writer may reorder
// blocks. Equal definitions show that nothing was lost, and the second writing shows that the
// output has settled after one pass.
TEST(DwSyntax, FixturesRoundTrip)
{
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const Definition first = fixture(QString::fromLatin1(name));
        // Guards against a hollow pass: a reader that dropped the objects would still round-trip
        // its nearly empty result.
        ASSERT_GT(first.objectCount(), 5);
        const QString written = first.toSyntax();
        const Definition second = parseText(written);
        EXPECT_EQ(first, second);
        // Writing is stable: the second text is the first.
        EXPECT_EQ(written, second.toSyntax());
    }
}

// The form is decided by how the value starts: a quote of either kind gives Quoted, an opening
// bracket gives Group, anything else gives Bare. Only quoted text has its tilde escapes resolved;
// a group keeps its source text, inner quotes and spacing included.
TEST(DwSyntax, QuotedAndBareValues)
{
    struct Case {
        const char* value;        // as written after "attr="
        const char* text;         // what the attribute holds
        AttrValue::Form form;
    };
    // Edge cases worth keeping: ~x is no known escape, so its tilde stays; "" is a present but
    // empty value; char(20) is bare because its bracket is not the first character; in ("a)b" ,
    // "c") the bracket inside the quotes must not close the group; blanks before 110 are skipped.
    const Case cases[] = {
        {R"("say ~"hi~"")", "say \"hi\"", AttrValue::Form::Quoted},
        {R"("a~tb")", "a\tb", AttrValue::Form::Quoted},
        {R"("line~r~nnext")", "line\r\nnext", AttrValue::Form::Quoted},
        {R"("tilde ~~ kept")", "tilde ~ kept", AttrValue::Form::Quoted},
        {R"('it~'s')", "it's", AttrValue::Form::Quoted},
        {R"('say "hi"')", "say \"hi\"", AttrValue::Form::Quoted},
        {R"("~x stays")", "~x stays", AttrValue::Form::Quoted},
        {R"("")", "", AttrValue::Form::Quoted},
        {"char(20)", "char(20)", AttrValue::Form::Bare},
        {"-9", "-9", AttrValue::Form::Bare},
        {"XSLFOP!", "XSLFOP!", AttrValue::Form::Bare},
        {R"((("as_cp", string),("ad", date)))", R"((("as_cp", string),("ad", date)))", AttrValue::Form::Group},
        {R"(("a)b" , "c"))", R"(("a)b" , "c"))", AttrValue::Form::Group},
        {"  110", "110", AttrValue::Form::Bare},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since every case reports from the same lines.
        SCOPED_TRACE(c.value);
        // The blank before '=' is deliberate and must be accepted. The trailing x=1 detects a
        // value that ends too early or too late, because x would then be misread.
        const QString text = QStringLiteral("text(band=detail name=t_1 probe =") + QString::fromUtf8(c.value) + QStringLiteral(" x=1)");
        const Definition def = parseText(text);
        ASSERT_EQ(def.objectCount(), 1);
        const AttrValue* v = def.objects()[0].attrs.find(u"probe");
        // ASSERT leaves the test at once, so the pointer is not dereferenced when the attribute is
        // missing; EXPECT would carry on.
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->text, QString::fromUtf8(c.text));
        EXPECT_EQ(v->form, c.form);
        EXPECT_EQ(def.objects()[0].text(u"x"), QStringLiteral("1"));
        EXPECT_EQ(parseText(def.toSyntax()), def);
    }
}

// Control characters other than the blanks are part of a bare token; the
// writer leaves such a token bare, so the written text parses back to the
// same definition.
TEST(DwSyntax, BareValuesWithControlCharactersStayBare)
{
    // The value ending in (1) has a control character before its bracket, so it stays bare, while
    // a plain "(1)" further down must be quoted.
    const QString values[] = {
        QStringLiteral("a\x01b"), QStringLiteral("\x7f"), QStringLiteral("x\x1by\x1f"), QStringLiteral("\x02(1)"),
        QStringLiteral("中\x08文"),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        const Definition def = parseText(QStringLiteral("text(band=detail name=t_1 probe=") + value + QStringLiteral(" x=1)"));
        ASSERT_EQ(def.objectCount(), 1);
        const AttrValue* v = def.objects()[0].attrs.find(u"probe");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->text, value);
        EXPECT_EQ(v->form, AttrValue::Form::Bare);
        EXPECT_EQ(parseText(def.toSyntax()), def);
    }
    // What the reader would take for a comment or a group is written quoted.
    for (const char* text : {"//x", "/*x*/", "(1)", "a b", "a=b"}) {
        SCOPED_TRACE(text);
        // The value is labelled bare although bare text can't carry it, so writeValue has to judge
        // the text and not the label. Written unquoted, "a b" would end at the blank and leave b
        // as an attribute name without '='.
        const QString written = writeValue(AttrValue::bare(QString::fromUtf8(text)));
        EXPECT_TRUE(written.startsWith(u'"'));
        const Definition def = parseText(QStringLiteral("text(band=detail name=t_1 probe=") + written + QStringLiteral(" x=1)"));
        // Only the text is compared, because the form changes from Bare to Quoted on the way.
        EXPECT_EQ(def.objects()[0].text(u"probe"), QString::fromUtf8(text));
    }
}

TEST(DwSyntax, ExpressionValuesSplitAtTheTab)
{
    const Definition def = fixture(QStringLiteral("d_car_list"));
    const AttrValue* color = def.band(u"detail")->attrs.find(u"color");
    ASSERT_NE(color, nullptr);
    // One attribute text holds both parts: what precedes the tab is the default, what follows it
    // is the expression. In the file the tab is the escape ~t, so the split works on the text
    // after unescaping.
    EXPECT_TRUE(color->hasExpression());
    EXPECT_EQ(color->defaultText(), QStringLiteral("536870912"));
    EXPECT_EQ(color->expression(), QStringLiteral("if(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))"));
    // The written form escapes the tab again.
    EXPECT_TRUE(def.toSyntax().contains(
        QStringLiteral("color=\"536870912~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))\"")));
}

TEST(DwSyntax, UnknownKeywordsAndAttributesAreKept)
{
    const Definition def = parseText(QStringLiteral(
        "release 9;\n"
        "datawindow(processing=0 newthing.flag=yes)\n"
        "header(height=10 shade=\"3\")\n"
        "mystery(alpha=1 beta=\"b\")\n"
        "text(band=detail name=t_1 shadow.depth=3 text=\"x\")\n"
        "widget(band=header name=w_1 x=5)\n"));
    EXPECT_EQ(def.release(), 9);
    EXPECT_EQ(def.datawindow().text(u"newthing.flag"), QStringLiteral("yes"));
    EXPECT_EQ(def.band(u"header")->text(u"shade"), QStringLiteral("3"));
    // A block of unknown keyword is reached through extra() and takes no object index: mystery
    // precedes both objects in the text, yet t_1 is 0 and w_1 is 1.
    ASSERT_NE(def.extra(u"mystery"), nullptr);
    EXPECT_EQ(def.extra(u"mystery")->text(u"beta"), QStringLiteral("b"));
    EXPECT_EQ(def.objects()[0].text(u"shadow.depth"), QStringLiteral("3"));
    // A kind of object this program does not know still counts as an object.
    EXPECT_EQ(def.objectIndex(u"w_1"), 1);
    EXPECT_EQ(def.objectDef(1).type, ObjectType::Other);
    const Definition again = parseText(def.toSyntax());
    EXPECT_EQ(again, def);
}

// Keywords and attribute names are stored in lower case, and lookups accept either case. The
// band's value is also lowered when read through objectDef(), so Header answers as header.
TEST(DwSyntax, NamesAndKeywordsIgnoreLetterCase)
{
    const Definition def = parseText(QStringLiteral("TEXT(BAND=Header Name=t_Title X=10 Font.Face=\"Arial\")"));
    ASSERT_EQ(def.objectCount(), 1);
    EXPECT_EQ(def.objects()[0].keyword, QStringLiteral("text"));
    EXPECT_EQ(def.objects()[0].attrs.at(0).name, QStringLiteral("band"));
    EXPECT_EQ(def.objects()[0].text(u"FONT.FACE"), QStringLiteral("Arial"));
    EXPECT_EQ(def.objectIndex(u"T_TITLE"), 0);
    EXPECT_EQ(def.objectDef(0).band, QStringLiteral("header"));
}

// A missing token is reported where it was expected, after blanks are skipped: in "header(height
// 80)" that is the 8, column 15. An unterminated text or group is reported at its opening
// character, but an unclosed block at one past the end: "datawindow(units=0" has 18 characters, so
// column 19.
TEST(DwSyntax, ErrorsGiveLineAndColumn)
{
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"datawindow(units=0", 1, 19},                          // the block never closes
        {"header(height 80)", 1, 15},                           // '=' missing
        {"detail(height=)", 1, 15},                             // value missing
        {"release 9;\ndatawindow(units=0)\ntext(band=detail text=\"abc)\n", 3, 23},   // unterminated text
        {"release 9;\n\n  = oops", 3, 3},                       // no keyword
        {"text band=detail)", 1, 6},                            // '(' missing
        {"table(column=(type=char(20) name=a)\n retrieve=\"x\" arguments=((\"a\", string) ", 2, 25},   // group never closes
        {"table(column=(type=char(20) name=a)\n retrieve=\"x\" arguments=((\"a\", string) )", 2, 41},  // table never closes
        {"text(band=detail x=10 y=(20)", 1, 29},
        {"release x;", 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop so that a position left by the previous case can't satisfy this
        // one.
        ParseError err;
        EXPECT_FALSE(Definition::parse(QString::fromUtf8(c.text), &err).has_value());
        EXPECT_EQ(err.line, c.line);
        EXPECT_EQ(err.column, c.column);
        EXPECT_EQ(err.message, QStringLiteral("Line %1  Column %2: incorrect syntax.").arg(c.line).arg(c.column));
        EXPECT_FALSE(err.detail.isEmpty());
    }
}

TEST(DwSyntax, CommentsAndExportHeaderLines)
{
    const Definition def = parseText(QStringLiteral(
        "$PBExportHeader$d_x.srd\n"
        "// the header line above and this comment carry nothing\n"
        "release 9;\n"
        "/* a block\n comment */ datawindow(units=0 processing=1)\n"
        "detail(height=60) // trailing\n"));
    EXPECT_EQ(def.processing(), 1);
    EXPECT_EQ(def.bandHeight(u"detail"), 60);
}

TEST(DwSyntax, TableIsWrittenBeforeObjects)
{
    // Readers of datawindow.syntax find the retrieval arguments as the first
    // word "arguments" of the text, so the table must come before any nested
    // report's nest_arguments, whatever order the file used.
    const Definition def = parseText(QStringLiteral(
        "datawindow(processing=5)\n"
        "report(band=detail dataobject=\"d_child\" nest_arguments=((\"cp\")) name=dw_1 x=0 y=0 width=10 height=10)\n"
        "table(column=(type=char(20) name=cp dbname=\"cp\") retrieve=\"select cp from t where d < :ad_date and s like :as_s\"\n"
        "  arguments=((\"ad_date\", datetime),(\"as_s\", string)))\n"));
    QString syntax = def.toSyntax();
    // The scan those readers make: after the first "arguments" up to the first "))".
    qsizetype pos = syntax.indexOf(QStringLiteral("arguments"));
    ASSERT_GE(pos, 0);
    // Dropping one character is enough to step past this match; the quotes searched for next all
    // lie further on.
    syntax = syntax.mid(pos + 1);
    // The + 1 keeps the first of the two closing brackets, which the last pair needs to end its
    // type.
    syntax = syntax.left(syntax.indexOf(QStringLiteral("))")) + 1);
    QStringList names;
    QStringList types;
    // Each pass consumes one pair. From ("ad_date", datetime), it takes the text between the
    // quotes, then the text between the comma and the bracket, and skips two characters for the
    // bracket and the comma. After the last pair that skip runs past the end, mid() gives an empty
    // string and the loop stops.
    while (syntax.contains(QLatin1Char('"'))) {
        syntax = syntax.mid(syntax.indexOf(QLatin1Char('"')) + 1);
        const qsizetype close = syntax.indexOf(QLatin1Char('"'));
        names << syntax.left(close).trimmed();
        syntax = syntax.mid(close + 1);
        syntax = syntax.mid(syntax.indexOf(QLatin1Char(',')) + 1);
        const qsizetype paren = syntax.indexOf(QLatin1Char(')'));
        types << syntax.left(paren).trimmed().toLower();
        syntax = syntax.mid(paren + 2);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("ad_date"), QStringLiteral("as_s")}));
    EXPECT_EQ(types, (QStringList{QStringLiteral("datetime"), QStringLiteral("string")}));
}

// Generated names must avoid names given later in the text, so the first object becomes t_2
// although t_1 only appears on the next one. Numbers count per prefix and not by position: the
// fourth object is compute_1. The column object has id=2 and so takes the name of the table's
// second column, qty.
TEST(DwSyntax, UnnamedObjectsGetNames)
{
    const Definition def = parseText(QStringLiteral(
        "table(column=(type=char(10) name=code dbname=\"code\") column=(type=long name=qty dbname=\"qty\"))\n"
        "text(band=header text=\"a\" x=1)\n"
        "text(band=header text=\"b\" x=2 name=t_1)\n"
        "column(band=detail id=2 x=3)\n"
        "compute(band=footer expression=\"count(code for all)\")\n"
        "line(band=footer x1=0 y1=0 x2=10 y2=0)\n"));
    const QStringList names = def.objectNames();
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[0], QStringLiteral("t_2"));      // t_1 is taken
    EXPECT_EQ(names[1], QStringLiteral("t_1"));
    EXPECT_EQ(names[2], QStringLiteral("qty"));      // a column object is named after its column
    EXPECT_EQ(names[3], QStringLiteral("compute_1"));
    EXPECT_EQ(names[4], QStringLiteral("l_1"));
}

// Text that already contains ~t must come back as a tilde and a t, not as a tab, so the tilde
// itself has to be escaped too.
TEST(DwSyntax, EscapingWritesWhatReadingUndoes)
{
    const QString texts[] = {
        QStringLiteral("plain"), QStringLiteral("quote \" and tilde ~"), QStringLiteral("tab\tcr\rlf\n"),
        QStringLiteral("~t literal"), QStringLiteral("'single'"), QStringLiteral("中文~\"混合\""),
    };
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(unescapeTilde(escapeTilde(t)), t);
        // The second argument is the quote character the text will stand in; the same
        // unescapeTilde undoes either choice.
        EXPECT_EQ(unescapeTilde(escapeTilde(t, QLatin1Char('\''))), t);
    }
}
