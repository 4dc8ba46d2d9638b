#pragma once
// The few window-system calls that the date controls and the help call
// make, over Qt widgets.
//
// Windows are reached by handle: a number given to a widget the first time
// it is asked for (handleOf) and kept while the widget lives; handles are
// never used twice, so a handle of a destroyed window names no window. The
// only window class that CreateWindowEx makes is the date-time picker
// ("SysDateTimePick32", case ignored), on Qt's date editor; its messages are
// those of the DTM_ family. The picker shows, untouched, the date and time
// at which it was created.
#include "base/systemtime.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace rt {
class Control;
class Window;
} // namespace rt

namespace base {

// INITCOMMONCONTROLSEX.
struct initcommoncontrols {
    std::uint32_t dwsize = 0;
    std::uint32_t dwicc = 0;
};

namespace win {

using HWND = std::int32_t;

constexpr std::uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_CLIPSIBLINGS = 0x04000000,
                        WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t DTS_UPDOWN = 0x1, DTS_SHOWNONE = 0x2, DTS_SHORTDATEFORMAT = 0x0,
                        DTS_LONGDATEFORMAT = 0x4, DTS_TIMEFORMAT = 0x9, DTS_APPCANPARSE = 0x10,
                        DTS_RIGHTALIGN = 0x20;
constexpr std::uint32_t ICC_DATE_CLASSES = 0x100;
constexpr std::uint32_t DTM_FIRST = 0x1000, DTM_GETSYSTEMTIME = 0x1001, DTM_SETSYSTEMTIME = 0x1002,
                        DTM_GETRANGE = 0x1003, DTM_SETRANGE = 0x1004, DTM_SETFORMATA = 0x1005,
                        DTM_SETMCCOLOR = 0x1006, DTM_GETMCCOLOR = 0x1007;
constexpr std::int32_t GDT_ERROR = -1, GDT_VALID = 0, GDT_NONE = 1;
constexpr std::int32_t GDTR_MIN = 1, GDTR_MAX = 2;
constexpr std::int32_t MCSC_BACKGROUND = 0, MCSC_TEXT = 1, MCSC_TITLEBK = 2, MCSC_TITLETEXT = 3,
                       MCSC_MONTHBK = 4, MCSC_TRAILINGTEXT = 5;
constexpr std::uint32_t HELP_CONTEXT = 0x1, HELP_QUIT = 0x2, HELP_CONTEXTPOPUP = 0x8;

// ---- handles ------------------------------------------------------------------
// 0 for a null widget.
HWND handleOf(QWidget* widget);
// A window's client area; a control's own widget.
HWND handleOf(const rt::Window* window);
HWND handleOf(const rt::Control* control);
// The widget of a live handle, or null.
QWidget* widgetOf(HWND hwnd);

// ---- windows ------------------------------------------------------------------
bool IsWindow(HWND hwnd);
// Destroys a window that CreateWindowEx made or a picker of a control;
// false for any other handle and for one that names no window.
bool DestroyWindow(HWND hwnd);
// Registers the common-control classes named in dwicc; false when the
// record's size is not 8.
bool InitCommonControlsEx(const initcommoncontrols& icc);
// Creates a child window of a registered class on the live window parent
// (x, y, width, height in pixels of the parent's client area); the style
// must hold WS_CHILD. Answers its handle, or 0.
HWND CreateWindowEx(std::uint32_t exStyle, const QString& className, const QString& windowName,
                    std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, HWND parent, std::int32_t menu, std::int32_t instance,
                    std::int32_t param);
// The picker widget that a control places as its own window (class
// "SysDateTimePick32"), created on parent with the given style; the handle
// of its widget is its window handle.
QWidget* createDateTimePicker(QWidget* parent, std::uint32_t style);

// ---- window attributes, the pointer and the keyboard ----------------------------
constexpr std::uint32_t WS_DISABLED = 0x08000000, WS_POPUP = 0x80000000;
constexpr std::int32_t GWL_WNDPROC = -4, GWL_HINSTANCE = -6, GWL_HWNDPARENT = -8, GWL_STYLE = -16,
                       GWL_EXSTYLE = -20, GWL_USERDATA = -21, GWL_ID = -12;
constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY = 0x1, KEYEVENTF_KEYUP = 0x2;

// An attribute of a window: GWL_STYLE (WS_CHILD for a child, WS_VISIBLE
// while shown, WS_DISABLED while disabled, with the other bits last set),
// GWL_EXSTYLE, GWL_ID and GWL_USERDATA as last set (0 at first), and
// GWL_HWNDPARENT the parent's handle. 0 for a handle that names no window
// and for an index without meaning here (GWL_WNDPROC, GWL_HINSTANCE, any
// other); *error then tells which (1400 invalid window, 1413 invalid index).
std::int32_t GetWindowLong(HWND hwnd, std::int32_t index, std::int32_t* error = nullptr);
// Sets one and answers its previous value; WS_VISIBLE and WS_DISABLED of a
// new style show, hide, enable or disable the window. GWL_HWNDPARENT,
// GWL_WNDPROC and GWL_HINSTANCE cannot be set (0).
std::int32_t SetWindowLong(HWND hwnd, std::int32_t index, std::int32_t value, std::int32_t* error = nullptr);
// A point of the window's client area in screen pixels; false for no window.
bool ClientToScreen(HWND hwnd, std::int32_t& x, std::int32_t& y);
// The innermost window of the program under a screen point, 0 for none.
HWND WindowFromPoint(std::int32_t x, std::int32_t y);
// The next child of parent after `after` (0: the first) whose class name
// and title match (a null or empty one matches any; class names without
// regard to case). parent 0 looks through the top-level windows. The class
// name of a window of the runtime is its class; of any other widget its Qt
// class. 0 when none follows.
HWND FindWindowEx(HWND parent, HWND after, const QString& className, const QString& title);
// The window of the runtime whose widget or client area the handle names.
rt::Window* windowOf(HWND hwnd);
// The class name FindWindowEx compares.
QString windowClassName(HWND hwnd);
// Moves the mouse pointer to a screen point (pixels); false without a screen.
bool SetCursorPos(std::int32_t x, std::int32_t y);
// Negative (-128) while the key of that virtual-key code is held down, 0
// otherwise.
std::int16_t GetKeyState(std::int32_t virtualKey);
// A press (or, with KEYEVENTF_KEYUP, a release) of the key of that
// virtual-key code, delivered to the window that has the keyboard focus;
// nothing when no window has it or the code names no key.
void keybd_event(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags, std::uint32_t extra);

// ---- the process ------------------------------------------------------------------
// The computer's name into buffer, whose capacity (size, in bytes of code
// page 936, the NUL included) the caller gives: true and size the name's
// length; false with size the room it needs (*error 111) or for a machine
// without a name (*error 31).
bool GetComputerName(QString& buffer, std::uint32_t& size, std::int32_t* error = nullptr);
// The current folder into buffer of `capacity` bytes: its length; the room
// it needs, NUL included, when it does not fit (buffer untouched).
std::uint32_t GetCurrentDirectory(std::uint32_t capacity, QString& buffer);
// False when the folder does not exist (*error 2 or 3) or cannot be
// entered (*error 5).
bool SetCurrentDirectory(const QString& path, std::int32_t* error = nullptr);
// A shared library by file name (a ".dll" name is also tried as "lib<name>.so"
// and "<name>.so"); its handle, 0 when it cannot be loaded. Each load
// counts; FreeLibrary gives one back and unloads it with the last.
std::uint32_t LoadLibrary(const QString& fileName);
bool FreeLibrary(std::uint32_t module);

// ---- messages -----------------------------------------------------------------
// A message with a number as lParam (DTM_SETMCCOLOR, DTM_GETMCCOLOR).
std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam);
// A message with the address of one systemtime record, or of two
// consecutive ones for the range messages.
std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, systemtime* lparam);
// A message with the address of a text as lParam (DTM_SETFORMATA); a null
// text passes a null address.
std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, const QString& text);

// ---- help -----------------------------------------------------------------------
// The program's help engine. A help file is a text file (UTF-8) of topics,
// each headed by a line "[<context number>]" or "[<context number>] <title>"
// and running to the next heading; lines before the first heading and lines
// starting with "#" are not shown. A relative file name is looked for in the
// program's folder (gs_currentpath, else the folder of the executable),
// then in the working folder; a name ending in ".hlp" or ".chm" is also
// looked for with ".txt" in its place.
//
// HELP_CONTEXT and HELP_CONTEXTPOPUP show topic `data` in a message box
// (caption the topic's title, or "帮助") and answer true; without the file
// or without the topic they say so ("找不到帮助文件 <file>!" or "帮助文件中没有
// 此项的帮助!", caption "提示") and answer false. HELP_QUIT answers true. Any
// other command answers false and shows nothing, and so does a window
// handle other than 0 that names no window.
bool WinHelp(HWND hwnd, const QString& helpFile, std::uint32_t command, std::uint32_t data);

// The help file a name stands for, looked for as above (letter case of the
// file name aside); "" when there is none.
QString findHelpFile(const QString& name);

} // namespace win
} // namespace base
