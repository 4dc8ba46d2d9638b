// The pointer over the toolbar: hot, pressed, the click posted by name,
// the mouse capture, drop-down and menu-bar menus, keys and micro-help.
#include "toolbar_fixture.h"

#include "base/toolbar/n_toolbar_btnmenu.h"
#include "base/toolbar/n_toolbar_menu.h"

#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"

#include <QKeyEvent>

using namespace tbtest;
using base::gdi::GetCapture;

namespace {

// Drives the toolbar with synthetic mouse events and follows its state from hover to press to
// release. il_current holds the item under the pointer, il_clicked the pressed one, and a button's
// il_status is 0 at rest, 1 when hot, -1 when pressed and -2 when pressed with the pointer
// elsewhere. The mouse capture goes with being over a live button or holding one down. A click
// posts its event instead of running it at once, so a test must call flush() before it looks at
// what the sheet recorded.
class ToolbarMouse : public ToolbarTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the sheet and the toolbar that the items are added
        // to.
        ToolbarTest::SetUp();
        // The leading separator makes item indexes one higher than button numbers, so a mix-up of
        // the two shows in the tests.
        tb->of_add();
        tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索(&Q)"), QStringLiteral("ue_query"),
                   QStringLiteral("1"), QStringLiteral("检索数据"), QStringLiteral("检索数据"));
        tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("新增"), QStringLiteral("ue_add"),
                   QStringLiteral("1"), QStringLiteral("新增数据"), QStringLiteral("新增数据"));
        tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"),
                   QStringLiteral("2"), QStringLiteral("打印"), QString());
        tb->of_refresh();
    }
    // Items: 1 separator, 2 query (button 1), 3 add (button 2), 4 print (button 3).
    QPoint outside() const { return QPoint(rt::unitsToPixels(tb->width(), rt::Axis::X) + 30, 5); }
};

TEST_F(ToolbarMouse, PointerMakesButtonsHotAndHoldsTheCaptureWhileOverOne)
{
    moveTo(centre(3));
    EXPECT_EQ(tb->il_current, 3);
    EXPECT_EQ(button(2)->il_status, 1);
    EXPECT_EQ(GetCapture(), tb->handle());

    moveTo(centre(4));
    EXPECT_EQ(button(2)->il_status, 0);
    EXPECT_EQ(button(3)->il_status, 1);
    EXPECT_EQ(GetCapture(), tb->handle()) << "moving from button to button keeps the capture";

    // Leaving the toolbar is noticed through a move at a point beyond its edge, which is why the
    // capture is held while a button is hot.
    moveTo(outside());
    EXPECT_EQ(button(3)->il_status, 0);
    EXPECT_EQ(tb->il_current, 0);
    EXPECT_EQ(GetCapture(), 0u);
}

// A click needs no move before it: the toolbar may appear under a resting
// pointer, and a second click lands where the first one did.
TEST_F(ToolbarMouse, AClickWithoutAMoveBeforeItStillPostsItsEvent)
{
    // The second round presses at the same point with no move in between, so it shows that the
    // first release left nothing behind that blocks a press.
    for (int i = 0; i < 2; ++i) {
        press(centre(3));
        release(centre(3));
        flush();
    }
    EXPECT_EQ(sheet->posted, (QStringList{QStringLiteral("ue_add:1"), QStringLiteral("ue_add:1")}));
    EXPECT_EQ(tb->il_clicked, 0);
    EXPECT_EQ(GetCapture(), 0u);
    // On a disabled button the press does nothing.
    button(3)->ib_enabled = false;
    press(centre(4));
    release(centre(4));
    flush();
    // The count is still 2 from the loop above.
    EXPECT_EQ(sheet->posted.size(), 2);
}

