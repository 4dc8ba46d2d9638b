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
// handle; handle 0 is the screen, on which nothing shows. Window handles
// are those of the window calls (base::win::handleOf): GetDC of any other
// window of the program gives a DC over a picture of it taken then, which
// can be read and copied from; what is drawn on it is not shown.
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
                        BDR_SUNKENINNER = 0x8, BDR_OUTER = 0x3, BDR_INNER = 0xC, EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA,
                        EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9;
constexpr std::uint32_t BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
                        BF_TOPLEFT = BF_TOP | BF_LEFT, BF_TOPRIGHT = BF_TOP | BF_RIGHT,
                        BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT, BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
                        BF_RECT = 0xF, BF_DIAGONAL = 0x10,
                        BF_DIAGONAL_ENDTOPRIGHT = BF_DIAGONAL | BF_TOP | BF_RIGHT,
                        BF_DIAGONAL_ENDTOPLEFT = BF_DIAGONAL | BF_TOP | BF_LEFT,
                        BF_DIAGONAL_ENDBOTTOMLEFT = BF_DIAGONAL | BF_BOTTOM | BF_LEFT,
                        BF_DIAGONAL_ENDBOTTOMRIGHT = BF_DIAGONAL | BF_BOTTOM | BF_RIGHT, BF_MIDDLE = 0x800,
                        BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000;
constexpr std::uint32_t DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2,
                        DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20,
                        DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80, DT_NOCLIP = 0x100,
                        DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
                        DT_INTERNAL = 0x1000;
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
              COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
              COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
              COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
              COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
              COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int LOGPIXELSX = 88, LOGPIXELSY = 90;
constexpr int PS_SOLID = 0;
constexpr std::uint32_t DST_BITMAP = 0x4, DSS_NORMAL = 0x0, DSS_DISABLED = 0x20;
constexpr std::uint32_t IMAGE_BITMAP = 0, LR_LOADFROMFILE = 0x10;
constexpr std::uint32_t IMAGE_ICON = 1, IMAGE_CURSOR = 2, LR_DEFAULTCOLOR = 0, LR_MONOCHROME = 0x1,
                        LR_COLOR = 0x2, LR_COPYRETURNORG = 0x4, LR_COPYDELETEORG = 0x8,
                        LR_LOADTRANSPARENT = 0x20, LR_DEFAULTSIZE = 0x40, LR_VGACOLOR = 0x80,
                        LR_LOADMAP3DCOLORS = 0x1000, LR_CREATEDIBSECTION = 0x2000,
                        LR_COPYFROMRESOURCE = 0x4000, LR_SHARED = 0x8000;
constexpr std::uint32_t PATCOPY = 0x00F00021, PATINVERT = 0x005A0049;
constexpr ColorRef CLR_INVALID = 0xFFFFFFFF;
// Stock objects.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
              NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10,
              ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14,
              DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17;
// System bitmaps (LoadBitmap and LoadImage without a module).
constexpr int OBM_LFARROW = 32750, OBM_RGARROW = 32751, OBM_DNARROW = 32752, OBM_UPARROW = 32753,
              OBM_CLOSE = 32754, OBM_COMBO = 32738, OBM_MNARROW = 32739, OBM_CHECK = 32760;
// System icons (LoadIcon and LoadImage without a module).
constexpr int IDI_APPLICATION = 32512, IDI_HAND = 32513, IDI_QUESTION = 32514, IDI_EXCLAMATION = 32515,
              IDI_ASTERISK = 32516, IDI_WINLOGO = 32517;
constexpr std::uint32_t DI_MASK = 0x1, DI_IMAGE = 0x2, DI_NORMAL = 0x3, DI_DEFAULTSIZE = 0x8;
// System metrics.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
              SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CXICON = 11,
              SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CXFULLSCREEN = 16,
              SM_CYFULLSCREEN = 17, SM_MOUSEPRESENT = 19, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
              SM_SWAPBUTTON = 23, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CMOUSEBUTTONS = 43,
              SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
              SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80;
// Menus.
constexpr std::uint32_t MF_BYCOMMAND = 0x0, MF_STRING = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2,
                        MF_BITMAP = 0x4, MF_CHECKED = 0x8, MF_POPUP = 0x10, MF_BYPOSITION = 0x400,
                        MF_SEPARATOR = 0x800;
constexpr std::uint32_t TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0,
                        TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_RETURNCMD = 0x100;
