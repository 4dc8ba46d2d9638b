// Pages, pictures and other layouts in the Word export.
#include "word_fixture.h"

#include "base/word/nvo_dwtoword.h"

#include <QImage>

using namespace exporttest;
using namespace wordtest;

namespace {

// Builds a layout whose header holds a title and two pictures, one from the given path and one
// whose file does not exist. The path is put into a quoted string unchanged, so it must not
// contain a double quote.
QString pagedSyntax(const QString& picture)
{
    return QStringLiteral(
               "release 9;\n"
               "datawindow(units=1 processing=0 print.margin.top=20 print.margin.left=30 print.margin.bottom=20 "
               "print.margin.right=30 )\n"
               "header(height=40 )\nsummary(height=30 )\nfooter(height=0 )\ndetail(height=30 )\n"
               "table(column=(type=char(20) name=cp dbname=\"cp\" ) )\n"
               "text(band=header text=\"标题\" x=\"10\" y=\"5\" height=\"20\" width=\"100\" name=t_title )\n"
               "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"200\" name=cp )\n"
               "text(band=summary text=\"合计\" x=\"10\" y=\"2\" height=\"20\" width=\"100\" name=t_sum )\n"
               "bitmap(band=header filename=\"%1\" x=\"300\" y=\"2\" height=\"30\" width=\"30\" name=p_logo )\n"
               "bitmap(band=header filename=\"/nonexistent/logo.png\" x=\"340\" y=\"2\" height=\"30\" width=\"30\" "
               "name=p_missing )\n")
        .arg(picture);
}

class WordPages : public ExportTest {};

// The saved file is read back for what repeats and how often, while the document's own shapes are
// used for positions and page numbers, which are compared with the band heights of the layout.
TEST_F(WordPages, HeadersRepeatOnEveryPageAndRowsStartBelowThePageHeader)
{
    const QString logo = path(QStringLiteral("logo.png"));
    // The picture has to exist on disk before the layout is exported; otherwise both header
    // pictures would be missing and the count below would be 0.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(pagedSyntax(logo)).isEmpty());
    for (int i = 1; i <= 80; ++i)
        ds.SetItem(ds.InsertRow(0), "cp", rt::Value(QStringLiteral("车%1").arg(i)));
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    const int pages = doc->pageCount();
    // The checks on repeated headers and on the first row of page 2 need a second page.
    ASSERT_GE(pages, 2);
    const QString file = path(QStringLiteral("pages.docx"));
    ASSERT_TRUE(doc->saveAs(file));
    const Content c = readDocx(file);
    // Breaks stand between pages, so three pages have two.
    EXPECT_EQ(c.pageBreaks, pages - 1);
    int titles = 0, sums = 0, pictures = 0;
    // Each comparison adds 0 or 1, so one pass counts all three kinds. Header items are due once
    // per page, the summary once in the whole document.
    for (const Box& b : c.boxes) {
        titles += b.text == QStringLiteral("标题");
        sums += b.text == QStringLiteral("合计");
        pictures += b.kind == QLatin1String("shape");
    }
    EXPECT_EQ(titles, pages);
    EXPECT_EQ(sums, 1);
    EXPECT_EQ(pictures, pages); // the missing picture is left out
    // Every row once; the first row of a later page right below its header.
    int rowsOnLater = 0;
    for (const auto& s : doc->shapes()) {
        if (!s.text.startsWith(QStringLiteral("车")))
            continue;
        if (s.page > 1)
            ++rowsOnLater;
    }
    EXPECT_GT(rowsOnLater, 0);
    // The search takes the first match in the order of the shapes, so the check below relies on
    // the rows being stored from top to bottom.
    const auto first2 = std::find_if(doc->shapes().begin(), doc->shapes().end(), [](const base::word::Shape& s) {
        return s.page == 2 && s.text.startsWith(QStringLiteral("车"));
    });
    ASSERT_NE(first2, doc->shapes().end());
    // Top margin 20, header 40 and the column's own y of 4 make 64 pixels, and the factor 0.748
    // turns them into a shape position of 47.872. Rows of page 1 must add nothing, or the first
    // row of page 2 would slide down.
    EXPECT_NEAR(first2->top, (20 + 40 + 4) * 0.748, 0.01);
    // The summary on the last page.
    const auto sum = std::find_if(doc->shapes().begin(), doc->shapes().end(),
                                  [](const base::word::Shape& s) { return s.text == QStringLiteral("合计"); });
    ASSERT_NE(sum, doc->shapes().end());
    EXPECT_EQ(sum->page, pages);
    // The picture's bytes travel inside the file.
    const auto& shapes = doc->shapes();
    const auto pic = std::find_if(shapes.begin(), shapes.end(), [](const base::word::Shape& s) {
        return s.kind == base::word::Shape::Kind::Picture;
    });
    ASSERT_NE(pic, shapes.end());
    // The part is numbered by the picture's place among all shapes plus one, text boxes included,
    // and not by a count of pictures: a picture at index 1 is stored as image2.png.
    const QByteArray part = "word/media/image" + QByteArray::number(static_cast<int>(pic - shapes.begin()) + 1) + ".png";
    EXPECT_FALSE(unzipPart(file, part.constData()).isEmpty());
}

// With processing=2 the column does not become a text box of its own; the document holds a single
// picture shape and both checked margins are 0.
TEST_F(WordPages, OtherLayoutsGoOverAsOnePictureWithoutMargins)
{
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                              "release 9;\n"
                              "datawindow(units=1 processing=2 )\n"
                              "header(height=20 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=30 )\n"
                              "table(column=(type=char(20) name=cp dbname=\"cp\" ) )\n"
                              "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"200\" name=cp )\n"))
                    .isEmpty());
    ds.SetItem(ds.InsertRow(0), "cp", rt::Value(QStringLiteral("鄂A1")));
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    // The size is asserted before the first element is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(doc->shapes().size(), 1u);
    EXPECT_EQ(doc->shapes()[0].kind, base::word::Shape::Kind::Picture);
    EXPECT_EQ(doc->pageSetup.topMargin, 0);
    EXPECT_EQ(doc->pageSetup.leftMargin, 0);
    // The test saves no document itself, so any file found here would come from the export.
    EXPECT_TRUE(files().isEmpty()); // no picture file is left behind
}

