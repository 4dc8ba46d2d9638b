/*
 * Lets the user pick a day and a set of lines, and hands both back to the opener as one s_line.
 * The open event fills the grid; the confirm button collects the rows not marked N, asks once
 * more, and copies the result into s_close. Cancelling closes with s_close as it stands, and the
 * close event sets the same member as the return value.
 */
#include "lines/w_scheduling_every_tip.h"

#include "base/global_functions.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace lines {

w_scheduling_every_tip::w_scheduling_every_tip() : base::w_center(QStringLiteral("w_scheduling_every_tip"))
{
    setWindowType(rt::WindowType::Response);
    setTitle(QStringLiteral("选择"));
    Resize(2843, 1696);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(398, 80);
    uo_1->setTabOrder(10);
    cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("取消"));
    cb_2->Move(1847, 1448);
    cb_2->Resize(343, 104);
    cb_2->setTabOrder(40);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("确定"));
    cb_1->Move(1413, 1448);
    cb_1->Resize(343, 104);
    cb_1->setTabOrder(30);
    cb_1->setDefault(true);   // Return in the day or the lines confirms
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(QStringLiteral("dw_scheduling_every_tip"));
    dw_1->Move(361, 236);
    dw_1->Resize(2427, 1172);
    dw_1->setTabOrder(20);
    st_2 = new rt::StaticText(this, QStringLiteral("st_2"));
    st_2->setText(QStringLiteral("路线"));
    st_2->Move(27, 228);
    st_2->Resize(320, 72);
    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("排班日期"));
    st_1->Move(27, 84);
    st_1->Resize(352, 72);

    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        dw_1->Retrieve();
    });
    cb_1->on(QStringLiteral("clicked"), [this] {
        // Takes in the edit still open in the grid, so that a choice just made counts in the loop
        // below.
        dw_1->AcceptText();
        const QDate day = QDate::fromString(base::gf_getdate(uo_1), QStringLiteral("yyyy-MM-dd"));
        const long n = dw_1->RowCount();
        // With no lines listed there is nothing to confirm: the window stays open.
        if (n < 1)
            return;
        // Built apart from s_close, so that answering No below leaves the stored answer untouched.
        s_line answer;
        answer.ld_pbdate = day;
        for (long r = 1; r <= n; ++r) {
            // Just an exact N leaves a row out. With xz of Y, N, Y the lists get two entries each,
            // from rows 1 and 3.
            if (dw_1->GetItemString(r, QStringLiteral("xz")) == QLatin1String("N"))
                continue;
            // The three lists grow together: the same index in each means the same line.
            answer.ls_line << dw_1->GetItemString(r, QStringLiteral("line"));
            answer.ls_linename << dw_1->GetItemString(r, QStringLiteral("line_name"));
            answer.ls_ywcode << dw_1->GetItemString(r, QStringLiteral("yw_code"));
        }
        if (rt::MessageBox(QStringLiteral("提示"), QStringLiteral("确认为选中路线派车？"), rt::Icon::Question,
                           rt::Buttons::YesNo, 2) != 1)
            return;
        // Stored before closing, because the close event below returns s_close again and must find
        // this answer there.
        s_close = answer;
        rt::CloseWithReturn(this, rt::Parm(s_close));
    });
    cb_2->on(QStringLiteral("clicked"), [this] { rt::CloseWithReturn(this, rt::Parm(s_close)); });
    on(QStringLiteral("close"), [this] { rt::SetCloseReturn(this, rt::Parm(s_close)); });
}

} // namespace lines
