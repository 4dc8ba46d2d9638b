/*
 * Draws the small toolbar arrows and keeps loaded pictures in a reference-counted cache, so
 * buttons that name the same file share one bitmap. A load looks in the cache first, then asks the
 * picture renderer if that is open, and last reads the file. Each successful of_loadresource needs
 * one of_freeresource, which deletes the bitmap when the last reference goes. il_max has to stay
 * equal to the number of entries in ius_bmp, as the loops run by it.
 */
#include "base/toolbar/n_picapi.h"

#include "base/toolbar/picture_renderer.h"

namespace base {

namespace {
// Rows are x1, y1, x2, y2 offsets from the arrow's origin. A line leaves out its end point, so the
// rows paint 5, 3 and 1 pixels: a triangle pointing down, 5 wide and 3 high.
constexpr int kSmallBody[3][4] = {{0, 0, 5, 0}, {1, 1, 4, 1}, {2, 2, 3, 2}};
constexpr int kSmallLight[3][4] = {{4, 1, 6, 1}, {3, 2, 5, 2}, {3, 3, 4, 3}};
// The same scheme with vertical lines of 6, 4 and 2 pixels gives a triangle pointing right.
constexpr int kLargeBody[3][4] = {{0, 0, 0, 6}, {1, 1, 1, 5}, {2, 2, 2, 4}};
constexpr int kLargeLight[3][4] = {{4, 1, 1, 6}, {3, 2, 2, 5}, {3, 3, 3, 4}};
} // namespace

long n_picapi::drawSegments(Handle dc, const int (*body)[4], const int (*light)[4], long lx, long ly, long acolor,
                            bool isenabled)
{
    const auto pass = [&](const int (*seg)[4], gdi::ColorRef color) {
        const Handle pen = createpen(gdi::PS_SOLID, 1, color);
        const Handle old = selectobject(dc, pen);
        us_point unused;
        for (int i = 0; i < 3; ++i) {
            movetoex(dc, int(lx + seg[i][0]), int(ly + seg[i][1]), &unused);
            lineto(dc, int(lx + seg[i][2]), int(ly + seg[i][3]));
        }
        // The pen must be out of the DC before it can be deleted.
        selectobject(dc, old);
        deleteobject(pen);
    };
    // A disabled arrow ignores acolor: it gets a shadow body and then highlight lines along its
    // edge.
    pass(body, isenabled ? gdi::ColorRef(acolor) : getsyscolor(color_btnshadow));
    if (!isenabled)
        pass(light, getsyscolor(color_btnhighlight));
    return 0;
}

long n_picapi::of_drawarrow(Handle dc, long lx, long ly, long acolor, bool isenabled)
{
    return drawSegments(dc, kSmallBody, kSmallLight, lx, ly, acolor, isenabled);
}

long n_picapi::of_drawlarrow(Handle dc, long lx, long ly, long acolor, bool isenabled)
{
    return drawSegments(dc, kLargeBody, kLargeLight, lx, ly, acolor, isenabled);
}

bool n_picapi::of_freeresource(Handle ahandle)
{
    if (ahandle == 0)
        return false;
    for (long i = 0; i < il_max; ++i) {
        // The handle may be an entry's picture, mask or grey version. Each has its own count, and
        // the entry goes only when all three are zero.
        ust_resource& e = ius_bmp[std::size_t(i)];
        bool found = true;
        if (e.hbitmap == ahandle) {
            if (--e.count == 0) {
                deleteobject(ahandle);
                e.hbitmap = 0;
            }
        } else if (e.hmask == ahandle) {
            if (--e.maskcount == 0) {
                deleteobject(ahandle);
                e.hmask = 0;
            }
        } else if (e.hgray == ahandle) {
            if (--e.graycount == 0) {
                deleteobject(ahandle);
                e.hgray = 0;
            }
        } else {
            found = false;
        }
        if (!found)
            continue;
        if (e.count == 0 && e.maskcount == 0 && e.graycount == 0) {
            // Erasing shifts the later entries down, which does no harm here because the loop
            // returns straight after.
            ius_bmp.erase(ius_bmp.begin() + i);
            --il_max;
        }
        return true;
    }
    // A handle in no entry, such as a mask from n_toolbar_button::of_makemask, has no count and is
    // deleted at once. False tells the caller it was not cached.
    deleteobject(ahandle);
    return false;
}

n_picapi::Handle n_picapi::of_loadbitmap(const QString& bmpname, std::uint32_t& cx, std::uint32_t& cy)
{
    PictureRenderer& window = pictureRenderer();
    if (window.isOpen()) {
        const Handle h = window.wf_load(bmpname, cx, cy);
        if (h != 0)
            return h;
    }
    const Handle h = loadimage(0, bmpname, image_bitmap, 0, 0, lr_loadfromfile);
    if (h == 0)
        return 0;
    us_bitmap bm;
    getobjectbitmap(h, us_bitmap_size, bm);
    cx = std::uint32_t(bm.bmwidth);
    cy = std::uint32_t(bm.bmheight);
    return h;
}

n_picapi::Handle n_picapi::of_loadresource(const QString& bmpname, std::uint32_t& awidth, std::uint32_t& aheight)
{
    if (bmpname.isNull() || bmpname.trimmed().isEmpty())
        return 0;
    for (long i = 0; i < il_max; ++i) {
        ust_resource& e = ius_bmp[std::size_t(i)];
        if (e.filename == bmpname && e.hbitmap != 0) {
            awidth = e.width;
            aheight = e.height;
            ++e.count;
            return e.hbitmap;
        }
    }
    // Working on copies leaves the caller's sizes untouched when the load fails.
    std::uint32_t w = awidth, h = aheight;
    const Handle bmp = of_loadbitmap(bmpname, w, h);
    if (bmp == 0)
        return 0;
    awidth = w;
    aheight = h;
    ust_resource e;
    e.filename = bmpname;
    e.hbitmap = bmp;
    e.width = w;
    e.height = h;
    e.count = 1;
    ius_bmp.push_back(e);
    ++il_max;
    return bmp;
}

void n_picapi::of_registerresource(bool add)
{
    PictureRenderer& window = pictureRenderer();
    if (add) {
        if (!window.isOpen())
            window.open();
        window.wf_count(1);
    } else if (window.isOpen()) {
        window.wf_count(-1);
    }
}

const n_picapi::ust_resource* n_picapi::cacheEntry(long index) const
{
    // Indexes count from 1 here, so index 1 is ius_bmp[0]. The pointer leads into the cache and
    // should not be kept across a load or free.
    if (index < 1 || index > il_max)
        return nullptr;
    return &ius_bmp[std::size_t(index - 1)];
}

} // namespace base
