#pragma once
// The frame's main menu. 系统 and 窗口 are the shell's; every library adds
// the items of its registers under its own top-level item, each opening a
// window class as a sheet of the frame.
#include "runtime/ui/menu.h"

namespace app {

class m_main : public rt::Menu {
    Q_OBJECT
public:
    m_main();

    rt::Menu* m_system = nullptr;
    rt::Menu* m_vehicles = nullptr;
    rt::Menu* m_parts = nullptr;
    rt::Menu* m_lines = nullptr;
    rt::Menu* m_goods = nullptr;
    rt::Menu* m_basedata = nullptr;
    rt::Menu* m_registers = nullptr;
    rt::Menu* m_window = nullptr;

    // The top-level item of that text, created before 窗口 when missing.
    rt::Menu* topItem(const QString& name, const QString& text);
    // An item under `top` that opens `windowClass` as a sheet.
    rt::Menu* addSheetItem(rt::Menu* top, const QString& name, const QString& text, const QString& windowClass,
                           const QString& microHelp = {});
};

// A function the menu grants: the window class an item opens (the name the
// rights table uses) and where the item stands ("车辆管理/车辆违章登记").
struct MenuFunction {
    QString function;
    QString item;
};
// Every function of the main menu, in the menu's order.
QList<MenuFunction> menuFunctions();

// Opens a register's window as a sheet when the operator holds the right to
// it; says so and answers -1 when not.
int openRegister(const QString& windowClass);

} // namespace app
