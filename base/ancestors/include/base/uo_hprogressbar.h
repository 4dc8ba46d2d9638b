#pragma once
// The horizontal progress bar that long work (the Word export) shows over
// the window it works on: a status line above, a blue bar that grows from
// the left in a sunken trough below, and the percentage figure over the bar.
//
// A driver opens it on the window (Window::OpenUserObject), places it,
// brings it to the top, writes st_info, and after each unit of work writes
// the figure (st_position, "<n>%") and the bar's width (st_positionbar:
// st_maxbar's width times the fraction done) — or calls of_setprogress,
// which does both. It hides and destroys the bar at the end.
//
// While the bar is visible its window takes no user input (clicks, keys,
// the wheel, closing it): nothing the user does there can run in the middle
// of the work. Writing the figure repaints the bar at once (ue_paint of
// st_position), letting pending paints and other non-input messages run.
#include "runtime/ui/control.h"
#include "runtime/ui/controls.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace base {

class uo_hprogressbar;

// The percentage figure: writing its text raises its ue_paint.
class st_position_text : public rt::StaticText {
    Q_OBJECT
public:
    st_position_text(rt::PowerObject* parent, const QString& name);
    void setText(const QString& text) override;
};

class uo_hprogressbar : public rt::Control {
    Q_OBJECT
public:
    explicit uo_hprogressbar(rt::PowerObject* parent, const QString& name = {},
                             const QString& className = QStringLiteral("uo_hprogressbar"));
    ~uo_hprogressbar() override;

    QWidget* hostWidget() const override { return widget(); }

    // Front to back, the order of controls().
    st_position_text* st_position;   // the figure, "0%"
    rt::StaticText* st_positionbar;  // the grown part, width 0 at first
    rt::StaticText* st_maxbar;       // hidden: the bar's full length
    rt::StaticText* st_info;         // the status line
    rt::StaticText* st_1;            // upper panel
    rt::StaticText* st_2;            // trough
    rt::StaticText* st_3;            // lower panel

    // The guard of the figure's repaint.
    bool ib_painting = false;

    // Sets the bar to a fraction done (0 to 1; beyond 1 the bar stays full)
    // and the figure to its whole percent.
    void of_setprogress(double fraction);
    // The status line.
    void of_setinfo(const QString& text) { st_info->setText(text); }

    // User input to the bar's window is refused now.
    bool inputBlocked() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class InputGuard;
    void blockInput(bool on);
    long ue_paint();

    std::unique_ptr<InputGuard> m_guard;
};

} // namespace base
