// GetFullState / SetFullState: the whole store as one blob (also the
// runtime's own report file, SaveAs PSR).
//
// Layout: magic, version, data-object name, the definition's syntax (which
// carries the print settings), the current sort and filter, the column
// kinds, then per buffer the row blocks as they are held (they contain only
// offsets, no pointers) with their original blocks, then the current row and
// column and the last retrieval arguments.
//
// Version 2 holds the blocks of today's row layout (cells of their own
// width, texts by their end). Version 1 held every cell in eight bytes, texts
// by offset and length; such files still load, their blocks rebuilt.
#include "store_impl.h"

#include "runtime/dw/definition.h"

#include <QDataStream>
#include <QIODevice>
#include <cstdlib>

namespace rt::dw {

using namespace detail;

namespace {

constexpr quint32 kMagic = 0x4B564457; // "KVDW"
constexpr quint32 kVersion = 2;
constexpr quint32 kVersionEightByteCells = 1;

void writeBlock(QDataStream& out, const RowData* r)
{
    QByteArray b(reinterpret_cast<const char*>(r), qsizetype(r->size));
    auto* h = reinterpret_cast<RowData*>(b.data());
    h->original = nullptr;
    h->flags &= std::uint8_t(RowSelected | RowWide);
    out << b;
}

RowData* readBlock(QDataStream& in, const RowLayout& l)
{
    QByteArray b;
    in >> b;
    if (in.status() != QDataStream::Ok || b.size() < qsizetype(l.fixedSize))
        return nullptr;
    auto* h = reinterpret_cast<const RowData*>(b.constData());
    if (h->size != std::uint32_t(b.size()) || h->status > std::uint8_t(ItemStatus::NewModified))
        return nullptr;
    auto* r = static_cast<RowData*>(std::malloc(std::size_t(b.size())));
    if (!r)
        return nullptr;
    std::memcpy(r, b.constData(), std::size_t(b.size()));
    r->original = nullptr;
    r->flags = std::uint8_t((r->flags & (RowSelected | RowWide)) | RowHeap);
    // Every variable cell must lie inside the block.
    if (!l.valid(r)) {
        std::free(r);
        return nullptr;
    }
    return r;
}

// A block of the first version: header, the two bit sets, an eight-byte
// slot per column from the next multiple of eight (texts and blobs as offset
// | length << 32, dates as day numbers, decimals as today), then the bytes.
// Rebuilt cell by cell into today's layout.
RowData* readBlockEightByteCells(QDataStream& in, const RowLayout& l)
{
    QByteArray b;
    in >> b;
    const std::uint32_t cellOff = std::uint32_t((sizeof(RowData) + 2 * l.bitBytes + 7) & ~std::size_t(7));
    const std::uint32_t fixed = cellOff + 8 * std::uint32_t(l.ncols);
    if (in.status() != QDataStream::Ok || b.size() < qsizetype(fixed))
        return nullptr;
    RowData h;
    std::memcpy(&h, b.constData(), sizeof h);
    if (h.size != std::uint32_t(b.size()) || h.status > std::uint8_t(ItemStatus::NewModified))
        return nullptr;
    const char* base = b.constData();
    const auto* bits = reinterpret_cast<const std::uint8_t*>(base) + sizeof(RowData);
    RowBuilder rb(l);
    rb.reset();
    for (int c = 0; c < l.ncols; ++c) {
        if (bits[l.bitBytes + std::uint32_t(c >> 3)] & (1u << (c & 7))) {
            rb.setNull(c);
            continue;
        }
        std::uint64_t s;
        std::memcpy(&s, base + cellOff + 8 * std::size_t(c), 8);
        const Kind k = l.kinds[std::size_t(c)];
        if (k == Kind::Text || k == Kind::Blob) {
            const std::uint64_t off = std::uint32_t(s), len = s >> 32;
            if (off < fixed || off + len > h.size)
                return nullptr;
            rb.setBytes(c, base + off, std::size_t(len));
        } else if (k == Kind::Dec && (s & 31) == 31) {
            const std::uint64_t off = s >> 32;
            if (off < fixed || off + 18 > h.size)
                return nullptr;
            rb.setSpill(c, base + off);
        } else {
            rb.setSlot(c, s);
        }
    }
    RowData* r = rb.finish(h.status);
    std::memcpy(l.modBits(r), bits, l.bitBytes);
    r->flags = std::uint8_t((h.flags & RowSelected) | (r->flags & RowWide) | RowHeap);
    return r;
}

Values readValues(QDataStream& in)
{
    quint32 n = 0;
    in >> n;
    Values v;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok && i < 1000; ++i) {
        quint8 t = 0, null = 1;
        QString text;
        in >> t >> null >> text;
        if (null || t > quint8(Type::Blob))
            v.push_back(Value::null(Type(t > quint8(Type::Blob) ? 0 : t)));
        else
            v.push_back(Value(text).convertTo(Type(t)));
    }
    return v;
}

} // namespace

