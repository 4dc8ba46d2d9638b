// A real spreadsheet program opens the exported workbook: LibreOffice turns
// it into CSV and PDF, and what it reads is what the grid showed.
#include "export_fixture.h"
#include "office_reader.h"

#include "base/export/f_export_excel.h"

using namespace exporttest;
using namespace officetest;

namespace {

// The rows of a CSV text (",", fields in double quotes may hold commas,
// doubled quotes and line breaks).
std::vector<QStringList> parseCsv(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

class LibreOffice : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        profile = path(QStringLiteral("office-profile"));
    }
    QString profile;
};

TEST_F(LibreOffice, ReadsTheWorkbookAsTheGridShowedIt)
{
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    auto grid = makeGrid();
    const QString book = path(QStringLiteral("cars.xlsx"));
    answerFileDialog(book);
    ASSERT_EQ(base::f_export_excel(*grid), 1);

    const QString csvFile = convert(book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path(), profile);
    ASSERT_FALSE(csvFile.isEmpty()) << "LibreOffice did not read the workbook";
    const QString csv = QString::fromUtf8(readAll(csvFile));
    const std::vector<QStringList> rows = parseCsv(csv);
    // The header, then the two rows the filter leaves, nothing else.
    ASSERT_EQ(rows.size(), 3u) << csv.toStdString();
    EXPECT_EQ(rows[0].mid(0, 8), expectedHeader());

    struct Expect {
        const char* id;
        const char* cp;
        const char* selfno; // a character column: leading zeros kept
        const char* zt;     // the code table's display value
        const char* unit;   // the drop-down's display value
        const char* label;
        const char* date;
    };
    const Expect want[] = {
        {"1", "鄂A10001", "007", "可用", "第一车队", "鄂A10001/1", "2024-03-01"},
        {"3", "鄂B20003", "0123", "停运", "第二车队", "鄂B20003/2", ""},
    };
    for (int i = 0; i < 2; ++i) {
        const QStringList& r = rows[size_t(i) + 1];
        ASSERT_GE(r.size(), 8) << csv.toStdString();
        const Expect& e = want[i];
        EXPECT_EQ(r[0], QString::fromUtf8(e.id));
        EXPECT_EQ(r[1], QString::fromUtf8(e.cp));
        EXPECT_EQ(r[2], QString::fromUtf8(e.selfno));
        EXPECT_EQ(r[3], QString::fromUtf8(e.zt));
        EXPECT_EQ(r[4], QString::fromUtf8(e.unit));
        EXPECT_EQ(r[6], QString::fromUtf8(e.label));
        EXPECT_EQ(r[7].left(10), QString::fromUtf8(e.date)) << csv.toStdString();
        // The grid's own value of the row, as the reader shows it.
        const long gridRow = i + 1;
        EXPECT_EQ(r[1], grid->GetItemString(gridRow, QStringLiteral("cp")));
    }
    // Money keeps its cents: the reader's number is the grid's amount.
    bool ok = false;
    EXPECT_DOUBLE_EQ(QString(rows[1][5]).remove(QLatin1Char(',')).toDouble(&ok), 1234.5) << rows[1][5].toStdString();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(rows[2][5].isEmpty()) << "an empty amount stays empty";
    // Both as the grid shows them: the money with its two places, the date
    // without the time its format does not show.
    EXPECT_EQ(rows[1][5], QStringLiteral("1,234.50"));
    EXPECT_EQ(rows[1][7], QStringLiteral("2024-03-01"));

    // The same workbook as pages: the reader lays out the Chinese texts.
    REQUIRE_READER(!popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString pdf = convert(book, QStringLiteral("pdf"), dir.path(), profile);
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : expectedHeader() + QStringList{"鄂A10001", "第一车队", "鄂B20003", "第二车队", "停运"})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("鄂A10002")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("内部备注")));
}

TEST_F(LibreOffice, ReadsAWorkbookOfManyRowsInGridOrder)
{
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    auto grid = makeGrid(300);
    grid->SetSort(QStringLiteral("id D"));
    grid->Sort();
    const QString book = path(QStringLiteral("许多车辆.xlsx"));
    ASSERT_EQ(base::uf_save_dw_as_excel(*grid, book), 1);
    const QString csvFile = convert(book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path(), profile);
    ASSERT_FALSE(csvFile.isEmpty());
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(readAll(csvFile)));
    ASSERT_EQ(long(rows.size()), grid->RowCount() + 1);
    for (long r = 1; r <= grid->RowCount(); ++r) {
        ASSERT_GE(rows[size_t(r)].size(), 3);
        EXPECT_EQ(rows[size_t(r)][0], grid->GetItemString(r, QStringLiteral("id"))) << r;
        EXPECT_EQ(rows[size_t(r)][1], grid->GetItemString(r, QStringLiteral("cp"))) << r;
        EXPECT_EQ(rows[size_t(r)][2], grid->GetItemString(r, QStringLiteral("selfno"))) << r;
    }
}

} // namespace
