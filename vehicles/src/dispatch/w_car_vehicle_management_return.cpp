/*
 * Records the return of a vehicle on its dispatch slip and, once none of its slips is out, sets
 * the vehicle back from 出车 to 可用. The base window loads by plate and moves to the slip still open;
 * w_car_vehicle_return_update builds on it and can also load by slip number. wf_save runs its
 * checks and then writes the slip, its state and the vehicle in one transaction on rt::sqlca, so
 * they succeed or fail together. The modified flags of dw_master decide which rows are checked and
 * whether there is anything to save.
 */
#include "vehicles/dispatch/w_car_vehicle_management_return.h"

#include "dispatch/slip_print.h"
#include "vehicles/dispatch/dispatch.h"
#include "base/register/rights.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicle_state.h"

#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {
const QString kTip = QStringLiteral("提示");
const QString kReturned = QStringLiteral("已回车");

bool changed(const rt::dw::DataWindow& dw, long row)
{
    // Column 0 asks for the status of the whole row, so a change in one column is enough; a newly
    // inserted row counts as changed too.
    return dw.store().GetItemStatus(row, 0) != rt::dw::ItemStatus::NotModified;
}

// The slip still out on the road: the last loaded one without return time
// that is not marked returned; 0 when every slip came back.
long openSlipRow(const rt::dw::DataWindow& dw)
{
    // Going backwards finds the last open slip first: with rows 1 and 2 open and row 3 returned,
    // the answer is 2.
    for (long r = dw.RowCount(); r >= 1; --r)
        if (dw.GetItemValue(r, QStringLiteral("hc_date")).isNull() &&
            dw.GetItemString(r, QStringLiteral("cc_state")) != kReturned)
            return r;
    return 0;
}
} // namespace

w_car_vehicle_management_return::w_car_vehicle_management_return()
    : w_car_vehicle_management_return(QStringLiteral("w_car_vehicle_management_return"),
                                      QStringLiteral("dw_car_vehicle_management_return"), false)
{
}

// byNumber is true for w_car_vehicle_return_update, which registers its own loading and closing
// handlers. The handlers here that answer with a bare plate are then left out, and open does not
// trigger ue_add.
w_car_vehicle_management_return::w_car_vehicle_management_return(const QString& className, const QString& dataObject,
                                                                 bool byNumber)
    : base::w_public_window(className), m_byNumber(byNumber)
{
    setTitle(QStringLiteral("回车登记"));
    Resize(3520, 1400);
    dw_master->DataObject(dataObject);
    cb_new->setVisible(false);
    cb_delete->setVisible(false);   // a return deletes no slip
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(QStringLiteral("dw_car_vehicle_management_print"));
    dw_print->setVisible(false);
    wf_arrange();

    on(QStringLiteral("open"), [this] {
        dw_master->SetTransObject(rt::sqlca);
        if (!m_byNumber)
            TriggerEvent(QStringLiteral("ue_add"));
    });
    on(QStringLiteral("ue_add"), [this] {
        const QString plate = rt::message().StringParm;
        if (plate.isEmpty())
            return;
        dw_master->Reset();
        dw_master->Retrieve(plate);
        // The return is entered on the slip that is still out, never on
        // one that came back earlier.
        if (const long open = openSlipRow(*dw_master); open > 0) {
            // The current row matters beyond the display: wf_save and ue_after_add take the plate
            // from it.
            dw_master->SetRow(open);
            dw_master->ScrollToRow(open);
        }
    });
    // Release of the vehicle by name: the checks, then 出车 to 可用 as one
    // committed step. The save gives the vehicle back itself, in its own
    // transaction.
    on(QStringLiteral("ue_after_add"), [this]() -> long {
        // Brings text still in the edit field into the row, so that ModifiedCount below sees it.
        dw_master->AcceptText();
        if (dw_master->RowCount() < 1) {
            rt::MessageBox(kTip, QStringLiteral("没有数据，不能审核"));
            return -1;
        }
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() > 0) {
            rt::MessageBox(kTip, QStringLiteral("请先保存数据"));
            return -1;
        }
        // Should there be no current row, GetRow gives 0 and row 1 is taken, which exists after
        // the RowCount check.
        const long row = std::max(1L, dw_master->GetRow());
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        if (plate.isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有车牌信息，不能审核"));
            return -1;
        }
        if (dw_master->GetItemString(row, QStringLiteral("yw_code")).isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能审核"));
            return -1;
        }
        QString why;
        // The || stops at the first failure, so Commit runs only after a release that returned 0,
        // and either failure ends in the same Rollback.
        if (releaseVehicle(plate, QString::fromUtf8(kStateOut), QString::fromUtf8(kStateAvailable), &why) != 0 ||
            rt::sqlca.Commit() != 0) {
            // An empty why leaves the database error as the reason. Its text is built before
            // Rollback, which could replace the error held in rt::sqlca.
            if (why.isEmpty())
                why = rt::sql::writeFailedText(rt::sqlca);
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("错误"), QStringLiteral("车辆%1回车失败!\n%2").arg(plate, why), rt::Icon::StopSign);
            return -1;
        }
        return 0;
    });
    cb_update->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { dispatch::printSlip(this, *dw_master, *dw_print); });
    // A return typed and not saved is not dropped by closing unasked.
    on(QStringLiteral("closequery"), [this] { return wf_ask_save({dw_master}, [this] { return wf_save(); }); });
    if (m_byNumber)
        return;
    cb_close->on(QStringLiteral("clicked"), [this] {
        if (isOpen() && !isClosing())
            rt::CloseWithReturn(this, rt::Parm(dispatch::currentPlate(*dw_master)));
    });
    // Covers closing by other ways than cb_close, so the opener gets the plate then as well.
    on(QStringLiteral("close"), [this] { rt::SetCloseReturn(this, rt::Parm(dispatch::currentPlate(*dw_master))); });
}

