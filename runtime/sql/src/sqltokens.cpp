/*
 * Cuts SQL text into tokens in one pass from left to right and puts them back together. tokenize
 * places each character in exactly one token, so join returns the input unchanged, even after a
 * caller has swapped the text of single tokens in between. splitStatements works on those tokens,
 * which is why a semicolon inside a literal, a quoted name or a comment ends no statement.
 * parseDbParm stands apart: it reads a plain key=value list and uses no tokens.
 */
#include "sqltokens.h"

namespace rt::sql::detail {

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](Token::Kind k, int from, int to) { out.push_back({k, sql.mid(from, to - from)}); };
    // Each branch moves i forward by at least one, so the loop ends and the tokens join up without
    // gaps. The order of the branches matters where they share a first character.
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(Token::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline stays out of the comment and starts the Space token that follows.
            while (i < n && sql[i] != u'\n')
                ++i;
            push(Token::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            push(Token::Comment, start, i);
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // '' inside a literal (and "" inside a quoted name) is an escaped quote.
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // In 'it''s' the quote at index 3 is followed by another, so i jumps to 5 and
                    // the literal goes on; the quote at index 6 stands alone and ends it.
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Token::String : Token::QuotedName, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            if (c == u'0' && i + 1 < n && (sql[i + 1] == u'x' || sql[i + 1] == u'X')) {
                i += 2;
                while (i < n && isNameChar(sql[i]))
                    ++i;
            } else {
                while (i < n && sql[i].isDigit())
                    ++i;
                if (i < n && sql[i] == u'.') {
                    ++i;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
                // The exponent is taken only with a digit behind it: "1e-5" is one Number, while
                // "1e+" gives Number "1", Word "e" and Punct "+".
                if (i + 1 < n && (sql[i] == u'e' || sql[i] == u'E') &&
                    (sql[i + 1].isDigit() || ((sql[i + 1] == u'+' || sql[i + 1] == u'-') && i + 2 < n && sql[i + 2].isDigit()))) {
                    i += 2;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(Token::Number, start, i);
        } else if (isNameStart(c) || c == u'#' || c == u'@') {
            // With '#' and '@' allowed, names such as #tmp and @@rowcount stay whole.
            ++i;
            while (i < n && (isNameChar(sql[i]) || sql[i] == u'#' || sql[i] == u'@' || sql[i] == u'$'))
                ++i;
            push(Token::Word, start, i);
        } else if (c == u'?') {
            ++i;
            while (i < n && sql[i].isDigit())
                ++i;
            push(Token::Param, start, i);
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Tested before the host variable, or the cast in "a::int" would be read as a variable
            // named int.
            i += 2;
            push(Token::Punct, start, i);
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            // A host variable; "lstr.field" (a structure member) is one name.
            ++i;
            while (i < n) {
                if (isNameChar(sql[i])) {
                    ++i;
                } else if (sql[i] == u'.' && i + 1 < n && isNameStart(sql[i + 1])) {
                    // Only the dot is consumed here; the next round takes the name behind it. A
                    // dot with no name after it stays outside the variable.
                    ++i;
                } else {
                    break;
                }
            }
            push(Token::Param, start, i);
        } else {
            // Any character that fits no other branch becomes a Punct of length one unless it
            // starts one of these pairs.
            static const char* const two[] = {"<=", ">=", "<>", "!=", "||", "==", "!<", "!>", "<<", ">>"};
            int len = 1;
            if (i + 1 < n) {
                for (const char* t : two) {
                    if (sql[i] == QLatin1Char(t[0]) && sql[i + 1] == QLatin1Char(t[1])) {
                        len = 2;
                        break;
                    }
                }
            }
            i += len;
            push(Token::Punct, start, i);
        }
    }
    return out;
}

QString join(const std::vector<Token>& tokens)
{
    QString s;
    for (const Token& t : tokens)
        s += t.text;
    return s;
}

std::vector<QString> splitStatements(const QString& sql)
{
    std::vector<QString> out;
    const auto tokens = tokenize(sql);
    QString current;
    int blocks = 0; // open BEGIN / CASE
    const Token* prev = nullptr;
    for (const Token& t : tokens) {
        if (t.kind == Token::Word) {
            // "BEGIN TRANSACTION" opens no block; a trigger's BEGIN does.
            if (t.isWord("case"))
                ++blocks;
            else if (t.isWord("begin"))
                ++blocks;
            else if (t.isWord("end") && blocks > 0)
                --blocks;
            else if ((t.isWord("transaction") || t.isWord("tran") || t.isWord("immediate") || t.isWord("deferred") ||
                      t.isWord("exclusive")) &&
                     prev && prev->isWord("begin") && blocks > 0)
                --blocks;
        }
        // Has to come before the split test below: "BEGIN;" raised the depth to 1, and lowering it
        // here lets this same semicolon end the statement.
        if (t.is(";") && prev && prev->isWord("begin") && blocks > 0)
            --blocks; // a bare "BEGIN;" starts a transaction
        if (t.is(";") && blocks == 0) {
            if (!current.trimmed().isEmpty())
                out.push_back(current.trimmed());
            current.clear();
        } else {
            current += t.text;
        }
        if (t.significant())
            prev = &t;
    }
    if (!current.trimmed().isEmpty())
        out.push_back(current.trimmed());
    return out;
}

QHash<QString, QString> parseDbParm(const QString& text)
{
    QHash<QString, QString> out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        // Only the first '=' separates, so "a=b=c" gives key "a" with value "b=c". A part without
        // '=' is skipped.
        const int eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        QString v = part.mid(eq + 1).trimmed();
        // The length test keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (v.size() >= 2 && (v.front() == u'\'' || v.front() == u'"') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        // A key given twice keeps its last value.
        out.insert(part.left(eq).trimmed().toLower(), v);
    }
    return out;
}

} // namespace rt::sql::detail
