// Filter, sort, find, groups and evaluate.
#include "store_impl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>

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

namespace {

// One sort key prepared for the sort: per row an order-preserving 64-bit
// prefix of its value (a number exactly, the first bytes of a text after the
// part every value shares), so that most comparisons touch neither the rows
// nor their texts.
struct SortColumn {
    int col = -1;                      // stored column; -1: expression values
    bool asc = true;
    bool exact = false;                // equal prefixes mean equal values
    Kind kind = Kind::Text;
    std::vector<std::uint64_t> pre;
    std::vector<std::uint8_t> null;
    std::vector<std::string_view> text; // Text and Blob keys, into `bytes`
    std::string bytes;
    std::vector<Value> vals;           // expression keys
};

inline std::uint64_t orderedDouble(double d)
{
    if (d == 0)
        d = 0; // -0 and +0 are equal
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return (u & (std::uint64_t(1) << 63)) ? ~u : (u | (std::uint64_t(1) << 63));
}

inline std::uint64_t textPrefix(std::string_view t, std::size_t skip)
{
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        p <<= 8;
        if (skip + i < t.size())
            p |= std::uint8_t(t[skip + i]);
    }
    return p;
}

void prepareColumn(SortColumn& k, const RowLayout& l, const std::vector<RowData*>& rows)
{
    const std::size_t n = rows.size();
    const int c = k.col;
    k.kind = l.kinds[std::size_t(c)];
    k.pre.resize(n);
    k.null.resize(n);
    switch (k.kind) {
    case Kind::Text:
    case Kind::Blob: {
        std::size_t total = 0;
        for (const RowData* r : rows)
            total += l.text(r, c).size();
        k.bytes.reserve(total);
        std::vector<std::pair<std::size_t, std::size_t>> at(n);
        std::string_view first;
        bool haveFirst = false;
        std::size_t common = 0;
        for (std::size_t i = 0; i < n; ++i) {
            k.null[i] = l.isNull(rows[i], c) ? 1 : 0;
            const std::string_view t = l.text(rows[i], c);
            at[i] = {k.bytes.size(), t.size()};
            k.bytes.append(t.data(), t.size());
            if (k.null[i])
                continue;
            if (!haveFirst) {
                first = t;
                common = t.size();
                haveFirst = true;
            } else {
                std::size_t m = std::min(common, t.size());
                std::size_t j = 0;
                while (j < m && first[j] == t[j])
                    ++j;
                common = j;
            }
        }
        k.text.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            k.text[i] = std::string_view(k.bytes.data() + at[i].first, at[i].second);
            k.pre[i] = k.null[i] ? 0 : textPrefix(k.text[i], common);
        }
        k.exact = false;
        return;
    }
    case Kind::Real:
        for (std::size_t i = 0; i < n; ++i) {
            k.null[i] = l.isNull(rows[i], c) ? 1 : 0;
            k.pre[i] = k.null[i] ? 0 : orderedDouble(l.f64(rows[i], c));
        }
        k.exact = true;
        return;
    case Kind::Dec:
        // The nearest double keeps the order; equal doubles are decided on
        // the decimals themselves.
        for (std::size_t i = 0; i < n; ++i) {
            k.null[i] = l.isNull(rows[i], c) ? 1 : 0;
            k.pre[i] = k.null[i] ? 0 : orderedDouble(l.dec(rows[i], c).toDouble());
        }
        k.exact = false;
        return;
    default:
        for (std::size_t i = 0; i < n; ++i) {
            k.null[i] = l.isNull(rows[i], c) ? 1 : 0;
            k.pre[i] = k.null[i] ? 0 : (std::uint64_t(l.i64(rows[i], c)) ^ (std::uint64_t(1) << 63));
        }
        k.exact = true;
        return;
    }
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
    const std::size_t n = prim.size();
    if (n > std::numeric_limits<std::uint32_t>::max())
        return -1;
    const RowLayout& l = layout();
    std::vector<SortColumn> keys(sortKeys.size());
    for (std::size_t ki = 0; ki < sortKeys.size(); ++ki) {
        const SortKey& sk = sortKeys[ki];
        SortColumn& k = keys[ki];
        k.asc = sk.ascending;
        k.col = plainColumnKey(*this, sk);
        if (k.col >= 0) {
            prepareColumn(k, l, prim);
            continue;
        }
        if (!sk.expr.isValid())
            return -1;
        k.vals.reserve(n);
        RowsContext ctx(*self, prim);
        for (std::size_t i = 0; i < n; ++i)
            k.vals.push_back(sk.expr.evaluate(ctx, long(i + 1)));
    }

    // Three-way comparison of two rows (by original position) on key k.
    auto compareOn = [&](const SortColumn& k, std::uint32_t a, std::uint32_t b) -> int {
        if (k.col < 0)
            return k.vals[a].compare(k.vals[b]);
        const std::uint8_t na = k.null[a], nb = k.null[b];
        if (na | nb)
            return na == nb ? 0 : (na ? -1 : 1);
        const std::uint64_t pa = k.pre[a], pb = k.pre[b];
        if (pa != pb)
            return pa < pb ? -1 : 1;
        if (k.exact)
            return 0;
        if (k.kind == Kind::Text || k.kind == Kind::Blob) {
            const int r = k.text[a].compare(k.text[b]);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        return l.compare(prim[a], prim[b], k.col);
    };

    struct Entry {
        std::uint64_t pre;   // the first key's prefix
        std::uint32_t row;   // original position
        std::uint32_t rank;  // the first key: 0 null, 1 a value (0 for expressions)
    };
    std::vector<Entry> order(n);
    const SortColumn& k0 = keys.front();
    for (std::size_t i = 0; i < n; ++i) {
        if (k0.col >= 0)
            order[i] = Entry{k0.pre[i], std::uint32_t(i), k0.null[i] ? 0u : 1u};
        else
            order[i] = Entry{0, std::uint32_t(i), 0};
    }
    std::stable_sort(order.begin(), order.end(), [&](const Entry& x, const Entry& y) {
        if (k0.col >= 0 && (x.rank != y.rank || x.pre != y.pre)) {
            const bool less = x.rank != y.rank ? x.rank < y.rank : x.pre < y.pre;
            return k0.asc ? less : !less;
        }
        for (const SortColumn& k : keys) {
            const int c = compareOn(k, x.row, y.row);
            if (c != 0)
                return k.asc ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<RowData*> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = prim[order[i].row];
    prim.swap(sorted);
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
const std::vector<long>& DataStore::Impl::groupBreaks(int level) const
{
    static const std::vector<long> single{1};
    if (level < 1 || level > int(groupBy.size()))
        return single;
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
    slot = {ver, std::move(breaks)};
    return slot.second;
}

std::pair<long, long> DataStore::groupRange(int level, long row) const
{
    const long n = RowCount();
    if (d->groupBy.empty() || level < 1 || n == 0)
        return {1, n};
    if (level > int(d->groupBy.size()))
        level = int(d->groupBy.size());
    const auto& breaks = d->groupBreaks(level);
    auto it = std::upper_bound(breaks.begin(), breaks.end(), row);
    long first = it == breaks.begin() ? 1 : *(it - 1);
    long last = it == breaks.end() ? n : *it - 1;
    return {first, last};
}

} // namespace rt::dw
