// The drawing service: its bitmap cache, the picture window it registers
// with, the fallback to bitmap files, and the arrows.
#include "toolbar_fixture.h"

#include "base/toolbar/n_picapi.h"
#include "base/toolbar/picture_renderer.h"

#include <iterator>
#include <type_traits>

using namespace tbtest;
namespace gdi = base::gdi;
using base::n_picapi;

namespace {

// A picture window that the test sees into.
class FakeWindow : public base::PictureRenderer {
public:
    bool isOpen() const override { return open_; }
    void open() override
    {
        open_ = true;
        ++opened;
        // A reopened window starts counting from zero, whatever the count was before.
        total = 0;
    }
    // The window closes itself when the sum of its users returns to 0; nothing else in this class
    // closes it.
    void wf_count(int add) override
    {
        total += add;
        if (total == 0)
            open_ = false;
    }
    gdi::Handle wf_load(const QString& name, std::uint32_t& lw, std::uint32_t& lh) override
    {
        // The sizes are cleared before the outcome is known, so a load that renders nothing still
        // changes the caller's variables. The bitmap file test relies on this when it expects a
        // width of 0.
        lw = lh = 0;
        ++loads;
        if (!renders)
            return 0;
        lw = 5;
        // Width and height differ, so a caller that swaps them is noticed. The name is ignored: a
        // result of 5 by 4 can only have come from this window.
        lh = 4;
        return gdi::createBitmapFromImage(QImage(5, 4, QImage::Format_RGB32));
    }
    bool open_ = false;
    // Set to false, it makes wf_load return 0 while the call is still counted in loads.
    bool renders = true;
    // opened and loads only ever grow, whereas total follows the present number of users.
    int opened = 0, total = 0, loads = 0;
};

// Adds to the toolbar fixture the one thing these tests change globally, the registered picture
// window.
class PicApi : public ToolbarTest {
protected:
    void TearDown() override
    {
        // The tests register windows that are locals of their own bodies, and those are gone by
        // now. The pointer is cleared before the base class tears down, so neither that step nor a
        // later test finds it.
        base::setPictureRenderer(nullptr);
        ToolbarTest::TearDown();
    }
};

TEST_F(PicApi, SameNameTwiceIsOnePictureWithTwoUsesFreedWithItsLast)
{
    n_picapi api;
    std::uint32_t w = 0, h = 0;
    const gdi::Handle first = api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w, h);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(w, 16u);
    EXPECT_EQ(h, 16u);
    std::uint32_t w2 = 0, h2 = 0;
    // The second load returns the same handle and also fills in the size, so a cache hit looks to
    // the caller just like a first load.
    EXPECT_EQ(api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w2, h2), first);
    EXPECT_EQ(w2, 16u);
    // ASSERT and not EXPECT, because the next line follows the pointer to the first entry. Entries
    // are numbered from 1.
    ASSERT_EQ(api.cacheSize(), 1);
    EXPECT_EQ(api.cacheEntry(1)->count, 2);

    // True means the handle was found in the cache. The count goes from 2 to 1 here and the bitmap
    // lives on; the second release takes it to 0, which deletes the bitmap and removes the entry.
    EXPECT_TRUE(api.of_freeresource(first));
    EXPECT_TRUE(gdi::isValid(first)) << "one use is left";
    EXPECT_EQ(api.cacheEntry(1)->count, 1);
    EXPECT_TRUE(api.of_freeresource(first));
    EXPECT_FALSE(gdi::isValid(first)) << "deleted with its last use";
    EXPECT_EQ(api.cacheSize(), 0);
}

