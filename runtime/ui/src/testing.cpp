/*
 * Lets a test queue message box answers, response window callbacks and popup picks ahead of time,
 * and read back what was shown. All of that sits in one process-wide TestingState, which reset
 * replaces as a whole. pressKey and closeAllWindows act on live objects instead.
 */
#include "runtime/ui/testing.h"

#include "internal.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/object.h"
#include "runtime/ui/registry.h"

#include <QCoreApplication>
#include <QEvent>

namespace rt {

namespace detail {
TestingState& testingState()
{
    static TestingState state;
    return state;
}
} // namespace detail

namespace testing {

void answerNextMessageBox(int button) { detail::testingState().messageAnswers.push_back(button); }
int pendingMessageBoxAnswers() { return int(detail::testingState().messageAnswers.size()); }
// The reference is to the live list, so clearMessages and reset empty it under the caller;
// lastMessage returns a copy.
const std::vector<ShownMessage>& shownMessages() { return detail::testingState().messages; }

ShownMessage lastMessage()
{
    const auto& all = detail::testingState().messages;
    return all.empty() ? ShownMessage{} : all.back();
}

void clearMessages() { detail::testingState().messages.clear(); }

void onNextResponseWindow(std::function<void(Window&)> callback)
{
    detail::testingState().responseCallbacks.push_back(std::move(callback));
}
int pendingResponseCallbacks() { return int(detail::testingState().responseCallbacks.size()); }
const std::vector<ShownResponseWindow>& shownResponseWindows() { return detail::testingState().responses; }

void pickNextPopupItem(const QString& itemName) { detail::testingState().popupPicks.push_back(itemName); }
const std::vector<ShownPopup>& shownPopups() { return detail::testingState().popups; }

void setScreenSize(int widthPixels, int heightPixels)
{
    detail::testingState().screenW = widthPixels;
    detail::testingState().screenH = heightPixels;
}

void resetScreenSize() { setScreenSize(0, 0); }

// Triggers the key event directly on the target, with no Qt key event involved. With KeyFlagShift
// set, both keyCode and Key::Shift count as held while the script runs.
long pressKey(PowerObject& target, int keyCode, int keyflags)
{
    // Held for the length of the key event, released however it ends.
    struct Held {
        std::vector<int> keys;
        explicit Held(std::vector<int> k) : keys(std::move(k))
        {
            for (int c : keys)
                detail::setKeyHeld(c, true);
        }
        ~Held()
        {
            for (int c : keys)
                detail::setKeyHeld(c, false);
        }
    };
    std::vector<int> keys{keyCode};
    if (keyflags & KeyFlagShift)
        keys.push_back(Key::Shift);
    if (keyflags & KeyFlagCtrl)
        keys.push_back(Key::Control);
    // Must be built before the event is triggered; its destructor releases the keys once
    // TriggerEvent has returned or thrown.
    Held held(std::move(keys));
    return target.TriggerEvent(QStringLiteral("key"), Args{long(keyCode), long(keyflags)});
}

void reset()
{
    detail::TestingState& t = detail::testingState();
    t = detail::TestingState{};
}

void closeAllWindows()
{
    // The list is fetched anew on each pass because closing one window can close or open others.
    // The limit of 1000 passes ends the loop if windows keep appearing or stay open.
    for (int guard = 0; guard < 1000; ++guard) {
        const QList<Window*> open = WindowRegistry::openWindows();
        if (open.isEmpty())
            break;
        detail::WindowRuntime::close(open.last(), true);
    }
    // Objects handed to deleteLater would otherwise wait for an event loop; this destroys them
    // before returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing
} // namespace rt
