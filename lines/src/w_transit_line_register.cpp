#include "lines/w_transit_line_register.h"

#include "common.h"

#include "lines/lines.h"
#include "lines/m_account.h"

#include "base/register/line_search.h"
#include "base/register/doc_lines.h"
#include "base/register/docno.h"

#include "base/globals.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QMetaObject>

namespace lines {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");

} // namespace

w_transit_line_register::w_transit_line_register() : w_public_window(QStringLiteral("w_transit_line_register"))
{
    setTitle(QStringLiteral("线路管理登记"));
    Resize(3456, 1996);
    dw_master->DataObject(QStringLiteral("dw_transit_line_main"));
    dw_master->Resize(3355, 928);
    ib_arrange = false;

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(QStringLiteral("dw_transit_line_detail"));
    dw_1->Move(87, 1056);
    dw_1->Resize(3255, 700);
    dw_1->setTabOrder(15);   // after the header, before the buttons
    // A record another workstation changed meanwhile is told by the save.
    base::f_save_tells_changed_rows(*dw_master);
    base::f_save_tells_changed_rows(*dw_1);
    // Scroll bars bring back whatever a move of the cursor scrolled away.
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setLiveScroll(true);
    // The approval and opening dates are picked in calendars that lie over
    // their fields of the form; the form holds the date each shows.
    uo_dates = new base::uo_comctl_datetime(this, QStringLiteral("uo_dates"));
    uo_datee = new base::uo_comctl_datetime(this, QStringLiteral("uo_datee"));
    for (const auto& [picker, column] : pickers()) {
        const int fx = dw_master->Describe(column + QStringLiteral(".x")).toInt();
        const int fy = dw_master->Describe(column + QStringLiteral(".y")).toInt();
        const int fw = dw_master->Describe(column + QStringLiteral(".width")).toInt();
        // The calendar stands for the field under it: Tab reaches it in the
        // field's place among the header's fields, and goes on from there.
        picker->liesOver(*dw_master, column);
        picker->Move(dw_master->x() + fx, dw_master->y() + fy);
        picker->Resize(fw > 0 ? fw : 581, picker->height());
        if (auto* edit = picker->widget() ? picker->widget()->findChild<QDateTimeEdit*>() : nullptr) {
            auto* p = picker;
            const QString c = column;
            connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this, p, c] { wf_picker_changed(p, c); });
        }
    }
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("右键'新增'或者'删除'出场信息"));
    gb_1->Move(59, 992);
    gb_1->Resize(3351, 788);
    gb_1->setTabOrder(0);

    cb_delete->Move(1627, 1800);   // in the button row, left of 新增
    cb_new->Move(1984, 1800);
    cb_update->Move(2341, 1800);
    cb_close->Move(2693, 1800);
    cb_update->Resize(cb_update->width() - 9, cb_update->height());   // clear of 关闭 beside it
    cb_2->setVisible(false);

    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        dw_1->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        for (const auto& [picker, column] : pickers())
            picker->of_setformat(QStringLiteral("yyyy-MM-dd"));
        if (is_event == QLatin1String("ADD")) {
            TriggerEvent(QStringLiteral("ue_add"));
        } else if (is_event == QLatin1String("SHOW")) {
            // Shown is read only: neither the line, its dates nor its
            // timetable can be changed, and closing saves nothing.
            dw_master->Retrieve(is_ywcode);
            dw_1->Retrieve(is_ywcode);
            wf_show_dates();
            cb_update->setEnabled(false);
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
            dw_1->Modify(QStringLiteral("datawindow.Readonly = yes"));
            uo_dates->setEnabled(false);
            uo_datee->setEnabled(false);
        } else if (is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            dw_1->Retrieve(is_ywcode);
            wf_show_dates();
            cb_update->setEnabled(true);
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
        }
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] {
        dw_master->Reset();
        dw_1->Reset();
        const long row = dw_master->InsertRow(0);
        if (row < 1)
            return;
        dw_master->SetRow(row);
        dw_master->ScrollToRow(row);
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(wf_get_code()));
        dw_master->SetItem(row, QStringLiteral("human"), rt::Value(gs_userid));
        // A new line shows today in both pickers: the form holds it too.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        dw_master->SetItem(row, QStringLiteral("checkdate"), rt::Value(today));
        dw_master->SetItem(row, QStringLiteral("opendate"), rt::Value(today));
        wf_show_dates();
    });
    // A date typed into the form itself shows in its picker.
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && (dwo->name == QLatin1String("checkdate") || dwo->name == QLatin1String("opendate")))
            QMetaObject::invokeMethod(this, [this] { wf_show_dates(); }, Qt::QueuedConnection);
        return 0;
    });
    dw_1->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) -> long {
        if (is_event == QLatin1String("SHOW"))
            return 0;
        popGridMenu(this, dw_1->x(), dw_1->y(), int(e.argLong(0)), int(e.argLong(1)));
        return 0;
    });
    // A departure is typed as a time of day ("07:30"): it is kept on the
    // neutral day 1900-01-01, as the timetable stores it.
    dw_1->on(QStringLiteral("itemerror"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo || dwo->name != QLatin1String("outdate"))
            return 0;
        const QString typed = e.argString(2).trimmed();
        QTime t = QTime::fromString(typed, QStringLiteral("hh:mm"));
        if (!t.isValid())
            t = QTime::fromString(typed, QStringLiteral("h:mm"));
        if (!t.isValid())
            return 0;
        dw_1->SetItem(e.argLong(0), QStringLiteral("outdate"), rt::Value(QDateTime(QDate(1900, 1, 1), t)));
        return 3;
    });
    // A departure added from the menu (or by Insert, Ctrl+Delete deleting
    // one) is the current row, its first cell takes the keys.
    base::f_line_keys(*dw_1, *this, QStringLiteral("ue_addrow"), QStringLiteral("ue_delrow"));
    on(QStringLiteral("ue_addrow"), [this] {
        if (is_event != QLatin1String("SHOW"))
            dw_1->insertRowForTyping(0, QStringLiteral("outno"));
    });
    on(QStringLiteral("ue_delrow"), [this] {
        if (is_event == QLatin1String("SHOW"))
            return;
        const long row = dw_1->GetRow();
        if (row >= 1 && row <= dw_1->RowCount())
            dw_1->DeleteRow(row);
    });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_new->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        dw_master->AcceptText();
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() == 0) {
            TriggerEvent(QStringLiteral("ue_add"));
            return 1;
        }
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("请先保存单据"));
        return 0;
    });
    on(QStringLiteral("closequery"), [this]() -> long {
        if (is_event == QLatin1String("SHOW"))
            return 0;
        // Yes: the window closes only once the line is stored, so that a
        // refused or failed save loses nothing the clerk typed.
        return wf_ask_save({dw_master, dw_1}, [this] {
            ii_save_result = 0;
            cb_update->TriggerEvent(QStringLiteral("clicked"));
            return ii_save_result;
        });
    });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
}

