#pragma once
// The window that contains a control.
namespace rt {
class PowerObject;
class Window;
} // namespace rt

namespace base {

// The nearest window among the parents of a_control (through tab pages,
// tabs and user objects); a_control itself is never the answer, even when
// it is a window. Null when a_control is null or destroyed, or when its
// chain of parents holds no window.
rt::Window* f_getparentwindow(const rt::PowerObject* a_control);

} // namespace base
