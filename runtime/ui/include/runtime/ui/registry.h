#pragma once
// Windows opened by class name.
//
// Each library registers its window classes once at start-up (an explicit
// call from the shell: a static initialiser in a static library would be
// dropped by the linker):
//     rt::WindowRegistry::registerClass<w_car_gas_register_add>("w_car_gas_register_add");
//
// Opening:
//  - An unregistered class answers -1 and shows "无法打开窗口 <class>：该窗口不可用。"
//    (title "错误"; see windowNotAvailableText).
//  - A main, child or pop-up window or sheet whose class is already open is
//    brought to the front instead (no second open event), answering 1.
//  - The parameter of OpenWithParm lands in the message object before the
//    window's open event runs (message.h); Open clears the parameters.
//  - A response window runs modally: the call returns when it has closed,
//    and the value it closed with is in the message object. In tests
//    (rt::interactive() false) see testing.h.
// Closing runs closequery (1 refuses: Close answers -1 and the window stays
// open) and then close; child and pop-up windows opened in the window, and
// a frame's sheets, close first.
#include "runtime/ui/message.h"
#include "runtime/ui/window.h"

#include <QStringList>

#include <functional>

namespace rt {

class WindowRegistry {
public:
    using Factory = std::function<Window*()>;
    static void registerClass(const QString& className, Factory factory);
    template <class T> static void registerClass(const QString& className)
    {
        registerClass(className, [] { return new T; });
    }
    static bool isRegistered(const QString& className);
    static QStringList classNames();
    // The title a window of the class shows (the open one's, else the one
    // it is made with); "" for a class that is not registered or gives no
    // title of its own.
    static QString titleOf(const QString& className);

    // Windows now open, in the order they were opened.
    static QList<Window*> openWindows();
    // The open window of that class (the last opened), or null.
    static Window* findOpen(const QString& className);
    // The active window: the last activated that is still open (a sheet
    // rather than its frame).
    static Window* activeWindow();
};

QString windowNotAvailableText(const QString& className);

// `opened` receives the window (for a response window it is closed, and
// no longer valid, when the call returns). Each answers 1 or -1.
int Open(const QString& className, Window* parent = nullptr, Window** opened = nullptr);
int OpenWithParm(const QString& className, const Parm& parm, Window* parent = nullptr,
                 Window** opened = nullptr);
int OpenSheet(const QString& className, Frame* frame = nullptr, int position = 0,
              ArrangeOpen arrange = ArrangeOpen::Original, Window** opened = nullptr);
int OpenSheetWithParm(const QString& className, const Parm& parm, Frame* frame = nullptr,
                      int position = 0, ArrangeOpen arrange = ArrangeOpen::Original,
                      Window** opened = nullptr);
int Close(Window* window);
int CloseWithReturn(Window* window, const Parm& value);
// Sets the value the window hands its opener when it closes, as
// CloseWithReturn does; for a window's close event, so that a window
// closed by its close box, Esc or Close answers as well. 1, or -1 when the
// window is not open or has closed.
int SetCloseReturn(Window* window, const Parm& value);

} // namespace rt
