#include "runtime/ui/keys.h"

#include "runtime/ui/controls.h"
#include "runtime/ui/registry.h"
#include "surface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <QPointer>

#include <map>

namespace rt {

int keyCodeFromQt(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return Key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Control;
    case Qt::Key_Alt: return Key::Alt;
    case Qt::Key_Pause: return Key::Pause;
    case Qt::Key_CapsLock: return Key::CapsLock;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Asterisk: return Key::Multiply;
    case Qt::Key_Plus: return Key::Add;
    case Qt::Key_Minus: return Key::Subtract;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return Key::Divide;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

int keyFlagsFromQt(int m)
{
    int f = 0;
    if (m & Qt::ShiftModifier)
        f |= KeyFlagShift;
    if (m & Qt::ControlModifier)
        f |= KeyFlagCtrl;
    return f;
}

namespace {
// Keys held down, each with the widget that took its press. A key whose
// widget has gone counts as released: when a key closes the window that
// took it, its release may reach no window at all (the window system had
// no window to give it to), and the key would otherwise stay down.
std::map<int, QPointer<QObject>>& held()
{
    static std::map<int, QPointer<QObject>> keys;
    return keys;
}

// A placeholder owner for keys set down by hand: it never goes away.
QObject* handOwner()
{
    static QObject owner;
    return &owner;
}

// The letter of an Alt+letter key (no Ctrl), or a null QChar.
QChar accessLetter(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)) || k->key() < Qt::Key_A ||
        k->key() > Qt::Key_Z)
        return QChar();
    return QChar(char16_t(u'A' + (k->key() - Qt::Key_A)));
}

// The window whose letters a key reaches: the innermost window drawn around
// the focused widget, else the active window.
Window* keyboardWindow()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* link = dynamic_cast<detail::SurfaceLink*>(w))
            if (Window* win = link->linkedWindow())
                return win->isOpen() ? win : nullptr;
    Window* active = WindowRegistry::activeWindow();
    return active && active->isOpen() ? active : nullptr;
}

// Whether a dialog or a list stands over the window (a message box, an
// open drop-down list): the keys typed there are its own, its letters
// included ("否(N)" of a box over a form with 新增(&N)).
bool standsOver(const Window* w)
{
    QWidget* own = w ? w->widget() : nullptr;
    if (!own)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != own->window())
        return true;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != own->window();
}

// The key of a window command that a key press is (Ctrl+S, Insert), in the
// window whose keys it reaches; that window, or null. A key typed in a
// dialog or a list that stands over the window (a message box, an open
// drop-down list) is not the window's.
Window* commandKeyWindow(const QKeyEvent* k, QKeyCombination& keys)
{
    if (k->key() == 0 || k->key() == Qt::Key_unknown || k->key() == Qt::Key_Control || k->key() == Qt::Key_Shift ||
        k->key() == Qt::Key_Alt || k->key() == Qt::Key_Meta)
        return nullptr;
    keys = QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
    Window* w = keyboardWindow();
    if (!w || !w->hasCommandKey(keys) || standsOver(w))
        return nullptr;
    return w;
}

// The letter after the single "&" of a caption ("保存(&U)": U), or a null QChar.
QChar mnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return QChar();
}

// The shown button of the window whose caption carries the letter.
CommandButton* buttonOfLetter(Window* w, QChar letter)
{
    for (CommandButton* b : w->findChildren<CommandButton*>())
        if (!b->isDestroyed() && b->button() && b->button()->isVisible() && mnemonicOf(b->text()) == letter)
            return b;
    return nullptr;
}

class KeyTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o->isWidgetType()) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A window's own Alt+letter wins over the frame menu's: the key is
            // claimed before it becomes a shortcut, then runs the window's action.
            if (const QChar letter = accessLetter(k); !letter.isNull()) {
                Window* w = keyboardWindow();
                if (standsOver(w))
                    w = nullptr;
                CommandButton* b = w && !w->hasAccessKey(letter) ? buttonOfLetter(w, letter) : nullptr;
                if (w && (b || w->hasAccessKey(letter))) {
                    k->accept();
                    if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
                        if (!b)
                            w->runAccessKey(letter);
                        else if (b->button()->isEnabled())
                            b->button()->click();
                    }
                    return true;
                }
            }
            // A window command's key likewise, before the cell being typed in.
            QKeyCombination keys;
            if (Window* w = commandKeyWindow(k, keys)) {
                k->accept();
                if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
                    w->runCommandKey(keys);
                return true;
            }
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Each key event passes the window and every widget up the
            // chain; the first widget that sees a press is its owner.
            if (o->isWidgetType()) {
                const int code = keyCodeFromQt(k->key());
                if (code) {
                    if (e->type() == QEvent::KeyPress) {
                        auto it = held().find(code);
                        if (e != m_lastPress || it == held().end() || !it->second)
                            held()[code] = o;
                        m_lastPress = e;
                    } else if (!k->isAutoRepeat()) {
                        held().erase(code);
                    }
                }
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            held().clear();
            break;
        case QEvent::WindowBlocked:
            // A dialog now stands over the window (the close question that
            // Esc raised): the releases of the keys pressed in it go to the
            // dialog or nowhere, so they count as released, or the next key
            // would find Esc still down.
            if (auto* blocked = qobject_cast<QWidget*>(o))
                for (auto it = held().begin(); it != held().end();) {
                    auto* owner = qobject_cast<QWidget*>(it->second.data());
                    if (owner && (owner == blocked || blocked->isAncestorOf(owner)))
                        it = held().erase(it);
                    else
                        ++it;
                }
            break;
        default:
            break;
        }
        return false;
    }

private:
    const QEvent* m_lastPress = nullptr;
};
} // namespace

namespace detail {
void ensureKeyTracker()
{
    static KeyTracker* tracker = nullptr;
    if (tracker || !QCoreApplication::instance())
        return;
    tracker = new KeyTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
}

void setKeyHeld(int code, bool on)
{
    if (on)
        held()[code] = handOwner();
    else
        held().erase(code);
}
} // namespace detail

bool KeyDown(int code)
{
    if (auto it = held().find(code); it != held().end()) {
        if (it->second)
            return true;
        held().erase(it); // its widget went before the release came
    }
    if (code == Key::Shift || code == Key::Control || code == Key::Alt) {
        if (!qGuiApp)
            return false;
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        return (code == Key::Shift && (m & Qt::ShiftModifier)) ||
               (code == Key::Control && (m & Qt::ControlModifier)) ||
               (code == Key::Alt && (m & Qt::AltModifier));
    }
    return false;
}

} // namespace rt
