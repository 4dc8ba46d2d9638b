// The two text registers worked by hand from their lists, with real keys
// and clicks only: 新增 clicked on the toolbar, the item's name typed at
// once, 经办人 chosen from the list a click drops, with the arrow keys, 保存
// clicked, Esc on the stored item, then a second item typed and closed with
// Esc and the question answered 否.
#include "registers_fixture.h"

#include "realinput.h"

#include <QPointer>

#include "registers/text/w_text_register_form.h"
#include "registers/text/w_text_register_list.h"

#include "base/toolbar/testing.h"
#include "base/toolbar/u_toolbar.h"

#include <QGuiApplication>

using base::testing::clickTool;

namespace {

class TextRegisterByHand : public RegistersTest {
protected:
};

TEST_F(TextRegisterByHand, NewItemsAreTypedPickedSavedAndFoundInTheList)
{
    struct Case {
        const char* list;
        const char* table;
    };
    for (const Case& c : {Case{"w_manage_manual_information", "table_管理手册表"},
                          Case{"w_standardization_manage_information", "table_标准化管理表"}}) {
        SCOPED_TRACE(c.list);
        const QString table = QString::fromUtf8(c.table);
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(c.list), nullptr, &w), 1);
        realinput::settle();
        auto* list = qobject_cast<registers::w_text_register_list*>(w);
        ASSERT_NE(list, nullptr);

        // The first item: typed, 经办人 picked, saved; Esc closes it unasked.
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& fw) {
            auto* f = dynamic_cast<registers::w_text_register_form*>(&fw);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            auto& dw = *f->dw_master;
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("name")) << "the cursor is not in the name";
            ASSERT_TRUE(realinput::type(QStringLiteral("Fire drill")));
            const QRect man = dw.itemRect(1, QStringLiteral("salesman"));
            ASSERT_FALSE(man.isEmpty());
            realinput::click(dw.viewport(), man.center());
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("salesman"));
            // A click on the field drops its list (it takes no typing); F4
            // would drop it too.
            QWidget* drop = dw.widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
            if (!drop || !drop->isVisible()) {
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
                drop = dw.widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
            }
            ASSERT_TRUE(drop && drop->isVisible()) << "the 经办人 list did not drop";
            ASSERT_EQ(realinput::focused(), drop) << "the dropped list does not take the keys";
            // From the current value (the operator, zhang) to li with the
            // arrow keys.
            rt::dw::DataStore* people = nullptr;
            ASSERT_EQ(dw.GetChild(QStringLiteral("salesman"), people), 1);
            long from = 0, to = 0;
            for (long r = 1; r <= people->RowCount(); ++r)
                for (int col = 1; col <= people->columnCountOf(); ++col) {
                    if (people->GetItemString(r, col) == QLatin1String("zhang"))
                        from = r;
                    if (people->GetItemString(r, col) == QLatin1String("li"))
                        to = r;
                }
            ASSERT_TRUE(from > 0 && to > 0);
            for (long i = from; i != to; i += (to > from ? 1 : -1))
                realinput::key(to > from ? Qt::Key_Down : Qt::Key_Up);
            realinput::key(Qt::Key_Return);
            realinput::settle();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("li"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("name")), QStringLiteral("Fire drill"));
            rt::testing::clearMessages();
            realinput::click(f->cb_update->widget());
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::testing::clearMessages();
            // Esc closes the form, which may be gone afterwards.
            const QPointer<registers::w_text_register_form> form(f);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_TRUE(form.isNull() || !form->isOpen()) << "Esc left the stored item open";
            EXPECT_TRUE(rt::testing::shownMessages().empty());
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened) << "新增 opened no form";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE name = 'Fire drill' AND salesman = 'li'").arg(table)), 1);
        EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));
        // The keys are back with the list.
        EXPECT_EQ(QGuiApplication::focusWindow(), list->widget()->window()->windowHandle());

        // The second: typed at once, then Esc and 否; nothing is stored.
        rt::testing::onNextResponseWindow([&](rt::Window& fw) {
            auto* f = dynamic_cast<registers::w_text_register_form*>(&fw);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            ASSERT_TRUE(realinput::type(QStringLiteral("Second")));
            EXPECT_TRUE(f->dw_master->GetText().contains(QStringLiteral("Second")));
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
        EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));
        rt::Close(list);
        realinput::settle();
    }
}

} // namespace
