// Dispatch and return worked by hand: a slip made from a dispatch plan in
// the dispatch list, a vehicle sent out and taken back from the status
// board's menu, every field clicked and typed or picked with the keys, 保存
// clicked, and Esc with and without changes.
#include "by_hand.h"
#include "cut_texts.h"
#include "dialog_probe.h"
#include "dispatch_fixture.h"

#include "vehicles/archive/board.h"
#include "vehicles/dispatch/w_car_plan_find.h"
#include "vehicles/dispatch/w_car_vehicle_add_update.h"
#include "vehicles/dispatch/w_car_vehicle_management_list.h"
#include "vehicles/archive/w_sheet_pelk.h"

#include "base/globals.h"
#include "base/uo_comctl_datetime.h"
#include "base/n_global.h"
#include "runtime/sql/schema.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using vehicles::w_car_vehicle_add_update;
using vehicles::w_car_vehicle_management_add;
using vehicles::w_car_vehicle_management_return;

namespace {

const QString kOut = QStringLiteral("鄂A10002");    // out on CC2403010001 since 2024-03-01
const QString kFree = QStringLiteral("鄂A10005");   // in the yard
const QString kSpare = QStringLiteral("鄂A10006");  // in the yard

// The text a field of the form shows: its open edit's while the cursor is in
// it (a drop-down's entry, or the search typed into it), else the text drawn
// for it on the row.
QString shownIn(rt::dw::DataWindow& dw, long row, const QString& column)
{
    if (dw.GetRow() == row && dw.GetColumnName() == column && dw.editor()) {
        if (auto* combo = qobject_cast<QComboBox*>(dw.editor()))
            return combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
        return dw.GetText();
    }
    for (const auto& it : dw.view().items())
        if (it.row == row && it.object == column)
            return it.text;
    return QStringLiteral("<not drawn>");
}

class DispatchByHand : public ByHand<DispatchTest> {
protected:
    void SetUp() override
    {
        ByHand<DispatchTest>::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        useProgramGlobals(QString());
        vehicles::registerBoardWindows();
        exec(QStringLiteral("INSERT INTO ba_car_place_info (drive_place) VALUES ('武汉'), ('孝感'), ('襄阳')"));
        exec(QStringLiteral("INSERT INTO ba_car_reason_info (reason) VALUES ('送货'), ('提货')"));
        exec(QStringLiteral("INSERT INTO ba_car_department_info (department) VALUES ('运输部'), ('销售部')"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t_bt_operator (vch_operID VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO t_bt_operator (vch_operID) VALUES ('op01'), ('op02')"));
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态, 司机姓名) VALUES "
                            "('CL24030108300505', '鄂A10005', '武汉运输公司', '可用', '李师傅'), "
                            "('CL24030108300606', '鄂A10006', '武汉运输公司', '可用', '王师傅')"));
        exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET qs_mileage = 12000 WHERE yw_code = 'CC2403010001'"));
    }
    void TearDown() override
    {
        ByHand<DispatchTest>::TearDown();
    }

    static rt::Window* open(const QString& className)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1) << className.toStdString();
        realinput::settle();
        return w;
    }

    // The board in its list layout (列表模式 clicked), where every vehicle
    // of the small fleet is in view on the test's screen.
    static vehicles::w_sheet_pelk* openBoard()
    {
        auto* board = qobject_cast<vehicles::w_sheet_pelk*>(open(QStringLiteral("w_sheet_pelk")));
        if (!board)
            return nullptr;
        realinput::click(board->rb_1->widget());
        EXPECT_EQ(board->dw_1->DataObject(), QStringLiteral("dw_car_data_list"));
        return board;
    }

    // A right click on the vehicle's line: the button pressed pops the
    // menu, let go on the item it chooses; `clerk` works in the form that
    // the item opens.
    static void chooseOnBoard(vehicles::w_sheet_pelk& board, const QString& plate, const QString& item,
                              const std::function<void(rt::Window&)>& clerk)
    {
        const long row = BoardRows::rowOf(*board.dw_1, plate);
        ASSERT_GT(row, 0) << plate.toStdString() << " is not on the board";
        const QRect line = board.dw_1->itemRect(row, QStringLiteral("车牌号码"));
        ASSERT_FALSE(line.isEmpty()) << plate.toStdString() << " is out of view";
        ASSERT_TRUE(board.dw_1->viewport()->rect().contains(line.center()));
        QPoint at = line.center();
        QWindow* win = realinput::windowOf(board.dw_1->viewport(), at);
        bool released = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            QTest::mouseRelease(win, Qt::RightButton, {}, at);
            released = true;
            realinput::settle();
            ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
            clerk(w);
        });
        rt::testing::pickNextPopupItem(item);
        const auto popups = rt::testing::shownPopups().size();
        QTest::mousePress(win, Qt::RightButton, {}, at);
        if (!released)
            QTest::mouseRelease(win, Qt::RightButton, {}, at);
        realinput::settle();
        const bool shown = rt::testing::shownPopups().size() > popups;
        const QString picked = shown ? rt::testing::shownPopups()[popups].picked : QString();
        if (!released)
            rt::testing::reset();   // the form's turn is not left for another window
        ASSERT_TRUE(shown) << "no menu on " << plate.toStdString();
        EXPECT_EQ(picked, item) << item.toStdString() << " could not be chosen";
        EXPECT_TRUE(released) << item.toStdString() << " opened no form";
    }

    struct BoardRows {
        static long rowOf(const rt::dw::DataWindow& dw, const QString& plate)
        {
            for (long r = 1; r <= dw.RowCount(); ++r)
                if (dw.GetItemString(r, QStringLiteral("车牌号码")) == plate)
                    return r;
            return 0;
        }
    };
    static QString shownState(const vehicles::w_sheet_pelk& board, const QString& plate)
    {
        const long row = BoardRows::rowOf(*board.dw_1, plate);
        return row > 0 ? board.dw_1->GetItemString(row, QStringLiteral("车辆状态")) : QString();
    }

    // The form takes the keys as soon as it shows, in a field with the cursor.
    static void keysGoTo(rt::Window& form, rt::dw::DataWindow& dw, const QString& column)
    {
        realinput::settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), form.widget()->window()->windowHandle()) << "the form does not take the keys";
        ASSERT_NE(dw.editor(), nullptr) << "no field shows the cursor";
        EXPECT_EQ(realinput::focused(), dw.editor()) << "the cursor's field does not take the keys";
        EXPECT_EQ(dw.GetColumnName(), column);
    }

    static bool esc(rt::Window* f, int answer = 0)
    {
        rt::testing::clearMessages();
        if (answer)
            rt::testing::answerNextMessageBox(answer);
        realinput::key(Qt::Key_Escape);
        realinput::settle();
        return rt::IsValid(f) && f->isOpen();
    }

    static QString slipText(const QString& column, const QString& code)
    {
        return text(QStringLiteral("SELECT %1 FROM kivu_car_Vehicle_management WHERE yw_code = :c").arg(column), {code});
    }

};

