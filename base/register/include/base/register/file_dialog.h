#pragma once
// The runtime's file-open dialog (GetFileOpenName), as the vehicle forms'
// photo fields call it.
//
//   QString path = docpath, name = docname;
//   int rc = base::GetFileOpenName("请选择图片路径", path, name, "jpg",
//                                      "jpg Files (*.jpg),*.jpg,All Files (*.*), *.*",
//                                      "C:\\My Documents", 18);
//   if (rc >= 1) ... path is the chosen file's full path, name its file name
//
// The filter is the runtime's text: description and pattern pairs joined by
// commas. The dialog opens in the folder of the previous choice (pathname),
// else in the initial folder when it exists, else in the user's home
// folder. 1 when a file was chosen, 0 when the user cancelled; pathname and
// filename change only on 1.
//
// When a chooser is set it answers in place of the dialog (an empty answer
// cancels). Without one, and when rt::interactive() is false, the answer is
// a cancel.
#include <QString>

#include <functional>

namespace base {

struct FileOpenRequest {
    QString title;
    QString pathname;       // the previous choice, handed in
    QString extension;      // default extension, without the dot
    QString filter;         // the runtime's filter text
    QString initialFolder;
};

int GetFileOpenName(const QString& title, QString& pathname, QString& filename, const QString& extension,
                    const QString& filter, const QString& initialFolder = QString(), int options = 0);

using FileOpenChooser = std::function<QString(const FileOpenRequest&)>;
void setFileOpenChooser(FileOpenChooser chooser);

// "jpg Files (*.jpg),*.jpg,All Files (*.*), *.*" as Qt's dialog takes it:
// "jpg Files (*.jpg);;All Files (*.*)".
QString qtOpenFilter(const QString& filter);

} // namespace base
