// Pages: a grouped report in print preview, page numbers, paging, printing
// and PDF output.
#include "render_fixture.h"

#include "runtime/dw/dwview.h"

#include <QFile>
#include <QtEndian>
#include <QPrinter>
#include <QTemporaryDir>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// The group line carries the one placeholder, %1, so a test can put page-break options on the
// group without repeating the whole syntax. The raw string needs its own delimiter, dw, because
// expressions such as sum(qty for group 1) end in a parenthesis followed by a quote, which would
// close a plain raw string early.
QString groupedSyntax(const QString& groupExtra = QStringLiteral("newpage=yes"))
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.documentname="库存汇总表" print.orientation=0 print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.preview=no )
header(height=120 color="536870912" )
summary(height=80 color="536870912" )
footer(height=72 color="536870912" )
detail(height=68 color="536870912" )
table(column=(type=char(20) name=stockcode dbname="s.stockcode" )
 column=(type=char(20) name=gdid dbname="s.gdid" )
 column=(type=decimal(2) name=qty dbname="s.qty" )
 retrieve="SELECT stockcode, gdid, qty FROM s" )
group(level=1 header.height=72 trailer.height=76 by=("stockcode" ) %1 header.color="536870912" trailer.color="15793151" )
text(band=header alignment="2" text="库存汇总表" x="800" y="20" height="80" width="1300" name=title_t )
compute(band=header.1 expression="'仓库：'+stockcode" x="20" y="8" height="56" width="1200" name=c_stock )
column(band=detail id=1 x="20" y="4" height="60" width="400" name=stockcode )
column(band=detail id=2 x="430" y="4" height="60" width="400" name=gdid )
column(band=detail id=3 alignment="1" x="1340" y="4" height="60" width="300" format="#,##0.00" name=qty )
compute(band=trailer.1 alignment="1" expression="sum(qty for group 1)" x="1340" y="8" height="60" width="300" format="#,##0.00" name=c_sum )
compute(band=summary alignment="1" expression="sum(qty for all)" x="1340" y="8" height="60" width="300" format="#,##0.00" name=c_total )
compute(band=footer alignment="2" expression="'第'+string(page())+'页/共'+string(pageCount())+'页'" x="800" y="8" height="56" width="900" name=c_page )
sparse(names="stockcode")
)dw")
        .arg(groupExtra);
}

// Three warehouses with 3, 2 and 4 goods.
QString groupedRows()
{
    // Tabs part the columns and a newline ends each row. The rows stand sorted by stockcode, so
    // the groups are rows 1-3, 4-5 and 6-9. The quantities sum to 6, 30 and 1000, and to 1036 in
    // all; the tests below look for these totals.
    return QStringLiteral("W1\tG001\t1\nW1\tG002\t2\nW1\tG003\t3\n"
                          "W2\tG004\t10\nW2\tG005\t20\n"
                          "W3\tG006\t100\nW3\tG007\t200\nW3\tG008\t300\nW3\tG009\t400\n");
}

// Pages are counted from 1. The result holds the texts as drawn, after formatting, so numbers must
// be looked up as "6.00" and not as 6.
QStringList pageTexts(const Renderer& r, int page) { return textsOf(r.pageItems(page)); }

} // namespace

// With newpage=yes each of the three groups takes its own page, so page number and warehouse
// number agree and one loop variable can check both. The rows are far too few to fill a page, so a
// break here comes from the group and not from the height.
TEST(RenderPages, GroupedReportBreaksPagesAndRepeatsTheHeader)
{
    auto ds = makeStore(groupedSyntax(), groupedRows());
    DataWindowView view(*ds);
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.preview=yes datawindow.print.preview.rulers=yes")), QString());
    // Three groups give three pages: the first group must not leave an empty page before itself.
    // The count is asked for twice, through the store's expression and through the renderer,
    // because both have to rest on the same layout.
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('pagecount()',1)")), QStringLiteral("3"));
    EXPECT_EQ(view.renderer().pageCount(), 3);

    const Renderer& r = view.renderer();
    for (int page = 1; page <= 3; ++page) {
        const QStringList texts = pageTexts(r, page);
        EXPECT_TRUE(texts.contains(QStringLiteral("库存汇总表"))) << "page " << page;
        // The footer's expression mixes page() and pageCount(), so the total must be known before
        // the first page's texts are made. On page 2 the text reads 第2页/共3页.
        EXPECT_TRUE(texts.contains(QStringLiteral("第%1页/共3页").arg(page))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("仓库：W%1").arg(page)));
    }
    // Group trailers, the summary on the last page only.
    EXPECT_TRUE(pageTexts(r, 1).contains(QStringLiteral("6.00")));
    // Sum of the second group alone, 10 + 20. A sum that ran on from the first group would give
    // 36.00.
    EXPECT_TRUE(pageTexts(r, 2).contains(QStringLiteral("30.00")));
    EXPECT_TRUE(pageTexts(r, 3).contains(QStringLiteral("1,000.00")));
    // The summary adds the groups, 6 + 30 + 1000, and the format puts in the thousands separator.
    EXPECT_TRUE(pageTexts(r, 3).contains(QStringLiteral("1,036.00")));
    EXPECT_FALSE(pageTexts(r, 2).contains(QStringLiteral("1,036.00")));

    // The pair is the first and last row of the page, both included and counted from 1. The ranges
    // must join without a gap or an overlap: 1-3, 4-5, 6-9.
    EXPECT_EQ(r.rowsOnPage(1), std::make_pair(1L, 3L));
    EXPECT_EQ(r.rowsOnPage(2), std::make_pair(4L, 5L));
    EXPECT_EQ(r.rowsOnPage(3), std::make_pair(6L, 9L));
    EXPECT_EQ(r.pageOfRow(5), 2);

    // The header stands at the top margin of each page, the footer at the
    // bottom of the body.
    const auto items = r.pageItems(2);
    // Objects of the header and footer belong to no data row and are looked up under row 0.
    const DrawnItem* title = findItem(items, QStringLiteral("title_t"), 0);
    ASSERT_NE(title, nullptr);
    // Item positions are measured from the edge of the paper, not from the body, so the top margin
    // of 96 is added to the title's own y of 20.
    EXPECT_NEAR(title->rect.top(), py(96) + py(20), 0.01);
    const DrawnItem* foot = findItem(items, QStringLiteral("c_page"), 0);
    ASSERT_NE(foot, nullptr);
    const PageSetup s = r.pageSetup();
    // Worked from the bottom up: the footer band, 72 high, ends at the bottom margin, and its text
    // starts 8 below the band's top. The place does not depend on how few rows the page has; page
    // 2 holds only two.
    EXPECT_NEAR(foot->rect.top(), s.paper.height() - s.margins.bottom() - py(72) + py(8), 0.5);
}

