#pragma once
// What the clerk reads when the program cannot start on its settings or its
// database: in Chinese, naming the file or the setting concerned. The
// database's own words go to the log.
#include "options.h"

#include <QString>

namespace rt {
class Transaction;
}
namespace rt::sql {
class SchemaRegistry;
}

namespace app {

// Where the database settings came from, for the messages.
struct SettingsSource {
    QString iniFile;
    bool dbmsFromCommandLine = false;
};

// The settings file the command line names (--ini), absolute, when nothing
// is at its path; "" when none is named or something is there (a file that
// is there and cannot be read is said by unreadableSettingsText).
QString missingSettingsFile(const Options& options);
// The program does not start on a settings file named that is not there:
// it would start on a new database of its own that nobody else sees.
QString missingSettingsText(const QString& iniFile);
// The settings file is there and cannot be read.
QString unreadableSettingsText(const QString& iniFile, const QString& reason);
// The DBMS named is none the program has; empty when it has it.
QString unsupportedDbmsText(const QString& dbms, const SettingsSource& source);
// The embedded database's file is not there (where none is to be made).
QString missingDatabaseText(const QString& file, const SettingsSource& source);
// The embedded database opened, but its file (or its -wal or -shm, or the
// disk) may not be written: what the clerk is told before the log-in.
// Empty when it may be written.
QString readOnlyDatabaseText(const QString& file);
// The database holds no operator yet, so the operators' command changes
// nothing: the program's first start makes the first one (and, on a server
// that is to take over an embedded database file, kivu_dbcopy comes first).
QString noOperatorsYetText(const QString& dbms, const QString& database, const SettingsSource& source);
// The connection failed (after rt::sqlca.Connect).
QString connectFailedText(const rt::Transaction& t, const SettingsSource& source);

} // namespace app
