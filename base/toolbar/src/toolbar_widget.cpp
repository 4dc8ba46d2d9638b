#include "toolbar_widget.h"

#include <QTimer>

#include "base/toolbar/u_toolbar.h"

#include "runtime/interaction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace base::detail {

ToolbarWidget::ToolbarWidget(u_toolbar* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    setMouseTracking(true);
    // A click on an item leaves the keys where the clerk works (the grid,
    // the tree), and a window that opens never gives them to its toolbar,
    // whose items have keys of their own.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hwnd = gdi::registerWindow(this);
}

ToolbarWidget::~ToolbarWidget()
{
    if (gdi::GetCapture() == m_hwnd)
        gdi::ReleaseCapture();
    gdi::unregisterWindow(m_hwnd);
}

QImage& ToolbarWidget::surfaceImage()
{
    const QSize want(std::max(1, width()), std::max(1, height()));
    if (m_image.size() != want) {
        // A new size is painted again as a whole: the frame moves with the
        // edges. Until then what was drawn stays.
        QImage next(want, QImage::Format_RGB32);
        next.fill(QColor::fromRgb(qRgb(240, 240, 240)));
        if (!m_image.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, m_image);
        }
        m_pendingErase = next.rect();
        m_image = std::move(next);
    }
    return m_image;
}

int ToolbarWidget::clientInset() const
{
    if (!m_owner || !m_owner->border())
        return 0;
    return m_owner->borderStyle() == 2 ? 1 : 2;
}

void ToolbarWidget::surfaceChanged(const QRect& windowRect)
{
    if (!m_inPaint)
        update(windowRect);
}

void ToolbarWidget::invalidate(const QRect& clientRect, bool erase)
{
    if (clientRect.isEmpty())
        return;
    const int inset = clientInset();
    const QRect w = clientRect.translated(inset, inset) & rect();
    if (w.isEmpty())
        return;
    if (erase)
        m_pendingErase |= w;
    update(w);
}

void ToolbarWidget::validate(const QRect& clientRect)
{
    const int inset = clientInset();
    if (clientRect.translated(inset, inset).contains(m_pendingErase))
        m_pendingErase = QRect();
}

void ToolbarWidget::captureChanged(bool captured)
{
    m_captured = captured;
    if (captured) {
        // Without a person at the screen nothing needs the real grab.
        if (isVisible() && rt::interactive())
            grabMouse();
    } else if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

void ToolbarWidget::eraseAll()
{
    m_pendingErase = rect();
    update();
}

void ToolbarWidget::paintEvent(QPaintEvent* e)
{
    surfaceImage();
    if (!m_pendingErase.isEmpty() && m_owner) {
        const QRect region = m_pendingErase;
        m_pendingErase = QRect();
        m_inPaint = true;
        m_owner->TriggerEvent(QStringLiteral("ncpaint"));
        if (m_owner) {
            const gdi::Handle hwnd = m_owner->handle();
            const gdi::Handle dc = gdi::GetDC(hwnd);
            const int inset = clientInset();
            const QRect c = region.translated(-inset, -inset);
            gdi::IntersectClipRect(dc, c.left(), c.top(), c.right() + 1, c.bottom() + 1);
            m_owner->TriggerEvent(QStringLiteral("erasebkgnd"), rt::Args{long(dc)});
            gdi::ReleaseDC(hwnd, dc);
        }
        m_inPaint = false;
    }
    QPainter p(this);
    p.drawImage(e->rect(), m_image, e->rect());
}

void ToolbarWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (m_owner) {
        const QPoint p = e->position().toPoint();
        m_owner->mouseFromWidget(QStringLiteral("mousemove"), int(e->buttons()), p.x(), p.y());
    }
}

void ToolbarWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_owner && e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        m_owner->mouseFromWidget(QStringLiteral("lbuttondown"), int(e->buttons()), p.x(), p.y());
    }
    QWidget::mousePressEvent(e);
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_owner && e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        m_owner->mouseFromWidget(QStringLiteral("lbuttonup"), int(e->buttons()), p.x(), p.y());
    }
    QWidget::mouseReleaseEvent(e);
}

void ToolbarWidget::leaveEvent(QEvent* e)
{
    // Without the window system's capture the pointer's way out is not
    // seen: tell the toolbar the pointer is past its edges.
    if (m_owner && !(m_captured && QWidget::mouseGrabber() == this))
        m_owner->mouseFromWidget(QStringLiteral("mousemove"), 0, width() + 1, height() + 1);
    QWidget::leaveEvent(e);
}

void ToolbarWidget::keyPressEvent(QKeyEvent* e)
{
    // Keys reach the window through the toolbar's ue_key, not twice.
    e->accept();
}

// ---- fitting the buttons ------------------------------------------------------------

void ToolbarWidget::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    watchParent();
    refitLater();
}

bool ToolbarWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(e);
}

void ToolbarWidget::watchParent()
{
    if (m_watched == parentWidget())
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = parentWidget();
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool ToolbarWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_watched && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        refitLater();
    return QWidget::eventFilter(watched, e);
}

void ToolbarWidget::refitLater()
{
    // After the window's own resize script has placed its controls.
    QTimer::singleShot(0, this, [this] {
        if (m_owner && isVisible())
            m_owner->fitToButtons();
    });
}

} // namespace base::detail
