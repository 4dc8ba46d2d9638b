// Copying, moving and discarding rows; sharing rows between stores.
#include "store_impl.h"

#include <algorithm>

namespace rt::dw {

using namespace detail;

namespace {

// A row of `src` laid out for `dst`, column by position; values that do not
// fit the target column's type become null.
RowData* convertRow(const RowLayout& src, const RowData* r, const RowLayout& dst, const std::vector<ColumnInfo>& dstCols)
{
    // The row is built column by column in a fresh layout, so nothing of the source block is
    // shared with the result.
    RowBuilder b(dst);
    b.reset();
    for (int c = 0; c < dst.ncols; ++c) {
        // Columns match by position, not by name. With three source columns and five in the
        // target, columns 4 and 5 become null, and surplus source columns are dropped.
        if (c >= src.ncols || src.isNull(r, c)) {
            b.setNull(c);
            continue;
        }
        Value v = src.get(r, c);
        // The value is tried as it is first, and only a refused one is converted to the target
        // type. A value that converts to null, or is refused again, leaves the column null rather
        // than failing the whole row.
        if (!b.setValue(c, v)) {
            Value cv = v.convertTo(dstCols[std::size_t(c)].type);
            if (cv.isNull() || !b.setValue(c, cv))
                b.setNull(c);
        }
    }
    return b.finish(r->status);
}

} // namespace

static int transferRows(DataStore::Impl& s, long startRow, long endRow, Buffer from, DataStore& target, long beforeRow,
                        Buffer to, bool move)
{
    auto& src = s.rows(from);
    const long n = long(src.size());
    // Row numbers start at 1. In a buffer of 5 rows, 4 to 9 is cut to rows 4 and 5, while a start
    // of 6 returns -1 with nothing changed.
    if (startRow < 1 || endRow < startRow || startRow > n)
        return -1;
    endRow = std::min(endRow, n);
    DataStore::Impl& t = target.impl();
    if (t.ncols() == 0)
        return -1;
    auto& dst = t.rows(to);
    // A position outside the target buffer, such as 0, means append.
    if (beforeRow < 1 || beforeRow > long(dst.size()))
        beforeRow = long(dst.size()) + 1;
    // True for one store and also for two stores that share rows, since both then hold the same
    // data object.
    const bool sameData = s.data == t.data;
    const RowLayout& sl = s.layout();
    const RowLayout& tl = t.layout();

    std::vector<RowData*> moved;
    moved.reserve(std::size_t(endRow - startRow + 1));
    for (long i = startRow; i <= endRow; ++i) {
        RowData* r = src[std::size_t(i - 1)];
        if (move && sameData) {
            // Within the same rows (undelete, move to the filter buffer) a row
            // keeps its status and original values.
            moved.push_back(r);
            continue;
        }
        // The target gets its own block in either case. The caller's marks are rebuilt below: no
        // kept original, not selected, and a mark on each column that has a value.
        RowData* c = sl.sameAs(tl) ? cloneRow(tl, r) : convertRow(sl, r, tl, t.cols);
        c->original = nullptr;
        c->flags &= std::uint8_t(~RowSelected);
        // In another store the rows are new: the next update inserts them.
        c->status = std::uint8_t(ItemStatus::NewModified);
        tl.clearModified(c);
        for (int k = 0; k < tl.ncols; ++k)
            if (!tl.isNull(c, k))
                tl.setModified(c, k, true);
        moved.push_back(c);
    }
    if (move) {
        // The target holds copies here, so the source blocks are freed before their pointers are
        // erased. They do not pass through the source's Delete buffer.
        if (!sameData)
            for (long i = startRow; i <= endRow; ++i)
                freeRow(src[std::size_t(i - 1)]);
        src.erase(src.begin() + (startRow - 1), src.begin() + endRow);
        // Erasing has shifted the rows behind the range. Moving rows 2 to 3 before row 6 gives 6 -
        // 2 = 4, which is still in front of the old row 6. A target inside the moved range falls
        // back to startRow, so the rows stay where they were.
        if (sameData && from == to && beforeRow > startRow)
            beforeRow = std::max(startRow, beforeRow - (endRow - startRow + 1));
    }
    auto& dst2 = t.rows(to); // src and dst may be the same vector
    beforeRow = std::min(beforeRow, long(dst2.size()) + 1);
    dst2.insert(dst2.begin() + (beforeRow - 1), moved.begin(), moved.end());

    // A view that had no current row gets row 1 as soon as the primary buffer has rows.
    for (DataStore* v : t.data->views)
        if (v->impl().current == 0 && v->RowCount() > 0)
            v->impl().current = 1;
    // A move within the same data is announced once, through the source, because changed() reaches
    // all views of that data. A copy leaves the source unannounced, unless it shares its data with
    // the target.
    if (move)
        s.changed(DataChange::Reset);
    if (!sameData || !move)
        t.changed(DataChange::Reset);
    for (DataStore* v : s.data->views)
        v->impl().clampCurrent();
    return 1;
}

int DataStore::RowsCopy(long startRow, long endRow, Buffer from, DataStore& target, long beforeRow, Buffer to)
{
    return transferRows(*d, startRow, endRow, from, target, beforeRow, to, false);
}

int DataStore::RowsMove(long startRow, long endRow, Buffer from, DataStore& target, long beforeRow, Buffer to)
{
    return transferRows(*d, startRow, endRow, from, target, beforeRow, to, true);
}

int DataStore::RowsDiscard(long startRow, long endRow, Buffer buffer)
{
    auto& v = d->rows(buffer);
    const long n = long(v.size());
    if (startRow < 1 || endRow < startRow || startRow > n)
        return -1;
    endRow = std::min(endRow, n);
    // Discarded rows are freed at once and do not enter the Delete buffer, so DeletedCount() does
    // not grow and they cannot be moved back.
    for (long i = startRow; i <= endRow; ++i)
        freeRow(v[std::size_t(i - 1)]);
    v.erase(v.begin() + (startRow - 1), v.begin() + endRow);
    for (DataStore* s : d->data->views)
        s->impl().clampCurrent();
    // The row numbers of RowsRemoved refer to the primary buffer, so a change in another buffer is
    // reported as a Reset.
    d->changed(buffer == Buffer::Primary ? DataChange::RowsRemoved : DataChange::Reset, startRow, endRow - startRow + 1);
    return 1;
}

// ---- sharing -------------------------------------------------------------

namespace {

// Gives the store an empty data object of the same layout. The shared rows stay with the remaining
// views, and only this store's handler is told.
void detach(DataStore& s)
{
    auto& impl = s.impl();
    auto& views = impl.data->views;
    views.erase(std::remove(views.begin(), views.end(), &s), views.end());
    auto fresh = std::make_shared<StoreData>();
    fresh->layout = impl.data->layout;
    fresh->views.push_back(&s);
    impl.data = fresh;
    impl.current = 0;
    impl.pendingText.reset();
    if (impl.events)
        impl.events->dataChanged(s, DataChange::Reset, 0, 0);
}

} // namespace

int DataStore::ShareData(DataStore& secondary)
{
    if (&secondary == this)
        return -1;
    // A secondary passes its primary's rows on.
    DataStore* primary = d->sharePrimary ? d->sharePrimary : this;
    if (&secondary == primary)
        return -1;
    // Both stores read the same row blocks, so their layouts must agree.
    if (d->ncols() == 0 || !d->layout().sameAs(secondary.d->layout()))
        return -1;
    // Ends the sharing the secondary already takes part in, also as a primary of others. Sharing
    // again with the same primary therefore adds no second entry to the lists.
    secondary.ShareDataOff();
    auto& sv = secondary.d->data->views;
    sv.erase(std::remove(sv.begin(), sv.end(), &secondary), sv.end());
    secondary.d->data = primary->d->data;
    secondary.d->data->views.push_back(&secondary);
    secondary.d->sharePrimary = primary;
    primary->d->secondaries.push_back(&secondary);
    secondary.d->clampCurrent();
    secondary.d->pendingText.reset();
    if (secondary.d->events)
        secondary.d->events->dataChanged(secondary, DataChange::Reset, 0, 0);
    return 1;
}

int DataStore::ShareDataOff()
{
    if (d->sharePrimary) {
        auto& list = d->sharePrimary->d->secondaries;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        d->sharePrimary = nullptr;
        detach(*this);
        return 1;
    }
    if (d->secondaries.empty())
        return 1;
    // The list is copied and emptied first, because detach() calls handlers, and these must
    // already see this store as no longer sharing.
    auto secs = d->secondaries;
    d->secondaries.clear();
    for (DataStore* s : secs) {
        s->d->sharePrimary = nullptr;
        detach(*s);
    }
    return 1;
}

bool DataStore::isSharing() const { return d->sharePrimary || !d->secondaries.empty(); }

} // namespace rt::dw
