/*
 * Registers a dispatch slip for a vehicle whose plate the opener passes in. ue_add starts a header
 * in dw_master with one goods line in dw_1, and wf_save checks both, settles the number and stores
 * them in one transaction, which for a new slip also takes the vehicle out. wf_delete removes the
 * stored slip and starts the next one for the same plate. Header and lines are tied together by
 * yw_code, copied from the header into the lines. Closing answers with the plate of the current
 * slip.
 */
#include "vehicles/dispatch/w_car_vehicle_management_add.h"

#include "dispatch/slip_print.h"
#include "vehicles/dispatch/dispatch.h"
#include "vehicles/dispatch/m_vehicle_popmenu.h"
#include "base/register/docno.h"
#include "base/register/line_search.h"
#include "base/register/rights.h"
#include "base/register/w_public_window.h"
#include "vehicles/archive/vehicle_state.h"

#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <memory>

namespace vehicles {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kTip = QStringLiteral("提示");

QDateTime serverTime()
{
    return base::f_get_sysdatetime();
}

} // namespace

w_car_vehicle_management_add::w_car_vehicle_management_add()
    : base::w_public_window(QStringLiteral("w_car_vehicle_management_add"))
{
    setTitle(QStringLiteral("派车登记"));
    ib_arrange = false;
    Resize(3342, 2076);
    dw_master->DataObject(QStringLiteral("dw_car_vehicle_management_add"));
    dw_master->Move(0, 0);
    dw_master->Resize(3328, 1084);
    // The driver, the department, the people, the places and the reason of
    // a dispatch are each chosen from their list: the slip stores the text
    // chosen.
    wf_listed_only({QStringLiteral("ddw_car_driver"), QStringLiteral("ddw_car_department"),
                    QStringLiteral("ddw_car_tuser"), QStringLiteral("ddw_car_place"),
                    QStringLiteral("ddw_car_reason")});

    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(QStringLiteral("dw_car_vehicle_management_print"));
    // Hidden for good: it holds the slip that printSlip retrieves for the preview.
    dw_print->setVisible(false);
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(QStringLiteral("dw_car_vehicle_management_detail"));
    dw_1->Move(0, 1088);
    dw_1->Resize(3328, 712);
    dw_1->setTabOrder(15);   // Tab goes from the header into the goods lines, then to the buttons
    dw_1->setVScrollBar(true);
    dw_1->setHScrollBar(true);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Move(1061, 172);
    cb_1->Resize(146, 96);
    cb_1->setTabOrder(20);
    cb_1->setVisible(false);   // no action of its own

    cb_new->setVisible(false);
    cb_new->Move(1207, 1856);
    cb_delete->Move(1646, 1856);
    cb_update->Move(2085, 1856);
    cb_2->Move(2523, 1856);
    cb_close->Move(2962, 1856);
    // Parked at y 2400, below the window's height of 2076, so these inherited buttons are out of
    // sight.
    for (base::uo_supperbutton* b : {cb_add, cb_save, cb_del, cb_retrieve, cb_exit})
        b->Move(b->x(), 2400);

    declare(QStringLiteral("ue_sh"));
    declare(QStringLiteral("ue_vehicle_addrow"));
    declare(QStringLiteral("ue_vehicle_delrow"));

    on(QStringLiteral("open"), [this] {
        // The plate is taken from the message object first, before another call can put its own
        // text there. ue_add then relies on is_cp.
        is_cp = rt::message().StringParm;
        dw_master->SetTransObject(rt::sqlca);
        dw_1->SetTransObject(rt::sqlca);
        TriggerEvent(QStringLiteral("ue_add"));
    });
    on(QStringLiteral("ue_add"), [this] {
        // Without a plate no slip is started: the header stays without a row, and wf_save and
        // wf_delete then answer 0.
        if (is_cp.isEmpty())
            return;
        dw_master->Reset();
        dw_1->Reset();
        const long row = dw_master->InsertRow(0);
        const long line = dw_1->InsertRow(0);
        // The row must be current and must have its yw_date before the number is drawn, since
        // wf_get_code reads the date from the current row.
        dw_master->SetRow(row);
        dw_master->SetItem(row, QStringLiteral("yw_date"), rt::Value(serverTime()));
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(wf_get_code()));
        dw_master->SetItem(row, QStringLiteral("cp"), rt::Value(is_cp));
        dw_master->SetItem(row, QStringLiteral("cc_date"), rt::dw::asFieldKeepsIt(*dw_master, QStringLiteral("cc_date"), serverTime()));
        dw_1->SetRow(line);
        // Copied from the header after the number was set there; doing it earlier would leave the
        // first line without one.
        dw_1->SetItem(line, QStringLiteral("yw_code"), dw_master->GetItemValue(row, QStringLiteral("yw_code")));
        dw_1->SetItem(line, QStringLiteral("yw_date"), rt::Value(serverTime()));
    });
    on(QStringLiteral("ue_sh"), [this]() -> long {
        if (!base::gf_check_right(className(), QStringLiteral("审核")))
            return -1;
        dw_master->AcceptText();
        if (dw_master->RowCount() < 1) {
            rt::MessageBox(kTip, QStringLiteral("没有数据，不能审核"));
            return -1;
        }
        // The state change below uses the plate on the screen, so pending header edits are refused
        // until they are stored.
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() > 0) {
            rt::MessageBox(kTip, QStringLiteral("请先保存数据"));
            return -1;
        }
        const long row = std::max(1L, dw_master->GetRow());
        const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        if (plate.isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有车牌信息，不能审核"));
            return -1;
        }
        if (code.isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能审核"));
            return -1;
        }
        // Asks for the move from available to out and gets an outcome back instead of a count.
        // Anything but Done ends with -1 and a message built from that outcome, with the stop sign
        // kept for a real failure and the information icon for a refusal.
        const StateChangeResult r = changeVehicleState(plate, QString::fromUtf8(kStateAvailable),
                                                       QString::fromUtf8(kStateOut));
        if (r.outcome != StateChange::Done) {
            const StateMessage m = stateChangeMessage(r, plate, QString::fromUtf8(kStateAvailable),
                                                      QString::fromUtf8(kStateOut));
            rt::MessageBox(m.title, m.text, r.outcome == StateChange::Failed ? rt::Icon::StopSign : rt::Icon::Information);
            return -1;
        }
        return 0;
    });
    // Insert and Ctrl+Delete in the goods lines do what the lines' menu does.
    base::f_line_keys(*dw_1, *this, QStringLiteral("ue_vehicle_addrow"), QStringLiteral("ue_vehicle_delrow"));
    on(QStringLiteral("ue_vehicle_addrow"), [this] { wf_add_line(); });
    on(QStringLiteral("ue_vehicle_delrow"), [this] { wf_delete_line(); });
    dw_1->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) {
        auto menu = std::make_unique<m_vehicle_popmenu>();
        // The click is relative to dw_1, so the control's position is added: at 0, 1088 a click at
        // 50, 100 opens the menu at 50, 1188.
        menu->PopMenu(dw_1->x() + int(e.argLong(0)), dw_1->y() + int(e.argLong(1)), this);
    });
    cb_update->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_delete->on(QStringLiteral("clicked"), [this] { wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this] { dispatch::printSlip(this, *dw_master, *dw_print); });
    cb_close->on(QStringLiteral("clicked"), [this] {
        // The guard above keeps a click during closing from closing twice. The close event sets
        // the same plate for the other ways out.
        if (isOpen() && !isClosing())
            rt::CloseWithReturn(this, rt::Parm(dispatch::currentPlate(*dw_master)));
    });
    // Closing a slip with changes asks first: Esc never drops what was typed unasked.
    on(QStringLiteral("closequery"), [this] { return wf_ask_save({dw_master, dw_1}, [this] { return wf_save(); }); });
    on(QStringLiteral("close"), [this] { rt::SetCloseReturn(this, rt::Parm(dispatch::currentPlate(*dw_master))); });
}

