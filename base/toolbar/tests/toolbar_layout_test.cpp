// Where items go: text modes, separators, hidden items, numbering, moving
// items, equal sizes and the height.
#include "toolbar_fixture.h"

#include "base/toolbar/n_toolbar_line.h"
#include "base/toolbar/n_toolbar_menu.h"

#include "runtime/ui/menu.h"

using namespace tbtest;
using base::us_rect;

namespace {

// Checks toolbar geometry by adding items to a live toolbar and reading their rectangles back in
// client pixels. Text sizes depend on the font at hand, so expected values are built from
// measure(), which asks the toolbar itself, rather than written as fixed numbers. Items sit in one
// row from x 10, and a change of mode, visibility or order is followed by a look at the
// neighbours' edges as well. Items are addressed by index, separators included, while button()
// takes a button number.
class ToolbarLayout : public ToolbarTest {
protected:
    // The caption's measure in the toolbar's font.
    QSize measure(const QString& text)
    {
        us_rect r;
        tb->of_gettextrect(text, r);
        return QSize(r.right - r.left, r.bottom - r.top);
    }
    long addButton(const QString& caption, const QString& picture = QStringLiteral("bitmaps\\sq.bmp"))
    {
        return tb->of_add(picture, caption, QStringLiteral("ue_query"), QStringLiteral("1"), QString(), QString());
    }
    int widthOf(long index) { return rectOf(index).right - rectOf(index).left; }
    int heightOf(long index) { return rectOf(index).bottom - rectOf(index).top; }
};

// Seven pixels are added around the content in both directions. With a caption of 40 x 12, mode 1
// stacks it under the picture: 40 + 7 by 16 + 12 + 7, so 47 x 35. Mode 2 puts it beside: 16 + 40 +
// 7 by 16 + 7, so 63 x 23. Mode 0 ignores the caption: 23 x 23.
TEST_F(ToolbarLayout, TextModesGiveTheSizesOfPictureAndCaption)
{
    const QString caption = QStringLiteral("检 索(&Q)");
    const QSize t = measure(caption);
    // A caption no wider than the 16 pixel picture would let std::max pick the picture, and mode 1
    // would then prove nothing about the caption.
    ASSERT_GT(t.width(), 16);
    ASSERT_GT(t.height(), 0);
    EXPECT_EQ(measure(QString()), QSize(0, measure(QStringLiteral("T")).height())) << "an empty caption: one line, no width";
    EXPECT_EQ(measure(QStringLiteral("检 索(Q)")), t) << "the accelerator's & takes no room";

    addButton(caption);
    addButton(QString());
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_more"));
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), caption, QString(), menu, QString());

    struct Case {
        long mode;
        int w, h;          // push button with caption
        int menuW, menuH;  // menu-bar item with the same caption
    };
    // The menu-bar item needs 7 pixels more width beside a caption or without one: 16 + 40 + 14 =
    // 70 in mode 2, 30 in mode 0. In mode 1 the extra shows just for narrow captions, through the
    // minimum of 23.
    const Case cases[] = {
        {1, std::max(16, t.width()) + 7, 16 + t.height() + 7, std::max(23, t.width()) + 7, 16 + t.height() + 7},
        {2, 16 + t.width() + 7, std::max(16, t.height()) + 7, 16 + t.width() + 14, std::max(16, t.height()) + 7},
        {0, 23, 23, 30, 23},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(tb->of_settextmode(c.mode), 0);
        EXPECT_EQ(widthOf(1), c.w) << "mode " << c.mode;
        EXPECT_EQ(heightOf(1), c.h) << "mode " << c.mode;
        EXPECT_EQ(widthOf(2), 23) << "no caption, mode " << c.mode;
        EXPECT_EQ(heightOf(2), 23);
        EXPECT_EQ(widthOf(3), c.menuW) << "menu-bar item, mode " << c.mode;
        EXPECT_EQ(heightOf(3), c.menuH);
        // One row, no gaps.
        EXPECT_EQ(rectOf(1).left, 10);
        EXPECT_EQ(rectOf(2).left, rectOf(1).right);
        EXPECT_EQ(rectOf(3).left, rectOf(2).right);
    }
    EXPECT_EQ(tb->of_settextmode(3), -1);
    // The loop ended in mode 0, so a refused mode leaves the previous one in force.
    EXPECT_EQ(tb->il_textmode, 0);
}

TEST_F(ToolbarLayout, ButtonWithoutPictureAndCaptionIsSevenPixelsSquare)
{
    addButton(QStringLiteral("   "), QStringLiteral("bitmaps\\missing.bmp"));
    EXPECT_EQ(widthOf(1), 7);
    EXPECT_EQ(heightOf(1), 7);
    EXPECT_TRUE(button(1)->is_text.isNull()) << "a blank caption is none";
    EXPECT_EQ(button(1)->il_bmp, 0u);
}

