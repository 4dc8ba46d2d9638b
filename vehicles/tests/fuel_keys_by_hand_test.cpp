// 加油记录 worked by the keyboard alone at a fast typist's pace (20 ms a
// key), the boxes real ones answered with Return: where each key lands.
#include "by_hand.h"
#include "fuel_fixture.h"

#include "dialog_probe.h"
#include "typing.h"

namespace {

class FuelKeysByHand : public ByHand<FuelTest> {
protected:
    static void addOilGrades() { exec(QStringLiteral("INSERT INTO ba_car_Oilno_info (oil_no) VALUES ('92#'), ('95#')")); }
};

// Four refused texts in a row (付款方式 `55`, 加油站 `XX`, 油料编号 `YY`,
// 金额 `150x`): each is told once, in the fields' order; the cursor is in
// 付款方式, and what the clerk types straight after the last 确定 mends
// the field the cursor is in: the entry completed at the first key keeps
// the keys in 付款方式 until Tab; each Tab then goes on to the next
// refused field, which still shows its text. The slip is stored as mended.
TEST_F(FuelKeysByHand, RefusedTextsAreToldOnceInOrderAndMendedOneAfterTheOther)
{
    addOilGrades();
    QString code;
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        realinput::settle();
        auto& dw = *f.dw_master;
        code = dw.GetItemString(1, QStringLiteral("yw_code"));
        clickCell(dw, 1, QStringLiteral("gas_date"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(keysAt(f), QStringLiteral("dw_master.settlekind"));
        {
            const box_answers boxes;
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("55\tXX\tYY\t150x\t")));
            EXPECT_EQ(box_answers::awaitTold(),
                      QStringList({QStringLiteral("“付款方式”输入的值“55”不符合要求"),
                                   QStringLiteral("“加油站”输入的值“XX”不符合要求"),
                                   QStringLiteral("“油料编号”输入的值“YY”不符合要求"),
                                   QStringLiteral("“金额”输入的值“150x”不符合要求")}));
            EXPECT_EQ(keysAt(f), QStringLiteral("dw_master.settlekind"));
            rt::testing::clearMessages();
            // Key by key: the entry completes at the first, and every key
            // after it is still the field's; Tab goes on.
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("现金加油")));
            EXPECT_EQ(keysAt(f), QStringLiteral("dw_master.settlekind")) << "completing the entry moved the keys";
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("\t")));
            realinput::settle();
            EXPECT_EQ(keysAt(f), QStringLiteral("dw_master.gas_station"));
            EXPECT_EQ(dw.GetText(), QStringLiteral("XX"));
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("中石化东湖站\t")));
            realinput::settle();
            EXPECT_EQ(keysAt(f), QStringLiteral("dw_master.oil_no"));
            EXPECT_EQ(dw.GetText(), QStringLiteral("YY"));
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("92#\t")));
            realinput::settle();
            EXPECT_EQ(keysAt(f), QStringLiteral("dw_master.price"));
            EXPECT_EQ(dw.GetText(), QStringLiteral("150x"));
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("160\t")));
            EXPECT_EQ(box_answers::awaitTold(), QStringList()) << "a mended field was told again";
        }
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("settlekind")), QStringLiteral("现金加油"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("gas_station")), QStringLiteral("中石化东湖站"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("oil_no")), QStringLiteral("92#"));
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    EXPECT_EQ(stored(QStringLiteral("kivu_car_gas_register"),
                     QStringLiteral("yw_code = :c AND settlekind = '现金加油' AND gas_station = '中石化东湖站' AND oil_no = '92#' "
                                    "AND price = 160"),
                     {code}),
              1);
}

} // namespace
