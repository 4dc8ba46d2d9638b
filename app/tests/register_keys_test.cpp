// The vehicle registers' lists as the menu opens them, worked with the keys
// alone: the keys start in the list's grid, which shows that it has them
// even while it holds no row, so Insert starts a record at once; when the
// form closes the keys are back in the grid.
#include "shell_fixture.h"
#include "m_main.h"

#include "base/register/w_base_template_basic_list.h"
#include "base/register/w_public_window.h"
#include "runtime/dw/datastore.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "vehicles/repair/w_car_repair_register_add.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class RegisterKeys : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
    }

    // Whether the keys are in the grid (its frame or the cell being typed in).
    static bool keysIn(rt::dw::DataWindow& dw)
    {
        QWidget* keys = realinput::focused();
        QWidget* own = dw.widget();
        return keys && own && (keys == own || own->isAncestorOf(keys));
    }

    // Whether the grid is drawn framed in the focus colour down its left edge.
    static bool framed(rt::dw::DataWindow& dw)
    {
        QWidget* view = dw.viewport();
        const QImage img = view->grab().toImage();
        const QColor want = view->palette().color(QPalette::Highlight);
        const QColor seen = img.pixelColor(1, img.height() / 2);
        return seen == want;
    }
};

TEST_F(RegisterKeys, AListFromTheMenuTakesTheKeysInItsGridAndInsertStartsARecord)
{
    struct Case {
        const char* list;
        const char* form;
    };
    const Case cases[] = {
        {"w_car_gas_register_list", "w_car_gas_register_list_add"},
        {"w_car_fuel_card_list", "w_car_fuel_card_add"},
        {"w_car_repair_register_list", "w_car_repair_register_list_add"},
        {"w_car_insurance_register_list", "w_car_insurance_register_add"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.list);
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(app::openRegister(name), 1);
        realinput::settle();
        QPointer<rt::Window> sheet = rt::WindowRegistry::findOpen(name);
        auto* list = qobject_cast<base::w_base_template_basic_list*>(sheet.data());
        ASSERT_NE(list, nullptr);
        auto& grid = *list->dw_report;
        ASSERT_EQ(grid.RowCount(), 0);
        EXPECT_TRUE(keysIn(grid)) << "the keys start in "
                                  << (realinput::focused() ? realinput::focused()->metaObject()->className() : "nothing");
        EXPECT_TRUE(framed(grid)) << "the empty grid does not show that it has the keys";

        QString opened;
        shelltest::closeNextFormByEsc(opened);
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        EXPECT_EQ(opened, QString::fromLatin1(c.form)) << "Insert started no record";
        EXPECT_TRUE(keysIn(grid)) << "the keys are not back in the grid after the form closed but in " << (realinput::focused() ? realinput::focused()->metaObject()->className() : "nothing") << " window " << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "none");
        rt::Close(sheet);
        realinput::settle();
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab take the keys out of a list's grid to the
// sheet's next and previous control, wherever the grid's cursor is; the
// frame does not take them for changing sheets while a grid has the keys.
TEST_F(RegisterKeys, CtrlTabLeavesTheGridAndKeepsTheSheet)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_gas_register_list")), 1);
    realinput::settle();
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_fuel_card_list")), 1);
    realinput::settle();
    rt::Frame* frame = rt::currentFrame();
    ASSERT_NE(frame, nullptr);
    QPointer<rt::Window> sheet = rt::WindowRegistry::findOpen(QStringLiteral("w_car_fuel_card_list"));
    auto* list = qobject_cast<base::w_base_template_basic_list*>(sheet.data());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(frame->GetActiveSheet(), sheet.data());
    auto& grid = *list->dw_report;
    const struct {
        const char* keys;
        Qt::KeyboardModifiers mods;
    } ways[] = {
        {"Ctrl+Tab", Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& c : ways) {
        SCOPED_TRACE(c.keys);
        grid.SetFocus();
        realinput::settle();
        ASSERT_TRUE(keysIn(grid));
        ASSERT_TRUE(realinput::key(c.mods & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, c.mods));
        realinput::settle();
        EXPECT_EQ(frame->GetActiveSheet(), sheet.data()) << "the frame changed sheets";
        EXPECT_FALSE(keysIn(grid)) << "the keys stayed in the grid";
        QWidget* keys = realinput::focused();
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(sheet->widget()->isAncestorOf(keys)) << "the keys left the sheet for " << keys->metaObject()->className();
    }
}

// 保险类型 and 保险公司 need not be given, so no save refuses them; while
// their lists are still empty, opening one (F4) says where its entries are
// registered and offers 基础资料维护 over the form: 否 leaves the field as
// it was, 是 opens the code table, and when it closes the list opens with
// the new entry, which Down and Return take, with what was typed still there.
TEST_F(RegisterKeys, AnEmptyDropDownOffersItsCodeTableOverTheForm)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_insurance_register_list")), 1);
    realinput::settle();
    const QString offer = QStringLiteral("下拉列表中还没有可选的保险类型，请先在“基础资料维护”的“保险类型”中登记。"
                                         "\n\n现在打开“基础资料维护”登记“保险类型”吗?");
    bool formOpened = false;
    bool tableOpened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<base::w_public_window*>(&w);
        ASSERT_NE(f, nullptr);
        formOpened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        for (int i = 0; i < 20 && dw.GetColumnName() != QLatin1String("policy_no"); ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
        }
        ASSERT_TRUE(realinput::type(QStringLiteral("PA-7")));
        for (int i = 0; i < 20 && dw.GetColumnName() != QLatin1String("bxlx"); ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
        }
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("bxlx"));
        rt::dw::DataStore* list = nullptr;
        ASSERT_EQ(dw.GetChild(QStringLiteral("bxlx"), list), 1);
        ASSERT_EQ(list->RowCount(), 0);

        // 否: nothing opens, the keys stay in the field.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().text, offer);
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("bxlx"));
        EXPECT_TRUE(keysIn(dw)) << "the keys left the field after 否";

        // 是: the code table over the form, a type typed and saved there.
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            tableOpened = true;
            EXPECT_EQ(over.className(), QStringLiteral("w_basic_car_info_wh_over"));
            realinput::settle();
            ASSERT_TRUE(realinput::type(QStringLiteral("商业险")));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
            realinput::settle();
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_TRUE(tableOpened) << "是 opened no code table";
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(list->RowCount(), 1) << "the drop-down did not read the new type";
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("bxlx"));
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("bxlx")), QStringLiteral("商业险"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("policy_no")), QStringLiteral("PA-7")) << "typed work was lost";
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(formOpened);
}

