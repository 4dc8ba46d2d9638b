// Keys typed on into the next fields are never lost to a refusal: text
// typed into a drop-down that takes no typing (车辆信息设置's 燃料 over an
// empty 油料标号, 轮胎管理's 所在位置) chooses the entry it names or is
// refused with the field's message once the keys stop, while Tab, from the
// field or from its open list, goes on and what is typed there stays. A
// payment kind keeps only a kind its list offers.
#include "basedata_fixture.h"
#include "by_hand.h"
#include "tyres_by_hand.h"
#include "upkeep_fixture.h"

#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/archive/w_car_main_information_bak.h"
#include "vehicles/cards/card_recharge.h"
#include "vehicles/tyres/tyres.h"

#include <QApplication>

namespace {

class TypedKeysByHand : public ByHand<BasedataTest> {};

// 燃料 before any grade is registered, reached by Tab or clicked: 柴油 typed
// into it, then Tab on to 发动机号 and 车架号. The refusal comes once the
// clerk stops typing, with the offer to register the grades, and the engine
// and frame numbers are kept.
TEST_F(TypedKeysByHand, TextTypedIntoAnEmptyDropDownIsRefusedAfterTheKeysTypedOn)
{
    // No vehicle type and no grade registered yet, as on a fresh database.
    exec(QStringLiteral("DELETE FROM ba_car_type_info"));
    exec(QStringLiteral("DELETE FROM ba_car_Oilno_info"));
    auto* archive = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(archive, nullptr);
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicked" : "reached by Tab");
        bool opened = false;
        onNextForm<vehicles::w_car_data_insert>(opened, [&](vehicles::w_car_data_insert* f) {
            realinput::settle();
            auto& dw = *f->dw_master;
            // A click into an empty drop-down, and F4 in it, say where its
            // entries are registered and offer to register one now; 否
            // keeps the form as it was, the cursor in the field.
            const QString offer = QStringLiteral("下拉列表中还没有可选的%1，请先在“基础资料维护”的“%2”中登记。\n\n"
                                                 "现在打开“基础资料维护”登记“%2”吗?");
            const struct {
                const char* field;
                const char* table;
            } empty[] = {{"车辆类型", "车辆类型"}, {"燃料", "油料标号"}};
            for (const auto& c : empty) {
                SCOPED_TRACE(c.field);
                const QString said = offer.arg(QString::fromUtf8(c.field), QString::fromUtf8(c.table));
                const QRect cell = shownCell(dw, 1, QString::fromUtf8(c.field));
                ASSERT_FALSE(cell.isEmpty());
                rt::testing::clearMessages();
                rt::testing::answerNextMessageBox(2);
                realinput::click(dw.viewport(), cell.center());
                EXPECT_EQ(messageTexts(), QStringList({said}));
                EXPECT_EQ(dw.GetColumnName(), QString::fromUtf8(c.field));
                EXPECT_EQ(openList(dw), nullptr);
                rt::testing::clearMessages();
                rt::testing::answerNextMessageBox(2);
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
                EXPECT_EQ(messageTexts(), QStringList({said}));
                EXPECT_EQ(dw.GetColumnName(), QString::fromUtf8(c.field));
            }
            if (!byClick) {
                typeField(dw, QStringLiteral("车身颜色"), QStringLiteral("白"));
                ASSERT_EQ(dw.GetColumnName(), QStringLiteral("燃料"));
            }
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::type(QStringLiteral("柴油")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::type(QStringLiteral("E123")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::type(QStringLiteral("V456")));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("车架号"));
            // The refusal offers to register the grades; 否 leaves the
            // cursor where the clerk typed on.
            rt::testing::answerNextMessageBox(2);
            EXPECT_EQ(awaitMessages(),
                      QStringList({QStringLiteral("“燃料”输入的值“柴油”不符合要求\n下拉列表中还没有可选的燃料，请先在“基础资料维护”的"
                                                  "“油料标号”中登记。\n\n现在打开“基础资料维护”登记“油料标号”吗?")}));
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("车架号"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("发动机号")), QStringLiteral("E123"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车架号")), QStringLiteral("V456"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("燃料")), QString());
            rt::testing::answerNextMessageBox(2);
            pressEsc();
        });
        clickTool(*archive->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened);
    }
}

// 车辆信息设置's dates typed through their masks: 2023-02-29 in 年审时间,
// Tab, 2024-13-01 typed at once. The keys reach 年审到期时间 while the first
// refusal waits; both are told in turn and each keeps its text to mend.
TEST_F(TypedKeysByHand, KeysTypedOnAfterARefusedDateReachTheNextDate)
{
    auto* archive = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(archive, nullptr);
    bool opened = false;
    onNextForm<vehicles::w_car_data_insert>(opened, [&](vehicles::w_car_data_insert* f) {
        realinput::settle();
        auto& dw = *f->dw_master;
        const rt::Value first = dw.GetItemValue(1, QStringLiteral("年审时间"));
        const rt::Value second = dw.GetItemValue(1, QStringLiteral("年审到期时间"));
        clickCell(dw, 1, QStringLiteral("年审时间"));
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("2023-02-29")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("2024-13-01")));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("年审到期时间"));
        EXPECT_EQ(dw.GetText(), QStringLiteral("2024-13-01"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_FALSE(awaitMessages().isEmpty());
        EXPECT_TRUE(awaitNoRefusal(dw));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("“年审时间”输入的值“2023-02-29”不符合要求"),
                                               QStringLiteral("“行驶证到期时间”输入的值“2024-13-01”不符合要求")}));
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("年审时间"));
        EXPECT_EQ(dw.GetText(), QStringLiteral("2023-02-29"));
        EXPECT_EQ(dw.GetItemValue(1, QStringLiteral("年审时间")).toString(), first.toString());
        EXPECT_EQ(dw.GetItemValue(1, QStringLiteral("年审到期时间")).toString(), second.toString());
        rt::testing::answerNextMessageBox(2);
        pressEsc();
    });
    clickTool(*archive->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
}

