/*
 * Entry form for one vehicle unit, built on the general register form, which is steered by the
 * profile from unitProfile(). A number is proposed when a unit is begun and drawn for good in
 * wf_save_unit(), which writes the unit and, after a rename, its vehicles in one transaction.
 * Deleting first counts the vehicles that name the unit. On closing, the form answers with the
 * unit's number.
 */
#include "vehicles/basedata/w_car_unit_register.h"

#include "base/register/docno.h"

#include "base/globals.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

namespace vehicles::basedata {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kNumber = QStringLiteral("单位编号");
const QString kName = QStringLiteral("车属单位");

void saveFailed(rt::Control* on)
{
    base::f_save_failed(on, QStringLiteral("存盘失败..."));
}

} // namespace

// Returns the number of vehicles, or -1 when the query fails. Callers have to test for a negative
// result before taking 0 as "no vehicles"; why may be null.
long long f_unit_vehicle_count(const QString& as_unit, QString* why)
{
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车属单位 = :as_unit"),
                             {rt::Value(as_unit)}, {rt::Into(n)}) != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return -1;
    }
    return n;
}

base::RegisterProfile w_car_unit_register::unitProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_unit_register");
    p.printObject = QStringLiteral("dw_car_unit_register_print");
    p.table = QStringLiteral("ba_car_unit_info");
    // The row is identified by xh, not by its number, so the number can be edited and the stored
    // row is still found.
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = kNumber;
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = kNumber;
    p.numberForm = QStringLiteral("w_car_unit_register");
    // wf_save_unit() checks in this order and stops at the first blank one, so a missing name is
    // reported before a missing number.
    p.required = {kName, QStringLiteral("所属区域"), kNumber};
    p.answerColumn = kNumber;
    return p;
}

w_car_unit_register::w_car_unit_register() : base::w_register_entry(QStringLiteral("w_car_unit_register"), unitProfile())
{
    setTitle(QStringLiteral("车属单位登记"));
    Resize(3013, 1180);   // the whole record without a scroll bar

    on(QStringLiteral("open"), [this] {
        if (is_event == QLatin1String("ADD"))
            cb_delete->setEnabled(false);
    });
    // A new unit is in the operator's charge.
    on(QStringLiteral("ue_add"), [this] {
        const long row = dw_master->GetRow();
        if (row >= 1 && row <= dw_master->RowCount())
            dw_master->SetItem(row, QStringLiteral("业务员"), rt::Value(gs_userid));
    });
    cb_update->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        // The result is kept in the field as well as returned.
        ii_save_result = wf_save_unit();
        return ii_save_result;
    });
    // A unit that vehicles still name stays: they would lose their unit.
    cb_delete->overrideEvent(QStringLiteral("clicked"), [this](rt::Event& e) -> long {
        const long row = dw_master->GetRow();
        if (row >= 1 && row <= dw_master->RowCount() && !isNewRow(*dw_master, row)) {
            // The last argument asks for the value as it was read, not as edited. Vehicles carry
            // the stored name, so after typing B over A without saving, the count still has to
            // look for A.
            const QString name =
                dw_master->store().GetItemString(row, kName, rt::dw::Buffer::Primary, true);
            QString why;
            const long long n = name.isEmpty() ? 0 : f_unit_vehicle_count(name, &why);
            if (n < 0) {
                rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
                return -1;
            }
            if (n > 0) {
                rt::MessageBox(QStringLiteral("提示"),
                               QStringLiteral("车属单位 '%1' 还有 %2 辆车辆登记，不能删除!").arg(name).arg(n),
                               rt::Icon::Exclamation);
                return -1;
            }
        }
        // Reached for a new row, or when no vehicle names the unit; the inherited handler then
        // does the deleting.
        return e.callAncestor();
    });
    // The answer is given here and again in the close event, so a window closed without this
    // button answers too.
    cb_close->overrideEvent(QStringLiteral("clicked"), [this] { wf_closewith(wf_unit_answer()); });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_unit_answer()); });
}

QString w_car_unit_register::wf_get_code()
{
    QString why;
    const base::SeqNoRule* rule = base::seqNoRule(className());
    // The number is shown now and taken when the unit is saved: nothing is
    // held while the clerk types.
    const QString code = rule ? base::f_propose_seqno(*rule, &why) : QString();
    // Remembered so that wf_save_unit() can tell the program's proposal from a number the clerk
    // typed.
    is_proposed = code;
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
    return code;
}

base::s_open w_car_unit_register::wf_unit_answer() const
{
    base::s_open str_close;
    const long row = dw_master->GetRow();
    QString unit;
    if (row >= 1 && row <= dw_master->RowCount())
        unit = dw_master->GetItemString(row, kNumber);
    // Without a usable number the answer is the pattern "%" instead of an empty text.
    str_close.unit = unit.trimmed().isEmpty() ? QStringLiteral("%") : unit;
    return str_close;
}