// 出车 on the list's toolbar: a slip made from a plan chosen in the plan
// picker, typed, saved; a second one closed with Esc, its refused save
// keeping the form, then 否.
TEST_F(DispatchByHand, ASlipFromAPlanIsMadeInTheListAndShowsThere)
{
    const QDate today = QDate::currentDate();
    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, plan_ccdate, plan_hcdate, unit, cp, driver) VALUES "
                        "('DD240305001', :d, :e, '武汉运输公司', '鄂A10005', '李师傅'), "
                        "('DD240305002', :d, :e, '武汉运输公司', '鄂A10006', '王师傅')"),
         {QDateTime(today, QTime(7, 30)), QDateTime(today.addDays(2), QTime(18, 0))});
    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_detail (yw_code, receipt_company, goodsname, advancenum, dispatchnum) "
                        "VALUES ('DD240305001', '孝感建材', '水泥', 10, 9.5)"));
    auto* list = qobject_cast<vehicles::w_car_vehicle_management_list*>(open(QStringLiteral("w_car_vehicle_management_list")));
    ASSERT_NE(list, nullptr);

    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_add_update*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("selfno"));
        code = dw.GetItemString(1, QStringLiteral("yw_code"));
        ASSERT_TRUE(realinput::type(QStringLiteral("ZB-01")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));

        // "..." opens the plans not yet dispatched; a double-click chooses one.
        bool picked = false;
        rt::testing::onNextResponseWindow([&](rt::Window& p) {
            auto* find = dynamic_cast<vehicles::w_car_plan_find*>(&p);
            ASSERT_NE(find, nullptr);
            realinput::settle();
            ASSERT_EQ(numbers(*find->dw_1, QStringLiteral("yw_code")),
                      QStringList({QStringLiteral("DD240305001"), QStringLiteral("DD240305002")}));
            const QPointer<vehicles::w_car_plan_find> picker(find);
            realinput::doubleClick(find->dw_1->viewport(), find->dw_1->itemRect(1, QStringLiteral("yw_code")).center());
            picked = picker.isNull() || !picker->isOpen();
        });
        realinput::click(f->cb_1->widget());
        ASSERT_TRUE(picked) << "the double-click chose no plan";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), kFree);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("driver")), QStringLiteral("李师傅"));
        ASSERT_EQ(f->dw_1->RowCount(), 1);
        EXPECT_EQ(f->dw_1->GetItemString(1, QStringLiteral("goodsname")), QStringLiteral("水泥"));

        typeField(dw, QStringLiteral("ccyf"), QStringLiteral("500"));
        typeField(dw, QStringLiteral("cc_memo"), QStringLiteral("加急"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("selfno")), QStringLiteral("ZB-01"));
        EXPECT_EQ(dw.GetItemNumber(1, QStringLiteral("ccyf")), 500);
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
        EXPECT_FALSE(esc(f)) << "Esc left the stored slip open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("出车"));
    ASSERT_TRUE(opened) << "出车 opened no form";
    EXPECT_EQ(slipText(QStringLiteral("selfno || '/' || cp || '/' || driver || '/' || plan_code || '/' || cc_memo"), code),
              QStringLiteral("ZB-01/鄂A10005/李师傅/DD240305001/加急"));
    EXPECT_EQ(lines(code), 1);
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({code}));

    // Esc with changes asks; 是 with no plan chosen is refused and keeps
    // what was typed; Esc again and 否 drops the slip.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_add_update*>(&w);
        ASSERT_NE(f, nullptr);
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("selfno"));
        typeField(dw, QStringLiteral("cc_memo"), QStringLiteral("待定"));
        ASSERT_TRUE(esc(f, 1)) << "a refused save closed the form";
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("车牌'' 字段不能为空!")}));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cc_memo")), QStringLiteral("待定"));
        EXPECT_FALSE(esc(f, 2));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("出车"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cc_memo = '待定'")), 0);
    EXPECT_EQ(vehicleState(kSpare), QStringLiteral("可用"));
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({code}));
}

