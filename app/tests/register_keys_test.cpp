// The vehicle registers' lists as the menu opens them, worked with the keys
// alone: the keys start in the list's grid, which shows that it has them
// even while it holds no row, so Insert starts a record at once; when the
// form closes the keys are back in the grid.
#include "shell_fixture.h"
#include "m_main.h"

#include "base/register/w_base_template_basic_list.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class RegisterKeys : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(start()) << session->error().toStdString();
        addOperator();
        typeNextLogIn();
        ASSERT_TRUE(session->logIn());
        ASSERT_TRUE(session->openFrame()) << session->error().toStdString();
        realinput::settle();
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
        rt::testing::onNextResponseWindow([&](rt::Window& form) {
            opened = form.className();
            realinput::settle();
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(&form) && form.isOpen()) << "Esc left the form open";
        });
        ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        realinput::settle();
        EXPECT_EQ(opened, QString::fromLatin1(c.form)) << "Insert started no record";
        EXPECT_TRUE(keysIn(grid)) << "the keys are not back in the grid after the form closed but in " << (realinput::focused() ? realinput::focused()->metaObject()->className() : "nothing") << " window " << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "none");
        rt::Close(sheet);
        realinput::settle();
    }
}

} // namespace
