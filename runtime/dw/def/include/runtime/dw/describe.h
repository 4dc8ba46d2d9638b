#pragma once
// Describe and Modify on a definition, as the 4GL's data windows answer them.
//
// describe() takes one or more requests separated by blanks and answers them
// separated by newlines: "!" for what does not exist, "?" for what exists but
// has no value, an attribute that carries an expression as
// "\"default<TAB>expression\"". modify() takes one or more settings,
// `create` and `destroy` statements and answers "" or the engine's error
// text; a string with an error changes nothing.
//
// Requests that need rows or a screen (evaluate(...), the first row on the
// page, scroll positions) go to the DynamicAttributes the data store hands in.
#include "runtime/dw/definition.h"

#include <optional>

namespace rt::dw {

// What a modify changed, for the data store to follow.
struct ChangeSet {
    enum Flag : std::uint32_t {
        Layout = 1u << 0,      // positions, colours, fonts, visibility, band heights ...
        Objects = 1u << 1,     // an object was created or destroyed
        Columns = 1u << 2,     // a table column was removed
        Select = 1u << 3,      // datawindow.table.select
        Sort = 1u << 4,        // datawindow.table.sort
        Filter = 1u << 5,      // datawindow.table.filter
        Update = 1u << 6,      // update table, where mode, key or updatable flags
        Print = 1u << 7,       // datawindow.print.*
        ReadOnly = 1u << 8,    // datawindow.readonly, a column's protect
        Edit = 1u << 9,        // edit styles, code tables, formats, validation, initial values
    };
    std::uint32_t flags = 0;
    std::vector<int> removedColumns;   // 0-based indexes, in the order removed
    bool has(Flag f) const { return (flags & f) != 0; }
    bool isEmpty() const { return flags == 0; }
};

// The data store's side of describe and modify.
class DynamicAttributes {
public:
    virtual ~DynamicAttributes();
    // Asked first for every single request (trimmed, as written); an answer
    // ends the request, nullopt leaves it to the definition.
    virtual std::optional<QString> describe(const Definition& def, const QString& request);
    // Asked first for every setting (`path` lower case, e.g.
    // "datawindow.horizontalscrollposition"); "" or an error text ends the
    // setting, nullopt leaves it to the definition.
    virtual std::optional<QString> modify(Definition& def, const QString& path, const QString& value);
    // Checks an expression before modify stores it; "" when it is sound,
    // otherwise the error text (which modify then answers).
    virtual QString checkExpression(const Definition& def, const QString& expression);
    // Told once after a modify changed the definition.
    virtual void changed(const Definition& def, const ChangeSet& changes);
};

QString describe(const Definition& def, const QString& request, DynamicAttributes* dyn = nullptr);
QString modify(Definition& def, const QString& modString, DynamicAttributes* dyn = nullptr,
               ChangeSet* changes = nullptr);

// Sort criteria in the form `datawindow.table.sort` answers: keys separated
// by ", ", each the column or expression, one blank and A or D
// ("cp  a,yw_date d" -> "cp A, yw_date D"). Empty for empty criteria.
QString normalizeSort(QStringView criteria);

} // namespace rt::dw
