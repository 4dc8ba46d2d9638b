// The toolbar's geometry: new items, captions, the row, the height, resizing.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_object.h"

#include "runtime/gbk.h"
#include "runtime/units.h"

namespace base {

namespace {
// Twice the frame's width.
long borderAllowance(long mode)
{
    // Must stay double what of_getborderwidth gives: two pixels a side for modes 1, 2, 5 and 6,
    // one for 3 and 4.
    switch (mode) {
    case 1: case 2: case 5: case 6: return 4;
    case 3: case 4: return 2;
    default: return 0;
    }
}
} // namespace

// The slot for an item to be appended: it begins at il_left in an empty toolbar, else at the last
// item's right edge. A last item spanning 30 to 54 gives 54 to 64.
void u_toolbar::of_getnewrect(us_rect& r)
{
    if (il_max < 1) {
        r.left = std::int32_t(il_left);
    } else {
        item(il_max)->of_getrect(r);
        r.left = r.right;
    }
    r.right = r.left + 10;
    r.top = 0;
    r.bottom = std::int32_t(heightPixels() - borderAllowance(il_border));
}

// Measures one line in the toolbar's font. Empty text is measured as "T" and its width then
// dropped, so the caller still gets a line's height.
void u_toolbar::of_gettextrect(const QString& atext, us_rect& r)
{
    const bool empty = atext.isEmpty();
    const QString text = empty ? QStringLiteral("T") : atext;
    const gdi::Handle dc = invo_api.getdc(m_hwnd);
    const gdi::Handle old = invo_api.selectobject(dc, il_font);
    invo_api.drawtext(dc, text, rt::gbkLength(text), r, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    if (old != 0)
        invo_api.selectobject(dc, old);
    invo_api.releasedc(m_hwnd, dc);
    if (empty)
        r.right = r.left;
}

// Works in passes: every item sizes itself, the sizes are levelled if ib_samesize is set, then the
// visible items are packed from left to right.
long u_toolbar::of_resetall()
{
    if (il_max < 1)
        return 0;
    for (long i = 1; i <= il_max; ++i)
        item(i)->of_calcsize();
    // Widths of 20 and 36 both become 36. Each rectangle is read back after it is set, so the next
    // item starts at the edge its neighbour really has.
    if (ib_samesize) {
        long maxw = 0, maxh = 0;
        us_rect r;
        for (long i = 1; i <= il_max; ++i) {
            item(i)->of_getrect(r);
            maxw = std::max<long>(maxw, r.right - r.left);
            maxh = std::max<long>(maxh, r.bottom - r.top);
        }
        us_rect work;
        item(1)->of_getrect(work);
        work.bottom = std::int32_t(work.top + maxh);
        for (long i = 1; i <= il_max; ++i) {
            work.right = std::int32_t(work.left + maxw);
            item(i)->of_setrect(work);
            item(i)->of_getrect(work);
            work.left = work.right;
        }
    }
    // Position of the last visible item placed, 0 while there is none. Hidden items do not move
    // it, so a gap closes up.
    long now = 0;
    for (long i = 1; i <= il_max; ++i) {
        n_toolbar_object* it = item(i);
        us_rect s;
        if (!it->of_getvisible()) {
            // Collapsed where it stands.
            it->of_getrect(s);
            s.bottom = s.top;
            s.right = s.left;
            it->of_setrect(s);
            continue;
        }
        if (i == 1) {
            it->of_calcsize();
            it->of_getrect(s);
        } else {
            it->of_getrect(s);
            // Nothing visible yet: item 1 serves as the anchor. It is hidden and already collapsed
            // to no width, so this item starts at the row's beginning.
            if (now == 0)
                now = 1;
            us_rect p;
            item(now)->of_getrect(p);
            // The right edge comes first because it needs the old left one. With p.right at 50, an
            // item at 70 to 94 moves to 50 to 74.
            s.right = p.right + s.right - s.left;
            s.left = p.right;
            it->of_setrect(s);
        }
        it->of_getrect(s);
        it->of_moveto(s.left, s.top);
        now = i;
    }
    of_refresh();
    return 0;
}

// Fits the toolbar to its tallest item, lines left out; 22 pixels give 26, or 22 in text mode 1.
// The items are told the new size before the toolbar changes, and false means the height already
// fitted.
bool u_toolbar::of_resetheight()
{
    long h = 0;
    for (n_toolbar_object* it : in_button)
        if (rt::IsValid(it) && !it->of_isline())
            h = std::max<long>(h, it->ius_r.bottom - it->ius_r.top);
    const long newHeight = il_textmode == 1 ? h : h + 4;
    if (newHeight == heightPixels())
        return false;
    const long w = widthPixels() - 4;
    for (n_toolbar_object* it : in_button)
        if (rt::IsValid(it))
            it->TriggerEvent(QStringLiteral("toolbarcommand"), rt::Args{qor_tb_resize, w, h});
    setHeight(rt::pixelsToUnits(int(newHeight), rt::Axis::Y));
    return true;
}

// Grows without a full repaint: ib_resizedraw stops onEraseBkgnd after the frame, and only the
// strips laid open are invalidated.
long u_toolbar::of_resize(long newwidth, long newheight)
{
    const long oldWidth = widthPixels(), oldHeight = heightPixels();
    ib_resizedraw = true;
    Resize(std::int16_t(newwidth), std::int16_t(newheight));
    ib_resizedraw = false;
    // The arguments were in Resize's units; from here on both hold the pixels the widget really
    // took.
    newwidth = widthPixels();
    newheight = heightPixels();
    if (newwidth <= oldWidth && newheight <= oldHeight)
        return 0;
    const long dd = borderAllowance(il_border);
    if (newwidth != oldWidth) {
        // Starts inside the old frame so that its right edge is painted over. Growing from 200 to
        // 260 with border 2 repaints x from 196 to 256.
        const us_rect r{std::int32_t(oldWidth - dd), 0, std::int32_t(newwidth - dd), std::int32_t(oldHeight)};
        invo_api.invalidaterect(m_hwnd, &r, true);
    }
    if (newheight != oldHeight) {
        const us_rect r{0, std::int32_t(oldHeight - dd), std::int32_t(newwidth), std::int32_t(newheight - dd)};
        invo_api.invalidaterect(m_hwnd, &r, true);
    }
    return 0;
}

long u_toolbar::of_setsamesize(bool issame)
{
    if (issame != ib_samesize) {
        ib_samesize = issame;
        of_resetall();
    }
    return 0;
}

// The current mode returns 0 without a new layout; a mode outside 0 to 2 returns -1 and changes
// nothing.
long u_toolbar::of_settextmode(long mode)
{
    if (mode == il_textmode)
        return 0;
    if (mode < 0 || mode > 2)
        return -1;
    il_textmode = mode;
    of_resetall();
    return 0;
}

} // namespace base