long DataStore::GetFullState(QByteArray& blob) const
{
    blob.clear();
    if (!d->def)
        return -1;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << d->dataObject << d->def->toSyntax() << d->sortText << d->filterText;
    const RowLayout& l = d->layout();
    out << quint32(l.ncols);
    for (Kind k : l.kinds)
        out << quint8(k);
    for (int b = 0; b < 3; ++b) {
        const auto& v = d->data->buf[b];
        out << quint32(v.size());
        for (const RowData* r : v) {
            writeBlock(out, r);
            out << quint8(r->original ? 1 : 0);
            if (r->original)
                writeBlock(out, r->original);
        }
    }
    out << qint64(d->current) << qint32(d->currentCol);
    out << quint32(d->lastArgs.size());
    for (const Value& a : d->lastArgs)
        out << quint8(a.type()) << quint8(a.isNull() ? 1 : 0) << (a.isNull() ? QString() : a.toString());
    return out.status() == QDataStream::Ok ? long(blob.size()) : -1;
}

long DataStore::SetFullState(const QByteArray& blob)
{
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    QString name, syntax, sort, filter;
    in >> magic >> version;
    if (magic != kMagic || (version != kVersion && version != kVersionEightByteCells))
        return -1;
    auto read = version == kVersion ? readBlock : readBlockEightByteCells;
    in >> name >> syntax >> sort >> filter;
    if (in.status() != QDataStream::Ok)
        return -1;
    auto def = Definition::parse(syntax);
    if (!def)
        return -1;
    quint32 ncols = 0;
    in >> ncols;
    std::vector<Kind> kinds;
    for (quint32 i = 0; i < ncols && in.status() == QDataStream::Ok && i < 4096; ++i) {
        quint8 k = 0;
        in >> k;
        kinds.push_back(Kind(k));
    }
    // Build the store aside first: a damaged blob leaves this one as it was.
    DataStore tmp;
    tmp.d->installDefinition(std::make_unique<Definition>(*def));
    if (tmp.d->layout().kinds != kinds)
        return -1;
    const RowLayout& l = tmp.d->layout();
    for (int b = 0; b < 3; ++b) {
        quint32 n = 0;
        in >> n;
        auto& v = tmp.d->data->buf[b];
        for (quint32 i = 0; i < n; ++i) {
            RowData* r = read(in, l);
            if (!r)
                return -1;
            v.push_back(r);
            quint8 hasOrig = 0;
            in >> hasOrig;
            if (hasOrig) {
                RowData* o = read(in, l);
                if (!o)
                    return -1;
                r->original = o;
            }
        }
    }
    qint64 cur = 0;
    qint32 curCol = 0;
    in >> cur >> curCol;
    Values args = readValues(in);
    if (in.status() != QDataStream::Ok)
        return -1;

    ShareDataOff();
    d->installDefinition(std::make_unique<Definition>(std::move(*def)));
    std::swap(d->data->buf, tmp.d->data->buf);
    d->dataObject = name;
    SetSort(sort);
    SetFilter(filter);
    d->current = long(cur);
    d->clampCurrent();
    d->currentCol = d->validCol(curCol) ? curCol : 0;
    d->lastArgs = args;
    d->changed(DataChange::Reset);
    return long(blob.size());
}

} // namespace rt::dw
