/*
 * Keeps a tree of units, an edit field and a vehicle grid in step. A selected item sets the edit,
 * listRefresh reads the unit back from there, and retrieve fills the grid with the pattern built
 * by unitPattern. refreshCur enters from outside, either retrieving directly or selecting another
 * item. fill adds a new root each time it runs, so clear has to come first when the tree is filled
 * again.
 */
#include "unit_tree.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/treeview.h"
#include "runtime/ui/hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace vehicles::detail {

namespace {


// Serves both as the root's data and as the grid pattern for all units, so the root's data can go
// to the grid unchanged.
const QString kAll = QStringLiteral("%");

} // namespace

UnitTree::UnitTree(rt::TreeView* tree, rt::SingleLineEdit* unitEdit, rt::dw::DataWindow* grid)
    : m_tree(tree), m_edit(unitEdit), m_grid(grid)
{
    // The grid's database errors are told by the steps that read or write
    // it, once, with what they were doing.
    m_grid->on(QStringLiteral("dberror"), [] { return 1L; });
}

void UnitTree::addPictures()
{
    // Pictures are numbered in the order they are added. fill uses 1 for the root, 2 for a unit
    // and 3 for whichever is selected, so the order must stay.
    m_tree->AddPicture(QStringLiteral("bitmaps\\tree.ico"));
    m_tree->AddPicture(QStringLiteral("bitmaps\\folder_close.ico"));
    m_tree->AddPicture(QStringLiteral("bitmaps\\folder_open.ico"));
}

void UnitTree::fill()
{
    rt::Hourglass busy;
    rt::TreeViewItem root;
    root.Label = QStringLiteral("全部");
    root.Data = rt::Value(kAll);
    root.PictureIndex = 1;
    root.SelectedPictureIndex = 3;
    const long hroot = m_tree->InsertItemLast(0, root);

    rt::Cursor units = rt::sqlca.DeclareCursor(QStringLiteral("Select 车属单位 from ba_car_unit_info"));
    bool failed = units.Open() != 0;
    while (!failed) {
        QString unit;
        // The result is 0 for a row, positive at the end and negative on an error. Units read
        // before an error stay in the tree.
        const int r = units.Fetch({rt::Into(unit)});
        if (r != 0) {
            failed = r < 0;
            break;
        }
        rt::TreeViewItem item;
        item.Label = unit;
        item.Data = rt::Value(unit);
        item.PictureIndex = 2;
        item.SelectedPictureIndex = 3;
        m_tree->InsertItemLast(hroot, item);
    }
    // Kept before Close, which can replace the error text on sqlca.
    const QString why = rt::sqlca.SQLErrText;
    units.Close();
    m_tree->ExpandItem(hroot);
    if (failed)
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("车属单位读取失败\n") + why, rt::Icon::StopSign);
    m_tree->SelectItem(hroot);
}

void UnitTree::clear()
{
    while (m_tree->FindItem(rt::TreeNavigation::RootTreeItem, 0) > 0)
        m_tree->DeleteItem(0);
}

long UnitTree::selectionChanging()
{
    // Without a judge the change is allowed. An answer of 0 (stop) becomes 1, which refuses it; an
    // answer of 1 becomes 0.
    return judge && judge() == 0 ? 1 : 0;
}

void UnitTree::selectionChanged(long newhandle)
{
    if (newhandle == 0)
        return;
    rt::TreeViewItem item;
    if (m_tree->GetItem(newhandle, item) != 1)
        return;
    const QString unit = item.Data.toString();
    // The level decides, not the text: the root is at level 1, the units at 2. It must be set
    // before listRefresh, which chooses the pattern by it.
    allUnits = item.Level <= 1;
    ls_deptid = unit;
    m_edit->setText(unit);
    listRefresh();
    // Set last, so il_handle still names the former item while the grid is being read.
    il_handle = newhandle;
}

void UnitTree::listRefresh()
{
    ls_deptid = m_edit->text();
    if (ls_deptid.trimmed().isEmpty()) {
        ls_deptid = kAll;
        allUnits = true;
    }
    retrieve(allUnits ? kAll : unitPattern(ls_deptid));
}

void UnitTree::refreshCur(const QString& as_unit)
{
    ls_deptid = m_edit->text();
    if (ls_deptid.trimmed().isEmpty())
        return;
    if (allUnits) {
        retrieve(kAll);
    } else if (as_unit.isEmpty()) {
        retrieve(unitPattern(ls_deptid));
        return;
    } else if (as_unit == ls_deptid) {
        retrieve(unitPattern(ls_deptid));
    } else {
        // With unit A selected and B answered, this finds the item of B and selects it. "%" finds
        // the root, whose data it is; an unknown unit gives 0 and leaves the selection alone.
        const long h = findItem(*m_tree, true, as_unit);
        if (h >= 1)
            m_tree->SelectItem(h);
    }
    if (as_unit.isEmpty())
        return;
    if (const long row = findUnitRow(as_unit); row > 0)
        m_grid->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
}

long UnitTree::retrieve(const QString& pattern)
{
    const long rows = m_grid->Retrieve(pattern);
    if (rows < 0)
        rt::MessageBox(QStringLiteral("错误"),
                       QStringLiteral("车辆数据读取失败\n") + m_grid->store().lastDbError().text, rt::Icon::StopSign);
    return rows;
}

long UnitTree::findUnitRow(const QString& unit) const
{
    const long n = m_grid->RowCount();
    if (n < 1)
        return 0;
    const long row = m_grid->Find(QStringLiteral("车属单位 = ") + rt::dw::quoteString(unit), 1, n);
    // Find is negative on an error; that and no match both become 0.
    return row > 0 ? row : 0;
}

long UnitTree::selectRow(long row, bool enabled)
{
    if (row <= 0 || row > m_grid->RowCount() || !enabled)
        return 1;
    // SetRow itself raises rowfocuschanged, the event this work belongs to, so it is skipped when
    // the row is already current.
    if (m_grid->GetRow() != row)
        m_grid->SetRow(row);
    m_grid->ScrollToRow(row);
    // Row 0 stands for all rows: the old selection is removed before the one row is selected.
    m_grid->SelectRow(0, false);
    m_grid->SelectRow(row, true);
    return 0;
}

QString UnitTree::unitPattern(const QString& unit)
{
    // Tested before the loop, which would turn "%" into a literal percent sign. A unit A_1 becomes
    // A\_1; without the backslash it would also match AB1.
    if (unit == kAll)
        return unit;
    QString out;
    out.reserve(unit.size() + 4);
    for (const QChar c : unit) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

long UnitTree::findItem(rt::TreeView& tree, bool ab_data, const QString& key)
{
    // Breadth first from the top level: the root, then its units.
    QList<long> level = tree.childHandles(0);
    // Each round looks at one level and gathers the next, so of equal keys the one nearest the
    // root wins. A level without children ends the search.
    while (!level.isEmpty()) {
        QList<long> next;
        for (long h : level) {
            const QString value = ab_data ? tree.data(h).toString() : tree.label(h);
            if (value == key)
                return h;
            next += tree.childHandles(h);
        }
        level = next;
    }
    return 0;
}

} // namespace vehicles::detail
