// Rectangles, frames, the focus frame, icons and what a DC can show.
#include "gdi_internal.h"

#include <QPainter>

#include <algorithm>

namespace base::gdi {

using namespace detail;

namespace {
// Draws rectangles, frames, focus frames and icons for a DC handle, and tells whether a rectangle
// would show. A call first resolves its handle and gives 0 or false when that fails; an empty or
// fully clipped shape still counts as drawn. Solid areas go through fillLogical in logical
// coordinates, while the focus frame and icons write to the target's image themselves, add
// t.origin, and then pass the changed area to touched().
QRect logicalRect(int left, int top, int right, int bottom)
{
    // Right and bottom come in exclusive while QRect corners are inclusive, hence the -1. Swapped
    // edges are put in order: (10, 0, 2, 5) becomes columns 2 to 9 and rows 0 to 4. Equal edges
    // give an empty rectangle.
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

// The four one-pixel sides of a rectangle, each once.
void frame(Handle hdc, const QRect& r, ColorRef color, int width = 1)
{
    // Each pass draws one ring further in and stops once no pixels are left. A 5 by 5 rectangle
    // with width 4 gets three rings, the last a single pixel.
    for (int i = 0; i < width && r.width() > 2 * i && r.height() > 2 * i; ++i) {
        const QRect q = r.adjusted(i, i, -i, -i);
        fillLogical(hdc, QRect(q.topLeft(), QPoint(q.right(), q.top())), color);
        fillLogical(hdc, QRect(QPoint(q.left(), q.bottom()), q.bottomRight()), color);
        // The upright sides leave out the corner rows, which the two horizontal sides already
        // cover.
        fillLogical(hdc, QRect(QPoint(q.left(), q.top() + 1), QPoint(q.left(), q.bottom() - 1)), color);
        fillLogical(hdc, QRect(QPoint(q.right(), q.top() + 1), QPoint(q.right(), q.bottom() - 1)), color);
    }
}
} // namespace

int Rectangle(Handle hdc, int left, int top, int right, int bottom)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    const QRect r = logicalRect(left, top, right, bottom);
    if (r.isEmpty())
        return 1;
    const Object* pen = object(d->pen, Kind::Pen);
    const Object* brush = object(d->brush, Kind::Brush);
    const int w = pen && !pen->null ? pen->width : 0;
    // The fill is shrunk by the pen width so that it stays inside the border: a 10 by 6 rectangle
    // with a one-pixel pen has an 8 by 4 interior.
    if (brush && !brush->null)
        fillLogical(hdc, r.adjusted(w, w, -w, -w), brush->color);
    if (w > 0)
        frame(hdc, r, pen->color, w);
    return 1;
}

int FrameRect(Handle hdc, const us_rect& r, Handle brush)
{
    const Object* b = object(brush, Kind::Brush);
    if (!dc(hdc) || !b)
        return 0;
    // Unlike in Rectangle, reversed edges are not put in order here; they draw nothing and still
    // return 1.
    if (r.right > r.left && r.bottom > r.top && !b->null)
        frame(hdc, logicalRect(r.left, r.top, r.right, r.bottom), b->color);
    return 1;
}

int DrawFocusRect(Handle hdc, const us_rect& r)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    Target t = targetOf(hdc);
    if (!t.valid())
        return 0;
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    const QRect rect = logicalRect(r.left, r.top, r.right, r.bottom);
    // Every other pixel of the border, counted from the top-left corner.
    const auto invert = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 != 0)
            return;
        // The target area is tested in image coordinates but the DC's clip in logical ones, so
        // both forms of the point are needed.
        const QPoint q = QPoint(x, y) + t.origin;
        if (!t.area.contains(q) || (d->clipped && !d->clip.contains(QPoint(x, y))))
            return;
        QRgb& p = reinterpret_cast<QRgb*>(t.image->scanLine(q.y()))[q.x()];
        // Inverting is its own undo: 0xFF123456 becomes 0xFFEDCBA9, and a second call with the
        // same rectangle brings an opaque pixel back.
        p = 0xFF000000 | (~p & 0xFFFFFF);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        // In a rectangle one pixel high, top and bottom are the same row, and a second inversion
        // would cancel the first.
        if (rect.bottom() != rect.top())
            invert(x, rect.bottom());
    }
    // Starts below the top row and ends above the bottom one, since the corners have already been
    // inverted.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        if (rect.right() != rect.left())
            invert(rect.right(), y);
    }
    touched(t, rect.translated(t.origin) & t.area);
    return 1;
}

int RectVisible(Handle hdc, const us_rect& r)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    Target t = targetOf(hdc);
    if (!t.valid() || r.right <= r.left || r.bottom <= r.top)
        return 0;
    return deviceRect(t, *d, logicalRect(r.left, r.top, r.right, r.bottom)).isEmpty() ? 0 : 1;
}

bool DrawIconEx(Handle hdc, int x, int y, Handle icon, int cx, int cy, int, Handle, std::uint32_t flags)
{
    Dc* d = dc(hdc);
    const Object* ic = object(icon, Kind::Icon);
    if (!d || !ic)
        return false;
    Target t = targetOf(hdc);
    if (!t.valid())
        return false;
    // Each side is chosen by itself: a 32 by 32 icon with cx 16 and cy 0 is drawn 16 by 32.
    const QSize size(cx > 0 && !(flags & DI_DEFAULTSIZE) ? cx : ic->image.width(),
                     cy > 0 && !(flags & DI_DEFAULTSIZE) ? cy : ic->image.height());
    const QRect target = QRect(QPoint(x, y), size);
    const QRect device = deviceRect(t, *d, target);
    if (device.isEmpty())
        return true;
    QImage pic = ic->image.size() == size ? ic->image
                                          : ic->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // DI_NORMAL is the mask and image bits together; flags with neither bit fall through both
    // branches and draw the icon with its alpha.
    if ((flags & DI_NORMAL) == DI_MASK) {
        // The mask alone: black where the icon is, white around it.
        QImage mask(size, QImage::Format_ARGB32);
        for (int iy = 0; iy < size.height(); ++iy)
            for (int ix = 0; ix < size.width(); ++ix)
                mask.setPixel(ix, iy, qAlpha(pic.pixel(ix, iy)) >= 128 ? 0xFF000000 : 0xFFFFFFFF);
        pic = mask;
    } else if ((flags & DI_NORMAL) == DI_IMAGE) {
        pic = pic.convertToFormat(QImage::Format_RGB32); // the image without its mask
    }
    {
        // The block ends the painter before the pixels are accessed directly below.
        QPainter p(t.image);
        p.setClipRect(device);
        p.drawImage(target.translated(t.origin), pic);
    }
    // Smooth scaling and alpha blending can leave in-between colours, so the drawn area is reduced
    // again for a monochrome target.
    if (t.mono)
        for (int py = device.top(); py <= device.bottom(); ++py) {
            QRgb* line = reinterpret_cast<QRgb*>(t.image->scanLine(py));
            for (int px = device.left(); px <= device.right(); ++px)
                line[px] = pixelOf(colorOf(line[px]), true);
        }
    touched(t, device);
    return true;
}

// Zero sizes make DrawIconEx use the icon's own width and height.
bool DrawIcon(Handle hdc, int x, int y, Handle icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, 0, DI_NORMAL); }

} // namespace base::gdi
