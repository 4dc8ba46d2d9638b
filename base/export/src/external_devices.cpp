// nvo_external_func: drawing, the desktop, sound and media, keyboard,
// pointer and windows, file times and pinyin.
#include "external_internal.h"

#include "base/string_utils.h"
#include "base/toolbar/gdi.h"
#include "base/winapi.h"

#include "base/export/file_services.h"

#include "runtime/interaction.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

namespace base {

namespace {

// Seconds and nanoseconds since 1970 as a file time.
s_filetime fileTimeOf(std::int64_t secs, std::int64_t nsecs)
{
    constexpr std::int64_t kFrom1601 = 11644473600LL;
    const auto t = std::uint64_t((secs + kFrom1601) * 10000000LL + nsecs / 100);
    s_filetime ft;
    ft.dwlowdatetime = std::uint32_t(t & 0xFFFFFFFFu);
    ft.dwhighdatetime = std::uint32_t(t >> 32);
    return ft;
}

bool defaultStarter(const QString& program, const QStringList& args, const QString& dir)
{
    return QProcess::startDetached(program, args, dir);
}

bool defaultOpener(const QString& pathOrUrl)
{
    const QUrl url(pathOrUrl);
    if (url.isValid() && url.scheme().size() > 1)
        return rt::interactive() && QDesktopServices::openUrl(url);
    return openInDesktop(pathOrUrl);
}

// The one sound that plays, started by the default player.
QProcess*& playing()
{
    static QProcess* p = nullptr;
    return p;
}

void stopPlaying()
{
    if (QProcess* p = playing()) {
        p->kill();
        p->waitForFinished(1000);
        delete p;
        playing() = nullptr;
    }
}

bool defaultPlayer(const QString& file, bool wait)
{
    stopPlaying();
    if (file.isEmpty())
        return true;
    QString program;
    for (const char* name : {"aplay", "paplay", "pw-play"}) {
        program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            break;
    }
    if (program.isEmpty())
        return false;
    auto* p = new QProcess;
    const QStringList args = program.endsWith(QLatin1String("aplay")) ? QStringList{QStringLiteral("-q"), file}
                                                                      : QStringList{file};
    p->start(program, args);
    if (!p->waitForStarted(5000)) {
        delete p;
        return false;
    }
    if (!wait) {
        playing() = p;
        return true;
    }
    p->waitForFinished(-1);
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return ok;
}

QString resolved(const QString& name, const QString& dir)
{
    QString p = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(p).isRelative()) {
        const QString base = dir.isEmpty() ? QDir::currentPath() : QString(dir).replace(QLatin1Char('\\'), QLatin1Char('/'));
        p = QDir(base).filePath(p);
    }
    return QDir::cleanPath(p);
}

// Splits a parameter text as a command line does: blanks between words,
// double quotes around a word with blanks.
QStringList splitParameters(const QString& text)
{
    QStringList out;
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return out;
}

} // namespace

// ---- drawing ---------------------------------------------------------------------------

std::int16_t nvo_external_func::releasedc(std::uint32_t handle, std::uint32_t hdc)
{
    return std::int16_t(gdi::ReleaseDC(handle, hdc));
}

std::uint32_t nvo_external_func::selectobject(std::uint32_t hdc, std::uint32_t hgdiobj)
{
    return gdi::SelectObject(hdc, hgdiobj);
}

std::int16_t nvo_external_func::bitblt(std::uint32_t hdc, std::int16_t x, std::int16_t y, std::int16_t w,
                                       std::int16_t h, std::uint32_t hdcsrc, std::int16_t xsrc, std::int16_t ysrc,
                                       std::uint32_t lparam)
{
    return std::int16_t(gdi::BitBlt(hdc, x, y, w, h, hdcsrc, xsrc, ysrc, lparam));
}

std::uint32_t nvo_external_func::createcompatibledc(std::uint32_t hdc) { return gdi::CreateCompatibleDC(hdc); }

std::uint32_t nvo_external_func::getdc(std::uint32_t handle) { return gdi::GetDC(handle); }

bool nvo_external_func::deleteobject(std::uint32_t hgdiobj) { return gdi::DeleteObject(hgdiobj) != 0; }

