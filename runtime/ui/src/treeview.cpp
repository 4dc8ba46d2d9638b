/*
 * Keeps a QTreeWidget in step with m_items, a map from a numeric handle to an item's data and its
 * QTreeWidgetItem. The Qt item carries the handle in a data role, so handleOf leads from widget to
 * handle and itemOf leads back. Stored data reaches the widget through applyItem, while Qt signals
 * come back as script events. m_setting is raised around changes the code makes itself, so that
 * they are not reported as the user's. Selection changes ask selectionchanging first, and
 * m_current records the accepted one.
 */
#include "runtime/ui/treeview.h"

#include "runtime/ui/picture.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <limits>

namespace rt {

namespace {
constexpr int kHandleRole = Qt::UserRole + 1;
}

TreeView::TreeView(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* t = new QTreeWidget(hostOf(parent));
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setRootIsDecorated(false);
    Resize(480, 300);
    // tree() finds the widget through widget(), so the methods that use it depend on this call.
    setWidget(t);
    connect(t, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* cur, QTreeWidgetItem* prev) { onCurrentChanged(cur, prev); });
    connect(t, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* qi) { TriggerEvent(QStringLiteral("clicked"), Args{handleOf(qi)}); });
    connect(t, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* qi) { TriggerEvent(QStringLiteral("doubleclicked"), Args{handleOf(qi)}); });
    // The stored flag is updated even while m_setting is raised, and before the event, so a script
    // reading the item sees the new state.
    connect(t, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* qi) {
        const long h = handleOf(qi);
        if (auto it = m_items.find(h); it != m_items.end())
            it->second.item.Expanded = true;
        if (!m_setting)
            TriggerEvent(QStringLiteral("itemexpanded"), Args{h});
    });
    connect(t, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* qi) {
        const long h = handleOf(qi);
        if (auto it = m_items.find(h); it != m_items.end())
            it->second.item.Expanded = false;
        if (!m_setting)
            TriggerEvent(QStringLiteral("itemcollapsed"), Args{h});
    });
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on empty space has no item under it and reports handle 0.
    connect(t, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        TriggerEvent(QStringLiteral("rightclicked"), Args{handleOf(tree()->itemAt(p))});
    });
}

TreeView::~TreeView() = default;

QTreeWidget* TreeView::tree() const { return qobject_cast<QTreeWidget*>(widget()); }

// Zero stands for no item, which is unambiguous because numbering starts at 1. For a top-level
// item's null parent it therefore gives 0, the value callers pass for the root.
long TreeView::handleOf(const QTreeWidgetItem* qi) const
{
    return qi ? qi->data(0, kHandleRole).toLongLong() : 0;
}

QTreeWidgetItem* TreeView::itemOf(long handle) const
{
    auto it = m_items.find(handle);
    return it == m_items.end() ? nullptr : it->second.qi;
}

