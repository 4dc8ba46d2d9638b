// The cash-drawer opening counter: openings per cashier and day in a small
// dBASE III table file (opendrawer.dbf beside the program by default).
#include "base/n_func.h"
#include "base/n_global.h"
#include "port_names.h"

#include "runtime/gbk.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace base {

namespace {

// The openings of one cashier on one day. The pair of date and cashier is what
// of_add_opendrawer_number searches by.
struct CounterRow {
    QString oper_date;
    QString cashier_id;
    qint64 open_number = 0;
    QString other1;
};

// The length counts GBK bytes, not characters. The order of the entries in kFields matters: parse
// and serialise both address them by index.
struct Field {
    const char* name;   // dBASE field names hold at most 10 characters
    char type;
    int length;
};
// oper_date, cashier_id, open_number, other1.
const Field kFields[] = {
    {"OPER_DATE", 'C', 10},
    {"CASHIER_ID", 'C', 40},
    {"OPEN_NUM", 'N', 10},
    {"OTHER1", 'C', 20},
};
// Must equal the number of entries in kFields. It determines the header size written to the file,
// while the descriptors are written by looping over the array itself.
constexpr int kFieldCount = 4;

// The casts to quint8 stop a byte above 7F from being sign-extended. A1 00 reads as 161.
quint16 le16(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }
quint32 le32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
           (quint32(quint8(p[3])) << 24);
}
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Fields are padded to full width in the file, so the padding has to go before values can be
// compared. NUL bytes count as padding too; leading spaces stay.
QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QChar(0)))
        --n;
    return s.left(n);
}

// The rows of a counter file; nullopt when the bytes are not a counter
// table (the file is then left alone).
std::optional<std::vector<CounterRow>> parse(const QByteArray& data)
{
    // The smallest table is a 32-byte header plus the byte that ends the field list.
    if (data.size() < 33)
        return std::nullopt;
    const char* d = data.constData();
    // The low three bits hold the version, so a file with other flags set in this byte is still
    // accepted.
    if ((quint8(d[0]) & 0x07) != 0x03)
        return std::nullopt;
    const quint32 count = le32(d + 4);
    const quint16 headerSize = le16(d + 8);
    const quint16 recordSize = le16(d + 10);
    // Computed in 64 bits so that a huge row count cannot wrap around and pass. This check keeps
    // the record reads below inside the data: two rows of 81 bytes behind a header of 161 need 323
    // bytes.
    if (headerSize < 33 || headerSize > data.size() || recordSize < 1 ||
        qint64(headerSize) + qint64(count) * recordSize > data.size())
        return std::nullopt;
    struct Column {
        QByteArray name;
        int offset;
        int length;
    };
    std::vector<Column> columns;
    // Starts at 1 because the first byte of a record is its deletion mark.
    int offset = 1;
    for (int pos = 32; pos + 32 <= headerSize && d[pos] != 0x0D; pos += 32) {
        QByteArray name(d + pos, 11);
        name.truncate(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'));
        const int length = quint8(d[pos + 16]);
        columns.push_back({name.trimmed().toUpper(), offset, length});
        offset += length;
    }
    // The columns together must fit in one record, or reading a field could run past the end of
    // the last one.
    if (offset > recordSize)
        return std::nullopt;
    // Columns are found by name, so a table with another column order or other widths can be read
    // too. The pointers stay valid because the vector no longer grows.
    auto find = [&](const char* name) -> const Column* {
        for (const Column& c : columns)
            if (c.name == name)
                return &c;
        return nullptr;
    };
    const Column* date = find(kFields[0].name);
    const Column* cashier = find(kFields[1].name);
    const Column* number = find(kFields[2].name);
    const Column* other = find(kFields[3].name);
    // OTHER1 may be absent and then reads as empty text; the other three are required.
    if (!date || !cashier || !number)
        return std::nullopt;
    std::vector<CounterRow> rows;
    for (quint32 r = 0; r < count; ++r) {
        const char* rec = d + headerSize + qint64(r) * recordSize;
        if (rec[0] == '*')
            continue;   // deleted
        auto text = [&](const Column* c) {
            return c ? trimRight(rt::fromGbk(QByteArray(rec + c->offset, c->length))) : QStringLiteral("");
        };
        CounterRow row;
        row.oper_date = text(date);
        row.cashier_id = text(cashier);
        // The number is right-aligned with spaces in the file, hence the trim. Text that is not a
        // number counts as 0.
        row.open_number = text(number).trimmed().toLongLong();
        row.other1 = text(other);
        rows.push_back(row);
    }
    return rows;
}

// Gives exactly length bytes: longer text is cut, shorter text is padded with spaces. The number 7
// right-aligned in 10 becomes nine spaces and a 7. The cut comes first, so the padding is never
// negative.
QByteArray fixed(const QString& text, int length, bool rightAligned = false)
{
    QByteArray b = rt::toGbk(text);
    if (b.size() > length)
        b.truncate(length);
    const QByteArray pad(length - b.size(), ' ');
    return rightAligned ? pad + b : b + pad;
}

QByteArray serialise(const std::vector<CounterRow>& rows)
{
    // The deletion mark plus the fields: 1 + 10 + 40 + 10 + 20 = 81 bytes.
    int recordSize = 1;
    for (const Field& f : kFields)
        recordSize += f.length;
    // The fixed part, four descriptors of 32 bytes and the end byte: 32 + 128 + 1 = 161.
    const int headerSize = 32 + 32 * kFieldCount + 1;
    const QDate today = QDate::currentDate();
    QByteArray out;
    out.append(char(0x03));
    // The year is stored in one byte as an offset from 1900, so 2024 is written as 124.
    out.append(char(today.year() - 1900));
    out.append(char(today.month()));
    out.append(char(today.day()));
    put32(out, quint32(rows.size()));
    put16(out, quint16(headerSize));
    put16(out, quint16(recordSize));
    out.append(QByteArray(20, '\0'));
    for (const Field& f : kFields) {
        QByteArray name(f.name);
        // The name takes 11 bytes in the descriptor, filled up with NUL: OPEN_NUM has 8 and gets 3
        // more. This is where parse looks for the end of the name.
        name.append(QByteArray(11 - name.size(), '\0'));
        out.append(name);
        out.append(f.type);
        out.append(QByteArray(4, '\0'));
        out.append(char(f.length));
        out.append(char(0));
        out.append(QByteArray(14, '\0'));
    }
    out.append(char(0x0D));
    for (const CounterRow& r : rows) {
        // A space marks the record as live; parse skips records with an asterisk here, so rows
        // marked deleted disappear with the next rewrite.
        out.append(' ');
        out.append(fixed(r.oper_date, kFields[0].length));
        out.append(fixed(r.cashier_id, kFields[1].length));
        out.append(fixed(QString::number(r.open_number), kFields[2].length, true));
        out.append(fixed(r.other1, kFields[3].length));
    }
    out.append(char(0x1A));
    return out;
}

} // namespace

