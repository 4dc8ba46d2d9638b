/*
 * Packs typed values into contiguous row blocks and reads them back by offset. RowLayout::build
 * must run first: it fixes the cell offsets that the readers, the builder and the block operations
 * share. A value goes through encodeValue or a typed setter into RowBuilder, which is used as
 * reset(), setters, finish(), and finish() writes the text ends and the header. Offsets inside a
 * block count from its own start, so a block can be moved or copied as plain bytes. Blocks live in
 * a RowArena and go with it, or on the heap with RowHeap set, which is what freeBlock looks at
 * before freeing.
 */
#include "rowdata.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace rt::dw::detail {

namespace {

// An inline decimal keeps its scale in these five bits and its mantissa above them. Scales run
// from 0 to 18, so 31 cannot be mistaken for one.
constexpr std::uint64_t kDecSpill = 31;     // low five bits of a spilled decimal slot
constexpr __int128 kDecInlineMax = RowBuilder::kInlineDecimal;

// 16 bytes of mantissa, one of scale and one for the overflow mark, as packSpill writes them.
constexpr std::uint32_t kSpillBytes = 18;

inline bool spilled(std::uint64_t slot) { return (slot & 31) == kDecSpill; }
// The upper half holds the offset of the packed bytes from the start of the block; whoever moves
// those bytes has to rewrite the slot.
inline std::uint64_t spillSlot(std::uint32_t off) { return (std::uint64_t(off) << 32) | kDecSpill; }
inline std::uint32_t spillOff(std::uint64_t slot) { return std::uint32_t(slot >> 32); }

// 0 means that the kind has no fixed cell: build() gives such a column an end offset instead.
inline int widthOf(Kind k)
{
    switch (k) {
    case Kind::Text:
    case Kind::Blob: return 0;
    case Kind::Date:
    case Kind::Time: return 4;
    case Kind::Bool: return 1;
    default: return 8;
    }
}

// Blocks from here are released with std::free, in freeBlock or RowArena::release, so the
// allocation has to stay malloc.
void* heapAlloc(std::size_t n)
{
    void* p = std::malloc(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void packSpill(const Decimal& d, char* out)
{
    __int128 m = d.mantissa();
    // Copied bytewise because the target has no particular alignment; an __int128 access through a
    // cast pointer would need 16-byte alignment.
    std::memcpy(out, &m, 16);
    out[16] = char(d.scale());
    out[17] = d.overflowed() ? 1 : 0;
}

Decimal unpackSpill(const char* p)
{
    __int128 m;
    std::memcpy(&m, p, 16);
    // An overflowed decimal comes back as a saturated one: of the stored mantissa only the sign is
    // used, and the scale is ignored.
    if (p[17])
        return Decimal::saturated(m < 0);
    return Decimal::fromParts(m, int(std::uint8_t(p[16])));
}

} // namespace

Kind kindOf(Type t)
{
    switch (t) {
    case Type::Long: return Kind::Long;
    case Type::Double: return Kind::Real;
    case Type::Decimal: return Kind::Dec;
    case Type::Date: return Kind::Date;
    case Type::Time: return Kind::Time;
    case Type::DateTime: return Kind::DateTime;
    case Type::Boolean: return Kind::Bool;
    case Type::Blob: return Kind::Blob;
    // Any shares the text kind with String, so typeOf() answers String for a column that was
    // declared Any.
    case Type::String:
    case Type::Any: break;
    }
    return Kind::Text;
}

Type typeOf(Kind k)
{
    switch (k) {
    case Kind::Text: return Type::String;
    case Kind::Long: return Type::Long;
    case Kind::Real: return Type::Double;
    case Kind::Dec: return Type::Decimal;
    case Kind::Date: return Type::Date;
    case Kind::Time: return Type::Time;
    case Kind::DateTime: return Type::DateTime;
    case Kind::Bool: return Type::Boolean;
    case Kind::Blob: return Type::Blob;
    }
    return Type::String;
}

std::int64_t encodeDateTime(const QDateTime& dt)
{
    // Milliseconds counted from Julian day 0. Later datetimes give larger numbers, which lets
    // compare() order the cells as plain integers.
    return dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
}

QDateTime decodeDateTime(std::int64_t v)
{
    std::int64_t jd = v / 86400000LL, ms = v % 86400000LL;
    // C++ division rounds toward zero, so a negative value needs its remainder moved into the day.
    // For v = -1 the division gives day 0 and -1 ms, which becomes day -1 and 86399999 ms.
    if (ms < 0) {
        ms += 86400000LL;
        --jd;
    }
    return makeDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// ---- layout ---------------------------------------------------------------

void RowLayout::build(const std::vector<Type>& types)
{
    // For the columns Long, Text, Date, Boolean each bit set takes 1 byte, so the cells start at
    // 16 + 2 = 18: Long at 18, Date at 26, Boolean at 30. The single text end lies at 31, which
    // makes fixedSize 33 and fixedWide 35. Cells are not aligned, which is why they are read and
    // written with memcpy.
    kinds.clear();
    for (Type t : types)
        kinds.push_back(kindOf(t));
    ncols = int(kinds.size());
    // One bit per column, rounded up to whole bytes: 8 columns take 1 byte, 9 take 2.
    bitBytes = std::uint32_t((ncols + 7) / 8);
    off.assign(std::size_t(ncols), 0);
    width.assign(std::size_t(ncols), 0);
    textIx.assign(std::size_t(ncols), -1);
    // The widest cells first, then the text ends.
    std::uint32_t at = std::uint32_t(sizeof(RowData)) + 2 * bitBytes;
    for (int w : {8, 4, 1})
        for (int c = 0; c < ncols; ++c)
            if (widthOf(kinds[std::size_t(c)]) == w) {
                off[std::size_t(c)] = at;
                width[std::size_t(c)] = std::uint8_t(w);
                at += std::uint32_t(w);
            }
    ntexts = 0;
    for (int c = 0; c < ncols; ++c)
        if (widthOf(kinds[std::size_t(c)]) == 0)
            textIx[std::size_t(c)] = ntexts++;
    endsOff = at;
    fixedSize = at + 2 * std::uint32_t(ntexts);
    fixedWide = at + 4 * std::uint32_t(ntexts);
}

bool RowLayout::anyModified(const RowData* r) const
{
    const auto* b = modBits(r);
    // Looks at whole bytes, so the spare bits after the last column must stay zero. setAllModified
    // keeps to that by setting bits column by column instead of filling the bytes.
    for (std::uint32_t i = 0; i < bitBytes; ++i)
        if (b[i])
            return true;
    return false;
}

void RowLayout::setAllModified(RowData* r) const
{
    for (int c = 0; c < ncols; ++c)
        setModified(r, c, true);
}

std::string_view RowLayout::text(const RowData* r, int c) const
{
    // Null and empty text both give an empty view; callers that must tell them apart ask isNull().
    // The view points into the block and is valid no longer than the block is.
    if (isNull(r, c))
        return {};
    std::uint32_t start, end;
    textRange(r, c, start, end);
    return {reinterpret_cast<const char*>(r) + start, std::size_t(end - start)};
}

Decimal RowLayout::dec(const RowData* r, int c) const
{
    const std::uint64_t s = slot8(r, c);
    if (spilled(s))
        return unpackSpill(reinterpret_cast<const char*>(r) + spillOff(s));
    // The signed shift restores negative mantissas. 12.34 is stored as 1234 * 32 + 2 = 39490, and
    // 39490 >> 5 gives 1234 with 2 left as the scale; -12.34 is stored as -39486, which shifts
    // back to -1234.
    return Decimal::fromParts(__int128(std::int64_t(s) >> 5), int(s & 31));
}

bool RowLayout::valid(const RowData* r) const
{
    const bool wide = r->flags & RowWide;
    const std::uint32_t start = wide ? fixedWide : fixedSize;
    // The size must be checked before the loop, because textRange() reads the end offsets inside
    // the fixed part.
    if (r->size < start || (!wide && r->size > kNarrowMax))
        return false;
    std::uint32_t prev = start;
    for (int c = 0; c < ncols; ++c) {
        const Kind k = kinds[std::size_t(c)];
        if (textIx[std::size_t(c)] >= 0) {
            std::uint32_t a, b;
            textRange(r, c, a, b);
            // Each end must not lie before the previous one nor beyond the block, so text() cannot
            // compute a negative length.
            if (a != prev || b < a || b > r->size)
                return false;
            prev = b;
        } else if (k == Kind::Dec && !isNull(r, c) && spilled(slot(r, c))) {
            const std::uint32_t o = spillOff(slot(r, c));
            // The sum is made in 64 bits: an offset close to 2^32 would otherwise wrap round and
            // pass as small.
            if (o < start || std::uint64_t(o) + kSpillBytes > r->size)
                return false;
        }
    }
    return true;
}

bool RowLayout::raw(const RowData* r, int c, RawCell& out) const
{
    // Null counts as answered for every kind, even for those that give false below when they hold
    // a value.
    if (isNull(r, c)) {
        out.kind = RawCell::Kind::Null;
        return true;
    }
    switch (kinds[std::size_t(c)]) {
    case Kind::Text: {
        std::uint32_t start, end;
        textRange(r, c, start, end);
        out.kind = RawCell::Kind::Text;
        out.text = reinterpret_cast<const char*>(r) + start;
        out.len = std::size_t(end - start);
        return true;
    }
    case Kind::Long:
        out.kind = RawCell::Kind::Long;
        out.i = std::int64_t(slot8(r, c));
        return true;
    case Kind::Real:
        out.kind = RawCell::Kind::Real;
        out.f = f64(r, c);
        return true;
    case Kind::Dec: {
        const std::uint64_t s = slot8(r, c);
        // The slot of a spilled decimal holds an offset, not a number, so the caller has to go
        // through dec() or get().
        if (spilled(s))
            return false;
        out.kind = RawCell::Kind::Dec;
        out.i = std::int64_t(s) >> 5;
        out.scale = int(s & 31);
        return true;
    }
    default:
        return false;
    }
}

Value RowLayout::get(const RowData* r, int c) const
{
    Kind k = kinds[std::size_t(c)];
    // A null keeps the type of its column. It is tested first because the cell beneath a null
    // holds no meaningful value.
    if (isNull(r, c))
        return Value::null(typeOf(k));
    const std::uint64_t s = k == Kind::Text || k == Kind::Blob ? 0 : slot(r, c);
    switch (k) {
    case Kind::Text: {
        auto t = text(r, c);
        return Value(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    case Kind::Long: return Value(static_cast<long long>(std::int64_t(s)));
    case Kind::Real: return Value(f64(r, c));
    case Kind::Dec: return Value(dec(r, c));
    case Kind::Date: return Value(QDate::fromJulianDay(std::int64_t(s)));
    case Kind::Time: return Value(QTime::fromMSecsSinceStartOfDay(int(s)));
    case Kind::DateTime: return Value(decodeDateTime(std::int64_t(s)));
    case Kind::Bool: return Value(s != 0);
    case Kind::Blob: {
        auto t = text(r, c);
        return Value(QByteArray(t.data(), qsizetype(t.size())));
    }
    }
    return {};
}

int RowLayout::compare(const RowData* a, const RowData* b, int c) const
{
    bool na = isNull(a, c), nb = isNull(b, c);
    // Two nulls compare as equal here, so a sort treats them as ties.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const Kind k = kinds[std::size_t(c)];
    const std::uint64_t sa = k == Kind::Text || k == Kind::Blob ? 0 : slot(a, c);
    const std::uint64_t sb = k == Kind::Text || k == Kind::Blob ? 0 : slot(b, c);
    switch (k) {
    case Kind::Text:
    case Kind::Blob: {
        auto ta = text(a, c), tb = text(b, c);
        int r = ta.compare(tb);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case Kind::Real: {
        double x = f64(a, c), y = f64(b, c);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Kind::Dec: {
        // With equal scales the mantissas alone give the order: 1.50 and 1.75 compare as 150 and
        // 175. The low bits being equal also means that testing sa for a spill covers sb.
        // Different scales, such as 1.5 and 1.50, go through Decimal.
        if ((sa & 31) == (sb & 31) && !spilled(sa)) {
            std::int64_t x = std::int64_t(sa) >> 5, y = std::int64_t(sb) >> 5;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        auto o = dec(a, c) <=> dec(b, c);
        return o < 0 ? -1 : (o > 0 ? 1 : 0);
    }
    default: {
        std::int64_t x = std::int64_t(sa), y = std::int64_t(sb);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

bool RowLayout::equal(const RowData* a, int ca, const RowData* b, int cb) const
{
    bool na = isNull(a, ca), nb = isNull(b, cb);
    if (na || nb)
        return na && nb;
    Kind k = kinds[std::size_t(ca)];
    // ca and cb may be different columns of the same layout; when their kinds differ, the cells
    // have no common form and are compared as decoded values.
    if (k != kinds[std::size_t(cb)])
        return get(a, ca) == get(b, cb);
    if (k == Kind::Text || k == Kind::Blob)
        return text(a, ca) == text(b, cb);
    // Slots will not do for decimals: one value can be stored with different scales, and a spilled
    // slot holds only a position in its own block.
    if (k == Kind::Dec)
        return dec(a, ca) == dec(b, cb);
    // Compared as doubles, not as bits, so 0.0 and -0.0 are equal although their slots differ.
    if (k == Kind::Real)
        return f64(a, ca) == f64(b, cb);
    return slot(a, ca) == slot(b, cb);
}

// ---- encoding ---------------------------------------------------------------

bool encodeValue(const Value& v, Kind k, Encoded& out)
{
    // Cleared first so that an Encoded used again carries no bytes or spill mark from the value
    // before.
    out = Encoded{};
    if (v.isNull()) {
        // A null fits any column, but a typed null of another family is still
        // a type mismatch for the caller to refuse, except untyped nulls.
        return true;
    }
    out.null = false;
    const Type t = v.type();
    switch (k) {
    case Kind::Text:
        if (t != Type::String)
            return false;
        out.bytes = v.toString().toUtf8();
        return true;
    case Kind::Long:
        if (t == Type::Long || t == Type::Boolean) {
            out.slot = std::uint64_t(v.toLong());
            return true;
        }
        if (t == Type::Decimal || t == Type::Double) {
            // Whole-number columns take any number, rounded as the runtime does.
            Decimal d = v.toDecimal().round(0);
            out.slot = std::uint64_t(d.toLong());
            return true;
        }
        return false;
    case Kind::Real:
        if (!v.isNumeric())
            return false;
        {
            double d = v.toDouble();
            // The slot takes the bit pattern of the double, not its value converted to an integer;
            // f64() copies it back the same way.
            std::memcpy(&out.slot, &d, 8);
        }
        return true;
    case Kind::Dec: {
        if (!v.isNumeric())
            return false;
        Decimal d = v.toDecimal();
        __int128 m = d.mantissa();
        // The limit is 2^58 - 1, so the mantissa still fits a signed 64-bit slot after moving up
        // five bits. A larger one, or an overflowed decimal, is packed into bytes.
        if (!d.overflowed() && m <= kDecInlineMax && m >= -kDecInlineMax) {
            out.slot = (std::uint64_t(std::int64_t(m)) << 5) | std::uint64_t(d.scale());
        } else {
            out.bytes.resize(18);
            packSpill(d, out.bytes.data());
            out.spill = true;
            // Only the marker, with offset 0: the position is not known until RowBuilder places
            // the bytes.
            out.slot = kDecSpill;
        }
        return true;
    }
    case Kind::Date:
        if (t == Type::Date || t == Type::DateTime) {
            if (t == Type::DateTime)
                return false; // a date column refuses a datetime (the time would be lost)
            const qint64 jd = v.toDate().toJulianDay();
            if (jd < INT32_MIN || jd > INT32_MAX)
                return false; // beyond any calendar a cell of four bytes holds
            out.slot = std::uint64_t(jd);
            return true;
        }
        return false;
    case Kind::Time:
        if (t != Type::Time && t != Type::DateTime)
            return false;
        // A datetime is accepted here and loses its date part, unlike in a date column, which
        // refuses it.
        out.slot = std::uint64_t(v.toTime().msecsSinceStartOfDay());
        return true;
    case Kind::DateTime:
        if (t != Type::DateTime && t != Type::Date)
            return false;
        out.slot = std::uint64_t(encodeDateTime(v.toDateTime()));
        return true;
    case Kind::Bool:
        if (t != Type::Boolean && t != Type::Long)
            return false;
        out.slot = v.toBool() ? 1 : 0;
        return true;
    case Kind::Blob:
        if (t != Type::Blob && t != Type::String)
            return false;
        out.bytes = t == Type::Blob ? v.toBlob() : v.toString().toUtf8();
        return true;
    }
    return false;
}

// ---- arena ----------------------------------------------------------------

RowArena::~RowArena() { release(); }

void RowArena::newChunk(std::size_t atLeast)
{
    // Chunk sizes are multiples of 8 and at least 256 KiB. What is left of the previous chunk is
    // not used again, but the chunk stays, so rows already handed out do not move.
    const std::size_t chunk = std::max<std::size_t>((atLeast + 7) & ~std::size_t(7), 256 * 1024);
    m_cur = static_cast<char*>(heapAlloc(chunk));
    m_chunks.push_back(m_cur);
    m_left = chunk;
    m_reserved += chunk;
}

void* RowArena::alloc(std::size_t n)
{
    // Rounding to 8 keeps the next block aligned for the pointer in RowData: 13 bytes take 16. It
    // also keeps m_left a multiple of 8.
    n = (n + 7) & ~std::size_t(7);
    if (n > m_left)
        newChunk(n);
    void* p = m_cur;
    m_cur += n;
    m_left -= n;
    return p;
}

char* RowArena::beginRow(std::size_t n)
{
    // Space is checked but not taken: m_cur moves in commitRow. A row that is begun and then given
    // up costs nothing, as the next beginRow answers the same place.
    if (((n + 7) & ~std::size_t(7)) > m_left)
        newChunk(n);
    return m_cur;
}

char* RowArena::growRow(std::size_t have, std::size_t total)
{
    if (((total + 7) & ~std::size_t(7)) <= m_left)
        return m_cur;
    char* old = m_cur;
    // Twice the total, so that a row growing piece by piece is not moved for each piece. The old
    // chunk is still owned by m_chunks, which keeps the copy source alive.
    newChunk(2 * total);
    std::memcpy(m_cur, old, have);
    return m_cur;
}

void RowArena::commitRow(std::size_t n)
{
    // n must not exceed the room from beginRow or growRow. As m_left is a multiple of 8, rounding
    // up cannot go past the chunk.
    n = (n + 7) & ~std::size_t(7);
    m_cur += n;
    m_left -= n;
}

void RowArena::release()
{
    // Every row of the arena becomes invalid at once. With the counters back at zero the arena can
    // be filled again.
    for (char* c : m_chunks)
        std::free(c);
    m_chunks.clear();
    m_cur = nullptr;
    m_left = 0;
    m_reserved = 0;
}

// ---- builder ----------------------------------------------------------------

RowBuilder::RowBuilder(const RowLayout& l, RowArena* arena) : m_l(l), m_arena(arena), m_text(std::size_t(l.ntexts)) {}

// Needed before each row, since finish() gives up m_base. The layout is held by reference and
// m_text was sized from it in the constructor, so it must outlive the builder and keep its
// columns.
void RowBuilder::reset()
{
    const std::size_t want = m_l.fixedSize + 256;
    if (m_arena) {
        m_base = m_arena->beginRow(want);
        // The row may use all that remains in the chunk, not just the amount asked for, so room()
        // rarely has to move it.
        m_cap = m_arena->left();
    } else {
        if (m_scratch.size() * 8 < want)
            m_scratch.resize((want + 7) / 8);
        m_base = reinterpret_cast<char*>(m_scratch.data());
        m_cap = m_scratch.size() * 8;
    }
    // Null bits, modified bits and cells all start at zero, so a column that is never set reads as
    // a non-null 0 or an empty text. The variable area needs no clearing.
    std::memset(m_base, 0, m_l.fixedSize);
    m_len = m_l.fixedSize;
    std::fill(m_text.begin(), m_text.end(), Piece{0, 0});
    m_inOrder = true;
    m_lastText = -1;
    m_textEnd = m_len;
}

char* RowBuilder::room(std::size_t n)
{
    // Growing may move the block, so m_base and any pointer into it must be taken afresh
    // afterwards. Positions in m_text and in spilled slots are offsets and survive the move.
    if (m_len + n > m_cap) {
        if (m_arena) {
            m_base = m_arena->growRow(m_len, m_len + n);
            m_cap = m_arena->left();
        } else {
            m_scratch.resize((std::max(2 * m_cap, m_len + n) + 7) / 8);
            m_base = reinterpret_cast<char*>(m_scratch.data());
            m_cap = m_scratch.size() * 8;
        }
    }
    return m_base + m_len;
}

void RowBuilder::setText(int c, QStringView text)
{
    clearNull(c);
    // requiredSpace is an upper bound for the encoded text; placed() then counts just the bytes
    // the encoder wrote.
    char* at = room(std::size_t(m_utf8.requiredSpace(text.size())));
    char* end = m_utf8.appendToBuffer(at, text);
    placed(c, std::size_t(end - at));
}

void RowBuilder::setSpill(int c, const char* bytes)
{
    clearNull(c);
    char* at = room(kSpillBytes);
    std::memcpy(at, bytes, kSpillBytes);
    m_l.writeSlot(m_base, c, spillSlot(std::uint32_t(m_len)));
    // m_textEnd stays behind on purpose: a text set after this no longer starts where the last one
    // ended, so placed() marks the row for repacking. Without that the 18 bytes would read as part
    // of the next text.
    m_len += kSpillBytes;
}

void RowBuilder::setDecimal(int c, const Decimal& d)
{
    __int128 m = d.mantissa();
    if (!d.overflowed() && m <= kDecInlineMax && m >= -kDecInlineMax) {
        const std::uint64_t s = (std::uint64_t(std::int64_t(m)) << 5) | std::uint64_t(d.scale());
        set8(c, &s);
        return;
    }
    char spill[kSpillBytes];
    packSpill(d, spill);
    setSpill(c, spill);
}

bool RowBuilder::setValue(int c, const Value& v)
{
    Encoded e;
    const Kind k = m_l.kinds[std::size_t(c)];
    // The value is encoded before anything is written, so a refused value leaves the cell as it
    // was.
    if (!encodeValue(v, k, e))
        return false;
    if (e.null)
        setNull(c);
    else if (e.spill)
        setSpill(c, e.bytes.constData());
    else if (k == Kind::Text || k == Kind::Blob)
        setBytes(c, e.bytes.constData(), std::size_t(e.bytes.size()));
    else
        setSlot(c, e.slot);
    return true;
}

// Rebuilds the variable area in a separate buffer, as source and target ranges overlap. With start
// 40, "xy" of the second text at 40 and "abc" of the first at 42 become "abcxy", with offsets 40
// and 43. Bytes of texts replaced or set to null are not copied, so the row may shrink.
void RowBuilder::repack()
{
    const std::uint32_t start = m_l.fixedSize;
    std::vector<char> var;
    var.reserve(m_len - start);
    for (Piece& p : m_text) {
        const std::uint32_t at = start + std::uint32_t(var.size());
        var.insert(var.end(), m_base + p.off, m_base + p.off + p.len);
        p.off = at;
    }
    for (int c = 0; c < m_l.ncols; ++c) {
        if (m_l.kinds[std::size_t(c)] != Kind::Dec || (nullBits()[c >> 3] & (1u << (c & 7))))
            continue;
        const std::uint64_t s = m_l.slot(reinterpret_cast<const RowData*>(m_base), c);
        if (!spilled(s))
            continue;
        const std::uint32_t at = start + std::uint32_t(var.size());
        var.insert(var.end(), m_base + spillOff(s), m_base + spillOff(s) + kSpillBytes);
        m_l.writeSlot(m_base, c, spillSlot(at));
    }
    if (!var.empty())
        std::memcpy(m_base + start, var.data(), var.size());
    m_len = start + var.size();
}

RowData* RowBuilder::finish(std::uint8_t status)
{
    // In place when the texts lie one after the other from the start of the
    // variable area, in column order (how a retrieve sets them).
    if (!m_inOrder)
        repack();
    // Decided after repacking, because dropped bytes can bring the row back under the limit. Until
    // here everything was laid out for two-byte ends.
    const bool wide = m_len > RowLayout::kNarrowMax;
    if (wide) {
        // Four-byte ends: the variable area moves up by the extra bytes.
        const std::uint32_t extra = m_l.fixedWide - m_l.fixedSize;
        // This may move the block, so it has to come before the addresses below are computed.
        // Three texts need 6 more bytes.
        room(extra);
        std::memmove(m_base + m_l.fixedWide, m_base + m_l.fixedSize, m_len - m_l.fixedSize);
        m_len += extra;
        for (Piece& p : m_text)
            p.off += extra;
        for (int c = 0; c < m_l.ncols; ++c) {
            if (m_l.kinds[std::size_t(c)] != Kind::Dec || (nullBits()[c >> 3] & (1u << (c & 7))))
                continue;
            const std::uint64_t s = m_l.slot(reinterpret_cast<const RowData*>(m_base), c);
            // Spilled decimals moved along with the texts, so their slots must follow by the same
            // distance.
            if (spilled(s))
                m_l.writeSlot(m_base, c, spillSlot(spillOff(s) + extra));
        }
    }
    // Each text ends where it ends; an empty or null one where the one
    // before it did.
    char* ends = m_base + m_l.endsOff;
    const Piece* piece = m_text.data();
    const std::size_t texts = m_text.size();
    if (wide) {
        std::uint32_t end = m_l.fixedWide;
        for (std::size_t t = 0; t < texts; ++t) {
            if (piece[t].len)
                end = piece[t].off + piece[t].len;
            std::memcpy(ends + 4 * t, &end, 4);
        }
    } else {
        std::uint16_t end = std::uint16_t(m_l.fixedSize);
        // With fixedSize 40 and text lengths 3, 0 and 2 the ends are 43, 43 and 45, so the second
        // text reads as an empty range. The casts lose nothing because a narrow row is at most
        // 65535 bytes.
        for (std::size_t t = 0; t < texts; ++t) {
            if (piece[t].len)
                end = std::uint16_t(piece[t].off + piece[t].len);
            std::memcpy(ends + 2 * t, &end, 2);
        }
    }
    RowData* r;
    if (m_arena) {
        r = reinterpret_cast<RowData*>(m_base);
        m_arena->commitRow(m_len);
    } else {
        // The heap copy has the exact size; the scratch block stays with the builder for the next
        // row.
        r = static_cast<RowData*>(heapAlloc(m_len));
        std::memcpy(r, m_base, m_len);
    }
    r->original = nullptr;
    r->size = std::uint32_t(m_len);
    r->status = status;
    r->flags = std::uint8_t((m_arena ? 0 : RowHeap) | (wide ? RowWide : 0));
    r->marks = 0;
    m_base = nullptr;
    return r;
}

// ---- block operations ------------------------------------------------------

RowData* cloneRow(const RowLayout&, const RowData* r)
{
    auto* n = static_cast<RowData*>(heapAlloc(r->size));
    std::memcpy(n, r, r->size);
    // The copy is on the heap even when r came from an arena. Both rows now share one original, so
    // no more than one of them may be released through freeRow.
    n->flags = std::uint8_t((r->flags & ~RowHeap) | RowHeap);
    return n;
}

RowData* newEmptyRow(const RowLayout& l, std::uint8_t status)
{
    auto* r = static_cast<RowData*>(heapAlloc(l.fixedSize));
    std::memset(r, 0, l.fixedSize);
    r->size = l.fixedSize;
    r->status = status;
    r->flags = RowHeap;
    // Bits are set per column, leaving the spare ones of the last byte at zero.
    for (int c = 0; c < l.ncols; ++c)
        l.nullBits(r)[c >> 3] |= std::uint8_t(1u << (c & 7));
    // All ends equal to fixedSize describe empty texts and a variable area of no bytes.
    const std::uint16_t end = std::uint16_t(l.fixedSize);
    for (int t = 0; t < l.ntexts; ++t)
        std::memcpy(reinterpret_cast<char*>(r) + l.endsOff + 2 * std::size_t(t), &end, 2);
    return r;
}

RowData* storeEncoded(const RowLayout& l, RowData* r, int c, const Encoded& e)
{
    const Kind k = l.kinds[std::size_t(c)];
    const bool text = k == Kind::Text || k == Kind::Blob;
    // A decimal that is spilled now cannot be overwritten in place: its 18 bytes would stay in the
    // block for good.
    const bool wasSpill = k == Kind::Dec && !l.isNull(r, c) && spilled(l.slot(r, c));
    // Changed in place, also in an arena row. Neither this path nor the rebuild sets the modified
    // bit, so marking the column is left to the caller.
    if (!text && !wasSpill && !e.spill) {
        l.setSlot(r, c, e.null ? 0 : e.slot);
        auto& b = l.nullBits(r)[c >> 3];
        b = e.null ? std::uint8_t(b | (1u << (c & 7))) : std::uint8_t(b & ~(1u << (c & 7)));
        return r;
    }
    // A new block: the fixed part as it is, the variable area rebuilt with
    // the new bytes of c.
    RowBuilder b(l);
    b.reset();
    // Columns are written in ascending order, so finish() has to repack only if a spilled decimal
    // comes before a text.
    for (int i = 0; i < l.ncols; ++i) {
        const Kind ki = l.kinds[std::size_t(i)];
        const bool null = i == c ? e.null : l.isNull(r, i);
        if (null) {
            b.setNull(i);
        } else if (i == c) {
            if (e.spill)
                b.setDecimal(i, unpackSpill(e.bytes.constData()));
            else if (text)
                b.setBytes(i, e.bytes.constData(), std::size_t(e.bytes.size()));
            else
                b.setSlot(i, e.slot);
        } else if (ki == Kind::Text || ki == Kind::Blob) {
            const std::string_view t = l.text(r, i);
            b.setBytes(i, t.data(), t.size());
        } else if (ki == Kind::Dec) {
            b.setDecimal(i, l.dec(r, i));
        } else {
            b.setSlot(i, l.slot(r, i));
        }
    }
    RowData* n = b.finish(r->status);
    // The builder starts with clear modified bits and a new header, so what belongs to the row
    // rather than to its bytes is carried over here. RowWide comes from the new block, since its
    // size may have crossed the limit either way.
    std::memcpy(l.modBits(n), l.modBits(r), l.bitBytes);
    n->original = r->original;
    n->flags = std::uint8_t((r->flags & RowSelected) | RowHeap | (n->flags & RowWide));
    n->marks = r->marks;
    // Only the block goes, not its original, which n has taken over. It comes last because the
    // loop reads the old cells; pointers and views into r are invalid from here on.
    freeBlock(r);
    return n;
}

void freeBlock(RowData* r)
{
    // An arena row is left alone: its memory goes with the arena.
    if (r && (r->flags & RowHeap))
        std::free(r);
}

void freeRow(RowData* r)
{
    if (!r)
        return;
    // The original goes first, as its pointer is stored in r. Just one level is followed.
    freeBlock(r->original);
    freeBlock(r);
}

std::size_t rowBytes(const RowData* r)
{
    // Counts the sizes in the headers, without the rounding an arena adds; r must not be null.
    return r->size + (r->original ? r->original->size : 0);
}

} // namespace rt::dw::detail
