// Filter, sort, find, groups and evaluate.
#include "store_impl.h"

#include <algorithm>
#include <numeric>

namespace rt::dw {

using namespace detail;

// ---- filter ---------------------------------------------------------------

int DataStore::SetFilter(const QString& expression)
{
    const QString t = expression.trimmed();
    if (t.isEmpty()) {
        d->filterText.clear();
        d->filterExpr = Expression();
        return 1;
    }
    CompileOptions opt;
    Expression e = Expression::compile(t, *this, opt);
    if (!e.isValid())
        return -1;
    d->filterText = t;
    d->filterExpr = e;
    return 1;
}

QString DataStore::filterText() const { return d->filterText; }

int DataStore::Filter()
{
    return d->applyFilter();
}

// Rows that pass stay (or come back) in the primary buffer in their order,
// the others go to the filter buffer; rows coming back follow the rows
// already shown.
int DataStore::Impl::applyFilter()
{
    auto& prim = rows(Buffer::Primary);
    auto& filt = rows(Buffer::Filter);
    if (!filterExpr.isValid()) {
        if (filt.empty())
            return 1;
        prim.insert(prim.end(), filt.begin(), filt.end());
        filt.clear();
        clampCurrent();
        changed(DataChange::Reset);
        return 1;
    }
    std::vector<RowData*> all;
    all.reserve(prim.size() + filt.size());
    all.insert(all.end(), prim.begin(), prim.end());
    all.insert(all.end(), filt.begin(), filt.end());
    RowsContext ctx(*self, all);
    std::vector<RowData*> pass, fail;
    pass.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (filterExpr.evaluateBool(ctx, long(i + 1)))
            pass.push_back(all[i]);
        else
            fail.push_back(all[i]);
    }
    prim.swap(pass);
    filt.swap(fail);
    for (DataStore* v : data->views)
        v->d->clampCurrent();
    changed(DataChange::Reset);
    return 1;
}

// ---- sort -----------------------------------------------------------------

int DataStore::SetSort(const QString& criteria)
{
    const QString t = criteria.trimmed();
    if (t.isEmpty()) {
        d->sortKeys.clear();
        d->sortText.clear();
        return 1;
    }
    QString err;
    auto keys = parseSortCriteria(t, *this, &err);
    if (keys.empty())
        return -1;
    d->sortKeys = std::move(keys);
    d->sortText = normalizedSortCriteria(d->sortKeys);
    return 1;
}

QString DataStore::sortText() const { return d->sortText; }

int DataStore::Sort()
{
    return d->applySort();
}

