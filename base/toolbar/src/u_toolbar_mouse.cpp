// The toolbar's mouse, keys, tooltips and event posting.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_object.h"

#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <QWidget>

namespace base {

namespace {
// The frame whose micro-help line shows the items' help, when it has one.
rt::Frame* helpFrame(rt::Window* w)
{
    // A null window or one that is no frame casts to null, so callers need only test the result.
    auto* f = qobject_cast<rt::Frame*>(w);
    return rt::IsValid(f) && f->windowType() == rt::WindowType::MdiHelp ? f : nullptr;
}
} // namespace

// Turns a widget's mouse event into the message form the handlers expect: button flags, then the
// position in units, measured from inside the frame. The point (5, 3) packs into longParm as 3 *
// 65536 + 5 = 196613.
void u_toolbar::mouseFromWidget(const QString& event, int buttons, int px, int py)
{
    const int inset = clientInset();
    const int cx = px - inset, cy = py - inset;
    long flags = 0;
    if (buttons & Qt::LeftButton) flags |= 1;
    if (buttons & Qt::RightButton) flags |= 2;
    if (buttons & Qt::MiddleButton) flags |= 16;
    rt::Event e;
    e.name = event;
    e.wordParm = flags;
    // The message's own parameter: the client position packed as x | y << 16.
    e.longParm = long((std::uint32_t(cx) & 0xFFFF) | ((std::uint32_t(cy) & 0xFFFF) << 16));
    // Narrowed as signed 16-bit values, so a captured pointer left of or above the toolbar still
    // reads as negative.
    e.args = rt::Args{flags, long(std::int16_t(rt::pixelsToUnits(cx, rt::Axis::X))),
                      long(std::int16_t(rt::pixelsToUnits(cy, rt::Axis::Y)))};
    dispatch(e);
}

// Finds the item under the pointer and moves the hover to it. il_current is the item under the
// pointer and il_clicked the one held down; both are positions from 1, with 0 for none.
void u_toolbar::onMouseMove(long xpos, long ypos)
{
    const long lx = rt::unitsToPixels(int(xpos), rt::Axis::X);
    const long ly = rt::unitsToPixels(int(ypos), rt::Axis::Y);
    long innerW = widthPixels() - 2, innerH = heightPixels() - 2;
    if (m_border) {
        innerW -= 2;
        innerH -= 2;
    }
    rt::Frame* frame = helpFrame(iw_frame.data());
    long hit = 0;
    // Only the right and bottom limits are tested here; of_mousein decides the rest.
    if (lx < innerW && ly < innerH) {
        for (long i = 1; i <= il_max; ++i)
            if (n_toolbar_object* it = item(i); rt::IsValid(it) && it->of_mousein(lx, ly)) {
                hit = i;
                break;
            }
    } else if (frame) {
        frame->SetMicroHelp(QStringLiteral("READY"));
    }
    in_tooltip.of_show(m_hwnd, true);
    if (hit) {
        if (frame)
            item(hit)->of_setmicrohelp(frame);
        // Placed after the help call, so a disabled item still shows its help line though it gets
        // no hover and no press.
        if (!rt::IsValid(item(hit)) || !item(hit)->ib_enabled)
            hit = 0; // a disabled item counts as none
    }
    // Without a press the capture lasts as long as some item is hovered, so the move that leaves
    // the toolbar still arrives. Going 0 to 3 captures and enters 3, 3 to 4 leaves and enters, and
    // 4 to 0 leaves and releases.
    if (il_clicked < 1) {
        if (hit != il_current) {
            if (il_current == 0)
                invo_api.setcapture(m_hwnd);
            else if (n_toolbar_object* cur = item(il_current); rt::IsValid(cur))
                cur->of_mouseleave(lx, ly);
            if (hit == 0)
                invo_api.releasecapture();
            else if (n_toolbar_object* next = item(hit); rt::IsValid(next))
                next->of_mouseenter(lx, ly);
            il_current = hit;
        }
        return;
    }
    // While a button is held only the pressed item hears of moves. With 2 pressed, sliding to 3
    // sends 2 a leave, going on to 4 sends nothing, and coming back sends 2 an enter.
    if (hit != il_current) {
        n_toolbar_object* pressed = item(il_clicked);
        if (il_current == il_clicked && rt::IsValid(pressed))
            pressed->of_mouseleave(lx, ly);
        // Must stand between the two tests: the first looks at the item left, the second at the
        // item reached.
        il_current = hit;
        if (il_current == il_clicked && rt::IsValid(pressed))
            pressed->of_mouseenter(lx, ly);
    }
}

void u_toolbar::onLButtonDown(long xpos, long ypos)
{
    const long lx = rt::unitsToPixels(int(xpos), rt::Axis::X);
    const long ly = rt::unitsToPixels(int(ypos), rt::Axis::Y);
    // The item under the press counts, whether or not the pointer moved
    // onto it first: a toolbar that appears under a resting pointer, or a
    // second click where the first one was, gets no move before the press.
    if (il_clicked < 1)
        onMouseMove(xpos, ypos);
    // Zero here means empty space or a disabled item, and the press is dropped.
    if (il_current >= 1) {
        il_clicked = il_current;
        if (n_toolbar_object* it = item(il_clicked); rt::IsValid(it))
            it->of_lbuttondown(lx, ly);
    }
}

// The release goes to the pressed item wherever the pointer is now, with the position for it to
// judge.
void u_toolbar::onLButtonUp(long xpos, long ypos)
{
    const long lx = rt::unitsToPixels(int(xpos), rt::Axis::X);
    const long ly = rt::unitsToPixels(int(ypos), rt::Axis::Y);
    if (il_clicked > 0) {
        // The item's action may destroy the toolbar, for instance by closing its window; no member
        // may be touched once self is null.
        QPointer<u_toolbar> self(this);
        if (n_toolbar_object* it = item(il_clicked); rt::IsValid(it))
            it->of_lbuttonup(lx, ly);
        if (!self)
            return;
        // Hover is cleared along with the press, so the next move enters the item under the
        // pointer again and takes a new capture.
        invo_api.releasecapture();
        il_clicked = 0;
        il_current = 0;
    }
}

// Keys that reach the toolbar go on to its window, where a handler such as w_report::onKey can
// treat them as shortcuts.
void u_toolbar::onKey(long key, long keyflags)
{
    if (rt::Window* w = parentWindow())
        w->TriggerEvent(QStringLiteral("key"), rt::Args{key, keyflags});
}

void u_toolbar::onPopup(rt::Menu* menu)
{
    if (!rt::IsValid(menu))
        return;
    if (rt::Window* w = parentWindow())
        w->TriggerEvent(QStringLiteral("ue_popup"), rt::Args{menu});
}

// Returns 1 when the event is posted to igo_event and 2 when, lacking a valid one, the toolbar
// posts it to itself.
long u_toolbar::of_postevent(const QString& aevent, const QString& aparm)
{
    if (rt::IsValid(igo_event.data())) {
        igo_event->PostEvent(aevent, 0, aparm);
        return 1;
    }
    PostEvent(aevent, 0, aparm);
    return 2;
}

// The frame takes precedence over the parent; null when there is no frame and the parent is no
// window.
rt::Window* u_toolbar::popupWindow() const
{
    if (rt::IsValid(iw_frame.data()))
        return iw_frame.data();
    return qobject_cast<rt::Window*>(GetParent());
}

// Takes lx and ly in pixels of the toolbar and gives them back in units of the popup window's
// client area. On -1 both are left as they were.
long u_toolbar::of_getpopuppos(long& lx, long& ly)
{
    rt::Window* ref = popupWindow();
    QWidget* self = widget();
    if (!ref || !self)
        return -1;
    QWidget* client = ref->client();
    if (!client)
        return -1;
    // The toolbar's offset in that window, as the two pointer positions differ.
    const QPoint off = self->mapToGlobal(QPoint(0, 0)) - client->mapToGlobal(QPoint(0, 0));
    const long tx = rt::pixelsToUnits(off.x() + clientInset(), rt::Axis::X);
    const long ty = rt::pixelsToUnits(off.y() + clientInset(), rt::Axis::Y);
    lx = rt::pixelsToUnits(int(lx + rt::unitsToPixels(int(tx), rt::Axis::X)), rt::Axis::X);
    ly = rt::pixelsToUnits(int(ly + rt::unitsToPixels(int(ty), rt::Axis::Y)), rt::Axis::Y);
    return 0;
}

// Unchecking an item can lead back here through of_message; m_ungrouping makes such a nested call
// return at once. The loop runs over a copy, so a change to in_button cannot upset it.
bool u_toolbar::groupUnchecks(n_toolbar_object* sender, long group)
{
    if (m_ungrouping || !sender->ib_checked)
        return false;
    m_ungrouping = true;
    const std::vector<n_toolbar_object*> items = in_button;
    for (n_toolbar_object* it : items)
        if (it != sender && rt::IsValid(it) && it->il_group == group && it->ib_checked)
            it->of_setchecked(false);
    m_ungrouping = false;
    return true;
}

// Entry point for items reporting to their toolbar: -2 for an invalid sender, -1 for an unknown
// message. For tbm_groupchecked, lparm is the group number, and a sender that is not checked
// changes nothing.
long u_toolbar::of_message(n_toolbar_object* sender, long msgid, long lparm)
{
    if (!rt::IsValid(sender))
        return -2;
    if (msgid != tbm_groupchecked)
        return -1;
    // The items of a group exclude each other: checking one unchecks the rest.
    groupUnchecks(sender, lparm);
    return 0;
}

long u_toolbar::of_addtooltip(gdi::Handle hwnd, const us_rect& r, const QString& tips)
{
    return in_tooltip.of_add(hwnd, r, tips);
}

long u_toolbar::of_deltooltip(gdi::Handle hwnd, long uid) { return in_tooltip.of_del(hwnd, uid); }

long u_toolbar::of_resettooltiprect(gdi::Handle hwnd, long uid, const us_rect& nr)
{
    in_tooltip.of_setrect(hwnd, uid, nr);
    return 0;
}

} // namespace base
