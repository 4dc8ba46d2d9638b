// The operator picker.
#include "base/w_operator_list.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/dw/library.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <mutex>

namespace base {

namespace {

// Shows a list of operators and hands the chosen vch_operid back to whoever opened the dialog. The
// list's constructor event connects it to sqlca and fills it, and rowfocuschanged keeps the
// highlight on the current row. Enter, a double click and the confirm button all end in the
// clicked handler of cb_sure, which closes with the id; cancelling closes without one. The data
// window definitions must be in the library before DataObject names one, so both entry points add
// them first.
void addDataWindows()
{
    // The constructor and registerOperatorPicker both come here; the flag lets the folder be added
    // only once.
    static std::once_flag once;
    std::call_once(once, [] { rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/base_ancestors/dw")); });
}

} // namespace

w_operator_list::w_operator_list() : w_response(QStringLiteral("w_operator_list"))
{
    addDataWindows();
    setTitle(QStringLiteral("人员选择"));
    Resize(2560, 1380);

    cb_cancel = new u_command(this, QStringLiteral("cb_cancel"));
    cb_cancel->Move(2240, 1240);
    cb_cancel->Resize(283, 100);
    cb_cancel->setTabOrder(30);
    cb_cancel->setText(QStringLiteral("取消(Esc)"));

    cb_sure = new u_command(this, QStringLiteral("cb_sure"));
    cb_sure->Move(1920, 1240);
    cb_sure->Resize(283, 100);
    cb_sure->setTabOrder(20);
    cb_sure->setText(QStringLiteral("确定(Ent)"));
    cb_sure->setDefault(true);

    dw_list = new u_dw_grid(this, QStringLiteral("dw_list"));
    dw_list->Move(18, 16);
    dw_list->Resize(2505, 1200);
    dw_list->setTabOrder(10);
    dw_list->setHScrollBar(true);
    dw_list->setVScrollBar(true);
    dw_list->DataObject(QStringLiteral("d_operator_list"));
    // The data window keeps Enter for itself; in this dialog Enter in the
    // list confirms the current row, as the default button does elsewhere.
    dw_list->setEnterEvent(QStringLiteral("ue_enter"));
    dw_list->on(QStringLiteral("ue_enter"), [this]() -> long {
        cb_sure->TriggerEvent(QStringLiteral("clicked"));
        return 1;
    });

    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::Close(this); });

    cb_sure->on(QStringLiteral("clicked"), [this]() -> std::optional<long> {
        const long row = dw_list->GetRow();
        // Row 0 means no current row, as in an empty list: the dialog reports it and stays open.
        if (row == 0) {
            rt::MessageBox(gvar ? gvar->gs_appname : QString(), QStringLiteral("没有选择操作员!"));
            return 1;
        }
        rt::CloseWithReturn(this, rt::Parm(dw_list->GetItemString(row, QStringLiteral("vch_operid"))));
        return std::nullopt;
    });

    dw_list->on(QStringLiteral("clicked"), [this](rt::Event& e) {
        const long row = e.argLong(2);
        // A click off the rows carries row 0 and leaves the current row alone.
        if (row != 0)
            dw_list->SetRow(row);
    });

    dw_list->on(QStringLiteral("constructor"), [this] {
        dw_list->SetTransObject(rt::sqlca);
        dw_list->Modify(QStringLiteral("datawindow.ReadOnly = yes"));
        dw_list->Retrieve();
    });

    dw_list->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) -> std::optional<long> {
        if (e.argLong(2) == 0)
            return 1;
        // cb_sure reads the current row, not the row of this event, so it relies on the clicked
        // handler having already made the row under the pointer current.
        cb_sure->TriggerEvent(QStringLiteral("clicked"));
        return std::nullopt;
    });

    dw_list->on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) -> std::optional<long> {
        const long currentrow = e.argLong(0);
        if (currentrow == 0)
            return 1;
        dw_list->SetRow(currentrow);
        // Row 0 stands for all rows: moving from row 3 to row 5 first clears the highlight on 3,
        // then sets it on 5, so one row is lit at a time.
        dw_list->SelectRow(0, false);
        dw_list->SelectRow(currentrow, true);
        return std::nullopt;
    });
}

void registerOperatorPicker()
{
    addDataWindows();
    // Calling this again keeps the first registration.
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_operator_list")))
        rt::WindowRegistry::registerClass<w_operator_list>(QStringLiteral("w_operator_list"));
}

} // namespace base
