/*
 * Converts file bytes to text and back, and reads and writes dBASE tables with the same encodings.
 * Plain text passes through decodeText and encodeText as one buffer, while the table functions
 * work cell by cell with decodeField and fitBytes, since a table's fields have fixed byte widths.
 * readDbf and writeDbf mirror each other: a 32-byte header, 32 bytes per field, an end byte, then
 * records that start with a deletion mark. Header byte 29 tells the reader whether the texts are
 * GBK.
 */
#include "textio.h"

#include "runtime/gbk.h"

#include <QDate>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace rt::dw::detail {

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringConverter::Utf16LE);
        return dec(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringConverter::Utf16BE);
        return dec(bytes.mid(2));
    }
    // The text must be in a QString before hasError is asked, because the decoder converts lazily
    // and notes bad bytes while it runs. UTF-8 goes first since its strict byte patterns seldom
    // fit GBK text.
    QStringDecoder dec(QStringConverter::Utf8);
    QString s = dec(bytes);
    if (!dec.hasError())
        return s;
    return fromGbk(bytes);
}

QByteArray encodeText(const QString& text, TextEncoding enc)
{
    switch (enc) {
    case TextEncoding::GBK: return toGbk(text);
    case TextEncoding::UTF16LE: {
        // The encoder writes no mark by default, so the two bytes are put in front by hand: "A"
        // gives FF FE 41 00.
        QStringEncoder e(QStringConverter::Utf16LE);
        QByteArray out("\xFF\xFE", 2);
        out += QByteArray(e(text));
        return out;
    }
    case TextEncoding::UTF8: break;
    }
    return text.toUtf8();
}

QString encodingName(TextEncoding enc)
{
    switch (enc) {
    case TextEncoding::GBK: return QStringLiteral("GBK");
    case TextEncoding::UTF16LE: return QStringLiteral("UTF-16");
    case TextEncoding::UTF8: break;
    }
    return QStringLiteral("UTF-8");
}

// ---- dBASE III ------------------------------------------------------------

namespace {

constexpr unsigned char kLdidGbk = 0x7A; // language driver: code page 936

// Without the GBK flag each name or cell is judged on its own: valid UTF-8 stays UTF-8, anything
// else is read as GBK.
QString decodeField(const QByteArray& raw, bool gbk)
{
    if (gbk)
        return fromGbk(raw);
    QStringDecoder dec(QStringConverter::Utf8);
    QString s = dec(raw);
    return dec.hasError() ? fromGbk(raw) : s;
}

// Cuts encoded text to at most n bytes without splitting a character.
QByteArray fitBytes(const QString& text, TextEncoding enc, int n)
{
    QByteArray b = enc == TextEncoding::GBK ? toGbk(text) : text.toUtf8();
    if (b.size() <= n)
        return b;
    // Characters differ in encoded width, so the text is encoded again after each cut. Two Chinese
    // characters are 4 bytes in GBK; for n = 3 one is dropped and 2 bytes come back, which the
    // caller must pad.
    QString t = text;
    while (!t.isEmpty()) {
        t.chop(1);
        b = enc == TextEncoding::GBK ? toGbk(t) : t.toUtf8();
        if (b.size() <= n)
            break;
    }
    return b;
}

} // namespace

// Go by the return value: a failure in the field list or in a record leaves what was read so far
// in out.
bool readDbf(const QByteArray& bytes, DbfTable& out)
{
    out = DbfTable{};
    // 32 header bytes and at least the end byte; this also keeps the fixed header reads below
    // inside the buffer.
    if (bytes.size() < 33)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char ver = p[0];
    // The mask looks at the low three bits, so 0x83 passes like 0x03; the other accepted versions
    // are listed by value.
    if ((ver & 0x07) != 0x03 && ver != 0x02 && ver != 0x30 && ver != 0x31)
        return false;
    std::uint32_t nrec;
    std::memcpy(&nrec, p + 4, 4);
    const std::uint16_t hlen = std::uint16_t(p[8] | (p[9] << 8));
    const std::uint16_t rlen = std::uint16_t(p[10] | (p[11] << 8));
    const bool gbk = p[29] == kLdidGbk;
    if (hlen < 33 || hlen > bytes.size() || rlen < 1)
        return false;
    // Starts at 1 for the deletion mark and grows to the record width the fields need.
    int offset = 1;
    for (int at = 32; at + 32 <= hlen && p[at] != 0x0D; at += 32) {
        DbfField f;
        int nameLen = 0;
        while (nameLen < 11 && p[at + nameLen])
            ++nameLen;
        f.name = decodeField(QByteArray(reinterpret_cast<const char*>(p + at), nameLen), gbk);
        f.type = char(p[at + 11]);
        f.length = p[at + 16];
        f.decimals = p[at + 17];
        if (f.length < 1)
            return false;
        offset += f.length;
        out.fields.push_back(f);
    }
    // Fields may end before the record does, but not after it; with the file size check in the
    // record loop this keeps each cell read inside the buffer.
    if (out.fields.empty() || offset > rlen)
        return false;
    for (std::uint32_t r = 0; r < nrec; ++r) {
        // Widened before multiplying, so a large record count does not overflow 32-bit arithmetic.
        // With hlen 97 and rlen 31, record 2 starts at 159.
        const qsizetype at = qsizetype(hlen) + qsizetype(r) * rlen;
        if (at + rlen > bytes.size())
            return false; // a truncated file is unreadable, not half read
        if (p[at] == '*')
            continue;
        Values row;
        int pos = 1;
        for (const DbfField& f : out.fields) {
            QByteArray raw(reinterpret_cast<const char*>(p + at + pos), f.length);
            pos += f.length;
            switch (f.type) {
            case 'N':
            case 'F': {
                const QString t = QString::fromLatin1(raw).trimmed();
                if (t.isEmpty()) {
                    // A blank number is null, typed by the same split as the parsed values below,
                    // so a column keeps one type.
                    row.push_back(Value::null(f.decimals > 0 || f.type == 'F' ? Type::Decimal : Type::Long));
                } else if (f.decimals == 0 && f.type == 'N') {
                    // Text that is no whole number becomes null, which includes the asterisks
                    // writeDbf puts for an overflow.
                    bool ok = false;
                    qlonglong v = t.toLongLong(&ok);
                    row.push_back(ok ? Value(v) : Value::null(Type::Long));
                } else {
                    auto d = Decimal::parse(t);
                    row.push_back(d ? Value(*d) : Value::null(Type::Decimal));
                }
                break;
            }
            case 'D': {
                const QString t = QString::fromLatin1(raw).trimmed();
                QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
                row.push_back(d.isValid() ? Value(d) : Value::null(Type::Date));
                break;
            }
            case 'L': {
                const char c = raw.isEmpty() ? '?' : raw[0];
                if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
                    row.push_back(Value(true));
                else if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
                    row.push_back(Value(false));
                else
                    row.push_back(Value::null(Type::Boolean));
                break;
            }
            default: {
                // Character fields are padded with blanks on the right.
                int n = int(raw.size());
                // Trimming before decoding is possible because neither byte occurs inside a
                // multi-byte character of GBK or UTF-8. A null text, written as blanks, comes back
                // as an empty string.
                while (n > 0 && (raw[n - 1] == ' ' || raw[n - 1] == '\0'))
                    --n;
                raw.truncate(n);
                row.push_back(Value(decodeField(raw, gbk)));
                break;
            }
            }
        }
        out.rows.push_back(std::move(row));
    }
    return true;
}

