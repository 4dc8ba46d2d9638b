/*
 * Sets up the main frame: title, menu, operator line and the question before closing. The operator
 * globals are read at the open event, so the log-in must have filled them by then.
 */
#include "w_mdi_main.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "m_main.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace app {

w_mdi_main::w_mdi_main() : rt::Frame(QStringLiteral("w_mdi_main"))
{
    setTitle(gvar ? gvar->gs_appname : QStringLiteral("w_mdi_main"));
    setWindowState(rt::WindowState::Maximized);
    m_menu = new m_main;
    m_menu->setParent(this);
    ChangeMenu(m_menu);
    on(QStringLiteral("ue_exit"), [this] { rt::Close(this); });
    on(QStringLiteral("open"), [this] {
        SetMicroHelp(QStringLiteral("操作员: %1 %2").arg(gs_operid, gs_opername));
    });
    // Answer 1, Yes, becomes 0 and lets the frame close; another answer becomes 1 and keeps it
    // open.
    on(QStringLiteral("closequery"), [this]() -> long {
        const QString title = gvar ? gvar->gs_appname : QStringLiteral("提示");
        return rt::MessageBox(title, QStringLiteral("确定要退出系统吗?"), rt::Icon::Question,
                              rt::Buttons::YesNo, 1) == 1 ? 0 : 1;
    });
}

} // namespace app
