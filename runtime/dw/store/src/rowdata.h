#pragma once
// Compact row storage of a data store.
//
// A row is one contiguous block: a 16-byte header, two bit sets (item
// modified, item null), the fixed-size cells (8 bytes for whole numbers,
// numbers, decimals and datetimes, 4 for dates and times, 1 for booleans),
// then one end offset per text or blob column and the variable area: the
// texts (UTF-8, as the database hands them over) and blobs one after the
// other in column order, then the rare decimals that do not fit their cell.
// A text starts where the one before it ends, so a cell needs only its end:
// two bytes in a block of up to 64 KiB, four in a larger one (RowWide).
// There is no per-cell allocation: retrieving a row is one allocation (from
// an arena during retrieve) and a few memcpy. Values are decoded into
// rt::Value only when someone asks for them.
//
// Original values: a row keeps the block it had when it was read (or last
// saved) behind `original`, from its first change on; unchanged rows carry
// no copy.
#include "runtime/dw/expr.h"
#include "runtime/value.h"

#include <QByteArray>
#include <QStringEncoder>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace rt::dw::detail {

enum class Kind : std::uint8_t { Text, Long, Real, Dec, Date, Time, DateTime, Bool, Blob };

Kind kindOf(Type t);
Type typeOf(Kind k);

enum RowFlag : std::uint8_t {
    RowSelected = 1,
    RowHeap = 2,       // allocated with malloc: freed when replaced or dropped
    RowWide = 4,       // text ends of four bytes (a block beyond 64 KiB)
};

struct RowData {
    RowData* original;  // the row as read, once it has changed; else null
    std::uint32_t size; // bytes of this block
    std::uint8_t status; // ItemStatus of the row
    std::uint8_t flags;
    std::uint16_t marks; // bits that outlive its blocks (kept when a change copies the row); none in use
};
static_assert(sizeof(RowData) == 16);

struct RowLayout {
    std::vector<Kind> kinds;
    int ncols = 0;
    std::uint32_t bitBytes = 0;   // bytes of one bit set
    std::vector<std::uint32_t> off; // per column: its cell's offset (fixed kinds)
    std::vector<std::uint8_t> width; // per column: its cell's bytes (0: text or blob)
    std::vector<std::int32_t> textIx; // per column: its place among the texts and blobs, or -1
    int ntexts = 0;
    std::uint32_t endsOff = 0;    // where the text ends start
    std::uint32_t fixedSize = 0;  // header + bits + cells + two-byte ends
    std::uint32_t fixedWide = 0;  // the same with four-byte ends

    static constexpr std::uint32_t kNarrowMax = 0xFFFF; // largest block with two-byte ends

    void build(const std::vector<Type>& types);
    bool sameAs(const RowLayout& o) const { return kinds == o.kinds; }

    std::uint8_t* modBits(RowData* r) const { return reinterpret_cast<std::uint8_t*>(r) + sizeof(RowData); }
    const std::uint8_t* modBits(const RowData* r) const { return reinterpret_cast<const std::uint8_t*>(r) + sizeof(RowData); }
    std::uint8_t* nullBits(RowData* r) const { return modBits(r) + bitBytes; }
    const std::uint8_t* nullBits(const RowData* r) const { return modBits(r) + bitBytes; }
    // Where the variable area of r starts.
    std::uint32_t varStart(const RowData* r) const { return (r->flags & RowWide) ? fixedWide : fixedSize; }

    bool isNull(const RowData* r, int c) const { return nullBits(r)[c >> 3] & (1u << (c & 7)); }
    bool isModified(const RowData* r, int c) const { return modBits(r)[c >> 3] & (1u << (c & 7)); }
    void setModified(RowData* r, int c, bool on) const
    {
        auto& b = modBits(r)[c >> 3];
        b = on ? (b | (1u << (c & 7))) : (b & ~(1u << (c & 7)));
    }
    bool anyModified(const RowData* r) const;
    void clearModified(RowData* r) const { std::memset(modBits(r), 0, bitBytes); }
    void setAllModified(RowData* r) const;

