// The repair slip form as the board opens it: the new slip, its lines with
// the part look-up and totals, the save's checks, and the audit into the
// parts stock and the vehicle's state.
#include "repair_fixture.h"

#include <QRegularExpression>

using vehicles::w_car_repair_register_add;

namespace {

class RepairSlipTest : public RepairTest {
protected:
    static void discard(vehicles::w_car_repair_register_form& f)
    {
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    }
};

TEST_F(RepairSlipTest, TheBoardStartsASlipForTheVehicle)
{
    const auto answer = registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        auto& dw = *f.dw_master;
        ASSERT_EQ(dw.RowCount(), 1);
        EXPECT_EQ(f.title(), QStringLiteral("车辆维修登记"));
        const QDateTime when = dw.GetItemDateTime(1, QStringLiteral("yw_date"));
        ASSERT_TRUE(when.isValid());
        EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTime())), 120);
        const QRegularExpression number(QStringLiteral("^WX(\\d{12})(\\d{2,4})$"));
        const auto m = number.match(item(dw, QStringLiteral("yw_code")));
        ASSERT_TRUE(m.hasMatch()) << item(dw, QStringLiteral("yw_code")).toStdString();
        EXPECT_EQ(m.captured(1), when.toString(QStringLiteral("yyMMddHHmmss")));
        EXPECT_EQ(item(dw, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        EXPECT_EQ(item(dw, QStringLiteral("human")), QStringLiteral("op01"));
        EXPECT_EQ(item(dw, QStringLiteral("inrepair")), QStringLiteral("N"));
        EXPECT_EQ(item(dw, QStringLiteral("take")), QStringLiteral("N"));
        EXPECT_FALSE(dw.GetItemDateTime(1, QStringLiteral("sx_date")).isNull());
        EXPECT_TRUE(dw.GetItemValue(1, QStringLiteral("yj_date")).isNull());
        ASSERT_EQ(f.dw_detail->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_detail, QStringLiteral("yw_code")), item(dw, QStringLiteral("yw_code")));
        EXPECT_TRUE(f.dw_detail->GetItemValue(1, QStringLiteral("wxxm")).isNull());
        EXPECT_TRUE(f.uo_dates->visible());
        EXPECT_FALSE(f.cb_1->visible());   // the board hands the vehicle over
        discard(f);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
}

TEST_F(RepairSlipTest, WithoutAPlateOrServerTimeNoSlipStarts)
{
    auto answer = registerRepair(QString(), [&](w_car_repair_register_add& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        EXPECT_EQ(f.dw_detail->RowCount(), 0);
        click(f.cb_update);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        rt::Close(&f);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));

    // The server does not answer its time: the clerk is told, nothing starts.
    exec(QStringLiteral("DROP TABLE sys_table"));
    rt::testing::clearMessages();
    answer = registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        EXPECT_EQ(f.dw_detail->RowCount(), 0);
        EXPECT_FALSE(rt::testing::shownMessages().empty());
        rt::Close(&f);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

TEST_F(RepairSlipTest, TheSaveChecksComeInOrder)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        auto& dw = *f.dw_master;
        const QString code = item(dw, QStringLiteral("yw_code"));
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("  ")));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("修理厂'' 字段不能为空!"));
        enter(dw, QStringLiteral("repair_name"), QStringLiteral("   "));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("修理厂'' 字段不能为空!"));
        fillHeader(dw);
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码'' 字段不能为空!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
        dw.SetItem(1, QStringLiteral("cp"), rt::Value(QStringLiteral("鄂A10001")));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(slipText(code, QStringLiteral("repair_name")), QStringLiteral("东风特约维修站"));
        // The form shows the slip as stored; nothing is left to save.
        ASSERT_EQ(dw.RowCount(), 1);
        EXPECT_EQ(item(dw, QStringLiteral("yw_code")), code);
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        // Closing right after the save asks nothing.
        rt::testing::clearMessages();
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
}

