// 事故记录's and 违章记录's amounts typed by hand through their mask
// "###,###.00": 罚款金额, 承担金额 and 理赔金额 take no more than six whole
// digits and two places; any other text is refused in the field's words.
#include "by_hand.h"
#include "violations_fixture.h"

namespace {

class AccidentAmountsByHand : public ByHand<ViolationsTest> {};

TEST_F(AccidentAmountsByHand, TheAmountsRefuseWhatTheMaskHasNoRoomFor)
{
    runForm<vehicles::w_car_accident_register_add>(
        QStringLiteral("w_car_accident_register_add"), requestNo(QStringLiteral("ADD")),
        [&](vehicles::w_car_accident_register_add& f) {
            realinput::settle();
            const struct {
                const char* column;
                const char* caption;
            } amounts[] = {{"fine_price", "罚款金额"}, {"bear_price", "承担金额"}, {"bx_price", "理赔金额"}};
            for (const auto& a : amounts)
                typeAmountsThroughTheMask(*f.dw_master, QString::fromLatin1(a.column), QString::fromUtf8(a.caption));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    violation(requestNo(QStringLiteral("ADD")), [&](vehicles::w_car_illegal_register_add& f) {
        realinput::settle();
        typeAmountsThroughTheMask(*f.dw_master, QStringLiteral("fine_price"), QStringLiteral("罚款金额"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

} // namespace
