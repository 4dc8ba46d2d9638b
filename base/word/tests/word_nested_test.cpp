// A clerk exports a composite report (the trips and the fuel of a car,
// each read for the car asked for) and a free-form list whose rows carry
// a nested report of their own, and opens the .docx.
#include "word_fixture.h"
#include "word_lines.h"
#include "runtime/sql/testdb.h"

#include "base/word/nvo_dwtoword.h"
#include "runtime/dw/library.h"
#include "runtime/dw/render.h"
#include "runtime/sql/transaction.h"

using namespace exporttest;
using namespace wordtest;

namespace {

// The filter drops the place 作废 after the rows are read, so of the three trips of 鄂A1 two are
// left. Its quotes also test that the filter survives being passed on.
const char* kTrips =
    "release 9;\n"
    "datawindow(units=1 processing=0 )\n"
    "header(height=20 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=20 )\n"
    "table(column=(type=char(10) name=car dbname=\"car\" ) column=(type=char(20) name=place dbname=\"place\" ) "
    "retrieve=\"SELECT car, place FROM w30_trip WHERE car = :as_car ORDER BY place\" "
    "arguments=((\"as_car\", string)) filter=\"place <> '作废'\" )\n"
    "text(band=header text=\"出车记录\" x=\"0\" y=\"0\" height=\"18\" width=\"100\" name=t_trips )\n"
    "column(band=detail id=2 x=\"10\" y=\"1\" height=\"18\" width=\"150\" name=place )\n";

// The second argument is a LIKE pattern: "%" takes every station, a plain name just that one. The
// car is read but has no object in the detail band, so only litres and station show up as text.
const char* kFuel =
    "release 9;\n"
    "datawindow(units=1 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=20 )\n"
    "table(column=(type=char(10) name=car dbname=\"car\" ) column=(type=long name=litres dbname=\"litres\" ) "
    "column=(type=char(10) name=station dbname=\"station\" ) "
    "retrieve=\"SELECT car, litres, station FROM w30_fuel WHERE car = :as_car AND station LIKE :as_station "
    "ORDER BY litres\" arguments=((\"as_car\", string),(\"as_station\", string)) )\n"
    "column(band=detail id=2 x=\"10\" y=\"1\" height=\"18\" width=\"80\" name=litres )\n"
    "column(band=detail id=3 x=\"100\" y=\"1\" height=\"18\" width=\"80\" name=station )\n";

// Two parts, each asking for one car through literal nest arguments.
const char* kComposite =
    "release 9;\n"
    "datawindow(units=1 processing=5 print.margin.top=10 print.margin.left=10 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=200 )\n"
    "table( )\n"
    "report(band=detail dataobject=\"d_w30_trips\" x=\"0\" y=\"0\" height=\"40\" width=\"300\" "
    "nest_arguments=((\"'鄂A1'\")) name=dw_trips )\n"
    "report(band=detail dataobject=\"d_w30_fuel\" x=\"0\" y=\"60\" height=\"40\" width=\"300\" "
    "nest_arguments=((\"'鄂A1'\"),(\"'%'\")) name=dw_fuel )\n";

// A list of cars, each row with its fuel underneath (nest arguments from
// the row: the car column and the station column).
const char* kCars =
    "release 9;\n"
    "datawindow(units=1 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
    "table(column=(type=char(10) name=car dbname=\"car\" ) column=(type=char(10) name=st dbname=\"st\" ) )\n"
    "column(band=detail id=1 x=\"0\" y=\"0\" height=\"18\" width=\"80\" name=car )\n"
    "report(band=detail dataobject=\"d_w30_fuel\" x=\"20\" y=\"20\" height=\"40\" width=\"300\" "
    "nest_arguments=((\"car\"),(\"st\")) name=dw_fuel )\n";

// Holds the definitions the nested reports are looked up by and a database in the test's own
// folder, reached through the global transaction rt::sqlca.
class WordNested : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        auto& lib = rt::dw::DefinitionLibrary::instance();
        lib.addSyntax(QStringLiteral("d_w30_trips"), QString::fromUtf8(kTrips));
        lib.addSyntax(QStringLiteral("d_w30_fuel"), QString::fromUtf8(kFuel));
        lib.addSyntax(QStringLiteral("d_w30_composite"), QString::fromUtf8(kComposite));
        // The database must be chosen before Connect, and Connect must succeed before the
        // statements below can run.
        rt::sql::testing::useTestDatabase(rt::sqlca, path(QStringLiteral("w30.db")));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0) << rt::sqlca.SQLErrText.toStdString();
        // 鄂A1 has a trip for the filter to drop and fuel at two stations; 鄂B2 has rows that must
        // not turn up under another car; 鄂C3, used below, has none at all.
        for (const char* sql : {
                 "CREATE TABLE w30_trip (car varchar(10), place varchar(20))",
                 "INSERT INTO w30_trip VALUES ('鄂A1', '武汉')", "INSERT INTO w30_trip VALUES ('鄂A1', '宜昌')",
                 "INSERT INTO w30_trip VALUES ('鄂A1', '作废')", "INSERT INTO w30_trip VALUES ('鄂B2', '襄阳')",
                 "CREATE TABLE w30_fuel (car varchar(10), litres integer, station varchar(10))",
                 "INSERT INTO w30_fuel VALUES ('鄂A1', 40, '一站')", "INSERT INTO w30_fuel VALUES ('鄂A1', 55, '二站')",
                 "INSERT INTO w30_fuel VALUES ('鄂B2', 70, '一站')"})
            ASSERT_EQ(rt::sqlca.Execute(QString::fromUtf8(sql)), 0) << sql << rt::sqlca.SQLErrText.toStdString();
        // AutoCommit is off, so the rows are made permanent here; the rollback in TearDown then
        // undoes just what a test left open.
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, possibly before the connection
        // stood.
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
        ExportTest::TearDown();
    }
};

