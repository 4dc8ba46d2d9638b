// 年检记录's eight dates typed by hand through their mask "YYYY-MM-DD",
// and the money masks of the upkeep records: what the mask takes, what is
// stored, and how a text the mask has no room for is refused.
#include "by_hand.h"
#include "upkeep_fixture.h"

#include <QLineEdit>

namespace {

class InspectionDatesByHand : public ByHand<UpkeepTest> {};

// Typed in full, with a time after it, each date is refused in the field's
// words: the mask has no room for the time, the field shows what was typed
// and the record keeps its date. With the time erased the day is taken.
TEST_F(InspectionDatesByHand, ATimeTypedAfterEachDateIsRefused)
{
    const struct {
        const char* column;
        const char* caption;
    } dates[] = {{"nj_date", "年检日期"},   {"end_date", "到期日期"}, {"xs_date", "行驶证日期"},
                 {"xs_enddate", "到期日期"}, {"yy_date", "运营证日期"}, {"yy_enddate", "到期日期"},
                 {"ej_date", "二级维护日期"}, {"ej_enddate", "到期日期"}};
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            for (const auto& d : dates) {
                SCOPED_TRACE(d.column);
                const QString column = QString::fromLatin1(d.column);
                const QString typed = QStringLiteral("2025-01-01 08:30");
                const QString held = dw.GetItemString(1, column);
                rt::testing::clearMessages();
                clickCell(dw, 1, column);
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
                ASSERT_TRUE(realinput::type(typed));
                EXPECT_EQ(dw.GetText(), typed);
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                expectRefused(dw, column, QString::fromUtf8(d.caption), typed, held);
                ASSERT_EQ(dw.GetColumnName(), column);
                eraseAndLeave(dw, 6);
                EXPECT_EQ(dw.GetItemDateTime(1, column), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
            }
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace

namespace {

// Letters typed over 年检日期's default, selected, are refused in the
// field's words, and the default stays in the record.
TEST_F(InspectionDatesByHand, LettersTypedOverTheSelectedDefaultAreRefused)
{
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            const QDateTime held = dw.GetItemDateTime(1, QStringLiteral("nj_date"));
            ASSERT_TRUE(held.isValid()) << "no default date";
            const QString shown = dw.GetItemString(1, QStringLiteral("nj_date"));
            clickCell(dw, 1, QStringLiteral("nj_date"));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QStringLiteral("abc")));
            EXPECT_EQ(dw.GetText(), QStringLiteral("abc"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            expectRefused(dw, QStringLiteral("nj_date"), QStringLiteral("年检日期"), QStringLiteral("abc"), shown);
            EXPECT_EQ(dw.GetItemDateTime(1, QStringLiteral("nj_date")), held);
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

// The money masks "###,###.00" take a figure of six whole digits and two
// places at most; any other text is refused in the field's words, in
// 年检记录's fees, 保险记录's 投保金额 and 固费记录's 缴费金额 alike, and the
// record keeps its amount.
TEST_F(InspectionDatesByHand, MoneyMasksRefuseWhatTheyHaveNoRoomFor)
{
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            const struct {
                const char* column;
                const char* caption;
            } fees[] = {{"nj_price", "年检费用"}, {"xs_price", "行驶证费用"}, {"yy_price", "运营证费用"}, {"ej_price", "二级维护费用"}};
            for (const auto& fee : fees)
                typeAmountsThroughTheMask(*f.dw_master, QString::fromLatin1(fee.column), QString::fromUtf8(fee.caption));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    runForm<vehicles::w_car_insurance_register_add>(
        QStringLiteral("w_car_insurance_register_add"), ask(QStringLiteral("ADD")),
        [&](vehicles::w_car_insurance_register_add& f) {
            realinput::settle();
            typeAmountsThroughTheMask(*f.dw_master, QStringLiteral("tb_price"), QStringLiteral("投保金额"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    runForm<vehicles::w_car_cost_register_add>(
        QStringLiteral("w_car_cost_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_cost_register_add& f) {
            realinput::settle();
            typeAmountsThroughTheMask(*f.dw_master, QStringLiteral("pay_price"), QStringLiteral("缴费金额"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace
