/*
 * Keeps a window's settings, stored in units, in step with the Qt widgets that show them. The
 * surface is built on first demand by client(); until then setters only store their value, and
 * building copies the stored title, place, size, colour and icon onto it. Position and size go
 * through geometryWidget(), which picks the sub-window when there is one and the surface
 * otherwise. Changes of size or state end in noteClientSize(), which tells the scripts only about
 * an open window whose size differs from the last one reported. Input from the window system comes
 * in through the functions at the end, which turn it into script events or a new active window.
 */
#include "runtime/ui/window.h"

#include "internal.h"
#include "runtime/ui/color.h"
#include "runtime/ui/control.h"
#include "runtime/ui/environment.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/picture.h"
#include "runtime/units.h"
#include "surface.h"

#include <QApplication>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QIcon>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rt {

namespace {
int px(int units, Axis a) { return unitsToPixels(units, a); }
int un(int pixels, Axis a) { return pixelsToUnits(pixels, a); }
// The unit value we were given, while the widget still shows it; what the
// widget shows once the user (or the window system) has changed it.
int unitsOf(int given, int pixels, Axis a) { return px(given, a) == pixels ? given : un(pixels, a); }
} // namespace

Window::Window(const QString& className) : PowerObject(className)
{
    detail::ensureKeyTracker();
}

Window::~Window()
{
    // The widgets outlive this object by a moment: they must not call back
    // into a window that is half destroyed, and the focus must leave them
    // before they go (Qt would otherwise activate through a dead widget).
    if (m_surface) {
        // The surface is held as a plain widget, so the link back to this object has to be looked
        // for; a surface without one is passed over.
        if (auto* link = dynamic_cast<detail::SurfaceLink*>(m_surface.data()))
            link->detachOwner();
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == m_surface || m_surface->isAncestorOf(focus)))
            focus->clearFocus();
        m_surface->hide();
    }
    // Deleting the sub-window takes the surface inside it along as its child. The surface is
    // deleted directly only when there is no sub-window, which avoids deleting it twice.
    if (m_sub)
        delete m_sub.data();
    else if (m_surface)
        delete m_surface.data();
}

QWidget* Window::createSurface() { return new detail::DialogSurface(this); }

// Returns the widget that controls are placed on, building the surface at the first call even
// though the method is const. For a frame that is the central widget of its main window, so that
// controls do not land on the menu bar's area.
QWidget* Window::client() const
{
    if (!m_surface) {
        auto* self = const_cast<Window*>(this);
        m_surface = self->createSurface();
        m_surface->setWindowTitle(m_title);
        m_surface->resize(px(m_w, Axis::X), px(m_h, Axis::Y));
        m_surface->move(px(m_x, Axis::X), px(m_y, Axis::Y));
        const QColor c = colorFromLong(m_backColor);
        // An invalid colour leaves the palette the widget got from Qt.
        if (c.isValid()) {
            QPalette pal = m_surface->palette();
            pal.setColor(QPalette::Window, c);
            m_surface->setPalette(pal);
            m_surface->setAutoFillBackground(true);
        }
        // Comes after m_surface is set, because applyIcon() writes only to widgets that already
        // exist.
        self->applyIcon();
    }
    if (isFrame()) {
        if (auto* mw = qobject_cast<QMainWindow*>(m_surface.data()))
            return mw->centralWidget();
    }
    return m_surface.data();
}

// The outermost widget: the sub-window if there is one, else the surface. client() is called only
// to have the surface built; its result is not used, since for a frame it is the inner central
// widget.
QWidget* Window::widget() const
{
    if (m_sub)
        return m_sub.data();
    client();
    return m_surface.data();
}

// Like widget(), but never builds anything. It returns null before the surface exists, and the
// callers then work with the stored units alone.
QWidget* Window::geometryWidget() const
{
    if (m_sub)
        return m_sub.data();
    return m_surface.data();
}

// ---- settings ---------------------------------------------------------------

void Window::setWindowType(WindowType t)
{
    // Before opening, the type and the boxes below are only remembered. On an open window a change
    // is turned into Qt flags at once.
    m_type = t;
    if (m_open)
        applyFlags();
}
void Window::setTitleBar(bool on) { m_titleBar = on; if (m_open) applyFlags(); }
void Window::setControlMenu(bool on) { m_controlMenu = on; if (m_open) applyFlags(); }
void Window::setMinBox(bool on) { m_minBox = on; if (m_open) applyFlags(); }
void Window::setMaxBox(bool on) { m_maxBox = on; if (m_open) applyFlags(); }
void Window::setResizable(bool on) { m_resizable = on; if (m_open) applyFlags(); }

void Window::setBackColor(long color)
{
    m_backColor = color;
    if (!m_surface)
        return;
    const QColor c = colorFromLong(color);
    QPalette pal = m_surface->palette();
    // Here an invalid colour has to be replaced by the application's default, unlike at building
    // time: the widget may still carry a colour set earlier.
    pal.setColor(QPalette::Window, c.isValid() ? c : QPalette().color(QPalette::Window));
    m_surface->setPalette(pal);
    m_surface->setAutoFillBackground(true);
}

// Translates the stored settings into Qt window flags for three cases: a sheet, whose flags go on
// its sub-window, a child, which is a plain widget inside its parent, and a window of its own.
void Window::applyFlags()
{
    if (!m_surface)
        return;
    if (m_sheet) {
        // A sheet's frame in the client area offers the buttons the window
        // has; one that is not resizable has no border to drag.
        if (!m_sub)
            return;
        Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_minBox)
            f |= Qt::WindowMinimizeButtonHint;
        if (m_maxBox)
            f |= Qt::WindowMaximizeButtonHint;
        if (!m_resizable)
            f |= Qt::MSWindowsFixedSizeDialogHint;
        // Setting window flags hides a widget, so unchanged flags are left alone and a sub-window
        // that was visible is shown again.
        if (m_sub->windowFlags() != f) {
            const bool wasVisible = m_sub->isVisible();
            m_sub->setWindowFlags(f);
            if (wasVisible)
                m_sub->show();
        }
        return;
    }
    if (m_type == WindowType::Child) {
        m_surface->setWindowFlags(Qt::Widget);
        return;
    }
    Qt::WindowFlags f = m_type == WindowType::Response ? Qt::Dialog : Qt::Window;
    // Turns off Qt's default decorations, so that just the title bar, menu and boxes added below
    // are asked for. A response window gets no minimize or maximize box, whatever its settings
    // say.
    f |= Qt::CustomizeWindowHint;
    if (m_titleBar)
        f |= Qt::WindowTitleHint;
    else
        f |= Qt::FramelessWindowHint;
    if (m_controlMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_minBox && m_type != WindowType::Response)
        f |= Qt::WindowMinimizeButtonHint;
    if (m_maxBox && m_type != WindowType::Response)
        f |= Qt::WindowMaximizeButtonHint;
    // setWindowFlags() hides the window and may lose its place, so visibility and geometry are
    // read before it and put back after.
    const bool wasVisible = m_surface->isVisible();
    const QRect g = m_surface->geometry();
    m_surface->setWindowFlags(f);
    m_surface->setGeometry(g);
    if (wasVisible)
        m_surface->show();
}

// ---- geometry ---------------------------------------------------------------

int Window::x() const
{
    // While the widget still stands on the pixel m_x converts to, m_x itself is returned. A script
    // therefore reads back exactly what it gave to Move(), without the rounding of a trip through
    // pixels.
    const QWidget* g = geometryWidget();
    return g ? unitsOf(m_x, g->x(), Axis::X) : m_x;
}
int Window::y() const
{
    const QWidget* g = geometryWidget();
    return g ? unitsOf(m_y, g->y(), Axis::Y) : m_y;
}
int Window::width() const
{
    const QWidget* g = geometryWidget();
    return g ? unitsOf(m_w, g->width(), Axis::X) : m_w;
}
int Window::height() const
{
    const QWidget* g = geometryWidget();
    return g ? unitsOf(m_h, g->height(), Axis::Y) : m_h;
}

// The width available for controls. For a sheet it is that of the surface, without the
// sub-window's borders; for a frame it is its client area; for other windows it is the same as
// width(). WorkSpaceHeight() follows the same order.
int Window::WorkSpaceWidth() const
{
    if (m_sub && m_surface)
        return un(m_surface->width(), Axis::X);
    if (auto* f = qobject_cast<const Frame*>(this))
        return f->clientWidth();
    return width();
}
int Window::WorkSpaceHeight() const
{
    if (m_sub && m_surface)
        return un(m_surface->height(), Axis::Y);
    if (auto* f = qobject_cast<const Frame*>(this))
        return f->clientHeight();
    return height();
}

