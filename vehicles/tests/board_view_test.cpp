// The status board "主界面": tiles coloured by state, ten to a row, the state
// filter, the layout switch and the dispatch tip.
#include "board_fixture.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <map>

namespace {

using vehicles::w_sheet_pelk;

class BoardViewTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board = openWindow<w_sheet_pelk>(QStringLiteral("w_sheet_pelk"));
        ASSERT_NE(board, nullptr);
    }

    // The drawn band of the state on a tile.
    static const rt::dw::DrawnItem* stateBand(const std::vector<rt::dw::DrawnItem>& items, long row)
    {
        for (const auto& it : items)
            if (it.row == row && it.object == QStringLiteral("车辆状态"))
                return &it;
        return nullptr;
    }

    w_sheet_pelk* board = nullptr;
};

TEST_F(BoardViewTest, OpensWithEveryVehicleOfPlateUnitAndStateAsATile)
{
    EXPECT_EQ(board->title(), QStringLiteral("主界面"));
    EXPECT_EQ(board->dw_1->DataObject(), QStringLiteral("dw_car_data_view"));
    EXPECT_EQ(board->dw_1->RowCount(), kShown);
    const QStringList shown = plates(*board->dw_1);
    EXPECT_FALSE(shown.contains(QStringLiteral("鄂A19999")));   // no unit
    EXPECT_FALSE(shown.contains(QStringLiteral("鄂A18888")));   // no state
    EXPECT_FALSE(shown.contains(QString()));                    // no plate
    EXPECT_FALSE(board->dw_2->visible());
    EXPECT_EQ(board->ddlb_1->text(), QStringLiteral("全部"));
    EXPECT_TRUE(board->rb_2->checked());
    EXPECT_FALSE(board->rb_1->checked());
    EXPECT_TRUE(board->ls_车牌号码.isEmpty());
    EXPECT_TRUE(board->ls_车辆状态.isEmpty());
}

TEST_F(BoardViewTest, TilesAreColouredByStateAndStandTenToARow)
{
    // Another value than the four also shows, in yellow.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '待检' WHERE 车牌号码 = '鄂D40005'"));
    board->wf_read(QStringLiteral("%"));
    // Wide and high enough for every tile to be drawn.
    board->dw_1->Resize(12000, 4000);
    QCoreApplication::processEvents();
    const auto items = board->dw_1->view().items();

    const std::map<QString, QColor> colours = {{QStringLiteral("出车"), QColor(255, 0, 0)},
                                               {QStringLiteral("可用"), QColor(0, 255, 0)},
                                               {QStringLiteral("停运"), QColor(255, 128, 0)},
                                               {QStringLiteral("维修"), QColor(255, 255, 0)},
                                               {QStringLiteral("待检"), QColor(255, 255, 0)}};
    std::map<QString, int> seen;
    for (long r = 1; r <= board->dw_1->RowCount(); ++r) {
        const QString state = board->dw_1->GetItemString(r, QStringLiteral("车辆状态"));
        const auto* band = stateBand(items, r);
        ASSERT_NE(band, nullptr) << "row " << r;
        EXPECT_EQ(band->text, state);
        ASSERT_TRUE(colours.count(state)) << state.toStdString();
        EXPECT_EQ(band->background.rgb(), colours.at(state).rgb()) << "row " << r << " " << state.toStdString();
        EXPECT_EQ(rt::colorToLong(band->background), vehicles::stateColor(state));
        ++seen[state];
    }
    EXPECT_EQ(seen.size(), 5u);

    // Tiles 1000 units wide with 100 between them; the eleventh begins the
    // second row under the first.
    const QRectF t1 = stateBand(items, 1)->rect, t2 = stateBand(items, 2)->rect;
    const QRectF t10 = stateBand(items, 10)->rect, t11 = stateBand(items, 11)->rect;
    EXPECT_NEAR(t2.left() - t1.left(), rt::unitsToPixelsF(1100, rt::Axis::X), 1.0);
    EXPECT_DOUBLE_EQ(t10.top(), t1.top());
    EXPECT_NEAR(t10.left() - t1.left(), 9 * rt::unitsToPixelsF(1100, rt::Axis::X), 2.0);
    EXPECT_DOUBLE_EQ(t11.left(), t1.left());
    EXPECT_NEAR(t11.top() - t1.top(), rt::unitsToPixelsF(1100, rt::Axis::Y), 1.0);
}

