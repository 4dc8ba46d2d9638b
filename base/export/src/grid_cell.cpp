// What a grid shows in a cell.
#include "base/export/grid_cell.h"

#include "runtime/dw/datastore.h"
#include "runtime/format.h"

namespace base {

namespace {

// Works out what a grid cell shows for a column or a computed field: its value, mask and display
// text. The GridCellReader constructor asks the data store once for type, style and mask and
// compiles the expressions, so that read has only to fetch or evaluate them for each row. Describe
// answers "!" or "?" where a property is invalid or has no value, and both count as empty here.
bool unset(const QString& s) { return s.isEmpty() || s == QLatin1String("!") || s == QLatin1String("?"); }

} // namespace

GridCellReader::GridCellReader(const rt::dw::DataStore& adw, const QString& name) : m_adw(adw)
{
    if (adw.Describe(name + QStringLiteral(".type")) == QLatin1String("column"))
        m_column = adw.columnNumber(name);
    if (m_column > 0) {
        const QString style = adw.Describe(name + QStringLiteral(".edit.style")).toLower();
        m_lookup = style == QLatin1String("dddw") || style == QLatin1String("ddlb") ||
                   style == QLatin1String("radiobuttons") || !unset(adw.Describe(name + QStringLiteral(".values")));
    } else {
        QString expr = adw.Describe(name + QStringLiteral(".expression"));
        if (expr.size() >= 2 && expr.startsWith(QLatin1Char('"')) && expr.endsWith(QLatin1Char('"')))
            expr = expr.mid(1, expr.size() - 2);
        m_value = rt::dw::Expression::compile(expr, adw);
    }
    QString mask = adw.Describe(name + QStringLiteral(".format"));
    // A mask that depends on the row: its default, a tab, the expression.
    if (const qsizetype tab = mask.indexOf(QLatin1Char('\t')); tab >= 0) {
        // The whole property may stand in quotes, with the tab inside them. The closing quote is
        // therefore cut from the expression and the opening one from the default mask.
        QString expr = mask.mid(tab + 1);
        if (expr.endsWith(QLatin1Char('"')))
            expr.chop(1);
        m_maskExpr = rt::dw::Expression::compile(expr, adw);
        mask = mask.left(tab);
        if (mask.startsWith(QLatin1Char('"')))
            mask.remove(0, 1);
    }
    m_mask = unset(mask) ? QString() : mask;
}

GridCell GridCellReader::read(long row) const
{
    GridCell c;
    c.value = m_column > 0 ? m_adw.GetItemValue(row, m_column) : m_value.evaluate(m_adw, row);
    c.mask = m_mask;
    if (m_maskExpr.isValid()) {
        const rt::Value m = m_maskExpr.evaluate(m_adw, row);
        // A null result keeps the default mask.
        if (!m.isNull())
            c.mask = m.toString();
    }
    c.lookup = m_lookup;
    // m_lookup is set in the column branch alone, where m_column is at least 1. lookupDisplay
    // counts columns from 0, GetItemValue from 1.
    if (m_lookup)
        c.text = m_adw.lookupDisplay(m_column - 1, row);
    else
        c.text = c.value.isNull() ? QString() : rt::String(c.value, c.mask);
    return c;
}

} // namespace base
