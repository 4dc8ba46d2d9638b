/*
 * Finds why a write failed, either from an errno value or by probing an existing file, and
 * supplies a message for each cause. An empty optional means that no listed cause was recognised.
 */
#include "runtime/write_errors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rt {

QString writeCauseText(WriteCause cause)
{
    switch (cause) {
    case WriteCause::ReadOnlyFile: return QStringLiteral("文件是只读的");
    case WriteCause::ReadOnlyDisk: return QStringLiteral("磁盘是只读的");
    case WriteCause::DiskFull: return QStringLiteral("磁盘空间已满");
    case WriteCause::TooLarge: return QStringLiteral("文件超过了允许的大小");
    case WriteCause::DiskError: return QStringLiteral("磁盘读写出错");
    }
    return {};
}

std::optional<WriteCause> writeCauseOf(int errnum)
{
    switch (errnum) {
    case EROFS: return WriteCause::ReadOnlyDisk;
    case ENOSPC:
#ifdef EDQUOT
    // An exhausted user quota is reported like a full disk; the guard covers platforms without
    // this code.
    case EDQUOT:
#endif
        return WriteCause::DiskFull;
    case EFBIG: return WriteCause::TooLarge;
    case EIO: return WriteCause::DiskError;
    default: return std::nullopt;
    }
}

std::optional<WriteCause> fileWriteCause(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    struct statvfs fs {};
    // If this query fails, only the disk checks are skipped; the permission check still runs.
    const bool known = ::statvfs(name.constData(), &fs) == 0;
    if (known && (fs.f_flag & ST_RDONLY))
        return WriteCause::ReadOnlyDisk;
    // The && order ensures that errno is read only after access() has failed.
    if (::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return WriteCause::ReadOnlyFile;
    if (known && fs.f_bavail == 0)
        return WriteCause::DiskFull;
    return std::nullopt;
}

} // namespace rt
