// Save-file dialog, the held-file probe and replacing writes.
#include "base/export/file_services.h"

#include "runtime/interaction.h"
#include "runtime/ownedfiles.h"
#include "runtime/write_errors.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/filedialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

// Chooses, checks and replaces the files that exports write. GetFileSaveName builds a proposal,
// asks through an installed chooser or the dialog and remembers the folder for the next call;
// writeRefusal tells beforehand why a path cannot be written; writeReplacing lets a writer fill a
// scratch file and renames it over the target, so that a failed write leaves the old file whole.
// Failures come back as texts for the user from writeFailureText, while the system's own reason
// goes to the log. The chooser, the opener, the proposed name and the last folder are statics
// shared by all callers in the process.
FileSaveChooser& chooser()
{
    static FileSaveChooser c;
    return c;
}

QString& proposedName()
{
    static QString name;
    return name;
}

QString& lastFolder()
{
    static QString folder;
    return folder;
}

DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}

// A name a file can carry: no folder separators, no control characters,
// none of the characters other systems refuse.
QString fileNameFrom(const QString& text)
{
    // Refused characters are dropped, not replaced: "a/b:c.xls" becomes "abc.xls". The second trim
    // is needed because a dropped character can bare a blank, as in "* list".
    QString out;
    for (QChar c : text.trimmed())
        if (!(c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)))
            out += c;
    return out.trimmed();
}

// An installed chooser answers even when no user is present. With neither of them the answer is
// empty, which GetFileSaveName treats like a cancelled dialog.
QString askUser(const FileSaveRequest& req)
{
    if (chooser())
        return chooser()(req);
    if (!rt::interactive())
        return {};
    QWidget* parent = QApplication::activeWindow();
    QString start = req.folder;
    if (!req.name.isEmpty())
        start = QDir(req.folder).filePath(req.name);
    // The dialog's own overwrite question is off because GetFileSaveName may still add an
    // extension, and the dialog would have asked about another name. The caller has to ask.
    return rt::askFileName(parent, {rt::FileDialogKind::Save, req.title, start, qtFileFilter(req.filter),
                                    QFileDialog::DontConfirmOverwrite});
}

} // namespace

void setFileSaveChooser(FileSaveChooser c) { chooser() = std::move(c); }

// The proposal holds as long as this object lives. The destructor puts the previous one back, so
// nested proposals work when they are destroyed in reverse order.
FileNameProposal::FileNameProposal(const QString& name) : m_previous(proposedName())
{
    proposedName() = fileNameFrom(name);
}

FileNameProposal::~FileNameProposal() { proposedName() = m_previous; }

QString exportFolder()
{
    // The remembered folder is tested on each call, since it may have been removed or unmounted
    // since the last save.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return QDir::homePath();
}

void forgetExportFolder() { lastFolder().clear(); }

void setDesktopOpener(DesktopOpener o) { opener() = std::move(o); }

bool openInDesktop(const QString& path)
{
    if (opener())
        return opener()(path);
    if (!rt::interactive())
        return false;
    // A desktop without a program for the type would start nothing: ask
    // the desktop's own table first.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() || xdgMime.isEmpty())
        return false;
    QProcess query;
    // MatchExtension goes by the name alone, so the file's contents are not read.
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()});
    // The wait is limited to five seconds, so a hanging query cannot block the program for good.
    // The second wait lets the killed process end before query is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Turns comma-separated pairs of description and patterns into Qt's form: "TXT文件 (*.TXT),*.TXT"
// becomes "TXT文件 (*.TXT *.txt)". Several patterns of one pair are split at semicolons, and a last
// description without patterns is dropped.
QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char(','));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            // File names on this system are case-sensitive: offer both cases.
            if (t.toLower() != t)
                patterns << t.toLower();
        }
        // The description may show its patterns already: "TXT文件 (*.TXT)".
        QString description = parts[i].trimmed();
        static const QRegularExpression shown(QStringLiteral("\\s*\\([^()]*\\)$"));
        description.remove(shown);
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

