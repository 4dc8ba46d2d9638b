/*
 * Reads definition text in one forward pass and fills a Definition with its elements.
 * Definition::parse starts readDefinition, which takes each release line or block in turn:
 * readElement reads the keyword, readAttributes the list in brackets, readValue the single values,
 * and place sorts the finished element. These methods share the cursor m_pos, and on success each
 * reader leaves it just behind what it has read. Failure is a false return that travels up
 * unchanged, while m_error holds what the first call to fail recorded.
 */
#include "syntax_reader.h"

#include <QHash>

namespace rt::dw {

namespace {

inline bool isSpace(char16_t c) { return isSyntaxSpace(c); }

inline bool isIdentChar(char16_t c) { return isSyntaxNameChar(c); }

// Definitions repeat the same few hundred names and short values thousands
// of times; handing out shared copies saves most of the allocations of a
// parse. One table per thread, filled up to its size and then left alone.
class Interner {
public:
    // `lower` folds ASCII letters (attribute names and keywords).
    QString get(QStringView raw, bool lower)
    {
        // Longer texts are copied without being stored, which keeps long expressions from filling
        // the table.
        if (raw.size() > 24)
            return make(raw, lower);
        const size_t h = qHash(raw, lower ? 1u : 2u);
        for (size_t probe = 0; probe < 8; ++probe) {
            // The mask wraps the index round and works as a modulo because kSize is a power of
            // two; another size would break it.
            Slot& s = m_slots[(h + probe) & (kSize - 1)];
            if (s.raw.isNull()) {
                // Filling stops at 2048 entries: stored texts are still shared, a new one gets a
                // copy of its own. Nothing is ever removed, so an empty slot proves that the text
                // is not stored further along.
                if (m_used >= kSize / 2)
                    return make(raw, lower);
                s.raw = raw.toString();
                s.value = make(raw, lower);
                s.lower = lower;
                ++m_used;
                return s.value;
            }
            // Mode and exact spelling must both match: "Color" and "color" take separate slots,
            // though both yield "color" when folded.
            if (s.lower == lower && QStringView(s.raw) == raw)
                return s.value;
        }
        return make(raw, lower);
    }

private:
    static QString make(QStringView raw, bool lower)
    {
        QString s = raw.toString();
        if (lower) {
            for (const QChar c : raw) {
                if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                    return s.toLower();
            }
        }
        return s;
    }
    struct Slot {
        QString raw;
        QString value;
        bool lower = false;
    };
    static constexpr size_t kSize = 4096;
    Slot m_slots[kSize];
    size_t m_used = 0;
};

Interner& interner()
{
    static thread_local Interner table;
    return table;
}

} // namespace

QString syntaxErrorText(int line, int column, const QString& what)
{
    return QStringLiteral("Line %1  Column %2: %3").arg(line).arg(column).arg(what.isEmpty() ? QStringLiteral("incorrect syntax.") : what);
}

void SyntaxReader::lineColumn(qsizetype at, int& line, int& column) const
{
    line = 1;
    qsizetype lineStart = 0;
    const qsizetype end = std::min(at, m_text.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (m_text[i] == QLatin1Char('\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    column = int(at - lineStart) + 1;
}

bool SyntaxReader::fail(qsizetype at, const char* detail)
{
    // The first error stays, and later ones are dropped. Nothing here clears it, so a reader that
    // has failed goes on reporting that one.
    if (m_error.isSet())
        return false;
    lineColumn(at, m_error.line, m_error.column);
    m_error.detail = QString::fromLatin1(detail);
    m_error.message = syntaxErrorText(m_error.line, m_error.column);
    return false;
}

void SyntaxReader::skipSpace()
{
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const char16_t c = m_text[m_pos].unicode();
        if (isSpace(c)) {
            ++m_pos;
        } else if (c == '/' && m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('/')) {
            while (m_pos < n && m_text[m_pos] != QLatin1Char('\n'))
                ++m_pos;
        } else if (c == '/' && m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('*')) {
            const qsizetype close = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
            m_pos = close < 0 ? n : close + 2;
        } else {
            break;
        }
    }
}

QStringView SyntaxReader::readIdentifier()
{
    const qsizetype start = m_pos;
    const qsizetype n = m_text.size();
    while (m_pos < n && isIdentChar(m_text[m_pos].unicode()))
        ++m_pos;
    // The result is a view into the source text, not a copy, and is empty when the cursor is not
    // on a name character; callers test for that.
    return m_text.mid(start, m_pos - start);
}

bool SyntaxReader::readQuoted(AttrValue& v)
{
    const QChar quote = m_text[m_pos];
    const qsizetype open = m_pos++;
    const qsizetype start = m_pos;
    const qsizetype n = m_text.size();
    bool escaped = false;
    while (m_pos < n) {
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('~')) {
            escaped = true;
            // Skips the tilde and the character after it, so ~" does not end the text. A tilde in
            // last place moves m_pos past the end, hence the >= in the test below.
            m_pos += 2;
            continue;
        }
        if (c == quote)
            break;
        ++m_pos;
    }
    if (m_pos >= n)
        return fail(open, "unterminated text");
    const QStringView body = m_text.mid(start, m_pos - start);
    ++m_pos;
    v.form = AttrValue::Form::Quoted;
    v.text = escaped ? unescapeTilde(body) : interner().get(body, false);
    return true;
}

// Expects the cursor on '('. The group is kept raw, outer brackets included and tildes undecoded.
// Quoted parts are stepped over so that brackets in them do not count: in (a(")") b) the depth
// goes 1, 2, 1, 0 and the whole text is the value.
bool SyntaxReader::readGroup(AttrValue& v)
{
    const qsizetype open = m_pos;
    const qsizetype n = m_text.size();
    int depth = 0;
    while (m_pos < n) {
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++m_pos;
            while (m_pos < n && m_text[m_pos] != c)
                m_pos += m_text[m_pos] == QLatin1Char('~') ? 2 : 1;
            if (m_pos >= n)
                return fail(open, "unterminated text");
            ++m_pos;
            continue;
        }
        ++m_pos;
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            v.form = AttrValue::Form::Group;
            v.text = m_text.mid(open, m_pos - open).toString();
            return true;
        }
    }
    return fail(open, "unbalanced brackets");
}

