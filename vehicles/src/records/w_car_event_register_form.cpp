#include "vehicles/records/w_car_event_register_form.h"

#include "base/register/docno.h"
#include "base/register/picker_keys.h"
#include "base/register/rights.h"

#include "vehicles/archive/w_car_data_query.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

#include <algorithm>

namespace vehicles {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");

QDateTime serverNow() { return gfunc ? gfunc->f_get_sysdatetime() : QDateTime(); }

} // namespace

w_car_event_register_form::w_car_event_register_form(const QString& className, const QString& title,
                                                     const base::RegisterProfile& profile, std::vector<Required> required)
    : base::w_register_entry(className, profile), m_required(std::move(required))
{
    setTitle(title);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Resize(146, 96);
    cb_1->on(QStringLiteral("clicked"), [this] { f_pick_vehicle_into(*dw_master, QStringLiteral("cp"), this); });
    // F4 in the plate opens the vehicle picker, as the "..." beside it does
    // (the button is not in the Tab order); a plate that drops a list of its
    // own keeps F4 for that list.
    cb_1->widget()->setToolTip(QStringLiteral("选择车辆 (F4)"));
    base::f_picker_keys(*dw_master, {{{QStringLiteral("cp")}, cb_1}});
    dw_print->SetTransObject(rt::sqlca);

    // After the ancestor's open: the number of the request, the pickers and
    // the buttons of the mode.
    on(QStringLiteral("open"), [this]() -> long {
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            cb_delete->setEnabled(false);
        } else if (is_event == QLatin1String("MOD") || is_event == QLatin1String("SHOW")) {
            loadPickers();
            cb_1->setEnabled(is_event == QLatin1String("MOD"));   // SHOW changes nothing
            for (std::size_t i = 0; i < m_dates.size(); ++i) {
                m_dates[i].picker->setVisible(is_event == QLatin1String("MOD") && m_shownInMod[i]);
                m_dates[i].picker->setEnabled(is_event == QLatin1String("MOD"));
            }
        }
        placePickers();
        return 0;
    });
    on(QStringLiteral("resize"), [this] { placePickers(); });
    on(QStringLiteral("ue_add"), [this] {
        const long row = dw_master->GetRow();
        if (row < 1)
            return;
        const QDateTime now = serverNow();
        dw_master->SetItem(row, QStringLiteral("yw_date"), rt::Value(now));
        if (!is_eventdate.isEmpty())
            dw_master->SetItem(row, is_eventdate, rt::dw::asFieldKeepsIt(*dw_master, is_eventdate, now));
        // The number the ancestor drew took its own reading of the clock: a
        // number dated by the record takes the record's time, so the two
        // never fall into different seconds.
        const base::DocNoRule* rule = base::docNoRule(this->profile().numberForm);
        if (now.isValid() && !this->profile().numberColumn.isEmpty() && rule && rule->source != base::DocDateSource::ServerTime &&
            !dw_master->GetItemString(row, this->profile().numberColumn).contains(base::docNoDatePart(now, rule->datePart))) {
            const QString code = wf_get_code();
            if (!code.isEmpty())
                dw_master->SetItem(row, this->profile().numberColumn, rt::Value(code));
        }
        dw_master->SetItem(row, QStringLiteral("human"), rt::Value(gs_userid));
        loadPickers();
        for (auto& d : m_dates) {
            d.picker->setVisible(true);
            d.picker->setEnabled(true);
        }
    });
    cb_update->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_update();
        return ii_save_result;
    });
    cb_close->overrideEvent(QStringLiteral("clicked"), [this] { wf_closewith(wf_close_answer()); });
    overrideEvent(QStringLiteral("close"), [this] { wf_setanswer(wf_close_answer()); });
}

uo_comctl_datetime_nodefault* w_car_event_register_form::addDatePicker(const QString& name, const QString& column,
                                                                       bool shownInMod, bool emptyIsNull)
{
    auto* picker = new uo_comctl_datetime_nodefault(this, name);
    picker->setTabOrder(0);
    picker->of_setvalue(QDateTime());
    // The picker stands for the field it lies over: the keys that reach the
    // field reach the picker, where the clerk sees the date.
    picker->liesOver(*dw_master, column);
    m_dates.push_back({picker, column, emptyIsNull});
    m_shownInMod.push_back(shownInMod);
    return picker;
}

