// The printed goods notes and the issue report's detail layout as their
// objects place them: the issue note ruled between every field of its head
// as well as in its goods table, the weight headed in tons on both notes,
// and the detail report's last heading left blank.
#include "../../base/export/tests/office_reader.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "ruled_cells.h"
#include "sheet_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString layout(const char* name)
{
    QFile f(QStringLiteral(":/goods/dw/%1.dw").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The texts, columns and computed fields one band prints, in the order
// the layout holds them: object index and name.
std::vector<std::pair<int, QString>> printedIn(const rt::dw::Definition& def, const QString& band)
{
    std::vector<std::pair<int, QString>> out;
    for (int k = 0; k < def.objectCount(); ++k) {
        const rt::dw::ObjectDef o = def.objectDef(k);
        if (o.band == band && testsupport::printed(o))
            out.push_back({k, o.name});
    }
    return out;
}

} // namespace

TEST(GoodsSheets, EveryFieldOfTheIssueNotesHeadStandsInARuledCell)
{
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.Create(layout("dw_car_boutique_xs_storage_print")), QString());
    const rt::dw::Definition& def = *ds.definition();
    int fields = 0;
    for (const auto& [k, name] : printedIn(def, QStringLiteral("header"))) {
        // The company line and the title stand above the form.
        if (name == QLatin1String("company") || name == QLatin1String("title_t"))
            continue;
        EXPECT_EQ(testsupport::cellProblem(def, k), "") << name.toStdString();
        ++fields;
    }
    // 单号 … 合计费用 with their values, the remark, and the goods table's headings.
    EXPECT_EQ(fields, 12 * 2 + 2 + 8);
}

// Both notes' goods lines: each value in a ruled cell of its own, closed
// at the top by the rule under the goods table's heading row.
TEST(GoodsSheets, EveryValueOfTheNotesGoodsLinesStandsInARuledCell)
{
    // The receipt and issue notes: 序号, 货物名称, 批号, 计量单位, 重量, 数量,
    // 仓库, 备注; the return note: 序号, 配件编码, 配件名称, 规格, 车型, 单位,
    // 数量, 单价, 金额.
    const std::pair<const char*, int> notes[] = {
        {"dw_car_boutique_cg_storage_print", 8}, {"dw_car_boutique_xs_storage_print", 8},
        {"dw_car_boutique_cg_return_print", 9}};
    for (const auto& [name, expected] : notes) {
        SCOPED_TRACE(name);
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(name)), QString());
        const rt::dw::Definition& def = *ds.definition();
        int values = 0;
        for (const auto& [k, object] : printedIn(def, QStringLiteral("detail"))) {
            EXPECT_EQ(testsupport::cellProblem(def, k), "") << object.toStdString();
            ++values;
        }
        EXPECT_EQ(values, expected);
    }
}

TEST(GoodsSheets, BothNotesHeadTheWeightInTonsAndTheDetailReportsLastHeadingIsBlank)
{
    for (const char* name : {"dw_car_boutique_cg_storage_print", "dw_car_boutique_xs_storage_print"}) {
        SCOPED_TRACE(name);
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(name)), QString());
        QStringList headings;
        const rt::dw::Definition& def = *ds.definition();
        for (const auto& [k, name] : printedIn(def, QStringLiteral("header")))
            if (def.objectDef(k).y >= 494)
                headings << ds.Describe(name + QStringLiteral(".text"));
        EXPECT_EQ(headings, (QStringList{QStringLiteral("序号"), QStringLiteral("货物名称"), QStringLiteral("批号"),
                                         QStringLiteral("计量单位"), QStringLiteral("重量（吨）"), QStringLiteral("数量"),
                                         QStringLiteral("仓库"), QStringLiteral("备注")}));
    }
    rt::dw::DataStore mx;
    ASSERT_EQ(mx.Create(layout("dw_car_boutique_xs_storage_mx_report")), QString());
    EXPECT_EQ(mx.Describe(QStringLiteral("t_3.text")), QStringLiteral("重量（吨）"));
    EXPECT_EQ(mx.Describe(QStringLiteral("t_4.text")), QString());
    EXPECT_EQ(mx.Describe(QStringLiteral("t_4.x")), mx.Describe(QStringLiteral("bz.x")));
}

