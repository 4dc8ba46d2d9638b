// The tooltip wrappers: tool ids, whole tip texts, the INI switch, relayed
// and watched mouse moves, tracking tips.
#include "base/globals.h"
#include "base/n_global.h"
#include "base/nvo_tooltip.h"
#include "base/w_master.h"
#include "runtime/ui/controls.h"
#include "window_fixture.h"

#include "runtime/gbk.h"
#include "runtime/profile.h"
#include "runtime/units.h"

#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

using base::nvo_tooltip;
using base::uo_tooltip;
using base::win::TooltipWindow;

// Window whose st_1 and cb_2 pass their mouse-move event on to whichever wrapper a test has
// attached. cb_3 gets no such handler, so a tip on it has to come about without relaying.
class w_tips : public base::w_master {
public:
    w_tips() : base::w_master(QStringLiteral("w_tips"))
    {
        st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
        st_1->Move(10, 10);
        st_1->Resize(400, 80);
        cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
        cb_2->Move(10, 200);
        cb_2->Resize(300, 100);
        cb_3 = new rt::CommandButton(this, QStringLiteral("cb_3"));
        cb_3->Move(400, 200);
        cb_3->Resize(300, 100);
        // The casts give the list one element type. Each handler copies c, because the loop
        // variable is gone when the event runs, but reads nvo and uo through this, so a test can
        // attach or detach a wrapper after the window is open.
        for (rt::Control* c : {static_cast<rt::Control*>(st_1), static_cast<rt::Control*>(cb_2)})
            c->on(QStringLiteral("ue_mousemove"), [this, c] {
                if (nvo)
                    nvo->relaymsg(c);
                if (uo)
                    uo->showtip(c);
            });
    }
    rt::StaticText* st_1;
    rt::CommandButton* cb_2;
    rt::CommandButton* cb_3;
    // Borrowed pointers to wrappers that live on a test's stack. The window outlives them, so a
    // test sets them back to null before its wrapper ends.
    nvo_tooltip* nvo = nullptr;
    uo_tooltip* uo = nullptr;
};

// A text of n characters, Chinese and Latin mixed.
QString longText(int n)
{
    // Every third character is Chinese: n = 4 gives 车bc车. In GBK that is 6 bytes, so a length
    // counted in bytes differs from one counted in characters.
    QString s;
    for (int i = 0; i < n; ++i)
        s += (i % 3 == 0) ? QChar(0x8F66) : QChar('a' + i % 26); // 车
    return s;
}

// The mouse-move event of a control, at (x, y) of its client pixels.
void moveOver(rt::Control* c, int x, int y) { c->TriggerEvent(QStringLiteral("ue_mousemove"), 0, long(y) * 65536 + x); }

// Opens w_tips and puts a private global object behind gvar, whose INI path lies in a temporary
// folder. The file does not exist until setSwitch writes it, so each test starts with the switch
// unset.
class Tooltips : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_tips>(QStringLiteral("w_tips"));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_tips"), nullptr, &opened), 1);
        w = static_cast<w_tips*>(opened);
        // gvar is shared by the whole process, so the old pointer is kept for TearDown to put
        // back.
        saved = gvar;
        global = std::make_unique<base::n_global>();
        global->initfile = dir.filePath(QStringLiteral("kivu.ini"));
        gvar = global.get();
    }
    void TearDown() override
    {
        // Restored before the fixture's members are destroyed; otherwise gvar would go on pointing
        // at the deleted n_global.
        gvar = saved;
        WindowTest::TearDown();
    }
    void setSwitch(const QString& value)
    {
        rt::SetProfileString(global->initfile, QStringLiteral("app_env"), QStringLiteral("controltips"), value);
    }
    // Finds the window by the wrapper's handle. The lookup gives null once that window is gone,
    // which the tracking test relies on.
    static TooltipWindow* windowOf(const base::tooltip_wrapper& t) { return base::win::tt::tooltipOf(t.hwndtt); }

    QTemporaryDir dir;
    w_tips* w = nullptr;
    base::n_global* saved = nullptr;
    std::unique_ptr<base::n_global> global;
};

