/*
 * Finds the window an object sits in by climbing from its parent upwards, and gives null when the
 * chain ends without one.
 */
#include "base/window_utils.h"

#include "runtime/ui/object.h"
#include "runtime/ui/window.h"

namespace base {

rt::Window* f_getparentwindow(const rt::PowerObject* a_control)
{
    if (!rt::IsValid(a_control))
        return nullptr;
    for (rt::PowerObject* o = a_control->GetParent(); rt::IsValid(o); o = o->GetParent()) {
        if (auto* w = qobject_cast<rt::Window*>(o))
            return w;
    }
    return nullptr;
}

} // namespace base
