// SaveAs: text, CSV, HTML table, XML, SQL INSERT statements; the dispatch
// of every format.
#include "saveas.h"

#include "runtime/text.h"
#include "store_impl.h"
#include "textio.h"

#include <QFile>
#include <QSaveFile>
#include <mutex>

namespace rt::dw {

using namespace detail;

// Turns a DataStore's primary buffer into the SaveAs formats and either hands back the bytes or
// puts them in a file. SaveAs is the way to a file: PDF and WMF go to a registered render
// callback, XLSX to its own writer, and the other formats through SaveAsBytes and then writeFile.
// The text formats are each built as one string from cellText or sqlLiteral and encoded at the
// end. The state shared between calls is that callback, guarded by a mutex. Both entry points
// return 1 on success and -1 on failure, except that the callback's own result is passed on
// unchanged.
QString valueText(const Value& v)
{
    if (v.isNull())
        return QString();
    return v.toString();
}

namespace detail {

// A null and an empty text both come out as an empty string, so a caller that must tell them apart
// asks isNull first, as the XML writer does. Text cells are read straight from the row's UTF-8,
// without building a Value.
QString cellText(const DataStore::Impl& s, const RowData* r, int c)
{
    const RowLayout& l = s.layout();
    if (l.isNull(r, c))
        return QString();
    if (l.kinds[std::size_t(c)] == Kind::Text) {
        auto t = l.text(r, c);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    const Value v = l.get(r, c);
    // With a declared scale the decimal is formatted to that many places, so the column reads
    // evenly; a negative scale leaves the value's own form.
    const int scale = s.cols[std::size_t(c)].scale;
    if (v.type() == Type::Decimal && scale >= 0)
        return v.toDecimal().toString(scale);
    return v.toString();
}

// Takes the first answer it finds: the update table, then the qualifier of the first column that
// has one, then the data object's name, then a fixed word. The result is never empty.
QString tableNameOf(const DataStore::Impl& s)
{
    if (!s.updateTable.isEmpty())
        return s.updateTable;
    for (const ColumnInfo& c : s.cols) {
        // The last dot counts, so "dbo.orders.id" gives "dbo.orders". A dot in first place has no
        // table before it and is passed over.
        const qsizetype dot = c.dbName.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            return c.dbName.left(dot);
    }
    return s.dataObject.isEmpty() ? QStringLiteral("datawindow") : s.dataObject;
}

QString dbColumnOf(const ColumnInfo& c)
{
    const QString& n = c.dbName.isEmpty() ? c.name : c.dbName;
    const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
    QString col = dot >= 0 ? n.mid(dot + 1) : n;
    // Quotes around the name are taken off because sqlIdentifier adds its own where needed; left
    // in, they would be doubled and become part of the name. The size check keeps a lone quote
    // from being taken for a pair.
    if (col.size() > 1 && col.startsWith(QLatin1Char('"')) && col.endsWith(QLatin1Char('"')))
        col = col.mid(1, col.size() - 2);
    return col;
}

// An identifier as SQL text: plain names (letters, digits, _, any non-ASCII
// letter) stand bare; anything else is quoted, so a name never changes what
// a statement does.
QString sqlIdentifier(const QString& name)
{
    // An empty name and one starting with a digit are never plain, so they end up in quotes.
    bool plain = !name.isEmpty() && !name[0].isDigit();
    for (QChar ch : name)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('#') || ch.unicode() > 0x7F)) {
            plain = false;
            break;
        }
    if (plain)
        return name;
    QString q = name;
    // Inner quotes are doubled before the outer ones go on, so the name a"b becomes "a""b" and
    // cannot end the identifier early.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Numbers stand bare, booleans become 1 or 0, and a blob becomes a hex literal: the bytes 0A FF
// give X'0aff'. Other types, dates and times among them, go out as quoted text.
QString sqlLiteral(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.type()) {
    case Type::Long:
    case Type::Decimal:
    case Type::Double: return v.toString();
    case Type::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Type::Blob: return QLatin1String("X'") + QString::fromLatin1(v.toBlob().toHex()) + QLatin1Char('\'');
    default: break;
    }
    QString t = v.toString();
    // A doubled apostrophe stays inside the literal: O'Brien becomes 'O''Brien'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace detail

namespace {

// Only a value holding the separator, a quote or a line break is quoted. The separator is passed
// in, so a comma is quoted in CSV but stays bare in tab-separated text.
QString quoteDelimited(const QString& t, QChar sep)
{
    bool need = t.contains(sep) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
                t.contains(QLatin1Char('\r'));
    if (!need)
        return t;
    QString q = t;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Serves both Text and CSV, which differ in the separator alone. Each line ends in CR LF, the last
// one included, and headings are the column names, not the display headings used by the HTML
// table.
QString delimited(const DataStore::Impl& s, bool headings, QChar sep)
{
    QString out;
    const int n = s.ncols();
    if (headings) {
        for (int c = 0; c < n; ++c) {
            if (c)
                out += sep;
            out += quoteDelimited(s.cols[std::size_t(c)].name, sep);
        }
        out += QLatin1String("\r\n");
    }
    for (const RowData* r : s.rows(Buffer::Primary)) {
        for (int c = 0; c < n; ++c) {
            if (c)
                out += sep;
            out += quoteDelimited(cellText(s, r, c), sep);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

QString htmlEscape(const QString& t)
{
    // Escaping comes first, or the <br> tags put in afterwards would be escaped as well. CR LF is
    // replaced before the single LF, which would otherwise leave the CR behind.
    QString o = rt::xmlCharacters(t).toHtmlEscaped();
    o.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    o.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return o;
}

// The charset written in the head must be the encoding the caller then applies to the string;
// SaveAsBytes passes the same value to both. The same holds for the declaration in xml.
QString html(const DataStore::Impl& s, bool headings, TextEncoding enc)
{
    QString out;
    out += QLatin1String("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
           encodingName(enc) + QLatin1String("\">\r\n<title>") + htmlEscape(s.dataObject) +
           QLatin1String("</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n");
    const int n = s.ncols();
    if (headings) {
        out += QLatin1String("<tr>");
        for (int c = 0; c < n; ++c)
            out += QLatin1String("<th>") + htmlEscape(s.columnHeading(c)) + QLatin1String("</th>");
        out += QLatin1String("</tr>\r\n");
    }
    for (const RowData* r : s.rows(Buffer::Primary)) {
        out += QLatin1String("<tr>");
        for (int c = 0; c < n; ++c) {
            const Type t = s.cols[std::size_t(c)].type;
            const bool num = t == Type::Long || t == Type::Decimal || t == Type::Double;
            out += num ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            out += htmlEscape(cellText(s, r, c)) + QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\r\n");
    }
    out += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
    return out;
}

} // namespace

namespace detail {

// An XML element name from a column name: letters (Chinese included),
// digits, '_', '-', '.'; other characters become '_', and a name may not
// start with a digit.
QString xmlName(const QString& name)
{
    QString o;
    for (QChar ch : name)
        o += (ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('-') || ch == QLatin1Char('.')) ? ch : QLatin1Char('_');
    // A leading underscore mends a name that XML does not allow or reserves: "2nd col" becomes
    // "_2nd_col", "xmlData" becomes "_xmlData", and an empty name becomes "_".
    if (o.isEmpty() || o[0].isDigit() || o[0] == QLatin1Char('-') || o[0] == QLatin1Char('.') ||
        o.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        o.prepend(QLatin1Char('_'));
    return o;
}

} // namespace detail

namespace {

QString xmlEscape(const QString& t)
{
    QString o;
    o.reserve(t.size());
    for (QChar ch : rt::xmlCharacters(t)) {
        switch (ch.unicode()) {
        case '&': o += QLatin1String("&amp;"); break;
        case '<': o += QLatin1String("&lt;"); break;
        case '>': o += QLatin1String("&gt;"); break;
        case '"': o += QLatin1String("&quot;"); break;
        // An XML parser turns a literal CR LF into a plain LF when reading; written as a character
        // reference, the CR survives.
        case '\r': o += QLatin1String("&#13;"); break;
        default: o += ch;
        }
    }
    return o;
}

QString xml(const DataStore::Impl& s, TextEncoding enc)
{
    const QString root = xmlName(s.dataObject.isEmpty() ? QStringLiteral("datawindow") : s.dataObject);
    const QString rowTag = root + QLatin1String("_row");
    // Worked out once and indexed by column, so the opening and closing tags agree and names are
    // not converted again for each row.
    std::vector<QString> tags;
    for (const ColumnInfo& c : s.cols)
        tags.push_back(xmlName(c.name));
    QString out = QLatin1String("<?xml version=\"1.0\" encoding=\"") + encodingName(enc) +
                  QLatin1String("\" standalone=\"no\"?>\r\n<") + root + QLatin1String(">\r\n");
    for (const RowData* r : s.rows(Buffer::Primary)) {
        out += QLatin1String(" <") + rowTag + QLatin1String(">\r\n");
        for (int c = 0; c < s.ncols(); ++c) {
            if (s.layout().isNull(r, c))
                continue; // a null has no element; an empty text has an empty one
            out += QLatin1String("  <") + tags[std::size_t(c)] + QLatin1Char('>') + xmlEscape(cellText(s, r, c)) +
                   QLatin1String("</") + tags[std::size_t(c)] + QLatin1String(">\r\n");
        }
        out += QLatin1String(" </") + rowTag + QLatin1String(">\r\n");
    }
    out += QLatin1String("</") + root + QLatin1String(">\r\n");
    return out;
}

QString sqlInserts(const DataStore::Impl& s)
{
    // The part up to VALUES is the same for all rows and is built once. It lists all columns, so a
    // null must be written as NULL to keep values and columns in step.
    QString head = QLatin1String("INSERT INTO ") + sqlIdentifier(tableNameOf(s)) + QLatin1String(" ( ");
    for (int c = 0; c < s.ncols(); ++c) {
        if (c)
            head += QLatin1String(", ");
        head += sqlIdentifier(dbColumnOf(s.cols[std::size_t(c)]));
    }
    head += QLatin1String(" ) VALUES ( ");
    QString out;
    for (const RowData* r : s.rows(Buffer::Primary)) {
        out += head;
        for (int c = 0; c < s.ncols(); ++c) {
            if (c)
                out += QLatin1String(", ");
            out += sqlLiteral(s.layout().get(r, c));
        }
        out += QLatin1String(" ) ;\r\n");
    }
    return out;
}

// Guards g_render, which one thread may replace while another is saving.
std::mutex g_renderMutex;
DataStore::RenderSaver g_render;

// Bytes go to a temporary file that commit() renames over the target. Leaving before that discards
// them and keeps the old file.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write (a full disk, a size limit) can go unreported until the
    // size is checked: the file replaces the old one only when complete.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

void DataStore::setRenderSaver(RenderSaver saver)
{
    std::lock_guard<std::mutex> lock(g_renderMutex);
    g_render = std::move(saver);
}

// The encoding applies to the text formats and dBASE; headings have no effect on XML, SQL, dBASE
// and PSR. PDF and WMF have no byte form here and give -1.
int DataStore::SaveAsBytes(QByteArray& out, SaveAsType type, bool headings, TextEncoding enc) const
{
    out.clear();
    if (!d->def)
        return -1;
    switch (type) {
    case SaveAsType::Text: out = encodeText(delimited(*d, headings, QLatin1Char('\t')), enc); return 1;
    case SaveAsType::CSV: out = encodeText(delimited(*d, headings, QLatin1Char(',')), enc); return 1;
    case SaveAsType::HTMLTable: out = encodeText(html(*d, headings, enc), enc); return 1;
    case SaveAsType::XML: out = encodeText(xml(*d, enc), enc); return 1;
    case SaveAsType::SQLInsert: out = encodeText(sqlInserts(*d), enc); return 1;
    case SaveAsType::dBASE3: out = dbfBytes(*d, enc); return 1;
    case SaveAsType::WKS: out = wksBytes(*d, headings); return 1;
    case SaveAsType::PSR: return GetFullState(out) < 0 ? -1 : 1;
    case SaveAsType::XLSX: return xlsxBytes(*d, headings, out) ? 1 : -1;
    case SaveAsType::PDF:
    case SaveAsType::WMF: break;
    }
    return -1;
}

int DataStore::SaveAs(const QString& path, SaveAsType type, bool headings, TextEncoding enc) const
{
    if (path.trimmed().isEmpty() || !d->def)
        return -1;
    if (type == SaveAsType::PDF || type == SaveAsType::WMF) {
        RenderSaver r;
        {
            // The callback is copied under the lock and called after it is released, so a long
            // rendering does not block others and the callback may itself call setRenderSaver.
            std::lock_guard<std::mutex> lock(g_renderMutex);
            r = g_render;
        }
        return r ? r(*this, path, type) : -1;
    }
    // Written directly to a file beside the target, so the finished workbook need not be held in
    // memory as it would be through SaveAsBytes.
    if (type == SaveAsType::XLSX)
        return writeXlsx(*d, path, headings) ? 1 : -1;
    QByteArray bytes;
    // All bytes exist before the target is touched, so a format that fails leaves the old file
    // alone.
    if (SaveAsBytes(bytes, type, headings, enc) != 1)
        return -1;
    return writeFile(path, bytes) ? 1 : -1;
}

} // namespace rt::dw
