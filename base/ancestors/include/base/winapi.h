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
