// The action menu m_operate on the status board: its items, which of them a
// clerk can choose for each state, and the forms they open.
#include "board_fixture.h"

namespace {

using vehicles::w_sheet_pelk;

TEST(OperateMenuTest, ElevenItemsWithTheDispatchGroupHidden)
{
    vehicles::m_operate m;
    QStringList names, texts, events, shown;
    for (rt::Menu* item : m.items()) {
        names << item->name();
        texts << item->text();
        events << item->windowEvent();
        if (item->visible())
            shown << item->text();
        EXPECT_TRUE(item->enabled()) << item->name().toStdString();
    }
    EXPECT_EQ(names, (QStringList{"m_出车登记", "m_回车登记", "m_-", "m_维修登记", "m_维修取车", "m_-0", "m_加油登记",
                                  "m_车辆资料", "m_-1", "m_停运", "m_启用"}));
    EXPECT_EQ(events, (QStringList{"ue_vehicle_management_add", "ue_vehicle_management_return", "",
                                   "ue_repair_register_add", "ue_repair_return", "", "ue_gas_register_add",
                                   "ue_car_data_view", "", "ue_ty", "ue_qy"}));
    EXPECT_EQ(shown, (QStringList{"维修登记", "维修取车", "-", "加油登记", "车辆资料", "-", "停运", "启用"}));
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"出车登记", "回车登记"}));
}

class BoardMenuTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board = openWindow<w_sheet_pelk>(QStringLiteral("w_sheet_pelk"));
        ASSERT_NE(board, nullptr);
        board->dw_1->Resize(12000, 2176);   // the first ten tiles in view
        QCoreApplication::processEvents();
    }
    w_sheet_pelk* board = nullptr;
};

TEST_F(BoardMenuTest, TheItemsAClerkCanChooseFollowTheVehiclesState)
{
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '待检' WHERE 车牌号码 = '鄂A10005'"));
    board->wf_read(QStringLiteral("%"));
    const QStringList items = {"m_出车登记", "m_回车登记", "m_维修登记", "m_维修取车",
                               "m_加油登记", "m_车辆资料", "m_停运",     "m_启用"};
    struct Case {
        const char* plate;
        const char* state;
        QStringList choosable;
    };
    // The board narrows the dispatch and repair items by the state and
    // leaves 加油登记, 车辆资料, 停运 and 启用 to the forms and the state
    // change (the status table narrows those too); a state it does not
    // know narrows nothing.
    const QStringList all = {"m_出车登记", "m_回车登记", "m_维修登记", "m_维修取车",
                             "m_加油登记", "m_车辆资料", "m_停运",     "m_启用"};
    const std::vector<Case> cases = {
        {"鄂A10002", "出车", {"m_回车登记", "m_加油登记", "m_车辆资料", "m_停运", "m_启用"}},
        {"鄂A10001", "可用", {"m_出车登记", "m_维修登记", "m_加油登记", "m_车辆资料", "m_停运", "m_启用"}},
        {"鄂A10003", "维修", {"m_维修取车", "m_加油登记", "m_车辆资料", "m_停运", "m_启用"}},
        {"鄂A10004", "停运", all},
        {"鄂A10005", "待检", all},
    };
    for (const Case& c : cases) {
        const QString plate = QString::fromUtf8(c.plate);
        QStringList choosable;
        for (const QString& item : items) {
            // Put back what a chosen 停运 or 启用 changed.
            exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :s WHERE 车牌号码 = :p"),
                 {QString::fromUtf8(c.state), plate});
            board->wf_read(QStringLiteral("%"));
            const long row = rowOf(*board->dw_1, plate);
            ASSERT_GT(row, 0) << c.plate;
            if (rightClick(*board->dw_1, row, item) == item)
                choosable << item;
            rt::testing::clearMessages();
        }
        EXPECT_EQ(choosable, c.choosable) << c.plate;
    }
}