void w_car_event_register_form::loadPickers()
{
    const long row = dw_master->GetRow();
    // The day of no date is shown as no date, as the clerk left it.
    const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));
    for (auto& d : m_dates) {
        const QDateTime stored = row > 0 ? dw_master->GetItemDateTime(row, d.column) : QDateTime();
        d.picker->of_setvalue(stored == noDate ? QDateTime() : stored);
    }
}

void w_car_event_register_form::placePickers()
{
    bool ok = false;
    for (auto& d : m_dates) {
        const int x = dw_master->Describe(d.column + QStringLiteral(".x")).toInt(&ok);
        if (!ok)
            continue;
        const int y = dw_master->Describe(d.column + QStringLiteral(".y")).toInt();
        const int h = dw_master->Describe(d.column + QStringLiteral(".height")).toInt();
        const int fieldWidth = dw_master->Describe(d.column + QStringLiteral(".width")).toInt();
        // The picker lies over its field, as wide as the field, and stays
        // inside the sheet.
        const int room = dw_master->width() - x - 9;
        d.picker->Move(dw_master->x() + x, dw_master->y() + y);
        d.picker->Resize(std::max(200, std::min(fieldWidth > 0 ? fieldWidth : 686, room)), h > 0 ? h : d.picker->height());
    }
    f_place_vehicle_button(*dw_master, QStringLiteral("cp"), *cb_1);
}

int w_car_event_register_form::wf_setdate()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    for (auto& d : m_dates) {
        // A hidden picker is not where the clerk enters the date. The
        // record keeps what the picker shows: its day, or no date for an
        // empty one, never the day it held before it was emptied.
        if (!d.picker->visible())
            continue;
        const QDateTime picked = d.picker->of_getdatetime();
        bool changed = false;
        if (!picked.isValid() && d.emptyIsNull)
            changed = dw_master->GetItemDateTime(row, d.column).isValid() &&
                      dw_master->SetItem(row, d.column, rt::Value::null(rt::Type::DateTime)) == 1;
        else
            changed = rt::dw::takePickedMoment(*dw_master, row, d.column, picked);
        if (changed)
            ib_save = true;
    }
    return 0;
}

int w_car_event_register_form::wf_update()
{
    // A refused pending edit ends the save: its value would be lost.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The pickers' dates belong to the record before it is asked whether
    // anything changed: a date picked or emptied there is a change.
    if (wf_setdate() == -1)
        return -1;
    if (dw_master->DeletedCount() + dw_master->ModifiedCount() < 1) {
        if (!ib_quiet_unchanged)
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (profile().checkRights && !base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    if (!wf_save_start())
        return -1;
    for (const Required& r : m_required) {
        if (isBlank(dw_master->GetItemValue(row, r.column)))
            return wf_refuse_empty(row, r.column, r.label, ii_save_icon);
    }
    if (!wf_take_number(row))
        return -1;
    // The pickers show the dates the save stores (a start completed just
    // now gave them).
    loadPickers();
    // A register's own checks and postings (ue_before_update) join the
    // save's unit of work; a refusal has said why and undoes them.
    if (TriggerEvent(QStringLiteral("ue_before_update")) < 0) {
        rt::sqlca.Rollback();
        return -1;
    }
    m_saving = true;
    const int stored = dw_master->Update(true, false);
    m_saving = false;
    if (stored == 1) {
        if (rt::sqlca.Commit() != 0) {
            rt::sqlca.Rollback();
            wf_save_failed(QStringLiteral("存盘失败..."), ii_save_icon);
            return -1;
        }
        dw_master->ResetUpdate();
        if (ib_reread) {
            const QString code = dw_master->GetItemString(row, profile().keyColumn);
            dw_master->Retrieve(code);
            loadPickers();
        }
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), ii_save_icon);
    return -1;
}

bool w_car_event_register_form::wf_has_changes()
{
    // Only where the clerk may save: a record shown is never changed here.
    if (cb_update->enabled())
        wf_setdate();
    return w_register_entry::wf_has_changes();
}

base::s_open w_car_event_register_form::wf_close_answer() const
{
    base::s_open str_close;
    str_close.unit = QStringLiteral("%");
    const long row = dw_master->GetRow();
    if (row >= 1 && row <= dw_master->RowCount()) {
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        if (!plate.trimmed().isEmpty())
            str_close.unit = plate;
    }
    return str_close;
}

} // namespace vehicles
