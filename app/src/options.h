#pragma once
// Command-line options of the program.
#include <QString>
#include <QStringList>

namespace app {

struct Options {
    QString database;   // database file (or connection name) to use
    QString iniFile;    // the settings file
    QString dbms;       // "SQLite" unless the settings or the command line say otherwise
    bool help = false;
    // The operators' command (operator_command.h): the operator to add or
    // change, and what to do.
    QString operatorId;     // --operator
    QString addName;        // --add NAME: a new operator of that name
    bool newPassword = false;   // --password
    QStringList grants;     // --grant FUNCTION (or all), repeatable
    QStringList revokes;    // --revoke FUNCTION (or all), repeatable
    bool listFunctions = false; // --functions
    bool operatorCommand() const
    {
        return !operatorId.isEmpty() || !addName.isEmpty() || newPassword || !grants.isEmpty() || !revokes.isEmpty() ||
               listFunctions;
    }
    // The command line names an option of the operators' command (also
    // when it is wrong): its errors end the program as the command's do.
    bool operatorCommandLine = false;
    QString error;      // a bad command line: what was wrong
    bool unknownOption = false; // the error is an option it does not know
    // The window system the command line asks for (-platform) and the X
    // display it names (-display); "" when none.
    QString platform;
    QString display;
};

// Reads the command line, Qt's own options (-platform, -style, -display...)
// passed over, before anything needs a display; on the operators' command
// line, which opens no window, they are options it does not know.
Options parseOptions(const QStringList& arguments);
QString usageText();

} // namespace app
