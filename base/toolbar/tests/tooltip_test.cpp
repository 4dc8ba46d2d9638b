// The tooltip wrapper: tool ids, whole texts, relaying and the buttons' tools.
#include "toolbar_fixture.h"

#include "base/toolbar/n_toolbar_btnmenu.h"
#include "base/toolbar/n_tooltip.h"

#include "runtime/ui/menu.h"
#include "runtime/ui/message.h"

using namespace tbtest;
using base::n_tooltip;
using base::us_rect;

namespace {

TEST(Tooltip, ToolsAreNumberedFromTwoAndBlankTipsAddNothing)
{
    n_tooltip tip;
    EXPECT_EQ(tip.hwndtt(), 0);
    // A tip of spaces counts as blank. The call still creates the tip window but uses up no
    // number, so the counter stays at 1 and the first real tool gets 2.
    EXPECT_EQ(tip.of_add(7, us_rect{0, 0, 10, 10}, QStringLiteral("   ")), 0);
    EXPECT_NE(tip.hwndtt(), 0) << "the tip window is made at the first add";
    EXPECT_EQ(tip.toolid(), 1);
    EXPECT_EQ(tip.of_add(7, us_rect{0, 0, 10, 10}, QString()), 0);
    EXPECT_EQ(tip.of_add(7, us_rect{0, 0, 10, 10}, QStringLiteral("一")), 2);
    EXPECT_EQ(tip.of_add(7, us_rect{10, 0, 20, 10}, QStringLiteral("二")), 3);
    EXPECT_EQ(tip.toolCount(), 2);
    EXPECT_EQ(tip.of_del(7, 2), 0);
    // Callers may delete an id twice: both calls return 0, and the second must not touch the
    // remaining tool 3.
    EXPECT_EQ(tip.of_del(7, 2), 0) << "removing a tool that is gone is no error";
    EXPECT_FALSE(tip.hasTool(7, 2));
    EXPECT_EQ(tip.toolCount(), 1);
}

TEST(Tooltip, EveryToolKeepsItsWholeText)
{
    n_tooltip tip;
    QString longTip;
    for (int i = 0; i < 150; ++i)
        longTip += QStringLiteral("检");
    // Guards the test's own premise: 150 characters of three UTF-8 bytes each make 450 bytes, well
    // past 255.
    ASSERT_GT(longTip.toUtf8().size(), 255);
    const long id = tip.of_add(3, us_rect{0, 0, 5, 5}, longTip);
    ASSERT_GT(id, 0);
    EXPECT_EQ(tip.of_gettext(3, id), longTip);
    const QString longer = longTip + longTip + QStringLiteral("末");
    EXPECT_TRUE(tip.of_settext(3, id, longer));
    EXPECT_EQ(tip.of_gettext(3, id), longer);
    EXPECT_EQ(tip.of_gettext(3, 99), QString(QLatin1String(""))) << "an unknown tool has no text";
    // Needed beside the comparison above, because QString treats null and empty as equal there.
    // The result must be empty but not null.
    EXPECT_FALSE(tip.of_gettext(3, 99).isNull());
    EXPECT_GT(tip.maxTipWidth(), 0) << "a long tip wraps";
}

TEST(Tooltip, RelayedMovesShowTheToolUnderThePointer)
{
    n_tooltip tip;
    const long a = tip.of_add(5, us_rect{0, 0, 10, 10}, QStringLiteral("甲"));
    tip.of_add(5, us_rect{10, 0, 20, 10}, QStringLiteral("乙"));
    // This tool belongs to window 6 and covers the points used below. It must never show, since
    // the moves are relayed for window 5.
    tip.of_add(6, us_rect{0, 0, 50, 50}, QStringLiteral("别的窗口"));
    // The position is packed as in a mouse message, x in the low word and y in the high word,
    // giving (12, 3). That lies in the second tool, which starts at x 10.
    rt::message().LongParm = 12 | (3 << 16);
    tip.of_show(5, true);
    EXPECT_EQ(tip.shownText(), QStringLiteral("乙"));
    rt::message().LongParm = 30 | (3 << 16);
    tip.of_show(5, true);
    EXPECT_EQ(tip.shownText(), QString());
    // With false the stored message is ignored; it still holds (30, 3), where window 5 has no
    // tool.
    tip.of_show(5, false); // a move to (0, 0)
    EXPECT_EQ(tip.shownText(), QStringLiteral("甲"));
    // Moving the first tool away must take effect at once: (0, 0), which showed its text a moment
    // ago, now hits nothing.
    tip.of_setrect(5, a, us_rect{40, 40, 45, 45});
    rt::message().LongParm = 0;
    tip.of_show(5, true);
    EXPECT_EQ(tip.shownText(), QString());
}

class ButtonTools : public ToolbarTest {};

TEST_F(ButtonTools, EachButtonsToolFollowsItsRectangle)
{
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_dd"));
    new rt::MenuItem(menu, QStringLiteral("m_a"), QStringLiteral("A"));
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"),
               QStringLiteral("1"), QStringLiteral("检索数据"), QString());
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"),
               QStringLiteral("1"), QStringLiteral("打印"), menu, QString());
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("无提示"), QStringLiteral("ue_add"),
               QStringLiteral("1"), QStringLiteral(" "), QString());
    EXPECT_EQ(button(3)->il_tipsid, 0) << "a blank tip makes no tool";
    EXPECT_EQ(tb->in_tooltip.toolCount(), 2);

    // Another text mode changes the buttons' rectangles, so the tools registered when the buttons
    // were added must be moved with them.
    tb->of_settextmode(2);
    for (long n : {1L, 2L}) {
        us_rect r;
        tb->of_getrect(n, r);
        EXPECT_EQ(tb->in_tooltip.toolRect(tb->handle(), button(n)->il_tipsid), r) << n;
    }
    auto* dd = qobject_cast<base::n_toolbar_btnmenu*>(button(2));
    ASSERT_NE(dd, nullptr);
    // of_getrect includes the 13-pixel strip of a drop-down, while ius_r covers the button part
    // alone. The tool has to match the wider rectangle.
    EXPECT_EQ(tb->in_tooltip.toolRect(tb->handle(), dd->il_tipsid).right, dd->ius_r.right + 13)
        << "the drop-down's tool covers its strip";

    // New texts make the tool again.
    const long old = button(1)->il_tipsid;
    // Null for the first two texts means no change. Only the tip is replaced, by deleting the old
    // tool and adding a new one, which gets a new id.
    button(1)->of_resettext(QString(), QString(), QStringLiteral("新提示"));
    EXPECT_NE(button(1)->il_tipsid, old);
    EXPECT_FALSE(tb->in_tooltip.hasTool(tb->handle(), old));
    EXPECT_EQ(tb->in_tooltip.of_gettext(tb->handle(), button(1)->il_tipsid), QStringLiteral("新提示"));
    EXPECT_EQ(button(1)->is_text, QStringLiteral("检索")) << "a null text leaves the caption";
}

} // namespace
