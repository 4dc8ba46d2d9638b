#pragma once
// The program's start: what main runs before the frame's event loop.
#include "options.h"

#include <QStringList>

namespace app {

class Session;

// The exit code of a program that did not start: a wrong command line, or
// the settings, database, log-in or frame.
constexpr int exitNotStarted = 1;

// Whether the command line is answered by printing the options (--help, or
// a command line that is wrong) before any window system is opened, so that
// needs no display.
bool answeredWithoutDisplay(const QStringList& arguments);

// Why the window system the command line or the environment asks for
// cannot be there (no display named); "" when it may be.
QString noDisplayText(const Options& options);

// What the program says on the error output where it has no display: that
// the settings file named is not there (which stops the start with a
// display too), or else that it needs a display.
QString withoutDisplayText(const Options& options);

// While the application object opens the window system: a display that
// cannot be opened is said in the program's words (withoutDisplayText) and
// ends the program (exitNotStarted) instead of Qt's abort; what Qt says
// meanwhile is held and said once the display is open.
class OpeningTheDisplay {
public:
    explicit OpeningTheDisplay(const Options& options);
    ~OpeningTheDisplay();
    OpeningTheDisplay(const OpeningTheDisplay&) = delete;
    OpeningTheDisplay& operator=(const OpeningTheDisplay&) = delete;
};

// Prints the options, or what was wrong with the command line and then the
// options; the program's exit code.
int printUsage(const Options& options);

// Settings, database, log-in and the frame. 0 when the frame is open;
// otherwise the reason has been shown in a message box and the answer is
// the exit code of a program that did not start.
int startUp(Session& session);

} // namespace app
