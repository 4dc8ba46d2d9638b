/*
 * Paints the banner of the status windows: a gradient, the caption at the left and a legend of the
 * vehicle states after it. Painting hangs on the widget's paint event, caught in the event filter,
 * and every size derives from the widget's height, so the banner scales with it. The legend takes
 * its states and colours from vehicleStates() and stateColor().
 */
#include "vehicles/archive/uo_maintop.h"

#include "vehicles/archive/vehicle_state.h"

#include "runtime/ui/color.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace vehicles {

uo_maintop::uo_maintop(rt::PowerObject* parent, const QString& name)
    : rt::UserObject(parent, name, QStringLiteral("uo_maintop")), m_caption(QStringLiteral("车辆状态一览"))
{
    Resize(4681, 288);
    setTabOrder(10);
}

void uo_maintop::setCaption(const QString& text)
{
    m_caption = text;
    // Before the widget exists the text is only stored, and the first paint picks it up.
    if (widget())
        widget()->update();
}

bool uo_maintop::eventFilter(QObject* watched, QEvent* event)
{
    // Qt lets a widget be painted only during its paint event, so paint() is called from here
    // alone.
    if (watched == widget() && event->type() == QEvent::Paint)
        paint();
    return rt::UserObject::eventFilter(watched, event);
}

void uo_maintop::paint()
{
    QWidget* w = widget();
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = w->rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(58, 110, 165));
    g.setColorAt(1, QColor(28, 64, 112));
    p.fillRect(r, g);
    p.setPen(QColor(16, 40, 72));
    p.drawLine(r.bottomLeft(), r.bottomRight());

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(qMax(12, r.height() * 2 / 5));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    const int margin = r.height() / 2;
    p.drawText(QRect(margin, 0, r.width() / 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    const int titleRight = margin + QFontMetrics(title).horizontalAdvance(m_caption);

    // The legend: one swatch per state, in the tiles' colours.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(qMax(10, r.height() / 4));
    p.setFont(small);
    const QFontMetrics fm(small);
    const int sw = r.height() / 3;
    int x = titleRight + 3 * margin;
    for (const QString& state : vehicleStates()) {
        const QRect box(x, (r.height() - sw) / 2, sw, sw);
        p.setPen(QColor(255, 255, 255, 200));
        p.setBrush(rt::colorFromLong(stateColor(state)));
        p.drawRoundedRect(box, 2, 2);
        p.setPen(Qt::white);
        const int tw = fm.horizontalAdvance(state);
        p.drawText(QRect(box.right() + sw / 2, 0, tw + 4, r.height()), Qt::AlignVCenter | Qt::AlignLeft, state);
        // QRect::right() is the last pixel inside the box. At height 60 the swatch is 20 wide:
        // from x = 200 the box ends at 219, its label starts at 229, and with a label 30 wide the
        // next swatch starts at 299.
        x = box.right() + sw / 2 + tw + 2 * sw;
    }
}

} // namespace vehicles
