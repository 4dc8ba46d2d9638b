// A real word processor lays out the exported documents: LibreOffice turns
// them into PDF pages, and the pages hold what the grid showed, page by page.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include "base/word/nvo_dwtoword.h"

using namespace exporttest;
using namespace wordtest;
using namespace officetest;

namespace {

// Each test here sends an exported document through LibreOffice to a PDF and reads the text of its
// pages back, so the expectations rest on a second program's layout and not on the exporter's own
// records alone. The profile path lies with the test's other files and is handed to every
// conversion.
class WordInOffice : public ExportTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; path() is called on it right after.
        ExportTest::SetUp();
        profile = path(QStringLiteral("office-profile"));
    }
    // The lines of a page, blanks run together.
    static QStringList lines(const QString& page)
    {
        // Empty lines are dropped, so a comparison sees the order of the printed lines but not the
        // gaps between them.
        QStringList out;
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                out << readLine(l);
        return out;
    }
    QString profile;
};

TEST_F(WordInOffice, TheGridReadsBackLineByLineInScreenOrderInItsFormats)
{
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    REQUIRE_READER(officeHasWriter(), "LibreOffice's word processor");
    REQUIRE_READER(!popplerTool("pdftotext").isEmpty(), "pdftotext");
    auto grid = makeFormatsGrid();
    const QString file = path(QStringLiteral("车辆.docx"));
    // The dialog's answer has to be in place before the export starts, because the export call
    // itself is given no file name.
    answerFileDialog(file);
    ASSERT_EQ(base::f_export_word(*grid), 1);
    const QString pdf = convert(file, QStringLiteral("pdf"), dir.path(), profile);
    ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice did not read the document";
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The boxes stand where the grid prints them: the headings on one line,
    // each row on the line below, its cells in screen order and each in the
    // grid's format (money with two places, dates without a time, the time
    // of day alone).
    QStringList want{formatHeader().join(QLatin1Char(' '))};
    for (const QStringList& row : formatCells())
        want << row.join(QLatin1Char(' '));
    // Whole lists are compared, so a missing, extra or swapped line fails as surely as a wrong
    // cell.
    EXPECT_EQ(lines(pages[0]), want) << pages[0].toStdString();
}

// Two paginations are compared: the page number the export stored in each shape and the page on
// which LibreOffice really prints that row.
TEST_F(WordInOffice, ALongLayoutBreaksIntoThePagesTheExportMade)
{
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    REQUIRE_READER(officeHasWriter(), "LibreOffice's word processor");
    REQUIRE_READER(!popplerTool("pdftotext").isEmpty(), "pdftotext");
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                              "release 9;\n"
                              "datawindow(units=1 processing=0 print.margin.top=20 print.margin.left=30 "
                              "print.margin.bottom=20 print.margin.right=30 )\n"
                              "header(height=40 )\nsummary(height=30 )\nfooter(height=0 )\ndetail(height=30 )\n"
                              "table(column=(type=char(20) name=cp dbname=\"cp\" ) "
                              "column=(type=decimal(2) name=je dbname=\"je\" ) )\n"
                              "text(band=header text=\"车辆清单\" x=\"10\" y=\"5\" height=\"20\" width=\"200\" name=t_title )\n"
                              "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"200\" name=cp )\n"
                              "column(band=detail id=2 x=\"240\" y=\"4\" height=\"22\" width=\"120\" format=\"0.00\" name=je )\n"
                              "text(band=summary text=\"合计\" x=\"10\" y=\"2\" height=\"20\" width=\"100\" name=t_sum )\n"
                              "compute(band=summary expression=\"sum(je for all)\" x=\"240\" y=\"2\" height=\"20\" "
                              "width=\"120\" format=\"0.00\" name=c_sum )\n"))
                    .isEmpty());
    // Row number and amount go together, so order and pairing can both be read from the printed
    // text: row 7 prints 鄂A10007 and 7.25. At 30 pixels a row, the 80 rows need 2400 pixels.
    for (int i = 1; i <= 80; ++i) {
        const long r = ds.InsertRow(0);
        ds.SetItem(r, "cp", rt::Value(QStringLiteral("鄂A%1").arg(10000 + i)));
        ds.SetItem(r, "je", rt::Value(rt::Decimal::parse(QStringLiteral("%1.25").arg(i)).value()));
    }
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    const int expectedPages = doc->pageCount();
    // With a single page there would be no break to compare.
    ASSERT_GE(expectedPages, 2);
    // Which page the export put each row on.
    std::map<QString, int> pageOfRow;
    // The row texts are unique, so no entry of the map overwrites another.
    for (const auto& s : doc->shapes())
        if (s.text.startsWith(QStringLiteral("鄂A")))
            pageOfRow[s.text] = s.page;
    const QString file = path(QStringLiteral("long.docx"));
    ASSERT_TRUE(doc->saveAs(file));

    const QString pdf = convert(file, QStringLiteral("pdf"), dir.path(), profile);
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), expectedPages) << "the reader breaks the pages where the export did";
    // The count runs on across the pages and is not reset, so a row lost or repeated at a page
    // break shifts the expectation and fails.
    int next = 1;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList l = lines(pages[p]);
        ASSERT_FALSE(l.isEmpty()) << "page " << p + 1;
        EXPECT_EQ(l.first(), QStringLiteral("车辆清单")) << "the header heads page " << p + 1;
        for (const QString& line : l) {
            if (!line.startsWith(QStringLiteral("鄂A")))
                continue;
            const QString cp = QStringLiteral("鄂A%1").arg(10000 + next);
            EXPECT_EQ(line, cp + QStringLiteral(" %1.25").arg(next)) << "rows in order, money with its cents";
            // A row without a shape gets a fresh entry of 0 from the map, which cannot equal a
            // page number counted from 1.
            EXPECT_EQ(pageOfRow[cp], p + 1) << cp.toStdString();
            ++next;
        }
        // Both directions are checked: the summary must be on the last page and absent from the
        // ones before it.
        EXPECT_EQ(pages[p].contains(QStringLiteral("合计")), p == pages.size() - 1) << "page " << p + 1;
    }
    EXPECT_EQ(next, 81) << "every row once";
    // The totals line: 1.25 + 2.25 + ... + 80.25.
    const QStringList last = lines(pages.last());
    // The number is whatever follows the first blank of the totals line. The whole parts add up to
    // 80 * 81 / 2 = 3240 and the cents to 80 * 0.25 = 20, which makes 3260. Text that is no number
    // would convert to 0 and fail.
    const auto sum = std::find_if(last.begin(), last.end(), [](const QString& l) { return l.startsWith(QStringLiteral("合计")); });
    ASSERT_NE(sum, last.end()) << pages.last().toStdString();
    EXPECT_DOUBLE_EQ(sum->section(QLatin1Char(' '), 1).toDouble(), 3260.0) << sum->toStdString();
}

} // namespace
