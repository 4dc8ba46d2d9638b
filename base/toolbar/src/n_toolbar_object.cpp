/*
 * The common base of toolbar items: a rectangle, the checked and enabled states, a group number
 * and a link to the owning toolbar. State changes are stored first and then redrawn through the
 * toolbar, which paints the item from the new values.
 */
#include "base/toolbar/n_toolbar_object.h"

#include "base/toolbar/u_toolbar.h"

namespace base {

n_toolbar_object::n_toolbar_object(const QString& className) : rt::PowerObject(className)
{
    // Argument 0 is the command and argument 2 its value: a height of 23 puts the bottom 23 below
    // the top.
    on(QStringLiteral("toolbarcommand"), [this](rt::Event& e) {
        // 1: the toolbar's row height.
        if (e.argLong(0) == 1)
            ius_r.bottom = ius_r.top + std::int32_t(e.argLong(2));
    });
}

gdi::Handle n_toolbar_object::parentHandle() const { return iu_parent ? iu_parent->handle() : 0; }

long n_toolbar_object::of_getrect(us_rect& r)
{
    r = ius_r;
    return 0;
}

long n_toolbar_object::of_init(u_toolbar* aparent, const us_rect& r)
{
    iu_parent = aparent;
    of_setrect(r);
    return 0;
}

bool n_toolbar_object::of_mousein(long xpos, long ypos)
{
    // Left and top belong to the item, right and bottom do not, so items that touch never both
    // claim a point.
    return ius_r.left <= xpos && xpos < ius_r.right && ius_r.top <= ypos && ypos < ius_r.bottom;
}

long n_toolbar_object::of_move(long xpos, long ypos)
{
    ius_r.left += std::int32_t(xpos);
    ius_r.right += std::int32_t(xpos);
    ius_r.top += std::int32_t(ypos);
    ius_r.bottom += std::int32_t(ypos);
    return 0;
}

long n_toolbar_object::of_moveto(long xpos, long ypos)
{
    us_rect r;
    of_getrect(r);
    // of_move takes distances, so the target is turned into one: from left 10 to 50 is a move by
    // 40.
    of_move(xpos - r.left, ypos - r.top);
    return 0;
}

void n_toolbar_object::of_setchecked(bool ischecked)
{
    // Setting the same value again neither redraws nor notifies the group.
    if (ischecked == ib_checked)
        return;
    ib_checked = ischecked;
    QPointer<n_toolbar_object> self(this);
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    // Only a group above 0 is notified. The redraw comes first, so self is tested before the
    // members are read.
    if (self && il_group > 0 && iu_parent)
        iu_parent->of_message(this, 1, il_group);
}

void n_toolbar_object::of_setenabled(bool isenabled)
{
    if (isenabled == ib_enabled)
        return;
    ib_enabled = isenabled;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
}

long n_toolbar_object::of_setgroup(long agroupindex)
{
    il_group = agroupindex;
    return il_group;
}

long n_toolbar_object::of_setrect(const us_rect& r)
{
    ius_r = r;
    return 0;
}

} // namespace base