// The same with the keys alone: Insert in the list is its 出车, Tab goes from
// the header to "..." (Return opens the plans), Tab to the plans' grid, Down
// and Return choose one; Tab goes on into the goods lines, where Ctrl+Delete
// takes a line away; Alt+U saves, Alt+C closes, and the list shows the slip
// with its number whole.
TEST_F(DispatchByHand, ASlipFromAPlanIsMadeWithTheKeysAlone)
{
    const QDate today = QDate::currentDate();
    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, plan_ccdate, plan_hcdate, unit, cp, driver) VALUES "
                        "('DD240305001', :d, :e, '武汉运输公司', '鄂A10005', '李师傅'), "
                        "('DD240305002', :d, :e, '武汉运输公司', '鄂A10006', '王师傅')"),
         {QDateTime(today, QTime(7, 30)), QDateTime(today.addDays(2), QTime(18, 0))});
    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_detail (yw_code, receipt_company, goodsname, advancenum, dispatchnum) "
                        "VALUES ('DD240305002', '孝感建材', '水泥', 10, 9.5), ('DD240305002', '孝感建材', '砂石', 5, 5)"));
    auto* list = qobject_cast<vehicles::w_car_vehicle_management_list*>(open(QStringLiteral("w_car_vehicle_management_list")));
    ASSERT_NE(list, nullptr);

    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_add_update*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("selfno"));
        code = dw.GetItemString(1, QStringLiteral("yw_code"));
        ASSERT_TRUE(realinput::type(QStringLiteral("ZB-05")));
        const auto tab = [&] {
            realinput::key(Qt::Key_Tab);
            realinput::settle();
            return keysAt(*f);
        };
        QString at = tab();
        for (int i = 0; i < 12 && at.startsWith(QLatin1String("dw_master.")); ++i)
            at = tab();
        ASSERT_EQ(at, f->cb_1->text()) << "Tab from the header did not reach the plans' button";
        bool picked = false;
        rt::testing::onNextResponseWindow([&](rt::Window& p) {
            auto* find = dynamic_cast<vehicles::w_car_plan_find*>(&p);
            ASSERT_NE(find, nullptr);
            const QPointer<vehicles::w_car_plan_find> picker(find);
            realinput::settle();
            for (int i = 0; i < 4 && keysAt(*find) != QLatin1String("dw_1.yw_code") && !keysAt(*find).startsWith(QLatin1String("dw_1.")); ++i) {
                realinput::key(Qt::Key_Tab);
                realinput::settle();
            }
            ASSERT_TRUE(keysAt(*find).startsWith(QLatin1String("dw_1."))) << keysAt(*find).toStdString();
            realinput::key(Qt::Key_Down);
            realinput::key(Qt::Key_Return);
            realinput::settle();
            picked = picker.isNull() || !picker->isOpen();
        });
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        ASSERT_TRUE(picked) << "Return in the plans chose none";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), kSpare);
        ASSERT_EQ(f->dw_1->RowCount(), 2);
        // On through the two dates, each in its picker, into the goods lines.
        ASSERT_EQ(keysAt(*f), f->cb_1->text());
        for (base::uo_comctl_datetime* picker : {f->uo_dates, f->uo_datee}) {
            at = tab();
            EXPECT_EQ(realinput::focused(), picker->widget()->findChild<QDateTimeEdit*>())
                << "Tab passed over " << picker->objectName().toStdString() << " to " << at.toStdString();
        }
        at = tab();
        ASSERT_TRUE(at.startsWith(QLatin1String("dw_1"))) << "Tab did not reach the goods lines: " << at.toStdString();
        ASSERT_TRUE(realinput::key(Qt::Key_Delete, Qt::ControlModifier));
        realinput::settle();
        ASSERT_EQ(f->dw_1->RowCount(), 1) << "Ctrl+Delete took no line away";
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_C, Qt::AltModifier));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(opened) << "Insert in the list opened no slip";
    EXPECT_EQ(slipText(QStringLiteral("selfno || '/' || cp || '/' || plan_code"), code), QStringLiteral("ZB-05/鄂A10006/DD240305002"));
    EXPECT_EQ(lines(code), 1);
    EXPECT_EQ(vehicleState(kSpare), QStringLiteral("出车"));
    const long row = numbers(*list->dw_report, QStringLiteral("yw_code")).indexOf(code) + 1;
    ASSERT_GT(row, 0);
    // The number and the unit show whole in their columns.
    list->dw_report->ScrollToRow(row);
    realinput::settle();
    for (const testsupport::CutText& c : testsupport::cutTexts(list->dw_report->store(), list->dw_report->view().items()))
        ADD_FAILURE() << "the list cuts " << c.describe().toStdString();
}

