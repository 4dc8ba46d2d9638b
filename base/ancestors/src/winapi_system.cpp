// Window attributes, the pointer, the keyboard, and the process's name,
// folder and libraries.
#include "base/winapi.h"

#include "runtime/gbk.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QScreen>
#include <QSysInfo>
#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>

namespace base::win {

namespace {

constexpr std::int32_t kInvalidWindow = 1400, kInvalidIndex = 1413, kFileNotFound = 2, kPathNotFound = 3,
                       kAccessDenied = 5, kGenFailure = 31, kBufferOverflow = 111;

void setError(std::int32_t* error, std::int32_t code)
{
    if (error)
        *error = code;
}

const char* propertyOf(std::int32_t index)
{
    switch (index) {
    case GWL_STYLE: return "base_win_style";
    case GWL_EXSTYLE: return "base_win_exstyle";
    case GWL_ID: return "base_win_id";
    case GWL_USERDATA: return "base_win_userdata";
    default: return nullptr;
    }
}

// The bits of a style that the widget itself tells.
constexpr std::uint32_t kLiveBits = WS_CHILD | WS_VISIBLE | WS_DISABLED;

std::uint32_t liveStyle(const QWidget* w)
{
    std::uint32_t s = 0;
    if (!w->isWindow())
        s |= WS_CHILD;
    if (w->isVisible())
        s |= WS_VISIBLE;
    if (!w->isEnabled())
        s |= WS_DISABLED;
    return s;
}

rt::Window* runtimeWindowOf(const QWidget* w)
{
    for (rt::Window* rw : rt::WindowRegistry::openWindows())
        if (rw->widget() == w || rw->client() == w)
            return rw;
    return nullptr;
}

QString titleOf(const QWidget* w)
{
    if (const rt::Window* rw = runtimeWindowOf(w))
        return rw->title();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w->windowTitle();
}

int qtKeyOf(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= rt::Key::F1 && vk <= rt::Key::F1 + 23)
        return Qt::Key_F1 + (vk - rt::Key::F1);
    if (vk >= rt::Key::Numpad0 && vk <= rt::Key::Numpad0 + 9)
        return Qt::Key_0 + (vk - rt::Key::Numpad0);
    // The keys the runtime names, found through its own mapping.
    static const int candidates[] = {
        Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,
        Qt::Key_Pause, Qt::Key_CapsLock, Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown,
        Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Insert,
        Qt::Key_Delete, Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Comma,
        Qt::Key_Slash, Qt::Key_Semicolon, Qt::Key_Equal};
    for (int k : candidates)
        if (rt::keyCodeFromQt(k) == vk)
            return k;
    return 0;
}

QString keyText(int qtKey, Qt::KeyboardModifiers mods)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QString(QChar(char16_t((mods & Qt::ShiftModifier) ? 'A' : 'a') + char16_t(qtKey - Qt::Key_A)));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return QString(QChar(char16_t('0' + (qtKey - Qt::Key_0))));
    switch (qtKey) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Period: return QStringLiteral(".");
    case Qt::Key_Comma: return QStringLiteral(",");
    case Qt::Key_Minus: return QStringLiteral("-");
    case Qt::Key_Plus: return QStringLiteral("+");
    case Qt::Key_Asterisk: return QStringLiteral("*");
    case Qt::Key_Slash: return QStringLiteral("/");
    case Qt::Key_Semicolon: return QStringLiteral(";");
    case Qt::Key_Equal: return QStringLiteral("=");
    default: return {};
    }
}

// Modifier keys that keybd_event pressed and has not released yet.
Qt::KeyboardModifiers& heldModifiers()
{
    static Qt::KeyboardModifiers m;
    return m;
}

struct Library {
    std::unique_ptr<QLibrary> lib;
    int uses = 0;
};

std::map<std::uint32_t, Library>& libraries()
{
    static std::map<std::uint32_t, Library> l;
    return l;
}

} // namespace

// ---- window attributes --------------------------------------------------------------

std::int32_t GetWindowLong(HWND hwnd, std::int32_t index, std::int32_t* error)
{
    QWidget* w = widgetOf(hwnd);
    if (!w) {
        setError(error, kInvalidWindow);
        return 0;
    }
    if (index == GWL_HWNDPARENT)
        return w->parentWidget() ? handleOf(w->parentWidget()) : 0;
    const char* prop = propertyOf(index);
    if (!prop) {
        setError(error, kInvalidIndex);
        return 0;
    }
    const auto stored = std::uint32_t(w->property(prop).toUInt());
    if (index == GWL_STYLE)
        return std::int32_t((stored & ~kLiveBits) | liveStyle(w));
    return std::int32_t(stored);
}

std::int32_t SetWindowLong(HWND hwnd, std::int32_t index, std::int32_t value, std::int32_t* error)
{
    QWidget* w = widgetOf(hwnd);
    if (!w) {
        setError(error, kInvalidWindow);
        return 0;
    }
    const char* prop = propertyOf(index);
    if (!prop) {
        setError(error, kInvalidIndex);
        return 0;
    }
    const std::int32_t old = GetWindowLong(hwnd, index);
    w->setProperty(prop, QVariant::fromValue(std::uint32_t(value)));
    if (index == GWL_STYLE) {
        const auto style = std::uint32_t(value);
        w->setEnabled(!(style & WS_DISABLED));
        w->setVisible((style & WS_VISIBLE) != 0);
    }
    return old;
}

bool ClientToScreen(HWND hwnd, std::int32_t& x, std::int32_t& y)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    const QPoint p = w->mapToGlobal(QPoint(x, y));
    x = p.x();
    y = p.y();
    return true;
}