// True means the save must stop: the number is in use, or the check itself failed. The clerk has
// been told in both cases.
bool w_car_unit_register::wf_number_taken(long row)
{
    const QString number = dw_master->GetItemString(row, kNumber);
    QString sql = QStringLiteral("SELECT count(*) FROM ba_car_unit_info WHERE 单位编号 = :as_code");
    rt::Values inputs{rt::Value(number)};
    // A stored row must not count itself: a unit with xh 5 saved again under its own number finds
    // 0 others. The original xh is used for this.
    if (!isNewRow(*dw_master, row)) {
        sql += QStringLiteral(" AND xh <> :al_xh");
        inputs.push_back(dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true));
    }
    long long n = 0;
    if (rt::sqlca.SelectInto(sql, inputs, {rt::Into(n)}) != 0) {
        rt::MessageBox(QStringLiteral("存盘失败..."), QStringLiteral("检查单位编号是否重复失败: %1").arg(rt::sql::saveFailedText(rt::sqlca)),
                       rt::Icon::StopSign);
        return true;
    }
    if (n > 0) {
        rt::MessageBox(kSaving, QStringLiteral("单位编号 '%1' 已经登记，不能重复登记!").arg(number), rt::Icon::Exclamation);
        return true;
    }
    return false;
}

// Returns 1 when stored, 0 when there was nothing to save and -1 when refused or failed. From the
// drawing of the number on, each failing path rolls back before it returns.
int w_car_unit_register::wf_save_unit()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount())
        return 0;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    for (const QString& column : profile().required) {
        if (isBlank(dw_master->GetItemValue(row, column)))
            return wf_refuse_empty(row, column, column, rt::Icon::Exclamation);
    }
    // The program's proposal is taken under the write lock, drawn again when
    // another desk saved it meanwhile; a number the clerk typed is checked.
    const QString shownNumber = dw_master->GetItemString(row, kNumber);
    if (isNewRow(*dw_master, row) && !is_proposed.isEmpty() && shownNumber == is_proposed) {
        QString why;
        const base::SeqNoRule* rule = base::seqNoRule(className());
        const QString taken = rule ? base::f_take_seqno(*rule, shownNumber, &why) : QString();
        if (taken.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
            return -1;
        }
        // If 12 was shown and another desk has saved 12 meanwhile, 13 may come back; the form has
        // to carry it before the duplicate check and the update read the row.
        if (taken != shownNumber) {
            dw_master->SetItem(row, kNumber, rt::Value(taken));
            is_proposed = taken;
        }
    }
    // A save that fails leaves the form as it was, number included.
    const auto putBack = [&] {
        // Both are restored together: if is_proposed kept the drawn number, the next save would
        // take the shown one for typed and not draw again.
        if (dw_master->GetItemString(row, kNumber) != shownNumber) {
            dw_master->SetItem(row, kNumber, rt::Value(shownNumber));
            is_proposed = shownNumber;
        }
    };
    if (wf_number_taken(row)) {
        rt::sqlca.Rollback();
        putBack();
        return -1;
    }
    const QString number = dw_master->GetItemString(row, kNumber);
    const bool stored = !isNewRow(*dw_master, row);
    // Read before the update, while the row still holds the name its vehicles carry.
    const QString oldName =
        stored ? dw_master->store().GetItemString(row, kName, rt::dw::Buffer::Primary, true) : QString();
    const QString newName = dw_master->GetItemString(row, kName);
    // The second argument keeps the row's change flags. If the rename or the commit then fails,
    // the row still counts as modified and can be saved again; ResetUpdate() clears the flags
    // after the commit.
    if (dw_master->Update(true, false) != 1) {
        rt::sqlca.Rollback();
        putBack();
        saveFailed(dw_master);
        return -1;
    }
    // Vehicles hold their unit by name: a renamed unit takes its vehicles
    // along, unless another unit still carries the old name.
    if (stored && !oldName.isEmpty() && oldName != newName) {
        // Has to follow the update of the unit, whose own row then no longer carries the old name.
        // Renaming A to B moves the vehicles of A to B, but if a second unit is still called A,
        // they stay with A.
        rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车属单位 = :as_new WHERE 车属单位 = :as_old "
                                         "AND NOT EXISTS (SELECT 1 FROM ba_car_unit_info WHERE 车属单位 = :as_old2)"),
                          {rt::Value(newName), rt::Value(oldName), rt::Value(oldName)});
        // A negative code is an error; a rename that touches no vehicles is not one.
        if (rt::sqlca.SQLCode < 0) {
            rt::sqlca.Rollback();
            putBack();
            saveFailed(dw_master);
            return -1;
        }
    }
    if (rt::sqlca.Commit() != 0) {
        rt::sqlca.Rollback();
        putBack();
        saveFailed(dw_master);
        return -1;
    }
    dw_master->ResetUpdate();
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    // Read back by the number just stored, which may differ from the one first shown.
    dw_master->Retrieve(number);
    return 1;
}

} // namespace vehicles::basedata
