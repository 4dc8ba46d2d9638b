// The floor reader: one pass over the statement, one block per row.
#include "bench_floor.h"

#include "bench_data.h"

#include <sqlite3.h>

#include <cmath>

namespace kivu::bench {

namespace {

// Reads n ASCII digits with no check of its own, so the caller makes sure that p holds at least n
// bytes.
inline int digits(const unsigned char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

} // namespace

// Rows already finished stay where they are: a full chunk is kept in m_chunks and only the row
// being built is copied to the new one. With 168 bytes built and 40 more wanted, those 168 move to
// the front and the 40 follow. A pointer into the unfinished row may therefore be stale after this
// call, while offsets from m_start still hold.
char* FloorRows::grow(std::size_t n)
{
    if (m_used + n > m_cap) {
        const std::size_t partial = m_used - m_start;
        // At least 1 MiB, or twice the row's present need when a single row is larger than that.
        const std::size_t cap = std::max<std::size_t>(std::size_t(1) << 20, 2 * (partial + n));
        std::unique_ptr<char[]> c(new char[cap]);
        if (partial)
            std::memcpy(c.get(), m_chunk + m_start, partial);
        m_chunk = c.get();
        m_chunks.push_back(std::move(c));
        m_cap = cap;
        m_start = 0;
        m_used = partial;
    }
    char* p = m_chunk + m_used;
    m_used += n;
    return p;
}

// Starts afresh each time, so row pointers from an earlier read are dead afterwards.
bool FloorRows::read(sqlite3* db, const char* sql)
{
    m_rows.clear();
    m_chunks.clear();
    m_chunk = nullptr;
    m_cap = m_used = m_start = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    // 8 + 8 * 20 = 168 bytes come before the first text byte.
    constexpr std::size_t fixed = kHeader + 8 * kColumns;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::uint64_t cellv[kColumns] = {};
        std::uint32_t nulls = 0;
        // The texts go straight behind the fixed part of the new block.
        m_start = m_used;
        grow(fixed);
        for (int c = 0; c < kColumns; ++c) {
            sqlite3_value* v = sqlite3_column_value(st, c);
            const int type = sqlite3_value_type(v);
            if (type == SQLITE_NULL) {
                nulls |= 1u << c;
                continue;
            }
            switch (c) {
            case cId: case cQty: case cMileage:
                cellv[c] = std::uint64_t(sqlite3_value_int64(v));
                break;
            case cAmount: case cPrice: case cFee: {
                // Rounding matters because 0.29 * 100 is slightly below 29 in binary and would
                // truncate to 28 cents.
                const std::int64_t cents = type == SQLITE_INTEGER ? sqlite3_value_int64(v) * 100
                                                                  : std::llround(sqlite3_value_double(v) * 100.0);
                cellv[c] = std::uint64_t(cents);
                break;
            }
            case cWeight: case cDistance: {
                const double d = sqlite3_value_double(v);
                std::memcpy(&cellv[c], &d, 8);
                break;
            }
            case cYwDate: case cDueDate: case cCheckDate: {
                const unsigned char* p = sqlite3_value_text(v);
                // Asked after the text call, so that the length is that of the UTF-8 form.
                const int n = sqlite3_value_bytes(v);
                // Too short for yyyy-mm-dd: kept as null, with the slot left at 0.
                if (n < 10) {
                    nulls |= 1u << c;
                    break;
                }
                std::int64_t d = daysFromCivil(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
                if (c == cYwDate) {
                    d *= 86400;
                    // A shorter value counts as midnight; "1970-01-02 01:00:00" gives 86400 + 3600
                    // = 90000.
                    if (n >= 19)
                        d += digits(p + 11, 2) * 3600 + digits(p + 14, 2) * 60 + digits(p + 17, 2);
                }
                cellv[c] = std::uint64_t(d);
                break;
            }
            default: {
                const unsigned char* p = sqlite3_value_text(v);
                const std::size_t n = std::size_t(sqlite3_value_bytes(v));
                // Taken before grow() and relative to the row, so it stays right if the row moves
                // to another chunk.
                const std::size_t at = m_used - m_start;
                std::memcpy(grow(n), p, n);
                cellv[c] = (std::uint64_t(at) << 32) | std::uint64_t(n);
                break;
            }
            }
        }
        // Only now is the row's address final, since any text above may have moved it. Rows begin
        // at arbitrary byte offsets, hence memcpy instead of typed stores.
        char* block = m_chunk + m_start;
        std::memcpy(block, &nulls, 4);
        const std::uint32_t size = std::uint32_t(m_used - m_start);
        std::memcpy(block + 4, &size, 4);
        std::memcpy(block + kHeader, cellv, sizeof cellv);
        m_rows.push_back(block);
    }
    sqlite3_finalize(st);
    // On a failed step the rows read so far remain, but the answer is false.
    return rc == SQLITE_DONE;
}

} // namespace kivu::bench
