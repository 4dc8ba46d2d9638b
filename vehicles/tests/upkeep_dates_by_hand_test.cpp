// 年检记录's eight dates typed by hand through their mask "YYYY-MM-DD":
// what the mask takes, what is stored, and how a date that is no date is
// refused.
#include "by_hand.h"
#include "upkeep_fixture.h"

#include <QLineEdit>

namespace {

class InspectionDatesByHand : public ByHand<UpkeepTest> {};

// Typed in full, with a time after it, each date takes the day alone: the
// mask has no room for the time, the field shows the day and the record
// keeps the day.
TEST_F(InspectionDatesByHand, EachDateTakesTheDayAloneThroughItsMask)
{
    const char* dates[] = {"nj_date", "end_date", "xs_date", "xs_enddate", "yy_date", "yy_enddate", "ej_date", "ej_enddate"};
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            for (const char* d : dates) {
                SCOPED_TRACE(d);
                const QString column = QString::fromLatin1(d);
                rt::testing::clearMessages();
                clickCell(dw, 1, column);
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
                ASSERT_TRUE(realinput::type(QStringLiteral("2025-01-01 08:30")));
                EXPECT_EQ(dw.GetText(), QStringLiteral("2025-01-01"));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                EXPECT_TRUE(awaitNoRefusal(dw));
                EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
                EXPECT_EQ(dw.GetItemDateTime(1, column), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
            }
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace

namespace {

// Letters typed over 年检日期's default, selected: the mask takes none of
// them and the default stays, in the field and in the record.
TEST_F(InspectionDatesByHand, LettersTypedOverTheSelectedDefaultChangeNothing)
{
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            const QDateTime held = dw.GetItemDateTime(1, QStringLiteral("nj_date"));
            ASSERT_TRUE(held.isValid()) << "no default date";
            clickCell(dw, 1, QStringLiteral("nj_date"));
            const QString shown = dw.GetText();
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QStringLiteral("abc")));
            EXPECT_EQ(dw.GetText(), shown);
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemDateTime(1, QStringLiteral("nj_date")), held);
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

// The money masks "###,###.00" take six whole digits and two places at
// most: the keys past them are not taken, in 年检记录's fees and in
// 保险记录's 投保金额 alike, and the record keeps what the field shows.
TEST_F(InspectionDatesByHand, MoneyMasksTakeNoMoreDigitsThanTheyShow)
{
    runForm<vehicles::w_car_nj_register_add>(
        QStringLiteral("w_car_nj_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_nj_register_add& f) {
            realinput::settle();
            for (const char* fee : {"nj_price", "xs_price", "yy_price", "ej_price"})
                typeAmountsOverTheMask(*f.dw_master, QString::fromLatin1(fee));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    runForm<vehicles::w_car_insurance_register_add>(
        QStringLiteral("w_car_insurance_register_add"), ask(QStringLiteral("ADD")),
        [&](vehicles::w_car_insurance_register_add& f) {
            realinput::settle();
            typeAmountsOverTheMask(*f.dw_master, QStringLiteral("tb_price"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace
