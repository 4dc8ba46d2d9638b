// f_export_excel, f_export_excel_child and f_get_excel_colname: what lands
// in the workbook, and what happens around the save.
#include "export_fixture.h"
#include "xlsx_reader.h"

#include "base/export/f_export_excel.h"

using namespace exporttest;

namespace {

const QString kTip = QStringLiteral("提示");

TEST(ExcelColumnLetters, TableOfNumbers)
{
    const std::pair<int, const char*> cases[] = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {676, "YZ"}, {0, "A"}, {-3, "A"}, {677, "A"},
    };
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(base::f_get_excel_colname(n), QString::fromLatin1(letters)) << n;
    EXPECT_TRUE(base::f_get_excel_colname(std::nullopt).isNull());
}

class ExcelExport : public ExportTest {};

TEST_F(ExcelExport, SheetHoldsWhatTheGridShowsInScreenOrder)
{
    auto grid = makeGrid();
    answerFileDialog(path(QStringLiteral("车辆.xlsx")));
    EXPECT_EQ(base::f_export_excel(*grid), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("选择文件"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << messages().join(QLatin1Char('\n')).toStdString();

    const xlsx::Book b = xlsx::read(path(QStringLiteral("车辆.xlsx")));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.row(1, 9), expectedHeader() << QString());
    // Row 2 of the grid is filtered out; memo (hidden), the detail text, the
    // summary field and "asd" are not exported.
    EXPECT_EQ(b.row(2, 7), QStringList({"1", "鄂A10001", "007", "可用", "第一车队", "1234.5", "鄂A10001/1"}));
    EXPECT_EQ(b.row(3, 7), QStringList({"3", "鄂B20003", "0123", "停运", "第二车队", "", "鄂B20003/2"}));
    EXPECT_EQ(b.maxRow, 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(b.has(QStringLiteral("I%1").arg(r))) << r;
    // Character columns are text; numbers are numbers.
    EXPECT_TRUE(b.isText("C2"));
    EXPECT_EQ(b.style("C2").numFmt, QStringLiteral("@"));
    EXPECT_TRUE(b.isText("B3"));
    EXPECT_FALSE(b.isText("A2"));
    EXPECT_FALSE(b.isText("F2"));
    EXPECT_NE(b.style("F2").numFmt, QStringLiteral("@"));
    // The date arrives as a date, shown as the grid shows it (no time);
    // the money with its two places.
    EXPECT_FALSE(b.isText("H2"));
    EXPECT_NEAR(b.text("H2").toDouble(), 45352.0 + 8.5 / 24, 1e-6);
    EXPECT_EQ(b.style("H2").numFmt, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(b.style("F2").numFmt, QStringLiteral("#,##0.00"));
    // Every formatted cell: centred, bordered, 9 pt 宋体 (the empty ones too).
    for (const char* ref : {"A1", "H1", "A2", "C2", "F3", "H3"}) {
        const xlsx::Style s = b.style(QString::fromLatin1(ref));
        EXPECT_EQ(s.fontName, QStringLiteral("宋体")) << ref;
        EXPECT_EQ(s.fontSize, 9) << ref;
        EXPECT_TRUE(s.border) << ref;
        EXPECT_EQ(s.horizontal, QStringLiteral("center")) << ref;
    }
    // Widths: object width / 35 (金额 is 350 wide: 10).
    EXPECT_NEAR(b.widths.value(6), 10.0, 0.75);
    EXPECT_NEAR(b.widths.value(1), 100 / 35.0, 0.75);
}

TEST_F(ExcelExport, OutcomeOfTheSave)
{
    auto grid = makeGrid();
    const QString target = path(QStringLiteral("车辆.xlsx"));

    // Cancelled dialog: nothing saved, and said so.
    EXPECT_EQ(base::f_export_excel(*grid), 0);
    EXPECT_EQ(messages(), QStringList({kTip + "|文件没保存!"}));
    EXPECT_FALSE(QFileInfo::exists(target));

    // An existing file, answer No: the old file stays, no message.
    writeAll(target, "old");
    rt::testing::clearMessages();
    answerFileDialog(target);
    rt::testing::answerNextMessageBox(2);
    EXPECT_EQ(base::f_export_excel(*grid), 0);
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    const auto q = rt::testing::shownMessages()[0];
    EXPECT_EQ(q.text, QStringLiteral("保存文件已存在，是否覆盖存在文件!"));
    EXPECT_EQ(q.icon, rt::Icon::Question);
    EXPECT_EQ(q.buttons, rt::Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(readAll(target), QByteArray("old"));

    // Yes: replaced by the new workbook.
    rt::testing::clearMessages();
    answerFileDialog(target);
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(base::f_export_excel(*grid), 1);
    EXPECT_EQ(messages(), QStringList({kTip + "|保存文件已存在，是否覆盖存在文件!"}));
    EXPECT_TRUE(xlsx::read(target).ok);

    // A name given with the old extension is saved as .xlsx.
    answerFileDialog(path(QStringLiteral("旧格式.XLS")));
    EXPECT_EQ(base::f_export_excel(*grid), 1);
    EXPECT_TRUE(xlsx::read(path(QStringLiteral("旧格式.xlsx"))).ok);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("旧格式.XLS"))));
    EXPECT_EQ(files().filter(QStringLiteral(".kivu-")), QStringList());
}

TEST_F(ExcelExport, EmptyGridGivesTheFormattedHeaderOnly)
{
    auto grid = makeGrid(0);
    answerFileDialog(path(QStringLiteral("空.xlsx")));
    EXPECT_EQ(base::f_export_excel(*grid), 1);
    const xlsx::Book b = xlsx::read(path(QStringLiteral("空.xlsx")));
    EXPECT_EQ(b.maxRow, 1);
    EXPECT_EQ(b.row(1, 8), expectedHeader());
    EXPECT_TRUE(b.style("H1").border);
}

TEST_F(ExcelExport, ChildReportsStackWithTwoEmptyRowsBetween)
{
    auto first = makeGrid(3);    // 2 rows shown
    auto second = makeGrid(6);   // 5 rows shown
    // The second block shows fewer columns: its last three are hidden.
    for (const char* col : {"je", "c_label", "rq"})
        second->Modify(QString::fromLatin1(col) + QStringLiteral(".visible=0"));
    const std::vector<rt::dw::DataStore*> children{first.get(), second.get()};
    answerFileDialog(path(QStringLiteral("组合.xlsx")));
    EXPECT_EQ(base::f_export_excel_child(children), 1);

    const xlsx::Book b = xlsx::read(path(QStringLiteral("组合.xlsx")));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.row(1, 8), expectedHeader());
    EXPECT_EQ(b.text("B3"), QStringLiteral("鄂B20003"));
    // Header of block 2 three rows below block 1's last row (3): row 6.
    EXPECT_FALSE(b.has("A4"));
    EXPECT_FALSE(b.has("A5"));
    EXPECT_EQ(b.row(6, 5), expectedHeader().mid(0, 5));
    EXPECT_EQ(b.text("B7"), QStringLiteral("鄂A10001"));
    EXPECT_EQ(b.text("A11"), QStringLiteral("6"));
    EXPECT_EQ(b.maxRow, 11);
    // Block 2's rows are formatted to column E only; no column has a width.
    EXPECT_TRUE(b.style("E7").border);
    EXPECT_FALSE(b.has("F7"));
    EXPECT_TRUE(b.widths.isEmpty());

    // An empty list still asks for the file and saves an empty sheet.
    answerFileDialog(path(QStringLiteral("空白.xlsx")));
    EXPECT_EQ(base::f_export_excel_child(std::vector<rt::dw::DataStore*>{}), 1);
    EXPECT_TRUE(xlsx::read(path(QStringLiteral("空白.xlsx"))).ok);
}