TEST_F(ToolbarMouse, AClickPostsTheEventByNameWithItsTextAfterTheMouseHandling)
{
    moveTo(centre(2));
    press(centre(2));
    EXPECT_EQ(button(1)->il_status, -1);
    // il_clicked holds the item index, so button 1 is 2 here.
    EXPECT_EQ(tb->il_clicked, 2);

    // Away and back while pressed.
    dragTo(outside());
    // The button stays the pressed one while the pointer is away, so coming back presses it again
    // without a new click.
    EXPECT_EQ(button(1)->il_status, -2);
    dragTo(centre(2));
    EXPECT_EQ(button(1)->il_status, -1);

    release(centre(2));
    EXPECT_TRUE(sheet->posted.isEmpty()) << "posted, not triggered";
    // After the release the button is at rest, not hot, although the pointer is still over it; the
    // next move makes it hot again.
    EXPECT_EQ(button(1)->il_status, 0);
    EXPECT_EQ(tb->il_clicked, 0);
    EXPECT_EQ(tb->il_current, 0);
    EXPECT_EQ(GetCapture(), 0u);
    flush();
    EXPECT_EQ(sheet->posted, QStringList{QStringLiteral("ue_query:1")});

    click(centre(4));
    flush();
    EXPECT_EQ(sheet->posted.last(), QStringLiteral("ue_print:2"));
}

TEST_F(ToolbarMouse, NothingIsPostedForAReleaseElsewhereOrADisabledButton)
{
    // Pressed on button 1, released over button 2: button 2 hears nothing.
    moveTo(centre(2));
    press(centre(2));
    dragTo(centre(3));
    // While one button is pressed the others do not turn hot, so button 2 stays at 0 under the
    // pointer.
    EXPECT_EQ(button(2)->il_status, 0);
    release(centre(3));
    flush();
    EXPECT_TRUE(sheet->posted.isEmpty());
    EXPECT_EQ(GetCapture(), 0u);

    // A disabled button is no item: not hot, no capture, no press.
    ASSERT_EQ(tb->of_setenabled(2, false), 0);
    moveTo(centre(3));
    EXPECT_EQ(button(2)->il_status, 0);
    EXPECT_EQ(tb->il_current, 0);
    EXPECT_EQ(GetCapture(), 0u);
    press(centre(3));
    release(centre(3));
    flush();
    EXPECT_TRUE(sheet->posted.isEmpty());

    // From a hot button onto the disabled one: left, capture released.
    moveTo(centre(2));
    EXPECT_EQ(GetCapture(), tb->handle());
    moveTo(centre(3));
    EXPECT_EQ(button(1)->il_status, 0);
    EXPECT_EQ(GetCapture(), 0u);

    // The separator and the grip are no buttons to click.
    click(centre(1));
    click(QPoint(4, 10));
    flush();
    EXPECT_TRUE(sheet->posted.isEmpty());
}

TEST_F(ToolbarMouse, ThePointerInTheLastPixelsCountsAsOutside)
{
    // An item that reaches the right edge is not hit in the last two
    // pixels (four with a border).
    const int w = rt::unitsToPixels(tb->width(), rt::Axis::X);
    base::us_rect r = rectOf(4);
    r.right = w;
    // The item is stretched to the edge so that a miss comes from the edge rule and not from the
    // item ending earlier. With a width of 100, x 95 still hits and x 96 does not.
    tb->item(4)->of_setrect(r);
    moveTo(QPoint(w - 5, r.top + 5));
    EXPECT_EQ(tb->il_current, 4);
    moveTo(QPoint(w - 4, r.top + 5));
    EXPECT_EQ(tb->il_current, 0);
}

TEST_F(ToolbarMouse, WithoutAnEventTargetTheToolbarPostsToItself)
{
    // The result tells who got the event: 1 for the target in igo_event, 2 for the toolbar itself.
    // The sheet therefore records just the first of the two.
    EXPECT_EQ(tb->of_postevent(QStringLiteral("ue_query"), QStringLiteral("1")), 1);
    tb->igo_event = nullptr;
    EXPECT_EQ(tb->of_postevent(QStringLiteral("ue_query"), QStringLiteral("1")), 2);
    flush();
    EXPECT_EQ(sheet->posted, QStringList{QStringLiteral("ue_query:1")});
}

TEST_F(ToolbarMouse, AButtonMirroringAMenuItemPostsTheItemsClickedInstead)
{
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_tb"));
    auto* item = new rt::MenuItem(menu, QStringLiteral("m_query"), QStringLiteral("检索"));
    int clicked = 0;
    item->on(QStringLiteral("clicked"), [&clicked] { ++clicked; });
    ASSERT_EQ(tb->of_setmenuitem(1, item), 0);
    EXPECT_EQ(tb->of_setmenuitem(0, item), -1);
    // There are three buttons but four items, so 4 is a valid item index and still refused as a
    // button number.
    EXPECT_EQ(tb->of_setmenuitem(4, item), -1);

    click(centre(2));
    flush();
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(sheet->posted.isEmpty());

    // State goes to the menu item as well.
    tb->of_setenabled(1, false);
    EXPECT_FALSE(item->enabled());
    tb->of_setchecked(1, true);
    EXPECT_TRUE(item->checked());
}

