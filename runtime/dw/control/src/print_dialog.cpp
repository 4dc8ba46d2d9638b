#include "runtime/dw/print_dialog.h"

#include "runtime/ownedfiles.h"
#include "runtime/ui/messagebox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace rt::dw {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    // The dialog's OK goes to Qt's check of its fields; the program's own
    // look at the output file comes first.
    auto* buttons = findChild<QDialogButtonBox*>();
    if (buttons && QObject::disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
        connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::checkOutputFile);
}

void PrintDialog::checkOutputFile()
{
    // The output file's field, enabled when the print goes to a file.
    const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
    const QString name = file && file->isEnabled() ? file->text().trimmed() : QString();
    if (!name.isEmpty() && rt::isOwnedFile(QFileInfo(QDir::fromNativeSeparators(name)).absoluteFilePath())) {
        rt::MessageBox(QStringLiteral("提示"), rt::ownedFileWriteRefusal(), rt::Icon::Exclamation);
        return;
    }
    QMetaObject::invokeMethod(this, "_q_checkFields");
}

} // namespace rt::dw