// The sparse line of the syntax names stockcode, so a value equal to the one in the row above is
// left out.
TEST(RenderPages, RepeatingValuesAreShownOncePerRun)
{
    // Without newpage the nine rows share one page. The assertion on the page count below keeps it
    // so, as the expected list has no page breaks in it.
    auto ds = makeStore(groupedSyntax(QString()), groupedRows());
    Renderer r(*ds);
    ASSERT_EQ(r.pageCount(), 1);
    const auto items = r.pageItems(1);
    const QStringList shown = {QStringLiteral("W1"), QString(), QString(), QStringLiteral("W2"), QString(),
                               QStringLiteral("W3"), QString(), QString(), QString()};
    for (long row = 1; row <= 9; ++row) {
        const DrawnItem* it = findItem(items, QStringLiteral("stockcode"), row);
        ASSERT_NE(it, nullptr);
        // A suppressed cell is still among the items, with an empty text, which is why the lookup
        // above may insist on finding one for each row. A null and an empty QString compare equal,
        // so either form passes.
        EXPECT_EQ(it->text, shown[int(row - 1)]) << "row " << row;
    }
}

// Each group fits one page, so with resetpagecount=yes both numbers start over and each page calls
// itself page 1 of 1. The report as a whole still counts three pages: pageCount() is the physical
// count, pageNumbering() what page() and pageCount() show in the report.
TEST(RenderPages, PageNumbersRestartWithTheGroup)
{
    auto ds = makeStore(groupedSyntax(QStringLiteral("newpage=yes resetpagecount=yes")), groupedRows());
    Renderer r(*ds);
    ASSERT_EQ(r.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(r.pageNumbering(page), std::make_pair(1L, 1L));
        EXPECT_TRUE(pageTexts(r, page).contains(QStringLiteral("第1页/共1页")));
    }
}

