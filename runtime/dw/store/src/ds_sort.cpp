// Sort: criteria and the sort of the primary buffer.
#include "store_impl.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace rt::dw {

using namespace detail;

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

inline std::uint64_t orderedDouble(double d)
{
    if (d == 0)
        d = 0; // -0 and +0 are equal
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return (u & (std::uint64_t(1) << 63)) ? ~u : (u | (std::uint64_t(1) << 63));
}

constexpr std::uint64_t kSignBit = std::uint64_t(1) << 63;
constexpr std::int64_t kPow10[19] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                                     100000000LL, 1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL,
                                     10000000000000LL, 100000000000000LL, 1000000000000000LL,
                                     10000000000000000LL, 100000000000000000LL, 1000000000000000000LL};

// How the cells of one stored column become order-preserving 64-bit codes.
// A text's code is the first seven bytes after the part every value of the
// column shares, then the number of bytes left (8 for "more than seven"):
// two codes that differ order their texts, and equal codes with a count
// below 8 mean equal texts. Numbers, dates and times are coded exactly;
// money exactly as its mantissa at the column's largest scale when that
// fits, else by its nearest double (equal codes then compare the decimals).
struct ColumnCoder {
    const RowLayout* l = nullptr;
    int col = -1;
    Kind kind = Kind::Text;
    std::size_t common = 0; // texts: bytes every value shares
    bool decExact = false;  // money: every cell inline and fits at `scale`
    int scale = 0;          // money: the largest scale of the column

    void prepare(const RowLayout& layout, int c, const std::vector<RowData*>& rows)
    {
        l = &layout;
        col = c;
        kind = layout.kinds[std::size_t(c)];
        if (kind == Kind::Text || kind == Kind::Blob) {
            std::string_view first;
            bool have = false;
            for (const RowData* r : rows) {
                if (layout.isNull(r, c))
                    continue;
                const std::string_view t = layout.text(r, c);
                if (!have) {
                    first = t;
                    common = t.size();
                    have = true;
                    continue;
                }
                const std::size_t m = std::min(common, t.size());
                std::size_t j = 0;
                while (j < m && first[j] == t[j])
                    ++j;
                common = j;
                if (common == 0)
                    break;
            }
        } else if (kind == Kind::Dec) {
            // Exact when every cell is inline and its mantissa, brought to
            // the largest scale of the column, still fits 63 bits.
            decExact = true;
            scale = 0;
            for (const RowData* r : rows) {
                RawCell raw;
                if (layout.isNull(r, c))
                    continue;
                if (!layout.raw(r, c, raw) || raw.scale > 18) {
                    decExact = false;
                    break;
                }
                scale = std::max(scale, raw.scale);
            }
            for (std::size_t i = 0; decExact && i < rows.size(); ++i) {
                RawCell raw;
                if (layout.isNull(rows[i], c))
                    continue;
                layout.raw(rows[i], c, raw);
                const __int128 m = __int128(raw.i) * kPow10[scale - raw.scale];
                decExact = m < (__int128(1) << 62) && m > -(__int128(1) << 62);
            }
        }
    }

    // The code of a non-null cell and whether it decides equality.
    std::uint64_t code(const RowData* r, bool& exact) const
    {
        switch (kind) {
        case Kind::Text:
        case Kind::Blob: {
            const std::string_view t = l->text(r, col);
            const std::size_t left = t.size() - std::min(common, t.size());
            const unsigned char* p = reinterpret_cast<const unsigned char*>(t.data()) + (t.size() - left);
            std::uint64_t v = 0;
            for (std::size_t i = 0; i < 7; ++i)
                v = (v << 8) | (i < left ? p[i] : 0u);
            exact = left <= 7;
            return (v << 8) | (left <= 7 ? left : 8u);
        }
        case Kind::Real:
            exact = true;
            return orderedDouble(l->f64(r, col));
        case Kind::Dec:
            if (decExact) {
                RawCell raw;
                l->raw(r, col, raw);
                exact = true;
                return std::uint64_t(raw.i * kPow10[scale - raw.scale]) ^ kSignBit;
            }
            exact = false;
            return orderedDouble(l->dec(r, col).toDouble());
        default:
            exact = true;
            return std::uint64_t(l->i64(r, col)) ^ kSignBit;
        }
    }
};

// The sort of up to K stored-column keys: every row's codes extracted once
// into one contiguous entry, sorted with the original position as the last
// key (which keeps the order of equal rows, as a stable sort would).
template <std::size_t K>
struct Entry {
    std::array<std::uint64_t, K> code; // descending keys inverted
    std::uint32_t row;
    std::uint8_t tag[K];               // 0 null, 1 value (inverted when descending)
    std::uint8_t inexact;              // bit k: equal codes need the cells
};