TEST(WordDocument, TextThatXmlCannotCarryIsDroppedAndMarkupSurvives)
{
    base::word::Application app;
    base::word::Document& doc = app.addDocument();
    // Typing and backspacing name no shape, so the new box is selected before either is used.
    app.selectShape(doc.addTextBox(base::word::msoTextOrientationHorizontal, 10, 10, 100, 20));
    // U+0001, U+001F, the lone surrogate U+DC00, U+FFFE and U+FFFF are not allowed in XML 1.0. The
    // four UTF-8 bytes at the end form one valid character that takes two UTF-16 units and must
    // survive.
    app.typeText(QStringLiteral("a\x01") + QChar(0xDC00) + QStringLiteral("<b>&\"c\"\n第二行\x1f") + QChar(0xFFFF) +
                 QChar(0xFFFE) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    // The forbidden characters vanish when the XML is written; the shape keeps the text as typed,
    // which is why the last check still finds U+0001 and U+DC00.
    const Content c = readDocument(doc.documentXml());
    ASSERT_EQ(c.boxes.size(), 1u);
    EXPECT_EQ(c.boxes[0].text, QStringLiteral("a<b>&\"c\"\n第二行") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    // Backspace takes one character back, not one byte.
    for (int i = 0; i < 5; ++i)
        app.typeBackspace();
    // Five steps remove the character beyond the basic plane, U+FFFE, U+FFFF, U+001F and 行. If a
    // step took one UTF-16 unit, the first character would cost two steps and 行 would remain.
    EXPECT_EQ(doc.shapes()[0].text, QStringLiteral("a\x01") + QChar(0xDC00) + QStringLiteral("<b>&\"c\"\n第二"));
}

} // namespace

namespace {

// The bottom margin of 24 differs from the top margin and from the footer height, both 20, so
// using the wrong one of them moves the footer and fails.
TEST_F(WordPages, TheLayoutsPaperAndFooterPlaceTheShapes)
{
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                              "release 9;\n"
                              "datawindow(units=1 processing=0 print.orientation=1 print.margin.top=20 "
                              "print.margin.left=30 print.margin.bottom=24 print.margin.right=30 )\n"
                              "header(height=20 )\nsummary(height=0 )\nfooter(height=20 )\ndetail(height=30 )\n"
                              "table(column=(type=char(20) name=cp dbname=\"cp\" ) )\n"
                              "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"200\" name=cp )\n"
                              "text(band=footer text=\"页脚\" x=\"10\" y=\"2\" height=\"16\" width=\"100\" name=t_foot )\n"))
                    .isEmpty());
    ds.SetItem(ds.InsertRow(0), "cp", rt::Value(QStringLiteral("鄂A1")));
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    EXPECT_GT(doc->pageSetup.pageWidth, doc->pageSetup.pageHeight);
    const auto foot = std::find_if(doc->shapes().begin(), doc->shapes().end(),
                                   [](const base::word::Shape& s) { return s.text == QStringLiteral("页脚"); });
    ASSERT_NE(foot, doc->shapes().end());
    // Dividing by the position factor brings the page height back to pixels. It is then rounded to
    // whole pixels, because a leftover fraction could exceed the tolerance of 0.01. On a page 800
    // pixels high the text would stand at 800 - 20 - 24 + 2 = 758 pixels, or 566.984.
    const double pagePx = doc->pageSetup.pageHeight / 0.748;
    // The footer band ends on the bottom margin.
    EXPECT_NEAR(foot->top, (std::lround(pagePx) - 20 - 24 + 2) * 0.748, 0.01);
}

} // namespace