// The non-empty texts in document order, repeats kept, so that a test can count how often a value
// was exported.
QStringList texts(const Content& c)
{
    QStringList out;
    for (const Box& b : c.boxes)
        if (!b.text.isEmpty())
            out << b.text;
    return out;
}

// The first box whose text is exactly `text`, or null. The pointer leads into `c`, so it must not
// outlive it and cannot be taken from a temporary.
const Box* box(const Content& c, const QString& text)
{
    for (const Box& b : c.boxes)
        if (b.text == text)
            return &b;
    return nullptr;
}

// The exported picture is checked against a fresh rendering of the same report: first that the
// rendering holds the right texts, then that the two images agree pixel for pixel.
TEST_F(WordNested, ACompositeReportGoesOverAsThePictureOfItsPage)
{
    // The composite has no columns and is not retrieved here; the transaction is what its parts
    // are read through.
    rt::dw::DataStore ds(QStringLiteral("d_w30_composite"));
    ds.SetTransObject(rt::sqlca);
    const QString file = path(QStringLiteral("composite.docx"));
    answerFileDialog(file);
    ASSERT_EQ(base::f_export_word(ds), 1) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    // No boxes: one picture on a page without margins.
    const Content c = readDocx(file);
    // Boxes as such are allowed, but none may carry text: the words belong to the picture.
    for (const Box& b : c.boxes)
        EXPECT_TRUE(b.text.isEmpty()) << b.text.toStdString();
    const QByteArray docXml = unzipPart(file, "word/document.xml");
    // The definition asks for print margins of 10, yet the page has none, because the picture
    // already shows the whole page.
    EXPECT_TRUE(docXml.contains("w:top=\"0\"")) << docXml.left(2000).toStdString();
    const QByteArray png = unzipPart(file, "word/media/image1.png");
    ASSERT_FALSE(png.isEmpty());
    EXPECT_TRUE(unzipPart(file, "word/media/image2.png").isEmpty()) << "one page, one picture";
    // The picture is the composite as it prints: each part read for its
    // car, the part's filter applied.
    rt::dw::Renderer r(ds);
    QStringList drawn;
    for (const rt::dw::DrawnItem& it : r.pageItems(1))
        drawn << it.text;
    // Both parts are there: the heading and places from the trips, the litres and a station from
    // the fuel.
    for (const char* t : {"出车记录", "武汉", "宜昌", "40", "55", "二站"})
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(t))) << t;
    // 作废 would mean the filter was not applied; 襄阳 and 70 belong to 鄂B2 and would mean the car was
    // not passed to the part.
    for (const char* t : {"作废", "襄阳", "70"})
        EXPECT_FALSE(drawn.contains(QString::fromUtf8(t))) << t;
    // Both images are brought to one pixel format first, since QImage also compares formats and
    // the PNG may load in another one than the renderer draws in.
    const QImage picture = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture, r.renderPage(1).convertToFormat(QImage::Format_RGB32));
}

