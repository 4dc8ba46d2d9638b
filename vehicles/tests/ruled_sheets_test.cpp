// The printed inspection, fuel-card and road-card recharges and dispatch
// slip are ruled sheets: every caption and every value stands in a cell of
// its own, closed by rules on all four sides; the road card, the vehicle
// grid's print copy and the slip show and select the columns they are
// meant to; and the inspection form's foot row carries the audit and
// print check boxes, which the clerk cannot tick.
#include "upkeep_fixture.h"

#include "ruled_cells.h"
#include "runtime/dw/definition.h"

#include <QFile>

#include <algorithm>

namespace {

rt::dw::Definition layout(const char* name)
{
    QFile f(QStringLiteral(":/vehicles/dw/%1.dw").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    rt::dw::ParseError error;
    const auto def = rt::dw::Definition::parse(QString::fromUtf8(f.readAll()), &error);
    return def ? *def : rt::dw::Definition();
}

// The caption of a column's label, as the sheet prints it.
QString captionOf(const rt::dw::Definition& def, const QString& column)
{
    const int i = def.objectIndex(column + QStringLiteral("_t"));
    if (i < 0)
        return QStringLiteral("(none)");
    QString t = def.objects()[size_t(i)].text(u"text");
    if (t.endsWith(QLatin1Char(':')) || t.endsWith(QChar(0xff1a)))
        t.chop(1);
    return t;
}

} // namespace

TEST(RuledSheets, EveryCaptionAndValueStandsInACellOfItsOwn)
{
    struct Case {
        const char* definition;
        std::vector<const char*> aboveTheTable;   // title and print date
    };
    const Case cases[] = {
        {"dw_car_nj_register_print", {"t_title"}},
        {"dw_car_oilcard_recharge_print", {"t_title"}},
        {"dw_car_roadcard_charge_print", {"t_title"}},
        {"dw_car_vehicle_management_print", {"title_t", "printdate_t", "printdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const rt::dw::Definition def = layout(c.definition);
        ASSERT_GT(def.objectCount(), 0);
        int cells = 0;
        for (int k = 0; k < def.objectCount(); ++k) {
            const rt::dw::ObjectDef& o = def.objectDef(k);
            if (!testsupport::printed(o))
                continue;
            const bool above = std::any_of(c.aboveTheTable.begin(), c.aboveTheTable.end(),
                                           [&](const char* n) { return o.name == QLatin1String(n); });
            const std::string wrong = testsupport::cellProblem(def, k);
            if (above) {
                EXPECT_NE(wrong, "") << o.name.toStdString() << " stands inside the table";
                continue;
            }
            EXPECT_EQ(wrong, "") << o.name.toStdString();
            ++cells;
        }
        EXPECT_GT(cells, 10);
    }
}

// The printed repair slip's header: ten captions and values, each in a
// cell of its own closed by rules, three rows of them in the slip's order.
TEST(RuledSheets, RepairSlipHeaderIsRuledCellsInThreeRows)
{
    const rt::dw::Definition def = layout("dw_car_repair_print");
    const std::vector<std::vector<std::pair<const char*, const char*>>> rows = {
        {{"yw_code", "维修单号"}, {"yw_date", "维修日期"}, {"selfno", "自编号"}},
        {{"cp", "车牌"}, {"sx_date", "送修时间"}, {"yj_date", "预计取回"}, {"qc_date", "取车时间"}},
        {{"salesman", "经办人"}, {"repair_name", "修理厂"}, {"totalmoney", "维修总计"}},
    };
    int lastTop = -1;
    for (const auto& row : rows) {
        int rowTop = -1, x = -1;
        for (const auto& [column, caption] : row) {
            SCOPED_TRACE(column);
            const QString name = QStringLiteral("kivu_car_repair_main_") + QLatin1String(column);
            EXPECT_EQ(captionOf(def, name), QString::fromUtf8(caption));
            for (const QString& object : {name + QStringLiteral("_t"), name}) {
                const int k = def.objectIndex(object);
                ASSERT_GE(k, 0) << object.toStdString();
                EXPECT_EQ(testsupport::cellProblem(def, k), "") << object.toStdString();
                const std::optional<QRect> cell = testsupport::cellOf(def, k);
                if (!cell)
                    continue;
                if (rowTop < 0)
                    rowTop = cell->top();
                EXPECT_EQ(cell->top(), rowTop) << "not in its row";
                EXPECT_GT(cell->left(), x) << "not right of the cell before";
                x = cell->left();
            }
        }
        EXPECT_GT(rowTop, lastTop);
        lastTop = rowTop;
    }
}

// A rule that stops short of a cell's corner leaves that cell open, though
// it still runs the whole length of the caption or value inside: each side
// of a cell is ruled from corner to corner.
TEST(RuledSheets, ARuleShortOfACellsCornersLeavesItsCellsOpen)
{
    QFile f(QStringLiteral(":/vehicles/dw/dw_car_oilcard_recharge_print.dw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString whole = QString::fromUtf8(f.readAll());
    const struct {
        const char* rule;                  // as the sheet draws it
        const char* shortened;             // stopping short of its ends
        std::vector<const char*> opened;   // the cells it then leaves open
    } cases[] = {
        // Between 单据编号 and its value: a gap at the four corners of both cells.
        {R"(x1="420" y1="150" x2="420" y2="250")", R"(x1="420" y1="160" x2="420" y2="240")", {"yw_code_t", "yw_code"}},
        // Its lower end only.
        {R"(x1="420" y1="150" x2="420" y2="250")", R"(x1="420" y1="150" x2="420" y2="240")", {"yw_code_t", "yw_code"}},
        // The rule over the first row, short at the sheet's left and right edges.
        {R"(x1="20" y1="150" x2="3398" y2="150")", R"(x1="30" y1="150" x2="3388" y2="150")", {"yw_code_t", "selfno"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortened);
        ASSERT_EQ(whole.count(QLatin1String(c.rule)), 1);
        QString text = whole;
        text.replace(QLatin1String(c.rule), QLatin1String(c.shortened));
        rt::dw::ParseError error;
        const auto def = rt::dw::Definition::parse(text, &error);
        ASSERT_TRUE(def.has_value());
        for (int k = 0; k < def->objectCount(); ++k) {
            const rt::dw::ObjectDef& o = def->objectDef(k);
            if (!testsupport::printed(o) || o.name == QLatin1String("t_title"))
                continue;
            const bool opened = std::any_of(c.opened.begin(), c.opened.end(),
                                            [&](const char* n) { return o.name == QLatin1String(n); });
            EXPECT_EQ(testsupport::cellProblem(*def, k).rfind("a gap", 0) == 0, opened)
                << o.name.toStdString() << ": " << testsupport::cellProblem(*def, k);
        }
    }
}

// The captions and formats each sheet prints, and where 操作人 stands.
TEST(RuledSheets, CaptionsFormatsAndTheFoot)
{
    struct Caption {
        const char* definition;
        const char* column;
        const char* caption;
        const char* format;   // "" not looked at
    };
    const Caption captions[] = {
        {"dw_car_nj_register_print", "yw_code", "单据编号", "[general]"},
        {"dw_car_nj_register_print", "yw_date", "单据日期", "[shortdate] [time]"},
        {"dw_car_nj_register_print", "nj_date", "年检日期", "[shortdate]"},
        {"dw_car_nj_register_print", "nj_memo", "年检备注", ""},
        {"dw_car_oilcard_recharge_print", "yw_code", "单据编号", "[general]"},
        {"dw_car_oilcard_recharge_print", "yw_date", "单据日期", "[shortdate] [time]"},
        {"dw_car_oilcard_recharge_print", "selfman", "经办人", ""},
        {"dw_car_roadcode_register_print", "card_type", "卡类别", ""},
        {"dw_car_roadcode_register_print", "cp", "车牌", ""},
        {"dw_car_roadcode_register_print", "buydate", "购卡日期", "[shortdate] [time]"},
        {"dw_car_roadcard_charge_print", "yw_code", "充值单号", ""},
        {"dw_car_roadcard_charge_print", "endprice", "当前余额", "###,##0.00"},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(std::string(c.definition) + " " + c.column);
        const rt::dw::Definition def = layout(c.definition);
        const QString column = QString::fromUtf8(c.column);
        EXPECT_EQ(captionOf(def, column), QString::fromUtf8(c.caption));
        const int k = def.objectIndex(column);
        ASSERT_GE(k, 0);
        if (*c.format)
            EXPECT_EQ(def.objects()[size_t(k)].text(u"format"), QString::fromUtf8(c.format));
    }

    // 操作人 closes the inspection and the fuel-card recharge, below the remark.
    for (const char* name : {"dw_car_nj_register_print", "dw_car_oilcard_recharge_print"}) {
        SCOPED_TRACE(name);
        const rt::dw::Definition def = layout(name);
        const int human = def.objectIndex(u"human");
        ASSERT_GE(human, 0);
        for (int k = 0; k < def.objectCount(); ++k)
            if (testsupport::printed(def.objectDef(k)) && k != human && def.objectDef(k).name != QLatin1String("human_t"))
                EXPECT_LT(def.objectDef(k).y, def.objectDef(human).y) << def.objectDef(k).name.toStdString();
    }

    // The office and the handler of an inspection print through their drop-downs.
    const rt::dw::Definition nj = layout("dw_car_nj_register_print");
    for (const auto& [column, ddw] : {std::pair{u"cgs", "ddw_car_cgs"}, std::pair{u"selfman", "ddw_car_tuser"}}) {
        const int k = nj.objectIndex(column);
        ASSERT_GE(k, 0);
        EXPECT_EQ(nj.objects()[size_t(k)].text(u"dddw.name"), QLatin1String(ddw));
    }
    // Audit and print columns are read, not printed.
    for (const char* column : {"checkstates", "checkman", "checkdate", "isprint", "printman", "printdate"})
        EXPECT_LT(nj.objectIndex(QString::fromLatin1(column)), 0) << column;
}

// The vehicle grid's print copy: the ten columns left to right, no row number.
TEST(RuledSheets, VehicleGridPrintShowsItsTenColumnsWithoutTheRowNumber)
{
    const rt::dw::Definition def = layout("dw_car_data_information_print");
    std::vector<std::pair<int, QString>> headers;
    for (int k = 0; k < def.objectCount(); ++k) {
        const rt::dw::ObjectDef& o = def.objectDef(k);
        if (o.band == QLatin1String("header") && testsupport::printed(o))
            headers.emplace_back(o.x, def.objects()[size_t(k)].text(u"text"));
        if (o.type == rt::dw::ObjectType::Compute)
            EXPECT_NE(def.objects()[size_t(k)].text(u"expression"), QStringLiteral("getrow()")) << o.name.toStdString();
    }
    std::sort(headers.begin(), headers.end());
    QStringList shown;
    for (const auto& h : headers)
        shown << h.second;
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QStringLiteral("车属单位 所在区域 车辆状态 登记编号 车牌号码 车主姓名 联系电话 厂牌类型 车辆类型 车身颜色"));
}

// The printed slip selects the header columns of the register grid, less
// its plan number and unit, then the goods fields, then unit, advance and
// plan number.
TEST(RuledSheets, PrintedSlipSelectsTheHeaderItIsMadeOf)
{
    const rt::dw::Definition def = layout("dw_car_vehicle_management_print");
    QStringList names;
    for (const auto& c : def.columnDefs())
        names << c.name;
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("yw_code yw_date selfno cc_date yj_date driver depart yc_human sx_human qs_place md_place "
                             "qs_mileage ycsy cc_memo cc_state hc_date hc_mileage bc_trip toll_price car_wash park_price "
                             "qt_price hc_memo cp mileage tasknum goodscategory goodsname d_goodscategory d_goodsname "
                             "d_memo d_plantonnum d_actualtonnum unit ccyf plan_code"));
}

namespace {

class InspectionFootTest : public UpkeepTest {};

} // namespace

// The foot row of the inspection form: 审核 and 打印 as check boxes beside
// 审核人, 审核日期 and 操作人; a click does not tick either.
TEST_F(InspectionFootTest, AuditAndPrintAreCheckBoxesTheClerkCannotTick)
{
    exec(QStringLiteral("INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp, cgs, human) VALUES "
                        "('NJ1', '2024-03-01 08:00:00', '鄂A10001', '武汉车管所', 'op01')"));
    runForm<vehicles::w_car_record_form>(QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("MOD"), QStringLiteral("NJ1")),
                                         [&](vehicles::w_car_record_form& f) {
        rt::dw::DataWindow& dw = *f.dw_master;
        ASSERT_EQ(dw.RowCount(), 1);
        flush();
        const QStringList foot = {"checkstates", "checkman", "checkdate", "isprint", "human"};
        const QStringList captions = {"审核", "审核人", "审核日期", "打印", "操作人"};
        const QRect memo = dw.itemRect(1, QStringLiteral("nj_memo"));
        int x = -1;
        for (int i = 0; i < foot.size(); ++i) {
            SCOPED_TRACE(foot[i].toStdString());
            const QRect r = dw.itemRect(1, foot[i]);
            ASSERT_FALSE(r.isEmpty()) << "not on the form";
            EXPECT_GT(r.left(), x);
            EXPECT_GE(r.top(), memo.bottom());
            EXPECT_EQ(r.top(), dw.itemRect(1, QStringLiteral("human")).top());
            x = r.right();
            QString caption = dw.Describe(foot[i] + QStringLiteral("_t.text"));
            caption.remove(QLatin1Char(':'));
            EXPECT_EQ(caption, captions[i]);
        }
        for (const QString& column : {QStringLiteral("checkstates"), QStringLiteral("isprint")}) {
            SCOPED_TRACE(column.toStdString());
            EXPECT_EQ(dw.Describe(column + QStringLiteral(".edit.style")), QStringLiteral("checkbox"));
            EXPECT_EQ(dw.Describe(column + QStringLiteral(".checkbox.on")), QStringLiteral("Y"));
            EXPECT_EQ(dw.Describe(column + QStringLiteral(".checkbox.off")), QStringLiteral("N"));
            const rt::Value was = dw.GetItemValue(1, column);
            QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.itemRect(1, column).center());
            QTest::keyClick(dw.viewport(), Qt::Key_Space);
            flush();
            EXPECT_EQ(dw.GetItemString(1, column), was.isNull() ? QString() : was.toString());
            EXPECT_NE(dw.GetColumnName(), column);
        }
        EXPECT_EQ(dw.ModifiedCount(), 0);
        rt::Close(&f);
    });
}
