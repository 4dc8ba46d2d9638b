/*
 * Compiles the text of a data window expression into a program, evaluates it for a row, and turns
 * sort criteria into compiled keys. The compile step comes first: the other methods read the
 * program it leaves in m_prog, and without one they answer null, false, Any or no columns. Sort
 * criteria pass through the same compile, one key at a time, after the text is split at its
 * top-level commas.
 */
#include "runtime/dw/expr.h"

#include "nodes.h"
#include "parser.h"

#include <QRegularExpression>
#include <QStringList>

namespace rt::dw {

// When the parser yields no program, the result still comes back as an Expression: m_prog stays
// empty, and the message and its position are kept for the caller.
Expression Expression::compile(const QString& text, const ExprContext& schema, const CompileOptions& options)
{
    Expression e;
    e.m_text = text;
    QString error;
    int pos = 0;
    std::unique_ptr<detail::Program> prog = detail::parseProgram(text, schema, options, error, pos);
    if (!prog) {
        e.m_error = error;
        e.m_errorPos = pos;
        return e;
    }
    e.m_prog = std::move(prog);
    return e;
}

Value Expression::evaluate(const ExprContext& ctx, long row) const
{
    if (!m_prog)
        return Value();
    try {
        return m_prog->root->eval(detail::Env{ctx, row});
    } catch (...) {
        // Nothing a row holds may bring the data window down.
        return Value();
    }
}

// Only a definite true counts. A null result, a missing program and an exception all give false,
// just as a plain false does.
bool Expression::evaluateBool(const ExprContext& ctx, long row) const
{
    if (!m_prog)
        return false;
    try {
        return m_prog->root->evalBool(detail::Env{ctx, row}) == detail::TriTrue;
    } catch (...) {
        return false;
    }
}

Type Expression::resultType() const
{
    return m_prog ? m_prog->root->type() : Type::Any;
}

bool Expression::isConstant() const
{
    return m_prog && m_prog->root->isLiteral();
}

bool Expression::hasAggregates() const
{
    return m_prog && m_prog->aggregates;
}

bool Expression::isPicture() const
{
    return m_prog && m_prog->root->picture();
}

const std::vector<int>& Expression::columns() const
{
    // Static, because the method returns a reference that has to outlive the call.
    static const std::vector<int> none;
    return m_prog ? m_prog->columns : none;
}

// The tilde is the escape sign, so a tilde in the text is itself doubled: it's~ becomes 'it~'s~~'.
QString quoteString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'\'');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '~': out.append(QLatin1String("~~")); break;
        case '\'': out.append(QLatin1String("~'")); break;
        case '"': out.append(QLatin1String("~\"")); break;
        case '\n': out.append(QLatin1String("~n")); break;
        case '\r': out.append(QLatin1String("~r")); break;
        case '\t': out.append(QLatin1String("~t")); break;
        default: out.append(c);
        }
    }
    out.append(u'\'');
    return out;
}

namespace {

// Splits at the commas that stand outside quotes and parentheses.
QStringList splitTopLevel(const QString& s)
{
    QStringList parts;
    QString cur;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            cur.append(c);
            // The character after a tilde is taken along with it, so in 'a~',b' the middle quote
            // does not close the text and the comma stays inside it.
            if (c == u'~' && i + 1 < s.size())
                cur.append(s.at(++i));
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // In "round(a, 2) D, b" the first comma stands at depth 1 and is kept; only the second one
        // splits.
        if (c == u',' && depth == 0) {
            parts.append(cur);
            cur.clear();
            continue;
        }
        cur.append(c);
    }
    parts.append(cur);
    return parts;
}

} // namespace

std::vector<SortKey> parseSortCriteria(const QString& criteria, const ExprContext& schema, QString* error)
{
    std::vector<SortKey> keys;
    if (criteria.trimmed().isEmpty())
        return keys;
    for (const QString& part : splitTopLevel(criteria)) {
        QString t = part.trimmed();
        SortKey k;
        // The direction is a last word of its own: A, D, ASC or DESC.
        const qsizetype blank = t.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        if (blank > 0) {
            // For "salary D" the blank is at 6, dir is D and the key's text becomes salary. When
            // the last word is no direction, the text stays whole and k.ascending keeps its
            // default.
            const QString dir = t.mid(blank + 1);
            const bool asc = dir.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0
                          || dir.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0;
            const bool desc = dir.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0
                           || dir.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            if (asc || desc) {
                k.ascending = asc;
                t = t.left(blank).trimmed();
            }
        }
        k.text = t;
        k.expr = Expression::compile(t, schema);
        // One bad key discards the keys already read, so a caller gets the complete list or none
        // of it.
        if (!k.expr.isValid()) {
            if (error)
                *error = k.expr.errorText();
            return {};
        }
        keys.push_back(std::move(k));
    }
    if (error)
        error->clear();
    return keys;
}

// Only the direction is brought to one form, the key's text stays as written: "salary desc, name
// asc" becomes "salary D, name A".
QString normalizedSortCriteria(const std::vector<SortKey>& keys)
{
    QStringList parts;
    for (const SortKey& k : keys)
        parts.append(k.text + (k.ascending ? QLatin1String(" A") : QLatin1String(" D")));
    return parts.join(QLatin1String(", "));
}

} // namespace rt::dw