bool nvo_external_func::stretchblt(std::uint32_t hdcdest, std::int16_t x1, std::int16_t y1, std::int16_t w1,
                                   std::int16_t h1, std::uint32_t hdcsrc, std::int16_t x2, std::int16_t y2,
                                   std::int16_t w2, std::int16_t h2, std::uint32_t lparam)
{
    return gdi::StretchBlt(hdcdest, x1, y1, w1, h1, hdcsrc, x2, y2, w2, h2, lparam) != 0;
}

bool nvo_external_func::drawicon(std::int32_t hdc, std::int32_t xpos, std::int32_t ypos, std::int32_t hicon)
{
    return gdi::DrawIcon(gdi::Handle(hdc), xpos, ypos, gdi::Handle(hicon));
}

bool nvo_external_func::drawiconex(std::int32_t hdc, std::int32_t xleft, std::int32_t ytop, std::int32_t hicon,
                                   std::int32_t cxwidth, std::int32_t cywidth, std::int32_t istepifanicur,
                                   std::int32_t hbrflickerfreedraw, std::int32_t diflags)
{
    return gdi::DrawIconEx(gdi::Handle(hdc), xleft, ytop, gdi::Handle(hicon), cxwidth, cywidth, istepifanicur,
                           gdi::Handle(hbrflickerfreedraw), std::uint32_t(diflags));
}

std::int32_t nvo_external_func::loadicona(std::int32_t hinstance, std::int32_t lpiconname)
{
    return std::int32_t(gdi::LoadIcon(gdi::Handle(hinstance), lpiconname));
}

std::uint32_t nvo_external_func::loadimagea(std::uint32_t hintance, const QString& filename, std::uint16_t utype,
                                            std::int16_t x, std::int16_t y, std::uint16_t fload)
{
    return gdi::LoadImage(hintance, filename, utype, x, y, fload);
}

// ---- the desktop, sound and media ----------------------------------------------------------

void nvo_external_func::setShellHooks(ProgramStarter starter, DocumentOpener opener)
{
    m_starter = std::move(starter);
    m_opener = std::move(opener);
}

std::int32_t nvo_external_func::shellexecutea(std::uint32_t, const QString& lpoperation, const QString& lpfile,
                                              const QString& lpparameters, const QString& lpdirectory,
                                              std::int32_t)
{
    constexpr std::int32_t kDone = 42, kNoFile = 2, kNoFolder = 3, kNoProgram = 31;
    const QString verb = lpoperation.trimmed().toLower();
    if (!verb.isEmpty() && verb != QLatin1String("open") && verb != QLatin1String("explore") &&
        verb != QLatin1String("edit")) {
        fail(kNoProgram);
        return kNoProgram;
    }
    if (lpfile.trimmed().isEmpty()) {
        fail(kNoFile);
        return kNoFile;
    }
    const DocumentOpener open = m_opener ? m_opener : DocumentOpener(defaultOpener);
    const QUrl url(lpfile.trimmed());
    // An address: a scheme of more than one letter (a drive letter is none).
    if (url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(lpfile)) {
        if (open(lpfile.trimmed()))
            return kDone;
        fail(kNoProgram);
        return kNoProgram;
    }
    if (!lpdirectory.isEmpty() && !QFileInfo(resolved(lpdirectory, QString())).isDir()) {
        fail(kNoFolder);
        return kNoFolder;
    }
    const QString path = resolved(lpfile.trimmed(), lpdirectory);
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(info.dir().exists() ? kNoFile : kNoFolder);
        return info.dir().exists() ? kNoFile : kNoFolder;
    }
    bool done = false;
    if (info.isFile() && info.isExecutable()) {
        const ProgramStarter start = m_starter ? m_starter : ProgramStarter(defaultStarter);
        done = start(path, splitParameters(lpparameters),
                     lpdirectory.isEmpty() ? QDir::currentPath() : resolved(lpdirectory, QString()));
    } else {
        done = open(path);
    }
    if (!done) {
        fail(kNoProgram);
        return kNoProgram;
    }
    return kDone;
}

std::int32_t nvo_external_func::mciexecute(const QString&) { return 0; }

std::int32_t nvo_external_func::mcisendstringa(const QString&, QString&, std::int16_t, std::uint16_t)
{
    constexpr std::int32_t kUnrecognizedCommand = 261;
    return kUnrecognizedCommand;
}

void nvo_external_func::setSoundPlayer(SoundPlayer player) { m_player = std::move(player); }

