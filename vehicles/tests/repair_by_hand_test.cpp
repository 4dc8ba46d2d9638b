// The repair register worked by hand from its list: new slips typed,
// picked, saved and closed with Esc (是 and 否), a slip with its part lines
// filled cell by cell, and its pick-up recorded from the list's 取车.
#include "by_hand.h"
#include "repair_fixture.h"

#include "base/toolbar/n_toolbar_button.h"

#include <QLineEdit>
#include <QPointer>

namespace {

using vehicles::w_car_repair_list_return;
using vehicles::w_car_repair_register_list_add;

class RepairByHand : public ByHand<RepairTest> {
protected:
    void SetUp() override
    {
        ByHand<RepairTest>::SetUp();
        // Both vehicles the slips name stand in the yard.
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '可用' WHERE 车牌号码 IN ('鄂A10001', '鄂A10002')"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        ByHand<RepairTest>::TearDown();
    }

    // A new internal repair of 鄂A10002 at 东风特约维修站 as the clerk starts
    // it: its first line 维修 with two of P002, and a second line added.
    void startInternalRepair(w_car_repair_register_list_add& f, QString& code)
    {
        realinput::settle();
        auto& head = *f.dw_master;
        code = head.GetItemString(1, QStringLiteral("yw_code"));
        pickFromList(head, QStringLiteral("repair_name"), QStringLiteral("东风特约维修站"));
        pickVehicle(f, QStringLiteral("鄂A10002"));
        realinput::click(head.viewport(), head.itemRect(1, QStringLiteral("inrepair")).center());
        ASSERT_EQ(head.GetItemString(1, QStringLiteral("inrepair")), QStringLiteral("Y"));

        auto& lines = *f.dw_detail;
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("维修"));
        pickFromList(lines, QStringLiteral("pjbm"), QStringLiteral("P002"));
        typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("2"));
        lineMenu(f, QStringLiteral("m_新增"));
    }
};

// The foot of the lines counts the lines the slip holds as they are added
// and typed, before the save gives them the slip's number.
TEST_F(RepairByHand, TheLinesFootCountsTheLinesAsTheyAreTyped)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        QString code;
        ASSERT_NO_FATAL_FAILURE(startInternalRepair(*f, code));
        auto& lines = *f->dw_detail;
        const auto foot = [&] {
            realinput::settle();
            for (const rt::dw::DrawnItem& it : lines.view().items())
                if (it.object == QLatin1String("compute_2"))
                    return it.text;
            return QStringLiteral("<not drawn>");
        };
        ASSERT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(foot(), QStringLiteral("共2行数据"));
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("保养"), 2);
        typeCell(lines, 2, QStringLiteral("gzyy"), QStringLiteral("异响"));
        EXPECT_EQ(foot(), QStringLiteral("共2行数据"));
        lineMenu(*f, QStringLiteral("m_新增"));
        ASSERT_EQ(lines.RowCount(), 3);
        EXPECT_EQ(foot(), QStringLiteral("共3行数据"));
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("维修"), 3);
        EXPECT_EQ(foot(), QStringLiteral("共3行数据"));
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
}

