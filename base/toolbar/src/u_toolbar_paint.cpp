// The toolbar's painting: frame, background, grip and items.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_object.h"

namespace base {

// Draws through the window DC, since the frame lies outside the client area. The edge style
// follows il_border, and r may come back smaller.
void u_toolbar::drawFrame(us_rect& r)
{
    const gdi::Handle wdc = invo_api.getwindowdc(m_hwnd);
    switch (il_border) {
    case 1:
        invo_api.drawedge(wdc, r, gdi::EDGE_ETCHED, gdi::BF_RECT);
        break;
    case 2:
        invo_api.drawedge(wdc, r, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
        // The second edge goes just inside the first, which makes the frame two pixels wide: a 200
        // x 28 window has its inner edge at 1, 1, 199, 27.
        r.left += 1;
        r.top += 1;
        r.right -= 1;
        r.bottom -= 1;
        invo_api.drawedge(wdc, r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        break;
    case 3:
        invo_api.drawedge(wdc, r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        break;
    case 4:
        invo_api.drawedge(wdc, r, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
        break;
    case 5:
        invo_api.drawedge(wdc, r, gdi::EDGE_SUNKEN, gdi::BF_RECT);
        break;
    case 6:
        invo_api.drawedge(wdc, r, gdi::EDGE_RAISED, gdi::BF_RECT);
        break;
    default:
        break;
    }
    invo_api.releasedc(m_hwnd, wdc);
}

void u_toolbar::drawBackground(gdi::Handle hdc, const us_rect& r)
{
    // The size tests also guard the loops below, which would never end with a step of 0.
    if (il_bmp != 0 && il_w > 0 && il_h > 0) {
        const gdi::Handle mdc = invo_api.createcompatibledc(hdc);
        const gdi::Handle old = invo_api.selectobject(mdc, il_bmp);
        // Whole tiles from the client's origin; the window clips the rest.
        for (long y = 0; y <= r.bottom; y += long(il_h))
            for (long x = 0; x <= r.right; x += long(il_w))
                invo_api.bitblt(hdc, int(x), int(y), int(il_w), int(il_h), mdc, 0, 0, gdi::SRCCOPY);
        // The picture must leave the memory DC before that is deleted; selecting the old bitmap
        // hands back il_bmp's handle.
        il_bmp = invo_api.selectobject(mdc, old);
        invo_api.deletedc(mdc);
    } else {
        invo_api.fillrect(hdc, r, invo_api.getsyscolorbrush(gdi::COLOR_BTNFACE));
    }
}

// Paints everything in order, each layer over the one before: frame, background, grip, items.
// Returning 1 reports the background as erased.
long u_toolbar::onEraseBkgnd(gdi::Handle hdc)
{
    us_rect r{0, 0, std::int32_t(widthPixels()), std::int32_t(heightPixels())};
    drawFrame(r);
    // Set during of_resize, which afterwards invalidates the strips that need painting.
    if (ib_resizedraw)
        return 1;
    drawBackground(hdc, r);
    // A positive il_left is room kept before the first item, and the grip stands in it. drawedge
    // takes its rectangle by reference, hence the copy.
    if (il_left > 0) {
        us_rect grip = ius_left;
        invo_api.drawedge(hdc, grip, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
    }
    // Items paint with the toolbar's font already selected and text backgrounds transparent; font
    // and mode are put back once all are drawn.
    const gdi::Handle oldFont = invo_api.selectobject(hdc, il_font);
    const int oldMode = invo_api.getbkmode(hdc);
    invo_api.setbkmode(hdc, gdi::TRANSPARENT);
    for (long i = 1; i <= il_max; ++i) {
        n_toolbar_object* it = item(i);
        if (rt::IsValid(it) && it->of_getvisible())
            it->of_paint(hdc);
    }
    if (oldFont != 0) {
        const gdi::Handle font = invo_api.selectobject(hdc, oldFont);
        if (font != 0)
            il_font = font;
    }
    invo_api.setbkmode(hdc, oldMode);
    return 1;
}

// Repaints the background under r alone, in step with the tiling of drawBackground so that no seam
// shows. The first, possibly cut, tile comes first, then the rest of the top row, the rest of the
// left column, and the tiles below and to the right.
long u_toolbar::of_drawbkgnd(gdi::Handle dc, us_rect& r)
{
    if (il_bmp == 0 || il_w == 0 || il_h == 0) {
        invo_api.fillrect(dc, r, invo_api.getsyscolorbrush(gdi::COLOR_BTNFACE));
        return 0;
    }
    const long w = long(il_w), h = long(il_h);
    const gdi::Handle mdc = invo_api.createcompatibledc(dc);
    const gdi::Handle old = invo_api.selectobject(mdc, il_bmp);
    const auto blit = [&](long x, long y, long bw, long bh, long sx, long sy) {
        if (bw > 0 && bh > 0)
            invo_api.bitblt(dc, int(x), int(y), int(bw), int(bh), mdc, int(sx), int(sy), gdi::SRCCOPY);
    };
    // The picture lies over the client area as the full paint lays it:
    // pixel (x, y) shows the picture's (x mod w, y mod h).
    const auto mod = [](long a, long m) { return ((a % m) + m) % m; };
    const long ox = mod(r.left, w), oy = mod(r.top, h);
    const long rw = r.right - r.left, rh = r.bottom - r.top;
    // With w = 16 and r from 20 to 60, ox is 4 and the first piece is 12 wide. The row goes on
    // with 16 at 32 and a trimmed 12 at 48.
    long lw = std::min(w - ox, rw);
    const long lh = std::min(h - oy, rh);
    blit(r.left, r.top, lw, lh, ox, oy);
    if (!(lw >= rw && lh >= rh)) {
        if (lw < rw) {
            long bw = w;
            for (long x = r.left + lw; x < r.right; x += w) {
                if (x + bw > r.right)
                    bw = r.right - x;
                blit(x, r.top, bw, lh, 0, oy);
            }
        }
        if (lh < rh) {
            lw = std::min(w - ox, rw);
            long bh = h;
            for (long y = r.top + lh; y < r.bottom; y += h) {
                if (y + bh > r.bottom)
                    bh = r.bottom - y;
                blit(r.left, y, lw, bh, ox, 0);
            }
        }
        // The next tile borders right of and below the corner: 20 + 16 - 4 = 32 in the example
        // above.
        const long x0 = r.left + w - ox, y0 = r.top + h - oy;
        for (long y = y0; y < r.bottom; y += h) {
            const long bh = std::min(h, r.bottom - y);
            for (long x = x0; x < r.right; x += w)
                blit(x, y, std::min(w, r.right - x), bh, 0, 0);
        }
    }
    il_bmp = invo_api.selectobject(mdc, old);
    invo_api.deletedc(mdc);
    return 0;
}

// Redraws a single item straight away instead of waiting for an erase. The background must come
// first, as it wipes the item's old picture.
long u_toolbar::of_drawbutton(n_toolbar_object* abutton)
{
    if (!rt::IsValid(abutton))
        return 0;
    us_rect r;
    abutton->of_getrect(r);
    const gdi::Handle dc = invo_api.getdc(m_hwnd);
    const gdi::Handle oldFont = invo_api.selectobject(dc, il_font);
    const int oldMode = invo_api.getbkmode(dc);
    invo_api.setbkmode(dc, gdi::TRANSPARENT);
    of_drawbkgnd(dc, r);
    abutton->of_paint(dc);
    if (oldFont != 0) {
        const gdi::Handle font = invo_api.selectobject(dc, oldFont);
        if (font != 0)
            il_font = font;
    }
    invo_api.setbkmode(dc, oldMode);
    invo_api.releasedc(m_hwnd, dc);
    return 0;
}

// Width of one side of the frame, which has to match what drawFrame draws for the mode.
long u_toolbar::of_getborderwidth() const
{
    switch (il_border) {
    case 1: case 2: case 5: case 6: return 2;
    case 3: case 4: return 1;
    default: return 0;
    }
}

// Frees the old picture before its handle is overwritten and zeroes the size with it. Nothing here
// asks for a repaint, so the change shows at the next erase.
bool u_toolbar::of_setbkbmp(const QString& fn)
{
    if (il_bmp != 0) {
        invo_api.of_freeresource(il_bmp);
        il_bmp = 0;
        il_w = 0;
        il_h = 0;
    }
    il_bmp = invo_api.of_loadresource(fn, il_w, il_h);
    return true;
}

long u_toolbar::of_setborder(long mode)
{
    // Every way out, the refusal included, has to switch redrawing on again.
    SetRedraw(false);
    setBorder(true);
    switch (mode) {
    case 0:
        setBorder(false);
        break;
    // Modes with the same frame width share one widget border style; drawFrame makes the
    // difference between them.
    case 1: case 2: case 5: case 6:
        setBorderStyle(5);
        break;
    case 3: case 4:
        setBorderStyle(2);
        break;
    default:
        SetRedraw(true);
        return -1;
    }
    il_border = mode;
    SetRedraw(true);
    return 0;
}

} // namespace base
