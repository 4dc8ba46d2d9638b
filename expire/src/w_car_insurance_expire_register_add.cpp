/*
 * Runs the entry form of an insurance renewal, from the opening request to the answer given back.
 * The constructor wires the events and buttons to the wf_ methods, which all work on the current
 * row of dw_master. Picking a vehicle copies its archive policy into the old-policy columns;
 * saving goes the other way and carries the new policy into the archive. wf_save owns the
 * transaction: it writes the record, calls wf_writeback on the same rt::sqlca, and then commits or
 * rolls back both. Only after the commit are the change marks cleared, because wf_writeback and a
 * repeated save depend on them.
 */
#include "expire/w_car_insurance_expire_register_add.h"

#include "base/register/docno.h"
#include "base/register/picker_keys.h"
#include "vehicles/archive/w_car_data_query.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/failure.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <utility>

namespace expire {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kSaveFailed = QStringLiteral("存盘失败...");
const QString kCode = QStringLiteral("编号");
const QString kPlate = QStringLiteral("车牌号");

// The archive's policy columns and the history columns they become: the
// old policy when a vehicle is picked.
const std::pair<const char*, const char*> kOldPolicy[] = {
    {"车主姓名", "车主姓名"},         {"保险单号", "原保单号"},         {"保险公司", "原保险公司"},
    {"商险投保日期", "原投保日期"},   {"保险到期时间", "原保险到期时间"}, {"保险金额", "原投保金额"},
    {"投保险种", "原投保险种"},       {"交强险保单号", "原交强险单号"},   {"投保日期", "原强险投保时间"},
    {"强险到期时间", "原强险到期时间"}, {"强保险保险公司", "原强险保险公司"}, {"强险保额", "原强险保险金额"},
};

// The new policy written back into the archive.
const std::pair<const char*, const char*> kNewPolicy[] = {
    {"保险单号", "新保单号"},         {"保险公司", "新保险公司"},         {"商险投保日期", "新投保时间"},
    {"保险到期时间", "新保险到期时间"}, {"保险金额", "新投保金额"},         {"投保险种", "新投保险种"},
    {"交强险保单号", "新强险单号"},     {"强保险保险公司", "新强险保险公司"}, {"投保日期", "新强险投保时间"},
    {"强险到期时间", "新强险到期时间"}, {"强险保额", "新强险保险金额"},
};

} // namespace

w_car_insurance_expire_register_add::w_car_insurance_expire_register_add()
    : w_public_window(QStringLiteral("w_car_insurance_expire_register_add"))
{
    setTitle(QStringLiteral("保险到期处理"));
    Resize(4620, 2380);   // wide enough for the whole record
    dw_master->DataObject(QStringLiteral("dw_car_insurance_expire_register"));
    // The save and the delete tell their own database errors, once.
    dw_master->on(QStringLiteral("dberror"), [] { return 1L; });

    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Resize(90, 76);
    cb_1->on(QStringLiteral("clicked"), [this] { wf_pick_vehicle(); });
    // F4 in the plate opens the vehicle picker, as the "..." beside it does
    // (the button is not in the Tab order).
    cb_1->widget()->setToolTip(QStringLiteral("选择车辆 (F4)"));
    base::f_picker_keys(*dw_master, {{{QStringLiteral("车牌号")}, cb_1}});
    vehicles::f_place_vehicle_button(*dw_master, QStringLiteral("车牌号"), *cb_1);
    // The button is a control of the window and not part of the data window, so it does not move
    // with the plate column by itself.
    on(QStringLiteral("resize"), [this] { vehicles::f_place_vehicle_button(*dw_master, QStringLiteral("车牌号"), *cb_1); });

    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->setVisible(false);
    dw_print->DataObject(QStringLiteral("dw_car_insurance_expire_print"));
    dw_print->SetTransObject(rt::sqlca);

    declare(QStringLiteral("ue_update"));

    // The transaction is bound before wf_open_mode acts on the request, since reading a record
    // needs it.
    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        wf_open_mode(is_event, is_ywcode, {cb_1});
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { wf_new_record(); });
    // Raised on its own, this event updates the archive without a commit; ending the transaction
    // is left to whoever raised it.
    on(QStringLiteral("ue_update"), [this]() -> long { return wf_writeback(); });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        // The result is kept in a field as well, because closequery starts the save through the
        // button's event and reads the outcome from there.
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->on(QStringLiteral("clicked"), [this]() -> long { return wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print(); });
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    // Covers a window closed in another way than by cb_close, so the opener gets an answer then
    // too.
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
    // A renewal typed and not stored is not dropped unasked; one shown
    // read-only is never saved by closing.
    on(QStringLiteral("closequery"), [this]() -> long {
        if (is_event == QLatin1String("SHOW"))
            return 0;
        return wf_ask_save({dw_master}, [this] {
            // Cleared first, so that a click that does not reach wf_save reads as 0 and not as the
            // success of an earlier save.
            ii_save_result = 0;
            cb_update->TriggerEvent(QStringLiteral("clicked"));
            return ii_save_result;
        });
    });
}

