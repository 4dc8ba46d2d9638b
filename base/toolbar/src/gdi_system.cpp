// Device DCs, stock objects, the system's pictures by number, system
// metrics and validation.
#include "gdi_internal.h"

#include "base/winapi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace base::gdi {

using namespace detail;

// Creates screen DCs, supplies stock objects and numbered system pictures, loads pictures from
// files, and answers window and metric queries. Stock objects and system icons are made on first
// request and remembered in state(), so later requests get the same handle, whereas an icon read
// from a file gets a new one on each load. LoadBitmap and LoadIcon are short forms of the numbered
// LoadImage, which draws bitmaps itself and takes icons from the Qt style or a drawn substitute.
// Failures are reported as a zero handle or result.
Handle CreateDC(const QString& driver, const QString&, const QString&, std::int32_t)
{
    // The driver name alone decides, in any letter case; the other arguments are ignored.
    if (driver.compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) != 0)
        return 0;
    const Handle h = newDc(DcKind::Screen, 0);
    dc(h)->created = true;
    return h;
}

Handle GetStockObject(int index)
{
    // Must come before the lookup and before s.stockFont is returned, so that both see what it
    // sets up.
    ensureStock();
    State& s = state();
    if (const auto it = s.stockObjects.find(index); it != s.stockObjects.end())
        return it->second;
    Object o;
    o.stock = true;
    switch (index) {
    case WHITE_BRUSH: o.kind = Kind::Brush; o.color = rgb(255, 255, 255); break;
    case LTGRAY_BRUSH: o.kind = Kind::Brush; o.color = rgb(192, 192, 192); break;
    case GRAY_BRUSH: o.kind = Kind::Brush; o.color = rgb(128, 128, 128); break;
    case DKGRAY_BRUSH: o.kind = Kind::Brush; o.color = rgb(64, 64, 64); break;
    case BLACK_BRUSH: o.kind = Kind::Brush; o.color = 0; break;
    // The null flag, not a colour, makes Rectangle and FrameRect leave the area unpainted.
    case NULL_BRUSH: o.kind = Kind::Brush; o.null = true; break;
    case WHITE_PEN: o.kind = Kind::Pen; o.color = rgb(255, 255, 255); break;
    case BLACK_PEN: o.kind = Kind::Pen; o.color = 0; break;
    case NULL_PEN: o.kind = Kind::Pen; o.null = true; break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        o.kind = Kind::Font;
        o.font = QFont(QStringLiteral("Monospace"));
        // The hint lets Qt choose another typewriter-like font when no family of that name is
        // installed.
        o.font.setStyleHint(QFont::TypeWriter);
        o.font.setPixelSize(16);
        break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        // These three numbers share one existing font handle; the local object is dropped and
        // nothing is added to stockObjects.
        return s.stockFont;
    case DEFAULT_GUI_FONT:
        o.kind = Kind::Font;
        o.font = QFont();
        o.font.setPixelSize(12);
        break;
    default:
        return 0; // DEFAULT_PALETTE: there are no palettes here
    }
    const Handle h = newHandle();
    s.objects.emplace(h, std::move(o));
    // Remembering the handle by its number is what makes the next call return early with the same
    // object.
    s.stockObjects[index] = h;
    return h;
}

// ---- pictures ------------------------------------------------------------------

