#pragma once
// The Qt widgets under a window: they forward the window system's key,
// mouse, resize, activation and close notifications to the Window.
#include "runtime/ui/window.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>

#include <type_traits>

namespace rt::detail {

// What the window's destructor needs of its surface, whatever its Qt class.
class SurfaceLink {
public:
    virtual ~SurfaceLink() = default;
    // The window is going: no more events reach it.
    virtual void detachOwner() = 0;
    virtual Window* linkedWindow() const = 0;
};

template <class Base> class SurfaceT : public Base, public SurfaceLink {
public:
    explicit SurfaceT(Window* owner) : Base(nullptr), m_owner(owner) {}
    Window* owner() const { return m_owner.data(); }
    void detachOwner() override { m_owner = nullptr; }
    Window* linkedWindow() const override { return m_owner.data(); }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        QPointer<Window> w = m_owner;
        if (w && w->isOpen())
            w->dispatchKey(e->key(), int(e->modifiers()));
        if constexpr (std::is_base_of_v<QDialog, Base>) {
            // Enter still reaches the default button; Esc closes a window
            // only through its own key script, never by itself.
            if (w && w->isOpen() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
                Base::keyPressEvent(e);
                return;
            }
        }
        e->accept();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        Base::resizeEvent(e);
        if (Window* w = owner())
            w->noteClientSize();
    }
    void closeEvent(QCloseEvent* e) override
    {
        Window* w = owner();
        if (!w || !w->isOpen() || w->isClosing()) {
            e->accept();
            return;
        }
        if (w->handleCloseRequest())
            e->accept();
        else
            e->ignore();
    }
    void changeEvent(QEvent* e) override
    {
        Base::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && this->isWindow())
            if (Window* w = owner())
                w->noteActivation(this->isActiveWindow());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        Base::mousePressEvent(e);
        if (Window* w = owner()) {
            const QPoint p = e->position().toPoint();
            if (e->button() == Qt::RightButton)
                w->dispatchMouse(QStringLiteral("rbuttondown"), int(e->buttons()), int(e->modifiers()), p.x(), p.y());
            else if (e->button() == Qt::LeftButton)
                w->dispatchMouse(QStringLiteral("clicked"), int(e->buttons()), int(e->modifiers()), p.x(), p.y());
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        Base::mouseDoubleClickEvent(e);
        if (Window* w = owner())
            if (e->button() == Qt::LeftButton) {
                const QPoint p = e->position().toPoint();
                w->dispatchMouse(QStringLiteral("doubleclicked"), int(e->buttons()), int(e->modifiers()), p.x(), p.y());
            }
    }

private:
    QPointer<Window> m_owner;
};

class DialogSurface : public SurfaceT<QDialog> {
public:
    using SurfaceT<QDialog>::SurfaceT;
    // Ends the modal loop of a response window.
    void endModal() { QDialog::done(0); }

protected:
    // Closing goes through the window's closequery and close events only.
    void reject() override {}
    void accept() override {}
    void done(int) override {}
};

class FrameSurface : public SurfaceT<QMainWindow> {
public:
    using SurfaceT<QMainWindow>::SurfaceT;

protected:
    // The micro-help line shows what SetMicroHelp puts there, not the
    // status tips Qt sends while the pointer moves over menus and widgets.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::StatusTip)
            return true;
        return SurfaceT<QMainWindow>::event(e);
    }
};

} // namespace rt::detail