// Only a proposal to show on the form: nothing is reserved, and two workstations may see the same
// number. wf_save settles it through f_take_number. A missing rule and a failed proposal both end
// as an empty code.
QString w_car_insurance_expire_register_add::wf_get_code()
{
    QString why;
    const base::SeqNoRule* rule = base::seqNoRule(QStringLiteral("w_car_insurance_expire_register_add"));
    const QString code = rule ? base::f_propose_seqno(*rule, &why) : QString();
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("不能生成编号: ") + why, rt::Icon::Exclamation);
    return code;
}

void w_car_insurance_expire_register_add::wf_new_record()
{
    dw_master->Reset();
    const long row = dw_master->InsertRow(0);
    if (row < 1)
        return;
    dw_master->SetRow(row);
    dw_master->ScrollToRow(row);
    // Falls back to the workstation's clock when gfunc is not set.
    auto now = [] { return gfunc ? rt::Value(gfunc->f_get_sysdatetime()) : rt::Value(QDateTime::currentDateTime()); };
    dw_master->SetItem(row, QStringLiteral("录入时间"), now());
    // Without a number the new record stays open with the field empty, so the clerk can go on
    // typing; wf_save deals with the gap.
    const QString code = wf_get_code();
    if (!code.isEmpty())
        dw_master->SetItem(row, kCode, rt::Value(code));
    dw_master->SetItem(row, QStringLiteral("登记人"), rt::Value(gs_userid));
    dw_master->SetItem(row, QStringLiteral("新投保时间"), now());
    dw_master->SetItem(row, QStringLiteral("新强险投保时间"), now());
}

int w_car_insurance_expire_register_add::wf_set_vehicle(long row, const QString& plate)
{
    if (row < 1 || row > dw_master->RowCount())
        return -1;
    QString sql = QStringLiteral("SELECT ");
    // Sized in full before the loop, because each Into refers to its element of got; growing the
    // list later would move the elements away from under them.
    rt::Values got(std::size(kOldPolicy));
    rt::Intos into;
    // Column list and targets are built in one pass over kOldPolicy, so got[i] belongs to pair i.
    // The same index finds the history column further down.
    for (std::size_t i = 0; i < std::size(kOldPolicy); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + QString::fromUtf8(kOldPolicy[i].first);
        into.push_back(rt::Into(got[i]));
    }
    sql += QStringLiteral(" FROM table_车辆登记表 WHERE 车牌号码 = :as_cp");
    // 0 means a vehicle was read, a negative value an error, and anything else that no row has
    // this plate.
    const int r = rt::sqlca.SelectInto(sql, {rt::Value(plate)}, into);
    if (r < 0) {
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("车辆档案读取失败\n") + rt::sql::failedText(rt::sqlca), rt::Icon::StopSign);
        return -1;
    }
    // Nothing is set before the read has succeeded, so a failure leaves the record as it was.
    dw_master->SetItem(row, kPlate, rt::Value(plate));
    // A plate the archive no longer holds has no old policy: the columns
    // stay empty rather than taking made-up dates and amounts.
    for (std::size_t i = 0; i < std::size(kOldPolicy); ++i)
        dw_master->SetItem(row, QString::fromUtf8(kOldPolicy[i].second), r == 0 ? got[i] : rt::Value());
    // The plate has been set in both cases; the answer tells whether an old policy came with it.
    return r == 0 ? 1 : 0;
}