// Character sets of a font.
constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
              HANGEUL_CHARSET = 129, GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136, OEM_CHARSET = 255;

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
    // ValidateRect (client pixels): an erase asked for inside it is dropped.
    virtual void validate(const QRect& clientRect);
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
// A DC of a device: "DISPLAY" (any letter case) is the screen, deleted with
// DeleteDC; any other driver gives 0 (printers are reached through the
// print preview and the printer kit, not through a DC).
Handle CreateDC(const QString& driver, const QString& device, const QString& output, std::int32_t initData);
// Whether some part of the rectangle lies in the DC's drawing area.
int RectVisible(Handle hdc, const us_rect& r);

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
// By number: without a module (hinst 0) the system bitmaps (OBM_) and
// icons (IDI_), at cx x cy when given; a module loaded by LoadLibrary holds
// no pictures (0). Icons are shared and never deleted.
Handle LoadImage(Handle hinst, std::int32_t id, std::uint32_t type, int cx, int cy, std::uint32_t flags);
Handle LoadBitmap(Handle hinst, std::int32_t id);
Handle LoadIcon(Handle hinst, std::int32_t id);
// WHITE_BRUSH .. DEFAULT_GUI_FONT; 0 for DEFAULT_PALETTE and unknown numbers.
Handle GetStockObject(int index);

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
// StretchBlt: the source rectangle scaled (nearest pixel) onto the target's.
int StretchBlt(Handle dest, int x, int y, int width, int height, Handle src, int xsrc, int ysrc, int srcWidth,
               int srcHeight, std::uint32_t rop);
// PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS with the DC's brush.
int PatBlt(Handle hdc, int x, int y, int width, int height, std::uint32_t rop);
// Outlined with the DC's pen and filled with its brush (NULL_PEN, NULL_BRUSH
// leave either out); right and bottom lie outside.
int Rectangle(Handle hdc, int left, int top, int right, int bottom);
// A one-pixel frame in the brush's colour.
int FrameRect(Handle hdc, const us_rect& r, Handle brush);
// The dotted focus frame, drawn by inverting: a second call takes it away.
int DrawFocusRect(Handle hdc, const us_rect& r);
// One line of text with its top-left corner at (x, y); count in bytes of
// the double-byte code page (-1 the whole text).
int TextOut(Handle hdc, int x, int y, const QString& text, int count);
// An icon at its size (DrawIcon) or at cx x cy (0: its own size).
bool DrawIcon(Handle hdc, int x, int y, Handle icon);
bool DrawIconEx(Handle hdc, int x, int y, Handle icon, int cx, int cy, int step, Handle flickerBrush,
                std::uint32_t flags);
int LineTo(Handle hdc, int x, int y);

// ---- windows: invalidation and mouse capture ------------------------------------------
int InvalidateRect(Handle hwnd, const us_rect* r, bool erase);
// Any window of the program can hold the mouse; answers the one that held it.
Handle SetCapture(Handle hwnd);
int ReleaseCapture();
Handle GetCapture();
int ValidateRect(Handle hwnd, const us_rect* r);
// A point of a window's client area in screen pixels (0 for no window).
int ClientToScreen(Handle hwnd, us_point& p);
// Sizes of the screen and of the parts of windows, in pixels.
int GetSystemMetrics(int index);

// ---- menus (handles of the runtime's menus) ----------------------------------------
// The menu of a window of the runtime; 0 without one.
Handle GetMenu(Handle hwnd);
// The drop-down of the item at a position (from 0); 0 for a leaf.
Handle GetSubMenu(Handle hmenu, int pos);
// The command number of the item at a position; 0xFFFFFFFF for a drop-down
// or no item, 0 for a separator.
std::uint32_t GetMenuItemID(Handle hmenu, int pos);
// The item's text (with its & marks) into buffer, at most maxCount - 1 bytes
// of the double-byte code page; answers the bytes copied (maxCount 0: the
// text's length, nothing copied), 0 without the item.
int GetMenuString(Handle hmenu, std::uint32_t item, QString& buffer, int maxCount, std::uint32_t flags);
// Changes an item: MF_BITMAP shows the bitmap `newItem` as its picture;
// MF_SEPARATOR makes it a separator; MF_GRAYED/MF_DISABLED, MF_CHECKED set
// its state. False without the item.
bool ModifyMenu(Handle hmenu, std::uint32_t position, std::uint32_t flags, std::uint32_t newId,
                std::int32_t newItem);
// The same with a new text (MF_STRING).
bool ModifyMenu(Handle hmenu, std::uint32_t position, std::uint32_t flags, std::uint32_t newId,
                const QString& newText);
// The pictures an item shows unchecked and checked (0: none).
bool SetMenuItemBitmaps(Handle hmenu, std::uint32_t position, std::uint32_t flags, Handle unchecked,
                        Handle checked);
// Pops the menu up at a screen point over the window hwnd (or the active
// window) and runs the clicked event of the entry chosen; answers 1, 0 for
// a menu without items.
int TrackPopupMenu(Handle hmenu, std::uint32_t flags, int x, int y, int reserved, Handle hwnd, const us_rect* r);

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