// Pushes label, weight, icon and expander to the widget, but not the expanded state, which callers
// set themselves.
void TreeView::applyItem(Node& n)
{
    QTreeWidgetItem* qi = n.qi;
    qi->setText(0, n.item.Label);
    QFont f = qi->font(0);
    f.setBold(n.item.Bold);
    qi->setFont(0, f);
    // The choice of picture depends on m_current, so a selection change must update m_current
    // first and then apply both the old and the new item.
    const bool current = handleOf(qi) == m_current && m_current != 0;
    const int pic = current && n.item.SelectedPictureIndex > 0 ? n.item.SelectedPictureIndex : n.item.PictureIndex;
    QIcon icon;
    // Picture indexes are one-based: index 1 reads m_pictures[0]. Zero, an index past the end or a
    // picture that fails to load leaves the icon empty, which also clears an earlier one.
    if (pic >= 1 && pic <= int(m_pictures.size())) {
        const QPixmap pm = loadPicture(m_pictures[pic - 1]);
        if (!pm.isNull())
            icon = QIcon(pm);
    }
    qi->setIcon(0, icon);
    // The Children flag shows an expander before any child exists, so that a script can add the
    // children when the item is expanded.
    qi->setChildIndicatorPolicy(n.item.Children ? QTreeWidgetItem::ShowIndicator
                                                : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// All insertions end here. Returns the new handle, or -1 when there is no widget or the parent is
// unknown; parent 0 means the top level.
long TreeView::insertAt(long parent, int position, const TreeViewItem& item)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != 0) {
        parentItem = itemOf(parent);
        if (!parentItem)
            return -1;
    }
    // Numbering restarts only in an empty tree, so a handle is not given out twice while any item
    // remains.
    if (m_items.empty())
        m_nextHandle = 1;
    const long h = m_nextHandle++;
    auto* qi = new QTreeWidgetItem;
    qi->setData(0, kHandleRole, qlonglong(h));
    m_setting = true;
    if (parentItem) {
        // The position is clamped: with 3 children, the largest int from InsertItemLast becomes 3,
        // which appends.
        parentItem->insertChild(qBound(0, position, parentItem->childCount()), qi);
    } else {
        t->insertTopLevelItem(qBound(0, position, t->topLevelItemCount()), qi);
    }
    m_setting = false;
    Node& n = m_items[h];
    n.qi = qi;
    n.item = item;
    // The caller's own ItemHandle is overridden, so a struct filled by GetItem can be inserted
    // again as a new item.
    n.item.ItemHandle = h;
    applyItem(n);
    if (item.Expanded) {
        m_setting = true;
        qi->setExpanded(true);
        m_setting = false;
    }
    return h;
}

long TreeView::InsertItemLast(long parent, const QString& label, int pictureIndex)
{
    TreeViewItem it;
    it.Label = label;
    it.PictureIndex = pictureIndex;
    it.SelectedPictureIndex = pictureIndex;
    return InsertItemLast(parent, it);
}

long TreeView::InsertItemLast(long parent, const TreeViewItem& item)
{
    return insertAt(parent, std::numeric_limits<int>::max(), item);
}

long TreeView::InsertItemFirst(long parent, const QString& label, int pictureIndex)
{
    TreeViewItem it;
    it.Label = label;
    it.PictureIndex = pictureIndex;
    it.SelectedPictureIndex = pictureIndex;
    return InsertItemFirst(parent, it);
}

long TreeView::InsertItemFirst(long parent, const TreeViewItem& item) { return insertAt(parent, 0, item); }

// Inserts behind the sibling "after", or first when it is 0. The sibling must sit directly under
// the given parent, otherwise the result is -1. A sibling at index 2 puts the new item at 3.
long TreeView::InsertItem(long parent, long after, const TreeViewItem& item)
{
    if (after == 0)
        return insertAt(parent, 0, item);
    QTreeWidgetItem* a = itemOf(after);
    if (!a)
        return -1;
    QTreeWidgetItem* p = a->parent();
    if (handleOf(p) != parent)
        return -1;
    const int pos = p ? p->indexOfChild(a) : tree()->indexOfTopLevelItem(a);
    return insertAt(parent, pos + 1, item);
}

// Drops the map entries of a whole subtree and clears m_current if it lay inside. It walks the Qt
// items, so it must run before they are deleted.
void TreeView::forget(QTreeWidgetItem* qi)
{
    for (int i = 0; i < qi->childCount(); ++i)
        forget(qi->child(i));
    const long h = handleOf(qi);
    m_items.erase(h);
    if (m_current == h)
        m_current = 0;
}

int TreeView::DeleteItem(long handle)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    // Stays raised through the whole removal, because Qt may move the current item while items
    // disappear. Every way out has to lower it again, or later user actions would go unreported.
    m_setting = true;
    // Handle 0 empties the tree.
    if (handle == 0) {
        t->clear();
        m_items.clear();
        m_current = 0;
    } else {
        QTreeWidgetItem* qi = itemOf(handle);
        if (!qi) {
            m_setting = false;
            return -1;
        }
        // Compared after forget to tell whether the current item was in the deleted subtree.
        const long current = m_current;
        forget(qi);
        delete qi;
        // Removing the current item leaves no item current (Qt would move
        // to a neighbour, which is nobody's choice).
        if (m_current == 0 && current != 0)
            t->setCurrentItem(nullptr);
    }
    m_setting = false;
    if (m_items.empty())
        m_nextHandle = 1;
    return 1;
}

