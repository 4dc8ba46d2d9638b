// What the toolbar looks like: button states, frames, the tiled background,
// separators, the drop-down arrow and the disabled caption.
#include "toolbar_fixture.h"

#include "base/toolbar/n_toolbar_btnmenu.h"

#include "runtime/ui/menu.h"

#include <QFont>

using namespace tbtest;
namespace gdi = base::gdi;

namespace {

// Shared setup for the pixel tests: a plain background is set first, so a spot where nothing was
// drawn reads as kFace and can be told from an edge or a picture.
class ToolbarPaint : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        plainBackground();
    }
    // Repaints the whole toolbar before taking the image. Tests that call tb->snapshot() directly
    // skip this on purpose: they see what the toolbar's own repaint after a move, press or state
    // change left behind.
    QImage painted()
    {
        tb->of_refresh();
        return tb->snapshot();
    }
    // The darkest channel value in a client rectangle.
    int darkest(const QImage& img, const base::us_rect& r)
    {
        // Starts at the lightest value, so an empty rectangle gives 255 and not a false dark
        // reading. Right and bottom are exclusive, as in the toolbar's own rectangles.
        int d = 255;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QRgb p = pixel(img, x, y);
                d = std::min({d, qRed(p), qGreen(p), qBlue(p)});
            }
        return d;
    }
};

TEST_F(ToolbarPaint, ButtonStatesShowTheirEdgesAndThePictureWhereThePartsSay)
{
    tb->of_settextmode(0);
    ASSERT_EQ(tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QString(), QStringLiteral("ue_query"),
                         QStringLiteral("1"), QStringLiteral("检索"), QString()),
              1);
    auto* b = button(1);
    // The coordinates below depend on this rectangle. Right and bottom are exclusive, so the
    // frame's corner pixels are (10, 0) and (32, 22).
    ASSERT_EQ(b->ius_r, (base::us_rect{10, 0, 33, 23}));
    // Picture at ((10 + 33 - 16) / 2, 0 + 3) = (13, 3); its square at (19..22, 9..12).

    QImage img = painted();
    EXPECT_EQ(pixel(img, 10, 0), kFace) << "normal: no frame";
    EXPECT_EQ(pixel(img, 32, 22), kFace);
    EXPECT_EQ(pixel(img, 19, 9), kBlack);
    EXPECT_EQ(pixel(img, 25, 6), 0xFFFF0000u) << "opaque colours stay";
    EXPECT_EQ(pixel(img, 13, 3), kFace) << "the top-left colour is transparent";

    // Only a snapshot follows, without of_refresh, so the raised edge must come from the repaint
    // that the move itself caused.
    moveTo(QPoint(20, 10));
    img = tb->snapshot();
    EXPECT_EQ(pixel(img, 10, 0), kHighlight) << "hot: raised";
    EXPECT_EQ(pixel(img, 32, 22), kShadow);
    EXPECT_EQ(pixel(img, 19, 9), kBlack);

    press(QPoint(20, 10));
    img = tb->snapshot();
    EXPECT_EQ(pixel(img, 10, 0), kShadow) << "pressed: sunken";
    EXPECT_EQ(pixel(img, 32, 22), kHighlight);
    // The square moves from 19..22 to 20..23 across, so its old corner is bare again. This line
    // proves the shift, because (20, 10) is black in both positions.
    EXPECT_EQ(pixel(img, 19, 9), kFace) << "the picture moves one pixel right and down";
    EXPECT_EQ(pixel(img, 20, 10), kBlack);
    release(QPoint(20, 10));
    // The pointer leaves the button, which ends at x 33, so that the sunken edge checked next can
    // come only from the checked state.
    moveTo(QPoint(200, 10));

    tb->of_setchecked(1, true);
    img = tb->snapshot();
    EXPECT_EQ(pixel(img, 10, 0), kShadow) << "checked: sunken without the pointer";
    EXPECT_EQ(pixel(img, 20, 10), kBlack);
    tb->of_setchecked(1, false);

    tb->of_setenabled(1, false);
    img = tb->snapshot();
    EXPECT_EQ(pixel(img, 10, 0), kFace);
    EXPECT_EQ(pixel(img, 19, 9), kShadow) << "disabled: the shape in the shadow colour";
    // The highlight copy of the square covers 20..23 by 10..13 and so includes this point. Reading
    // the shadow colour here shows that the shadow shape lies over the highlight.
    EXPECT_EQ(pixel(img, 22, 12), kShadow);
    // This is the highlight copy's last corner, just outside the shadow square, which ends at (22,
    // 12).
    EXPECT_EQ(pixel(img, 23, 13), kHighlight) << "and its highlight one pixel down and right";
    EXPECT_EQ(pixel(img, 25, 6), kShadow) << "no colour of the picture is left";
    EXPECT_EQ(pixel(img, 26, 7), kHighlight);
    EXPECT_EQ(pixel(img, 13, 3), kFace);

    // The full paint gives what the single-item repaints gave, and the
    // widget shows it.
    EXPECT_EQ(painted(), img);
    // QImage equality compares the pixel format as well as the pixels, so the grab is converted
    // before it is compared with the snapshot.
    const QImage shown = tb->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, img);
}

