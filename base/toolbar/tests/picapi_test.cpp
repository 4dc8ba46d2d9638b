// The drawing service: its bitmap cache, the picture window it registers
// with, the fallback to bitmap files, and the arrows.
#include "toolbar_fixture.h"

#include "base/toolbar/n_picapi.h"
#include "base/toolbar/picture_renderer.h"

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
        total = 0;
    }
    void wf_count(int add) override
    {
        total += add;
        if (total == 0)
            open_ = false;
    }
    gdi::Handle wf_load(const QString& name, std::uint32_t& lw, std::uint32_t& lh) override
    {
        lw = lh = 0;
        ++loads;
        if (!renders)
            return 0;
        lw = 5;
        lh = 4;
        return gdi::createBitmapFromImage(QImage(5, 4, QImage::Format_RGB32));
    }
    bool open_ = false;
    bool renders = true;
    int opened = 0, total = 0, loads = 0;
};

class PicApi : public ToolbarTest {
protected:
    void TearDown() override
    {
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
    EXPECT_EQ(api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w2, h2), first);
    EXPECT_EQ(w2, 16u);
    ASSERT_EQ(api.cacheSize(), 1);
    EXPECT_EQ(api.cacheEntry(1)->count, 2);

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
    const gdi::Handle a = api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w, h);
    const gdi::Handle b = api.of_loadresource(QStringLiteral("BITMAPS\\SQ.BMP"), w, h);
    const gdi::Handle c = api.of_loadresource(QStringLiteral("bitmaps\\sq.bmp "), w, h);
    ASSERT_NE(a, 0u);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(api.cacheSize(), 3);
    const gdi::Handle elsewhere = other.of_loadresource(QStringLiteral("bitmaps\\sq.bmp"), w, h);
    EXPECT_NE(elsewhere, a);

    // Releasing the middle one keeps the others, in their order.
    EXPECT_TRUE(api.of_freeresource(b));
    ASSERT_EQ(api.cacheSize(), 2);
    EXPECT_EQ(api.cacheEntry(1)->hbitmap, a);
    EXPECT_EQ(api.cacheEntry(2)->hbitmap, c);
    std::uint32_t w3 = 0, h3 = 0;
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
    EXPECT_FALSE(api.of_freeresource(mine));
    EXPECT_FALSE(gdi::isValid(mine));
    EXPECT_FALSE(api.of_freeresource(0));

    std::uint32_t w = 77, h = 88;
    EXPECT_EQ(api.of_loadresource(QString(), w, h), 0u);
    EXPECT_EQ(api.of_loadresource(QStringLiteral("   "), w, h), 0u);
    EXPECT_EQ(api.of_loadresource(QStringLiteral("bitmaps\\none.bmp"), w, h), 0u);
    EXPECT_EQ(w, 77u);
    EXPECT_EQ(h, 88u);
    EXPECT_EQ(api.cacheSize(), 0);
}

TEST_F(PicApi, PictureWindowIsOpenedOnceAndCountsItsUsers)
{
    FakeWindow window;
    base::setPictureRenderer(&window);
    n_picapi a, b;
    a.of_registerresource(true);
    b.of_registerresource(true);
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.total, 2);
    a.of_registerresource(false);
    EXPECT_TRUE(window.isOpen());
    b.of_registerresource(false);
    EXPECT_FALSE(window.isOpen()) << "closed with its last user";
    b.of_registerresource(false);
    EXPECT_EQ(window.total, 0) << "a closed window is not counted down";
    a.of_registerresource(true);
    EXPECT_EQ(window.opened, 2);

    // While it is open it renders the names.
    std::uint32_t w = 0, h = 0;
    const gdi::Handle bmp = a.of_loadbitmap(QStringLiteral("anything"), w, h);
    EXPECT_NE(bmp, 0u);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 4u);
    gdi::DeleteObject(bmp);
}

