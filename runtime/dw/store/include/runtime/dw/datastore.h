#pragma once
// The data store: the non-visual data window. It holds the rows of one
// definition in three buffers (primary, filter, delete) with their statuses
// and original values, reads them through a transaction (Retrieve), writes
// the changes back (Update), filters, sorts, finds, shares, copies, imports,
// exports (SaveAs) and answers Describe/Modify. The visual data-window
// control wraps the same class; nothing here touches the screen.
//
// Method names and results follow the 4GL: rows and columns are 1-based,
// 1 means success and -1 failure unless a method says otherwise.
#include "runtime/dw/expr.h"
#include "runtime/dw/store_types.h"
#include "runtime/value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

namespace rt {
class Transaction;
}

namespace rt::dw {

class Definition;

class DataStore : public ExprContext {
public:
    DataStore();
    explicit DataStore(const QString& dataObject); // DataObject(name)
    ~DataStore() override;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // ---- definition ----------------------------------------------------
    // Loads the named definition from the definition library; rows are
    // discarded. A name ending in ".psr" loads a saved report (SaveAs PSR)
    // with its rows. -1 when the name is unknown (the old definition stays).
    int DataObject(const QString& name);
    QString DataObject() const;
    // Builds the store from object syntax; "" on success or the engine's
    // error text (the old definition stays).
    QString Create(const QString& syntax);
    // Uses a definition built elsewhere (the store takes a copy).
    int setDefinition(const Definition& def);
    const Definition* definition() const;
    bool hasDefinition() const;

    QString Describe(const QString& request) const;
    QString Modify(const QString& modString);
    QString GetSQLSelect() const;
    int SetSQLSelect(const QString& sql);

    // ---- transaction, retrieve, update -----------------------------------
    int SetTransObject(Transaction& trans);
    Transaction* transObject() const;
    // Reads the rows with the retrieval arguments in declared order (extra
    // values are ignored, missing ones are null). Rows, or -1 on failure.
    long RetrieveArgs(const Values& args);
    template <class... A>
    long Retrieve(const A&... args) { return RetrieveArgs(Values{Value(args)...}); }
    // Whether the rows came from a retrieve (not after DataObject or Reset),
    // and its arguments, so that the same rows can be read again.
    bool retrievedRows() const;
    Values lastRetrieveArgs() const;
    // Rows read aside (to compare with what a form shows): a retrieve reads
    // no drop-down lists and shows no database error (lastDbError() and the
    // transaction keep it).
    void setQuietRead(bool quiet);
    // Writes the changes: deletes first, then the primary and filter rows in
    // buffer order. 1 on success, -1 on failure (nothing is committed or
    // rolled back here: the caller commits through the transaction).
    int Update(bool accept = true, bool resetFlags = true);
    int ResetUpdate();
    int Reset();

    // ---- rows and items --------------------------------------------------
    long RowCount() const;
    long FilteredCount() const;
    long DeletedCount() const;  // deleted rows that the next Update deletes
    long ModifiedCount() const; // DataModified and NewModified rows of primary and filter
    long rowCountIn(Buffer b) const;

    long InsertRow(long beforeRow);  // 0 appends; the new row's number, -1 on error
    int DeleteRow(long row);         // 0 = the current row
    int RowsCopy(long startRow, long endRow, Buffer from, DataStore& target, long beforeRow, Buffer to);
    int RowsMove(long startRow, long endRow, Buffer from, DataStore& target, long beforeRow, Buffer to);
    int RowsDiscard(long startRow, long endRow, Buffer buffer);

    int columnCountOf() const;               // columns of the result set
    int columnNumber(const QString& name) const; // 1-based, 0 when unknown
    QString columnName(int column) const;
    Type columnTypeOf(int column) const;     // 1-based

