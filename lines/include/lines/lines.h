#pragma once
// Transit lines and their timetables, the daily scheduling of runs and the
// return-to-depot accounts (module "lines" of the schema registry, data
// windows under ":/lines/dw").
#include <QDate>
#include <QString>

namespace lines {

// Registers the schema (module "lines", version 1), the data-window folder
// and the windows w_transit_line_register, w_transit_line_list,
// w_scheduling_every, w_scheduling_every_tip and w_scheduling_every_account.
// Calling it again changes nothing.
void registerLines();

// The next six-digit number of a table's yw_code: the greatest stored
// number (compared as text, "000000" when there is none), its last six
// characters read as a whole number, plus one, zero-padded. "000001" when
// the query fails. Only the two tables of this module are accepted.
QString nextSixDigitCode(const QString& table);

// The weekday name of a date: "星期日" (Sunday) to "星期六"; "" for a null date.
QString of_week(const QDate& ad_date);

} // namespace lines