TEST_F(Tooltips, IdsCountEveryRegistrationAndTipTextsAreKeptWhole)
{
    nvo_tooltip tt;
    TooltipWindow* tw = windowOf(tt);
    ASSERT_NE(tw, nullptr);
    const QString tip300 = longText(300);
    EXPECT_EQ(tt.addtool(w->st_1, tip300, 0), 1);
    // A control with no window cannot be registered: the id is used up.
    EXPECT_EQ(tt.addtool(nullptr, QStringLiteral("x"), 0), -1);
    const rt::testing::ShownMessage m = rt::testing::lastMessage();
    EXPECT_EQ(m.title, QStringLiteral("Error"));
    EXPECT_EQ(m.text, QStringLiteral("Cannot register object in the toolwindow control!"));
    EXPECT_EQ(m.icon, rt::Icon::StopSign);
    // The id is 3, not 2: st_1 took 1 and the refused null control used up 2.
    EXPECT_EQ(tt.addtool(w->cb_2, QStringLiteral("二"), nvo_tooltip::ttf_di_setitem), 3);

    // A tool is found by its control's handle together with its id, so both must match the
    // registration.
    const auto* t1 = tw->tool(base::win::handleOf(w->st_1), 1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->text, tip300);
    // Without a rectangle of its own, a tool covers its whole control, from (0, 0) to the
    // control's size converted from units to pixels.
    EXPECT_EQ(t1->rect, QRect(0, 0, rt::unitsToPixels(400, rt::Axis::X), rt::unitsToPixels(80, rt::Axis::Y)));
    const auto* t3 = tw->tool(base::win::handleOf(w->cb_2), 3);
    ASSERT_NE(t3, nullptr);
    EXPECT_EQ(t3->flags, 0x8000u);

    // New texts, by text and by a zero-terminated text in the system's code page.
    const QString tip1000 = longText(1000);
    tt.settiptext(w->st_1, 1, tip1000);
    EXPECT_EQ(tw->tool(base::win::handleOf(w->st_1), 1)->text, tip1000);
    const QByteArray gbk = rt::toGbk(longText(400));
    // A char pointer picks the other overload, which takes GBK bytes up to the terminating zero.
    // The 400 characters hold 134 Chinese ones, so 534 bytes must come back as the same 400
    // characters.
    tt.settiptext(w->cb_2, 3, gbk.constData());
    EXPECT_EQ(tw->tool(base::win::handleOf(w->cb_2), 3)->text, longText(400));

    tt.updatetiprect(w->st_1, 1, 5, 6, 50, 40);
    // The last two arguments are the right and bottom edges, not a size, and lie just outside the
    // area. QRect's two-point form includes its last pixel, hence 49 and 39 for 50 and 40.
    EXPECT_EQ(tw->tool(base::win::handleOf(w->st_1), 1)->rect, QRect(QPoint(5, 6), QPoint(49, 39)));

    const long font = base::win::tt::fontHandle(QFont(QStringLiteral("Arial"), 12));
    tt.setfont(font);
    EXPECT_EQ(tw->font().pointSize(), 12);

    uo_tooltip uo;
    // Ids are counted per wrapper: this one starts at 1 although tt has already reached 3.
    EXPECT_EQ(uo.controlregister(w->cb_3, QStringLiteral("三"), uo_tooltip::ttf_centertip), 1);
    EXPECT_EQ(uo.controlregister(nullptr, QStringLiteral("x"), 0), -1);
    // This wrapper's message ends in a blank, unlike the one above, and the comparison is exact.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("Cannot register object in the toolwindow control! "));
}

