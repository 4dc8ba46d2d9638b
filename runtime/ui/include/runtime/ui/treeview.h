#pragma once
// The tree view. Items are reached by handle: handles count from 1 in the
// order items are inserted and start again at 1 once the tree is empty (so
// a tree that is emptied and filled again gives its first item handle 1).
// Pictures are 1-based indexes into the tree's picture list (0: none).
//
// Events: selectionchanging (oldhandle, newhandle; 1 keeps the old item),
// selectionchanged (oldhandle, newhandle) — both for the user's choice and
// for SelectItem; clicked (handle), doubleclicked (handle), rightclicked
// (handle), itemexpanded (handle), itemcollapsed (handle).
#include "runtime/ui/control.h"
#include "runtime/value.h"

#include <map>

class QTreeWidget;
class QTreeWidgetItem;

namespace rt {

struct TreeViewItem {
    long ItemHandle = 0;          // read back by GetItem
    QString Label;
    Value Data;
    int PictureIndex = 0;
    int SelectedPictureIndex = 0;
    bool Children = false;        // shows an expand button even without children yet
    bool Expanded = false;
    bool Selected = false;        // read back by GetItem
    bool Bold = false;
    int Level = 0;                // read back by GetItem: 1 for a top-level item
};

enum class TreeNavigation {
    RootTreeItem,
    NextTreeItem,
    PreviousTreeItem,
    ParentTreeItem,
    ChildTreeItem,
    FirstVisibleTreeItem,
    NextVisibleTreeItem,
    PreviousVisibleTreeItem,
    CurrentTreeItem,
    DropHighlightTreeItem,
};

class TreeView : public Control {
    Q_OBJECT
public:
    explicit TreeView(PowerObject* parent, const QString& name = {},
                      const QString& className = QStringLiteral("treeview"));
    ~TreeView() override;

    // Insert as the last (first) child of parent, 0 for the top level;
    // answer the new handle, or -1 (unknown parent).
    long InsertItemLast(long parent, const QString& label, int pictureIndex);
    long InsertItemLast(long parent, const TreeViewItem& item);
    long InsertItemFirst(long parent, const QString& label, int pictureIndex);
    long InsertItemFirst(long parent, const TreeViewItem& item);
    // After the sibling `after` (0: first).
    long InsertItem(long parent, long after, const TreeViewItem& item);
    // Removes the item and its children; handle 0 removes every item.
    int DeleteItem(long handle);

    // The item in that direction from handle (handle 0 with RootTreeItem
    // and CurrentTreeItem); -1 when there is none.
    long FindItem(TreeNavigation nav, long handle) const;
    int GetItem(long handle, TreeViewItem& item) const;
    int SetItem(long handle, const TreeViewItem& item);
    // Makes the item current; selectionchanging may refuse (-1).
    int SelectItem(long handle);
    int ExpandItem(long handle);
    int CollapseItem(long handle);
    int ExpandAll(long handle);

    int AddPicture(const QString& name);   // index of the picture
    int DeletePictures();
    int pictureCount() const { return int(m_pictures.size()); }

    int itemCount() const { return int(m_items.size()); }
    long currentHandle() const { return m_current; }
    QString label(long handle) const;
    Value data(long handle) const;
    // Handles of the item's children (of the top level for 0), in order.
    QList<long> childHandles(long parent) const;

    bool linesAtRoot() const;
    void setLinesAtRoot(bool on);

    QTreeWidget* tree() const;

private:
    struct Node {
        QTreeWidgetItem* qi = nullptr;
        TreeViewItem item;
    };
    long insertAt(long parent, int position, const TreeViewItem& item);
    long handleOf(const QTreeWidgetItem* qi) const;
    QTreeWidgetItem* itemOf(long handle) const;
    void applyItem(Node& n);
    void forget(QTreeWidgetItem* qi);
    void onCurrentChanged(QTreeWidgetItem* cur, QTreeWidgetItem* prev);

    std::map<long, Node> m_items;
    std::vector<QString> m_pictures;
    long m_nextHandle = 1;
    long m_current = 0;
    bool m_setting = false;
};

} // namespace rt
