#pragma once
// Scripted answers for tests and batch runs. When rt::interactive() is
// false nothing blocks:
//  - a message box takes the next queued answer, or its default button;
//  - a response window, once its open event has run, is handed to the next
//    queued callback, which may set its controls and CloseWithReturn it;
//    with no callback (or when the callback leaves it open) it is closed as
//    cancelled (its close event runs, its closequery is not asked) and the
//    opening call returns;
//  - a pop-up menu clicks the item queued with pickNextPopupItem, or
//    nothing (as if dismissed); an item the user could not choose (hidden,
//    disabled, a separator, or under a hidden or disabled item) is not
//    clicked either.
// Everything shown is recorded and can be read back.
#include "runtime/ui/messagebox.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class PowerObject;
class Window;
} // namespace rt

namespace rt::testing {

struct ShownMessage {
    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;
    int answer = 0;
};

void answerNextMessageBox(int button);
int pendingMessageBoxAnswers();
const std::vector<ShownMessage>& shownMessages();
ShownMessage lastMessage();   // a default ShownMessage when none was shown
void clearMessages();

struct ShownResponseWindow {
    QString className;
    QString title;
    bool answered = false;    // a queued callback took it
    bool cancelled = false;   // the runtime closed it (no callback, or left open)
};

void onNextResponseWindow(std::function<void(Window&)> callback);
int pendingResponseCallbacks();
const std::vector<ShownResponseWindow>& shownResponseWindows();

struct ShownPopup {
    QString menuClass;
    int x = 0;                 // layout units, as passed to PopMenu
    int y = 0;
    QString picked;            // name of the item clicked, "" when none
};

// The next PopMenu clicks the item of this name (searched through the
// popped menu's sub-items); "" dismisses it.
void pickNextPopupItem(const QString& itemName);
const std::vector<ShownPopup>& shownPopups();

// The screen size in pixels that GetEnvironment and centring see.
void setScreenSize(int widthPixels, int heightPixels);
void resetScreenSize();

// Presses a key on an object: the key (and Shift/Ctrl per keyflags) reads
// as held down through rt::KeyDown while its "key" event runs. Answers the
// event's result.
long pressKey(PowerObject& target, int keyCode, int keyflags = 0);

// Empties every queue and record (call from a test's SetUp).
void reset();

// The window classes registered at one moment, each with its factory.
struct WindowClasses {
    std::shared_ptr<const void> state;
};
WindowClasses saveWindowClasses();
// Registers again just the classes saved, each with the factory it had then:
// a class registered since is forgotten, one replaced since (a stand-in) is
// the saved one again. The test main does so after every test, so that each
// test meets the classes a process of its own would.
void restoreWindowClasses(const WindowClasses& saved);

// Closes every open window, the latest first, as the runtime does when the
// program ends (close events run, closequery is not asked), and deletes
// them (call from a test's TearDown).
void closeAllWindows();

} // namespace rt::testing