template <std::size_t K>
std::vector<std::uint32_t> sortPacked(const std::vector<RowData*>& prim, const std::vector<ColumnCoder>& coders,
                                      const std::vector<bool>& asc)
{
    const std::size_t n = prim.size();
    std::vector<Entry<K>> e(n);
    for (std::size_t i = 0; i < n; ++i) {
        Entry<K>& x = e[i];
        x.row = std::uint32_t(i);
        x.inexact = 0;
        const RowData* r = prim[i];
        for (std::size_t k = 0; k < K; ++k) {
            const ColumnCoder& cd = coders[k];
            std::uint64_t v = 0;
            std::uint8_t tag = 0;
            if (!cd.l->isNull(r, cd.col)) {
                bool exact = true;
                v = cd.code(r, exact);
                tag = 1;
                if (!exact)
                    x.inexact |= std::uint8_t(1u << k);
            }
            if (!asc[k]) {
                v = ~v;
                tag = std::uint8_t(1 - tag);
            }
            x.code[k] = v;
            x.tag[k] = tag;
        }
    }
    auto less = [&](const Entry<K>& a, const Entry<K>& b) {
        for (std::size_t k = 0; k < K; ++k) {
            if (a.tag[k] != b.tag[k])
                return a.tag[k] < b.tag[k];
            if (a.code[k] != b.code[k])
                return a.code[k] < b.code[k];
            if ((a.inexact & b.inexact) & (1u << k)) {
                const ColumnCoder& cd = coders[k];
                const int c = cd.l->compare(prim[a.row], prim[b.row], cd.col);
                if (c != 0)
                    return asc[k] ? c < 0 : c > 0;
            }
        }
        return a.row < b.row;
    };
    std::sort(e.begin(), e.end(), less);
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = e[i].row;
    return order;
}

// Any other criteria: expression keys evaluated once per row, then a stable
// sort on the values.
std::vector<std::uint32_t> sortGeneral(const DataStore& self, const std::vector<RowData*>& prim,
                                       const RowLayout& l, const std::vector<SortKey>& sortKeys,
                                       const std::vector<int>& cols, bool& ok)
{
    const std::size_t n = prim.size();
    std::vector<std::vector<Value>> vals(sortKeys.size());
    for (std::size_t ki = 0; ki < sortKeys.size(); ++ki) {
        if (cols[ki] >= 0)
            continue;
        if (!sortKeys[ki].expr.isValid()) {
            ok = false;
            return {};
        }
        vals[ki].reserve(n);
        RowsContext ctx(self, prim);
        for (std::size_t i = 0; i < n; ++i)
            vals[ki].push_back(sortKeys[ki].expr.evaluate(ctx, long(i + 1)));
    }
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = std::uint32_t(i);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t ki = 0; ki < sortKeys.size(); ++ki) {
            const int c = cols[ki] >= 0 ? l.compare(prim[a], prim[b], cols[ki]) : vals[ki][a].compare(vals[ki][b]);
            if (c != 0)
                return sortKeys[ki].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    ok = true;
    return order;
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
    std::vector<int> cols(sortKeys.size());
    bool allColumns = true;
    for (std::size_t ki = 0; ki < sortKeys.size(); ++ki) {
        cols[ki] = plainColumnKey(*this, sortKeys[ki]);
        allColumns = allColumns && cols[ki] >= 0;
    }
    std::vector<std::uint32_t> order;
    if (allColumns && sortKeys.size() <= 4) {
        std::vector<ColumnCoder> coders(sortKeys.size());
        std::vector<bool> asc(sortKeys.size());
        for (std::size_t ki = 0; ki < sortKeys.size(); ++ki) {
            coders[ki].prepare(l, cols[ki], prim);
            asc[ki] = sortKeys[ki].ascending;
        }
        switch (sortKeys.size()) {
        case 1: order = sortPacked<1>(prim, coders, asc); break;
        case 2: order = sortPacked<2>(prim, coders, asc); break;
        case 3: order = sortPacked<3>(prim, coders, asc); break;
        default: order = sortPacked<4>(prim, coders, asc); break;
        }
    } else {
        bool ok = false;
        order = sortGeneral(*self, prim, l, sortKeys, cols, ok);
        if (!ok)
            return -1;
    }
    std::vector<RowData*> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = prim[order[i]];
    prim.swap(sorted);
    changed(DataChange::Reset);
    return 1;
}

} // namespace rt::dw