// Returns 1 with both names set, or 0 with both left as they were. The proposal comes from
// filename, else from the last part of pathname, else from the current FileNameProposal.
int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter)
{
    QString proposal = fileNameFrom(filename.isEmpty() ? QFileInfo(pathname).fileName() : filename);
    if (proposal.isEmpty())
        proposal = proposedName();
    // Any suffix counts as an extension: with XLSX, "list" becomes "list.xlsx" but "list.v2" stays
    // as it is.
    if (!proposal.isEmpty() && !extension.isEmpty() && QFileInfo(proposal).suffix().isEmpty())
        proposal += QLatin1Char('.') + extension.toLower();
    FileSaveRequest req{title, extension, filter, exportFolder(), proposal};
    QString answer = askUser(req).trimmed();
    if (answer.isEmpty())
        return 0;
    QFileInfo fi(answer);
    if (fi.fileName().isEmpty())
        return 0;
    if (fi.suffix().isEmpty() && !extension.isEmpty())
        fi.setFile(fi.filePath() + QLatin1Char('.') + extension);
    if (rt::isOwnedFile(fi.absoluteFilePath())) {
        // Even a look at whether the file is held would drop the
        // database's locks on it; writing over it would lose the records.
        rt::MessageBox(QStringLiteral("提示"), rt::ownedFileWriteRefusal(), rt::Icon::Exclamation);
        return 0;
    }
    pathname = QDir::cleanPath(fi.absoluteFilePath());
    filename = fi.fileName();
    // The folder is remembered only for an accepted answer; a cancelled or refused one leaves the
    // old folder in place.
    lastFolder() = QFileInfo(pathname).absolutePath();
    return 1;
}

QString systemErrorText(int errnum)
{
    return QString::fromLocal8Bit(std::strerror(errnum));
}

QString writeFailureText(int errnum)
{
    switch (errnum) {
    case EACCES:
    case EPERM: return QStringLiteral("没有在这个位置写文件的权限，请选择其他文件夹");
    case EROFS: return QStringLiteral("这个%1，不能写入文件").arg(rt::writeCauseText(rt::WriteCause::ReadOnlyDisk));
    // A used-up quota is reported like a full disk. The guard is for systems that do not define
    // that error number.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return rt::writeCauseText(rt::WriteCause::DiskFull) + QStringLiteral("，请清理磁盘或选择其他磁盘");
    case EFBIG: return rt::writeCauseText(rt::WriteCause::TooLarge);
    case ENOENT:
    case ENOTDIR: return QStringLiteral("保存的文件夹不存在，请选择其他文件夹");
    case EISDIR: return QStringLiteral("已有同名的文件夹，请换一个文件名");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("文件被其他程序打开，请先关闭此文件");
    case ENAMETOOLONG: return QStringLiteral("文件名太长，请换一个短一些的文件名");
    case EIO: return rt::writeCauseText(rt::WriteCause::DiskError) + QStringLiteral("，请检查磁盘");
    default: return QStringLiteral("写文件时出错（错误号%1）").arg(errnum);
    }
}

// Logs the path with the system's reason and the writer's detail, and returns just the text for
// the user. With errnum 0 the system's reason and the separator are left out of the log line.
QString writeFailureText(int errnum, const QString& path, const QString& detail)
{
    qWarning("export: cannot write %s: %s%s%s", qUtf8Printable(path),
             errnum ? qUtf8Printable(systemErrorText(errnum)) : "", detail.isEmpty() || !errnum ? "" : "; ",
             qUtf8Printable(detail));
    return writeFailureText(errnum);
}

// An empty result means that nothing speaks against writing. It describes this moment only, so the
// write that follows must still handle its own errors. For a new file just the folder's existence
// is tested; missing rights there show up when the file is created.
QString writeRefusal(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isDir())
        return writeFailureText(EISDIR, path);
    const QFileInfo folder(fi.absolutePath());
    if (!folder.exists())
        return writeFailureText(ENOENT, path);
    if (!folder.isDir())
        return writeFailureText(ENOTDIR, path);
    if (!fi.exists())
        return {};
    if (fileIsHeld(path))
        return writeFailureText(EBUSY, path);
    const QByteArray name = QFile::encodeName(fi.absoluteFilePath());
    // A rename needs rights on the folder, not on the file it replaces, so without this test
    // writeReplacing would replace a read-only file.
    if (::access(name.constData(), W_OK) != 0) {
        // The number is copied at once, because later calls may change errno.
        const int e = errno;
        if (e == EACCES || e == EPERM) {
            qWarning("export: %s is read-only", qUtf8Printable(path));
            return rt::writeCauseText(rt::WriteCause::ReadOnlyFile) + QStringLiteral("，不能覆盖，请换一个文件名");
        }
        return writeFailureText(e, path);
    }
    return {};
}