// Asks for a number under the rule registered for this window's name, dated by the current row's
// yw_date. An empty result means that none could be made and that the clerk has been told, so
// callers just stop.
QString w_car_vehicle_management_add::wf_get_code()
{
    const base::DocNoRule* rule = base::docNoRule(QStringLiteral("w_car_vehicle_management_add"));
    const long row = dw_master->GetRow();
    const QDateTime when = row > 0 ? dw_master->GetItemDateTime(row, QStringLiteral("yw_date")) : QDateTime();
    QString why;
    const QString code = rule ? base::f_get_docno(*rule, when, &why) : QString();
    if (code.isEmpty())
        rt::MessageBox(kTip, why.isEmpty() ? QStringLiteral("无法生成出车单号") : why);
    return code;
}

void w_car_vehicle_management_add::wf_add_line()
{
    // Appended after the last line, which takes the keys at its first field:
    // what is typed next is the new line's, never the line above's.
    const long head = dw_master->GetRow();
    // A result below 1 means that no line was added, so there is nothing to fill.
    const long line = dw_1->insertRowForTyping(0);
    if (line < 1)
        return;
    // The line takes the slip's present number; if the save settles on another one, wf_save puts
    // that into the lines.
    if (head > 0)
        dw_1->SetItem(line, QStringLiteral("yw_code"), dw_master->GetItemValue(head, QStringLiteral("yw_code")));
    dw_1->SetItem(line, QStringLiteral("yw_date"), rt::Value(serverTime()));
}

