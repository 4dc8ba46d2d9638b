/*
 * Forwards toolbar painting, window and menu calls to the gdi and win functions, and adds a
 * per-object picture cache with use counts. The forwarding methods are one-line inline calls that
 * change at most the integer type of an argument or a result, and they touch no member. The only
 * state is the vector of cache entries and its entry number, which the loading and freeing
 * operations share. A picture obtained through the cache goes back through of_freeresource, once
 * per load. Contexts and objects made by the forwarded calls stay with the caller, who restores
 * the old selection, then deletes or releases.
 */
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

// Two kinds of bitmap handle pass through this class: cached ones, shared between uses and
// counted, and plain ones from createbitmap, createcompatiblebitmap, loadimage or of_loadbitmap,
// which have one owner. of_freeresource takes both and tells them apart by looking for the handle
// in the cache.
class n_picapi {
public:
    using Handle = gdi::Handle;

    // ---- named constants ----------------------------------------------------------
    // The values of the drawing calls' constants of the same name (upper case
    // in gdi.h), for the toolbar and its items: long, the last four integer.
    static constexpr long us_bitmap_size = 28; // the size GetObject is given for a us_bitmap
    // This value and tpm_leftalign are 0, so they cannot be tested for with &; they merely mean
    // that no other button or alignment bit is set. The long constants are all non-negative and
    // below 2^31, so passing one to an unsigned 32-bit flags parameter keeps its value.
    static constexpr long tpm_leftbutton = long(gdi::TPM_LEFTBUTTON);
    static constexpr long tpm_rightbutton = long(gdi::TPM_RIGHTBUTTON);
    static constexpr long tpm_leftalign = long(gdi::TPM_LEFTALIGN);
    static constexpr long tpm_centeralign = long(gdi::TPM_CENTERALIGN);
    static constexpr long tpm_rightalign = long(gdi::TPM_RIGHTALIGN);
    static constexpr long bdr_raisedouter = long(gdi::BDR_RAISEDOUTER);
    static constexpr long bdr_sunkenouter = long(gdi::BDR_SUNKENOUTER);
    static constexpr long bdr_raisedinner = long(gdi::BDR_RAISEDINNER);
    static constexpr long bdr_sunkeninner = long(gdi::BDR_SUNKENINNER);
    static constexpr long bdr_outer = long(gdi::BDR_OUTER);
    static constexpr long bdr_inner = long(gdi::BDR_INNER);
    // Each edge style is one outer and one inner border bit: raised is 1 + 4 = 5, sunken 2 + 8 =
    // 10, etched 2 + 4 = 6 and bump 1 + 8 = 9.
    static constexpr long edge_raised = long(gdi::EDGE_RAISED);
    static constexpr long edge_sunken = long(gdi::EDGE_SUNKEN);
    static constexpr long edge_etched = long(gdi::EDGE_ETCHED);
    static constexpr long edge_bump = long(gdi::EDGE_BUMP);
    static constexpr long bf_left = long(gdi::BF_LEFT);
    static constexpr long bf_top = long(gdi::BF_TOP);
    static constexpr long bf_right = long(gdi::BF_RIGHT);
    static constexpr long bf_bottom = long(gdi::BF_BOTTOM);
    // The corner values are sums of side bits, here 2 + 1 = 3, so a test with & against one of
    // them is also true when just one of its two sides is set; compare the masked result with the
    // whole value instead.
    static constexpr long bf_topleft = long(gdi::BF_TOPLEFT);
    static constexpr long bf_topright = long(gdi::BF_TOPRIGHT);
    static constexpr long bf_bottomleft = long(gdi::BF_BOTTOMLEFT);
    static constexpr long bf_bottomright = long(gdi::BF_BOTTOMRIGHT);
    static constexpr long bf_rect = long(gdi::BF_RECT);
    static constexpr long bf_diagonal = long(gdi::BF_DIAGONAL);
    // The diagonal bit plus the two sides that name the end corner: 16 + 2 + 4 = 22. Without the
    // diagonal bit the same number, 6, means the top and right sides.
    static constexpr long bf_diagonal_endtopright = long(gdi::BF_DIAGONAL_ENDTOPRIGHT);
    static constexpr long bf_diagonal_endtopleft = long(gdi::BF_DIAGONAL_ENDTOPLEFT);
    static constexpr long bf_diagonal_endbottomleft = long(gdi::BF_DIAGONAL_ENDBOTTOMLEFT);
    static constexpr long bf_diagonal_endbottomright = long(gdi::BF_DIAGONAL_ENDBOTTOMRIGHT);
    static constexpr long bf_middle = long(gdi::BF_MIDDLE);
    static constexpr long bf_soft = long(gdi::BF_SOFT);
    static constexpr long bf_adjust = long(gdi::BF_ADJUST);
    static constexpr long bf_flat = long(gdi::BF_FLAT);
    static constexpr long bf_mono = long(gdi::BF_MONO);
    // The color_ values are indexes for getsyscolor and getsyscolorbrush, not colours. Given where
    // a colour is expected, color_btnface (15) would be read as red 15, green 0, blue 0, which is
    // nearly black.
    static constexpr long color_scrollbar = long(gdi::COLOR_SCROLLBAR);
    static constexpr long color_background = long(gdi::COLOR_BACKGROUND);
    static constexpr long color_activecaption = long(gdi::COLOR_ACTIVECAPTION);
    static constexpr long color_inactivecaption = long(gdi::COLOR_INACTIVECAPTION);
    static constexpr long color_menu = long(gdi::COLOR_MENU);
    static constexpr long color_window = long(gdi::COLOR_WINDOW);
    static constexpr long color_windowframe = long(gdi::COLOR_WINDOWFRAME);
    static constexpr long color_menutext = long(gdi::COLOR_MENUTEXT);
    static constexpr long color_windowtext = long(gdi::COLOR_WINDOWTEXT);
    static constexpr long color_captiontext = long(gdi::COLOR_CAPTIONTEXT);
    static constexpr long color_activeborder = long(gdi::COLOR_ACTIVEBORDER);
    static constexpr long color_inactiveborder = long(gdi::COLOR_INACTIVEBORDER);
    static constexpr long color_appworkspace = long(gdi::COLOR_APPWORKSPACE);
    static constexpr long color_highlight = long(gdi::COLOR_HIGHLIGHT);
    static constexpr long color_highlighttext = long(gdi::COLOR_HIGHLIGHTTEXT);
    static constexpr long color_btnface = long(gdi::COLOR_BTNFACE);
    static constexpr long color_btnshadow = long(gdi::COLOR_BTNSHADOW);
    static constexpr long color_graytext = long(gdi::COLOR_GRAYTEXT);
    static constexpr long color_btntext = long(gdi::COLOR_BTNTEXT);
    static constexpr long color_inactivecaptiontext = long(gdi::COLOR_INACTIVECAPTIONTEXT);
    static constexpr long color_btnhighlight = long(gdi::COLOR_BTNHIGHLIGHT);
    static constexpr long dst_bitmap = long(gdi::DST_BITMAP);
    // Combined with dst_bitmap in the flags of drawstate: 4 + 32 = 36 draws a bitmap in its
    // disabled look.
    static constexpr long dss_disabled = long(gdi::DSS_DISABLED);
    // An index for getdevicecaps, which answers pixels per inch for it. A font size in points
    // becomes pixels by size * answer / 72: 9 points at 96 pixels per inch are 12 pixels.
    static constexpr long logpixelsx = long(gdi::LOGPIXELSX);
    static constexpr long logpixelsy = long(gdi::LOGPIXELSY);
    static constexpr long transparent = long(gdi::TRANSPARENT);
    // The raster operations are complete codes, not flags: pass exactly one to bitblt or
    // stretchblt and never join two with |.
    static constexpr long srccopy = long(gdi::SRCCOPY);
    static constexpr long notsrccopy = long(gdi::NOTSRCCOPY);
    static constexpr long srcand = long(gdi::SRCAND);
    static constexpr long srcpaint = long(gdi::SRCPAINT);
    static constexpr long dstinvert = long(gdi::DSTINVERT);
    static constexpr long system_font = long(gdi::SYSTEM_FONT);
    static constexpr long image_bitmap = long(gdi::IMAGE_BITMAP);
    static constexpr long image_icon = long(gdi::IMAGE_ICON);
    static constexpr long image_cursor = long(gdi::IMAGE_CURSOR);
    static constexpr long lr_defaultcolor = long(gdi::LR_DEFAULTCOLOR);
    static constexpr long lr_monochrome = long(gdi::LR_MONOCHROME);
    static constexpr long lr_color = long(gdi::LR_COLOR);
    static constexpr long lr_copyreturnorg = long(gdi::LR_COPYRETURNORG);
    static constexpr long lr_copydeleteorg = long(gdi::LR_COPYDELETEORG);
    static constexpr long lr_loadfromfile = long(gdi::LR_LOADFROMFILE);
    static constexpr long lr_loadtransparent = long(gdi::LR_LOADTRANSPARENT);
    static constexpr long lr_defaultsize = long(gdi::LR_DEFAULTSIZE);
    static constexpr long lr_vgacolor = long(gdi::LR_VGACOLOR);
    static constexpr long lr_loadmap3dcolors = long(gdi::LR_LOADMAP3DCOLORS);
    static constexpr long lr_createdibsection = long(gdi::LR_CREATEDIBSECTION);
    static constexpr long lr_copyfromresource = long(gdi::LR_COPYFROMRESOURCE);
    static constexpr long lr_shared = long(gdi::LR_SHARED);
    // dt_top and dt_left are both 0 and so are the defaults when no other alignment is given.
    // Centring both ways takes dt_center, dt_vcenter and dt_singleline together, 1 + 4 + 32 = 37,
    // because vertical centring applies to single-line text.
    static constexpr long dt_top = long(gdi::DT_TOP);
    static constexpr long dt_left = long(gdi::DT_LEFT);
    static constexpr long dt_center = long(gdi::DT_CENTER);
    static constexpr long dt_right = long(gdi::DT_RIGHT);
    static constexpr long dt_vcenter = long(gdi::DT_VCENTER);
    static constexpr long dt_bottom = long(gdi::DT_BOTTOM);
    static constexpr long dt_wordbreak = long(gdi::DT_WORDBREAK);
    static constexpr long dt_singleline = long(gdi::DT_SINGLELINE);
    static constexpr long dt_expandtabs = long(gdi::DT_EXPANDTABS);
    static constexpr long dt_tabstop = long(gdi::DT_TABSTOP);
    static constexpr long dt_noclip = long(gdi::DT_NOCLIP);
    static constexpr long dt_externalleading = long(gdi::DT_EXTERNALLEADING);
    static constexpr long dt_calcrect = long(gdi::DT_CALCRECT);
    static constexpr long dt_noprefix = long(gdi::DT_NOPREFIX);
    static constexpr long dt_internal = long(gdi::DT_INTERNAL);
    // Character sets are plain numbers from 0 to 255, one per font, and are not to be joined with
    // |.
    static constexpr long ansi_charset = long(gdi::ANSI_CHARSET);
    static constexpr long default_charset = long(gdi::DEFAULT_CHARSET);
    static constexpr long symbol_charset = long(gdi::SYMBOL_CHARSET);
    static constexpr long shiftjis_charset = long(gdi::SHIFTJIS_CHARSET);
    static constexpr long hangeul_charset = long(gdi::HANGEUL_CHARSET);
    static constexpr long gb2312_charset = long(gdi::GB2312_CHARSET);
    static constexpr long chinesebig5_charset = long(gdi::CHINESEBIG5_CHARSET);
    static constexpr long oem_charset = long(gdi::OEM_CHARSET);
    static constexpr std::int16_t sm_cxmenucheck = std::int16_t(gdi::SM_CXMENUCHECK);
    static constexpr std::int16_t sm_cymenucheck = std::int16_t(gdi::SM_CYMENUCHECK);
    // Joined with mf_byposition this gives 4 + 1024 = 1028, which tells modifymenu that the item
    // is named by its position and that the new item is a bitmap handle. Without mf_byposition the
    // number is taken as a command number.
    static constexpr std::int16_t mf_bitmap = std::int16_t(gdi::MF_BITMAP);
    static constexpr std::int16_t mf_byposition = std::int16_t(gdi::MF_BYPOSITION);

    // ---- drawing calls ------------------------------------------------------------
    Handle getdc(Handle hwnd) { return gdi::GetDC(hwnd); }
    Handle getwindowdc(Handle hwnd) { return gdi::GetWindowDC(hwnd); }
    // hwnd is the window the context was obtained for. This is for contexts from getdc and
    // getwindowdc; those from createcompatibledc and createdc end with deletedc.
    int releasedc(Handle hwnd, Handle hdc) { return gdi::ReleaseDC(hwnd, hdc); }
    int getdevicecaps(Handle hdc, int index) { return gdi::GetDeviceCaps(hdc, index); }
    Handle createcompatibledc(Handle hdc) { return gdi::CreateCompatibleDC(hdc); }
    int deletedc(Handle hdc) { return gdi::DeleteDC(hdc); }
    // Take hdc from the window, not from a fresh memory context: the latter still holds its 1 x 1
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    Handle createcompatiblebitmap(Handle hdc, int w, int h) { return gdi::CreateCompatibleBitmap(hdc, w, h); }
    Handle createbitmap(int w, int h, int planes, int bits, const void* lpbits = nullptr)
    {
        // The bits are handed on, but the call below does not take initial contents, so a bitmap
        // gets its picture by being selected into a memory context and drawn on.
        return gdi::CreateBitmap(w, h, planes, bits, lpbits);
    }
    Handle createfontindirect(const us_font& lf) { return gdi::CreateFontIndirect(lf); }
    Handle createpen(int style, int width, gdi::ColorRef color) { return gdi::CreatePen(style, width, color); }
    // Keep the answer of the first selection of each kind; it is the object to select back. After
    // several selections of one kind, the later answers are the caller's own objects and not the
    // one the context started with.
    Handle selectobject(Handle hdc, Handle obj) { return gdi::SelectObject(hdc, obj); }
    // Not for a bitmap from of_loadresource: the cache would keep its entry with a handle that no
    // longer names a bitmap, and the next load of that name would count one more use of it. Such a
    // bitmap goes to of_freeresource.
    int deleteobject(Handle obj) { return gdi::DeleteObject(obj); }
    // Answers 0 when obj is no bitmap, so check the answer before reading a size from bm. cb is
    // us_bitmap_size.
    int getobjectbitmap(Handle obj, int cb, us_bitmap& bm) { return gdi::GetObjectBitmap(obj, cb, bm); }
    Handle loadimage(Handle hinst, const QString& name, std::uint32_t type, int cx, int cy, std::uint32_t flags)
    {
        return gdi::LoadImage(hinst, name, type, cx, cy, flags);
    }
    // The brush belongs to the system and must not go to deleteobject, unlike one from
    // createsolidbrush, which the caller has to delete.
    Handle getsyscolorbrush(int index) { return gdi::GetSysColorBrush(index); }
    gdi::ColorRef getsyscolor(int index) { return gdi::GetSysColor(index); }
    int getbkmode(Handle hdc) { return gdi::GetBkMode(hdc); }
    int setbkmode(Handle hdc, int mode) { return gdi::SetBkMode(hdc, mode); }
    // To build a mask, set this on the source context before the bitblt into a monochrome bitmap.
    // With the colour 12632256 (192, 192, 192), pixels of exactly that value turn white and all
    // others black; setting it after the transfer has no effect on the mask.
    gdi::ColorRef setbkcolor(Handle hdc, gdi::ColorRef c) { return gdi::SetBkColor(hdc, c); }
    gdi::ColorRef settextcolor(Handle hdc, gdi::ColorRef c) { return gdi::SetTextColor(hdc, c); }
    int bitblt(Handle dest, int x, int y, int w, int h, Handle src, int sx, int sy, std::uint32_t rop)
    {
        return gdi::BitBlt(dest, x, y, w, h, src, sx, sy, rop);
    }
    gdi::ColorRef getpixel(Handle hdc, int x, int y) { return gdi::GetPixel(hdc, x, y); }
    int fillrect(Handle hdc, const us_rect& r, Handle brush) { return gdi::FillRect(hdc, r, brush); }
    // r can be changed by the call: with bf_adjust it shrinks to the space inside the edge. Pass a
    // copy when the outer rectangle is still needed.
    bool drawedge(Handle hdc, us_rect& r, std::uint32_t edge, std::uint32_t flags)
    {
        return gdi::DrawEdge(hdc, r, edge, flags);
    }
    bool drawstate(Handle hdc, Handle brush, Handle proc, Handle lparam, Handle wparam, int x, int y, int cx, int cy,
                   std::uint32_t flags)
    {
        return gdi::DrawState(hdc, brush, proc, lparam, wparam, x, y, cx, cy, flags);
    }
    // count is in bytes, not in characters of the QString: two Latin letters and two double-byte
    // characters need 6, though the string's length is 4. With dt_calcrect nothing is drawn and r
    // receives the size the text needs, so measure first and draw with a second call.
    int drawtext(Handle hdc, const QString& text, int count, us_rect& r, std::uint32_t format)
    {
        return gdi::DrawText(hdc, text, count, r, format);
    }
    // Sets the current position from which the next lineto starts, so it has to come before the
    // first line of a figure.
    int movetoex(Handle hdc, int x, int y, us_point* prev) { return gdi::MoveToEx(hdc, x, y, prev); }
    int lineto(Handle hdc, int x, int y) { return gdi::LineTo(hdc, x, y); }
    int invalidaterect(Handle hwnd, const us_rect* r, bool erase) { return gdi::InvalidateRect(hwnd, r, erase); }
    // Answers the window that held the mouse before. The capture ends with releasecapture, which
    // takes no handle.
    Handle setcapture(Handle hwnd) { return gdi::SetCapture(hwnd); }
    int releasecapture() { return gdi::ReleaseCapture(); }

