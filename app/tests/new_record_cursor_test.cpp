// 保存 and 新增 with the keys (Alt+U, Alt+N) on the registers' entry forms
// opened from the menu's lists: whatever field the clerk typed in last, the
// next record takes the cursor and the keys in its first field, so that
// what is typed for it goes there; a refused save leaves the cursor in the
// field it names.
#include "shell_fixture.h"
#include "m_main.h"

#include "base/register/w_public_window.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QDateTimeEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class NewRecordCursor : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useTestServer();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
    }

    // Whether the keys are in the field being typed in of the grid.
    static bool keysIn(rt::dw::DataWindow& dw)
    {
        QWidget* keys = realinput::focused();
        return keys && dw.editor() && keys == dw.editor();
    }

    static QString focusName()
    {
        QWidget* keys = realinput::focused();
        return keys ? QString::fromLatin1(keys->metaObject()->className()) + QLatin1Char(' ') + keys->objectName()
                    : QStringLiteral("nothing");
    }

    // Tab from field to field until the cursor stands in `column`.
    static void tabTo(rt::dw::DataWindow& dw, const QString& column)
    {
        for (int i = 0; i < 40 && dw.GetColumnName() != column; ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
        }
        ASSERT_EQ(dw.GetColumnName(), column);
    }

    // Opens the list from the menu, starts a record with Insert and runs
    // `work` on its form; the form is closed with Esc and 否 after.
    static void onNewRecord(const QString& list, const std::function<void(base::w_public_window&)>& work)
    {
        ASSERT_EQ(app::openRegister(list), 1);
        realinput::settle();
        QPointer<rt::Window> sheet = rt::WindowRegistry::findOpen(list);
        ASSERT_NE(sheet, nullptr);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<base::w_public_window*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            work(*f);
            if (rt::IsValid(f) && f->isOpen()) {
                rt::testing::answerNextMessageBox(2);
                ASSERT_TRUE(realinput::key(Qt::Key_Escape));
                realinput::settle();
            }
        });
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        EXPECT_TRUE(opened) << "Insert started no record";
        rt::Close(sheet);
        realinput::settle();
    }

    // Alt+U, then Alt+N: a record that was not stored is let go (否).
    static void saveThenNew()
    {
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_FALSE(rt::testing::shownMessages().empty()) << "Alt+U said nothing";
        const bool stored = rt::testing::lastMessage().text == QStringLiteral("存盘成功!");
        if (!stored)
            rt::testing::answerNextMessageBox(2);
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::AltModifier));
        realinput::settle();
        if (!stored) {
            ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
        }
        EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 0);
    }
};

