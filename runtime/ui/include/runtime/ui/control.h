#pragma once
// Controls: PowerObjects that wrap a Qt widget placed on a window, a tab
// page or a user object (their parent). Geometry is in layout units in the
// parent's client area.
//
// Common runtime events: constructor (run when the window opens, or by
// OpenUserObject), destructor, getfocus, losefocus, rbuttondown (flags,
// xpos, ypos), and, per class, clicked, doubleclicked, modified,
// selectionchanged. A user event may be bound to the control's key-down
// notification with setKeyDownEvent("ue_keyenter"): it receives (key code,
// keyflags), and a result of 1 stops the control's own handling of the key.
#include "runtime/ui/object.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>


namespace rt {

class Window;

class Control : public PowerObject {
    Q_OBJECT
public:
    ~Control() override;

    QWidget* widget() const { return m_widget.data(); }
    // The window the control lies on (through tab pages and user objects).
    Window* parentWindow() const;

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

    bool visible() const { return m_visible; }
    void setVisible(bool on);
    int Show() { setVisible(true); return 1; }
    int Hide() { setVisible(false); return 1; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    virtual QString text() const { return m_text; }
    virtual void setText(const QString& text) { m_text = text; }

    // Tab order as the 4GL numbers it (10, 20, ...); 0 leaves the control
    // out of the Tab chain (it still takes a click); -1 (the default) keeps
    // the creation order.
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }
    int SetFocus();
    bool hasFocus() const;

    // textSize as the 4GL gives it: negative points (-9 is 9 pt).
    void setFont(const QString& face, int textSize, int weight = 400);
    long textColor() const { return m_textColor; }
    void setTextColor(long color);
    long backColor() const { return m_backColor; }
    void setBackColor(long color);
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    // Puts the control above its siblings.
    void setBringToTop(bool on);
    bool bringToTop() const { return m_bringToTop; }

    void setKeyDownEvent(const QString& eventName) { m_keyDownEvent = eventName; }
    QString keyDownEvent() const { return m_keyDownEvent; }

    // Controls placed on this one (tab pages, user objects), creation order.
    QList<Control*> controls() const;
    // The widget child controls are placed on; null for a plain control.
    virtual QWidget* hostWidget() const { return nullptr; }
    // The height in pixels the widget is shown at for the given height (a
    // drop-down's given height includes its open list).
    virtual int shownHeight(int pixels) const { return pixels; }

protected:
    Control(const QString& className, PowerObject* parent, const QString& name);
    // Called by each class's constructor with its widget (created on
    // hostOf(parent)); applies the geometry and hooks the notifications.
    void setWidget(QWidget* w);
    // Where a control of `parent` puts its widget.
    static QWidget* hostOf(PowerObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Focus left the widget: the place to raise "modified".
    virtual void focusLost() {}
    void applyColors();

private:
    QPointer<QWidget> m_widget;
    int m_x = 0, m_y = 0, m_w = 0, m_h = 0;
    bool m_visible = true, m_enabled = true, m_bringToTop = false;
    QString m_text, m_tag, m_keyDownEvent;
    int m_tabOrder = -1;
    long m_textColor = 33554432, m_backColor = 67108864;
    bool m_colorsSet = false;
};

// A control that holds other controls, opened on a window at run time with
// Window::OpenUserObject or created with the window.
class UserObject : public Control {
    Q_OBJECT
public:
    explicit UserObject(PowerObject* parent, const QString& name = {},
                        const QString& className = QStringLiteral("userobject"));
    QWidget* hostWidget() const override { return widget(); }
};

namespace detail {
// Runs the constructor events of the controls (and of their children) in
// creation order, orders the Tab chain and groups radio buttons by the
// group box that holds them. Called when a window opens.
void prepareControls(Window* w);
} // namespace detail

} // namespace rt
