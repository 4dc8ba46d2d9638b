#include "runtime/ui/focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QMdiSubWindow>
#include <QWidget>

namespace rt {

int tabStep(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier)))
        return -1;
    return key.key() == Qt::Key_Tab ? 1 : 0;
}

namespace {

// The widget that ends up with the focus given to w: w, or the last of its
// focus proxies.
QWidget* focusTaker(QWidget* w)
{
    for (int guard = 0; w->focusProxy() && guard < 64; ++guard)
        w = w->focusProxy();
    return w;
}

// The application's style, with the focus of a push button drawn as a
// dotted frame once the keys have moved the focus in its window, and the
// menu bar's title that holds the keys framed the same way.
class ButtonFocusStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!option || !painter)
            return;
        QRect inside;
        if (element == CE_PushButton) {
            const State keys = State_HasFocus | State_KeyboardFocusChange;
            if ((option->state & keys) == keys)
                inside = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -2, -2);
        } else if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected) &&
                   !(option->state & State_Sunken)) {
            // The menu bar keeps the keys on a title once Esc closed its
            // list (Esc again gives them back, the arrows go on): the style
            // marks that title only while its list is open.
            inside = option->rect.adjusted(1, 1, -2, -2);
        }
        if (!inside.isValid())
            return;
        painter->save();
        QPen pen(option->palette.color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside);
        painter->restore();
    }
};

} // namespace

void showKeyFocus()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<ButtonFocusStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new ButtonFocusStyle);
}

QWidget* nextTabField(const QWidget* from, bool forward, const std::function<bool(const QWidget*)>& own)
{
    if (!from)
        return nullptr;
    // The keys stay in the window the field is in: its top-level window, or
    // the sheet of the frame that holds it, never another sheet beside it.
    const QWidget* top = from->window();
    const QWidget* sheet = nullptr;
    for (const QWidget* p = from->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(p)) {
            sheet = p;
            break;
        }
        if (p == top)
            break;
    }
    const auto inside = [&](const QWidget* w) {
        return sheet ? w != sheet && sheet->isAncestorOf(w) : w->window() == top;
    };
    const auto mine = [&](const QWidget* w) { return w == from || from->isAncestorOf(w) || (own && own(w)); };
    QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    // The guard stops a chain that another widget's faults made endless.
    for (int guard = 0; w && w != from && guard < 10000; ++guard) {
        if (!mine(w) && inside(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            QWidget* taker = focusTaker(w);
            if (!mine(taker) && inside(taker))
                return taker;
        }
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    return nullptr;
}

bool focusNextTabField(const QWidget* from, bool forward, const std::function<bool(const QWidget*)>& own)
{
    QWidget* to = nextTabField(from, forward, own);
    if (!to)
        return false;
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace rt