// 停运 and 启用 on the board act as in the status table: the vehicle is
// stored in its new state and its tile shows it at once.
TEST_F(BoardMenuTest, StopAndEnableTakeAVehicleOutOfServiceAndBack)
{
    const QString plate = QStringLiteral("鄂A10001");
    ASSERT_EQ(stored(plate), QStringLiteral("可用"));
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_停运")), QStringLiteral("m_停运"));
    EXPECT_EQ(stored(plate), QStringLiteral("停运"));
    EXPECT_EQ(board->dw_1->GetItemString(rowOf(*board->dw_1, plate), QStringLiteral("车辆状态")), QStringLiteral("停运"));
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_启用")), QStringLiteral("m_启用"));
    EXPECT_EQ(stored(plate), QStringLiteral("可用"));
    EXPECT_EQ(board->dw_1->GetItemString(rowOf(*board->dw_1, plate), QStringLiteral("车辆状态")), QStringLiteral("可用"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
}

TEST_F(BoardMenuTest, TheMenuPopsBesideThePointerAndKeepsTheVehicle)
{
    const long row = rowOf(*board->dw_1, QStringLiteral("鄂F20004"));
    ASSERT_EQ(rightClick(*board->dw_1, row), QString());
    const auto& pop = rt::testing::shownPopups().back();
    EXPECT_EQ(pop.menuClass, QStringLiteral("m_operate"));
    const QPoint at = plateAt(*board->dw_1, row);
    EXPECT_NEAR(pop.x, board->dw_1->x() + rt::pixelsToUnits(at.x(), rt::Axis::X), 5);
    EXPECT_NEAR(pop.y, board->dw_1->y() + rt::pixelsToUnits(at.y(), rt::Axis::Y) + 80, 5);
    EXPECT_EQ(board->ls_车牌号码, QStringLiteral("鄂F20004"));
    EXPECT_EQ(board->ls_车辆状态, QStringLiteral("维修"));
    EXPECT_EQ(board->dw_1->GetRow(), 1);   // the right click leaves the current tile

    // A right click hides the tip, also outside the tiles, where no menu shows.
    leftClick(*board->dw_1, 2);
    ASSERT_TRUE(board->dw_2->visible());
    const auto popups = rt::testing::shownPopups().size();
    QTest::mouseClick(board->dw_1->viewport(), Qt::RightButton, {},
                      QPoint(board->dw_1->viewport()->width() - 3, board->dw_1->viewport()->height() - 3));
    EXPECT_FALSE(board->dw_2->visible());
    EXPECT_EQ(rt::testing::shownPopups().size(), popups);
}

TEST_F(BoardMenuTest, AFormOpensForTheRightClickedVehicleAndTheBoardReadsItsStateAfterwards)
{
    // The current tile is the first; the clerk right-clicks another.
    const long row = rowOf(*board->dw_1, QStringLiteral("鄂F20001"));
    ASSERT_NE(row, board->dw_1->GetRow());
    boardtest::FormProbe::saveState() = QStringLiteral("维修");   // the repair slip is saved
    EXPECT_EQ(rightClick(*board->dw_1, row, QStringLiteral("m_维修登记")), QStringLiteral("m_维修登记"));
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 1u);
    EXPECT_EQ(boardtest::FormProbe::opened().back().className, QStringLiteral("w_car_repair_register_add"));
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, QStringLiteral("鄂F20001"));
    // The tile turns yellow with no further action.
    EXPECT_EQ(board->dw_1->GetItemString(rowOf(*board->dw_1, QStringLiteral("鄂F20001")), QStringLiteral("车辆状态")),
              QStringLiteral("维修"));

    // A fuel-up closed without saving: the board is read again all the same.
    boardtest::FormProbe::saveState().clear();
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '出车' WHERE 车牌号码 = '鄂A10001'"));
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, QStringLiteral("鄂E30003")), QStringLiteral("m_加油登记")),
              QStringLiteral("m_加油登记"));
    EXPECT_EQ(boardtest::FormProbe::opened().back().className, QStringLiteral("w_car_gas_register_add"));
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, QStringLiteral("鄂E30003"));
    EXPECT_EQ(board->dw_1->GetItemString(1, QStringLiteral("车辆状态")), QStringLiteral("出车"));

    // 车辆资料 shows the record read-only; back in front, the board shows
    // what is stored now.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '可用' WHERE 车牌号码 = '鄂A10001'"));
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, QStringLiteral("鄂A10003")), QStringLiteral("m_车辆资料")),
              QStringLiteral("m_车辆资料"));
    const auto& shown = boardtest::FormProbe::opened().back();
    EXPECT_EQ(shown.className, QStringLiteral("w_car_data_insert"));
    EXPECT_EQ(shown.request.s_event, QStringLiteral("SHOW"));
    EXPECT_EQ(shown.request.userid, QStringLiteral("鄂A10003"));
    EXPECT_EQ(board->dw_1->GetItemString(1, QStringLiteral("车辆状态")), QStringLiteral("可用"));
}

TEST_F(BoardMenuTest, DispatchEventsWorkOnTheCurrentTileAndThePickUpFormOpensForTheVehicle)
{
    ASSERT_EQ(board->dw_1->SetRow(rowOf(*board->dw_1, QStringLiteral("鄂A10005"))), 1);
    board->ls_车牌号码 = QStringLiteral("鄂A10001");
    board->TriggerEvent(QStringLiteral("ue_vehicle_management_add"));
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 1u);
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, QStringLiteral("鄂A10005"));

    // 维修取车 opens the pick-up form on the vehicle in repair that the
    // clerk right-clicked, and nothing is said.
    rt::WindowRegistry::registerClass(QStringLiteral("w_car_repair_return"),
                                      [] { return new boardtest::FormProbe(QStringLiteral("w_car_repair_return")); });
    rt::testing::clearMessages();
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, QStringLiteral("鄂A10003")), QStringLiteral("m_维修取车")),
              QStringLiteral("m_维修取车"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 2u);
    EXPECT_EQ(boardtest::FormProbe::opened().back().className, QStringLiteral("w_car_repair_return"));
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, QStringLiteral("鄂A10003"));
}

