#pragma once
// Internals shared by the data store's source files.
#include "rowdata.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/definition.h"

#include <QHash>
#include <map>
#include <memory>
#include <vector>

namespace rt::dw {

namespace detail {

// One column of the result set as the store needs it (taken from the
// definition's table columns).
struct ColumnInfo {
    QString name;          // as the definition spells it
    QString dbName;        // "table.column" or "column"
    Type type = Type::String;
    QString typeText;      // "char(20)", "decimal(2)", "long"...
    int length = 0;        // char(n)
    int scale = -1;        // decimal(n)
    bool key = false;
    bool updatable = false;
    bool whereClause = false; // may stand in an update's WHERE clause
    bool identity = false;
    QString initial;       // initial value text
    QString validation;    // validation expression
    QString validationMsg;
    // Edit style facts the store uses: drop-down child, code table, check box.
    QString editStyle;     // "edit", "dddw", "ddlb", "checkbox", "radiobuttons", "editmask"
    QString dddwName, dddwData, dddwDisplay;
    std::vector<std::pair<QString, QString>> codeTable; // (display, data)
    QString checkOn, checkOff;
    QString heading;       // the header text of the column ("<name>_t"), for exports
    QString format;
    int maskPlaces = -1;   // the places a number's entry pattern shows (-1: no pattern)
    int maskWhole = -1;    // the whole digits a number's entry pattern shows (-1: no limit)
    int formatPlaces = -1; // the fixed places a number's display format shows ("#,##0.00": 2; -1: none fixed)
};

struct ArgInfo {
    QString name;
    Type type = Type::String;
};

// The rows of a store. Sharing stores hold the same StoreData.
struct StoreData {
    RowLayout layout;
    std::vector<RowData*> buf[3];
    RowArena arena;
    std::uint64_t version = ExprContext::nextDataVersion();
    std::vector<DataStore*> views; // every store showing these rows

    StoreData() = default;
    StoreData(const StoreData&) = delete;
    StoreData& operator=(const StoreData&) = delete;
    ~StoreData() { clear(); }
    void clear()
    {
        for (auto& b : buf) {
            for (RowData* r : b)
                freeRow(r);
            b.clear();
        }
        arena.release();
    }
    void touch() { version = ExprContext::nextDataVersion(); }
};

// Row status stored in RowData::status.
inline ItemStatus rowStatus(const RowData* r) { return ItemStatus(r->status); }
inline bool isNewStatus(ItemStatus s) { return s == ItemStatus::New || s == ItemStatus::NewModified; }

// An evaluation context over any list of rows of a store (filtering looks at
// the rows of the primary and the filter buffer together).
class RowsContext : public ExprContext {
public:
    RowsContext(const DataStore& store, const std::vector<RowData*>& rows);
    int columnIndex(const QString& name) const override { return m_store.columnIndex(name); }
    int columnCount() const override { return m_store.columnCount(); }
    Type columnType(int col) const override { return m_store.columnType(col); }
    Value columnValue(int col, long row) const override;
    bool rawCell(int col, long row, RawCell& out) const override;
    long rowCount() const override { return long(m_rows.size()); }
    long currentRow() const override { return m_store.currentRow(); }
    QString describe(const QString& request) const override { return m_store.describe(request); }
    QString lookupDisplay(int col, long row) const override;
    std::uint64_t dataVersion() const override { return m_version; }

private:
    const DataStore& m_store;
    const std::vector<RowData*>& m_rows;
    std::uint64_t m_version;
};

// Walks a buffer's rows with their headers fetched ahead: the rows lie
// apart in memory, and a walk that reads only their status would otherwise
// wait on memory at every row.
template <class V, class F>
void forEachRow(V& v, F f)
{
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 16 < n)
            __builtin_prefetch(v[i + 16]);
        f(i, v[i]);
    }
}

} // namespace detail

struct DataStore::Impl {
    explicit Impl(DataStore* s) : self(s) {}

    DataStore* self;
    std::unique_ptr<Definition> def;
    QString dataObject;
    std::vector<detail::ColumnInfo> cols;
    QHash<QString, int> colIndex;          // lower-cased name -> 0-based column
    std::vector<detail::ArgInfo> args;
    QString updateTable;
    int whereMode = 0;                     // 0 key, 1 key and updatable, 2 key and modified
    bool keyInPlace = false;
    std::shared_ptr<detail::StoreData> data = std::make_shared<detail::StoreData>();
    DataStore* sharePrimary = nullptr;     // set on a secondary
    std::vector<DataStore*> secondaries;   // set on a primary

