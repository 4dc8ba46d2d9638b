// ImportString / ImportFile: tab-separated and CSV text, dBASE files.
#include "store_impl.h"
#include "textio.h"

#include "runtime/datetime.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <QFileInfo>

namespace rt::dw {

using namespace detail;

namespace detail {

// Splits text into records and fields. A field that starts with a double
// quote runs to the closing quote ("" inside stands for one quote), so
// separators and line breaks may appear inside it.
std::vector<QStringList> splitDelimited(const QString& text, QChar sep)
{
    std::vector<QStringList> out;
    QStringList rec;
    QString field;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool any = false; // the current record has content
    while (i < n) {
        QChar ch = text[i];
        // A quote opens a quoted part only while the field is still empty; later it is an ordinary
        // character, so ab"c stays as it is. Text between the closing quote and the next separator
        // is added to the same field.
        if (ch == QLatin1Char('"') && field.isEmpty()) {
            // quoted field
            ++i;
            // If the closing quote is missing, the field takes the rest of the text, separators
            // and line breaks included.
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // Set even when nothing stood between the quotes, so that a line holding just ""
            // counts as a record with one empty field and not as an empty line.
            any = true;
            continue;
        }
        // The flag stays set after a separator, so a line ending in one still gets its last, empty
        // field: "a" and a separator give two fields.
        if (ch == sep) {
            rec << field;
            field.clear();
            any = true;
            ++i;
            continue;
        }
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (any || !field.isEmpty()) {
                rec << field;
                out.push_back(rec);
            } else {
                out.push_back(QStringList{}); // an empty line is still a line
            }
            rec.clear();
            field.clear();
            any = false;
            // A carriage return with a line feed behind it is one line end; either character alone
            // ends a line too.
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            continue;
        }
        field += ch;
        any = true;
        ++i;
    }
    // The last record needs no line break behind it.
    if (any || !field.isEmpty()) {
        rec << field;
        out.push_back(rec);
    }
    // Trailing empty lines are no rows.
    while (!out.empty() && out.back().isEmpty())
        out.pop_back();
    return out;
}

// The value a text field gives a column: empty is null; a text the column's
// type cannot read is refused.
bool fieldValue(const QString& text, Type t, Value& out)
{
    // An empty text stays an empty string in a string column and is not turned into null.
    if (text.isEmpty() && t != Type::String) {
        out = Value::null(t);
        return true;
    }
    switch (t) {
    case Type::String:
        out = Value(text);
        return true;
    // Read as a decimal and rounded to a whole number, so 2.6 gives 3 instead of being refused.
    // The 32-bit range is tested separately by withinColumnDigits.
    case Type::Long: {
        auto d = Decimal::parse(text);
        if (!d)
            return false;
        out = Value(static_cast<long long>(d->round(0).toLong()));
        return true;
    }
    case Type::Decimal: {
        auto d = Decimal::parse(text);
        if (!d)
            return false;
        out = Value(*d);
        return true;
    }
    case Type::Double: {
        bool ok = false;
        double v = text.trimmed().toDouble(&ok);
        if (!ok)
            return false;
        out = Value(v);
        return true;
    }
    case Type::Date: {
        QDate d = Date(text.trimmed());
        if (!d.isValid())
            return false;
        out = Value(d);
        return true;
    }
    case Type::DateTime: {
        QDateTime dt = DateTime(text.trimmed());
        if (!dt.isValid())
            return false;
        out = Value(dt);
        return true;
    }
    case Type::Time: {
        QTime tm = Time(text.trimmed());
        if (!tm.isValid())
            return false;
        out = Value(tm);
        return true;
    }
    case Type::Boolean: {
        // No text is refused here: whatever is not one of these words, in any letter case, is
        // false.
        const QString l = text.trimmed().toLower();
        out = Value(l == QLatin1String("1") || l == QLatin1String("true") || l == QLatin1String("yes") ||
                    l == QLatin1String("y") || l == QLatin1String("t"));
        return true;
    }
    default:
        out = Value(text);
        return true;
    }
}

// Tells whether a number fits its column. Nulls and values that are not numeric pass, as do types
// without a limit here. For decimals only the whole part counts; surplus decimal places do not
// make the value fail.
bool withinColumnDigits(const Value& v, Type t, int scale)
{
    if (v.isNull())
        return true;
    switch (t) {
    case Type::Decimal: {
        if (!v.isNumeric())
            return true;
        const Decimal d = v.toDecimal();
        if (d.overflowed())
            return false;
        // The whole part may have as many digits as the places leave.
        const int whole = scale <= 0 ? kWholeDecimalDigits : kDecimalDigits - std::min(scale, kDecimalDigits);
        // The limit is ten to the power of the allowed digits, which outgrows 64 bits from 19
        // digits on. With three whole digits it is 1000: 999.99 is cut to 999 and passes, while
        // -1000 loses its sign and fails.
        __int128 limit = 1;
        for (int i = 0; i < whole; ++i)
            limit *= 10;
        return d.abs().truncate(0).mantissa() < limit;
    }
    case Type::Long: {
        if (!v.isNumeric())
            return true;
        // Rounding comes before the range test, so 2147483647.4 still fits and 2147483647.6 does
        // not.
        const Decimal d = v.toDecimal().round(0);
        return !d.overflowed() && d >= Decimal(std::int64_t(INT32_MIN)) && d <= Decimal(std::int64_t(INT32_MAX));
    }
    default:
        return true;
    }
}

} // namespace detail

