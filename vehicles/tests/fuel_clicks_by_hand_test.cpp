// 加油登记 and 加油记录 worked by hand, where a click follows the keys at
// once. In the list's condition area a date that names no day, typed into
// 日期从 or into the last day beside it, is told by that date's own name
// when 检索 is clicked at once, or after Tab to the next field, and 检索
// reads nothing by the date the picker showed before. In the slip, the keys
// typed right after a click go to the field clicked.
#include "by_hand.h"
#include "fuel_fixture.h"

#include "vehicles/fuel/w_car_gas_register_add.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

class ConditionDatesByHand : public ByHand<FuelTest> {};

TEST_F(ConditionDatesByHand, ARefusedConditionDateIsToldByItsNameAndNothingIsRead)
{
    auto* list = openList(QStringLiteral("w_car_gas_register_list"), QDate(2027, 12, 1), QDate(2027, 12, 31));
    ASSERT_NE(list, nullptr);
    const auto reads = countReads(*list->dw_report);
    const struct {
        base::uo_comctl_datetime* picker;
        const char* typed;
        bool tabFirst;      // Tab to the next field before 检索 is clicked
        const char* told;
    } cases[] = {
        {list->uo_1, "777", false, "“日期从”输入的值“777”不符合要求"},
        {list->uo_1, "777", true, "“日期从”输入的值“777”不符合要求"},
        {list->uo_2, "2023-02-29", false, "“日期到”输入的值“2023-02-29”不符合要求"},
        {list->uo_2, "2023-02-29", true, "“日期到”输入的值“2023-02-29”不符合要求"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.tabFirst ? ", Tab" : ""));
        const QDate before = c.picker->of_getdatetime().date();
        auto* edit = c.picker->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        auto* line = edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // A click on the year, the digits typed from there.
        realinput::clickOnCharacter(line, 1);
        ASSERT_EQ(realinput::focused(), edit);
        *reads = 0;
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        if (c.tabFirst)
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::click(list->cb_1->widget());
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QString::fromUtf8(c.told)}));
        EXPECT_EQ(*reads, 0) << "检索 read the list by the date shown before";
        EXPECT_EQ(realinput::focused(), edit);
        EXPECT_EQ(line->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(c.picker->of_getdatetime().date(), before);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_EQ(edit->date(), before);
    }
    // The dates shown, 检索 reads by them.
    rt::testing::clearMessages();
    realinput::click(list->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(*reads, 1);
    rt::Close(list);
}

// 日期到 emptied by the keys after dates typed and taken, then 检索: the
// empty date is told by its name and nothing is read, never read by a date
// the picker held before and put back unseen; the field stays empty for
// the clerk to mend.
TEST_F(ConditionDatesByHand, AnEmptiedConditionDateIsToldAndNothingIsRead)
{
    auto* list = openList(QStringLiteral("w_car_gas_register_list"), QDate(2027, 12, 1), QDate(2027, 12, 31));
    ASSERT_NE(list, nullptr);
    const auto reads = countReads(*list->dw_report);
    auto* edit = list->uo_2->widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(edit, nullptr);
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    realinput::click(edit, QPoint(6, edit->height() / 2));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2020-01-02\t")));
    realinput::click(edit, QPoint(6, edit->height() / 2));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2027-12-30")));
    EXPECT_EQ(list->uo_2->of_getdatetime().date(), QDate(2027, 12, 30));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    EXPECT_EQ(line->text().trimmed(), QString());
    *reads = 0;
    rt::testing::clearMessages();
    realinput::click(list->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“日期到”输入的值“”不符合要求")}));
    EXPECT_EQ(*reads, 0) << "检索 read the list by a date the field does not show";
    EXPECT_EQ(realinput::focused(), edit);
    EXPECT_EQ(line->text().trimmed(), QString());
    EXPECT_EQ(list->uo_2->of_getdatetime().date(), QDate(2027, 12, 30));
    // Mended, 检索 reads by the date typed.
    ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2027-12-31")));
    rt::testing::clearMessages();
    realinput::click(list->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(*reads, 1);
    EXPECT_EQ(list->uo_2->of_getdatetime().date(), QDate(2027, 12, 31));
    rt::Close(list);
}

} // namespace

namespace {

class FuelClicksByHand : public ByHand<FuelTest> {};

// 加油记录: the keys typed right after a click go to the field clicked,
// whatever field had them before and whether its list stood open: the
// date typed into 加油日期 reaches 加油日期, never 加油站.
TEST_F(FuelClicksByHand, KeysTypedRightAfterAClickGoToTheFieldClicked)
{
    const QDate today = QDate::currentDate();
    base::w_date_range_list* list = openList(QStringLiteral("w_car_gas_register_list"), today.addDays(-1), today.addDays(1));
    ASSERT_NE(list, nullptr);
    bool ran = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_gas_register_list_add*>(&w);
        ASSERT_NE(f, nullptr);
        ran = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        const QString station = QStringLiteral("gas_station");
        const QString date = QStringLiteral("gas_date");
        // 加油站 clicked, its list open (at the click, or by F4).
        const auto openStationList = [&] {
            clickField(dw, station);
            if (!openList(dw)) {
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
            }
            ASSERT_NE(openList(dw), nullptr);
        };
        for (const bool listOpen : {true, false}) {
            SCOPED_TRACE(listOpen ? "加油站's list open" : "加油站 picked");
            if (listOpen) {
                ASSERT_NO_FATAL_FAILURE(openStationList());
            } else {
                pickFromList(dw, station, QStringLiteral("中石油光谷站"));
            }
            const QString stationHeld = dw.GetItemString(1, station);
            // At a fast typist's pace: the click, Ctrl+A and the keys.
            realinput::click(dw.viewport(), dw.itemRect(1, date).center());
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QStringLiteral("2026-06-01")));
            EXPECT_EQ(dw.GetColumnName(), date);
            EXPECT_EQ(dw.GetText(), QStringLiteral("2026-06-01"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_EQ(dw.GetItemString(1, station), stationHeld);
            EXPECT_EQ(dw.GetItemDateTime(1, date).date(), QDate(2026, 6, 1));
            EXPECT_EQ(openList(dw), nullptr);
        }
        // The date picker beside the buttons, clicked while the list is
        // open, takes the keys as well.
        ASSERT_NO_FATAL_FAILURE(openStationList());
        const QString stationHeld = dw.GetItemString(1, station);
        auto* edit = f->uo_date->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        realinput::click(edit, QPoint(6, edit->height() / 2));
        ASSERT_TRUE(realinput::type(QStringLiteral("2026-06-02")));
        EXPECT_EQ(realinput::focused(), edit);
        EXPECT_EQ(f->uo_date->of_getdatetime().date(), QDate(2026, 6, 2));
        EXPECT_EQ(dw.GetItemString(1, station), stationHeld);
        rt::testing::answerNextMessageBox(2);
        pressEsc();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_TRUE(ran);
    rt::Close(list);
}

} // namespace