QByteArray writeDbf(const DbfTable& t, TextEncoding enc)
{
    if (enc == TextEncoding::UTF16LE)
        enc = TextEncoding::UTF8; // fixed-width byte fields cannot hold UTF-16
    QByteArray out;
    const int nf = int(t.fields.size());
    // Two fields give 32 + 64 + 1 = 97 bytes.
    const int hlen = 32 + 32 * nf + 1;
    int rlen = 1;
    for (const DbfField& f : t.fields)
        rlen += f.length;
    out.resize(hlen);
    out.fill('\0');
    // Points into out, so it may be used only until the buffer grows: the reserve below can move
    // the bytes.
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    const QDate today = QDate::currentDate();
    h[0] = 0x03;
    h[1] = std::uint8_t(today.year() - 1900);
    h[2] = std::uint8_t(today.month());
    h[3] = std::uint8_t(today.day());
    const std::uint32_t nrec = std::uint32_t(t.rows.size());
    std::memcpy(h + 4, &nrec, 4);
    h[8] = std::uint8_t(hlen & 0xFF);
    h[9] = std::uint8_t(hlen >> 8);
    h[10] = std::uint8_t(rlen & 0xFF);
    h[11] = std::uint8_t(rlen >> 8);
    h[29] = enc == TextEncoding::GBK ? kLdidGbk : 0;
    for (int i = 0; i < nf; ++i) {
        const DbfField& f = t.fields[std::size_t(i)];
        unsigned char* fd = h + 32 + 32 * i;
        // Ten bytes at most leave the eleventh zero, where the reader's name loop stops.
        QByteArray name = fitBytes(f.name, enc, 10);
        std::memcpy(fd, name.constData(), std::size_t(name.size()));
        fd[11] = std::uint8_t(f.type);
        fd[16] = std::uint8_t(f.length);
        fd[17] = std::uint8_t(f.decimals);
    }
    h[hlen - 1] = 0x0D;
    out.reserve(hlen + qsizetype(nrec) * rlen + 1);
    for (const Values& row : t.rows) {
        out.append(' ');
        for (int i = 0; i < nf; ++i) {
            const DbfField& f = t.fields[std::size_t(i)];
            const Value& v = i < int(row.size()) ? row[std::size_t(i)] : Value();
            QByteArray cell;
            switch (f.type) {
            case 'N':
            case 'F':
                if (!v.isNull()) {
                    cell = (f.decimals > 0 ? v.toDecimal().toString(f.decimals) : v.toDecimal().round(0).toString()).toLatin1();
                    // Must come before the padding, whose blank count would otherwise be negative.
                    // With length 8 and 2 decimals, 12.5 becomes three blanks and "12.50".
                    if (cell.size() > f.length)
                        cell = QByteArray(f.length, '*'); // does not fit: dBASE's overflow mark
                }
                cell = QByteArray(f.length - cell.size(), ' ') + cell;
                break;
            case 'D':
                // Writes 8 bytes whatever f.length says, and the logical case writes 1, so such
                // fields must be declared with these lengths to match the record width.
                cell = v.isNull() ? QByteArray(8, ' ') : v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
                break;
            case 'L':
                cell = v.isNull() ? QByteArray("?") : QByteArray(v.toBool() ? "T" : "F");
                break;
            default:
                cell = v.isNull() ? QByteArray() : fitBytes(v.toString(), enc, f.length);
                cell += QByteArray(f.length - cell.size(), ' ');
                break;
            }
            out.append(cell);
        }
    }
    // End-of-file mark; readDbf goes by the record count and does not look at it.
    out.append('\x1A');
    return out;
}

} // namespace rt::dw::detail
