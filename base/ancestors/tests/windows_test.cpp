// The window ancestors and the centred dialog: placement on the screen,
// Esc, the answer of a dialog through the message object, the permission
// hook, the sheet's toolbar and the help call.
#include "base/globals.h"
#include "base/u_command.h"
#include "base/w_center.h"
#include "base/w_master.h"
#include "window_fixture.h"

#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/message.h"
#include "runtime/units.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The sizes given to setScreenSize are pixels, while windows report x(), y() and their size in
// runtime units, so expected positions go through this conversion first.
int screenUnitsX(int px) { return rt::pixelsToUnits(px, rt::Axis::X); }
int screenUnitsY(int px) { return rt::pixelsToUnits(px, rt::Axis::Y); }
// A size that reaches or exceeds the screen gives 1, not 0 or a negative position. Otherwise the
// fraction is cut off: centred(1000, 301) is int(500 - 150.5) = 349, and centred(1000, 1000) is 1.
int centred(int screen, int size) { return size < screen ? int(screen * 0.5 - size * 0.5) : 1; }

// A dialog that shows the plate it was opened with and answers with what
// the clerk confirmed.
class w_ask_plate : public base::w_response {
public:
    w_ask_plate() : base::w_response(QStringLiteral("w_ask_plate"))
    {
        Resize(1200, 600);
        setTitle(QStringLiteral("输入车牌"));
        sle_plate = new rt::SingleLineEdit(this, QStringLiteral("sle_plate"));
        cb_ok = new base::u_command(this, QStringLiteral("cb_ok"));
        cb_ok->setText(QStringLiteral("确定"));
        // The opener's parameter arrives in the shared message object. It is copied into the
        // control here because the same StringParm later carries the answer back.
        on(QStringLiteral("open"), [this] { sle_plate->setText(rt::message().StringParm); });
        cb_ok->on(QStringLiteral("clicked"),
                  [this] { rt::CloseWithReturn(this, sle_plate->text() + QStringLiteral("/确认")); });
    }
    rt::SingleLineEdit* sle_plate;
    base::u_command* cb_ok;
};

// A dialog of a height chosen by the test.
int g_dialogHeight = 600;
// The registry creates the window by class name, without arguments, so the height comes in through
// g_dialogHeight. A test must set it before the open call; a later change has no effect on a
// window already built.
class w_placed : public base::w_response {
public:
    w_placed() : base::w_response(QStringLiteral("w_placed")) { Resize(1000, g_dialogHeight); }
};

// Has two uses: while it is open, response dialogs may be placed higher, and it is the frame that
// must exist before a sheet is opened.
class w_mdi_main : public rt::Frame {
public:
    w_mdi_main() : rt::Frame(QStringLiteral("w_mdi_main")) {}
};

// Adds nothing to its ancestor, so what the tests see on it, including its size of 1984 x 1132,
// comes from base::w_master.
class w_plain : public base::w_master {
public:
    w_plain() : base::w_master(QStringLiteral("w_plain")) {}
};

// A window whose clerk may use right 7 only.
class w_granting : public base::w_master {
public:
    w_granting() : base::w_master(QStringLiteral("w_granting")) {}
    // Compares the window as well as the right, so a check that passed some other window would be
    // refused even for right 7.
    bool wf_oper_grant(rt::Window* aw_check, int ai_grant) override { return aw_check == this && ai_grant == 7; }
};

class w_sheet : public base::w_main {
public:
    w_sheet() : base::w_main(QStringLiteral("w_sheet")) {}
};

// A filter-style dialog that notes where it stood when ue_postopen ran.
int g_centerWidth = 1202;
class w_condition : public base::w_center {
public:
    w_condition() : base::w_center(QStringLiteral("w_condition"))
    {
        Resize(g_centerWidth, 744);
        dw_1 = new rt::SingleLineEdit(this, QStringLiteral("dw_1"));
        // Records the position at the moment the event runs, not the final one. If centring
        // happened after ue_postopen, the recorded values would differ from the expected place;
        // the initial -1 would show that the event never ran.
        on(QStringLiteral("ue_postopen"), [this] {
            postX = x();
            postY = y();
        });
    }
    rt::SingleLineEdit* dw_1;
    int postX = -1, postY = -1;
};

