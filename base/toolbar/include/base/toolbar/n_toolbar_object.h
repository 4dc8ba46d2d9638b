#pragma once
// n_toolbar_object: the abstract toolbar item.
//
// It holds the item's rectangle (pixels of the toolbar's client area), its
// group number, the flags enabled, checked and visible, and the toolbar
// that owns it. Every operation the toolbar uses is virtual with a default
// body; calls within an item go through the virtual operations, so that a
// descendant's rectangle, hit test or painting applies everywhere.
//
// Event: toolbarcommand (acommand, wparm, lparm): command 1 gives the item
// the height lparm.
#include "base/toolbar/gdi.h"
#include "base/toolbar/structures.h"

#include "runtime/ui/object.h"

#include <QPointer>

namespace rt {
class Menu;
class Window;
} // namespace rt

namespace base {

class u_toolbar;

class n_toolbar_object : public rt::PowerObject {
    Q_OBJECT
public:
    explicit n_toolbar_object(const QString& className = QStringLiteral("n_toolbar_object"));

    us_rect ius_r;
    long il_group = 0;
    bool ib_enabled = true;
    bool ib_checked = false;
    QPointer<u_toolbar> iu_parent;
    bool ib_visible = true;

    virtual long of_calcsize() { return 0; }
    virtual long of_copybmp(gdi::Handle bmp, long ax, long ay, long aw, long ah) { return 0; }
    virtual long of_getorder() { return 0; }
    virtual long of_getrect(us_rect& r);
    virtual bool of_getvisible() { return ib_visible; }
    virtual long of_init(u_toolbar* aparent, const us_rect& r);
    virtual bool of_isbutton() { return true; }
    virtual bool of_isline() { return true; }
    virtual long of_lbuttondown(long xpos, long ypos) { return 0; }
    virtual long of_lbuttonup(long xpos, long ypos) { return 0; }
    virtual long of_mouseenter(long xpos, long ypos) { return 0; }
    virtual bool of_mousein(long xpos, long ypos);
    virtual long of_mouseleave(long xpos, long ypos) { return 0; }
    virtual long of_move(long xpos, long ypos);
    virtual long of_moveto(long xpos, long ypos);
    virtual long of_paint(gdi::Handle dc) { return 0; }
    virtual long of_postevent() { return 0; }
    virtual void of_setchecked(bool ischecked);
    virtual void of_setenabled(bool isenabled);
    virtual long of_setgroup(long agroupindex);
    virtual long of_setmenuitem(rt::Menu* amenuitem) { return 0; }
    virtual int of_setmicrohelp(rt::Window* aw_window) { return 0; }
    virtual long of_setrect(const us_rect& r);
    virtual void of_setvisible(bool ab_visible) {}

protected:
    // The toolbar's window handle (0 before of_init).
    gdi::Handle parentHandle() const;
};

} // namespace base