// A separator keeps two rectangles: ius_r, the line itself, and the one of_getrect reports, which
// places the next item. The hit test follows ius_r with its right edge excluded, so x 12 is in
// while 11 and 14 are out.
TEST_F(ToolbarLayout, SeparatorReportsItsLineAndALineOfTextBelow)
{
    const int line = measure(QStringLiteral("a")).height();
    tb->of_add();
    auto* sep = qobject_cast<base::n_toolbar_line*>(tb->item(1));
    ASSERT_NE(sep, nullptr);
    const int bottom = rt::unitsToPixels(tb->height(), rt::Axis::Y) - 4;
    EXPECT_EQ(sep->ius_r, (us_rect{12, 3, 14, bottom - 3}));
    EXPECT_EQ(rectOf(1), (us_rect{10, 0, 12, bottom - 3 + line}));
    EXPECT_FALSE(sep->of_isbutton());
    EXPECT_TRUE(sep->of_isline());
    EXPECT_TRUE(sep->of_mousein(12, 10));
    EXPECT_FALSE(sep->of_mousein(11, 10));
    EXPECT_FALSE(sep->of_mousein(14, 10));

    addButton(QString());
    EXPECT_EQ(rectOf(2).left, 12) << "the next item starts at the line's right edge";

    sep->of_moveto(200, 5);
    // The line keeps its inset of 2 across and 3 down from the point moved to: 200 + 2 and 5 + 3.
    // The bottom moves down by 5, from bottom - 3 to bottom + 2.
    EXPECT_EQ(sep->ius_r, (us_rect{202, 8, 204, bottom + 2}));
    sep->TriggerEvent(QStringLiteral("toolbarcommand"), rt::Args{1L, 0L, 30L});
    // The third argument is the new height of the line, counted from its top: 8 + 30 = 38.
    EXPECT_EQ(sep->ius_r.bottom, 38);
    EXPECT_EQ(rectOf(1).bottom, 38 + line);
}

TEST_F(ToolbarLayout, HiddenItemsCollapseAndTheRestCloseUp)
{
    addButton(QStringLiteral("一"));
    addButton(QStringLiteral("二二"));
    addButton(QStringLiteral("三三三"));
    const us_rect first = rectOf(1);

    ASSERT_EQ(tb->of_setvisible(2, false), 0);
    EXPECT_EQ(rectOf(2).right, rectOf(2).left) << "collapsed where it stands";
    EXPECT_EQ(rectOf(2).bottom, rectOf(2).top);
    EXPECT_EQ(rectOf(3).left, first.right);
    EXPECT_EQ(tb->of_getindex(3), 3) << "button numbers stay";

    // Item 2 comes back before item 1 goes, so exactly one item is hidden in the checks that
    // follow.
    tb->of_setvisible(2, true);
    tb->of_setvisible(1, false);
    EXPECT_EQ(rectOf(2).left, first.left) << "the first visible item starts where item 1 began";
    EXPECT_EQ(rectOf(3).left, rectOf(2).right);
    EXPECT_EQ(tb->of_getfirstvisible(), 2);

    // A hidden item is neither painted nor hit.
    moveTo(QPoint(first.left + 2, first.top + 5));
    EXPECT_EQ(tb->il_current, 2);
}

TEST_F(ToolbarLayout, ItemIndexesAndButtonNumbersSkipSeparators)
{
    // B1, S1, B2, B3 (hidden), S2, B4.
    addButton(QString());
    tb->of_add();
    addButton(QString());
    addButton(QString());
    tb->of_add();
    addButton(QString());
    tb->of_setvisible(4, false);

    // Button numbers to item indexes. A number without a button gives 0, which is no valid index,
    // and a hidden button still counts.
    const long index[][2] = {{1, 1}, {2, 3}, {3, 4}, {4, 6}, {0, 0}, {-1, 0}, {5, 0}};
    for (const auto& c : index)
        EXPECT_EQ(tb->of_getindex(c[0]), c[1]) << c[0];
    // Item indexes to button numbers. A separator answers with the button before it: item 2 gives
    // 1 and item 5 gives 3.
    const long number[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 4}};
    for (const auto& c : number)
        EXPECT_EQ(tb->of_getbuttonindex(c[0]), c[1]) << c[0];

    us_rect r{1, 2, 3, 4};
    EXPECT_FALSE(tb->of_getrect(0, r));
    EXPECT_FALSE(tb->of_getrect(9, r));
    EXPECT_EQ(r, (us_rect{1, 2, 3, 4}));
    // Queries for an unknown number answer true, while the setters report -1, so a query cannot
    // tell whether a button exists.
    EXPECT_TRUE(tb->of_isenabled(9));
    EXPECT_TRUE(tb->of_ischecked(9));
    EXPECT_EQ(tb->of_setchecked(9, true), -1);
    EXPECT_EQ(tb->of_setenabled(9, false), -1);
    EXPECT_EQ(tb->of_setgroup(9, 1), -1);
    EXPECT_EQ(tb->of_getitemnum(QStringLiteral("m_any")), -1) << "no records without a menu";
    EXPECT_TRUE(tb->of_getenabled(QStringLiteral("m_any")));
    EXPECT_EQ(tb->of_setenabled(QStringLiteral("m_any"), false), -1);
    EXPECT_EQ(tb->of_setvisible(QStringLiteral("m_any"), false), -1);
}