    // The fixed cell of c (not a text or blob), widened: dates and times
    // signed, booleans 0 or 1.
    std::uint64_t slot(const RowData* r, int c) const
    {
        const char* p = reinterpret_cast<const char*>(r) + off[std::size_t(c)];
        switch (width[std::size_t(c)]) {
        case 8: {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
        case 4: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return std::uint64_t(std::int64_t(v));
        }
        case 1: return std::uint8_t(*p);
        default: return 0;
        }
    }
    // The cell of an eight-byte column (whole numbers, numbers, decimals, datetimes).
    std::uint64_t slot8(const RowData* r, int c) const
    {
        std::uint64_t v;
        std::memcpy(&v, reinterpret_cast<const char*>(r) + off[std::size_t(c)], 8);
        return v;
    }
    void setSlot(RowData* r, int c, std::uint64_t v) const { writeSlot(reinterpret_cast<char*>(r), c, v); }
    void writeSlot(char* base, int c, std::uint64_t v) const
    {
        char* p = base + off[std::size_t(c)];
        switch (width[std::size_t(c)]) {
        case 8: std::memcpy(p, &v, 8); break;
        case 4: {
            const std::int32_t w = std::int32_t(std::int64_t(v));
            std::memcpy(p, &w, 4);
            break;
        }
        case 1: *p = char(v != 0); break;
        default: break;
        }
    }
    // The byte range [start, end) of text or blob column c.
    void textRange(const RowData* r, int c, std::uint32_t& start, std::uint32_t& end) const
    {
        const int t = textIx[std::size_t(c)];
        const char* e = reinterpret_cast<const char*>(r) + endsOff;
        if (r->flags & RowWide) {
            std::memcpy(&end, e + 4 * t, 4);
            if (t)
                std::memcpy(&start, e + 4 * (t - 1), 4);
            else
                start = fixedWide;
        } else {
            std::uint16_t a, b = 0;
            std::memcpy(&a, e + 2 * t, 2);
            if (t)
                std::memcpy(&b, e + 2 * (t - 1), 2);
            end = a;
            start = t ? b : fixedSize;
        }
    }

    // Raw views used by sorts, finds and the writers.
    std::string_view text(const RowData* r, int c) const;  // Text and Blob
    std::int64_t i64(const RowData* r, int c) const { return std::int64_t(slot(r, c)); }
    double f64(const RowData* r, int c) const { const std::uint64_t s = slot8(r, c); double d; std::memcpy(&d, &s, 8); return d; }
    Decimal dec(const RowData* r, int c) const;
    // The cell for comparisons in place; false for the kinds (and spilled
    // decimals) that are compared on their values.
    bool raw(const RowData* r, int c, RawCell& out) const;

    Value get(const RowData* r, int c) const;
    // Three-way comparison of one column of two rows: null first, then by
    // value (text by code point, which is UTF-8 byte order).
    int compare(const RowData* a, const RowData* b, int c) const;
    bool equal(const RowData* a, int ca, const RowData* b, int cb) const;

    // Checks a block from outside (a saved state): its size, its text ends
    // and its spilled decimals all inside it.
    bool valid(const RowData* r) const;
};

// Encodes v for a column of kind k. False when the value's type does not fit
// the column (a null of any type fits).
struct Encoded {
    bool null = true;
    std::uint64_t slot = 0;
    QByteArray bytes;        // Text (UTF-8), Blob, spilled decimal
    bool spill = false;      // the bytes are a decimal spill
};
bool encodeValue(const Value& v, Kind k, Encoded& out);

// Storage owner: an arena for rows that come in bulk (retrieve) and plain
// heap blocks for everything created or changed later.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena();
    void* alloc(std::size_t n);
    void release();
    std::size_t bytesReserved() const { return m_reserved; }

    // A row built in place at the end of the arena: beginRow makes room for
    // n bytes; growRow makes room for `total` bytes of which the first
    // `have` are written (moving them to a new chunk when the current one is
    // full) and answers where the row now starts; commitRow keeps n bytes.
    // Nothing else may allocate from the arena between begin and commit.
    char* beginRow(std::size_t n);
    char* growRow(std::size_t have, std::size_t total);
    void commitRow(std::size_t n);
    std::size_t left() const { return m_left; }

private:
    void newChunk(std::size_t atLeast);

    std::vector<char*> m_chunks;
    char* m_cur = nullptr;
    std::size_t m_left = 0;
    std::size_t m_reserved = 0;
};