bool writeAllBytes(const QString& path, const QByteArray& bytes, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_TRUNC empties an existing file as soon as it is opened, so a failure further down leaves
    // it cut short.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = writeFailureText(errno, path);
        return false;
    }
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One call may take just a part: if 4 of 10 bytes are written, at moves on by 4 and 6 are
        // left for the next round. An interrupted call is repeated unchanged.
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno and could repeat forever, so it ends the loop as an I/O
            // error. The text is made before the close, which may change errno.
            error = writeFailureText(n < 0 ? errno : EIO, path);
            ::close(fd);
            return false;
        }
        at += n;
        left -= n;
    }
    // Some file systems, network ones above all, report a failed write only at the close.
    if (::close(fd) != 0) {
        error = writeFailureText(errno, path);
        return false;
    }
    return true;
}

bool fileIsHeld(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        return false; // a folder is not held (writeRefusal says what it is)
    const QByteArray name = QFile::encodeName(path);
    // Opened for writing without truncating: the contents stay as they are.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ETXTBSY || errno == EBUSY; // a file that may not be written is not held
    bool held = false;
    // The attempt does not wait, and a lock it gets is released by the close below. Errors other
    // than EWOULDBLOCK, such as a file system without this kind of lock, do not count as held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        held = errno == EWOULDBLOCK;
    if (!held) {
        // Record locks of other programs (office suites use these).
        struct flock probe {};
        // Start and length stay 0, which covers the whole file. F_GETLK takes no lock; it
        // overwrites probe with a conflicting one or sets l_type to F_UNLCK. Locks of this process
        // itself are not reported.
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            held = true;
    }
    ::close(fd);
    return held;
}

bool writeReplacing(const QString& path, const ScratchWriter& write, QString& error)
{
    error.clear();
    QFileInfo target(path);
    // A link is kept: the file it names is the one replaced.
    if (target.isSymLink() && !target.symLinkTarget().isEmpty())
        target.setFile(target.symLinkTarget());
    if (const QString refused = writeRefusal(target.absoluteFilePath()); !refused.isEmpty()) {
        error = refused;
        return false;
    }
    // The scratch file goes into the target's own folder because rename cannot cross file systems.
    const QString folder = target.absolutePath();
    QByteArray scratch = QFile::encodeName(folder + QStringLiteral("/.kivu-XXXXXX"));
    // mkstemp writes the final name into the array, so scratch may be decoded only after this
    // call.
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) {
        error = writeFailureText(errno, path);
        return false;
    }
    ::close(fd);
    const QString scratchPath = QFile::decodeName(scratch);

    // The reason is passed in as a finished text, so errno has been read before unlink can change
    // it.
    auto fail = [&](const QString& why) {
        ::unlink(scratch.constData());
        error = why;
        return false;
    };
    QString why;
    // Cleared so that a number found after a failed write was set during that write and is not
    // left over from an earlier call.
    errno = 0;
    if (!write(scratchPath, why)) {
        // The system's reason in the clerk's words; a writer's own reason
        // when the system gave none.
        const int e = errno;
        if (e != 0)
            return fail(writeFailureText(e, path, why));
        qWarning("export: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(why));
        // A reason with at least one character from U+2E80 upwards, where the CJK blocks begin, is
        // shown as it is. Any other reason stays in the log and the user gets a general sentence.
        const bool clerkText = std::any_of(why.begin(), why.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
        return fail(clerkText ? why : QStringLiteral("写文件时出错"));
    }

    // Permissions: the old file's, or what a new file gets under the umask.
    struct stat old {};
    // mkstemp creates the scratch file for its owner alone, so without the chmod other users would
    // lose access to the replaced file.
    mode_t mode;
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    if (::stat(finalName.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(scratch.constData(), mode);

    // The data must be on disk before the name moves over the old file.
    const int sfd = ::open(scratch.constData(), O_RDONLY | O_CLOEXEC);
    if (sfd >= 0) {
        // EINVAL means that this file cannot be synced at all, which is no reason to give up the
        // export.
        const bool synced = ::fsync(sfd) == 0 || errno == EINVAL;
        const int e = errno;
        ::close(sfd);
        if (!synced)
            return fail(writeFailureText(e, path));
    }
    // The rename swaps the files in one step: others see the old file or the finished new one.
    // Afterwards no scratch name is left to remove.
    if (::rename(scratch.constData(), finalName.constData()) != 0)
        return fail(writeFailureText(errno, path));
    return true;
}

} // namespace base