bool nvo_external_func::sndplaysounda(const QString& soundname, std::uint16_t flags)
{
    constexpr std::uint16_t kAsync = 0x1;
    const SoundPlayer play = m_player ? m_player : SoundPlayer(defaultPlayer);
    if (soundname.isNull())
        return play(QString(), false);
    const QString path = resolved(soundname, QString());
    if (soundname.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        fail(ext::kFileNotFound);
        return false;
    }
    return play(path, !(flags & kAsync));
}

std::uint16_t nvo_external_func::waveoutgetnumdevs()
{
    QFile f(QStringLiteral("/proc/asound/pcm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    std::uint16_t n = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.contains("playback"))
            ++n;
    return n;
}

std::int16_t nvo_external_func::getfreeresources(std::int16_t) { return 0; }

// ---- keyboard, pointer, capture and windows ------------------------------------------------

void nvo_external_func::keybd_event(std::int16_t bvk, std::int16_t bscan, std::int16_t dwflags,
                                    std::int16_t dwextrainfo)
{
    win::keybd_event(std::uint8_t(bvk), std::uint8_t(bscan), std::uint16_t(dwflags), std::uint16_t(dwextrainfo));
}

std::int32_t nvo_external_func::setcursorpos(std::int32_t x, std::int32_t y) { return win::SetCursorPos(x, y) ? 1 : 0; }

std::int16_t nvo_external_func::getkeystate(std::int32_t nvirtkey) { return win::GetKeyState(nvirtkey); }

bool nvo_external_func::releasecapture() { return gdi::ReleaseCapture() != 0; }

std::int32_t nvo_external_func::setcapture(std::int32_t hwnd) { return std::int32_t(gdi::SetCapture(gdi::Handle(hwnd))); }

std::uint32_t nvo_external_func::setwindowlonga(std::uint32_t hwnd, std::int16_t nindex, std::int32_t newvalue)
{
    std::int32_t error = 0;
    const std::int32_t old = win::SetWindowLong(win::HWND(hwnd), nindex, newvalue, &error);
    if (error)
        fail(error);
    return std::uint32_t(old);
}

std::int32_t nvo_external_func::getwindowlong(std::int32_t hwnd, std::int16_t nindex)
{
    std::int32_t error = 0;
    const std::int32_t value = win::GetWindowLong(hwnd, nindex, &error);
    if (error)
        fail(error);
    return value;
}

std::uint32_t nvo_external_func::findwindowex(std::uint32_t hwnd1, std::uint32_t hwnd2, QString& lpsz1, QString& lpsz2)
{
    return std::uint32_t(win::FindWindowEx(win::HWND(hwnd1), win::HWND(hwnd2), lpsz1, lpsz2));
}

std::uint32_t nvo_external_func::getmenustringa(std::uint32_t hmenu, std::uint16_t uitem, QString& lpstring,
                                                std::uint16_t nmaxcount, std::uint16_t uflags)
{
    return std::uint32_t(gdi::GetMenuString(hmenu, uitem, lpstring, nmaxcount, uflags));
}

// ---- files and text -----------------------------------------------------------------------

std::int32_t nvo_external_func::getfiletime(std::int32_t hfile, s_filetime& lpcreationtime,
                                            s_filetime& lplastaccesstime, s_filetime& lplastwritetime)
{
    Handle* h = handle(std::uint32_t(hfile));
    if (!h)
        return 0;
    struct statx sx {};
    int rc = -1;
    if (auto* file = qobject_cast<QFile*>(h->device.get()); file && file->handle() >= 0)
        rc = ::statx(file->handle(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx);
    else if (h->serial)
        rc = ::statx(AT_FDCWD, QFile::encodeName(h->serial->portName().startsWith(QLatin1Char('/'))
                                                     ? h->serial->portName()
                                                     : QStringLiteral("/dev/") + h->serial->portName())
                                   .constData(),
                     0, STATX_BASIC_STATS | STATX_BTIME, &sx);
    if (rc != 0) {
        failErrno(errno);
        return 0;
    }
    const statx_timestamp born = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
    lpcreationtime = fileTimeOf(born.tv_sec, born.tv_nsec);
    lplastaccesstime = fileTimeOf(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    lplastwritetime = fileTimeOf(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    return 1;
}

std::int16_t nvo_external_func::wyquerypy(QString& hanstr, QString& r)
{
    const QString initials = f_get_py(hanstr);
    if (ext::bufferBytes(initials) > ext::bufferBytes(r))
        return -1;
    r = initials;
    return std::int16_t(initials.size());
}

} // namespace base
