// The printed sheets of the vehicle, fuel-up, accident, inspection,
// fuel-card recharge, road-card and owning-unit forms show what their
// layouts place on the paper and leave out what the forms keep beside it:
// read back from the PDF file as a clerk reads it.
#include "../../base/export/tests/office_reader.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "sheet_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct Filled {
    const char* column;
    const char* value;
};

struct Sheet {
    const char* definition;
    std::vector<Filled> filled;
    std::vector<const char*> shown;    // captions and values on the paper
    std::vector<const char*> leftOut;  // captions and values that are not
};

// A store over the print layout `definition` with one row filled so.
std::unique_ptr<rt::dw::DataStore> sheetOf(const char* definition, const std::vector<Filled>& filled)
{
    QFile f(QStringLiteral(":/vehicles/dw/%1.dw").arg(QLatin1String(definition)));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto ds = std::make_unique<rt::dw::DataStore>();
    if (!ds->Create(QString::fromUtf8(f.readAll())).isEmpty() || ds->InsertRow(0) != 1)
        return nullptr;
    for (const Filled& v : filled)
        if (!testsupport::setTyped(*ds, 1, QString::fromUtf8(v.column), QString::fromUtf8(v.value)))
            return nullptr;
    return ds;
}

} // namespace

TEST(PrintSheets, EachSheetPrintsWhatItsLayoutPlacesAndNothingElse)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const Sheet sheets[] = {
        // 车辆信息登记表 of the passenger form: the goods layout's fields and the line.
        {"dw_car_data_print", {{"车牌号码", "鄂A10001"}, {"所属路线", "L01"}},
         {"车辆信息登记表", "鄂A10001", "所属路线", "L01"}, {"座位数量", "路线名称"}},
        // 车辆加油记录表: the audit and print columns are read, not printed.
        {"dw_car_gas_register_print",
         {{"yw_code", "JY2701011824327143"}, {"checkstates", "Y"}, {"checkman", "审核员甲"},
          {"checkdate", "2027-01-02 09:00:00"}, {"isprint", "Y"}, {"printman", "打印员乙"}, {"human", "王会计"}},
         {"车辆加油记录表", "JY2701011824327143", "操作人", "王会计"}, {"审核", "审核员甲", "2027-01-02", "打印", "打印员乙"}},
        // 车辆事故登记表: the insurer's claim fields stay on the form.
        {"dw_car_accident_register_print", {{"yw_code", "SG2701011824327143"}, {"bx_price", "1234.5"}, {"human", "王会计"}},
         {"车辆事故登记表", "SG2701011824327143", "保险理赔", "1,234.50", "操作人"},
         {"报案编号", "保单号", "理赔人员", "保险公司"}},
        // 车辆年检登记: no audit or print column.
        {"dw_car_nj_register_print",
         {{"yw_code", "NJ2701011824327143"}, {"checkstates", "Y"}, {"checkman", "审核员甲"},
          {"checkdate", "2027-01-02 09:00:00"}, {"human", "王会计"}},
         {"车辆年检登记", "NJ2701011824327143", "操作人", "王会计"}, {"审核", "审核员甲", "2027-01-02"}},
        // 加油卡充值登记: the number is the record's 单据编号.
        {"dw_car_oilcard_recharge_print", {{"yw_code", "CZ27010118243271"}, {"human", "王会计"}},
         {"加油卡充值登记", "单据编号", "CZ27010118243271", "操作人", "王会计"}, {"充值单号"}},
        // 路卡购卡表: the card's kind and plate, bought at a time of day.
        {"dw_car_roadcode_register_print",
         {{"code", "LK-01"}, {"card_type", "粤通卡"}, {"cp", "鄂A10002"}, {"buydate", "2027-01-02 09:30:00"}},
         {"路卡购卡表", "卡类别", "粤通卡", "车牌", "鄂A10002", "09:30"}, {"绑定车牌"}},
        // 车辆单位登记表: the stop flag is not printed.
        {"dw_car_unit_register_print", {{"单位编号", "0001"}, {"车属单位", "武汉运输公司"}, {"停用状态", "Y"}, {"备注", "月结"}},
         {"车辆单位登记表", "武汉运输公司", "费用备注", "月结"}, {"停用"}},
    };
    QTemporaryDir dir;
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.definition);
        const auto ds = sheetOf(s.definition, s.filled);
        ASSERT_NE(ds, nullptr);
        rt::dw::Renderer r(*ds);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(s.definition)));
        ASSERT_EQ(r.writePdf(pdf), 1);
        QString text = officetest::pdfPages(pdf).join(QLatin1Char('\n'));
        text.remove(QRegularExpression(QStringLiteral("[ \\t]")));
        for (const char* t : s.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << " is not on the sheet:\n" << text.toStdString();
        for (const char* t : s.leftOut)
            EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t << " is on the sheet:\n" << text.toStdString();
    }
}

