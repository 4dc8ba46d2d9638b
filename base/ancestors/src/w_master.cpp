// The window ancestors.
#include "base/w_master.h"

#include "base/close_on_esc.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/control.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <memory>

namespace base {

// Gives the windows a shared base: w_master sets the default frame and wires Escape, closing and
// right checks, and the constructors of w_child, w_popup and w_response run after it and override
// parts of that frame. Escape goes through ue_close where a window has that event, and w_master
// answers it by closing. A right check travels from the method ue_checkright through the event of
// the same name to wf_oper_grant. wf_choose_by and wf_judge_changes are helpers for pickers and
// for windows with unsaved data.
void f_close_on_esc(rt::Window& w)
{
    rt::Window* window = &w;
    w.on(QStringLiteral("key"), [window]() -> long {
        if (!rt::KeyDown(rt::Key::Escape))
            return 1;
        // The window need not be a w_master: one without ue_close is closed directly.
        if (window->hasEvent(QStringLiteral("ue_close")))
            window->TriggerEvent(QStringLiteral("ue_close"));
        else
            rt::Close(window);
        return 1;
    });
}

// ---- w_master ---------------------------------------------------------------------

w_master::w_master(const QString& className) : rt::Window(className)
{
    Resize(1984, 1132);
    setTitleBar(true);
    setTitle(QStringLiteral("Untitled"));
    setControlMenu(true);
    setMinBox(true);
    setMaxBox(true);
    setResizable(true);
    setBackColor(67108864);
    setIcon(QStringLiteral("AppIcon!"));
    setCenter(true);

    f_close_on_esc(*this);
    on(QStringLiteral("ue_close"), [this] { rt::Close(this); });
    on(QStringLiteral("ue_checkright"), [this](rt::Event& e) -> long {
        // The method ue_checkright passes the id as the first argument; an event raised without
        // arguments is read from wordParm instead.
        const long right = e.argCount() > 0 ? e.argLong(0) : e.wordParm;
        return wf_oper_grant(this, int(right)) ? 1 : 0;
    });
    // The right click that shows the class name runs only outside a built
    // program, which this always is: nothing to do on rbuttondown.
}

void w_master::wf_move_center() { centerOnScreen(); }

bool w_master::wf_oper_grant(rt::Window* aw_check, int ai_grant) { return false; }

int w_master::ue_checkright(int ai_rightid)
{
    return int(TriggerEvent(QStringLiteral("ue_checkright"), rt::Args{long(ai_rightid)}));
}

// ---- w_main -------------------------------------------------------------------------

w_main::w_main(const QString& className) : w_master(className)
{
    on(QStringLiteral("close"), [this] {
        // The toolbar may be unset or already gone when the window closes.
        if (rt::IsValid(ivo_toolbar.data()))
            CloseUserObject(ivo_toolbar.data());
    });
    on(QStringLiteral("show"), [this] { SetFocus(); });
}

// ---- w_child ------------------------------------------------------------------------

w_child::w_child(const QString& className) : w_master(className)
{
    setWindowType(rt::WindowType::Child);
    setTitleBar(false);
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setBackColor(79741120);
}

// ---- w_popup ------------------------------------------------------------------------

w_popup::w_popup(const QString& className) : w_master(className)
{
    setWindowType(rt::WindowType::Popup);
    setMaxBox(false);
    setResizable(false);
}

// ---- w_response ---------------------------------------------------------------------

w_response::w_response(const QString& className) : w_master(className)
{
    setWindowType(rt::WindowType::Response);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setCenter(false); // it places itself when it opens

    tab_1 = new rt::Tab(this, QStringLiteral("tab_1"));
    tab_1->Move(238, 152);
    tab_1->Resize(1152, 864);
    tab_1->setTabOrder(10);
    tab_1->setFont(QStringLiteral("Arial"), -12, 400);
    tab_1->setBackColor(67108864);
    tabpage_1 = new rt::TabPage(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->Move(18, 16);
    tabpage_1->Resize(1115, 832);
    tabpage_1->setBackColor(67108864);
    tabpage_1->setTextColor(33554432);
    tabpage_1->setText(QStringLiteral("none"));
    tabpage_1->setVisible(false);
    tab_1->SelectTab(1);
    tab_1->setVisible(false);

    on(QStringLiteral("open"), [this] {
        wf_move_center();
        // Higher on the screen while the frame is open, clear of its
        // toolbar and of the sheet that opened the dialog.
        rt::Window* frame = rt::WindowRegistry::findOpen(QStringLiteral("w_mdi_main"));
        // Only a dialog lower than 300 is raised: one at y 420 goes to 270, one at 300 stays, so
        // the shift never puts it above 150.
        if (frame && frame->isOpen() && y() > 300)
            Move(x(), y() - 150);
    });
}

void w_response::wf_choose_by(rt::dw::DataWindow* list, rt::CommandButton* ok, std::function<void(long row)> choose)
{
    // All the handlers share one copy of the callback, so state kept inside choose is the same for
    // Return, a double click and the button.
    auto pick = std::make_shared<std::function<void(long)>>(std::move(choose));
    // The list keeps Return for itself: in a picker it takes the current row.
    list->setEnterEvent(QStringLiteral("ue_choose"));
    // Return and the button pass the current row as it is, so choose must be ready for 0 when the
    // list has none; a double click passes only existing rows.
    list->on(QStringLiteral("ue_choose"), [list, pick]() -> long {
        (*pick)(list->GetRow());
        return 1;
    });
    list->on(QStringLiteral("doubleclicked"), [list, pick](rt::Event& e) {
        // Only a row under the pointer is a choice: not the headings, not
        // the space below the last row.
        const long row = e.argLong(2);
        if (row >= 1 && row <= list->RowCount())
            (*pick)(row);
    });
    // Without a button the list still chooses by Return and double click.
    if (ok)
        ok->on(QStringLiteral("clicked"), [list, pick] { (*pick)(list->GetRow()); });
}

// Answers 1 when the caller may go on and 0 when it must stay. The flag passed in has to be the
// same variable that the window's ue_save handler clears, because it is read again after the event
// to learn whether the save worked.
int w_master::wf_judge_changes(bool& modified, const QString& title)
{
    if (!modified)
        return 1;
    const int answer = rt::MessageBox(title, QStringLiteral("数据有改动，是否保存?"), rt::Icon::Question,
                                      rt::Buttons::YesNoCancel, 1);
    if (answer == 1) {
        TriggerEvent(QStringLiteral("ue_save"));
        // Still set after ue_save means nothing was saved: answering Yes to a save that fails
        // gives 0, and the changes stay marked.
        if (modified)
            return 0;
    } else if (answer != 2) {
        return 0;
    }
    // After No this drops the mark as well, so a second call does not ask again about the same
    // changes.
    modified = false;
    return 1;
}

} // namespace base