// The return note's goods table is ruled as the receipt's: each heading
// stands in a cell closed by rules, between the columns as well.
TEST(GoodsSheets, TheReturnNotesGoodsHeadingsStandInRuledCells)
{
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.Create(layout("dw_car_boutique_cg_return_print")), QString());
    const rt::dw::Definition& def = *ds.definition();
    QStringList headings;
    for (const auto& [k, name] : printedIn(def, QStringLiteral("header"))) {
        if (def.objectDef(k).y < 484)
            continue;
        headings << ds.Describe(name + QStringLiteral(".text"));
        EXPECT_EQ(testsupport::cellProblem(def, k), "") << ds.Describe(name + QStringLiteral(".text")).toStdString();
    }
    EXPECT_EQ(headings.join(QLatin1Char(' ')), QStringLiteral("序号 配件编码 配件名称 规格 车型 单位 数量 单价 金额"));
}

// The receipt, issue and return notes print the document's remark whole,
// its lines one under the other, above the goods table: at two lines and
// at the most the document takes.
TEST(GoodsSheets, ANotesRemarkPrintsWholeItsLinesOneUnderTheOther)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString first = QStringLiteral("第一行：卸货时轻放"), second = QStringLiteral("第二行：月底统一结算");
    const QString longest = QStringLiteral("本批货物到库后由仓库当面清点数量并检查包装，破损的另行登记，").repeated(4).left(100);
    const std::pair<const char*, const char*> notes[] = {
        {"dw_car_boutique_cg_storage_print", "kivu_boutique_storage_main"},
        {"dw_car_boutique_xs_storage_print", "kivu_boutique_storage_main_xs"},
        {"dw_car_boutique_cg_return_print", "kivu_boutique_return_main"},
    };
    QTemporaryDir dir;
    for (const auto& [name, main] : notes) {
        for (const QString& remark : {first + QLatin1Char('\n') + second, longest}) {
            SCOPED_TRACE(std::string(name) + " " + remark.toStdString());
            rt::dw::DataStore ds;
            ASSERT_EQ(ds.Create(layout(name)), QString());
            ASSERT_EQ(ds.InsertRow(0), 1);
            ASSERT_TRUE(testsupport::setTyped(ds, 1, QLatin1String(main) + QStringLiteral("_memo"), remark));
            ASSERT_TRUE(testsupport::setTyped(ds, 1, QLatin1String(main) + QStringLiteral("_yw_code"), QStringLiteral("TH2701020001")));
            rt::dw::Renderer r(ds);
            const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
            ASSERT_EQ(r.writePdf(pdf), 1);
            const QString page = officetest::pdfPages(pdf).value(0);
            EXPECT_EQ(testsupport::remarkProblem(page, remark, QStringLiteral("序号")), "") << page.toStdString();
        }
    }
}

