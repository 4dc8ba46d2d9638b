#pragma once
// Whether a layout is a ruled sheet: each caption and each value it prints
// stands in a cell of its own, closed on each of its four sides by rules
// that run that side's whole length, from corner to corner.
// Read from the parsed definition, as the layout places its objects.
#include "runtime/dw/definition.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A text, column or computed field that the layout shows.
inline bool printed(const rt::dw::ObjectDef& o)
{
    using T = rt::dw::ObjectType;
    return (o.type == T::Text || o.type == T::Column || o.type == T::Compute) && o.visible != QLatin1String("0");
}

// The rules of the band object `k` stands in, as they close its cells:
// in the detail band, the rule under the header stands at the line's top
// (a line is closed at its top by the rule under the header, or under the
// line before it).
inline std::vector<rt::dw::ObjectDef> rulesAround(const rt::dw::Definition& def, int k)
{
    const rt::dw::ObjectDef& o = def.objectDef(k);
    std::vector<rt::dw::ObjectDef> rules;
    for (int i = 0; i < def.objectCount(); ++i) {
        rt::dw::ObjectDef l = def.objectDef(i);
        if (l.type != rt::dw::ObjectType::Line)
            continue;
        if (o.band == QLatin1String("detail") && l.band == QLatin1String("header") && l.y1 == l.y2 &&
            l.y1 == def.bandHeight(u"header")) {
            l.y1 = l.y2 = 0;
            l.band = o.band;
        }
        if (l.band == o.band)
            rules.push_back(l);
    }
    return rules;
}

// Whether the rules drawn along x = `at` (vertical) or y = `at`
// (horizontal) cover the stretch from `from` to `to` end to end.
inline bool ruledAlong(const std::vector<rt::dw::ObjectDef>& rules, bool vertical, int at, int from, int to)
{
    std::vector<std::pair<int, int>> spans;
    for (const rt::dw::ObjectDef& l : rules) {
        if (vertical && l.x1 == l.x2 && l.x1 == at)
            spans.push_back({std::min(l.y1, l.y2), std::max(l.y1, l.y2)});
        else if (!vertical && l.y1 == l.y2 && l.y1 == at)
            spans.push_back({std::min(l.x1, l.x2), std::max(l.x1, l.x2)});
    }
    std::sort(spans.begin(), spans.end());
    int reached = from;
    for (const auto& [a, b] : spans) {
        if (a > reached)
            break;
        reached = std::max(reached, b);
    }
    return reached >= to;
}

// The cell object `k` stands in: the nearest rule on each of its sides;
// nullopt when a side is open, a rule runs through the object, or a side
// of the cell is not ruled from corner to corner.
inline std::optional<QRect> cellOf(const rt::dw::Definition& def, int k, std::string* why = nullptr)
{
    auto fail = [why](const char* reason) -> std::optional<QRect> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const rt::dw::ObjectDef& o = def.objectDef(k);
    const int top = o.y, bottom = o.y + o.height, left = o.x, right = o.x + o.width;
    int ruleLeft = INT_MIN, ruleRight = INT_MAX, ruleTop = INT_MIN, ruleBottom = INT_MAX;
    const std::vector<rt::dw::ObjectDef> rules = rulesAround(def, k);
    for (const rt::dw::ObjectDef& l : rules) {
        if (l.x1 == l.x2 && std::min(l.y1, l.y2) <= top && std::max(l.y1, l.y2) >= bottom) {
            if (l.x1 <= left)
                ruleLeft = std::max(ruleLeft, l.x1);
            else if (l.x1 >= right)
                ruleRight = std::min(ruleRight, l.x1);
            else
                return fail("crossed by a rule");
        }
        if (l.y1 == l.y2 && std::min(l.x1, l.x2) <= left && std::max(l.x1, l.x2) >= right) {
            if (l.y1 <= top)
                ruleTop = std::max(ruleTop, l.y1);
            else if (l.y1 >= bottom)
                ruleBottom = std::min(ruleBottom, l.y1);
            else
                return fail("crossed by a rule");
        }
    }
    if (ruleLeft == INT_MIN || ruleRight == INT_MAX || ruleTop == INT_MIN || ruleBottom == INT_MAX)
        return fail("not closed by rules");
    if (!ruledAlong(rules, true, ruleLeft, ruleTop, ruleBottom))
        return fail("a gap in the rule on its left");
    if (!ruledAlong(rules, true, ruleRight, ruleTop, ruleBottom))
        return fail("a gap in the rule on its right");
    if (!ruledAlong(rules, false, ruleTop, ruleLeft, ruleRight))
        return fail("a gap in the rule above it");
    if (!ruledAlong(rules, false, ruleBottom, ruleLeft, ruleRight))
        return fail("a gap in the rule under it");
    return QRect(QPoint(ruleLeft, ruleTop), QPoint(ruleRight, ruleBottom));
}

// What is wrong with the cell of object `k`: "" when a rule closes it on
// each side and no other caption or value shares it.
inline std::string cellProblem(const rt::dw::Definition& def, int k)
{
    std::string why;
    const std::optional<QRect> cell = cellOf(def, k, &why);
    if (!cell)
        return why;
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