    Transaction* trans = nullptr;
    DataStoreEvents* events = nullptr;
    PageProvider* pages = nullptr;

    long current = 0;
    int currentCol = 0;                    // 1-based, 0 none
    std::optional<QString> pendingText;
    std::optional<QString> beyondMask;     // the pending text, when it was typed beyond the edit mask

    QString filterText;
    Expression filterExpr;
    QString sortText;                      // normalised
    std::vector<SortKey> sortKeys;
    std::uint64_t groupVersion = 0;        // bumped by GroupCalc
    std::vector<QStringList> groupBy;      // per group level: its break columns/expressions
    mutable std::vector<std::pair<std::uint64_t, std::vector<long>>> groupCache; // per level: (version, first rows)

    DbError lastError;
    Values lastArgs;
    QStringList listedOnly;   // drop-down data windows (lower case) that keep only a listed value
    bool retrieved = false;    // the rows came from a retrieve
    bool quietRead = false;    // setQuietRead

    // Computed fields of the definition, compiled on first use.
    struct Computed {
        QString name;
        QString expression;
        mutable Expression compiled;
        mutable bool tried = false;
        mutable bool busy = false;
    };
    std::vector<Computed> computes;
    QHash<QString, int> computeIndex;      // lower-cased name -> index in computes

    std::map<int, std::unique_ptr<DataStore>> children; // column -> drop-down store
    mutable std::map<int, std::pair<std::uint64_t, QHash<QString, QString>>> dddwCache; // column -> data -> display

    // ---- helpers (ds_core.cpp) ----
    detail::StoreData& d() { return *data; }
    const detail::StoreData& d() const { return *data; }
    const detail::RowLayout& layout() const { return data->layout; }
    std::vector<detail::RowData*>& rows(Buffer b) { return data->buf[int(b)]; }
    const std::vector<detail::RowData*>& rows(Buffer b) const { return data->buf[int(b)]; }
    detail::RowData* row(Buffer b, long r) const
    {
        const auto& v = rows(b);
        return (r >= 1 && r <= long(v.size())) ? v[std::size_t(r - 1)] : nullptr;
    }
    int ncols() const { return int(cols.size()); }
    int colOf(const QString& name) const;  // 0-based, -1
    bool validCol(int c1) const { return c1 >= 1 && c1 <= ncols(); }

    // From def: columns, arguments, computed fields, groups, update settings.
    // Rows stay when the result set keeps its columns; otherwise they are
    // carried over by column name.
    void rebuildSchema();
    void installDefinition(std::unique_ptr<Definition> nd);
    void resetRows();                      // empties every buffer (shared data included)
    void changed(DataChange what, long row = 0, long n = 0); // bump version, notify all views
    void clampCurrent();
    void applyInitialValues(detail::RowData*& r) const;
    int setItem(Buffer b, long row, int c0, const Value& v, bool markModified = true);
    void dropOriginal(detail::RowData* r);
    Value computedValue(int ci, long row) const;
    QString columnHeading(int c0) const;

    // ds_filter.cpp
    int applyFilter();
    int applySort();
    const std::vector<long>& groupBreaks(int level) const;

    // ds_retrieve.cpp / ds_update.cpp
    long retrieve(const Values& args);
    int update(bool accept, bool reset);
    bool reportDbError(const DbError& e);

    // ds_children.cpp (child, retrieveChildren, displayValue in ds_define.cpp)
    DataStore* child(int c0, bool create);
    void retrieveChildren();
    // After a change of the definition: drops the drop-down stores whose
    // column no longer names the same drop-down; the others (and the
    // pointers GetChild handed out for them) stay.
    void pruneChildren();
    QString displayValue(int c0, const Value& v) const;
};

// Shows a message through the sink the ui layer installs (nothing without one).
void showStoreMessage(const QString& title, const QString& text);

// Shared text helpers.
QString valueText(const Value& v); // what text exports write: dates yyyy-mm-dd, numbers plain

} // namespace rt::dw
