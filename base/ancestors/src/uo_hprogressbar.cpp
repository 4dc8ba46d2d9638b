// The horizontal progress bar.
#include "base/uo_hprogressbar.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace base {

namespace {

constexpr long kButtonFace = 67108864;
constexpr long kWindowText = 33554432;
constexpr long kBlue = 16711680;
constexpr long kTransparent = 536870912;
constexpr long kFigureColor = 134217857;
// The repaint lets pending messages run while there are any, but not for
// ever: a timer that keeps firing must not hold the work up.
constexpr int kMostPasses = 100;

// Sets the font and geometry shared by the plain texts; colours, frames and stacking order follow
// in the constructor.
rt::StaticText* makeText(rt::PowerObject* parent, const QString& name, int x, int y, int w, int h)
{
    auto* t = new rt::StaticText(parent, name);
    t->Move(x, y);
    t->Resize(w, h);
    t->setFont(QStringLiteral("Arial"), -9, 400);
    return t;
}

void setFrame(rt::StaticText* t, int shape)
{
    if (QLabel* l = t->label())
        l->setFrameStyle(shape);
}

bool isUserInput(QEvent::Type t)
{
    // Shortcut events are listed besides the key events because Qt delivers them separately. Mouse
    // moves are missing from the list, so they still pass.
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// Refuses user input to one window while it is installed.
class uo_hprogressbar::InputGuard : public QObject {
public:
    // A filter on the application sees events before their receivers do, so one object covers each
    // widget of the window, including those created later. Qt removes the filter when the guard is
    // destroyed.
    explicit InputGuard(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_window)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // A dialog opened above the window is a window of its own, so it still takes input.
        if (!w || w->window() != m_window.data())
            return false;
        if (isUserInput(event->type()))
            return true;
        // Only a close request from the window system is refused. One made by the program's own
        // close() is not spontaneous and goes through.
        if (event->type() == QEvent::Close && w == m_window.data() && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    // Becomes null when the window is destroyed, after which the guard lets everything pass.
    QPointer<QWidget> m_window;
};

st_position_text::st_position_text(rt::PowerObject* parent, const QString& name)
    : rt::StaticText(parent, name, QStringLiteral("statictext"))
{
}

void st_position_text::setText(const QString& text)
{
    rt::StaticText::setText(text);
    // Each new text triggers a repaint at once, so the figure moves on while the caller is busy
    // and does not return to the event loop.
    TriggerEvent(QStringLiteral("ue_paint"));
}

uo_hprogressbar::uo_hprogressbar(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::Control(className, parent, name)
{
    auto* frame = new QFrame(hostOf(parent));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAutoFillBackground(true);
    Resize(1454, 228);
    setWidget(frame);
    setBackColor(kButtonFace);
    // Starts hidden. Showing it is also what begins to block the user's input, through
    // eventFilter.
    setVisible(false);

    st_position = new st_position_text(this, QStringLiteral("st_position"));
    st_position->Move(613, 136);
    st_position->Resize(178, 60);
    st_position->setFont(QStringLiteral("Arial"), -9, 700);
    st_position->setAlignment(rt::Alignment::Right);
    st_position->setTextColor(kFigureColor);
    // Calls the base version on purpose: the override would trigger ue_paint for a bar that is
    // still being built.
    st_position->rt::StaticText::setText(QStringLiteral("0%"));

    st_positionbar = makeText(this, QStringLiteral("st_positionbar"), 23, 132, 0, 68);
    st_positionbar->setBackColor(kBlue);
    // Hidden for good in this class; its width of 1399 is the full length from which
    // of_setprogress works out the blue bar.
    st_maxbar = makeText(this, QStringLiteral("st_maxbar"), 23, 132, 1399, 52);
    st_maxbar->setBackColor(kBlue);
    st_maxbar->setVisible(false);

    st_info = makeText(this, QStringLiteral("st_info"), 165, 16, 1088, 76);
    st_info->setAlignment(rt::Alignment::Right);
    st_info->setTextColor(kWindowText);
    st_info->setBackColor(kButtonFace);
    setFrame(st_info, QFrame::Panel | QFrame::Sunken);
    st_info->setText(QStringLiteral("正在创建WORD文档...."));

    st_1 = makeText(this, QStringLiteral("st_1"), 0, 0, 1449, 112);
    st_1->setBackColor(kButtonFace);
    setFrame(st_1, QFrame::Panel | QFrame::Raised);
    st_2 = makeText(this, QStringLiteral("st_2"), 14, 124, 1417, 84);
    st_2->setBackColor(kButtonFace);
    setFrame(st_2, QFrame::Panel | QFrame::Sunken);
    st_3 = makeText(this, QStringLiteral("st_3"), 0, 112, 1449, 112);
    st_3->setBackColor(kButtonFace);
    setFrame(st_3, QFrame::Panel | QFrame::Raised);

    // Front to back as listed: the later a sibling is raised, the nearer
    // the front it lies.
    for (rt::StaticText* t : {static_cast<rt::StaticText*>(st_3), st_2, st_1, st_info, st_maxbar, st_positionbar,
                              static_cast<rt::StaticText*>(st_position)})
        if (QWidget* w = t->widget()) {
            // The figure lies in front of the bar and is not filled, so the blue shows through
            // behind it.
            w->setAutoFillBackground(t != st_position);
            w->raise();
        }

    st_position->on(QStringLiteral("constructor"), [this] {
        st_position->setBackColor(kTransparent);
        if (QWidget* w = st_position->widget())
            w->setAutoFillBackground(false);
        st_position->setVisible(true);
    });
    st_position->on(QStringLiteral("ue_paint"), [this] { return ue_paint(); });
    // A bar opened at run time (OpenUserObject) runs only its own
    // constructor: it runs its texts' as well.
    on(QStringLiteral("constructor"), [this] { st_position->TriggerEvent(QStringLiteral("constructor")); });
}

// Defined here, where InputGuard is a complete type, as the unique_ptr holding it requires.
uo_hprogressbar::~uo_hprogressbar() = default;

long uo_hprogressbar::ue_paint()
{
    // The events run below may set the text again. That inner call stops here; its text is already
    // stored, and the outer call shows it.
    if (ib_painting)
        return 0;
    ib_painting = true;
    // The same events may destroy the bar, so members are used afterwards only if this pointer
    // still holds.
    const QPointer<uo_hprogressbar> self(this);
    st_position->Hide();
    // The bar, the trough and the panels repaint behind the figure; input
    // the user gives meanwhile is not taken now.
    QEventLoop loop;
    for (int pass = 0; pass < kMostPasses && loop.processEvents(QEventLoop::ExcludeUserInputEvents); ++pass) {
        if (!self || isDestroyed())
            return 0;
    }
    // Needed besides the test in the loop, because the body is skipped when processEvents reports
    // that nothing was left to do.
    if (!self)
        return 0;
    st_position->Show();
    if (QWidget* w = widget())
        if (w->isVisible())
            w->repaint();
    ib_painting = false;
    return 0;
}

void uo_hprogressbar::of_setprogress(double fraction)
{
    // NaN, infinite and negative values count as 0, before any rounding to an integer.
    if (!std::isfinite(fraction) || fraction < 0)
        fraction = 0;
    // Above 1 the bar keeps its length while the figure goes on, so 1.2 shows 120%. At 0.5 the
    // width is 699.5, rounded to 700.
    if (fraction <= 1)
        st_positionbar->setWidth(int(std::lround(st_maxbar->width() * fraction)));
    // Comes after the width, because setting the text runs the repaint that shows both.
    st_position->setText(QString::number(std::lround(fraction * 100)) + QLatin1Char('%'));
}

bool uo_hprogressbar::inputBlocked() const { return m_guard != nullptr; }

void uo_hprogressbar::blockInput(bool on)
{
    if (!on) {
        m_guard.reset();
        return;
    }
    // A second request keeps the guard in place, so the calls are not counted: one call with false
    // lifts the block.
    if (m_guard)
        return;
    if (QWidget* w = widget())
        m_guard = std::make_unique<InputGuard>(w->window());
}

bool uo_hprogressbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        // Ties the block to the bar's visibility, so code that shows or hides it need not call
        // blockInput itself.
        if (event->type() == QEvent::ShowToParent)
            blockInput(true);
        else if (event->type() == QEvent::HideToParent)
            blockInput(false);
    }
    return rt::Control::eventFilter(watched, event);
}

} // namespace base