TEST_F(ToolbarPaint, FrameModesDrawTheirEdgesInTheBorder)
{
    // The toolbar's size is in layout units, while the corner reads below need image pixels.
    const int w = rt::unitsToPixels(tb->width(), rt::Axis::X);
    const int h = rt::unitsToPixels(tb->height(), rt::Axis::Y);
    EXPECT_EQ(tb->il_border, 1) << "lowered border: etched frame";
    QImage img = painted();
    // These reads use image coordinates, so (0, 0) is the outermost corner, frame included. The
    // etched frame is two lines with opposite colours: the outer one is shadow at the top left and
    // highlight at the bottom right, the inner one the reverse.
    EXPECT_EQ(img.pixel(0, 0), kShadow);
    EXPECT_EQ(img.pixel(1, 1), kHighlight);
    EXPECT_EQ(img.pixel(w - 1, h - 1), kHighlight);
    EXPECT_EQ(img.pixel(w - 2, h - 2), kShadow);
    EXPECT_EQ(img.pixel(2, 2), kFace);
    EXPECT_EQ(tb->of_getborderwidth(), 2);

    EXPECT_EQ(tb->of_setborder(3), 0);
    // il_border and borderStyle() are numbered differently: frame mode 3 gives border style 2, a
    // single sunken line one pixel wide.
    EXPECT_EQ(tb->borderStyle(), 2);
    EXPECT_EQ(tb->of_getborderwidth(), 1);
    img = painted();
    EXPECT_EQ(img.pixel(0, 0), kShadow);
    EXPECT_EQ(img.pixel(w - 1, h - 1), kHighlight);
    EXPECT_EQ(img.pixel(1, 1), kFace);

    // A refused mode returns -1 and must leave the mode set before in force.
    EXPECT_EQ(tb->of_setborder(9), -1);
    EXPECT_EQ(tb->il_border, 3);

    EXPECT_EQ(tb->of_setborder(0), 0);
    EXPECT_FALSE(tb->border());
    EXPECT_EQ(tb->of_getborderwidth(), 0);
    img = painted();
    EXPECT_EQ(img.pixel(0, 0), kFace) << "no frame";
}

