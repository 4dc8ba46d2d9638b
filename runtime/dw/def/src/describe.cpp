/*
 * Answers describe requests against a definition. The request text is split at blanks, and each
 * part goes first to the optional DynamicAttributes hook and then, by what stands before its first
 * dot, to the whole datawindow, an export or import block, a numbered column, an object or a bare
 * column. Each of these looks for a stored or derived value and otherwise falls back on the
 * attribute's spec. "!" stands for an attribute or name that does not exist, "?" for one that has
 * no value. Sort criteria are brought into one uniform form by normalizeSort().
 */
#include "runtime/dw/describe.h"

#include "definition_util.h"
#include "schema.h"

namespace rt::dw {

// The base hooks do nothing. An empty optional from describe() lets describeOne() go on and answer
// from the definition.
DynamicAttributes::~DynamicAttributes() = default;
std::optional<QString> DynamicAttributes::describe(const Definition&, const QString&) { return std::nullopt; }
std::optional<QString> DynamicAttributes::modify(Definition&, const QString&, const QString&) { return std::nullopt; }
QString DynamicAttributes::checkExpression(const Definition&, const QString&) { return {}; }
void DynamicAttributes::changed(const Definition&, const ChangeSet&) {}

namespace {

const QString kMissing = QStringLiteral("!");
const QString kNoValue = QStringLiteral("?");

inline bool is(QStringView a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
inline bool startsWith(QStringView a, const char* b) { return a.startsWith(QLatin1String(b), Qt::CaseInsensitive); }

// An attribute as describe answers it: an expression comes back as the
// default value, a tab and the expression between double quotes.
QString answer(const AttrValue& v, QStringView attr)
{
    if (takesExpression(attr) && v.hasExpression())
        return QLatin1Char('"') + v.text + QLatin1Char('"');
    return v.text;
}

QString answer(const AttrValue& v, QStringView attr, const AttrSpec* spec)
{
    // Yes/no values are answered in lower case, so "YES" gives "yes". Values with an expression
    // are left alone, since lower case would alter string literals in it.
    if (spec && spec->kind == ValueKind::YesNo && !v.hasExpression())
        return v.text.toLower();
    return answer(v, attr);
}

// No spec means the attribute is unknown, "!"; a spec without a default means it is known but
// unset, "?".
QString fallback(const AttrSpec* spec)
{
    if (!spec)
        return kMissing;
    return spec->fallback ? QString::fromLatin1(spec->fallback) : kNoValue;
}

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

// Requests are separated by blanks that stand outside quotes and brackets:
// "evaluate('if(a = 1, 1, 0)', 3)" is one request.
std::vector<QStringView> splitRequests(QStringView text)
{
    // The parts are views into the given text and are valid only as long as it is.
    std::vector<QStringView> out;
    qsizetype start = -1;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (start < 0) {
            if (c.isSpace())
                continue;
            start = i;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Skips to the closing quote, stepping over any character after a tilde so that an
            // escaped quote does not end the string. An open quote runs to the end of the text,
            // and the rest counts as one request.
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == QLatin1Char('~'))
                    ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // A stray closing bracket must not push the depth below zero, or later blanks would no
            // longer separate: "a.x) b.y" still gives two requests.
            if (depth > 0)
                --depth;
        } else if (c.isSpace() && depth == 0) {
            out.push_back(text.mid(start, i - start));
            start = -1;
        }
    }
    if (start >= 0)
        out.push_back(text.mid(start));
    return out;
}

// The attributes tested first come from the typed record, so an unset flag such as "key" answers
// "no" rather than "?". The others come back as written in the element.
QString tableColumnAttr(const Definition& def, int ci, QStringView a)
{
    const ColumnDef& c = def.column(ci);
    if (is(a, "coltype"))
        return c.typeText.toLower();
    if (is(a, "id"))
        return QString::number(c.id);
    if (is(a, "key"))
        return yesNo(c.key);
    if (is(a, "update"))
        return yesNo(c.updatable);
    if (is(a, "updatewhereclause"))
        return yesNo(c.updateWhereClause);
    if (is(a, "identity"))
        return yesNo(c.identity);
    const Element& e = def.tableColumns()[size_t(ci)];
    if (const AttrValue* v = e.attrs.find(a))
        return v->text;
    return fallback(tableColumnSpec(a));
}

// A column of the table that no object shows.
QString bareColumnAttr(const Definition& def, int ci, QStringView a)
{
    if (is(a, "name"))
        return def.column(ci).name;
    if (is(a, "type"))
        return QStringLiteral("column");
    // Without an object there is no layout, so beyond name and type only table attributes can be
    // answered; "x" gives "!".
    if (isTableColumnAttr(a))
        return tableColumnAttr(def, ci, a);
    return kMissing;
}

// Needs a name whose part before the dot is a known edit kind; objectAttr() checks this, and the
// result is dereferenced here without a further test.
QString editAttr(const Element& e, QStringView a)
{
    const qsizetype dot = a.indexOf(QLatin1Char('.'));
    const auto kind = editKindFromName(a.left(dot));
    const QStringView sub = a.mid(dot + 1);
    const EditKind current = editKindOf(e.attrs);
    // A question about another edit kind than the current one gives "?" if that kind has the
    // attribute and "!" if it does not.
    if (*kind != current)
        return editSpec(*kind, sub) ? kNoValue : kMissing;
    const AttrSpec* spec = editSpec(*kind, sub);
    if (const AttrValue* v = e.attrs.find(a))
        return answer(*v, a, spec);
    return fallback(spec);
}

QString objectAttr(const Definition& def, int index, QStringView a)
{
    const Element& e = def.objects()[size_t(index)];
    const ObjectDef& o = def.objectDef(index);
    if (is(a, "type"))
        return o.keyword;
    if (is(a, "name"))
        return o.name;
    if (is(a, "band"))
        return o.band;
    if (o.columnIndex >= 0) {
        // For an object that shows a column, table attributes come from the column, even if the
        // object's element has an attribute of the same name.
        if (is(a, "id") || isTableColumnAttr(a))
            return tableColumnAttr(def, o.columnIndex, a);
        // Asks for the kind of edit itself, so it is answered before dotted names are split into
        // kind and attribute.
        if (is(a, "edit.style"))
            return QLatin1String(editKindName(editKindOf(e.attrs)));
        const qsizetype dot = a.indexOf(QLatin1Char('.'));
        if (dot > 0 && editKindFromName(a.left(dot)))
            return editAttr(e, a);
    }
    const AttrSpec* spec = objectSpec(o.type, a);
    if (const AttrValue* v = e.attrs.find(a))
        return answer(*v, a, spec);
    return fallback(spec);
}

QString tableAttr(const Definition& def, QStringView a)
{
    const TableDef& t = def.tableDef();
    auto orNoValue = [](const QString& s) { return s.isEmpty() ? kNoValue : s; };
    if (is(a, "select")) {
        // No select at all (an external or composite object) is "!", which
        // callers read as "nothing to retrieve".
        if (!t.select.isEmpty())
            return t.select;
        // A stored procedure as source means there is something to retrieve, so the missing select
        // is "?" and not "!".
        return t.procedure.isEmpty() ? kMissing : kNoValue;
    }
    if (is(a, "sort"))
        return t.sort.trimmed().isEmpty() ? kNoValue : normalizeSort(t.sort);
    if (is(a, "filter"))
        return orNoValue(t.filter);
    if (is(a, "update") || is(a, "updatetable"))
        return orNoValue(t.updateTable);
    if (is(a, "updatewhere"))
        return QString::number(t.updateWhere);
    if (is(a, "updatekeyinplace"))
        return yesNo(t.updateKeyInPlace);
    if (is(a, "procedure"))
        return orNoValue(t.procedure);
    if (is(a, "column.count"))
        return QString::number(def.columnCount());
    if (is(a, "arguments")) {
        QStringList lines;
        for (const ArgumentDef& arg : t.arguments)
            lines << arg.name + QLatin1Char('\t') + arg.typeText;
        // One argument per line, name and type parted by a tab.
        return lines.isEmpty() ? kNoValue : lines.join(QLatin1Char('\n'));
    }
    if (const AttrValue* v = def.table().attrs.find(a))
        return v->text;
    return fallback(tableSpec(a));
}

// "header.height", "detail.color", "header.1.height", "trailer.2.height.autosize"
std::optional<QString> bandAttr(const Definition& def, QStringView rest)
{
    // An empty optional means that the name is no band at all and the caller should look further;
    // any text, "!" included, is the final answer.
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const QStringView band = rest.left(dot);
    QStringView attr = rest.mid(dot + 1);
    const bool isGroupBand = is(band, "header") || is(band, "trailer");
    if (!isGroupBand && !is(band, "detail") && !is(band, "summary") && !is(band, "footer"))
        return std::nullopt;
    const qsizetype dot2 = attr.indexOf(QLatin1Char('.'));
    bool numbered = false;
    // Tells "header.1.height" from "header.height": the first yields level 1 from the text between
    // the dots, while "height" is no number and leaves the name to the plain band.
    const int level = (dot2 > 0 ? attr.left(dot2) : attr).toInt(&numbered);
    if (isGroupBand && numbered) {
        if (dot2 < 0)
            return kMissing;
        attr = attr.mid(dot2 + 1);
        // Walks groupDefs() and groups() by the same index, since the level is in the derived
        // record but the attributes are in the element.
        for (int g = 0; g < int(def.groupDefs().size()); ++g) {
            if (def.groupDefs()[size_t(g)].level != level)
                continue;
            // The group's element stores its band attributes without the level, so
            // "header.1.height" is looked up as "header.height" in the group of level 1.
            const QString key = band.toString().toLower() + QLatin1Char('.') + attr.toString();
            const AttrSpec* spec = bandSpec(attr);
            if (const AttrValue* v = def.groups()[size_t(g)].attrs.find(key))
                return answer(*v, attr, spec);
            return fallback(spec);
        }
        return kMissing;
    }
    // A trailer exists only for a group, so one without a level is unknown.
    if (is(band, "trailer"))
        return kMissing;
    const AttrSpec* spec = bandSpec(attr);
    // A fixed band that is not present still answers with the default from the spec, like one that
    // lacks the attribute.
    if (const Element* e = def.band(band))
        if (const AttrValue* v = e->attrs.find(attr))
            return answer(*v, attr, spec);
    return fallback(spec);
}

QString blockAttr(const Definition& def, QStringView path)
{
    // "export.pdf.method": the block "export.pdf", its attribute "method".
    const qsizetype first = path.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : path.indexOf(QLatin1Char('.'), first + 1);
    // Two dots are needed: "export.pdf" alone names a block but no attribute and gives "!". A
    // block that the definition lacks gives "?".
    if (second < 0)
        return kMissing;
    const Element* e = def.extra(path.left(second));
    if (!e)
        return kNoValue;
    if (const AttrValue* v = e->attrs.find(path.mid(second + 1)))
        return v->text;
    return kNoValue;
}

QString datawindowAttr(const Definition& def, QStringView a)
{
    if (is(a, "objects"))
        return def.objectNames().join(QLatin1Char('\t'));
    if (is(a, "bands"))
        return def.bandNames().join(QLatin1Char('\t'));
    if (is(a, "column.count"))
        return QString::number(def.columnCount());
    if (is(a, "syntax"))
        return def.toSyntax();
    // What the screen or the rows decide: without a data store there is no
    // page and no scrolling.
    static const char* const live[] = {
        "firstrowonpage", "lastrowonpage", "horizontalscrollposition", "verticalscrollposition",
        "horizontalscrollmaximum", "verticalscrollmaximum", "horizontalscrollposition2",
        "horizontalscrollsplit", "verticalscrollposition2",
    };
    for (const char* l : live)
        if (is(a, l))
            return QStringLiteral("0");
    if (startsWith(a, "table."))
        return tableAttr(def, a.mid(6));
    if (startsWith(a, "export.") || startsWith(a, "import."))
        return blockAttr(def, a);
    // Bands are tried before the datawindow's own attributes, so "detail.color" is never looked up
    // in the datawindow element.
    if (auto band = bandAttr(def, a))
        return *band;
    const AttrSpec* spec = datawindowSpec(a);
    if (const AttrValue* v = def.datawindow().attrs.find(a))
        return answer(*v, a, spec);
    return fallback(spec);
}

QString describeOne(const Definition& def, QStringView request, DynamicAttributes* dyn)
{
    // The hook comes first and can thus replace any answer, including those the definition could
    // give itself.
    if (dyn) {
        if (auto a = dyn->describe(def, request.toString()))
            return *a;
    }
    // Evaluating takes more than the definition holds, so without an answer from the hook it ends
    // here.
    if (startsWith(request, "evaluate"))
        return kMissing;
    const qsizetype dot = request.indexOf(QLatin1Char('.'));
    // Also refuses a leading dot, which keeps the head non-empty for the look at its first
    // character below.
    if (dot <= 0)
        return kMissing;
    const QStringView head = request.left(dot);
    const QStringView rest = request.mid(dot + 1);
    if (rest.isEmpty())
        return kMissing;
    if (is(head, "datawindow"))
        return datawindowAttr(def, rest);
    // Passes the whole request on, because the block's keyword includes this first word.
    if (is(head, "export") || is(head, "import"))
        return blockAttr(def, request);
    if (head.front() == QLatin1Char('#')) {
        bool ok = false;
        const int n = head.mid(1).toInt(&ok);
        // Numbers count from 1: with three columns "#1" to "#3" are valid, and "#0" or "#4" gives
        // "!".
        if (!ok || n < 1 || n > def.columnCount())
            return kMissing;
        const int obj = def.columnObject(n - 1);
        return obj >= 0 ? objectAttr(def, obj, rest) : bareColumnAttr(def, n - 1, rest);
    }
    // Objects come before columns, so a column shown under its own name answers layout attributes
    // as well as table ones.
    const int obj = def.objectIndex(head);
    if (obj >= 0)
        return objectAttr(def, obj, rest);
    const int ci = def.columnIndex(head);
    if (ci >= 0)
        return bareColumnAttr(def, ci, rest);
    return kMissing;
}

} // namespace

