// Refusals typed at a fast typist's pace, the boxes real ones answered
// with Return: each refusal is told once, in the order typed, every
// refused field shows what was typed into it until it is mended, and after
// the last box the cursor is in the first refused field.
#include "basedata_fixture.h"
#include "by_hand.h"
#include "fuel_fixture.h"

#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/archive/w_car_main_information_bak.h"

#include "dialog_probe.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>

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

// A date refused in the field with the cursor, then Ctrl+S or 保存: the
// refusal is told once, nothing more is said, nothing is stored, and the
// cursor stays in the field with the text. The date is typed into the
// slip's 加油日期 or into the picker below it, and is either still being
// typed or already told once (Tab, the box, the cursor back in it).
TEST_F(FuelRefusalsByHand, ASaveOverARefusedDateTellsItOnce)
{
    enum class Field { Slip, Picker };
    enum class Press { CtrlS, Save };
    const struct {
        Field field;
        bool toldBefore;
        Press press;
    } cases[] = {
        {Field::Slip, false, Press::CtrlS},  {Field::Slip, false, Press::Save},
        {Field::Slip, true, Press::CtrlS},   {Field::Slip, true, Press::Save},
        {Field::Picker, false, Press::CtrlS}, {Field::Picker, false, Press::Save},
        {Field::Picker, true, Press::CtrlS},  {Field::Picker, true, Press::Save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field == Field::Slip ? "加油日期" : "the picker") +
                     (c.toldBefore ? ", told before" : ", being typed") + (c.press == Press::CtrlS ? ", Ctrl+S" : ", 保存"));
        fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            const QString code = dw.GetItemString(1, QStringLiteral("yw_code"));
            QWidget* field = nullptr;
            if (c.field == Field::Slip) {
                clickCell(dw, 1, QStringLiteral("gas_date"));
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            } else {
                auto* edit = f.uo_date->widget()->findChild<QDateTimeEdit*>();
                ASSERT_NE(edit, nullptr);
                realinput::click(edit, QPoint(6, edit->height() / 2));
                field = edit;
            }
            const auto keysInField = [&] {
                return c.field == Field::Slip
                           ? dw.GetColumnName() == QLatin1String("gas_date") && realinput::focused() == dw.editor()
                           : realinput::focused() == field;
            };
            ASSERT_TRUE(keysInField());
            const box_answers boxes;
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-13-01")));
            if (c.toldBefore) {
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                ASSERT_EQ(box_answers::awaitTold().size(), 1) << box_answers::told().join(u'|').toStdString();
                ASSERT_TRUE(keysInField()) << "not back in the refused date";
                rt::testing::clearMessages();
            }
            if (c.press == Press::CtrlS)
                ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
            else
                realinput::click(f.cb_update->widget());
            const QStringList said = box_answers::awaitTold();
            ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
            EXPECT_TRUE(said.first().contains(QStringLiteral("输入的值“2024-13-01”不符合要求"))) << said.first().toStdString();
            EXPECT_TRUE(keysInField());
            if (c.field == Field::Slip)
                EXPECT_EQ(dw.GetText(), QStringLiteral("2024-13-01"));
            EXPECT_EQ(slips(code), 0);
            rt::setInteractive(false);
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
    }
}

class ArchiveRefusalsByHand : public ByHand<BasedataTest> {
protected:
    // 新增 on 车辆信息设置's list: the new vehicle's form, worked by the
    // clerk, then closed without saving.
    void newVehicle(const std::function<void(vehicles::w_car_data_insert&, rt::dw::DataWindow&)>& work)
    {
        auto* archive = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
        ASSERT_NE(archive, nullptr);
        bool opened = false;
        onNextForm<vehicles::w_car_data_insert>(opened, [&](vehicles::w_car_data_insert* f) {
            realinput::settle();
            work(*f, *f->dw_master);
            rt::testing::answerNextMessageBox(2);
            pressEsc();
        });
        clickTool(*archive->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened);
    }
};

// Two dates refused in a row (二级维护到期时间 `2024-13-01` Tab 营运证到期时间
// `2023-02-29` Tab, 20 ms a key): two boxes; the cursor is back in the
// first with its text, and the second shows `2023-02-29`, not the date it
// holds, until it is mended.
TEST_F(ArchiveRefusalsByHand, ADateRefusedSecondShowsItsTextUntilMended)
{
    newVehicle([&](vehicles::w_car_data_insert&, rt::dw::DataWindow& dw) {
        const QString first = QStringLiteral("二级维护到期时间");
        const QString second = QStringLiteral("营运证期时间");
        const QString held = dw.GetItemString(1, second);
        clickCell(dw, 1, first);
        {
            const box_answers boxes;
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-13-01\t")));
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2023-02-29\t")));
            EXPECT_EQ(box_answers::awaitTold(),
                      QStringList({QStringLiteral("“二级维护到期时间”输入的值“2024-13-01”不符合要求"),
                                   QStringLiteral("“营运证到期时间”输入的值“2023-02-29”不符合要求")}));
        }
        EXPECT_EQ(dw.GetColumnName(), first);
        EXPECT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(shownIn(dw, first), QStringLiteral("2024-13-01"));
        EXPECT_EQ(shownIn(dw, second), QStringLiteral("2023-02-29"));
        EXPECT_EQ(dw.GetItemString(1, second), held);
        // Mended, Tab goes on to the second, which still has its text.
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("2024-12-01\t")));
        realinput::settle();
        EXPECT_EQ(dw.GetColumnName(), second);
        EXPECT_EQ(shownIn(dw, second), QStringLiteral("2023-02-29"));
        EXPECT_EQ(dw.GetItemString(1, first).left(10), QStringLiteral("2024-12-01"));
    });
}

// 核定吨数 refused (`9999999999999999.99`, Tab): once the box is answered
// the cursor is back in it with the refused text selected, so a remark
// pasted there replaces it instead of being appended to it.
TEST_F(ArchiveRefusalsByHand, APasteAfterTheBoxReplacesTheRefusedText)
{
    newVehicle([&](vehicles::w_car_data_insert&, rt::dw::DataWindow& dw) {
        QGuiApplication::clipboard()->setText(QStringLiteral("备注第二行"));
        clickCell(dw, 1, QStringLiteral("核定吨数"));
        {
            const box_answers boxes;
            ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("9999999999999999.99\t")));
            EXPECT_EQ(box_answers::awaitTold(),
                      QStringList({QStringLiteral("“核定吨数”输入的值“9999999999999999.99”不符合要求")}));
        }
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("核定吨数"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        EXPECT_EQ(shownIn(dw, QStringLiteral("核定吨数")), QStringLiteral("备注第二行"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("核定吨数")), QString());
    });
}

} // namespace
