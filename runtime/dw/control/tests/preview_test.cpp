// Print preview on the control (pages, rulers, zoom, paging) and printing
// to PDF through the control.
#include "demo_window.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace dwtest;

namespace {

// Runs one grouped report through the print preview and through the routes to PDF, judging it by
// what the control draws and by the bytes of the files it writes. Each test places its own control
// with report(), steers it with Modify property strings, and reads the current page back through
// Describe or through the drawn items. Settings stay on the control between steps, so the order
// inside a test matters: the page range and copies set halfway through the PDF test still hold for
// the prints after it.
class PreviewTest : public DwTest {
protected:
    DataWindow* report() { return place(groupedSyntax(), groupedRows(), 3000, 2400); }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Counts pages by scanning the raw PDF bytes for page objects, without a PDF parser. A file
    // with one page tree and three pages holds the key four times, and the tree's entry is left
    // out, which gives 3.
    static int pdfPages(const QByteArray& pdf)
    {
        int n = 0;
        qsizetype at = 0;
        const QByteArray key("/Type /Page");
        while ((at = pdf.indexOf(key, at)) >= 0) {
            at += key.size();
            // The position has already moved past the key, so this looks at the character after
            // it: an 's' means "/Type /Pages", the page tree and not a page. The size test comes
            // first because the key may be the last thing in the data.
            if (at >= pdf.size() || pdf[at] != 's')
                ++n;
        }
        return n;
    }
};

} // namespace

TEST_F(PreviewTest, AGroupedReportPreviewsOnThreePagesWithItsHeaderOnEach)
{
    DataWindow* dw = report();
    int scrolled = 0;
    dw->on(QStringLiteral("scrollvertical"), [&scrolled] { ++scrolled; });
    EXPECT_EQ(dw->Modify(QStringLiteral("datawindow.print.preview=yes datawindow.print.preview.rulers=yes")), QString());
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('pagecount()',1)")), QStringLiteral("3"));
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("1"));
    EXPECT_EQ(dw->editor(), nullptr); // nothing is edited in the preview

    const QImage img = dw->grabImage();
    EXPECT_EQ(rgbAt(img, 5, 5), rgb(240, 240, 240));          // the rulers
    // The items are fetched anew on each pass because they describe the page in view. The step is
    // taken after pages 1 and 2 only, so the loop ends on page 3 with exactly two scroll events
    // counted.
    for (int page = 1; page <= 3; ++page) {
        const QStringList texts = textsOf(dw->view().items());
        EXPECT_TRUE(texts.contains(QStringLiteral("库存汇总表"))) << "page " << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("第%1页/共3页").arg(page))) << "page " << page;
        if (page < 3)
            dw->ScrollNextPage();
    }
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("3"));
    EXPECT_TRUE(textsOf(dw->view().items()).contains(QStringLiteral("G009")));
    EXPECT_EQ(scrolled, 2);
    // On the last page the next page changes nothing.
    dw->ScrollNextPage();
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("3"));
    // The count staying at 2 shows that a step which moves nothing raises no event either.
    EXPECT_EQ(scrolled, 2);
    // First and last page by row, as the preview's buttons ask.
    dw->ScrollToRow(0);
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("1"));
    // A row far past the end is accepted as a request for the last page.
    dw->ScrollToRow(9999999);
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("3"));

    // The vertical scroll bar runs through the pages.
    auto* area = qobject_cast<QAbstractScrollArea*>(dw->widget());
    dw->grabImage();
    // A Qt scroll bar clamps its value to its range, so 0 reaches the first position even when the
    // minimum is higher.
    area->verticalScrollBar()->setValue(0);
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("1"));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_EQ(dw->Describe(QStringLiteral("evaluate('page()',1)")), QStringLiteral("3"));

    // Zoom and rulers off; back to the rows on the screen.
    EXPECT_EQ(dw->Modify(QStringLiteral("datawindow.print.preview.zoom=50 datawindow.print.preview.rulers=no")), QString());
    EXPECT_NE(rgbAt(dw->grabImage(), 5, 5), rgb(240, 240, 240));
    EXPECT_EQ(dw->Modify(QStringLiteral("datawindow.print.preview=no")), QString());
    EXPECT_TRUE(textsOf(dw->view().items()).contains(QStringLiteral("G007")));
}

TEST_F(PreviewTest, PrintingToPdfGivesThePagesWithTheFirstAndLastRows)
{
    QTemporaryDir dir;
    DataWindow* dw = report();
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_EQ(dw->Modify(QStringLiteral("datawindow.print.filename='%1'").arg(file)), QString());
    ASSERT_EQ(dw->Print(), 1);
    const QByteArray pdf = read(file);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(pdf), 3);
    const std::vector<QString> pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("G001"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("库存汇总表")));
    // G009 is expected on the last page only, so its absence here shows that the rows are divided
    // between the pages and not repeated.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("G009")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("G009"))) << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("库存汇总表")));

    // The print settings of the preview: a page range and copies.
    EXPECT_EQ(dw->Modify(QStringLiteral(" datawindow.print.page.range = '2-3' datawindow.print.copies=2")), QString());
    ASSERT_EQ(dw->Print(), 1);
    // The second print goes to the same file name, so a count of 2 also shows that the earlier
    // three pages were replaced.
    EXPECT_EQ(pdfPages(read(file)), 2); // a PDF file holds each page once

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    // The printer passed in brings its own output file, while the range and the copies still come
    // from the control: two pages times two copies make four.
    ASSERT_EQ(dw->Print(printer), 1);
    EXPECT_EQ(pdfPages(read(printed)), 4);   // pages 2 and 3, twice

    // SaveAs PDF writes every page.
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    ASSERT_EQ(dw->SaveAs(saved, SaveAsType::PDF), 1);
    const std::vector<QString> all = pdfPageTexts(read(saved));
    // The range '2-3' and the two copies are still set on the control, yet the saved file must
    // hold three pages, once each.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[1].contains(QStringLiteral("G004")));
}
