#pragma once
// The handle tables behind the drawing calls.
#include "base/toolbar/gdi.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <unordered_map>

namespace base::gdi::detail {

enum class Kind { Bitmap, Font, Pen, Brush, Icon };

struct Object {
    Kind kind = Kind::Bitmap;
    bool stock = false;      // never deleted
    Handle selectedIn = 0;   // bitmap: the memory DC that holds it
    // bitmap
    QImage image;            // Format_RGB32; black and white only when mono
    bool mono = false;
    // font
    QFont font;
    // pen and brush
    ColorRef color = 0;
    int width = 1;
    bool null = false;       // NULL_PEN, NULL_BRUSH: draws nothing
    // icon: image holds its pixels with their transparency (ARGB32)
};

// Grab: an ordinary window's, over a picture of it taken when asked for.
enum class DcKind { Memory, Client, Whole, Screen, Grab };

struct Dc {
    DcKind kind = DcKind::Memory;
    Handle hwnd = 0;
    Handle bitmap = 0, font = 0, pen = 0, brush = 0;
    int bkMode = OPAQUE;
    ColorRef bkColor = 0xFFFFFF;
    ColorRef textColor = 0;
    QPoint pos;
    QRect clip;              // logical coordinates; null = no narrowing
    bool clipped = false;
    bool created = false;    // CreateDC: given back with DeleteDC
    QImage grab;             // DcKind::Grab
};

// Where a DC draws: the image, the offset of logical (0, 0) in it, and the
// part of the image that may be touched.
struct Target {
    QImage* image = nullptr;
    QPoint origin;
    QRect area;
    bool mono = false;
    WindowSurface* surface = nullptr;
    bool valid() const { return image != nullptr; }
};

struct State {
    std::unordered_map<Handle, Object> objects;
    std::unordered_map<Handle, Dc> dcs;
    std::unordered_map<Handle, WindowSurface*> windows;
    Handle next = 0x100;
    Handle capture = 0;
    Handle stockBitmap = 0, stockFont = 0, stockPen = 0, stockBrush = 0;
    std::unordered_map<int, Handle> sysBrushes;
    std::unordered_map<int, Handle> stockObjects;
    std::unordered_map<std::uint64_t, Handle> systemIcons;   // id and size
    QImage screen;           // what the screen DC draws on (discarded)
};

State& state();
Handle newHandle();
Object* object(Handle h, Kind kind);
Dc* dc(Handle h);
Target targetOf(Handle hdc);
// The target rectangle of a logical rectangle, clipped.
QRect deviceRect(const Target& t, const Dc& d, const QRect& logical);
// Tells the window that its surface changed.
void touched(const Target& t, const QRect& imageRect);
// Colour as a pixel value of the image, black or white on a mono target.
QRgb pixelOf(ColorRef c, bool mono);
ColorRef colorOf(QRgb p);
void ensureStock();
Handle newDc(DcKind kind, Handle hwnd);
Handle newBitmap(int w, int h, bool mono);
// Puts one colour into a logical rectangle of a DC (clipped).
void fillLogical(Handle hdc, const QRect& logical, ColorRef color);
// The raster operation on a source, destination and pattern pixel.
QRgb applyRop(std::uint32_t rop, QRgb s, QRgb dst, QRgb pattern = 0);

} // namespace base::gdi::detail
