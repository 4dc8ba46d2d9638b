#pragma once
// Host variables of embedded SQL: ":name" and "?" become numbered
// parameters "?1".."?n" in order of first appearance, so that values are
// always bound and never spliced into the text. "::" is left alone.
#include <QString>
#include <QStringList>

#include "runtime/value.h"

namespace rt::sql::detail {

struct ParsedSql {
    QString text;        // the statement with numbered parameters, no trailing ';'
    QStringList names;   // one per parameter: the host variable's name, or "?"
    QList<bool> compared; // per parameter: an operand of a comparison (=, <, <=, between ...)
    int intoCount = -1;  // host variables of a removed "INTO :a, :b" (-1: there was none)
};

// stripInto: a singleton SELECT may carry "INTO :a, :b" before FROM, as
// embedded SQL is written; it is removed (the outputs are given apart).
ParsedSql parseHostVariables(const QString& sql, bool stripInto);

// The value a parameter binds: a date that is compared stands for that day
// at 00:00:00, as datetimes are stored, so "<= :day" keeps a record stamped
// exactly at midnight; any other value binds as it is.
Value boundValue(const Value& v, bool compared);

} // namespace rt::sql::detail
