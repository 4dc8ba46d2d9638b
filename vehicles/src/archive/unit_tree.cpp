/*
 * Keeps the unit tree, the unit field and the vehicle grid in step. A new selection puts its unit
 * into the field, and the grid is then read for what the field holds, so the field is the source
 * for every later refresh. allUnits decides whether the read takes every vehicle or one exact
 * unit.
 */
#include "unit_tree.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/treeview.h"

namespace vehicles::detail {

UnitTree::UnitTree(rt::TreeView* tree, rt::SingleLineEdit* unitEdit, rt::dw::DataWindow* grid)
    : RegisterTree(tree, grid,
                   {QStringLiteral("Select 车属单位 from ba_car_unit_info"), QStringLiteral("车属单位读取失败"),
                    QStringLiteral("车辆数据读取失败"), QStringLiteral("车属单位")}),
      m_edit(unitEdit)
{
    // The grid's database errors are told by the steps that read or write
    // it, once, with what they were doing.
    m_grid->on(QStringLiteral("dberror"), [] { return 1L; });
}

long UnitTree::selectionChanging()
{
    // Without a judge set, the change goes ahead.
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
    allUnits = item.Level <= 1;
    ls_deptid = unit;
    m_edit->setText(unit);
    // listRefresh reads the field and allUnits, so both must be set by now.
    listRefresh();
    il_handle = newhandle;
}

void UnitTree::listRefresh()
{
    ls_deptid = m_edit->text();
    if (ls_deptid.trimmed().isEmpty()) {
        ls_deptid = kAll;
        // A blank field turns allUnits on; nothing here turns it off, which is left to selecting a
        // unit.
        allUnits = true;
    }
    retrieve(allUnits ? kAll : exactPattern(ls_deptid));
}

void UnitTree::refreshCur(const QString& as_unit)
{
    ls_deptid = m_edit->text();
    if (ls_deptid.trimmed().isEmpty())
        return;
    if (allUnits) {
        retrieve(kAll);
    } else if (as_unit.isEmpty()) {
        retrieve(exactPattern(ls_deptid));
        return;
    } else if (as_unit == ls_deptid) {
        retrieve(exactPattern(ls_deptid));
    } else {
        // Another unit is reached by selecting its item; if the tree has none, selection and grid
        // stay as they are.
        const long h = findItem(*m_tree, true, as_unit);
        if (h >= 1)
            m_tree->SelectItem(h);
    }
    if (as_unit.isEmpty())
        return;
    if (const long row = findRow(as_unit); row > 0)
        m_grid->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
}

} // namespace vehicles::detail
