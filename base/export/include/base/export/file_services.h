#pragma once
// The file services of the exports: the save-file dialog, the probe for a
// file another program holds, and writing a file so that the old one is
// replaced only by a complete new one.
#include <QString>

#include <functional>

namespace base {

// What a save-file dialog was asked to show.
struct FileSaveRequest {
    QString title;
    QString extension;   // default extension, without the dot
    QString filter;      // the runtime's filter text: "描述,*.EXT[,描述,*.EXT...]"
    QString folder;      // the folder the dialog opens in
    QString name;        // the file name it proposes (may be empty)
};

// The runtime's save-file dialog (GetFileSaveName). On 1 `pathname` holds
// the chosen file's absolute path and `filename` its name; the default
// extension is added when the name has none. 0 when the user cancels.
// The process's current directory is never changed.
//
// The dialog opens in the folder of the last file chosen in this session,
// else in the user's documents folder, and proposes `filename` as passed
// in (else the name of the innermost FileNameProposal alive), with the
// default extension.
//
// When a chooser is set it answers in place of the dialog (an empty answer
// cancels). Without one, and when rt::interactive() is false, the answer is
// a cancel.
int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter);

using FileSaveChooser = std::function<QString(const FileSaveRequest&)>;
void setFileSaveChooser(FileSaveChooser chooser);

// While one lives, the save-file dialogs propose `name` (the window's
// title, say) as the file name; characters a file name cannot hold are
// left out.
class FileNameProposal {
public:
    explicit FileNameProposal(const QString& name);
    ~FileNameProposal();
    FileNameProposal(const FileNameProposal&) = delete;
    FileNameProposal& operator=(const FileNameProposal&) = delete;

private:
    QString m_previous;
};

// The folder the next save-file dialog opens in; forgetExportFolder()
// goes back to the documents folder (a new session).
QString exportFolder();
void forgetExportFolder();

// Opens a finished file in the desktop's program for its type. false when
// no such program is set up (nothing was started). Tests answer it
// through the hook.
bool openInDesktop(const QString& path);
using DesktopOpener = std::function<bool(const QString& path)>;
void setDesktopOpener(DesktopOpener opener);

// The filter text of the runtime as Qt's dialog takes it:
// "EXCEL文件 (*.XLS),*.XLS" -> "EXCEL文件 (*.XLS *.xls)".
QString qtFileFilter(const QString& filter);

// True when another program holds the existing file (it keeps a lock on
// it, or the system says it is busy); a file that may not be written is
// not held (writeRefusal says why it cannot be written).
// The file's contents are not touched. False for a path with no file.
bool fileIsHeld(const QString& path);

// Writes `path` through `write`, which fills the scratch file it is given
// (an empty file beside `path`, in the same folder) and answers false with
// a reason on failure. Only a complete scratch file replaces `path`, in
// one rename; on any failure `path` is left as it was and the scratch file
// is removed. The new file keeps the old one's permissions (a new file gets
// the usual ones). False with the reason in the clerk's words in `error`
// (writeRefusal, writeFailureText) on failure.
using ScratchWriter = std::function<bool(const QString& scratch, QString& error)>;
bool writeReplacing(const QString& path, const ScratchWriter& write, QString& error);

// Writes all of `bytes` to `path` (created or emptied), checking every
// write and the close: false with the system's reason otherwise.
bool writeAllBytes(const QString& path, const QByteArray& bytes, QString& error);

// The system's text for an errno value (for the log).
QString systemErrorText(int errnum);

// Why a file could not be written, in the clerk's words, for the system's
// error number: no permission, a read-only disk, a full disk, a missing
// folder, a file another program holds. The second form also puts the
// system's text, the path and `detail` into the log. Every export says its
// failures through these.
QString writeFailureText(int errnum);
QString writeFailureText(int errnum, const QString& path, const QString& detail = {});

// Why `path` cannot be written, found before writing (a missing folder, a
// folder of that name, a file another program holds, a read-only file), in
// the clerk's words; empty when it may be tried.
QString writeRefusal(const QString& path);

} // namespace base
