// An entry form worked with the keyboard alone: Tab walks the fields, goes
// on to the buttons and round to the first field (Shift+Tab back), Return
// on a button presses it, Alt+letter presses a button by its caption; and a
// save refused because a drop-down's code table is still empty opens the
// code tables' window over the form, whose new entry the drop-down offers
// when it closes, with everything typed still on the form. A list's buttons
// are at the keys as well.
#include "basedata_fixture.h"
#include "by_hand.h"

#include "vehicles/basedata/w_car_unit_register_list.h"

namespace {

using vehicles::basedata::w_basic_car_info_wh;
using vehicles::basedata::w_car_unit_register;

class KeysByHand : public ByHand<BasedataTest> {
protected:
    // Tab (or Shift+Tab) once; where the keys went.
    static QString tab(rt::Window& w, bool back = false)
    {
        realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        realinput::settle();
        return keysAt(w);
    }
};

TEST_F(KeysByHand, TabWalksTheFieldsOnToTheButtonsAndRoundToTheFirstField)
{
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        ASSERT_EQ(keysAt(*f), QStringLiteral("dw_master.单位编号"));
        // The fields, in their order, up to 备注, the last.
        QStringList fields;
        QString at = keysAt(*f);
        for (int i = 0; i < 40 && at.startsWith(QLatin1String("dw_master.")); ++i) {
            fields << at;
            at = tab(*f);
        }
        ASSERT_GE(fields.size(), 3);
        EXPECT_EQ(fields.back(), QStringLiteral("dw_master.备注")) << fields.join(QLatin1Char(' ')).toStdString();
        // Then the buttons the clerk can press, left to right, and round.
        QStringList buttons;
        for (base::uo_supperbutton* b : {f->cb_new, f->cb_update, f->cb_delete, f->cb_2, f->cb_close})
            if (b->visible() && b->enabled())
                buttons << b->text();
        ASSERT_FALSE(buttons.isEmpty());
        QStringList walked{at};
        for (int i = 1; i < buttons.size(); ++i)
            walked << tab(*f);
        EXPECT_EQ(walked, buttons);
        EXPECT_EQ(tab(*f), QStringLiteral("dw_master.单位编号")) << "Tab from the last button did not come round";
        // Shift+Tab goes the same way back.
        EXPECT_EQ(tab(*f, true), buttons.back());
        for (int i = int(buttons.size()) - 2; i >= 0; --i)
            EXPECT_EQ(tab(*f, true), buttons.at(i));
        EXPECT_EQ(tab(*f, true), QStringLiteral("dw_master.备注"));
        // Typed text is taken on the way out, and Return on 关闭 closes.
        ASSERT_TRUE(realinput::type(QStringLiteral("夜班车队")));
        EXPECT_EQ(tab(*f), buttons.front());
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("备注")), QStringLiteral("夜班车队"));
        while (keysAt(*f) != f->cb_close->text() && keysAt(*f) != QStringLiteral("dw_master.单位编号"))
            tab(*f);
        ASSERT_EQ(keysAt(*f), f->cb_close->text());
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Return on 关闭 did not close";
    });
    rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(unitRequest(QStringLiteral("ADD"))), nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
}

// No region registered yet: Alt+U is refused with where regions come from
// and the offer to register one now; 是 opens 基础资料维护 over the form on
// the regions, with a new row under the cursor; typed, saved by Tab and
// Return on 保存, closed with Esc; the form's drop-down offers it, the
// name typed before is still there, and Alt+U stores the unit.
TEST_F(KeysByHand, AnEmptyCodeTableIsFilledOverTheFormAndTheFormKeepsItsWork)
{
    const QString name = QStringLiteral("十堰物流公司");
    bool opened = false;
    bool overOpened = false;
    QStringList refusal;
    QString number;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        number = dw.GetItemString(1, QStringLiteral("单位编号"));
        ASSERT_EQ(tab(*f), QStringLiteral("dw_master.车属单位"));
        ASSERT_TRUE(realinput::type(name));
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            auto* wh = dynamic_cast<w_basic_car_info_wh*>(&over);
            ASSERT_NE(wh, nullptr);
            overOpened = true;
            refusal = messageTexts();
            realinput::settle();
            EXPECT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_region_info"));
            ASSERT_EQ(wh->dw_2->RowCount(), 1);
            ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_2.region")) << "the new row does not take the keys";
            ASSERT_TRUE(realinput::type(QStringLiteral("茅箭")));
            // Tab leaves the table for the buttons: 新增 删除 保存.
            EXPECT_EQ(tab(*wh), wh->cb_1->text());
            EXPECT_EQ(tab(*wh), wh->cb_2->text());
            EXPECT_EQ(tab(*wh), wh->cb_3->text());
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据保存成功!")}));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen()) << "Esc left 基础资料维护 open";
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_TRUE(overOpened) << "the refusal opened no code table: " << messageTexts().join(QLatin1Char('|')).toStdString() << " keys at " << keysAt(*f).toStdString();
        EXPECT_EQ(refusal.join(QLatin1Char('|')),
                  QStringLiteral("所属区域'' 字段不能为空!\n下拉列表中还没有可选的所属区域，请先在“基础资料维护”的“所在区域”中登记。"
                                 "\n\n现在打开“基础资料维护”登记“所在区域”吗?"));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), name) << "the typed name was lost";
        EXPECT_EQ(keysAt(*f), QStringLiteral("dw_master.所属区域"));
        // The drop-down offers the new region: F4, Down, Return.
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_NE(openList(dw), nullptr) << "F4 opened no list";
        realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属区域")), QStringLiteral("茅箭"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(unitRequest(QStringLiteral("ADD"))), nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), number), name);
    EXPECT_EQ(unitText(QStringLiteral("所属区域"), number), QStringLiteral("茅箭"));
}

// A list by the keys: Insert is 新增, Return on a row 修改 (the form on that
// row's unit), Delete 删除 with its question; each as its toolbar button.
TEST_F(KeysByHand, TheListsButtonsAreAtTheKeys)
{
    auto* list = openWindow<vehicles::basedata::w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    ASSERT_EQ(grid.RowCount(), 3);
    realinput::settle();
    realinput::click(grid.viewport(), grid.itemRect(2, QStringLiteral("车属单位")).center());
    ASSERT_EQ(grid.GetRow(), 2);
    const QString unit = grid.GetItemString(2, QStringLiteral("车属单位"));
    struct Case {
        Qt::Key key;
        QString shown;   // the unit the form shows; empty for a new one
    };
    for (const Case& c : {Case{Qt::Key_Return, unit}, Case{Qt::Key_Insert, QString()}}) {
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<w_car_unit_register*>(&win);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("车属单位")), c.shown);
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        ASSERT_TRUE(realinput::key(c.key));
        realinput::settle();
        EXPECT_TRUE(opened) << "the key opened no form";
    }
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("是否确定删除指定记录?")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
    rt::Close(list);
}

} // namespace
