/*
 * Turns a picture name into a file path and then into a pixmap. loadPicture asks picturePath for a
 * file, which is looked for under the picture folder and then under the current directory, and
 * turns to the installed provider only when that gave no pixmap. The folder and the provider are
 * process-wide settings, read afresh on each call.
 */
#include "runtime/ui/picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rt {

namespace {
QString& folderSetting()
{
    static QString folder;
    return folder;
}

PictureProvider& providerSetting()
{
    static PictureProvider provider;
    return provider;
}

// Follows a relative path one component at a time, matching each without
// regard to case when the exact name is not there.
QString findInsensitive(const QString& root, const QString& relative)
{
    QString current = root;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).absolutePath();
            continue;
        }
        const QString exact = current + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        // Listing the directory is the slow path. With no exact match, "Icons/Save.BMP" finds
        // "icons/save.bmp"; the first entry equal but for case wins.
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QString found;
        for (const QString& e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        if (found.isEmpty())
            return {};
        current += QLatin1Char('/') + found;
    }
    return QFileInfo(current).isFile() ? current : QString();
}
} // namespace

void setPictureFolder(const QString& folder) { folderSetting() = folder; }

QString pictureFolder()
{
    // An empty folder counts as unset. The application directory needs an application object, so
    // without one the current directory serves.
    if (!folderSetting().isEmpty())
        return folderSetting();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString picturePath(const QString& name)
{
    QString n = name.trimmed();
    // A name ending in "!" is not looked up as a file, though loadPicture still offers it to the
    // provider.
    if (n.isEmpty() || n.endsWith(QLatin1Char('!')))
        return {};
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths skip the case-insensitive walk and must match as the file system sees them.
    if (QFileInfo(n).isAbsolute())
        return QFileInfo(n).isFile() ? n : QString();
    for (const QString& root : {pictureFolder(), QDir::currentPath()}) {
        const QString p = findInsensitive(root, n);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QPixmap loadPicture(const QString& name)
{
    QPixmap pm;
    const QString p = picturePath(name);
    if (!p.isEmpty())
        pm.load(p);
    // Also reached when a file was found but could not be decoded. The provider gets the name as
    // passed in, untrimmed.
    if (pm.isNull() && providerSetting() && !name.trimmed().isEmpty())
        pm = providerSetting()(name);
    return pm;
}

void setPictureProvider(PictureProvider provider) { providerSetting() = std::move(provider); }

} // namespace rt