void w_car_vehicle_management_add::wf_delete_line()
{
    // With no lines there is no current row to delete. A stored line is gone from the database
    // once the next save succeeds.
    const long current = dw_1->GetRow();
    if (current < 1 || current > dw_1->RowCount())
        return;
    dw_1->DeleteRow(current);
}

// Answers 1 when stored, 0 when there was nothing to store and -1 when a step failed; a missing
// plate or driver gives back what wf_refuse_empty answers. wf_ask_save calls it too when the
// window closes.
int w_car_vehicle_management_add::wf_save()
{
    // A value the field refused (its message shown) stops the save there,
    // with the clerk's text kept in the field.
    if (dw_master->AcceptText() != 1 || dw_1->AcceptText() != 1)
        return -1;
    // Checked ahead of the test for changes and of the writes. The line that ue_add creates counts
    // as well: it needs a goods name or has to be deleted before the slip can be saved.
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        // NULL is handed to isBlank as a flag of its own, next to an empty text, so that a name
        // never filled in is refused like one left blank.
        const rt::Value v = dw_1->GetItemValue(r, QStringLiteral("goodsname"));
        if (dispatch::isBlank(v.isNull() ? QString() : v.toString(), v.isNull())) {
            // The cursor goes to the line's empty name, where the clerk
            // types it.
            base::f_refuse_unlisted(*dw_1, r, QStringLiteral("goodsname"), QStringLiteral("货物名称"), kTip,
                                    QStringLiteral("列表中货物名称有为空的，无法保存，请填写好货物名称后再保存"),
                                    rt::Icon::Information);
            return -1;
        }
    }
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The deleted counts belong in the sum: removing one stored line and touching nothing else
    // gives 1, which is enough to save.
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() + dw_1->ModifiedCount() + dw_1->DeletedCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    if (!wf_save_start())
        return -1;
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    if (dispatch::isBlank(plate))
        return wf_refuse_empty(row, QStringLiteral("cp"), QStringLiteral("车牌"));
    if (dispatch::isBlank(dw_master->GetItemString(row, QStringLiteral("driver"))))
        return wf_refuse_empty(row, QStringLiteral("driver"), QStringLiteral("驾驶员"));
    // A new slip takes its number under the save's lock: one another
    // workstation stored meanwhile is passed over.
    QString taking;
    if (!base::f_take_number(*dw_master, row, QStringLiteral("yw_code"), QStringLiteral("w_car_vehicle_management_add"), {dw_1}, &taking)) {
        // Rolled back before the message, so that no lock is held while the box waits for the
        // clerk.
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), taking, rt::Icon::StopSign);
        return -1;
    }
    // Covers a slip that has no number yet, for instance because ue_add couldn't draw one.
    // wf_get_code has shown the reason when it comes back empty.
    if (dispatch::isBlank(dw_master->GetItemString(row, QStringLiteral("yw_code")))) {
        const QString code = wf_get_code();
        if (code.isEmpty())
            return -1;
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    }
    // Every goods line carries its slip's number.
    const rt::Value code = dw_master->GetItemValue(row, QStringLiteral("yw_code"));
    // Just the lines with another number are written, so that unchanged lines aren't marked as
    // modified.
    for (long r = 1; r <= dw_1->RowCount(); ++r)
        if (!(dw_1->GetItemValue(r, QStringLiteral("yw_code")) == code))
            dw_1->SetItem(r, QStringLiteral("yw_code"), code);

    // A new slip takes the vehicle out of the yard in the same transaction.
    const bool first = isNewRow(*dw_master, row);
    QString why;
    // Whether the row is new was asked above, before Update and ResetUpdate change its state. A
    // later save of the same slip skips this block, as the vehicle is already out.
    if (first) {
        const int moved = moveVehicle(plate, QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateOut), &why);
        // 0 is a refusal, explained in why; a negative result is a failed write and is reported as
        // a failed save. Both end the transaction before the slip itself is written.
        if (moved == 0) {
            rt::sqlca.Rollback();
            rt::MessageBox(kTip, why);
            return -1;
        }
        if (moved < 0) {
            rt::sqlca.Rollback();
            wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
            return -1;
        }
    }
    // The change flags are kept through both updates. If the lines fail after the header went
    // through, the rollback takes the header back and the next save still sends both; the flags
    // are cleared only after the commit.
    const int headStored = dw_master->Update(true, false);
    const int linesStored = headStored == 1 ? dw_1->Update(true, false) : -1;
    if (headStored == 1 && linesStored == 1 && rt::sqlca.Commit() == 0) {
        dw_master->ResetUpdate();
        dw_1->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
    return -1;
}