    QString GetItemString(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    QString GetItemString(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    double GetItemNumber(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    double GetItemNumber(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    Decimal GetItemDecimal(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    Decimal GetItemDecimal(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    QDate GetItemDate(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    QDate GetItemDate(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    QDateTime GetItemDateTime(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    QDateTime GetItemDateTime(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    QTime GetItemTime(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    QTime GetItemTime(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    // The typed, nullable value: a column value or a computed field's result.
    Value GetItemValue(long row, int column, Buffer b = Buffer::Primary, bool original = false) const;
    Value GetItemValue(long row, const QString& column, Buffer b = Buffer::Primary, bool original = false) const;
    bool IsItemNull(long row, const QString& column, Buffer b = Buffer::Primary) const;

    // Stores a value of the column's type (numbers across their types, a
    // date into a datetime, a null of any type); -1 on a mismatch or a bad
    // row or column. Raises no itemchanged (as the 4GL).
    int SetItem(long row, int column, const Value& v);
    int SetItem(long row, const QString& column, const Value& v);
    int SetItemIn(Buffer b, long row, int column, const Value& v);
    // dw.Object.col[row]
    Value Object(const QString& column, long row) const { return GetItemValue(row, column); }

    ItemStatus GetItemStatus(long row, int column, Buffer b = Buffer::Primary) const; // column 0: the row
    ItemStatus GetItemStatus(long row, const QString& column, Buffer b = Buffer::Primary) const;
    int SetItemStatus(long row, int column, Buffer b, ItemStatus s);
    int SetItemStatus(long row, const QString& column, Buffer b, ItemStatus s);

    long GetRow() const;
    int SetRow(long row);
    int GetColumn() const;
    QString GetColumnName() const;
    int SetColumn(int column);
    int SetColumn(const QString& column);
    int SelectRow(long row, bool select);    // row 0: every row
    bool IsSelected(long row) const;
    long GetSelectedRow(long afterRow) const; // 0 when none follows

    // The edit in progress (the control's editor keeps it here): SetText
    // replaces it, AcceptText converts and validates it, raises itemchanged
    // or itemerror and stores it. 1 accepted (or nothing pending), -1 refused.
    int SetText(const QString& text);
    // A text typed where the item's edit mask has no room for it (a time
    // after a day, letters in a day): kept as typed, for the clerk to mend,
    // and refused by AcceptText as long as it stands.
    int SetTextBeyondMask(const QString& text);
    QString GetText() const;
    int AcceptText();
    bool hasPendingText() const;
    // Whether the column can hold the text as typed into it: a value of its
    // type within its digits and the places it keeps (a figure, for a
    // number, with no more digits than its edit mask shows); its validation
    // rule and the owner's events aside. For what is reckoned as the clerk
    // types.
    bool holdsTypedText(const QString& column, const QString& text) const;

    // ---- filter, sort, find, groups -------------------------------------
    int SetFilter(const QString& expression); // "" = no filter; -1 malformed
    int Filter();
    QString filterText() const;
    int SetSort(const QString& criteria);     // -1 malformed
    int Sort();
    QString sortText() const;                 // normalised criteria
    // First row in start..end (backwards when start > end) for which the
    // expression is true; 0 none, -1 malformed expression, -5 bad arguments.
    long Find(const QString& expression, long start, long end) const;
    int GroupCalc();
    Value Evaluate(const QString& expression, long row) const;

    // ---- sharing, children, import, state, save as ------------------------
    // The secondary shows (and edits) this store's rows; -1 when the result
    // sets differ (column count and types).
    int ShareData(DataStore& secondary);
    int ShareDataOff();
    bool isSharing() const;

    // The store of a drop-down data-window column (its own definition,
    // retrievable and filterable); nullptr when the column has none. The
    // parent owns it: it stays valid until the parent's data object changes
    // (DataObject, Create, SetFullState) or a Modify gives the column another
    // drop-down.
    DataStore* GetChild(const QString& column);
    // The drop-down data windows (by name) whose columns keep only a value
    // their list offers: a text typed into such a column that names no
    // entry's data is refused as a value the column cannot take (the
    // itemerror event, its message), also where the drop-down takes typing.
    void SetListedOnly(const QStringList& dropDowns);

    // Tab-separated text: fields fill columns from dwStartColumn on; rows
    // are appended as NewModified. Rows imported, or the 4GL's codes: -1 no
    // rows, -3 bad argument, -4 a value the column refuses, -5 file not
    // opened, -8 unsupported file type.
    long ImportString(const QString& text, long startRow = 1, long endRow = -1,
                      int startColumn = 1, int endColumn = -1, int dwStartColumn = 1);
    long ImportString(SaveAsType format, const QString& text, long startRow = 1, long endRow = -1,
                      int startColumn = 1, int endColumn = -1, int dwStartColumn = 1);
    // .txt (tab), .csv and .dbf files; text files in UTF-8 (with or without
    // a byte-order mark), UTF-16 with a mark, or GBK.
    long ImportFile(const QString& path, long startRow = 1, long endRow = -1,
                    int startColumn = 1, int endColumn = -1, int dwStartColumn = 1);

    // Definition, rows, statuses, original values, selection, filter, sort
    // and print settings as one blob; bytes written or -1.
    long GetFullState(QByteArray& blob) const;
    long SetFullState(const QByteArray& blob);

    int SaveAs(const QString& path, SaveAsType type, bool headings = true,
               TextEncoding encoding = TextEncoding::UTF8) const;
    // The same content as bytes (what SaveAs writes), for clipboards and tests.
    int SaveAsBytes(QByteArray& out, SaveAsType type, bool headings = true,
                    TextEncoding encoding = TextEncoding::UTF8) const;
    // PDF and WMF are pictures of the laid-out report: the renderer
    // registers how to draw them.
    using RenderSaver = std::function<int(const DataStore&, const QString& path, SaveAsType)>;
    static void setRenderSaver(RenderSaver saver);

    // ---- owner hooks --------------------------------------------------------
    void setEventHandler(DataStoreEvents* handler);
    DataStoreEvents* eventHandler() const;
    // Shows a message (title, text) where the owner does not handle dberror
    // or itemerror itself; the ui layer installs a message box. Without a
    // sink nothing is shown.
    using MessageSink = std::function<void(const QString& title, const QString& text)>;
    static void setMessageSink(MessageSink sink);
    // The default text of a database error: "数据库错误" + code + text.
    static QString dbErrorText(const DbError& e);
    const DbError& lastDbError() const;

    // Pages are the renderer's: it answers page(), pagecount(), the page
    // ranges of aggregates, and describe requests about pages and scrolling.
    class PageProvider {
    public:
        virtual ~PageProvider() = default;
        virtual long page(long row) const = 0;
        virtual long pageCount() const = 0;
        virtual std::pair<long, long> pageRange(long row) const = 0;
        // datawindow.firstrowonpage, ...; nullopt when it has no answer.
        virtual std::optional<QString> describe(const QString& request) const { return std::nullopt; }
        virtual std::optional<QString> modify(const QString& attribute, const QString& value) { return std::nullopt; }
    };
    void setPageProvider(PageProvider* provider);

    // Memory held by the rows (blocks, originals, arena), for the benchmark.
    std::size_t memoryUsed() const;

    // ---- ExprContext ------------------------------------------------------
    int columnIndex(const QString& name) const override;
    int columnCount() const override;
    Type columnType(int col) const override;
    Value columnValue(int col, long row) const override;
    bool rawCell(int col, long row, RawCell& out) const override;
    long rowCount() const override { return RowCount(); }
    long currentRow() const override { return GetRow(); }
    std::pair<long, long> groupRange(int level, long row) const override;
    std::pair<long, long> pageRange(long row) const override;
    long page(long row) const override;
    long pageCount() const override;
    QString describe(const QString& request) const override { return Describe(request); }
    QString lookupDisplay(int col, long row) const override;
    std::uint64_t dataVersion() const override;

    struct Impl;
    Impl& impl() { return *d; }
    const Impl& impl() const { return *d; }

private:
    std::unique_ptr<Impl> d;
};

} // namespace rt::dw
