// A list wider than the paper in the preview, on paper and in PDF: every
// column reaches a page, the pages across are numbered and counted, the
// page range picks them, and the file's text holds what the pages show.
#include "print_fixture.h"
#include "../../export/tests/office_reader.h"

#include "runtime/units.h"

#include <QDir>
#include <QPageSize>
#include <QtTest/QTest>

#include <cmath>

using namespace printtest;
using base::w_preview_base;
using base::w_print_setup;

namespace {

// A grid of `columns` columns of 500 units at a step of 510: headings
// "列k", cells "R<row>C<kk>" (the cell of row 2, column 1 reads R2C01);
// the footer numbers the pages.
QString wideSyntax(int columns)
{
    QString table, objects;
    for (int k = 1; k <= columns; ++k) {
        table += QStringLiteral(" column=(type=char(20) name=c%1 dbname=\"t.c%1\" )\n").arg(k);
        const int x = 10 + (k - 1) * 510;
        objects += QStringLiteral("text(band=header alignment=\"2\" text=\"列%1\" border=\"6\" x=\"%2\" y=\"8\" height=\"64\" "
                                  "width=\"500\" name=c%1_t font.face=\"宋体\" font.height=\"-9\" font.charset=\"134\" "
                                  "background.mode=\"0\" background.color=\"12632256\" )\n"
                                  "column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"64\" width=\"500\" name=c%1 "
                                  "font.face=\"宋体\" font.height=\"-9\" font.charset=\"134\" background.mode=\"1\" )\n")
                       .arg(k)
                       .arg(x);
    }
    return QStringLiteral("release 9;\n"
                          "datawindow(units=0 processing=1 print.documentname=\"宽表\" print.orientation=0 "
                          "print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 "
                          "print.margin.bottom=96 print.preview=no grid.lines=0 )\n"
                          "header(height=80 )\nsummary(height=0 )\nfooter(height=72 )\ndetail(height=72 )\n"
                          "table(%1 retrieve=\"SELECT * FROM t\" )\n%2"
                          "compute(band=footer alignment=\"0\" expression=\"'第'+string(page())+'页/共'+string(pageCount())+'页'\" "
                          "x=\"10\" y=\"8\" height=\"56\" width=\"600\" name=c_page )\n")
        .arg(table, objects);
}

QString cell(long row, int column) { return QStringLiteral("R%1C%2").arg(row).arg(column, 2, 10, QLatin1Char('0')); }

QString wideRows(int rows, int columns)
{
    QString out;
    for (int r = 1; r <= rows; ++r)
        for (int k = 1; k <= columns; ++k)
            out += cell(r, k) + (k < columns ? QLatin1Char('\t') : QLatin1Char('\n'));
    return out;
}

// Columns enough for a list twice as wide as an A4 page between its margins.
int columnsForTwoPages()
{
    const double paper = QPageSize(QPageSize::A4).sizePixels(96).width();
    const double body = paper - 2 * rt::unitsToPixelsF(110, rt::Axis::X);
    return int(std::ceil(2 * body / rt::unitsToPixelsF(510, rt::Axis::X)));
}

class PrintAcross : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    }
    rt::dw::DataWindow* makeWide(int columns, int rows)
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_list_host"), nullptr, &opened), 1);
        host = opened;
        auto* dw = new rt::dw::DataWindow(host, QStringLiteral("dw_report"));
        dw->Resize(2800, 1800);
        const QString err = dw->Create(wideSyntax(columns));
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        if (rows > 0) {
            EXPECT_EQ(dw->store().ImportString(wideRows(rows, columns)), rows);
        }
        return dw;
    }
    static void press(rt::Control* c)
    {
        QTest::mouseClick(c->widget(), Qt::LeftButton);
        flush();
    }
    QString toPdf(w_preview_base& p, const QString& name)
    {
        const QString path = dir.filePath(name);
        p.dw_print->Modify(QStringLiteral("datawindow.print.filename='") + path + QLatin1Char('\''));
        return path;
    }
    // 打印参数 with a page range typed.
    static void askForRange(w_preview_base& p, const QString& range)
    {
        printOptions(p, [&](w_print_setup& d) {
            QTest::mouseClick(d.rb_range->widget(), Qt::LeftButton);
            d.sle_page_range->setText(range);
            QTest::mouseClick(d.cb_1->widget(), Qt::LeftButton);
        });
        flush();
    }
    // Where the heading of column k stands on a page's text (-1: not there).
    static qsizetype headingAt(const QString& page, int k)
    {
        const QRegularExpression re(QStringLiteral("列%1(?!\\d)").arg(k));
        const auto m = re.match(page);
        return m.hasMatch() ? m.capturedStart() : -1;
    }
};

} // namespace

