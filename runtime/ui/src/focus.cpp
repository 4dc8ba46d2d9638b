#include "runtime/ui/focus.h"

#include <QKeyEvent>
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

} // namespace

QWidget* nextTabField(const QWidget* from, bool forward, const std::function<bool(const QWidget*)>& own)
{
    if (!from)
        return nullptr;
    const QWidget* top = from->window();
    const auto mine = [&](const QWidget* w) { return w == from || from->isAncestorOf(w) || (own && own(w)); };
    QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    // The guard stops a chain that another widget's faults made endless.
    for (int guard = 0; w && w != from && guard < 10000; ++guard) {
        if (!mine(w) && w->window() == top && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            QWidget* taker = focusTaker(w);
            if (!mine(taker))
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
