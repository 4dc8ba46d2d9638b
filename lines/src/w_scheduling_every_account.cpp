/*
 * Registers the figures of runs that have come back, with a list of scheduled headers on the left
 * and the runs of one header on the right. A query fills the header list, and focus moves in it
 * lead to wf_show_runs, which reads the runs of the row it lands on. The member m_runsOf holds the
 * header row whose runs are loaded, 0 for none, and ties the methods together: wf_show_runs sets
 * it, wf_save relies on it, and querying or deleting clears it. Leaving a header, closing and
 * querying again go through a question when figures are unsaved.
 */
#include "lines/w_scheduling_every_account.h"

#include "common.h"
#include "lines/lines.h"
#include "lines/w_scheduling_every.h"

#include "base/export/w_dw_export.h"
#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QDate>
#include <QMetaObject>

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
    st_2->Resize(320, 60);
    dw_2 = new rt::StaticText(this, QStringLiteral("dw_2"));
    dw_2->Move(379, 232);
    dw_2->Resize(896, 116);
    st_4 = new rt::StaticText(this, QStringLiteral("st_4"));
    st_4->setText(QStringLiteral("排班日期"));
    st_4->Move(1298, 260);
    st_4->Resize(288, 60);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(1609, 252);
    uo_1->setWidth(470);
    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("线路名称"));
    st_1->Move(2090, 256);
    st_1->Resize(290, 72);
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setAllowEdit(true);
    // Sorting stays off so that 全部, added before the line names, keeps its place at the top.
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
    // of_add hands back a value that of_getbuttonindex turns into the button's index, so it is
    // kept for the buttons that get a shortcut.
    const long saveItem = dw_toolbar->of_add(QStringLiteral("pics\\wtb_save.bmp"), QStringLiteral("保存"), QStringLiteral("ue_save"), QStringLiteral("保存"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("取消"), QStringLiteral("ue_del"), QStringLiteral("取消"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), QStringLiteral("检索"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QStringLiteral("刷新"));
    dw_toolbar->of_add();
    const long printItem = dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印"));
    dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QStringLiteral("关闭"));
    dw_toolbar->igo_event = this;
    // 保存 and 打印 are at Ctrl+S and Ctrl+P too, from the cell being typed in.
    dw_toolbar->of_setkey(dw_toolbar->of_getbuttonindex(saveItem), Qt::CTRL | Qt::Key_S);
    dw_toolbar->of_setkey(dw_toolbar->of_getbuttonindex(printItem), Qt::CTRL | Qt::Key_P);

    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        dw_detail->SetTransObject(rt::sqlca);
        dw_2->setText(w_scheduling_every::wf_today());
        // Both grids start empty: 查询 reads the day.
    });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(e.argLong(1, -1), e.argLong(2, -1)); });
    overrideEvent(QStringLiteral("ue_save"), [this] { return long(wf_save()); });
    overrideEvent(QStringLiteral("ue_daochu"), [this] { base::openExportDialog(*dw_detail, this); });
    // Unsaved figures are asked about before closing and before a query
    // reads the day again.
    auto askSave = [this]() -> long { return wf_closequery(*this, *dw_report, *dw_detail, [this] { return wf_save(); }); };
    // 查询 and 检索 read what the condition area asks for, 刷新 what shows.
    wireDayQuery(*this, *cb_1, *uo_1, *ddlb_1, askSave,
                 [this](const QDate& day, const QString& pattern) { wf_query(day, pattern); });
    // 打印 previews the returns of the current line as they show.
    on(QStringLiteral("ue_print"), [this] {
        // With no runs loaded the header list is previewed instead. The preview gets the live grid
        // itself, not a fresh read of the database.
        rt::dw::DataWindow* shown = dw_detail->RowCount() > 0 ? static_cast<rt::dw::DataWindow*>(dw_detail) : dw_report;
        // The cell being typed in is committed first; if its value is refused, or there are no
        // rows, no preview opens.
        if (shown->AcceptText() != 1 || shown->RowCount() < 1)
            return;
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(shown)), this);
    });
    // Both focus events lead to the same method, so it also runs when the clerk only moves between
    // fields of one header and has to cope with being called for the row already shown.
    dw_report->on(QStringLiteral("itemfocuschanged"), [this] { wf_show_runs(); });
    dw_report->on(QStringLiteral("rowfocuschanged"), [this] { wf_show_runs(); });
    on(QStringLiteral("closequery"), askSave);
    on(QStringLiteral("ue_del"), [this] {
        // The grids are emptied only on a result of 1. Any other result leaves the rows and
        // m_runsOf as they were, still matching each other.
        if (deleteScheduling(*dw_report) == 1) {
            dw_report->Reset();
            dw_detail->Reset();
            m_runsOf = 0;
        }
    });
}

