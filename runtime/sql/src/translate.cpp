/*
 * Rewrites a Transact-SQL statement into SQLite's dialect by editing its list of tokens, not by
 * parsing it. A quick substring test returns most statements as they came; the others go through a
 * fixed series of passes, each looking for one idiom, and are then joined back into text. The
 * passes address tokens by their position among the significant ones, so a removed token is only
 * blanked and positions hold until the index is rebuilt. A form that a pass does not recognise is
 * left as written.
 */
#include "runtime/sql/translate.h"

#include "sqltokens.h"

#include <QSet>

namespace rt::sql {

using detail::Token;

namespace {

bool inList(const Token& t, std::initializer_list<const char*> words)
{
    if (t.kind != Token::Word)
        return false;
    for (const char* w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

// A name outside this list is left unquoted by quoteDateParts().
const std::initializer_list<const char*> kDateParts = {
    "year", "yy", "yyyy", "quarter", "qq", "q", "month", "mm", "m", "dayofyear", "dy", "y", "day", "dd", "d",
    "week", "wk", "ww", "weekday", "dw", "w", "hour", "hh", "minute", "mi", "n", "second", "ss", "s",
    "millisecond", "ms"};

// A convert() whose first argument is not one of these is left alone by quoteConvertTypes().
const std::initializer_list<const char*> kConvertTypes = {
    "char", "varchar", "nchar", "nvarchar", "text", "ntext", "datetime", "smalldatetime", "datetime2", "date",
    "time", "int", "integer", "bigint", "smallint", "tinyint", "decimal", "numeric", "money", "smallmoney",
    "float", "real", "bit", "uniqueidentifier"};

// cast() targets that SQLite's own CAST gets wrong for this data.
const std::initializer_list<const char*> kCastToConvert = {
    "datetime", "smalldatetime", "datetime2", "date", "time", "decimal", "numeric", "money", "smallmoney"};

// Words that never start an operand of "+".
const std::initializer_list<const char*> kReserved = {
    "select", "from", "where", "and", "or", "not", "like", "in", "is", "between", "when", "then", "else",
    "end", "as", "on", "join", "left", "right", "inner", "outer", "cross", "full", "group", "order", "by",
    "having", "union", "all", "distinct", "top", "into", "values", "set", "update", "insert", "delete",
    "exists", "escape", "asc", "desc", "with", "limit", "offset", "collate", "glob", "match", "regexp",
    "over", "using", "except", "intersect"};

// Two kinds of index are in use: a plain token index into t, blanks included, and a position into
// sig, which skips them. S(), SM(), matching(), depth and the passes after the first take
// positions; drop() takes a token index.
class Rewriter {
public:
    explicit Rewriter(const QString& sql) : t(detail::tokenize(sql)) {}

    // The order matters. plainLiterals() works on the raw tokens and needs no index, and
    // selectInto() later relies on the quoted "#t" names it makes. indexSig() follows the passes
    // that blank tokens; keywordFunctions() and quoteDateParts() replace one token by one, so the
    // same index serves the next pass.
    QString run()
    {
        plainLiterals();
        indexSig();
        keywordFunctions();
        quoteDateParts();
        quoteConvertTypes();
        indexSig();
        castToConvert();
        indexSig();
        serverTimeIdiom();
        indexSig();
        selectInto();
        indexSig();
        topToLimit();
        indexSig();
        concatenation();
        return detail::join(t);
    }

private:
    std::vector<Token> t;
    std::vector<int> sig;   // indexes of significant tokens
    std::vector<int> depth; // parenthesis depth at each significant token

    // Rebuilds sig and depth from t. Positions and token references taken before the call are
    // stale after it.
    void indexSig()
    {
        // Removed tokens are left as empty spaces; drop them first.
        std::vector<Token> kept;
        kept.reserve(t.size());
        for (auto& tok : t) {
            if (!(tok.kind == Token::Space && tok.text.isEmpty()))
                kept.push_back(std::move(tok));
        }
        t = std::move(kept);
        sig.clear();
        depth.clear();
        int d = 0;
        for (int i = 0; i < int(t.size()); ++i) {
            if (!t[i].significant())
                continue;
            // A ")" steps out before it is recorded and a "(" steps in after, so both carry the
            // depth outside them: the tokens of f(a) get 0, 0, 1, 0.
            if (t[i].is(")"))
                --d;
            sig.push_back(i);
            depth.push_back(d);
            if (t[i].is("("))
                ++d;
        }
    }

    // Outside the statement this gives an empty blank, which matches no word or sign, so the
    // passes can look behind the first token or past the last without a bounds check. SM() has no
    // such fallback: its position must exist.
    const Token& S(int p) const
    {
        static const Token none{Token::Space, QString()};
        return p >= 0 && p < int(sig.size()) ? t[sig[p]] : none;
    }
    Token& SM(int p) { return t[sig[p]]; }
    // Blanks the token instead of erasing it, since erasing would shift the indexes held in sig.
    void drop(int tokenIndex) { t[tokenIndex] = {Token::Space, QString()}; }
    // Drops significant tokens [from, to) and the blanks between them.
    void dropRange(int from, int to)
    {
        if (from >= to)
            return;
        const int first = sig[from], last = sig[to - 1];
        for (int i = first; i <= last; ++i)
            drop(i);
        // And one blank beside it, so no double blank is left.
        if (last + 1 < int(t.size()) && t[last + 1].kind == Token::Space)
            drop(last + 1);
        else if (first > 0 && t[first - 1].kind == Token::Space)
            drop(first - 1);
    }
    int matching(int p) const // position of the ")" closing the "(" at p, or -1
    {
        int d = 0;
        for (int q = p; q < int(sig.size()); ++q) {
            if (S(q).is("("))
                ++d;
            else if (S(q).is(")") && --d == 0)
                return q;
        }
        return -1;
    }
    // The passes that reshape a whole select stop at this position, so they touch the first
    // statement only.
    int statementEnd() const // first top-level ";" or the end
    {
        for (int p = 0; p < int(sig.size()); ++p) {
            if (S(p).is(";") && depth[p] == 0)
                return p;
        }
        return int(sig.size());
    }

    void plainLiterals()
    {
        // Works on neighbouring raw tokens, so N must touch its quote to be taken as a prefix. A
        // name such as #t becomes "#t", because SQLite does not accept a bare # in a name.
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind == Token::Word && (t[i].text == u"N" || t[i].text == u"n") && t[i + 1].kind == Token::String)
                t[i] = {Token::Space, QString()};
            else if (t[i].kind == Token::Word && t[i].text.startsWith(u'#'))
                t[i] = {Token::QuotedName, u'"' + t[i].text + u'"'};
        }
        // The loop stops one short because it looks at the next token, so a #name that ends the
        // statement is handled separately.
        if (!t.empty() && t.back().kind == Token::Word && t.back().text.startsWith(u'#'))
            t.back() = {Token::QuotedName, u'"' + t.back().text + u'"'};
    }

    // isnull, left and right are keywords to SQLite ("x ISNULL", LEFT JOIN):
    // as calls they go to functions of the same meaning.
    void keywordFunctions()
    {
        // The "(" is what tells a call from the keyword: LEFT JOIN has none after it and stays. A
        // name after a dot is a qualified one and is not touched either.
        for (int p = 0; p + 1 < int(sig.size()); ++p) {
            if (!S(p + 1).is("(") || S(p - 1).is("."))
                continue;
            if (S(p).isWord("isnull"))
                SM(p).text = QStringLiteral("ifnull");
            else if (S(p).isWord("left"))
                SM(p).text = QStringLiteral("tsql_left");
            else if (S(p).isWord("right"))
                SM(p).text = QStringLiteral("tsql_right");
        }
    }

    // datediff(Day, a, b) becomes datediff('day', a, b). Unquoted, the date part would be read as
    // a column name.
    void quoteDateParts()
    {
        for (int p = 0; p + 3 < int(sig.size()); ++p) {
            if (!inList(S(p), {"datediff", "dateadd", "datepart", "datename"}) || !S(p + 1).is("("))
                continue;
            if (inList(S(p + 2), kDateParts) && S(p + 3).is(","))
                SM(p + 2) = {Token::String, u'\'' + S(p + 2).text.toLower() + u'\''};
        }
    }

    // convert(varchar(10), x, 120) becomes convert('varchar(10)', x, 120): the type is collected
    // up to its closing parenthesis, put into one string token, and the tokens of the length are
    // dropped.
    void quoteConvertTypes()
    {
        for (int p = 0; p + 3 < int(sig.size()); ++p) {
            if (!S(p).isWord("convert") || !S(p + 1).is("(") || !inList(S(p + 2), kConvertTypes))
                continue;
            QString type = S(p + 2).text.toLower();
            int q = p + 3;
            if (S(q).is("(")) {
                const int close = matching(q);
                if (close < 0)
                    continue;
                type += u'(';
                for (int k = q + 1; k < close; ++k)
                    type += S(k).text;
                type += u')';
                q = close + 1;
            }
            if (!S(q).is(","))
                continue;
            SM(p + 2) = {Token::String, u'\'' + type + u'\''};
            // For a type without a length q is still p + 3, and the empty range drops nothing.
            dropRange(p + 3, q);
        }
    }

    // cast(x as decimal(10, 2)) becomes convert('decimal(10,2)', x). Casts to types outside
    // kCastToConvert stay with SQLite's CAST.
    void castToConvert()
    {
        for (int p = 0; p + 1 < int(sig.size()); ++p) {
            if (!S(p).isWord("cast") || !S(p + 1).is("("))
                continue;
            const int close = matching(p + 1);
            if (close < 0)
                continue;
            int as = -1;
            for (int q = p + 2; q < close; ++q) {
                // Only an "as" directly inside this cast counts; that of a nested cast lies
                // deeper.
                if (depth[q] == depth[p + 1] + 1 && S(q).isWord("as"))
                    as = q;
            }
            if (as < 0 || !inList(S(as + 1), kCastToConvert))
                continue;
            QString type;
            for (int q = as + 1; q < close; ++q)
                type += S(q).text;
            SM(p).text = QStringLiteral("convert");
            // The type moves to the front inside the text of the "(" token, because inserting a
            // token would shift the positions still in use.
            SM(p + 1).text = QStringLiteral("('") + type.toLower() + QStringLiteral("', ");
            dropRange(as, close);
        }
    }

    // "select getdate() from sysobjects": a server-time read off a system
    // table the embedded database does not have (and that would give one row
    // per object on the server). Only the bare idiom is rewritten.
    void serverTimeIdiom()
    {
        const int end = statementEnd();
        if (end < 4 || !S(0).isWord("select") || !S(end - 1).isWord("sysobjects") || !S(end - 2).isWord("from") ||
            depth[end - 2] != 0)
            return;
        for (int p = 1; p < end - 2; ++p) {
            const Token& tok = S(p);
            if (tok.kind == Token::QuotedName)
                return;
            // A bare word may be a column of the table, so the from clause has to stay. Function
            // names and an alias after "as" pass: select getdate() as d from sysobjects loses only
            // its last two words.
            if (tok.kind == Token::Word && !S(p + 1).is("(") && !tok.isWord("as") && !S(p - 1).isWord("as"))
                return;
            if (tok.isWord("from") || tok.isWord("where"))
                return;
        }
        dropRange(end - 2, end);
    }

    // "select a, b into t from x" makes the table t on the server.
    void selectInto()
    {
        const int end = statementEnd();
        if (end < 4 || !S(0).isWord("select"))
            return;
        int into = -1;
        // An "into" in a subquery, or after the first from or union, does not belong to this
        // select list.
        for (int p = 1; p < end; ++p) {
            if (depth[p] != 0)
                continue;
            if (S(p).isWord("from") || S(p).isWord("union"))
                break;
            if (S(p).isWord("into")) {
                into = p;
                break;
            }
        }
        if (into < 0)
            return;
        int q = into + 1;
        if (S(q).kind != Token::Word && S(q).kind != Token::QuotedName)
            return;
        // Takes in a qualified name, two tokens at a time: a dot and the part after it.
        int last = q;
        while (S(last + 1).is(".") && (S(last + 2).kind == Token::Word || S(last + 2).kind == Token::QuotedName))
            last += 2;
        QString name;
        for (int k = q; k <= last; ++k)
            name += S(k).text;
        // plainLiterals() has already put #t into double quotes, hence the quote before the # in
        // the test.
        const bool temp = name.startsWith(QStringLiteral("\"#"));
        dropRange(into, last + 1);
        // The new opening goes into the text of the "select" token, so no position shifts: select
        // a into #t from x becomes create temp table "#t" as select a from x.
        SM(0).text = (temp ? QStringLiteral("create temp table ") : QStringLiteral("create table ")) + name +
                     QStringLiteral(" as ") + S(0).text;
    }

    // select top 10 a from t order by a becomes select a from t order by a limit 10. The count may
    // be a number or a parameter, with or without parentheses.
    void topToLimit()
    {
        const int end = statementEnd();
        if (end < 3 || !S(0).isWord("select"))
            return;
        int p = 1;
        if (S(p).isWord("distinct") || S(p).isWord("all"))
            ++p;
        if (!S(p).isWord("top"))
            return;
        int q = p + 1;
        QString count;
        if (S(q).kind == Token::Number || (S(q).kind == Token::Param && S(q).text.size() > 1)) {
            count = S(q).text;
            q += 1;
        } else if (S(q).is("(") && (S(q + 1).kind == Token::Number || S(q + 1).kind == Token::Param) &&
                   S(q + 2).is(")")) {
            count = S(q + 1).text;
            q += 3;
        } else {
            return;
        }
        // LIMIT has no counterpart for a percentage or for WITH TIES.
        if (S(q).isWord("percent") || S(q).isWord("with"))
            return;
        // In a compound select a limit at the end would cut the combined result, not the first
        // select, and a statement can't take a second limit.
        for (int k = q; k < end; ++k) {
            if (depth[k] == 0 && inList(S(k), {"limit", "union", "except", "intersect"}))
                return;
        }
        dropRange(p, q);
        // Appended to the last token before any ";", so the limit stays inside the statement.
        SM(end - 1).text += QStringLiteral(" limit ") + count;
    }

    // The end (exclusive) of an operand of "+" starting at p, or -1.
    int operandEnd(int p) const
    {
        const Token& tok = S(p);
        auto dotted = [&](int q) {
            while (S(q).is(".") && (S(q + 1).kind == Token::Word || S(q + 1).kind == Token::QuotedName))
                q += 2;
            return q;
        };
        switch (tok.kind) {
        case Token::String:
        case Token::Number:
        case Token::Param:
            return p + 1;
        case Token::QuotedName:
            return dotted(p + 1);
        case Token::Word: {
            if (tok.isWord("case")) {
                // Counts nested cases, so that the "end" of an inner one does not close the
                // operand.
                int nest = 0;
                for (int q = p; q < int(sig.size()); ++q) {
                    if (S(q).isWord("case"))
                        ++nest;
                    else if (S(q).isWord("end") && --nest == 0)
                        return q + 1;
                }
                return -1;
            }
            if (S(p + 1).is("(")) {
                if (inList(tok, {"in", "exists", "values", "not", "and", "or", "select", "from", "where", "on",
                                 "as", "when", "then", "else", "using", "over", "into", "is", "like"}))
                    return -1;
                const int close = matching(p + 1);
                return close < 0 ? -1 : close + 1;
            }
            if (tok.isWord("null"))
                return p + 1;
            if (inList(tok, kReserved))
                return -1;
            // A column, perhaps qualified: for t.a the operand takes three tokens.
            return dotted(p + 1);
        }
        case Token::Punct:
            if (tok.is("(")) {
                // The parenthesis of a call belongs to the call's operand.
                if ((S(p - 1).kind == Token::Word && !inList(S(p - 1), kReserved)) ||
                    S(p - 1).kind == Token::QuotedName)
                    return -1;
                const int close = matching(p);
                return close < 0 ? -1 : close + 1;
            }
            // Other signs start no operand, a leading minus included.
            return -1;
        default:
            return -1;
        }
    }

    void concatenation()
    {
        // Each position is tried as the start of a chain, so a "+" inside parentheses or call
        // arguments gets its own turn after the outer chain. Only token texts change, so the index
        // stays usable throughout.
        for (int p = 0; p < int(sig.size()); ++p) {
            const Token& before = S(p - 1);
            if (before.is("+") || before.is("-") || before.is("*") || before.is("/") || before.is("%") ||
                before.is(".") || before.is("||"))
                continue; // inside a longer expression: leave it
            struct Span { int from, to; };
            std::vector<Span> operands;
            std::vector<int> plus;
            int q = operandEnd(p);
            if (q < 0)
                continue;
            operands.push_back({p, q});
            while (S(q).is("+")) {
                const int r = operandEnd(q + 1);
                if (r < 0)
                    break;
                plus.push_back(q);
                operands.push_back({q + 1, r});
                q = r;
            }
            if (plus.empty())
                continue;
            // A chain that runs into another operator is left whole. In 'a' + b * 2 the operand b
            // belongs to the product, and since || binds tighter than *, rewriting would give ('a'
            // || b) * 2. A "+" at this point means that the operand after it was not understood.
            if (S(q).is("*") || S(q).is("/") || S(q).is("%") || S(q).is("-") || S(q).is("+"))
                continue;
            // A string literal standing alone as an operand is the sign that text is being joined.
            // Without one, as in a + b, nothing tells joining from adding, and "+" stays.
            int literal = -1;
            for (int k = 0; k < int(operands.size()); ++k) {
                if (operands[k].to == operands[k].from + 1 && S(operands[k].from).kind == Token::String) {
                    literal = k;
                    break;
                }
            }
            if (literal < 0)
                continue;
            // Evaluated left to right: everything from the operator before
            // the first literal on joins text; what comes before it keeps "+".
            const int first = std::max(literal - 1, 0);
            for (int j = first; j < int(plus.size()); ++j)
                SM(plus[j]).text = QStringLiteral("||");
            // The parentheses are needed because || binds tighter than + in SQLite. In a + b + 'x'
            // + c the literal is operand 2, so first is 1 and the result is (a + b) || 'x' || c.
            if (first > 0) {
                SM(operands[0].from).text.prepend(u'(');
                SM(operands[first].to - 1).text.append(u')');
            }
        }
    }
};

} // namespace

QString translateTransactSql(const QString& sql)
{
    // Most statements need nothing: skip the work when no idiom can be present.
    static const char* const hints[] = {"+", "n'", "top", "into", "date", "convert", "cast", "sysobjects", "#", "isnull", "left", "right"};
    bool maybe = false;
    // The hints are plain substrings and may match too much ("date" is in every "update"), which
    // costs only a run of the passes. A new pass needs its idiom covered by a hint, or statements
    // containing nothing else of interest never reach it.
    for (const char* h : hints) {
        if (sql.contains(QLatin1String(h), Qt::CaseInsensitive)) {
            maybe = true;
            break;
        }
    }
    if (!maybe)
        return sql;
    return Rewriter(sql).run();
}

} // namespace rt::sql