TEST_F(ExcelExport, WorkbookWriterOfTheDialog)
{
    auto grid = makeGrid();
    const QString target = path(QStringLiteral("写入.xlsx"));
    QString why;
    EXPECT_EQ(base::uf_save_dw_as_excel(*grid, target, &why), 1) << why.toStdString();
    const xlsx::Book b = xlsx::read(target);
    EXPECT_EQ(b.row(2, 4), QStringList({"1", "鄂A10001", "007", "可用"}));
    // No folder to write in: -1 with a reason, nothing shown (the dialog
    // reports it).
    EXPECT_EQ(base::uf_save_dw_as_excel(*grid, path(QStringLiteral("无/此/目录.xlsx")), &why), -1);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(ExcelExport, CellTooLongForTheSheetIsRefusedAndSaysWhy)
{
    auto grid = makeGrid();
    grid->SetItem(1, "cp", rt::Value(QString(40000, QLatin1Char('x'))));
    const QString target = path(QStringLiteral("长.xlsx"));
    writeAll(target, "old");
    EXPECT_EQ(base::f_export_excel(*grid), -1);
    EXPECT_TRUE(asked.empty()); // no file is asked for a workbook that cannot be made
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("文件没保存!\r\n")));
    EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("32767")));
    EXPECT_EQ(readAll(target), QByteArray("old"));
}

} // namespace