int w_car_insurance_expire_register_add::wf_pick_vehicle()
{
    // The row is fixed before the picker opens, so the plate goes into the record from which it
    // was called. With no current row, wf_set_vehicle refuses the row number.
    const long row = dw_master->GetRow();
    const QString plate = vehicles::f_pick_vehicle(this);
    if (plate.trimmed().isEmpty())
        return 0;
    // A plate that the archive does not hold still counts as chosen; only the -1 of a failure
    // turns into 0.
    return wf_set_vehicle(row, plate) >= 0 ? 1 : 0;
}

// Decides by the item marks of dw_master which policy this save changed. It must therefore run
// after the record is written but before ResetUpdate; with the marks cleared, a stored record
// would look unchanged and the archive would keep its old values.
long w_car_insurance_expire_register_add::wf_writeback()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return -1;
    const QString plate = dw_master->GetItemString(row, kPlate).trimmed();
    // Counted ahead, so that wf_save can tell a plate without a vehicle (0) from a failed
    // statement (-1).
    long long found = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :as_cp"),
                             {rt::Value(plate)}, {rt::Into(found)}) != 0)
        return -1;
    if (found < 1)
        return 0;

    // The commercial policy (the first six columns) and the compulsory one
    // (the other five) are written back each on its own: only a policy this
    // record renews, only when this save changed it, and only when no later
    // renewal of the vehicle renews the same policy.
    const bool fresh = isNewRow(*dw_master, row);
    // The stored id, not an edited one. A new record has none yet, and the null then selects the
    // shorter query below.
    const rt::Value id = fresh ? rt::Value() : dw_master->store().GetItemValue(row, QStringLiteral("id"),
                                                                                rt::dw::Buffer::Primary, true);
    const rt::Value entered = dw_master->GetItemValue(row, QStringLiteral("录入时间"));
    struct Policy {
        std::size_t first, last;   // into kNewPolicy, last excluded
        const char* number;        // the columns that tell a renewal of it
        const char* expiry;
    };
    // The limits are positions in kNewPolicy: 0 to 5 are the commercial policy, 6 to 10 the
    // compulsory one. Moving or adding a pair there means adjusting them.
    const Policy policies[] = {{0, 6, "新保单号", "新保险到期时间"}, {6, 11, "新强险单号", "新强险到期时间"}};
    QString sql;
    rt::Values inputs;
    for (const Policy& p : policies) {
        // The start date and the amounts are preset on every new record:
        // the policy's number or expiry tells that the record renews it.
        const bool renews = !isBlank(dw_master->GetItemValue(row, QString::fromUtf8(p.number))) ||
                            !dw_master->GetItemValue(row, QString::fromUtf8(p.expiry)).isNull();
        // A new record counts as changed altogether. In a stored one a single modified column is
        // enough: if only 新强险单号 was edited, the commercial policy is skipped and all five
        // compulsory columns are written.
        bool changed = fresh;
        for (std::size_t i = p.first; i < p.last; ++i)
            if (dw_master->store().GetItemStatus(row, QString::fromUtf8(kNewPolicy[i].second)) ==
                rt::dw::ItemStatus::DataModified)
                changed = true;
        if (!renews || !changed)
            continue;
        const QString number = QString::fromUtf8(p.number);
        const QString expiry = QString::fromUtf8(p.expiry);
        // Counts renewals of the same policy entered later. %1 becomes the number column and %2
        // the expiry column, the same two that decided renews. A new record's own row is already
        // in the table by now, and the strict > keeps it from counting itself.
        QString later = QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 车牌号 = :as_cp "
                                       "AND ((%1 IS NOT NULL AND trim(%1) <> '') OR %2 IS NOT NULL) "
                                       "AND (录入时间 > :ad_entered")
                            .arg(number, expiry);
        rt::Values args{rt::Value(plate), entered};
        if (id.isNull()) {
            later += QStringLiteral(")");
        } else {
            // For equal entry times the higher id is the later one: of the records 7 and 9 entered
            // at the same moment, 9 holds the archive. The values are added in the order of the
            // placeholders, hence the entry time and the id twice each.
            later += QStringLiteral(" OR (录入时间 = :ad_same AND id > :al_id)) AND id <> :al_self");
            args.push_back(entered);
            args.push_back(id);
            args.push_back(id);
        }
        long long newer = 0;
        // Without an entry time the record cannot be placed before or after others, so it is
        // treated as the latest.
        if (entered.isNull()) {
            newer = 0;
        } else if (rt::sqlca.SelectInto(later, args, {rt::Into(newer)}) != 0) {
            return -1;
        }
        if (newer > 0)
            continue;
        for (std::size_t i = p.first; i < p.last; ++i) {
            // Both policies go into one SET list. The parameters are named after the position in
            // kNewPolicy, so they stay distinct: the compulsory policy alone gives :v6 to :v10.
            // The values are added in the same order.
            sql += (sql.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromUtf8(kNewPolicy[i].first) +
                   QStringLiteral(" = :v%1").arg(i);
            inputs.push_back(dw_master->GetItemValue(row, QString::fromUtf8(kNewPolicy[i].second)));
        }
    }
    // Nothing to carry over is not an error: the vehicle count is returned, at least 1 here, and
    // wf_save goes on to commit the record.
    if (sql.isEmpty())
        return long(found);
    // The plate comes last, as its placeholder does in the finished statement.
    inputs.push_back(rt::Value(plate));
    if (rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET ") + sql + QStringLiteral(" WHERE 车牌号码 = :as_cp"),
                          inputs) != 0)
        return -1;
    return long(rt::sqlca.SQLNRows);
}