TEST_F(ToolbarLayout, MovingAnItemPlacesTheItemsBetweenAgain)
{
    for (int i = 0; i < 4; ++i)
        addButton(QString());
    tb->of_settextmode(0);
    QList<base::n_toolbar_object*> items;
    for (long i = 1; i <= 4; ++i)
        items << tb->item(i);
    const auto order = [this] {
        QList<base::n_toolbar_object*> o;
        for (long i = 1; i <= 4; ++i)
            o << tb->item(i);
        return o;
    };
    // Each 23 wide from x 10.
    EXPECT_EQ(tb->of_moveitem(4, 2), 0);
    // Item 4 is taken out and put in at place 2; the former items 2 and 3 shift right by one width
    // of 23.
    EXPECT_EQ(order(), (QList<base::n_toolbar_object*>{items[0], items[3], items[1], items[2]}));
    EXPECT_EQ(rectOf(1).left, 10);
    EXPECT_EQ(rectOf(2).left, 33);
    EXPECT_EQ(rectOf(3).left, 56);
    EXPECT_EQ(rectOf(4).left, 79);

    EXPECT_EQ(tb->of_moveitem(1, 3), 0);
    EXPECT_EQ(order(), (QList<base::n_toolbar_object*>{items[3], items[1], items[0], items[2]}));
    EXPECT_EQ(rectOf(1).left, 10);
    EXPECT_EQ(rectOf(3).left, 56);

    // Equal places, place 0 and a place past the end leave the order alone yet still return 0, so
    // the result does not say whether something moved.
    for (const auto& c : {std::pair{2L, 2L}, std::pair{0L, 1L}, std::pair{1L, 5L}}) {
        EXPECT_EQ(tb->of_moveitem(c.first, c.second), 0);
        EXPECT_EQ(order(), (QList<base::n_toolbar_object*>{items[3], items[1], items[0], items[2]}));
    }
}

TEST_F(ToolbarLayout, SameSizeGivesTheWidestWidthButItemOneKeepsItsOwn)
{
    addButton(QStringLiteral("一"));
    addButton(QStringLiteral("一二三四五六"));
    addButton(QStringLiteral("一二"));
    const int w1 = widthOf(1), w2 = widthOf(2);
    ASSERT_GT(w2, w1);
    EXPECT_EQ(tb->of_setsamesize(true), 0);
    EXPECT_EQ(widthOf(1), w1);
    EXPECT_EQ(widthOf(2), w2);
    EXPECT_EQ(widthOf(3), w2);
    EXPECT_EQ(rectOf(3).left, rectOf(2).right);
}

TEST_F(ToolbarLayout, HeightFitsTheTallestButton)
{
    addButton(QStringLiteral("检索"));
    tb->of_add();
    addButton(QString());
    const int tallest = heightOf(1);
    const auto heightPx = [this] { return rt::unitsToPixels(tb->height(), rt::Axis::Y); };
    // of_resetheight returns true just when it changes the height, so the starting height has to
    // differ.
    ASSERT_NE(heightPx(), tallest);
    EXPECT_TRUE(tb->of_resetheight());
    EXPECT_EQ(heightPx(), tallest) << "caption below: no allowance";
    EXPECT_EQ(heightOf(3), tallest) << "every item takes the row's height";
    EXPECT_FALSE(tb->of_resetheight());

    // The field is set directly, which by itself leaves the buttons' rectangles alone; the tallest
    // button stays the same and the difference is the allowance of 4.
    tb->il_textmode = 2;
    EXPECT_TRUE(tb->of_resetheight());
    EXPECT_EQ(heightPx(), tallest + 4);
}

TEST_F(ToolbarLayout, NewItemRectangleStartsAtTheMarginOrTheLastRightEdge)
{
    const int h = rt::unitsToPixels(tb->height(), rt::Axis::Y);
    us_rect r;
    tb->of_getnewrect(r);
    // On an empty toolbar the new rectangle is a placeholder 10 wide at the margin. Its bottom
    // depends on the border: for a height of 50 it is 46 at first, 48 with border 3 and 50 with
    // border 0.
    EXPECT_EQ(r, (us_rect{10, 0, 20, h - 4}));
    tb->of_setborder(3);
    tb->of_getnewrect(r);
    EXPECT_EQ(r.bottom, h - 2);
    tb->of_setborder(0);
    tb->of_getnewrect(r);
    EXPECT_EQ(r.bottom, h);
}

} // namespace