namespace {

// A key that names a column (or #n) is compared on the stored cells
// directly; any other key is evaluated once per row beforehand.
int plainColumnKey(const DataStore::Impl& s, const SortKey& k)
{
    const QString t = k.text.trimmed();
    int c = s.colOf(t);
    if (c >= 0)
        return c;
    if (t.size() > 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        return s.colOf(t.mid(1, t.size() - 2));
    return -1;
}

} // namespace

int DataStore::Impl::applySort()
{
    auto& prim = rows(Buffer::Primary);
    if (sortKeys.empty() || prim.size() < 2) {
        if (!sortKeys.empty())
            changed(DataChange::Reset);
        return 1;
    }
    struct Key {
        int col;                 // >= 0: a stored column
        bool asc;
        std::vector<Value> vals; // evaluated keys, by original position
    };
    std::vector<Key> keys;
    const std::size_t n = prim.size();
    for (const SortKey& k : sortKeys) {
        Key key{plainColumnKey(*this, k), k.ascending, {}};
        if (key.col < 0) {
            if (!k.expr.isValid())
                return -1;
            key.vals.reserve(n);
            RowsContext ctx(*self, prim);
            for (std::size_t i = 0; i < n; ++i)
                key.vals.push_back(k.expr.evaluate(ctx, long(i + 1)));
        }
        keys.push_back(std::move(key));
    }
    const RowLayout& l = layout();
    const bool allColumns = std::all_of(keys.begin(), keys.end(), [](const Key& k) { return k.col >= 0; });
    if (allColumns) {
        std::stable_sort(prim.begin(), prim.end(), [&](const RowData* a, const RowData* b) {
            for (const Key& k : keys) {
                int c = l.compare(a, b, k.col);
                if (c != 0)
                    return k.asc ? c < 0 : c > 0;
            }
            return false;
        });
    } else {
        std::vector<std::uint32_t> idx(n);
        std::iota(idx.begin(), idx.end(), 0u);
        std::stable_sort(idx.begin(), idx.end(), [&](std::uint32_t a, std::uint32_t b) {
            for (const Key& k : keys) {
                int c = k.col >= 0 ? l.compare(prim[a], prim[b], k.col) : k.vals[a].compare(k.vals[b]);
                if (c != 0)
                    return k.asc ? c < 0 : c > 0;
            }
            return false;
        });
        std::vector<RowData*> sorted(n);
        for (std::size_t i = 0; i < n; ++i)
            sorted[i] = prim[idx[i]];
        prim.swap(sorted);
    }
    changed(DataChange::Reset);
    return 1;
}

// ---- find -----------------------------------------------------------------

long DataStore::Find(const QString& expression, long start, long end) const
{
    const long n = RowCount();
    if (start < 0 || end < 0)
        return -5;
    Expression e = Expression::compile(expression, *this);
    if (!e.isValid())
        return -1;
    if (n == 0)
        return 0;
    if (start <= end) {
        start = std::max(start, 1L);
        end = std::min(end, n);
        for (long r = start; r <= end; ++r)
            if (e.evaluateBool(*this, r))
                return r;
    } else {
        start = std::min(start, n);
        end = std::max(end, 1L);
        for (long r = start; r >= end; --r)
            if (e.evaluateBool(*this, r))
                return r;
    }
    return 0;
}

Value DataStore::Evaluate(const QString& expression, long row) const
{
    Expression e = Expression::compile(expression, *this);
    if (!e.isValid())
        return Value();
    return e.evaluate(*this, row);
}

// ---- groups ---------------------------------------------------------------

int DataStore::GroupCalc()
{
    ++d->groupVersion;
    d->groupCache.clear();
    d->changed(DataChange::Reset);
    return 1;
}

// First rows of the groups of `level` (1-based): a group breaks where any
// break value of this level or an outer one changes.
std::vector<long> DataStore::Impl::groupBreaks(int level) const
{
    if (level < 1 || level > int(groupBy.size()))
        return {1};
    if (int(groupCache.size()) < int(groupBy.size()))
        groupCache.resize(groupBy.size());
    auto& slot = groupCache[std::size_t(level - 1)];
    const std::uint64_t ver = self->dataVersion();
    if (slot.first == ver && !slot.second.empty())
        return slot.second;
    std::vector<long> breaks{1};
    const long n = long(rows(Buffer::Primary).size());
    struct Part {
        int col;
        Expression expr;
    };
    std::vector<Part> parts;
    for (int lv = 0; lv < level; ++lv)
        for (const QString& b : groupBy[std::size_t(lv)]) {
            Part p{colOf(b), {}};
            if (p.col < 0)
                p.expr = Expression::compile(b, *self);
            parts.push_back(std::move(p));
        }
    const RowLayout& l = layout();
    const auto& prim = rows(Buffer::Primary);
    for (long r = 2; r <= n; ++r) {
        for (const Part& p : parts) {
            bool same;
            if (p.col >= 0)
                same = l.compare(prim[std::size_t(r - 2)], prim[std::size_t(r - 1)], p.col) == 0;
            else
                same = p.expr.evaluate(*self, r - 1) == p.expr.evaluate(*self, r);
            if (!same) {
                breaks.push_back(r);
                break;
            }
        }
    }
    slot = {ver, breaks};
    return breaks;
}

std::pair<long, long> DataStore::groupRange(int level, long row) const
{
    const long n = RowCount();
    if (d->groupBy.empty() || level < 1 || n == 0)
        return {1, n};
    if (level > int(d->groupBy.size()))
        level = int(d->groupBy.size());
    auto breaks = d->groupBreaks(level);
    auto it = std::upper_bound(breaks.begin(), breaks.end(), row);
    long first = it == breaks.begin() ? 1 : *(it - 1);
    long last = it == breaks.end() ? n : *it - 1;
    return {first, last};
}

} // namespace rt::dw