// 出车登记 from the menu acts on the vehicle the clerk right-clicked, not
// on the current tile; by name, the dispatch event takes the current tile.
TEST_F(BoardMenuTest, TheMenusDispatchItemActsOnTheRightClickedVehicle)
{
    const QString current = QStringLiteral("鄂A10005");
    ASSERT_EQ(board->dw_1->SetRow(rowOf(*board->dw_1, current)), 1);
    const QString plate = QStringLiteral("鄂A10001");
    ASSERT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_出车登记")), QStringLiteral("m_出车登记"));
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 1u);
    EXPECT_EQ(boardtest::FormProbe::opened().back().className, QStringLiteral("w_car_vehicle_management_add"));
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, plate);

    ASSERT_EQ(board->dw_1->SetRow(rowOf(*board->dw_1, current)), 1);
    board->TriggerEvent(QStringLiteral("ue_vehicle_management_add"));
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 2u);
    EXPECT_EQ(boardtest::FormProbe::opened().back().plate, current);
}

TEST_F(BoardMenuTest, WithoutACurrentTileTheEventsDoNothing)
{
    choose(*board->ddlb_1, QStringLiteral("出车"));
    exec(QStringLiteral("DELETE FROM table_车辆登记表"));
    board->wf_read(QStringLiteral("%"));
    ASSERT_EQ(board->dw_1->RowCount(), 0);
    board->ls_车牌号码 = QStringLiteral("鄂A10001");
    for (const char* e : {"ue_repair_register_add", "ue_repair_return", "ue_gas_register_add", "ue_car_data_view",
                          "ue_vehicle_management_add", "ue_vehicle_management_return"})
        board->TriggerEvent(QString::fromUtf8(e));
    EXPECT_TRUE(boardtest::FormProbe::opened().empty());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// The board is where a clerk dispatches a vehicle, but only with the right
// to the dispatch register: an operator granted the board alone is told
// which right is missing and no form opens.
TEST_F(BoardMenuTest, DispatchFromTheBoardNeedsTheDispatchRight)
{
    exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_sheet_pelk', '1')"),
         {gs_operid});
    const QString plate = QStringLiteral("鄂A10001");
    rt::testing::clearMessages();
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_出车登记")),
              QStringLiteral("m_出车登记"));
    EXPECT_TRUE(boardtest::FormProbe::opened().empty());
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("您没有“车辆出车管理”的权限，不能打开!"));
    EXPECT_EQ(stored(plate), QStringLiteral("可用"));

    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_car_vehicle_management_list', '1')"),
         {gs_operid});
    rt::testing::clearMessages();
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_出车登记")),
              QStringLiteral("m_出车登记"));
    ASSERT_EQ(boardtest::FormProbe::opened().size(), 1u);
    EXPECT_EQ(boardtest::FormProbe::opened()[0].className, QStringLiteral("w_car_vehicle_management_add"));
    EXPECT_EQ(boardtest::FormProbe::opened()[0].plate, plate);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// An operator granted the board and the status table alone may look at
