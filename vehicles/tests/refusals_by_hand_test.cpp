// Refusals typed at a fast typist's pace, the boxes real ones answered
// with Return: each refusal is told once, in the order typed, every
// refused field shows what was typed into it until it is mended, and after
// the last box the cursor is in the first refused field.
#include "by_hand.h"
#include "fuel_fixture.h"

#include "dialog_probe.h"
#include "typing.h"

#include <QApplication>

namespace {

// What the field shows on the screen: the edit's text where the cursor is,
// else what the grid draws there.
QString shownIn(rt::dw::DataWindow& dw, const QString& column)
{
    realinput::settle();
    if (dw.GetColumnName() == column && dw.editor())
        return dw.GetText();
    for (const auto& it : dw.view().items())
        if (it.row == 1 && it.object == column)
            return it.text;
    return QStringLiteral("<not drawn>");
}

class FuelRefusalsByHand : public ByHand<FuelTest> {};

// 加油登记: Ctrl+A over 加油日期, then `2024-13-01` Tab `55` Tab `66` at
// 20 ms a key. Three boxes, one after the other, each its own text; the
// date, the payment kind and the station each show what was typed and
// hold what they held; the cursor ends in 加油日期.
TEST_F(FuelRefusalsByHand, ThreeRefusedInARowAreToldOnceEachAndKeptWhereTyped)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        const QString date = dw.GetItemString(1, QStringLiteral("gas_date"));
        clickCell(dw, 1, QStringLiteral("gas_date"));
        {
            const box_answers boxes;
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-13-01\t55\t66")));
            EXPECT_EQ(box_answers::awaitTold(),
                      QStringList({QStringLiteral("“加油日期”输入的值“2024-13-01”不符合要求"),
                                   QStringLiteral("“付款方式”输入的值“55”不符合要求"),
                                   QStringLiteral("“加油站”输入的值“66”不符合要求")}));
        }
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("gas_date"));
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(shownIn(dw, QStringLiteral("gas_date")), QStringLiteral("2024-13-01"));
        EXPECT_EQ(shownIn(dw, QStringLiteral("settlekind")), QStringLiteral("55"));
        EXPECT_EQ(shownIn(dw, QStringLiteral("gas_station")), QStringLiteral("66"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_date")), date);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("settlekind")), QString());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_station")), QString());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

} // namespace
