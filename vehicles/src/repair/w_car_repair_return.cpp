/*
 * Records that a repaired vehicle was picked up and books the amount owed for the repair. Opening
 * triggers ue_add, which loads the slip named by the message parameter and marks it taken in the
 * buffer only. Saving then writes the slip, the vehicle's state and the payable with one commit at
 * the end, so a failure on the way undoes them together. Loading and saving both test for an
 * earlier pick-up, because the slip can change between the two. The two window classes at the end
 * differ only in window name and data object.
 */
#include "vehicles/repair/w_car_repair_return.h"

#include "vehicles/archive/vehicle_state.h"
#include "base/register/docno.h"
#include "vehicles/repair/repairs.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

// The data object passed in must have the columns yw_code, yw_date, xh, cp, take, qc_date,
// repair_name and totalmoney, since loading and saving address them by name.
w_car_repair_return_form::w_car_repair_return_form(const QString& className, const QString& dataObject)
    : base::w_public_window(className)
{
    setTitle(QStringLiteral("维修取车"));
    dw_master->DataObject(dataObject);
    cb_new->setVisible(false);
    // Nothing to delete here: a slip is deleted from the slip list.
    cb_delete->setVisible(false);
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->setVisible(false);
    dw_print->setTabOrder(0);
    dw_print->DataObject(QStringLiteral("dw_car_repair_print"));
    dw_print->SetTransObject(rt::sqlca);
    Resize(2500, 1020);

    // The transaction has to be set before ue_add, which retrieves through it. The outcome comes
    // back in m_loaded, not as the event's result.
    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        TriggerEvent(QStringLiteral("ue_add"));
        // A pick-up refused (said already) leaves no empty window behind.
        if (!m_loaded)
            rt::Close(this);
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { m_loaded = wf_load(rt::message().StringParm); });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long { return wf_save(); });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print(); });
    // Both ways out give the same answer: the button passes it to wf_closewith, and the close
    // event sets it for a window closed by other means.
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
}

bool w_car_repair_return_form::wf_load(const QString& key)
{
    is_key = key;
    // Without a key the window stays open with no slip read; a save then ends at its row test with
    // the text of wf_nothing_to_pick_up.
    if (key.isEmpty())
        return true;
    dw_master->Reset();
    if (const long found = dw_master->Retrieve(key); found < 1) {
        // Nothing to pick up: the clerk is told so (a read that failed has
        // said why), not left with an empty form whose 保存 does nothing.
        if (found == 0)
            rt::MessageBox(QStringLiteral("提示"), wf_nothing_to_pick_up());
        return false;
    }
    const long row = 1;
    dw_master->SetRow(row);
    // This must come before take is set below: here the column still holds what was just read,
    // afterwards it is Y for every slip loaded.
    if (dw_master->GetItemString(row, QStringLiteral("take")) == QLatin1String("Y")) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该车已回车不允许反复操作！"));
        return false;
    }
    // Without a valid server time qc_date keeps the value read. The slip is still marked as taken,
    // and the cursor is put on qc_date for the clerk to fill in.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    if (now.isValid())
        dw_master->SetItem(row, QStringLiteral("qc_date"), rt::dw::asFieldKeepsIt(*dw_master, QStringLiteral("qc_date"), now));
    // Setting the flag also makes the row modified, so the clerk can save at once without typing:
    // ModifiedCount is 1, not 0.
    dw_master->SetItem(row, QStringLiteral("take"), rt::Value(QStringLiteral("Y")));
    dw_master->SetColumn(QStringLiteral("qc_date"));
    return true;
}