// In preview the view moves by pages instead of by rows on the screen. The calls build on each
// other: each expectation takes the page in view and the current row as the calls before it left
// them.
TEST(RenderPages, PreviewPagingMovesThePageInViewAndTheCurrentRow)
{
    auto ds = makeStore(groupedSyntax(), groupedRows());
    ds->SetRow(1);
    DataWindowView view(*ds);
    view.setViewport(QSize(900, 700));
    int scrolls = 0;
    view.onScrolled = [&scrolls] { ++scrolls; };
    ds->Modify(QStringLiteral("datawindow.print.preview=yes"));
    // The expression is always evaluated for row 1, yet the answer goes to 2 and 3 as the view is
    // paged. In preview page() therefore means the page in view, not the page on which the given
    // row lies.
    auto pageInView = [&] { return ds->Describe(QStringLiteral("evaluate('page()',1)")); };
    EXPECT_EQ(pageInView(), QStringLiteral("1"));
    // First and last row on the page also follow the page in view: rows 1 to 3 here, 6 to 9 on the
    // last page.
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.firstrowonpage")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.lastrowonpage")), QStringLiteral("3"));

    EXPECT_EQ(view.ScrollPriorPage(), 1);   // first page: unchanged
    // A call that leaves the page as it was must not report a scroll.
    EXPECT_EQ(scrolls, 0);
    // The result is a row number, the first row of the page moved to, and that row becomes
    // current. Page 2 starts with row 4.
    EXPECT_EQ(view.ScrollNextPage(), 4);
    EXPECT_EQ(pageInView(), QStringLiteral("2"));
    EXPECT_EQ(ds->GetRow(), 4);
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('page()',%1)").arg(ds->GetRow())), QStringLiteral("2"));
    view.ScrollNextPage();
    view.ScrollNextPage();                  // past the last page: stays
    EXPECT_EQ(pageInView(), QStringLiteral("3"));
    // Of the three calls to ScrollNextPage two moved the page, 1 to 2 and 2 to 3; the third had
    // nowhere to go and is not counted.
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.firstrowonpage")), QStringLiteral("6"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.lastrowonpage")), QStringLiteral("9"));
    // ScrollToRow returns 1 for success, not a row number as the paging calls do. Row 0 leads to
    // the first page, and a number past the end is brought back to the last row, so 9999999 leaves
    // row 9 current.
    EXPECT_EQ(view.ScrollToRow(0), 1);      // 首页
    EXPECT_EQ(pageInView(), QStringLiteral("1"));
    EXPECT_EQ(view.ScrollToRow(9999999), 1); // 末页
    EXPECT_EQ(pageInView(), QStringLiteral("3"));
    EXPECT_EQ(ds->GetRow(), 9);

    // The preview page is drawn at the preview zoom; the rulers frame it.
    ds->Modify(QStringLiteral("datawindow.print.preview.zoom=50 datawindow.print.preview.rulers=yes"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.print.preview.zoom")), QStringLiteral("50"));
    const QImage img = view.render();
    const QSizeF paper = view.renderer().pageSetup().paper;
    // The ruler takes 20 pixels on the left and the paper, at half size, is centred in the
    // remaining 880. Paper 800 wide would be drawn 400 wide and start at 20 + (880 - 400) / 2 =
    // 260. The samples below lie 3 pixels inside that edge and 5 outside it.
    const double left = 20 + (900 - 20 - paper.width() * 0.5) / 2;
    EXPECT_EQ(rgbAt(img, left + 3, 40), rgb(255, 255, 255));     // the paper
    EXPECT_EQ(rgbAt(img, left - 5, 40), rgb(128, 128, 128));     // the desk beside it
    EXPECT_EQ(rgbAt(img, 5, 5), rgb(240, 240, 240));             // the rulers
    // What the preview shows is the page in view.
    EXPECT_TRUE(textsOf(view.items()).contains(QStringLiteral("第3页/共3页")));

    // Leaving the preview goes back to the rows on the screen.
    ds->Modify(QStringLiteral("datawindow.print.preview=no"));
    // The point is given in report units and converted: below the header of 120 and the group
    // header of 72, and 30 into a detail row of 68. Its x of 450 lies in the gdid column, which
    // starts at 430. The same point would hit something else if the page's margins or the preview
    // zoom still counted.
    const HitInfo h = view.hitTest(QPointF(px(450), py(120) + py(72) + py(30)));
    EXPECT_EQ(h.band, QStringLiteral("detail"));
}

// One renderer serves the whole test while the store's settings change under it, so writePdf has
// to read the page range afresh on each call.
TEST(RenderPages, PdfHoldsThePagesWithTheFirstAndLastRows)
{
    QTemporaryDir dir;
    auto ds = makeStore(groupedSyntax(), groupedRows());
    Renderer r(*ds);
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(r.writePdf(path), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // The rows are looked up in the renderer's items for the page; of the PDF itself only the
    // signature and the number of pages are checked.
    EXPECT_TRUE(pageTexts(r, 1).contains(QStringLiteral("G001")));
    EXPECT_TRUE(pageTexts(r, r.pageCount()).contains(QStringLiteral("G009")));

    // The page range of the print settings.
    EXPECT_EQ(ds->Modify(QStringLiteral(" datawindow.print.page.range = '2-3'")), QString());
    ASSERT_EQ(r.writePdf(path), 1);
    // QFile::open fails on a file that is already open, so the handle from the first read has to
    // be closed before the rewritten PDF can be read through it.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(f.readAll()), 2);
    f.close();

    // SaveAs PDF of the store writes every page.
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    // The range '2-3' is still set on the store here, and the saved file has three pages all the
    // same: SaveAs does not go by the print range.
    ASSERT_EQ(ds->SaveAs(saved, SaveAsType::PDF), 1);
    QFile g(saved);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(g.readAll()), 3);

    // A range that names no page of the report prints nothing and says so.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.page.range='7'")), QString());
    // Page 7 of a three-page report leaves an empty list of pages. The call must then fail before
    // the file is created, so that no empty PDF stays behind.
    EXPECT_EQ(r.writePdf(dir.filePath(QStringLiteral("none.pdf"))), -1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
    EXPECT_EQ(r.writePdf(QString()), -1);
}

namespace {

// Clip paths drawn on the pages of a PDF file ("W* n" in its content streams).
int pdfClipCount(const QByteArray& pdf)
{
    // Walks the file from one stream to the next, unpacks each and counts the operator in the
    // plain text. Searching the file directly would find nothing in a compressed stream.
    int n = 0;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // Six is the length of "stream". The line end after the keyword, CR LF or LF alone, is not
        // part of the data and is skipped below, since the unpacker must start exactly on the
        // first packed byte.
        qsizetype start = at + 6;
        if (start < pdf.size() && pdf[start] == '\r')
            ++start;
        if (start < pdf.size() && pdf[start] == '\n')
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray packed = pdf.mid(start, end - start);
        QByteArray sized(4, '\0');
        // qUncompress expects the unpacked size in four big-endian bytes ahead of the zlib data,
        // and a PDF stream has no such prefix. The size given is an estimate, well above the
        // packed one: 1000 packed bytes are announced as 20096.
        qToBigEndian<quint32>(quint32(packed.size() * 16 + 4096), sized.data());
        // Data that cannot be unpacked gives an empty array and so adds nothing to the count.
        n += int(qUncompress(sized + packed).count("W* n"));
        // Nine is the length of "endstream". The search must resume behind the whole word, or the
        // "stream" inside it would be taken for the start of another one.
        at = end + 9;
    }
    return n;
}

// One row of three cells, each a little shorter than a line of its font:
// a plate, a unit name far wider than its cell, and a character in a cell a
// quarter of a line high.
QString shortCellsSyntax()
{
    // The cells stand side by side without touching, at 10-410, 420-620 and 630-830, so none
    // covers its neighbour. Header, summary and footer have no height, which leaves the three
    // cells as the page's only texts.
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 print.documentname="车辆" print.preview=no )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=80 )
table(column=(type=char(20) name=cp dbname="t.cp" )
 column=(type=char(40) name=unit dbname="t.unit" )
 column=(type=char(4) name=mark dbname="t.mark" )
 retrieve="SELECT cp, unit, mark FROM t" )
column(band=detail id=1 x="10" y="4" height="60" width="400" name=cp )
column(band=detail id=2 x="420" y="4" height="60" width="200" name=unit )
column(band=detail id=3 x="630" y="30" height="16" width="200" name=mark )
)dw");
}

} // namespace

