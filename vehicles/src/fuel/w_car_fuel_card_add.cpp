/*
 * Buys, changes, shows and prints one fuel card. The open event reads a mode and a card number
 * from istr_open: ADD starts an empty record through ue_add, while MOD and SHOW load the stored
 * card and SHOW locks it. The purchase date is held both in the record and in the picker, and
 * wf_setdate carries the picker's day into the record early in a save. wf_save then checks for
 * changes, the user's right, an empty number and a duplicate before it writes and commits. On
 * leaving, wf_answer hands the card number back to the opener.
 */
#include "vehicles/fuel/w_car_fuel_card_add.h"
#include "base/register/rights.h"
#include "fuel_common.h"

#include "vehicles/archive/w_car_data_query.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");

} // namespace

w_car_fuel_card_add::w_car_fuel_card_add() : base::w_public_window(QStringLiteral("w_car_fuel_card_add"))
{
    setTitle(QStringLiteral("加油卡购卡"));
    dw_master->DataObject(QStringLiteral("dw_car_fuel_card_add"));
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->setVisible(false);
    dw_print->setTabOrder(0);
    dw_print->DataObject(QStringLiteral("dw_car_fuel_card_print"));
    dw_print->SetTransObject(rt::sqlca);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Resize(123, 96);
    cb_1->on(QStringLiteral("clicked"), [this] { f_pick_vehicle_into(*dw_master, QStringLiteral("oil_car"), this); });
    uo_date = new uo_comctl_datetime_nodefault(this, QStringLiteral("uo_date"));
    st_date = new rt::StaticText(this, QStringLiteral("st_date"));
    st_date->setText(QStringLiteral("购卡日期:"));
    Resize(2900, 720);
    on(QStringLiteral("resize"), [this] {
        fuel::placeDatePicker(*st_date, *uo_date, *cb_update, kMargin, kButtonGap);
        f_place_vehicle_button(*dw_master, QStringLiteral("oil_car"), *cb_1);
    });

    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            cb_delete->setEnabled(false);
            TriggerEvent(QStringLiteral("ue_add"));
        }
        // Both modes load the card and switch off the new and delete buttons; the save button
        // stays on for MOD alone.
        if (is_event == QLatin1String("SHOW") || is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            const long row = dw_master->GetRow();
            // The hidden picker holds the card's own date, so a save keeps it.
            uo_date->of_setvalue(row > 0 ? dw_master->GetItemDateTime(row, QStringLiteral("sale_date")) : QDateTime());
            uo_date->setVisible(false);
            st_date->setVisible(false);
            cb_update->setEnabled(is_event == QLatin1String("MOD"));
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            if (is_event == QLatin1String("SHOW")) {
                dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
                cb_1->setEnabled(false);   // the vehicle picker writes into the card
            }
        }
        return 0;
    });
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        // A purchase date typed into the record moves the picker with it.
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == QLatin1String("sale_date")) {
            // The first ten characters count, so 2024-05-03 14:20:00 gives 2024-05-03 at midnight.
            // Text that is no such date leaves the picker alone. Without this step wf_setdate
            // could put the picker's older day over the typed one.
            const QDate typed = QDate::fromString(e.argString(2).trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
            if (typed.isValid())
                uo_date->of_setvalue(QDateTime(typed, QTime(0, 0)));
        }
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] {
        dw_master->Reset();
        const long row = dw_master->InsertRow(0);
        if (row < 1)
            return;
        dw_master->SetRow(row);
        const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
        dw_master->SetItem(row, QStringLiteral("sale_date"), rt::dw::asFieldKeepsIt(*dw_master, QStringLiteral("sale_date"), now));
        uo_date->of_setvalue(now);
    });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        // Kept in a member because closequery triggers this click and then reads the outcome from
        // there.
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->on(QStringLiteral("clicked"), [this]() -> long { return wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print(); });
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
    on(QStringLiteral("closequery"), [this]() -> long {
        if (is_event == QLatin1String("SHOW"))
            return 0;   // shown read-only: closing never saves
        return wf_ask_save({dw_master}, [this] {
            // Cleared first, so that the result of an earlier save cannot pass for this one.
            ii_save_result = 0;
            cb_update->TriggerEvent(QStringLiteral("clicked"));
            return ii_save_result;
        });
    });
}

// Brings the picker's day into the record. Answers -1 when a typed value is refused or no row is
// current, otherwise 0, whether or not the date changed.
int w_car_fuel_card_add::wf_setdate()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    const QDateTime dPick = uo_date->of_getdatetime();
    // A picker without a date leaves the record's date as it is (it never
    // wipes a date the clerk typed).
    if (!dPick.isValid())
        return 0;
    if (rt::dw::takePickedDay(*dw_master, row, QStringLiteral("sale_date"), dPick.date())) {
        // Marks the column as changed, so that the count of changes in wf_save takes a picked date
        // for an edit.
        dw_master->SetItemStatus(row, QStringLiteral("sale_date"), rt::dw::Buffer::Primary, rt::dw::ItemStatus::DataModified);
        ib_save = true;
    }
    return 0;
}

