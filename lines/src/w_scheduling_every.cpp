#include "lines/w_scheduling_every.h"

#include "common.h"
#include "lines/lines.h"
#include "lines/m_account.h"
#include "lines/w_scheduling_every_tip.h"

#include "base/export/w_dw_export.h"
#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "base/register/docno.h"
#include "base/register/record_start.h"
#include "base/register/w_public_window.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QDate>

#include <algorithm>
#include <utility>
#include <vector>

namespace lines {

namespace {

QDateTime serverNow()
{
    return gfunc ? gfunc->f_get_sysdatetime() : QDateTime::currentDateTime();
}

// A value inside a quoted literal of a filter expression.
QString literal(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('~'), QLatin1String("~~"));
    out.replace(QLatin1Char('\''), QLatin1String("~'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

w_scheduling_every::w_scheduling_every() : w_base_template_basic_list(QStringLiteral("w_scheduling_every"))
{
    setTitle(QStringLiteral("排班管理"));
    Resize(4448, 2148);
    dw_report->DataObject(QStringLiteral("dw_scheduling_every_main"));
    dw_report->Move(0, 400);
    dw_report->Resize(1614, 1340);

    dw_detail = new base::u_dw_grid(this, QStringLiteral("dw_detail"));
    dw_detail->DataObject(QStringLiteral("dw_scheduling_every_detail"));
    dw_detail->Move(1627, 400);
    dw_detail->Resize(2738, 1356);
    dw_detail->setHScrollBar(true);
    // A run's 司机 or 乘务员 opened while no driver or steward is registered
    // yet offers to register one, as the entry forms' drop-downs do.
    dw_detail->declare(QStringLiteral("ue_dropdown"));
    dw_detail->setDropDownEvent(QStringLiteral("ue_dropdown"), false);
    dw_detail->on(QStringLiteral("ue_dropdown"), [this]() -> long { return base::f_offer_empty_list(*dw_detail); });
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setAllowEdit(true);
    ddlb_1->setSorted(false);
    ddlb_1->Move(2382, 256);
    ddlb_1->setWidth(763);   // the list drops 376 units
    ddlb_1->AddItem(QStringLiteral("全部"));
    fillLineNames(*ddlb_1);
    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("线路名称"));
    st_1->Move(2090, 256);
    st_1->Resize(290, 72);
    st_4 = new rt::StaticText(this, QStringLiteral("st_4"));
    st_4->setText(QStringLiteral("排班日期"));
    st_4->Move(1298, 260);
    st_4->Resize(288, 60);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("查询"));
    cb_1->Move(3246, 244);
    cb_1->Resize(343, 104);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(1609, 252);
    uo_1->setWidth(470);
    st_2 = new rt::StaticText(this, QStringLiteral("st_2"));
    st_2->setText(QStringLiteral("今天是："));
    st_2->Move(55, 264);
    st_2->Resize(320, 60);
    dw_2 = new rt::StaticText(this, QStringLiteral("dw_2"));
    dw_2->Move(379, 232);
    dw_2->Resize(896, 116);
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(QStringLiteral("dw_scheduling_every_print"));
    dw_print->Move(731, 920);
    dw_print->Resize(686, 400);
    dw_print->setVisible(false);
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->Move(32, 184);
    gb_1->Resize(4873, 188);

    dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    const long addItem = dw_toolbar->of_add(QStringLiteral("pics\\wtb_edit.bmp"), QStringLiteral("新增"), QStringLiteral("ue_add"), QStringLiteral("新增"));
    const long saveItem = dw_toolbar->of_add(QStringLiteral("pics\\wtb_save.bmp"), QStringLiteral("保存"), QStringLiteral("ue_save"), QStringLiteral("保存"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除"), QStringLiteral("ue_del"), QStringLiteral("删除"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), QStringLiteral("检索"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QStringLiteral("刷新"));
    dw_toolbar->of_add();
    const long printItem = dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打 印"));
    dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QStringLiteral("关闭"));
    dw_toolbar->igo_event = this;
    // 新增, 保存 and 打印 are at Ctrl+N, Ctrl+S and Ctrl+P too, wherever the
    // cursor stands, the cell being typed in included (Insert there is the
    // cell's own).
    dw_toolbar->of_setkey(dw_toolbar->of_getbuttonindex(addItem), Qt::CTRL | Qt::Key_N);
    dw_toolbar->of_setkey(dw_toolbar->of_getbuttonindex(saveItem), Qt::CTRL | Qt::Key_S);
    dw_toolbar->of_setkey(dw_toolbar->of_getbuttonindex(printItem), Qt::CTRL | Qt::Key_P);

    // The runs grid's menu: 新增 adds a run (ue_addrow); its 删除 sends
    // ue_delrow, which this window does not answer.
    declare(QStringLiteral("ue_addrow"));
    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        dw_detail->SetTransObject(rt::sqlca);
        dw_2->setText(wf_today());
        // Both grids start empty: 查询 reads the day.
    });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(e.argLong(1, -1), e.argLong(2, -1)); });
    overrideEvent(QStringLiteral("ue_save"), [this] { return long(wf_save()); });
    // The runs grid is what a day's scheduling exports.
    overrideEvent(QStringLiteral("ue_daochu"), [this] { base::openExportDialog(*dw_detail, this); });
    // Unsaved headers and runs are asked about before closing and before a
    // query reads the day again.
    auto askSave = [this]() -> long { return wf_closequery(*this, *dw_report, *dw_detail, [this] { return wf_save(); }); };
    // 查询 and 检索 read what the condition area asks for, 刷新 what shows.
    wireDayQuery(*this, *cb_1, *uo_1, *ddlb_1, askSave,
                 [this](const QDate& day, const QString& pattern) { wf_query(day, pattern); });

    on(QStringLiteral("ue_add"), [this] {
        if (!wf_check_right(QStringLiteral("新增")))
            return;
        rt::Open(QStringLiteral("w_scheduling_every_tip"), this);
        s_line answer;
        if (const auto* got = rt::message().structure<s_line>())
            answer = *got;
        const QDate day = answer.ld_pbdate;
        long long stored = 0;
        // A count that fails is no permission to schedule the day again.
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE date(everydate) = date(:d)"),
                                 {rt::Value(day)}, {rt::Into(stored)}) != 0) {
            const QString why = rt::sql::failedText(rt::sqlca);
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("错误"), QStringLiteral("读取已有排班失败，不能排班\n") + why, rt::Icon::StopSign);
            return;
        }
        // Headers of that day started here and not yet saved count as well:
        // a day carries one scheduling.
        for (long r = 1; r <= dw_report->RowCount() && stored == 0; ++r)
            if (isNewRow(*dw_report, r) && dw_report->GetItemDateTime(r, QStringLiteral("everydate")).date() == day)
                stored = 1;
        if (stored > 0) {
            rt::MessageBox(QStringLiteral("提示"), day.toString(QStringLiteral("yyyy-MM-dd")) +
                                                      QStringLiteral("已排班，如需重新排班，请先删除历史排班信息!"));
            return;
        }
        if (answer.ls_line.isEmpty())
            return;
        const QString code = wf_get_code();
        const QDateTime now = serverNow();
        for (int k = 0; k < answer.ls_line.size(); ++k) {
            const long row = dw_report->InsertRow(1);
            if (row < 1)
                return;
            if (m_runsOf >= row)
                ++m_runsOf;
            dw_report->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
            dw_report->SetItem(row, QStringLiteral("yw_date"), rt::Value(now));
            dw_report->SetItem(row, QStringLiteral("line"), rt::Value(answer.ls_line.value(k)));
            dw_report->SetItem(row, QStringLiteral("line_name"), rt::Value(answer.ls_linename.value(k)));
            dw_report->SetItem(row, QStringLiteral("line_code"), rt::Value(answer.ls_ywcode.value(k)));
            dw_report->SetItem(row, QStringLiteral("everydate"), rt::Value(QDateTime(day, QTime(0, 0))));
            dw_report->SetItem(row, QStringLiteral("salesman"), rt::Value(gs_user));
            dw_report->SetItem(row, QStringLiteral("human"), rt::Value(gs_user));
        }
        // The first new header is the current one and shows its runs at
        // once, for the clerk at the keyboard as after a click on it.
        dw_report->ScrollToRow(1);
        wf_show_runs();
        // The keys go to the first run's first field: what the clerk types
        // next is that run's, never the line's name above it.
        if (dw_detail->RowCount() > 0 && dw_detail->ScrollToRow(1) == 1) {
            const int first = dw_detail->firstEnterableColumn(1);
            if (first > 0)
                dw_detail->SetColumn(first);
            dw_detail->SetFocus();
        }
    });

    // Tab from a header's last cell goes into its runs, Shift+Tab from the
    // runs' first cell back to the header, as in the lines of a document.
    dw_report->setTabLeavesRow(true);
    QWidget::setTabOrder(dw_report->widget(), dw_detail->widget());
    dw_report->on(QStringLiteral("itemfocuschanged"), [this] { wf_show_runs(); });
    dw_report->on(QStringLiteral("rowfocuschanged"), [this] { wf_show_runs(); });

    on(QStringLiteral("ue_addrow"), [this] {
        const long h = dw_report->GetRow();
        if (h < 1 || h > dw_report->RowCount())
            return;
        if (m_runsOf != h)
            wf_show_runs();
        // The run is typed at once: its 班次 takes the keys.
        const long row = dw_detail->insertRowForTyping(1, QStringLiteral("flight"));
        if (row < 1)
            return;
        dw_detail->SetItem(row, QStringLiteral("yw_code"), rt::Value(dw_report->GetItemString(h, QStringLiteral("yw_code"))));
        dw_detail->SetItem(row, QStringLiteral("line"), rt::Value(dw_report->GetItemString(h, QStringLiteral("line"))));
        dw_detail->SetItem(row, QStringLiteral("everydate"), rt::Value(dw_report->GetItemDateTime(h, QStringLiteral("everydate"))));
        dw_detail->SetItem(row, QStringLiteral("yw_date"), rt::Value(serverNow()));
    });
    dw_detail->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) -> long {
        popGridMenu(this, dw_detail->x(), dw_detail->y(), int(e.argLong(0)), int(e.argLong(1)));
        return 0;
    });
    dw_detail->on(QStringLiteral("rowfocuschanged"), [this] { wf_refresh_linetime(); });
    dw_detail->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo || dwo->name != QLatin1String("startdate"))
            return 0;
        const long row = e.argLong(0);
        const QString data = e.argString(2);
        QDateTime picked = QDateTime::fromString(data, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!picked.isValid())
            picked = QDateTime(QDate(1900, 1, 1), QTime::fromString(data, QStringLiteral("hh:mm")));
        wf_fill_from_timetable(row, picked);
        return 0;
    });

    on(QStringLiteral("closequery"), askSave);
    on(QStringLiteral("ue_print"), [this] {
        if (dw_print->DataObject().isEmpty() || dw_report->RowCount() < 1)
            return;
        // The day of the condition area's picker, every line scheduled on it,
        // each line's runs on pages of their own under its heading.
        const QDate day = QDate::fromString(base::gf_getdate(uo_1), QStringLiteral("yyyy-MM-dd"));
        dw_print->SetTransObject(rt::sqlca);
        dw_print->Retrieve(day, QString(QLatin1String("")));
        // Each line's runs together, in the order the database gave them,
        // so that a run added later does not start another page of its line.
        dw_print->SetSort(QStringLiteral("kivu_scheduling_every_main_line A"));
        dw_print->Sort();
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    });
    on(QStringLiteral("ue_del"), [this] {
        if (!wf_check_right(QStringLiteral("删除")))
            return;
        if (deleteScheduling(*dw_report) == 1) {
            dw_report->Reset();
            dw_detail->Reset();
            m_runsOf = 0;
        }
    });
}

