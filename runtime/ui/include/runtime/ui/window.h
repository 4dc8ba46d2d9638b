#pragma once
// Windows over Qt widgets.
//
// A window class derives from rt::Window (or a descendant such as w_master),
// sets its settings and creates its controls in its constructor (the 4GL's
// create script), and registers its event handlers there. Windows are not
// shown by constructing them: they are opened by class name through the
// registry (registry.h), which runs, in this order, the controls'
// "constructor" events, the window's "open" event, shows the window
// ("show" event) and activates it ("activate"); a response window then runs
// modally until it is closed.
//
// Geometry is in layout units (rt::unitsToPixels): a main, pop-up or
// response window's x/y are on the screen, a sheet's in the frame's client
// area, a child's in its parent's client area. width/height of a main,
// pop-up or response window are those of its client area.
//
// Runtime events: open, close, closequery (1 refuses the close), activate,
// deactivate, show (show, status), key (key code, keyflags), resize
// (sizetype, newwidth, newheight; client area, layout units; raised from the
// open event on whenever the client size changes), clicked, doubleclicked,
// rbuttondown (flags, xpos, ypos).
#include "runtime/ui/object.h"

#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QMdiSubWindow;

namespace rt {

class Control;
class Frame;
class Menu;

enum class WindowType { Main, Child, Popup, Response, Mdi, MdiHelp };
enum class WindowState { Normal, Maximized, Minimized };
enum class ArrangeOpen { Original, Cascaded, Layered };

namespace detail {
class WindowRuntime;
template <class Base> class SurfaceT;
} // namespace detail

class Window : public PowerObject {
    Q_OBJECT
public:
    explicit Window(const QString& className = QStringLiteral("window"));
    ~Window() override;

    // ---- settings of the class -------------------------------------------
    WindowType windowType() const { return m_type; }
    void setWindowType(WindowType t);
    bool titleBar() const { return m_titleBar; }
    void setTitleBar(bool on);
    bool controlMenu() const { return m_controlMenu; }
    void setControlMenu(bool on);
    bool minBox() const { return m_minBox; }
    void setMinBox(bool on);
    bool maxBox() const { return m_maxBox; }
    void setMaxBox(bool on);
    bool resizable() const { return m_resizable; }
    void setResizable(bool on);
    // Centred by the runtime when it opens: a sheet in its frame's client
    // area, a child in its parent, any other window on the screen.
    bool center() const { return m_center; }
    void setCenter(bool on) { m_center = on; }
    long backColor() const { return m_backColor; }
    void setBackColor(long color);
    QString icon() const { return m_icon; }
    // A picture name; the title bar shows it (a frame's sheets and any
    // window without a picture of its own show the program's icon).
    void setIcon(const QString& name);

