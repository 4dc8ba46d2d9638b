#pragma once
// Why something could not be written to a disk of this machine, in the
// clerk's words: the cause alone ("磁盘空间已满"), to which the caller adds
// what was not done and what to do. The export's files and the embedded
// database's saves say the same cause alike.
#include <QString>

#include <optional>

namespace rt {

enum class WriteCause {
    ReadOnlyFile, // the file may not be written
    ReadOnlyDisk, // the disk (its file system) is mounted read-only
    DiskFull,     // no room left on the disk (or in the user's quota)
    TooLarge,     // larger than a file may grow
    DiskError,    // the disk failed to read or write
};

QString writeCauseText(WriteCause cause);

// The cause an errno value names; none for the others.
std::optional<WriteCause> writeCauseOf(int errnum);

// Why the existing file at path cannot be written now, as far as the file
// and its disk tell: read-only, on a read-only disk, on a full disk.
std::optional<WriteCause> fileWriteCause(const QString& path);

} // namespace rt