bool SyntaxReader::readBare(AttrValue& v)
{
    const qsizetype start = m_pos;
    const qsizetype n = m_text.size();
    int depth = 0;
    while (m_pos < n) {
        const char16_t c = m_text[m_pos].unicode();
        if (isSpace(c) || c == '=' || c == '"' || c == '\'')
            break;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A closing bracket that the value did not open belongs to the enclosing block and
            // stays unread: "10)" gives "10" and leaves ")". With char(10) the depth returns to 0
            // and the brackets are part of the value.
            if (depth == 0)
                break;
            --depth;
        }
        ++m_pos;
    }
    // A blank, a quote or '=' inside open brackets ends the token early and arrives here as an
    // error.
    if (depth != 0)
        return fail(start, "unbalanced brackets");
    if (m_pos == start)
        return fail(start, "value expected");
    v.form = AttrValue::Form::Bare;
    v.text = interner().get(m_text.mid(start, m_pos - start), false);
    return true;
}

bool SyntaxReader::readValue(AttrValue& v)
{
    skipSpace();
    if (atEnd())
        return fail(m_pos, "value expected");
    const QChar c = m_text[m_pos];
    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        return readQuoted(v);
    if (c == QLatin1Char('('))
        return readGroup(v);
    if (c == QLatin1Char(')'))
        return fail(m_pos, "value expected");
    return readBare(v);
}