    // ---- properties --------------------------------------------------------
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    void setX(int x) { Move(x, y()); }
    void setY(int y) { Move(x(), y); }
    void setWidth(int w) { Resize(w, height()); }
    void setHeight(int h) { Resize(width(), h); }
    int Move(int x, int y);
    int Resize(int width, int height);
    // The client area, layout units.
    int WorkSpaceWidth() const;
    int WorkSpaceHeight() const;
    WindowState windowState() const { return m_state; }
    void setWindowState(WindowState s);
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    int Show() { setVisible(true); return 1; }
    int Hide() { setVisible(false); return 1; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int SetFocus();
    int SetRedraw(bool on);
    // The mouse position in the client area, layout units.
    int PointerX() const;
    int PointerY() const;

    // Centres the window as the center() setting describes; answers 1, or
    // -1 when there is nothing to centre in.
    int centerInParent();
    // Centres on the screen (screen size from GetEnvironment), with the
    // runtime's rule: a window as wide (high) as the screen or wider keeps
    // x (y) = 1; otherwise half the difference, truncated toward zero.
    int centerOnScreen();

    // ---- relations ---------------------------------------------------------
    // The window this one was opened in: the frame for a sheet, the opener
    // (or the active window) for a child, pop-up or response window.
    Window* ParentWindow() const { return m_parentWindow.data(); }
    bool isSheet() const { return m_sheet; }
    bool isResponse() const { return m_type == WindowType::Response; }
    bool isFrame() const { return m_type == WindowType::Mdi || m_type == WindowType::MdiHelp; }
    // Opened and not yet closed.
    bool isOpen() const { return m_open && !m_closed; }
    bool isClosing() const { return m_closing; }

    Menu* menu() const;
    // Puts a menu on the window (the frame's menu bar); the window does not
    // take ownership unless the menu has no parent.
    int ChangeMenu(Menu* menu);

    // The controls placed on the window, in creation order (not those on tab
    // pages or user objects; see Control::controls()).
    QList<Control*> Controls() const;
    // A control by name, searched through tab pages and user objects.
    Control* findControl(const QString& name) const;
    template <class T> T* findControl(const QString& name) const
    {
        return qobject_cast<T*>(findControl(name));
    }

    // Places a control created at run time (parent: this window) at (x, y)
    // and shows it; CloseUserObject destroys it. Answer 1, or -1.
    int OpenUserObject(Control* control, int x = 0, int y = 0);
    int CloseUserObject(Control* control);

    // Alt+letter of the window: a letter its captions show ("新增(&A)") runs
    // `action` while the keyboard is in this window (in one of its controls,
    // or the window itself when active), before the frame menu's letter of
    // the same key. The action answers whether it did anything; the key is
    // the window's either way. An empty action drops the letter.
    void setAccessKey(QChar letter, std::function<bool()> action);
    bool hasAccessKey(QChar letter) const;
    // Runs the action of the letter: false when the window has none.
    bool runAccessKey(QChar letter);

    // A key of one of the window's commands (Ctrl+S, Insert): runs `action`
    // while the keyboard is in this window, as an Alt+letter does, before the
    // control with the focus (a cell being typed in) and the frame menu see
    // the key. A key typed in a dialog over the window is the dialog's. The
    // action answers whether it did anything; the key is the window's either
    // way. An empty action drops the key.
    void setCommandKey(QKeyCombination keys, std::function<bool()> action);
    bool hasCommandKey(QKeyCombination keys) const;
    // Runs the action of the key: false when the window has none.
    bool runCommandKey(QKeyCombination keys);

    // ---- Qt side -----------------------------------------------------------
    // The widget that carries the window (the sub-window for a sheet).
    QWidget* widget() const;
    // The widget controls are placed on; created on first use.
    QWidget* client() const;

Q_SIGNALS:
    // Emitted when the window has closed (after its close event).
    void windowClosed();

protected:
    // The Qt widget of the window; Frame makes a main window.
    virtual QWidget* createSurface();
    QWidget* surface() const { return m_surface.data(); }

private:
    friend class detail::WindowRuntime;
    template <class Base> friend class detail::SurfaceT;
    friend class Frame;

    QWidget* geometryWidget() const;
    void applyFlags();
    // A sheet the client area shows maximised like the one before it: one
    // the clerk may maximise or resize (not a window of a fixed size).
    bool maximisesAsSheet() const { return m_maxBox || m_resizable; }
    void applyGeometry();
    void noteClientSize();
    void applyIcon();
    void dispatchKey(int qtKey, int qtModifiers);
    void dispatchMouse(const QString& event, int qtButtons, int qtModifiers, int px, int py);
    void noteActivation(bool active);
    bool handleCloseRequest(); // a close asked by the window system; true when closed

    WindowType m_type = WindowType::Main;
    bool m_titleBar = true, m_controlMenu = true, m_minBox = true, m_maxBox = true, m_resizable = true;
    bool m_center = false;
    long m_backColor = 67108864;
    QString m_icon;
    QString m_title = QStringLiteral("Untitled");
    int m_x = 0, m_y = 0, m_w = 1984, m_h = 1132; // layout units
    WindowState m_state = WindowState::Normal;
    bool m_visible = true, m_enabled = true;

    mutable QPointer<QWidget> m_surface;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<Window> m_parentWindow;
    QPointer<Menu> m_menu;
    bool m_sheet = false;
    bool m_open = false, m_closing = false, m_closed = false;
    bool m_modal = false;      // a response window running in its modal loop
    bool m_active = false;
    bool m_hasReturn = false;  // CloseWithReturn gave a value
    std::any m_returnParm;     // rt::Parm, kept opaque here
    int m_reportedW = -1, m_reportedH = -1;
    std::map<QChar, std::function<bool()>> m_accessKeys;
    std::map<int, std::function<bool()>> m_commandKeys; // by QKeyCombination::toCombined()
};

} // namespace rt