// A cell's text is cut at the cell's edges on paper as on the screen; the
// PDF holds a clip only for the texts that reach past their cell, not for
// every cell whose line is taller than the cell. A line wider than its cell
// is written up to the last character that fits, so it needs no clip.
TEST(RenderPages, PaperClipsOnlyTheTextsThatReachPastTheirCell)
{
    QTemporaryDir dir;
    // Builds a new store and renderer for the given row and overwrites the same file, so the
    // counts differ only by what the row holds. Empty cells still need their tabs, or the values
    // would land in the wrong columns.
    auto clipsOf = [&](const QString& row) {
        auto ds = makeStore(shortCellsSyntax(), row);
        Renderer r(*ds);
        const QString path = dir.filePath(QStringLiteral("cells.pdf"));
        EXPECT_EQ(r.writePdf(path), 1);
        // Makes sure the plate was drawn; equal counts from two blank pages would prove nothing.
        EXPECT_TRUE(textsOf(r.pageItems(1)).contains(QStringLiteral("鄂A10001")));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return pdfClipCount(f.readAll());
    };
    // The baseline. Clips that the PDF holds whatever the cells contain are in this number too, so
    // the cases below compare against it and not against zero.
    const int plateOnly = clipsOf(QStringLiteral("鄂A10001\t\t\n"));
    EXPECT_EQ(clipsOf(QStringLiteral("鄂A10001\t武汉市汽车运输总公司第1车队\t\n")), plateOnly);
    // The mark's cell is 16 high, far less than a line, so the character itself reaches past the
    // edge and needs exactly one clip more than the baseline.
    EXPECT_EQ(clipsOf(QStringLiteral("鄂A10001\t\t中\n")), plateOnly + 1);
    EXPECT_EQ(clipsOf(QStringLiteral("鄂A10001\t武汉\t\n")), plateOnly);
}

// The store is shared by the calls, so a setting stays until it is set again. The case with
// copies=2 alone still prints the range set before it.
TEST(RenderPages, PrintSendsTheRangeAndCopiesToThePrinter)
{
    QTemporaryDir dir;
    auto ds = makeStore(groupedSyntax(), groupedRows());
    DataWindowView view(*ds);
    auto printed = [&](const QString& settings) {
        EXPECT_EQ(ds->Modify(settings), QString());
        const QString path = dir.filePath(QStringLiteral("print.pdf"));
        // Removes the file of the call before, so a print that writes nothing yields -1 and not
        // the old page count.
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        EXPECT_EQ(view.Print(printer), 1);
        QFile f(path);
        // The printer object is still alive at this point, so Print must have finished the
        // document by the time it returns; a PDF still being written could not be counted.
        return f.open(QIODevice::ReadOnly) ? pdfPageCount(f.readAll()) : -1;
    };
    // Range 0 stands for the whole report.
    EXPECT_EQ(printed(QStringLiteral("datawindow.print.copies=1 datawindow.print.page.range=0")), 3);
    EXPECT_EQ(printed(QStringLiteral("datawindow.print.copies=2")), 6);
    // Copies multiply the chosen pages, not the pages of the report: pages 1 and 3, twice, make 4.
    EXPECT_EQ(printed(QStringLiteral("datawindow.print.copies=2 datawindow.print.page.range='1,3'")), 4);
    EXPECT_EQ(printed(QStringLiteral("datawindow.print.copies=1 datawindow.print.page.range='3'")), 1);

    // Print() with a file name in the print settings writes that file.
    const QString file = dir.filePath(QStringLiteral("to_file.pdf"));
    // The range must go back to 0, as '3' is still set from the last call. The copies are at 1
    // already, so the three pages appear once.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.filename='%1' datawindow.print.page.range=0").arg(file)), QString());
    EXPECT_EQ(view.Print(), 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(f.readAll()), 3);
}

// The second argument is the number of pages in the report, and the result lists page numbers in
// rising order. An empty text and "0" both select the whole report.
TEST(RenderPages, PageRangeText)
{
    using V = std::vector<int>;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments; V{} further down has no comma and needs none.
    EXPECT_EQ(parsePageRange(QStringLiteral("0"), 3), (V{1, 2, 3}));
    EXPECT_EQ(parsePageRange(QString(), 2), (V{1, 2}));
    // The end of a range is cut to the last page, so with 8 pages 5-12 becomes 5 to 8.
    EXPECT_EQ(parsePageRange(QStringLiteral("1,3,5-12"), 8), (V{1, 3, 5, 6, 7, 8}));
    // Spaces are skipped, a range written backwards is turned round, and a page named twice is
    // listed once: 3-2 gives 2 and 3, and the further 2 adds nothing.
    EXPECT_EQ(parsePageRange(QStringLiteral(" 3 - 2 , 2"), 5), (V{2, 3}));
    // Numbers past the end give an empty list and do not fall back to the whole report. This is
    // what lets writePdf refuse a range with no page in it.
    EXPECT_EQ(parsePageRange(QStringLiteral("9"), 5), V{});
}

