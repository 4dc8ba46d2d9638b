/*
 * Drives a tree of keys and the grid of rows that goes with it. fill puts a root and, below it,
 * one item for each key the setup's SQL yields; each item's Data holds its key, with kAll at the
 * root. exactPattern prepares a key in the form retrieve takes, and findRow and focusRow then work
 * on the rows loaded. Call addPictures before fill, whose picture numbers depend on it.
 */
#include "base/register_tree.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/hourglass.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/treeview.h"

#include <utility>

namespace base {

RegisterTree::RegisterTree(rt::TreeView* tree, rt::dw::DataWindow* grid, Setup setup)
    : m_tree(tree), m_grid(grid), m_setup(std::move(setup))
{
}

void RegisterTree::addPictures()
{
    // The order fixes the numbers fill uses: 1 for the root, 2 for a closed key, 3 for the
    // selected item.
    m_tree->AddPicture(QStringLiteral("bitmaps\\tree.ico"));
    m_tree->AddPicture(QStringLiteral("bitmaps\\folder_close.ico"));
    m_tree->AddPicture(QStringLiteral("bitmaps\\folder_open.ico"));
}

void RegisterTree::fill()
{
    rt::Hourglass busy;
    rt::TreeViewItem root;
    root.Label = QStringLiteral("全部");
    root.Data = rt::Value(kAll);
    root.PictureIndex = 1;
    root.SelectedPictureIndex = 3;
    const long hroot = m_tree->InsertItemLast(0, root);

    rt::Cursor keys = rt::sqlca.DeclareCursor(m_setup.keysSql);
    bool failed = keys.Open() != 0;
    while (!failed) {
        QString key;
        const int r = keys.Fetch({rt::Into(key)});
        if (r != 0) {
            // A negative result is an error, a positive one the end of the rows. Keys read before
            // an error stay in the tree.
            failed = r < 0;
            break;
        }
        rt::TreeViewItem item;
        item.Label = key;
        item.Data = rt::Value(key);
        item.PictureIndex = 2;
        item.SelectedPictureIndex = 3;
        m_tree->InsertItemLast(hroot, item);
    }
    // Taken before Close, which works on the same transaction and could replace its error.
    const QString why = failed ? rt::sql::failedText(rt::sqlca) : QString();
    keys.Close();
    m_tree->ExpandItem(hroot);
    if (failed)
        rt::MessageBox(QStringLiteral("错误"), m_setup.keysFailed + QLatin1Char('\n') + why, rt::Icon::StopSign);
    m_tree->SelectItem(hroot);
}

void RegisterTree::clear()
{
    while (m_tree->FindItem(rt::TreeNavigation::RootTreeItem, 0) > 0)
        m_tree->DeleteItem(0);
}

long RegisterTree::retrieve(const QString& pattern)
{
    const long rows = m_grid->Retrieve(pattern);
    if (rows < 0) {
        // The grid may run on a transaction of its own, and the error text has to come from that
        // one.
        const rt::Transaction* t = m_grid->store().transObject();
        rt::MessageBox(QStringLiteral("错误"), m_setup.rowsFailed + QLatin1Char('\n') + rt::sql::failedText(t ? *t : rt::sqlca),
                       rt::Icon::StopSign);
    }
    return rows;
}

long RegisterTree::findRow(const QString& value) const
{
    const long n = m_grid->RowCount();
    if (n < 1)
        return 0;
    // quoteString keeps quotes within the value from ending the expression early. A negative
    // answer from Find, an error, is reported as 0 like no match.
    const long row = m_grid->Find(m_setup.rowColumn + QStringLiteral(" = ") + rt::dw::quoteString(value), 1, n);
    return row > 0 ? row : 0;
}

long RegisterTree::focusRow(long row)
{
    // Answers 1 for a row outside the grid, leaving focus and highlight alone, and 0 once the row
    // is focused.
    if (row <= 0 || row > m_grid->RowCount())
        return 1;
    if (m_grid->GetRow() != row)
        m_grid->SetRow(row);
    m_grid->ScrollToRow(row);
    // Row 0 stands for all rows: the old highlight goes first, so that one row ends up
    // highlighted.
    m_grid->SelectRow(0, false);
    m_grid->SelectRow(row, true);
    return 0;
}

QString RegisterTree::exactPattern(const QString& key)
{
    // kAll goes through unescaped, so that it keeps its meaning as a pattern.
    if (key == kAll)
        return key;
    QString out;
    out.reserve(key.size() + 4);
    for (const QChar c : key) {
        // Escapes the LIKE wildcards and the escape character itself: A_1% becomes A\_1\%. The
        // query must name the backslash as its escape character.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// Of equal keys the one nearest the top wins, then the first on its level; 0 means none. By label
// the root matches 全部, by data kAll.
long RegisterTree::findItem(rt::TreeView& tree, bool byData, const QString& key)
{
    // Breadth first from the top level: the root, then its keys.
    QList<long> level = tree.childHandles(0);
    while (!level.isEmpty()) {
        QList<long> next;
        for (long h : level) {
            const QString value = byData ? tree.data(h).toString() : tree.label(h);
            if (value == key)
                return h;
            next += tree.childHandles(h);
        }
        level = next;
    }
    return 0;
}

} // namespace base