QString w_transit_line_register::wf_get_code()
{
    // A number that could not be read is not shown: the save takes one.
    QString why;
    const QString code = nextSixDigitCode(QStringLiteral("kivu_transit_line_main"), &why);
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
    return code;
}

std::vector<std::pair<base::uo_comctl_datetime*, QString>> w_transit_line_register::pickers() const
{
    return {{uo_dates, QStringLiteral("checkdate")}, {uo_datee, QStringLiteral("opendate")}};
}

void w_transit_line_register::wf_show_dates()
{
    const long row = dw_master->GetRow();
    m_showingDates = true;
    for (const auto& [picker, column] : pickers()) {
        QDateTime value;
        if (row >= 1 && row <= dw_master->RowCount())
            value = dw_master->GetItemDateTime(row, column);
        // A line stored without the date shows today, which the save then
        // stores: what is stored is what the clerk saw.
        picker->of_setdatetime(value.isValid() ? value : QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    m_showingDates = false;
}

void w_transit_line_register::wf_picker_changed(base::uo_comctl_datetime* picker, const QString& column)
{
    if (m_showingDates || is_event == QLatin1String("SHOW"))
        return;
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return;
    const QDate picked = picker->of_getdatetime().date();
    if (!picked.isValid())
        return;
    const QDateTime stored = dw_master->GetItemDateTime(row, column);
    if (!stored.isValid() || stored.date() != picked)
        dw_master->SetItem(row, column, rt::Value(QDateTime(picked, QTime(0, 0))));
}

int w_transit_line_register::wf_setdate()
{
    // The dates stored are those the clerk sees: the form holds what the
    // pickers show; a date the form lacks is taken from its picker.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    for (const auto& [picker, column] : pickers()) {
        if (!dw_master->GetItemDateTime(row, column).isValid()) {
            const QDate picked = picker->of_getdatetime().date();
            if (picked.isValid()) {
                dw_master->SetItem(row, column, rt::Value(QDateTime(picked, QTime(0, 0))));
                ib_save = true;
            }
        }
    }
    return 0;
}

int w_transit_line_register::wf_save()
{
    // A value refused as the clerk left it (a field, a calendar) is told
    // first, and the save goes no further.
    if (dw_master->AcceptText() != 1 || dw_1->AcceptText() != 1)
        return -1;
    // A line started while the server was away takes its number and
    // defaults now, and shows them.
    if (!wf_save_start())
        return -1;
    wf_show_dates();
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return 0;
    // The refusal leaves the cursor in the empty field.
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("line_name"))))
        return wf_refuse_empty(row, QStringLiteral("line_name"), QStringLiteral("线路名称"), rt::Icon::Exclamation);
    if (isBlank(dw_master->GetItemValue(row, QStringLiteral("line"))))
        return wf_refuse_empty(row, QStringLiteral("line"), QStringLiteral("线路"), rt::Icon::Exclamation);
    if (wf_setdate() != 0)
        return -1;
    // A departure without its stop goes when nothing was typed on it; one
    // with a time, an order, turns or a remark is refused, kept as typed.
    if (!base::f_tidy_lines(*dw_1, {QStringLiteral("site"), QStringLiteral("站点"),
                                    {QStringLiteral("outno"), QStringLiteral("outdate"), QStringLiteral("revolution"),
                                     QStringLiteral("memo")},
                                    false, {}}))
        return -1;
    // A number shown when the line was started may have been stored by
    // another workstation since: a new line takes the next free one, under
    // the save's write lock, so no other save can take it before the commit.
    QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    if (isNewRow(*dw_master, row)) {
        QString why;
        const base::SeqNoRule* rule = base::seqNoRule(className());
        const QString taken = rule ? base::f_take_seqno(*rule, code, &why) : QString();
        if (taken.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
            return -1;
        }
        if (taken != code) {
            code = taken;
            dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
        }
    }
    const QString line = dw_master->GetItemString(row, QStringLiteral("line"));
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        dw_1->SetItem(r, QStringLiteral("yw_code"), rt::Value(code));
        dw_1->SetItem(r, QStringLiteral("salesman"), rt::Value(gs_user));
        dw_1->SetItem(r, QStringLiteral("human"), rt::Value(gs_user));
        dw_1->SetItem(r, QStringLiteral("line"), rt::Value(line));
    }
    const int master = dw_master->Update(true, false);
    const int detail = dw_1->Update(true, false);
    if (master == 1 && detail == 1 && rt::sqlca.Commit() == 0) {
        dw_master->ResetUpdate();
        dw_1->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
    return -1;
}

base::s_open w_transit_line_register::wf_answer() const
{
    base::s_open str_close;
    const long row = dw_master->GetRow();
    QString code;
    if (row >= 1 && row <= dw_master->RowCount())
        code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    str_close.unit = code.trimmed().isEmpty() ? QStringLiteral("%") : code;
    return str_close;
}

} // namespace lines
