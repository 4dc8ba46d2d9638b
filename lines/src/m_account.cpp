/*
 * Builds the runs grid's popup, whose items carry event names, and opens it at a grid-relative
 * point: grid (1627, 400) with click (50, 100) gives (1677, 520).
 */
#include "lines/m_account.h"

#include "runtime/ui/window.h"

namespace lines {

m_account::m_account() : rt::Menu(QStringLiteral("m_account"))
{
    m_cc = addItem(QStringLiteral("m_cc"), QStringLiteral("出场信息"));
    m_cc->addItem(QStringLiteral("m_add"), QStringLiteral("新增"), QStringLiteral("ue_addrow"));
    m_cc->addItem(QStringLiteral("m_del"), QStringLiteral("删除"), QStringLiteral("ue_delrow"));
}

void popGridMenu(rt::Window* w, int gridX, int gridY, int xpos, int ypos)
{
    m_account menu;
    menu.m_cc->PopMenu(gridX + xpos, gridY + ypos + 20, w);
}

} // namespace lines
