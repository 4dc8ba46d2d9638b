#pragma once
// What the two parts archive windows (the sheet w_car_partinfo_information
// and the list w_car_partinfo_information_bak) share: the category tree and
// the part list of a category (object dw_car_partinfo_list).
#include <QString>

namespace base {
class u_tv;
}
namespace rt::dw {
class DataWindow;
}

namespace parts::partlist {

// The data of the root item "全部": every part.
inline const QString kAll = QStringLiteral("%");

// Fills the empty tree: the root "全部" (data "%") over one item per row of
// sys_sp_type (label and data its name), expanded, the root selected (its
// selection handling reads the list). A category table that cannot be
// read is said so.
void fillCategoryTree(base::u_tv& tv);

// A category as the list's argument: "%" for every part, else the name with
// \, % and _ escaped so that it matches itself only.
QString categoryPattern(const QString& category);

// Reads the parts of the category into the grid; a failed read is said.
// The rows read, or -1.
long retrieve(rt::dw::DataWindow& dw, const QString& category);

// The row of the part with this code, 0 when the grid has none.
long findPart(rt::dw::DataWindow& dw, const QString& code);

} // namespace parts::partlist