TEST_F(BoardViewTest, TheStateFilterOffersFourEntriesAndPicksOneStateExactly)
{
    EXPECT_EQ(board->ddlb_1->items(), (QStringList{QStringLiteral("出车"), QStringLiteral("可用"),
                                                   QStringLiteral("全部"), QStringLiteral("维修")}));
    choose(*board->ddlb_1, QStringLiteral("维修"));
    EXPECT_EQ(plates(*board->dw_1), (QStringList{QStringLiteral("鄂A10003"), QStringLiteral("鄂F20004"),
                                                 QStringLiteral("鄂E30004"), QStringLiteral("鄂D40005")}));
    choose(*board->ddlb_1, QStringLiteral("出车"));
    EXPECT_EQ(board->dw_1->RowCount(), 6);
    choose(*board->ddlb_1, QStringLiteral("全部"));
    EXPECT_EQ(board->dw_1->RowCount(), kShown);

    // The list layout shows every vehicle with a state, the box keeps its text.
    choose(*board->ddlb_1, QStringLiteral("出车"));
    click(*board->rb_1);
    EXPECT_TRUE(board->rb_1->checked());
    EXPECT_FALSE(board->rb_2->checked());
    EXPECT_EQ(board->dw_1->DataObject(), QStringLiteral("dw_car_data_list"));
    EXPECT_EQ(board->dw_1->RowCount(), kShown + 2);   // those without a unit or a plate too
    EXPECT_EQ(board->ddlb_1->text(), QStringLiteral("出车"));
    // A choice in the list layout applies again.
    choose(*board->ddlb_1, QStringLiteral("可用"));
    EXPECT_EQ(board->dw_1->RowCount(), 9 + 2);
    click(*board->rb_2);
    EXPECT_EQ(board->dw_1->DataObject(), QStringLiteral("dw_car_data_view"));
    EXPECT_EQ(board->dw_1->RowCount(), kShown);
}

TEST_F(BoardViewTest, ALeftClickShowsTheDispatchSlipsSizedToThem)
{
    struct Case {
        const char* plate;
        long slips;
        int height;
    };
    for (const Case& c : {Case{"鄂A10003", 0, 192}, Case{"鄂A10001", 1, 192}, Case{"鄂A10002", 3, 384},
                          Case{"鄂A10005", 7, 768}, Case{"鄂A10006", 12, 768}}) {
        // Every tile of the first row in view.
        board->dw_1->Resize(12000, 2176);
        const QString plate = QString::fromUtf8(c.plate);
        const long row = rowOf(*board->dw_1, plate);
        ASSERT_GT(row, 0);
        leftClick(*board->dw_1, row);
        EXPECT_TRUE(board->dw_2->visible()) << c.plate;
        EXPECT_EQ(board->dw_2->RowCount(), c.slips) << c.plate;
        EXPECT_EQ(board->dw_2->height(), c.height) << c.plate;
        EXPECT_EQ(board->dw_2->width(), 3401);
        EXPECT_EQ(board->ls_车牌号码, plate);
        EXPECT_EQ(board->dw_1->GetRow(), row);   // the click makes the tile current
        if (c.slips > 0) {
            EXPECT_EQ(board->dw_2->GetItemString(1, QStringLiteral("cp")), plate);
        }
    }
    // A click on empty space hides the tip; the stored plate stays.
    QTest::mouseClick(board->dw_1->viewport(), Qt::LeftButton, {},
                      QPoint(board->dw_1->viewport()->width() - 3, board->dw_1->viewport()->height() - 3));
    EXPECT_FALSE(board->dw_2->visible());
    EXPECT_EQ(board->ls_车牌号码, QStringLiteral("鄂A10006"));
}