TEST_F(PicApi, NamesAreKeysExactlyAndEachServiceHasItsOwnCache)
{
    n_picapi api, other;
    std::uint32_t w = 0, h = 0;
    // The three names differ only in case or in a trailing blank. The cache compares them as
    // given, so each gets its own entry and its own bitmap, and each handle has to be released
    // separately.
    const gdi::Handle a = api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w, h);
    const gdi::Handle b = api.of_loadresource(QStringLiteral("BITMAPS\\SQ.BMP"), w, h);
    const gdi::Handle c = api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp "), w, h);
    ASSERT_NE(a, 0u);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(api.cacheSize(), 3);
    // The name is already cached in api, but other does not look there: it loads a bitmap of its
    // own, which has to be released through other.
    const gdi::Handle elsewhere = other.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w, h);
    EXPECT_NE(elsewhere, a);

    // Releasing the middle one keeps the others, in their order.
    EXPECT_TRUE(api.of_freeresource(b));
    // Removing entry 2 closes the gap, so c moves from position 3 to 2. A position is therefore
    // good only until the next release, while a handle stays good until its last one.
    ASSERT_EQ(api.cacheSize(), 2);
    EXPECT_EQ(api.cacheEntry(1)->hbitmap, a);
    EXPECT_EQ(api.cacheEntry(2)->hbitmap, c);
    std::uint32_t w3 = 0, h3 = 0;
    // Finding c by name after the move shows that names and handles still belong together. This
    // load is a second use of c, which is why c is released twice below.
    EXPECT_EQ(api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp "), w3, h3), c);

    api.of_freeresource(a);
    api.of_freeresource(c);
    api.of_freeresource(c);
    other.of_freeresource(elsewhere);
    EXPECT_EQ(api.cacheSize(), 0);
}

TEST_F(PicApi, ReleasingAForeignHandleDeletesItAndBlankNamesLoadNothing)
{
    n_picapi api;
    const gdi::Handle mine = gdi::CreateBitmap(4, 4, 1, 1, nullptr);
    // False says that the handle was not in the cache, not that nothing happened: the bitmap is
    // deleted all the same. A caller must not use a handle after passing it here, whatever the
    // result.
    EXPECT_FALSE(api.of_freeresource(mine));
    EXPECT_FALSE(gdi::isValid(mine));
    EXPECT_FALSE(api.of_freeresource(0));

    // Values that no load would give, to show that of_loadresource leaves the caller's sizes alone
    // when it fails. of_loadbitmap differs: there the sizes can come back as 0.
    std::uint32_t w = 77, h = 88;
    EXPECT_EQ(api.of_loadresource(QString(), w, h), 0u);
    EXPECT_EQ(api.of_loadresource(QStringLiteral("   "), w, h), 0u);
    EXPECT_EQ(api.of_loadresource(QStringLiteral("bitmaps\\none.bmp"), w, h), 0u);
    EXPECT_EQ(w, 77u);
    EXPECT_EQ(h, 88u);
    // Failed loads leave no entry behind.
    EXPECT_EQ(api.cacheSize(), 0);
}

TEST_F(PicApi, PictureWindowIsOpenedOnceAndCountsItsUsers)
{
    // Declared before the services, so it is destroyed after them and outlives each user that
    // holds it open.
    FakeWindow window;
    base::setPictureRenderer(&window);
    n_picapi a, b;
    // The first registration opens the window and counts one user; the second finds it open and
    // only counts, hence one opening and a total of 2.
    a.of_registerresource(true);
    b.of_registerresource(true);
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.total, 2);
    a.of_registerresource(false);
    EXPECT_TRUE(window.isOpen());
    b.of_registerresource(false);
    EXPECT_FALSE(window.isOpen()) << "closed with its last user";
    // One release too many. The window is already closed, so the service must not pass on the -1;
    // if it did, the total would be -1 instead of 0.
    b.of_registerresource(false);
    EXPECT_EQ(window.total, 0) << "a closed window is not counted down";
    // The window can be used again after closing: a new first user opens it a second time.
    a.of_registerresource(true);
    EXPECT_EQ(window.opened, 2);

    // While it is open it renders the names.
    std::uint32_t w = 0, h = 0;
    // No file has this name, so a bitmap of 5 by 4 shows that the open window was asked.
    const gdi::Handle bmp = a.of_loadbitmap(QStringLiteral("anything"), w, h);
    EXPECT_NE(bmp, 0u);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 4u);
    // The test deletes this bitmap itself, since of_loadbitmap is called directly here and not
    // through the counted of_loadresource.
    gdi::DeleteObject(bmp);
}