void w_scheduling_every_account::wf_show_runs()
{
    const long h = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || h < 1 || h > dw_report->RowCount())
        return;
    // Figures typed for the header left behind are not dropped unasked:
    // Yes stores them first, No drops them, Cancel stays on that header.
    dw_detail->AcceptText();
    // Counted after AcceptText, so a figure still in the edit field is included.
    const bool pending = dw_detail->ModifiedCount() + dw_detail->DeletedCount() > 0;
    if (h == m_runsOf && pending)
        return;   // another field of the same header keeps what is typed
    // The range test skips the question when no header is loaded (0) or when the remembered row no
    // longer exists in the list.
    if (m_runsOf >= 1 && m_runsOf <= dw_report->RowCount() && h != m_runsOf &&
        dw_detail->ModifiedCount() + dw_detail->DeletedCount() > 0) {
        const int answer = rt::MessageBox(QStringLiteral("提示"), QStringLiteral("回场数据已修改，是否保存？"),
                                          rt::Icon::Question, rt::Buttons::YesNoCancel, 3);
        // A Yes whose save does not return 1 is treated like Cancel, because going on to Retrieve
        // would replace the figures that were not stored.
        if (answer == 3 || (answer == 1 && wf_save() != 1)) {
            // m_runsOf stays unchanged here and the row is set back only after the current focus
            // event has finished. For example, with runs of row 2 loaded and row 5 clicked, Cancel
            // queues SetRow(2); the call that follows finds h equal to m_runsOf with edits pending
            // and returns, so the typed figures survive. The row is tested again because the list
            // may have changed by then.
            const long back = m_runsOf;
            QMetaObject::invokeMethod(this, [this, back] {
                if (back >= 1 && back <= dw_report->RowCount())
                    dw_report->SetRow(back);
            }, Qt::QueuedConnection);
            return;
        }
    }
    // Reached for a new header, and also for the same header with nothing pending, in which case
    // its runs are simply read again.
    m_runsOf = h;
    dw_detail->Retrieve(dw_report->GetItemString(h, QStringLiteral("line")),
                        dw_report->GetItemDateTime(h, QStringLiteral("everydate")));
}

void w_scheduling_every_account::wf_query(const QDate& day, const QString& pattern)
{
    // The figures answered for go with the old list.
    dw_detail->Reset();
    // Cleared before Retrieve, so a focus event raised while the new list loads does not take an
    // old row number for a header being left.
    m_runsOf = 0;
    dw_report->Retrieve(day, pattern);
}

QString w_scheduling_every_account::wf_get_code() { return nextSixDigitCode(QStringLiteral("kivu_scheduling_every_main")); }

int w_scheduling_every_account::wf_save()
{
    dw_report->AcceptText();
    dw_detail->AcceptText();
    // When wf_show_runs saves on leaving a header, GetRow already points at the new one, so the
    // loaded row is preferred and the current row is only the fallback. The value serves just the
    // check below; the save itself is given both whole grids.
    const long h = m_runsOf >= 1 && m_runsOf <= dw_report->RowCount() ? m_runsOf : dw_report->GetRow();
    // Without a header there is nothing to store. The 0 is not 1, so wf_show_runs would not count
    // it as a successful save.
    if (h < 1 || h > dw_report->RowCount())
        return 0;
    // A run counts as back once its figures are entered: only then is it
    // stamped, at the server's time, and a later correction keeps the time
    // it came back.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime::currentDateTime();
    // The time is read once before the loop, so runs stamped in the same save share one moment.
    for (long r = 1; r <= dw_detail->RowCount(); ++r) {
        bool entered = false;
        // One figure that is not null is enough, and a typed 0 counts: oilnum 0 with the other
        // three null still marks the run as entered.
        for (const char* figure : {"totalmoney", "oilnum", "kilmetre", "revolution"})
            entered = entered || !dw_detail->GetItemValue(r, QString::fromLatin1(figure)).isNull();
        // A run that already has an enddate is skipped, which keeps its first return time through
        // later saves.
        if (entered && dw_detail->GetItemDateTime(r, QStringLiteral("enddate")).isNull())
            dw_detail->SetItem(r, QStringLiteral("enddate"), rt::Value(now));
    }
    // The header's totals are shown as they are stored: nothing here
    // writes them.
    return saveHeaderAndRuns(*dw_report, *dw_detail);
}

void w_scheduling_every_account::wf_layout(long newwidth, long newheight)
{
    layoutHeaderAndRuns(*this, *gb_1, *dw_report, *dw_detail, newwidth, newheight);
}

} // namespace lines
