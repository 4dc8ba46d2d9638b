/*
 * Asks for a file to open and hands back its full path and bare name. The choice comes from an
 * installed chooser if there is one, else from the dialog when the program runs interactively;
 * otherwise nothing is chosen. Either choice passes the same extension and owned-file checks, and
 * the two outputs change only when 1 is returned.
 */
#include "base/register/file_dialog.h"

#include "runtime/interaction.h"
#include "runtime/ownedfiles.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/filedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace base {

namespace {

FileOpenChooser& chooser()
{
    static FileOpenChooser c;
    return c;
}

// Folders written the Windows way ("C:\My Documents") are taken as they
// stand where they exist, with the separators of this system.
QString existingFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QString();
    // fromNativeSeparators leaves backslashes alone outside Windows, so they are replaced first.
    const QString native = QDir::fromNativeSeparators(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QFileInfo(native).isDir() ? native : QString();
}

} // namespace

QString qtOpenFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char(','));
    QStringList out;
    // Parts go in pairs of description and patterns: "Pictures,*.bmp;*.jpg" becomes "Pictures
    // (*.bmp *.jpg)". A last part without a partner is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        const QString joined = patterns.join(QLatin1Char(' '));
        out << (description.contains(QLatin1Char('(')) ? description : description + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

int GetFileOpenName(const QString& title, QString& pathname, QString& filename, const QString& extension,
                    const QString& filter, const QString& initialFolder, int options)
{
    Q_UNUSED(options);
    const FileOpenRequest request{title, pathname, extension, filter, initialFolder};
    QString chosen;
    if (chooser()) {
        chosen = chooser()(request);
    } else if (rt::interactive()) {
        // The folder of the path passed in comes first, then initialFolder, each only where it
        // exists; the home folder is the last resort.
        QString start = QFileInfo(pathname).absolutePath();
        if (pathname.isEmpty() || !QFileInfo(start).isDir())
            start = existingFolder(initialFolder);
        if (start.isEmpty())
            start = QDir::homePath();
        chosen = rt::askFileName(QApplication::activeWindow(),
                                 {rt::FileDialogKind::Open, title, start, qtOpenFilter(filter), {}});
    }
    if (chosen.isEmpty())
        return 0;
    QFileInfo info(chosen);
    // The name "list" with extension "txt" becomes "list.txt", unless a file called "list" exists.
    // The owned-file test comes after this step, so that it sees the name handed back to the
    // caller.
    if (info.suffix().isEmpty() && !extension.isEmpty() && !info.exists())
        info = QFileInfo(chosen + QLatin1Char('.') + extension);
    if (rt::isOwnedFile(info.absoluteFilePath())) {
        // Reading it would close a descriptor on it and drop the database's locks.
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("这是本程序正在使用的数据库文件，不能打开，请另选文件。"),
                       rt::Icon::Exclamation);
        return 0;
    }
    pathname = QDir::toNativeSeparators(info.absoluteFilePath());
    filename = info.fileName();
    return 1;
}

void setFileOpenChooser(FileOpenChooser c) { chooser() = std::move(c); }

} // namespace base