int Window::Move(int x, int y)
{
    // Stored even if there is no widget yet: client() uses these values when it builds one.
    m_x = x;
    m_y = y;
    if (QWidget* g = geometryWidget())
        g->move(px(x, Axis::X), px(y, Axis::Y));
    return 1;
}

int Window::Resize(int w, int h)
{
    m_w = w;
    m_h = h;
    if (QWidget* g = geometryWidget()) {
        g->resize(px(w, Axis::X), px(h, Axis::Y));
        // The sub-window sizes its inner surface through its layout, which would otherwise run
        // later. Activating it now lets noteClientSize() below read the new surface size, not the
        // old one.
        if (m_sub && m_sub->layout())
            m_sub->layout()->activate();
    }
    noteClientSize();
    return 1;
}

// Puts the stored position and size on the widget in one step. It does nothing before the surface
// exists, and does not itself call noteClientSize().
void Window::applyGeometry()
{
    QWidget* g = geometryWidget();
    if (!g)
        return;
    g->setGeometry(px(m_x, Axis::X), px(m_y, Axis::Y), px(m_w, Axis::X), px(m_h, Axis::Y));
    if (m_sub && m_sub->layout())
        m_sub->layout()->activate();
}

void Window::setWindowState(WindowState s)
{
    // A state set before opening is only remembered; no widget is touched and no event raised
    // until m_open is set.
    m_state = s;
    QWidget* g = geometryWidget();
    if (!g || !m_open) {
        return;
    }
    const Qt::WindowStates qs = s == WindowState::Maximized   ? Qt::WindowMaximized
                                : s == WindowState::Minimized ? Qt::WindowMinimized
                                                              : Qt::WindowNoState;
    if (m_sub) {
        // The show calls would make a hidden sub-window appear, so a hidden one gets its state
        // without being shown. If it is to be maximized it is also given the area's full viewport
        // by hand, so that its size is right before it is seen.
        if (m_sub->isVisible()) {
            if (s == WindowState::Maximized) m_sub->showMaximized();
            else if (s == WindowState::Minimized) m_sub->showMinimized();
            else m_sub->showNormal();
        } else {
            m_sub->setWindowState(qs);
            if (s == WindowState::Maximized && m_sub->mdiArea())
                m_sub->setGeometry(m_sub->mdiArea()->viewport()->rect());
        }
        if (m_sub->layout())
            m_sub->layout()->activate();
    } else if (g->isWindow()) {
        g->setWindowState(qs);
        if (g->isVisible() && s != WindowState::Minimized)
            g->show();
        // The window system may maximise later; the scripts see the new
        // size now.
        if (s == WindowState::Maximized) {
            // The frame (title bar and borders of the window manager) must
            // fit the available area too: the client area is that area less
            // the frame's margins. A shown window whose frame is not known
            // yet is left to the window manager, which maximises it itself.
            QRect r = detail::availableScreenRect();
            const QRect frame = g->frameGeometry();
            const QRect client = g->geometry();
            // All four margins are differences between matching edges. With an available area of
            // 1920 x 1040 and margins of 4 left, 30 top, 4 right and 4 bottom, the client area
            // becomes 1912 x 1006.
            const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                                   frame.right() - client.right(), frame.bottom() - client.bottom());
            const QScreen* screen = QGuiApplication::primaryScreen();
            // Tells whether a window manager can be expected to do the maximizing: the window is
            // shown, the screen size in use is the real one, and the platform is neither of the
            // two that draw on no display.
            const bool managed = g->isVisible() && screen && detail::screenRect() == screen->geometry()
                                 && QGuiApplication::platformName() != QLatin1String("offscreen")
                                 && QGuiApplication::platformName() != QLatin1String("minimal");
            // The empty rectangle makes the check below skip setGeometry(), which leaves the size
            // to the window manager.
            if (managed && margins.isNull())
                r = QRect();
            else
                r = r.marginsRemoved(margins);
            if (!r.isEmpty() && g->size() != r.size())
                g->setGeometry(r);
        } else if (s == WindowState::Normal) {
            // Maximizing here does not overwrite the stored units, so they still hold the normal
            // position and size to return to.
            g->setGeometry(px(m_x, Axis::X), px(m_y, Axis::Y), px(m_w, Axis::X), px(m_h, Axis::Y));
        }
    } else if (s == WindowState::Maximized && g->parentWidget()) {
        // A child window has no window state of its own to set; maximized means filling its
        // parent.
        g->setGeometry(g->parentWidget()->rect());
    }
    noteClientSize();
}

