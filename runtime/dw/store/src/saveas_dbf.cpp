// SaveAs dBASE III (.dbf) and Lotus 1-2-3 (.wks).
#include "saveas.h"
#include "textio.h"

#include "runtime/gbk.h"

#include <algorithm>
#include <cstring>

namespace rt::dw::detail {

namespace {

// Builds two file images in memory from the primary buffer, a dBASE III table and a Lotus 1-2-3
// sheet, and leaves writing them to disk to the caller. The dBASE path runs in two passes: the
// first settles the name, type and width of each field from the values, the second collects the
// rows in the same column order, and writeDbf turns both into bytes. The Lotus path appends
// records straight to one byte array, so the order of the calls is the order in the file. The
// chosen encoding matters to the dBASE path alone.
QByteArray encodedBytes(const QString& t, TextEncoding enc)
{
    return enc == TextEncoding::GBK ? toGbk(t) : t.toUtf8();
}

} // namespace

// Field definitions follow the columns: text as C (the declared width, or
// the longest value's bytes, at most 254), numbers as N with the column's
// places, dates as D, booleans as L; datetimes and times have no dBASE III
// type and go as text.
QByteArray dbfBytes(const DataStore::Impl& s, TextEncoding enc)
{
    // Names and widths below are counted in encoded bytes, so the encoding is settled before the
    // first field is measured and the same one goes to writeDbf.
    if (enc == TextEncoding::UTF16LE)
        enc = TextEncoding::UTF8;
    DbfTable t;
    const auto& rows = s.rows(Buffer::Primary);
    const RowLayout& l = s.layout();
    QStringList used;
    for (int c = 0; c < s.ncols(); ++c) {
        const ColumnInfo& ci = s.cols[std::size_t(c)];
        DbfField f;
        // Field names hold ten bytes; a shortened name that clashes gets a number.
        QString name = ci.name;
        // Cuts whole characters while counting bytes: a name of six Chinese characters is 12 bytes
        // in GBK and loses one, but 18 bytes in UTF-8 and loses three.
        while (encodedBytes(name, enc).size() > 10)
            name.chop(1);
        for (int k = 1; used.contains(name, Qt::CaseInsensitive); ++k) {
            const QString suffix = QString::number(k);
            // Each try starts again from the full name, so numbers do not pile up. With
            // "customer_n" taken, "customer_number" is cut to "customer_" plus "1", ten bytes
            // again.
            QString base = ci.name;
            while (encodedBytes(base + suffix, enc).size() > 10)
                base.chop(1);
            name = base + suffix;
        }
        used << name;
        f.name = name;
        switch (ci.type) {
        case Type::Long:
            f.type = 'N';
            f.length = 11;
            for (const RowData* r : rows)
                if (!l.isNull(r, c))
                    f.length = std::max<int>(f.length, int(QString::number(l.i64(r, c)).size()));
            break;
        case Type::Decimal:
        case Type::Double: {
            f.type = 'N';
            // A negative scale means the column declares no places. They are then taken from the
            // data: values 1.5 and 2.125 give three, and 15 is the most.
            int places = ci.scale >= 0 ? ci.scale : 0;
            if (ci.scale < 0)
                for (const RowData* r : rows)
                    if (!l.isNull(r, c))
                        places = std::max(places, std::min(l.get(r, c).toDecimal().normalized().scale(), 15));
            f.decimals = std::min(places, 15);
            f.length = std::max(12, f.decimals + 3);
            // Measured with the places just settled, since these add to the length. The width ends
            // up between 12 and 20.
            for (const RowData* r : rows)
                if (!l.isNull(r, c))
                    f.length = std::max<int>(f.length, int(l.get(r, c).toDecimal().toString(f.decimals).size()));
            f.length = std::min(f.length, 20);
            break;
        }
        case Type::Date:
            f.type = 'D';
            f.length = 8;
            break;
        case Type::Boolean:
            f.type = 'L';
            f.length = 1;
            break;
        case Type::DateTime:
            f.type = 'C';
            f.length = 19;
            break;
        case Type::Time:
            f.type = 'C';
            f.length = 8;
            break;
        default: {
            f.type = 'C';
            // The declared length is only a starting point: a column declared as 10 holding 18
            // encoded bytes becomes 18 wide. The floor of 1 keeps a column without a length from
            // getting a field of width zero.
            int w = std::max(ci.length, 1);
            for (const RowData* r : rows)
                if (!l.isNull(r, c))
                    w = std::max<int>(w, int(encodedBytes(cellText(s, r, c), enc).size()));
            f.length = std::min(w, 254);
            break;
        }
        }
        t.fields.push_back(f);
    }
    for (const RowData* r : rows) {
        Values v;
        for (int c = 0; c < s.ncols(); ++c) {
            const Type ty = s.cols[std::size_t(c)].type;
            // These two columns were declared as C above, so their values must arrive as text too.
            // Value n of a row belongs to field n, hence a null still takes its place.
            if (ty == Type::DateTime || ty == Type::Time)
                v.push_back(l.isNull(r, c) ? Value() : Value(cellText(s, r, c)));
            else
                v.push_back(l.get(r, c));
        }
        t.rows.push_back(std::move(v));
    }
    return writeDbf(t, enc);
}

// ---- Lotus 1-2-3 ------------------------------------------------------------

namespace {

// Frames one record: type, body length, body, both numbers as 16 bits with the low byte first. The
// longest body made here is a label of 246 bytes, far below what the length can hold.
void record(QByteArray& out, std::uint16_t op, const QByteArray& body)
{
    const std::uint16_t len = std::uint16_t(body.size());
    out.append(char(op & 0xFF)).append(char(op >> 8));
    out.append(char(len & 0xFF)).append(char(len >> 8));
    out.append(body);
}

QByteArray cellHead(int col, int row)
{
    QByteArray b;
    b.append(char(0xFF)); // format: general
    b.append(char(col & 0xFF)).append(char(col >> 8));
    b.append(char(row & 0xFF)).append(char(row >> 8));
    return b;
}

} // namespace

// Release 1A worksheet: numbers as NUMBER records, everything else as
// left-aligned labels in the double-byte code page (labels hold at most 240
// bytes). The sheet holds 8192 rows and 256 columns.
QByteArray wksBytes(const DataStore::Impl& s, bool headings)
{
    QByteArray out;
    record(out, 0x0000, QByteArray("\x04\x04", 2));
    const int ncols = std::min(s.ncols(), 256);
    const auto& rows = s.rows(Buffer::Primary);
    // The heading line counts towards the 8192 rows, so 8191 data rows fit below it. The loop
    // further down stops at the same limit.
    const int nrows = int(std::min<std::size_t>(rows.size() + (headings ? 1 : 0), 8192));
    // The first four bytes stay zero, the top left cell; the rest name the last column and row,
    // counted from zero. Three columns and ten rows under headings give 2 and 10.
    QByteArray range(8, '\0');
    range[4] = char((ncols - 1) & 0xFF);
    range[5] = char((ncols - 1) >> 8);
    range[6] = char(std::max(nrows - 1, 0) & 0xFF);
    range[7] = char(std::max(nrows - 1, 0) >> 8);
    record(out, 0x0006, range);
    auto label = [&](int col, int row, const QString& text) {
        QByteArray b = cellHead(col, row);
        QByteArray t = toGbk(text);
        // The cut at 239 bytes leaves room for the apostrophe within the 240. It may split a
        // double-byte character, so the bytes are decoded, the replacement character dropped and
        // the rest encoded again.
        if (t.size() > 239)
            t = toGbk(fromGbk(t.left(239)).remove(QChar(0xFFFD)));
        b.append('\'').append(t).append('\0');
        record(out, 0x000F, b);
    };
    int row = 0;
    if (headings) {
        for (int c = 0; c < ncols; ++c)
            label(c, row, s.cols[std::size_t(c)].name);
        ++row;
    }
    const RowLayout& l = s.layout();
    for (const RowData* r : rows) {
        if (row >= 8192)
            break;
        for (int c = 0; c < ncols; ++c) {
            // A null gets no record, which leaves the cell blank; an empty text still gets a
            // label.
            if (l.isNull(r, c))
                continue;
            const Kind k = l.kinds[std::size_t(c)];
            if (k == Kind::Long || k == Kind::Real || k == Kind::Dec) {
                QByteArray b = cellHead(c, row);
                double v = k == Kind::Long ? double(l.i64(r, c)) : k == Kind::Real ? l.f64(r, c) : l.dec(r, c).toDouble();
                char raw[8];
                std::memcpy(raw, &v, 8);
                b.append(raw, 8);
                record(out, 0x000E, b);
            } else if (k != Kind::Blob) {
                label(c, row, cellText(s, r, c));
            }
        }
        ++row;
    }
    record(out, 0x0001, QByteArray());
    return out;
}

} // namespace rt::dw::detail
