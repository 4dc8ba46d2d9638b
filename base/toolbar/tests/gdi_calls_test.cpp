// The drawing service's calls that the toolbar itself does not make: block
// and pattern transfers, shapes, text, stock objects and the system's
// pictures, window attributes and points, menus, and the process's name,
// folder and libraries.
#include "toolbar_fixture.h"

#include "base/toolbar/n_picapi.h"
#include "base/toolbar/testing.h"

#include "runtime/ui/menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <functional>

using namespace tbtest;
namespace gdi = base::gdi;
namespace win = base::win;
using base::n_picapi;
using base::us_point;
using base::us_rect;

namespace {

constexpr gdi::ColorRef kRed = gdi::rgb(255, 0, 0), kBlue = gdi::rgb(0, 0, 255), kWhite = 0xFFFFFF, kBlk = 0;

// GoogleTest builds a new fixture for each test, so api, tb and sheet are not carried over from
// one to the next.
class GdiCalls : public ToolbarTest {
protected:
    n_picapi api;
};

// A 12 x 12 colour bitmap in a memory DC, white at first.
struct Canvas {
    // Keeps only a reference to the service, which must outlive the canvas. Do not copy a canvas:
    // both copies would delete the same DC and bitmap.
    n_picapi& api;
    gdi::Handle dc, bmp, old;
    explicit Canvas(n_picapi& a) : api(a)
    {
        // A new memory DC has no usable drawing surface until a bitmap is selected into it; 32
        // bits a pixel let colours be read back exactly.
        dc = api.createcompatibledc(0);
        bmp = api.createbitmap(12, 12, 1, 32);
        old = api.selectobject(dc, bmp);
        // A bitmap made without bits has undefined contents, so it is whitened before any pixel is
        // compared.
        api.patblt(dc, 0, 0, 12, 12, gdi::WHITENESS);
    }
    ~Canvas()
    {
        // Order matters: a bitmap still selected into a DC cannot be deleted, so the old one goes
        // back first.
        api.selectobject(dc, old);
        api.deletedc(dc);
        api.deleteobject(bmp);
    }
    gdi::ColorRef at(int x, int y) const { return api.getpixel(dc, x, y); }
};

// Runs a table of small drawings, each on its own canvas. Most cases check pixels just outside the
// shape as well as inside, which catches a border that is off by one.
TEST_F(GdiCalls, EachDrawingCallPutsItsPixels)
{
    struct Case {
        const char* what;
        // Returns the result of the call under test; the loop takes 0 as failure.
        std::function<int(n_picapi&, gdi::Handle)> draw;
        std::vector<std::tuple<int, int, gdi::ColorRef>> pixels;
    };
    const std::vector<Case> cases = {
        {"patblt PATCOPY fills with the brush",
         [](n_picapi& a, gdi::Handle dc) {
             const gdi::Handle br = a.createsolidbrush(kRed);
             const gdi::Handle old = a.selectobject(dc, br);
             // Covers x 2 to 4 and y 2 to 3, so (5, 3) and (2, 4) are the first pixels beyond it.
             const int rc = a.patblt(dc, 2, 2, 3, 2, gdi::PATCOPY);
             // The brush is deselected before it is deleted, as with each object these cases make
             // themselves.
             a.selectobject(dc, old);
             a.deleteobject(br);
             return rc;
         },
         {{2, 2, kRed}, {4, 3, kRed}, {5, 3, kWhite}, {2, 4, kWhite}}},
        {"patblt with a negative width reaches to the left",
         [](n_picapi& a, gdi::Handle dc) { return a.patblt(dc, 5, 0, -2, 1, gdi::BLACKNESS); },
         {{3, 0, kBlk}, {4, 0, kBlk}, {5, 0, kWhite}, {2, 0, kWhite}}},
        {"patblt DSTINVERT twice gives the pixels back",
         [](n_picapi& a, gdi::Handle dc) {
             // The two squares share only (1, 1), which is inverted twice and so is white again;
             // the others turn black.
             a.patblt(dc, 0, 0, 2, 2, gdi::DSTINVERT);
             a.patblt(dc, 1, 1, 2, 2, gdi::DSTINVERT);
             return 1;
         },
         {{0, 0, kBlk}, {1, 1, kWhite}, {2, 2, kBlk}}},
        {"rectangle: the pen's outline, the brush inside, right and bottom outside",
         [](n_picapi& a, gdi::Handle dc) {
             const gdi::Handle pen = a.createpen(gdi::PS_SOLID, 1, kBlue);
             const gdi::Handle br = a.createsolidbrush(kRed);
             const gdi::Handle op = a.selectobject(dc, pen), ob = a.selectobject(dc, br);
             // Right and bottom are exclusive: the outline runs over x 1 to 5 and y 1 to 4,
             // leaving (6, 4) and (5, 5) white.
             const int rc = a.rectangle(dc, 1, 1, 6, 5);
             a.selectobject(dc, op);
             a.selectobject(dc, ob);
             a.deleteobject(pen);
             a.deleteobject(br);
             return rc;
         },
         {{1, 1, kBlue}, {5, 4, kBlue}, {3, 2, kRed}, {6, 4, kWhite}, {5, 5, kWhite}}},
        {"rectangle with the stock null brush leaves the inside",
         [](n_picapi& a, gdi::Handle dc) {
             // Stock objects belong to the system, so this case puts the old ones back but deletes
             // nothing.
             const gdi::Handle ob = a.selectobject(dc, a.getstockobject(gdi::NULL_BRUSH));
             const gdi::Handle op = a.selectobject(dc, a.getstockobject(gdi::BLACK_PEN));
             const int rc = a.rectangle(dc, 0, 0, 5, 5);
             a.selectobject(dc, ob);
             a.selectobject(dc, op);
             return rc;
         },
         {{0, 0, kBlk}, {4, 2, kBlk}, {2, 2, kWhite}}},
        {"framerect draws one pixel round in the brush's colour",
         [](n_picapi& a, gdi::Handle dc) {
             const gdi::Handle br = a.createsolidbrush(kBlue);
             // The frame lies inside the rectangle: its last column is 6 and its last row 5.
             const int rc = a.framerect(dc, us_rect{2, 2, 7, 6}, br);
             a.deleteobject(br);
             return rc;
         },
         {{2, 2, kBlue}, {6, 5, kBlue}, {4, 3, kWhite}, {7, 5, kWhite}}},
        {"drawfocusrect inverts every other border pixel",
         [](n_picapi& a, gdi::Handle dc) { return a.drawfocusrect(dc, us_rect{0, 0, 6, 4}); },
         {{0, 0, kBlk}, {1, 0, kWhite}, {2, 0, kBlk}, {5, 1, kBlk}, {1, 1, kWhite}}},
        {"drawfocusrect twice takes the frame away",
         [](n_picapi& a, gdi::Handle dc) {
             // The focus frame is an inversion, so the same rectangle drawn again restores each
             // pixel.
             a.drawfocusrect(dc, us_rect{0, 0, 6, 4});
             return a.drawfocusrect(dc, us_rect{0, 0, 6, 4});
         },
         {{0, 0, kWhite}, {2, 0, kWhite}, {5, 1, kWhite}}},
        {"intersectcliprect keeps what is drawn inside the clip",
         [](n_picapi& a, gdi::Handle dc) {
             // The clip leaves x and y from 0 to 2 of the 6 x 6 block. It is never reset, as it
             // goes away with the canvas's DC.
             a.intersectcliprect(dc, 0, 0, 3, 3);
             return a.patblt(dc, 0, 0, 6, 6, gdi::BLACKNESS);
         },
         {{2, 2, kBlk}, {3, 2, kWhite}, {2, 3, kWhite}}},
        {"textout writes in the text colour on the opaque background",
         [](n_picapi& a, gdi::Handle dc) {
             a.settextcolor(dc, kBlue);
             a.setbkcolor(dc, kRed);
             // A length of -1 means the whole text. The pixel checked is the corner of the
             // character's cell, which shows the background colour and not the glyph.
             return a.textout(dc, 0, 0, QStringLiteral("检"), -1);
         },
         {{0, 0, kRed}}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so clips, colours and pixels do not carry over.
        Canvas cv(api);
        EXPECT_NE(c.draw(api, cv.dc), 0) << c.what;
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(cv.at(x, y), colour) << c.what << " at (" << x << ", " << y << ")";
    }
}

// Covers scaling up and down, then text lengths counted in bytes of the code page, then visibility
// against the canvas and its clip.
TEST_F(GdiCalls, StretchBltScalesAndTextOutCountsBytes)
{
    Canvas src(api), dst(api);
    // A 2 x 2 source: red, blue / blue, red.
    const gdi::Handle red = api.createsolidbrush(kRed), blue = api.createsolidbrush(kBlue);
    api.fillrect(src.dc, us_rect{0, 0, 1, 1}, red);
    api.fillrect(src.dc, us_rect{1, 0, 2, 1}, blue);
    api.fillrect(src.dc, us_rect{0, 1, 1, 2}, blue);
    api.fillrect(src.dc, us_rect{1, 1, 2, 2}, red);
    // Each source pixel becomes a 4 x 4 block: columns 2 to 5 come from the left one and 6 to 9
    // from the right one. (10, 10) is the first pixel past the copy.
    EXPECT_EQ(api.stretchblt(dst.dc, 2, 2, 8, 8, src.dc, 0, 0, 2, 2, gdi::SRCCOPY), 1);
    EXPECT_EQ(dst.at(2, 2), kRed);
    EXPECT_EQ(dst.at(5, 5), kRed);
    EXPECT_EQ(dst.at(6, 2), kBlue);
    EXPECT_EQ(dst.at(9, 9), kRed);
    EXPECT_EQ(dst.at(2, 9), kBlue);
    EXPECT_EQ(dst.at(10, 10), kWhite);
    // And shrinks: the 8 x 8 picture back to 2 x 2.
    Canvas back(api);
    // The reverse of the copy above: each 4 x 4 block of one colour becomes one pixel again.
    api.stretchblt(back.dc, 0, 0, 2, 2, dst.dc, 2, 2, 8, 8, gdi::SRCCOPY);
    EXPECT_EQ(back.at(0, 0), kRed);
    EXPECT_EQ(back.at(1, 0), kBlue);
    EXPECT_EQ(api.stretchblt(back.dc, 0, 0, 2, 2, 0, 0, 0, 2, 2, gdi::SRCCOPY), 0) << "no source DC";
    api.deleteobject(red);
    api.deleteobject(blue);

    // Colours read back as they were set; text counts bytes of the code page.
    Canvas t(api);
    // The defaults of a new DC: white background, black text.
    EXPECT_EQ(api.getbkcolor(t.dc), kWhite);
    EXPECT_EQ(api.gettextcolor(t.dc), kBlk);
    // With no background painted, a pixel that is not white can only be the glyph's ink, which is
    // what the searches below rely on.
    api.setbkmode(t.dc, gdi::TRANSPARENT);
    api.settextcolor(t.dc, kBlue);
    EXPECT_EQ(api.gettextcolor(t.dc), kBlue);
    // Each of these characters takes two bytes, so a length of 1 ends inside the first one. The
    // call still reports success.
    EXPECT_EQ(api.textout(t.dc, 0, 0, QStringLiteral("检索"), 1), 1) << "half a character draws nothing";
    bool any = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            any = any || t.at(x, y) != kWhite;
    EXPECT_FALSE(any);
    // The flag is still false here, so it can be used again without a reset.
    api.textout(t.dc, 0, 0, QStringLiteral("检索"), 2);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            any = any || t.at(x, y) != kWhite;
    EXPECT_TRUE(any) << "two bytes are the first character";

    // The canvas ends at column 11: a rectangle from 10 still overlaps it, one from 12 does not.
    EXPECT_EQ(api.rectvisible(t.dc, us_rect{10, 10, 20, 20}), 1);
    EXPECT_EQ(api.rectvisible(t.dc, us_rect{12, 0, 20, 5}), 0);
    // The clip now ends at 3, so the rectangle from (3, 3) is visible by a single pixel.
    api.intersectcliprect(t.dc, 0, 0, 4, 4);
    EXPECT_EQ(api.rectvisible(t.dc, us_rect{5, 5, 9, 9}), 0);
    EXPECT_EQ(api.rectvisible(t.dc, us_rect{3, 3, 9, 9}), 1);
}

// Takes handles from the service in various ways and gives back those it owns; the counts compared
// at the end would show a leak.
TEST_F(GdiCalls, StockObjectsDeviceContextsAndTheSystemsPictures)
{
    // Read before the first call, as the comparison at the end is against these.
    const int objects = gdi::objectCount(), dcs = gdi::dcCount();
    // Asking twice gives the same handle, since a stock object is shared and not made anew.
    EXPECT_EQ(api.getstockobject(gdi::WHITE_BRUSH), api.getstockobject(gdi::WHITE_BRUSH));
    EXPECT_NE(api.getstockobject(gdi::BLACK_PEN), 0u);
    EXPECT_NE(api.getstockobject(gdi::SYSTEM_FONT), 0u);
    // A palette is not offered, and an unknown number such as 99 gives 0 in the same way.
    EXPECT_EQ(api.getstockobject(gdi::DEFAULT_PALETTE), 0u);
    EXPECT_EQ(api.getstockobject(99), 0u);
    const gdi::Handle stock = api.getstockobject(gdi::GRAY_BRUSH);
    // Deleting reports success but leaves the object usable, so code that deletes whatever brush
    // it holds does no harm.
    EXPECT_EQ(api.deleteobject(stock), 1);
    EXPECT_TRUE(gdi::isValid(stock)) << "a stock object is never deleted";

    // The display's DC is made and given back; a printer driver has none.
    const gdi::Handle display = api.createdc(QStringLiteral("DISPLAY"), QString(), QString(), 0);
    EXPECT_NE(display, 0u);
    EXPECT_EQ(api.createdc(QStringLiteral("WINSPOOL"), QStringLiteral("仓库打印机"), QString(), 0), 0u);
    EXPECT_EQ(api.releasedc(0, display), 0) << "a made DC is deleted, not released";
    EXPECT_EQ(api.deletedc(display), 1);

    // The check mark and the arrows by number, in bitmaps of their own.
    const gdi::Handle check = api.loadbitmap(0, gdi::OBM_CHECK);
    ASSERT_NE(check, 0u);
    base::us_bitmap bm;
    // The check mark loaded by number keeps its own width of 13, while the arrow below is asked
    // for at 32 x 32 and comes in that size.
    api.getobjectbitmap(check, 28, bm);
    EXPECT_EQ(bm.bmwidth, 13);
    const gdi::Handle arrow = api.loadimage(0, std::int32_t(gdi::OBM_DNARROW), gdi::IMAGE_BITMAP, 32, 32, 0);
    api.getobjectbitmap(arrow, 28, bm);
    EXPECT_EQ(bm.bmwidth, 32);
    EXPECT_EQ(bm.bmheight, 32);
    // An unknown picture number gives 0 rather than a substitute.
    EXPECT_EQ(api.loadbitmap(0, 4711), 0u);
    EXPECT_EQ(api.loadbitmap(0x10000000, gdi::OBM_CHECK), 0u) << "a library holds no pictures here";
    api.deleteobject(check);
    api.deleteobject(arrow);

    // A system icon drawn on a canvas shows itself where it stands.
    const gdi::Handle icon = api.loadimage(0, std::int32_t(gdi::IDI_HAND), gdi::IMAGE_ICON, 0, 0, gdi::LR_DEFAULTSIZE);
    ASSERT_NE(icon, 0u);
    // Both ways of loading give one shared handle, so this test does not delete it and the final
    // counts must still agree.
    EXPECT_EQ(gdi::LoadIcon(0, gdi::IDI_HAND), icon) << "shared";
    {
        Canvas cv(api);
        EXPECT_TRUE(gdi::DrawIconEx(cv.dc, 0, 0, icon, 12, 12, 0, 0, gdi::DI_NORMAL));
        bool drawn = false;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                drawn = drawn || cv.at(x, y) != kWhite;
        EXPECT_TRUE(drawn);
    }
    // Both counts are back at their starting values only if each DC and bitmap made above was
    // deleted.
    EXPECT_EQ(gdi::objectCount(), objects);
    EXPECT_EQ(gdi::dcCount(), dcs);
}

// Uses one handle for window attributes, points, clicks, painting and capture, checking the effect
// on the real widget each time.
TEST_F(GdiCalls, WindowCallsOnTheToolbarAClerkClicks)
{
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QStringLiteral("检索(&Q)"), QStringLiteral("ue_query"),
               QStringLiteral("1"), QStringLiteral("检索数据"), QStringLiteral("检索数据"));
    // Shown and flushed first, because the style and the point lookups below need a visible
    // window.
    sheet->Show();
    flush();
    const gdi::Handle hwnd = tb->handle();
    QWidget* w = tb->widget();
    ASSERT_EQ(win::widgetOf(win::HWND(hwnd)), w) << "one handle for the drawing and the window calls";

    const auto style = api.getwindowulong(hwnd, std::uint32_t(win::GWL_STYLE));
    EXPECT_TRUE(style & win::WS_CHILD);
    EXPECT_TRUE(style & win::WS_VISIBLE);
    EXPECT_FALSE(style & win::WS_DISABLED);
    EXPECT_EQ(api.getwindowulong(hwnd, std::uint32_t(win::GWL_HWNDPARENT)),
              std::uint32_t(win::handleOf(w->parentWidget())));
    // No window procedure address is offered, so the value reads 0.
    EXPECT_EQ(api.getwindowulong(hwnd, std::uint32_t(win::GWL_WNDPROC)), 0u);
    // Setting returns the value held before, which is 0 on first use; the next line reads back 77.
    EXPECT_EQ(api.setwindowulong(hwnd, std::uint32_t(win::GWL_USERDATA), 77), 0u);
    EXPECT_EQ(api.getwindowulong(hwnd, std::uint32_t(win::GWL_USERDATA)), 77u);
    // A handle that belongs to no window gives 0.
    EXPECT_EQ(api.getwindowulong(0x7FFFFFF0, std::uint32_t(win::GWL_STYLE)), 0u);

    // A point of the client area on the screen, and back to the window.
    us_rect r;
    ASSERT_TRUE(tb->of_getrect(1, r));
    // The middle of the first button. clienttoscreen changes p in place, so the checks after it
    // work with screen coordinates.
    us_point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(api.clienttoscreen(hwnd, p), 1u);
    EXPECT_EQ(QPoint(p.x, p.y), w->mapToGlobal(base::testing::buttonPoint(*tb, r)));
    EXPECT_EQ(api.windowfrompoint(p.x, p.y), hwnd);

    // Disabled through its style, the toolbar takes no click.
    EXPECT_EQ(api.setwindowulong(hwnd, std::uint32_t(win::GWL_STYLE), style | win::WS_DISABLED), style);
    EXPECT_FALSE(w->isEnabled());
    base::testing::clickTool(*tb, QStringLiteral("检索(&Q)"));
    // Events are posted, not run at once, so the queue has to be emptied before the sheet's list
    // says anything.
    flush();
    EXPECT_TRUE(sheet->posted.isEmpty());
    api.setwindowulong(hwnd, std::uint32_t(win::GWL_STYLE), style);
    base::testing::clickTool(*tb, QStringLiteral("检索(&Q)"));
    flush();
    // Exactly one entry, the event and its parameter: the click on the disabled toolbar was not
    // kept for later.
    EXPECT_EQ(sheet->posted, QStringList{QStringLiteral("ue_query:1")});

    // An erase asked for and validated again is not painted.
    int erased = 0;
    // Counts the erases; returning 1 answers the event.
    tb->on(QStringLiteral("ncpaint"), [&erased] {
        ++erased;
        return 1L;
    });
    api.invalidaterect(hwnd, nullptr, true);
    // Validating withdraws the pending erase, so the repaint leaves the counter at 0. The second
    // round omits this and counts one.
    EXPECT_EQ(api.validaterect(hwnd, nullptr), 1);
    w->repaint();
    EXPECT_EQ(erased, 0);
    api.invalidaterect(hwnd, nullptr, true);
    w->repaint();
    EXPECT_EQ(erased, 1);

    // Screen metrics and the capture.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(api.getsystemmetrics(gdi::SM_CXSCREEN), screen.width());
    EXPECT_EQ(api.getsystemmetrics(gdi::SM_CYSCREEN), screen.height());
    EXPECT_EQ(api.getsystemmetrics(gdi::SM_CXMENUCHECK), 13);
    // An unknown metric gives 0.
    EXPECT_EQ(api.getsystemmetrics(999), 0);
    api.setcapture(hwnd);
    EXPECT_EQ(api.getcapture(), hwnd);
    api.releasecapture();
    // After the release no window holds the capture, and 0 stands for that.
    EXPECT_EQ(api.getcapture(), 0u);
}

// Builds a bar with one drop-down holding an entry, a separator and an entry at positions 0, 1 and
// 2, then reads, changes and pops it up through handles.
TEST_F(GdiCalls, MenusOfAWindowByHandle)
{
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    auto* file = new rt::MenuItem(bar, QStringLiteral("m_file"), QStringLiteral("文件(&F)"));
    auto* open = new rt::MenuItem(file, QStringLiteral("m_open"), QStringLiteral("打开"));
    new rt::MenuItem(file, QStringLiteral("m_sep"), QStringLiteral("-"));
    auto* quit = new rt::MenuItem(file, QStringLiteral("m_quit"), QStringLiteral("退出"));
    int quits = 0;
    quit->on(QStringLiteral("clicked"), [&quits] { ++quits; });
    sheet->ChangeMenu(bar);

    const gdi::Handle hwnd = gdi::Handle(win::handleOf(sheet));
    const gdi::Handle hmenu = api.getmenu(hwnd);
    ASSERT_NE(hmenu, 0u);
    EXPECT_EQ(api.getmenu(tb->handle()), 0u) << "the toolbar has no menu";
    const gdi::Handle sub = api.getsubmenu(hmenu, 0);
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(api.getsubmenu(sub, 0), 0u) << "a leaf has no drop-down";
    // An entry that opens a drop-down has no number of its own and gives all bits set, as does a
    // position past the end; a separator gives 0.
    EXPECT_EQ(api.getmenuitemid(hmenu, 0), 0xFFFFFFFFu);
    EXPECT_EQ(api.getmenuitemid(sub, 1), 0u) << "a separator";
    EXPECT_EQ(api.getmenuitemid(sub, 9), 0xFFFFFFFFu);
    const std::uint32_t quitId = api.getmenuitemid(sub, 2);
    EXPECT_NE(quitId, 0u);

    QString text;
    // Lengths are in bytes of the code page: two characters of two bytes and the four of "(&F)"
    // make 8.
    EXPECT_EQ(gdi::GetMenuString(hmenu, 0, text, 40, gdi::MF_BYPOSITION), 8);
    EXPECT_EQ(text, QStringLiteral("文件(&F)"));
    // By command, the search starts at the bar and goes down into its menus, so the entry is found
    // although it lies one level below.
    EXPECT_EQ(gdi::GetMenuString(hmenu, quitId, text, 40, gdi::MF_BYCOMMAND), 4) << "found under the bar by number";
    EXPECT_EQ(text, QStringLiteral("退出"));
    // The limit of 4 includes the closing zero. Three bytes remain, which hold one whole two-byte
    // character, and the second is not cut in half.
    EXPECT_EQ(gdi::GetMenuString(sub, 0, text, 4, gdi::MF_BYPOSITION), 2);
    EXPECT_EQ(text, QStringLiteral("打"));

    // Greyed through its handle, the item cannot be chosen; a picture shows.
    const gdi::Handle pic = api.loadbitmap(0, gdi::OBM_CHECK);
    // With the bitmap flag the last argument is a picture's handle, not text; the same call also
    // greys the entry.
    EXPECT_TRUE(api.modifymenu(sub, 0, gdi::MF_BYPOSITION | gdi::MF_BITMAP | gdi::MF_GRAYED, 0, std::int32_t(pic)));
    EXPECT_FALSE(open->enabled());
    EXPECT_FALSE(open->action()->icon().isNull());
    // There is no position 7, so the call fails.
    EXPECT_FALSE(api.modifymenu(sub, 7, gdi::MF_BYPOSITION, 0, 0));
    // The new flags replace the old ones: without the grey flag the entry is enabled again.
    EXPECT_TRUE(gdi::ModifyMenu(sub, 0, gdi::MF_BYPOSITION | gdi::MF_STRING, 0, QStringLiteral("打开文件")));
    EXPECT_EQ(open->text(), QStringLiteral("打开文件"));
    EXPECT_TRUE(open->enabled());
    // The picture is given for the unchecked state and 0 for the checked one, which is why
    // checking the entry takes its icon away.
    EXPECT_TRUE(api.setmenuitembitmaps(sub, 2, gdi::MF_BYPOSITION, pic, 0));
    EXPECT_FALSE(quit->action()->icon().isNull());
    quit->setChecked(true);
    EXPECT_TRUE(quit->action()->icon().isNull()) << "no picture for the checked state";

    // Popped up at a screen point, the chosen entry runs.
    us_point at{30, 40};
    api.clienttoscreen(hwnd, at);
    // The choice must be arranged before the menu is popped up, because trackpopupmenu returns
    // only after the entry has been picked and run.
    rt::testing::pickNextPopupItem(QStringLiteral("m_quit"));
    EXPECT_EQ(api.trackpopupmenu(sub, 0, at.x, at.y, 0, hwnd, nullptr), 1);
    EXPECT_EQ(quits, 1);
    ASSERT_FALSE(rt::testing::shownPopups().empty());
    // The screen point is recorded relative to the window and in units, so it leads back to the 30
    // pixels set above.
    EXPECT_EQ(rt::testing::shownPopups().back().x, rt::pixelsToUnits(30, rt::Axis::X));
    // The leaf has no drop-down, so the handle passed is 0 and the call returns 0.
    EXPECT_EQ(api.trackpopupmenu(api.getsubmenu(sub, 0), 0, 0, 0, 0, hwnd, nullptr), 0);
    api.deleteobject(pic);
}

// Checks the calls that fill a text and a size, both when there is room and when there is not,
// then the counting of loaded libraries.
TEST_F(GdiCalls, TheProcesssNameFolderAndLibraries)
{
    const QString host = QSysInfo::machineHostName();
    QString name(255, QLatin1Char(' '));
    // Goes in as the room available and comes back as the name's length in bytes, without the
    // closing zero.
    std::uint32_t size = 255;
    EXPECT_EQ(api.getcomputername(name, size), 1u);
    EXPECT_EQ(name, host);
    EXPECT_EQ(size, std::uint32_t(host.toUtf8().size()));
    QString small = QStringLiteral("x");
    // Too little room: the call fails, the text stays as it was, and the size becomes the length
    // plus one for the closing zero. A name of 6 bytes would ask for 7.
    size = 1;
    EXPECT_EQ(api.getcomputername(small, size), 0u);
    EXPECT_EQ(small, QStringLiteral("x"));
    EXPECT_EQ(size, std::uint32_t(host.toUtf8().size() + 1)) << "the room it needs";

    // The current folder belongs to the whole process, so it is remembered here and put back below
    // for the tests that follow.
    const QString before = QDir::currentPath();
    // The path is given with a backslash on purpose; the service has to accept it.
    EXPECT_EQ(api.setcurrentdirectory(dir.path() + QStringLiteral("\\bitmaps")), 1u);
    QString here;
    const std::uint32_t n = api.getcurrentdirectory(260, here);
    // Compared in canonical form, since the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(here, QDir(dir.filePath(QStringLiteral("bitmaps"))).canonicalPath());
    EXPECT_EQ(n, std::uint32_t(here.toUtf8().size()));
    QString tiny = QStringLiteral("old");
    // When the text does not fit, the result is the room needed, closing zero included, and the
    // text is not touched.
    EXPECT_EQ(api.getcurrentdirectory(3, tiny), n + 1);
    EXPECT_EQ(tiny, QStringLiteral("old"));
    // A folder that does not exist is refused, and the current one stays in force.
    EXPECT_EQ(api.setcurrentdirectory(dir.filePath(QStringLiteral("nowhere"))), 0u);
    EXPECT_EQ(QDir::currentPath(), here);
    QDir::setCurrent(before);

    const gdi::Handle m = api.loadlibrary(QStringLiteral("libm.so.6"));
    ASSERT_NE(m, 0u);
    // Loading again gives the same handle and counts one more use. Two loads therefore allow two
    // successful frees, and the third returns 0.
    EXPECT_EQ(api.loadlibrary(QStringLiteral("libm.so.6")), m);
    EXPECT_EQ(api.freelibrary(m), 1u);
    EXPECT_EQ(api.freelibrary(m), 1u);
    EXPECT_EQ(api.freelibrary(m), 0u);
    EXPECT_EQ(api.loadlibrary(QStringLiteral("powerprn.dll")), 0u);
    EXPECT_EQ(api.loadlibrary(QString()), 0u);
}

} // namespace