// Answers 1 when stored, 0 when there is no row or nothing changed, and -1 when refused or failed.
// The checks come before Update, so a refused save has written nothing.
int w_car_fuel_card_add::wf_save()
{
    dw_master->AcceptText();
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The pickers' dates belong to the record before it is asked whether
    // anything changed: a date picked there is a change.
    if (wf_setdate() == -1)
        return -1;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    const rt::Value cardValue = dw_master->GetItemValue(row, QStringLiteral("fuel_card"));
    const QString card = cardValue.isNull() ? QString() : cardValue.toString();
    if (card.trimmed().isEmpty())
        return wf_refuse_empty(row, QStringLiteral("fuel_card"), QStringLiteral("加油卡号"));
    // The fuel-ups find a card by its number: two cards may not share one.
    const rt::Value key = dw_master->GetItemValue(row, QStringLiteral("xh"));
    // A stored card leaves itself out by its xh: saving xh 7 under its own number counts 0, while
    // the same number on xh 9 counts 1 and is refused. With a null xh any row with that number
    // counts. The value is bound twice because the statement names it under two placeholders.
    long long others = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = :as_card "
                                            "AND (:al_xh IS NULL OR xh <> :al_xh2)"),
                             {rt::Value(card), key, key}, {rt::Into(others)}) != 0) {
        rt::sqlca.Rollback();
        wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
        return -1;
    }
    if (others > 0) {
        rt::MessageBox(kSaving, QStringLiteral("加油卡号 '%1' 已存在!").arg(card), rt::Icon::StopSign);
        return -1;
    }
    // A card started while the server was away takes its 购卡日期 now, and
    // its picker shows the date stored.
    if (!wf_save_start())
        return -1;
    uo_date->of_setvalue(dw_master->GetItemDateTime(dw_master->GetRow(), QStringLiteral("sale_date")));
    // The false keeps the change flags, so after a failed write or commit the record still counts
    // as modified and can be saved again. ResetUpdate clears them once Commit has answered 0.
    if (dw_master->Update(true, false) != 1 || rt::sqlca.Commit() != 0) {
        rt::sqlca.Rollback();
        wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
        return -1;
    }
    dw_master->ResetUpdate();
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    dw_master->Retrieve(card);
    return 1;
}

// Deletes by card number with a statement of its own, not through the data window. Answers 1 when
// deleted, 0 when there is no record, the clerk declines or cardDeleteRefusal gives a reason, and
// -1 on an empty number, a missing right or a failure.
int w_car_fuel_card_add::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    const QString key = row > 0 ? dw_master->GetItemString(row, QStringLiteral("fuel_card")) : QString();
    if (key.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("加油卡号为空不能删除"));
        return -1;
    }
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return -1;
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + key + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    if (const QString refusal = fuel::cardDeleteRefusal(key); !refusal.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), refusal, rt::Icon::Exclamation);
        return 0;
    }
    const int rc = rt::sqlca.Execute(QStringLiteral("DELETE FROM ba_car_fuel_card_info WHERE Fuel_card = :as_card"),
                                     {rt::Value(key)});
    // A DELETE that matches no row is no SQL error, so the row count is tested as well. The commit
    // runs only if both tests hold.
    if (rc == 0 && rt::sqlca.SQLNRows > 0 && rt::sqlca.Commit() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        // Posted, not triggered: the handler runs after this click has ended and puts an empty
        // record in place of the deleted card.
        PostEvent(QStringLiteral("ue_add"));
        return 1;
    }
    // A card no longer there (deleted at another workstation) deletes no row.
    const QString why = rc == 0 && rt::sqlca.SQLNRows == 0 ? rt::sql::writeFailureText(rt::sql::Failure::Changed)
                                                           : rt::sql::writeFailedText(rt::sqlca);
    // Comes after the failure text is built, because that text is read from sqlca and the rollback
    // works on the same object.
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    return -1;
}

int w_car_fuel_card_add::wf_print()
{
    if (dw_print->DataObject().isEmpty() || dw_master->RowCount() < 1)
        return 0;
    // A value refused as the clerk left it is told before anything prints.
    if (dw_master->AcceptText() != 1)
        return 0;
    const long row = dw_master->GetRow();
    dw_print->SetTransObject(rt::sqlca);
    // Fetches the card from the database by its number, so edits not yet saved do not print.
    dw_print->Retrieve(row > 0 ? dw_master->GetItemString(row, QStringLiteral("fuel_card")) : QString());
    rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    return 1;
}

// Answers the current card number, or % when no row is current or the number is blank. The lists
// use % in the same way for a pattern left out.
base::s_open w_car_fuel_card_add::wf_answer() const
{
    base::s_open str_close;
    const long row = dw_master->GetRow();
    QString v;
    if (row >= 1 && row <= dw_master->RowCount())
        v = dw_master->GetItemString(row, QStringLiteral("fuel_card"));
    str_close.ywcode = v.trimmed().isEmpty() ? QStringLiteral("%") : v;
    return str_close;
}

} // namespace vehicles
