// The status board's repair items open the real repair windows for the
// vehicle right-clicked, and the board shows its new state afterwards.
#include "repair_fixture.h"

#include <QRegularExpression>

namespace {

// Each handler is registered before the right-click that opens its window, and the checks after
// that click rely on the window having closed itself again.
TEST_F(RepairBoardTest, RepairAndPickUpFromTheBoard)
{
    // Filled inside the first handler and captured by reference, so the pick-up and the payable
    // count can be tied to the same slip.
    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_register_add*>(&w);
        ASSERT_NE(f, nullptr);
        // Set only after the cast check: a failed ASSERT leaves just the lambda, so the test body
        // needs this flag to stop.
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
    // The line's two pieces of P001 leave a stock of 10.00, giving 8.00.
    EXPECT_EQ(stock(QStringLiteral("P001")), QStringLiteral("8.00"));

    // Still true from the first window; without the reset, a pick-up that never opened would pass.
    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_return*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        flush();
        ASSERT_EQ(f->dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f->dw_master, QStringLiteral("yw_code")), code);
        // Two parts at 12.5 make 25, plus 50 labour gives 75.00.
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
