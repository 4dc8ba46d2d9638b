// Window handles, window creation and destruction, and messages.
#include "datetime_picker.h"

#include "runtime/ui/control.h"
#include "runtime/ui/window.h"

#include <QPointer>
#include <QVariant>

#include <map>

namespace base::win {

namespace {

const char* const kHandleProperty = "base_win_hwnd";
const char* const kCreatedProperty = "base_win_created";

// One registry serves every function here. QPointer turns null when its widget dies, so even an
// entry that is still listed cannot give out a dangling pointer.
struct Handles {
    std::map<HWND, QPointer<QWidget>> widgets;
    // Numbers only go up, in steps of 4 (0x10010, then 0x10014), and 0 stays free to mean "no
    // window".
    HWND next = 0x10010;
    std::uint32_t registeredClasses = 0; // ICC_ flags
};

Handles& handles()
{
    static Handles h;
    return h;
}

DateTimePicker* pickerOf(HWND hwnd) { return dynamic_cast<DateTimePicker*>(widgetOf(hwnd)); }

bool isPickerClass(const QString& className)
{
    return className.compare(QLatin1String("SysDateTimePick32"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Asking again for the same widget gives the same handle. The number is kept as a property on the
// widget and in the map, and both must agree before it is reused.
HWND handleOf(QWidget* widget)
{
    if (!widget)
        return 0;
    Handles& h = handles();
    const HWND known = HWND(widget->property(kHandleProperty).toInt());
    if (known != 0) {
        const auto it = h.widgets.find(known);
        if (it != h.widgets.end() && it->second == widget)
            return known;
    }
    const HWND hwnd = h.next;
    h.next += 4;
    h.widgets[hwnd] = widget;
    widget->setProperty(kHandleProperty, int(hwnd));
    // The lambda holds the number, not the widget, which is already being destroyed when it runs.
    // After DestroyWindow the entry is gone and the erase does nothing.
    QObject::connect(widget, &QObject::destroyed, [hwnd] { handles().widgets.erase(hwnd); });
    return hwnd;
}

HWND handleOf(const rt::Window* window) { return window ? handleOf(window->client()) : 0; }
HWND handleOf(const rt::Control* control) { return control ? handleOf(control->widget()) : 0; }

QWidget* widgetOf(HWND hwnd)
{
    const Handles& h = handles();
    const auto it = h.widgets.find(hwnd);
    return it == h.widgets.end() ? nullptr : it->second.data();
}

bool IsWindow(HWND hwnd) { return hwnd != 0 && widgetOf(hwnd) != nullptr; }

bool DestroyWindow(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    // Only a widget marked by CreateWindowEx or a DateTimePicker may be destroyed. Any other
    // widget that merely got a handle from handleOf is refused.
    if (!w || (!w->property(kCreatedProperty).toBool() && !dynamic_cast<DateTimePicker*>(w)))
        return false;
    // deleteLater waits for the event loop, so the entry goes first: IsWindow answers false at
    // once, while the widget still exists.
    handles().widgets.erase(hwnd);
    w->setProperty(kHandleProperty, 0);
    w->hide();
    w->deleteLater();
    return true;
}

bool InitCommonControlsEx(const initcommoncontrols& icc)
{
    if (icc.dwsize != sizeof(initcommoncontrols))
        return false;
    // Flags add up over several calls, and a later call takes none away.
    handles().registeredClasses |= icc.dwicc;
    return true;
}

HWND CreateWindowEx(std::uint32_t exStyle, const QString& className, const QString& windowName,
                    std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, HWND parent, std::int32_t menu, std::int32_t instance,
                    std::int32_t param)
{
    QWidget* host = widgetOf(parent);
    // InitCommonControlsEx must have registered ICC_DATE_CLASSES before this, or the answer is 0,
    // as for an unknown parent, a style without WS_CHILD or another class name.
    if (!host || !(style & WS_CHILD) || !isPickerClass(className) ||
        !(handles().registeredClasses & ICC_DATE_CLASSES))
        return 0;
    auto* picker = new DateTimePicker(host, style);
    picker->setGeometry(x, y, width, height);
    picker->setProperty(kCreatedProperty, true);
    picker->setProperty("base_win_id", menu);
    picker->setVisible((style & WS_VISIBLE) != 0);
    return handleOf(picker);
}

QWidget* createDateTimePicker(QWidget* parent, std::uint32_t style) { return new DateTimePicker(parent, style); }

// The type of lparam picks the overload. In this one DTM_SETFORMATA accepts just 0, which passes a
// null format on; a format text goes through the QString overload.
std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam)
{
    DateTimePicker* p = pickerOf(hwnd);
    if (!p)
        return 0;
    switch (msg) {
    case DTM_SETMCCOLOR:
        return p->setMcColor(wparam, lparam);
    case DTM_GETMCCOLOR:
        return p->mcColor(wparam);
    case DTM_SETFORMATA:
        return lparam == 0 ? std::int32_t(p->setFormat(QString())) : 0;
    default:
        return 0;
    }
}

std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, systemtime* lparam)
{
    DateTimePicker* p = pickerOf(hwnd);
    if (!p)
        return 0;
    switch (msg) {
    case DTM_GETSYSTEMTIME:
        return lparam ? p->getSystemTime(*lparam) : GDT_ERROR;
    case DTM_SETSYSTEMTIME:
        return std::int32_t(p->setSystemTime(wparam, lparam));
    case DTM_GETRANGE:
        return p->getRange(lparam);
    case DTM_SETRANGE:
        return std::int32_t(p->setRange(wparam, lparam));
    default:
        return 0;
    }
}

std::int32_t SendMessage(HWND hwnd, std::uint32_t msg, std::int32_t wparam, const QString& text)
{
    DateTimePicker* p = pickerOf(hwnd);
    if (!p || msg != DTM_SETFORMATA)
        return 0;
    return std::int32_t(p->setFormat(text));
}

} // namespace base::win
