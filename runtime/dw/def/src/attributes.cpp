/*
 * Stores the attributes of syntax blocks, looks them up, and converts their texts between the
 * written and the held form. AttributeList keeps a vector in written order; both find overloads
 * scan it through sameName, and text and set build on find. unescapeTilde and escapeTilde are the
 * two directions of quoting, and writeValue chooses between verbatim and quoted output, asking
 * isBareToken first for bare values. takesExpression decides by attribute name alone whether a tab
 * in a value separates a default from an expression.
 */
#include "runtime/dw/syntax.h"

#include "syntax_reader.h"

namespace rt::dw {

namespace {

inline bool sameName(QStringView stored, QStringView asked)
{
    // Differing lengths settle most comparisons of a scan without touching the characters.
    if (stored.size() != asked.size())
        return false;
    // Stored names are lower case; most questions are too.
    return stored == asked || stored.compare(asked, Qt::CaseInsensitive) == 0;
}

} // namespace

// Cuts at the first tab: "0<TAB>if(a > 1, 1, 0)" gives "0" here and the rest from expression().
// Neither method consults takesExpression, so the caller must; a code table "Yes<TAB>1/" would be
// cut to "Yes".
QString AttrValue::defaultText() const
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// Later tabs stay part of the expression. The result is empty both without a tab and with nothing
// after it; hasExpression() tells the two apart.
QString AttrValue::expression() const
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

// The first match wins, so a duplicate added by append stays hidden behind the earlier entry. The
// pointer leads into the vector and must not be kept across a call that adds or removes
// attributes.
const AttrValue* AttributeList::find(QStringView name) const
{
    for (const Attribute& a : m_items)
        if (sameName(a.name, name))
            return &a.value;
    return nullptr;
}

AttrValue* AttributeList::find(QStringView name)
{
    for (Attribute& a : m_items)
        if (sameName(a.name, name))
            return &a.value;
    return nullptr;
}

// The fallback stands in only for a missing attribute; one stored with an empty text answers that
// empty text.
QString AttributeList::text(QStringView name, const QString& fallback) const
{
    const AttrValue* v = find(name);
    return v ? v->text : fallback;
}

void AttributeList::set(QStringView name, AttrValue value)
{
    if (AttrValue* v = find(name)) {
        *v = std::move(value);
        return;
    }
    // Only a new name is lower-cased here; a replaced entry keeps the name it had.
    m_items.push_back(Attribute{name.toString().toLower(), std::move(value)});
}

// The name is stored as given, so the caller must pass it in lower case, and a name already
// present becomes a second entry.
void AttributeList::append(QString name, AttrValue value)
{
    m_items.push_back(Attribute{std::move(name), std::move(value)});
}

bool AttributeList::remove(QStringView name)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (sameName(it->name, name)) {
            // The erase invalidates the iterator, so the loop has to end here; a later duplicate
            // of the name stays.
            m_items.erase(it);
            return true;
        }
    }
    return false;
}

// Pass the prefix with its dot: "edit" would also remove "editmask.mask", while "edit." leaves it
// alone.
int AttributeList::removePrefix(QStringView prefix)
{
    const auto before = m_items.size();
    std::erase_if(m_items, [&](const Attribute& a) { return a.name.startsWith(prefix, Qt::CaseInsensitive); });
    return int(before - m_items.size());
}

QString unescapeTilde(QStringView body)
{
    if (!body.contains(QLatin1Char('~')))
        return body.toString();
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // A tilde at the very end has nothing to escape and is kept as an ordinary character.
        if (c != QLatin1Char('~') || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        // Taking the escaped character here keeps it from being read again: "~~t" becomes a tilde
        // and a "t", not a tilde and a tab.
        const QChar n = body[++i];
        switch (n.unicode()) {
        case '"': out += QLatin1Char('"'); break;
        case '\'': out += QLatin1Char('\''); break;
        case '~': out += QLatin1Char('~'); break;
        case 't': case 'T': out += QLatin1Char('\t'); break;
        case 'r': case 'R': out += QLatin1Char('\r'); break;
        case 'n': case 'N': out += QLatin1Char('\n'); break;
        default:
            // An escape this layer does not know belongs to the text (the
            // expression language has its own); keep it as written.
            out += QLatin1Char('~');
            out += n;
            break;
        }
    }
    return out;
}

// Only the quote passed in is escaped, so a single quote stays plain inside a double-quoted text.
// Because the tilde itself is doubled, unescapeTilde gives back the exact input.
QString escapeTilde(QStringView text, QChar quote)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '~': out += QLatin1String("~~"); break;
        case '\t': out += QLatin1String("~t"); break;
        case '\r': out += QLatin1String("~r"); break;
        case '\n': out += QLatin1String("~n"); break;
        default:
            if (c == quote) {
                out += QLatin1Char('~');
                out += c;
            } else {
                out += c;
            }
        }
    }
    return out;
}

bool isBareToken(QStringView text)
{
    // Exactly what the reader takes as a bare value: no blanks, quotes or
    // '=', brackets balanced and only after a word, as in char(20); other
    // control characters are part of the token. Not what reads as the start
    // of a comment.
    if (text.isEmpty() || text.front() == QLatin1Char('(') || text.startsWith(QLatin1String("//"))
        || text.startsWith(QLatin1String("/*")))
        return false;
    int depth = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isSyntaxSpace(u) || u == '"' || u == '\'' || u == '=')
            return false;
        if (u == '(') {
            ++depth;
        } else if (u == ')') {
            // Counting alone would accept "a)b(", so the depth may not drop below zero at any
            // point.
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

QString writeValue(const AttrValue& v)
{
    switch (v.form) {
    case AttrValue::Form::Bare:
        if (isBareToken(v.text))
            return v.text;
        // A bare value that would not read back as one token, such as one with a blank, falls
        // through to the quoted form.
        break;
    case AttrValue::Form::Group:
        // Written verbatim, so the text must already include its outer brackets.
        return v.text;
    case AttrValue::Form::Quoted:
        break;
    }
    return QLatin1Char('"') + escapeTilde(v.text) + QLatin1Char('"');
}

bool takesExpression(QStringView name)
{
    // Texts that are data, not display settings: code tables, SQL, criteria,
    // names, masks and the expressions of computed fields themselves.
    static const char* const literal[] = {
        "values", "retrieve", "select", "update", "updatewhere", "updatekeyinplace", "filter", "sort",
        "name", "dbname", "tag", "names", "rows", "columns", "sourcenames", "arguments", "by",
        "nest_arguments", "dataobject", "procedure", "initial", "validation", "validationmsg",
        "expression", "type", "key", "identity", "id", "band", "editmask.mask", "dddw.name",
        "dddw.datacolumn", "dddw.displaycolumn", "checkbox.on", "checkbox.off", "checkbox.other",
        "level", "label.name", "sparse", "html.valueishtml", "category", "series", "criteria",
    };
    // Whole names are compared, so "name" does not cover "dddw.name", which has its own entry. A
    // name missing from the list counts as taking expressions.
    for (const char* l : literal)
        if (name.compare(QLatin1String(l), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

} // namespace rt::dw