TEST_F(WordNested, EachRowsNestedReportIsReadWithThatRowsValues)
{
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QString::fromUtf8(kCars)).isEmpty());
    // Three outcomes: every station of the car, a station where the car has no fuel (鄂B2 filled up
    // at 一站 only), and a car without any fuel.
    const char* rows[][2] = {{"鄂A1", "%"}, {"鄂B2", "二站"}, {"鄂C3", "一站"}};
    for (const auto& r : rows) {
        const long n = ds.InsertRow(0);
        ds.SetItem(n, "car", rt::Value(QString::fromUtf8(r[0])));
        ds.SetItem(n, "st", rt::Value(QString::fromUtf8(r[1])));
    }
    base::nvo_dwtoword exporter;
    // Builds the document in memory, without the file dialog. The list's own rows are typed in and
    // it gets no transaction, yet its nested reports must be read from the database.
    exporter.uf_datawindow_to_word(ds);
    ASSERT_NE(exporter.document(), nullptr);
    const Content c = readDocument(exporter.document()->documentXml());
    const QStringList t = texts(c);
    // 鄂A1 at any station: both fills; 鄂B2 at 二站: none; no row for 鄂C3.
    QStringList sorted = t;
    // Sorted on both sides, so the test fixes which texts appear and how often, not the order of
    // the boxes.
    sorted.sort();
    QStringList expected({"鄂A1", "40", "一站", "55", "二站", "鄂B2", "鄂C3"});
    expected.sort();
    EXPECT_EQ(sorted, expected) << t.join(QLatin1Char(',')).toStdString();
    const Box* a = box(c, QStringLiteral("鄂A1"));
    const Box* b = box(c, QStringLiteral("鄂B2"));
    const Box* f40 = box(c, QStringLiteral("40"));
    const Box* f55 = box(c, QStringLiteral("55"));
    ASSERT_TRUE(a && b && f40 && f55);
    EXPECT_GT(f40->top, a->top);
    // A nested row is 20 pixels high, so 55 must stand clearly lower than 40 and not just a
    // rounding step away.
    EXPECT_GT(f55->top, f40->top + 10);
    // The next row starts below the nested rows: nothing covers another.
    EXPECT_GT(b->top, f55->top + 10);
    // A pixel of the layout becomes 0.748 points: 20 + 10 = 30 pixels give 22.44 points to the
    // right of the car, which stands at x 0.
    EXPECT_NEAR(f40->left - a->left, 30 * 0.748, 0.5); // report x 20 + column x 10
}

// Calls the retrieval step on its own, once with arguments taken from the parent's row and once
// with one taken from the parent's retrieval argument. The return value is the number of rows the
// child ends up with.
TEST_F(WordNested, RetrievalTakesRowValuesAndParentArgumentsAndAppliesTheFilter)
{
    rt::dw::DataStore parent;
    ASSERT_TRUE(parent.Create(QString::fromUtf8(kCars)).isEmpty());
    const long n = parent.InsertRow(0);
    parent.SetItem(n, "car", rt::Value(QStringLiteral("鄂A1")));
    parent.SetItem(n, "st", rt::Value(QStringLiteral("一站")));
    base::nvo_dwtoword exporter;
    rt::dw::DataStore child(QStringLiteral("d_w30_fuel"));
    // The report object dw_fuel names the columns car and st, so row 1 asks for 鄂A1 at 一站: one
    // fill, of 40 litres.
    EXPECT_EQ(exporter.uf_report_retrieve(parent, child, QStringLiteral("dw_fuel"), 1), 1);
    EXPECT_EQ(child.GetItemNumber(1, QStringLiteral("litres")), 40);
    // A nest argument naming the parent's own retrieval argument takes the
    // value the parent was read with; the part's filter (it holds quotes)
    // is applied to the rows read.
    rt::dw::DataStore byCar;
    // The list is turned into one read from the database that nests the trips. QString::replace
    // leaves the text as it is when nothing matches, so the searched pieces must be kept letter
    // for letter as in kCars. The report object is still named dw_fuel, though it now shows trips.
    const QString syntax = QString::fromUtf8(kCars)
                               .replace(QStringLiteral("table(column=(type=char(10) name=car dbname=\"car\" ) "
                                                       "column=(type=char(10) name=st dbname=\"st\" ) )"),
                                        QStringLiteral("table(column=(type=char(10) name=car dbname=\"car\" ) "
                                                       "column=(type=char(10) name=st dbname=\"station\" ) "
                                                       "retrieve=\"SELECT car, station FROM w30_fuel WHERE car = :as_who\" "
                                                       "arguments=((\"as_who\", string)) )"))
                               .replace(QStringLiteral("dataobject=\"d_w30_fuel\""), QStringLiteral("dataobject=\"d_w30_trips\""))
                               .replace(QStringLiteral("nest_arguments=((\"car\"),(\"st\"))"),
                                        QStringLiteral("nest_arguments=((\"as_who\"))"));
    ASSERT_TRUE(byCar.Create(syntax).isEmpty()) << byCar.Create(syntax).toStdString();
    byCar.SetTransObject(rt::sqlca);
    // Two rows, the two fills of 鄂A1.
    ASSERT_EQ(byCar.Retrieve(QStringLiteral("鄂A1")), 2);
    rt::dw::DataStore trips(QStringLiteral("d_w30_trips"));
    // as_who is no column of the parent, so its value can come only from the argument given to
    // Retrieve. Three trips are read for 鄂A1 and the filter leaves two.
    EXPECT_EQ(exporter.uf_report_retrieve(byCar, trips, QStringLiteral("dw_fuel"), 2), 2);
    // The rows keep the query's order by place: 宜 (U+5B9C) sorts before 武 (U+6B66).
    EXPECT_EQ(trips.GetItemString(1, QStringLiteral("place")), QStringLiteral("宜昌"));
    EXPECT_EQ(trips.GetItemString(2, QStringLiteral("place")), QStringLiteral("武汉"));
}

