#pragma once
// Helpers of the register lists.
#include <QString>

namespace rt {
class TreeView;
}

namespace base {

// The tree item that stands for a key: the first item, searched level by
// level from the top, whose data (ab_data true) or label (false) is the key
// exactly. Its handle, or 0 when there is none.
long gf_findtreeitem(rt::TreeView& atv, bool ab_data, const QString& as_key);

} // namespace base
