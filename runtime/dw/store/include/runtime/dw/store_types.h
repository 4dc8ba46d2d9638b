#pragma once
// Buffers, statuses, save-as formats and the events a data store raises for
// its owner (a window script, the visual data-window control).
#include "runtime/value.h"

#include <QString>
#include <cstdint>

namespace rt::dw {

class DataStore;

enum class Buffer : std::uint8_t { Primary, Filter, Delete };

// Row and item status. Items are only ever NotModified or DataModified; rows
// take all four.
enum class ItemStatus : std::uint8_t { NotModified, DataModified, New, NewModified };

const char* statusName(ItemStatus s); // "NotModified!", "DataModified!", "New!", "NewModified!"

enum class SaveAsType : std::uint8_t {
    Text,       // tab-separated
    CSV,
    HTMLTable,
    XML,
    SQLInsert,  // INSERT statements for the update table
    XLSX,       // Excel workbook
    dBASE3,
    WKS,        // Lotus 1-2-3 worksheet
    PSR,        // the runtime's own report file: the full state
    PDF,        // drawn by the renderer (see DataStore::setRenderSaver)
    WMF,
};

enum class TextEncoding : std::uint8_t { UTF8, GBK, UTF16LE };

// A failed database request of Retrieve or Update.
struct DbError {
    long code = 0;          // the database's error code (SQLDBCode)
    QString text;           // the database's message (SQLErrText)
    QString sql;            // the statement that failed
    Buffer buffer = Buffer::Primary;
    long row = 0;           // the row being written, 0 for a retrieve
};

// A statement about to be sent: Retrieve's SELECT or one row's INSERT,
// UPDATE or DELETE. Values are bound, never spliced; text() shows them as
// literals for people to read.
struct SqlPreview {
    enum class Kind : std::uint8_t { Select, Insert, Update, Delete };
    Kind kind = Kind::Select;
    QString sql;            // with ? placeholders
    Values binds;
    Buffer buffer = Buffer::Primary;
    long row = 0;
    QString text() const;
};

// What the owner answers to sqlpreview.
enum class PreviewAction : int { Continue = 0, Stop = 1, Skip = 2 };
// What the owner answers to itemchanged.
enum class ItemChangedAction : int { Accept = 0, Reject = 1, RejectMayLeave = 2 };
// What the owner answers to itemerror.
enum class ItemErrorAction : int { RejectWithMessage = 0, Reject = 1, Accept = 2, RejectMayLeave = 3 };

// Changes a view of the data (the visual control) follows.
enum class DataChange : std::uint8_t {
    Reset,          // everything: retrieve, reset, filter, sort, state loaded
    RowsInserted,   // row = first, count
    RowsRemoved,    // row = first, count
    ItemChanged,    // row, column (0 = whole row, e.g. a status)
    Definition,     // the definition changed (Modify, DataObject, Create)
    Selection,
    CurrentRow,
};

// The owner of a data store receives its events through this interface.
// Every handler has the runtime's default, so an owner overrides only what it
// handles. Return values follow the 4GL: 0 is always "go on as normal".
class DataStoreEvents {
public:
    virtual ~DataStoreEvents() = default;
    // 0 go on; 1 do not retrieve; 2 keep the rows already there and append.
    virtual int retrieveStart(DataStore&) { return 0; }
    // After each row is added; 1 stops the retrieve after this row.
    virtual int retrieveRow(DataStore&, long row) { return 0; }
    virtual void retrieveEnd(DataStore&, long rowCount) {}
    virtual PreviewAction sqlPreview(DataStore&, const SqlPreview&) { return PreviewAction::Continue; }
    // 0 go on; 1 do not update: nothing is written and Update returns -1.
    virtual int updateStart(DataStore&) { return 0; }
    virtual void updateEnd(DataStore&, long inserted, long updated, long deleted) {}
    // 0: the store shows its default message (see DataStore::setMessageSink); 1: no message.
    virtual int dbError(DataStore&, const DbError&) { return 0; }
    // An edited text about to be stored (AcceptText); the value is not stored yet.
    virtual ItemChangedAction itemChanged(DataStore&, long row, int column, const QString& data) { return ItemChangedAction::Accept; }
    // An edited text the column refuses (wrong type or failed validation).
    virtual ItemErrorAction itemError(DataStore&, long row, int column, const QString& data) { return ItemErrorAction::RejectWithMessage; }
    virtual void dataChanged(DataStore&, DataChange, long row, long countOrColumn) {}
};

} // namespace rt::dw