TEST_F(PrintAcross, AWideListPrintsEveryColumnOnPagesAcross)
{
    const int columns = columnsForTwoPages();
    rt::dw::DataWindow* list = makeWide(columns, 80);
    withPreview(*list, [&](w_preview_base& p) {
        const rt::dw::Renderer& r = p.dw_print->view().renderer();
        const int across = r.pagesAcross();
        ASSERT_GE(across, 2);
        const int n = p.ii_pagecount;
        ASSERT_EQ(n, r.pageCount());
        ASSERT_EQ(n % across, 0);
        ASSERT_GE(n / across, 2);
        // The page display counts the pages across.
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(n));
        press(p.cb_next);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("2/%1").arg(n));
        press(p.cb_last);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("%1/%1").arg(n));
        press(p.cb_first);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(n));

        const QString all = toPdf(p, QStringLiteral("wide.pdf"));
        press(p.cb_print);
        const QStringList pages = officetest::pdfPages(all);
        ASSERT_EQ(pages.size(), n);

        // Every heading on one page of the first page of rows, in order; the
        // cells of the page's rows with it, their digits too.
        int lastPage = 0;
        qsizetype lastAt = -1;
        for (int k = 1; k <= columns; ++k) {
            int on = 0;
            for (int page = 1; page <= across; ++page) {
                if (headingAt(pages[page - 1], k) >= 0) {
                    EXPECT_EQ(on, 0) << "column " << k << " on two pages";
                    on = page;
                }
            }
            ASSERT_GT(on, 0) << "column " << k << " on no page";
            EXPECT_GE(on, lastPage) << "column " << k;
            if (on == lastPage) {
                EXPECT_GT(headingAt(pages[on - 1], k), lastAt) << "column " << k;
            }
            lastPage = on;
            lastAt = headingAt(pages[on - 1], k);
            for (int v = 0; v < n / across; ++v) {
                const int page = v * across + on;
                const auto rows = r.rowsOnPage(page);
                for (long row : {rows.first, rows.second}) {
                    EXPECT_TRUE(pages[page - 1].contains(cell(row, k))) << "page " << page << " " << cell(row, k).toStdString();
                    EXPECT_GE(headingAt(pages[page - 1], k), 0) << "page " << page << " repeats the header";
                }
            }
        }
        EXPECT_EQ(lastPage, across);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("R2C01")));
        for (int page = 1; page <= n; page += across)
            EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("第%1页/共%2页").arg(page).arg(n))) << page;

        // The page range picks the page across: page 2 alone is the first
        // page of rows' second stretch of columns.
        askForRange(p, QStringLiteral("2"));
        const QString second = toPdf(p, QStringLiteral("second.pdf"));
        press(p.cb_print);
        const QStringList one = officetest::pdfPages(second);
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one[0], pages[1]);

        // The current page: every page across of the current row's rows.
        p.dw_print->SetRow(r.rowsOnPage(across + 1).first);
        printOptions(p, [](w_print_setup& d) {
            QTest::mouseClick(d.rb_curr->widget(), Qt::LeftButton);
            QTest::mouseClick(d.cb_1->widget(), Qt::LeftButton);
        });
        const QString current = toPdf(p, QStringLiteral("current.pdf"));
        press(p.cb_print);
        const QStringList cur = officetest::pdfPages(current);
        ASSERT_EQ(cur.size(), across);
        for (int k = 0; k < across; ++k)
            EXPECT_EQ(cur[k], pages[across + k]);
    });
    EXPECT_EQ(messages(), QStringList());
}

