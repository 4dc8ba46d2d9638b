/*
 * Brings a form's grids up to date with the database without losing what was typed. f_record_grids
 * finds the updatable grids; f_reread_keeping_changes collects the edits of each one, tries the
 * read in scratch stores, then retrieves for real and replays the edits. f_show_stored serves
 * grids without unsaved work and copies in just the values that differ. Both pair form rows with
 * stored rows by key columns through findRow.
 */
#include "base/register/record_reread.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/ui/control.h"
#include "runtime/ui/window.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace base {

namespace {

using rt::dw::Buffer;
using rt::dw::DataStore;
using rt::dw::DataWindow;
using rt::dw::ItemStatus;

// Depth first, each control before its children. A grid whose definition names no update table is
// display only and is left out, but its children are still searched.
void gather(const QList<rt::Control*>& controls, std::vector<DataWindow*>& out)
{
    for (rt::Control* c : controls) {
        if (auto* dw = qobject_cast<DataWindow*>(c)) {
            const rt::dw::Definition* def = dw->store().definition();
            if (def && !def->tableDef().updateTable.trimmed().isEmpty())
                out.push_back(dw);
        }
        gather(c->controls(), out);
    }
}

QStringList columnNames(const DataStore& ds)
{
    QStringList names;
    if (const rt::dw::Definition* def = ds.definition())
        for (const rt::dw::ColumnDef& c : def->columnDefs())
            names << c.name;
    return names;
}

QStringList keyNames(const DataStore& ds)
{
    QStringList keys;
    if (const rt::dw::Definition* def = ds.definition())
        for (const rt::dw::ColumnDef& c : def->columnDefs())
            if (c.key)
                keys << c.name;
    return keys;
}

using Cells = std::vector<std::pair<QString, rt::Value>>;

// The clerk's work on one grid.
struct Work {
    DataWindow* grid = nullptr;
    // The arguments of the last retrieve, so that the reread asks for the same rows.
    rt::Values args;
    QStringList keys;
    struct Changed {
        long row = 0;       // where it stands now (matched by position without keys)
        rt::Values key;     // the key it was read with
        Cells cells;        // the fields the clerk changed, as typed
    };
    std::vector<Changed> changed;
    std::vector<Cells> added;
    std::vector<rt::Values> removed;
    // The current row number, restored as nearly as the new row count allows.
    long current = 0;
};

// The final true asks for the value as retrieved, so a row whose key column was edited still finds
// its stored counterpart. Values follow the order of keys, which makes two results comparable with
// ==.
rt::Values keyOf(const DataStore& ds, long row, Buffer b, const QStringList& keys)
{
    rt::Values v;
    for (const QString& k : keys)
        v.push_back(ds.GetItemValue(row, k, b, true));
    return v;
}

// The row of ds whose key is `key` (0 none). Without key columns a
// one-row grid stands for itself.
long findRow(const DataStore& ds, const QStringList& keys, const rt::Values& key, long fallback)
{
    if (keys.isEmpty())
        return ds.RowCount() == 1 && fallback == 1 ? 1 : 0;
    for (long r = 1; r <= ds.RowCount(); ++r)
        if (keyOf(ds, r, Buffer::Primary, keys) == key)
            return r;
    return 0;
}

Work collect(DataWindow& dw)
{
    Work w;
    w.grid = &dw;
    const DataStore& ds = dw.store();
    w.args = ds.lastRetrieveArgs();
    w.keys = keyNames(ds);
    w.current = dw.GetRow();
    const QStringList names = columnNames(ds);
    for (long r = 1; r <= ds.RowCount(); ++r) {
        const ItemStatus row = ds.GetItemStatus(r, 0, Buffer::Primary);
        // Unmodified rows come back with the reread itself; an inserted row still in status New
        // holds no typed work and is not carried over.
        if (row == ItemStatus::NotModified || row == ItemStatus::New)
            continue;
        Cells cells;
        // A new row has no stored version to fill the gaps, so all its columns are kept. For a
        // stored row just the modified ones are: with one field of twelve edited, the other eleven
        // take whatever the database now holds.
        for (const QString& c : names)
            if (row == ItemStatus::NewModified || ds.GetItemStatus(r, c, Buffer::Primary) == ItemStatus::DataModified)
                cells.emplace_back(c, ds.GetItemValue(r, c));
        if (row == ItemStatus::NewModified)
            w.added.push_back(std::move(cells));
        else
            w.changed.push_back({r, keyOf(ds, r, Buffer::Primary, w.keys), std::move(cells)});
    }
    for (long r = 1; r <= ds.rowCountIn(Buffer::Delete); ++r) {
        const ItemStatus row = ds.GetItemStatus(r, 0, Buffer::Delete);
        // Rows that were inserted and deleted again were never stored, so there is nothing to
        // delete after the reread.
        if (row == ItemStatus::DataModified || row == ItemStatus::NotModified)
            w.removed.push_back(keyOf(ds, r, Buffer::Delete, w.keys));
    }
    return w;
}

// Text still in the edit field and not yet accepted counts as work, although no row status shows
// it.
bool hasWork(const DataWindow& dw)
{
    return dw.store().ModifiedCount() + dw.store().DeletedCount() > 0 || dw.store().hasPendingText();
}

} // namespace