int w_car_repair_return_form::wf_save()
{
    // Text still in the edit field reaches the buffer only here, so this has to precede the count
    // of modified rows and each value read below.
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1) {
        rt::MessageBox(QStringLiteral("提示"), wf_nothing_to_pick_up());
        return 0;
    }
    // After a successful save ResetUpdate has cleared the counts, so a second click without a new
    // edit ends here.
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() < 1) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!repair::hasRight())
        return -1;
    // Both fail and refuse end the transaction before they show a box, so the write lock is not
    // held while the clerk reads it. fail is for errors and prefers the database's own text over
    // why; refuse is for a rule that the stored data breaks.
    auto fail = [this](const QString& why) {
        rt::sqlca.Rollback();
        wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign,
                       rt::sql::lastFailure(rt::sqlca) != rt::sql::Failure::None
                           ? rt::sql::saveFailedText(rt::sqlca)
                       : why.isEmpty() ? QStringLiteral("请检查输入是否正确!") : QStringLiteral("请检查输入是否正确!\n") + why);
        return -1;
    };
    auto refuse = [](const QString& why) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
        return -1;
    };
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    const rt::Value xh = dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
    // The final true asks for the value as read, not as edited. The buffer already says Y after
    // loading, so only the original can tell a first pick-up (N or null, for example) from a later
    // change to a slip already taken.
    const bool firstPickup =
        dw_master->store().GetItemString(row, QStringLiteral("take"), rt::dw::Buffer::Primary, true) != QLatin1String("Y");

    // Read and written under the database's write lock until the commit.
    if (QString why; !base::f_lock_for_save(&why))
        return fail(why);
    QString storedTake;
    // COALESCE turns a null flag into N. A result of 100 means that no row was found, which is a
    // slip deleted meanwhile; other results than 0 are errors.
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT COALESCE(take, 'N') FROM kivu_car_repair_main WHERE xh = :al_xh"), {xh}, {rt::Into(storedTake)});
    if (rc == 100)
        return refuse(QStringLiteral("该维修单已不存在，可能已被其他用户删除，不能保存!"));
    if (rc != 0)
        return fail(QString());
    // Picked up at another workstation since this window read the slip.
    if (firstPickup && storedTake == QLatin1String("Y"))
        return refuse(QStringLiteral("该车已回车不允许反复操作！"));
    // A payable of this slip with a settlementtype other than kOnAccount counts as settled, while
    // a null one counts as on account. A single settled payable gives 1 and refuses the save
    // before anything is written.
    long long settled = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code = :as_code AND "
                                            "billtype = :as_kind AND COALESCE(settlementtype, :as_open) <> :as_open2"),
                             {rt::Value(code), rt::Value(repair::kPayableKind), rt::Value(repair::kOnAccount),
                              rt::Value(repair::kOnAccount)},
                             {rt::Into(settled)})
        != 0)
        return fail(QString());
    if (settled > 0)
        return refuse(QStringLiteral("已结账不允许修改,如须修改，请先更改账务信息！"));
    // The false keeps the modified flags until the commit is through. If a later statement fails
    // and is rolled back, the row still counts as modified and can be saved again.
    if (dw_master->Update(true, false) != 1)
        return fail(QString());
    QString why;
    if (firstPickup && !plate.trimmed().isEmpty()) {
        // The vehicle stays under repair while another slip of it is open.
        long long open = 0;
        // The slip itself was updated above and no longer counts. With slips A and B of one plate
        // open, saving A finds 1 and leaves the vehicle under repair; saving B finds 0 and
        // releases it. This relies on the query running after Update.
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main WHERE cp = :as_cp AND "
                                                "COALESCE(take, 'N') <> 'Y'"),
                                 {rt::Value(plate)}, {rt::Into(open)})
            != 0)
            return fail(QString());
        if (open == 0 && releaseVehicle(plate, repair::kUnderRepair, repair::kAvailable, &why) < 0)
            return fail(why);
    }
    // One open payable per slip: a later save replaces it.
    if (rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_ysgl_payable_main WHERE yw_code = :as_code AND billtype = :as_kind "
                                         "AND COALESCE(settlementtype, :as_open) = :as_open2"),
                          {rt::Value(code), rt::Value(repair::kPayableKind), rt::Value(repair::kOnAccount),
                           rt::Value(repair::kOnAccount)})
        != 0)
        return fail(QString());
    const rt::Value total = dw_master->GetItemValue(row, QStringLiteral("totalmoney"));
    // A slip without a total is booked with a null amount, not with 0. A total of 350 gives 350
    // for both 应付金额 and 未付金额, with 0.00 for 已付金额.
    const rt::Value due = total.isNull() ? rt::Value::null(rt::Type::Decimal) : rt::Value(total.toDecimal());
    // The row is written as kOnAccount, which is what the delete above looks for, so the next save
    // replaces it, and the test for settled payables does not count it.
    if (rt::sqlca.Execute(
            QStringLiteral("INSERT INTO kivu_ysgl_payable_main (yw_code, yw_date, company, cp, 应付金额, 已付金额, 未付金额, "
                           "本次金额, billtype, salesman, settlementtype, human) VALUES (:as_code, :adt_date, :as_company, "
                           ":as_cp, :ad_due, 0.00, :ad_due2, 0.00, :as_kind, :as_user, :as_open, :as_user2)"),
            {rt::Value(code), dw_master->GetItemValue(row, QStringLiteral("yw_date")),
             dw_master->GetItemValue(row, QStringLiteral("repair_name")), rt::Value(plate), due, due,
             rt::Value(repair::kPayableKind), rt::Value(gs_userid), rt::Value(repair::kOnAccount), rt::Value(gs_userid)})
        != 0)
        return fail(QString());
    if (rt::sqlca.Commit() != 0)
        return fail(QString());
    // Flags are cleared and success is told only once the commit has succeeded.
    dw_master->ResetUpdate();
    rt::MessageBox(QStringLiteral("正在存盘..."), QStringLiteral("存盘成功!"));
    return 1;
}

int w_car_repair_return_form::wf_print()
{
    if (dw_print->DataObject().isEmpty() || dw_master->RowCount() < 1)
        return 0;
    // GetRow can be 0 although rows exist; the first row is printed then. The slip is retrieved
    // from the database by yw_code, so edits not yet saved do not appear in print.
    const long row = std::max(1L, dw_master->GetRow());
    dw_print->SetTransObject(rt::sqlca);
    dw_print->Retrieve(dw_master->GetItemString(row, QStringLiteral("yw_code")));
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
}

QString w_car_repair_return_form::wf_nothing_to_pick_up() const
{
    // This serves a read that found no row as well as a save without one. A blank key means that
    // no slip was chosen; otherwise the text names the key looked for.
    if (is_key.trimmed().isEmpty())
        return QStringLiteral("没有选择维修单，不能维修取车!");
    return QStringLiteral("没有找到“%1”的维修单，不能维修取车!").arg(is_key.trimmed());
}

base::s_open w_car_repair_return_form::wf_answer() const
{
    base::s_open str_close;
    // The answer stays "%" unless the current row has a plate that is not blank.
    str_close.unit = QStringLiteral("%");
    const long row = dw_master->GetRow();
    if (row >= 1 && row <= dw_master->RowCount()) {
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        if (!plate.trimmed().isEmpty())
            str_close.unit = plate;
    }
    return str_close;
}

w_car_repair_return::w_car_repair_return()
    : w_car_repair_return_form(QStringLiteral("w_car_repair_return"), QStringLiteral("dw_car_repair_return"))
{
}

w_car_repair_list_return::w_car_repair_list_return()
    : w_car_repair_return_form(QStringLiteral("w_car_repair_list_return"), QStringLiteral("dw_car_repair_list_return"))
{
}

} // namespace vehicles
