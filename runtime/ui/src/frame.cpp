#include "runtime/ui/frame.h"

#include "internal.h"
#include "runtime/units.h"
#include "surface.h"

#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

namespace rt {

Frame::Frame(const QString& className, WindowType type) : Window(className)
{
    setWindowType(type == WindowType::Mdi ? WindowType::Mdi : WindowType::MdiHelp);
}

Frame::~Frame() = default;

QWidget* Frame::createSurface()
{
    auto* mw = new detail::FrameSurface(this);
    auto* area = new QMdiArea(mw);
    area->setViewMode(QMdiArea::SubWindowView);
    mw->setCentralWidget(area);
    m_area = area;
    if (windowType() == WindowType::MdiHelp) {
        m_status = mw->statusBar();
        m_status->showMessage(m_microHelp);
    }
    // A sheet that comes back to the front has the keys where the clerk
    // left them, not on its first field: where they last came while the
    // sheet showed (a sheet hidden behind a maximised one hands them on as
    // it hides, which is not the clerk's doing).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !m_area)
            return;
        for (QWidget* p = now->parentWidget(); p; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
                if (sub->mdiArea() == m_area && sub->isVisible())
                    m_sheetKeys.insert(sub, now);
                return;
            }
    });
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub)
            return;
        if (m_frontSheet && m_frontSheet != sub)
            m_leftKeys.insert(m_frontSheet, m_sheetKeys.value(m_frontSheet));
        m_frontSheet = sub;
        const QPointer<QWidget> keys = m_leftKeys.take(sub);
        QWidget* now = QApplication::focusWidget();
        if (keys && sub->isAncestorOf(keys) && keys->isVisible() && keys->isEnabled() && keys != now &&
            (!now || sub->isAncestorOf(now)))
            keys->setFocus(Qt::ActiveWindowFocusReason);
        for (const auto& s : m_sheets)
            if (s && s->m_sub == sub) {
                detail::WindowRuntime::setActive(s.data());
                return;
            }
    });
    return mw;
}

QMdiArea* Frame::mdiArea() const
{
    client();
    return m_area.data();
}

QStatusBar* Frame::statusBar() const
{
    client();
    return m_status.data();
}

int Frame::SetMicroHelp(const QString& text)
{
    QStatusBar* bar = statusBar();
    if (!bar)
        return -1;
    m_microHelp = text;
    bar->showMessage(text);
    return 1;
}

QList<Window*> Frame::sheets() const
{
    QList<Window*> out;
    for (const auto& s : m_sheets)
        if (s && s->isOpen())
            out << s.data();
    return out;
}

Window* Frame::GetActiveSheet() const
{
    if (m_activeSheet && m_activeSheet->isOpen() && !m_activeSheet->isClosing())
        return m_activeSheet.data();
    const QList<Window*> all = sheets();
    if (m_area)
        if (QMdiSubWindow* sub = m_area->activeSubWindow())
            for (Window* s : all)
                if (s->m_sub == sub && !s->isClosing())
                    return s;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (!(*it)->isClosing())
            return *it;
    return nullptr;
}

Window* Frame::GetFirstSheet() const
{
    const QList<Window*> all = sheets();
    return all.isEmpty() ? nullptr : all.first();
}

Window* Frame::GetNextSheet(Window* sheet) const
{
    const QList<Window*> all = sheets();
    const qsizetype i = all.indexOf(sheet);
    return i >= 0 && i + 1 < all.size() ? all[i + 1] : nullptr;
}