// Lines without a repair item go when nothing else was typed on them; one
// holding a part or a figure is refused by its row and kept. The others
// carry the slip's number and date; empty amounts count as 0 in the line
// totals and the slip total.
TEST_F(RepairSlipTest, LinesAndTotals)
{
    QString code;
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        auto& lines = *f.dw_detail;
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        fillHeader(*f.dw_master);
        lineMenu(f, QStringLiteral("m_新增"));
        lineMenu(f, QStringLiteral("m_新增"));
        lineMenu(f, QStringLiteral("m_新增"));
        lineMenu(f, QStringLiteral("m_新增"));
        ASSERT_EQ(lines.RowCount(), 5);
        struct Line {
            const char* item;
            const char* part;
            const char* num;
            const char* labour;
        };
        const Line table[] = {
            {"维修", "P001", "4", ""},     // parts only: 4 × 12.50
            {"", "P002", "1", "20"},       // no repair item: refused, kept
            {"保养", "", "", "30"},        // labour only
            {"  ", "", "", ""},            // spaces only, nothing typed: dropped
            {"", "", "", ""},              // nothing typed: dropped
        };
        for (long r = 1; r <= 5; ++r) {
            const Line& l = table[r - 1];
            lines.SetRow(r);
            lines.SetItem(r, QStringLiteral("wxxm"), rt::Value(QString::fromUtf8(l.item)));
            if (*l.part)
                enter(lines, QStringLiteral("pjbm"), QString::fromUtf8(l.part));
            if (*l.num)
                enter(lines, QStringLiteral("num"), QString::fromUtf8(l.num));
            if (*l.labour)
                enter(lines, QStringLiteral("wx_price"), QString::fromUtf8(l.labour));
        }
        EXPECT_EQ(item(lines, QStringLiteral("pj_price"), 1), QStringLiteral("50"));
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('compute_3', 3)")), QStringLiteral("30"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("第2行,'维修项目' 字段不能为空!"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(lines.RowCount(), 5);
        EXPECT_EQ(item(lines, QStringLiteral("pjbm"), 2), QStringLiteral("P002"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main WHERE yw_code = :c"), {code}), 0);
        lines.SetRow(2);
        enter(lines, QStringLiteral("wxxm"), QStringLiteral("维修"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(lines.RowCount(), 3);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("totalmoney")), QStringLiteral("180"));
        rt::Close(&f);
    });
    EXPECT_EQ(lines(code), 3);
    EXPECT_EQ(slipText(code, QStringLiteral("printf('%.2f', totalmoney)")), QStringLiteral("180.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_detail d JOIN kivu_car_repair_main m ON "
                                   "m.yw_code = d.yw_code WHERE d.yw_code = :c AND d.yw_date = m.yw_date"),
                    {code}),
              3);
}

// The part code typed key by key: the line is filled once the code is a
// stored one, and the parts cost follows price × quantity.
TEST_F(RepairSlipTest, ThePartIsLookedUpWhileTheCodeIsTyped)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        auto& lines = *f.dw_detail;
        enter(lines, QStringLiteral("wxxm"), QStringLiteral("维修"));
        enter(lines, QStringLiteral("num"), QStringLiteral("2"));
        typeCell(lines, 1, QStringLiteral("pjbm"), QStringLiteral("P00"));
        EXPECT_EQ(item(lines, QStringLiteral("pjmc")), QString());
        EXPECT_EQ(item(lines, QStringLiteral("price")), QStringLiteral("0"));
        typeCell(lines, 1, QStringLiteral("pjbm"), QStringLiteral("P002"));
        EXPECT_EQ(item(lines, QStringLiteral("pjmc")), QStringLiteral("刹车片"));
        EXPECT_EQ(item(lines, QStringLiteral("gg")), QStringLiteral("FD-2"));
        EXPECT_EQ(item(lines, QStringLiteral("unit")), QStringLiteral("副"));
        EXPECT_EQ(item(lines, QStringLiteral("stocknum")), QStringLiteral("5"));
        EXPECT_EQ(item(lines, QStringLiteral("price")), QStringLiteral("80"));
        EXPECT_EQ(item(lines, QStringLiteral("pj_price")), QStringLiteral("160"));
        // Price 12.50, quantity 4 then 40.
        typeCell(lines, 1, QStringLiteral("price"), QStringLiteral("12.50"));
        typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("4"));
        EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("pj_price")).toString(2), QStringLiteral("50.00"));
        typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("40"));
        EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("pj_price")).toString(2), QStringLiteral("500.00"));
        discard(f);
    });
}