// Calls itself for each table column. The nested call gets nullptr for columns, so the recursion
// stops at one level and a "column=(...)" in there is read as an ordinary group value.
bool SyntaxReader::readAttributes(AttributeList& attrs, std::vector<Element>* columns)
{
    // Called after the opening bracket; reads up to and including ')'.
    for (;;) {
        skipSpace();
        if (atEnd())
            return fail(m_pos, "')' expected");
        if (m_text[m_pos] == QLatin1Char(')')) {
            ++m_pos;
            return true;
        }
        const qsizetype nameAt = m_pos;
        const QStringView name = readIdentifier();
        if (name.isEmpty())
            return fail(nameAt, "attribute name expected");
        skipSpace();
        if (atEnd() || m_text[m_pos] != QLatin1Char('='))
            return fail(m_pos, "'=' expected");
        ++m_pos;
        skipSpace();
        if (columns && !atEnd() && m_text[m_pos] == QLatin1Char('(')
            && name.compare(QLatin1String("column"), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            Element col;
            col.keyword = QStringLiteral("column");
            col.attrs.reserve(8);
            if (!readAttributes(col.attrs, nullptr))
                return false;
            columns->push_back(std::move(col));
            continue;
        }
        AttrValue v;
        if (!readValue(v))
            return false;
        attrs.append(interner().get(name, true), std::move(v));
    }
}

bool SyntaxReader::readElement(Element& e, std::vector<Element>* columns)
{
    skipSpace();
    const qsizetype at = m_pos;
    const QStringView keyword = readIdentifier();
    if (keyword.isEmpty())
        return fail(at, "keyword expected");
    // The keyword is folded here so that the table test below and place can compare it with
    // lower-case words.
    e.keyword = interner().get(keyword, true);
    skipSpace();
    if (atEnd() || m_text[m_pos] != QLatin1Char('('))
        return fail(m_pos, "'(' expected");
    ++m_pos;
    e.attrs.reserve(16);
    const bool isTable = e.keyword == QLatin1String("table");
    return readAttributes(e.attrs, isTable ? columns : nullptr);
}

bool SyntaxReader::readDefinition(Definition& def)
{
    for (;;) {
        skipSpace();
        // Lines of an export header ("$...$name.ext") carry nothing for us.
        while (!atEnd() && m_text[m_pos] == QLatin1Char('$')) {
            while (!atEnd() && m_text[m_pos] != QLatin1Char('\n'))
                ++m_pos;
            skipSpace();
        }
        if (atEnd())
            return true;
        const qsizetype at = m_pos;
        const QStringView word = readIdentifier();
        if (word.compare(QLatin1String("release"), Qt::CaseInsensitive) == 0) {
            skipSpace();
            const qsizetype numberAt = m_pos;
            // Digits are name characters, so readIdentifier can fetch the number; toInt then
            // refuses what is not a whole number, such as "12.5".
            const QStringView number = readIdentifier();
            bool ok = false;
            const int release = number.toInt(&ok);
            if (!ok)
                return fail(numberAt, "release number expected");
            skipSpace();
            if (!atEnd() && m_text[m_pos] == QLatin1Char(';'))
                ++m_pos;
            def.m_release = release;
            continue;
        }
        // The word was read just to look for "release"; the cursor goes back so that readElement
        // can read it as a keyword.
        m_pos = at;
        Element e;
        std::vector<Element> columns;
        if (!readElement(e, &columns))
            return false;
        place(def, std::move(e), std::move(columns));
    }
}

// Tests run from the fixed keywords to the general fallback. The element is moved into its place,
// so the caller must not use it afterwards; columns is kept for a table and ignored for other
// keywords.
void SyntaxReader::place(Definition& def, Element&& e, std::vector<Element>&& columns)
{
    // The position of a name here is its index in m_bands and m_bandPresent, so reordering this
    // list would file bands under the wrong slot.
    static const char* const bands[] = {"header", "summary", "footer", "detail"};
    const QString& k = e.keyword;
    if (k == QLatin1String("datawindow")) {
        // A second block adds to the first rather than replacing it.
        for (const Attribute& a : e.attrs)
            def.m_datawindow.attrs.set(a.name, a.value);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (k == QLatin1String(bands[i])) {
            def.m_bands[size_t(i)] = std::move(e);
            def.m_bandPresent[size_t(i)] = true;
            return;
        }
    }
    if (k == QLatin1String("table")) {
        // A later table replaces the earlier one together with its columns, unlike the datawindow
        // block, which merges.
        def.m_table = std::move(e);
        def.m_hasTable = true;
        def.m_columns = std::move(columns);
        return;
    }
    if (k == QLatin1String("group")) {
        def.m_groups.push_back(std::move(e));
        return;
    }
    // An object kind this program does not know still sits in a band.
    if (isObjectKeyword(k) || (!isBlockKeyword(k) && e.attrs.contains(u"band"))) {
        def.m_objects.push_back(std::move(e));
        return;
    }
    def.m_extras.push_back(std::move(e));
}

std::optional<Definition> Definition::parse(QStringView syntax, ParseError* error)
{
    Definition def;
    // parse() fills what the text has; the empty constructor's bands would
    // otherwise read as written.
    def.m_bandPresent.fill(false);
    SyntaxReader reader(syntax);
    if (!reader.readDefinition(def)) {
        // The caller may pass null when the reason does not matter. The partly filled def is
        // dropped on failure.
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    def.nameUnnamed();
    def.touch();
    return def;
}

} // namespace rt::dw
