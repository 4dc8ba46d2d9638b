#include "runtime/ui/focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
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

int ctrlTabStep(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & Qt::AltModifier))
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

// Watches the open list of a combo box: while the box holds no entry, none
// is taken in the list until the keys or the pointer take one (the view
// marks its first entry when it gets the focus, and Down would go on from
// there to the second).
class ListOpening : public QObject {
public:
    explicit ListOpening(QComboBox& box) : QObject(&box), m_box(box), m_view(box.view()), m_viewport(box.view()->viewport())
    {
        box.view()->installEventFilter(this);
        box.view()->viewport()->installEventFilter(this);
    }
    bool untaken() const { return m_untaken; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The view as the box had it when watched: while the box is being
        // destroyed its list still sends events, and the box is no longer
        // a combo box to ask.
        if (!watched || (watched != m_view.data() && watched != m_viewport.data()))
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(m_view.data());
        if (!view)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (watched == view) {
                m_untaken = m_box.currentIndex() < 0;
                m_pointer = QCursor::pos();
                if (m_untaken)
                    takeNothing(*view);
                // An entry the keys find (a letter typed into the list)
                // is taken: it is marked.
                QObject::disconnect(m_marked);
                if (QItemSelectionModel* marks = view->selectionModel())
                    m_marked = connect(marks, &QItemSelectionModel::selectionChanged, this, [this, marks] {
                        if (marks->hasSelection())
                            m_untaken = false;
                    });
            }
            break;
        case QEvent::Hide:
            if (watched == view)
                m_untaken = false;
            break;
        case QEvent::FocusIn:
            if (watched == view && m_untaken)
                takeNothing(*view);
            break;
        case QEvent::MouseMove:
            // The list opening under a pointer that stays where it was
            // takes nothing; moved over an entry, the pointer takes it.
            if (watched == m_viewport.data() && QCursor::pos() != m_pointer)
                m_untaken = false;
            else if (watched == m_viewport.data() && m_untaken)
                takeNothing(*view);
            break;
        case QEvent::MouseButtonPress:
            if (watched == m_viewport.data())
                m_untaken = false;
            break;
        case QEvent::ShortcutOverride: {
            // The list's own handling takes the entry the view is on at
            // Return, before the key reaches it: with nothing taken it
            // closes taking nothing.
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == view && m_untaken && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                key->accept();
                m_box.hidePopup();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            if (watched != view || !m_untaken)
                break;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                m_untaken = false;
                for (int row = 0; row < m_box.count(); ++row) {
                    const QModelIndex at = m_box.model()->index(row, m_box.modelColumn(), view->rootIndex());
                    if (at.flags() & Qt::ItemIsEnabled) {
                        view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
                        break;
                    }
                }
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_box.hidePopup();
                return true;
            }
            // Home, End and the pages move from nothing to an entry too.
            if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                m_untaken = false;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static void takeNothing(QAbstractItemView& view)
    {
        if (view.selectionModel())
            view.selectionModel()->clear();
    }

    QComboBox& m_box;
    QPointer<QObject> m_view;       // compared as objects only: no cast of
    QPointer<QObject> m_viewport;   // a widget that is being destroyed
    bool m_untaken = false;
    QPoint m_pointer;   // where the pointer stood when the list opened
    QMetaObject::Connection m_marked;
};

} // namespace

namespace {
ListOpening* listOpening(const QComboBox& box)
{
    for (QObject* child : box.children())
        if (auto* watch = dynamic_cast<ListOpening*>(child))
            return watch;
    return nullptr;
}
} // namespace

void listOpensOnValue(QComboBox& box)
{
    if (box.view() && !listOpening(box))
        new ListOpening(box);
}