void w_scheduling_every::wf_query(const QDate& day, const QString& pattern)
{
    // The runs answered for go first, so the new rows ask nothing.
    dw_detail->Reset();
    m_runsOf = 0;
    dw_report->Retrieve(day, pattern);
    dw_detail->Reset();
    m_runsOf = 0;
}

QString w_scheduling_every::wf_get_code() { return nextSixDigitCode(QStringLiteral("kivu_scheduling_every_main")); }

QString w_scheduling_every::wf_today()
{
    static const char* const days[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    const QDateTime server = serverNow();
    const QString date = server.isValid() ? server.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
    return date + QLatin1Char(' ') + QString::fromUtf8(days[QDate::currentDate().dayOfWeek() % 7]);
}

void w_scheduling_every::wf_show_runs()
{
    const long h = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || h < 1 || h > dw_report->RowCount())
        return;
    // Moving within the same header keeps the runs the clerk is working on.
    if (h == m_runsOf)
        return;
    // Runs worked on for the header left behind are not dropped unasked.
    dw_detail->AcceptText();
    if (m_runsOf > 0 && dw_detail->ModifiedCount() + dw_detail->DeletedCount() > 0 && wf_runs_snapshot() != m_pristine &&
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("保存所做的改变吗?"), rt::Icon::Question, rt::Buttons::YesNo) == 1)
        wf_save();
    dw_detail->Reset();
    m_runsOf = h;
    const QString line = dw_report->GetItemString(h, QStringLiteral("line"));
    const QString number = dw_report->GetItemString(h, QStringLiteral("yw_code"));
    const QDateTime day = dw_report->GetItemDateTime(h, QStringLiteral("everydate"));
    long long stored = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail "
                                            "WHERE everydate = :e AND line = :l AND yw_code = :n"),
                             {rt::Value(day), rt::Value(line), rt::Value(number)}, {rt::Into(stored)}) != 0) {
        // Runs that cannot be counted are not generated a second time.
        const QString why = rt::sql::failedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("读取车次失败\n") + why, rt::Icon::StopSign);
        return;
    }
    if (stored > 0) {
        dw_detail->Retrieve(line, day);
        m_pristine = wf_runs_snapshot();
        return;
    }
    rt::Cursor vehicles = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT 车牌号码, 司机姓名 FROM table_车辆登记表 WHERE 所属路线 = :l AND 车辆状态 = '可用'"));
    vehicles.Open({rt::Value(line)});
    QString plate, driver;
    while (vehicles.Fetch({rt::Into(plate), rt::Into(driver)}) == 0) {
        const long row = dw_detail->InsertRow(1);
        if (row < 1)
            break;
        dw_detail->ScrollToRow(row);
        dw_detail->SetItem(row, QStringLiteral("yw_code"), rt::Value(number));
        dw_detail->SetItem(row, QStringLiteral("yw_date"), rt::Value(serverNow()));
        dw_detail->SetItem(row, QStringLiteral("line"), rt::Value(line));
        dw_detail->SetItem(row, QStringLiteral("everydate"), rt::Value(day));
        dw_detail->SetItem(row, QStringLiteral("cp"), rt::Value(plate));
        dw_detail->SetItem(row, QStringLiteral("driver"), rt::Value(driver));
        dw_detail->SetItem(row, QStringLiteral("salesman"), rt::Value(gs_user));
        dw_detail->SetItem(row, QStringLiteral("human"), rt::Value(gs_user));
        plate.clear();
        driver.clear();
    }
    vehicles.Close();
    m_pristine = wf_runs_snapshot();
}