HWND WindowFromPoint(std::int32_t x, std::int32_t y)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    QWidget* w = QApplication::widgetAt(QPoint(x, y));
    return w ? handleOf(w) : 0;
}

rt::Window* windowOf(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w ? runtimeWindowOf(w) : nullptr;
}

QString windowClassName(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return {};
    if (const rt::Window* rw = runtimeWindowOf(w))
        return rw->className();
    return QString::fromLatin1(w->metaObject()->className());
}

HWND FindWindowEx(HWND parent, HWND after, const QString& className, const QString& title)
{
    QList<QWidget*> candidates;
    if (parent == 0) {
        for (rt::Window* rw : rt::WindowRegistry::openWindows())
            if (!rw->isSheet() && rw->widget())
                candidates.append(rw->widget());
    } else {
        QWidget* p = widgetOf(parent);
        if (!p)
            return 0;
        for (QObject* o : p->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                candidates.append(c);
    }
    bool passed = after == 0;
    for (QWidget* c : candidates) {
        const HWND h = handleOf(c);
        if (!passed) {
            passed = h == after;
            continue;
        }
        if (!className.isEmpty() && windowClassName(h).compare(className, Qt::CaseInsensitive) != 0)
            continue;
        if (!title.isEmpty() && titleOf(c) != title)
            continue;
        return h;
    }
    return 0;
}

// ---- the pointer and the keyboard ---------------------------------------------------------

bool SetCursorPos(std::int32_t x, std::int32_t y)
{
    if (!QGuiApplication::primaryScreen())
        return false;
    QCursor::setPos(x, y);
    return true;
}

std::int16_t GetKeyState(std::int32_t virtualKey)
{
    return rt::KeyDown(virtualKey) ? std::int16_t(-128) : std::int16_t(0);
}

void keybd_event(std::uint8_t virtualKey, std::uint8_t, std::uint32_t flags, std::uint32_t)
{
    const int qtKey = qtKeyOf(virtualKey);
    if (qtKey == 0 || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const bool up = (flags & KEYEVENTF_KEYUP) != 0;
    Qt::KeyboardModifier mod = Qt::NoModifier;
    if (qtKey == Qt::Key_Shift)
        mod = Qt::ShiftModifier;
    else if (qtKey == Qt::Key_Control)
        mod = Qt::ControlModifier;
    else if (qtKey == Qt::Key_Alt)
        mod = Qt::AltModifier;
    if (mod != Qt::NoModifier)
        heldModifiers().setFlag(mod, !up);
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    const Qt::KeyboardModifiers mods = heldModifiers();
    QKeyEvent e(up ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, mods,
                mods & (Qt::ControlModifier | Qt::AltModifier) ? QString() : keyText(qtKey, mods));
    QCoreApplication::sendEvent(target, &e);
    if (up && mod != Qt::NoModifier) {
        // The keyboard's modifier state follows the key presses: a press
        // that names no key tells it the modifier is up again.
        QKeyEvent tell(QEvent::KeyPress, Qt::Key_unknown, mods, QString());
        QCoreApplication::sendEvent(target, &tell);
    }
}

// ---- the process ------------------------------------------------------------------------------

bool GetComputerName(QString& buffer, std::uint32_t& size, std::int32_t* error)
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty()) {
        setError(error, kGenFailure);
        return false;
    }
    const auto bytes = std::uint32_t(rt::toGbk(name).size());
    if (bytes + 1 > size) {
        size = bytes + 1;
        setError(error, kBufferOverflow);
        return false;
    }
    buffer = name;
    size = bytes;
    return true;
}

std::uint32_t GetCurrentDirectory(std::uint32_t capacity, QString& buffer)
{
    const QString path = QDir::toNativeSeparators(QDir::currentPath());
    const auto bytes = std::uint32_t(rt::toGbk(path).size());
    if (bytes + 1 > capacity)
        return bytes + 1;
    buffer = path;
    return bytes;
}

bool SetCurrentDirectory(const QString& path, std::int32_t* error)
{
    const QString p = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QFileInfo info(p);
    if (path.isEmpty() || !info.exists()) {
        setError(error, info.dir().exists() ? kFileNotFound : kPathNotFound);
        return false;
    }
    if (!info.isDir()) {
        setError(error, kPathNotFound);
        return false;
    }
    if (!QDir::setCurrent(p)) {
        setError(error, kAccessDenied);
        return false;
    }
    return true;
}

std::uint32_t LoadLibrary(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return 0;
    QStringList names{fileName};
    if (fileName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) {
        const QString stem = fileName.left(fileName.size() - 4);
        names << QStringLiteral("lib") + stem.toLower() + QStringLiteral(".so") << stem + QStringLiteral(".so");
    }
    for (const QString& n : names) {
        auto lib = std::make_unique<QLibrary>(n);
        if (!lib->load())
            continue;
        const QString loaded = lib->fileName();
        // One handle per library, however it was named.
        for (auto& [h, l] : libraries())
            if (l.lib->fileName() == loaded) {
                ++l.uses;
                return h;
            }
        static std::uint32_t next = 0x10000000;
        const std::uint32_t h = next;
        next += 0x10000;
        libraries()[h] = Library{std::move(lib), 1};
        return h;
    }
    return 0;
}

bool FreeLibrary(std::uint32_t module)
{
    auto& libs = libraries();
    const auto it = libs.find(module);
    if (it == libs.end())
        return false;
    if (--it->second.uses == 0) {
        it->second.lib->unload();
        libs.erase(it);
    }
    return true;
}

} // namespace base::win
