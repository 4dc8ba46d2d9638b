// The push button: set-up, sizing, tooltip, mouse protocol and posting.
#include "base/toolbar/n_toolbar_button.h"

#include "base/toolbar/u_toolbar.h"

#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"

namespace base {

namespace {
// An empty or all-blank text counts as none.
QString valueOrNull(const QString& s)
{
    if (s.isNull() || s.trimmed().isEmpty())
        return QString();
    return s;
}
} // namespace

n_toolbar_button::n_toolbar_button(const QString& className) : n_toolbar_object(className)
{
    // These fields are set when the constructor event runs, not by the C++ constructor itself.
    on(QStringLiteral("constructor"), [this] {
        is_tips = QString();
        is_text = QString();
        is_event = QString();
        il_bmp = 0;
        il_mask = 0;
        invo_api.of_registerresource(true);
    });
    // of_free zeroes the handles it releases, so the C++ destructor can call it again without
    // releasing anything twice.
    on(QStringLiteral("destructor"), [this] {
        of_free();
        if (il_tipsid >= 1 && iu_parent)
            iu_parent->of_deltooltip(parentHandle(), il_tipsid);
        il_tipsid = 0;
    });
}

// Pictures go with the button even when it is deleted without its
// destructor event.
n_toolbar_button::~n_toolbar_button() { of_free(); }

long n_toolbar_button::of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                               const QString& aevent, const QString& aparm, const QString& atips,
                               const QString& mhelp)
{
    iu_parent = aparent;
    of_setrect(r);
    // The order matters: of_calcsize needs the picture size and the caption, and the tooltip is
    // registered last so that it gets the final rectangle.
    of_setbmp(bmpname);
    is_text = valueOrNull(atext);
    is_event = valueOrNull(aevent);
    is_tips = valueOrNull(atips);
    is_mhelp = valueOrNull(mhelp);
    is_parm = aparm;
    of_calcsize();
    if (is_tips.isNull() || !iu_parent)
        return 0;
    il_tipsid = iu_parent->of_addtooltip(parentHandle(), ius_r, is_tips);
    return 0;
}

long n_toolbar_button::of_setbmp(const QString& bmpname)
{
    of_free();
    // The old picture is released first. On failure the size is set to 0, so of_calcsize makes
    // room for the caption alone, and -1 is returned.
    il_bmp = invo_api.of_loadresource(bmpname, il_w, il_h);
    if (il_bmp == 0) {
        il_w = 0;
        il_h = 0;
        return -1;
    }
    of_makemask();
    return 0;
}

long n_toolbar_button::of_free()
{
    if (il_bmp != 0) {
        invo_api.of_freeresource(il_bmp);
        il_bmp = 0;
        il_w = 0;
        il_h = 0;
    }
    if (il_mask != 0) {
        // The mask was made for this button and is not in the cache, so this call deletes it.
        invo_api.of_freeresource(il_mask);
        il_mask = 0;
    }
    return 0;
}

long n_toolbar_button::of_calcsize()
{
    if (!iu_parent)
        return -1;
    long tw = 0, th = 0;
    if (!is_text.isNull()) {
        us_rect t;
        iu_parent->of_gettextrect(is_text, t);
        tw = t.right - t.left;
        th = t.bottom - t.top;
    }
    const long w = long(il_w), h = long(il_h);
    us_rect r = ius_r;
    // The 7 extra pixels are the margins: painting puts the picture 3 pixels in, or 4 when
    // pressed.
    r.right = std::int32_t(r.left + 7 + w);
    r.bottom = std::int32_t(r.top + 7 + h);
    // Mode 0 has no caption, 1 puts it below the picture, 2 beside it. A 16 by 16 picture with a
    // 40 by 12 caption gives 23 by 23, 47 by 35 and 63 by 23.
    switch (iu_parent->il_textmode) {
    case 0:
        break;
    case 1:
        if (w < tw)
            r.right += std::int32_t(tw - w);
        r.bottom += std::int32_t(th);
        break;
    case 2:
        r.right += std::int32_t(tw);
        if (h < th)
            r.bottom += std::int32_t(th - h);
        break;
    default:
        // An unknown mode leaves the rectangle as it was.
        return -1;
    }
    of_setrect(r);
    return 0;
}