QStringList w_scheduling_every::wf_runs_snapshot() const
{
    QStringList out;
    const int n = dw_detail->store().columnCountOf();
    for (long r = 1; r <= dw_detail->RowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= n; ++c)
            row << dw_detail->store().GetItemValue(r, c).toString();
        out << row.join(QChar(0x1f));
    }
    out << QString::number(dw_detail->DeletedCount());
    return out;
}

void w_scheduling_every::wf_refresh_linetime()
{
    rt::dw::DataStore* child = dw_detail->GetChild(QStringLiteral("startdate"));
    if (!child)
        return;
    const long h = dw_report->GetRow();
    if (h < 1 || h > dw_report->RowCount())
        return;
    child->SetTransObject(rt::sqlca);
    child->Retrieve();
    child->SetFilter(QStringLiteral("line = ") + literal(dw_report->GetItemString(h, QStringLiteral("line"))));
    child->Filter();
}

void w_scheduling_every::wf_fill_from_timetable(long row, const QDateTime& picked)
{
    const long h = dw_report->GetRow();
    QString outno, site;
    if (h >= 1 && h <= dw_report->RowCount()) {
        // The departure of this line's own timetable at the picked time.
        rt::sqlca.SelectInto(QStringLiteral("SELECT outno, site FROM kivu_transit_line_detail "
                                            "WHERE yw_code = :c AND line = :l AND outdate = :t ORDER BY xh LIMIT 1"),
                             {rt::Value(dw_report->GetItemString(h, QStringLiteral("line_code"))),
                              rt::Value(dw_report->GetItemString(h, QStringLiteral("line"))), rt::Value(picked)},
                             {rt::Into(outno), rt::Into(site)});
    }
    dw_detail->SetItem(row, QStringLiteral("startorder"), rt::Value(outno));
    dw_detail->SetItem(row, QStringLiteral("site"), rt::Value(site));
}

