/*
 * Passes a tree search straight to RegisterTree::findItem and returns its result.
 */
#include "base/register/lists.h"

#include "base/register_tree.h"

namespace base {

long gf_findtreeitem(rt::TreeView& atv, bool ab_data, const QString& as_key)
{
    return RegisterTree::findItem(atv, ab_data, as_key);
}

} // namespace base
