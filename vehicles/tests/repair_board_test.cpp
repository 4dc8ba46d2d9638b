// The status board's repair items open the real repair windows for the
// vehicle right-clicked, and the board shows its new state afterwards.
#include "repair_fixture.h"

#include "vehicles/archive/board.h"
#include "vehicles/archive/w_sheet_pelk.h"

#include <QRegularExpression>

namespace {

class RepairBoardTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        vehicles::registerBoardWindows();
        vehicles::registerRepairs();
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_sheet_pelk"), nullptr, &w), 1);
        board = qobject_cast<vehicles::w_sheet_pelk*>(w);
        ASSERT_NE(board, nullptr);
        board->dw_1->Resize(12000, 2176);
        flush();
    }
    long rowOf(const QString& plate) const
    {
        for (long r = 1; r <= board->dw_1->RowCount(); ++r)
            if (board->dw_1->GetItemString(r, QStringLiteral("车牌号码")) == plate)
                return r;
        return 0;
    }
    // A right click on the vehicle's tile and the menu item.
    void rightClick(const QString& plate, const QString& menuItem)
    {
        const long row = rowOf(plate);
        ASSERT_GT(row, 0);
        const QRect tile = board->dw_1->itemRect(row, QStringLiteral("车牌号码"));
        ASSERT_FALSE(tile.isEmpty());
        rt::testing::pickNextPopupItem(menuItem);
        QTest::mouseClick(board->dw_1->viewport(), Qt::RightButton, {}, tile.center());
        flush();
    }
    QString boardState(const QString& plate) const
    {
        return board->dw_1->GetItemString(rowOf(plate), QStringLiteral("车辆状态"));
    }

    vehicles::w_sheet_pelk* board = nullptr;
};

TEST_F(RepairBoardTest, RepairAndPickUpFromTheBoard)
{
    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_register_add*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        flush();
        auto& dw = *f->dw_master;
        EXPECT_EQ(item(dw, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        code = item(dw, QStringLiteral("yw_code"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^WX\\d{14,16}$")).match(code).hasMatch()) << code.toStdString();
        EXPECT_EQ(item(dw, QStringLiteral("human")), QStringLiteral("op01"));
        EXPECT_EQ(f->dw_detail->RowCount(), 1);
        fillHeader(dw, QStringLiteral("光谷汽修厂"), true);
        fillLine(*f->dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("2"), QStringLiteral("50"));
        click(f->cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f->cb_close);
    });
    rightClick(QStringLiteral("鄂A10001"), QStringLiteral("m_维修登记"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(boardState(QStringLiteral("鄂A10001")), QStringLiteral("维修"));
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("8.00"));

    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_return*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        flush();
        ASSERT_EQ(f->dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f->dw_master, QStringLiteral("yw_code")), code);
        EXPECT_EQ(f->dw_master->GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("75.00"));
        click(f->cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f->cb_close);
    });
    rightClick(QStringLiteral("鄂A10001"), QStringLiteral("m_维修取车"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(boardState(QStringLiteral("鄂A10001")), QStringLiteral("可用"));
    EXPECT_EQ(repairPayables(code), 1);
    rt::Close(board);
}

} // namespace
