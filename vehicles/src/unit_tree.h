#pragma once
// The unit tree of the archive's two browsing windows (the list
// w_car_main_information_bak and the sheet w_car_main_information): the
// root 全部 over one item per owning unit of ba_car_unit_info, the grid of
// the selected unit's vehicles, and bringing both to a unit after a form
// has answered.
//
// Units are matched exactly: the grid's condition is a like-pattern, and a
// unit name goes to it with its pattern characters escaped. A database
// error while the tree or the grid is read is shown, never taken for "no
// rows".
#include <QString>

#include <functional>

namespace rt {
class SingleLineEdit;
class TreeView;
} // namespace rt
namespace rt::dw {
class DataWindow;
}

namespace vehicles::detail {

class UnitTree {
public:
    UnitTree(rt::TreeView* tree, rt::SingleLineEdit* unitEdit, rt::dw::DataWindow* grid);

    // The window's unsaved-changes question (1 go on, 0 stop).
    std::function<int()> judge;

    QString ls_deptid;     // the selected unit, "%" for the root
    long il_handle = 0;    // the selected item
    bool allUnits = true;  // the root is selected

    // The three pictures of the tree.
    void addPictures();
    // ue_postopen: root, units, root expanded and selected.
    void fill();
    // Removes every item (ue_refresh).
    void clear();
    // selectionchanging: 1 refuses the change.
    long selectionChanging();
    // selectionchanged for the new item.
    void selectionChanged(long newhandle);
    // wf_list_refresh: the grid for the selected unit.
    void listRefresh();
    // wf_refresh_cur: tree and grid brought to as_unit.
    void refreshCur(const QString& as_unit);

    // Retrieves the grid with a unit pattern; a failure is shown. Rows, or -1.
    long retrieve(const QString& pattern);
    // The first grid row of the unit, 0 when none.
    long findUnitRow(const QString& unit) const;
    // The grid's rowfocuschanged work: the row current, in view and the
    // only one selected. 1 when there was nothing to do.
    long selectRow(long row, bool enabled);

    // A unit as the grid's pattern: "%" for every unit, else the name with
    // \, % and _ escaped so that it matches itself only.
    static QString unitPattern(const QString& unit);
    // The tree item whose data (ab_data true) or label is the unit; 0 when
    // none.
    static long findItem(rt::TreeView& tree, bool ab_data, const QString& key);

private:
    rt::TreeView* m_tree;
    rt::SingleLineEdit* m_edit;
    rt::dw::DataWindow* m_grid;
    bool m_selecting = false;
};

} // namespace vehicles::detail