// Typing into the part code narrows the parts list to the names holding
// the text; a quote is searched for like any other character.
TEST_F(RepairSlipTest, ThePartsListIsNarrowedByName)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        struct Case {
            const char* typed;
            long shown;
        };
        for (const Case& c : {Case{"滤芯", 2}, Case{"o'r", 1}, Case{"' or '1'='1", 0}, Case{"   ", 4}, Case{"RING", 1}}) {
            f.wf_part_search(QString::fromUtf8(c.typed));
            rt::dw::DataStore* parts = f.dw_detail->GetChild(QStringLiteral("pjbm"));
            ASSERT_NE(parts, nullptr);
            EXPECT_EQ(parts->RowCount(), c.shown) << c.typed;
        }
        typeCell(*f.dw_detail, 1, QStringLiteral("pjbm"), QStringLiteral("刹车"));
        EXPECT_EQ(f.dw_detail->GetChild(QStringLiteral("pjbm"))->RowCount(), 1);
        discard(f);
    });
}

TEST_F(RepairSlipTest, TheLinesMenuAddsAndDeletesTheCurrentLine)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        auto& lines = *f.dw_detail;
        lineMenu(f, QStringLiteral("m_新增"));
        ASSERT_EQ(lines.RowCount(), 2);
        // The foot counts the lines of a slip not yet stored.
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共2行数据"));
        lines.SetItem(1, QStringLiteral("gzyy"), rt::Value(QStringLiteral("第一行")));
        lines.SetItem(2, QStringLiteral("gzyy"), rt::Value(QStringLiteral("第二行")));
        lines.SetRow(1);
        lineMenu(f, QStringLiteral("m_删除"));   // the pointer is over the last line
        ASSERT_EQ(lines.RowCount(), 1);
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共1行数据"));
        EXPECT_EQ(item(lines, QStringLiteral("gzyy")), QStringLiteral("第二行"));
        EXPECT_EQ(rt::testing::shownPopups().back().menuClass, QStringLiteral("m_popmenu"));
        discard(f);
    });
}

// An internal repair takes its parts out of stock once and puts the vehicle
// under repair; saving again moves the stock by the difference only.
TEST_F(RepairSlipTest, AnInternalRepairTakesItsPartsOnce)
{
    QString code;
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        fillHeader(*f.dw_master, QStringLiteral("东风特约维修站"), true);
        lineMenu(f, QStringLiteral("m_新增"));
        lineMenu(f, QStringLiteral("m_新增"));
        fillLine(*f.dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("2"));
        f.dw_detail->SetRow(2);
        fillLine(*f.dw_detail, 2, QStringLiteral("维修"), QStringLiteral("P002"), QStringLiteral("3"));
        f.dw_detail->SetRow(3);
        fillLine(*f.dw_detail, 3, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("1"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
        EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("2.00"));
        EXPECT_EQ(state(QStringLiteral("鄂A10001")), QStringLiteral("维修"));
        // Nobody audited the slip: its audit row stays as the database gives it.
        EXPECT_EQ(slipText(code, QStringLiteral("checkstates")), QStringLiteral("N"));
        EXPECT_EQ(slipText(code, QStringLiteral("checkman")), QStringLiteral("<null>"));

        // One more P002, and a note: only the extra part leaves stock.
        auto& lines = *f.dw_detail;
        long p2 = 0;
        for (long r = 1; r <= lines.RowCount(); ++r)
            if (item(lines, QStringLiteral("pjbm"), r) == QLatin1String("P002"))
                p2 = r;
        ASSERT_GT(p2, 0);
        lines.SetRow(p2);
        enter(lines, QStringLiteral("num"), QStringLiteral("4"));
        enter(*f.dw_master, QStringLiteral("repair_memo"), QStringLiteral("加一副刹车片"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
        EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("1.00"));
        rt::Close(&f);
    });
    // Not an internal repair: no stock moves, the vehicle still goes under repair.
    registerRepair(QStringLiteral("鄂F20004"), [&](w_car_repair_register_add& f) {
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '可用' WHERE 车牌号码 = '鄂F20004'"));
        fillHeader(*f.dw_master);
        fillLine(*f.dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("5"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        rt::Close(&f);
    });
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
    EXPECT_EQ(state(QStringLiteral("鄂F20004")), QStringLiteral("维修"));
}

// A part short of stock: the clerk is asked; No saves nothing, Yes takes the
// stock below zero.
TEST_F(RepairSlipTest, AShortStockIsConfirmedByTheClerk)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        fillHeader(*f.dw_master, QStringLiteral("光谷汽修厂"), true);
        fillLine(*f.dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P004"), QStringLiteral("3"));
        rt::testing::answerNextMessageBox(2);
        click(f.cb_update);
        EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("库存不足")));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
        EXPECT_EQ(stock(QStringLiteral("P004")), QStringLiteral("1.00"));
        rt::testing::answerNextMessageBox(1);
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stock(QStringLiteral("P004")), QStringLiteral("-2.00"));
        rt::Close(&f);
    });
}