QString describe(const Definition& def, const QString& request, DynamicAttributes* dyn)
{
    const auto requests = splitRequests(request);
    if (requests.size() == 1)
        return describeOne(def, requests.front(), dyn);
    // Answers come in the order of the requests, one newline between them. An answer may hold
    // newlines itself, as the argument list does, so lines need not match requests.
    QString out;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (i)
            out += QLatin1Char('\n');
        out += describeOne(def, requests[i], dyn);
    }
    // Text that holds no request at all, empty or only blanks, is answered with "!".
    return requests.empty() ? kMissing : out;
}

// Writes each key with an upper-case direction, joined by a comma and a blank: "price d, name"
// becomes "price D, name A".
QString normalizeSort(QStringView criteria)
{
    QStringList keys;
    int depth = 0;
    qsizetype start = 0;
    auto isDirection = [](QStringView t) { return is(t, "a") || is(t, "d"); };
    auto take = [&](QStringView key) {
        key = key.trimmed();
        if (key.isEmpty())
            return;
        // Stored criteria may list keys without commas: "stockcode A gdid D".
        const auto words = key.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Splitting at blanks is tried only for an even count of at least four words without
        // brackets. Two words need no such split, as the code below handles a single key with its
        // direction.
        if (words.size() >= 4 && words.size() % 2 == 0 && !key.contains(QLatin1Char('('))) {
            bool pairs = true;
            // Every second word must be a direction; otherwise the text stays one key, so "a b c
            // D" is the key "a b c" sorted downwards.
            for (qsizetype w = 1; w < words.size(); w += 2)
                pairs = pairs && isDirection(words[w]);
            if (pairs) {
                for (qsizetype w = 0; w < words.size(); w += 2)
                    keys << words[w].toString() + QLatin1Char(' ') + words[w + 1].toString().toUpper();
                return;
            }
        }
        QString direction = QStringLiteral("A");
        const qsizetype blank = key.lastIndexOf(QLatin1Char(' '));
        const qsizetype tab = key.lastIndexOf(QLatin1Char('\t'));
        // The direction may follow a blank or a tab, so the later of the two marks the last word.
        // If that word is no direction, it stays part of the key and the order is ascending.
        const qsizetype cut = std::max(blank, tab);
        if (cut > 0) {
            const QStringView last = key.mid(cut + 1);
            if (isDirection(last)) {
                direction = last.toString().toUpper();
                key = key.left(cut).trimmed();
            }
        }
        keys << key.toString() + QLatin1Char(' ') + direction;
    };
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        const QChar c = criteria[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Steps over quoted text so that commas and brackets inside it do not count.
            for (++i; i < criteria.size() && criteria[i] != c; ++i)
                if (criteria[i] == QLatin1Char('~'))
                    ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Commas inside brackets belong to the expression: "if(a = 1, 2, 3) d, b" gives the
            // two keys "if(a = 1, 2, 3) D" and "b A".
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            take(criteria.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last key has no comma after it. If the criteria end in a comma, what is left is empty
    // and is dropped.
    take(criteria.mid(start));
    return keys.join(QLatin1String(", "));
}

} // namespace rt::dw