// A line with a part and figures but no repair item is never dropped: the
// save names it by its row and keeps it; a line with nothing typed goes.
// The saved internal repair takes its parts out of stock once, however
// often it is saved, and its audit row stays as the database gives it.
TEST_F(RepairByHand, ALineWithoutRepairItemIsRefusedByItsRowAndKept)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        ASSERT_NO_FATAL_FAILURE(startInternalRepair(*f, code));
        auto& head = *f->dw_master;
        auto& lines = *f->dw_detail;
        typeCell(lines, 2, QStringLiteral("pjbm"), QStringLiteral("P001"));
        typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("3"));
        typeCell(lines, 2, QStringLiteral("wx_price"), QStringLiteral("40"));
        lineMenu(*f, QStringLiteral("m_新增"));
        ASSERT_EQ(lines.RowCount(), 3);

        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("第2行,'维修项目' 字段不能为空!")}));
        EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_main"), QStringLiteral("yw_code = :c"), {code}), 0);
        ASSERT_EQ(lines.RowCount(), 3);
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjbm")), QStringLiteral("P001"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("wx_price")), QStringLiteral("40"));
        EXPECT_EQ(lines.GetRow(), 2);
        EXPECT_EQ(lines.GetColumnName(), QStringLiteral("wxxm"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("10.00"));

        // The item given, the save keeps both lines and drops the empty one.
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("保养"), 2);
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("checkstates")), QStringLiteral("N"));
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("checkman")), QString());

        // Saved again after a change: the parts do not leave stock twice.
        typeField(head, QStringLiteral("repair_memo"), QStringLiteral("换机油"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
        EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("3.00"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_main"),
                     QStringLiteral("yw_code = :c AND totalmoney = 237.5 AND checkstates = 'N' AND checkman IS NULL "
                                    "AND checkdate IS NULL"),
                     {code}),
              1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_detail"),
                     QStringLiteral("yw_code = :c AND ((wxxm = '维修' AND pjbm = 'P002' AND num = 2) OR "
                                    "(wxxm = '保养' AND pjbm = 'P001' AND num = 3 AND wx_price = 40))"),
                     {code}),
              2);
    EXPECT_EQ(state(QStringLiteral("鄂A10002")), QStringLiteral("维修"));
}

// A part code typed while the parts archive cannot be read leaves the line
// without name, price and stock (never a 0 nobody read); the save refuses
// that line by its row with the cursor on its code, stores nothing and
// takes no stock. Typed again once the archive answers, the part is read
// and the internal repair is stored with the card's price.
TEST_F(RepairByHand, ALineWhosePartWasNotReadIsRefusedByItsRowAndNothingUnreadIsStored)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        ASSERT_NO_FATAL_FAILURE(startInternalRepair(*f, code));
        auto& lines = *f->dw_detail;
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("保养"), 2);
        exec(QStringLiteral("ALTER TABLE ba_car_partinfo_list RENAME TO ba_car_partinfo_list_gone"));
        typeCell(lines, 2, QStringLiteral("pjbm"), QStringLiteral("P001"));
        typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("3"));
        exec(QStringLiteral("ALTER TABLE ba_car_partinfo_list_gone RENAME TO ba_car_partinfo_list"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QString());
        for (const char* unread : {"price", "stocknum"})
            EXPECT_TRUE(lines.GetItemValue(2, QString::fromLatin1(unread)).isNull()) << unread << ": a value nobody read";

        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(),
                  QStringList({QStringLiteral("第2行 配件编码 'P001' 的配件资料没有读到，请重新输入配件编码!")}));
        EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_main"), QStringLiteral("yw_code = :c"), {code}), 0);
        EXPECT_EQ(lines.GetRow(), 2);
        EXPECT_EQ(lines.GetColumnName(), QStringLiteral("pjbm"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("num")), QStringLiteral("3"));
        EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("10.00"));
        EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("5.00"));

        // The code typed again reads the part: the slip is stored.
        typeCell(lines, 2, QStringLiteral("pjbm"), QStringLiteral("P001"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QStringLiteral("机油滤芯"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pj_price")), QStringLiteral("37.5"));
        // A quantity the line cannot take is refused as it is left, and the
        // parts cost keeps to the quantity the line holds while it is typed.
        rt::testing::clearMessages();
        typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("1e5"));
        EXPECT_TRUE(awaitNoRefusal(lines));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“数量”输入的值“1e5”不符合要求")}));
        EXPECT_EQ(lines.GetText(), QStringLiteral("1e5"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("num")), QStringLiteral("3"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pj_price")), QStringLiteral("37.5"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QStringLiteral("3")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(lines));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pj_price")), QStringLiteral("37.5"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        rt::Close(f);
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_detail"),
                     QStringLiteral("yw_code = :c AND pjbm = 'P001' AND num = 3 AND price = 12.5 AND pj_price = 37.5"), {code}),
              1);
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("7.00"));
    EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("3.00"));
}

TEST_F(RepairByHand, NewSlipsAreTypedPickedSavedAndFoundInTheList)
{
    mainPath<w_car_repair_register_list_add>({"w_car_repair_register_list", "selfno", "repair_name", "光谷汽修厂"});
}

