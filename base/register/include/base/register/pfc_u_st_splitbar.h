#pragma once
// pfc_u_st_splitbar: a split bar between panes. Each bar registers the
// controls it moves with a position: 1 on its left, 2 on its right, 3 above
// it, 4 below it. Dragging a vertical bar (taller than wide) sideways, or a
// horizontal bar up and down, moves the bar and resizes the registered
// controls on both sides, keeping each at least kMinSize.
#include "runtime/ui/controls.h"

#include <QPointer>
#include <vector>

namespace base {

class pfc_u_st_splitbar : public rt::StaticText {
    Q_OBJECT
public:
    static constexpr int Left = 1, Right = 2, Above = 3, Below = 4;
    static constexpr int kMinSize = 100;

    explicit pfc_u_st_splitbar(rt::PowerObject* parent, const QString& name = {});

    // 1, or -1 for a null control or an unknown position.
    int of_register(rt::Control* control, int position);
    int registeredCount() const { return int(m_panes.size()); }

    bool isVertical() const { return height() >= width(); }
    // Moves the bar by delta layout units (x for a vertical bar, y for a
    // horizontal one) as a drag does; the delta shrinks where a pane would
    // get smaller than kMinSize. Answers the distance moved.
    int of_drag(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        QPointer<rt::Control> control;
        int position;
    };
    std::vector<Pane> m_panes;
    bool m_dragging = false;
    int m_lastPixel = 0;
};

} // namespace base
