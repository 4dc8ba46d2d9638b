#include "lines/w_scheduling_every_account.h"

#include "common.h"
#include "lines/lines.h"
#include "lines/w_scheduling_every.h"

#include "base/export/w_dw_export.h"
#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

#include <QDate>

#include <algorithm>

namespace lines {

w_scheduling_every_account::w_scheduling_every_account()
    : w_base_template_basic_list(QStringLiteral("w_scheduling_every_account"))
{
    setTitle(QStringLiteral("回场登记"));
    Resize(4448, 2148);
    dw_report->DataObject(QStringLiteral("dw_scheduling_every_main"));
    dw_report->Move(0, 400);
    dw_report->Resize(1614, 1340);
    dw_detail = new base::u_dw_grid(this, QStringLiteral("dw_detail"));
    dw_detail->DataObject(QStringLiteral("dw_scheduling_every_detail_account"));
    dw_detail->Move(1627, 400);
    dw_detail->Resize(2738, 1356);
    dw_detail->setHScrollBar(true);
    dw_detail->setVScrollBar(true);
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->Move(32, 184);
    gb_1->Resize(4873, 188);
    st_2 = new rt::StaticText(this, QStringLiteral("st_2"));
    st_2->setText(QStringLiteral("今天是："));
    st_2->Move(55, 264);
    st_2->Resize(343, 60);
    dw_2 = new rt::StaticText(this, QStringLiteral("dw_2"));
    dw_2->Move(379, 232);
    dw_2->Resize(896, 116);
    st_4 = new rt::StaticText(this, QStringLiteral("st_4"));
    st_4->setText(QStringLiteral("排班日期"));
    st_4->Move(1298, 260);
    st_4->Resize(288, 60);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(1609, 252);
    uo_1->setWidth(425);
    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("线路名称"));
    st_1->Move(2025, 256);
    st_1->Resize(338, 72);
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setAllowEdit(true);
    ddlb_1->setSorted(false);
    ddlb_1->Move(2382, 256);
    ddlb_1->setWidth(763);   // the list drops 376 units
    ddlb_1->AddItem(QStringLiteral("全部"));
    fillLineNames(*ddlb_1);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("查询"));
    cb_1->Move(3246, 244);
    cb_1->Resize(343, 104);

    dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_save.bmp"), QStringLiteral("保存"), QStringLiteral("ue_save"), QStringLiteral("保存"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("取消"), QStringLiteral("ue_del"), QStringLiteral("取消"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), QStringLiteral("检索"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QStringLiteral("刷新"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印"));
    dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QStringLiteral("关闭"));
    dw_toolbar->igo_event = this;

    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        dw_detail->SetTransObject(rt::sqlca);
        dw_2->setText(w_scheduling_every::wf_today());
    });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(e.argLong(1, -1), e.argLong(2, -1)); });
    overrideEvent(QStringLiteral("ue_save"), [this] { return long(wf_save()); });
    overrideEvent(QStringLiteral("ue_daochu"), [this] { base::openExportDialog(*dw_detail, this); });
    cb_1->on(QStringLiteral("clicked"), [this] {
        const QString t = trimmedText(*ddlb_1);
        const QString pattern = t == QStringLiteral("全部") ? QStringLiteral("%") : QLatin1Char('%') + t + QLatin1Char('%');
        const QDate day = QDate::fromString(base::gf_getdate(uo_1), QStringLiteral("yyyy-MM-dd"));
        dw_report->Retrieve(day, pattern);
    });
    auto showRuns = [this] {
        const long h = dw_report->GetRow();
        if (dw_report->RowCount() < 1 || h < 1 || h > dw_report->RowCount())
            return;
        dw_detail->Retrieve(dw_report->GetItemString(h, QStringLiteral("line")),
                            dw_report->GetItemDateTime(h, QStringLiteral("everydate")));
    };
    dw_report->on(QStringLiteral("itemfocuschanged"), showRuns);
    on(QStringLiteral("closequery"), [this]() -> long { return wf_closequery(*this, *dw_report, *dw_detail, [this] { return wf_save(); }); });
    on(QStringLiteral("ue_del"), [this] {
        if (dw_report->RowCount() < 1)
            return;
        const long row = std::clamp(dw_report->GetRow(), 1L, dw_report->RowCount());
        const QString n = dw_report->GetItemString(row, QStringLiteral("yw_code"));
        if (n.trimmed().isEmpty()) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("单号为空不能删除"));
            return;
        }
        if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + n + QStringLiteral(" '吗?"),
                           rt::Icon::Question, rt::Buttons::YesNo) != 1)
            return;
        bool ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_scheduling_every_main WHERE yw_code = :n"), {rt::Value(n)}) == 0;
        ok = ok && rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_scheduling_every_detail WHERE yw_code = :n"), {rt::Value(n)}) == 0;
        const QString why = rt::sqlca.SQLErrText;
        if (ok && rt::sqlca.Commit() == 0) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
            dw_report->Reset();
            dw_detail->Reset();
            return;
        }
        const QString reason = why.isEmpty() ? rt::sqlca.SQLErrText : why;
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("数据删除失败") + reason, rt::Icon::StopSign);
    });
}

QString w_scheduling_every_account::wf_get_code() { return nextSixDigitCode(QStringLiteral("kivu_scheduling_every_main")); }

int w_scheduling_every_account::wf_save()
{
    dw_report->AcceptText();
    dw_detail->AcceptText();
    const long h = dw_report->GetRow();
    if (h < 1 || h > dw_report->RowCount())
        return 0;
    // A run's return time is taken when it is first booked back; saving a
    // later correction keeps the time it came back.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime::currentDateTime();
    for (long r = 1; r <= dw_detail->RowCount(); ++r)
        if (dw_detail->GetItemDateTime(r, QStringLiteral("enddate")).isNull())
            dw_detail->SetItem(r, QStringLiteral("enddate"), rt::Value(now));
    return saveHeaderAndRuns(*dw_report, *dw_detail);
}

void w_scheduling_every_account::wf_layout(long newwidth, long newheight)
{
    layoutHeaderAndRuns(*this, *gb_1, *dw_report, *dw_detail, newwidth, newheight);
}

} // namespace lines