namespace {

Handle newIcon(const QImage& image, bool shared)
{
    Object o;
    o.kind = Kind::Icon;
    o.stock = shared;
    // DrawIconEx builds the mask from alpha, so icons are kept in a format that has it. A picture
    // without alpha becomes opaque throughout.
    o.image = image.convertToFormat(QImage::Format_ARGB32);
    const Handle h = newHandle();
    state().objects.emplace(h, std::move(o));
    return h;
}

// The system bitmaps: a black glyph on the button face.
QImage systemBitmap(int id)
{
    const int side = id == OBM_CHECK ? 13 : 16;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(pixelOf(GetSysColor(COLOR_BTNFACE), false));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Fills with the painter's current brush and no outline, which is why the pen is set to NoPen
    // beforehand.
    const auto triangle = [&](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (id) {
    case OBM_UPARROW: triangle({4, 10}, {12, 10}, {8, 5}); break;
    case OBM_DNARROW:
    case OBM_COMBO: triangle({4, 6}, {12, 6}, {8, 11}); break;
    case OBM_LFARROW: triangle({10, 4}, {10, 12}, {5, 8}); break;
    case OBM_RGARROW:
    case OBM_MNARROW: triangle({6, 4}, {6, 12}, {11, 8}); break;
    case OBM_CLOSE:
        // The cross and the check mark are strokes, so they need a real pen in place of NoPen.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    case OBM_CHECK:
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(2, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
        break;
    // The null image marks an unknown number, and LoadImage turns it into a zero handle.
    default: return {};
    }
    return img;
}

QImage systemIcon(int id, int side)
{
    QStyle::StandardPixmap which;
    switch (id) {
    case IDI_HAND: which = QStyle::SP_MessageBoxCritical; break;
    case IDI_QUESTION: which = QStyle::SP_MessageBoxQuestion; break;
    case IDI_EXCLAMATION: which = QStyle::SP_MessageBoxWarning; break;
    case IDI_ASTERISK: which = QStyle::SP_MessageBoxInformation; break;
    case IDI_APPLICATION:
    case IDI_WINLOGO: which = QStyle::SP_ComputerIcon; break;
    default: return {};
    }
    QImage img;
    // A widget style needs a QApplication; with only a QGuiApplication or no application at all,
    // img stays null and the disc below is used.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style())
        img = QApplication::style()->standardIcon(which).pixmap(side, side).toImage();
    // QIcon::pixmap may return a size other than the one asked for. Only an exact match is
    // accepted, because the icon is cached under this side length.
    if (img.isNull() || img.size() != QSize(side, side)) {
        // Without a style: a plain disc, so that the icon is still seen.
        QImage disc(side, side, QImage::Format_ARGB32);
        disc.fill(Qt::transparent);
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(id == IDI_HAND ? QColor(200, 0, 0) : id == IDI_EXCLAMATION ? QColor(230, 180, 0) : QColor(0, 90, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
        img = disc;
    }
    return img;
}

Handle sharedSystemIcon(int id, int side)
{
    State& s = state();
    // The number fills the high 32 bits and the side the low 32, so the same icon at 16 and at 32
    // pixels has two entries. Going through uint32 first keeps a negative value from spreading its
    // sign into the other half.
    const std::uint64_t key = std::uint64_t(std::uint32_t(id)) << 32 | std::uint32_t(side);
    // The remembered handle must still name a live icon; otherwise the icon is made again and the
    // entry replaced.
    if (const auto it = s.systemIcons.find(key); it != s.systemIcons.end() && object(it->second, Kind::Icon))
        return it->second;
    const QImage img = systemIcon(id, side);
    // Returns before anything is stored, so unknown numbers leave no cache entry.
    if (img.isNull())
        return 0;
    const Handle h = newIcon(img, true);
    s.systemIcons[key] = h;
    return h;
}

} // namespace

Handle LoadImage(Handle, const QString& name, std::uint32_t type, int cx, int cy, std::uint32_t flags)
{
    if (type > IMAGE_CURSOR || !(flags & LR_LOADFROMFILE) || name.trimmed().isEmpty())
        return 0; // pictures by name come from files; the program has no named resources
    QString path = name;
    // Paths may be written with backslashes, which Qt does not treat as separators on every
    // platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Relative names are resolved against the process's current directory at the time of the call.
    if (QFileInfo(path).isRelative())
        path = QDir::current().filePath(path);
    if (!QFileInfo(path).isFile())
        return 0;
    if (type == IMAGE_BITMAP) {
        // A bitmap file, nothing else.
        QImageReader reader(path, "bmp");
        QImage img = reader.read();
        if (img.isNull())
            return 0;
        // A side that is not given keeps the file's value and the proportions are not preserved: a
        // 20 by 10 picture with cx 40 and cy 0 becomes 40 by 10.
        if (cx > 0 || cy > 0)
            img = img.scaled(cx > 0 ? cx : img.width(), cy > 0 ? cy : img.height());
        return createBitmapFromImage(img);
    }
    // An icon or cursor file (or any picture), at the size asked for.
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull())
        return 0;
    // For each side a positive request wins, then 32 if LR_DEFAULTSIZE is set, then the file's own
    // size.
    const int w = cx > 0 ? cx : (flags & LR_DEFAULTSIZE) ? 32 : img.width();
    const int h = cy > 0 ? cy : (flags & LR_DEFAULTSIZE) ? 32 : img.height();
    if (img.size() != QSize(w, h))
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return newIcon(img, false);
}

Handle LoadImage(Handle hinst, std::int32_t id, std::uint32_t type, int cx, int cy, std::uint32_t flags)
{
    if (hinst != 0)
        return 0; // a library of this platform holds no pictures
    if (type == IMAGE_BITMAP) {
        QImage img = systemBitmap(id);
        if (img.isNull())
            return 0;
        if (cx > 0 || cy > 0)
            img = img.scaled(cx > 0 ? cx : img.width(), cy > 0 ? cy : img.height());
        // The glyph is drawn in colour first and then reduced pixel by pixel into a monochrome
        // bitmap of the same size.
        if (flags & LR_MONOCHROME) {
            const Handle h = newBitmap(img.width(), img.height(), true);
            Object* o = object(h, Kind::Bitmap);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    o->image.setPixel(x, y, pixelOf(colorOf(img.pixel(x, y)), true));
            return h;
        }
        return createBitmapFromImage(img);
    }
    if (type == IMAGE_ICON) {
        // System icons are square, so the larger request counts: 16 by 24 gives 24. With neither
        // side positive the result is 32 if LR_DEFAULTSIZE is set or cx is 0, and 16 for a
        // negative cx without that flag.
        const int side = std::max(cx, cy) > 0 ? std::max(cx, cy) : ((flags & LR_DEFAULTSIZE) || cx == 0 ? 32 : 16);
        return sharedSystemIcon(id, side);
    }
    return 0;
}

Handle LoadBitmap(Handle hinst, std::int32_t id) { return LoadImage(hinst, id, IMAGE_BITMAP, 0, 0, 0); }

// The handle comes from the shared icon cache, so repeated calls with one number return the same
// icon while it lives.
Handle LoadIcon(Handle hinst, std::int32_t id) { return LoadImage(hinst, id, IMAGE_ICON, 32, 32, LR_SHARED); }

// ---- windows ------------------------------------------------------------------------

int ValidateRect(Handle hwnd, const us_rect* r)
{
    WindowSurface* w = windowSurface(hwnd);
    // A zero handle counts as success although nothing is validated; any other handle without a
    // surface fails.
    if (!w)
        return hwnd == 0 ? 1 : 0;
    QRect rect;
    // The exclusive right and bottom edges become inclusive corners. A null pointer stands for the
    // whole surface.
    if (r)
        rect = QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1));
    else
        rect = QRect(0, 0, w->surfaceImage().width(), w->surfaceImage().height());
    w->validate(rect);
    return 1;
}

int ClientToScreen(Handle hwnd, us_point& p)
{
    // A drawn window's client area lies inside its border.
    const int inset = windowSurface(hwnd) ? windowSurface(hwnd)->clientInset() : 0;
    // Works on copies, so p keeps its old values if the conversion fails. With an inset of 2,
    // client point (5, 5) is converted as (7, 7).
    std::int32_t x = p.x + inset, y = p.y + inset;
    if (!win::ClientToScreen(win::HWND(hwnd), x, y))
        return 0;
    p.x = x;
    p.y = y;
    return 1;
}

int GetSystemMetrics(int index)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, all three rectangles fall back to 1024 by 768, so callers still get usable
    // sizes.
    const QRect geo = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect avail = screen ? screen->availableGeometry() : geo;
    const QRect virt = screen ? screen->virtualGeometry() : geo;
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    const int scroll = style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    // The style's title bar height is raised to at least 18, and SM_CYFULLSCREEN subtracts this
    // same value.
    const int caption = style ? std::max(18, style->pixelMetric(QStyle::PM_TitleBarHeight)) : 23;
    switch (index) {
    case SM_CXSCREEN: return geo.width();
    case SM_CYSCREEN: return geo.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return scroll;
    case SM_CYCAPTION: return caption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFULLSCREEN: return avail.width();
    // The work area less one caption, 1017 for a height of 1040 and a caption of 23, and never
    // below zero.
    case SM_CYFULLSCREEN: return std::max(0, avail.height() - caption);
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXVIRTUALSCREEN: return virt.width();
    case SM_CYVIRTUALSCREEN: return virt.height();
    // Reports at least one monitor even when Qt lists none, in line with the fallback geometry.
    case SM_CMONITORS: return std::max<int>(1, int(QGuiApplication::screens().size()));
    default: return 0;
    }
}

} // namespace base::gdi
