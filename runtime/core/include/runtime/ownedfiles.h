#pragma once
// Files that one part of the program keeps open and locked (the embedded
// database and its -wal, -shm and -journal files). On this system closing
// any descriptor on a file drops every record lock the process holds on it,
// so no other part of the program may open such a file, not even to look at
// it: while a file is owned, every open of it in the process (Qt's, the C
// library's, a dialog's, a picture loader's) is refused with EACCES, and the
// file dialogs refuse to choose one, whatever it is chosen for.
#include <QString>

namespace rt {

// Marks a database file and its companions as owned; counted, so two
// connections on one file release it only when both have.
void claimDatabaseFile(const QString& path);
void releaseDatabaseFile(const QString& path);

// Whether path names an owned file (also through a link, or by another
// spelling of its folder), existing or not.
bool isOwnedFile(const QString& path);

// The one open that reaches the owned files: the connection's own, for the
// files it keeps (open(2)'s arguments and answer).
int openOwnedFile(const char* path, int flags, int mode);

} // namespace rt