TEST_F(Tooltips, RelayedMovesShowTheWholeTipAndTheSwitchTurnsThemOff)
{
    nvo_tooltip tt;
    w->nvo = &tt;
    TooltipWindow* tw = windowOf(tt);
    const QString tip = longText(500);
    ASSERT_EQ(tt.addtool(w->st_1, tip, 0), 1);

    // No INI file: tips are on. The pointer rests, then the tip shows.
    moveOver(w->st_1, 5, 5);
    EXPECT_TRUE(tw->tipPending());
    // Shows the pending tip directly, so the test does not have to wait for the pointer's resting
    // time.
    tw->showPendingTip();
    EXPECT_TRUE(tw->tipShown());
    EXPECT_EQ(tw->text(), tip);
    // Out of the tool's area: the tip goes.
    moveOver(w->st_1, 500, 5);
    EXPECT_FALSE(tw->tipShown());
    EXPECT_EQ(tw->currentTool(), nullptr);

    // Switched off: no relaying and no new text, except by address.
    setSwitch(QStringLiteral("0"));
    // The wrapper was built before the switch was written, so the setting is looked up when a move
    // is relayed, not once at construction.
    moveOver(w->st_1, 5, 5);
    EXPECT_FALSE(tw->tipPending());
    tt.settiptext(w->st_1, 1, QStringLiteral("new"));
    EXPECT_EQ(tw->tool(base::win::handleOf(w->st_1), 1)->text, tip);
    // A plain literal is a char pointer and so takes the overload that ignores the switch; the
    // QString call above left the old text in place.
    tt.settiptext(w->st_1, 1, "by address");
    EXPECT_EQ(tw->tool(base::win::handleOf(w->st_1), 1)->text, QStringLiteral("by address"));
    EXPECT_EQ(tt.addtool(w->cb_2, QStringLiteral("still registers"), 0), 2);

    // The reduced wrapper relays whatever the switch says.
    w->nvo = nullptr;
    uo_tooltip uo;
    w->uo = &uo;
    ASSERT_EQ(uo.controlregister(w->cb_2, QStringLiteral("uo"), 0), 1);
    moveOver(w->cb_2, 5, 5);
    EXPECT_TRUE(windowOf(uo)->tipPending());
    w->uo = nullptr;

    // Any other value, and no global object at all, leave the tips on.
    w->nvo = &tt;
    for (const QString& v : {QStringLiteral("1"), QStringLiteral("yes")}) {
        setSwitch(v);
        moveOver(w->st_1, 5, 5);
        EXPECT_TRUE(tw->tipPending()) << v.toStdString();
        // Moves out of the tool's area again, so that a tip left pending by "1" cannot make the
        // check for "yes" pass.
        moveOver(w->st_1, 900, 5);
    }
    // With no global object there is no INI path to read, and tipsOn must cope with the null
    // pointer. TearDown puts the saved pointer back.
    gvar = nullptr;
    EXPECT_TRUE(nvo_tooltip::tipsOn());
    w->nvo = nullptr;
}

TEST_F(Tooltips, AWatchedControlNeedsNoRelayingAndAPressHidesTheTip)
{
    nvo_tooltip tt;
    TooltipWindow* tw = windowOf(tt);
    // With ttf_subclass the tooltip sees the button's own Qt events. cb_3 has no ue_mousemove
    // handler, so the pending tip below can come from nowhere else.
    ASSERT_EQ(tt.addtool(w->cb_3, QStringLiteral("watched"), nvo_tooltip::ttf_subclass), 1);
    QWidget* button = w->cb_3->widget();
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event may live on the stack and the result can
    // be checked on the next line.
    QCoreApplication::sendEvent(button, &move);
    EXPECT_TRUE(tw->tipPending());
    tw->showPendingTip();
    EXPECT_EQ(tw->text(), QStringLiteral("watched"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    EXPECT_FALSE(tw->tipShown());
}

TEST_F(Tooltips, TrackingTipStandsWhereItIsPlacedAndANullStatusHidesIt)
{
    // Kept outside the inner block, so the handle can still be looked up after the wrapper is
    // destroyed.
    std::int32_t handle = 0;
    {
        nvo_tooltip tt;
        handle = tt.hwndtt;
        TooltipWindow* tw = windowOf(tt);
        const std::int16_t id = tt.addtool(w->cb_2, QStringLiteral("track"),
                                           nvo_tooltip::ttf_track + nvo_tooltip::ttf_absolute);
        ASSERT_EQ(id, 1);
        // Before tracking starts, the position is merely remembered; settrack then shows the tip
        // there. While tracking, a new position moves the visible tip at once.
        tt.settipposition(100, 200);
        EXPECT_EQ(tw->trackPoint(), QPoint(100, 200));
        tt.settrack(w->cb_2, id, true);
        EXPECT_TRUE(tw->tipShown());
        EXPECT_EQ(tw->pos(), QPoint(100, 200));
        tt.settipposition(120, 40);
        EXPECT_EQ(tw->pos(), QPoint(120, 40));
        // An empty optional counts as false: it ends tracking and hides the tip.
        tt.settrack(w->cb_2, id, std::nullopt);
        EXPECT_FALSE(tw->tipShown());
        EXPECT_FALSE(tw->tracking());
    }
    // The object's end destroys its tooltip window.
    EXPECT_EQ(base::win::tt::tooltipOf(handle), nullptr);
}

} // namespace
