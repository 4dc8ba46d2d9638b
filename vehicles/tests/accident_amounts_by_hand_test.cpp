// 事故记录's amounts typed by hand through their mask "###,###.00":
// 罚款金额, 承担金额 and 理赔金额 take no more than six whole digits.
#include "by_hand.h"
#include "violations_fixture.h"

namespace {

class AccidentAmountsByHand : public ByHand<ViolationsTest> {};

TEST_F(AccidentAmountsByHand, TheAmountsTakeNoMoreThanSixWholeDigits)
{
    runForm<vehicles::w_car_accident_register_add>(
        QStringLiteral("w_car_accident_register_add"), requestNo(QStringLiteral("ADD")),
        [&](vehicles::w_car_accident_register_add& f) {
            realinput::settle();
            for (const char* amount : {"fine_price", "bear_price", "bx_price"})
                typeAmountsOverTheMask(*f.dw_master, QString::fromLatin1(amount));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace
