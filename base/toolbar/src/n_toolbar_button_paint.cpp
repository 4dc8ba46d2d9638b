// The push button: frame, picture, caption, mask and image-strip copy.
#include "base/toolbar/n_toolbar_button.h"

#include "base/toolbar/u_toolbar.h"

#include "runtime/gbk.h"

namespace base {

long n_toolbar_button::of_paint(gdi::Handle dc)
{
    const long L = ius_r.left, T = ius_r.top, R = ius_r.right, B = ius_r.bottom;
    // The caption area lies 2 pixels inside the frame.
    us_rect r{std::int32_t(L + 2), std::int32_t(T + 2), std::int32_t(R - 2), std::int32_t(B - 2)};
    long ox = 0, oy = 0;
    // A checked button stays sunken whatever the mouse does. Sunken buttons shift the picture by
    // one pixel, but not the caption.
    if (ib_checked || il_status == -1) {
        us_rect e = ius_r;
        invo_api.drawedge(dc, e, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        ox = 1;
        oy = 1;
    } else if (il_status == 1) {
        us_rect e = ius_r;
        invo_api.drawedge(dc, e, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
    }
    const long y = oy + T + 3;
    const long mode = iu_parent ? iu_parent->il_textmode : 0;
    const long w = long(il_w), h = long(il_h);
    if (mode == 0) {
        // For a button from 0 to 47 and a picture 16 wide, x is (47 - 16) / 2 = 15, plus 1 when
        // sunken.
        of_drawbmp(dc, ox + (L + R - w) / 2, y);
    } else if (mode == 1) {
        // The caption starts below the picture, so its area loses the picture's height at the top.
        r.top += std::int32_t(h);
        of_drawtext(dc, r, gdi::DT_CENTER);
        of_drawbmp(dc, ox + (L + R - w) / 2, y);
    } else {
        r.left += std::int32_t(w);
        // Vertical centring in DrawText works only together with the single-line flag.
        of_drawtext(dc, r, gdi::DT_VCENTER | gdi::DT_SINGLELINE);
        of_drawbmp(dc, ox + L + 3, y);
    }
    return 0;
}

long n_toolbar_button::of_drawbmp(gdi::Handle dc, long lx, long ly)
{
    if (il_bmp == 0)
        return -1;
    if (ib_enabled) {
        // The mask goes in as black and white: the DC's colours are the
        // ones a monochrome source is read in, whatever a caption set.
        const gdi::ColorRef oldText = invo_api.settextcolor(dc, gdi::rgb(0, 0, 0));
        const gdi::ColorRef oldBk = invo_api.setbkcolor(dc, gdi::rgb(255, 255, 255));
        const gdi::Handle m = invo_api.createcompatibledc(dc);
        // The mask is white where the picture is transparent and black elsewhere. AND keeps the
        // background and blackens the picture's shape; OR then fills in the colours, and the
        // picture's own black surround changes nothing.
        const gdi::Handle old = invo_api.selectobject(m, il_mask);
        invo_api.bitblt(dc, int(lx), int(ly), int(il_w), int(il_h), m, 0, 0, gdi::SRCAND);
        invo_api.selectobject(m, il_bmp);
        invo_api.bitblt(dc, int(lx), int(ly), int(il_w), int(il_h), m, 0, 0, gdi::SRCPAINT);
        // The bitmap must leave this DC before the DC is deleted, so that it can be selected again
        // at the next paint.
        invo_api.selectobject(m, old);
        invo_api.deletedc(m);
        invo_api.settextcolor(dc, oldText);
        invo_api.setbkcolor(dc, oldBk);
        return 0;
    }
    // The disabled look is made from the mask alone; the picture's colours play no part.
    invo_api.drawstate(dc, 0, 0, il_mask, 0, int(lx), int(ly), int(il_w), int(il_h),
                       gdi::DST_BITMAP | gdi::DSS_DISABLED);
    return 0;
}

long n_toolbar_button::of_drawtext(gdi::Handle dc, us_rect& r, std::uint32_t mode)
{
    // The length comes from rt::gbkLength, not from the QString's own size, and -1 stands for a
    // null text.
    const int length = is_text.isNull() ? -1 : rt::gbkLength(is_text);
    if (ib_enabled) {
        invo_api.settextcolor(dc, invo_api.getsyscolor(gdi::COLOR_BTNTEXT));
        invo_api.drawtext(dc, is_text, length, r, mode);
        return 0;
    }
    const auto shift = [&r](int d) {
        r.left += d;
        r.top += d;
        r.right += d;
        r.bottom += d;
    };
    // The highlight copy goes one pixel down and right, then the shadow copy on top at the
    // original place, which gives the engraved look. r ends where it began.
    shift(1);
    invo_api.settextcolor(dc, invo_api.getsyscolor(gdi::COLOR_BTNHIGHLIGHT));
    invo_api.drawtext(dc, is_text, length, r, mode);
    shift(-1);
    invo_api.settextcolor(dc, invo_api.getsyscolor(gdi::COLOR_BTNSHADOW));
    invo_api.drawtext(dc, is_text, length, r, mode);
    return 0;
}

long n_toolbar_button::of_makemask()
{
    // One plane of one bit makes a monochrome bitmap, which the colour test below depends on.
    il_mask = invo_api.createbitmap(int(il_w), int(il_h), 1, 1);
    const gdi::Handle mdc = invo_api.createcompatibledc(0);
    const gdi::Handle cdc = invo_api.createcompatibledc(mdc);
    const gdi::Handle oldc = invo_api.selectobject(cdc, il_bmp);
    const gdi::Handle oldm = invo_api.selectobject(mdc, il_mask);
    // The top-left pixel's colour is the transparent one.
    const gdi::ColorRef oldbk = invo_api.setbkcolor(cdc, invo_api.getpixel(cdc, 0, 0));
    // Copying to monochrome turns pixels of the background colour white and the rest black. The
    // inverted copy therefore has the picture white and its surround black.
    invo_api.bitblt(mdc, 0, 0, int(il_w), int(il_h), cdc, 0, 0, gdi::NOTSRCCOPY);
    // The old background colour has to be back before the next copy, because white mask pixels are
    // read as that colour.
    invo_api.setbkcolor(cdc, oldbk);
    // This blackens the surround in il_bmp itself, as the OR step in of_drawbmp requires. The mask
    // is then inverted into the form its AND step needs.
    invo_api.bitblt(cdc, 0, 0, int(il_w), int(il_h), mdc, 0, 0, gdi::SRCAND);
    invo_api.bitblt(mdc, 0, 0, int(il_w), int(il_h), mdc, 0, 0, gdi::DSTINVERT);
    invo_api.selectobject(cdc, oldc);
    invo_api.selectobject(mdc, oldm);
    invo_api.deletedc(cdc);
    invo_api.deletedc(mdc);
    return 0;
}

long n_toolbar_button::of_copybmp(gdi::Handle bmp, long ax, long ay, long aw, long ah)
{
    if (bmp == 0)
        return -1;
    // A null bmp leaves the old picture in place, but a failure after this point leaves the button
    // without one. The source strip is not freed here.
    of_free();
    const gdi::Handle s = invo_api.getdc(0);
    // The screen DC is needed for a colour bitmap: one made to match a new memory DC would be
    // monochrome.
    il_bmp = invo_api.createcompatiblebitmap(s, int(aw), int(ah));
    invo_api.releasedc(0, s);
    if (il_bmp == 0)
        return -2;
    const gdi::Handle d1 = invo_api.createcompatibledc(0);
    const gdi::Handle d2 = invo_api.createcompatibledc(0);
    const gdi::Handle o1 = invo_api.selectobject(d1, bmp);
    const gdi::Handle o2 = invo_api.selectobject(d2, il_bmp);
    invo_api.bitblt(d2, 0, 0, int(aw), int(ah), d1, int(ax), int(ay), gdi::SRCCOPY);
    invo_api.selectobject(d1, o1);
    invo_api.selectobject(d2, o2);
    invo_api.deletedc(d1);
    invo_api.deletedc(d2);
    // Both calls below read il_w and il_h, so the size is set first.
    il_w = std::uint32_t(aw);
    il_h = std::uint32_t(ah);
    of_makemask();
    of_calcsize();
    return 0;
}

} // namespace base