class Ancestors : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up closes windows and resets the runtime, so it runs before this fixture
        // registers its classes and chooses a screen size.
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_ask_plate>(QStringLiteral("w_ask_plate"));
        rt::WindowRegistry::registerClass<w_placed>(QStringLiteral("w_placed"));
        rt::WindowRegistry::registerClass<w_mdi_main>(QStringLiteral("w_mdi_main"));
        rt::WindowRegistry::registerClass<w_plain>(QStringLiteral("w_plain"));
        rt::WindowRegistry::registerClass<w_granting>(QStringLiteral("w_granting"));
        rt::WindowRegistry::registerClass<w_sheet>(QStringLiteral("w_sheet"));
        rt::WindowRegistry::registerClass<w_condition>(QStringLiteral("w_condition"));
        rt::testing::setScreenSize(1024, 768);
        // Tests change these two globals and gtest may run them in any order, so both go back to
        // their defaults before each test.
        g_dialogHeight = 600;
        g_centerWidth = 1202;
    }
};

// sendEvent delivers the key press at once instead of queuing it, so the control's handlers,
// including one that closes the dialog, have run when this returns.
void pressEnterOn(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

TEST_F(Ancestors, ResponseDialogOpensCentredClosesOnEscAndAnswersItsOpener)
{
    // Confirmed with Enter on the OK button: the opener reads the answer.
    int shownX = 0, shownY = 0;
    QString shownPlate;
    // Queued before the open call because that call returns only after the dialog has closed.
    // Whatever the test needs from the window is copied out inside the callback.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        shownX = w.x();
        shownY = w.y();
        auto& dlg = static_cast<w_ask_plate&>(w);
        shownPlate = dlg.sle_plate->text();
        pressEnterOn(dlg.cb_ok->widget());
    });
    // The 1 says that the open succeeded; it is not the dialog's answer, which is read from
    // rt::message() afterwards.
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("沪A12345")), 1);
    EXPECT_EQ(shownX, centred(screenUnitsX(1024), 1200));
    EXPECT_EQ(shownY, centred(screenUnitsY(768), 600));
    EXPECT_EQ(shownPlate, QStringLiteral("沪A12345"));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("沪A12345/确认"));

    // Esc closes it without an answer.
    bool stillOpen = true;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        EXPECT_EQ(rt::testing::pressKey(w, rt::Key::Escape), 1);
        stillOpen = w.isOpen();
    });
    // The plate goes in through StringParm, so the empty text expected below shows that closing
    // with Esc clears it rather than leaving the parameter or the earlier answer there.
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("浙C8")), 1);
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(rt::testing::shownResponseWindows().back().cancelled); // closed by Esc, not by the runtime
    EXPECT_EQ(rt::message().StringParm, QString());
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
}

TEST_F(Ancestors, ResponseDialogSitsHigherOnlyWhileTheFrameIsOpenAndBelowY300)
{
    // With the frame open, a centred y above 300 is reduced by 150: 420 becomes 270 and 301
    // becomes 151. Exactly 300 stays, which pins the comparison as strict, and without the frame
    // 420 stays too.
    struct Case {
        bool frameOpen;
        int centredY;
        int expectedY;
    } cases[] = {{true, 420, 270}, {false, 420, 420}, {true, 300, 300}, {true, 301, 151}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameOpen << ", centred y " << c.centredY);
        if (c.frameOpen) {
            ASSERT_EQ(rt::Open(QStringLiteral("w_mdi_main")), 1);
        }
        // Solves the centring formula for the height. With screen height H, H / 2 - (H - 2 * 420)
        // / 2 is 420 whatever H is, so no rounding disturbs the cases at 300 and 301.
        g_dialogHeight = screenUnitsY(768) - 2 * c.centredY;
        int shownY = -1;
        rt::testing::onNextResponseWindow([&](rt::Window& w) { shownY = w.y(); });
        rt::Open(QStringLiteral("w_placed"));
        EXPECT_EQ(shownY, c.expectedY);
        // Closes the frame as well, so that a case with frameOpen false does not inherit it from
        // the case before.
        rt::testing::closeAllWindows();
    }
}