// One slip as the clerk fills it: the cursor at the slip's date, Tab over
// the header's fields in their order (never into the number or the audit
// row), the shop from its list, the vehicle from the picker, a line with a
// part picked from the parts list and one whose code is typed, each with
// its quantity; 保存, then 取车 from the list books the pick-up.
TEST_F(RepairByHand, ASlipWithPartLinesIsSavedAndPickedUpFromTheList)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the form does not take the keys";
        auto& head = *f->dw_master;
        code = head.GetItemString(1, QStringLiteral("yw_code"));
        ASSERT_NE(head.editor(), nullptr) << "no field shows the cursor";
        ASSERT_EQ(realinput::focused(), head.editor());
        QStringList walked{head.GetColumnName()};
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            walked << head.GetColumnName();
        }
        EXPECT_EQ(walked.join(u' '), QStringLiteral("yw_date selfno cp sx_date yj_date salesman repair_name repair_memo "
                                                     "maintain_type maintain_xm maintain_price maintain_mil inrepair"));
        // The number and the audit row are shown only: a click leaves the
        // cursor where it was and ticks nothing.
        for (const char* shown : {"yw_code", "checkstates", "isprint"}) {
            realinput::click(head.viewport(), head.itemRect(1, QString::fromLatin1(shown)).center());
            EXPECT_EQ(head.GetColumnName(), QStringLiteral("inrepair")) << shown;
        }
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("yw_code")), code);
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("checkstates")), QString());

        typeField(head, QStringLiteral("selfno"), QStringLiteral("BX-9"));
        pickFromList(head, QStringLiteral("repair_name"), QStringLiteral("东风特约维修站"));
        pickVehicle(*f, QStringLiteral("鄂A10002"));

        // The first line, started with the slip: item and part from their
        // lists, the quantity typed.
        auto& lines = *f->dw_detail;
        ASSERT_EQ(lines.RowCount(), 1);
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("维修"));
        pickFromList(lines, QStringLiteral("pjbm"), QStringLiteral("P002"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("刹车片"));
        typeField(lines, QStringLiteral("num"), QStringLiteral("2"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pj_price")), QStringLiteral("160"));

        // A second line from the grid's menu: the part's code typed, the
        // labour cost typed after it.
        lineMenu(*f, QStringLiteral("m_新增"));
        ASSERT_EQ(lines.RowCount(), 2);
        pickFromList(lines, QStringLiteral("wxxm"), QStringLiteral("保养"), 2);
        typeCell(lines, 2, QStringLiteral("pjbm"), QStringLiteral("P001"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QStringLiteral("机油滤芯"));
        typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("3"));
        typeCell(lines, 2, QStringLiteral("wx_price"), QStringLiteral("40"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pj_price")), QStringLiteral("37.5"));

        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored slip open";
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(slipText(code, QStringLiteral("selfno")), QStringLiteral("BX-9"));
    EXPECT_EQ(slipText(code, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
    EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_main"), QStringLiteral("yw_code = :c AND totalmoney = 237.5"), {code}), 1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_repair_detail"),
                     QStringLiteral("yw_code = :c AND ((wxxm = '维修' AND pjbm = 'P002' AND num = 2 AND pj_price = 160) OR "
                                    "(wxxm = '保养' AND pjbm = 'P001' AND num = 3 AND pj_price = 37.5 AND wx_price = 40))"),
                     {code}),
              2);
    EXPECT_EQ(state(QStringLiteral("鄂A10002")), QStringLiteral("维修"));
    // Not an internal repair: the stock stays.
    EXPECT_EQ(stock(QStringLiteral("P002")), QStringLiteral("5.00"));
    ASSERT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({code}));

    // 取车 on the slip chosen in the list: the pick-up takes a note typed
    // after a click and is saved with 保存.
    realinput::click(list->dw_report->viewport(), list->dw_report->itemRect(1, QStringLiteral("cp")).center());
    ASSERT_EQ(list->dw_report->GetRow(), 1);
    bool pickedUp = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_list_return*>(&w);
        ASSERT_NE(f, nullptr);
        pickedUp = true;
        realinput::settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the pick-up does not take the keys";
        auto& dw = *f->dw_master;
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("yw_code")), code);
        ASSERT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("qc_date"));
        typeField(dw, QStringLiteral("qcmemo"), QStringLiteral("OK"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the pick-up open";
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    clickTool(*list->dw_toolbar, QStringLiteral("取车"));
    ASSERT_TRUE(pickedUp) << "取车 opened no pick-up";
    EXPECT_EQ(slipText(code, QStringLiteral("take")), QStringLiteral("Y"));
    EXPECT_EQ(slipText(code, QStringLiteral("qcmemo")), QStringLiteral("OK"));
    EXPECT_EQ(state(QStringLiteral("鄂A10002")), QStringLiteral("可用"));
    EXPECT_EQ(repairPayables(code), 1);
    EXPECT_EQ(list->dw_report->GetItemString(1, QStringLiteral("take")), QStringLiteral("Y"));
    rt::Close(list);
    realinput::settle();
}

// The list's toolbar by the keys, each named in its item's tip: Ctrl+T is
// 取车 on the grid's current slip, wherever the cursor is in the list (here
// in a query field), and Esc, named for 关闭, closes the list.
TEST_F(RepairByHand, ThePickUpIsAtCtrlTAndEveryItemNamesItsKey)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QStringList tips;
    for (long i = 1; i <= list->dw_toolbar->il_max; ++i)
        if (auto* b = dynamic_cast<base::n_toolbar_button*>(list->dw_toolbar->item(i)))
            tips << b->is_tips;
    EXPECT_EQ(tips, QStringList({QStringLiteral("新增 (Ctrl+N, Ins)"), QStringLiteral("修改 (Ctrl+M, Return)"),
                                 QStringLiteral("取车 (Ctrl+T)"), QStringLiteral("删除 (Ctrl+D, Del)"), QStringLiteral("检索 (Ctrl+F)"), QStringLiteral("刷新 (F5)"),
                                 QStringLiteral("打印 (Ctrl+P)"), QStringLiteral("导出 (Ctrl+E)"), QStringLiteral("关闭 (Esc)")}));
    QString code;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        code = f->dw_master->GetItemString(1, QStringLiteral("yw_code"));
        pickFromList(*f->dw_master, QStringLiteral("repair_name"), QStringLiteral("东风特约维修站"));
        pickVehicle(*f, QStringLiteral("鄂A10002"));
        pickFromList(*f->dw_detail, QStringLiteral("wxxm"), QStringLiteral("维修"));
        typeCell(*f->dw_detail, 1, QStringLiteral("wx_price"), QStringLiteral("60"));
        ASSERT_NO_FATAL_FAILURE(saveThenEscUnasked(f));
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({code}));

    auto* plate = static_cast<vehicles::w_car_repair_register_list*>(list)->sle_2;
    realinput::click(plate->widget());
    ASSERT_EQ(realinput::focused(), plate->widget());
    bool pickedUp = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_list_return*>(&w);
        ASSERT_NE(f, nullptr);
        pickedUp = true;
        realinput::settle();
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("yw_code")), code);
        ASSERT_EQ(realinput::focused(), f->dw_master->editor());
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_T, Qt::ControlModifier));
    realinput::settle();
    ASSERT_TRUE(pickedUp) << "Ctrl+T opened no pick-up";
    EXPECT_EQ(slipText(code, QStringLiteral("take")), QStringLiteral("Y"));
    EXPECT_EQ(realinput::focused(), plate->widget()) << "the keys did not come back to the query field";
    ASSERT_TRUE(realinput::type(QStringLiteral("T")));
    EXPECT_EQ(plate->text(), QStringLiteral("T")) << "a plain letter is not typed in the query field";

    const QPointer<rt::Window> shown(list);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_FALSE(shown && shown->isOpen()) << "Esc left the list open";
}