// 出车登记 on a vehicle in the yard: the form starts on its plate; driver,
// places and purpose picked with F4, the expected return and the odometer
// typed, goods typed into the grid, a second line added from its menu.
TEST_F(DispatchByHand, AVehicleIsSentOutFromTheBoard)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    const QDate back = QDate::currentDate().addDays(2);

    QString code;
    bool opened = false;
    chooseOnBoard(*board, kFree, QStringLiteral("m_出车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("selfno"));
        code = dw.GetItemString(1, QStringLiteral("yw_code"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), kFree);
        ASSERT_TRUE(realinput::type(QStringLiteral("ZB-02")));
        pickFromList(dw, QStringLiteral("driver"), QStringLiteral("王师傅"));
        typeField(dw, QStringLiteral("yj_date"), back.toString(QStringLiteral("yyyyMMdd")));
        // 用车部门 offers the departments, 用车人 and 随行人员 the operators.
        pickFromList(dw, QStringLiteral("depart"), QStringLiteral("销售部"));
        pickFromList(dw, QStringLiteral("yc_human"), QStringLiteral("op02"));
        pickFromList(dw, QStringLiteral("sx_human"), QStringLiteral("op01"));
        pickFromList(dw, QStringLiteral("qs_place"), QStringLiteral("武汉"));
        pickFromList(dw, QStringLiteral("md_place"), QStringLiteral("孝感"));
        typeField(dw, QStringLiteral("qs_mileage"), QStringLiteral("12000"));
        pickFromList(dw, QStringLiteral("ycsy"), QStringLiteral("送货"));
        typeField(*f->dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        typeField(*f->dw_1, QStringLiteral("plantonnum"), QStringLiteral("12.5"));

        // A second line from the grid's menu, left without goods: 保存 is
        // refused by Esc's 是 and the form keeps everything.
        rt::testing::pickNextPopupItem(QStringLiteral("m_新增"));
        QPoint at(20, f->dw_1->viewport()->height() - 10);
        QTest::mouseClick(realinput::windowOf(f->dw_1->viewport(), at), Qt::RightButton, {}, at);
        realinput::settle();
        ASSERT_EQ(f->dw_1->RowCount(), 2) << "the grid's menu added no line";
        EXPECT_EQ(f->dw_1->GetRow(), 2) << "the new line did not take the keys";
        ASSERT_TRUE(esc(f, 1)) << "a refused save closed the form";
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"),
                                               QStringLiteral("列表中货物名称有为空的，无法保存，请填写好货物名称后再保存")}));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("md_place")), QStringLiteral("孝感"));
        EXPECT_EQ(f->dw_1->GetItemString(1, QStringLiteral("goodsname")), QStringLiteral("水泥"));
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("可用"));
        // The cursor stands in the line's empty name.
        EXPECT_EQ(f->dw_1->GetRow(), 2);
        EXPECT_EQ(f->dw_1->GetColumnName(), QStringLiteral("goodsname"));
        QWidget* keys = realinput::focused();
        EXPECT_TRUE(keys && (keys == f->dw_1->widget() || f->dw_1->widget()->isAncestorOf(keys)));

        typeCell(*f->dw_1, 2, QStringLiteral("goodsname"), QStringLiteral("砂石"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));

        // A change after the save: Esc asks, 是 stores it and closes.
        typeField(dw, QStringLiteral("cc_memo"), QStringLiteral("加急"));
        EXPECT_FALSE(esc(f, 1)) << "the saved change left the form open";
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
    });
    ASSERT_TRUE(opened) << "出车登记 opened no form";
    EXPECT_EQ(slipText(QStringLiteral("selfno || '/' || cp || '/' || driver || '/' || depart || '/' || yc_human || '/' || "
                                      "sx_human || '/' || qs_place || '/' || md_place || '/' || ycsy || '/' || cc_memo"),
                       code),
              QStringLiteral("ZB-02/鄂A10005/王师傅/销售部/op02/op01/武汉/孝感/送货/加急"));
    // 出车日期 shows a day: the day is stored, without the time the form opened at.
    EXPECT_EQ(slipText(QStringLiteral("cc_date"), code).left(19),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = :c AND qs_mileage = 12000 "
                                   "AND yj_date >= :d AND yj_date < :e"),
                    {code, QDateTime(back, QTime(0, 0)), QDateTime(back.addDays(1), QTime(0, 0))}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c AND "
                                   "((goodsname = '水泥' AND planTonnum = 12.5) OR goodsname = '砂石')"),
                    {code}),
              2);
    EXPECT_EQ(shownState(*board, kFree), QStringLiteral("出车"));

    // Another vehicle: typed into, then Esc and 否 stores nothing.
    chooseOnBoard(*board, kSpare, QStringLiteral("m_出车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        keysGoTo(*f, *f->dw_master, QStringLiteral("selfno"));
        ASSERT_TRUE(realinput::type(QStringLiteral("ZB-03")));
        EXPECT_FALSE(esc(f, 2));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cp = :p"), {kSpare}), 0);
    EXPECT_EQ(shownState(*board, kSpare), QStringLiteral("可用"));
}

// A new goods line, by the Menu key, a right click or Insert, takes the
// keys at its own first field (货物类别): typed straight after at 20 ms a
// key, the line's category and name are its own, and the line above keeps
// its 备注. The slip is stored with every line as typed.
TEST_F(DispatchByHand, ANewGoodsLineTakesTheKeysAtItsFirstField)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    QString code;
    bool opened = false;
    chooseOnBoard(*board, kFree, QStringLiteral("m_出车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& lines = *f->dw_1;
        code = f->dw_master->GetItemString(1, QStringLiteral("yw_code"));
        pickFromList(*f->dw_master, QStringLiteral("driver"), QStringLiteral("王师傅"));
        typeField(lines, QStringLiteral("goodscategory"), QStringLiteral("煤"));
        typeField(lines, QStringLiteral("goodsname"), QStringLiteral("原煤"));
        clickCell(lines, 1, QStringLiteral("memo"));
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("第一批")));
        enum class Way { MenuKey, RightClick, Insert };
        const struct {
            Way way;
            const char* typed;
        } ways[] = {
            {Way::MenuKey, "甲\t第二批"}, {Way::RightClick, "乙\t第三批"}, {Way::Insert, "丙\t第四批"}, {Way::MenuKey, "丁\t第五批"},
        };
        long expected = 1;
        for (const auto& c : ways) {
            SCOPED_TRACE(c.typed);
            if (c.way == Way::Insert) {
                ASSERT_TRUE(realinput::key(Qt::Key_Insert));
            } else {
                rt::testing::pickNextPopupItem(QStringLiteral("m_新增"));
                if (c.way == Way::MenuKey) {
                    ASSERT_TRUE(realinput::key(Qt::Key_Menu));
                } else {
                    QPoint at(20, lines.viewport()->height() - 10);
                    QTest::mouseClick(realinput::windowOf(lines.viewport(), at), Qt::RightButton, {}, at);
                }
            }
            ASSERT_TRUE(testsupport::typeAtPace(QString::fromUtf8(c.typed)));
            ++expected;
            ASSERT_EQ(lines.RowCount(), expected) << "no line was added";
            EXPECT_EQ(lines.GetRow(), expected) << "the keys are not in the new line";
        }
        ASSERT_EQ(lines.AcceptText(), 1);
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        esc(f, 2);
    });
    ASSERT_TRUE(opened) << "出车登记 opened no form";
    QStringList stored;
    rt::Cursor c = rt::sqlca.DeclareCursor(QStringLiteral(
        "SELECT goodscategory, goodsname, COALESCE(memo, '') FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c ORDER BY xh"));
    c.Open({rt::Value(code)});
    QString category, name, memo;
    while (c.Fetch({rt::Into(category), rt::Into(name), rt::Into(memo)}) == 0)
        stored << category + u'/' + name + u'/' + memo;
    c.Close();
    EXPECT_EQ(stored, QStringList({QStringLiteral("煤/原煤/第一批"), QStringLiteral("甲/第二批/"), QStringLiteral("乙/第三批/"),
                                   QStringLiteral("丙/第四批/"), QStringLiteral("丁/第五批/")}));
}

