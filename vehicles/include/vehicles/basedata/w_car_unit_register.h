#pragma once
// w_car_unit_register ("车属单位登记"): one owning unit added ("ADD"),
// changed ("MOD", by 单位编号 in ywcode) or shown read-only ("SHOW").
//
//   base::s_open str_open;
//   str_open.s_event = QStringLiteral("MOD");
//   str_open.ywcode = QStringLiteral("0042");
//   rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(str_open));
//   // the answer: an s_open whose unit is the unit number on the form, "%" when blank
//
// A new unit takes the next four-digit number and the operator's id as
// salesman. Saving checks 车属单位, 所属区域 and 单位编号 in that order and
// refuses a number another unit holds. When the name of a stored unit
// changes, the vehicles that name the unit follow it in the same
// transaction. A unit that vehicles still name is not deleted.
#include "base/register/w_register_entry.h"

namespace vehicles::basedata {

class w_car_unit_register : public base::w_register_entry {
    Q_OBJECT
public:
    w_car_unit_register();

    static base::RegisterProfile unitProfile();

    // The next unit number: the greatest stored 单位编号 (as text), its last
    // four characters + 1, four digits ("0001" for an empty table).
    QString wf_get_code() override;
    // The number the form proposed (shown, held by nobody); the save takes it
    // for good, or the next free one when another desk took it meanwhile.
    QString is_proposed;

    // What the form hands back: unit = 单位编号 of the current row, "%" when blank.
    base::s_open wf_unit_answer() const;

private:
    int wf_save_unit();
    bool wf_number_taken(long row);
};

// How many vehicles of the vehicle register name the unit; -1 when the
// count cannot be read (the reason in *why).
long long f_unit_vehicle_count(const QString& as_unit, QString* why = nullptr);

} // namespace vehicles::basedata
