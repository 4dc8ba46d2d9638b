// The centred dialog ancestor.
#include "base/w_center.h"

#include "runtime/ui/control.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/registry.h"

namespace base {

// Sets up a response window that centres itself on open and only then fires ue_postopen, so that
// event's handlers see the final position. Escape closes it. wf_help turns a live window or
// control into a native handle and passes it through winhelp to the system help call.
w_center::w_center(const QString& className) : rt::Window(className)
{
    setWindowType(rt::WindowType::Response);
    Resize(1202, 744);
    setTitleBar(true);
    setControlMenu(true);
    setBackColor(67108864);
    declare(QStringLiteral("ue_postopen"));

    on(QStringLiteral("open"), [this] {
        wf_center();
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("key"), [this](rt::Event& e) {
        if (e.argLong(0) == rt::Key::Escape)
            rt::Close(this);
    });
}

bool w_center::winhelp(std::int32_t hwnd, QString& shelp, std::uint16_t ucommand, std::uint32_t dwdata)
{
    return win::WinHelp(hwnd, shelp, ucommand, dwdata);
}

bool w_center::wf_help(rt::PowerObject* obj, const QString& helpfile, std::uint32_t dwdata)
{
    // A null or dead object gives false; a live one that is neither window nor control throws
    // below.
    if (!obj || !rt::IsValid(obj))
        return false;
    std::int32_t hwnd = 0;
    if (auto* w = qobject_cast<rt::Window*>(obj))
        hwnd = win::handleOf(w);
    else if (auto* c = qobject_cast<rt::Control*>(obj))
        hwnd = win::handleOf(c);
    else
        throw rt::RuntimeError(QStringLiteral("不能将 %1 转换为窗口或控件").arg(obj->className()));
    // winhelp takes the file by non-const reference, hence the copy.
    QString file = helpfile;
    return winhelp(hwnd, file, help_contextpopup, dwdata);
}

int w_center::wf_center() { return centerOnScreen() == 1 ? 1 : -1; }

} // namespace base