// The page capacity is worked out from the paper the renderer reports, not from fixed numbers, so
// the test holds for whatever size in pixels the paper comes to.
TEST(RenderPages, RowsFillPagesByHeightAndZoom)
{
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 print.paper.size=9 print.orientation=2 print.margin.top=96 print.margin.bottom=96 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=100 )
table(column=(type=long name=n dbname="t.n" ) retrieve="SELECT n FROM t" )
column(band=detail id=1 x="20" y="4" height="80" width="300" name=n )
)dw");
    QString rows;
    for (int i = 1; i <= 100; ++i)
        rows += QString::number(i) + QLatin1Char('\n');
    auto ds = makeStore(syntax, rows);
    Renderer r(*ds);
    const PageSetup s = r.pageSetup();
    // Header, summary and footer have no height, so the rows get the whole paper less the two
    // margins of 96.
    const double body = s.paper.height() - 2 * py(96);
    // Rounded down: a row that does not fit whole goes to the next page.
    const long perPage = long(body / py(100));
    // Division rounded up, for the last page may be part full. With 40 rows to a page, (100 + 39)
    // / 40 gives 3.
    EXPECT_EQ(r.pageCount(), int((100 + perPage - 1) / perPage));
    EXPECT_EQ(r.rowsOnPage(1), std::make_pair(1L, perPage));
    EXPECT_EQ(r.rowsOnPage(2).first, perPage + 1);

    // Half the zoom: twice as many rows on a page.
    ds->Modify(QStringLiteral("datawindow.zoom=50"));
    // Only the row height is halved; paper and margins keep their size. The capacity is computed
    // anew and not doubled, because the strip left at the foot may now take a row: a body of 40.6
    // rows holds 40 at full size and 81 at half.
    EXPECT_EQ(r.rowsOnPage(1).second, long(body / (py(100) * 0.5)));

    // Landscape paper is wider than high.
    ds->Modify(QStringLiteral("datawindow.print.orientation=1"));
    // The same renderer has to show the new paper, so the page setup must follow the store's
    // settings and not stay as first read.
    EXPECT_GT(r.pageSetup().paper.width(), r.pageSetup().paper.height());
}

// A single row 6000 units high, with one text near its top at 20 and one near its end at 5800. No
// page can hold it whole, so it has to be cut; moving it on to the next page would never end.
TEST(RenderPages, BandTallerThanAPageRunsOnToTheNext)
{
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 print.paper.size=9 print.margin.top=96 print.margin.bottom=96 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=6000 )
table(column=(type=char(20) name=a dbname="t.a" ) column=(type=char(20) name=b dbname="t.b" ) retrieve="SELECT a, b FROM t" )
column(band=detail id=1 x="20" y="20" height="80" width="300" name=a )
column(band=detail id=2 x="20" y="5800" height="80" width="300" name=b )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("top\tbottom\n"));
    Renderer r(*ds);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_TRUE(pageTexts(r, 1).contains(QStringLiteral("top")));
    // Each page draws only the texts of its own part of the band, so neither value is printed
    // twice.
    EXPECT_FALSE(pageTexts(r, 1).contains(QStringLiteral("bottom")));
    EXPECT_TRUE(pageTexts(r, 2).contains(QStringLiteral("bottom")));
    // A row that runs over two pages counts as being on the page where it starts.
    EXPECT_EQ(r.pageOfRow(1), 1);
}

namespace {

// A list of `columns` columns of 500 units at a step of 510: headings
// "列k", cells "R<row>C<kk>"; the footer numbers the pages.
QString wideSyntax(int columns, const QString& extra = QString())
{
    QString objects;
    for (int k = 1; k <= columns; ++k) {
        // Steps of 510 leave a gap of 10 between columns: column 1 covers 10 to 510, column 2
        // covers 520 to 1020, column 3 starts at 1030. The cuts between pages can fall in these
        // gaps.
        const int x = 10 + (k - 1) * 510;
        objects += QStringLiteral("text(band=header alignment=\"2\" text=\"列%1\" x=\"%2\" y=\"8\" height=\"60\" width=\"500\" "
                                  "name=c%1_t )\n"
                                  "column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"60\" width=\"500\" name=c%1 )\n")
                       .arg(k)
                       .arg(x);
    }
    QString table;
    for (int k = 1; k <= columns; ++k)
        table += QStringLiteral(" column=(type=char(20) name=c%1 dbname=\"t.c%1\" )\n").arg(k);
    // The three texts are put in by one arg call, which replaces the placeholders in a single pass
    // and does not search the inserted text for further ones. The footer's number stands at x 10
    // to 410, inside the first column's width, so it belongs to the first page across.
    return QStringLiteral("release 9;\n"
                          "datawindow(units=0 processing=1 color=16777215 print.documentname=\"宽表\" print.orientation=0 "
                          "print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 "
                          "print.margin.bottom=96 print.preview=no %1 )\n"
                          "header(height=80 )\nsummary(height=0 )\nfooter(height=72 )\ndetail(height=72 )\n"
                          "table(%2 retrieve=\"SELECT * FROM t\" )\n%3"
                          "compute(band=footer alignment=\"0\" expression=\"string(page())+'/'+string(pageCount())\" "
                          "x=\"10\" y=\"8\" height=\"56\" width=\"400\" name=c_page )\n")
        .arg(extra, table, objects);
}

QString wideRows(int rows, int columns)
{
    // Each cell names its own place, so a text found on a page proves which cell was drawn there:
    // row 12 of column 3 holds "R12C03". The column is padded to two digits, and whoever looks a
    // cell up must pad it the same way.
    QString out;
    for (int r = 1; r <= rows; ++r) {
        for (int k = 1; k <= columns; ++k)
            out += QStringLiteral("R%1C%2").arg(r).arg(k, 2, 10, QLatin1Char('0')) + (k < columns ? QLatin1Char('\t') : QLatin1Char('\n'));
    }
    return out;
}

// Columns enough for a list about twice as wide as the page body.
int columnsForTwoPages()
{
    // A store with one column and no rows is enough here: paper and margins come from the syntax,
    // not from the number of columns.
    auto probe = makeStore(wideSyntax(1));
    const PageSetup s = Renderer(*probe).pageSetup();
    const double body = s.paper.width() - s.margins.left() - s.margins.right();
    // Rounded up to whole columns. For a body 700 wide and a step of 100 this gives 14.
    return int(std::ceil(2 * body / px(510)));
}

} // namespace