// Returns -1 when nothing is found. The root, current and first visible lookups ignore the handle;
// the relative ones need a known item. Stepping past the last sibling gives a null item and so -1
// as well.
long TreeView::FindItem(TreeNavigation nav, long handle) const
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    QTreeWidgetItem* qi = handle ? itemOf(handle) : nullptr;
    QTreeWidgetItem* found = nullptr;
    switch (nav) {
    case TreeNavigation::RootTreeItem: found = t->topLevelItem(0); break;
    case TreeNavigation::CurrentTreeItem: found = itemOf(m_current); break;
    case TreeNavigation::DropHighlightTreeItem: break;
    // Falls back to the first top-level item when nothing lies at the top left of the viewport.
    case TreeNavigation::FirstVisibleTreeItem: found = t->itemAt(0, 0) ? t->itemAt(0, 0) : t->topLevelItem(0); break;
    case TreeNavigation::NextTreeItem:
        if (qi) {
            QTreeWidgetItem* p = qi->parent();
            const int i = p ? p->indexOfChild(qi) : t->indexOfTopLevelItem(qi);
            found = p ? p->child(i + 1) : t->topLevelItem(i + 1);
        }
        break;
    case TreeNavigation::PreviousTreeItem:
        if (qi) {
            QTreeWidgetItem* p = qi->parent();
            const int i = p ? p->indexOfChild(qi) : t->indexOfTopLevelItem(qi);
            found = i > 0 ? (p ? p->child(i - 1) : t->topLevelItem(i - 1)) : nullptr;
        }
        break;
    case TreeNavigation::ParentTreeItem:
        if (qi)
            found = qi->parent();
        break;
    case TreeNavigation::ChildTreeItem:
        if (qi)
            found = qi->child(0);
        break;
    case TreeNavigation::NextVisibleTreeItem:
        if (qi)
            found = t->itemBelow(qi);
        break;
    case TreeNavigation::PreviousVisibleTreeItem:
        if (qi)
            found = t->itemAbove(qi);
        break;
    }
    return found ? handleOf(found) : -1;
}

// Copies the stored item, then overwrites the fields that depend on the tree's present state. On
// an unknown handle the caller's item is left untouched.
int TreeView::GetItem(long handle, TreeViewItem& item) const
{
    auto it = m_items.find(handle);
    if (it == m_items.end())
        return -1;
    item = it->second.item;
    item.ItemHandle = handle;
    item.Expanded = it->second.qi->isExpanded();
    item.Selected = handle == m_current;
    // Levels count from 1: a top-level item has level 1, its child 2.
    int level = 1;
    for (QTreeWidgetItem* p = it->second.qi->parent(); p; p = p->parent())
        ++level;
    item.Level = level;
    return 1;
}

// Replaces the stored item entirely, so to change one field, read the item with GetItem, edit it
// and pass it back. An expansion change made here raises no script event.
int TreeView::SetItem(long handle, const TreeViewItem& item)
{
    auto it = m_items.find(handle);
    if (it == m_items.end())
        return -1;
    Node& n = it->second;
    n.item = item;
    n.item.ItemHandle = handle;
    applyItem(n);
    if (n.qi->isExpanded() != item.Expanded) {
        m_setting = true;
        n.qi->setExpanded(item.Expanded);
        m_setting = false;
    }
    return 1;
}

// Selects from code, with the same pair of events as a user's choice. A return of 1 from
// selectionchanging refuses the change and gives -1; selecting the current item again succeeds
// without events.
int TreeView::SelectItem(long handle)
{
    QTreeWidgetItem* qi = itemOf(handle);
    if (!qi)
        return -1;
    if (handle == m_current)
        return 1;
    const long old = m_current;
    if (TriggerEvent(QStringLiteral("selectionchanging"), Args{old, handle}) == 1)
        return -1;
    // The check comes before qi is used again, since deleting the item would have left that
    // pointer dangling.
    if (!itemOf(handle)) // the script removed it
        return -1;
    // Without the flag, onCurrentChanged would see this move and raise both events a second time.
    m_setting = true;
    tree()->setCurrentItem(qi);
    m_setting = false;
    m_current = handle;
    if (auto it = m_items.find(old); it != m_items.end())
        applyItem(it->second);
    applyItem(m_items[handle]);
    TriggerEvent(QStringLiteral("selectionchanged"), Args{old, handle});
    return 1;
}