// Each drop-down of a dispatch slip is chosen from its list: a text typed
// that names no entry is refused in the field's words and the field keeps
// what it held; the cursor stays in it.
TEST_F(DispatchByHand, ASlipsDropDownsRefuseATextTheirListDoesNotOffer)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    const struct {
        const char* column;
        const char* caption;
    } cases[] = {
        {"driver", "驾驶员"},  {"depart", "用车部门"},  {"yc_human", "用车人"}, {"sx_human", "随行人员"},
        {"qs_place", "起始地"}, {"md_place", "目的地"}, {"ycsy", "用车事由"},
    };
    bool opened = false;
    chooseOnBoard(*board, kSpare, QStringLiteral("m_出车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        for (const auto& c : cases) {
            const QString column = QString::fromUtf8(c.column);
            SCOPED_TRACE(c.column);
            const QString before = dw.GetItemString(1, column);
            rt::testing::clearMessages();
            ASSERT_NO_FATAL_FAILURE(typeCell(dw, 1, column, QStringLiteral("XX")));
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“%1”输入的值“XX”不符合要求").arg(QString::fromUtf8(c.caption))}));
            EXPECT_EQ(dw.GetItemString(1, column), before) << "the unlisted text was stored";
            EXPECT_EQ(dw.GetColumnName(), column) << "the cursor left the refused field";
            ASSERT_NO_FATAL_FAILURE(takeBackTyped());
        }
        // A listed entry is taken as it is chosen.
        pickFromList(dw, QStringLiteral("md_place"), QStringLiteral("襄阳"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("md_place")), QStringLiteral("襄阳"));
        rt::testing::clearMessages();
        EXPECT_FALSE(esc(f, 2));
    });
    ASSERT_TRUE(opened) << "出车登记 opened no form";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cp = :p"), {kSpare}), 0);
}

