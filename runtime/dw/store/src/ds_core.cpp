// Buffers, rows, items and their statuses.
#include "store_impl.h"

#include "runtime/datetime.h"

#include <algorithm>

namespace rt::dw {

using namespace detail;

const char* statusName(ItemStatus s)
{
    switch (s) {
    case ItemStatus::NotModified: return "NotModified!";
    case ItemStatus::DataModified: return "DataModified!";
    case ItemStatus::New: return "New!";
    case ItemStatus::NewModified: return "NewModified!";
    }
    // Reached only by a number cast to ItemStatus that is none of the four statuses.
    return "";
}

// ---- construction -----------------------------------------------------------

DataStore::DataStore() : d(std::make_unique<Impl>(this))
{
    // Notifications and current-row corrections walk this list, so a store must be in the views of
    // the data it holds.
    d->data->views.push_back(this);
}

DataStore::DataStore(const QString& dataObject) : DataStore()
{
    DataObject(dataObject);
}

DataStore::~DataStore()
{
    // Sharing ends first, since it can replace d->data; the list to leave is the one held
    // afterwards. Secondaries of this store are left empty. A secondary that is destroyed still
    // sends a Reset to its own handler, so that handler must be alive or unset at this point.
    ShareDataOff();
    auto& v = d->data->views;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void DataStore::setEventHandler(DataStoreEvents* handler) { d->events = handler; }
DataStoreEvents* DataStore::eventHandler() const { return d->events; }
void DataStore::setPageProvider(PageProvider* provider) { d->pages = provider; }
const DbError& DataStore::lastDbError() const { return d->lastError; }

std::size_t DataStore::memoryUsed() const
{
    // Adds the arena's reserved bytes, the pointer vectors by capacity, and the blocks flagged
    // RowHeap. Rows without that flag are not added one by one. Stores that share rows each report
    // the full amount, so their results must not be summed.
    const auto& sd = d->d();
    std::size_t n = sd.arena.bytesReserved();
    for (const auto& b : sd.buf) {
        n += b.capacity() * sizeof(RowData*);
        for (const RowData* r : b) {
            if (r->flags & RowHeap)
                n += r->size;
            if (r->original && (r->original->flags & RowHeap))
                n += r->original->size;
        }
    }
    return n;
}

// ---- helpers --------------------------------------------------------------

int DataStore::Impl::colOf(const QString& name) const
{
    // Accepts a name in any case or a number: "#3" gives index 2, while "#0" or a number past the
    // last column gives -1. The result counts from 0, unlike the public column numbers.
    const QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        int c = n.mid(1).toInt(&ok);
        return ok && c >= 1 && c <= ncols() ? c - 1 : -1;
    }
    auto it = colIndex.constFind(n.toLower());
    return it == colIndex.constEnd() ? -1 : it.value();
}

void DataStore::Impl::changed(DataChange what, long row, long n)
{
    // The data is touched before any handler runs, so a handler that reads the store works on the
    // new state.
    data->touch();
    for (DataStore* v : data->views) {
        // The store that made the change is left out here and has to correct its own current row.
        // The other views are corrected just before their own handler is called.
        if (v != self && (what == DataChange::Reset || what == DataChange::RowsRemoved))
            v->d->clampCurrent();
        if (v->d->events)
            v->d->events->dataChanged(*v, what, row, n);
    }
}

void DataStore::Impl::clampCurrent()
{
    // Keeps current at 0 exactly when the primary buffer is empty, otherwise between 1 and the row
    // count. With 5 rows, a current row of 7 becomes 5 and 0 becomes 1.
    const long n = long(rows(Buffer::Primary).size());
    if (n == 0)
        current = 0;
    else if (current < 1)
        current = 1;
    else if (current > n)
        current = n;
}

void DataStore::Impl::resetRows()
{
    data->clear();
    // All views lose their current row and unfinished text before the first handler is called, so
    // none of them refers to a row that is gone.
    for (DataStore* v : data->views) {
        v->d->current = 0;
        v->d->pendingText.reset();
    }
    changed(DataChange::Reset);
}

void DataStore::Impl::dropOriginal(RowData* r)
{
    // Frees the kept values only; the row stays. The pointer must be cleared because other code
    // tests it to learn whether the row has original values.
    if (r->original) {
        freeBlock(r->original);
        r->original = nullptr;
    }
}

void DataStore::Impl::applyInitialValues(RowData*& r) const
{
    // Fills a new row from the definition without marking columns or changing the status, so a row
    // that only has initial values stays New. The row comes in by reference because storing a
    // value can yield another block.
    for (int c = 0; c < ncols(); ++c) {
        const ColumnInfo& ci = cols[std::size_t(c)];
        QString init = ci.initial.trimmed();
        if (init.isEmpty())
            continue;
        Value v;
        const QString low = init.toLower();
        switch (ci.type) {
        case Type::String:
            // "spaces" fills the declared length: a column of length 10 starts with ten blanks. A
            // negative length counts as 0.
            if (low == QLatin1String("spaces") || low == QLatin1String("empty"))
                v = Value(QString(low == QLatin1String("spaces") ? QString(qMax(ci.length, 0), QLatin1Char(' ')) : QString()));
            else if (low == QLatin1String("null"))
                continue;
            else
                v = Value(init);
            break;
        case Type::Date:
            v = low == QLatin1String("today") ? Value(Today()) : Value(Date(init));
            break;
        case Type::DateTime:
            v = (low == QLatin1String("today") || low == QLatin1String("now")) ? Value(Now()) : Value(DateTime(init));
            break;
        case Type::Time:
            v = low == QLatin1String("now") ? Value(Now().time()) : Value(Time(init));
            break;
        case Type::Boolean:
            // Any text other than these three gives false.
            v = Value(low == QLatin1String("yes") || low == QLatin1String("true") || low == QLatin1String("1"));
            break;
        default: {
            if (low == QLatin1String("null"))
                continue;
            // A number that cannot be parsed is skipped, and the column stays as the empty row had
            // it.
            auto dv = Decimal::parse(init);
            if (!dv)
                continue;
            v = Value(*dv);
            break;
        }
        }
        if (v.isNull())
            continue;
        Encoded e;
        if (encodeValue(v, layout().kinds[std::size_t(c)], e))
            r = storeEncoded(layout(), r, c, e);
    }
}

// Stores a value; the row's status follows the 4GL: a stored row becomes
// DataModified (keeping the values it had), a new row NewModified.
int DataStore::Impl::setItem(Buffer b, long rowNo, int c, const Value& v, bool markModified)
{
    // The row counts from 1 and the column from 0. With markModified false the value is written
    // without a trace: no kept original, no mark, no new status.
    auto& vec = rows(b);
    if (rowNo < 1 || rowNo > long(vec.size()) || c < 0 || c >= ncols())
        return -1;
    Value val = v;
    const ColumnInfo& ci = cols[std::size_t(c)];
    // A plain date put into a datetime column is stored as midnight of that day.
    if (!v.isNull() && ci.type == Type::DateTime && v.type() == Type::Date)
        val = Value(makeDateTime(v.toDate(), QTime(0, 0)));
    // A decimal(n) column holds n places: what is kept, shown and saved is
    // the value rounded as the grid shows it (half away from zero), on the
    // server (whose column would round it) and in the embedded file (whose
    // column would keep every place) alike.
    if (!v.isNull() && ci.type == Type::Decimal && ci.scale >= 0 && v.isNumeric()) {
        // With scale 2, 2.345 is stored as 2.35, while 2.3 is left as it is. A negative scale
        // switches the rounding off, and an overflowed number goes on to the encoding unrounded.
        const Decimal d = v.toDecimal();
        if (!d.overflowed() && d.scale() > ci.scale)
            val = Value(d.round(ci.scale));
    }
    Encoded e;
    // Encoding comes before any change to the row, so a refused value returns -1 and leaves value,
    // marks and status untouched.
    if (!encodeValue(val, layout().kinds[std::size_t(c)], e))
        return -1;
    RowData*& slot = vec[std::size_t(rowNo - 1)];
    RowData* r = slot;
    const ItemStatus st = rowStatus(r);
    // The first marked change of a stored row makes a copy the live row and keeps the old block as
    // its original. Later changes find that original and leave it: 5 set to 7 and then to 9 still
    // has 5 as its original. New rows keep none, as they have no stored values.
    if (markModified && !isNewStatus(st) && !r->original) {
        RowData* copy = cloneRow(layout(), r);
        copy->original = r;
        // The kept block is only read from now on; its own flags do not matter.
        r = copy;
    }
    // The store call can return a different block, so the result must be carried on and written
    // back to the slot below. Otherwise the buffer would go on pointing to the old block.
    r = storeEncoded(layout(), r, c, e);
    if (markModified) {
        layout().setModified(r, c, true);
        // Only the two unmodified statuses move on; DataModified and NewModified already say what
        // is needed.
        if (st == ItemStatus::NotModified)
            r->status = std::uint8_t(ItemStatus::DataModified);
        else if (st == ItemStatus::New)
            r->status = std::uint8_t(ItemStatus::NewModified);
    }
    slot = r;
    return 1;
}

// ---- counts --------------------------------------------------------------

long DataStore::RowCount() const { return long(d->rows(Buffer::Primary).size()); }
long DataStore::FilteredCount() const { return long(d->rows(Buffer::Filter).size()); }
long DataStore::rowCountIn(Buffer b) const { return long(d->rows(b).size()); }

long DataStore::DeletedCount() const
{
    // Rows deleted while still New or NewModified were never stored, so they are not counted.
    // rowCountIn(Buffer::Delete) does include them.
    long n = 0;
    forEachRow(d->rows(Buffer::Delete), [&](std::size_t, const RowData* r) { n += isNewStatus(rowStatus(r)) ? 0 : 1; });
    return n;
}

long DataStore::ModifiedCount() const
{
    // Filtered rows count as well. New rows without an edit do not, nor does anything in the
    // Delete buffer.
    long n = 0;
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        forEachRow(d->rows(b), [&](std::size_t, const RowData* r) {
            const ItemStatus s = rowStatus(r);
            n += (s == ItemStatus::DataModified || s == ItemStatus::NewModified) ? 1 : 0;
        });
    return n;
}

// ---- rows -------------------------------------------------------------------

long DataStore::InsertRow(long beforeRow)
{
    if (d->ncols() == 0)
        return -1;
    auto& v = d->rows(Buffer::Primary);
    const long n = long(v.size());
    // With 3 rows, 0 and 4 both append and return 4, while 5 is refused. The return value is the
    // number of the new row.
    if (beforeRow < 0 || beforeRow > n + 1)
        return -1;
    if (beforeRow == 0)
        beforeRow = n + 1;
    // Initial values are set before the row enters the buffer, because doing so can replace the
    // block.
    RowData* r = newEmptyRow(d->layout(), std::uint8_t(ItemStatus::New));
    d->applyInitialValues(r);
    v.insert(v.begin() + (beforeRow - 1), r);
    // Views that already have a current row keep its number, even when the new row goes in above
    // it.
    for (DataStore* s : d->data->views) {
        auto& sd = *s->d;
        if (sd.current == 0)
            sd.current = 1;
    }
    d->changed(DataChange::RowsInserted, beforeRow, 1);
    return beforeRow;
}

int DataStore::DeleteRow(long row)
{
    // Row 0 stands for the current row. Without one it stays 0 and the range check returns -1.
    if (row == 0)
        row = d->current;
    auto& v = d->rows(Buffer::Primary);
    if (row < 1 || row > long(v.size()))
        return -1;
    RowData* r = v[std::size_t(row - 1)];
    v.erase(v.begin() + (row - 1));
    // The selection is cleared so that a row moved back from the Delete buffer does not return
    // selected.
    r->flags &= std::uint8_t(~RowSelected);
    // The row moves with its status, marks and original values. RowsMove can therefore bring it
    // back unchanged within the same data.
    d->rows(Buffer::Delete).push_back(r);
    for (DataStore* s : d->data->views) {
        s->d->clampCurrent();
        if (s->d->current == row)
            s->d->pendingText.reset();
    }
    d->changed(DataChange::RowsRemoved, row, 1);
    return 1;
}

int DataStore::Reset()
{
    // The rows vanish for all stores that share them, but only this store forgets that it has
    // retrieved.
    d->resetRows();
    d->retrieved = false;
    return 1;
}

int DataStore::ResetUpdate()
{
    // Declares the present values to be the stored ones without writing anything. Filtered rows
    // are included, and New rows become NotModified too.
    auto& sd = d->d();
    const RowLayout& l = d->layout();
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        forEachRow(d->rows(b), [&](std::size_t, RowData* r) {
            if (r->status == std::uint8_t(ItemStatus::NotModified) && !r->original)
                return; // nothing marked (items are only marked on changed rows)
            d->dropOriginal(r);
            l.clearModified(r);
            r->status = std::uint8_t(ItemStatus::NotModified);
        });
    // Deleted rows are freed for good; after this they can no longer be moved back.
    for (RowData* r : sd.buf[int(Buffer::Delete)])
        freeRow(r);
    sd.buf[int(Buffer::Delete)].clear();
    // Row 0 and column 0 are sent because the change is not limited to one row.
    d->changed(DataChange::ItemChanged, 0, 0);
    return 1;
}

// ---- columns ----------------------------------------------------------------

int DataStore::columnCountOf() const { return d->ncols(); }
// An unknown name gives 0, which is no valid column number, since these start at 1.
int DataStore::columnNumber(const QString& name) const { return d->colOf(name) + 1; }
QString DataStore::columnName(int column) const
{
    return d->validCol(column) ? d->cols[std::size_t(column - 1)].name : QString();
}
Type DataStore::columnTypeOf(int column) const
{
    return d->validCol(column) ? d->cols[std::size_t(column - 1)].type : Type::Any;
}

// ---- items ----------------------------------------------------------------

Value DataStore::GetItemValue(long row, int column, Buffer b, bool original) const
{
    // An invalid column gives an untyped Value, whereas a missing row gives a null of the column's
    // type.
    if (!d->validCol(column))
        return Value();
    const RowData* r = d->row(b, row);
    if (!r)
        return Value::null(d->cols[std::size_t(column - 1)].type);
    // A row without kept values has not been changed since it was stored, or is new, so its
    // current values are returned instead.
    if (original && r->original)
        r = r->original;
    return d->layout().get(r, column - 1);
}

Value DataStore::GetItemValue(long row, const QString& column, Buffer b, bool original) const
{
    int c = d->colOf(column);
    // Real columns take precedence over computed fields of the same name. Computed fields are
    // answered for the primary buffer only, and the original flag has no effect on them.
    if (c >= 0)
        return GetItemValue(row, c + 1, b, original);
    auto it = d->computeIndex.constFind(column.trimmed().toLower());
    if (it != d->computeIndex.constEnd() && b == Buffer::Primary)
        return d->computedValue(it.value(), row);
    return Value();
}

bool DataStore::IsItemNull(long row, const QString& column, Buffer b) const
{
    return GetItemValue(row, column, b).isNull();
}

QString DataStore::GetItemString(long row, int column, Buffer b, bool original) const
{
    Value v = GetItemValue(row, column, b, original);
    return v.isNull() ? QString() : v.toString();
}
QString DataStore::GetItemString(long row, const QString& column, Buffer b, bool original) const
{
    // Unlike the overload by number, this one also reaches computed fields, as do the other
    // getters that take a name.
    Value v = GetItemValue(row, column, b, original);
    return v.isNull() ? QString() : v.toString();
}
double DataStore::GetItemNumber(long row, int column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDouble();
}
double DataStore::GetItemNumber(long row, const QString& column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDouble();
}
Decimal DataStore::GetItemDecimal(long row, int column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDecimal();
}
Decimal DataStore::GetItemDecimal(long row, const QString& column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDecimal();
}
QDate DataStore::GetItemDate(long row, int column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDate();
}
QDate DataStore::GetItemDate(long row, const QString& column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDate();
}
QDateTime DataStore::GetItemDateTime(long row, int column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDateTime();
}
QDateTime DataStore::GetItemDateTime(long row, const QString& column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toDateTime();
}
QTime DataStore::GetItemTime(long row, int column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toTime();
}
QTime DataStore::GetItemTime(long row, const QString& column, Buffer b, bool original) const
{
    return GetItemValue(row, column, b, original).toTime();
}

int DataStore::SetItemIn(Buffer b, long row, int column, const Value& v)
{
    if (!d->validCol(column))
        return -1;
    int rc = d->setItem(b, row, column - 1, v);
    if (rc == 1) {
        // The new value makes an unfinished text in the same cell obsolete. This applies to this
        // store's own edit cell, not to those of other views.
        if (b == Buffer::Primary && row == d->current && column == d->currentCol)
            d->pendingText.reset();
        // Views number the primary rows, so a change in another buffer is reported with row 0.
        d->changed(DataChange::ItemChanged, b == Buffer::Primary ? row : 0, column);
    }
    return rc;
}

int DataStore::SetItem(long row, int column, const Value& v) { return SetItemIn(Buffer::Primary, row, column, v); }
int DataStore::SetItem(long row, const QString& column, const Value& v)
{
    // An unknown name turns into column 0, which SetItemIn refuses with -1.
    return SetItemIn(Buffer::Primary, row, d->colOf(column) + 1, v);
}

// ---- statuses ---------------------------------------------------------------

ItemStatus DataStore::GetItemStatus(long row, int column, Buffer b) const
{
    const RowData* r = d->row(b, row);
    // A missing row or column cannot be told from an unchanged one by this result.
    if (!r)
        return ItemStatus::NotModified;
    if (column == 0)
        return rowStatus(r);
    if (!d->validCol(column))
        return ItemStatus::NotModified;
    return d->layout().isModified(r, column - 1) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

ItemStatus DataStore::GetItemStatus(long row, const QString& column, Buffer b) const
{
    return GetItemStatus(row, column.trimmed().isEmpty() ? 0 : d->colOf(column) + 1, b);
}

// The 4GL's rules for changing statuses by hand.
//
// Row (column 0), from -> to:
//   NotModified  -> New: New (a row to insert once edited); NewModified: insert it;
//                   DataModified: update every column
//   DataModified -> NotModified: the current values become the stored ones;
//                   New: becomes NewModified; NewModified: insert it
//   New          -> NewModified; DataModified (treat it as stored);
//                   NotModified is refused (go through DataModified)
//   NewModified  -> DataModified; NotModified: becomes New; New is refused
// Column: DataModified marks it (and the row); NotModified unmarks it, its
// current value becoming its original; a DataModified row left with no marked
// column becomes NotModified. New and NewModified are refused for columns.
int DataStore::SetItemStatus(long row, int column, Buffer b, ItemStatus s)
{
    auto& vec = d->rows(b);
    if (row < 1 || row > long(vec.size()))
        return -1;
    RowData*& slot = vec[std::size_t(row - 1)];
    RowData* r = slot;
    const RowLayout& l = d->layout();
    const ItemStatus from = rowStatus(r);
    auto set = [&](ItemStatus st) { r->status = std::uint8_t(st); };

    if (column == 0) {
        // Setting the status a row already has succeeds without an event.
        if (from == s)
            return 1;
        switch (from) {
        case ItemStatus::NotModified:
            if (s == ItemStatus::DataModified) {
                // No column was marked until now, so all are marked. No original is made, and
                // reading original values returns the current ones.
                l.setAllModified(r);
                set(s);
            } else {
                d->dropOriginal(r);
                l.clearModified(r);
                set(s);
            }
            break;
        case ItemStatus::DataModified:
            // Either way the kept values go: the current ones become the stored ones, or the row
            // counts as new and has no stored values. Turning it into NewModified leaves the
            // column marks as they are.
            d->dropOriginal(r);
            if (s == ItemStatus::NotModified) {
                l.clearModified(r);
                set(ItemStatus::NotModified);
            } else {
                set(ItemStatus::NewModified);
            }
            break;
        case ItemStatus::New:
            if (s == ItemStatus::NotModified)
                return -1;
            // Existing marks are respected; only a row without any gets all its columns marked, so
            // that it does not become DataModified with nothing marked.
            if (s == ItemStatus::DataModified && !l.anyModified(r))
                l.setAllModified(r);
            set(s);
            break;
        case ItemStatus::NewModified:
            if (s == ItemStatus::New)
                return -1;
            // The row falls back to New rather than NotModified, as it was never stored. Its
            // values stay and only the marks go.
            if (s == ItemStatus::NotModified) {
                l.clearModified(r);
                set(ItemStatus::New);
            } else {
                if (!l.anyModified(r))
                    l.setAllModified(r);
                set(ItemStatus::DataModified);
            }
            break;
        }
        d->changed(DataChange::ItemChanged, b == Buffer::Primary ? row : 0, 0);
        return 1;
    }

    if (!d->validCol(column))
        return -1;
    const int c = column - 1;
    if (s == ItemStatus::New || s == ItemStatus::NewModified)
        return -1;
    if (s == ItemStatus::DataModified) {
        // Marking a column raises the row's status with it, so a NotModified or New row does not
        // hold marked columns.
        l.setModified(r, c, true);
        if (from == ItemStatus::NotModified)
            set(ItemStatus::DataModified);
        else if (from == ItemStatus::New)
            set(ItemStatus::NewModified);
    } else {
        l.setModified(r, c, false);
        // With original 5 and current 7, unmarking makes the original 7 too, while the other
        // columns keep their originals. Storing can return another block, so the pointer is
        // assigned again.
        if (r->original) {
            // The current value counts as stored from now on.
            Encoded e;
            Value cur = l.get(r, c);
            if (encodeValue(cur, l.kinds[std::size_t(c)], e))
                r->original = storeEncoded(l, r->original, c, e);
        }
        // With columns 1 and 2 marked, unmarking 1 leaves the row DataModified; unmarking 2 as
        // well makes it NotModified and frees the kept block. A NewModified row keeps its status
        // even without marks.
        if (from == ItemStatus::DataModified && !l.anyModified(r)) {
            d->dropOriginal(r);
            set(ItemStatus::NotModified);
        }
    }
    slot = r;
    d->changed(DataChange::ItemChanged, b == Buffer::Primary ? row : 0, column);
    return 1;
}

int DataStore::SetItemStatus(long row, const QString& column, Buffer b, ItemStatus s)
{
    // A blank name addresses the row itself. This is tested before the lookup, so that an unknown
    // name can be refused.
    if (column.trimmed().isEmpty())
        return SetItemStatus(row, 0, b, s);
    int c = d->colOf(column);
    return c < 0 ? -1 : SetItemStatus(row, c + 1, b, s);
}

// ---- current row, column, selection ------------------------------------------

long DataStore::GetRow() const
{
    // The number is capped for the caller only; the stored current row is not corrected here.
    const long n = RowCount();
    return d->current > n ? n : d->current;
}

int DataStore::SetRow(long row)
{
    if (row < 1 || row > RowCount())
        return -1;
    // Each store has its own current row, even when rows are shared, so only this store's handler
    // is told. Setting the same row again keeps the unfinished text and sends nothing.
    if (row != d->current) {
        d->pendingText.reset();
        d->current = row;
        if (d->events)
            d->events->dataChanged(*this, DataChange::CurrentRow, row, 0);
    }
    return 1;
}

int DataStore::GetColumn() const { return d->currentCol; }
QString DataStore::GetColumnName() const { return columnName(d->currentCol); }

int DataStore::SetColumn(int column)
{
    if (!d->validCol(column))
        return -1;
    // Unfinished text belongs to one cell and is dropped on leaving it. Setting the same column
    // again keeps it.
    if (column != d->currentCol)
        d->pendingText.reset();
    d->currentCol = column;
    return 1;
}

int DataStore::SetColumn(const QString& column) { return SetColumn(d->colOf(column) + 1); }

int DataStore::SelectRow(long row, bool select)
{
    auto& v = d->rows(Buffer::Primary);
    if (row < 0 || row > long(v.size()))
        return -1;
    // The mark is a flag in the row itself, so stores that share rows share the selection as well.
    auto apply = [select](RowData* r) {
        r->flags = select ? std::uint8_t(r->flags | RowSelected) : std::uint8_t(r->flags & ~RowSelected);
    };
    if (row == 0)
        std::for_each(v.begin(), v.end(), apply);
    else
        apply(v[std::size_t(row - 1)]);
    // Handlers are called directly instead of through changed(), because a selection alters no
    // data and need not touch the data's version. Row 0 in the event means all rows.
    for (DataStore* s : d->data->views)
        if (s->d->events)
            s->d->events->dataChanged(*s, DataChange::Selection, row, 0);
    return 1;
}

bool DataStore::IsSelected(long row) const
{
    const RowData* r = d->row(Buffer::Primary, row);
    return r && (r->flags & RowSelected);
}

long DataStore::GetSelectedRow(long afterRow) const
{
    const auto& v = d->rows(Buffer::Primary);
    // Index i is row i + 1, so the search starts just behind afterRow. With rows 2 and 5 selected,
    // 0 gives 2, 2 gives 5 and 5 gives 0, which lets a caller loop by passing the last result back
    // in.
    for (long i = std::max(afterRow, 0L); i < long(v.size()); ++i)
        if (v[std::size_t(i)]->flags & RowSelected)
            return i + 1;
    return 0;
}

// ---- evaluation contexts -----------------------------------------------------

int DataStore::columnIndex(const QString& name) const
{
    // Columns, computed fields and arguments share one run of numbers in that order. With 10
    // columns, 3 computed fields and 2 arguments, the arguments are 13 and 14. columnType() and
    // columnValue() undo this by subtracting, so the order must be the same in all three.
    int c = d->colOf(name);
    if (c >= 0)
        return c;
    const QString low = name.trimmed().toLower();
    auto it = d->computeIndex.constFind(low);
    if (it != d->computeIndex.constEnd())
        return d->ncols() + it.value();
    for (std::size_t i = 0; i < d->args.size(); ++i)
        if (d->args[i].name.compare(low, Qt::CaseInsensitive) == 0)
            return d->ncols() + int(d->computes.size()) + int(i);
    return -1;
}

int DataStore::columnCount() const { return d->ncols(); }

Type DataStore::columnType(int col) const
{
    if (col >= 0 && col < d->ncols())
        return d->cols[std::size_t(col)].type;
    col -= d->ncols();
    if (col >= 0 && col < int(d->computes.size())) {
        const auto& cf = d->computes[std::size_t(col)];
        // Asking for the type does not compile the expression, so a field that has not been
        // evaluated yet reports Any.
        return cf.compiled.isValid() ? cf.compiled.resultType() : Type::Any;
    }
    col -= int(d->computes.size());
    if (col >= 0 && col < int(d->args.size()))
        return d->args[std::size_t(col)].type;
    return Type::Any;
}

Value DataStore::columnValue(int col, long row) const
{
    if (col >= 0 && col < d->ncols()) {
        const RowData* r = d->row(Buffer::Primary, row);
        return r ? d->layout().get(r, col) : Value::null(d->cols[std::size_t(col)].type);
    }
    col -= d->ncols();
    if (col >= 0 && col < int(d->computes.size()))
        return d->computedValue(col, row);
    col -= int(d->computes.size());
    // An argument that has no value in lastArgs reads as a null of its declared type.
    if (col >= 0 && col < int(d->args.size()))
        return col < int(d->lastArgs.size()) ? d->lastArgs[std::size_t(col)] : Value::null(d->args[std::size_t(col)].type);
    return Value();
}

bool DataStore::rawCell(int col, long row, RawCell& out) const
{
    // False means that the number is not a column, as for computed fields and arguments. A missing
    // row is a valid answer instead: null, with true returned.
    if (col < 0 || col >= d->ncols())
        return false;
    const RowData* r = d->row(Buffer::Primary, row);
    if (!r) {
        out.kind = RawCell::Kind::Null;
        return true;
    }
    return d->layout().raw(r, col, out);
}

Value DataStore::Impl::computedValue(int ci, long row) const
{
    if (ci < 0 || ci >= int(computes.size()))
        return Value();
    const Computed& cf = computes[std::size_t(ci)];
    // The expression is compiled on first use. The flag is set beforehand, so an expression that
    // fails is not compiled again on every row.
    if (!cf.tried) {
        cf.tried = true;
        cf.compiled = Expression::compile(cf.expression, *self);
    }
    if (!cf.compiled.isValid() || cf.busy)
        return Value();
    cf.busy = true; // a field that refers to itself gives null, not a loop
    Value v = cf.compiled.evaluate(*self, row);
    cf.busy = false;
    return v;
}

// The group version is put into the top 16 bits, so the result also changes when only the groups
// do. Versions 5 and 1 give 2^48 + 5.
std::uint64_t DataStore::dataVersion() const { return d->data->version ^ (d->groupVersion << 48); }

std::pair<long, long> DataStore::pageRange(long row) const
{
    return d->pages ? d->pages->pageRange(row) : ExprContext::pageRange(row);
}
// Without a page provider, everything counts as page 1 of 1.
long DataStore::page(long row) const { return d->pages ? d->pages->page(row) : 1; }
long DataStore::pageCount() const { return d->pages ? d->pages->pageCount() : 1; }

RowsContext::RowsContext(const DataStore& store, const std::vector<RowData*>& rows)
    : m_store(store), m_rows(rows), m_version(ExprContext::nextDataVersion())
{
}

Value RowsContext::columnValue(int col, long row) const
{
    const auto& impl = m_store.impl();
    // Column numbers are those of DataStore::columnIndex(), but rows count within the given list,
    // not within the primary buffer.
    if (col >= 0 && col < impl.ncols()) {
        if (row < 1 || row > long(m_rows.size()))
            return Value::null(impl.cols[std::size_t(col)].type);
        return impl.layout().get(m_rows[std::size_t(row - 1)], col);
    }
    // Computed fields and arguments: computed over this row list is not
    // offered (filters name columns); arguments are the same everywhere.
    int rest = col - impl.ncols() - int(impl.computes.size());
    // Arguments do not depend on the row, so the 1 passed here is arbitrary.
    if (rest >= 0 && rest < int(impl.args.size()))
        return m_store.columnValue(col, 1);
    if (col >= impl.ncols() && col < impl.ncols() + int(impl.computes.size())) {
        const auto& cf = impl.computes[std::size_t(col - impl.ncols())];
        if (!cf.tried) {
            cf.tried = true;
            // Names are resolved against the store, but evaluation below runs on this context, so
            // the field reads its columns from the given list. The compiled form and the busy flag
            // are the same ones DataStore uses, so a field compiled by either serves both.
            cf.compiled = Expression::compile(cf.expression, m_store);
        }
        if (!cf.compiled.isValid() || cf.busy)
            return Value();
        cf.busy = true;
        Value v = cf.compiled.evaluate(*this, row);
        cf.busy = false;
        return v;
    }
    return Value();
}

bool RowsContext::rawCell(int col, long row, RawCell& out) const
{
    const auto& impl = m_store.impl();
    if (col < 0 || col >= impl.ncols())
        return false;
    // As in the store, a row outside the list is a null cell and not a failure.
    if (row < 1 || row > long(m_rows.size())) {
        out.kind = RawCell::Kind::Null;
        return true;
    }
    return impl.layout().raw(m_rows[std::size_t(row - 1)], col, out);
}

QString RowsContext::lookupDisplay(int col, long row) const
{
    const auto& impl = m_store.impl();
    // Only real columns of rows in the list have a display text; anything else gives an empty
    // result.
    if (col < 0 || col >= impl.ncols() || row < 1 || row > long(m_rows.size()))
        return QString();
    return impl.displayValue(col, impl.layout().get(m_rows[std::size_t(row - 1)], col));
}

QString DataStore::lookupDisplay(int col, long row) const
{
    if (col < 0 || col >= d->ncols())
        return QString();
    // Only the column is checked here; a missing row reaches displayValue() as a null of the
    // column's type.
    return d->displayValue(col, columnValue(col, row));
}

} // namespace rt::dw
