#pragma once
// The program's start: what main runs before the frame's event loop.
#include "options.h"

#include <QStringList>

namespace app {

class Session;

// Exit codes of a program that did not start.
constexpr int exitNotStarted = 1;      // settings, database, log-in or frame
constexpr int exitBadCommandLine = 2;

// Whether the command line is answered by printing the options (--help, or
// an argument the program does not take) before any window system is
// opened, so that needs no display. An option it does not know is left to
// be read again once Qt has taken its own, but on the operators' command
// line (which never opens a window), where it is wrong.
bool answeredWithoutDisplay(const QStringList& arguments);

// Prints the options, or what was wrong with the command line and then the
// options; the program's exit code.
int printUsage(const Options& options);

// Settings, database, log-in and the frame. 0 when the frame is open;
// otherwise the reason has been shown in a message box and the answer is
// the exit code of a program that did not start.
int startUp(Session& session);

} // namespace app