// 路卡管理's 类别 made over the form through F4's offer: once the list
// has the new entry, F4 on the form opens it again, as Alt+Down does.
TEST_F(RegisterKeys, AfterTheOfferF4OpensTheListAgain)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_roadcard_list")), 1);
    realinput::settle();
    auto dropped = [](rt::dw::DataWindow& dw) {
        for (QWidget* list : dw.widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (list->isVisible())
                return true;
        return false;
    };
    bool formOpened = false;
    bool tableOpened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<base::w_public_window*>(&w);
        ASSERT_NE(f, nullptr);
        formOpened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        ASSERT_TRUE(realinput::type(QStringLiteral("LK-21")));
        for (int i = 0; i < 20 && dw.GetColumnName() != QLatin1String("card_type"); ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
        }
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("card_type"));
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            tableOpened = true;
            realinput::settle();
            ASSERT_TRUE(realinput::type(QStringLiteral("粤通卡")));
            ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
            realinput::settle();
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(&over) && over.isOpen());
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_TRUE(tableOpened) << "the offer opened no place for the entry";
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        // The list opened with the entry; Esc closes it, F4 and Alt+Down open it.
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool open;
        };
        const Step steps[] = {{Qt::Key_Escape, Qt::NoModifier, false}, {Qt::Key_F4, Qt::NoModifier, true},
                              {Qt::Key_Escape, Qt::NoModifier, false}, {Qt::Key_Down, Qt::AltModifier, true},
                              {Qt::Key_Escape, Qt::NoModifier, false}, {Qt::Key_F4, Qt::NoModifier, true}};
        EXPECT_TRUE(dropped(dw)) << "the list did not open with the new entry";
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(n++);
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(s.key, s.modifiers));
            realinput::settle();
            EXPECT_EQ(dropped(dw), s.open);
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        }
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("card_type")), QStringLiteral("粤通卡"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("code")), QStringLiteral("LK-21")) << "typed work was lost";
        // Away and back with the keys: F4 still opens the list.
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
        realinput::settle();
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("card_type"));
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        EXPECT_TRUE(dropped(dw)) << "F4 back on the field opened no list";
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(formOpened);
}

// The repair's 维修项目 picked by the keys alone: F4 opens its list with no
// entry taken and Down takes the first; Alt+Down opens it on that entry and
// Down takes the next.
TEST_F(RegisterKeys, TheRepairsItemIsPickedWithTheKeys)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_repair_register_list")), 1);
    realinput::settle();
    bool formOpened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<vehicles::w_car_repair_register_form*>(&w);
        ASSERT_NE(f, nullptr);
        formOpened = true;
        realinput::settle();
        auto& lines = *f->dw_detail;
        ASSERT_GE(lines.RowCount(), 1);
        const QRect code = lines.itemRect(1, QStringLiteral("pjbm"));
        ASSERT_FALSE(code.isEmpty());
        realinput::click(lines.viewport(), code.center());
        ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
        realinput::settle();
        ASSERT_EQ(lines.GetColumnName(), QStringLiteral("wxxm"));
        auto* box = qobject_cast<QComboBox*>(lines.editor());
        ASSERT_NE(box, nullptr);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* taken;
        };
        const Step steps[] = {{Qt::Key_F4, Qt::NoModifier, "维修"}, {Qt::Key_Down, Qt::AltModifier, "保养"}};
        for (const Step& st : steps) {
            SCOPED_TRACE(st.taken);
            ASSERT_TRUE(realinput::key(st.key, st.modifiers));
            realinput::settle();
            ASSERT_TRUE(box->view()->isVisible()) << "the keys did not open the list";
            ASSERT_TRUE(realinput::key(Qt::Key_Down));
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("wxxm")), QString::fromUtf8(st.taken));
        }
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(formOpened);
}

} // namespace