int w_scheduling_every::wf_save()
{
    dw_report->AcceptText();
    dw_detail->AcceptText();
    const long h = dw_report->GetRow();
    if (h < 1 || h > dw_report->RowCount())
        return 0;
    if (!wf_check_right(QStringLiteral("保存")))
        return -1;
    // A number taken when the scheduling was started may have been stored
    // by another workstation since: the new headers and their runs then take
    // the next free one, under the save's write lock (so no other save takes
    // it before the commit), and two schedulings never merge.
    QStringList checked;
    const base::SeqNoRule* rule = base::seqNoRule(className());
    for (long r = 1; r <= dw_report->RowCount(); ++r) {
        if (!isNewRow(*dw_report, r))
            continue;
        const QString code = dw_report->GetItemString(r, QStringLiteral("yw_code"));
        if (checked.contains(code))
            continue;
        checked << code;
        QString why;
        const QString fresh = rule ? base::f_take_seqno(*rule, code, &why) : QString();
        if (fresh.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
            return -1;
        }
        if (fresh == code)
            continue;
        for (long k = 1; k <= dw_report->RowCount(); ++k)
            if (isNewRow(*dw_report, k) && dw_report->GetItemString(k, QStringLiteral("yw_code")) == code)
                dw_report->SetItem(k, QStringLiteral("yw_code"), rt::Value(fresh));
        for (long k = 1; k <= dw_detail->RowCount(); ++k)
            if (isNewRow(*dw_detail, k) && dw_detail->GetItemString(k, QStringLiteral("yw_code")) == code)
                dw_detail->SetItem(k, QStringLiteral("yw_code"), rt::Value(fresh));
        checked << fresh;
    }
    // Headers and runs started while the server time could not be read
    // are stored with the moment of the save as their date, and show it; a
    // save that fails leaves them without one again.
    std::vector<std::pair<rt::dw::DataWindow*, long>> dated;
    if (QString why; !base::f_complete_start(*this, &why, {dw_report, dw_detail}, &dated)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
        return -1;
    }
    const int saved = saveHeaderAndRuns(*dw_report, *dw_detail);
    if (saved != 1)
        for (const auto& [dw, r] : dated)
            dw->SetItem(r, QStringLiteral("yw_date"), rt::Value::null(rt::Type::DateTime));
    return saved;
}

void w_scheduling_every::wf_layout(long newwidth, long newheight)
{
    layoutHeaderAndRuns(*this, *gb_1, *dw_report, *dw_detail, newwidth, newheight);
}

} // namespace lines