// Raises the resize event, with the kind of size (2 maximized, 1 minimized, 0 otherwise) and the
// client size in units. A window that is not open, is closed or has no surface stays silent, and
// so does a size equal to the last one reported.
void Window::noteClientSize()
{
    if (!m_open || m_closed || !m_surface)
        return;
    int w, h;
    if (m_sub) {
        w = un(m_surface->width(), Axis::X);
        h = un(m_surface->height(), Axis::Y);
    } else {
        w = width();
        h = height();
    }
    if (w == m_reportedW && h == m_reportedH)
        return;
    // Recorded before the event is raised: a script that sets the same size again from its resize
    // handler then finds nothing new, and the event does not repeat without end.
    m_reportedW = w;
    m_reportedH = h;
    const long sizetype = m_state == WindowState::Maximized ? 2 : m_state == WindowState::Minimized ? 1 : 0;
    TriggerEvent(QStringLiteral("resize"), Args{sizetype, long(w), long(h)});
}

// Works in units throughout. On a screen 4000 wide, a window 1000 wide goes to 2000 - 500 = 1500.
// One at least as large as the screen is put at 1 in that direction. The result is -1 if the
// environment or a usable screen size cannot be had.
int Window::centerOnScreen()
{
    Environment env;
    if (GetEnvironment(env) != 1)
        return -1;
    const int sh = un(env.ScreenHeight, Axis::Y);
    const int sw = un(env.ScreenWidth, Axis::X);
    if (sh < 1 || sw < 1)
        return -1;
    int nx = 1, ny = 1;
    if (width() < sw)
        nx = int(sw * 0.5 - width() * 0.5);
    if (height() < sh)
        ny = int(sh * 0.5 - height() * 0.5);
    return Move(nx, ny);
}

// A sheet is centred in its frame's client area, a child in its parent's work space, and other
// windows on the screen. A sheet whose parent is not a frame gives -1. A window too large for the
// space goes to 0, where centerOnScreen() uses 1.
int Window::centerInParent()
{
    int pw = 0, ph = 0;
    if (m_sheet) {
        auto* f = qobject_cast<Frame*>(m_parentWindow.data());
        if (!f)
            return -1;
        pw = f->clientWidth();
        ph = f->clientHeight();
    } else if (m_type == WindowType::Child && m_parentWindow) {
        pw = m_parentWindow->WorkSpaceWidth();
        ph = m_parentWindow->WorkSpaceHeight();
    } else {
        return centerOnScreen();
    }
    if (pw < 1 || ph < 1)
        return -1;
    const int nx = width() < pw ? int(pw * 0.5 - width() * 0.5) : 0;
    const int ny = height() < ph ? int(ph * 0.5 - height() * 0.5) : 0;
    return Move(nx, ny);
}

// ---- other properties -------------------------------------------------------

void Window::setTitle(const QString& title)
{
    m_title = title;
    if (m_sub)
        m_sub->setWindowTitle(title);
    if (m_surface)
        m_surface->setWindowTitle(title);
}

void Window::setIcon(const QString& name)
{
    m_icon = name;
    applyIcon();
}

// Takes the window's own picture, or the application's icon if the name is blank or the picture
// cannot be loaded. If neither yields an icon, the widgets keep the one they have.
void Window::applyIcon()
{
    QIcon icon;
    if (!m_icon.trimmed().isEmpty()) {
        const QPixmap p = loadPicture(m_icon);
        if (!p.isNull())
            icon = QIcon(p);
    }
    if (icon.isNull())
        icon = QApplication::windowIcon();
    if (icon.isNull())
        return;
    if (m_surface)
        m_surface->setWindowIcon(icon);
    if (m_sub)
        m_sub->setWindowIcon(icon);
}

