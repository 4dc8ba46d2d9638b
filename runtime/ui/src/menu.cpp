/*
 * Keeps a tree of menu items and mirrors it into Qt actions, drop-downs and menu bars that are
 * built only when asked for. Property setters push their values through syncAction(), and changes
 * to a list of children go through itemsChanged(), so what Qt shows follows the tree. A choice
 * made in Qt comes back through chosen() as the clicked event, whose handler passes the item's
 * window event on to the window stored at the root of the tree. clickItem() and non-interactive
 * popups fire the same clicked event without showing anything.
 */
#include "runtime/ui/menu.h"

#include "internal.h"
#include "runtime/interaction.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace rt {

namespace {
// The frame whose micro-help line shows what the window's menus say.
Frame* frameFor(Window* w)
{
    // A null window fails both tests and ends at the current frame, as does a window that is
    // neither a frame nor a sheet.
    if (auto* f = qobject_cast<Frame*>(w))
        return f;
    if (w && w->isSheet())
        if (auto* f = qobject_cast<Frame*>(w->ParentWindow()))
            return f;
    return currentFrame();
}
} // namespace

Menu::Menu(const QString& className, QObject* parent) : PowerObject(className, parent)
{
    // The item's own script: the window event it names, if any.
    on(QStringLiteral("clicked"), [this] {
        // Both the event name and the window are looked up at the time of the click, so they may
        // be set after the item is built.
        if (m_windowEvent.isEmpty())
            return;
        if (Window* w = ParentWindow(); IsValid(w))
            w->TriggerEvent(m_windowEvent);
    });
    // With the name declared, triggering the event on an item without a script yields 0 rather
    // than -1.
    declare(QStringLiteral("selected"));
}

Menu::~Menu()
{
    // The action is a child of this object and outlives the destructor body, so it must let go of
    // the drop-down first. The drop-down has no Qt parent and is deleted by hand.
    if (m_action)
        m_action->setMenu(static_cast<QMenu*>(nullptr));
    delete m_qmenu;
}

// ---- the tree of items --------------------------------------------------------

QList<Menu*> Menu::items() const
{
    // Items marked destroyed stay in the list until Qt deletes them, so they are filtered out
    // here.
    QList<Menu*> out;
    for (const auto& p : m_items)
        if (p && !p->isDestroyed())
            out << p.data();
    return out;
}

Menu* Menu::item(int index) const
{
    // Positions count from 1 over the live items: 1 is the first, while 0 or size + 1 gives null.
    const QList<Menu*> all = items();
    return index >= 1 && index <= all.size() ? all[index - 1] : nullptr;
}

Menu* Menu::addItem(Menu* item) { return insertItem(item, int(m_items.size()) + 1); }

Menu* Menu::insertItem(Menu* item, int index)
{
    if (!item || item == this || !IsValid(item))
        return nullptr;
    // The walk goes from this menu up to the root; without it the parent chain could become a loop
    // and rootMenu() would not end.
    for (const Menu* m = this; m; m = m->parentMenu())
        if (m == item)
            return nullptr; // an item cannot hold its own ancestor
    // The old menu drops the item and rebuilds its Qt side before the item changes parent.
    if (Menu* old = item->parentMenu(); old && old != this) {
        old->m_items.removeAll(item);
        old->itemsChanged();
    }
    m_items.removeAll(item);
    // Dead entries go before the position is worked out, so that index counts the same items as
    // item() does.
    m_items.removeIf([](const QPointer<Menu>& p) { return !p || p->isDestroyed(); });
    item->setParent(this);
    // With three items left, index 2 inserts at position 1, while 0 or 9 appends at position 3. An
    // item moved within its own menu was taken out above, so index refers to the list without it.
    const int at = index < 1 || index > m_items.size() ? int(m_items.size()) : index - 1;
    m_items.insert(at, item);
    itemsChanged();
    return item;
}

Menu* Menu::addItem(const QString& name, const QString& text, const QString& windowEvent)
{
    // The new item has no owner until addItem() makes this menu its parent.
    auto* m = new Menu(QStringLiteral("menu"));
    m->setName(name);
    m->setText(text);
    m->setWindowEvent(windowEvent);
    return addItem(m);
}

int Menu::removeItem(Menu* item)
{
    // Only direct children can be removed; an item deeper in the tree gives -1.
    if (!item || !m_items.contains(item))
        return -1;
    m_items.removeAll(item);
    // The Qt menus are rebuilt without the item before it is destroyed.
    itemsChanged();
    return Destroy(item);
}

Menu* Menu::findItem(const QString& name) const
{
    // Depth first, each item before its own children: the first match wins, and this menu itself
    // is not considered.
    for (Menu* m : items()) {
        if (m->name() == name)
            return m;
        if (Menu* found = m->findItem(name))
            return found;
    }
    return nullptr;
}

Menu* Menu::parentMenu() const { return qobject_cast<Menu*>(parent()); }

Menu* Menu::rootMenu() const
{
    const Menu* m = this;
    while (Menu* p = m->parentMenu())
        m = p;
    return const_cast<Menu*>(m);
}

// ---- properties -----------------------------------------------------------------

void Menu::setText(const QString& text)
{
    m_text = text;
    syncAction();
}

// No action carries this text; highlighted() reads it when needed, so there is nothing to sync.
void Menu::setMicroHelp(const QString& text) { m_microHelp = text; }

void Menu::setEnabled(bool on)
{
    m_enabled = on;
    syncAction();
}

void Menu::setVisible(bool on)
{
    m_visible = on;
    syncAction();
}

void Menu::setChecked(bool on)
{
    m_checked = on;
    syncAction();
}

void Menu::setShortcut(const QString& keys)
{
    m_shortcut = keys;
    syncAction();
}

