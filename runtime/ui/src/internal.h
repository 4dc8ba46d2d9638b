#pragma once
// Shared state of the ui layer that is not part of its interface.
#include "runtime/ui/message.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace rt::detail {

// The screen in pixels, as a test may have set it; an empty rect when there
// is no screen.
QRect screenRect();
// The part of the screen a maximised window fills.
QRect availableScreenRect();

struct TestingState {
    std::deque<int> messageAnswers;
    std::vector<testing::ShownMessage> messages;
    std::deque<std::function<void(Window&)>> responseCallbacks;
    std::vector<testing::ShownResponseWindow> responses;
    std::deque<QString> popupPicks;
    std::vector<testing::ShownPopup> popups;
    int screenW = 0, screenH = 0; // 0: the real screen
};
TestingState& testingState();

// A widget for the parent of a dialog or message box: the active window's.
QWidget* activeWidget();

// Around a dialog or message box: when it has been answered, the window
// that was active before it is the active window again, with the keys in
// the widget that had them (the window system may give them to another
// window, a frame behind the sheet that asked, or to none). A script that
// moves the cursor after the answer moves it from there.
class KeysBack {
public:
    KeysBack();
    ~KeysBack();
    KeysBack(const KeysBack&) = delete;
    KeysBack& operator=(const KeysBack&) = delete;

private:
    QPointer<Window> m_window;
    QPointer<QWidget> m_keys;
    QPointer<QWidget> m_top;   // the window system's window that was active
};

// Window bookkeeping shared by window.cpp, frame.cpp and open.cpp.
class WindowRuntime {
public:
    static int open(const QString& className, const Parm* parm, Window* parent, Frame* frame,
                    bool sheet, ArrangeOpen arrange, Window** opened);
    // force: the runtime closes the window (no closequery); ret: the value
    // of CloseWithReturn.
    static int close(Window* w, bool force, const Parm* ret = nullptr);
    static int setCloseReturn(Window* w, const Parm& value);
    static void setActive(Window* w);
    static QList<QPointer<Window>>& openList();
    static void noteClientSize(Window* w) { w->noteClientSize(); }
    static void applyGeometry(Window* w) { w->applyGeometry(); }
};

} // namespace rt::detail
