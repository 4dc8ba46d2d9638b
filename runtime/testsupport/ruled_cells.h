#pragma once
// Whether a layout is a ruled sheet: each caption and each value it prints
// stands in a cell of its own, closed by a line on each of its four sides.
// Read from the parsed definition, as the layout places its objects.
#include "runtime/dw/definition.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace testsupport {

// A text, column or computed field that the layout shows.
inline bool printed(const rt::dw::ObjectDef& o)
{
    using T = rt::dw::ObjectType;
    return (o.type == T::Text || o.type == T::Column || o.type == T::Compute) && o.visible != QLatin1String("0");
}

// The cell object `k` stands in: the nearest rule on each of its sides,
// each running that side's whole length; nullopt when a side is open or a
// rule runs through the object. A line of the detail band is closed at its
// top by the rule under the header (or under the line before it).
inline std::optional<QRect> cellOf(const rt::dw::Definition& def, int k)
{
    const rt::dw::ObjectDef& o = def.objectDef(k);
    const int top = o.y, bottom = o.y + o.height, left = o.x, right = o.x + o.width;
    int ruleLeft = INT_MIN, ruleRight = INT_MAX, ruleTop = INT_MIN, ruleBottom = INT_MAX;
    for (int i = 0; i < def.objectCount(); ++i) {
        rt::dw::ObjectDef l = def.objectDef(i);
        if (l.type != rt::dw::ObjectType::Line)
            continue;
        if (o.band == QLatin1String("detail") && l.band == QLatin1String("header") && l.y1 == l.y2 &&
            l.y1 == def.bandHeight(u"header")) {
            l.y1 = l.y2 = 0;
            l.band = o.band;
        }
        if (l.band != o.band)
            continue;
        if (l.x1 == l.x2 && std::min(l.y1, l.y2) <= top && std::max(l.y1, l.y2) >= bottom) {
            if (l.x1 <= left)
                ruleLeft = std::max(ruleLeft, l.x1);
            else if (l.x1 >= right)
                ruleRight = std::min(ruleRight, l.x1);
            else
                return std::nullopt;
        }
        if (l.y1 == l.y2 && std::min(l.x1, l.x2) <= left && std::max(l.x1, l.x2) >= right) {
            if (l.y1 <= top)
                ruleTop = std::max(ruleTop, l.y1);
            else if (l.y1 >= bottom)
                ruleBottom = std::min(ruleBottom, l.y1);
            else
                return std::nullopt;
        }
    }
    if (ruleLeft == INT_MIN || ruleRight == INT_MAX || ruleTop == INT_MIN || ruleBottom == INT_MAX)
        return std::nullopt;
    return QRect(QPoint(ruleLeft, ruleTop), QPoint(ruleRight, ruleBottom));
}

// What is wrong with the cell of object `k`: "" when a rule closes it on
// each side and no other caption or value shares it.
inline std::string cellProblem(const rt::dw::Definition& def, int k)
{
    const std::optional<QRect> cell = cellOf(def, k);
    if (!cell)
        return "not closed by rules";
    const rt::dw::ObjectDef& o = def.objectDef(k);
    for (int i = 0; i < def.objectCount(); ++i) {
        const rt::dw::ObjectDef& n = def.objectDef(i);
        if (i == k || n.band != o.band || !printed(n))
            continue;
        if (n.x < cell->right() && n.x + n.width > cell->left() && n.y < cell->bottom() && n.y + n.height > cell->top())
            return "shares its cell with " + n.name.toStdString();
    }
    return "";
}

} // namespace testsupport
