#pragma once
// The code picker "通用选择": opened modally with a look-up text
// "<SELECT statement>&<column>", it shows the statement's rows in a
// read-only grid and closes with the named column's value of the row the
// clerk picks (确定(Ent) on the current row, or a double-click on a row);
// 取消(Esc) closes with nothing.
//
// The statement is the caller's, run unchanged, but only as a query: one
// statement that SQLite reports read-only and that begins with SELECT or
// WITH. Anything else is refused ("通用选择只能执行查询语句!") and the grid
// stays empty.
#include "base/u_command.h"
#include "base/w_master.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

namespace rt {
class Transaction;
}

namespace base {

class w_report_code_select : public w_response {
    Q_OBJECT
public:
    w_report_code_select();

    QString is_select;   // the column whose value is handed back

    rt::StaticText* st_1 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;
    rt::CommandButton* cb_1 = nullptr;   // "确定(Ent)", the default button
    rt::CommandButton* cb_2 = nullptr;   // "取消(Esc)"

    // The value of is_select in a row, as text (empty for row 0).
    QString codeOf(long row) const;
};

// The source of a grid over one query: its result columns in order, each
// under a header of its name, with the statement as the retrieve. Empty,
// with *error set, when the statement does not prepare, is not one
// read-only query, or returns no columns; *refused tells the last two
// apart from a statement the database rejects.
QString gridSyntaxFromSql(rt::Transaction& trans, const QString& select, QString* error, bool* refused = nullptr);

// Whether a statement's first word, past blanks, comments and opening
// brackets, is SELECT or WITH.
bool startsAsQuery(const QString& sql);

} // namespace base
