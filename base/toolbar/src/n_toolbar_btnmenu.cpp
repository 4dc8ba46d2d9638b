/*
 * A push button with a 13-pixel strip on its right that opens a drop-down menu. ius_r covers the
 * push part only, and the strip is added wherever the whole button is measured, hit or painted.
 * The strip has its own pressed state, il_menubarstatus, next to the il_status of the push part.
 */
#include "base/toolbar/n_toolbar_btnmenu.h"

#include "base/toolbar/u_toolbar.h"

#include "runtime/ui/menu.h"

namespace base {

namespace {
constexpr long kStrip = 13; // the toolbar's tb_menubarwidth
}

n_toolbar_btnmenu::n_toolbar_btnmenu() : n_toolbar_button(QStringLiteral("n_toolbar_btnmenu")) {}

long n_toolbar_btnmenu::of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                                const QString& aevent, const QString& aparm, const QString& atips, rt::Menu* amenu,
                                const QString& mhelp)
{
    n_toolbar_button::of_init(aparent, r, bmpname, atext, aevent, aparm, atips, mhelp);
    im_dropdown = amenu;
    return 0;
}

long n_toolbar_btnmenu::of_getrect(us_rect& r)
{
    r = ius_r;
    r.right += kStrip;
    return 0;
}

bool n_toolbar_btnmenu::of_mousein(long xpos, long ypos)
{
    return ius_r.left <= xpos && xpos < ius_r.right + kStrip && ius_r.top <= ypos && ypos < ius_r.bottom;
}

long n_toolbar_btnmenu::of_lbuttondown(long xpos, long ypos)
{
    // Left of the strip this is an ordinary press, and the click is posted on release.
    if (xpos < ius_r.right)
        return n_toolbar_button::of_lbuttondown(xpos, ypos);
    // Redrawing and resetting call into the toolbar, so self is tested before the menu is opened.
    QPointer<n_toolbar_btnmenu> self(this);
    il_menubarstatus = -1;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    if (iu_parent)
        iu_parent->of_resetflag();
    // With il_menubarstatus at -1 this only clears both states and redraws; no click is posted for
    // the strip.
    of_lbuttonup(xpos, ypos);
    if (!self || !rt::IsValid(im_dropdown.data()) || !iu_parent)
        return 0;
    long lx = ius_r.left, ly = ius_r.bottom + 1;
    iu_parent->of_getpopuppos(lx, ly);
    im_dropdown->PopMenu(int(lx), int(ly), iu_parent->popupWindow());
    return 0;
}

long n_toolbar_btnmenu::of_lbuttonup(long xpos, long ypos)
{
    il_status = 0;
    if (il_menubarstatus == 0) {
        if (of_mousein(xpos, ypos)) {
            if (iu_parent)
                iu_parent->of_drawbutton(this);
            of_postevent();
        }
        return 0;
    }
    il_menubarstatus = 0;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    return 0;
}

long n_toolbar_btnmenu::of_paint(gdi::Handle dc)
{
    n_toolbar_button::of_paint(dc);
    of_drawmenubar(dc);
    return 0;
}

long n_toolbar_btnmenu::of_drawmenubar(gdi::Handle dc)
{
    us_rect r = ius_r;
    r.left = ius_r.right;
    r.right = ius_r.right + std::int32_t(kStrip);
    // Centres the 5 by 3 arrow. For a strip from 30 to 43, (73 - 7) * 0.5 + 1 = 34, so the arrow
    // fills 34 to 38 with 4 pixels free on either side.
    const long lx = long((r.left + r.right - 7) * 0.5 + 1);
    const long ly = long((r.top + r.bottom - 3) * 0.5);
    long s = il_menubarstatus;
    // With no state of its own the strip follows the push part, so both rise and sink together.
    if (s == 0)
        s = il_status;
    long ax = lx, ay = ly;
    if (s == 1) {
        invo_api.drawedge(dc, r, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
    } else if (s == -1) {
        invo_api.drawedge(dc, r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        ax = lx + 1;
        ay = ly + 1;
    }
    invo_api.of_drawarrow(dc, ax, ay, 0, ib_enabled);
    return 0;
}

} // namespace base