// A list wider than the paper prints every column: the columns past the
// page's width go onto further pages across, each page of rows printed as
// that many pages, split between whole columns, numbered and counted, the
// header on each.
TEST(RenderPages, ColumnsPastThePaperGoOnPagesAcross)
{
    const int columns = columnsForTwoPages();
    // Eighty rows are there to fill more than one page downwards as well; the assertion on
    // rowPages below makes sure of it, since the page order can only be checked with both
    // directions in play.
    auto ds = makeStore(wideSyntax(columns), wideRows(80, columns));
    Renderer r(*ds);
    const PageSetup s = r.pageSetup();
    const double left = s.margins.left(), right = s.paper.width() - s.margins.right();
    const int across = r.pagesAcross();
    ASSERT_GE(across, 2);
    ASSERT_EQ(r.pageCount() % across, 0);
    const int rowPages = r.pageCount() / across;
    ASSERT_GE(rowPages, 2);

    // The pages across of the first page of rows are searched for each heading. It must turn up
    // exactly once, uncut between the margins, and never on an earlier page than the heading
    // before it.
    int lastPanel = 0;
    for (int k = 1; k <= columns; ++k) {
        const QString heading = QStringLiteral("列%1").arg(k);
        int found = 0, panel = 0;
        for (int page = 1; page <= across; ++page) {
            for (const DrawnItem& i : r.pageItems(page)) {
                if (i.text != heading)
                    continue;
                ++found;
                panel = page;
                EXPECT_GE(i.rect.left(), left - 0.5) << heading.toStdString();     // whole on its page
                EXPECT_LE(i.rect.right(), right + 0.5) << heading.toStdString();
            }
        }
        EXPECT_EQ(found, 1) << heading.toStdString();
        EXPECT_GE(panel, lastPanel) << "columns in order";
        lastPanel = panel;
    }
    // The last column stands on the last page across, so no empty page follows it.
    EXPECT_EQ(lastPanel, across);

    for (int v = 0; v < rowPages; ++v) {
        const auto rows = r.rowsOnPage(v * across + 1);
        for (int k = 0; k < across; ++k) {
            // Pages run across first and then down. With two pages across, the first rows take
            // pages 1 and 2 and the next rows pages 3 and 4.
            const int page = v * across + k + 1;
            // Pages that lie side by side show the same rows.
            EXPECT_EQ(r.rowsOnPage(page), rows);
            EXPECT_EQ(r.pageNumbering(page), std::make_pair(long(page), long(r.pageCount())));
            const QStringList texts = pageTexts(r, page);
            // The page number's cell is narrow and stands at the left, so it is printed on the
            // first page across only, although the pages beside it are counted too.
            EXPECT_EQ(texts.contains(QStringLiteral("%1/%2").arg(page).arg(r.pageCount())), k == 0) << page;
            // The header and the cells of the page's own columns.
            for (const DrawnItem& i : r.pageItems(page)) {
                if (i.band != QLatin1String("header") || !i.object.endsWith(QLatin1String("_t")))
                    continue;
                // Takes the column's number from its heading's name: "c7_t" loses its last two
                // characters, then its first, and leaves 7. The headings found on a page thus
                // decide which cells must be on it.
                const QString col = i.object.chopped(2);
                const int kk = col.mid(1).toInt();
                for (long row = rows.first; row <= rows.second; ++row)
                    EXPECT_TRUE(texts.contains(QStringLiteral("R%1C%2").arg(row).arg(kk, 2, 10, QLatin1Char('0'))))
                        << "page " << page << " row " << row << " column " << kk;
            }
        }
    }
    // A row spread over several pages across is reported on the leftmost of them.
    EXPECT_EQ(r.pageOfRow(r.rowsOnPage(across + 1).first), across + 1);

    // A click on the second page across finds that page's column.
    for (const DrawnItem& i : r.pageItems(2)) {
        if (i.band == QLatin1String("detail") && !i.object.isEmpty()) {
            // The hit test takes the same paper coordinates that pageItems reports, so the centre
            // of a drawn cell must lead back to that cell and its row.
            const HitInfo h = r.hitTestPage(2, i.rect.center());
            EXPECT_EQ(h.object, i.object);
            EXPECT_EQ(h.row, i.row);
            break;
        }
    }
    // The page range counts the pages across.
    EXPECT_EQ(r.pagesToPrint(QStringLiteral("2")), std::vector<int>{2});

    // Smaller, the list fits the page; columns hidden for good take no page.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.zoom=40")), QString());
    EXPECT_EQ(r.pagesAcross(), 1);
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.zoom=100")), QString());
    // Columns 1 and 2 stay and end at 1020 units. Each further column is hidden together with its
    // heading.
    for (int k = 3; k <= columns; ++k)
        EXPECT_EQ(ds->Modify(QStringLiteral("c%1.visible=0 c%1_t.visible=0").arg(k)), QString());
    EXPECT_EQ(r.pagesAcross(), 1);
    // Hiding columns takes away pages across but leaves the rows on their pages, so the count
    // falls to the pages of rows.
    EXPECT_EQ(r.pageCount(), rowPages);
}

