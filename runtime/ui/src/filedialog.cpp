#include "runtime/ui/filedialog.h"

#include "internal.h"

#include <QFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace rt {

namespace {

// Icons and type names from the name of a file, never from its bytes: the
// default provider asks the platform theme and the MIME database, which
// read a file whose name says nothing.
// The style's pictures for folders and files stand in for the rest.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(Folder);
        const QMimeType mime = byName(info);
        if (mime.isValid() && !mime.isDefault()) {
            const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
            if (!themed.isNull())
                return themed;
        }
        return icon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("文件夹");
        const QMimeType mime = byName(info);
        if (mime.isValid() && !mime.isDefault())
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
    }

private:
    QMimeType byName(const QFileInfo& info) const
    {
        const QList<QMimeType> types = m_mimes.mimeTypesForFileName(info.fileName());
        return types.isEmpty() ? QMimeType() : types.first();
    }

    QMimeDatabase m_mimes;
};

QAbstractFileIconProvider* iconProvider()
{
    // Owned for the program's life: dialogs keep a pointer to it.
    static NameOnlyIconProvider provider;
    return &provider;
}

} // namespace

void prepareFileDialog(QFileDialog& dialog)
{
    // A desktop's dialog runs in this process with its own file-type
    // guessing, out of reach of the icon provider.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dialog.setIconProvider(iconProvider());
}

QString askFileName(QWidget* parent, const FileDialogRequest& request)
{
    // Made on the root folder, which holds no files to speak of, so that
    // nothing is listed before the set-up is in place.
    QFileDialog dialog(parent, request.title, QDir::rootPath());
    dialog.setOptions(request.options);
    prepareFileDialog(dialog);
    switch (request.kind) {
    case FileDialogKind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!request.filter.isEmpty() && request.kind != FileDialogKind::Folder)
        dialog.setNameFilter(request.filter);
    const QFileInfo start(request.start);
    if (request.start.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else if (start.isDir()) {
        dialog.setDirectory(request.start);
    } else {
        dialog.setDirectory(start.absolutePath());
        if (request.kind != FileDialogKind::Folder)
            dialog.selectFile(start.fileName());
    }
    int answer = QDialog::Rejected;
    {
        const detail::KeysBack keysBack;
        answer = dialog.exec();
    }
    if (answer != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace rt
