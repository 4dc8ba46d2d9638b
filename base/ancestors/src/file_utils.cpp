#include "base/file_utils.h"

#include "runtime/interaction.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace base {

namespace {

// Each write call hands the file at most this much.
constexpr qsizetype kPieceSize = 32765;

// The busy pointer for the length of a call (only where there is a screen
// to show it on).
class BusyPointer {
public:
    BusyPointer()
        : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool m_on;
};

#if defined(Q_OS_UNIX)

// Writes all of data, going on after short writes and interruptions.
bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min(size, kPieceSize)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

int writeFile(const QString& name, const QByteArray& bytes, bool append)
{
    const QByteArray path = QFile::encodeName(name);
    // No O_TRUNC here: the file must not lose its contents before the lock
    // shows that nobody else is writing it.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
    if (fd < 0)
        return -1;
    bool ok = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Another writer holds it. File systems without locks (ENOLCK and
        // the like) are written without one.
        ok = errno != EWOULDBLOCK;
    }
    if (ok && !append)
        ok = ::ftruncate(fd, 0) == 0;
    if (ok)
        ok = writeAll(fd, bytes.constData(), bytes.size());
    // The lock goes with the descriptor. A failing close can still lose
    // the data (full disk on a network share), so it counts.
    if (::close(fd) != 0)
        ok = false;
    return ok ? 1 : -1;
}

#else

int writeFile(const QString& name, const QByteArray& bytes, bool append)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        return -1;
    bool ok = true;
    for (qsizetype at = 0; ok && at < bytes.size(); at += kPieceSize) {
        const qsizetype n = std::min(kPieceSize, bytes.size() - at);
        ok = file.write(bytes.constData() + at, n) == n;
    }
    ok = file.flush() && ok;
    file.close();
    return ok ? 1 : -1;
}

#endif

nvo_browseforfolder::Chooser& chooserHook()
{
    static nvo_browseforfolder::Chooser hook;
    return hook;
}

} // namespace

int gf_writefile(const QString& as_filename, const QByteArray& ab_value, std::optional<bool> ab_append)
{
    BusyPointer busy;
    if (as_filename.isEmpty())
        return -1;
    // A null ab_append appends, as the system always did.
    return writeFile(as_filename, ab_value, ab_append.value_or(true));
}

QString nvo_browseforfolder::browseforfolder(rt::Window* awi_parent, const QString& as_caption) const
{
    QWidget* parent = awi_parent ? awi_parent->widget() : nullptr;
    QString chosen;
    if (const Chooser& hook = chooserHook())
        chosen = hook(parent, as_caption);
    else if (rt::interactive())
        chosen = rt::askFileName(parent, {rt::FileDialogKind::Folder, as_caption, QString(), QString(), {}});
    // Cancel answers the empty text, never a path of blanks.
    if (chosen.trimmed().isEmpty())
        return QStringLiteral("");
    return QDir::toNativeSeparators(QDir(chosen).absolutePath());
}

void nvo_browseforfolder::setChooser(Chooser chooser)
{
    chooserHook() = std::move(chooser);
}

} // namespace base
