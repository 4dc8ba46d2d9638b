#pragma once
// What the entry forms ask of a value and of a row before they save.
#include "runtime/dw/datawindow.h"
#include "runtime/value.h"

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

} // namespace rt::dw