namespace {
base::s_open answerOf(const rt::dw::DataWindow& dw_master)
{
    // A missing plate is answered as "%", the LIKE pattern that fits any text; a real plate goes
    // back untrimmed.
    base::s_open str_close;
    const QString plate = dispatch::currentPlate(dw_master);
    str_close.unit = plate.trimmed().isEmpty() ? QStringLiteral("%") : plate;
    return str_close;
}
} // namespace

w_car_vehicle_return_update::w_car_vehicle_return_update()
    : w_car_vehicle_management_return(QStringLiteral("w_car_vehicle_return_update"),
                                      QStringLiteral("dw_car_vehicle_return_update"), true)
{
    // Relies on the transaction object set by the open handler of the base constructor. ADD loads
    // by plate through ue_add, while SHOW and MOD load by number; of these two only MOD can save,
    // and SHOW also makes the DataWindow read-only.
    on(QStringLiteral("open"), [this] {
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            cb_delete->setEnabled(false);
            TriggerEvent(QStringLiteral("ue_add"));
        } else if (is_event == QLatin1String("SHOW") || is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            cb_update->setEnabled(is_event == QLatin1String("MOD"));
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            if (is_event == QLatin1String("SHOW"))
                dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
        }
    });
    cb_close->on(QStringLiteral("clicked"), [this] {
        if (isOpen() && !isClosing())
            wf_closewith(answerOf(*dw_master));
    });
    on(QStringLiteral("close"), [this] { wf_setanswer(answerOf(*dw_master)); });
}

// Returns 1 when saved, 0 when there is nothing to save and -1 when the save was refused or
// failed.
int w_car_vehicle_management_return::wf_save()
{
    // A value the field refused (its message shown) stops the save there.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    // The odometer cannot stand lower on return than at dispatch: one
    // message at save, on the slip it concerns.
    QStringList returned;
    for (long r = 1; r <= dw_master->RowCount(); ++r) {
        if (!changed(*dw_master, r))
            continue;
        // Both readings must be present for the check. 12000 at dispatch and 11950 on return stops
        // the save; 12000 and 12000 passes.
        const rt::Value start = dw_master->GetItemValue(r, QStringLiteral("qs_mileage"));
        const rt::Value back = dw_master->GetItemValue(r, QStringLiteral("hc_mileage"));
        if (!start.isNull() && !back.isNull() && start.toDecimal() > back.toDecimal()) {
            dw_master->SetRow(r);
            dw_master->ScrollToRow(r);
            dw_master->SetColumn(QStringLiteral("hc_mileage"));
            rt::MessageBox(kTip, QStringLiteral("起始里程不能大于回车里程"), rt::Icon::StopSign);
            return -1;
        }
        returned << dw_master->GetItemString(r, QStringLiteral("yw_code"));
    }
    // A slip whose return is saved is closed (已回车): the list no longer
    // takes it for an open one. The vehicle comes back to the yard when
    // none of its slips is still out.
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    QString why;
    // The false keeps the modified flags after the write. They are cleared once Commit has
    // succeeded, so after a failed save the same rows still count as changed and can be saved
    // again.
    bool ok = dw_master->Update(true, false) == 1;
    for (const QString& code : returned) {
        if (!ok)
            break;
        ok = rt::sqlca.Execute(QStringLiteral("UPDATE kivu_car_Vehicle_management SET cc_state = :as_state WHERE yw_code = :as_code"),
                               {rt::Value(kReturned), rt::Value(code)}) == 0;
    }
    // Counted after the slips above were closed. With two slips out and one returned the count is
    // 1 and the vehicle keeps its state; a negative count stands for failure and leads to
    // Rollback.
    const long long stillOut = ok ? dispatch::openSlips(plate) : -1;
    ok = ok && stillOut >= 0;
    if (ok && stillOut == 0)
        ok = releaseVehicle(plate, QString::fromUtf8(kStateOut), QString::fromUtf8(kStateAvailable), &why) == 0;
    if (ok && rt::sqlca.Commit() == 0) {
        // The UPDATE changed the database, not the buffer, so the new state is copied in here.
        // SetItem marks the rows as modified, so ResetUpdate has to follow it, or the next save
        // would find changes.
        for (long r = 1; r <= dw_master->RowCount(); ++r)
            if (returned.contains(dw_master->GetItemString(r, QStringLiteral("yw_code"))))
                dw_master->SetItem(r, QStringLiteral("cc_state"), rt::Value(kReturned));
        dw_master->ResetUpdate();
        rt::MessageBox(QStringLiteral("正在存盘..."), QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
    return -1;
}

} // namespace vehicles
