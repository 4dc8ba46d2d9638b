#pragma once
// Menus and menu items.
//
// As in the 4GL, a menu and each of its items are objects of one class: a
// Menu has an ordered list of sub-items (empty for a leaf). A menu bar is a
// Menu whose sub-items are the top-level items; a pop-up menu is a Menu
// whose sub-items are the entries shown. A menu class (m_operate) derives
// from Menu and creates its items in its constructor, each with the menu
// (or the item above it) as parent; the items are destroyed with it.
//
// Events: clicked (the user chose the item; for an item with sub-items, its
// drop-down is about to open) and selected (the item is highlighted; the
// frame's micro-help line then shows its micro-help text). Both are
// declared for every item, so triggering them never answers -1.
//
// An item may name an event of its window (setWindowEvent, or the last
// argument of MenuItem): choosing it triggers that event, without
// arguments, on ParentWindow(). A window that does not declare the event
// skips it without error.
//
// Names of items are compared exactly (case-sensitive), like the toolbar's
// look-ups by name. A separator is an item whose text is "-".
#include "runtime/ui/object.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace rt {

class Window;

class Menu : public PowerObject {
    Q_OBJECT
public:
    explicit Menu(const QString& className = QStringLiteral("menu"), QObject* parent = nullptr);
    ~Menu() override;

    // ---- the tree of items -------------------------------------------------
    // Sub-items in display order (destroyed ones left out).
    QList<Menu*> items() const;
    int itemCount() const { return int(items().size()); }
    Menu* item(int index) const;                    // 1-based; null out of range
    // Appends (insertItem: before the 1-based index; past the end appends)
    // and takes ownership. Answer the item, or null.
    Menu* addItem(Menu* item);
    Menu* insertItem(Menu* item, int index);
    // A plain item created on this menu.
    Menu* addItem(const QString& name, const QString& text, const QString& windowEvent = {});
    // Removes the item from the list and destroys it; 1, or -1.
    int removeItem(Menu* item);
    // The first item of that name among the sub-items and below them,
    // depth first; null when there is none.
    Menu* findItem(const QString& name) const;
    template <class T> T* findItem(const QString& name) const { return qobject_cast<T*>(findItem(name)); }
    // The menu this item lies in (null for a root).
    Menu* parentMenu() const;
    Menu* rootMenu() const;

    // ---- properties --------------------------------------------------------
    QString text() const { return m_text; }
    void setText(const QString& text);
    bool isSeparator() const { return m_text == QLatin1String("-"); }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString microHelp() const { return m_microHelp; }
    void setMicroHelp(const QString& text);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    bool checked() const { return m_checked; }
    void setChecked(bool on);
    int Check() { setChecked(true); return 1; }
    int Uncheck() { setChecked(false); return 1; }
    int Enable() { setEnabled(true); return 1; }
    int Disable() { setEnabled(false); return 1; }
    int Show() { setVisible(true); return 1; }
    int Hide() { setVisible(false); return 1; }
    // "Ctrl+S" and the like (Qt's portable key text); "" for none.
    QString shortcut() const { return m_shortcut; }
    void setShortcut(const QString& keys);
    // The event of ParentWindow() that choosing the item triggers.
    QString windowEvent() const { return m_windowEvent; }
    void setWindowEvent(const QString& eventName) { m_windowEvent = eventName; }

    // Toolbar attributes, read by the menu-built toolbar.
    QString toolbarItemName() const { return m_tbName; }      // picture; "" when not a toolbar item
    void setToolbarItemName(const QString& name) { m_tbName = name; }
    QString toolbarItemText() const { return m_tbText; }      // tooltip
    void setToolbarItemText(const QString& text) { m_tbText = text; }
    bool toolbarItemVisible() const { return m_tbVisible; }
    void setToolbarItemVisible(bool on) { m_tbVisible = on; }
    short toolbarItemOrder() const { return m_tbOrder; }
    void setToolbarItemOrder(short order) { m_tbOrder = order; }
    short toolbarItemSpace() const { return m_tbSpace; }
    void setToolbarItemSpace(short space) { m_tbSpace = space; }

    // ---- use ----------------------------------------------------------------
    // The window the menu belongs to: the window it is the menu of, or the
    // window it was last popped on. An item answers its root's.
    Window* ParentWindow() const;
    void setParentWindow(Window* w);

    // Shows the sub-items as a pop-up menu with its top-left corner at
    // (x, y), layout units in the client area of `window` (by default the
    // menu's ParentWindow(), else the active window), which becomes the
    // menu's ParentWindow(). Returns when the menu has closed; the chosen
    // item's clicked event has run by then. Answers 1, or -1 when the menu
    // has no items. In tests see rt::testing::pickNextPopupItem.
    int PopMenu(int x, int y, Window* window = nullptr);

    // Chooses the item of that name as the user would: it runs the item's
    // clicked event when the item and every menu above it (up to this one)
    // are visible and enabled. Answers 1, or -1 (no such item, or it
    // cannot be chosen now).
    int clickItem(const QString& name);
    // Whether the user can choose this item within `top` (the menu popped
    // or the menu bar): it is not a separator, and it and every menu
    // between it and `top` are visible and enabled.
    bool choosable(const Menu* top) const;

    // ---- Qt side -------------------------------------------------------------
    // A menu bar showing the top-level items, owned by parent; it follows
    // later changes of the items.
    QMenuBar* createMenuBar(QWidget* parent);
    // The drop-down (or pop-up) that shows the sub-items; owned by the menu.
    QMenu* qmenu();
    // The entry of this item in its menu; owned by the item.
    QAction* action();

private:
    void itemsChanged();
    void syncAction();
    void chosen();
    void highlighted();

    QString m_text, m_tag, m_microHelp, m_shortcut, m_windowEvent;
    bool m_enabled = true, m_visible = true, m_checked = false;
    QString m_tbName, m_tbText;
    bool m_tbVisible = true;
    short m_tbOrder = 0, m_tbSpace = 0;

    QList<QPointer<Menu>> m_items;
    QPointer<Window> m_parentWindow;
    QAction* m_action = nullptr;
    QMenu* m_qmenu = nullptr;
    QList<QPointer<QMenuBar>> m_bars;
};

// A menu item created on its menu: new MenuItem(this, "m_维修登记", "维修登记",
// "ue_repair_register_add") in a menu class's constructor.
class MenuItem : public Menu {
    Q_OBJECT
public:
    MenuItem(Menu* parent, const QString& name, const QString& text, const QString& windowEvent = {},
             const QString& className = QStringLiteral("menu"));
};

} // namespace rt
