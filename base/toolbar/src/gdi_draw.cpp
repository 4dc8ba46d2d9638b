// Block transfers, fills, edges, state images and lines.
#include "gdi_internal.h"

#include <algorithm>
#include <cstdlib>

namespace base::gdi {

using namespace detail;

namespace detail {
// Fills a logical rectangle of a DC's target with one colour.
void fillLogical(Handle hdc, const QRect& logical, ColorRef color)
{
    // An unknown handle gives no Dc, and a window DC whose window has been unregistered gives an
    // invalid target. In both cases nothing is drawn and the caller is not told.
    Dc* d = dc(hdc);
    if (!d)
        return;
    Target t = targetOf(hdc);
    if (!t.valid())
        return;
    // deviceRect shifts the rectangle into image coordinates and cuts it to the drawable area and
    // the DC's clip, so the loops below can write to the scan lines without any bounds check.
    const QRect r = deviceRect(t, *d, logical);
    if (r.isEmpty())
        return;
    const QRgb p = pixelOf(color, t.mono);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(t.image->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = p;
    }
    touched(t, r);
}

// Works on the 24 colour bits alone and forces the top byte to 0xFF at the end, since an inverted
// or masked value would otherwise carry stray alpha bits. NOTSRCCOPY on 0x00FF00, for example,
// gives 0xFF00FF after the mask and 0xFFFF00FF as the stored pixel.
QRgb applyRop(std::uint32_t rop, QRgb s, QRgb dst, QRgb pattern)
{
    const QRgb S = s & 0xFFFFFF, D = dst & 0xFFFFFF, P = pattern & 0xFFFFFF;
    QRgb r = 0;
    switch (rop) {
    case SRCCOPY: r = S; break;
    case SRCAND: r = S & D; break;
    case SRCPAINT: r = S | D; break;
    case SRCINVERT: r = S ^ D; break;
    case NOTSRCCOPY: r = ~S; break;
    case DSTINVERT: r = ~D; break;
    case BLACKNESS: r = 0; break;
    case WHITENESS: r = 0xFFFFFF; break;
    case PATCOPY: r = P; break;
    case PATINVERT: r = P ^ D; break;
    // An unlisted code copies the source. usesSource agrees with this by reporting that every code
    // it does not name needs one.
    default: r = S; break;
    }
    return 0xFF000000 | (r & 0xFFFFFF);
}

} // namespace detail

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

inline QRgb& pixelRef(QImage& img, int x, int y)
{
    return reinterpret_cast<QRgb*>(img.scanLine(y))[x];
}

// The two tests use different coordinates: the area belongs to the image, so it is checked after
// adding the origin, while the clip is kept in logical coordinates and is checked before. The
// caller has to report the change through touched itself.
void setLogicalPixel(const Target& t, const Dc& d, int x, int y, QRgb p)
{
    const QPoint q = QPoint(x, y) + t.origin;
    if (!t.area.contains(q))
        return;
    if (d.clipped && !d.clip.contains(QPoint(x, y)))
        return;
    pixelRef(*t.image, q.x(), q.y()) = p;
}

// Names the operations whose result does not depend on the source pixel. It must stay in step with
// applyRop: if an operation there reads S but is listed here, transfer feeds it 0 for every pixel.
bool usesSource(std::uint32_t rop)
{
    return rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY && rop != PATINVERT;
}

} // namespace

