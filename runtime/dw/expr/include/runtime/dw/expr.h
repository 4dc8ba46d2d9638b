#pragma once
// The data-window expression language: the expressions of filters, sorts,
// finds, computed fields and attribute expressions.
//
// An expression is compiled once against the columns of a data store (names
// become column indices, constants are folded, patterns are prepared) and
// then evaluated row by row. Evaluation never throws and never crashes: a
// runtime fault (division by zero, a text that is no date) gives null.
//
// A compiled expression keeps the results of its aggregates between calls
// (keyed by context and data version); copies share them. Evaluate it from
// one thread at a time, as the program's single event loop does.
#include "runtime/value.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt::dw {

// A stored cell as the context keeps it, for comparisons in place (see
// ExprContext::rawCell). Texts are the UTF-8 bytes of the cell; money is
// its mantissa at its scale.
struct RawCell {
    enum class Kind : std::uint8_t { Null, Text, Long, Real, Dec };
    Kind kind = Kind::Null;
    int scale = 0;            // Dec
    const char* text = nullptr; // Text
    std::size_t len = 0;      // Text
    std::int64_t i = 0;       // Long, Dec (mantissa)
    double f = 0;             // Real
};

// What an expression sees of the data store that evaluates it. Rows are
// 1-based rows of the primary buffer.
class ExprContext {
public:
    virtual ~ExprContext() = default;

    // A name the expression may use: a column, a computed field or a
    // retrieval argument, case-insensitive (Chinese names included). The
    // answer is any index >= 0 that columnType/columnValue understand, or -1.
    virtual int columnIndex(const QString& name) const = 0;
    // Columns addressable as #1..#n; -1 when the context does not know.
    virtual int columnCount() const { return -1; }
    virtual Type columnType(int col) const = 0;
    // A row outside 1..rowCount() must answer a null.
    virtual Value columnValue(int col, long row) const = 0;
    // Optional fast path: the stored cell itself, valid until the data
    // changes; nullptr when the context keeps no Value cells (then
    // columnValue is asked). Filters over large stores read through it.
    virtual const Value* columnValuePtr(int col, long row) const { return nullptr; }
    // Optional fast path for stored columns: the cell in its stored form.
    // False when the context cannot answer it that way (then columnValue is
    // asked); a row outside 1..rowCount() answers Kind::Null.
    virtual bool rawCell(int col, long row, RawCell& out) const { return false; }

    virtual long rowCount() const = 0;
    virtual long currentRow() const = 0;

    // The first and last row of the group of `level` (1-based) or of the
    // page that holds `row`. Defaults: every row.
    virtual std::pair<long, long> groupRange(int level, long row) const;
    virtual std::pair<long, long> pageRange(long row) const;
    virtual long page(long row) const { return 1; }
    virtual long pageCount() const { return 1; }

    // describe('...') inside an expression; "!" when nothing answers.
    virtual QString describe(const QString& request) const { return QStringLiteral("!"); }
    // The display value of a code-table column (lookupdisplay(col)).
    virtual QString lookupDisplay(int col, long row) const;

    // Changes whenever data, order, filter or grouping change: the cached
    // aggregates key on it. Take the numbers from nextDataVersion() so that
    // two contexts never share one.
    virtual std::uint64_t dataVersion() const = 0;

    // A process-wide increasing counter for dataVersion().
    static std::uint64_t nextDataVersion();
};

// The range an aggregate runs over when its call names none (`sum(x)`):
// the summary band sums everything, a group trailer its group.
struct CompileOptions {
    enum class Range : std::uint8_t { All, Group, Page };
    Range defaultRange = Range::All;
    int defaultGroupLevel = 1;
    // Filters and sorts may refuse aggregates.
    bool allowAggregates = true;
};

namespace detail { struct Program; }

class Expression {
public:
    Expression() = default; // not compiled: invalid, evaluates to null

    // Compiles `text` against the names of `schema`. The result is invalid
    // when the text is malformed; errorText() then holds the engine's message
    // ("Line 1  Column 7: incorrect syntax.") and errorPosition() the 1-based
    // character where the fault was found.
    static Expression compile(const QString& text, const ExprContext& schema,
                              const CompileOptions& options = {});

    bool isValid() const { return bool(m_prog); }
    const QString& text() const { return m_text; }
    const QString& errorText() const { return m_error; }
    int errorPosition() const { return m_errorPos; }

    // The value at `row` (the row getrow() answers; 0 outside any row).
    Value evaluate(const ExprContext& ctx, long row) const;
    // For filters and finds: true only for a true result (null is false).
    bool evaluateBool(const ExprContext& ctx, long row) const;

    // What the compiler could tell without data: the type of the result
    // (Any when it depends on the data), whether it is a constant, whether
    // it reads other rows (aggregates), and whether it shows a picture file
    // (bitmap(...)) rather than text.
    Type resultType() const;
    bool isConstant() const;
    bool hasAggregates() const;
    bool isPicture() const;
    // The column indices the expression reads directly.
    const std::vector<int>& columns() const;

private:
    std::shared_ptr<const detail::Program> m_prog;
    QString m_text;
    QString m_error;
    int m_errorPos = 0;
};

// Application functions callable from expressions by name (gf_zgs,
// f_get_sysdatetime, f_amount_upper...). Names are case-insensitive; the
// built-in functions keep their meaning and cannot be replaced. Registering
// a name again replaces the function for every expression compiled with it.
// An expression that names an unregistered function does not compile.
using AppFunction = std::function<Value(const Values& args)>;
void registerFunction(const QString& name, AppFunction fn);
void unregisterFunction(const QString& name);
bool isFunctionRegistered(const QString& name);

// A text as an expression literal: 'it~'s' (quotes, tildes and control
// characters escaped with ~), so typed input never changes what a filter
// means.
QString quoteString(const QString& text);

// Sort criteria "col A, string(yw_date,'yyyymmdd') D, #3" split into keys:
// each key an expression followed by an optional A or D (ascending when
// missing). On a malformed key the result is empty and *error (when given)
// names the fault.
struct SortKey {
    QString text;        // the key expression as written, trimmed
    Expression expr;
    bool ascending = true;
};
std::vector<SortKey> parseSortCriteria(const QString& criteria, const ExprContext& schema,
                                       QString* error = nullptr);
// The normalised form Describe answers: "col A, yw_date D" (one blank
// before the direction, keys joined by ", ").
QString normalizedSortCriteria(const std::vector<SortKey>& keys);

} // namespace rt::dw