// A drop-down item has two parts: ius_r is the button, and a strip 13 pixels wide follows it on
// the right. Where the press lands decides between menu and event; the place of the release does
// not, as long as it is on the item.
TEST_F(ToolbarMouse, DropDownStripPopsItsMenuAndTheButtonPartPostsItsEvent)
{
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_print_kinds"));
    auto* pick = new rt::MenuItem(menu, QStringLiteral("m_preview"), QStringLiteral("预览"));
    int picked = 0;
    pick->on(QStringLiteral("clicked"), [&picked] { ++picked; });
    const long index = tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("打印"),
                                  QStringLiteral("ue_print"), QStringLiteral("1"), QStringLiteral("打印"), menu,
                                  QStringLiteral("打印"));
    ASSERT_EQ(index, 5);
    auto* dd = qobject_cast<base::n_toolbar_btnmenu*>(tb->item(index));
    ASSERT_NE(dd, nullptr);
    const base::us_rect part = dd->ius_r;
    base::us_rect whole;
    dd->of_getrect(whole);
    EXPECT_EQ(whole.right, part.right + 13);

    // The strip: the menu pops at the button part's lower-left corner, one
    // pixel below it; no event.
    const QPoint strip(part.right + 5, (part.top + part.bottom) / 2);
    // The choice is arranged before the press, since the press on the strip is what leads to the
    // menu.
    rt::testing::pickNextPopupItem(QStringLiteral("m_preview"));
    moveTo(strip);
    press(strip);
    // The state is read before the release: a menu takes over the mouse, so the toolbar must not
    // still hold a press or the capture by then.
    EXPECT_EQ(tb->il_clicked, 0) << "the toolbar forgets the press before the menu";
    EXPECT_EQ(tb->il_current, 0);
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(dd->il_status, 0);
    EXPECT_EQ(dd->il_menubarstatus, 0);
    release(strip);
    flush();
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(sheet->posted.isEmpty());
    ASSERT_EQ(rt::testing::shownPopups().size(), 1u);
    const auto& shown = rt::testing::shownPopups().front();
    EXPECT_EQ(shown.menuClass, QStringLiteral("m_print_kinds"));
    EXPECT_EQ(shown.picked, QStringLiteral("m_preview"));
    // Maps the toolbar's client origin, two pixels inside the widget, into the sheet's client
    // area; the menu is placed in the sheet's units, so the sum is converted once at the end.
    const QPoint off = tb->widget()->mapTo(sheet->client(), QPoint(2, 2));
    EXPECT_EQ(shown.x, rt::pixelsToUnits(off.x() + part.left, rt::Axis::X));
    EXPECT_EQ(shown.y, rt::pixelsToUnits(off.y() + part.bottom + 1, rt::Axis::Y));

    // The button part pressed and released over the strip posts the event.
    const QPoint body((part.left + part.right) / 2, (part.top + part.bottom) / 2);
    moveTo(body);
    press(body);
    // The pointer ends over the strip, but the press began on the button part, so the event is
    // posted and the count of popups stays at 1.
    dragTo(strip);
    release(strip);
    flush();
    EXPECT_EQ(sheet->posted, QStringList{QStringLiteral("ue_print:1")});
    EXPECT_EQ(rt::testing::shownPopups().size(), 1u);
}

TEST_F(ToolbarMouse, PopupPositionNeedsAWindowAroundTheToolbar)
{
    long x = 10, y = 26;
    // x and y are both input and output: client pixels of the toolbar go in, units of the
    // surrounding window come out.
    EXPECT_EQ(tb->of_getpopuppos(x, y), 0);
    const QPoint off = tb->widget()->mapTo(sheet->client(), QPoint(2, 2));
    EXPECT_EQ(x, rt::pixelsToUnits(off.x() + 10, rt::Axis::X));
    EXPECT_EQ(y, rt::pixelsToUnits(off.y() + 26, rt::Axis::Y));

    // On a user object there is no window to place the menu against.
    auto* holder = new rt::UserObject(sheet, QStringLiteral("uo_holder"));
    auto* inner = new base::u_toolbar(holder, QStringLiteral("tb_inner"));
    // The toolbar is made by hand here instead of through OpenUserObject, so the test triggers the
    // constructor event itself.
    inner->TriggerEvent(QStringLiteral("constructor"));
    x = 10;
    y = 26;
    // On failure the arguments keep their values, so a caller has to look at the result before
    // using them as a position.
    EXPECT_EQ(inner->of_getpopuppos(x, y), -1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 26);
    // The toolbar goes before the holder it was created on.
    rt::Destroy(inner);
    rt::Destroy(holder);
    flush();
}