TEST_F(ToolbarPaint, OneItemsRepaintLaysTheBackgroundExactlyAsTheFullPaint)
{
    // Tiles are laid from the client origin, wherever a repaint starts. If a partial repaint began
    // its own tiling at the item's corner, the pattern would break at the item's edges.
    tb->of_setbkbmp(QStringLiteral("bitmaps\\tile.bmp"));
    ASSERT_EQ(tb->il_w, 16u);
    tb->il_left = 0; // no grip over the tiles
    const QImage full = painted();
    const QImage tile = tilePicture();
    // The remainders give the tile pixel expected at each point: (40, 30) shows tile pixel (8,
    // 14), and (63, 47) shows (15, 15). The alpha bits are set because the painted image is
    // opaque.
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 3), QPoint(40, 30), QPoint(63, 47)})
        EXPECT_EQ(pixel(full, p.x(), p.y()), tile.pixel(p.x() % 16, p.y() % 16) | 0xFF000000u)
            << p.x() << "," << p.y();

    // The rectangles cover different clippings: one starting inside a tile and crossing several,
    // one lying within a single tile, one exactly a tile, and one a single pixel wide.
    for (const base::us_rect r : {base::us_rect{20, 3, 60, 25}, base::us_rect{17, 18, 30, 30},
                                  base::us_rect{0, 0, 16, 16}, base::us_rect{33, 40, 34, 48}}) {
        const gdi::Handle dc = gdi::GetDC(tb->handle());
        const gdi::Handle brush = gdi::CreateSolidBrush(gdi::rgb(255, 0, 0));
        // The area is filled with red first, so a pixel that of_drawbkgnd misses stays red and the
        // comparison with the full paint fails.
        gdi::FillRect(dc, r, brush);
        gdi::DeleteObject(brush);
        // of_drawbkgnd gets a copy, because r is const here and is still needed for the failure
        // message.
        base::us_rect rr = r;
        tb->of_drawbkgnd(dc, rr);
        gdi::ReleaseDC(tb->handle(), dc);
        EXPECT_EQ(tb->snapshot(), full) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(ToolbarPaint, SeparatorIsAnEtchedLineOfTwoPixels)
{
    // The overload without arguments adds a separator, which takes an item number like a button
    // does.
    tb->of_add();
    const base::us_rect r = rectOf(1);
    const QImage img = painted();
    // The line is read at half height, away from its ends, so the test does not depend on how far
    // it reaches up and down.
    const int mid = (r.top + r.bottom) / 2;
    EXPECT_EQ(pixel(img, r.left, mid), kShadow);
    EXPECT_EQ(pixel(img, r.left + 1, mid), kHighlight);
    EXPECT_EQ(pixel(img, r.left + 2, mid), kFace);
}

TEST_F(ToolbarPaint, DropDownArrowIsBlackAndGreyWhenDisabled)
{
    auto* menu = rt::Create<rt::Menu>(sheet, QStringLiteral("m_dd"));
    new rt::MenuItem(menu, QStringLiteral("m_a"), QStringLiteral("A"));
    tb->of_settextmode(0);
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QString(), QStringLiteral("ue_print"), QStringLiteral("1"),
               QString(), menu, QString());
    // The cast proves that the overload taking a menu made a drop-down item and not a plain
    // button.
    auto* dd = qobject_cast<base::n_toolbar_btnmenu*>(tb->item(1));
    ASSERT_NE(dd, nullptr);
    // Arrow at (right + 4, (top + bottom - 3) / 2): five, three and one pixel wide.
    const int ax = dd->ius_r.right + 4, ay = (dd->ius_r.top + dd->ius_r.bottom - 3) / 2;
    QImage img = painted();
    for (int x = ax; x < ax + 5; ++x)
        EXPECT_EQ(pixel(img, x, ay), kBlack) << x;
    EXPECT_EQ(pixel(img, ax + 2, ay + 2), kBlack);
    EXPECT_EQ(pixel(img, ax + 5, ay), kFace);
    EXPECT_EQ(pixel(img, ax, ay + 1), kFace);

    tb->of_setenabled(1, false);
    img = tb->snapshot();
    EXPECT_EQ(pixel(img, ax, ay), kShadow);
    // The highlight copy is shifted by one pixel each way, so its top row ends at ax + 5 and its
    // tip is at (ax + 3, ay + 3). Neither point belongs to the shadow arrow.
    EXPECT_EQ(pixel(img, ax + 5, ay + 1), kHighlight);
    EXPECT_EQ(pixel(img, ax + 3, ay + 3), kHighlight);
}

