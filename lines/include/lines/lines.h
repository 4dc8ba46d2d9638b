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

// The next six-digit number of a table's yw_code, as the form shows it
// when it starts a record: the greatest stored number plus one, zero-padded
// ("000001" for an empty table), by the table's numbering rule
// (base/register/docno.h, f_propose_seqno). "" when the database cannot be
// read, with the reason in *why: a number nobody read is never shown. Only
// the two tables of this module are accepted.
QString nextSixDigitCode(const QString& table, QString* why = nullptr);

// The weekday name of a date: "星期日" (Sunday) to "星期六"; "" for a null date.
QString of_week(const QDate& ad_date);

} // namespace lines