namespace {
// The pattern pixel of a DC: its brush's colour (none for a null brush).
QRgb patternOf(const Dc& d, bool mono)
{
    // When the handle names no brush object the pattern is white.
    if (Object* b = object(d.brush, Kind::Brush))
        return pixelOf(b->color, mono);
    return pixelOf(0xFFFFFF, mono);
}

// A block transfer of the source rectangle (srcWidth x srcHeight) onto the
// target rectangle (width x height), each target pixel taking the source
// pixel its place maps to.
int transfer(Handle dest, int x, int y, int width, int height, Handle src, int xsrc, int ysrc, int srcWidth,
             int srcHeight, std::uint32_t rop)
{
    Dc* dd = dc(dest);
    if (!dd)
        return 0;
    Target dt = targetOf(dest);
    if (!dt.valid())
        return 0;
    // Operations without a source never look at src, which is why PatBlt can pass 0 for the handle
    // and for the source size.
    const bool withSource = usesSource(rop);
    Dc* sd = nullptr;
    Target st;
    if (withSource) {
        sd = dc(src);
        if (!sd)
            return 0;
        st = targetOf(src);
        if (!st.valid())
            return 0;
        // An empty source cannot be mapped onto a target that has pixels, so that fails. If the
        // target is empty as well there is nothing to do and the call succeeds.
        if (srcWidth <= 0 || srcHeight <= 0)
            return width <= 0 || height <= 0 ? 1 : 0;
    }
    // An empty target counts as success. The test also keeps width and height from being zero
    // where they divide below.
    if (width <= 0 || height <= 0)
        return 1;
    // A target that is clipped away completely, as on the screen DC with its empty area, is also a
    // success.
    const QRect r = deviceRect(dt, *dd, QRect(x, y, width, height));
    if (r.isEmpty())
        return 1;
    // The source as it was before this transfer (the two may be one image).
    QImage snapshot;
    const QImage* source = nullptr;
    if (withSource) {
        // Without the copy, an overlapping move would read its own output: shifting a picture down
        // by one row writes row 0 into row 1, and row 2 would then receive that new row 1 instead
        // of the old one.
        if (st.image == dt.image) {
            snapshot = st.image->copy();
            source = &snapshot;
        } else {
            source = st.image;
        }
    }
    // This is the corner of the unclipped rectangle. Measuring offsets from it, and not from r,
    // keeps every pixel mapped to the same source place however much the clip removes.
    const QPoint destOrigin = QPoint(x, y) + dt.origin;
    const QPoint srcOrigin = QPoint(xsrc, ysrc) + st.origin;
    // The text and background colours of the target are used when a monochrome source is drawn in
    // colour; the source's background colour is used for the opposite conversion.
    const QRgb destBk = pixelOf(dd->bkColor, false), destText = pixelOf(dd->textColor, false);
    const ColorRef srcBk = sd ? sd->bkColor : 0;
    const QRgb pattern = patternOf(*dd, dt.mono);
    for (int py = r.top(); py <= r.bottom(); ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(dt.image->scanLine(py));
        // Scales the offset and rounds down. With srcHeight 10 and height 20, offset 7 reads
        // source row 3 and the last offset, 19, reads row 9, so the result stays inside the source
        // rectangle. Equal sizes map each offset to itself. The product is taken in 64 bits so
        // that large extents do not overflow.
        const int sy = srcOrigin.y() + int(std::int64_t(py - destOrigin.y()) * srcHeight / height);
        for (int px = r.left(); px <= r.right(); ++px) {
            QRgb s = 0;
            if (withSource) {
                const int sx = srcOrigin.x() + int(std::int64_t(px - destOrigin.x()) * srcWidth / width);
                if (!st.area.contains(sx, sy))
                    continue; // nothing to copy from there
                s = reinterpret_cast<const QRgb*>(source->constScanLine(sy))[sx];
                // From monochrome to colour, white becomes the target DC's background colour and
                // black its text colour. From colour to monochrome, pixels equal to the source
                // DC's background colour become white and all others black, which is how a mask is
                // made from a picture with a known background. Between two targets of the same
                // sort the pixel passes unchanged.
                if (st.mono && !dt.mono)
                    s = (s & 0xFFFFFF) == 0xFFFFFF ? destBk : destText;
                else if (!st.mono && dt.mono)
                    s = colorOf(s) == srcBk ? kWhite : kBlack;
            }
            line[px] = applyRop(rop, s, line[px], pattern);
        }
    }
    // Reports the whole clipped rectangle, including places skipped because the source had no
    // pixel for them.
    touched(dt, r);
    return 1;
}
} // namespace

int BitBlt(Handle dest, int x, int y, int width, int height, Handle src, int xsrc, int ysrc, std::uint32_t rop)
{
    // Giving the target size as the source size makes the mapping in transfer one to one.
    return transfer(dest, x, y, width, height, src, xsrc, ysrc, width, height, rop);
}

int StretchBlt(Handle dest, int x, int y, int width, int height, Handle src, int xsrc, int ysrc, int srcWidth,
               int srcHeight, std::uint32_t rop)
{
    return transfer(dest, x, y, width, height, src, xsrc, ysrc, srcWidth, srcHeight, rop);
}