TEST_F(ToolbarPaint, DisabledCaptionIsEtchedInHighlightAndShadow)
{
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"),
               QStringLiteral("1"), QString(), QString());
    const base::us_rect r = rectOf(1);
    // Leaves out the two-pixel inset and the 16 picture rows at the top, so a dark pixel of the
    // picture cannot pass for text.
    const base::us_rect caption{r.left + 2, r.top + 2 + 16, r.right - 2, r.bottom - 2};
    QImage img = painted();
    EXPECT_LT(darkest(img, caption), 80) << "an enabled caption is black";
    tb->of_setenabled(1, false);
    img = tb->snapshot();
    EXPECT_GE(darkest(img, caption), 150) << "a disabled one is never darker than the shadow";
    // The upper limit matters as well: a caption drawn in the highlight alone would pass the check
    // above but be too light here.
    EXPECT_LE(darkest(img, caption), 170);
}

TEST_F(ToolbarPaint, PaintingGivesBackEveryDeviceContextAndObject)
{
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"),
               QStringLiteral("1"), QStringLiteral("检索"), QString());
    tb->of_add();
    // The first paint happens before the counts are taken, so anything created once and then kept
    // is already in the baseline.
    tb->of_refresh();
    const int dcs = gdi::dcCount(), objects = gdi::objectCount();
    tb->of_refresh();
    moveTo(centre(1));
    press(centre(1));
    release(centre(1));
    tb->of_setenabled(1, false);
    tb->of_resetall();
    // Equality catches both errors: a context not released raises the count, and one released
    // twice could lower it.
    EXPECT_EQ(gdi::dcCount(), dcs);
    EXPECT_EQ(gdi::objectCount(), objects);
}

TEST_F(ToolbarPaint, ClosingAToolbarGivesBackItsPicturesFontAndStrip)
{
    // Counted before the second toolbar exists, so whatever the fixture's own toolbar holds is
    // part of the baseline.
    const int objects = gdi::objectCount();
    auto* other = new base::u_toolbar(sheet, QStringLiteral("tb2"));
    ASSERT_EQ(sheet->OpenUserObject(other, 0, 300), 1);
    other->of_loadimagelist(QStringLiteral("bitmaps\\strip.bmp"), 10);
    other->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"),
                  QStringLiteral("1"), QStringLiteral("检索"), QString());
    // The long first argument selects the overload that takes its picture from the strip loaded
    // above instead of from a file.
    other->of_add(2L, QStringLiteral("新增"), QStringLiteral("ue_add"), QStringLiteral("1"), QString(), QString());
    other->of_add();
    other->of_refresh();
    // Without this check the test could pass although the toolbar had never created anything.
    EXPECT_GT(gdi::objectCount(), objects);
    EXPECT_EQ(sheet->CloseUserObject(other), 1);
    // Pending deletions are run before the count, so objects that are destroyed late are not
    // reported as leaks.
    flush();
    EXPECT_EQ(gdi::objectCount(), objects);
}

TEST_F(ToolbarPaint, CaptionFontIsANinePointSongFaceAtNinetySixDots)
{
    const QFont f = gdi::fontOf(tb->il_font);
    // Nine points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(f.pixelSize(), 12);
    EXPECT_EQ(f.weight(), QFont::Normal);
    EXPECT_EQ(tb->il_left, 10);
    EXPECT_EQ(tb->il_textmode, 1);
    EXPECT_EQ(tb->il_max, 0);
    // The grip: x 3 to 5, three pixels inside a first item's rectangle.
    base::us_rect first;
    // Asks where the next item would go without adding one. With no items yet this is the first
    // item's place, and the grip takes its top and bottom from it.
    tb->of_getnewrect(first);
    EXPECT_EQ(tb->ius_left, (base::us_rect{3, first.top + 3, 5, first.bottom - 3}));
}

} // namespace
