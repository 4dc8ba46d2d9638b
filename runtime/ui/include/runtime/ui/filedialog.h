#pragma once
// Every file dialog the program opens (open, save, choose a folder) goes
// through here and gets one set-up: Qt's own dialog, never the desktop's,
// and icons and types taken from file names alone. Listing a folder, or
// completing a name typed into the dialog, then never opens a file: a
// dialog that read the contents of the database file or its -wal and -shm
// files to guess their type would close a descriptor on them, and closing
// any descriptor on a file drops every lock this process holds on it, so
// the embedded database would from then on work as if it were alone.
#include <QFileDialog>
#include <QString>

class QWidget;

namespace rt {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString start;      // a folder, or a file name in one (Save, Open)
    QString filter;     // Qt's form: "Excel文件 (*.xlsx);;文本文件 (*.txt)"
    QFileDialog::Options options;
};

// Shows the dialog and answers the chosen path, or "" on cancel.
QString askFileName(QWidget* parent, const FileDialogRequest& request);

// The set-up itself, for a dialog made elsewhere (and for tests).
void prepareFileDialog(QFileDialog& dialog);

} // namespace rt