// Handles moves that Qt has already made, so a refusal has to be undone instead of prevented. A
// move to no item is ignored and leaves m_current as it was.
void TreeView::onCurrentChanged(QTreeWidgetItem* cur, QTreeWidgetItem* prev)
{
    if (m_setting)
        return;
    const long h = handleOf(cur);
    if (h == m_current || h == 0)
        return;
    const long old = m_current;
    // The user chose another item: a refusal puts the old one back.
    if (TriggerEvent(QStringLiteral("selectionchanging"), Args{old, h}) == 1) {
        m_setting = true;
        // With nothing selected before, old is 0 and itemOf gives null, which leaves no item
        // current.
        tree()->setCurrentItem(itemOf(old));
        m_setting = false;
        return;
    }
    m_current = h;
    // Looked up by handle because the script may have deleted the item during the event.
    if (auto it = m_items.find(old); it != m_items.end())
        applyItem(it->second);
    if (auto it = m_items.find(h); it != m_items.end())
        applyItem(it->second);
    TriggerEvent(QStringLiteral("selectionchanged"), Args{old, h});
    (void)prev;
}

// m_setting is left alone here, so itemexpanded reaches the script, unlike the expansion done by
// insertAt and SetItem.
int TreeView::ExpandItem(long handle)
{
    QTreeWidgetItem* qi = itemOf(handle);
    if (!qi)
        return -1;
    qi->setExpanded(true);
    m_items[handle].item.Expanded = true;
    return 1;
}

int TreeView::CollapseItem(long handle)
{
    QTreeWidgetItem* qi = itemOf(handle);
    if (!qi)
        return -1;
    qi->setExpanded(false);
    m_items[handle].item.Expanded = false;
    return 1;
}

// Opens the item before its children, so children that a script adds during itemexpanded are
// included in the loop.
int TreeView::ExpandAll(long handle)
{
    QTreeWidgetItem* qi = itemOf(handle);
    if (!qi)
        return -1;
    ExpandItem(handle);
    for (int i = 0; i < qi->childCount(); ++i)
        ExpandAll(handleOf(qi->child(i)));
    return 1;
}

// Returns the one-based index of the new picture. Existing items are applied again because one may
// already carry that index.
int TreeView::AddPicture(const QString& name)
{
    m_pictures.push_back(name);
    for (auto& [h, n] : m_items)
        applyItem(n);
    return int(m_pictures.size());
}

// Items keep their picture indexes, so pictures added afterwards appear on them again.
int TreeView::DeletePictures()
{
    m_pictures.clear();
    for (auto& [h, n] : m_items)
        applyItem(n);
    return 1;
}

QString TreeView::label(long handle) const
{
    auto it = m_items.find(handle);
    return it == m_items.end() ? QString() : it->second.item.Label;
}

Value TreeView::data(long handle) const
{
    auto it = m_items.find(handle);
    return it == m_items.end() ? Value() : it->second.item.Data;
}

// Lists direct children in display order, or the top-level items for parent 0. An unknown parent
// gives an empty list.
QList<long> TreeView::childHandles(long parent) const
{
    QList<long> out;
    QTreeWidget* t = tree();
    if (!t)
        return out;
    if (parent == 0) {
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << handleOf(t->topLevelItem(i));
    } else if (QTreeWidgetItem* qi = itemOf(parent)) {
        for (int i = 0; i < qi->childCount(); ++i)
            out << handleOf(qi->child(i));
    }
    return out;
}

bool TreeView::linesAtRoot() const { return tree() && tree()->rootIsDecorated(); }
void TreeView::setLinesAtRoot(bool on)
{
    if (tree())
        tree()->setRootIsDecorated(on);
}

} // namespace rt
