#pragma once
// n_picapi: the drawing service of the toolbar and of each of its items.
//
// It passes the drawing calls through (gdi.h), draws the small and the
// large arrow, and keeps a cache of the pictures it loaded by name: the
// same name loaded twice through one service is one bitmap with two uses,
// deleted with its last use. Each owner has a service of its own, so two
// owners loading one name get two bitmaps.
#include "base/toolbar/gdi.h"
#include "base/toolbar/structures.h"
#include "base/winapi.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace base {

class n_picapi {
public:
    using Handle = gdi::Handle;

    // ---- drawing calls ------------------------------------------------------------
    Handle getdc(Handle hwnd) { return gdi::GetDC(hwnd); }
    Handle getwindowdc(Handle hwnd) { return gdi::GetWindowDC(hwnd); }
    int releasedc(Handle hwnd, Handle hdc) { return gdi::ReleaseDC(hwnd, hdc); }
    int getdevicecaps(Handle hdc, int index) { return gdi::GetDeviceCaps(hdc, index); }
    Handle createcompatibledc(Handle hdc) { return gdi::CreateCompatibleDC(hdc); }
    int deletedc(Handle hdc) { return gdi::DeleteDC(hdc); }
    Handle createcompatiblebitmap(Handle hdc, int w, int h) { return gdi::CreateCompatibleBitmap(hdc, w, h); }
    Handle createbitmap(int w, int h, int planes, int bits, const void* lpbits = nullptr)
    {
        return gdi::CreateBitmap(w, h, planes, bits, lpbits);
    }
    Handle createfontindirect(const us_font& lf) { return gdi::CreateFontIndirect(lf); }
    Handle createpen(int style, int width, gdi::ColorRef color) { return gdi::CreatePen(style, width, color); }
    Handle selectobject(Handle hdc, Handle obj) { return gdi::SelectObject(hdc, obj); }
    int deleteobject(Handle obj) { return gdi::DeleteObject(obj); }
    int getobjectbitmap(Handle obj, int cb, us_bitmap& bm) { return gdi::GetObjectBitmap(obj, cb, bm); }
    Handle loadimage(Handle hinst, const QString& name, std::uint32_t type, int cx, int cy, std::uint32_t flags)
    {
        return gdi::LoadImage(hinst, name, type, cx, cy, flags);
    }
    Handle getsyscolorbrush(int index) { return gdi::GetSysColorBrush(index); }
    gdi::ColorRef getsyscolor(int index) { return gdi::GetSysColor(index); }
    int getbkmode(Handle hdc) { return gdi::GetBkMode(hdc); }
    int setbkmode(Handle hdc, int mode) { return gdi::SetBkMode(hdc, mode); }
    gdi::ColorRef setbkcolor(Handle hdc, gdi::ColorRef c) { return gdi::SetBkColor(hdc, c); }
    gdi::ColorRef settextcolor(Handle hdc, gdi::ColorRef c) { return gdi::SetTextColor(hdc, c); }
    int bitblt(Handle dest, int x, int y, int w, int h, Handle src, int sx, int sy, std::uint32_t rop)
    {
        return gdi::BitBlt(dest, x, y, w, h, src, sx, sy, rop);
    }
    gdi::ColorRef getpixel(Handle hdc, int x, int y) { return gdi::GetPixel(hdc, x, y); }
    int fillrect(Handle hdc, const us_rect& r, Handle brush) { return gdi::FillRect(hdc, r, brush); }
    bool drawedge(Handle hdc, us_rect& r, std::uint32_t edge, std::uint32_t flags)
    {
        return gdi::DrawEdge(hdc, r, edge, flags);
    }
    bool drawstate(Handle hdc, Handle brush, Handle proc, Handle lparam, Handle wparam, int x, int y, int cx, int cy,
                   std::uint32_t flags)
    {
        return gdi::DrawState(hdc, brush, proc, lparam, wparam, x, y, cx, cy, flags);
    }
    int drawtext(Handle hdc, const QString& text, int count, us_rect& r, std::uint32_t format)
    {
        return gdi::DrawText(hdc, text, count, r, format);
    }
    int movetoex(Handle hdc, int x, int y, us_point* prev) { return gdi::MoveToEx(hdc, x, y, prev); }
    int lineto(Handle hdc, int x, int y) { return gdi::LineTo(hdc, x, y); }
    int invalidaterect(Handle hwnd, const us_rect* r, bool erase) { return gdi::InvalidateRect(hwnd, r, erase); }
    Handle setcapture(Handle hwnd) { return gdi::SetCapture(hwnd); }
    int releasecapture() { return gdi::ReleaseCapture(); }