// Answers 1 when the slip was deleted, -1 when deleting failed and 0 when nothing was done, be it
// for a missing number, an unsaved slip, a no from the clerk or a missing right.
int w_car_vehicle_management_add::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = std::max(1L, dw_master->GetRow());
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    if (code.isEmpty()) {
        rt::MessageBox(kTip, QStringLiteral("单号为空不能删除"));
        return 0;
    }
    // ue_add numbers a slip before it is stored, so having a number isn't enough; the row's state
    // tells whether there is something to delete.
    if (isNewRow(*dw_master, row)) {
        rt::MessageBox(kTip, QStringLiteral("这张出车单还没有存盘，没有可删除的数据"));
        return 0;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return 0;
    // The slip as stored names the vehicle to give back.
    const QString plate = dw_master->store().GetItemString(row, QStringLiteral("cp"), rt::dw::Buffer::Primary, true);
    QString why;
    // This form sets no plan_code on the slip, so no plan is passed along with the number and the
    // plate.
    if (dispatch::deleteSlip(code, plate, QString(), &why) != 1) {
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    rt::MessageBox(kTip, QStringLiteral("数据删除成功"));
    // Clears header and lines and starts the next slip for the plate in is_cp, so the lines need
    // no Reset of their own here.
    TriggerEvent(QStringLiteral("ue_add"));
    return 1;
}

} // namespace vehicles