// The definition takes no argument and reads the same single row at each level, so the data never
// brings the nesting to an end; the exporter has to stop by itself.
TEST_F(WordNested, AReportThatNestsItselfEndsAfterAFewLevels)
{
    rt::dw::DefinitionLibrary::instance().addSyntax(
        QStringLiteral("d_w30_self"),
        QStringLiteral("release 9;\n"
                       "datawindow(units=1 processing=0 )\n"
                       "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=20 )\n"
                       "table(column=(type=char(10) name=car dbname=\"car\" ) "
                       "retrieve=\"SELECT car FROM w30_trip WHERE car = '鄂B2'\" )\n"
                       "column(band=detail id=1 x=\"0\" y=\"0\" height=\"18\" width=\"80\" name=car )\n"
                       "report(band=detail dataobject=\"d_w30_self\" x=\"10\" y=\"0\" height=\"20\" width=\"80\" "
                       "name=dw_self )\n"));
    rt::dw::DataStore ds(QStringLiteral("d_w30_self"));
    ds.SetTransObject(rt::sqlca);
    ASSERT_EQ(ds.Retrieve(), 1);
    base::nvo_dwtoword exporter;
    exporter.uf_datawindow_to_word(ds);
    ASSERT_NE(exporter.document(), nullptr);
    // The row itself and one copy per nested level, no more.
    const QStringList t = texts(readDocument(exporter.document()->documentXml()));
    // At least two shows that the report was nested at all; the upper bound leaves the exact depth
    // open but catches a runaway.
    EXPECT_GE(t.count(QStringLiteral("鄂B2")), 2);
    EXPECT_LE(t.count(QStringLiteral("鄂B2")), 8);
}

// In this layout a nested text comes out one point above its height (9 gives 10, 12 gives 13),
// while the row's own text of 9 stays at 9. Size and line spacing are checked apart, as they do
// not follow each other.
TEST_F(WordNested, ANestedReportsTextsKeepTheirOwnFontSize)
{
    // The nested report's texts are 9 and 12 points (heights -9 and -12);
    // the row's own text of -9 follows the free-form rule.
    rt::dw::DefinitionLibrary::instance().addSyntax(
        QStringLiteral("d_w30_sizes"),
        QStringLiteral("release 9;\n"
                       "datawindow(units=1 processing=0 )\n"
                       "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=40 )\n"
                       "table(column=(type=char(10) name=car dbname=\"car\" ) "
                       "retrieve=\"SELECT car FROM w30_trip WHERE car = :as_car\" arguments=((\"as_car\", string)) )\n"
                       "text(band=detail text=\"小字\" x=\"0\" y=\"0\" height=\"18\" width=\"80\" name=t_small "
                       "font.face=\"宋体\" font.height=\"-9\" )\n"
                       "column(band=detail id=1 x=\"0\" y=\"20\" height=\"18\" width=\"80\" name=car "
                       "font.face=\"宋体\" font.height=\"-12\" )\n"));
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                    "release 9;\n"
                    "datawindow(units=1 processing=0 )\n"
                    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
                    "table(column=(type=char(10) name=car dbname=\"car\" ) )\n"
                    "text(band=detail text=\"外层\" x=\"0\" y=\"0\" height=\"18\" width=\"80\" name=t_outer "
                    "font.face=\"宋体\" font.height=\"-9\" )\n"
                    "report(band=detail dataobject=\"d_w30_sizes\" x=\"0\" y=\"20\" height=\"40\" width=\"300\" "
                    "nest_arguments=((\"car\")) name=dw_sizes )\n"))
                    .isEmpty());
    // The outer car column has no object of its own, so a shape reading 鄂A1 can only come from the
    // nested report. No filter is set there, so the car's three trips repeat both nested texts.
    ds.SetItem(ds.InsertRow(0), "car", rt::Value(QStringLiteral("鄂A1")));
    base::nvo_dwtoword exporter;
    exporter.uf_datawindow_to_word(ds);
    ASSERT_NE(exporter.document(), nullptr);
    // Looks at the exporter's shapes directly, since a Box read back from the XML keeps no font
    // size. The first shape with the text counts; -1 for a text not found fails both comparisons.
    auto sizeOf = [&](const QString& text) -> std::pair<double, double> {
        for (const base::word::Shape& s : exporter.document()->shapes())
            if (s.text == text)
                return {s.font.size, s.paragraph.lineSpacing};
        return {-1, -1};
    };
    // 鄂A1 has a spacing of 12 under a size of 13, and 外层 one of 10 over a size of 9, so neither
    // value can be worked out from the other by one fixed step.
    struct Case {
        const char* text;
        double size, spacing;
    } cases[] = {{"小字", 10, 10}, {"鄂A1", 13, 12}, {"外层", 9, 10}};
    for (const Case& c : cases) {
        const auto [size, spacing] = sizeOf(QString::fromUtf8(c.text));
        EXPECT_EQ(size, c.size) << c.text;
        EXPECT_EQ(spacing, c.spacing) << c.text;
    }
}