    Handle createdc(const QString& lpdrivername, const QString& lpdevicename, const QString& lpoutput,
                    std::int32_t lpinitdata)
    {
        return gdi::CreateDC(lpdrivername, lpdevicename, lpoutput, lpinitdata);
    }
    int patblt(Handle hdc, int x, int y, int w, int h, std::uint32_t rop) { return gdi::PatBlt(hdc, x, y, w, h, rop); }
    int stretchblt(Handle dest, int x, int y, int w, int h, Handle src, int sx, int sy, int sw, int sh,
                   std::uint32_t rop)
    {
        return gdi::StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, rop);
    }
    // The numeric form: a picture of the system by its number.
    Handle loadimage(Handle hinst, std::int32_t lpsz, std::uint32_t type, int cx, int cy, std::uint32_t flags)
    {
        return gdi::LoadImage(hinst, lpsz, type, cx, cy, flags);
    }
    Handle loadbitmap(Handle hinstance, std::int32_t lpbitmapname) { return gdi::LoadBitmap(hinstance, lpbitmapname); }
    Handle getstockobject(std::uint32_t nindex) { return gdi::GetStockObject(int(nindex)); }
    Handle createsolidbrush(gdi::ColorRef crcolor) { return gdi::CreateSolidBrush(crcolor); }
    gdi::ColorRef getbkcolor(Handle hdc) { return gdi::GetBkColor(hdc); }
    gdi::ColorRef gettextcolor(Handle hdc) { return gdi::GetTextColor(hdc); }
    int intersectcliprect(Handle hdc, int x1, int y1, int x2, int y2) { return gdi::IntersectClipRect(hdc, x1, y1, x2, y2); }
    int rectvisible(Handle hdc, const us_rect& r) { return gdi::RectVisible(hdc, r); }
    int rectangle(Handle hdc, int x1, int y1, int x2, int y2) { return gdi::Rectangle(hdc, x1, y1, x2, y2); }
    int drawfocusrect(Handle hdc, const us_rect& r) { return gdi::DrawFocusRect(hdc, r); }
    int framerect(Handle hdc, const us_rect& r, Handle hbrush) { return gdi::FrameRect(hdc, r, hbrush); }
    int textout(Handle hdc, int x, int y, const QString& lpstring, int ncount)
    {
        return gdi::TextOut(hdc, x, y, lpstring, ncount);
    }
    int validaterect(Handle hwnd, const us_rect* r) { return gdi::ValidateRect(hwnd, r); }
    // GetWindowLong and SetWindowLong (an index such as GWL_STYLE, -16, passes
    // as its 32 bits).
    std::uint32_t getwindowulong(Handle hwnd, std::uint32_t nindex)
    {
        return std::uint32_t(win::GetWindowLong(win::HWND(hwnd), std::int32_t(nindex)));
    }
    std::uint32_t setwindowulong(Handle hwnd, std::uint32_t nindex, std::uint32_t dwnewlong)
    {
        return std::uint32_t(win::SetWindowLong(win::HWND(hwnd), std::int32_t(nindex), std::int32_t(dwnewlong)));
    }
    std::uint32_t clienttoscreen(Handle hwnd, us_point& p) { return std::uint32_t(gdi::ClientToScreen(hwnd, p)); }
    Handle windowfrompoint(std::int32_t x, std::int32_t y) { return Handle(win::WindowFromPoint(x, y)); }
    Handle getcapture() { return gdi::GetCapture(); }
    int trackpopupmenu(Handle hmenu, std::uint32_t wflags, int x, int y, int nreserved, Handle hwnd, const us_rect* r)
    {
        return gdi::TrackPopupMenu(hmenu, wflags, x, y, nreserved, hwnd, r);
    }
    bool setmenuitembitmaps(Handle hmenu, std::uint16_t upos, std::uint16_t flags, Handle bm1, Handle bm2)
    {
        return gdi::SetMenuItemBitmaps(hmenu, upos, flags, bm1, bm2);
    }
    std::uint32_t getmenuitemid(Handle hmenu, std::uint16_t uitem) { return gdi::GetMenuItemID(hmenu, uitem); }
    Handle getsubmenu(Handle hmenu, std::int16_t pos) { return gdi::GetSubMenu(hmenu, pos); }
    Handle getmenu(Handle hwindow) { return gdi::GetMenu(hwindow); }
    bool modifymenu(Handle hmnu, std::uint32_t uposition, std::uint32_t uflags, std::uint32_t uidnewitem,
                    std::int32_t lpnewi)
    {
        return gdi::ModifyMenu(hmnu, uposition, uflags, uidnewitem, lpnewi);
    }
    Handle loadlibrary(const QString& lplibfilename) { return win::LoadLibrary(lplibfilename); }
    std::uint32_t freelibrary(Handle hlibmodule) { return win::FreeLibrary(hlibmodule) ? 1 : 0; }
    std::uint32_t getcomputername(QString& lpbuffer, std::uint32_t& nsize)
    {
        return win::GetComputerName(lpbuffer, nsize) ? 1 : 0;
    }
    std::uint32_t getcurrentdirectory(std::uint32_t nbufferlength, QString& lpbuffer)
    {
        return win::GetCurrentDirectory(nbufferlength, lpbuffer);
    }
    std::uint32_t setcurrentdirectory(const QString& lppathname) { return win::SetCurrentDirectory(lppathname) ? 1 : 0; }
    std::int16_t getsystemmetrics(std::int16_t nindex) { return std::int16_t(gdi::GetSystemMetrics(nindex)); }

    // ---- own operations --------------------------------------------------------------
    // The small down arrow (5 x 3) with its top-left corner at (lx, ly);
    // greyed, in the shadow colour with a highlight, when not enabled.
    long of_drawarrow(Handle dc, long lx, long ly, long acolor, bool isenabled);
    // The larger right arrow (3 x 6), likewise.
    long of_drawlarrow(Handle dc, long lx, long ly, long acolor, bool isenabled);
    // Gives back one use of a cached bitmap (true); deletes any other
    // handle at once (false); 0 does nothing (false).
    bool of_freeresource(Handle ahandle);
    // A new bitmap of the picture, outside the cache: the picture window's
    // rendering, else the name read as a bitmap file. 0 and cx, cy untouched
    // when neither has it. The caller owns the bitmap.
    Handle of_loadbitmap(const QString& bmpname, std::uint32_t& cx, std::uint32_t& cy);
    // The same through the cache: one load per distinct name (compared
    // exactly), one more use per call. 0 for a null or blank name or a
    // picture that cannot be loaded; awidth and aheight untouched then.
    Handle of_loadresource(const QString& bmpname, std::uint32_t& awidth, std::uint32_t& aheight);
    // true: counts one more user of the picture window, opening it when it
    // is not open; false: one user fewer, when it is open.
    void of_registerresource(bool add);

    // ---- the cache ---------------------------------------------------------------------
    struct ust_resource {
        QString filename;
        Handle hbitmap = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Handle hmask = 0;
        long count = 0;
        long maskcount = 0;
        Handle hgray = 0;
        long graycount = 0;
        bool ib_picture = false;
        Handle hdisable = 0;
        long disablecount = 0;
    };
    // Live entries, in the order they were made (1-based in cacheEntry).
    long cacheSize() const { return il_max; }
    const ust_resource* cacheEntry(long index) const;

private:
    long drawSegments(Handle dc, const int (*body)[4], const int (*light)[4], long lx, long ly, long acolor,
                      bool isenabled);

    std::vector<ust_resource> ius_bmp;
    long il_max = 0;
};

} // namespace base