TEST_F(Ancestors, AnyKeyEventWhileEscIsHeldClosesTheWindow)
{
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_plain"), nullptr, &w), 1);
    // Another key without Esc: the window stays; the event answers 1.
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("key"), rt::Args{long(rt::Key::letter('a')), 0L}), 1);
    // The same event with the same key is sent again below, so the held state of Esc is the one
    // difference between staying open and closing.
    EXPECT_TRUE(w->isOpen());
    // The reported key is 'A', but Esc is down.
    rt::detail::setKeyHeld(rt::Key::Escape, true);
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("key"), rt::Args{long(rt::Key::letter('a')), 0L}), 1);
    rt::detail::setKeyHeld(rt::Key::Escape, false);
    // The window may already be destroyed, so IsValid has to come first; isOpen() is called only
    // on a window that still exists.
    EXPECT_FALSE(rt::IsValid(w) && w->isOpen());
}

TEST_F(Ancestors, MoveCenterPlacesTheWindowOnTheScreenCentreWithTruncation)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_plain"), nullptr, &opened), 1);
    auto* w = static_cast<base::w_master*>(opened);
    const int sw = screenUnitsX(1024), sh = screenUnitsY(768);
    // Opened: centred by the runtime at the class's size.
    EXPECT_EQ(w->x(), centred(sw, 1984));
    EXPECT_EQ(w->y(), centred(sh, 1132));
    // Each axis is decided on its own: the second case is too wide, so x is 1, yet y is still
    // centred. The odd sizes catch halving in integers: on a screen of 3000 units, width 1001
    // gives int(1500 - 500.5) = 999, not 1000.
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {1001, 801, int(sw * 0.5 - 500.5), int(sh * 0.5 - 400.5)},   // narrower and lower
        {sw + 10, 801, 1, int(sh * 0.5 - 400.5)},                     // wider than the screen
        {sw, sh, 1, 1},                                              // exactly as large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        w->Resize(c.width, c.height);
        // Starts each case from a place that is not the expected one, so a wf_move_center that did
        // nothing could not pass on a position left from before.
        w->Move(77, 77);
        w->wf_move_center();
        EXPECT_EQ(w->x(), c.x);
        EXPECT_EQ(w->y(), c.y);
    }
}

TEST_F(Ancestors, CheckRightAsksTheGrantHook)
{
    rt::Window* plain = nullptr;
    rt::Window* granting = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_plain"), nullptr, &plain), 1);
    ASSERT_EQ(rt::Open(QStringLiteral("w_granting"), nullptr, &granting), 1);
    // Covers a negative number, zero, an ordinary right, the granted one and the largest signed
    // 16-bit value. The plain window refuses them all, both by direct call and by event name.
    for (int right : {-3, 0, 1, 7, 32767}) {
        SCOPED_TRACE(right);
        EXPECT_EQ(static_cast<base::w_master*>(plain)->ue_checkright(right), 0);
        EXPECT_EQ(plain->TriggerEvent(QStringLiteral("ue_checkright"), rt::Args{long(right)}), 0);
        EXPECT_EQ(static_cast<base::w_master*>(granting)->ue_checkright(right), right == 7 ? 1 : 0);
    }
}

TEST_F(Ancestors, SheetClosesItsToolbarAndASheetWithoutOneClosesQuietly)
{
    ASSERT_EQ(rt::Open(QStringLiteral("w_mdi_main")), 1);
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_sheet"), nullptr, 0, rt::ArrangeOpen::Original, &opened), 1);
    EXPECT_EQ(rt::Close(opened), 1);
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // The first sheet was closed with ivo_toolbar never assigned. This second one gets a toolbar,
    // so both paths of closing must finish without a message.
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_sheet"), nullptr, 0, rt::ArrangeOpen::Original, &opened), 1);
    auto* sheet = static_cast<base::w_main*>(opened);
    auto* bar = new rt::UserObject(sheet, QStringLiteral("uo_toolbar"));
    bool barDestroyed = false;
    // The handler writes to a local by reference, which is sound because the sheet, and the bar
    // with it, is closed before the test body ends.
    bar->on(QStringLiteral("destructor"), [&] { barDestroyed = true; });
    ASSERT_EQ(sheet->OpenUserObject(bar), 1);
    sheet->ivo_toolbar = bar;
    EXPECT_EQ(rt::Close(sheet), 1);
    EXPECT_TRUE(barDestroyed);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(Ancestors, CenteredDialogIsInPlaceWhenPostOpenRunsAndEscAlwaysClosesIt)
{
    const int sw = screenUnitsX(1024), sh = screenUnitsY(768);
    struct Case {
        // Covers a dialog narrower than the screen, one exactly as wide and one wider; the last
        // two both land at x = 1.
        int width, x;
    } cases[] = {{1202, centred(sw, 1202)}, {sw, 1}, {sw + 50, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        g_centerWidth = c.width;
        int postX = -1, postY = -1;
        bool stillOpen = true;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& dlg = static_cast<w_condition&>(w);
            postX = dlg.postX;
            postY = dlg.postY;
            // Turns the Esc exit off on purpose: Esc is expected to close this dialog regardless
            // of the setting.
            dlg.wf_setescexit(false);
            // Enter does not close it; Esc with Shift does.
            rt::testing::pressKey(dlg, rt::Key::Enter);
            EXPECT_TRUE(dlg.isOpen());
            rt::testing::pressKey(dlg, rt::Key::Escape, rt::KeyFlagShift);
            stillOpen = dlg.isOpen();
        });
        rt::Open(QStringLiteral("w_condition"));
        EXPECT_EQ(postX, c.x);
        EXPECT_EQ(postY, centred(sh, 744));
        EXPECT_FALSE(stillOpen);
        EXPECT_FALSE(rt::testing::shownResponseWindows().back().cancelled);
    }
}

