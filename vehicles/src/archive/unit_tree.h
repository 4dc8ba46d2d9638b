#pragma once
// The unit tree of the archive's two browsing windows (the list
// w_car_main_information_bak and the sheet w_car_main_information): the
// root 全部 over one item per owning unit of ba_car_unit_info, the grid of
// the selected unit's vehicles, and bringing both to a unit after a form
// has answered.
//
// The register tree of the lists, configured for units.
#include "base/register_tree.h"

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

class UnitTree : public base::RegisterTree {
public:
    UnitTree(rt::TreeView* tree, rt::SingleLineEdit* unitEdit, rt::dw::DataWindow* grid);

    // The window's unsaved-changes question (1 go on, 0 stop).
    std::function<int()> judge;

    QString ls_deptid;     // the selected unit, "%" for the root
    long il_handle = 0;    // the selected item
    bool allUnits = true;  // the root is selected

    // selectionchanging: 1 refuses the change.
    long selectionChanging();
    // selectionchanged for the new item.
    void selectionChanged(long newhandle);
    // wf_list_refresh: the grid for the selected unit.
    void listRefresh();
    // wf_refresh_cur: tree and grid brought to as_unit.
    void refreshCur(const QString& as_unit);

    // The grid's rowfocuschanged work: the row current, in view and the
    // only one selected. 1 when there was nothing to do.
    long selectRow(long row, bool enabled) { return enabled ? focusRow(row) : 1; }

private:
    rt::SingleLineEdit* m_edit;
    bool m_selecting = false;
};

} // namespace vehicles::detail