int n_toolbar_button::of_resettext(const QString& atext, const QString& mhelp, const QString& atips)
{
    // A null argument means "leave as is", while an empty one that is not null replaces the old
    // text. The button is not resized here; that takes a call to of_calcsize.
    if (!atext.isNull())
        is_text = atext;
    if (!mhelp.isNull())
        is_mhelp = mhelp;
    if (!atips.isNull())
        is_tips = atips;
    if (!iu_parent)
        return 0;
    // The tip is removed and added again, so il_tipsid can change.
    if (il_tipsid != 0) {
        iu_parent->of_deltooltip(parentHandle(), il_tipsid);
        il_tipsid = 0;
    }
    if (!is_tips.isNull())
        il_tipsid = iu_parent->of_addtooltip(parentHandle(), ius_r, is_tips);
    return 0;
}

void n_toolbar_button::moveTool()
{
    // An id below 1 means that no tip is registered, which is also the case during the first
    // of_setrect in of_init.
    if (il_tipsid < 1 || !iu_parent)
        return;
    us_rect r;
    of_getrect(r);
    iu_parent->of_resettooltiprect(parentHandle(), il_tipsid, r);
}

long n_toolbar_button::of_setrect(const us_rect& r)
{
    ius_r = r;
    moveTool();
    return 0;
}

long n_toolbar_button::of_move(long xpos, long ypos)
{
    n_toolbar_object::of_move(xpos, ypos);
    moveTool();
    return 0;
}

long n_toolbar_button::of_mouseenter(long, long)
{
    // The state is counted, not set: 0 is idle, 1 hovered, -1 pressed. Dragging out of a pressed
    // button gives -2, which paints flat, and coming back gives -1, so it looks pressed again.
    il_status += 1;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    return 0;
}

long n_toolbar_button::of_mouseleave(long, long)
{
    il_status -= 1;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    return 0;
}

long n_toolbar_button::of_lbuttondown(long, long)
{
    il_status = -1;
    if (iu_parent)
        iu_parent->of_drawbutton(this);
    return 0;
}

long n_toolbar_button::of_lbuttonup(long xpos, long ypos)
{
    // Cleared before the redraw, so the button no longer paints as pressed by the mouse. A release
    // outside posts nothing, which lets the user cancel a click.
    il_status = 0;
    if (of_mousein(xpos, ypos)) {
        if (iu_parent)
            iu_parent->of_drawbutton(this);
        of_postevent();
    }
    return 0;
}

long n_toolbar_button::of_postevent()
{
    // A linked menu item takes precedence; is_event goes to the toolbar only when there is none.
    if (rt::IsValid(im_item.data())) {
        im_item->PostEvent(QStringLiteral("clicked"));
        return 0;
    }
    if (!is_event.isNull() && iu_parent)
        iu_parent->of_postevent(is_event, is_parm);
    return 0;
}

int n_toolbar_button::of_setmicrohelp(rt::Window* aw_window)
{
    // Only a frame can show the help text, so other windows give -1. Without a text of its own the
    // button shows READY.
    auto* frame = qobject_cast<rt::Frame*>(aw_window);
    if (!rt::IsValid(frame))
        return -1;
    return frame->SetMicroHelp(is_mhelp.isNull() ? QStringLiteral("READY") : is_mhelp);
}

long n_toolbar_button::of_setmenuitem(rt::Menu* amenuitem)
{
    im_item = amenuitem;
    return 0;
}

void n_toolbar_button::of_setchecked(bool ischecked)
{
    // The base call redraws and may notify the group through the toolbar, so the button is tested
    // again before im_item is touched.
    QPointer<n_toolbar_button> self(this);
    n_toolbar_object::of_setchecked(ischecked);
    if (self && rt::IsValid(im_item.data()))
        im_item->setChecked(ischecked);
}

void n_toolbar_button::of_setenabled(bool isenabled)
{
    n_toolbar_object::of_setenabled(isenabled);
    if (rt::IsValid(im_item.data()))
        im_item->setEnabled(isenabled);
}

long n_toolbar_button::of_getorder()
{
    // The order comes from the linked menu item; a button without one reports 0.
    return rt::IsValid(im_item.data()) ? long(im_item->toolbarItemOrder()) : 0;
}

} // namespace base
