#pragma once
// Key codes as the runtime reports them (the virtual-key numbers of the
// window system the 4GL ran on) and the keyboard state.
//
// keyflags of a key event: 1 Shift held, 2 Ctrl held (3 both).
namespace rt {

namespace Key {
constexpr int Back = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19,
              CapsLock = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
              Digit0 = 48, A = 65, Z = 90, Numpad0 = 96, Multiply = 106, Add = 107,
              Subtract = 109, Decimal = 110, Divide = 111, F1 = 112, F4 = 115, F12 = 123;
constexpr int letter(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
} // namespace Key

constexpr int KeyFlagShift = 1;
constexpr int KeyFlagCtrl = 2;

// The key code of a Qt key (Qt::Key value); 0 for keys without one.
int keyCodeFromQt(int qtKey);
// keyflags from Qt keyboard modifiers (Qt::KeyboardModifiers as int).
int keyFlagsFromQt(int qtModifiers);

// Whether the key is held down at this moment.
bool KeyDown(int keyCode);

namespace detail {
// The keyboard tracker: a filter on the application that follows presses
// and releases. Installed by the first window.
void ensureKeyTracker();
void setKeyHeld(int keyCode, bool held);
} // namespace detail

} // namespace rt
