#pragma once
// The drawing calls of the toolbar: device contexts, bitmaps, fonts, pens
// and brushes behind numeric handles, with the semantics the toolbar's
// painting relies on.
//
// - A device context (DC) is a drawing target with a current selection of
//   one bitmap (memory DCs only), one font, one pen and one brush, and a
//   background mode, background colour, text colour and current position.
//   GetDC draws on a window's client area, GetWindowDC on the whole window
//   (frame included), CreateCompatibleDC on the bitmap selected into it (a
//   1 x 1 monochrome bitmap until another is selected).
// - SelectObject puts an object into a DC and answers the object of the
//   same kind that it replaces; the caller selects that one back before it
//   deletes or releases the DC. A bitmap can be selected into one memory DC
//   at a time.
// - The creator owns what it creates and deletes it with DeleteObject or
//   DeleteDC; a DC from GetDC or GetWindowDC is given back with ReleaseDC.
//   An object that is still selected into a DC is not deleted (the call
//   answers 0). System brushes and stock objects are never deleted.
// - Monochrome bitmaps hold black and white only. A block transfer from a
//   colour source to a monochrome target turns the source DC's background
//   colour white and every other colour black; from a monochrome source to
//   a colour target, white becomes the target DC's background colour and
//   black its text colour.
// - Colours are numbers R + 256 * G + 65536 * B.
//
// Windows draw on a surface (WindowSurface) registered under a window
// handle; handle 0 is the screen, on which nothing shows.
#include "base/toolbar/structures.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

class QFont;
class QWidget;

namespace base::gdi {

using Handle = std::uint32_t;
using ColorRef = std::uint32_t;

// ---- constants --------------------------------------------------------------
constexpr std::uint32_t SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCPAINT = 0x00EE0086,
                        SRCINVERT = 0x00660046, NOTSRCCOPY = 0x00330008, DSTINVERT = 0x00550009,
                        BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
constexpr std::uint32_t BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
                        BDR_SUNKENINNER = 0x8, EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA,
                        EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9;
constexpr std::uint32_t BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
                        BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_ADJUST = 0x2000;
constexpr std::uint32_t DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2,
                        DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20,
                        DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800;
constexpr int COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
              COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22,
              COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int LOGPIXELSX = 88, LOGPIXELSY = 90;
constexpr int PS_SOLID = 0;
constexpr std::uint32_t DST_BITMAP = 0x4, DSS_NORMAL = 0x0, DSS_DISABLED = 0x20;
constexpr std::uint32_t IMAGE_BITMAP = 0, LR_LOADFROMFILE = 0x10;
constexpr ColorRef CLR_INVALID = 0xFFFFFFFF;

constexpr ColorRef rgb(int r, int g, int b) { return ColorRef(r & 0xFF) | ColorRef(g & 0xFF) << 8 | ColorRef(b & 0xFF) << 16; }

// ---- windows ------------------------------------------------------------------
// What a window offers the drawing calls. The surface image covers the
// whole window; the client area lies clientInset() pixels inside it.
class WindowSurface {
public:
    virtual ~WindowSurface();
    virtual QImage& surfaceImage() = 0;
    virtual int clientInset() const = 0;
    // The image was drawn on (window pixels): show it.
    virtual void surfaceChanged(const QRect& windowRect) = 0;
    // InvalidateRect (client pixels); erase asks for the erase-background paint.
    virtual void invalidate(const QRect& clientRect, bool erase) = 0;
    virtual void captureChanged(bool captured) = 0;
    virtual QWidget* surfaceWidget() const = 0;
};

Handle registerWindow(WindowSurface* surface);
void unregisterWindow(Handle hwnd);
WindowSurface* windowSurface(Handle hwnd);

// ---- device contexts ----------------------------------------------------------
Handle GetDC(Handle hwnd);
Handle GetWindowDC(Handle hwnd);
int ReleaseDC(Handle hwnd, Handle hdc);
Handle CreateCompatibleDC(Handle hdc);
int DeleteDC(Handle hdc);
int GetDeviceCaps(Handle hdc, int index);
// Narrows the DC's drawing area to the rectangle (logical coordinates).
int IntersectClipRect(Handle hdc, int left, int top, int right, int bottom);

// ---- objects ------------------------------------------------------------------
Handle CreateCompatibleBitmap(Handle hdc, int width, int height);
// One plane of one bit gives a monochrome bitmap; initial bits are not taken.
Handle CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits);
Handle CreateFontIndirect(const us_font& font);
Handle CreatePen(int style, int width, ColorRef color);
Handle CreateSolidBrush(ColorRef color);
Handle GetSysColorBrush(int index);
ColorRef GetSysColor(int index);
Handle SelectObject(Handle hdc, Handle object);
int DeleteObject(Handle object);
// Fills a bitmap's description; answers the bytes written (cb), 0 for no bitmap.
int GetObjectBitmap(Handle object, int cb, us_bitmap& bm);
// A bitmap file (IMAGE_BITMAP with LR_LOADFROMFILE); relative names are
// taken from the working folder. 0 when it cannot be read.
Handle LoadImage(Handle hinst, const QString& name, std::uint32_t type, int cx, int cy, std::uint32_t flags);

// ---- modes and colours ----------------------------------------------------------
int GetBkMode(Handle hdc);
int SetBkMode(Handle hdc, int mode);
ColorRef GetBkColor(Handle hdc);
ColorRef SetBkColor(Handle hdc, ColorRef color);
ColorRef GetTextColor(Handle hdc);
ColorRef SetTextColor(Handle hdc, ColorRef color);

// ---- drawing ------------------------------------------------------------------
int BitBlt(Handle dest, int x, int y, int width, int height, Handle src, int xsrc, int ysrc, std::uint32_t rop);
ColorRef GetPixel(Handle hdc, int x, int y);
int FillRect(Handle hdc, const us_rect& r, Handle brush);
bool DrawEdge(Handle hdc, us_rect& r, std::uint32_t edge, std::uint32_t flags);
// DST_BITMAP only: lparam is the bitmap handle; cx or cy 0 take the bitmap's size.
bool DrawState(Handle hdc, Handle brush, Handle proc, Handle lparam, Handle wparam, int x, int y, int cx, int cy,
               std::uint32_t flags);
// count is in bytes of the double-byte code page; -1 takes the whole text.
// Answers the height of the text (0 on failure).
int DrawText(Handle hdc, const QString& text, int count, us_rect& r, std::uint32_t format);
int MoveToEx(Handle hdc, int x, int y, us_point* previous);
int LineTo(Handle hdc, int x, int y);

// ---- windows: invalidation and mouse capture ------------------------------------------
int InvalidateRect(Handle hwnd, const us_rect* r, bool erase);
Handle SetCapture(Handle hwnd);
int ReleaseCapture();
Handle GetCapture();

// ---- for the layer's users: pictures and inspection ---------------------------------
// A new colour bitmap holding the image drawn over the button-face colour.
Handle createBitmapFromImage(const QImage& image);
// The pixels of a bitmap (a copy; null image for no bitmap).
QImage bitmapImage(Handle bitmap);
bool isMonochrome(Handle bitmap);
// The font of a font object (the system font for anything else).
QFont fontOf(Handle font);
// A handle that names a live DC or object.
bool isValid(Handle handle);
// Live objects and DCs (stock objects not counted).
int objectCount();
int dcCount();

} // namespace base::gdi
