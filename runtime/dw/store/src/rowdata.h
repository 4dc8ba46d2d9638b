#pragma once
// Compact row storage of a data store.
//
// A row is one contiguous block: a 16-byte header, two bit sets (item
// modified, item null), one 8-byte slot per column and a variable area for
// text (UTF-8, as the database hands it over), blobs and the rare decimal
// that does not fit its slot. There is no per-cell allocation: retrieving a
// row is one allocation (from an arena during retrieve) and a few memcpy.
// Values are decoded into rt::Value only when someone asks for them.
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
};

struct RowData {
    RowData* original;  // the row as read, once it has changed; else null
    std::uint32_t size; // bytes of this block
    std::uint8_t status; // ItemStatus of the row
    std::uint8_t flags;
    std::uint16_t spare;
};
static_assert(sizeof(RowData) == 16);

struct RowLayout {
    std::vector<Kind> kinds;
    int ncols = 0;
    std::uint32_t bitBytes = 0;  // bytes of one bit set
    std::uint32_t cellOff = 0;   // offset of the first slot
    std::uint32_t fixedSize = 0; // header + bits + slots

    void build(const std::vector<Type>& types);
    bool sameAs(const RowLayout& o) const { return kinds == o.kinds; }

    std::uint8_t* modBits(RowData* r) const { return reinterpret_cast<std::uint8_t*>(r) + sizeof(RowData); }
    const std::uint8_t* modBits(const RowData* r) const { return reinterpret_cast<const std::uint8_t*>(r) + sizeof(RowData); }
    std::uint8_t* nullBits(RowData* r) const { return modBits(r) + bitBytes; }
    const std::uint8_t* nullBits(const RowData* r) const { return modBits(r) + bitBytes; }
    std::uint64_t* cells(RowData* r) const { return reinterpret_cast<std::uint64_t*>(reinterpret_cast<char*>(r) + cellOff); }
    const std::uint64_t* cells(const RowData* r) const { return reinterpret_cast<const std::uint64_t*>(reinterpret_cast<const char*>(r) + cellOff); }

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

    // Raw views used by sorts, finds and the writers.
    std::string_view text(const RowData* r, int c) const;  // Text and Blob
    std::int64_t i64(const RowData* r, int c) const { return std::int64_t(cells(r)[c]); }
    double f64(const RowData* r, int c) const { double d; std::memcpy(&d, &cells(r)[c], 8); return d; }
    Decimal dec(const RowData* r, int c) const;
    // The cell for comparisons in place; false for the kinds (and spilled
    // decimals) that are compared on their values.
    bool raw(const RowData* r, int c, RawCell& out) const;

    Value get(const RowData* r, int c) const;
    // Three-way comparison of one column of two rows: null first, then by
    // value (text by code point, which is UTF-8 byte order).
    int compare(const RowData* a, const RowData* b, int c) const;
    bool equal(const RowData* a, int ca, const RowData* b, int cb) const;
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
// scratch block that finish() copies to the heap.
class RowBuilder {
public:
    explicit RowBuilder(const RowLayout& l, RowArena* arena = nullptr);
    void reset();
    void setNull(int c)
    {
        nullBits()[c >> 3] |= std::uint8_t(1u << (c & 7));
        cell(c) = 0;
    }
    void clearNull(int c) { nullBits()[c >> 3] &= std::uint8_t(~(1u << (c & 7))); }
    // The setters clear the cell's null bit (after reset() every cell is non-null).
    void setSlot(int c, std::uint64_t v) { clearNull(c); cell(c) = v; }
    void setLong(int c, std::int64_t v) { clearNull(c); cell(c) = std::uint64_t(v); }
    void setReal(int c, double v) { clearNull(c); std::memcpy(&cell(c), &v, 8); }
    void setBytes(int c, const char* p, std::size_t n); // Text (UTF-8) / Blob
    void setText(int c, QStringView text);              // encodes straight into the row
    void setDecimal(int c, const Decimal& d);
    bool setValue(int c, const Value& v);               // false on a type mismatch
    RowData* finish(std::uint8_t status);

private:
    std::uint8_t* nullBits() { return reinterpret_cast<std::uint8_t*>(m_base) + sizeof(RowData) + m_l.bitBytes; }
    std::uint64_t& cell(int c) { return reinterpret_cast<std::uint64_t*>(m_base + m_l.cellOff)[c]; }
    // Room for n more bytes after what is written; answers where they go.
    char* room(std::size_t n);

    const RowLayout& m_l;
    RowArena* m_arena;
    char* m_base = nullptr;   // the block being built
    std::size_t m_len = 0;    // bytes written (the fixed part first)
    std::size_t m_cap = 0;    // bytes the block may take where it is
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