namespace {

// Appends rows built from `table` (text fields, or typed values when
// `typed` is given) to the primary buffer, all or nothing.
long importTable(DataStore::Impl& s, const std::vector<QStringList>* table, const std::vector<Values>* typed,
                 long startRow, long endRow, int startColumn, int endColumn, int dwStartColumn)
{
    // An end of -1 means up to the last row or field. Rows and columns count from 1, and bad
    // bounds give -3 before the data is looked at.
    if (s.ncols() == 0 || startRow < 1 || startColumn < 1 || dwStartColumn < 1 || dwStartColumn > s.ncols() ||
        (endRow != -1 && endRow < startRow) || (endColumn != -1 && endColumn < startColumn))
        return -3;
    const long total = long(table ? table->size() : typed->size());
    if (total == 0 || startRow > total)
        return -1;
    const long last = endRow == -1 ? total : std::min(endRow, total);
    const RowLayout& l = s.layout();
    RowBuilder b(l);
    // Finished rows are held here until the whole table has been read. Any refused field frees
    // them all through fail, and the primary buffer has not been touched by then.
    std::vector<RowData*> made;
    made.reserve(std::size_t(last - startRow + 1));
    auto fail = [&](long code) {
        for (RowData* r : made)
            freeRow(r);
        return code;
    };
    for (long i = startRow; i <= last; ++i) {
        const long nf = table ? long((*table)[std::size_t(i - 1)].size()) : long((*typed)[std::size_t(i - 1)].size());
        b.reset();
        // Every column starts as null, so columns that no field reaches, and all columns of an
        // empty line, end up null.
        for (int c = 0; c < l.ncols; ++c)
            b.setNull(c);
        RowBuilder& bb = b;
        std::vector<int> filled;
        const long lastField = endColumn == -1 ? nf : std::min<long>(endColumn, nf);
        for (long f = startColumn; f <= lastField; ++f) {
            // Fields map to columns by their distance from startColumn: with startColumn 2 and
            // dwStartColumn 4, field 2 goes to column 4 and field 3 to column 5. Fields beyond the
            // last column are dropped.
            const int c = dwStartColumn - 1 + int(f - startColumn);
            if (c >= l.ncols)
                break;
            const Type t = s.cols[std::size_t(c)].type;
            Value v;
            if (table) {
                if (!fieldValue((*table)[std::size_t(i - 1)][f - 1], t, v) ||
                    !withinColumnDigits(v, t, s.cols[std::size_t(c)].scale))
                    return fail(-4);
            } else {
                v = (*typed)[std::size_t(i - 1)][std::size_t(f - 1)];
                // An empty character field is no value for a number or a date.
                if (!v.isNull() && v.type() == Type::String && t != Type::String && v.toString().trimmed().isEmpty())
                    v = Value::null(t);
                // The value is known not to be null at this point, so a null result can only mean
                // that the conversion failed, and the import is refused.
                if (!v.isNull() && v.type() != t) {
                    Value cv = v.convertTo(t);
                    if (cv.isNull())
                        return fail(-4);
                    v = cv;
                }
            }
            // The cell is null already; skipping it also keeps the column from being marked as
            // modified.
            if (v.isNull())
                continue;
            if (!bb.setValue(c, v))
                return fail(-4);
            filled.push_back(c);
        }
        RowData* r = bb.finish(std::uint8_t(ItemStatus::NewModified));
        // The modified marks are set on the finished row block, so the filled columns are
        // remembered until finish has returned it.
        for (int c : filled)
            l.setModified(r, c, true);
        made.push_back(r);
    }
    // The buffer takes over the rows from here. They go behind the existing ones, with no filter
    // or sort applied at this point; after five rows, the first imported one is reported as row 6.
    auto& prim = s.rows(Buffer::Primary);
    const long first = long(prim.size()) + 1;
    prim.insert(prim.end(), made.begin(), made.end());
    // Views that had no current row move to row 1; the others keep theirs.
    for (DataStore* v : s.data->views)
        if (v->impl().current == 0)
            v->impl().current = 1;
    s.changed(DataChange::RowsInserted, first, long(made.size()));
    return long(made.size());
}

} // namespace

long DataStore::ImportString(const QString& text, long startRow, long endRow, int startColumn, int endColumn,
                             int dwStartColumn)
{
    return ImportString(SaveAsType::Text, text, startRow, endRow, startColumn, endColumn, dwStartColumn);
}

long DataStore::ImportString(SaveAsType format, const QString& text, long startRow, long endRow, int startColumn,
                             int endColumn, int dwStartColumn)
{
    if (format != SaveAsType::Text && format != SaveAsType::CSV)
        return -3;
    if (text.isEmpty())
        return -1;
    auto table = splitDelimited(text, format == SaveAsType::CSV ? QLatin1Char(',') : QLatin1Char('\t'));
    return importTable(*d, &table, nullptr, startRow, endRow, startColumn, endColumn, dwStartColumn);
}

long DataStore::ImportFile(const QString& path, long startRow, long endRow, int startColumn, int endColumn,
                           int dwStartColumn)
{
    // The suffix alone decides the format and is tested before the file is opened, so an
    // unsupported one gives -8 even if the file does not exist.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("csv") && suffix != QLatin1String("dbf") &&
        suffix != QLatin1String("tab"))
        return -8;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -5;
    const QByteArray bytes = f.readAll();
    f.close();
    // A dBASE table arrives as typed values and goes straight to importTable, without passing
    // through the text splitter.
    if (suffix == QLatin1String("dbf")) {
        DbfTable t;
        if (!readDbf(bytes, t))
            return -10;
        return importTable(*d, nullptr, &t.rows, startRow, endRow, startColumn, endColumn, dwStartColumn);
    }
    const QString text = decodeText(bytes);
    return ImportString(suffix == QLatin1String("csv") ? SaveAsType::CSV : SaveAsType::Text, text, startRow, endRow,
                        startColumn, endColumn, dwStartColumn);
}

} // namespace rt::dw