// The dispatch slip's 出车备注 and goods 备注 and the repair slip's 维修备注
// at the longest remark the forms take (86 characters), and with two
// lines: each prints whole, its lines one under the other, the rules of
// its cell reach down past its last line, and the lines' table follows.
TEST(PrintSheets, ARemarkTheFormTookPrintsWholeItsLinesOneUnderTheOther)
{
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString longest = QStringLiteral("车辆出车前已检查轮胎刹车灯光及随车工具，装货时注意苫盖防雨，途经收费站请保留票据，"
                                           "回车后将票据交财务报账，如遇堵车或故障及时电话告知调度室并说明原因以便安排接应车辆，完毕。");
    ASSERT_EQ(longest.size(), 86);
    const QString first = QStringLiteral("第一行：装货前苫盖"), second = QStringLiteral("第二行：回车交票据");
    struct Remark {
        const char* definition;
        const char* column;
        bool ruled;          // in a cell closed by rules
        const char* line;    // a column of the lines' table and its heading
        const char* heading;
    };
    const Remark remarks[] = {
        {"dw_car_vehicle_management_print", "cc_memo", true, "d_goodsname", "货物名称"},
        {"dw_car_vehicle_management_print", "d_memo", true, "d_goodsname", "货物名称"},
        {"dw_car_repair_print", "kivu_car_repair_main_repair_memo", false, "kivu_car_repair_detail_pjmc", "配件名称"},
    };
    QTemporaryDir dir;
    for (const Remark& m : remarks) {
        for (const QString& remark : {longest, first + QLatin1Char('\n') + second}) {
            SCOPED_TRACE(std::string(m.definition) + " " + m.column + " " + remark.toStdString());
            const QByteArray value = remark.toUtf8();
            const auto ds = sheetOf(m.definition, {{m.column, value.constData()}, {m.line, "机油滤清器"}});
            ASSERT_NE(ds, nullptr);
            rt::dw::Renderer r(*ds);
            const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
            ASSERT_EQ(r.writePdf(pdf), 1);
            const QString page = officetest::pdfPages(pdf).value(0);
            // Whole, its lines one under the other, and the lines' table
            // under the header, however tall it grew.
            EXPECT_EQ(testsupport::remarkProblem(page, remark), "") << page.toStdString();
            EXPECT_GT(testsupport::lineHolding(page, QStringLiteral("机油滤清器")),
                      testsupport::lineHolding(page, QString::fromUtf8(m.heading))) << page.toStdString();
            if (!m.ruled)
                continue;
            // The cell's rules, as drawn: one on each side, the whole height
            // or width of the grown remark.
            const std::vector<rt::dw::DrawnItem> items = r.pageItems(1);
            const auto at = std::find_if(items.begin(), items.end(), [&](const rt::dw::DrawnItem& i) {
                return i.object == QLatin1String(m.column);
            });
            ASSERT_NE(at, items.end());
            const QRectF v = at->rect;
            bool left = false, right = false, top = false, bottom = false;
            for (const rt::dw::DrawnItem& i : items) {
                if (i.kind != rt::dw::DrawnItem::Kind::Line)
                    continue;
                const QRectF l = i.rect;
                if (l.width() < 1 && l.top() <= v.top() + 0.5 && l.bottom() >= v.bottom() - 0.5) {
                    left = left || l.left() <= v.left();
                    right = right || l.left() >= v.right();
                }
                if (l.height() < 1 && l.left() <= v.left() + 0.5 && l.right() >= v.right() - 0.5) {
                    top = top || l.top() <= v.top();
                    bottom = bottom || l.top() >= v.bottom();
                }
            }
            EXPECT_TRUE(left && right && top && bottom) << left << right << top << bottom;
        }
    }
}