    Handle createdc(const QString& lpdrivername, const QString& lpdevicename, const QString& lpoutput,
                    std::int32_t lpinitdata)
    {
        return gdi::CreateDC(lpdrivername, lpdevicename, lpoutput, lpinitdata);
    }
    // Paints with the brush selected into hdc, whereas fillrect is given its brush; select the
    // brush first.
    int patblt(Handle hdc, int x, int y, int w, int h, std::uint32_t rop) { return gdi::PatBlt(hdc, x, y, w, h, rop); }
    int stretchblt(Handle dest, int x, int y, int w, int h, Handle src, int sx, int sy, int sw, int sh,
                   std::uint32_t rop)
    {
        return gdi::StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, rop);
    }
    // The numeric form: a picture of the system by its number.
    Handle loadimage(Handle hinst, std::int32_t lpsz, std::uint32_t type, int cx, int cy, std::uint32_t flags)
    {
        // Icons obtained this way are shared and must not be deleted. Any module other than 0
        // gives 0.
        return gdi::LoadImage(hinst, lpsz, type, cx, cy, flags);
    }
    Handle loadbitmap(Handle hinstance, std::int32_t lpbitmapname) { return gdi::LoadBitmap(hinstance, lpbitmapname); }
    // The index is unsigned here and int below; the stock numbers run from 0 to 17, so the
    // conversion changes none of them. The answer is 0 for the palette number 15.
    Handle getstockobject(std::uint32_t nindex) { return gdi::GetStockObject(int(nindex)); }
    Handle createsolidbrush(gdi::ColorRef crcolor) { return gdi::CreateSolidBrush(crcolor); }
    gdi::ColorRef getbkcolor(Handle hdc) { return gdi::GetBkColor(hdc); }
    gdi::ColorRef gettextcolor(Handle hdc) { return gdi::GetTextColor(hdc); }
    // The area can only get smaller with each call: after (0, 0, 100, 100), a call with (50, 50,
    // 200, 200) leaves (50, 50, 100, 100).
    int intersectcliprect(Handle hdc, int x1, int y1, int x2, int y2) { return gdi::IntersectClipRect(hdc, x1, y1, x2, y2); }
    int rectvisible(Handle hdc, const us_rect& r) { return gdi::RectVisible(hdc, r); }
    int rectangle(Handle hdc, int x1, int y1, int x2, int y2) { return gdi::Rectangle(hdc, x1, y1, x2, y2); }
    // Drawn by inverting, so taking the frame away needs the same rectangle again, before anything
    // else is painted over those pixels.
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
        // The index -16 arrives as 4294967280 and the cast turns it back into -16. The answer is
        // reread as unsigned in the same way, so a style with its top bit set comes out as a large
        // positive number.
        return std::uint32_t(win::GetWindowLong(win::HWND(hwnd), std::int32_t(nindex)));
    }
    std::uint32_t setwindowulong(Handle hwnd, std::uint32_t nindex, std::uint32_t dwnewlong)
    {
        // Replaces the whole value. To change one style bit, read the value with getwindowulong,
        // change the bit and write the result back, or the other bits are lost.
        return std::uint32_t(win::SetWindowLong(win::HWND(hwnd), std::int32_t(nindex), std::int32_t(dwnewlong)));
    }
    // p is converted in place: client pixels going in, screen pixels coming out. Calling twice
    // with the same point adds the window's offset twice.
    std::uint32_t clienttoscreen(Handle hwnd, us_point& p) { return std::uint32_t(gdi::ClientToScreen(hwnd, p)); }
    Handle windowfrompoint(std::int32_t x, std::int32_t y) { return Handle(win::WindowFromPoint(x, y)); }
    Handle getcapture() { return gdi::GetCapture(); }
    int trackpopupmenu(Handle hmenu, std::uint32_t wflags, int x, int y, int nreserved, Handle hwnd, const us_rect* r)
    {
        return gdi::TrackPopupMenu(hmenu, wflags, x, y, nreserved, hwnd, r);
    }
    bool setmenuitembitmaps(Handle hmenu, std::uint16_t upos, std::uint16_t flags, Handle bm1, Handle bm2)
    {
        // Position and flags are 16 bits wide here and 32 bits in modifymenu, so an item addressed
        // by command number must have one of at most 65535.
        return gdi::SetMenuItemBitmaps(hmenu, upos, flags, bm1, bm2);
    }
    // A drop-down or a missing item gives 4294967295, not a negative number, so compare unsigned.
    // A separator gives 0, which is therefore no usable command number.
    std::uint32_t getmenuitemid(Handle hmenu, std::uint16_t uitem) { return gdi::GetMenuItemID(hmenu, uitem); }
    Handle getsubmenu(Handle hmenu, std::int16_t pos) { return gdi::GetSubMenu(hmenu, pos); }
    Handle getmenu(Handle hwindow) { return gdi::GetMenu(hwindow); }
    bool modifymenu(Handle hmnu, std::uint32_t uposition, std::uint32_t uflags, std::uint32_t uidnewitem,
                    std::int32_t lpnewi)
    {
        // Only the numeric form is offered, so lpnewi carries a bitmap handle with mf_bitmap; a
        // new text cannot be passed through this method.
        return gdi::ModifyMenu(hmnu, uposition, uflags, uidnewitem, lpnewi);
    }
    Handle loadlibrary(const QString& lplibfilename) { return win::LoadLibrary(lplibfilename); }
    // The bool of the call becomes 1 or 0, as it does for getcomputername and setcurrentdirectory;
    // getcurrentdirectory passes its number on as it is.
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
    // Index and answer are 16 bits wide, so sizes up to 32767 pixels come through unchanged.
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
        // The key of the entry. The comparison is exact, so two names for one file that differ in
        // letter case or in their path make two entries and two bitmaps.
        QString filename;
        // One handle for all uses of the name; every caller that loaded it draws from this same
        // bitmap, so drawing on it changes the picture for all of them.
        Handle hbitmap = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Handle hmask = 0;
        // Uses of hbitmap not yet given back. Two loads of one name make it 2; the first
        // of_freeresource leaves 1 and the bitmap stays, the second reaches 0 and the bitmap is
        // deleted.
        long count = 0;
        // hmask, hgray and hdisable each have a count of their own, separate from count, and start
        // as handle 0 with count 0.
        long maskcount = 0;
        Handle hgray = 0;
        long graycount = 0;
        bool ib_picture = false;
        Handle hdisable = 0;
        long disablecount = 0;
    };
    // Live entries, in the order they were made (1-based in cacheEntry).
    long cacheSize() const { return il_max; }
    // Valid indexes run from 1 to cacheSize(). The entries live in a vector, so a later load or
    // free can move them: read what is needed at once and do not keep the pointer.
    const ust_resource* cacheEntry(long index) const;

private:
    // body and light point to tables with rows of four ints. The row width is part of the type,
    // but the number of rows is not passed, so a table must have the length this method expects.
    long drawSegments(Handle dc, const int (*body)[4], const int (*light)[4], long lx, long ly, long acolor,
                      bool isenabled);

    // Holds handles as plain numbers, so dropping an entry or the whole vector deletes no bitmap.
    // Delete the bitmap before its entry goes.
    std::vector<ust_resource> ius_bmp;
    // The number of entries as cacheSize() reports it, kept apart from ius_bmp.size(). Code that
    // adds or removes an entry has to update both, or cacheEntry and its callers work with a wrong
    // upper bound.
    long il_max = 0;
};

} // namespace base
