#pragma once
// The floor of each store benchmark: the tightest straightforward code for
// the same result. Every cell is read once from sqlite3_step into one block
// per row (fixed 8-byte slots, a null mask, the row's text bytes after
// them), all blocks in one growing arena, with no allocation per cell;
// filters and sorts are written by hand over those blocks.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kivu::bench {

class FloorRows {
public:
    // Block layout: uint32 null mask, uint32 size, 20 slots, text bytes.
    // Text slots hold (offset in the block << 32 | length); money is in
    // cents, dates in days since 1970-01-01, datetimes in seconds.
    static constexpr std::size_t kHeader = 8;

    bool read(sqlite3* db, const char* sql); // false on a database error
    std::size_t size() const { return m_rows.size(); }
    const char* row(std::size_t i) const { return m_rows[i]; }
    // A changed fixed-size cell of row i (its null mark cleared).
    void setSlot(std::size_t i, int c, std::int64_t v)
    {
        char* r = m_rows[i];
        std::uint32_t m;
        std::memcpy(&m, r, 4);
        m &= ~(1u << c);
        std::memcpy(r, &m, 4);
        std::memcpy(r + kHeader + 8 * std::size_t(c), &v, 8);
    }

    static bool isNull(const char* r, int c)
    {
        std::uint32_t m;
        std::memcpy(&m, r, 4);
        return m & (1u << c);
    }
    static std::int64_t slot(const char* r, int c)
    {
        std::int64_t v;
        std::memcpy(&v, r + kHeader + 8 * std::size_t(c), 8);
        return v;
    }
    static double real(const char* r, int c)
    {
        double v;
        std::memcpy(&v, r + kHeader + 8 * std::size_t(c), 8);
        return v;
    }
    static std::string_view text(const char* r, int c)
    {
        const std::uint64_t s = std::uint64_t(slot(r, c));
        return {r + std::uint32_t(s >> 32), std::size_t(std::uint32_t(s))};
    }

private:
    // Room for n more bytes of the row being built (which starts at m_start
    // of the current chunk); a row that does not fit moves to a new chunk.
    char* grow(std::size_t n);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_chunk = nullptr;
    std::size_t m_cap = 0, m_used = 0, m_start = 0;
    std::vector<char*> m_rows;
};

} // namespace kivu::bench
