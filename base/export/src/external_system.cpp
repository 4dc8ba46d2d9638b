// nvo_external_func: names, folders, files, the clock and windows.
#include "external_internal.h"

#include "base/winapi.h"

#include "runtime/gbk.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <ctime>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Carries out Windows-style calls for names, folders, files, the clock and windows by means of
// POSIX, Qt and the win helpers. Failures mostly come back as 0 or false with a platform error
// code, and codeOfErrno is the table that turns errno values into such codes. Folder and file
// calls pass their names through nativePath first. Several text results go through fill, which
// measures in GBK bytes rather than characters. Time changes run from of_settime through
// setlocaltime to m_clock, a replaceable setter.
base::nvo_external_func* gefunc = nullptr;

namespace base {

namespace ext {

// Several errno values may share a code, and those not listed become kGenFailure. EPERM is kept
// apart from EACCES, so setting the clock without the right to do so reports kPrivilegeNotHeld and
// not kAccessDenied.
std::int32_t codeOfErrno(int errnum)
{
    switch (errnum) {
    case 0: return 0;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EROFS: return kAccessDenied;
    case EPERM: return kPrivilegeNotHeld;
    case EEXIST: return kAlreadyExists;
    case EBADF: return kInvalidHandle;
    case EINVAL: return kInvalidParameter;
    default: return kGenFailure;
    }
}

// The terminating NUL is not counted: "A" plus two Chinese characters gives 5.
int bufferBytes(const QString& text) { return int(rt::toGbk(text).size()); }

} // namespace ext

namespace {

// Sets the system clock to a local date and time: 0, or the errno.
int setSystemClock(const s_systemtime& t)
{
    const QDateTime local(QDate(t.wyear, t.wmonth, t.wday), QTime(t.whour, t.wminute, t.wsecond, t.wmilliseconds),
                          Qt::LocalTime);
    // EINVAL here reaches the caller of setlocaltime as kInvalidParameter.
    if (!local.isValid())
        return EINVAL;
    timespec ts{};
    // Whole seconds and milliseconds travel separately: 250 ms become 250000000 ns in tv_nsec.
    ts.tv_sec = time_t(local.toSecsSinceEpoch());
    ts.tv_nsec = long(t.wmilliseconds) * 1000000L;
    return ::clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : errno;
}

QString userName()
{
    // The account database is asked for the effective user first, and the environment serves as
    // fallback. The text is copied at once because getpwuid returns storage that a later call may
    // overwrite. The result can be empty, which getusernamea checks.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// Puts `value` into a caller's buffer of `capacity` bytes (room for the
// terminating NUL included). False when it does not fit.
bool fill(QString& buffer, std::uint32_t capacity, const QString& value)
{
    // The added 1 is the NUL: "abc" needs a capacity of 4, and a capacity of 0 never fits. On
    // false the buffer keeps its old text.
    if (std::uint32_t(ext::bufferBytes(value)) + 1 > capacity)
        return false;
    buffer = value;
    return true;
}

QString nativePath(const QString& p)
{
    // Backslashes must be turned first, since cleanPath splits at slashes: "data\..\log" becomes
    // "log". An empty name stays empty, which createdirectory tests for.
    return QDir::toNativeSeparators(QDir::cleanPath(QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

} // namespace

nvo_external_func::nvo_external_func() : m_clock(setSystemClock) {}

// Defined here, where Handle is a complete type, because m_handles owns its entries through
// unique_ptr and deleting them needs the full definition.
nvo_external_func::~nvo_external_func() = default;

void nvo_external_func::failErrno(int errnum) { m_lastError = ext::codeOfErrno(errnum); }

// ---- names -------------------------------------------------------------------------

bool nvo_external_func::getcomputername(QString& lpbuffer, std::uint32_t& nsize)
{
    std::int32_t error = 0;
    if (!win::GetComputerName(lpbuffer, nsize, &error)) {
        fail(error);
        return false;
    }
    return true;
}

std::int32_t nvo_external_func::getusernamea(QString& username, std::uint32_t& bufferlength)
{
    const QString name = userName();
    if (name.isEmpty()) {
        fail(ext::kGenFailure);
        return 0;
    }
    // The size includes the NUL and is handed back on success and on a short buffer alike, so a
    // caller with too little room learns how much to provide: "abc" gives 4.
    const std::uint32_t need = std::uint32_t(ext::bufferBytes(name) + 1);
    if (!fill(username, bufferlength, name)) {
        bufferlength = need;
        fail(ext::kInsufficientBuffer);
        return 0;
    }
    bufferlength = need;
    return 1;
}

QString nvo_external_func::of_getcomputername()
{
    QString buffer(255, QLatin1Char(' '));
    std::uint32_t size = 255;
    getcomputername(buffer, size);
    return buffer;
}

QString nvo_external_func::of_getusername()
{
    QString buffer(250, QLatin1Char(' '));
    std::uint32_t size = 250;
    // If this fails, the buffer is left alone and the caller receives the 250 spaces.
    getusernamea(buffer, size);
    return buffer;
}

// ---- folders and files -------------------------------------------------------------------

std::uint32_t nvo_external_func::createdirectory(QString& lppathname, s_security_attributes&)
{
    const QString path = nativePath(lppathname);
    if (path.isEmpty()) {
        fail(ext::kPathNotFound);
        return 0;
    }
    // Creates one level only, so the parent must exist. The mode is reduced by the process umask.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        // For mkdir, ENOENT means that a parent is missing, so it is changed to ENOTDIR, which
        // codeOfErrno maps to kPathNotFound instead of kFileNotFound.
        failErrno(errno == ENOENT ? ENOTDIR : errno);
        return 0;
    }
    return 1;
}

std::int32_t nvo_external_func::createdirectorya(QString& pathname, std::int16_t)
{
    s_security_attributes sa;
    return std::int32_t(createdirectory(pathname, sa));
}

std::int16_t nvo_external_func::of_newdir(const QString& as_path)
{
    s_security_attributes sa;
    QString path = as_path;
    // The attributes are there just to satisfy the reference parameter. A folder that already
    // exists counts as failure and gives 0.
    return createdirectory(path, sa) != 0 ? 1 : 0;
}

bool nvo_external_func::copyfilea(QString& lpexistingfilename, QString& lpnewfilename, bool bfailifexists)
{
    const QString from = nativePath(lpexistingfilename), to = nativePath(lpnewfilename);
    if (!QFileInfo(from).isFile()) {
        fail(ext::kFileNotFound);
        return false;
    }
    if (QFileInfo::exists(to)) {
        if (bfailifexists) {
            fail(ext::kFileExists);
            return false;
        }
        // QFile::copy does not overwrite, so an existing target has to go first.
        if (!QFile::remove(to)) {
            fail(ext::kAccessDenied);
            return false;
        }
    }
    if (!QFile::copy(from, to)) {
        fail(ext::kAccessDenied);
        return false;
    }
    return true;
}

bool nvo_external_func::deletefilea(QString& lpexistingfilename)
{
    const QByteArray p = QFile::encodeName(nativePath(lpexistingfilename));
    if (::unlink(p.constData()) != 0) {
        failErrno(errno);
        return false;
    }
    return true;
}

bool nvo_external_func::setfileattributesa(QString& lpfilename, std::uint32_t dwfileattributes)
{
    const QByteArray p = QFile::encodeName(nativePath(lpfilename));
    struct stat st {};
    if (::stat(p.constData(), &st) != 0) {
        failErrno(errno);
        return false;
    }
    // Drops the file type bits, leaving the permission bits that chmod takes.
    mode_t mode = st.st_mode & 07777;
    // Bit 0x1 removes write permission for everyone, and its absence gives it back to the owner
    // alone: 0666 becomes 0444, and clearing the bit then gives 0644. Other attribute bits have no
    // effect.
    if (dwfileattributes & 0x1)
        mode &= mode_t(~0222);
    else
        mode |= S_IWUSR;
    if (::chmod(p.constData(), mode) != 0) {
        failErrno(errno);
        return false;
    }
    return true;
}

bool nvo_external_func::setcurrentdirectorya(QString& lppathname)
{
    std::int32_t error = 0;
    if (!win::SetCurrentDirectory(lppathname, &error)) {
        fail(error);
        return false;
    }
    return true;
}

bool nvo_external_func::getcurrentdirectorya(std::int16_t sa, QString& lppathname)
{
    // A negative size is raised to 0 before the unsigned conversion, which would otherwise make it
    // huge.
    const auto room = std::uint32_t(std::max<int>(sa, 0));
    // A result equal to room also counts as too long. With a room of 0 the comparison is true for
    // any result, so the call fails.
    if (win::GetCurrentDirectory(room, lppathname) >= room) {
        fail(ext::kInsufficientBuffer);
        return false;
    }
    return true;
}

std::uint32_t nvo_external_func::getmodulefilenamea(std::int16_t, QString& lpszpath, std::uint32_t cchpath)
{
    // The path needs an application object; without one exe stays empty and the call reports
    // kGenFailure.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (exe.isEmpty() || !fill(lpszpath, cchpath, exe)) {
        fail(exe.isEmpty() ? ext::kGenFailure : ext::kInsufficientBuffer);
        return 0;
    }
    // Unlike the length from getusernamea, this one leaves out the NUL.
    return std::uint32_t(ext::bufferBytes(exe));
}

std::uint32_t nvo_external_func::gettemppatha(std::uint32_t nbufferlength, QString& lpbuffer)
{
    // The folder ends with a separator, as the system gives it.
    const QString tmp = QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
    const std::uint32_t n = std::uint32_t(ext::bufferBytes(tmp));
    // Too little room is signalled by the result alone: for "/tmp/" a buffer of 6 returns 5, while
    // a buffer of 5 returns 6, the size needed.
    if (!fill(lpbuffer, nbufferlength, tmp))
        return n + 1;
    return n;
}

// Blocks the calling thread, so on the GUI thread no events or repaints are handled meanwhile.
void nvo_external_func::sleep(std::uint32_t al_sleeptime) { QThread::msleep(al_sleeptime); }

// ---- the clock ------------------------------------------------------------------------------

void nvo_external_func::setClockSetter(ClockSetter setter) { m_clock = setter ? std::move(setter) : setSystemClock; }

std::uint32_t nvo_external_func::setlocaltime(s_systemtime& t)
{
    // Checked before m_clock runs, so a replaced setter gets valid fields too. 31 April and the
    // year 1600 are both refused.
    if (!QDate::isValid(t.wyear, t.wmonth, t.wday) || t.wyear < 1601 || t.whour > 23 || t.wminute > 59 ||
        t.wsecond > 59 || t.wmilliseconds > 999) {
        fail(ext::kInvalidParameter);
        return 0;
    }
    // A setter must return 0 or an errno value, since failErrno translates whatever else comes
    // back.
    const int refused = m_clock(t);
    if (refused != 0) {
        failErrno(refused);
        return 0;
    }
    return 1;
}

bool nvo_external_func::of_settime(const QDateTime& adt_datetime)
{
    const QDate d = adt_datetime.date();
    const QTime tm = adt_datetime.time();
    // The milliseconds of adt_datetime are not carried over. A null date gives year 0, which
    // setlocaltime refuses.
    s_systemtime t;
    t.wyear = std::uint16_t(d.year());
    t.wmonth = std::uint16_t(d.month());
    t.wday = std::uint16_t(d.day());
    t.whour = std::uint16_t(tm.hour());
    t.wminute = std::uint16_t(tm.minute());
    t.wsecond = std::uint16_t(tm.second());
    return setlocaltime(t) != 0;
}

// ---- windows ------------------------------------------------------------------------------------

std::int32_t nvo_external_func::findwindowa(const QString& classname, const QString& window)
{
    // Returns the first match in registry order. An empty argument matches any window, so two
    // empty ones yield the first that is not a sheet. Class names ignore case, titles must match
    // exactly.
    for (rt::Window* w : rt::WindowRegistry::openWindows()) {
        if (w->isSheet())
            continue;
        if (!classname.isEmpty() && w->className().compare(classname, Qt::CaseInsensitive) != 0)
            continue;
        if (!window.isEmpty() && w->title() != window)
            continue;
        return win::handleOf(w->widget());
    }
    return 0;
}

std::uint32_t nvo_external_func::showwindow(std::uint32_t hwnd, std::uint32_t ncmdshow)
{
    QWidget* w = win::widgetOf(win::HWND(hwnd));
    if (!w) {
        fail(ext::kInvalidHandle);
        return 0;
    }
    // Read before the switch, because the result tells whether the window was visible beforehand,
    // not whether the call worked.
    const bool wasVisible = w->isVisible();
    switch (ncmdshow) {
    case sw_hide: w->hide(); break;
    case sw_showminimized:
    case sw_minimize: w->showMinimized(); break;
    case sw_showmaximized: w->showMaximized(); break;
    case sw_restore:
    case sw_shownormal: w->showNormal(); break;
    default: w->show(); break;
    }
    return wasVisible ? 1 : 0;
}

bool nvo_external_func::setwindowpos(std::uint32_t whnd, std::uint32_t, std::int16_t sx, std::int16_t sy,
                                     std::int16_t cx, std::int16_t cy, std::uint16_t uflags)
{
    QWidget* w = win::widgetOf(win::HWND(whnd));
    if (!w) {
        fail(ext::kInvalidHandle);
        return false;
    }
    if (!(uflags & swp_nomove))
        w->move(sx, sy);
    // Negative sizes are raised to 0. Position and size are applied before visibility, so a window
    // shown by this call appears in its new place.
    if (!(uflags & swp_nosize))
        w->resize(std::max<int>(cx, 0), std::max<int>(cy, 0));
    if (uflags & swp_showwindow)
        w->show();
    // Comes after the show step, so hiding wins if both flags are set.
    if (uflags & swp_hidewindow)
        w->hide();
    return true;
}

std::int16_t nvo_external_func::of_setwindow(rt::Window* wa_window)
{
    iw_window = wa_window;
    // i_mdi keeps its old value here; ib_mdi tells whether the last call supplied a frame.
    ib_mdi = false;
    return 1;
}

std::int16_t nvo_external_func::of_setwindow(rt::Window* wa_window, rt::Frame* a_mdi)
{
    iw_window = wa_window;
    i_mdi = a_mdi;
    ib_mdi = true;
    return 1;
}

} // namespace base
