// The toolbar's items: look-up, state, the image strip, reordering, refresh.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_object.h"

#include "runtime/ui/menu.h"

namespace base {

// ---- look-up ------------------------------------------------------------------------

long u_toolbar::of_getindex(long btnnum) const
{
    // Counts btnnum down at each button and skips lines: in button, line, button, number 2 is
    // found at position 3. A number below 1 never counts down to 0, so it gives 0, meaning not
    // found.
    for (long i = 1; i <= il_max; ++i) {
        n_toolbar_object* it = item(i);
        if (it && it->of_isbutton() && --btnnum == 0)
            return i;
    }
    return 0;
}

long u_toolbar::of_getbuttonindex(long aindex) const
{
    // Indexes past the last item count as the last.
    const long last = std::min(aindex, il_max);
    // The way back from of_getindex: the lines up to the position are taken off, so position 3 in
    // button, line, button gives 2. The position of a line gives the button before it, or 0 if
    // there is none.
    long lines = 0;
    for (long i = 1; i <= last; ++i)
        if (n_toolbar_object* it = item(i); it && !it->of_isbutton())
            ++lines;
    const long n = last - lines;
    return n < 1 ? 0 : n;
}

long u_toolbar::of_getfirstvisible() const
{
    for (long i = 1; i <= il_max; ++i)
        if (n_toolbar_object* it = item(i); it && it->of_getvisible())
            return i;
    return 0;
}

namespace {
const us_item* findRecord(const std::vector<us_item>& records, const QString& name)
{
    // Qt compares a null string and an empty one as equal, so the null checks are needed to keep
    // an unnamed record from matching. The first match wins, and the pointer is good only while
    // the vector is not resized.
    if (name.isNull())
        return nullptr;
    for (const us_item& r : records)
        if (!r.itemname.isNull() && r.itemname == name)
            return &r;
    return nullptr;
}
} // namespace

long u_toolbar::of_getitemnum(const QString& as_itemname) const
{
    const us_item* r = findRecord(ius_item, as_itemname);
    return r ? r->itemnum : -1;
}

bool u_toolbar::of_getenabled(const QString& as_itemname) const
{
    // Reads the flag in the record, not the button's own as of_isenabled does. An unknown name
    // counts as enabled.
    const us_item* r = findRecord(ius_item, as_itemname);
    return r ? r->itemenabled : true;
}

bool u_toolbar::of_isenabled(long index) const
{
    const long i = of_getindex(index);
    return i == 0 ? true : item(i)->ib_enabled;
}

bool u_toolbar::of_isenabled(const QString& as_itemname) const
{
    const us_item* r = findRecord(ius_item, as_itemname);
    // An unknown name becomes number 0, for which of_getindex finds nothing, so the answer is
    // true.
    const long i = of_getindex(r ? r->itemnum : 0);
    return i == 0 ? true : item(i)->ib_enabled;
}

bool u_toolbar::of_ischecked(long index) const
{
    const long i = of_getindex(index);
    return i == 0 ? true : item(i)->ib_checked;
}

// ---- state ----------------------------------------------------------------------------

long u_toolbar::of_setchecked(long btnnum, bool ischecked)
{
    const long i = of_getindex(btnnum);
    if (i == 0)
        return -1;
    item(i)->of_setchecked(ischecked);
    return 0;
}

long u_toolbar::of_setenabled(long btnnum, bool isenabled)
{
    const long i = of_getindex(btnnum);
    if (i == 0)
        return -1;
    // Keeps the named record in step, so that of_getenabled gives the same answer as the button.
    // Only the first record with this number is changed.
    for (us_item& r : ius_item)
        if (r.itemnum == btnnum) {
            r.itemenabled = isenabled;
            break;
        }
    item(i)->of_setenabled(isenabled);
    return 0;
}

long u_toolbar::of_setenabled(const QString& as_itemname, bool isenabled)
{
    const us_item* found = findRecord(ius_item, as_itemname);
    if (!found)
        return -1;
    // findRecord returns a const pointer; its distance from the start of the vector gives the
    // index of the writable record.
    us_item& r = ius_item[std::size_t(found - ius_item.data())];
    r.itemenabled = isenabled;
    if (rt::IsValid(r.item.data()))
        r.item->setEnabled(isenabled);
    // Record and linked item have taken the new state by now, even if there is no such button and
    // -1 is returned.
    const long i = of_getindex(r.itemnum);
    if (i == 0)
        return -1;
    item(i)->of_setenabled(isenabled);
    return 0;
}

long u_toolbar::of_setgroup(long aindex, long agroupindex)
{
    const long i = of_getindex(aindex);
    if (i == 0)
        return -1;
    item(i)->of_setgroup(agroupindex);
    return 0;
}

int u_toolbar::of_setvisible(long al_itemnum, bool isvisible)
{
    // This overload takes a list position, not a button number, so it can hide a line too. In
    // button, line, button, number 2 means the line here and the second button in of_setenabled.
    n_toolbar_object* it = item(al_itemnum);
    if (!it)
        return -1;
    it->of_setvisible(isvisible);
    of_resetall();
    return 0;
}

long u_toolbar::of_setvisible(const QString& as_itemname, bool isvisible)
{
    const us_item* found = findRecord(ius_item, as_itemname);
    if (!found)
        return -1;
    us_item& r = ius_item[std::size_t(found - ius_item.data())];
    r.itemvisible = isvisible;
    if (rt::IsValid(r.item.data()))
        r.item->setVisible(isvisible);
    const long i = of_getindex(r.itemnum);
    if (i == 0)
        return -1;
    item(i)->of_setvisible(isvisible);
    // Runs after the flag is set, so the reset works with the new visibility.
    of_resetall();
    return 0;
}

// ---- the image strip -------------------------------------------------------------------

long u_toolbar::of_loadimagelist(const QString& bmpname, long bmpnum)
{
    // A strip of no cells has no cell width.
    if (bmpnum < 1)
        return -1;
    // The old strip goes first, as its handle would be lost once il_imagelist is overwritten.
    of_freeimagelist();
    il_imagelist = invo_api.of_loadbitmap(bmpname, il_imagew, il_imageh);
    // il_imagew holds the whole strip's width after loading and is cut to one cell here: 160
    // pixels with 10 cells gives 16. A fraction is dropped, so 100 with 3 gives 33.
    il_imagew = std::uint32_t(double(il_imagew) / double(bmpnum));
    il_imagecount = il_imagelist != 0 ? bmpnum : 0;
    return 0;
}

long u_toolbar::of_setimagelist(long index, long bmpindex)
{
    const long i = of_getindex(index);
    if (i == 0)
        return -1;
    // Only cells that lie on the strip.
    if (il_imagelist != 0 && (bmpindex < 1 || bmpindex > il_imagecount))
        return -1;
    // Cells are counted from 1, so cell 3 of width 16 starts at x 32.
    const long x = (bmpindex - 1) * long(il_imagew);
    return item(i)->of_copybmp(il_imagelist, x, 0, long(il_imagew), long(il_imageh));
}

long u_toolbar::of_freeimagelist()
{
    // The zeroed handle makes a repeated call do nothing, as when onDestructor runs after the
    // strip was already freed.
    if (il_imagelist != 0) {
        invo_api.deleteobject(il_imagelist);
        il_imagelist = 0;
        il_imagecount = 0;
    }
    return 0;
}

// ---- reordering and refresh -----------------------------------------------------------

long u_toolbar::of_moveitem(long oldindex, long newindex)
{
    if (il_max == 0 || oldindex < 1 || newindex < 1)
        return 0;
    if (oldindex > il_max || newindex > il_max || oldindex == newindex)
        return 0;
    n_toolbar_object* kept = in_button[std::size_t(oldindex - 1)];
    if (oldindex > newindex) {
        // Each item between the two places moves up by one, from the far end down so that none is
        // overwritten before it is copied. Moving 4 to 2 turns A B C D into A D B C; the other
        // branch mirrors this, and 2 to 4 gives A C D B.
        for (long i = oldindex - 1; i >= newindex; --i)
            in_button[std::size_t(i)] = in_button[std::size_t(i - 1)];
    } else {
        for (long i = oldindex + 1; i <= newindex; ++i)
            in_button[std::size_t(i - 2)] = in_button[std::size_t(i - 1)];
    }
    in_button[std::size_t(newindex - 1)] = kept;
    us_rect r;
    // Start values for position 1, which has no item before it; from position 2 on, r is filled
    // from the item before.
    r.right = std::int32_t(il_left);
    r.top = 0;
    // Must run upwards: each item is put at the right edge of its predecessor, which has to be in
    // its new place already.
    for (long i = std::min(oldindex, newindex); i <= std::max(oldindex, newindex); ++i) {
        if (i > 1)
            item(i - 1)->of_getrect(r);
        item(i)->of_moveto(r.right, r.top);
    }
    return 0;
}

long u_toolbar::of_refresh()
{
    const gdi::Handle dc = invo_api.getdc(m_hwnd);
    // Paints through the event right away instead of waiting for a paint request; the context is
    // released only after the handler has returned.
    TriggerEvent(QStringLiteral("erasebkgnd"), rt::Args{long(dc)});
    invo_api.releasedc(m_hwnd, dc);
    setTabOrder(0);
    return 0;
}

} // namespace base