// A refused statement anywhere in the save leaves slip, stock and state as
// they were, says so, and the form keeps what the clerk entered; the close
// question's Yes then keeps the form open.
TEST_F(RepairSlipTest, AFailedStockUpdateRollsTheWholeSaveBack)
{
    exec(QStringLiteral("CREATE TRIGGER no_stock BEFORE UPDATE OF 当前数量 ON ba_car_partinfo_list "
                        "BEGIN SELECT RAISE(ABORT, '配件库存已锁定'); END"));
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        fillHeader(*f.dw_master, QStringLiteral("东风特约维修站"), true);
        fillLine(*f.dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("2"), QStringLiteral("40"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("请检查输入是否正确!")))
            << rt::testing::lastMessage().text.toStdString();
        for (const QString& t : messageTexts())
            EXPECT_NE(t, QStringLiteral("存盘成功!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_detail")), 0);
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("10.00"));
        EXPECT_EQ(state(QStringLiteral("鄂A10001")), QStringLiteral("可用"));
        EXPECT_EQ(item(*f.dw_detail, QStringLiteral("pjbm")), QStringLiteral("P001"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("repair_name")), QStringLiteral("东风特约维修站"));

        rt::testing::answerNextMessageBox(1);   // save the changes? Yes
        EXPECT_EQ(rt::Close(&f), -1);
        EXPECT_TRUE(f.isOpen());
        exec(QStringLiteral("DROP TRIGGER no_stock"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("8.00"));
        rt::Close(&f);
    });
}

// A vehicle out on the road cannot go into the shop: the save says why.
TEST_F(RepairSlipTest, AVehicleOnTheRoadIsRefused)
{
    registerRepair(QStringLiteral("鄂A10002"), [&](w_car_repair_register_add& f) {
        fillHeader(*f.dw_master);
        click(f.cb_update);
        EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("出车"))) << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
        EXPECT_EQ(state(QStringLiteral("鄂A10002")), QStringLiteral("出车"));
        discard(f);
    });
}

// The number shown was stored by another workstation meanwhile: the slip is
// saved under a free number of the same second.
TEST_F(RepairSlipTest, ANumberTakenMeanwhileIsDrawnAgain)
{
    registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
        const QString shown = item(*f.dw_master, QStringLiteral("yw_code"));
        storeSlip(shown, QStringLiteral("鄂F20003"), QStringLiteral("2025-01-01 08:00:00"), QStringLiteral("光谷汽修厂"));
        fillHeader(*f.dw_master);
        fillLine(*f.dw_detail, 1, QStringLiteral("维修"), {}, {}, QStringLiteral("60"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        const QString saved = item(*f.dw_master, QStringLiteral("yw_code"));
        EXPECT_NE(saved, shown);
        EXPECT_EQ(saved.left(14), shown.left(14));
        EXPECT_EQ(lines(saved), 1);
        EXPECT_EQ(slipText(shown, QStringLiteral("cp")), QStringLiteral("鄂F20003"));
        rt::Close(&f);
    });
}

} // namespace
