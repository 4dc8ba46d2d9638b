/*
 * Binds control objects to Qt widgets. Position, size, visibility, enabled state and colours live
 * in members, so they can be set before a widget exists; setWidget then applies them, converting
 * units to pixels. Widget events come back through eventFilter, which raises named events on the
 * object. When a window is prepared, its whole control tree is walked in order: constructor
 * events, tab chain, radio groups.
 */
#include "runtime/ui/control.h"

#include "runtime/ui/color.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <map>

namespace rt {

namespace {
int px(int units, Axis a) { return unitsToPixels(units, a); }
// Gives back the units that were asked for while they still map to the widget's pixels, so
// rounding does not change a value on reading. The pixels are converted once something else has
// moved or sized the widget.
int unitsOf(int given, int pixels, Axis a)
{
    return unitsToPixels(given, a) == pixels ? given : pixelsToUnits(pixels, a);
}
} // namespace

Control::Control(const QString& className, PowerObject* parent, const QString& name)
    : PowerObject(className, parent)
{
    setName(name);
}

Control::~Control()
{
    // The widget may also have a Qt parent that deleted it earlier; m_widget must read as null by
    // then, or it would be deleted twice.
    if (m_widget)
        delete m_widget.data();
}

// Picks the Qt parent for a new widget: a window's client area or a control's host widget. With
// any other parent object the result is null and the widget is created without a Qt parent.
QWidget* Control::hostOf(PowerObject* parent)
{
    if (auto* w = qobject_cast<Window*>(parent))
        return w->client();
    if (auto* c = qobject_cast<Control*>(parent))
        return c->hostWidget();
    return nullptr;
}

void Control::setWidget(QWidget* w)
{
    m_widget = w;
    if (!w)
        return;
    // The size hint is used when no size was set at all. The constructors here call Resize first,
    // so their default sizes win over the hint.
    if (m_w == 0 && m_h == 0) {
        const QSize hint = w->sizeHint();
        m_w = pixelsToUnits(hint.width(), Axis::X);
        m_h = pixelsToUnits(hint.height(), Axis::Y);
    }
    w->setGeometry(px(m_x, Axis::X), px(m_y, Axis::Y), px(m_w, Axis::X), shownHeight(px(m_h, Axis::Y)));
    w->setVisible(m_visible);
    w->setEnabled(m_enabled);
    w->installEventFilter(this);
    if (m_colorsSet)
        applyColors();
}

Window* Control::parentWindow() const
{
    for (PowerObject* p = GetParent(); p; p = p->GetParent())
        if (auto* w = qobject_cast<Window*>(p))
            return w;
    return nullptr;
}

int Control::x() const { return m_widget ? unitsOf(m_x, m_widget->x(), Axis::X) : m_x; }
int Control::y() const { return m_widget ? unitsOf(m_y, m_widget->y(), Axis::Y) : m_y; }
int Control::width() const { return m_widget ? unitsOf(m_w, m_widget->width(), Axis::X) : m_w; }
// The widget's height is the stored height after shownHeight, so the comparison goes through
// shownHeight too; comparing the plain pixels could miss a height that was never changed from
// outside.
int Control::height() const
{
    if (!m_widget)
        return m_h;
    return shownHeight(px(m_h, Axis::Y)) == m_widget->height() ? m_h : pixelsToUnits(m_widget->height(), Axis::Y);
}

int Control::Move(int x, int y)
{
    m_x = x;
    m_y = y;
    if (m_widget)
        m_widget->move(px(x, Axis::X), px(y, Axis::Y));
    return 1;
}

int Control::Resize(int w, int h)
{
    m_w = w;
    m_h = h;
    if (m_widget)
        m_widget->resize(px(w, Axis::X), shownHeight(px(h, Axis::Y)));
    return 1;
}

void Control::setVisible(bool on)
{
    m_visible = on;
    if (m_widget)
        m_widget->setVisible(on);
}

void Control::setEnabled(bool on)
{
    m_enabled = on;
    if (m_widget)
        m_widget->setEnabled(on);
}

int Control::SetFocus()
{
    if (!m_widget || !m_widget->isEnabled())
        return -1;
    m_widget->setFocus(Qt::OtherFocusReason);
    return 1;
}

bool Control::hasFocus() const { return m_widget && m_widget->hasFocus(); }

// The font goes straight to the widget and is not kept in a member, so a call before setWidget has
// no effect. Size 0 and an empty face leave those parts alone; -9 and 9 both mean 9 points; a
// weight of 700 or more is bold, and a lower one clears bold.
void Control::setFont(const QString& face, int textSize, int weight)
{
    if (!m_widget)
        return;
    QFont f = m_widget->font();
    if (!face.isEmpty())
        f.setFamily(face);
    if (textSize != 0)
        f.setPointSize(textSize < 0 ? -textSize : textSize);
    f.setBold(weight >= 700);
    m_widget->setFont(f);
    // The pixel width stays, while shownHeight is run again now that the widget carries the new
    // font.
    m_widget->resize(m_widget->width(), shownHeight(px(m_h, Axis::Y)));
}

void Control::setTextColor(long color)
{
    m_textColor = color;
    m_colorsSet = true;
    applyColors();
}

void Control::setBackColor(long color)
{
    m_backColor = color;
    m_colorsSet = true;
    applyColors();
}

// Starts from the widget's current palette and overrides three roles per colour, because different
// widgets draw with different roles. An invalid colour skips its roles, which keep what the
// palette already has.
void Control::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    const QColor fg = colorFromLong(m_textColor);
    const QColor bg = colorFromLong(m_backColor);
    if (fg.isValid()) {
        pal.setColor(QPalette::WindowText, fg);
        pal.setColor(QPalette::Text, fg);
        pal.setColor(QPalette::ButtonText, fg);
    }
    if (bg.isValid()) {
        pal.setColor(QPalette::Window, bg);
        pal.setColor(QPalette::Base, bg);
        pal.setColor(QPalette::Button, bg);
    }
    m_widget->setPalette(pal);
}

