#include "runtime/ownedfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace rt {

namespace {

QMutex& ownedMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, int>& owned()
{
    static QHash<QString, int> files;
    return files;
}

// One spelling per file: the folder's canonical path and the name, the
// target for a link.
QString key(const QString& path)
{
    QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            info.setFile(target);
    }
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absolutePath());
    return folder + QLatin1Char('/') + info.fileName();
}

const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

} // namespace

void claimDatabaseFile(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:")))
        return;
    QMutexLocker lock(&ownedMutex());
    const QString k = key(path);
    for (const char* c : kCompanions)
        ++owned()[k + QLatin1String(c)];
}

void releaseDatabaseFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QMutexLocker lock(&ownedMutex());
    const QString k = key(path);
    for (const char* c : kCompanions) {
        auto it = owned().find(k + QLatin1String(c));
        if (it != owned().end() && --it.value() <= 0)
            owned().erase(it);
    }
}

bool isOwnedFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QMutexLocker lock(&ownedMutex());
    return owned().contains(key(path));
}

} // namespace rt
