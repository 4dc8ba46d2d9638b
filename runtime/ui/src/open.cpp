// Opening and closing windows by class name, and the active window.
#include "runtime/ui/registry.h"

#include "internal.h"
#include "runtime/interaction.h"
#include "runtime/ui/control.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/testing.h"
#include "runtime/units.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>
#include <memory>
#include <optional>

namespace rt {

namespace {
struct ClassEntry {
    // Keeps the registered spelling, since the map's key is lower-cased.
    QString name;   // as registered
    WindowRegistry::Factory factory;
};

std::map<QString, ClassEntry>& classes() // key: lower-case class name
{
    static std::map<QString, ClassEntry> map;
    return map;
}

// Windows in the order they were last activated, the latest at the end.
QList<QPointer<Window>>& activationHistory()
{
    static QList<QPointer<Window>> history;
    return history;
}

QPointer<Window>& activePointer()
{
    static QPointer<Window> active;
    return active;
}

// Stricter than isOpen(): a window in the middle of closing does not count.
bool usable(const Window* w) { return IsValid(w) && w->isOpen() && !w->isClosing(); }

// Windows between the start of their opening and their activation: the
// window system may try to activate them while they are being shown, but
// a window is activated only once its open and show events have run.
QList<const Window*>& openingWindows()
{
    static QList<const Window*> opening;
    return opening;
}

QString noFrameText(const QString& className)
{
    return QStringLiteral("无法打开窗口 %1：没有打开的框架窗口。").arg(className);
}

void bringToFront(Window* w)
{
    // A window its script has hidden stays hidden; one that should be visible but is not is shown
    // first.
    if (QWidget* g = w->widget()) {
        if (w->visible() && !g->isVisible())
            g->show();
        g->raise();
    }
    w->SetFocus();
}
} // namespace

// ---- registry ------------------------------------------------------------------

void WindowRegistry::registerClass(const QString& className, Factory factory)
{
    // Registering a name again, in whatever case, replaces the earlier factory.
    classes()[className.toLower()] = {className, std::move(factory)};
}

bool WindowRegistry::isRegistered(const QString& className)
{
    return classes().count(className.toLower()) > 0;
}

QStringList WindowRegistry::classNames()
{
    QStringList out;
    // The order is that of the lower-case keys, not of registration.
    for (const auto& [key, entry] : classes())
        out << entry.name;
    return out;
}

namespace testing {

WindowClasses saveWindowClasses()
{
    // A full copy, so classes registered later do not change the snapshot.
    return {std::make_shared<const std::map<QString, ClassEntry>>(classes())};
}

void restoreWindowClasses(const WindowClasses& saved)
{
    if (const auto* map = static_cast<const std::map<QString, ClassEntry>*>(saved.state.get()))
        classes() = *map;
    else
        classes().clear();
}

} // namespace testing

QString WindowRegistry::titleOf(const QString& className)
{
    // An open window answers with its current title, which its scripts may have changed.
    if (Window* open = findOpen(className))
        return open->title();
    const auto entry = classes().find(className.toLower());
    if (entry == classes().end() || !entry->second.factory)
        return QString();
    // Made and let go unopened: no event of it runs.
    std::unique_ptr<Window> made(entry->second.factory());
    if (!made)
        return QString();
    const QString title = made->title();
    return title == QLatin1String("Untitled") ? QString() : title;   // the default of a window without one
}

QList<Window*> WindowRegistry::openWindows()
{
    // Windows that are closing are still listed here, unlike in findOpen().
    QList<Window*> out;
    for (const auto& w : detail::WindowRuntime::openList())
        if (IsValid(w.data()) && w->isOpen())
            out << w.data();
    return out;
}

Window* WindowRegistry::findOpen(const QString& className)
{
    const auto& all = detail::WindowRuntime::openList();
    // The latest opened wins. A window that is closing is passed over, so its class can be opened
    // afresh meanwhile.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (usable(it->data()) && (*it)->className().compare(className, Qt::CaseInsensitive) == 0)
            return it->data();
    return nullptr;
}

Window* WindowRegistry::activeWindow()
{
    Window* found = nullptr;
    const auto& history = activationHistory();
    for (auto it = history.rbegin(); it != history.rend() && !found; ++it)
        if (usable(it->data()))
            found = it->data();
    // Windows that were never activated are not in the history, so the latest one opened serves
    // instead.
    if (!found) {
        const auto& all = detail::WindowRuntime::openList();
        for (auto it = all.rbegin(); it != all.rend() && !found; ++it)
            if (usable(it->data()))
                found = it->data();
    }
    // An active frame stands for its active sheet, if it has one.
    if (auto* f = qobject_cast<Frame*>(found))
        if (Window* s = f->GetActiveSheet())
            return s;
    return found;
}

QString windowNotAvailableText(const QString& className)
{
    return QStringLiteral("无法打开窗口 %1：该窗口不可用。").arg(className);
}

// ---- the runtime's bookkeeping ------------------------------------------------

namespace detail {

QList<QPointer<Window>>& WindowRuntime::openList()
{
    static QList<QPointer<Window>> list;
    return list;
}

QWidget* activeWidget()
{
    // The top-level widget is returned, which for a sheet is the one that contains it.
    if (Window* w = WindowRegistry::activeWindow())
        if (QWidget* g = w->widget())
            return g->window();
    return QApplication::activeWindow();
}

namespace {

// The window that asks: the one active last, a window asking whether it
// may close included.
Window* askingWindow()
{
    const auto& history = activationHistory();
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (Window* w = it->data(); IsValid(w) && w->isOpen()) {
            if (auto* f = qobject_cast<Frame*>(w))
                if (Window* s = f->GetActiveSheet())
                    return s;
            return w;
        }
    return WindowRegistry::activeWindow();
}

} // namespace

// Notes the asking window, the focused field and the active top-level before a box takes the keys;
// the destructor gives them back in that order of preference.
KeysBack::KeysBack()
    : m_window(askingWindow()), m_keys(QApplication::focusWidget()), m_top(QApplication::activeWindow())
{
}

KeysBack::~KeysBack()
{
    // A window asking whether it may close (its closequery) is still the
    // one the keys go back to: the answer may keep it open.
    QWidget* surface = IsValid(m_window.data()) && m_window->isOpen() ? m_window->widget() : nullptr;
    const bool shown = surface && m_window->visible() && surface->isVisible();
    // The window comes first and the exact field last, so that the field decides where the keys
    // end up.
    if (shown)
        m_window->SetFocus();
    else if (m_top && m_top->isVisible())
        m_top->activateWindow();
    // The keys where they were, when that is still a field of the window.
    if (!m_keys || !m_keys->isVisible() || !m_keys->isEnabled() || m_keys->focusPolicy() == Qt::NoFocus)
        return;
    // The field must lie inside the window that was just brought back; otherwise setting it would
    // pull the keys away to another window.
    if (shown ? m_keys == surface || surface->isAncestorOf(m_keys) : m_top && m_keys->window() == m_top)
        m_keys->setFocus(Qt::OtherFocusReason);
}

void WindowRuntime::setActive(Window* w)
{
    // A window still being opened is refused here; open() activates it itself once its scripts
    // have run.
    if (!usable(w) || openingWindows().contains(w))
        return;
    // The frame hears of its sheet even when that sheet is already the active window and the
    // method returns early below.
    if (w->isSheet())
        if (auto* f = qobject_cast<Frame*>(w->ParentWindow()))
            f->setActiveSheet(w);
    auto& history = activationHistory();
    // Removing before appending keeps each window in the history once, at its latest place.
    history.removeAll(w);
    history.removeAll(nullptr);
    history << w;
    QPointer<Window>& active = activePointer();
    if (active == w)
        return;
    QPointer<Window> previous = active;
    // Switched before the events run, so a deactivate script already sees the new window as the
    // active one.
    active = w;
    QPointer<Window> guard(w);
    if (usable(previous.data())) {
        previous->m_active = false;
        previous->TriggerEvent(QStringLiteral("deactivate"));
    }
    // The deactivate script may have closed the new window or activated another. If A's script
    // activates C while B is becoming active, the pointer is C on return and B gets no activate
    // event.
    if (usable(guard.data()) && activePointer() == guard) {
        guard->m_active = true;
        guard->TriggerEvent(QStringLiteral("activate"));
    }
}

// Looks up the class, reuses an open window or builds a new one, places it, runs its opening
// events and, for a response window, waits until it has closed. Returns 1 on success and -1 when
// the class, the window or the frame is not to be had.
int WindowRuntime::open(const QString& className, const Parm* parm, Window* parent, Frame* frame, bool sheet,
                        ArrangeOpen arrange, Window** opened)
{
    // Cleared first, so each failure below leaves the caller with null.
    if (opened)
        *opened = nullptr;
    auto entry = classes().find(className.toLower());
    if (entry == classes().end() || !entry->second.factory) {
        MessageBox(QStringLiteral("错误"), windowNotAvailableText(className), Icon::StopSign);
        return -1;
    }
    const QString registered = entry->second.name;

    // A window of that class that is open already comes to the front.
    if (Window* existing = WindowRegistry::findOpen(registered); existing && !existing->isResponse()) {
        // The window's open event does not run again, but the message still gets the new
        // parameter, or is emptied.
        if (parm)
            parm->applyTo(message());
        else
            message().clearParms();
        bringToFront(existing);
        if (opened)
            *opened = existing;
        return 1;
    }

    Window* w = entry->second.factory();
    if (!w) {
        MessageBox(QStringLiteral("错误"), windowNotAvailableText(className), Icon::StopSign);
        return -1;
    }
    // findOpen() compares this name, so the window must carry the registered one.
    w->setClassName(registered);
    // A response window or a frame opens as an ordinary window even when a sheet was asked for.
    const bool asSheet = sheet && !w->isResponse() && !w->isFrame();
    if (asSheet) {
        if (!frame)
            frame = currentFrame();
        if (!usable(frame)) {
            // No event has run on the window yet, so it is deleted directly and gets no destructor
            // event.
            delete w;
            MessageBox(QStringLiteral("错误"), noFrameText(className), Icon::StopSign);
            return -1;
        }
    }

    // The window it belongs to.
    Window* owner = nullptr;
    const WindowType type = w->windowType();
    if (asSheet)
        owner = frame;
    else if (type == WindowType::Child || type == WindowType::Popup || type == WindowType::Response)
        owner = usable(parent) ? parent : WindowRegistry::activeWindow();
    else if (usable(parent))
        owner = parent;
    w->m_parentWindow = owner;
    w->m_sheet = asSheet;

    // This must come before the lines below that use m_surface.
    w->client(); // creates the surface
    if (asSheet) {
        frame->addSheet(w);
    } else if (owner && type == WindowType::Child) {
        // A child window lives inside its owner's client area, while popups and response windows
        // belong to the owner's top-level widget.
        w->m_surface->setParent(owner->client());
    } else if (owner && (type == WindowType::Popup || type == WindowType::Response)) {
        if (QWidget* top = owner->widget() ? owner->widget()->window() : nullptr)
            w->m_surface->setParent(top);
    }
    // Setting a parent resets a widget's window flags in Qt, so the flags are applied after the
    // parent is known.
    w->applyFlags();
    if (type == WindowType::Response)
        w->m_surface->setWindowModality(Qt::ApplicationModal);
    if (asSheet && arrange == ArrangeOpen::Cascaded) {
        // Three sheets give an offset of 72 pixels and nine give 216; at ten the offset starts
        // again at 0.
        const int n = int(frame->sheets().size());
        const int step = 24; // pixels between cascaded sheets
        w->m_x = pixelsToUnits(step * (n % 10), Axis::X);
        w->m_y = pixelsToUnits(step * (n % 10), Axis::Y);
    }
    w->applyGeometry();

    // Each script run from here on may close or delete the window, so the guard is checked before
    // each further step.
    QPointer<Window> guard(w);
    bool closed = false;
    std::optional<Parm> returned;
    // The signal comes before the window is destroyed, so its return value can still be copied out
    // here.
    const QMetaObject::Connection onClosed = QObject::connect(w, &Window::windowClosed, [&closed, &returned, w] {
        closed = true;
        if (w->m_hasReturn)
            returned = std::any_cast<Parm>(w->m_returnParm);
    });
    // The slot refers to local variables, so it must be disconnected on leaving this function,
    // also when a script throws.
    struct Disconnect {
        QMetaObject::Connection c;
        ~Disconnect() { QObject::disconnect(c); }
    } disconnectLater{onClosed};

    openList().removeAll(nullptr);
    // Listed and marked open before the open event, so that scripts can already find the window.
    openList() << w;
    openingWindows() << w;
    // Takes the window off the list if an exception ends the opening early; on the normal path
    // this happens sooner, below.
    struct EndOpening {
        const Window* w;
        ~EndOpening() { openingWindows().removeAll(w); }
    } endOpening{w};
    w->m_open = true;
    if (w->center())
        w->centerInParent();

    prepareControls(w);
    // Filled directly before the open event, whose script reads its parameter from the message.
    if (parm)
        parm->applyTo(message());
    else
        message().clearParms();
    if (usable(guard.data()))
        w->TriggerEvent(QStringLiteral("open"));

    if (usable(guard.data())) {
        // Read only after the open event, so a script may still hide the window before it is first
        // shown.
        if (w->m_visible) {
            if (asSheet)
                w->m_sub->show();
            else
                w->m_surface->show();
        }
        // A layered sheet is maximised whatever state it asked for.
        if (asSheet && arrange == ArrangeOpen::Layered)
            w->m_state = WindowState::Maximized;
        if (w->m_state != WindowState::Normal)
            w->setWindowState(w->m_state);
    }
    if (usable(guard.data()) && w->m_visible)
        w->TriggerEvent(QStringLiteral("show"), Args{1L, 0L});
    // Must come before the focus is set, because setActive() refuses windows on this list.
    openingWindows().removeAll(w);
    if (usable(guard.data())) {
        // A hidden window cannot take the keys, so it is made active directly.
        if (w->m_visible)
            w->SetFocus();
        else
            setActive(w);
    }
    if (usable(guard.data()))
        w->noteClientSize();

    if (type == WindowType::Response) {
        // Without a person, a queued callback plays the user and gets the open window to work on.
        if (!interactive()) {
            auto& t = testingState();
            t.responses.push_back({registered, w->title(), false, false});
            // An index is kept because the callback may open further response windows, which add
            // to the same list.
            const std::size_t index = t.responses.size() - 1;
            if (!closed && usable(guard.data()) && !t.responseCallbacks.empty()) {
                auto callback = std::move(t.responseCallbacks.front());
                t.responseCallbacks.pop_front();
                t.responses[index].answered = true;
                if (callback)
                    callback(*w);
            }
            // Still open after the callback, or without one: recorded as cancelled and closed by
            // force, so that a closequery script cannot keep it open.
            if (!closed && usable(guard.data())) {
                if (index < t.responses.size())
                    t.responses[index].cancelled = true;
                close(w, true);
            }
        } else if (!closed && usable(guard.data())) {
            // The caller waits here until the window closes. The second connection ends the wait
            // if the object is deleted without having been closed.
            QEventLoop loop;
            QObject::connect(w, &Window::windowClosed, &loop, &QEventLoop::quit);
            QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
            LoopLevel level;
            w->m_modal = true;
            loop.exec(QEventLoop::DialogExec);
            // The object may already be deleted when the loop returns.
            if (guard)
                w->m_modal = false;
        }
        // What the window closed with is the opener's answer.
        if (returned)
            returned->applyTo(message());
        else
            message().clearParms();
    }

    // Null when the window object was deleted while its scripts ran; the result is still 1.
    if (opened)
        *opened = guard.data();
    return 1;
}

int WindowRuntime::close(Window* w, bool force, const Parm* ret)
{
    // A close script that closes its own window again gets -1 here instead of starting a second
    // round.
    if (!IsValid(w) || !w->isOpen() || w->m_closing)
        return -1;
    QPointer<Window> guard(w);
    w->m_closing = true;

    // A frame asks first whether to close at all: a "no" leaves its sheets
    // as they are.
    const bool asksFirst = qobject_cast<Frame*>(w) != nullptr;
    // A result of 1 from closequery refuses. The closing flag is then taken back, so that the
    // window can be used and closed later; force skips the question.
    if (asksFirst && !force && w->TriggerEvent(QStringLiteral("closequery")) == 1) {
        if (guard)
            w->m_closing = false;
        return -1;
    }
    // A script deleted the window meanwhile, which counts as closed.
    if (!guard)
        return 1;

    // The windows opened in this one (a frame's sheets) close first, the
    // latest first; one that refuses keeps this one open too.
    QList<QPointer<Window>> dependants;
    // Collected in a list of its own, because each close changes openList(). With sheets A and
    // then B open, the order here is B, A.
    for (const auto& p : openList())
        if (p && p != w && p->isOpen() && p->ParentWindow() == w)
            dependants.prepend(p);
    for (const auto& d : dependants) {
        if (d && d->isOpen() && !d->isClosing())
            close(d.data(), force);
        if (!guard)
            return 1;
        // Still open means it refused or was already in the middle of closing. Windows closed
        // before it stay closed: if B closed and A refuses, the frame stays with A alone.
        if (d && d->isOpen()) {
            w->m_closing = false;
            return -1;
        }
    }

    // Windows other than frames are asked only after their dependants have gone.
    if (!asksFirst && !force && w->TriggerEvent(QStringLiteral("closequery")) == 1) {
        if (guard)
            w->m_closing = false;
        return -1;
    }
    if (!guard)
        return 1;
    // Stored after the questions, so a refused close leaves no answer behind, and before the close
    // event, whose script can read it in the message or replace it through SetCloseReturn().
    if (ret) {
        w->m_hasReturn = true;
        w->m_returnParm = *ret;
        ret->applyTo(message());
    }
    w->TriggerEvent(QStringLiteral("close"));
    if (!guard)
        return 1;

    // The window leaves the lists before the signal below, so receivers no longer find it among
    // the open ones.
    w->m_closed = true;
    w->m_closing = false;
    openList().removeAll(w);
    openList().removeAll(nullptr);
    QPointer<Frame> frame = w->m_sheet ? qobject_cast<Frame*>(w->ParentWindow()) : nullptr;
    // Read before the sheet is removed and hidden, since its state could no longer be told
    // afterwards.
    const bool wasMaximisedSheet = frame && w->m_sub && w->m_sub->isVisible() && w->m_sub->isMaximized();
    if (frame)
        frame->removeSheet(w);
    if (w->m_sub)
        w->m_sub->hide();
    else if (w->m_surface)
        w->m_surface->hide();
    const bool wasActive = activePointer() == w;
    activationHistory().removeAll(w);
    // With the pointer empty, the next setActive() finds no previous window and sends no
    // deactivate event to the one that is going.
    if (wasActive)
        activePointer() = nullptr;
    // Must come before Destroy(): open() copies the return value and ends its waiting loop on this
    // signal.
    emit w->windowClosed();
    Destroy(w);
    // The keyboard goes back to the window now in front (the opener of a
    // response window, the next sheet), to the field that had it there:
    // the window system may give it to no window at all.
    if (wasActive)
        if (Window* next = WindowRegistry::activeWindow()) {
            if (next->visible() && next->widget() && next->widget()->isVisible())
                next->SetFocus();
            else
                setActive(next);
        }
    // The next sheet takes over the maximised state, provided the frame was not closed by a script
    // in between.
    if (wasMaximisedSheet && usable(frame.data()))
        frame->keepSheetMaximised();
    // Windows are hidden, not closed, at the window system: the program
    // ends here when its last window has gone and it was told to.
    openList().removeAll(nullptr);
    if (interactive() && openList().isEmpty() && QGuiApplication::quitOnLastWindowClosed())
        QCoreApplication::exit(0);
    return 1;
}

int WindowRuntime::setCloseReturn(Window* w, const Parm& value)
{
    // Works also while the window is closing, so a close script can still set the answer; once the
    // window has closed it gives -1.
    if (!IsValid(w) || !w->m_open || w->m_closed)
        return -1;
    w->m_hasReturn = true;
    // Replaces an earlier answer, and is itself replaced by the value of a later
    // CloseWithReturn().
    w->m_returnParm = value;
    value.applyTo(message());
    return 1;
}

} // namespace detail

// ---- the functions scripts call -------------------------------------------------

int Open(const QString& className, Window* parent, Window** opened)
{
    // Without a parameter the message is emptied, so the open script does not see that of an
    // earlier call.
    return detail::WindowRuntime::open(className, nullptr, parent, nullptr, false, ArrangeOpen::Original, opened);
}

int OpenWithParm(const QString& className, const Parm& parm, Window* parent, Window** opened)
{
    return detail::WindowRuntime::open(className, &parm, parent, nullptr, false, ArrangeOpen::Original, opened);
}

int OpenSheet(const QString& className, Frame* frame, int position, ArrangeOpen arrange, Window** opened)
{
    // A null frame means the current one; if there is none that can be used, the call reports an
    // error and returns -1.
    return detail::WindowRuntime::open(className, nullptr, nullptr, frame, true, arrange, opened);
}

int OpenSheetWithParm(const QString& className, const Parm& parm, Frame* frame, int position, ArrangeOpen arrange,
                      Window** opened)
{
    return detail::WindowRuntime::open(className, &parm, nullptr, frame, true, arrange, opened);
}

int Close(Window* window) { return detail::WindowRuntime::close(window, false); }

int CloseWithReturn(Window* window, const Parm& value)
{
    // If the window refuses to close, the value is not stored and the result is -1.
    return detail::WindowRuntime::close(window, false, &value);
}

int SetCloseReturn(Window* window, const Parm& value)
{
    return detail::WindowRuntime::setCloseReturn(window, value);
}

} // namespace rt