int Frame::ArrangeSheets(ArrangeTypes how)
{
    QMdiArea* area = mdiArea();
    if (!area)
        return -1;
    QList<QMdiSubWindow*> subs;
    for (Window* s : sheets())
        if (s->m_sub && s->m_sub->isVisible() && !s->m_sub->isMinimized())
            subs << s->m_sub.data();
    const QRect r = area->viewport()->rect();
    switch (how) {
    case ArrangeTypes::Cascade: {
        // Each sheet keeps its size (as far as the client area allows) and
        // lies one title bar lower and further right than the one before;
        // the active one ends on top.
        const int n = int(subs.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* sub = subs[i];
            if (sub->isMaximized())
                sub->showNormal();
            const int step = std::max(20, sub->height() - sub->widget()->height());
            const int x = (step * i) % std::max(1, r.width() / 2), y = (step * i) % std::max(1, r.height() / 2);
            const QSize normal = sub->size();
            const int w = std::max(std::min(normal.width(), r.width() - x), sub->minimumSizeHint().width());
            const int h = std::max(std::min(normal.height(), r.height() - y), sub->minimumSizeHint().height());
            sub->setGeometry(x, y, w, h);
            sub->raise();
        }
        if (Window* a = GetActiveSheet(); a && a->m_sub)
            a->m_sub->raise();
        break;
    }
    case ArrangeTypes::Tile: area->tileSubWindows(); break;
    case ArrangeTypes::TileHorizontal: {
        // One above the other, each the full width.
        const int n = int(subs.size());
        for (int i = 0; i < n; ++i) {
            subs[i]->showNormal();
            const int top = r.height() * i / n;
            subs[i]->setGeometry(0, top, r.width(), r.height() * (i + 1) / n - top);
        }
        break;
    }
    case ArrangeTypes::Layer:
        // Each sheet fills the client area; the active one lies on top.
        for (QMdiSubWindow* sub : subs) {
            sub->showNormal();
            sub->setGeometry(r);
        }
        if (Window* a = GetActiveSheet(); a && a->m_sub)
            a->m_sub->raise();
        break;
    case ArrangeTypes::Icons: {
        // Minimised sheets in a row along the bottom edge.
        int x = 0;
        for (Window* s : sheets())
            if (s->m_sub && s->m_sub->isMinimized()) {
                const QSize sz = s->m_sub->size();
                s->m_sub->move(x, r.height() - sz.height());
                x += sz.width();
            }
        break;
    }
    }
    for (Window* s : sheets())
        detail::WindowRuntime::noteClientSize(s);
    return 1;
}

int Frame::clientWidth() const
{
    QMdiArea* area = mdiArea();
    if (!area)
        return 0;
    if (surface() && surface()->layout())
        surface()->layout()->activate();
    return pixelsToUnits(area->contentsRect().width(), Axis::X);
}

int Frame::clientHeight() const
{
    QMdiArea* area = mdiArea();
    if (!area)
        return 0;
    if (surface() && surface()->layout())
        surface()->layout()->activate();
    return pixelsToUnits(area->contentsRect().height(), Axis::Y);
}

void Frame::addSheet(Window* sheet)
{
    QMdiArea* area = mdiArea();
    QWidget* content = sheet->client();
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(content);
    sub->setWindowTitle(sheet->title());
    // A sheet that comes forward while another one is maximised is
    // maximised in its place, the other one restored; a window of a fixed
    // size keeps its own size and place instead and leaves the maximised
    // sheet behind it as it is. This runs before the area's own handling of
    // the activation, which reads the option.
    connect(sub, &QMdiSubWindow::aboutToActivate, area, [area, sheet = QPointer<Window>(sheet)] {
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, sheet && !sheet->maximisesAsSheet());
    });
    area->addSubWindow(sub);
    sheet->m_sub = sub;
    sheet->applyIcon();
    m_sheets.removeAll(nullptr);
    m_sheets << sheet;
}

void Frame::removeSheet(Window* sheet)
{
    if (sheet) {
        m_sheetKeys.remove(sheet->m_sub.data());
        m_leftKeys.remove(sheet->m_sub.data());
    }
    m_sheets.removeAll(sheet);
    m_sheets.removeAll(nullptr);
    if (m_activeSheet == sheet)
        m_activeSheet = nullptr;
}

// After a maximised sheet has gone the sheet now in front is maximised in
// its place, as the client area does when a sheet comes forward over a
// maximised one; when that is a window of a fixed size, it keeps its size
// and the sheet behind it is maximised instead.
void Frame::keepSheetMaximised()
{
    if (!m_area)
        return;
    const auto shown = [](const Window* s) {
        return s && s->m_sub && s->m_sub->isVisible() && !s->m_sub->isMinimized();
    };
    Window* front = GetActiveSheet();
    Window* target = shown(front) && front->maximisesAsSheet() ? front : nullptr;
    const QList<QMdiSubWindow*> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend() && !target; ++it)
        for (Window* s : sheets())
            if (s->m_sub == *it && shown(s) && s->maximisesAsSheet()) {
                target = s;
                break;
            }
    if (!target || target->m_sub->isMaximized())
        return;
    // One maximised behind the window in front does not come forward: the
    // window in front keeps the keyboard and no activation reaches the
    // scripts.
    const bool behind = front && front != target && shown(front);
    const QSignalBlocker quiet(behind ? m_area.data() : nullptr);
    target->setWindowState(WindowState::Maximized);
    if (behind)
        m_area->setActiveSubWindow(front->m_sub);
}

void Frame::setActiveSheet(Window* sheet) { m_activeSheet = sheet; }

Frame* currentFrame()
{
    const auto& all = detail::WindowRuntime::openList();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* f = qobject_cast<Frame*>(it->data()); f && f->isOpen() && !f->isClosing())
            return f;
    return nullptr;
}

} // namespace rt