int PatBlt(Handle hdc, int x, int y, int width, int height, std::uint32_t rop)
{
    if (usesSource(rop))
        return 0; // a pattern operation takes no source
    // A negative extent reaches to the left of or above the point.
    if (width < 0) {
        // With x 10 and width -4 this becomes x 6 and width 4, covering pixels 6 to 9, so the
        // starting point itself is left out.
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return transfer(hdc, x, y, width, height, 0, 0, 0, 0, 0, rop);
}

// Reads through the origin and area but does not consult the clip, so a pixel outside the clip can
// still be read. The screen DC has an empty area and therefore gives CLR_INVALID everywhere.
ColorRef GetPixel(Handle hdc, int x, int y)
{
    Dc* d = dc(hdc);
    if (!d)
        return CLR_INVALID;
    Target t = targetOf(hdc);
    if (!t.valid())
        return CLR_INVALID;
    const QPoint q = QPoint(x, y) + t.origin;
    if (!t.area.contains(q))
        return CLR_INVALID;
    return colorOf(pixelRef(*t.image, q.x(), q.y()));
}

int FillRect(Handle hdc, const us_rect& r, Handle brush)
{
    ColorRef color = 0;
    // The small numbers cannot be mistaken for brush handles because handles are numbered from
    // 0x100 upwards. COLOR_BTNFACE + 1 passed as the brush, for example, fills with the button
    // face colour.
    if (Object* b = object(brush, Kind::Brush))
        color = b->color;
    else if (brush >= 1 && brush <= 31)
        color = GetSysColor(int(brush) - 1); // a system colour index + 1
    else
        return 0;
    // fillLogical reports no failure, so the DC is checked here. An empty rectangle on a known DC
    // still returns 1.
    if (!dc(hdc))
        return 0;
    // The right and bottom of a us_rect lie outside it, while QRect's corner points lie inside,
    // hence the - 1: left 0 and right 10 fill columns 0 to 9.
    if (r.right > r.left && r.bottom > r.top)
        fillLogical(hdc, QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), color);
    return 1;
}

namespace {
// One ring of an edge: the top-left sides in one colour, then the
// bottom-right sides in the other (they own the corners they share).
void edgeRing(Handle hdc, const us_rect& r, std::uint32_t flags, ColorRef topLeft, ColorRef bottomRight)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
    if (flags & BF_LEFT)
        fillLogical(hdc, QRect(QPoint(L, T), QPoint(L, B)), topLeft);
    if (flags & BF_TOP)
        fillLogical(hdc, QRect(QPoint(L, T), QPoint(R, T)), topLeft);
    if (flags & BF_RIGHT)
        fillLogical(hdc, QRect(QPoint(R, T), QPoint(R, B)), bottomRight);
    if (flags & BF_BOTTOM)
        fillLogical(hdc, QRect(QPoint(L, B), QPoint(R, B)), bottomRight);
}

// Moves in just the sides whose flags are set. A side that was not drawn stays where it is, so the
// next ring reaches all the way to it.
void shrink(us_rect& r, std::uint32_t flags)
{
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}
} // namespace

