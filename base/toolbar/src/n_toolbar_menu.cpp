/*
 * A button whose whole face opens a drop-down menu, with a small arrow beside the picture or
 * caption. Sizing and painting follow the push button but keep room for the arrow. A press runs
 * the complete press and release at once, lets the toolbar's ue_popup event act on the menu, and
 * then opens it below the button.
 */
#include "base/toolbar/n_toolbar_menu.h"

#include "base/toolbar/u_toolbar.h"

#include "runtime/ui/menu.h"

namespace base {

n_toolbar_menu::n_toolbar_menu() : n_toolbar_button(QStringLiteral("n_toolbar_menu")) {}

long n_toolbar_menu::of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                             const QString& atips, rt::Menu* apopmenu, const QString& mhelp)
{
    n_toolbar_button::of_init(aparent, r, bmpname, atext, QString(QLatin1String("")), QString(QLatin1String("")),
                              atips, mhelp);
    im_dropdown = apopmenu;
    return 0;
}

long n_toolbar_menu::of_calcsize()
{
    if (!iu_parent)
        return -1;
    const long w = long(il_w), h = long(il_h);
    // The picture and the arrow's 7 pixels count as one block. A picture 16 wide gives 23, and 30
    // with the margins; a caption 40 wide below it adds 40 - 23 = 17, which makes 47.
    const long ld = w + 7;
    us_rect r = ius_r;
    r.right = std::int32_t(r.left + ld + 7);
    r.bottom = std::int32_t(r.top + h + 7);
    long tw = 0, th = 0;
    if (!is_text.isNull()) {
        us_rect t;
        iu_parent->of_gettextrect(is_text, t);
        tw = t.right - t.left;
        th = t.bottom - t.top;
    }
    switch (iu_parent->il_textmode) {
    case 0:
        break;
    case 1:
        if (ld < tw)
            r.right += std::int32_t(tw - ld);
        r.bottom += std::int32_t(th);
        break;
    case 2:
        r.right += std::int32_t(tw);
        if (h < th)
            r.bottom += std::int32_t(th - h);
        break;
    default:
        return -1;
    }
    of_setrect(r);
    return 0;
}

long n_toolbar_menu::of_paint(gdi::Handle dc)
{
    const long L = ius_r.left, T = ius_r.top, R = ius_r.right, B = ius_r.bottom;
    us_rect r{std::int32_t(L + 2), std::int32_t(T + 2), std::int32_t(R - 2), std::int32_t(B - 2)};
    long ox = 0, oy = 0, tx = 0;
    us_rect t;
    if (iu_parent)
        iu_parent->of_gettextrect(is_text, t);
    const long lh = t.bottom - t.top;
    // Only the mouse state counts here; ib_checked does not sink this button as it does a plain
    // one.
    if (il_status == 1) {
        us_rect e = ius_r;
        invo_api.drawedge(dc, e, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
    } else if (il_status == -1) {
        us_rect e = ius_r;
        invo_api.drawedge(dc, e, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        ox = oy = tx = 1;
    }
    const long y = oy + T + 3;
    const long w = long(il_w), h = long(il_h);
    const long mode = iu_parent ? iu_parent->il_textmode : 0;
    if (mode == 0) {
        // Picture and arrow are centred together. From 0 to 30 with a picture 16 wide, x is (30 -
        // 16 - 7) / 2 = 3 and the arrow starts at 19.
        const long x = ox + (L + R - w - 7) / 2;
        of_drawbmp(dc, x, y);
        invo_api.of_drawarrow(dc, x + w, y + h / 2, 0, ib_enabled);
    } else if (mode == 1) {
        const long x = ox + (L + R - w - 7) / 2;
        invo_api.of_drawarrow(dc, x + w, y + h / 2, 0, ib_enabled);
        r.top += std::int32_t(h);
        of_drawtext(dc, r, gdi::DT_CENTER);
        of_drawbmp(dc, x, y);
    } else {
        const long x = ox + L + 3;
        r.left += std::int32_t(w);
        of_drawtext(dc, r, gdi::DT_VCENTER | gdi::DT_SINGLELINE);
        of_drawbmp(dc, x, y);
        // Beside a caption the arrow keeps its place at the right edge, covering R - 9 to R - 5,
        // and moves by one when pressed. Its height follows the picture, or the caption when there
        // is no picture.
        if (il_bmp != 0)
            invo_api.of_drawarrow(dc, R - 9 + tx, y + (h - 3) / 2, 0, ib_enabled);
        else
            invo_api.of_drawarrow(dc, R - 9 + tx, y + lh / 2, 0, ib_enabled);
    }
    return 0;
}

long n_toolbar_menu::of_lbuttondown(long xpos, long ypos)
{
    // The toolbar calls and the event below can run other code, so the button and the menu are
    // tested again after them.
    QPointer<n_toolbar_menu> self(this);
    il_status = -1;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    if (iu_parent)
        iu_parent->of_resetflag();
    // Releasing here puts il_status back to 0 before the menu opens. If the point is inside the
    // button it also goes through of_postevent, so a linked im_item gets its clicked event.
    of_lbuttonup(xpos, ypos);
    if (!self || !rt::IsValid(im_dropdown.data()))
        return 0;
    long x = ius_r.left, y = ius_r.bottom + 1;
    if (iu_parent)
        iu_parent->of_getpopuppos(x, y);
    // ue_popup gets the menu as its argument before the menu opens, so a handler can still prepare
    // it.
    if (rt::IsValid(iu_parent.data()))
        iu_parent->TriggerEvent(QStringLiteral("ue_popup"), rt::Args{static_cast<rt::Menu*>(im_dropdown.data())});
    if (!self || !rt::IsValid(im_dropdown.data()))
        return 0;
    im_dropdown->PopMenu(int(x), int(y), iu_parent ? iu_parent->popupWindow() : nullptr);
    return 0;
}

} // namespace base