TEST_F(PicApi, WithoutARenderingTheNameIsReadAsABitmapFile)
{
    FakeWindow window;
    // The window is open but renders nothing, which is the case that leads on to the file.
    window.renders = false;
    base::setPictureRenderer(&window);
    n_picapi api;
    api.of_registerresource(true);
    // Both files really exist and hold pictures of the same size, so when the PNG fails below, it
    // is because of its format and not because it is missing.
    QImage(9, 7, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("plain.bmp")), "BMP");
    QImage(9, 7, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("plain.png")), "PNG");

    std::uint32_t w = 1, h = 1;
    const gdi::Handle bmp = api.of_loadbitmap(dir.filePath(QStringLiteral("plain.bmp")), w, h);
    ASSERT_NE(bmp, 0u);
    // The window is asked first, and only once, before the file is read. It set the sizes to 0,
    // and the file then supplied 9 and 7.
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(w, 9u);
    EXPECT_EQ(h, 7u);
    gdi::DeleteObject(bmp);

    // Set back to 1, so that the 0 found afterwards must come from this call and not from the one
    // before.
    w = 1;
    h = 1;
    EXPECT_EQ(api.of_loadbitmap(dir.filePath(QStringLiteral("plain.png")), w, h), 0u) << "bitmap files only";
    EXPECT_EQ(w, 0u) << "the window set the size to 0 when it was asked";
}

TEST_F(PicApi, BuiltInRendererFindsFilesBundledAndStockPictures)
{
    // Used directly, without being registered or opened: wf_load does not depend on either.
    base::BuiltinPictureRenderer r;
    std::uint32_t w = 9, h = 9;
    // Even an empty name clears the sizes, here from 9 to 0, just as the fake window does.
    EXPECT_EQ(r.wf_load(QString(), w, h), 0u);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(r.wf_load(QStringLiteral("  "), w, h), 0u);
    EXPECT_EQ(r.wf_load(QStringLiteral("bitmaps\\nowhere.bmp"), w, h), 0u);

    // Beside the program first, blanks around the name ignored.
    gdi::Handle bmp = r.wf_load(QStringLiteral("  bitmaps\\sq.bmp  "), w, h);
    ASSERT_NE(bmp, 0u);
    // The top byte of the pixel is forced to full so that only the colour is compared; the
    // fixture's kBlack has to carry a full alpha as well.
    EXPECT_EQ(gdi::bitmapImage(bmp).pixel(7, 7) | 0xFF000000u, kBlack);
    gdi::DeleteObject(bmp);

    // Then the toolbar's own pictures, whatever the extension.
    for (const char* name : {"bitmaps\\top-find.bmp", "bitmaps\\top-exit.gif", "bitmaps\\diag.bmp",
                             "pics\\top-print.bmp"}) {
        // The names vary in folder and extension, yet each must give a picture 16 pixels wide. The
        // name is added to the messages because a failure inside the loop would not say which one
        // it was.
        bmp = r.wf_load(QString::fromLatin1(name), w, h);
        EXPECT_NE(bmp, 0u) << name;
        EXPECT_EQ(w, 16u) << name;
        gdi::DeleteObject(bmp);
    }
    bmp = r.wf_load(QStringLiteral("bitmaps\\top-bg.gif"), w, h);
    EXPECT_NE(bmp, 0u);
    EXPECT_GE(h, 40u) << "the background covers a toolbar's height";
    gdi::DeleteObject(bmp);
    // Stock pictures are asked for by a name with an exclamation mark and no path. The mark alone
    // is not enough, as the unknown name below gives 0.
    bmp = r.wf_load(QStringLiteral("Save!"), w, h);
    EXPECT_NE(bmp, 0u);
    gdi::DeleteObject(bmp);
    EXPECT_EQ(r.wf_load(QStringLiteral("Nothing!"), w, h), 0u);
}