Window* Menu::ParentWindow() const
{
    // The window is kept at the root alone, so a whole tree shares it and an item moved to another
    // tree takes that tree's window.
    const Menu* root = rootMenu();
    Window* w = root->m_parentWindow.data();
    return IsValid(w) ? w : nullptr;
}

void Menu::setParentWindow(Window* w) { rootMenu()->m_parentWindow = w; }

bool Menu::choosable(const Menu* top) const
{
    if (isSeparator() || isDestroyed())
        return false;
    // Hidden or disabled ancestors block an item, but top itself is not tested, so a popup works
    // even when its own entry is disabled.
    for (const Menu* m = this; m && m != top; m = m->parentMenu())
        if (!m->m_visible || !m->m_enabled)
            return false;
    return true;
}

int Menu::clickItem(const QString& name)
{
    Menu* m = findItem(name);
    if (!m || !m->choosable(this))
        return -1;
    m->TriggerEvent(QStringLiteral("clicked"));
    return 1;
}

int Menu::PopMenu(int x, int y, Window* window)
{
    if (items().isEmpty())
        return -1;
    Window* w = window;
    if (!IsValid(w))
        w = ParentWindow();
    if (!IsValid(w))
        w = WindowRegistry::activeWindow();
    if (IsValid(w))
        setParentWindow(w);

    // The next queued name stands for the person's pick. With no name, an unknown one or one that
    // cannot be chosen, the popup is recorded with an empty pick, no event fires, and the result
    // is still 1.
    if (!interactive()) {
        auto& t = detail::testingState();
        QString wanted;
        if (!t.popupPicks.empty()) {
            wanted = t.popupPicks.front();
            t.popupPicks.pop_front();
        }
        Menu* picked = wanted.isEmpty() ? nullptr : findItem(wanted);
        if (picked && !picked->choosable(this))
            picked = nullptr;
        t.popups.push_back({className(), x, y, picked ? wanted : QString()});
        if (picked)
            picked->TriggerEvent(QStringLiteral("clicked"));
        return 1;
    }

    // The position is relative to the window's client area, or to the screen when there is no
    // window.
    QPoint at(unitsToPixels(x, Axis::X), unitsToPixels(y, Axis::Y));
    if (IsValid(w) && w->client())
        at = w->client()->mapToGlobal(at);
    QMenu* m = qmenu();
    detail::LoopLevel level; // the chosen item's script reports its own errors
    m->exec(at);
    return 1;
}

// ---- Qt side ----------------------------------------------------------------------

QAction* Menu::action()
{
    if (!m_action) {
        m_action = new QAction(this);
        connect(m_action, &QAction::triggered, this, [this] { chosen(); });
        connect(m_action, &QAction::hovered, this, [this] { highlighted(); });
        // Brings in whatever was set before the action existed.
        syncAction();
    }
    return m_action;
}

QMenu* Menu::qmenu()
{
    if (!m_qmenu) {
        m_qmenu = new QMenu;
        // Opening an item's drop-down is its click, as the 4GL reports it.
        connect(m_qmenu, &QMenu::aboutToShow, this, [this] {
            // The root has no parent menu, so opening it fires no click.
            if (parentMenu() && !isDestroyed())
                TriggerEvent(QStringLiteral("clicked"));
        });
        // Asking a child for its action syncs it, which builds its own drop-down in turn, so the
        // whole subtree is made here.
        for (Menu* m : items())
            m_qmenu->addAction(m->action());
    }
    return m_qmenu;
}

QMenuBar* Menu::createMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // The bar shows the items' own actions, so later property changes appear in it at once; m_bars
    // lets itemsChanged() refill it.
    for (Menu* m : items())
        bar->addAction(m->action());
    m_bars.removeAll(nullptr);
    m_bars << bar;
    return bar;
}

void Menu::itemsChanged()
{
    const QList<Menu*> all = items();
    if (m_qmenu) {
        // Clearing only detaches the actions, because each belongs to its Menu object and not to
        // the QMenu.
        m_qmenu->clear();
        for (Menu* m : all)
            m_qmenu->addAction(m->action());
    }
    m_bars.removeAll(nullptr);
    for (const auto& bar : m_bars) {
        bar->clear();
        for (Menu* m : all)
            bar->addAction(m->action());
    }
    // Gaining the first child attaches a drop-down to this item's action, and losing the last one
    // takes it away.
    syncAction();
}

void Menu::syncAction()
{
    if (!m_action)
        return;
    m_action->setText(isSeparator() ? QString() : m_text);
    m_action->setSeparator(isSeparator());
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    // An item is checkable only while checked. This must come before setChecked(), which Qt
    // ignores on an action that is not checkable.
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
    m_action->setShortcut(QKeySequence(m_shortcut));
    if (!items().isEmpty())
        m_action->setMenu(qmenu());
    else if (m_action->menu())
        m_action->setMenu(static_cast<QMenu*>(nullptr));
}

void Menu::chosen()
{
    // A checkable entry toggles itself; the item's checked flag is the
    // script's to change.
    syncAction();
    if (!isDestroyed())
        TriggerEvent(QStringLiteral("clicked"));
}

void Menu::highlighted()
{
    if (isDestroyed())
        return;
    if (Frame* f = frameFor(ParentWindow()); f && f->statusBar())
        f->SetMicroHelp(m_microHelp);
    TriggerEvent(QStringLiteral("selected"));
}

// ---- MenuItem -----------------------------------------------------------------------

MenuItem::MenuItem(Menu* parent, const QString& name, const QString& text, const QString& windowEvent,
                   const QString& className)
    : Menu(className)
{
    setName(name);
    setText(text);
    setWindowEvent(windowEvent);
    // Without a parent the item stays outside any tree and has no owner.
    if (parent)
        parent->addItem(this);
}

} // namespace rt
