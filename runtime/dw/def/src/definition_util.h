#pragma once
// Small readers shared by the definition, describe and modify sources.
#include "runtime/dw/definition.h"

namespace rt::dw {

// The number before any tab ("10<TAB>if(...)" reads 10); `fallback` when the
// text is no number.
inline int intText(QStringView text, int fallback)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text = text.left(tab);
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

inline bool boolText(QStringView text, bool fallback)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text = text.left(tab);
    text = text.trimmed();
    if (text.isEmpty())
        return fallback;
    if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
        || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")
        || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

EditKind editKindOf(const AttributeList& attrs);
EditStyle readEditStyle(const AttributeList& attrs);

// Prefix of generated names by object keyword: text -> "t", compute -> "compute".
QString namePrefix(QStringView keyword);

} // namespace rt::dw
