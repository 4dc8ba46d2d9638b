#pragma once
// The parameter structure of the entry forms: what an opener passes to a
// form (str_open) and what the form hands back when it closes (str_close).
//
//   base::s_open str_open;
//   str_open.s_event = QStringLiteral("MOD");
//   str_open.userid = plate;
//   rt::OpenWithParm(QStringLiteral("w_car_data_insert"), rt::Parm(str_open));
//   if (const auto* str_close = rt::message().structure<base::s_open>())
//       ... str_close->unit ...
#include <QString>

namespace base {

struct s_open {
    QString s_event;   // "ADD", "MOD" or "SHOW"
    QString ywcode;    // document number of the record (document registers)
    QString userid;    // key of the record for forms keyed otherwise (the vehicle forms: the plate)
    QString deptid;    // owning unit given to a new record
    QString unit;      // in the answer: owning unit of the record on the form when it closed
};

} // namespace base