void Window::setVisible(bool on)
{
    // The old value is kept because the show event is raised only for a real change, and only on a
    // window that is open and not closed. Otherwise the wish is just stored.
    const bool was = m_visible;
    m_visible = on;
    if (!m_open || m_closed)
        return;
    if (QWidget* g = geometryWidget())
        g->setVisible(on);
    if (was != on)
        TriggerEvent(QStringLiteral("show"), Args{long(on), 0L});
}

void Window::setEnabled(bool on)
{
    m_enabled = on;
    if (m_surface)
        m_surface->setEnabled(on);
}

// Brings the window to the front, picks the control that gets the keyboard and makes this the
// active window. Gives -1 for a window without a surface or one that is not open.
int Window::SetFocus()
{
    if (!m_surface || !isOpen())
        return -1;
    // A sheet brings its frame to the front with it: after a response
    // window closes the window system may leave no window active.
    if (m_sub && m_sub->mdiArea()) {
        m_sub->mdiArea()->setActiveSubWindow(m_sub);
        if (QWidget* top = m_sub->window(); top && top->isVisible() && !top->isActiveWindow())
            top->activateWindow();
    } else if (m_surface->isWindow())
        m_surface->activateWindow();
    // The keyboard goes where the cursor is: to the control the window's
    // scripts gave the focus (while it was still being opened, say), else to
    // the first control in the tab order, and only failing both to the
    // window itself.
    auto inside = [this](QWidget* w) {
        // Visibility is asked relative to the surface, so a control counts even while the window
        // itself is not on the screen yet.
        return w && w != m_surface && m_surface->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(m_surface) &&
               w->focusPolicy() != Qt::NoFocus;
    };
    // Qt remembers a window's focus widget while another window is active. A frame looks for no
    // control inside itself; the focus goes to its surface.
    QWidget* target = isFrame() ? nullptr : m_surface->focusWidget();
    if (!isFrame() && !inside(target)) {
        target = nullptr;
        // The focus chain is a ring, so the search ends when it comes back to the surface. Fields
        // that take the focus by click alone are passed over here, though one already holding it
        // is kept above.
        for (QWidget* w = m_surface->nextInFocusChain(); w && w != m_surface; w = w->nextInFocusChain())
            if (inside(w) && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
    }
    if (inside(target))
        target->setFocus(Qt::OtherFocusReason);
    else
        m_surface->setFocus(Qt::OtherFocusReason);
    // The control with the keys shows its focus frame from the start, as it
    // does once Tab has moved them, a drop-down list box's included.
    if (QWidget* top = m_surface->window())
        top->setAttribute(Qt::WA_KeyboardFocusChange);
    detail::WindowRuntime::setActive(this);
    return 1;
}

void Window::setAccessKey(QChar letter, std::function<bool()> action)
{
    // Letters are stored and looked up in upper case, so 'a' and 'A' are one key. A later action
    // replaces the earlier one, and an empty action removes the key.
    const QChar key = letter.toUpper();
    if (action)
        m_accessKeys[key] = std::move(action);
    else
        m_accessKeys.erase(key);
}

bool Window::hasAccessKey(QChar letter) const { return m_accessKeys.count(letter.toUpper()) > 0; }

// The result says whether the letter is registered; what the action itself returns is not passed
// on.
bool Window::runAccessKey(QChar letter)
{
    const auto it = m_accessKeys.find(letter.toUpper());
    if (it == m_accessKeys.end())
        return false;
    const std::function<bool()> action = it->second; // the action may change the keys
    if (action)
        action();
    return true;
}

// Key and modifiers together form the map's key, so Ctrl+S and Ctrl+Shift+S are separate entries.
// An empty action removes the entry.
void Window::setCommandKey(QKeyCombination keys, std::function<bool()> action)
{
    if (action)
        m_commandKeys[keys.toCombined()] = std::move(action);
    else
        m_commandKeys.erase(keys.toCombined());
}

bool Window::hasCommandKey(QKeyCombination keys) const { return m_commandKeys.count(keys.toCombined()) > 0; }

bool Window::runCommandKey(QKeyCombination keys)
{
    const auto it = m_commandKeys.find(keys.toCombined());
    if (it == m_commandKeys.end())
        return false;
    const std::function<bool()> action = it->second; // the action may change the keys
    if (action)
        action();
    return true;
}

int Window::SetRedraw(bool on)
{
    if (m_surface)
        m_surface->setUpdatesEnabled(on);
    return 1;
}

int Window::PointerX() const
{
    // The position is relative to the client area and is negative when the pointer is left of it.
    // Asking for it builds the surface if there is none yet.
    const QWidget* c = client();
    return c ? un(c->mapFromGlobal(QCursor::pos()).x(), Axis::X) : 0;
}
int Window::PointerY() const
{
    const QWidget* c = client();
    return c ? un(c->mapFromGlobal(QCursor::pos()).y(), Axis::Y) : 0;
}

Menu* Window::menu() const { return m_menu.data(); }

int Window::ChangeMenu(Menu* menu)
{
    if (!menu)
        return -1;
    // A menu without a parent is adopted and so is deleted with the window; one that has a parent
    // keeps its owner.
    if (!menu->parent())
        menu->setParent(this);
    m_menu = menu;
    menu->setParentWindow(this);
    // Has the surface built, so the cast below has something to look at. Only a main window gets a
    // menu bar; other windows just remember the menu.
    client();
    if (auto* mw = qobject_cast<QMainWindow*>(m_surface.data()))
        mw->setMenuBar(menu->createMenuBar(mw));
    return 1;
}

QList<Control*> Window::Controls() const
{
    // Direct children only: a control on a tab page belongs to the page and is not listed.
    // Controls already marked destroyed are skipped.
    QList<Control*> out;
    for (QObject* o : children())
        if (auto* c = qobject_cast<Control*>(o))
            if (!c->isDestroyed())
                out << c;
    return out;
}

Control* Window::findControl(const QString& name) const
{
    // Searches all levels, unlike Controls(), so controls on tab pages are found too. If a name
    // occurs twice, the first one not destroyed is returned.
    for (Control* c : findChildren<Control*>(name))
        if (!c->isDestroyed())
            return c;
    return nullptr;
}

int Window::OpenUserObject(Control* control, int x, int y)
{
    if (!IsValid(control))
        return -1;
    if (control->parent() != this)
        control->setParent(this);
    if (QWidget* w = control->widget())
        if (w->parentWidget() != client())
            w->setParent(client());
    // Giving a widget a new parent hides it, so placing and showing come after that. The
    // constructor event is raised last, when the control is already in place.
    control->Move(x, y);
    control->setVisible(true);
    control->TriggerEvent(QStringLiteral("constructor"));
    return 1;
}

int Window::CloseUserObject(Control* control)
{
    if (!IsValid(control))
        return -1;
    // Hidden first, so that the control is off the screen before Destroy() runs.
    if (QWidget* w = control->widget())
        w->hide();
    return Destroy(control);
}

// ---- notifications from the window system ----------------------------------

void Window::dispatchKey(int qtKey, int qtModifiers)
{
    const int code = keyCodeFromQt(qtKey);
    // Keys without a code for the scripts raise no event.
    if (code == 0)
        return;
    TriggerEvent(QStringLiteral("key"), Args{long(code), long(keyFlagsFromQt(qtModifiers))});
}

void Window::dispatchMouse(const QString& event, int qtButtons, int qtModifiers, int pxX, int pxY)
{
    if (!isOpen())
        return;
    // The flags add up: the left button with Ctrl held gives 1 + 8 = 9. The position is passed on
    // in units.
    long flags = 0;
    if (qtButtons & Qt::LeftButton) flags |= 1;
    if (qtButtons & Qt::RightButton) flags |= 2;
    if (qtModifiers & Qt::ShiftModifier) flags |= 4;
    if (qtModifiers & Qt::ControlModifier) flags |= 8;
    if (qtButtons & Qt::MiddleButton) flags |= 16;
    TriggerEvent(event, Args{flags, long(un(pxX, Axis::X)), long(un(pxY, Axis::Y))});
}

void Window::noteActivation(bool active)
{
    if (!isOpen())
        return;
    // Losing the activation changes nothing. When a frame gains it, its active sheet becomes the
    // active window, and the frame itself does only when it has no sheet.
    if (active) {
        Window* target = this;
        if (auto* f = qobject_cast<Frame*>(this))
            if (Window* s = f->GetActiveSheet())
                target = s;
        detail::WindowRuntime::setActive(target);
    }
}

bool Window::handleCloseRequest()
{
    // The answer is read from the window after the attempt, so the object must still exist when
    // close() returns. False means the window is still open.
    detail::WindowRuntime::close(this, false);
    return !isOpen();
}

} // namespace rt