// A column wider than a page is the one thing cut: it runs on over the
// next page across.
TEST(RenderPages, AColumnWiderThanThePageRunsOnAcross)
{
    // The memo runs from 420 to 6420 units and offers no gap to cut at, while column a, at 10 to
    // 410, lies whole on the first page.
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 print.paper.size=9 print.preview=no )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=char(20) name=a dbname="t.a" )
 column=(type=char(200) name=memo dbname="t.memo" )
 retrieve="SELECT a, memo FROM t" )
column(band=detail id=1 x="10" y="4" height="60" width="400" name=a )
column(band=detail id=2 x="420" y="4" height="60" width="6000" name=memo )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("A1\tNOTE1\n"));
    Renderer r(*ds);
    const int across = r.pagesAcross();
    EXPECT_GE(across, 2);
    // One row makes one page downwards, so the pages across are the whole report.
    EXPECT_EQ(r.pageCount(), across);
    EXPECT_TRUE(pageTexts(r, 1).contains(QStringLiteral("A1")));
    EXPECT_TRUE(pageTexts(r, 1).contains(QStringLiteral("NOTE1")));
    for (int page = 2; page <= across; ++page) {
        EXPECT_FALSE(pageTexts(r, page).contains(QStringLiteral("A1")));
        // The item on each page carries the cell's full text, even where only a later part of the
        // cell falls on that page.
        EXPECT_TRUE(pageTexts(r, page).contains(QStringLiteral("NOTE1")));   // its further parts
    }
}

// The screen's current-row colours and selection stay off paper: while
// pages are drawn no row is current or selected; the screen keeps them.
TEST(RenderPages, PaperShowsNoCurrentRowNorSelection)
{
    // The part of the detail colour after ~t is an expression worked out for each row: it gives
    // the light orange when the row is the current one and white otherwise. It therefore shows
    // directly whether a current row exists while the items are made.
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 print.paper.size=9 print.preview=no )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=72 color="536870912~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))" )
table(column=(type=char(20) name=a dbname="t.a" )
 retrieve="SELECT a FROM t" )
column(band=detail id=1 x="10" y="4" height="60" width="400" name=a )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("A1\nA2\nA3\n"));
    ds->SetRow(2);
    ds->SelectRow(3, true);
    Renderer r(*ds);
    // Returns an invalid colour when the row has no band item, which equals none of the expected
    // colours, so a missing band fails the check.
    auto bandOf = [](const std::vector<DrawnItem>& items, long row) {
        for (const DrawnItem& i : items)
            if (i.kind == DrawnItem::Kind::Band && i.band == QLatin1String("detail") && i.row == row)
                return i.background;
        return QColor();
    };
    auto colorOf = [](const std::vector<DrawnItem>& items, long row) {
        const DrawnItem* i = findItem(items, QStringLiteral("a"), row);
        return i ? i->color : QColor();
    };
    ViewState v;
    v.viewport = QSize(600, 300);
    const auto screen = r.viewItems(v);
    // Row 2 gets its colour from the expression, row 3 from the selection, which also turns its
    // text white. The two rows are kept apart so that each effect can be seen alone.
    EXPECT_EQ(bandOf(screen, 2), QColor(255, 213, 141));
    EXPECT_EQ(bandOf(screen, 3), QColor(0, 0, 128));
    EXPECT_EQ(colorOf(screen, 3), QColor(255, 255, 255));

    const auto page = r.pageItems(1);
    for (long row = 1; row <= 3; ++row) {
        // On paper the comparison in the expression fails for row 2 as well, so it takes the white
        // branch like the others.
        EXPECT_EQ(bandOf(page, row), QColor(255, 255, 255)) << row;
        EXPECT_EQ(colorOf(page, row), QColor(0, 0, 0)) << row;
    }
    const QImage img = r.renderPage(1);
    for (long row = 1; row <= 3; ++row) {
        const DrawnItem* cell = findItem(page, QStringLiteral("a"), row);
        ASSERT_NE(cell, nullptr);
        // Checks the drawn image as well as the items. The sample lies 2 pixels inside the cell's
        // top right corner, clear of the short text at the left.
        EXPECT_EQ(rgbAt(img, cell->rect.right() - 2, cell->rect.top() + 2), rgb(255, 255, 255)) << row;
    }
    // The screen drawn again still shows them.
    EXPECT_EQ(bandOf(r.viewItems(v), 2), QColor(255, 213, 141));
    EXPECT_EQ(ds->GetRow(), 2);
    EXPECT_TRUE(ds->IsSelected(3));
}

