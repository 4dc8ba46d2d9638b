#pragma once
// What a grid shows in one of its cells, and the value behind it: the
// exports write each cell as the grid shows it.
#include "runtime/dw/expr.h"
#include "runtime/value.h"

#include <QString>

namespace rt::dw {
class DataStore;
}

namespace base {

struct GridCell {
    rt::Value value;   // the column's value, or the computed field's result
    QString mask;      // the display format the grid applies on this row ("" none)
    bool lookup = false; // the grid shows a code's display text (drop-down, code table)
    QString text;      // what the grid shows
};

// Reads the cells of one column or computed field `name` of `adw`, the
// expressions compiled once.
class GridCellReader {
public:
    GridCellReader(const rt::dw::DataStore& adw, const QString& name);
    GridCell read(long row) const;
    bool isColumn() const { return m_column > 0; }

private:
    const rt::dw::DataStore& m_adw;
    int m_column = 0;              // 1-based, 0 for a computed field
    bool m_lookup = false;
    rt::dw::Expression m_value;    // a computed field's expression
    QString m_mask;                // a constant mask
    rt::dw::Expression m_maskExpr; // a mask that depends on the row
};

} // namespace base
