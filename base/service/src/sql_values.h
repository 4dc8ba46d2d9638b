#pragma once
// Host variables from texts: a null text binds as the database's null.
#include "runtime/value.h"

#include <QString>

namespace base::detail {

inline rt::Value textValue(const QString& s)
{
    return s.isNull() ? rt::Value::null(rt::Type::String) : rt::Value(s);
}

} // namespace base::detail
