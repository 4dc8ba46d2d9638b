// The basic controls: Enter on the buttons, the tree's list colour and the
// row pointer.
#include "base/globals.h"
#include "base/n_global.h"
#include "base/u_command.h"
#include "base/w_master.h"
#include "window_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// A dialog with a default button and two buttons of our own classes.
class w_buttons : public base::w_response {
public:
    w_buttons() : base::w_response(QStringLiteral("w_buttons"))
    {
        cb_default = new rt::CommandButton(this, QStringLiteral("cb_default"));
        cb_default->setDefault(true);
        cb_command = new base::u_command(this, QStringLiteral("cb_command"));
        cb_button = new base::u_button(this, QStringLiteral("cb_button"));
        cb_default->on(QStringLiteral("clicked"), [this] { ++defaultClicks; });
        cb_command->on(QStringLiteral("clicked"), [this] { ++commandClicks; });
        cb_button->on(QStringLiteral("clicked"), [this] { ++buttonClicks; });
    }
    rt::CommandButton* cb_default;
    base::u_command* cb_command;
    base::u_button* cb_button;
    int defaultClicks = 0, commandClicks = 0, buttonClicks = 0;
};

// The tree is built inside the window's constructor, so gvar has to be set up before rt::Open is
// called.
class w_tree : public base::w_master {
public:
    w_tree() : base::w_master(QStringLiteral("w_tree"))
    {
        tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
        p_pointer = new base::u_rowpointer(this, QStringLiteral("p_pointer"));
    }
    base::u_tv* tv_list;
    base::u_rowpointer* p_pointer;
};

// sendEvent delivers before it returns, so click counts can be checked right after. Qt offers a
// key press the widget ignores to its parents, which is how a stray Enter could reach the dialog.
void sendKey(QWidget* w, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

class Controls : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // rt::Open finds a window class by its name, so both are registered before a test body
        // runs.
        rt::WindowRegistry::registerClass<w_buttons>(QStringLiteral("w_buttons"));
        rt::WindowRegistry::registerClass<w_tree>(QStringLiteral("w_tree"));
        saved = gvar;
        global = std::make_unique<base::n_global>();
        gvar = global.get();
    }
    void TearDown() override
    {
        // gvar is put back after the base teardown. The test's own object outlives both steps, as
        // it goes with the fixture, when gvar no longer points to it.
        WindowTest::TearDown();
        gvar = saved;
    }
    base::n_global* saved = nullptr;
    std::unique_ptr<base::n_global> global;
};

TEST_F(Controls, EnterClicksTheFocusedButtonOnceAndNothingElse)
{
    // The checks run inside this hook, so it has to be in place before rt::Open shows the dialog.
    rt::testing::onNextResponseWindow([](rt::Window& w) {
        auto& dlg = static_cast<w_buttons&>(w);
        // The cast gives both list elements one type, without which the loop's braced list would
        // not compile.
        for (base::u_command* b : {dlg.cb_command, static_cast<base::u_command*>(dlg.cb_button)}) {
            SCOPED_TRACE(b->className().toStdString());
            const int before = dlg.defaultClicks;
            b->SetFocus();
            sendKey(b->widget(), Qt::Key_Return);
            sendKey(b->widget(), Qt::Key_Enter);
            // Other keys, and the notification without a key, click nothing.
            sendKey(b->widget(), Qt::Key_A);
            sendKey(b->widget(), Qt::Key_Tab);
            b->TriggerEvent(QStringLiteral("ue_keyenter"), rt::Args{std::any(), 0L});
            EXPECT_EQ(dlg.defaultClicks, before); // the dialog's default button stays unclicked
        }
        // Return and Enter count one click each, which makes 2 per button. A key handled twice
        // would give more, and a click from A, Tab or the keyless notification would show here
        // too.
        EXPECT_EQ(dlg.commandClicks, 2);
        EXPECT_EQ(dlg.buttonClicks, 2);
        // The notification by name runs the owner's click before it returns.
        dlg.cb_command->TriggerEvent(QStringLiteral("ue_keyenter"), rt::Args{13L, 0L});
        // With 13 as the first argument the same event does click, taking the count from 2 to 3.
        // Checking straight after the call proves that the click was not queued for later.
        EXPECT_EQ(dlg.commandClicks, 3);
    });
    rt::Open(QStringLiteral("w_buttons"));
    EXPECT_TRUE(rt::testing::shownResponseWindows().back().answered);
}

TEST_F(Controls, TreeTakesTheListColourWhenItIsConstructed)
{
    // Blanks round a number are accepted, and "0" is a real colour, black, which must stay
    // distinct from text that fails to convert.
    struct Case {
        const char* setting;
        long expected;
    } cases[] = {{"16777215", 16777215}, {" 15780518 ", 15780518}, {"0", 0},
                 // Not a number: the tree keeps its own background instead of black.
                 {"", 67108864}, {"白色", 67108864}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Set before the window opens, because the tree reads the setting while it is being
        // constructed.
        gvar->gs_backcolor_list = QString::fromUtf8(c.setting);
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_tree"), nullptr, &opened), 1);
        auto* w = static_cast<w_tree*>(opened);
        EXPECT_EQ(w->tv_list->backColor(), c.expected);
        // A later change does not reach the tree.
        gvar->gs_backcolor_list = QStringLiteral("255");
        EXPECT_EQ(w->tv_list->backColor(), c.expected);
        // Closing the window lets the next case build a new tree with its own setting.
        rt::testing::closeAllWindows();
    }
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(Controls, TreeWithoutTheGlobalStateObjectReportsTheNullReference)
{
    // SetUp pointed gvar at a valid object, so it is cleared here, before the tree's constructor
    // needs it. TearDown restores the saved pointer whatever the test leaves behind.
    gvar = nullptr;
    rt::Open(QStringLiteral("w_tree"));
    // An assertion that stops the test, since lastMessage below needs at least one message to
    // read.
    ASSERT_FALSE(rt::testing::shownMessages().empty());
    EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("gvar")));
}

TEST_F(Controls, RowPointerShowsAPointerPicture)
{
    rt::Window* opened = nullptr;
    // Stops the test if the window did not open, before the pointer is used.
    ASSERT_EQ(rt::Open(QStringLiteral("w_tree"), nullptr, &opened), 1);
    auto* w = static_cast<w_tree*>(opened);
    EXPECT_EQ(w->p_pointer->pictureName(), QStringLiteral("Custom035!"));
    EXPECT_TRUE(w->p_pointer->hasPicture());
    EXPECT_EQ(w->p_pointer->width(), 80);
    EXPECT_EQ(w->p_pointer->height(), 80);
}

} // namespace
