#pragma once
// The runtime's own conversions that the evaluator leans on, in one place.
#include "runtime/datetime.h"
#include "runtime/value.h"

namespace rt::dw::detail {

// The text a value shows when it is joined to a text with '+'.
inline QString textOf(const Value& v)
{
    return v.toString();
}

inline QDate dateFromText(const QString& s)
{
    return rt::Date(s);
}

inline QTime timeFromText(const QString& s)
{
    return rt::Time(s);
}

inline QDateTime dateTimeFromText(const QString& s)
{
    return rt::DateTime(s);
}

} // namespace rt::dw::detail