// Goes the whole way through the saved file, and where a word processor is at hand also through
// its layout, because text complete in the XML may still wrap or vanish on the page.
TEST_F(WordNested, ANestedReportsLongValuesAreWholeOnOneLineOfTheirBoxes)
{
    // Each car's trips underneath it, the place in a box of one line far
    // too narrow for the longest places.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral(
                  "INSERT INTO w30_trip VALUES ('鄂D4', '湖北省十堰市茅箭区东风大道汽车配件城')")),
              0);
    // One place is all Chinese, the other mixes digits and letters with a Chinese character. The
    // first has 18 characters of about 12 pixels each (9 points), some 216 pixels for a box of 70.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("INSERT INTO w30_trip VALUES ('鄂D4', 'K2701011824327143鄂A')")), 0);
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    rt::dw::DefinitionLibrary::instance().addSyntax(
        QStringLiteral("d_w30_places"),
        QStringLiteral("release 9;\n"
                       "datawindow(units=1 processing=0 )\n"
                       "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=20 )\n"
                       "table(column=(type=char(10) name=car dbname=\"car\" ) "
                       "column=(type=char(40) name=place dbname=\"place\" ) "
                       "retrieve=\"SELECT car, place FROM w30_trip WHERE car = :as_car ORDER BY place\" "
                       "arguments=((\"as_car\", string)) )\n"
                       "column(band=detail id=2 x=\"10\" y=\"1\" height=\"18\" width=\"70\" name=place "
                       "font.face=\"宋体\" font.height=\"-9\" border=\"0\" alignment=\"0\" )\n"));
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                    "release 9;\n"
                    "datawindow(units=1 processing=0 )\n"
                    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=70 )\n"
                    "table(column=(type=char(10) name=car dbname=\"car\" ) )\n"
                    "column(band=detail id=1 x=\"0\" y=\"0\" height=\"18\" width=\"80\" name=car "
                    "font.face=\"宋体\" font.height=\"-9\" border=\"0\" )\n"
                    "report(band=detail dataobject=\"d_w30_places\" x=\"20\" y=\"20\" height=\"44\" width=\"300\" "
                    "nest_arguments=((\"car\")) name=dw_places )\n"))
                    .isEmpty());
    ds.SetItem(ds.InsertRow(0), "car", rt::Value(QStringLiteral("鄂D4")));
    const QString file = path(QStringLiteral("places.docx"));
    answerFileDialog(file);
    ASSERT_EQ(base::f_export_word(ds), 1) << messages().join(QLatin1Char('\n')).toStdString();
    const Content c = readDocx(file);
    QStringList t = texts(c);
    t.sort();
    // QStringList sorts by code unit: K, then 湖 (U+6E56), then 鄂 (U+9102).
    EXPECT_EQ(t, QStringList({"K2701011824327143鄂A", "湖北省十堰市茅箭区东风大道汽车配件城", "鄂D4"}))
        << t.join(QLatin1Char(',')).toStdString();
    const int checked = expectWholeInItsBox(file, c, dir.path(), path(QStringLiteral("office-profile")));
    // Three are the car and its two places, each in a box one line high. 0 is what the check
    // returns when the word processor or pdftotext is not there; any other count means a box was
    // passed over.
    EXPECT_TRUE(checked == 0 || checked == 3) << checked;
}

} // namespace
