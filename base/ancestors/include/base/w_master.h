#pragma once
// The window ancestors from which the windows of every library descend.
//
//   w_master    the root: frame settings, Esc closes the window, centred on
//               the screen when it opens, a permission hook
//   w_main      sheet windows that carry a toolbar (ivo_toolbar)
//   w_child     borderless child windows
//   w_popup     pop-up windows
//   w_response  modal dialogs: they centre themselves on the screen, and
//               sit 150 units higher while the frame w_mdi_main is open;
//               a picker among them chooses a row of its list with
//               wf_choose_by
//
// Events that w_master declares: ue_checkright (integer right number ->
// 1 granted, 0 refused) and ue_close (closes the window through its
// closequery). A descendant extends them, or replaces them with
// overrideEvent(); it decides permissions by overriding wf_oper_grant.
#include "runtime/ui/tab.h"
#include "runtime/ui/window.h"

#include <QPointer>

#include <functional>

namespace rt {
class CommandButton;
class Control;
}
namespace rt::dw {
class DataWindow;
}

namespace base {

class w_master : public rt::Window {
    Q_OBJECT
public:
    explicit w_master(const QString& className = QStringLiteral("w_master"));

    // Moves the window to the centre of the screen: half the difference of
    // screen and window, truncated; 1 in a direction in which the window is
    // as large as the screen or larger. Without a screen it stays put.
    void wf_move_center();
    // Whether the operator may use function ai_grant on window aw_check.
    // The ancestor grants nothing.
    virtual bool wf_oper_grant(rt::Window* aw_check, int ai_grant);
    // Triggers ue_checkright: 1 when wf_oper_grant grants the right, else 0.
    int ue_checkright(int ai_rightid);
    // The register windows' unsaved-changes question: with `modified` set,
    // "数据有改动，是否保存?" under `title`; Yes saves through ue_save, No drops
    // the changes. 1 go on (modified is then cleared), 0 stay (Cancel, or a
    // save that left changes).
    int wf_judge_changes(bool& modified, const QString& title);
};

class w_main : public w_master {
    Q_OBJECT
public:
    explicit w_main(const QString& className = QStringLiteral("w_main"));

    // The sheet's toolbar: a descendant opens it at run time
    // (OpenUserObject) and keeps it here; the sheet closes it when it
    // closes.
    QPointer<rt::Control> ivo_toolbar;
};

class w_child : public w_master {
    Q_OBJECT
public:
    explicit w_child(const QString& className = QStringLiteral("w_child"));
};

class w_popup : public w_master {
    Q_OBJECT
public:
    explicit w_popup(const QString& className = QStringLiteral("w_popup"));
};

class w_response : public w_master {
    Q_OBJECT
public:
    explicit w_response(const QString& className = QStringLiteral("w_response"));

    // A hidden tab with one hidden page, which a dialog may show and fill.
    rt::Tab* tab_1 = nullptr;
    rt::TabPage* tabpage_1 = nullptr;

    // How a picker chooses a row of its list, the same in every picker: a
    // double-click on a row, Return in the list and a click on `ok` (may be
    // null) run `choose` with that row (the current row for Return and
    // `ok`); Esc closes the dialog without a choice, as in every window.
    // `choose` closes the dialog with its answer, or says why it cannot.
    // Any dialog with a list to choose from uses it, not only pickers.
    static void wf_choose_by(rt::dw::DataWindow* list, rt::CommandButton* ok, std::function<void(long row)> choose);
};

} // namespace base
