#pragma once
// The right-click menu of the timetable and runs grids: its item m_cc holds
// "新增" (window event ue_addrow) and "删除" (ue_delrow).
#include "runtime/ui/menu.h"

namespace lines {

class m_account : public rt::Menu {
    Q_OBJECT
public:
    m_account();
    rt::Menu* m_cc = nullptr;
};

// Pops m_cc for a grid of window `w` at the grid's position plus the
// pointer's (xpos, ypos), 20 units lower; the chosen item's event reaches `w`.
void popGridMenu(rt::Window* w, int gridX, int gridY, int xpos, int ypos);

} // namespace lines
