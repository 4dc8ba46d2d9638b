// Handles, device contexts and the objects selected into them.
#include "gdi_internal.h"

#include "base/winapi.h"

#include "runtime/gbk.h"
#include "runtime/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace base::gdi {

WindowSurface::~WindowSurface() = default;
void WindowSurface::validate(const QRect&) {}

namespace detail {

State& state()
{
    // Built on first use, so code running during static initialisation in another source file can
    // already ask for handles.
    static State s;
    return s;
}

Handle newHandle()
{
    State& s = state();
    // Handles are never handed out twice; 0 stays "none".
    Handle h = s.next++;
    // After a wrap the count restarts at 0x100, which keeps 0 free as "none" and leaves the low
    // numbers to FillRect, where 1 to 31 stand for system colours.
    if (s.next == 0)
        s.next = 0x100;
    return h;
}

// The kind is part of the lookup, so a font handle passed where a brush is wanted gives null. The
// pointer refers to an element of an unordered_map: adding other objects does not move it, but it
// dies when the object is deleted.
Object* object(Handle h, Kind kind)
{
    auto& objs = state().objects;
    auto it = objs.find(h);
    return it != objs.end() && it->second.kind == kind ? &it->second : nullptr;
}

Dc* dc(Handle h)
{
    auto& dcs = state().dcs;
    auto it = dcs.find(h);
    return it != dcs.end() ? &it->second : nullptr;
}

QRgb pixelOf(ColorRef c, bool mono)
{
    // A ColorRef holds red in its lowest byte, the reverse of QRgb, so the channels are taken
    // apart and put together again.
    const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
    // The weights add up to 1000, so the threshold stands for a brightness of 128. Pure green
    // gives 255 * 587 = 149685 and becomes white; pure red gives 76245 and becomes black.
    if (mono) {
        // The nearer of black and white.
        return (r * 299 + g * 587 + b * 114) >= 128000 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return qRgb(r, g, b);
}

// Undoes pixelOf for colour targets and drops the alpha byte.
ColorRef colorOf(QRgb p) { return rgb(qRed(p), qGreen(p), qBlue(p)); }

void ensureStock()
{
    State& s = state();
    // The bitmap handle doubles as the "already done" mark. newDc and fontOf call this before
    // using any stock handle.
    if (s.stockBitmap)
        return;
    // Every new memory DC starts with this single black monochrome pixel, so it has a valid target
    // even before a real bitmap is selected.
    Object bmp;
    bmp.kind = Kind::Bitmap;
    bmp.stock = true;
    bmp.mono = true;
    bmp.image = QImage(1, 1, QImage::Format_RGB32);
    bmp.image.fill(qRgb(0, 0, 0));
    s.stockBitmap = newHandle();
    s.objects.emplace(s.stockBitmap, bmp);

    Object font;
    font.kind = Kind::Font;
    font.stock = true;
    font.font = QFont();
    font.font.setPixelSize(16);
    s.stockFont = newHandle();
    s.objects.emplace(s.stockFont, font);

    Object pen;
    pen.kind = Kind::Pen;
    pen.stock = true;
    pen.color = 0;
    s.stockPen = newHandle();
    s.objects.emplace(s.stockPen, pen);

    Object brush;
    brush.kind = Kind::Brush;
    brush.stock = true;
    brush.color = 0xFFFFFF;
    s.stockBrush = newHandle();
    s.objects.emplace(s.stockBrush, brush);

    s.screen = QImage(1, 1, QImage::Format_RGB32);
}

// Works out afresh where a DC draws. The result holds raw pointers into the tables or the window,
// so it is meant for one drawing call and must not be kept while objects or DCs are deleted.
Target targetOf(Handle hdc)
{
    Target t;
    Dc* d = dc(hdc);
    if (!d)
        return t;
    State& s = state();
    switch (d->kind) {
    case DcKind::Memory: {
        Object* b = object(d->bitmap, Kind::Bitmap);
        if (!b)
            return t;
        t.image = &b->image;
        t.area = b->image.rect();
        t.mono = b->mono;
        break;
    }
    case DcKind::Screen:
        t.image = &s.screen;
        // The image makes the target valid while the empty area rejects every pixel, so drawing on
        // the screen succeeds without any effect.
        t.area = QRect(); // nothing shows on the screen
        break;
    case DcKind::Grab:
        t.image = &d->grab;
        t.area = d->grab.rect();
        break;
    case DcKind::Client:
    case DcKind::Whole: {
        auto it = s.windows.find(d->hwnd);
        if (it == s.windows.end() || !it->second)
            return t;
        WindowSurface* w = it->second;
        QImage& img = w->surfaceImage();
        t.image = &img;
        t.surface = w;
        if (d->kind == DcKind::Client) {
            // The inset both moves the origin and trims all four sides. With an inset of 2 and an
            // image of 100 x 30, logical (0, 0) is pixel (2, 2) and the drawable part is 96 x 26,
            // so client drawing cannot reach the border.
            const int inset = w->clientInset();
            t.origin = QPoint(inset, inset);
            t.area = img.rect().adjusted(inset, inset, -inset, -inset);
        } else {
            t.area = img.rect();
        }
        break;
    }
    }
    return t;
}

// Shifts the rectangle by the origin before cutting it, because the area is already in image
// coordinates. The clip is kept in logical ones and needs the same shift.
QRect deviceRect(const Target& t, const Dc& d, const QRect& logical)
{
    QRect r = logical.translated(t.origin) & t.area;
    if (d.clipped)
        r &= d.clip.translated(t.origin);
    return r;
}

void touched(const Target& t, const QRect& imageRect)
{
    // Only window DCs carry a surface; drawing into a memory bitmap or a grabbed picture notifies
    // no one.
    if (t.surface && !imageRect.isEmpty())
        t.surface->surfaceChanged(imageRect);
}

} // namespace detail

using namespace detail;

// ---- windows ------------------------------------------------------------------

Handle registerWindow(WindowSurface* surface)
{
    if (!surface)
        return 0;
    // One handle per window, shared with the window calls (base::win).
    const Handle h = Handle(win::handleOf(surface->surfaceWidget()));
    if (h == 0)
        return 0;
    // The table keeps a plain pointer, and registering the same window again replaces it. The
    // surface must be unregistered before it goes away, or later drawing calls would follow a dead
    // pointer.
    state().windows[h] = surface;
    return h;
}

void unregisterWindow(Handle hwnd)
{
    State& s = state();
    s.windows.erase(hwnd);
    // The capture is dropped without calling captureChanged on the surface.
    if (s.capture == hwnd)
        s.capture = 0;
    // DCs of a window that is gone draw on nothing.
    for (auto& [h, d] : s.dcs)
        if ((d.kind == DcKind::Client || d.kind == DcKind::Whole) && d.hwnd == hwnd)
            d.hwnd = 0;
}

WindowSurface* windowSurface(Handle hwnd)
{
    auto& w = state().windows;
    auto it = w.find(hwnd);
    // Null means the window is not one of the drawn ones; the callers use that to choose the path
    // for ordinary widgets.
    return it != w.end() ? it->second : nullptr;
}

// ---- device contexts ----------------------------------------------------------

namespace detail {
// Makes a new DC on every call, which stays in the table until it is released or deleted. All
// kinds start with the stock font, pen and brush, but only a memory DC holds a bitmap, as the
// others draw on a window, a picture or the screen image.
Handle newDc(DcKind kind, Handle hwnd)
{
    ensureStock();
    State& s = state();
    Dc d;
    d.kind = kind;
    d.hwnd = hwnd;
    d.font = s.stockFont;
    d.pen = s.stockPen;
    d.brush = s.stockBrush;
    if (kind == DcKind::Memory) {
        d.bitmap = s.stockBitmap;
    }
    const Handle h = newHandle();
    s.dcs.emplace(h, d);
    return h;
}
} // namespace detail

namespace {
// The DC of an ordinary window: a picture of it as it is now.
Handle grabDc(Handle hwnd)
{
    QWidget* w = win::widgetOf(win::HWND(hwnd));
    if (!w)
        return 0;
    // The widget is checked first, so a failed call leaves no DC behind.
    const Handle h = newDc(DcKind::Grab, hwnd);
    Dc* d = dc(h);
    // The picture is taken once. Whatever is drawn through this DC afterwards changes the picture
    // and not the window.
    d->grab = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // If no picture could be taken, a plain one in the button face colour takes its place, at
    // least 1 x 1 so that the image is never null.
    if (d->grab.isNull()) {
        d->grab = QImage(std::max(1, w->width()), std::max(1, w->height()), QImage::Format_RGB32);
        d->grab.fill(pixelOf(GetSysColor(COLOR_BTNFACE), false));
    }
    return h;
}
} // namespace

Handle GetDC(Handle hwnd)
{
    if (hwnd == 0)
        return newDc(DcKind::Screen, 0);
    // Ordinary windows have no surface to draw on and get a picture instead; GetWindowDC does the
    // same for them, so the client and whole-window DCs differ only for drawn windows.
    if (!windowSurface(hwnd))
        return grabDc(hwnd);
    return newDc(DcKind::Client, hwnd);
}

Handle GetWindowDC(Handle hwnd)
{
    if (hwnd == 0)
        return newDc(DcKind::Screen, 0);
    if (!windowSurface(hwnd))
        return grabDc(hwnd);
    return newDc(DcKind::Whole, hwnd);
}

int ReleaseDC(Handle hwnd, Handle hdc)
{
    Dc* d = dc(hdc);
    // Memory DCs are refused here because they belong to DeleteDC, which also clears the bitmap's
    // link to its DC.
    if (!d || d->kind == DcKind::Memory || d->created)
        return 0;
    // The window must match the one the DC was taken for, except for screen DCs and for those
    // whose window has since been unregistered.
    if (d->kind != DcKind::Screen && d->hwnd != hwnd && d->hwnd != 0)
        return 0;
    state().dcs.erase(hdc);
    return 1;
}

Handle CreateCompatibleDC(Handle hdc)
{
    // The given DC is only checked for existence; the new memory DC takes nothing from it.
    if (hdc != 0 && !dc(hdc))
        return 0;
    return newDc(DcKind::Memory, 0);
}

int DeleteDC(Handle hdc)
{
    Dc* d = dc(hdc);
    if (!d || (d->kind != DcKind::Memory && !d->created))
        return 0;
    // Frees the bitmap still selected here. If selectedIn kept naming a deleted DC, the bitmap
    // could be neither selected elsewhere nor deleted.
    if (Object* b = object(d->bitmap, Kind::Bitmap))
        if (b->selectedIn == hdc)
            b->selectedIn = 0;
    state().dcs.erase(hdc);
    return 1;
}

int GetDeviceCaps(Handle hdc, int index)
{
    if (!dc(hdc))
        return 0;
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        return 96; // the layout units are defined at 96 dots per inch
    return 0;
}

int IntersectClipRect(Handle hdc, int left, int top, int right, int bottom)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    // Right and bottom are exclusive, as in us_rect. Each further call cuts the clip down and none
    // can widen it.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    d->clip = d->clipped ? (d->clip & r) : r;
    // The flag is separate from the rectangle because an empty clip has a meaning of its own:
    // everything is shut out, whereas a DC that was never clipped draws freely.
    d->clipped = true;
    // The result is 1 for an empty region and 2 for a single rectangle.
    return d->clip.isEmpty() ? 1 : 2;
}