TEST_F(PicApi, ArrowsAreDrawnPixelForPixelAndGreyedWhenDisabled)
{
    n_picapi api;
    const gdi::Handle bmp = gdi::CreateBitmap(20, 20, 1, 32, nullptr);
    const gdi::Handle dc = gdi::CreateCompatibleDC(0);
    const gdi::Handle old = gdi::SelectObject(dc, bmp);
    // Each drawing starts on a plain face-coloured ground, so a pixel that still has this colour
    // was not touched, and nothing is left from the drawing before.
    const auto clear = [&] {
        const base::us_rect all{0, 0, 20, 20};
        gdi::FillRect(dc, all, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
    };
    const auto at = [&](int x, int y) { return gdi::GetPixel(dc, x, y); };
    const gdi::ColorRef face = gdi::GetSysColor(gdi::COLOR_BTNFACE), shadow = gdi::GetSysColor(gdi::COLOR_BTNSHADOW),
                        light = gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT), red = gdi::rgb(255, 0, 0);

    clear();
    // With its corner at (2, 2) the arrow points down: row 2 covers x = 2 to 6, row 3 covers 3 to
    // 5, and row 4 only x = 4. The pixels just outside, such as (7, 2) and (2, 3), must stay
    // untouched.
    api.of_drawarrow(dc, 2, 2, long(red), true);
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(at(x, 2), red) << x;
    EXPECT_EQ(at(7, 2), face);
    EXPECT_EQ(at(3, 3), red);
    EXPECT_EQ(at(5, 3), red);
    EXPECT_EQ(at(2, 3), face);
    EXPECT_EQ(at(4, 4), red);
    EXPECT_EQ(at(3, 4), face);

    clear();
    // Disabled, the given red is not used. The shape appears in the highlight colour one pixel to
    // the right and down, with the shadow-coloured one over it at the normal place. In row 3 the
    // highlight spans x = 3 to 7 and the shadow 3 to 5, which leaves 6 and 7 light. At (4, 4) both
    // meet and the shadow wins, so the drawing order matters.
    api.of_drawarrow(dc, 2, 2, long(red), false);
    EXPECT_EQ(at(2, 2), shadow);
    EXPECT_EQ(at(4, 4), shadow);
    EXPECT_EQ(at(6, 3), light);
    EXPECT_EQ(at(7, 3), light);
    EXPECT_EQ(at(5, 4), light);
    EXPECT_EQ(at(5, 5), light);
    EXPECT_EQ(at(8, 3), face);

    clear();
    // This one points right: its longest side is the column x = 2, from y = 2 to 7, and the
    // columns get shorter towards the tip. At x = 4 the pixel at y = 4 is painted but the one at y
    // = 6 no longer is.
    api.of_drawlarrow(dc, 2, 2, long(red), true);
    for (int y = 2; y <= 7; ++y)
        EXPECT_EQ(at(2, y), red) << y;
    EXPECT_EQ(at(2, 8), face);
    EXPECT_EQ(at(3, 3), red);
    EXPECT_EQ(at(4, 4), red);
    EXPECT_EQ(at(4, 6), face);

    // The bitmap must leave the DC before it can be deleted.
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(bmp);
}