int listEntryTaken(const QComboBox& box)
{
    const QAbstractItemView* view = box.view();
    if (!view)
        return -1;
    if (const ListOpening* watch = listOpening(box); watch && watch->untaken())
        return -1;
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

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

namespace {

// Whether `w` is `control` or lies in it, a pop-up window the control
// opened (a drop-down's list) included.
bool within(const QWidget* control, const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == control)
            return true;
    return false;
}

// The sheet of the frame the keys are in; null outside the sheets.
QMdiSubWindow* sheetOf(const QWidget* keys)
{
    for (const QWidget* p = keys; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(p)))
            return sub;
    return nullptr;
}

// Whether Ctrl+Tab is someone else's where the keys are: the frame's (its
// menu bar, its client area) or a control's own (the pages of a tab control).
bool ctrlTabTakenThere(const QWidget* keys)
{
    for (const QWidget* p = keys; p; p = p->parentWidget())
        if (qobject_cast<const QMdiArea*>(p) || qobject_cast<const QTabWidget*>(p))
            return true;
    return keys->window() && keys->window()->findChild<QMdiArea*>() != nullptr;
}

// Watches the application's keys for the control that has the keyboard
// now: its Ctrl+Tab goes to the next field of its window, also while a
// list it opened holds the keys (the list closes first). Installed again
// each time a control takes the keys, so that it sees them first. In a
// sheet of the frame they change sheets from any other field, and the field
// sees none of them. In a window of its own (a form, a dialog: no frame
// changes sheets there) they go on from any other field as Tab and
// Shift+Tab do, so that a button has a Ctrl way back into the grid before it.
class CtrlTabExit : public QObject {
public:
    static CtrlTabExit& instance()
    {
        static QPointer<CtrlTabExit> one;
        if (!one)
            one = new CtrlTabExit(QCoreApplication::instance());
        return *one;
    }

    void take(QWidget* control, const std::function<bool(const QWidget*)>& own)
    {
        m_control = control;
        m_own = own;
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int step = ctrlTabStep(*static_cast<QKeyEvent*>(event));
        QWidget* control = m_control.data();
        QWidget* keys = QApplication::focusWidget();
        if (step == 0 || !keys)
            return false;
        const bool press = event->type() == QEvent::KeyPress;
        if (control && (within(control, keys) || (m_own && m_own(keys)))) {
            if (press) {
                // The control's own list closes, taking nothing.
                for (int guard = 0; guard < 8; ++guard) {
                    QWidget* popup = QApplication::activePopupWidget();
                    if (!popup || !within(control, popup))
                        break;
                    popup->close();
                }
                focusNextTabField(control, step > 0, m_own);
            }
            return true;
        }
        if (QApplication::activePopupWidget())
            return false;
        // In a sheet the keys change sheets, and the field they are in sees
        // none of them (a date picker would take them for its Tab and move
        // the keys on in the sheet that comes to the front).
        if (QMdiSubWindow* sheet = sheetOf(keys)) {
            QMdiArea* area = sheet->mdiArea();
            if (!area)
                return false;
            // Ctrl+Tab the sheet in front before this one, Ctrl+Shift+Tab
            // the one longest behind, as the frame would choose them.
            const QList<QMdiSubWindow*> seen = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            if (press && seen.size() > 1) {
                QMdiSubWindow* to = step > 0 ? seen.at(seen.size() - 2) : seen.front();
                if (to == sheet)
                    to = step > 0 ? seen.front() : seen.at(seen.size() - 2);
                area->setActiveSubWindow(to);
            }
            return true;
        }
        if (ctrlTabTakenThere(keys))
            return false;
        if (press)
            focusNextTabField(keys, step > 0);
        return true;
    }

private:
    using QObject::QObject;
    QPointer<QWidget> m_control;
    std::function<bool(const QWidget*)> m_own;
};

} // namespace

void leaveByCtrlTab(QWidget* control, const std::function<bool(const QWidget*)>& own)
{
    if (control && QCoreApplication::instance())
        CtrlTabExit::instance().take(control, own);
}

} // namespace rt