// The dates of a new slip are typed where the clerk sees them: Tab from the
// plate reaches 送修时间 and 预计取回 in their pickers, a date typed over
// them (with separators, or typed into the empty one) shows there before
// and after the save, and is stored as shown; Tab goes on to the next
// field, Shift+Tab back.
TEST_F(RepairByHand, TheSlipsDatesAreTypedIntoThePickersAndShownAsStored)
{
    const QDate today = QDate::currentDate();
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    QString code;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_repair_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        auto& head = *f->dw_master;
        code = head.GetItemString(1, QStringLiteral("yw_code"));
        pickFromList(head, QStringLiteral("repair_name"), QStringLiteral("东风特约维修站"));
        pickVehicle(*f, QStringLiteral("鄂A10002"));
        auto* sent = f->uo_dates->widget()->findChild<QDateTimeEdit*>();
        auto* back = f->uo_datee->widget()->findChild<QDateTimeEdit*>();
        ASSERT_EQ(back->text().trimmed(), QString());

        clickField(head, QStringLiteral("cp"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(realinput::focused(), sent) << "Tab from the plate left the keys under the picker";
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QStringLiteral("2026-12-30")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(realinput::focused(), back);
        ASSERT_TRUE(realinput::type(QStringLiteral("2027-01-03")));
        EXPECT_EQ(back->text(), QStringLiteral("2027-01-03"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(head.GetColumnName(), QStringLiteral("salesman"));
        EXPECT_EQ(realinput::focused(), head.editor());
        ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
        realinput::settle();
        EXPECT_EQ(realinput::focused(), back);

        pickFromList(*f->dw_detail, QStringLiteral("wxxm"), QStringLiteral("维修"));
        typeCell(*f->dw_detail, 1, QStringLiteral("wx_price"), QStringLiteral("60"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(sent->text(), QStringLiteral("2026-12-30"));
        EXPECT_EQ(back->text(), QStringLiteral("2027-01-03"));
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(slipText(code, QStringLiteral("sx_date")).left(10), QStringLiteral("2026-12-30"));
    EXPECT_EQ(slipText(code, QStringLiteral("yj_date")).left(10), QStringLiteral("2027-01-03"));
}


// The list's condition dates take a date typed over them as typed, and
// refuse one that names no day with the condition's name; the search reads
// the slips of the dates typed.
TEST_F(RepairByHand, TheListsConditionDatesTakeTheDatesTyped)
{
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), QDate(2027, 12, 1), QDate(2027, 12, 31));
    ASSERT_NE(list, nullptr);
    struct Case {
        base::uo_comctl_datetime* picker;
        const char* typed;
        QDate held;   // invalid: refused
    };
    const Case cases[] = {
        {list->uo_1, "2023-12-31", QDate(2023, 12, 31)},
        {list->uo_2, "20240229", QDate(2024, 2, 29)},
        {list->uo_2, "2023-02-29", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QDate before = c.picker->of_getdatetime().date();
        auto* edit = c.picker->widget()->findChild<QDateTimeEdit*>();
        realinput::click(edit, QPoint(6, edit->height() / 2));
        ASSERT_EQ(realinput::focused(), edit);
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        if (c.held.isValid()) {
            EXPECT_EQ(messageTexts(), QStringList());
            EXPECT_EQ(c.picker->of_getdatetime().date(), c.held);
        } else {
            // Told once the keys stop, the cursor back in the date.
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“送修日期到”输入的值“2023-02-29”不符合要求")}));
            EXPECT_EQ(realinput::focused(), edit);
            EXPECT_EQ(c.picker->of_getdatetime().date(), before);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_EQ(edit->date(), before);
        }
    }
}

// 检索 clicked at once after a date that names no day was typed into 日期从
// tells the refusal and reads nothing by the date the picker held: the
// cursor is back in 日期从 with the text typed, for the clerk to mend.
TEST_F(RepairByHand, TheListsSearchTellsARefusedConditionDateAndReadsNothing)
{
    auto* list = openList(QStringLiteral("w_car_repair_register_list"), QDate(2027, 12, 1), QDate(2027, 12, 31));
    ASSERT_NE(list, nullptr);
    const auto reads = countReads(*list->dw_report);
    auto* edit = list->uo_1->widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(edit, nullptr);
    realinput::click(edit, QPoint(6, edit->height() / 2));
    ASSERT_EQ(realinput::focused(), edit);
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2027-02-30")));
    rt::testing::clearMessages();
    realinput::click(list->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“送修日期从”输入的值“2027-02-30”不符合要求")}));
    EXPECT_EQ(*reads, 0);
    EXPECT_EQ(realinput::focused(), edit);
    auto* field = edit->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("2027-02-30"));
    EXPECT_EQ(list->uo_1->of_getdatetime().date(), QDate(2027, 12, 1));

    // Mended, the same click reads the list by the dates typed.
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2027-11-30")));
    rt::testing::clearMessages();
    realinput::click(list->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(*reads, 1);
    EXPECT_EQ(list->uo_1->of_getdatetime().date(), QDate(2027, 11, 30));
}

// 维修取车 opens with the keys in 取车日期, which holds a day: a date typed
// there at a fast typist's pace is the date it holds, whether the keys
// stayed where the form put them or the clerk clicked after the day shown;
// the mask never holds more than its picture.
TEST_F(RepairByHand, ADateTypedIntoThePickUpsDateIsTheDateItHolds)
{
    const QString code = QStringLiteral("WX2403020900003");
    storeSlip(code, QStringLiteral("鄂A10001"), QStringLiteral("2024-03-02 09:00:00"), QStringLiteral("东风特约维修站"),
              QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("260.00"));
    pickUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_repair_return& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("qc_date"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        const QString held = dw.GetText();
        ASSERT_EQ(held.size(), 10) << held.toStdString();
        rt::testing::clearMessages();
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-03-05")));
        EXPECT_EQ(dw.GetText(), QStringLiteral("2024-03-05"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("qc_date")).left(10), QStringLiteral("2024-03-05"));

        // A click after the day shown, then a date typed.
        const QRect cell = dw.itemRect(1, QStringLiteral("qc_date"));
        realinput::click(dw.viewport(), QPoint(cell.right() - 2, cell.center().y()));
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("qc_date"));
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-03-07")));
        EXPECT_EQ(dw.GetText(), QStringLiteral("2024-03-07"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("qc_date")).left(10), QStringLiteral("2024-03-07"));
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(slipText(code, QStringLiteral("substr(qc_date, 1, 10)")), QStringLiteral("2024-03-07"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
}

// A remark typed into 维修取车's 维修费用 (mask "###,##0.00") is refused in
// the field's words, not dropped: the text stays to mend, 保存 stores no
// pick-up and books no payable. Mended, the cost is taken and booked.
TEST_F(RepairByHand, ARemarkTypedIntoThePickUpsCostIsRefused)
{
    const QString code = QStringLiteral("WX2403020900002");
    storeSlip(code, QStringLiteral("鄂A10001"), QStringLiteral("2024-03-02 09:00:00"), QStringLiteral("东风特约维修站"),
              QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("260.00"));
    pickUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_repair_return& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        const QString refusal = QStringLiteral("“维修费用”输入的值“试车正常”不符合要求");
        const QString cost = dw.GetItemString(1, QStringLiteral("totalmoney"));
        rt::testing::clearMessages();
        clickCell(dw, 1, QStringLiteral("totalmoney"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("试车正常")));
        EXPECT_EQ(dw.GetText(), QStringLiteral("试车正常"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        expectRefused(dw, QStringLiteral("totalmoney"), QStringLiteral("维修费用"), QStringLiteral("试车正常"), cost);
        EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("260.00"));
        const QStringList said = saidOnClick(f.cb_update->widget());
        EXPECT_TRUE(said.contains(refusal)) << said.join('|').toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("存盘成功!"))) << said.join('|').toStdString();
        EXPECT_EQ(slipText(code, QStringLiteral("take")), QStringLiteral("N"));
        EXPECT_EQ(repairPayables(code), 0);

        clickCell(dw, 1, QStringLiteral("totalmoney"));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("280")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(saidOnClick(f.cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(slipText(code, QStringLiteral("printf('%.2f', totalmoney)")), QStringLiteral("280.00"));
        EXPECT_EQ(repairPayables(code), 1);
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
}

} // namespace