// A printed form whose title spans the page: when a column reaches past the
// paper, the pages across are cut between the columns, never at the form's
// own left edge, so no page is blank, and page() and pagecount() count the
// pages printed.
TEST(RenderPages, AFormWiderThanThePaperCutsBetweenItsColumns)
{
    // The form's last column and its heading take their width from %1, so its right edge can be
    // moved while the title stays at 9 to 3309.
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.orientation=0 print.paper.size=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 )
header(height=200 )
summary(height=0 )
footer(height=100 )
detail(height=72 )
table(column=(type=char(20) name=a dbname="t.a" )
 column=(type=char(20) name=b dbname="t.b" )
 retrieve="SELECT a, b FROM t" )
text(band=header alignment="2" text="入库单" x="9" y="8" height="80" width="3300" name=title_t )
text(band=header alignment="2" text="名称" x="9" y="120" height="64" width="1650" name=a_t )
text(band=header alignment="2" text="批号" x="1659" y="120" height="64" width="%1" name=b_t )
column(band=detail id=1 x="9" y="4" height="64" width="1650" name=a )
column(band=detail id=2 x="1659" y="4" height="64" width="%1" name=b )
compute(band=footer expression="string(page())+'/'+string(pagecount())" x="9" y="16" height="64" width="400" name=page_no )
)dw");
    struct Case {
        int right;    // of the form's last column, in the report's units
        int across;   // pages across it prints on
    } cases[] = {{3309, 1}, {5000, 2}};   // 5000: too wide for the turned page too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // The width is the right edge less the column's x of 1659: 1650 for the first case, 3341
        // for the second. In the second the cut falls at 1659, between the columns, although the
        // title crosses that place.
        auto ds = makeStore(syntax.arg(c.right - 1659), QStringLiteral("矿粉\tP1\n水泥\tP2\n"));
        DataWindowView view(*ds);
        const Renderer& r = view.renderer();
        ASSERT_EQ(r.pagesAcross(), c.across);
        ASSERT_EQ(r.pageCount(), c.across);
        EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('pagecount()',1)")), QString::number(c.across));
        EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("1"));
        const QStringList first = pageTexts(r, 1);
        EXPECT_TRUE(first.contains(QStringLiteral("矿粉"))) << first.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("名称")));
        EXPECT_TRUE(first.contains(QStringLiteral("1/%1").arg(c.across)));
        // The second column is on the first page exactly when the form needs no second one.
        EXPECT_EQ(first.contains(QStringLiteral("P1")), c.across == 1);
        if (c.across == 2) {
            const QStringList second = pageTexts(r, 2);
            EXPECT_TRUE(second.contains(QStringLiteral("P1"))) << second.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(second.contains(QStringLiteral("矿粉")));
        }
        // The last page and back to the first, in preview.
        EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.preview=yes")), QString());
        // Both rows are on the first page as well as on the second. The jump past the end must
        // still show the last page printed, not merely the first page that holds the last row.
        EXPECT_EQ(view.ScrollToRow(9999999), 1);
        EXPECT_EQ(view.pageInView(), c.across);
        EXPECT_EQ(view.ScrollToRow(0), 1);
        EXPECT_EQ(view.pageInView(), 1);
        EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("1"));
    }
}

// A printed slip whose remark in the header grows: the page's rows start
// under the grown header, not over it.
TEST(RenderPages, RowsStartUnderAHeaderThatGrewWithItsRemark)
{
    // The syntax is kept as UTF-8 bytes and decoded when the store is made. The remark may grow
    // from its 64 units, and the heading is declared at y 120, below it.
    const char* slip = R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.orientation=0 print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 )
header(height=200 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(200) name=memo dbname="s.memo" )
 column=(type=char(20) name=goods dbname="s.goods" )
 retrieve="SELECT memo, goods FROM s" )
column(band=header id=1 x="20" y="20" height="64" width="600" name=memo height.autosize=yes )
text(band=header text="货物名称" x="20" y="120" height="64" width="600" name=goods_t )
column(band=detail id=2 x="20" y="10" height="64" width="600" name=goods )
)dw";
    // Long enough to wrap over several lines in a cell 600 wide; the assertion on the remark's
    // height below confirms that the header really grows.
    const QString memo = QStringLiteral("装货前苫盖防雨，途经收费站保留票据，回车后交财务报账。").repeated(3);
    auto ds = makeStore(QString::fromUtf8(slip), QStringLiteral("%1\t水泥\n%1\t矿粉\n").arg(memo));
    Renderer r(*ds);
    const auto items = r.pageItems(1);
    // An object in the header that shows a column may be listed under row 0 or under the row it
    // takes its value from, so both are tried.
    const DrawnItem* remark = findItem(items, QStringLiteral("memo"), 0);
    if (!remark)
        remark = findItem(items, QStringLiteral("memo"), 1);
    ASSERT_NE(remark, nullptr);
    ASSERT_GT(remark->rect.height(), py(64) * 2);
    const DrawnItem* heading = findItem(items, QStringLiteral("goods_t"), 0);
    if (!heading)
        heading = findItem(items, QStringLiteral("goods_t"), 1);
    ASSERT_NE(heading, nullptr);
    // The growth must push the heading down. Left at its declared 120 it would be overprinted,
    // since a remark starting at 20 and more than 128 high ends below 148.
    EXPECT_GE(heading->rect.top(), remark->rect.bottom() - 0.5);
    const DrawnItem* first = findItem(items, QStringLiteral("goods"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->rect.top(), heading->rect.bottom() - 0.5);
    const DrawnItem* second = findItem(items, QStringLiteral("goods"), 2);
    ASSERT_NE(second, nullptr);
    // The rows keep their own height of 84: the header's growth moves the first row down once and
    // is not added again between rows.
    EXPECT_NEAR(second->rect.top() - first->rect.top(), py(84), 0.5);
}