TEST_F(NewRecordCursor, TheNextRecordStartsInItsFirstFieldWhereverTheLastWasTyped)
{
    struct Case {
        const char* list;
        const char* typed;     // the field typed in last
        const char* text;      // what was typed there
        const char* first;     // the record's first field
    };
    const Case cases[] = {
        {"w_car_fuel_card_list", "price", "2", "fuel_card"},
        {"w_car_insurance_register_list", "tb_price", "1500", "yw_date"},
        {"w_car_insurance_expire_register_list", "新投保金额", "800", "车牌号"},
        {"w_car_cost_register_list", "cp", "鄂A10001", "yw_date"},
        {"w_car_illegal_register_list", "illegal_date", "20270105", "yw_date"},
        {"w_car_accident_register_list", "accident_place", "东湖路口", "yw_date"},
        {"w_car_roadcard_charge_list", "memo", "月初充值", "yw_date"},
        {"w_car_roadcard_list", "dq_price", "50", "code"},
        {"w_car_nj_register_list", "nj_price", "300", "yw_date"},
        {"w_car_oilcard_register_list", "chargeprice", "500", "yw_date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QString typed = QString::fromUtf8(c.typed), first = QString::fromUtf8(c.first);
        onNewRecord(QString::fromLatin1(c.list), [&](base::w_public_window& f) {
            auto& dw = *f.dw_master;
            EXPECT_EQ(dw.GetColumnName(), first) << "the form opens elsewhere";
            ASSERT_NO_FATAL_FAILURE(tabTo(dw, typed));
            ASSERT_TRUE(realinput::type(QString::fromUtf8(c.text)));
            ASSERT_NO_FATAL_FAILURE(saveThenNew());
            ASSERT_TRUE(rt::IsValid(&f) && f.isOpen());
            EXPECT_EQ(dw.GetColumnName(), first) << "the next record starts elsewhere";
            EXPECT_TRUE(keysIn(dw)) << "the keys are in " << focusName().toStdString();
        });
    }
}

// The clerk's story of 加油卡购卡: a card with its balance typed last, saved
// and 新增; the next card's number typed at once is the card number, and the
// card is stored with it.
TEST_F(NewRecordCursor, TheNextFuelCardsNumberGoesIntoItsNumber)
{
    onNewRecord(QStringLiteral("w_car_fuel_card_list"), [&](base::w_public_window& f) {
        auto& dw = *f.dw_master;
        ASSERT_TRUE(realinput::type(QStringLiteral("K1")));
        ASSERT_NO_FATAL_FAILURE(tabTo(dw, QStringLiteral("price")));
        ASSERT_TRUE(realinput::type(QStringLiteral("2")));
        ASSERT_NO_FATAL_FAILURE(saveThenNew());
        ASSERT_TRUE(realinput::type(QStringLiteral("K2")));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("fuel_card")), QStringLiteral("K2"));
        EXPECT_TRUE(dw.GetItemString(1, QStringLiteral("price")).isEmpty());
    });
    long long cards = -1;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card IN ('K1', 'K2')"),
                                   {}, {rt::Into(cards)}),
              0);
    EXPECT_EQ(cards, 2);
}

// 车辆信息设置: a save refused for an empty 所属路线 leaves the cursor in it
// (its offer to register a line answered 否); the vehicle let go with 新增,
// the next one starts in its first field.
TEST_F(NewRecordCursor, ARefusedSaveLeavesTheCursorInTheFieldItNames)
{
    onNewRecord(QStringLiteral("w_car_main_information_bak"), [&](base::w_public_window& f) {
        auto& dw = *f.dw_master;
        const QString first = dw.GetColumnName();
        ASSERT_NO_FATAL_FAILURE(tabTo(dw, QStringLiteral("车牌号码")));
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂A1")));
        ASSERT_NO_FATAL_FAILURE(tabTo(dw, QStringLiteral("备注")));
        ASSERT_TRUE(realinput::type(QStringLiteral("新车")));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("所属路线'' 字段不能为空!")))
            << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属路线"));
        EXPECT_TRUE(keysIn(dw)) << "the keys are in " << focusName().toStdString();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 0);
        EXPECT_EQ(dw.GetColumnName(), first);
        EXPECT_TRUE(keysIn(dw)) << "the keys are in " << focusName().toStdString();
        EXPECT_TRUE(dw.GetItemString(1, QStringLiteral("车牌号码")).isEmpty());
    });
}

// 路卡购卡: the next card typed with the number of the one just stored is
// refused, and the cursor goes back from 备注 to the card number it names.
TEST_F(NewRecordCursor, ARefusedCardNumberTakesTheCursorBackToIt)
{
    onNewRecord(QStringLiteral("w_car_roadcard_list"), [&](base::w_public_window& f) {
        auto& dw = *f.dw_master;
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("code"));
        ASSERT_TRUE(realinput::type(QStringLiteral("LK-1")));
        ASSERT_NO_FATAL_FAILURE(saveThenNew());
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("code"));
        ASSERT_TRUE(realinput::type(QStringLiteral("LK-1")));
        ASSERT_NO_FATAL_FAILURE(tabTo(dw, QStringLiteral("memo")));
        ASSERT_TRUE(realinput::type(QStringLiteral("备用")));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("路卡号 'LK-1' 已经登记，不能重复登记!"));
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("code"));
        EXPECT_TRUE(keysIn(dw)) << "the keys are in " << focusName().toStdString();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("memo")), QStringLiteral("备用"));
    });
}

} // namespace