bool DrawEdge(Handle hdc, us_rect& r, std::uint32_t edge, std::uint32_t flags)
{
    if (!dc(hdc))
        return false;
    us_rect rr = r;
    // The two low bits choose the outer ring and the next two the inner one. Either may be 0, in
    // which case that ring is neither drawn nor subtracted from the rectangle.
    const std::uint32_t outer = edge & 0x3, inner = edge & 0xC;
    if (outer) {
        if (outer & BDR_RAISEDOUTER)
            edgeRing(hdc, rr, flags, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        else
            edgeRing(hdc, rr, flags, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        shrink(rr, flags);
    }
    if (inner) {
        if (inner & BDR_RAISEDINNER)
            edgeRing(hdc, rr, flags, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        else
            edgeRing(hdc, rr, flags, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        shrink(rr, flags);
    }
    if ((flags & BF_MIDDLE) && rr.right > rr.left && rr.bottom > rr.top)
        fillLogical(hdc, QRect(QPoint(rr.left, rr.top), QPoint(rr.right - 1, rr.bottom - 1)),
                    GetSysColor(COLOR_BTNFACE));
    // The work is done on a copy, so the caller's rectangle changes only on request. With both
    // rings and all four sides, (0, 0, 20, 20) comes back as (2, 2, 18, 18), the room left inside
    // the edge.
    if (flags & BF_ADJUST)
        r = rr;
    return true;
}

bool DrawState(Handle hdc, Handle, Handle, Handle lparam, Handle, int x, int y, int cx, int cy, std::uint32_t flags)
{
    Dc* d = dc(hdc);
    if (!d || (flags & 0xF) != DST_BITMAP)
        return false;
    Object* b = object(lparam, Kind::Bitmap);
    if (!b)
        return false;
    Target t = targetOf(hdc);
    if (!t.valid())
        return false;
    // QImage shares its pixels until one side writes, so this costs little; the first write to the
    // target detaches that image and img keeps the old pixels.
    const QImage img = b->image; // the bitmap may be selected into hdc itself
    // cx and cy can cut the bitmap down but never stretch it; zero or less means its own size.
    const int w = cx > 0 ? std::min(cx, img.width()) : img.width();
    const int h = cy > 0 ? std::min(cy, img.height()) : img.height();
    // Decides which pixels form the shape for the disabled look: the black ones of a monochrome
    // bitmap, and everything except pure white in a colour one.
    const auto opaque = [&](int ix, int iy) {
        const QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine(iy))[ix] & 0xFFFFFF;
        return b->mono ? p == 0 : p != 0xFFFFFF;
    };
    if (flags & DSS_DISABLED) {
        // Embossed: the shape one pixel down and right in the highlight
        // colour, then in place in the shadow colour.
        const QRgb hi = pixelOf(GetSysColor(COLOR_BTNHIGHLIGHT), t.mono);
        const QRgb sh = pixelOf(GetSysColor(COLOR_BTNSHADOW), t.mono);
        for (int iy = 0; iy < h; ++iy)
            for (int ix = 0; ix < w; ++ix)
                if (opaque(ix, iy))
                    setLogicalPixel(t, *d, x + ix + 1, y + iy + 1, hi);
        // The shadow covers the highlight wherever the two overlap, leaving the highlight visible
        // as a rim at the lower right.
        for (int iy = 0; iy < h; ++iy)
            for (int ix = 0; ix < w; ++ix)
                if (opaque(ix, iy))
                    setLogicalPixel(t, *d, x + ix, y + iy, sh);
    } else {
        // Here every pixel is written, background included. A monochrome bitmap takes the DC's two
        // colours, white as background and black as text, and a colour bitmap on a monochrome
        // target is reduced to the nearer of black and white.
        const QRgb bk = pixelOf(d->bkColor, t.mono), fg = pixelOf(d->textColor, t.mono);
        for (int iy = 0; iy < h; ++iy)
            for (int ix = 0; ix < w; ++ix) {
                QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine(iy))[ix];
                if (b->mono)
                    p = (p & 0xFFFFFF) ? bk : fg;
                else if (t.mono)
                    p = pixelOf(colorOf(p), true);
                setLogicalPixel(t, *d, x + ix, y + iy, p | 0xFF000000);
            }
    }
    // One pixel wider and higher than the bitmap to take in the shifted highlight of the disabled
    // look, then cut back to the drawable area.
    touched(t, QRect(QPoint(x, y) + t.origin, QSize(w + 1, h + 1)) & t.area);
    return true;
}

int MoveToEx(Handle hdc, int x, int y, us_point* previous)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    // The old position is optional; callers that do not need it pass null.
    if (previous) {
        previous->x = d->pos.x();
        previous->y = d->pos.y();
    }
    d->pos = QPoint(x, y);
    return 1;
}

int LineTo(Handle hdc, int x, int y)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    // A DC with no target still moves its position and returns 1, so a chain of calls continues
    // from the right points.
    Target t = targetOf(hdc);
    ColorRef color = 0;
    if (Object* pen = object(d->pen, Kind::Pen))
        color = pen->color;
    if (t.valid()) {
        const QRgb p = pixelOf(color, t.mono);
        // Bresenham from the current position; the end point is not drawn.
        int x0 = d->pos.x(), y0 = d->pos.y();
        // dx is kept positive and dy negative so that one error term serves all directions. From
        // (0, 0) to (4, 2), dx is 4, dy is -2 and err starts at 2; the pixels drawn are (0, 0),
        // (1, 1), (2, 1) and (3, 2), and the loop stops on reaching (4, 2).
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        QRect dirty;
        // A line to the current position draws nothing.
        while (!(x0 == x && y0 == y)) {
            setLogicalPixel(t, *d, x0, y0, p);
            dirty |= QRect(QPoint(x0, y0) + t.origin, QSize(1, 1));
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        touched(t, dirty & t.area);
    }
    // The next line starts on the end point that was left out here, so joined lines draw each
    // joint once.
    d->pos = QPoint(x, y);
    return 1;
}

} // namespace base::gdi
