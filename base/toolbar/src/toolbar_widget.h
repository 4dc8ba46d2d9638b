#pragma once
// The Qt widget under a toolbar. It keeps the window's pixels in an image
// that the drawing calls paint on, runs the toolbar's erase-background
// paint for what the window system asks to be painted again, and passes
// the mouse on to the toolbar.
#include "base/toolbar/gdi.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace base {
class u_toolbar;
}

namespace base::detail {

class ToolbarWidget : public QWidget, public gdi::WindowSurface {
public:
    ToolbarWidget(u_toolbar* owner, QWidget* parent);
    // The window handle goes with the widget, whoever deletes it first.
    ~ToolbarWidget() override;
    gdi::Handle hwnd() const { return m_hwnd; }

    QImage& surfaceImage() override;
    int clientInset() const override;
    void surfaceChanged(const QRect& windowRect) override;
    void invalidate(const QRect& clientRect, bool erase) override;
    void validate(const QRect& clientRect) override;
    void captureChanged(bool captured) override;
    QWidget* surfaceWidget() const override { return const_cast<ToolbarWidget*>(this); }

    // Everything is to be painted again (a new frame width, say).
    void eraseAll();
    bool captured() const { return m_captured; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<u_toolbar> m_owner;
    gdi::Handle m_hwnd = 0;
    QImage m_image;
    QRect m_pendingErase; // window pixels
    bool m_inPaint = false;
    bool m_captured = false;
    QPointer<QWidget> m_watched; // the parent whose resizes refit the toolbar
    void watchParent();
    void refitLater();
};

} // namespace base::detail
