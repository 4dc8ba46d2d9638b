#pragma once
// Esc closes a window as its close box does: held down while a key event
// reaches the window (whatever key the event reports), it triggers the
// window's ue_close, or closes it when it declares none; either way its
// closequery asks first. The window ancestors of every library call it.
namespace rt {
class Window;
}

namespace base {

void f_close_on_esc(rt::Window& w);

} // namespace base
