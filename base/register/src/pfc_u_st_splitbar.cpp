/*
 * Turns mouse drags on the bar into a resize of the registered panes. The constructor makes the
 * object an event filter on its own widget, and eventFilter converts pointer movement from pixels
 * to units for of_drag. of_drag walks the pane list twice, first to limit the move and then to
 * apply it, and returns the distance really moved so that eventFilter can keep its pixel anchor in
 * step with the bar.
 */
#include "base/register/pfc_u_st_splitbar.h"

#include "runtime/units.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace base {

pfc_u_st_splitbar::pfc_u_st_splitbar(rt::PowerObject* parent, const QString& name)
    : rt::StaticText(parent, name, QStringLiteral("pfc_u_st_splitbar"))
{
    setText(QString());
    if (QWidget* w = widget()) {
        w->installEventFilter(this);
        w->setMouseTracking(false);
    }
}

int pfc_u_st_splitbar::of_register(rt::Control* control, int position)
{
    if (!control || position < Left || position > Below)
        return -1;
    m_panes.push_back({control, position});
    return 1;
}

int pfc_u_st_splitbar::of_drag(int delta)
{
    const bool vertical = isVertical();
    // Limit the move so that no pane gets smaller than the minimum.
    for (const Pane& p : m_panes) {
        if (!p.control)
            continue;
        const int size = vertical ? p.control->width() : p.control->height();
        // With kMinSize at 100, say, a Left pane 300 wide turns a delta of -250 into -200. Each
        // pane can only tighten the limit further, so all must be checked before one is resized.
        if ((p.position == Left || p.position == Above) && delta < 0)
            delta = std::max(delta, kMinSize - size);
        if ((p.position == Right || p.position == Below) && delta > 0)
            delta = std::min(delta, size - kMinSize);
    }
    if (delta == 0)
        return 0;
    for (const Pane& p : m_panes) {
        rt::Control* c = p.control;
        if (!c)
            continue;
        switch (p.position) {
        case Left: c->setWidth(c->width() + delta); break;
        case Above: c->setHeight(c->height() + delta); break;
        case Right:
            // The far edge stays put: x 500 and width 400 with a delta of 50 become x 550 and
            // width 350, still ending at 900.
            c->Move(c->x() + delta, c->y());
            c->setWidth(c->width() - delta);
            break;
        case Below:
            c->Move(c->x(), c->y() + delta);
            c->setHeight(c->height() - delta);
            break;
        }
    }
    if (vertical)
        setX(x() + delta);
    else
        setY(y() + delta);
    return delta;
}

bool pfc_u_st_splitbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        const bool vertical = isVertical();
        switch (event->type()) {
        case QEvent::Enter:
            widget()->setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            m_dragging = me->button() == Qt::LeftButton;
            // Global coordinates, because the bar moves under the pointer during the drag and
            // local ones would shift with it.
            m_lastPixel = int(vertical ? me->globalPosition().x() : me->globalPosition().y());
            return true;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                auto* me = static_cast<QMouseEvent*>(event);
                const int px = int(vertical ? me->globalPosition().x() : me->globalPosition().y());
                const int units = rt::pixelsToUnits(px - m_lastPixel, vertical ? rt::Axis::X : rt::Axis::Y);
                if (units != 0) {
                    const int moved = of_drag(units);
                    // Advances by what the bar moved, not to px: pixels lost to rounding or to the
                    // limit stay pending for the next move event.
                    m_lastPixel += rt::unitsToPixels(moved, vertical ? rt::Axis::X : rt::Axis::Y);
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            break;
        }
    }
    return rt::StaticText::eventFilter(watched, event);
}

} // namespace base