bool w_car_insurance_expire_register_add::numberTaken(long row, const QString& code, bool* failed)
{
    return wf_number_taken(row, QStringLiteral("table_保险历史记录表"), kCode, QStringLiteral("id"), kCode, code, failed);
}

// The checks that need no number come first, then the number is settled, then record and archive
// are written. From f_take_number on, a failure has to roll back before it returns.
int w_car_insurance_expire_register_add::wf_save()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return 0;
    // A sum of 0 does not end the save; only a negative one, an error, does.
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() < 0)
        return -1;
    // A renewal begun while the server was away takes its number and
    // defaults first, what the clerk typed kept.
    if (!wf_save_start())
        return -1;
    if (isBlank(dw_master->GetItemValue(row, kCode))) {
        rt::MessageBox(kSaving, QStringLiteral("编号'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    if (isBlank(dw_master->GetItemValue(row, kPlate))) {
        rt::MessageBox(kSaving, QStringLiteral("车牌号码'' 字段不能为空!"), rt::Icon::StopSign);
        return -1;
    }
    // The number shown since the record started may have been stored by
    // another workstation meanwhile: a new record takes the next free one
    // under the save's lock; a stored one keeps its own.
    if (isNewRow(*dw_master, row)) {
        QString why;
        if (!base::f_take_number(*dw_master, row, kCode, QStringLiteral("w_car_insurance_expire_register_add"), {}, &why)) {
            // Rolled back before the message, so the lock is not held while the box waits for the
            // clerk.
            rt::sqlca.Rollback();
            rt::MessageBox(kSaveFailed, why, rt::Icon::StopSign);
            return -1;
        }
    } else {
        const QString code = dw_master->GetItemString(row, kCode).trimmed();
        bool failed = false;
        // A true answer with failed set means that the check itself did not work. The save stops
        // in both cases, but the text about a duplicate is shown only for a real one.
        if (numberTaken(row, code, &failed)) {
            if (!failed)
                rt::MessageBox(kSaveFailed, QStringLiteral("编号 '") + code + QStringLiteral(" ' 已经存在，不能存盘!"),
                               rt::Icon::StopSign);
            return -1;
        }
    }
    const QString plate = dw_master->GetItemString(row, kPlate).trimmed();

    // The record and the archive's new policy land together or not at all.
    if (dw_master->Update(true, false) != 1) {
        // The change marks are still in place, since Update was told not to reset them, so the
        // clerk can correct the record and save again.
        rt::sqlca.Rollback();
        wf_save_failed(kSaveFailed, rt::Icon::StopSign);
        return -1;
    }
    const long vehicles = wf_writeback();
    // 0 and -1 both undo the record written just before: a renewal is not stored for a vehicle the
    // archive does not have.
    if (vehicles < 1) {
        // The text is taken before the rollback, which runs on the same transaction object and may
        // replace its error state.
        const QString why = vehicles < 0 ? rt::sql::saveFailedText(rt::sqlca) : QString();
        rt::sqlca.Rollback();
        if (vehicles < 0)
            rt::MessageBox(kSaveFailed, QStringLiteral("车辆档案的保险信息更新失败\n") + why, rt::Icon::StopSign);
        else
            rt::MessageBox(kSaveFailed, QStringLiteral("车辆档案中没有车牌号码为 '") + plate + QStringLiteral(" ' 的车辆, 不能存盘!"),
                           rt::Icon::StopSign);
        return -1;
    }
    if (rt::sqlca.Commit() != 0) {
        rt::sqlca.Rollback();
        wf_save_failed(kSaveFailed, rt::Icon::StopSign);
        return -1;
    }
    // Only now is the record certainly stored. Cleared earlier, the marks would be lost after a
    // failed commit, and a second try would write nothing.
    dw_master->ResetUpdate();
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    // Reads the record back, so a new one gets its id, which wf_delete and later saves look it up
    // by.
    dw_master->Retrieve(dw_master->GetItemString(row, kCode).trimmed());
    return 1;
}

int w_car_insurance_expire_register_add::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    const bool stored = !isNewRow(*dw_master, row);
    // For a stored record the number as last read, so the question names the record that will go
    // even if the field was edited since.
    const QString code = dw_master->store().GetItemString(row, kCode, rt::dw::Buffer::Primary, stored);
    if (code.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("单号为空不能删除"));
        return 0;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    // Only this record, by its key: another record with the same number stays.
    const rt::Value id = stored ? dw_master->store().GetItemValue(row, QStringLiteral("id"), rt::dw::Buffer::Primary, true)
                                : rt::Value();
    // A record that was never stored has no id: no statement runs, and the method ends in the
    // error answer.
    if (!id.isNull())
        rt::sqlca.Execute(QStringLiteral("DELETE FROM table_保险历史记录表 WHERE id = :al_id"), {id});
    // The id is tested first, because without a statement SQLCode and SQLNRows would still
    // describe an earlier one. The commit comes last and happens only when a row was really
    // deleted.
    if (!id.isNull() && rt::sqlca.SQLCode == 0 && rt::sqlca.SQLNRows > 0 && rt::sqlca.Commit() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        cb_delete->PostEvent(QStringLiteral("ue_add"));
        return 1;
    }
    // A record no longer there (deleted at another workstation) deletes no row.
    const bool gone = !id.isNull() && rt::sqlca.SQLCode == 0 && rt::sqlca.SQLNRows == 0;
    // Worked out before the rollback, while the transaction object still describes the DELETE.
    const QString why = id.isNull() ? QString()
                        : gone      ? rt::sql::writeFailureText(rt::sql::Failure::Changed)
                                    : rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    return -1;
}

int w_car_insurance_expire_register_add::wf_print()
{
    if (dw_print->DataObject().isEmpty() || dw_master->RowCount() < 1)
        return 0;
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return 0;
    dw_print->SetTransObject(rt::sqlca);
    // The print layout reads the record from the database by its number, so changes typed but not
    // saved are not printed.
    dw_print->Retrieve(dw_master->GetItemString(row, kCode));
    rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    return 1;
}

// Used by cb_close and by the close event alike, so both ways out give the same answer. A number
// made only of blanks counts as none and leaves the "%".
base::s_open w_car_insurance_expire_register_add::wf_answer() const
{
    base::s_open str_close;
    str_close.unit = QStringLiteral("%");
    const long row = dw_master->GetRow();
    if (row >= 1 && row <= dw_master->RowCount()) {
        const QString code = dw_master->GetItemString(row, kCode);
        if (!code.trimmed().isEmpty())
            str_close.unit = code;
    }
    return str_close;
}

} // namespace expire