// The detail reports print on white paper, from edge to edge, and their
// title stands whole on the first sheet.
TEST(GoodsSheets, DetailReportsPrintOnWhitePaperWithTheirTitleOnTheFirstSheet)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const std::pair<const char*, const char*> reports[] = {
        {"dw_car_boutique_cg_storage_mx_report", "采购入库明细报表"},
        {"dw_car_boutique_cg_return_mx_report", "精品采购退货明细报表"},
        {"dw_car_boutique_xs_storage_mx_report", "出库明细报表"},
    };
    QTemporaryDir dir;
    for (const auto& [name, title] : reports) {
        SCOPED_TRACE(name);
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(name)), QString());
        ASSERT_EQ(ds.InsertRow(0), 1);
        ASSERT_TRUE(testsupport::setTyped(ds, 1, QStringLiteral("yw_code"), QStringLiteral("CG2701020001")));
        rt::dw::Renderer r(ds);
        const QImage sheet = r.renderPage(1, 0.5);
        ASSERT_FALSE(sheet.isNull());
        for (const QPoint at : {QPoint(2, 2), QPoint(sheet.width() / 2, sheet.height() - 3)})
            EXPECT_EQ(QColor(sheet.pixel(at)), QColor(Qt::white)) << at.x() << "," << at.y();
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(r.writePdf(pdf), 1);
        const QStringList pages = officetest::pdfPages(pdf);
        ASSERT_GT(pages.size(), 1) << "the report is one sheet wide";
        EXPECT_GE(testsupport::lineHolding(pages[0], QString::fromUtf8(title)), 0) << pages[0].toStdString();
    }
}

// The summary reports, the movement list and the stock query print on white
// paper too: only their headings carry a colour, none floods the sheet.
TEST(GoodsSheets, EveryReportPrintsOnWhitePaper)
{
    const char* const reports[] = {
        "dw_car_boutique_cg_storage_hz_report", "dw_car_boutique_cg_return_hz_report",
        "dw_car_boutique_xs_storage_hz_report", "dw_car_boutique_kucun_mingxi",
        "dw_car_boutique_kc_case_search",
    };
    for (const char* name : reports) {
        SCOPED_TRACE(name);
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(name)), QString());
        ASSERT_EQ(ds.InsertRow(0), 1);
        rt::dw::Renderer r(ds);
        const QImage sheet = r.renderPage(1, 0.5);
        ASSERT_FALSE(sheet.isNull());
        for (const QPoint at : {QPoint(2, 2), QPoint(sheet.width() / 2, sheet.height() - 3),
                                QPoint(sheet.width() - 3, sheet.height() / 2)})
            EXPECT_EQ(QColor(sheet.pixel(at)), QColor(Qt::white)) << at.x() << "," << at.y();
    }
}

// Every heading of a weight, on the grids the clerk types the goods lines
// into, on the reports and on the printed notes, reads 重量（吨）: the
// heading standing over the weight column, nearest above its line.
TEST(GoodsSheets, EveryWeightIsHeadedInTonsOnScreenAsOnPaper)
{
    QStringList headed;
    for (const QString& file : QDir(QStringLiteral(":/goods/dw")).entryList({QStringLiteral("*.dw")})) {
        SCOPED_TRACE(file.toStdString());
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(file.chopped(3).toUtf8().constData())), QString());
        const rt::dw::Definition& def = *ds.definition();
        for (int k = 0; k < def.objectCount(); ++k) {
            const rt::dw::ObjectDef& v = def.objectDef(k);
            if (v.type != rt::dw::ObjectType::Column || v.band != QLatin1String("detail") || v.columnIndex < 0 ||
                !def.columnDefs()[std::size_t(v.columnIndex)].dbName.endsWith(QLatin1String(".by_4")))
                continue;
            const int middle = v.x + v.width / 2;
            int heading = -1;
            for (const auto& [h, name] : printedIn(def, QStringLiteral("header"))) {
                const rt::dw::ObjectDef& t = def.objectDef(h);
                if (t.type == rt::dw::ObjectType::Text && t.x <= middle && t.x + t.width >= middle &&
                    (heading < 0 || t.y > def.objectDef(heading).y))
                    heading = h;
            }
            ASSERT_GE(heading, 0) << v.name.toStdString() << " has no heading";
            EXPECT_EQ(ds.Describe(def.objectDef(heading).name + QStringLiteral(".text")), QStringLiteral("重量（吨）"))
                << v.name.toStdString();
            headed << file;
        }
    }
    // The receipt and issue grids, both notes and the four document reports.
    EXPECT_EQ(headed.size(), 8) << headed.join(QLatin1Char(' ')).toStdString();
}
