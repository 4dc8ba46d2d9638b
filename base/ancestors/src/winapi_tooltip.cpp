// The tooltip window and its messages.
#include "base/winapi_tooltip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include <map>

namespace base::win {

namespace {

constexpr int kInitialDelayMs = 500;
constexpr int kAutoPopMs = 5000;
constexpr int kMaxTipWidth = 600; // pixels; longer texts wrap
const char* const kDestroyedProperty = "base_tt_destroyed";

struct Fonts {
    std::map<std::int32_t, QFont> fonts;
    std::int32_t next = 0x7F0010;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

QPoint pointOf(std::int32_t lparam)
{
    return QPoint(std::int16_t(lparam & 0xFFFF), std::int16_t((std::uint32_t(lparam) >> 16) & 0xFFFF));
}

QRect rectOf(const tooltip_records::rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

} // namespace

TooltipWindow::TooltipWindow(std::uint32_t style)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_style(style)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    m_delay.setSingleShot(true);
    m_delay.setInterval(kInitialDelayMs);
    m_autoPop.setSingleShot(true);
    m_autoPop.setInterval(kAutoPopMs);
    connect(&m_delay, &QTimer::timeout, this, &TooltipWindow::showTip);
    connect(&m_autoPop, &QTimer::timeout, this, [this] {
        if (!m_tracking)
            hideTip();
    });
}

TooltipWindow::~TooltipWindow() = default;

const TooltipWindow::Tool* TooltipWindow::tool(HWND hwnd, std::int32_t uid) const
{
    for (const Tool& t : m_tools)
        if (t.hwnd == hwnd && t.uid == uid)
            return &t;
    return nullptr;
}

TooltipWindow::Tool* TooltipWindow::findTool(HWND hwnd, std::int32_t uid)
{
    return const_cast<Tool*>(static_cast<const TooltipWindow*>(this)->tool(hwnd, uid));
}

const TooltipWindow::Tool* TooltipWindow::currentTool() const
{
    return m_current >= 0 && m_current < int(m_tools.size()) ? &m_tools[std::size_t(m_current)] : nullptr;
}

bool TooltipWindow::addTool(const tooltip_records::toolinfo& ti)
{
    if (ti.cbsize != 40)
        return false;
    QWidget* w = widgetOf(ti.hwnd);
    if (!w)
        return false;
    Tool t;
    t.hwnd = ti.hwnd;
    t.uid = ti.uid;
    t.flags = std::uint32_t(ti.uflags) & 0xFFFF;
    t.rect = rectOf(ti.rect);
    t.text = ti.lpsztext;
    t.widget = w;
    if (Tool* old = findTool(ti.hwnd, ti.uid))
        *old = t;
    else
        m_tools.push_back(t);
    if (t.flags & TTF_SUBCLASS) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    return true;
}

void TooltipWindow::relayEvent(const tooltip_records::msg& m)
{
    switch (std::uint32_t(m.message)) {
    case WM_MOUSEMOVE:
        pointerAt(m.hwnd, pointOf(m.lparam));
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        hideTip();
        break;
    default:
        break;
    }
}

void TooltipWindow::pointerAt(HWND hwnd, QPoint pt)
{
    if (m_tracking)
        return;
    int hit = -1;
    for (int i = 0; i < int(m_tools.size()); ++i) {
        const Tool& t = m_tools[std::size_t(i)];
        if (t.hwnd != hwnd || (t.flags & TTF_TRACK))
            continue;
        const QRect area = (t.flags & TTF_IDISHWND) && t.widget ? t.widget->rect() : t.rect;
        if (area.contains(pt)) {
            hit = i;
            break;
        }
    }
    if (hit < 0) {
        if (const Tool* cur = currentTool(); cur && cur->hwnd == hwnd)
            hideTip();
        return;
    }
    if (hit == m_current) // the tip stays where it came up
        return;
    m_current = hit;
    m_pointer = pt;
    if (isVisible())
        showTip();
    else
        m_delay.start();
}

void TooltipWindow::showPendingTip()
{
    if (m_delay.isActive()) {
        m_delay.stop();
        showTip();
    }
}

void TooltipWindow::showTip()
{
    const Tool* t = currentTool();
    if (!t || !t->widget || t->text.isEmpty())
        return;
    setText(t->text);
    if (fontMetrics().horizontalAdvance(t->text) > kMaxTipWidth) {
        setWordWrap(true);
        const int inner = kMaxTipWidth;
        resize(inner + 2 * (margin() + frameWidth()), heightForWidth(inner + 2 * (margin() + frameWidth())));
    } else {
        setWordWrap(false);
        adjustSize();
    }
    QPoint at = t->widget->mapToGlobal(m_pointer) + QPoint(0, 20);
    if (t->flags & TTF_CENTERTIP) {
        const QRect area = t->widget->rect().intersected(t->rect.isValid() ? t->rect : t->widget->rect());
        at = t->widget->mapToGlobal(QPoint(area.center().x() - width() / 2, area.bottom() + 1));
    }
    if (m_tracking) {
        placeTrackingTip();
    } else {
        move(at);
        m_autoPop.start();
    }
    show();
    raise();
}

void TooltipWindow::hideTip()
{
    m_delay.stop();
    m_autoPop.stop();
    m_current = -1;
    hide();
}

void TooltipWindow::placeTrackingTip()
{
    const Tool* t = currentTool();
    const bool absolute = t && (t->flags & TTF_ABSOLUTE);
    move(absolute ? m_trackPos : m_trackPos + QPoint(0, 16));
}

void TooltipWindow::updateTipText(const tooltip_records::toolinfo& ti)
{
    Tool* t = findTool(ti.hwnd, ti.uid);
    if (!t)
        return;
    t->text = ti.lpsztext;
    if (isVisible() && t == currentTool())
        showTip();
}

void TooltipWindow::newToolRect(const tooltip_records::toolinfo& ti)
{
    if (Tool* t = findTool(ti.hwnd, ti.uid))
        t->rect = rectOf(ti.rect);
}

void TooltipWindow::setTipFont(std::int32_t hfont, bool redraw)
{
    if (hfont == 0) {
        setFont(QToolTip::font());
    } else {
        const auto it = fonts().fonts.find(hfont);
        if (it == fonts().fonts.end())
            return;
        setFont(it->second);
    }
    if (redraw && isVisible())
        showTip();
}

void TooltipWindow::trackActivate(bool on, const tooltip_records::toolinfo& ti)
{
    const Tool* t = findTool(ti.hwnd, ti.uid);
    if (!t)
        return;
    if (on) {
        m_delay.stop();
        m_autoPop.stop();
        m_current = int(t - m_tools.data());
        m_tracking = true;
        showTip();
    } else if (m_tracking && t == currentTool()) {
        m_tracking = false;
        hideTip();
    }
}

void TooltipWindow::trackPosition(std::int32_t x, std::int32_t y)
{
    m_trackPos = QPoint(x, y);
    if (m_tracking)
        placeTrackingTip();
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    const HWND hwnd = handleOf(w);
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerAt(hwnd, static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        if (const Tool* cur = currentTool(); cur && cur->hwnd == hwnd && !m_tracking)
            hideTip();
        break;
    case QEvent::MouseButtonPress:
        if (!m_tracking)
            hideTip();
        break;
    default:
        break;
    }
    return false;
}

// ---- the class and its handles --------------------------------------------------------

namespace tt {

TooltipWindow* tooltipOf(HWND hwnd)
{
    auto* t = qobject_cast<TooltipWindow*>(widgetOf(hwnd));
    return t && !t->property(kDestroyedProperty).toBool() ? t : nullptr;
}

bool isTooltipClass(const QString& className)
{
    return className.compare(QLatin1String("tooltips_class32"), Qt::CaseInsensitive) == 0;
}

HWND create(std::uint32_t exStyle, std::uint32_t style)
{
    Q_UNUSED(exStyle);
    return handleOf(new TooltipWindow(style));
}

bool destroy(HWND hwnd)
{
    TooltipWindow* t = tooltipOf(hwnd);
    if (!t)
        return false;
    t->setProperty(kDestroyedProperty, true);
    t->hide();
    t->deleteLater();
    return true;
}

std::int32_t fontHandle(const QFont& font)
{
    Fonts& f = fonts();
    for (const auto& [h, known] : f.fonts)
        if (known == font)
            return h;
    const std::int32_t h = f.next++;
    f.fonts[h] = font;
    return h;
}

std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, tooltip_records::toolinfo* lparam)
{
    TooltipWindow* t = tooltipOf(hwnd);
    if (!t || !lparam)
        return 0;
    switch (msg) {
    case TTM_ADDTOOLA:
        return t->addTool(*lparam) ? 1 : 0;
    case TTM_UPDATETIPTEXTA:
        t->updateTipText(*lparam);
        return 0;
    case TTM_NEWTOOLRECTA:
        t->newToolRect(*lparam);
        return 0;
    case TTM_TRACKACTIVATE:
        t->trackActivate(wparam != 0, *lparam);
        return 0;
    default:
        return 0;
    }
}

std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, tooltip_records::msg* lparam)
{
    TooltipWindow* t = tooltipOf(hwnd);
    if (t && lparam && msg == TTM_RELAYEVENT)
        t->relayEvent(*lparam);
    return 0;
}

std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam)
{
    TooltipWindow* t = tooltipOf(hwnd);
    if (!t)
        return 0;
    switch (msg) {
    case WM_SETFONT:
        t->setTipFont(wparam, lparam != 0);
        return 0;
    case TTM_TRACKPOSITION: {
        const QPoint p = pointOf(lparam);
        t->trackPosition(p.x(), p.y());
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace tt
} // namespace base::win
