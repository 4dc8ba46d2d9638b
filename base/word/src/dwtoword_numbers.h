#pragma once
// How the Word export reads a number from a described property: the text
// as a number, cut to its whole part; anything else counts as 0.
#include <QString>

namespace base::detail {

inline long toLong(const QString& s)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    return ok ? static_cast<long>(d) : 0;
}

} // namespace base::detail