// Builds one row cell by cell, straight into its block: in place at the end
// of `arena` when one is given (finishing it copies nothing), otherwise in a
// scratch block that finish() copies to the heap. Texts set in column order
// go straight to their place; any other order (or a cell set twice) is put
// in order by finish().
class RowBuilder {
public:
    explicit RowBuilder(const RowLayout& l, RowArena* arena = nullptr);
    void reset();
    void setNull(int c)
    {
        nullBits()[c >> 3] |= std::uint8_t(1u << (c & 7));
        const int t = m_l.textIx[std::size_t(c)];
        if (t >= 0) {
            // Bytes already written for it are left behind: finish() drops them.
            if (m_text[std::size_t(t)].len)
                m_inOrder = false;
            m_text[std::size_t(t)] = {0, 0};
        } else
            m_l.writeSlot(m_base, c, 0);
    }
    void clearNull(int c) { nullBits()[c >> 3] &= std::uint8_t(~(1u << (c & 7))); }
    // The setters clear the cell's null bit (after reset() every cell is non-null).
    void setSlot(int c, std::uint64_t v) { clearNull(c); m_l.writeSlot(m_base, c, v); }
    // Whole numbers and numbers: eight-byte cells.
    void setLong(int c, std::int64_t v) { set8(c, &v); }
    void setReal(int c, double v) { set8(c, &v); }
    void setBytes(int c, const char* p, std::size_t n)  // Text (UTF-8) / Blob
    {
        clearNull(c);
        char* at = m_len + n <= m_cap ? m_base + m_len : room(n);
        if (n)
            std::memcpy(at, p, n);
        placed(c, n);
    }
    void setText(int c, QStringView text);              // encodes straight into the row
    void setDecimal(int c, const Decimal& d);
    // A decimal given as mantissa and scale (0..18) whose mantissa fits the
    // cell itself (|m| <= kInlineDecimal): what setDecimal stores for it.
    static constexpr std::int64_t kInlineDecimal = (std::int64_t(1) << 58) - 1;
    void setDecimalInline(int c, std::int64_t m, int scale)
    {
        const std::uint64_t s = (std::uint64_t(m) << 5) | std::uint64_t(scale);
        set8(c, &s);
    }
    void setSpill(int c, const char* bytes);            // a decimal's 18 packed bytes
    bool setValue(int c, const Value& v);               // false on a type mismatch
    RowData* finish(std::uint8_t status);

private:
    struct Piece {
        std::uint32_t off, len;
    };
    std::uint8_t* nullBits() { return reinterpret_cast<std::uint8_t*>(m_base) + sizeof(RowData) + m_l.bitBytes; }
    void set8(int c, const void* v)
    {
        clearNull(c);
        std::memcpy(m_base + m_l.off[std::size_t(c)], v, 8);
    }
    // Where a text or blob's bytes go: straight after the texts before it
    // keeps the row in order (finish() reorders it otherwise).
    void placed(int c, std::size_t n)
    {
        const int t = m_l.textIx[std::size_t(c)];
        m_inOrder = m_inOrder && t > m_lastText && m_len == m_textEnd;
        m_lastText = t;
        m_text[std::size_t(t)] = {std::uint32_t(m_len), std::uint32_t(n)};
        m_len += n;
        m_textEnd = m_len;
    }
    // Room for n more bytes after what is written; answers where they go.
    char* room(std::size_t n);
    // Puts the texts in column order and the spilled decimals after them.
    void repack();

    const RowLayout& m_l;
    RowArena* m_arena;
    char* m_base = nullptr;   // the block being built
    std::size_t m_len = 0;    // bytes written (the fixed part first)
    std::size_t m_cap = 0;    // bytes the block may take where it is
    std::vector<Piece> m_text; // per text column: where its bytes are
    bool m_inOrder = true;    // texts one after the other in column order so far
    int m_lastText = -1;      // the text set last
    std::size_t m_textEnd = 0; // where that text ends
    std::vector<std::uint64_t> m_scratch; // without an arena (8-byte aligned)
    QStringEncoder m_utf8{QStringEncoder::Utf8};
};

// Block operations.
RowData* cloneRow(const RowLayout& l, const RowData* r);         // heap copy, same original pointer
RowData* newEmptyRow(const RowLayout& l, std::uint8_t status);   // all null, heap
// Stores an encoded value in column c; returns the block to use from now on
// (the same one for fixed-size values, a new heap block for variable ones;
// the old block is freed when it was a heap block).
RowData* storeEncoded(const RowLayout& l, RowData* r, int c, const Encoded& e);
void freeBlock(RowData* r);             // this block only (if on the heap)
void freeRow(RowData* r);               // the block and its original
std::size_t rowBytes(const RowData* r); // memory held by a row incl. its original

// Date encodings used by the slots.
inline std::int64_t msOfDay(const QTime& t) { return t.msecsSinceStartOfDay(); }
std::int64_t encodeDateTime(const QDateTime& dt);
QDateTime decodeDateTime(std::int64_t v);

} // namespace rt::dw::detail