// ---- objects ------------------------------------------------------------------

namespace detail {
// Limits a bitmap to 16384 pixels a side; at 4 bytes a pixel the largest takes 1 GiB.
constexpr int kMaxSide = 16384;

Handle newBitmap(int w, int h, bool mono)
{
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return 0;
    Object o;
    o.kind = Kind::Bitmap;
    o.mono = mono;
    o.image = QImage(w, h, QImage::Format_RGB32);
    if (o.image.isNull())
        return 0;
    // A new QImage holds undefined pixels, so it is cleared to black before anyone can read it.
    o.image.fill(qRgb(0, 0, 0));
    const Handle hnd = newHandle();
    state().objects.emplace(hnd, std::move(o));
    return hnd;
}
} // namespace detail

Handle CreateCompatibleBitmap(Handle hdc, int width, int height)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    // The result follows the bitmap selected in a memory DC. A fresh memory DC holds the
    // monochrome stock bitmap, so asking with it gives a monochrome bitmap; to get a colour one,
    // ask with a window or screen DC or select a colour bitmap first.
    bool mono = false;
    if (d->kind == DcKind::Memory)
        if (Object* b = object(d->bitmap, Kind::Bitmap))
            mono = b->mono;
    return newBitmap(width, height, mono);
}

Handle CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void*)
{
    // Just one plane of one bit gives a monochrome bitmap; every other combination is stored as
    // 32-bit colour. Either way it starts out black.
    return newBitmap(width, height, planes == 1 && bitsPerPixel == 1);
}