// Every named constant of the service, with the value the drawing calls give
// the name: the toolbar and its items read them from their own service.
TEST_F(PicApi, NamedConstantsCarryTheirValues)
{
    // One row of the table. Both values are long, so the 16-bit constants are widened and a single
    // comparison serves for all rows.
    struct Named {
        const char* name;
        long value;
        long expected;
    };
    // Several values are unions of others and must change together with them: edge_raised is 0x1 |
    // 0x4 = 0x5, bf_topright is 0x2 | 0x4 = 0x6, and bf_diagonal_endtopright adds 0x10 to that for
    // 0x16. dt_top and dt_left are both 0, so they cannot be found by testing a bit; they are what
    // holds when no other alignment is given.
    const Named table[] = {
        {"us_bitmap_size", n_picapi::us_bitmap_size, 28},
        {"tpm_leftbutton", n_picapi::tpm_leftbutton, 0x0},
        {"tpm_rightbutton", n_picapi::tpm_rightbutton, 0x2},
        {"tpm_leftalign", n_picapi::tpm_leftalign, 0x0},
        {"tpm_centeralign", n_picapi::tpm_centeralign, 0x4},
        {"tpm_rightalign", n_picapi::tpm_rightalign, 0x8},
        {"bdr_raisedouter", n_picapi::bdr_raisedouter, 0x1},
        {"bdr_sunkenouter", n_picapi::bdr_sunkenouter, 0x2},
        {"bdr_raisedinner", n_picapi::bdr_raisedinner, 0x4},
        {"bdr_sunkeninner", n_picapi::bdr_sunkeninner, 0x8},
        {"bdr_outer", n_picapi::bdr_outer, 0x3},
        {"bdr_inner", n_picapi::bdr_inner, 0xC},
        {"edge_raised", n_picapi::edge_raised, 0x5},
        {"edge_sunken", n_picapi::edge_sunken, 0xA},
        {"edge_etched", n_picapi::edge_etched, 0x6},
        {"edge_bump", n_picapi::edge_bump, 0x9},
        {"bf_left", n_picapi::bf_left, 0x1},
        {"bf_top", n_picapi::bf_top, 0x2},
        {"bf_right", n_picapi::bf_right, 0x4},
        {"bf_bottom", n_picapi::bf_bottom, 0x8},
        {"bf_topleft", n_picapi::bf_topleft, 0x3},
        {"bf_topright", n_picapi::bf_topright, 0x6},
        {"bf_bottomleft", n_picapi::bf_bottomleft, 0x9},
        {"bf_bottomright", n_picapi::bf_bottomright, 0xC},
        {"bf_rect", n_picapi::bf_rect, 0xF},
        {"bf_diagonal", n_picapi::bf_diagonal, 0x10},
        {"bf_diagonal_endtopright", n_picapi::bf_diagonal_endtopright, 0x16},
        {"bf_diagonal_endtopleft", n_picapi::bf_diagonal_endtopleft, 0x13},
        {"bf_diagonal_endbottomleft", n_picapi::bf_diagonal_endbottomleft, 0x19},
        {"bf_diagonal_endbottomright", n_picapi::bf_diagonal_endbottomright, 0x1C},
        {"bf_middle", n_picapi::bf_middle, 0x800},
        {"bf_soft", n_picapi::bf_soft, 0x1000},
        {"bf_adjust", n_picapi::bf_adjust, 0x2000},
        {"bf_flat", n_picapi::bf_flat, 0x4000},
        {"bf_mono", n_picapi::bf_mono, 0x8000},
        {"color_scrollbar", n_picapi::color_scrollbar, 0},
        {"color_background", n_picapi::color_background, 1},
        {"color_activecaption", n_picapi::color_activecaption, 2},
        {"color_inactivecaption", n_picapi::color_inactivecaption, 3},
        {"color_menu", n_picapi::color_menu, 4},
        {"color_window", n_picapi::color_window, 5},
        {"color_windowframe", n_picapi::color_windowframe, 6},
        {"color_menutext", n_picapi::color_menutext, 7},
        {"color_windowtext", n_picapi::color_windowtext, 8},
        {"color_captiontext", n_picapi::color_captiontext, 9},
        {"color_activeborder", n_picapi::color_activeborder, 10},
        {"color_inactiveborder", n_picapi::color_inactiveborder, 11},
        {"color_appworkspace", n_picapi::color_appworkspace, 12},
        {"color_highlight", n_picapi::color_highlight, 13},
        {"color_highlighttext", n_picapi::color_highlighttext, 14},
        {"color_btnface", n_picapi::color_btnface, 15},
        {"color_btnshadow", n_picapi::color_btnshadow, 16},
        {"color_graytext", n_picapi::color_graytext, 17},
        {"color_btntext", n_picapi::color_btntext, 18},
        {"color_inactivecaptiontext", n_picapi::color_inactivecaptiontext, 19},
        {"color_btnhighlight", n_picapi::color_btnhighlight, 20},
        {"dst_bitmap", n_picapi::dst_bitmap, 0x4},
        {"dss_disabled", n_picapi::dss_disabled, 0x20},
        {"logpixelsx", n_picapi::logpixelsx, 88},
        {"logpixelsy", n_picapi::logpixelsy, 90},
        {"transparent", n_picapi::transparent, 1},
        {"srccopy", n_picapi::srccopy, 0x00CC0020},
        {"notsrccopy", n_picapi::notsrccopy, 0x00330008},
        {"srcand", n_picapi::srcand, 0x008800C6},
        {"srcpaint", n_picapi::srcpaint, 0x00EE0086},
        {"dstinvert", n_picapi::dstinvert, 0x00550009},
        {"system_font", n_picapi::system_font, 13},
        {"image_bitmap", n_picapi::image_bitmap, 0},
        {"image_icon", n_picapi::image_icon, 1},
        {"image_cursor", n_picapi::image_cursor, 2},
        {"lr_defaultcolor", n_picapi::lr_defaultcolor, 0x0},
        {"lr_monochrome", n_picapi::lr_monochrome, 0x1},
        {"lr_color", n_picapi::lr_color, 0x2},
        {"lr_copyreturnorg", n_picapi::lr_copyreturnorg, 0x4},
        {"lr_copydeleteorg", n_picapi::lr_copydeleteorg, 0x8},
        {"lr_loadfromfile", n_picapi::lr_loadfromfile, 0x10},
        {"lr_loadtransparent", n_picapi::lr_loadtransparent, 0x20},
        {"lr_defaultsize", n_picapi::lr_defaultsize, 0x40},
        {"lr_vgacolor", n_picapi::lr_vgacolor, 0x80},
        {"lr_loadmap3dcolors", n_picapi::lr_loadmap3dcolors, 0x1000},
        {"lr_createdibsection", n_picapi::lr_createdibsection, 0x2000},
        {"lr_copyfromresource", n_picapi::lr_copyfromresource, 0x4000},
        {"lr_shared", n_picapi::lr_shared, 0x8000},
        {"dt_top", n_picapi::dt_top, 0x0},
        {"dt_left", n_picapi::dt_left, 0x0},
        {"dt_center", n_picapi::dt_center, 0x1},
        {"dt_right", n_picapi::dt_right, 0x2},
        {"dt_vcenter", n_picapi::dt_vcenter, 0x4},
        {"dt_bottom", n_picapi::dt_bottom, 0x8},
        {"dt_wordbreak", n_picapi::dt_wordbreak, 0x10},
        {"dt_singleline", n_picapi::dt_singleline, 0x20},
        {"dt_expandtabs", n_picapi::dt_expandtabs, 0x40},
        {"dt_tabstop", n_picapi::dt_tabstop, 0x80},
        {"dt_noclip", n_picapi::dt_noclip, 0x100},
        {"dt_externalleading", n_picapi::dt_externalleading, 0x200},
        {"dt_calcrect", n_picapi::dt_calcrect, 0x400},
        {"dt_noprefix", n_picapi::dt_noprefix, 0x800},
        {"dt_internal", n_picapi::dt_internal, 0x1000},
        {"ansi_charset", n_picapi::ansi_charset, 0},
        {"default_charset", n_picapi::default_charset, 1},
        {"symbol_charset", n_picapi::symbol_charset, 2},
        {"shiftjis_charset", n_picapi::shiftjis_charset, 128},
        {"hangeul_charset", n_picapi::hangeul_charset, 129},
        {"gb2312_charset", n_picapi::gb2312_charset, 134},
        {"chinesebig5_charset", n_picapi::chinesebig5_charset, 136},
        {"oem_charset", n_picapi::oem_charset, 255},
        {"sm_cxmenucheck", n_picapi::sm_cxmenucheck, 71},
        {"sm_cymenucheck", n_picapi::sm_cymenucheck, 72},
        {"mf_bitmap", n_picapi::mf_bitmap, 0x4},
        {"mf_byposition", n_picapi::mf_byposition, 0x400},
    };
    // Guards against a row lost by accident. A constant added to the table needs this number
    // raised too.
    EXPECT_EQ(std::size(table), 110u);
    // EXPECT lets the loop go on after a mismatch, so one run names each constant that is wrong.
    for (const Named& c : table)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // The last four are integers (16 bits), the others longs.
    static_assert(std::is_same_v<decltype(n_picapi::mf_byposition), const std::int16_t>);
    // The table cannot show a changed type, because it turns each value into a long. The types are
    // therefore checked on the members themselves, at compile time; const belongs to the type that
    // decltype gives.
    static_assert(std::is_same_v<decltype(n_picapi::sm_cxmenucheck), const std::int16_t>);
    static_assert(std::is_same_v<decltype(n_picapi::oem_charset), const long>);
}

} // namespace
