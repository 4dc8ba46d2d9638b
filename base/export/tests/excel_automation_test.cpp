// The automation layer itself: what a script's calls leave in the workbook.
#include "export_fixture.h"
#include "xlsx_reader.h"

#include "base/export/excel_automation.h"

using namespace base::excel;

namespace {

// Drives the automation objects as a script would, from connecting an Application through adding a
// workbook to setting cells, and checks the outcome. The first two tests look at the cells and
// ranges in memory, while the last saves a workbook and reads it back with the separate xlsx
// reader. A successful connection and addWorkbook come before any cell is addressed.
TEST(ExcelAutomation, ValuesBecomeWhatTheSpreadsheetMakesOfThem)
{
    Application xl;
    EXPECT_EQ(xl.ConnectToNewObject(QStringLiteral("Word.Application")), -2);
    ASSERT_EQ(xl.ConnectToNewObject(QStringLiteral("excel.application")), 0);
    ASSERT_NE(xl.addWorkbook(), nullptr);
    struct Case {
        const char* text;
        bool asText;          // set in a cell formatted "@"
        Cell::Kind kind;
        // Compared only when kind is Number; in the other cases the 0 is a filler.
        double number;
    };
    const Case cases[] = {
        {"007", false, Cell::Kind::Number, 7},
        {"007", true, Cell::Kind::Text, 0},
        {"-12.50", false, Cell::Kind::Number, -12.5},
        {"1e3", false, Cell::Kind::Number, 1000},
        {"12345678901234567890", false, Cell::Kind::Text, 0}, // would lose digits as a number
        {"鄂A10001", false, Cell::Kind::Text, 0},
        {"2024-03-01", false, Cell::Kind::DateTime, 0},
        {"2024/3/1 08:30:00", false, Cell::Kind::DateTime, 0},
        {"2024-02-30", false, Cell::Kind::Text, 0},
        {"", false, Cell::Kind::Empty, 0},
    };
    // Case n lands in row n. The checks after the loop rely on this: rows 7 and 8 are the two
    // valid dates, so a case inserted before them shifts those row numbers.
    int row = 1;
    for (const Case& c : cases) {
        Range cell = xl.cells(row++, 1);
        // The format goes in before the value, which is how the same 007 ends as text in row 2 and
        // as the number 7 in row 1.
        if (c.asText)
            cell.setNumberFormat(QStringLiteral("@"));
        ASSERT_TRUE(cell.setValue(QString::fromUtf8(c.text)));
        ASSERT_NE(cell.cell(), nullptr);
        EXPECT_EQ(cell.cell()->kind, c.kind) << c.text;
        if (c.kind == Cell::Kind::Number) {
            EXPECT_DOUBLE_EQ(cell.cell()->number, c.number) << c.text;
        }
    }
    EXPECT_EQ(xl.cells(7, 1).cell()->dateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(xl.activeWorkbook()->format(xl.cells(8, 1).cell()->format).numberFormat,
              QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

TEST(ExcelAutomation, RangesAndWidths)
{
    Application xl;
    ASSERT_EQ(xl.ConnectToNewObject(QStringLiteral("Excel.Application")), 0);
    xl.addWorkbook();
    // Letters count in base 26 and in either case: AA is 26 + 1 = 27 and ab is 26 + 2 = 28.
    const Range r = xl.range(QStringLiteral("AA10:ab12"));
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.row(), 10);
    EXPECT_EQ(r.column(), 27);
    EXPECT_EQ(r.lastRow(), 12);
    EXPECT_EQ(r.lastColumn(), 28);
    // The last two lie one step outside the sheet: XFE is column 16385 after XFD, 16384, and row
    // 1048577 follows the last row, 1048576.
    for (const char* bad : {"A0", "1A", "A1:", "", "XFE1", "A1048577"})
        EXPECT_FALSE(xl.range(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_TRUE(xl.columns(3).setColumnWidth(10));
    // A refused width must leave the earlier 10 in place, as the next check shows.
    EXPECT_FALSE(xl.columns(3).setColumnWidth(300));
    EXPECT_EQ(xl.activeSheet()->columnWidth(3), 10);
    EXPECT_EQ(columnLetters(16384), QStringLiteral("XFD"));
    EXPECT_EQ(columnNumber(QStringLiteral("XFD")), 16384);
    // Nothing to address once the application has quit.
    xl.quit();
    EXPECT_FALSE(xl.cells(1, 1).isValid());
    EXPECT_EQ(xl.DisconnectObject(), 0);
}

TEST(ExcelAutomation, SaveAsWritesAWorkbookOrSaysWhyNot)
{
    QTemporaryDir dir;
    Application xl;
    ASSERT_EQ(xl.ConnectToNewObject(QStringLiteral("Excel.Application")), 0);
    Workbook* book = xl.addWorkbook();
    xl.cells(1, 1).setValue(QStringLiteral("车牌"));
    xl.cells(2, 1).setNumberFormat(QStringLiteral("@"));
    xl.cells(2, 1).setValue(QStringLiteral("007"));
    xl.cells(2, 2).setValue(QStringLiteral("12.5"));
    // The range takes in B1, which gets no value, so the style checks below prove that formatting
    // alone puts a cell into the file.
    Range all = xl.range(QStringLiteral("A1:B2"));
    all.borders().setLineStyle(xlContinuous);
    all.font().setName(QStringLiteral("宋体"));
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(book->saveAs(path)) << book->lastError().toStdString();
    const xlsx::Book b = xlsx::read(path);
    EXPECT_EQ(b.text("A1"), QStringLiteral("车牌"));
    EXPECT_TRUE(b.isText("A2"));
    EXPECT_EQ(b.text("A2"), QStringLiteral("007"));
    EXPECT_FALSE(b.isText("B2"));
    EXPECT_TRUE(b.style("B1").border); // formatted, though empty
    EXPECT_EQ(b.style("B1").fontName, QStringLiteral("宋体"));

    // The folder does not exist, so the save must fail, and the reason must be readable from the
    // application as well as from the workbook.
    EXPECT_FALSE(book->saveAs(dir.filePath(QStringLiteral("missing/book.xlsx"))));
    EXPECT_FALSE(xl.lastError().isEmpty());
    // One character over the limit is refused when the value is set, before any save.
    EXPECT_FALSE(xl.cells(3, 1).setValue(QString(kMaxCellChars + 1, QLatin1Char('x'))));
}

} // namespace