class Help : public Ancestors {
protected:
    void SetUp() override
    {
        Ancestors::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The path is a global that outlives the fixture, while the temporary folder is deleted
        // with it, so the old value is kept here and put back in TearDown.
        savedPath = gs_currentpath;
        gs_currentpath = dir.path();
        QFile f(dir.filePath(QStringLiteral("filter.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        // Topic 1 has a title after its number and topic 20 has none, which gives the tests both
        // title cases. The comment lines and the blank line must not appear in the shown text. The
        // file is flushed and closed when f leaves scope, before a test reads it.
        f.write("# help of the filter dialog\n"
                "[1] 过滤条件\n"
                "每行一个条件。\n"
                "\n"
                "[20]\n"
                "逻辑符: 并且 / 或者\n"
                "# not shown\n");
    }
    void TearDown() override
    {
        gs_currentpath = savedPath;
        Ancestors::TearDown();
    }
    // Calls wf_help on an open w_condition for its control dw_1.
    bool help(const QString& file, std::uint32_t topic)
    {
        // Carries the result out of the callback, since wf_help needs an open dialog and the
        // dialog is gone when Open returns.
        bool result = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& dlg = static_cast<w_condition&>(w);
            result = dlg.wf_help(dlg.dw_1, file, topic);
        });
        rt::Open(QStringLiteral("w_condition"));
        return result;
    }
    QTemporaryDir dir;
    QString savedPath;
};

TEST_F(Help, TopicOfTheProgramsHelpFileIsShownForTheControl)
{
    // A Windows help file name finds the program's text help of that name.
    EXPECT_TRUE(help(QStringLiteral("filter.hlp"), 1));
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("过滤条件"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("每行一个条件。"));

    // Upper case and the .TXT extension still find filter.txt. Topic 20 has no title of its own,
    // so the message falls back to 帮助.
    EXPECT_TRUE(help(QStringLiteral("FILTER.TXT"), 20));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("帮助"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("逻辑符: 并且 / 或者"));
}

TEST_F(Help, MissingFileOrTopicIsSaidPlainly)
{
    // The file exists but has no topic 3, so the message differs from the one for a missing file
    // below, which repeats the name as the caller passed it.
    EXPECT_FALSE(help(QStringLiteral("filter.hlp"), 3));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("帮助文件中没有此项的帮助!"));

    EXPECT_FALSE(help(QStringLiteral("nosuch.hlp"), 1));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("找不到帮助文件 nosuch.hlp!"));
}

TEST_F(Help, NullObjectGivesFalseSilentlyAndANonControlIsAConversionError)
{
    // Both flags start at the opposite of the expected value, so the test fails if the callback
    // never runs.
    bool nullResult = true;
    bool threw = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& dlg = static_cast<w_condition&>(w);
        nullResult = dlg.wf_help(nullptr, QStringLiteral("filter.hlp"), 1);
        rt::PowerObject service(QStringLiteral("n_service"));
        // Caught inside the callback so that the exception does not travel through the dialog's
        // open call; the flag is checked once the dialog has closed.
        try {
            dlg.wf_help(&service, QStringLiteral("filter.hlp"), 1);
        } catch (const rt::RuntimeError&) {
            threw = true;
        }
    });
    rt::Open(QStringLiteral("w_condition"));
    EXPECT_FALSE(nullResult);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

} // namespace