// 出车登记: a driver and a department their lists do not offer, typed at a
// fast typist's pace, then 保存 at once. Each box is told over the fields
// still showing what was typed into them, and after the last both keep
// their texts, the cursor in the first.
TEST_F(DispatchByHand, RefusedTextsShowInTheirFieldsWhileTheirBoxesAreUp)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    bool opened = false;
    chooseOnBoard(*board, kSpare, QStringLiteral("m_出车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        const auto shown = [&](const QString& column) { return shownIn(dw, 1, column); };
        const QStringList columns{QStringLiteral("driver"), QStringLiteral("depart")};
        const QStringList typed{QStringLiteral("张飞"), QStringLiteral("XX")};
        QList<QStringList> behind;
        QStringList said;
        {
            box_answers boxes;
            boxes.whileUp([&](const QString&) { behind << QStringList({shown(columns[0]), shown(columns[1])}); });
            for (int i = 0; i < 2; ++i) {
                clickCell(dw, 1, columns[i]);
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
                ASSERT_TRUE(testsupport::typeAtPace(typed[i]));
            }
            realinput::click(f->cb_update->widget());
            said = box_answers::awaitTold();
        }
        EXPECT_EQ(said, QStringList({QStringLiteral("“驾驶员”输入的值“张飞”不符合要求"),
                                     QStringLiteral("“用车部门”输入的值“XX”不符合要求")}));
        EXPECT_EQ(behind, QList<QStringList>({typed, typed})) << "a refused field behind its box does not show its text";
        EXPECT_EQ(dw.GetColumnName(), columns[0]);
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(shown(columns[0]), typed[0]);
        EXPECT_EQ(shown(columns[1]), typed[1]);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cp = :p"), {kSpare}), 0);
        rt::testing::clearMessages();
        rt::setInteractive(false);
        rt::testing::answerNextMessageBox(2);
        rt::Close(f);
    });
    ASSERT_TRUE(opened) << "出车登记 opened no form";
}

// 回车登记 on a vehicle that is out: the form starts on its open slip; a
// text that is no number and an odometer below the start are refused by 保存
// (the latter by Esc's 是 as well) and kept, the corrected return saved.
TEST_F(DispatchByHand, AVehicleIsTakenBackFromTheBoard)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    const QString slip = QStringLiteral("CC2403010001");

    bool opened = false;
    chooseOnBoard(*board, kOut, QStringLiteral("m_回车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_return*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("hc_date"));
        ASSERT_GT(dw.GetRow(), 0);
        EXPECT_EQ(dw.GetItemString(dw.GetRow(), QStringLiteral("yw_code")), slip);
        const long row = dw.GetRow();
        // A text that is no number: the field says so by its caption, and 保存
        // stops there with the text kept.
        clickCell(dw, row, QStringLiteral("hc_mileage"));
        ASSERT_TRUE(realinput::type(QStringLiteral("1x")));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        const QStringList refused = messageTexts();
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_EQ(refused.filter(QStringLiteral("“回车里程”输入的值“1x”不符合要求")), refused) << refused.join('|').toStdString();
        EXPECT_EQ(dw.GetText(), QStringLiteral("1x"));
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));
        typeCell(dw, row, QStringLiteral("hc_mileage"), QStringLiteral("11800"));
        typeCell(dw, row, QStringLiteral("toll_price"), QStringLiteral("35"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("起始里程不能大于回车里程")}));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemNumber(row, QStringLiteral("hc_mileage")), 11800);
        EXPECT_EQ(dw.GetItemNumber(row, QStringLiteral("toll_price")), 35);
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));
        // Esc asks; 是 meets the same refusal and the form stays.
        ASSERT_TRUE(esc(f, 1)) << "a refused save closed the return";
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("起始里程不能大于回车里程")}));
        EXPECT_EQ(dw.GetItemNumber(row, QStringLiteral("toll_price")), 35);

        typeCell(dw, row, QStringLiteral("hc_mileage"), QStringLiteral("12350"));
        typeCell(dw, row, QStringLiteral("park_price"), QStringLiteral("10"));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_FALSE(esc(f)) << "Esc left the stored return open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    });
    ASSERT_TRUE(opened) << "回车登记 opened no form";
    EXPECT_EQ(slipText(QStringLiteral("cc_state"), slip), QStringLiteral("已回车"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = :c AND hc_mileage = 12350 "
                                   "AND toll_price = 35 AND park_price = 10"),
                    {slip}),
              1);
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
    EXPECT_EQ(shownState(*board, kOut), QStringLiteral("可用"));

    // The dispatch list shows the slip returned.
    auto* list = qobject_cast<vehicles::w_car_vehicle_management_list*>(open(QStringLiteral("w_car_vehicle_management_list")));
    ASSERT_NE(list, nullptr);
    list->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    realinput::click(list->cb_1->widget());
    const QStringList shown = numbers(*list->dw_report, QStringLiteral("yw_code"));
    const long row = shown.indexOf(slip) + 1;
    ASSERT_GT(row, 0) << shown.join(',').toStdString();
    EXPECT_EQ(list->dw_report->GetItemString(row, QStringLiteral("cc_state")), QStringLiteral("已回车"));

    // The returned slip is clicked; 修改 and 删除 each refuse it in their own words.
    realinput::click(list->dw_report->viewport(), list->dw_report->itemRect(row, QStringLiteral("yw_code")).center());
    ASSERT_EQ(list->dw_report->GetRow(), row);
    rt::testing::clearMessages();
    clickTool(*list->dw_toolbar, QStringLiteral("修改"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("出车单已回车报账，不允许再修改！")}));
    rt::testing::clearMessages();
    clickTool(*list->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("出车单已回车报账，不允许再删除！")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = :c"), {slip}), 1);
}