// A press on a menu-bar item first sends ue_popup to the sheet with the menu as its argument, so
// the window can adjust the entries before they are shown. The item has no event name of its own,
// and what the user picks runs as the entry's clicked event.
TEST_F(ToolbarMouse, MenuBarItemLetsTheWindowPrepareItsMenuThenPopsIt)
{
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_more"));
    auto* entry = new rt::MenuItem(menu, QStringLiteral("m_export"), QStringLiteral("导出"));
    int picked = 0;
    entry->on(QStringLiteral("clicked"), [&picked] { ++picked; });
    const long index = tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("更多"),
                                  QStringLiteral("更多"), menu, QStringLiteral("更多"));
    auto* mb = qobject_cast<base::n_toolbar_menu*>(tb->item(index));
    ASSERT_NE(mb, nullptr);
    EXPECT_TRUE(mb->is_event.isNull());

    rt::testing::pickNextPopupItem(QStringLiteral("m_export"));
    const QPoint p = centre(index);
    moveTo(p);
    press(p);
    release(p);
    flush();
    EXPECT_EQ(sheet->popups, QList<rt::Menu*>{menu});
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(sheet->posted.isEmpty());
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(mb->il_status, 0);
}

TEST_F(ToolbarMouse, KeysGoToTheWindowAndTheRightButtonDoesNothing)
{
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    QApplication::sendEvent(tb->widget(), &k);
    // The first number is the key code, 81 for Q, and the second the modifier flags, 2 for Ctrl.
    EXPECT_EQ(sheet->keys, QStringList{QStringLiteral("81/2")});
    EXPECT_EQ(tb->TriggerEvent(QStringLiteral("rbuttondown"), rt::Args{0L, 10L, 10L}), 1);
}

TEST_F(ToolbarMouse, MicroHelpShowsOnAFrameWithAHelpLine)
{
    auto* frame = new rt::Frame(QStringLiteral("w_tb_frame"), rt::WindowType::MdiHelp);
    tb->iw_frame = frame;
    moveTo(centre(2));
    EXPECT_EQ(frame->microHelp(), QStringLiteral("检索数据"));
    moveTo(centre(4));
    // The print button was added with an empty last argument, the help text, though it has a tip.
    EXPECT_EQ(frame->microHelp(), QStringLiteral("READY")) << "a button without help shows READY";
    // The disabled button still shows its help, though it is not hot.
    tb->of_setenabled(2, false);
    moveTo(centre(3));
    EXPECT_EQ(frame->microHelp(), QStringLiteral("新增数据"));
    EXPECT_EQ(button(2)->il_status, 0);
    moveTo(centre(2));
    // A point left of the first item and in the bottom pixels, so it is over no button and the
    // help falls back to READY.
    moveTo(QPoint(5, rt::unitsToPixels(tb->height(), rt::Axis::Y) - 3));
    EXPECT_EQ(frame->microHelp(), QStringLiteral("READY"));
    // The toolbar's pointer is cleared before the frame is deleted, because teardown still works
    // with the toolbar afterwards.
    tb->iw_frame = nullptr;
    delete frame;
}

TEST_F(ToolbarMouse, TooltipFollowsThePointerOverEachButton)
{
    moveTo(centre(3));
    EXPECT_EQ(tb->in_tooltip.shownText(), QStringLiteral("新增数据"));
    // Moving straight from one button to the next replaces the text; no stop outside is needed in
    // between.
    moveTo(centre(2));
    EXPECT_EQ(tb->in_tooltip.shownText(), QStringLiteral("检索数据"));
    moveTo(outside());
    EXPECT_EQ(tb->in_tooltip.shownText(), QString());
}

} // namespace
