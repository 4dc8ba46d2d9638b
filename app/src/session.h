#pragma once
// The program's run: settings file, database connection and schema, the
// global objects, log-in and the frame.
#include "options.h"

#include <QString>

namespace app {

class Session {
public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Settings file, data folder, the connection of sqlca and its schema,
    // gvar, gfunc and the global paths. False with the reason in error().
    bool start();
    // Asks for the first operator when there is none, then logs in.
    // False with the reason in error() when the clerk cancels or the log-in
    // fails; failedOnFault() tells a fault (the operators cannot be read)
    // from a clerk who gave up.
    bool logIn();
    bool failedOnFault() const { return m_fault; }
    // Opens the frame w_mdi_main; false when it cannot be opened.
    bool openFrame();
    // Disconnects and frees the global objects.
    void stop();
    // start() opens only a database in use already: an embedded database
    // file that is there, holding operators (the operators' command makes
    // no database and lays no table; the program's first start makes the
    // first operator).
    void requireExistingDatabase() { m_existingOnly = true; }

    QString error() const { return m_error; }
    // What the clerk is told after a start that succeeded (a database that
    // can be read but not written); empty when nothing.
    QString notice() const { return m_notice; }
    QString iniFile() const { return m_iniFile; }
    QString dataFolder() const { return m_dataFolder; }

private:
    // sqlca on the database of the settings and the command line; only to
    // look at it (rt::Transaction::LookOnly) when lookOnly.
    bool connect(bool lookOnly);
    // The database holds operators; false with the reason in error()
    // otherwise. Disconnected either way.
    bool holdsOperators();
    void createGlobals();

    Options m_options;
    QString m_iniFile;
    QString m_dataFolder;
    QString m_error;
    QString m_notice;
    bool m_fault = false;
    bool m_started = false;
    bool m_existingOnly = false;
};

// Registers the schema of the shell and of every library with the schema
// registry (once per process).
void registerSchemas();
// Adds the data-window objects of every library to the definition library.
void registerDataWindows();
// The program speaks Chinese (China) whatever the machine's settings: the
// default locale, Qt's own translations of its dialogs where installed, and
// the program's icon on every window. Once per process.
void installChineseLocale();
// Registers the window classes of the shell and of every library.
void registerWindows();

// The caption of the program's message boxes.
QString applicationName();

} // namespace app
