#pragma once
// A small SQL tokenizer: enough to find host variables, statement ends and
// the Transact-SQL idioms that are rewritten, without ever looking inside a
// string literal, a quoted name or a comment.
#include <QHash>
#include <QString>
#include <vector>

namespace rt::sql::detail {

struct Token {
    enum Kind { Space, Comment, String, QuotedName, Number, Word, Param, Punct };
    Kind kind;
    QString text;

    bool isWord(const char* lower) const { return kind == Word && text.compare(QLatin1String(lower), Qt::CaseInsensitive) == 0; }
    bool is(const char* punct) const { return kind == Punct && text == QLatin1String(punct); }
    bool significant() const { return kind != Space && kind != Comment; }
};

std::vector<Token> tokenize(const QString& sql);
QString join(const std::vector<Token>& tokens);

// Identifier characters: ASCII letters, digits and '_', and every non-ASCII
// character (table and column names are often Chinese).
inline bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80;
}

// Splits a batch into statements at top-level semicolons; BEGIN ... END
// blocks (trigger bodies) and CASE ... END stay whole.
std::vector<QString> splitStatements(const QString& sql);

// A DBParm text, "BusyTimeout=5000,ReadOnly=1" (values may be quoted), by
// lower-case key.
QHash<QString, QString> parseDbParm(const QString& text);

} // namespace rt::sql::detail