Handle CreateFontIndirect(const us_font& lf)
{
    // The name may fill the whole array without a terminating zero, so its length is bounded by
    // the array size.
    const QByteArray faceBytes(lf.lffacename, int(strnlen(lf.lffacename, sizeof lf.lffacename)));
    QString face = rt::fromGbk(faceBytes);
    QFont f;
    // The Song face the captions ask for, under its local name when the
    // machine has it by another.
    if (!face.isEmpty() && !QFontDatabase::hasFamily(face)) {
        if (face == QStringLiteral("宋体") || face.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0
            || face == QStringLiteral("新宋体")) {
            // The first installed face in this order wins. If none is installed the asked-for name
            // stays and Qt picks its own substitute.
            for (const QString& alt : {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                       QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")})
                if (QFontDatabase::hasFamily(alt)) {
                    face = alt;
                    break;
                }
        }
    }
    if (!face.isEmpty())
        f.setFamily(face);
    const int h = lf.lfheight;
    // The sign of the height is ignored and the size is taken in pixels: -12 and 12 both give 12,
    // and 0 gives 16.
    f.setPixelSize(std::max(1, h < 0 ? -h : (h > 0 ? h : 16)));
    // Zero or less means normal weight, 400. Other values are held between 100 and 900, so 50
    // becomes 100 and 1000 becomes 900.
    const int weight = lf.lfweight <= 0 ? 400 : std::clamp(int(lf.lfweight), 100, 900);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(lf.lfitalic != 0);
    f.setUnderline(lf.lfunderline != 0);
    f.setStrikeOut(lf.lfstrikeout != 0);
    Object o;
    o.kind = Kind::Font;
    o.font = f;
    const Handle hnd = newHandle();
    state().objects.emplace(hnd, std::move(o));
    return hnd;
}

Handle CreatePen(int, int width, ColorRef color)
{
    Object o;
    o.kind = Kind::Pen;
    // Only the three colour bytes are kept, so later comparisons with colorOf results are not
    // upset by a set top byte.
    o.color = color & 0xFFFFFF;
    o.width = std::max(1, width);
    const Handle h = newHandle();
    state().objects.emplace(h, o);
    return h;
}

Handle CreateSolidBrush(ColorRef color)
{
    Object o;
    o.kind = Kind::Brush;
    o.color = color & 0xFFFFFF;
    const Handle h = newHandle();
    state().objects.emplace(h, o);
    return h;
}

ColorRef GetSysColor(int index)
{
    // The classic light 3-D scheme.
    switch (index) {
    case COLOR_BTNFACE: return rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return rgb(160, 160, 160);
    case COLOR_GRAYTEXT: return rgb(109, 109, 109);
    case COLOR_BTNTEXT: return rgb(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return rgb(255, 255, 255);
    case COLOR_3DDKSHADOW: return rgb(105, 105, 105);
    case COLOR_3DLIGHT: return rgb(227, 227, 227);
    case COLOR_WINDOW: return rgb(255, 255, 255);
    case COLOR_WINDOWTEXT: return rgb(0, 0, 0);
    case COLOR_HIGHLIGHT: return rgb(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return rgb(255, 255, 255);
    // Any index not listed gets the button face colour, so a lookup never fails.
    default: return rgb(240, 240, 240);
    }
}

Handle GetSysColorBrush(int index)
{
    State& s = state();
    // One brush per index is made and then reused. It is marked as stock, so DeleteObject leaves
    // it in place and the remembered handle cannot go stale.
    auto it = s.sysBrushes.find(index);
    if (it != s.sysBrushes.end())
        return it->second;
    Object o;
    o.kind = Kind::Brush;
    o.stock = true;
    o.color = GetSysColor(index);
    const Handle h = newHandle();
    s.objects.emplace(h, o);
    s.sysBrushes[index] = h;
    return h;
}

// Puts the object in the DC's slot for its kind and returns the handle that was there, which the
// caller keeps to put back before deleting its own object. 0 means nothing was changed.
Handle SelectObject(Handle hdc, Handle obj)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    auto it = state().objects.find(obj);
    if (it == state().objects.end())
        return 0;
    Object& o = it->second;
    Handle old = 0;
    switch (o.kind) {
    case Kind::Icon:
        return 0; // icons are drawn, never selected
    case Kind::Bitmap: {
        // Only a memory DC draws on a selected bitmap; for other kinds the target is fixed.
        if (d->kind != DcKind::Memory)
            return 0;
        if (o.selectedIn != 0 && o.selectedIn != hdc && !o.stock)
            return 0; // one DC at a time
        old = d->bitmap;
        // The old bitmap is let go before the new one is marked. When the same bitmap is selected
        // again, its mark is cleared here and set again below, so it ends up correctly held.
        if (Object* prev = object(old, Kind::Bitmap))
            if (prev->selectedIn == hdc)
                prev->selectedIn = 0;
        d->bitmap = obj;
        // The stock bitmap sits in many memory DCs at once, so no single holder is recorded for
        // it.
        if (!o.stock)
            o.selectedIn = hdc;
        break;
    }
    case Kind::Font:
        old = d->font;
        d->font = obj;
        break;
    case Kind::Pen:
        old = d->pen;
        d->pen = obj;
        break;
    case Kind::Brush:
        old = d->brush;
        d->brush = obj;
        break;
    }
    return old;
}

namespace {
bool selectedSomewhere(Handle obj, const Object& o)
{
    // A bitmap records its holder, but fonts, pens and brushes may be shared by several DCs and
    // have to be searched for.
    if (o.kind == Kind::Bitmap)
        return o.selectedIn != 0;
    for (const auto& [h, d] : state().dcs)
        if (d.font == obj || d.pen == obj || d.brush == obj)
            return true;
    return false;
}
} // namespace

int DeleteObject(Handle obj)
{
    auto& objs = state().objects;
    auto it = objs.find(obj);
    if (it == objs.end())
        return 0;
    // Stock objects report success but stay, since new DCs keep referring to them.
    if (it->second.stock)
        return 1;
    // An object still in use is kept and 0 is returned; the caller must first select another one
    // or give the DC back.
    if (selectedSomewhere(obj, it->second))
        return 0;
    objs.erase(it);
    return 1;
}

int GetObjectBitmap(Handle obj, int cb, us_bitmap& bm)
{
    Object* o = object(obj, Kind::Bitmap);
    // The buffer size must cover at least three 32-bit fields, 12 bytes. On success the same size
    // is returned.
    if (!o || cb < int(sizeof(std::int32_t) * 3))
        return 0;
    bm = us_bitmap{};
    bm.bmtype = 0;
    bm.bmwidth = o->image.width();
    bm.bmheight = o->image.height();
    // Monochrome rows are packed at 8 pixels a byte and rounded up to whole 16-bit words: 17
    // pixels need (17 + 15) / 16 = 2 words, 4 bytes. Colour rows take 4 bytes a pixel.
    bm.bmwidthbytes = o->mono ? ((o->image.width() + 15) / 16) * 2 : o->image.width() * 4;
    bm.bmplanes = 1;
    bm.bmbitspixel = o->mono ? 1 : 32;
    return cb;
}

// ---- modes and colours ----------------------------------------------------------

int GetBkMode(Handle hdc)
{
    Dc* d = dc(hdc);
    return d ? d->bkMode : 0;
}

int SetBkMode(Handle hdc, int mode)
{
    Dc* d = dc(hdc);
    // An unknown mode is refused and the old one stays in force. The return value is the previous
    // mode, so the caller can restore it.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

ColorRef GetBkColor(Handle hdc)
{
    Dc* d = dc(hdc);
    return d ? d->bkColor : CLR_INVALID;
}

ColorRef SetBkColor(Handle hdc, ColorRef color)
{
    Dc* d = dc(hdc);
    // Failure is reported as CLR_INVALID because 0 is a real colour, black.
    if (!d)
        return CLR_INVALID;
    const ColorRef old = d->bkColor;
    d->bkColor = color & 0xFFFFFF;
    return old;
}

ColorRef GetTextColor(Handle hdc)
{
    Dc* d = dc(hdc);
    return d ? d->textColor : CLR_INVALID;
}

ColorRef SetTextColor(Handle hdc, ColorRef color)
{
    Dc* d = dc(hdc);
    if (!d)
        return CLR_INVALID;
    const ColorRef old = d->textColor;
    d->textColor = color & 0xFFFFFF;
    return old;
}

// ---- windows: invalidation and capture --------------------------------------------

int InvalidateRect(Handle hwnd, const us_rect* r, bool erase)
{
    WindowSurface* w = windowSurface(hwnd);
    if (!w)
        return 0;
    QRect rect;
    // Without a rectangle the whole surface is marked, at the size its image has now.
    if (r)
        rect = QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1));
    else
        rect = QRect(0, 0, w->surfaceImage().width(), w->surfaceImage().height());
    w->invalidate(rect, erase);
    return 1;
}

namespace {
// The mouse of an ordinary window (the drawn ones grab it themselves);
// without a person at the screen nothing needs the real grab.
void grabOrdinary(Handle hwnd, bool on)
{
    // A drawn window leaves w null and returns at once; it learns of the capture through
    // captureChanged instead.
    QWidget* w = windowSurface(hwnd) ? nullptr : win::widgetOf(win::HWND(hwnd));
    if (!w)
        return;
    if (on && w->isVisible() && rt::interactive())
        w->grabMouse();
    else if (!on && QWidget::mouseGrabber() == w)
        w->releaseMouse();
}
} // namespace

Handle SetCapture(Handle hwnd)
{
    State& s = state();
    const Handle old = s.capture;
    // Setting the same window again is no change, so it does not get a false and then a true
    // notice.
    if (old == hwnd)
        return old;
    if (WindowSurface* prev = windowSurface(old))
        prev->captureChanged(false);
    grabOrdinary(old, false);
    // A handle that names neither a drawn window nor a widget leaves no window with the capture;
    // the previous one has lost it all the same.
    s.capture = windowSurface(hwnd) || win::widgetOf(win::HWND(hwnd)) ? hwnd : 0;
    if (WindowSurface* w = windowSurface(s.capture))
        w->captureChanged(true);
    grabOrdinary(s.capture, true);
    return old;
}

int ReleaseCapture()
{
    State& s = state();
    const Handle old = s.capture;
    // Cleared before the notice goes out, so code run from captureChanged already sees no capture,
    // and a nested ReleaseCapture there finds no window to notify again.
    s.capture = 0;
    if (WindowSurface* w = windowSurface(old))
        w->captureChanged(false);
    grabOrdinary(old, false);
    return 1;
}

Handle GetCapture() { return state().capture; }

// ---- pictures and inspection --------------------------------------------------------

Handle createBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    const Handle h = newBitmap(image.width(), image.height(), false);
    if (!h)
        return 0;
    Object* o = object(h, Kind::Bitmap);
    // The bitmap has no transparency of its own, so the picture is painted over the button face
    // colour. See-through parts then look like the button behind them, and half-transparent edges
    // blend with it.
    o->image.fill(pixelOf(GetSysColor(COLOR_BTNFACE), false));
    QPainter p(&o->image);
    p.drawImage(0, 0, image);
    return h;
}

QImage bitmapImage(Handle bitmap)
{
    Object* o = object(bitmap, Kind::Bitmap);
    // A separate copy, so later drawing into the bitmap does not change what the caller holds. A
    // handle that is not a bitmap gives a null image.
    return o ? o->image.copy() : QImage();
}

bool isMonochrome(Handle bitmap)
{
    Object* o = object(bitmap, Kind::Bitmap);
    return o && o->mono;
}

QFont fontOf(Handle font)
{
    // Needed because this may run before any DC exists. With the stock font in place, and never
    // deleted, the fallback below always finds an object.
    ensureStock();
    if (Object* o = object(font, Kind::Font))
        return o->font;
    return object(state().stockFont, Kind::Font)->font;
}

bool isValid(Handle handle)
{
    const State& s = state();
    // Covers objects and DCs; window and menu handles are kept elsewhere and are not recognised
    // through these tables.
    return handle != 0 && (s.objects.count(handle) || s.dcs.count(handle));
}

int objectCount()
{
    int n = 0;
    // Counts what was created and not yet deleted. Stock objects and system colour brushes are
    // left out because they stay for the whole run.
    for (const auto& [h, o] : state().objects)
        if (!o.stock)
            ++n;
    return n;
}

int dcCount() { return int(state().dcs.size()); }

} // namespace base::gdi