class TyreKeysByHand : public TyresByHand {};

// 所在位置 opened by a click: a position typed into its list is taken, one
// it does not offer is refused after the kilometres typed on, and Tab from
// the open list goes on to 行驶里程 either way.
TEST_F(TyreKeysByHand, TextTypedIntoTheOpenPositionListChoosesOrIsRefused)
{
    struct Case {
        const char* typed;
        const char* position;   // held afterwards
        bool refused;
    };
    const Case cases[] = {
        {"前轮左", "前轮左", false},
        {"后1", "后1", false},
        {"中", "中1", false},
        {"左前", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        runForm<vehicles::w_car_tyre_manage_register>(
            QStringLiteral("w_car_tyre_manage_register"), ask(QStringLiteral("ADD")),
            [&](vehicles::w_car_tyre_manage_register& f) {
                auto& dw = *f.dw_master;
                realinput::settle();
                clickField(dw, QStringLiteral("positions"));
                ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the click opened no list";
                rt::testing::clearMessages();
                ASSERT_TRUE(realinput::type(QString::fromUtf8(c.typed)));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                realinput::settle();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Tab left the list open";
                EXPECT_EQ(dw.GetColumnName(), QStringLiteral("travelkilometer"));
                ASSERT_TRUE(realinput::type(QStringLiteral("12000")));
                EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
                if (c.refused) {
                    EXPECT_EQ(awaitMessages(),
                              QStringList({QStringLiteral("“所在位置”输入的值“%1”不符合要求").arg(QString::fromUtf8(c.typed))}));
                } else {
                    EXPECT_TRUE(awaitNoRefusal(dw));
                    EXPECT_TRUE(rt::testing::shownMessages().empty());
                }
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                realinput::settle();
                EXPECT_EQ(dw.GetItemString(1, QStringLiteral("positions")), QString::fromUtf8(c.position));
                EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("travelkilometer")).toString(0), QStringLiteral("12000"));
                rt::testing::answerNextMessageBox(2);
                rt::Close(&f);
            });
    }
}

// 所在位置 reached by Tab from 所属车牌: a position it does not offer, Tab,
// and 行驶里程 typed at once. The kilometres stay in 行驶里程, the refusal
// comes once the keys stop and takes the cursor back to 所在位置, which
// holds nothing until a listed position is typed.
TEST_F(TyreKeysByHand, KeysTypedOnAfterARefusedPositionReachTheKilometres)
{
    runForm<vehicles::w_car_tyre_manage_register>(
        QStringLiteral("w_car_tyre_manage_register"), ask(QStringLiteral("ADD")),
        [&](vehicles::w_car_tyre_manage_register& f) {
            auto& dw = *f.dw_master;
            realinput::settle();
            clickField(dw, QStringLiteral("cp"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("positions"));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::type(QStringLiteral("左前")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::type(QStringLiteral("12000")));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("travelkilometer"));
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“所在位置”输入的值“左前”不符合要求")}));
            realinput::settle();
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("positions"));
            EXPECT_EQ(realinput::focused(), dw.editor());
            EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("travelkilometer")).toString(0), QStringLiteral("12000"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("positions")), QString());
            rt::testing::clearMessages();
            ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("后1")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_TRUE(awaitNoRefusal(dw));
            EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("positions")), QStringLiteral("后1"));
            EXPECT_EQ(dw.GetItemDecimal(1, QStringLiteral("travelkilometer")).toString(0), QStringLiteral("12000"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

class RechargeKeysByHand : public ByHand<UpkeepTest> {};

// 付款方式 of a card recharge takes typing to find a kind, but keeps only a
// kind its list offers: "300" is refused with the field's message and not
// kept, the cursor stays on it; a listed kind typed in full is taken.
TEST_F(RechargeKeysByHand, APaymentKindKeepsOnlyAListedKind)
{
    runForm<vehicles::w_car_card_recharge_form>(
        QStringLiteral("w_car_oilcard_register_add"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_card_recharge_form& f) {
            auto& dw = *f.dw_master;
            realinput::settle();
            const QString column = QStringLiteral("settlekind");
            rt::testing::clearMessages();
            clickField(dw, column);
            if (openList(dw)) {
                ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            }
            ASSERT_TRUE(realinput::type(QStringLiteral("300")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“付款方式”输入的值“300”不符合要求")}));
            realinput::settle();
            EXPECT_EQ(dw.GetColumnName(), column);
            EXPECT_EQ(dw.GetItemString(1, column), QString());
            rt::testing::clearMessages();
            typeCell(dw, 1, column, QStringLiteral("转账"));
            EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
            EXPECT_EQ(dw.GetItemString(1, column), QStringLiteral("转账"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace
