#pragma once
// The list side of the vehicle archive: the register list with its unit
// tree (w_car_main_information_bak), the archive sheet
// (w_car_main_information) and the vehicle grid sheet
// (w_car_data_information).
#include <QString>

namespace rt {
class TreeView;
}

namespace vehicles {

// Registers the three windows with rt::WindowRegistry, and the export
// dialog they open. The shell calls it once at start-up, after
// registerDataWindows; calling it again changes nothing.
void registerListWindows();

// The tree item that stands for a key: the first item, searched level by
// level from the top, whose data (ab_data true) or label (false) is the key
// exactly. Its handle, or 0 when there is none.
long gf_findtreeitem(rt::TreeView& atv, bool ab_data, const QString& as_key);

} // namespace vehicles