// What a printed list shows, its file's text holds: digits beside letters
// too (a cell "R2C01" read "R C", a plate "鄂A" without its number).
TEST_F(PrintAcross, ThePrintedTextHoldsEveryCharacterThePageShows)
{
    rt::dw::DataWindow* list = makeWide(3, 0);
    const QStringList cells = {QStringLiteral("R2C01"), QStringLiteral("鄂A12345"), QStringLiteral("H2O"),
                               QStringLiteral("2026-12-31"), QStringLiteral("12.50"), QStringLiteral("第3车队")};
    for (int i = 0; i < cells.size(); i += 3) {
        const long row = list->InsertRow(0);
        for (int k = 0; k < 3; ++k)
            list->SetItem(row, QStringLiteral("c%1").arg(k + 1), rt::Value(cells[i + k]));
    }
    withPreview(*list, [&](w_preview_base& p) {
        const QString path = toPdf(p, QStringLiteral("digits.pdf"));
        press(p.cb_print);
        const QStringList pages = officetest::pdfPages(path);
        ASSERT_EQ(pages.size(), 1);
        for (const QString& c : cells)
            EXPECT_TRUE(pages[0].contains(c)) << c.toStdString() << " in\n" << pages[0].toStdString();
        for (int k = 1; k <= 3; ++k)
            EXPECT_GE(headingAt(pages[0], k), 0);
    });
}

// The colours a grid takes for the screen stay there: neither the heading
// strip's colour nor the current row's reaches a page, the last page across
// (where the strip would run on past the last column) included.
TEST_F(PrintAcross, ThePagesShowNoneOfTheScreensBandColours)
{
    REQUIRE_READER(!officetest::popplerTool("pdftoppm").isEmpty(), "pdftoppm");
    const int columns = columnsForTwoPages() - 2;   // the last page across half filled
    rt::dw::DataWindow* list = makeWide(columns, 30);
    // As the lists' grid colours itself on the screen.
    EXPECT_EQ(list->Modify(QStringLiteral("datawindow.header.color = 15780518")), QString());
    EXPECT_EQ(list->Modify(QStringLiteral("datawindow.detail.color = \"16777215~tif(getrow()=currentRow(),"
                                          "RGB(102,147,251),rgb(255,255,255))\"")),
              QString());
    list->SetRow(2);
    const QColor strip(166, 202, 240), current(102, 147, 251), heading(192, 192, 192);
    withPreview(*list, [&](w_preview_base& p) {
        const int across = p.dw_print->view().renderer().pagesAcross();
        ASSERT_GE(across, 2);
        const QString path = toPdf(p, QStringLiteral("colours.pdf"));
        press(p.cb_print);
        const QStringList pages = officetest::pdfPages(path);
        ASSERT_EQ(pages.size(), p.ii_pagecount);
        for (int page : {1, across}) {
            SCOPED_TRACE(page);
            const QImage image = officetest::pdfPageImage(path, page);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(officetest::pixelsOf(image, strip), 0);
            EXPECT_EQ(officetest::pixelsOf(image, current), 0);
            EXPECT_GT(officetest::pixelsOf(image, heading), 0);   // the headings' own colour prints
            // The preview's page shows what the paper shows.
            const QImage shown = p.dw_print->view().renderer().renderPage(page, 0.5);
            EXPECT_EQ(officetest::pixelsOf(shown, strip), 0);
        }
    });
}

// An empty list is one page, however wide: the preview counts one, its
// paging stays there, and the file holds that page with the headings it has
// room for.
TEST_F(PrintAcross, AnEmptyWideListIsOnePage)
{
    rt::dw::DataWindow* list = makeWide(columnsForTwoPages(), 0);
    withPreview(*list, [&](w_preview_base& p) {
        EXPECT_EQ(p.ii_pagecount, 1);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
        for (rt::Control* c : {static_cast<rt::Control*>(p.cb_next), static_cast<rt::Control*>(p.cb_last),
                               static_cast<rt::Control*>(p.cb_prior)}) {
            press(c);
            EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
        }
        const QString path = toPdf(p, QStringLiteral("empty.pdf"));
        press(p.cb_print);
        const QStringList pages = officetest::pdfPages(path);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_GE(headingAt(pages[0], 1), 0);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("第1页/共1页")));
    });
}

// A few rows on one page of rows, two pages across: 末页 goes to the second
// page across, 首页 back to the first, and the display says so.
TEST_F(PrintAcross, FirstPageReturnsFromTheLastPageAcross)
{
    rt::dw::DataWindow* list = makeWide(columnsForTwoPages(), 3);
    withPreview(*list, [&](w_preview_base& p) {
        const int n = p.ii_pagecount;
        ASSERT_EQ(n, p.dw_print->view().renderer().pagesAcross());
        ASSERT_GE(n, 2);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(n));
        press(p.cb_last);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("%1/%1").arg(n));
        press(p.cb_first);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(n));
        EXPECT_EQ(p.dw_print->view().pageInView(), 1);
    });
}
