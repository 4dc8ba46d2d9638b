// Save-file dialog, the held-file probe and replacing writes.
#include "base/export/file_services.h"

#include "runtime/interaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

FileSaveChooser& chooser()
{
    static FileSaveChooser c;
    return c;
}

QString askUser(const FileSaveRequest& req)
{
    if (chooser())
        return chooser()(req);
    if (!rt::interactive())
        return {};
    QWidget* parent = QApplication::activeWindow();
    return QFileDialog::getSaveFileName(parent, req.title, QString(), qtFileFilter(req.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace

void setFileSaveChooser(FileSaveChooser c) { chooser() = std::move(c); }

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

int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter)
{
    FileSaveRequest req{title, extension, filter};
    QString answer = askUser(req).trimmed();
    if (answer.isEmpty())
        return 0;
    QFileInfo fi(answer);
    if (fi.fileName().isEmpty())
        return 0;
    if (fi.suffix().isEmpty() && !extension.isEmpty())
        fi.setFile(fi.filePath() + QLatin1Char('.') + extension);
    pathname = QDir::cleanPath(fi.absoluteFilePath());
    filename = fi.fileName();
    return 1;
}

QString systemErrorText(int errnum)
{
    return QString::fromLocal8Bit(std::strerror(errnum));
}

bool writeAllBytes(const QString& path, const QByteArray& bytes, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = systemErrorText(errno);
        return false;
    }
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = systemErrorText(n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        at += n;
        left -= n;
    }
    if (::close(fd) != 0) {
        error = systemErrorText(errno);
        return false;
    }
    return true;
}

bool fileIsHeld(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    if (fi.isDir())
        return true;
    const QByteArray name = QFile::encodeName(path);
    // Opened for writing without truncating: the contents stay as they are.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        held = errno == EWOULDBLOCK;
    if (!held) {
        // Record locks of other programs (office suites use these).
        struct flock probe {};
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
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        error = systemErrorText(ENOENT);
        return false;
    }
    QByteArray scratch = QFile::encodeName(folder + QStringLiteral("/.kivu-XXXXXX"));
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) {
        error = systemErrorText(errno);
        return false;
    }
    ::close(fd);
    const QString scratchPath = QFile::decodeName(scratch);

    auto fail = [&](const QString& why) {
        ::unlink(scratch.constData());
        error = why;
        return false;
    };
    QString why;
    if (!write(scratchPath, why))
        return fail(why.isEmpty() ? QStringLiteral("写文件失败") : why);

    // Permissions: the old file's, or what a new file gets under the umask.
    struct stat old {};
    mode_t mode;
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    if (::stat(finalName.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(scratch.constData(), mode);

    // The data must be on disk before the name moves over the old file.
    const int sfd = ::open(scratch.constData(), O_RDONLY | O_CLOEXEC);
    if (sfd >= 0) {
        const bool synced = ::fsync(sfd) == 0 || errno == EINVAL;
        const int e = errno;
        ::close(sfd);
        if (!synced)
            return fail(systemErrorText(e));
    }
    if (::rename(scratch.constData(), finalName.constData()) != 0)
        return fail(systemErrorText(errno));
    return true;
}

} // namespace base