TEST_F(BoardViewTest, TheTipStandsBesideThePointerAndInsideTheBoard)
{
    // The board at the size it is laid out for (the test screen is smaller).
    board->Resize(5842, 2492);
    QCoreApplication::processEvents();
    const long row = rowOf(*board->dw_1, QStringLiteral("鄂A10002"));   // three slips: 384 high
    auto clickAt = [&](long px, long py) {
        board->dw_1->TriggerEvent(QStringLiteral("clicked"), rt::Args{px, py, row, rt::dw::DwObject{}});
    };
    clickAt(400, 500);
    EXPECT_EQ(board->dw_2->x(), 420);
    EXPECT_EQ(board->dw_2->y(), 800);
    // Near the right edge: flush with the board's width.
    clickAt(board->dw_1->width() - 500, 500);
    EXPECT_EQ(board->dw_2->x(), board->dw_1->width() - 3401);
    // Near the bottom: flush with the board's height.
    clickAt(400, board->dw_1->height() - 200);
    EXPECT_EQ(board->dw_2->y(), board->dw_1->height() - 384);
    // A vehicle without a plate (a stored row emptied) hides it.
    board->dw_1->SetItem(row, QStringLiteral("车牌号码"), rt::Value(QString()));
    clickAt(400, 500);
    EXPECT_FALSE(board->dw_2->visible());
}

TEST_F(BoardViewTest, ReadingTheTipCommitsNothingPendingOnTheTransaction)
{
    // Another window's unsaved work on the shared transaction.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = '维修' "
                                               "WHERE 车牌号码 = '鄂F20001'")),
              0);
    leftClick(*board->dw_1, rowOf(*board->dw_1, QStringLiteral("鄂A10002")));
    EXPECT_TRUE(board->dw_2->visible());
    EXPECT_TRUE(rt::sqlca.hasPendingWork());
    ASSERT_EQ(rt::sqlca.Rollback(), 0);
    EXPECT_EQ(stored(QStringLiteral("鄂F20001")), QStringLiteral("可用"));
}

TEST_F(BoardViewTest, TheBannerAndTheBoardFollowTheWindowsSize)
{
    board->Resize(7000, 3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(board->uo_top->x(), 0);
    EXPECT_EQ(board->uo_top->width(), board->WorkSpaceWidth());
    EXPECT_EQ(board->dw_1->y(), board->uo_top->height());
    EXPECT_EQ(board->dw_1->height(), board->WorkSpaceHeight() - board->uo_top->height());
    EXPECT_EQ(board->dw_1->width(), 4901);
    EXPECT_EQ(board->rb_2->x(), 4937);
}

// The board scrolls sideways only when its tiles pass its width: an empty
// board, or one line of a few tiles, shows no scroll bar.
TEST_F(BoardViewTest, TheBoardScrollsSidewaysOnlyWhenItsTilesPassItsWidth)
{
    board->Resize(7000, 3000);
    QCoreApplication::processEvents();
    ASSERT_EQ(board->dw_1->width(), 4901);
    auto* area = qobject_cast<QAbstractScrollArea*>(board->dw_1->widget());
    ASSERT_NE(area, nullptr);
    auto scrolls = [&] {
        QCoreApplication::processEvents();
        const QScrollBar* bar = area->horizontalScrollBar();
        return bar->isVisibleTo(area) && bar->maximum() > 0;
    };
    struct Case {
        const char* state;
        int tiles;
        bool scrolls;   // 1100 units a tile on a board 4901 units wide
    };
    for (const Case c : {Case{"维修", 4, false}, Case{"出车", 6, true}, Case{"全部", kShown, true}}) {
        SCOPED_TRACE(c.state);
        choose(*board->ddlb_1, QString::fromUtf8(c.state));
        EXPECT_EQ(board->dw_1->RowCount(), c.tiles);
        EXPECT_EQ(scrolls(), c.scrolls);
    }
    exec(QStringLiteral("DELETE FROM table_车辆登记表"));
    choose(*board->ddlb_1, QStringLiteral("可用"));
    choose(*board->ddlb_1, QStringLiteral("全部"));
    EXPECT_EQ(board->dw_1->RowCount(), 0);
    EXPECT_FALSE(scrolls()) << "an empty board scrolls sideways";
}

// The state box beside the two mode buttons writes in their font.
TEST_F(BoardViewTest, TheStateBoxWritesInTheModeButtonsFont)
{
    const QFont box = board->ddlb_1->widget()->font(), mode = board->rb_1->widget()->font();
    EXPECT_EQ(box.family(), mode.family());
    EXPECT_EQ(box.pixelSize(), mode.pixelSize());
    EXPECT_EQ(box.pointSizeF(), mode.pointSizeF());
    EXPECT_EQ(box.weight(), mode.weight());
    EXPECT_EQ(board->rb_2->widget()->font(), mode);
}

} // namespace