// Reads the whole table, raises or adds one row and writes the whole table back. Returns 1 once
// the new file is in place, and 0 when no path is set, the file cannot be read as a counter table,
// or the writing fails.
int n_func::of_add_opendrawer_number()
{
    const n_global& g = pos::globals();
    const QString path = g.gs_opendrawerfile;
    if (path.isEmpty())
        return 0;
    std::vector<CounterRow> rows;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray data = file.readAll();
        file.close();
        // An empty file holds no rows; anything else must be a counter
        // table, or the counts it holds would be lost by the rewrite.
        if (!data.isEmpty()) {
            std::optional<std::vector<CounterRow>> read = parse(data);
            if (!read)
                return 0;
            rows = std::move(*read);
        }
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Trimmed like the ids read from the file. An id with trailing spaces would otherwise never
    // match its stored row, and each opening would add a new one.
    const QString cashier = trimRight(g.gs_cashierno.isNull() ? QStringLiteral("") : g.gs_cashierno);
    bool found = false;
    for (CounterRow& r : rows)
        if (r.oper_date == today && r.cashier_id == cashier) {
            // The stored count is taken as 32 bits and the addition is done in 64, so 2147483647
            // becomes 2147483648 without overflow, which still fits the ten digits of the field.
            r.open_number = qint64(qint32(r.open_number)) + 1;
            found = true;
            break;
        }
    // The first opening of the day for this cashier, or the first ever when the file is absent or
    // empty.
    if (!found)
        rows.push_back({today, cashier, 1, QStringLiteral("")});

    // Written aside and put in place whole: a failed write keeps the old file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    const QByteArray bytes = serialise(rows);
    // A short write counts as a failure; cancelling discards the new content and the existing file
    // stays untouched.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return 0;
    }
    // The commit is what replaces the old file, so success is reported from its result and not
    // from the write.
    return out.commit() ? 1 : 0;
}

} // namespace base