// 回车登记 opens with the keys in 回车时间's empty mask: a date typed there at
// a fast typist's pace is the date the mask holds, never typed after its
// literals. Refused at the save, the box is told over the field still
// showing the text typed, and after it the text stands selected, so the
// date typed next replaces it.
TEST_F(DispatchByHand, ADateTypedIntoTheReturnsEmptyMaskIsTheDateItHolds)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    bool opened = false;
    chooseOnBoard(*board, kOut, QStringLiteral("m_回车登记"), [&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_return*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        keysGoTo(*f, dw, QStringLiteral("hc_date"));
        const long row = dw.GetRow();
        ASSERT_GT(row, 0);
        const auto shown = [&] { return shownIn(dw, row, QStringLiteral("hc_date")); };
        QStringList behind;
        {
            box_answers boxes;
            boxes.whileUp([&](const QString&) { behind << shown(); });
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-13-02")));
            EXPECT_EQ(dw.GetText(), QStringLiteral("2024-13-02"));
            realinput::click(f->cb_update->widget());
            EXPECT_EQ(box_answers::awaitTold(), QStringList({QStringLiteral("“回车时间”输入的值“2024-13-02”不符合要求")}));
        }
        EXPECT_EQ(behind, QStringList({QStringLiteral("2024-13-02")})) << "the field behind the box does not show its text";
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("hc_date"));
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(shown(), QStringLiteral("2024-13-02"));
        EXPECT_TRUE(dw.GetItemString(row, QStringLiteral("hc_date")).isEmpty());
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-03-02")));
        EXPECT_EQ(dw.GetText(), QStringLiteral("2024-03-02"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(dw.GetItemString(row, QStringLiteral("hc_date")).left(10), QStringLiteral("2024-03-02"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(f);
    });
    ASSERT_TRUE(opened) << "回车登记 opened no form";
}


// The board with the keys alone: the keys start on the board, the arrows go
// from vehicle to vehicle (Up and Down a line of ten tiles), the tile with the
// keys shows a frame and comes into view, and the menu key or Shift+F10 opens
// that vehicle's menu. 出车登记 makes a slip whose goods lines Tab reaches from
// the header and Insert adds to (Ctrl+Delete takes an empty one away), Alt+U
// saves it; back on the board the keys are still on the vehicle, and
// 回车登记 takes it back.
TEST_F(DispatchByHand, TheBoardAndTheSlipAreWorkedWithTheKeysAlone)
{
    for (int i = 1; i <= 9; ++i)
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态, 司机姓名) VALUES "
                            "(:n, :p, '武汉运输公司', '可用', '李师傅')"),
             {QStringLiteral("CL2403010830090%1").arg(i), QStringLiteral("鄂B2000%1").arg(i)});
    auto* board = qobject_cast<vehicles::w_sheet_pelk*>(open(QStringLiteral("w_sheet_pelk")));
    ASSERT_NE(board, nullptr);
    auto& tiles = *board->dw_1;
    ASSERT_EQ(tiles.DataObject(), QStringLiteral("dw_car_data_view"));
    const long n = tiles.RowCount();
    ASSERT_GT(n, 10);
    ASSERT_LT(n, 20);
    const auto keysOnBoard = [&] {
        QWidget* keys = realinput::focused();
        return keys && (keys == tiles.widget() || tiles.widget()->isAncestorOf(keys));
    };
    ASSERT_TRUE(keysOnBoard()) << "the board does not take the keys when it opens";
    ASSERT_EQ(tiles.GetRow(), 1);

    // The frame round the tile with the keys: a pixel of the highlight just
    // left of the tile's unit name, and none at the other tiles.
    const auto framed = [&](long row) {
        realinput::settle();
        const QRect unit = tiles.itemRect(row, QStringLiteral("车属单位"));
        if (unit.isEmpty())
            return false;
        const QImage shot = tiles.viewport()->grab().toImage();
        const QColor mark = tiles.viewport()->palette().color(QPalette::Highlight);
        const qreal ratio = shot.devicePixelRatio();
        for (int x = std::max(0, unit.left() - 6); x <= unit.left() + 1; ++x)
            if (shot.pixelColor(QPoint(int(x * ratio), int(unit.center().y() * ratio))) == mark)
                return true;
        return false;
    };
    EXPECT_TRUE(framed(1)) << "the tile with the keys shows no frame";
    EXPECT_FALSE(framed(2));

    struct Move {
        Qt::Key key;
        long to;
    };
    const Move moves[] = {
        {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 1}, {Qt::Key_Up, 1}, {Qt::Key_Down, 11},
        {Qt::Key_Down, 11}, {Qt::Key_Right, 12}, {Qt::Key_Up, 2}, {Qt::Key_Right, 3},
    };
    for (const Move& m : moves) {
        ASSERT_TRUE(realinput::key(m.key));
        realinput::settle();
        EXPECT_EQ(tiles.GetRow(), m.to) << "key " << m.key;
    }
    EXPECT_TRUE(framed(3));
    EXPECT_FALSE(framed(1));
    // Far right: the tile comes into view as the keys reach it.
    for (long r = tiles.GetRow(); r < 9; ++r)
        ASSERT_TRUE(realinput::key(Qt::Key_Right));
    realinput::settle();
    ASSERT_EQ(tiles.GetRow(), 9);
    const QRect far = tiles.itemRect(9, QStringLiteral("车牌号码"));
    ASSERT_FALSE(far.isEmpty()) << "the ninth tile is out of view";
    EXPECT_TRUE(tiles.viewport()->rect().contains(far.center()));
    // Back along the line to the vehicle in the yard.
    const long free = BoardRows::rowOf(tiles, kFree);
    ASSERT_GT(free, 0);
    while (tiles.GetRow() > free)
        ASSERT_TRUE(realinput::key(Qt::Key_Left));
    while (tiles.GetRow() < free)
        ASSERT_TRUE(realinput::key(Qt::Key_Right));
    ASSERT_EQ(tiles.GetRow(), free);

    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        auto& lines = *f->dw_1;
        keysGoTo(*f, dw, QStringLiteral("selfno"));
        code = dw.GetItemString(1, QStringLiteral("yw_code"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("cp")), kFree);
        ASSERT_TRUE(realinput::type(QStringLiteral("ZB-09")));
        const auto tab = [&](bool back = false) {
            realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            realinput::settle();
            return keysAt(*f);
        };
        // Tab goes through the header and on into the goods lines, no
        // button between.
        QString at = tab();
        for (int i = 0; i < 30 && at.startsWith(QLatin1String("dw_master.")); ++i) {
            if (at == QLatin1String("dw_master.driver")) {
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
                ASSERT_NE(openList(dw), nullptr) << "F4 opened no list of drivers";
                realinput::key(Qt::Key_Down);
                realinput::key(Qt::Key_Return);
                realinput::settle();
                EXPECT_FALSE(dw.GetItemString(1, QStringLiteral("driver")).isEmpty());
            }
            at = tab();
        }
        ASSERT_EQ(at, QStringLiteral("dw_1.goodscategory")) << "Tab from the header did not reach the goods lines";
        ASSERT_TRUE(realinput::type(QStringLiteral("建材")));
        ASSERT_EQ(tab(), QStringLiteral("dw_1.goodsname"));
        ASSERT_TRUE(realinput::type(QStringLiteral("水泥")));
        // Insert: a new line after the last, which takes the keys at its
        // first field.
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        ASSERT_EQ(lines.RowCount(), 2) << "Insert added no line";
        EXPECT_EQ(lines.GetRow(), 2);
        ASSERT_EQ(keysAt(*f), QStringLiteral("dw_1.goodscategory"));
        ASSERT_EQ(tab(), QStringLiteral("dw_1.goodsname"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("goodsname")), QStringLiteral("水泥"));
        ASSERT_TRUE(realinput::type(QStringLiteral("砂石")));
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        ASSERT_EQ(lines.RowCount(), 3);
        ASSERT_EQ(lines.GetRow(), 3);
        ASSERT_TRUE(realinput::key(Qt::Key_Delete, Qt::ControlModifier));
        realinput::settle();
        ASSERT_EQ(lines.RowCount(), 2) << "Ctrl+Delete left the empty line";
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_C, Qt::AltModifier));
        realinput::settle();
    });
    rt::testing::pickNextPopupItem(QStringLiteral("m_出车登记"));
    const auto popups = rt::testing::shownPopups().size();
    ASSERT_TRUE(realinput::key(Qt::Key_Menu));
    realinput::settle();
    ASSERT_GT(rt::testing::shownPopups().size(), popups) << "the menu key opened no menu on the board";
    ASSERT_TRUE(opened) << "出车登记 opened no form";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c AND "
                                   "((goodscategory = '建材' AND goodsname = '水泥') OR goodsname = '砂石')"),
                    {code}),
              2);
    EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
    // The board read again keeps the keys on the vehicle.
    ASSERT_TRUE(keysOnBoard()) << "the keys did not come back to the board";
    ASSERT_EQ(tiles.GetItemString(tiles.GetRow(), QStringLiteral("车牌号码")), kFree);
    EXPECT_EQ(shownState(*board, kFree), QStringLiteral("出车"));

    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<w_car_vehicle_management_return*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        keysGoTo(*f, *f->dw_master, QStringLiteral("hc_date"));
        EXPECT_EQ(f->dw_master->GetItemString(f->dw_master->GetRow(), QStringLiteral("yw_code")), code);
        ASSERT_TRUE(realinput::type(QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"))));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(keysAt(*f), QStringLiteral("dw_master.hc_mileage"));
        ASSERT_TRUE(realinput::type(QStringLiteral("150")));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_C, Qt::AltModifier));
        realinput::settle();
    });
    rt::testing::pickNextPopupItem(QStringLiteral("m_回车登记"));
    ASSERT_TRUE(realinput::key(Qt::Key_F10, Qt::ShiftModifier));
    realinput::settle();
    ASSERT_TRUE(opened) << "Shift+F10 and 回车登记 opened no return";
    EXPECT_EQ(vehicleState(kFree), QStringLiteral("可用"));
    EXPECT_EQ(slipText(QStringLiteral("cc_state"), code), QStringLiteral("已回车"));
    ASSERT_EQ(tiles.GetItemString(tiles.GetRow(), QStringLiteral("车牌号码")), kFree);
}

} // namespace
