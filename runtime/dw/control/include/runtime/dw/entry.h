#pragma once
// What the entry forms ask of a value and of a row before they save.
#include "runtime/dw/datawindow.h"
#include "runtime/value.h"

#include <QDateTime>

namespace rt {

// Null, or nothing left once the white space around it is cut.
inline bool isBlank(const Value& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace rt

namespace rt::dw {

// A row inserted and not yet stored (New or NewModified).
inline bool isNewRow(const DataWindow& dw, long row)
{
    const ItemStatus s = dw.store().GetItemStatus(row, 0);
    return s == ItemStatus::New || s == ItemStatus::NewModified;
}

// A field that shows a date without its time of day: its display format
// and edit mask name a date and no hour.
inline bool showsDateOnly(const DataWindow& dw, const QString& column)
{
    const QString format = dw.Describe(column + QStringLiteral(".format")).toLower();
    QString mask = dw.Describe(column + QStringLiteral(".editmask.mask")).toLower();
    if (mask == QLatin1String("?") || mask == QLatin1String("!"))
        mask.clear();
    const auto namesTime = [](const QString& f) {
        if (f.contains(QLatin1String("[time]")) || f.contains(QLatin1String("[general]")))
            return true;
        // An hour outside the bracketed names ([shortdate] has an h of its own).
        bool inName = false;
        for (const QChar c : f) {
            if (c == QLatin1Char('['))
                inName = true;
            else if (c == QLatin1Char(']'))
                inName = false;
            else if (!inName && c == QLatin1Char('h'))
                return true;
        }
        return false;
    };
    if (namesTime(format) || namesTime(mask))
        return false;
    return format.contains(QLatin1String("date]")) || format.contains(QLatin1String("yy")) || mask.contains(QLatin1String("yy"));
}

// A moment as the column's field keeps it: the day alone (at 00:00:00)
// where the field shows a date only, the whole moment elsewhere; null
// stays null.
inline Value asFieldKeepsIt(const DataWindow& dw, const QString& column, const QDateTime& when)
{
    if (!when.isValid())
        return Value::null(Type::DateTime);
    return Value(showsDateOnly(dw, column) ? QDateTime(when.date(), QTime(0, 0)) : when);
}

// A day picked for the row's date column: a stored moment of that same day
// stays as it is stored, its time of day too (the field may not show it);
// another day goes in at 00:00:00. True when the item changed.
inline bool takePickedDay(DataWindow& dw, long row, const QString& column, const QDate& day)
{
    const QDateTime stored = dw.GetItemDateTime(row, column);
    if (stored.isValid() && stored.date() == day)
        return false;
    return dw.SetItem(row, column, Value(QDateTime(day, QTime(0, 0)))) == 1;
}

// The moment of a date picker taken into the row's date column as
// takePickedDay does; a picker without a date stands for the day of no
// date, 1900-01-01, which goes in over a stored day, an empty column
// staying empty.
inline bool takePickedMoment(DataWindow& dw, long row, const QString& column, const QDateTime& picked)
{
    if (picked.isValid())
        return takePickedDay(dw, row, column, picked.date());
    if (!dw.GetItemDateTime(row, column).isValid())
        return false;
    return takePickedDay(dw, row, column, QDate(1900, 1, 1));
}

} // namespace rt::dw