// Switching this off just clears the flag; the widget keeps its place in the stacking order.
void Control::setBringToTop(bool on)
{
    m_bringToTop = on;
    if (on && m_widget)
        m_widget->raise();
}

// Lists direct children, in the order QObject holds them; collect() does the descent into deeper
// levels.
QList<Control*> Control::controls() const
{
    QList<Control*> out;
    for (QObject* o : children())
        if (auto* c = qobject_cast<Control*>(o))
            if (!c->isDestroyed())
                out << c;
    return out;
}

// Returns true, which keeps the event from the widget, just when the key-down event's script
// answers 1. In the other cases the widget still handles the event itself.
bool Control::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget.data() || isDestroyed())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        TriggerEvent(QStringLiteral("getfocus"));
        break;
    case QEvent::FocusOut:
        // focusLost comes first so that a pending "modified" of a multi-line edit is raised before
        // "losefocus". Its script may destroy the control, hence the second check.
        focusLost();
        if (!isDestroyed())
            TriggerEvent(QStringLiteral("losefocus"));
        break;
    case QEvent::KeyPress:
        if (!m_keyDownEvent.isEmpty()) {
            auto* k = static_cast<QKeyEvent*>(event);
            const int code = keyCodeFromQt(k->key());
            // A key without a code (0) raises no event.
            if (code && TriggerEvent(m_keyDownEvent, Args{long(code), long(keyFlagsFromQt(int(k->modifiers())))}) == 1)
                return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            const QPoint p = m->position().toPoint();
            TriggerEvent(QStringLiteral("rbuttondown"),
                         Args{2L, long(pixelsToUnits(p.x(), Axis::X)), long(pixelsToUnits(p.y(), Axis::Y))});
        }
        break;
    }
    default:
        break;
    }
    return false;
}

UserObject::UserObject(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* w = new QWidget(hostOf(parent));
    Resize(400, 300);
    setWidget(w);
}

// ---- opening ----------------------------------------------------------------

namespace detail {
namespace {
// Puts a control before its own children, so a parent's constructor event runs ahead of theirs.
void collect(const QList<Control*>& level, QList<Control*>& out)
{
    for (Control* c : level) {
        out << c;
        collect(c->controls(), out);
    }
}

QRect unitsRect(Control* c) { return QRect(c->x(), c->y(), c->width(), c->height()); }
} // namespace

void prepareControls(Window* w)
{
    QList<Control*> all;
    collect(w->Controls(), all);
    // Validity is tested per control because an earlier constructor script may have destroyed it.
    // The list is already fixed, so controls created by these scripts are not visited in this
    // function.
    for (Control* c : all)
        if (IsValid(c))
            c->TriggerEvent(QStringLiteral("constructor"));

    // Tab chain: explicit orders first, ascending; 0 leaves the chain.
    QList<Control*> ordered;
    for (Control* c : all)
        if (IsValid(c) && c->widget()) {
            // A negative order is left out of the chain and keeps its focus policy. Widgets with
            // NoFocus are skipped, since ClickFocus would let them start taking focus.
            if (c->tabOrder() > 0)
                ordered << c;
            else if (c->tabOrder() == 0 && c->widget()->focusPolicy() != Qt::NoFocus)
                c->widget()->setFocusPolicy(Qt::ClickFocus);
        }
    // The sort must be stable: controls with equal orders keep their collected order. Orders 20,
    // 10, 10 give the two tens as they were found, then 20.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Control* a, Control* b) { return a->tabOrder() < b->tabOrder(); });
    // A control whose widget hands the focus on (a date picker's frame to
    // its edit) is placed in the chain by the widget that takes it.
    const auto takesFocus = [](QWidget* w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    // Links neighbours from front to back, since setTabOrder places its second widget after its
    // first. Lists with no or one entry need no link.
    for (int i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(takesFocus(ordered[i - 1]->widget()), takesFocus(ordered[i]->widget()));

    // Radio buttons are exclusive within the group box that encloses them
    // (or among those outside any box), not across the whole window.
    std::map<QObject*, QButtonGroup*> groups;
    for (Control* c : all) {
        auto* rb = qobject_cast<RadioButton*>(c);
        if (!rb || !rb->widget() || !rb->automatic())
            continue;
        QObject* host = rb->parent();
        GroupBox* best = nullptr;
        const QRect r = unitsRect(rb);
        for (Control* g : all) {
            auto* gb = qobject_cast<GroupBox*>(g);
            if (!gb || gb->parent() != host || !unitsRect(gb).contains(r))
                continue;
            // The innermost box wins whatever the order of the list: a candidate replaces the
            // current best when it lies inside it, and an enclosing box found later does not.
            if (!best || unitsRect(best).contains(unitsRect(gb)))
                best = gb;
        }
        // Buttons outside any box share the key of their parent object, so they form one group per
        // parent.
        QObject* key = best ? static_cast<QObject*>(best) : host;
        QButtonGroup*& group = groups[key];
        if (!group) {
            // The group is owned by the widget that holds the buttons and goes away with it.
            group = new QButtonGroup(rb->widget()->parentWidget());
            group->setExclusive(true);
        }
        rb->joinGroup(group);
    }
}
} // namespace detail

} // namespace rt
