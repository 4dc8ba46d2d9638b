// Filter, find, groups and evaluate.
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
    // Only the condition is stored here; rows move when applyFilter runs. A blank text drops the
    // condition, so the next Filter() brings the hidden rows back.
    const QString t = expression.trimmed();
    if (t.isEmpty()) {
        d->filterText.clear();
        d->filterExpr = Expression();
        return 1;
    }
    CompileOptions opt;
    Expression e = Expression::compile(t, *this, opt);
    // Nothing has been assigned yet, so a text that does not compile leaves the previous filter in
    // force.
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
    // Without a condition the hidden rows are appended, not put back where they once stood: rows 1
    // and 4 shown, 2 and 3 hidden, gives the order 1, 4, 2, 3.
    if (!filterExpr.isValid()) {
        if (filt.empty())
            return 1;
        prim.insert(prim.end(), filt.begin(), filt.end());
        filt.clear();
        clampCurrent();
        changed(DataChange::Reset);
        return 1;
    }
    // The condition sees shown and hidden rows as one numbered list: with three shown and two
    // hidden, the first hidden row is row 4. Only pointers are moved between the lists, never the
    // row blocks.
    std::vector<RowData*> all;
    all.reserve(prim.size() + filt.size());
    all.insert(all.end(), prim.begin(), prim.end());
    all.insert(all.end(), filt.begin(), filt.end());
    RowsContext ctx(*self, all);
    std::vector<RowData*> pass, fail;
    pass.reserve(all.size());
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The rows lie apart in memory: fetch a few rows ahead while this
        // one is compared.
        if (i + 8 < n) {
            const char* ahead = reinterpret_cast<const char*>(all[i + 8]);
            for (std::uint32_t off = 0; off < all[i + 8]->size && off < 512; off += 64)
                __builtin_prefetch(ahead + off);
        }
        if (filterExpr.evaluateBool(ctx, long(i + 1)))
            pass.push_back(all[i]);
        else
            fail.push_back(all[i]);
    }
    // The buffers are replaced only after every row has been tested, so they stay unchanged while
    // the expression is being evaluated.
    prim.swap(pass);
    filt.swap(fail);
    // All views share these buffers but each has its own current row, so each must be brought back
    // into range.
    for (DataStore* v : data->views)
        v->d->clampCurrent();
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
    // The order of the bounds sets the direction. With three rows, Find(5, 1) is cut to start at 3
    // and tests 3, 2, 1. A range wholly past the end, such as 10 to 12, tests nothing and gives 0.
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
    // Clearing the cache ends the life of any reference groupBreaks has handed out; the lists are
    // built again on the next request.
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
    // A cached list holds for one data version. A computed list has at least the entry 1, so an
    // empty one means the slot was never filled.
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
    // Only neighbouring rows are compared, so a value that returns later opens a new group: A A B
    // B A gives breaks 1, 3, 5. Rows must already be sorted by the group values to form one group
    // per value.
    for (long r = 2; r <= n; ++r) {
        for (const Part& p : parts) {
            bool same;
            if (p.col >= 0)
                same = l.compare(prim[std::size_t(r - 2)], prim[std::size_t(r - 1)], p.col) == 0;
            else
                same = p.expr.evaluate(*self, r - 1) == p.expr.evaluate(*self, r);
            if (!same) {
                // One difference is enough. Leaving the inner loop enters the row once and keeps
                // the list strictly rising, which the binary search in groupRange relies on.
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
    // The first break after the row bounds its group. With breaks 1, 3, 5 and six rows, row 4
    // finds 5 and gives 3 to 4; row 6 finds none and gives 5 to 6.
    auto it = std::upper_bound(breaks.begin(), breaks.end(), row);
    long first = it == breaks.begin() ? 1 : *(it - 1);
    long last = it == breaks.end() ? n : *it - 1;
    return {first, last};
}

} // namespace rt::dw
