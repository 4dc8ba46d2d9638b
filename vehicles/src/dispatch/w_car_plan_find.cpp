/*
 * Finds dispatch plans by a part of their number and hands the chosen plan's yw_code back to the
 * window that opened this one. Opening runs a first search, the search button repeats it with the
 * typed text, and choosing a row or cancelling closes the window with a string answer. Cancelling
 * answers an empty string, so the opener must test for that before using the number.
 */
#include "vehicles/dispatch/w_car_plan_find.h"

#include "base/other_module.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

namespace vehicles {

w_car_plan_find::w_car_plan_find() : base::w_response(QStringLiteral("w_car_plan_find"))
{
    setTitle(QStringLiteral("调度计划选择"));
    setIcon(QStringLiteral("AppIcon!"));
    setBackColor(67108864);
    Resize(2500, 1500);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("计划单号"));
    st_1->Move(37, 52);
    st_1->Resize(260, 72);
    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(306, 36);
    sle_1->Resize(640, 92);
    sle_1->setLimit(20);
    sle_1->setTabOrder(10);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(983, 32);
    cb_1->Resize(320, 100);
    cb_1->setDefault(true);
    cb_1->setTabOrder(20);

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Move(27, 164);
    dw_1->Resize(2430, 1060);
    dw_1->setVScrollBar(true);
    dw_1->setHScrollBar(true);
    dw_1->setTabOrder(30);
    dw_1->DataObject(QStringLiteral("dw_car_plan_find"));
    dw_1->Modify(QStringLiteral("datawindow.readonly=yes"));

    cb_ok = new rt::CommandButton(this, QStringLiteral("cb_ok"));
    cb_ok->setText(QStringLiteral("确定"));
    cb_ok->Move(1737, 1260);
    cb_ok->Resize(320, 100);
    cb_ok->setTabOrder(40);
    cb_cancel = new rt::CommandButton(this, QStringLiteral("cb_cancel"));
    cb_cancel->setText(QStringLiteral("取消"));
    cb_cancel->Move(2100, 1260);
    cb_cancel->Resize(320, 100);
    cb_cancel->setTabOrder(50);

    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        // The plans come from the dispatch-plan module: with none at all the
        // clerk learns where they are made.
        long long plans = 0;
        // The table is counted just when the first search gave exactly 0 rows; the notice then
        // also needs the count query itself to succeed, and it receives the number found.
        if (wf_search() == 0
            && rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_dispatch_main"), {}, {rt::Into(plans)}) == 0)
            base::f_other_module_empty(long(plans), {QStringLiteral("调度计划"), QStringLiteral("调度计划模块"),
                                                     QStringLiteral("kivu_car_dispatch_main、kivu_car_dispatch_detail")});
    });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    wf_choose_by(dw_1, cb_ok, [this](long row) { wf_choose(row); });
    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::CloseWithReturn(this, rt::Parm(QString())); });
}

long w_car_plan_find::wf_search()
{
    // Blanks around the text are dropped and the rest is set between wildcards: " 0012 " is
    // searched as "%0012%", an empty box as "%%".
    const QString part = sle_1->text().trimmed();
    return dw_1->Retrieve(part.isEmpty() ? QStringLiteral("%%") : QLatin1Char('%') + part + QLatin1Char('%'));
}

int w_car_plan_find::wf_choose(long row)
{
    // The row is checked first because an empty list has no row to read. The result is 1 when the
    // window took the close, otherwise 0.
    if (row < 1 || row > dw_1->RowCount())
        return 0;
    return rt::CloseWithReturn(this, rt::Parm(dw_1->GetItemString(row, QStringLiteral("yw_code")))) == 1 ? 1 : 0;
}

} // namespace vehicles