namespace {

TEST_F(WordPages, AGroupHeaderIsDrawnWhereTheGroupStartsAndRowsMakeRoomForIt)
{
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                              "release 9;\n"
                              "datawindow(units=1 processing=0 print.margin.top=20 print.margin.left=30 "
                              "print.margin.bottom=20 print.margin.right=30 )\n"
                              "header(height=40 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=30 )\n"
                              "table(column=(type=char(20) name=unit dbname=\"unit\" ) "
                              "column=(type=char(20) name=cp dbname=\"cp\" ) )\n"
                              "group(level=1 header.height=20 trailer.height=0 by=(\"unit\" ) )\n"
                              "text(band=header.1 text=\"车队\" x=\"10\" y=\"2\" height=\"16\" width=\"100\" name=t_group )\n"
                              "column(band=detail id=2 x=\"20\" y=\"4\" height=\"22\" width=\"200\" name=cp )\n"))
                    .isEmpty());
    // The rows are already in order of unit, so the group value changes once and two group headers
    // are due.
    const char* rows[][2] = {{"U1", "鄂A1"}, {"U1", "鄂A2"}, {"U2", "鄂B1"}};
    for (auto& r : rows) {
        const long n = ds.InsertRow(0);
        ds.SetItem(n, "unit", rt::Value(r[0]));
        ds.SetItem(n, "cp", rt::Value(r[1]));
    }
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    int groups = 0;
    // No shape is expected at -1, so a missing 鄂B1 fails the position check.
    double b1 = -1;
    for (const auto& s : doc->shapes()) {
        groups += s.text == QStringLiteral("车队");
        if (s.text == QStringLiteral("鄂B1"))
            b1 = s.top;
    }
    EXPECT_EQ(groups, 2);
    // Margin 20, page header 40, group header 20, two rows of 30, the second group header 20 and
    // the column's y of 4 add up to 164 pixels, or 122.672. Leaving out room for either group
    // header would put the row 20 pixels too high.
    EXPECT_NEAR(b1, (20 + 40 + 20 + 30 + 30 + 20 + 4) * 0.748, 0.01);
}

} // namespace