std::vector<DataWindow*> f_record_grids(const rt::Window& window)
{
    std::vector<DataWindow*> out;
    gather(window.Controls(), out);
    // The record itself first.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i]->name() == QLatin1String("dw_master") && i > 0)
            std::rotate(out.begin(), out.begin() + long(i), out.begin() + long(i) + 1);
    return out;
}

Reread f_reread_keeping_changes(const std::vector<DataWindow*>& grids)
{
    std::vector<Work> works;
    for (DataWindow* dw : grids) {
        if (!dw || !dw->store().retrievedRows() || !dw->store().transObject())
            continue;
        // Moves the text being edited into its row before collect looks at the statuses. A value
        // the grid refuses ends the call before any grid is reread.
        if (dw->AcceptText() != 1)
            return Reread::Failed;
        works.push_back(collect(*dw));
    }
    if (works.empty())
        return Reread::NotRead;
    // First each grid's stored rows into a scratch store: a record deleted
    // meanwhile, or a read that fails, changes nothing on the form.
    for (const Work& w : works) {
        DataStore probe;
        if (probe.setDefinition(*w.grid->store().definition()) != 1)
            return Reread::Failed;
        probe.setQuietRead(true);
        probe.SetTransObject(*w.grid->store().transObject());
        // Only a negative result is a failure. Zero rows is a valid answer, and then a changed row
        // is reported as Deleted below.
        if (probe.RetrieveArgs(w.args) < 0)
            return Reread::Failed;
        for (const Work::Changed& c : w.changed)
            if (findRow(probe, w.keys, c.key, c.row) == 0)
                return Reread::Deleted;
    }
    for (const Work& w : works) {
        DataWindow& dw = *w.grid;
        if (dw.RetrieveArgs(w.args) < 0)
            return Reread::Failed;
        // The order matters. Changes and deletions look up their row afresh each time, since a
        // deletion shifts the numbers after it. Added rows come last, because findRow would search
        // them too, and a grid without keys is matched only while it has a single row.
        for (const Work::Changed& c : w.changed) {
            const long r = findRow(dw.store(), w.keys, c.key, c.row);
            for (const auto& [column, value] : c.cells)
                dw.SetItem(r, column, value);
        }
        for (const rt::Values& key : w.removed)
            if (const long r = findRow(dw.store(), w.keys, key, 0); r > 0)
                dw.DeleteRow(r);
        for (const Cells& cells : w.added) {
            const long r = dw.InsertRow(0);
            for (const auto& [column, value] : cells)
                dw.SetItem(r, column, value);
        }
        if (dw.RowCount() > 0) {
            // With row 8 current and five rows left this gives 5; a current row of 0 gives 1.
            const long r = std::clamp(w.current, 1L, dw.RowCount());
            dw.SetRow(r);
            dw.ScrollToRow(r);
        }
    }
    return Reread::Done;
}

// Grids are handled independently: one that cannot be compared is skipped and the next is still
// tried. Those with unsaved work are passed over, so no typed value is overwritten.
void f_show_stored(const std::vector<DataWindow*>& grids)
{
    for (DataWindow* grid : grids) {
        if (!grid || !grid->store().retrievedRows() || !grid->store().transObject() || hasWork(*grid))
            continue;
        DataWindow& dw = *grid;
        const DataStore& ds = dw.store();
        const rt::Values args = ds.lastRetrieveArgs();
        bool fresh = false;   // a row the form added after the save: not the stored record
        for (long r = 1; r <= ds.RowCount() && !fresh; ++r)
            fresh = ds.GetItemStatus(r, 0, Buffer::Primary) != ItemStatus::NotModified;
        if (fresh)
            continue;
        // The stored rows, read aside: the form's rows take their values
        // where each is found again by its key (a save that moved a row out
        // of what its retrieve selects leaves the form as it is).
        DataStore stored;
        if (stored.setDefinition(*ds.definition()) != 1)
            continue;
        stored.setQuietRead(true);
        stored.SetTransObject(*ds.transObject());
        // A failed read is negative and so differs from the row count as well; either way the grid
        // stays as it is.
        if (stored.RetrieveArgs(args) != ds.RowCount())
            continue;
        const QStringList keys = keyNames(ds);
        std::vector<long> match;
        for (long r = 1; r <= ds.RowCount(); ++r) {
            const long at = findRow(stored, keys, keyOf(ds, r, Buffer::Primary, keys), r);
            if (at == 0)
                break;
            // Entry r - 1 is the stored row for form row r, as the two stores may be sorted
            // differently.
            match.push_back(at);
        }
        // The break above leaves match short, so one row without a counterpart skips the whole
        // grid before a cell is written.
        if (long(match.size()) != ds.RowCount())
            continue;
        const QStringList names = columnNames(ds);
        bool changed = false;
        for (long r = 1; r <= ds.RowCount(); ++r)
            for (const QString& c : names) {
                const rt::Value now = stored.GetItemValue(match[std::size_t(r - 1)], c);
                if (!(ds.GetItemValue(r, c) == now)) {
                    dw.SetItem(r, c, now);
                    changed = true;
                }
            }
        // SetItem marks the cells as modified; without the reset hasWork would report edits nobody
        // made and the next save would write them.
        if (changed)
            dw.ResetUpdate();   // what is shown is what is stored
    }
}

} // namespace base