TEST_F(PicApi, WithoutARenderingTheNameIsReadAsABitmapFile)
{
    FakeWindow window;
    window.renders = false;
    base::setPictureRenderer(&window);
    n_picapi api;
    api.of_registerresource(true);
    QImage(9, 7, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("plain.bmp")), "BMP");
    QImage(9, 7, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("plain.png")), "PNG");

    std::uint32_t w = 1, h = 1;
    const gdi::Handle bmp = api.of_loadbitmap(dir.filePath(QStringLiteral("plain.bmp")), w, h);
    ASSERT_NE(bmp, 0u);
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(w, 9u);
    EXPECT_EQ(h, 7u);
    gdi::DeleteObject(bmp);

    w = 1;
    h = 1;
    EXPECT_EQ(api.of_loadbitmap(dir.filePath(QStringLiteral("plain.png")), w, h), 0u) << "bitmap files only";
    EXPECT_EQ(w, 0u) << "the window set the size to 0 when it was asked";
}

TEST_F(PicApi, BuiltInRendererFindsFilesBundledAndStockPictures)
{
    base::BuiltinPictureRenderer r;
    std::uint32_t w = 9, h = 9;
    EXPECT_EQ(r.wf_load(QString(), w, h), 0u);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(r.wf_load(QStringLiteral("  "), w, h), 0u);
    EXPECT_EQ(r.wf_load(QStringLiteral("bitmaps\\nowhere.bmp"), w, h), 0u);

    // Beside the program first, blanks around the name ignored.
    gdi::Handle bmp = r.wf_load(QStringLiteral("  bitmaps\\sq.bmp  "), w, h);
    ASSERT_NE(bmp, 0u);
    EXPECT_EQ(gdi::bitmapImage(bmp).pixel(7, 7) | 0xFF000000u, kBlack);
    gdi::DeleteObject(bmp);

    // Then the toolbar's own pictures, whatever the extension.
    for (const char* name : {"bitmaps\\top-find.bmp", "bitmaps\\top-exit.gif", "bitmaps\\diag.bmp",
                             "pics\\top-print.bmp"}) {
        bmp = r.wf_load(QString::fromLatin1(name), w, h);
        EXPECT_NE(bmp, 0u) << name;
        EXPECT_EQ(w, 16u) << name;
        gdi::DeleteObject(bmp);
    }
    bmp = r.wf_load(QStringLiteral("bitmaps\\top-bg.gif"), w, h);
    EXPECT_NE(bmp, 0u);
    EXPECT_GE(h, 40u) << "the background covers a toolbar's height";
    gdi::DeleteObject(bmp);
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
    const auto clear = [&] {
        const base::us_rect all{0, 0, 20, 20};
        gdi::FillRect(dc, all, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
    };
    const auto at = [&](int x, int y) { return gdi::GetPixel(dc, x, y); };
    const gdi::ColorRef face = gdi::GetSysColor(gdi::COLOR_BTNFACE), shadow = gdi::GetSysColor(gdi::COLOR_BTNSHADOW),
                        light = gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT), red = gdi::rgb(255, 0, 0);

    clear();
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
    api.of_drawarrow(dc, 2, 2, long(red), false);
    EXPECT_EQ(at(2, 2), shadow);
    EXPECT_EQ(at(4, 4), shadow);
    EXPECT_EQ(at(6, 3), light);
    EXPECT_EQ(at(7, 3), light);
    EXPECT_EQ(at(5, 4), light);
    EXPECT_EQ(at(5, 5), light);
    EXPECT_EQ(at(8, 3), face);

    clear();
    api.of_drawlarrow(dc, 2, 2, long(red), true);
    for (int y = 2; y <= 7; ++y)
        EXPECT_EQ(at(2, y), red) << y;
    EXPECT_EQ(at(2, 8), face);
    EXPECT_EQ(at(3, 3), red);
    EXPECT_EQ(at(4, 4), red);
    EXPECT_EQ(at(4, 6), face);

    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(bmp);
}

} // namespace