// them; every item of either menu asks for the right to what it does, and
// without it nothing opens and no vehicle's state changes.
TEST_F(BoardMenuTest, EveryItemOfBothMenusNeedsTheRightToWhatItDoes)
{
    exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
    for (const char* function : {"w_sheet_pelk", "w_sheet_pelk1"})
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, :f, '1')"),
             {gs_operid, QString::fromUtf8(function)});
    auto* table = openWindow<vehicles::w_sheet_pelk1>(QStringLiteral("w_sheet_pelk1"));
    ASSERT_NE(table, nullptr);
    table->dw_report->Resize(12000, 2176);
    QCoreApplication::processEvents();
    struct Case {
        const char* plate;
        const char* item;
        const char* refusalEnd;   // how the refusal ends ("" the form's own refusal)
    };
    const Case cases[] = {
        {"鄂A10001", "m_停运", "不能停运!"},
        {"鄂A10004", "m_启用", "不能启用!"},
        {"鄂A10001", "m_车辆资料", "不能查看!"},
        {"鄂A10001", "m_加油登记", ""},
        {"鄂A10001", "m_维修登记", ""},
        {"鄂A10002", "m_回车登记", ""},
    };
    for (rt::dw::DataWindow* grid : std::initializer_list<rt::dw::DataWindow*>{board->dw_1, table->dw_report}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.item) + (grid == board->dw_1 ? " on the board" : " in the status table"));
            const QString plate = QString::fromUtf8(c.plate);
            const QString before = stored(plate);
            const long row = rowOf(*grid, plate);
            ASSERT_GT(row, 0);
            rt::testing::clearMessages();
            const QString item = QString::fromUtf8(c.item);
            const QString picked = rightClick(*grid, row, item);
            if (grid == table->dw_report && item == QStringLiteral("m_回车登记")) {
                EXPECT_NE(picked, item);   // hidden in the status table
                continue;
            }
            EXPECT_EQ(picked, item);
            EXPECT_TRUE(boardtest::FormProbe::opened().empty());
            ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
            EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("您没有")));
            EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QString::fromUtf8(c.refusalEnd)))
                << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(stored(plate), before);
        }
    }

    // Granted the vehicle record, 停运 and 启用 take the vehicle out of
    // service and back.
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_car_main_information_bak', '1')"),
         {gs_operid});
    const QString plate = QStringLiteral("鄂A10001");
    rt::testing::clearMessages();
    EXPECT_EQ(rightClick(*board->dw_1, rowOf(*board->dw_1, plate), QStringLiteral("m_停运")), QStringLiteral("m_停运"));
    EXPECT_EQ(stored(plate), QStringLiteral("停运"));
    table->wf_read();
    EXPECT_EQ(rightClick(*table->dw_report, rowOf(*table->dw_report, plate), QStringLiteral("m_启用")), QStringLiteral("m_启用"));
    EXPECT_EQ(stored(plate), QStringLiteral("可用"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // Granted a register as the main menu grants it, the board's item opens
    // that register's form, from either menu.
    for (const char* function : {"w_car_repair_register_list", "w_car_gas_register_list"})
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, :f, '1')"),
             {gs_operid, QString::fromUtf8(function)});
    for (rt::dw::DataWindow* grid : std::initializer_list<rt::dw::DataWindow*>{board->dw_1, table->dw_report}) {
        for (const char* item : {"m_维修登记", "m_加油登记"}) {
            SCOPED_TRACE(std::string(item) + (grid == board->dw_1 ? " on the board" : " in the status table"));
            const std::size_t before = boardtest::FormProbe::opened().size();
            rt::testing::clearMessages();
            EXPECT_EQ(rightClick(*grid, rowOf(*grid, plate), QString::fromUtf8(item)), QString::fromUtf8(item));
            EXPECT_TRUE(rt::testing::shownMessages().empty());
            EXPECT_EQ(boardtest::FormProbe::opened().size(), before + 1);
        }
    }

    // The vehicle record opens from either vehicle window: a clerk granted
    // 车辆档案 alone (and no longer 车辆信息设置) sees it from both menus.
    exec(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE func_id = 'w_car_main_information_bak'"));
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_car_main_information', '1')"),
         {gs_operid});
    for (rt::dw::DataWindow* grid : std::initializer_list<rt::dw::DataWindow*>{board->dw_1, table->dw_report}) {
        SCOPED_TRACE(grid == board->dw_1 ? "车辆资料 on the board" : "车辆资料 in the status table");
        const std::size_t before = boardtest::FormProbe::opened().size();
        rt::testing::clearMessages();
        EXPECT_EQ(rightClick(*grid, rowOf(*grid, plate), QStringLiteral("m_车辆资料")), QStringLiteral("m_车辆资料"));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        ASSERT_EQ(boardtest::FormProbe::opened().size(), before + 1);
        EXPECT_EQ(boardtest::FormProbe::opened().back().className, QStringLiteral("w_car_data_insert"));
        EXPECT_EQ(boardtest::FormProbe::opened().back().request.userid, plate);
    }
}

// Vehicles registered in another window show when the board comes to the
// front again.
TEST_F(BoardMenuTest, TheBoardReadsAgainWhenItComesToTheFront)
{
    const long before = board->dw_1->RowCount();
    ASSERT_GT(before, 0);
    exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态) "
                        "VALUES ('CL24030199990001', '鄂K77777', '武汉运输公司', '可用')"));
    EXPECT_EQ(board->dw_1->RowCount(), before);
    rt::Window* other = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_sheet_pelk1"), nullptr, &other), 1);
    other->widget()->activateWindow();
    QCoreApplication::processEvents();
    rt::Window* again = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_sheet_pelk"), nullptr, &again), 1);
    board->widget()->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(again, board);
    EXPECT_EQ(board->dw_1->RowCount(), before + 1);
    EXPECT_GT(rowOf(*board->dw_1, QStringLiteral("鄂K77777")), 0);
}

} // namespace
