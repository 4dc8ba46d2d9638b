// Every goods report layout and list exports its workbook under the
// headings the grid shows, in grid order, as a spreadsheet program reads
// it back.
#include "goods_reports_db.h"
#include "../../base/export/tests/office_reader.h"

#include "base/export/f_export_excel.h"

namespace {

// Saves a one-row grid of each listed layout as an .xlsx workbook, has LibreOffice turn it into
// CSV and compares the first CSV line with headings written out in the test. A second test looks
// at the HTML table export of one layout, in memory and without an office program. The grids are
// data stores built straight from a layout's name, so no report window is opened and no document
// or ledger row has to be written first.
class GoodsReportWorkbook : public GoodsReportsTest {};

TEST_F(GoodsReportWorkbook, HeaderRowIsTheGridsHeadingsInGridOrder)
{
    struct Case {
        const char* layout;
        QStringList heading;
    };
    // The headings are literals, not read from the grid, so a heading changed in a layout shows up
    // here. Order and repeats count: 备注 stands twice in some layouts, and the last heading of
    // dw_car_boutique_xs_storage_mx_report is blank yet still has to come back as a cell.
    const Case cases[] = {
        {"dw_car_boutique_cg_storage_hz_report",
         {"序号", "货物名称", "规格", "仓库", "单位", "数量", "车牌号", "驾驶员姓名", "装卸费", "仓储费", "运输费",
          "其他费用", "合计金额", "备注", "重量（吨）", "单据编号"}},
        {"dw_car_boutique_cg_storage_mx_report",
         {"序号", "审核", "打印", "单据编号", "自编号", "单据日期", "客户编号", "客户名称", "操作人", "备注",
          "配件名称", "规格", "数量", "单位", "仓库", "重量（吨）", "备注"}},
        {"dw_car_boutique_xs_storage_hz_report",
         {"序号", "货物名称", "规格", "仓库", "单位", "数量", "车牌号", "驾驶员姓名", "装卸费", "仓储费", "运输费",
          "其他费用", "合计金额", "备注", "重量（吨）", "单据编号"}},
        {"dw_car_boutique_xs_storage_mx_report",
         {"序号", "审核", "打印", "单据编号", "自编号", "单据日期", "客户编号", "客户名称", "操作人", "备注",
          "货物名称", "规格", "数量", "单位", "仓库", "重量（吨）", ""}},
        {"dw_car_boutique_cg_return_hz_report",
         {"序号", "单据编号", "配件编码", "配件名称", "规格", "车型", "仓库", "数量", "单价", "单位", "金额", "采购价",
          "备注"}},
        {"dw_car_boutique_cg_return_mx_report",
         {"序号", "审核", "打印", "单据编号", "单据日期", "自编号", "供应商编号", "供应商名称", "付款方式", "业务员",
          "操作人", "备注", "配件编码", "配件名称", "规格", "车型", "仓库", "单位", "数量", "单价", "总计", "采购价"}},
        {"dw_car_boutique_kc_case_search", {"仓库", "客户名称", "货物名称", "数量", "重量"}},
        {"dw_car_boutique_kucun_mingxi",
         {"单据编号", "标志", "备注", "日期", "仓库", "客户名称", "货物名称", "数量", "重量", "批号", "单位", "操作人"}},
        // Lists.
        {"dw_car_boutique_cg_storage_find",
         {"序号", "审核", "打印", "采购单号", "单据日期", "自编号", "供应商编号", "供应商名称", "总费用", "装卸费",
          "仓储费", "运输费", "其他费用", "车牌号", "驾驶员姓名", "操作人", "备注"}},
        {"dw_car_boutique_cg_return_find",
         {"序号", "审核", "打印", "单据编号", "自编号", "单据日期", "供应商编号", "供应商名称", "业务员", "仓库",
          "操作人", "备注"}},
    };
    REQUIRE_READER(!officetest::officeProgram().isEmpty(), "LibreOffice");
    for (const Case& c : cases) {
        const QString layout = QString::fromLatin1(c.layout);
        rt::dw::DataStore grid(layout);
        ASSERT_GT(grid.columnCount(), 0) << c.layout;
        const long row = grid.InsertRow(0);
        // Column 1 is addressed by number, so the same line serves each layout whatever its first
        // column is called.
        grid.SetItem(row, 1, rt::Value(QStringLiteral("CG1")));
        // A line's remark, so that a column under a blank heading is in the
        // sheet's used area and its heading cell is read.
        if (grid.Describe(QStringLiteral("bz.coltype")) != QLatin1String("!"))
            grid.SetItem(row, QStringLiteral("bz"), rt::Value(QStringLiteral("R")));
        const QString book = dir.filePath(layout + QStringLiteral(".xlsx"));
        QString why;
        ASSERT_EQ(base::uf_save_dw_as_excel(grid, book, &why), 1) << c.layout << " " << why.toStdString();
        // The parsing below relies on this filter: cells parted by commas, quoted with double
        // quotes, text in UTF-8.
        const QString csv = officetest::convert(book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                                dir.filePath(QStringLiteral("csv")),
                                                dir.filePath(QStringLiteral("office-profile")));
        ASSERT_FALSE(csv.isEmpty()) << "LibreOffice did not read " << c.layout;
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Trimming takes off the line end but not a closing comma, so a line ending in "重量（吨）,"
        // still splits into that heading and an empty last one.
        const QString first = QString::fromUtf8(f.readLine()).trimmed();
        QStringList heading;
        // A plain split is enough as long as no heading holds a comma itself. Each cell is a copy
        // because remove() changes it.
        for (QString cell : first.split(QLatin1Char(',')))
            heading << cell.remove(QLatin1Char('"'));
        // A mismatch lets the loop go on to the next layout, while a failed ASSERT above ends the
        // whole test.
        EXPECT_EQ(heading, c.heading) << c.layout;
    }
}

TEST_F(GoodsReportWorkbook, HtmlTableHeadsItsColumnsAsTheGridDoes)
{
    rt::dw::DataStore grid(QStringLiteral("dw_car_boutique_cg_storage_mx_report"));
    grid.SetItem(grid.InsertRow(0), 1, rt::Value(QStringLiteral("CG1")));
    QByteArray html;
    ASSERT_EQ(grid.SaveAsBytes(html, rt::dw::SaveAsType::HTMLTable, true, rt::dw::TextEncoding::UTF8), 1);
    const QString page = QString::fromUtf8(html);
    for (const char* heading : {"<th>单据编号</th>", "<th>单据日期</th>", "<th>配件名称</th>", "<th>重量（吨）</th>"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(heading))) << heading;
    // The column's own name must not stand in the heading cell in place of the grid's text.
    EXPECT_FALSE(page.contains(QStringLiteral("<th>yw_code</th>")));
}

} // namespace
