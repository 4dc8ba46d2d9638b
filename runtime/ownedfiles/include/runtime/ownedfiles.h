#pragma once
// Files that one part of the program keeps open and locked (the embedded
// database and its -wal, -shm and -journal files). On this system closing
// any descriptor on a file drops every record lock the process holds on it,
// so no other part of the program may open such a file, not even to look at
// it: while a file is owned, every open of it in the process (Qt's, the C
// library's, a dialog's, a picture loader's, a library loaded later) is
// refused with EACCES, and the file dialogs refuse to choose one, whatever
// it is chosen for.
//
// The guard stands in for the process's open calls; only the SQL layer
// links it, and the programs that link the SQL layer get it with it.
#include <QString>

namespace rt {

// Marks a database file and its companions as owned. Answers the claim to
// give back to releaseDatabaseFile, or -1 when the file cannot be guarded
// (its folder is not there, or too many files are owned at once). Counted:
// two connections on one file, by whatever spellings of it, hold one claim
// that ends when both have given it back.
int claimDatabaseFile(const QString& path);
void releaseDatabaseFile(int claim);

// Whether path names an owned file (also through a link, or by another
// spelling of its folder), existing or not.
bool isOwnedFile(const QString& path);

// What a dialog says when an owned file is chosen to be written to (the
// export's file, the print dialog's output file).
QString ownedFileWriteRefusal();

// The one open that reaches the owned files: the connection's own, for the
// files it keeps (open(2)'s arguments and answer).
int openOwnedFile(const char* path, int flags, int mode);

} // namespace rt
