// What the server spells differently from the embedded database: the few
// statement forms, the schema scripts' SQLite-only forms, and the
// Transact-SQL family functions installed in the database.
#include "pg_backend.h"

#include "sqltokens.h"

#include <QHash>

namespace rt::sql::pg {

using detail::Token;

namespace {
// Starts at the token after i and moves i to the one it returns, so calls can be chained to read
// ahead. When nothing significant is left it returns null and i equals t.size(), which must not be
// used as an index. Callers that still need their own place copy it to a second variable first.
const Token* nextSignificant(const std::vector<Token>& t, std::size_t& i)
{
    for (++i; i < t.size(); ++i) {
        if (t[i].significant())
            return &t[i];
    }
    return nullptr;
}

bool isAnyWord(const Token& t, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

// Unquoted names fold to lower case on the server (ASCII letters only).
QString folded(const QString& name)
{
    // A double-quoted name keeps its letter case and has its doubled quotes undone: "My""Tab"
    // gives My"Tab. An unquoted MyTab goes on to the loop below and gives mytab.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QString out = name;
    for (QChar& c : out) {
        // Letters outside ASCII stay as written. Lowering them here would produce a name that
        // differs from the one the server folds by itself.
        if (c.unicode() < 0x80)
            c = c.toLower();
    }
    return out;
}

// A type of the family as the server names it ("datetime" -> timestamp(3)).
QString serverType(QString t)
{
    // Type names are compared in lower case and without outer blanks, and a type that matches no
    // group below is returned in this cleaned form.
    t = t.trimmed().toLower();
    // Splits the name from its arguments: "decimal(10, 2)" gives base "decimal" and args "(10,
    // 2)", brackets included, so args can be appended to the new name as it stands. Without a
    // bracket args is empty.
    const int paren = t.indexOf(u'(');
    const QString base = paren < 0 ? t : t.left(paren).trimmed();
    const QString args = paren < 0 ? QString() : t.mid(paren);
    // Arguments are dropped here, so datetime2(7) also becomes timestamp(3).
    if (base == u"datetime" || base == u"smalldatetime" || base == u"datetime2")
        return QStringLiteral("timestamp(3)");
    // Money is exact with four decimals, so it maps to a fixed numeric and not to a floating type.
    if (base == u"money" || base == u"smallmoney")
        return QStringLiteral("numeric(19,4)");
    // Precision and scale carry over: "dec(10,2)" becomes numeric(10,2), and a bare "decimal"
    // becomes numeric with no fixed scale.
    if (base == u"decimal" || base == u"numeric" || base == u"dec")
        return QStringLiteral("numeric") + args;
    // Fixed-width types become varchar too, because the server's char(n) would pad the value with
    // blanks. The length is kept.
    if (base == u"char" || base == u"nchar" || base == u"varchar" || base == u"nvarchar")
        return QStringLiteral("varchar") + args;
    if (base == u"text" || base == u"ntext" || base == u"uniqueidentifier")
        return QStringLiteral("text");
    if (base == u"tinyint" || base == u"smallint" || base == u"int" || base == u"integer")
        return QStringLiteral("integer");
    if (base == u"bit")
        return QStringLiteral("smallint");
    if (base == u"float" || base == u"real")
        return QStringLiteral("double precision");
    return t; // date, time, bigint
}

// The rest of a call's argument list after token `from` (its '(' or one of
// its top-level commas): the closing ')' (0 when the text has none) and the
// first top-level token after `from` that `isSep` accepts (0 when none).
struct ArgScan {
    // Zero can stand for "none" because the scan starts after token `from`, so a real hit has an
    // index of at least 1.
    std::size_t sep = 0;
    std::size_t close = 0;
};
// Depth counts the brackets opened since `from`, so separators inside nested calls are passed
// over. From the '(' of f(g(a, b), c), the comma between a and b is at depth 1 and ignored, and
// sep becomes the comma before c. A separator may be found even when the text ends without its
// ')', so callers must test close as well.
template <class Sep> ArgScan scanArguments(const std::vector<Token>& t, std::size_t from, Sep isSep)
{
    ArgScan a;
    int depth = 0;
    for (std::size_t k = from + 1; k < t.size(); ++k) {
        if (t[k].is("("))
            ++depth;
        else if (t[k].is(")")) {
            // A ')' at depth 0 belongs to the call that contains `from`; a deeper one ends a
            // nested bracket.
            if (depth == 0) {
                a.close = k;
                break;
            }
            --depth;
        } else if (depth == 0 && !a.sep && isSep(t[k]))
            a.sep = k;
    }
    return a;
}

// convert('type', x) (what cast() and convert() become for the embedded
// database) is the server's cast(x as type); the three-argument form with a
// style stays a call of the installed convert().
void convertToCast(std::vector<Token>& t)
{
    // Traced on convert('money', a + b): the name becomes cast, the type string and its comma are
    // emptied, and the closing bracket becomes " as numeric(19,4))", which gives cast( a + b as
    // numeric(19,4)). Tokens are emptied and not erased, so the indexes i, k, c and e stay valid
    // throughout.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("convert"))
            continue;
        std::size_t j = i;
        const Token* open = nextSignificant(t, j);
        if (!open || !open->is("("))
            continue;
        std::size_t k = j;
        const Token* type = nextSignificant(t, k);
        // A type that is not a string literal means this is not the embedded database's form, and
        // the call is left as it is.
        if (!type || type->kind != Token::String)
            continue;
        std::size_t c = k;
        const Token* comma = nextSignificant(t, c);
        if (!comma || !comma->is(","))
            continue;
        // The end of the value: the closing ')', unless a style follows.
        const ArgScan value = scanArguments(t, c, [](const Token& tok) { return tok.is(","); });
        // The scan began at the comma after the type, so a separator found here is the second
        // top-level comma of the call, the one before a style. A call that lacks its ')' is also
        // left unchanged.
        if (!value.close || value.sep)
            continue; // with a style: the installed function
        const std::size_t e = value.close;
        // The string token still has its quotes, so one character is cut from each end before the
        // type is looked up.
        QString ty = type->text.mid(1, type->text.size() - 2);
        t[i].text = QStringLiteral("cast");
        t[k].text.clear();
        t[c].text.clear();
        // The closing bracket's token takes the whole tail, since the type must now follow the
        // value and there is no token between them to hold it.
        t[e].text = QStringLiteral(" as ") + serverType(ty) + u')';
    }
}

// A quoted name ("Name", [Name], `Name`) as the server holds it: names are
// case-blind on the embedded database and the original server, and every
// table here is made with unquoted (so folded) names.
void foldQuotedNames(std::vector<Token>& t)
{
    for (Token& tok : t) {
        // The length test guards front() and the cut of both delimiters below.
        if (tok.kind != Token::QuotedName || tok.text.size() < 2)
            continue;
        QString inner = tok.text.mid(1, tok.text.size() - 2);
        // Doubled quotes are undone for this style before they are doubled again at the end.
        // Without this step a name holding one quote would gain more on each pass, and folding a
        // statement twice would change it.
        if (tok.text.front() == u'"')
            inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        for (QChar& c : inner) {
            if (c.unicode() < 0x80)
                c = c.toLower();
        }
        // The name stays quoted, now with double quotes, so names with blanks or reserved words
        // still read as names: [Order Lines] becomes "order lines".
        tok.text = u'"' + inner.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
}

// group_concat(x[, sep]) of the embedded database is the server's
// string_agg(x::text, sep) (',' when no separator is given).
void groupConcat(std::vector<Token>& t)
{
    // Traced: group_concat(a + b) becomes string_agg((a + b)::text, ','), and
    // group_concat(distinct x, ';') becomes string_agg(DISTINCT ( x)::text, ';'). The added
    // brackets are needed because :: binds tighter than other operators; without them the cast
    // would apply to b alone.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("group_concat"))
            continue;
        std::size_t j = i;
        const Token* open = nextSignificant(t, j);
        if (!open || !open->is("("))
            continue;
        const ArgScan args = scanArguments(t, j, [](const Token& tok) { return tok.is(","); });
        const std::size_t comma = args.sep, close = args.close;
        // A call whose closing bracket is not found is left alone before any token is touched, so
        // it cannot end up half rewritten.
        if (!close)
            continue;
        std::size_t first = j;
        const Token* lead = nextSignificant(t, first);
        // DISTINCT has to stay outside the added bracket, so it is written with the opening text
        // and its own token is emptied.
        const bool distinct = lead && lead->isWord("distinct");
        t[i].text = QStringLiteral("string_agg");
        t[j].text = distinct ? QStringLiteral("(DISTINCT (") : QStringLiteral("((");
        if (distinct)
            t[first].text.clear();
        // The bracket opened above is closed at the separator's comma when there is one, otherwise
        // at the end of the call together with the default separator.
        if (comma)
            t[comma].text = QStringLiteral(")::text,");
        else
            t[close].text = QStringLiteral(")::text, ',')");
    }
}

// cast(x as text) (or varchar, char...) writes a number as the embedded
// database does (88.5, not 88.50) and a datetime in its stored form.
void castToText(std::vector<Token>& t)
{
    // cast(price as varchar(20)) becomes kivu_text(price ). The function has one overload per kind
    // of value, so the server chooses the formatting from the type of the expression, which is not
    // known here.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("cast"))
            continue;
        std::size_t j = i;
        const Token* open = nextSignificant(t, j);
        if (!open || !open->is("("))
            continue;
        // The "as" must be at the top level of this call: in cast(cast(a as int) as text) the
        // inner one is at depth 1 and is skipped.
        const ArgScan args = scanArguments(t, j, [](const Token& tok) { return tok.isWord("as"); });
        const std::size_t as = args.sep, close = args.close;
        if (!as || !close)
            continue;
        std::size_t ty = as;
        const Token* type = nextSignificant(t, ty);
        if (!type || !isAnyWord(*type, {"text", "varchar", "nvarchar", "char", "nchar"}))
            continue;
        t[i].text = QStringLiteral("kivu_text");
        // Empties everything from "as" up to the closing bracket, so a length such as (20) goes
        // with the type, and the ')' remains to end the new call.
        for (std::size_t k = as; k < close; ++k)
            t[k].text.clear();
    }
}

} // namespace

// Works in three stages: passes over the whole token list for forms that span several tokens, one
// walk that handles single words and parameters and sets the flags, and last a rewrite by kind of
// statement on the joined text. The passes share one token vector and change token texts without
// adding or removing entries, so stored indexes remain good.
Dialect dialect(const QString& sqliteSql)
{
    Dialect d;
    std::vector<Token> t = detail::tokenize(sqliteSql);
    convertToCast(t);
    castToText(t);
    groupConcat(t);
    foldQuotedNames(t);
    QHash<QString, int> named;   // ":name" parameters, numbered in order
    int sequential = 0;          // plain "?"
    // Stays set until the first word is met, so a leading bracket or comment does not decide the
    // kind of statement.
    bool first = true;
    bool writes = false;
    std::vector<std::size_t> clockAt;
    for (std::size_t i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        if (!tok.significant())
            continue;
        if (tok.kind == Token::Word) {
            if (first) {
                // A provisional answer from the first word alone. "with x as (...) insert into
                // ..." looks read-only at this point and is corrected after the walk by the writes
                // flag.
                d.readOnly = isAnyWord(tok, {"select", "with", "values", "show", "explain"});
                d.isInsert = tok.isWord("insert");
                first = false;
            }
            // Looked for at every word, not just the first, because a statement that starts with
            // select can still write: "select nextval(...)" and "select ... into" are examples.
            // The test sees word tokens only, so the same text inside a string or a quoted name
            // does not count.
            if (isAnyWord(tok, {"insert", "update", "delete", "into", "nextval", "setval", "create", "drop", "alter",
                                "lock", "truncate"}))
                writes = true;
            if (tok.isWord("ifnull"))
                tok.text = QStringLiteral("coalesce");
            else if (tok.isWord("like"))
                tok.text = QStringLiteral("ilike"); // case-blind, as on the embedded database and the original server
            else if (tok.isWord("getdate")) {
                // getdate() is the server's clock: every workstation stamps
                // by the same one. A hidden parameter carries a frozen test
                // clock instead (null otherwise).
                std::size_t j = i;
                const Token* open = nextSignificant(t, j);
                std::size_t k = j;
                const Token* close = open && open->is("(") ? nextSignificant(t, k) : nullptr;
                // Only a call with empty brackets counts; getdate used as a plain word is left
                // alone.
                if (close && close->is(")")) {
                    // The place is remembered and the text written after the walk, because the
                    // hidden parameter must be numbered above all the others and the highest
                    // number is not known yet.
                    clockAt.push_back(i);
                    // The brackets are emptied because the replacement text brings its own.
                    for (std::size_t x = i + 1; x <= k; ++x)
                        t[x].text.clear();
                }
            }
        } else if (tok.kind == Token::Param) {
            int n = 0;
            // Three spellings become $n: plain ? counts up from 1, ?3 keeps its own number, and
            // any other spelling is looked up by its text.
            if (tok.text == u"?")
                n = ++sequential;
            else if (tok.text.startsWith(u'?'))
                n = tok.text.mid(1).toInt();
            else {
                auto it = named.find(tok.text);
                // A name already met reuses its number and a new one takes the next, so ":a, :b,
                // :a" becomes "$1, $2, $1" and the value of :a is bound once.
                n = it != named.end() ? *it : int(named.size()) + 1;
                named.insert(tok.text, n);
            }
            // This is the highest number used, not how many markers there are: a statement with
            // just ?5 gives 5, and ":a, :a" gives 1.
            d.paramCount = std::max(d.paramCount, n);
            tok.text = u'$' + QString::number(n);
        }
    }
    if (!clockAt.empty()) {
        // The hidden parameter comes right after the statement's own and is not counted in
        // paramCount. With two parameters clockParam is 2, counted from zero, and the text says
        // $3. Each getdate() in the statement refers to the same parameter; when it is null,
        // coalesce falls through to the server's clock.
        d.clockParam = d.paramCount;
        for (std::size_t i : clockAt)
            t[i].text = QStringLiteral("coalesce($%1::timestamp(0), getdate())").arg(d.paramCount + 1);
    }
    if (writes)
        d.readOnly = false;
    d.text = detail::join(t);
    // Tables made by the program's own statements take the server's types
    // too; INSERT OR IGNORE is the server's ON CONFLICT DO NOTHING.
    for (const Token& tok : t) {
        // Only the first significant token is examined, then the loop ends. The flags and
        // parameter numbers are already settled, and the functions called here work on the joined
        // text by splitting it into tokens again.
        if (tok.significant()) {
            if (tok.isWord("create") || tok.isWord("alter"))
                d.text = schemaStatement(d.text);
            else if (tok.isWord("insert"))
                d.text = insertOrIgnore(d.text);
            break;
        }
    }
    return d;
}

// Works word by word on a single statement. Because string and quoted-name tokens are skipped, a
// column called "real" or a default of 'bit' keeps its text.
QString schemaStatement(const QString& stmt)
{
    std::vector<Token> t = detail::tokenize(stmt);
    // Text that comes from dialect() is folded already. Folding it again changes nothing, so both
    // routes into this function give the same names.
    foldQuotedNames(t);
    for (std::size_t i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        if (tok.kind != Token::Word)
            continue;
        std::size_t j = i;
        const Token* next = nextSignificant(t, j);
        // This case must come before the plain integer case, which would otherwise take the key
        // column and leave it without generated values. "id INTEGER PRIMARY KEY AUTOINCREMENT"
        // becomes "id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY".
        if (tok.isWord("integer") && next && next->isWord("primary")) {
            // A rowid key draws its own value when none is given.
            std::size_t k = j;
            const Token* key = nextSignificant(t, k);
            std::size_t m = k;
            const Token* after = key ? nextSignificant(t, m) : nullptr;
            // BY DEFAULT lets an insert supply its own key, which the server would refuse with
            // GENERATED ALWAYS. PRIMARY KEY stays in its own tokens; AUTOINCREMENT is removed
            // because the server has no such word.
            tok.text = QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY");
            if (after && after->isWord("autoincrement"))
                t[m].text.clear();
        } else if (tok.isWord("integer")) {
            tok.text = QStringLiteral("BIGINT"); // integers of the embedded database are 64-bit
        } else if (tok.isWord("datetime") || tok.isWord("smalldatetime")) {
            // Three decimals, the same precision that serverType() gives these types in a cast.
            tok.text = QStringLiteral("TIMESTAMP(3)");
        } else if (tok.isWord("char") && next && next->is("(")) {
            // Only the word changes and the length stays in the tokens after it: CHAR(5) becomes
            // VARCHAR(5).
            tok.text = QStringLiteral("VARCHAR"); // no blank padding, as stored on the embedded database
        } else if (tok.isWord("real") || tok.isWord("double") || tok.isWord("float")) {
            tok.text = QStringLiteral("DOUBLE PRECISION");
        } else if (tok.isWord("bit")) {
            tok.text = QStringLiteral("SMALLINT"); // booleans are 1 and 0, as on the embedded database
        } else if (tok.isWord("blob")) {
            tok.text = QStringLiteral("BYTEA");
        }
    }
    // Statements that are not INSERT OR IGNORE pass through this last step unchanged, so a script
    // may mix table definitions with rows to insert.
    return insertOrIgnore(detail::join(t).trimmed());
}

// "INSERT OR IGNORE INTO t VALUES (1)" becomes "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING".
// The result no longer has the words OR IGNORE, so a second call returns it as it is and the
// clause is not added twice.
QString insertOrIgnore(const QString& stmt)
{
    std::vector<Token> t = detail::tokenize(stmt);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].significant())
            continue;
        // The first significant token settles the matter: each path from here returns, so the loop
        // serves to skip leading blanks and comments.
        if (!t[i].isWord("insert"))
            return stmt;
        std::size_t j = i;
        const Token* next = nextSignificant(t, j);
        std::size_t k = j;
        const Token* what = next && next->isWord("or") ? nextSignificant(t, k) : nullptr;
        if (!what || !what->isWord("ignore"))
            return stmt;
        // Empties OR and IGNORE with the blanks before them; the blank after IGNORE is left to
        // separate INSERT from INTO.
        for (std::size_t x = i + 1; x <= k; ++x)
            t[x].text.clear();
        return detail::join(t).trimmed() + QStringLiteral(" ON CONFLICT DO NOTHING");
    }
    // Reached when the text holds no significant token at all.
    return stmt;
}

// Finds the column that schemaStatement() turns into an identity. It must be given the text from
// before that conversion, since it looks for the word integer, which is BIGINT afterwards. "CREATE
// TABLE IF NOT EXISTS Orders (Id INTEGER PRIMARY KEY)" gives table orders and column id. The two
// outputs are written only when the result is true.
bool identityOf(const QString& stmt, QString* table, QString* column)
{
    const std::vector<Token> t = detail::tokenize(stmt);
    std::vector<const Token*> s;
    for (const Token& tok : t) {
        if (tok.significant())
            s.push_back(&tok);
    }
    if (s.size() < 3 || !s[0]->isWord("create") || !s[1]->isWord("table"))
        return false;
    std::size_t p = 2;
    if (p + 2 < s.size() && s[p]->isWord("if") && s[p + 1]->isWord("not") && s[p + 2]->isWord("exists"))
        p += 3;
    if (p >= s.size())
        return false;
    const QString name = folded(s[p]->text);
    // Starts one past the table name, so s[i - 1] exists, and stops while two more tokens follow,
    // so s[i + 2] does too.
    for (std::size_t i = p + 1; i + 2 < s.size(); ++i) {
        // The token before the type must be a word or a quoted name, as that is the column
        // reported. The first match ends the search.
        if (s[i]->isWord("integer") && s[i + 1]->isWord("primary") && s[i + 2]->isWord("key") &&
            (s[i - 1]->kind == Token::Word || s[i - 1]->kind == Token::QuotedName)) {
            *table = name;
            *column = folded(s[i - 1]->text);
            return true;
        }
    }
    return false;
}

namespace {
// Takes tokens from `from` up to but not including `to`, with the blanks and comments between
// them, and trims the ends. A `to` beyond the last token is cut back to the end.
QString joinRange(const std::vector<Token>& t, std::size_t from, std::size_t to)
{
    QString out;
    for (std::size_t i = from; i < to && i < t.size(); ++i)
        out += t[i].text;
    return out.trimmed();
}

// One statement of a trigger body in the server's procedural language.
QString triggerStep(const QString& stmt)
{
    // The statement has already been through dialect(), so names, functions and types are the
    // server's; what remains is to fit it into PL/pgSQL. The vector s holds the positions of
    // significant tokens, so the tests below can count words while the text is still copied from t
    // with its spacing.
    const std::vector<Token> t = detail::tokenize(stmt);
    std::vector<std::size_t> s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].significant())
            s.push_back(i);
    }
    if (s.empty())
        return QString();
    // SELECT RAISE(ABORT, 'why') [FROM ...] [WHERE ...]: refuse the change.
    if (s.size() >= 6 && t[s[0]].isWord("select") && t[s[1]].isWord("raise") && t[s[2]].is("(") &&
        t[s[4]].is(",") && t[s[5]].kind == Token::String) {
        // Positions 0 to 5 are select, raise, the bracket, the action word, the comma and the
        // message, so the search for the closing bracket starts at 6. The action word itself is
        // not checked.
        std::size_t close = 6;
        while (close < s.size() && !t[s[close]].is(")"))
            ++close;
        // The message token keeps its quotes and so is already a complete SQL literal.
        const QString raise = QStringLiteral("RAISE EXCEPTION USING MESSAGE = %1;").arg(t[s[5]].text);
        if (close + 1 >= s.size())
            return raise;
        const QString rest = joinRange(t, s[close + 1], t.size());
        // "SELECT RAISE(ABORT, 'no') WHERE NEW.qty < 0" becomes an IF on NEW.qty < 0 around the
        // RAISE. Both parts are passed to one arg() call, which fills the places in a single pass,
        // so a %1 or %2 inside the condition, as in a LIKE pattern, is not taken for a
        // placeholder.
        if (t[s[close + 1]].isWord("where"))
            return QStringLiteral("IF %1 THEN %2 END IF;").arg(joinRange(t, s[close + 2], t.size()), raise);
        // With a FROM the rows themselves are the condition: the change is refused as soon as the
        // query finds one.
        return QStringLiteral("IF EXISTS (SELECT 1 %1) THEN %2 END IF;").arg(rest, raise);
    }
    // PL/pgSQL rejects a SELECT whose result goes nowhere; PERFORM runs it and discards the rows.
    if (t[s[0]].isWord("select"))
        return QStringLiteral("PERFORM %1;").arg(joinRange(t, s[1], t.size()));
    return stmt.trimmed() + u';';
}
} // namespace

// The embedded database keeps the body inside the trigger, while the server wants a function and a
// trigger that calls it, so two statements are produced. The function must be created first. Text
// that does not fit the expected shape returns false, and both outputs are then untouched because
// they are assigned at the very end.
bool trigger(const QString& sql, QString* function, QString* trigger)
{
    const std::vector<Token> t = detail::tokenize(sql);
    std::vector<std::size_t> s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].significant())
            s.push_back(i);
    }
    // Checks the bounds itself, so the parsing below may ask for positions past the end and gets
    // false.
    auto word = [&](std::size_t p, const char* w) { return p < s.size() && t[s[p]].isWord(w); };
    if (!word(0, "create") || !word(1, "trigger"))
        return false;
    std::size_t p = 2;
    if (word(p, "if") && word(p + 1, "not") && word(p + 2, "exists"))
        p += 3;
    if (p >= s.size())
        return false;
    const QString name = folded(t[s[p]].text);
    ++p;
    // SQLite takes BEFORE when no timing is written.
    QString timing = QStringLiteral("BEFORE");
    if (word(p, "before") || word(p, "after")) {
        timing = t[s[p]].text.toUpper();
        ++p;
    } else if (word(p, "instead")) {
        return false;
    }
    if (!(word(p, "insert") || word(p, "update") || word(p, "delete")))
        return false;
    const QString event = t[s[p]].text.toUpper();
    const std::size_t eventStart = s[p];
    // Skips a column list such as "OF a, b" to reach ON. It is not lost: eventText is copied from
    // the event word up to ON.
    while (p < s.size() && !word(p, "on"))
        ++p;
    if (p + 1 >= s.size())
        return false;
    const QString eventText = joinRange(t, eventStart, s[p]); // "UPDATE OF a, b"
    const QString table = folded(t[s[p + 1]].text);
    p += 2;
    // These words are optional in SQLite. They are stepped over here and written out in the
    // result, since the server would otherwise make a statement trigger, which has no NEW or OLD
    // row.
    if (word(p, "for") && word(p + 1, "each") && word(p + 2, "row"))
        p += 3;
    // A trigger without a condition still gets the IF in its function, and this makes it hold for
    // each row.
    QString when = QStringLiteral("true");
    if (word(p, "when")) {
        const std::size_t from = p + 1;
        while (p < s.size() && !word(p, "begin"))
            ++p;
        if (from >= s.size() || p >= s.size())
            return false;
        // The condition is tested inside the function and not in the trigger's own WHEN clause,
        // because the server allows no subquery there.
        when = joinRange(t, s[from], s[p]);
    }
    if (!word(p, "begin"))
        return false;
    // The body: up to the last END.
    std::size_t end = s.size() - 1;
    // Searches backwards because a CASE in the body has an END of its own; searching forwards
    // could cut the body off at that one.
    while (end > p && !word(end, "end"))
        --end;
    if (end <= p)
        return false;
    QStringList steps;
    // dialect() must come before triggerStep(): it may append ON CONFLICT DO NOTHING to an insert,
    // and that has to stand before the semicolon triggerStep() adds.
    for (const QString& one : detail::splitStatements(joinRange(t, s[p] + 1, s[end]))) {
        const QString step = triggerStep(dialect(one).text);
        if (!step.isEmpty())
            steps << step;
    }
    // The server ignores what an AFTER row trigger returns, so NULL will do. For a BEFORE trigger
    // NULL would silently cancel the change to that row: a delete has to return OLD, as it has no
    // NEW row, and an insert or update returns NEW.
    const QString ret = timing == u"AFTER" ? QStringLiteral("NULL") : event == u"DELETE" ? QStringLiteral("OLD")
                                                                                           : QStringLiteral("NEW");
    // Trigger names on the server belong to a table but function names do not, so the table is
    // part of the name: trigger chk on stock gives kivu_trigger_stock_chk. Quotes inside either
    // name become underscores so that they cannot end the quoted name early.
    QString fn = QStringLiteral("kivu_trigger_%1_%2").arg(table, name).replace(u'"', u'_');
    fn = u'"' + fn + u'"';
    *function = QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $kivu$\n"
                               "BEGIN\n  IF %2 THEN\n    %3\n  END IF;\n  RETURN %4;\nEND $kivu$")
                    .arg(fn, dialect(when).text, steps.join(QStringLiteral("\n    ")), ret);
    *trigger = QStringLiteral("CREATE OR REPLACE TRIGGER \"%1\" %2 %3 ON \"%4\" FOR EACH ROW EXECUTE FUNCTION %5()")
                   .arg(name, timing, eventText, table, fn);
    return true;
}

int functionsVersion()
{
    return 6;
}

// The script can be run again on a database that already has it: functions and views use CREATE OR
// REPLACE, and operators, which have no such form, are created only after a lookup in pg_operator.
// Order matters, because the server checks SQL function bodies when they are created: kivu_part()
// has to precede datepart(), and kivu_text(timestamp) the substr() and kivu_like() that call it.
// An operator likewise needs its function first.
const char* functionsScript()
{
    // ILIKE is the operator ~~*, so the ones defined here let the ilike that dialect() writes
    // accept a timestamp or numeric on its left. The || operators drop trailing zeros from
    // numbers: 88.50 || 'x' gives 88.5x. datediff() counts boundaries crossed, not elapsed time,
    // for most units: 2023-12-31 to 2024-01-01 is one year. charindex('b', 'abcb', 3) searches
    // 'cb', finds 2 and adds 3 - 1, giving 4. In datepart(), week 1 starts on January 1 and a new
    // week on each Sunday, and Sunday is weekday 1.
    return R"SQL(
CREATE OR REPLACE FUNCTION kivu_identity_follow() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE v bigint;
BEGIN
  IF TG_ARGV[1] <> '' THEN
    v := (to_jsonb(NEW) ->> TG_ARGV[0])::bigint;
    IF v IS NOT NULL AND v > coalesce(pg_sequence_last_value(TG_ARGV[1]::regclass), 0) THEN
      PERFORM setval(TG_ARGV[1]::regclass, v);
    END IF;
  END IF;
  RETURN NEW;
END $f$;

CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp(0) LANGUAGE sql VOLATILE AS
$f$ SELECT date_trunc('second', clock_timestamp())::timestamp(0) $f$;

CREATE OR REPLACE FUNCTION kivu_part(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE lower(trim(p))
  WHEN 'yy' THEN 'year' WHEN 'yyyy' THEN 'year' WHEN 'qq' THEN 'quarter' WHEN 'q' THEN 'quarter'
  WHEN 'mm' THEN 'month' WHEN 'm' THEN 'month' WHEN 'dy' THEN 'dayofyear' WHEN 'y' THEN 'dayofyear'
  WHEN 'dd' THEN 'day' WHEN 'd' THEN 'day' WHEN 'wk' THEN 'week' WHEN 'ww' THEN 'week'
  WHEN 'dw' THEN 'weekday' WHEN 'w' THEN 'weekday' WHEN 'hh' THEN 'hour' WHEN 'mi' THEN 'minute'
  WHEN 'n' THEN 'minute' WHEN 'ss' THEN 'second' WHEN 's' THEN 'second' WHEN 'ms' THEN 'millisecond'
  ELSE lower(trim(p)) END $f$;

CREATE OR REPLACE FUNCTION datepart(p text, d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE kivu_part(p)
  WHEN 'year' THEN extract(year FROM d)::int
  WHEN 'quarter' THEN extract(quarter FROM d)::int
  WHEN 'month' THEN extract(month FROM d)::int
  WHEN 'dayofyear' THEN extract(doy FROM d)::int
  WHEN 'day' THEN extract(day FROM d)::int
  WHEN 'week' THEN (extract(doy FROM d)::int + extract(dow FROM date_trunc('year', d))::int - 1) / 7 + 1
  WHEN 'weekday' THEN extract(dow FROM d)::int + 1
  WHEN 'hour' THEN extract(hour FROM d)::int
  WHEN 'minute' THEN extract(minute FROM d)::int
  WHEN 'second' THEN floor(extract(second FROM d))::int
  WHEN 'millisecond' THEN floor(extract(milliseconds FROM d))::int % 1000
  END $f$;
CREATE OR REPLACE FUNCTION datepart(p text, d text) RETURNS integer LANGUAGE sql STABLE AS
$f$ SELECT datepart(p, d::timestamp) $f$;

CREATE OR REPLACE FUNCTION year(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT extract(year FROM d)::int $f$;
CREATE OR REPLACE FUNCTION month(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT extract(month FROM d)::int $f$;
CREATE OR REPLACE FUNCTION day(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT extract(day FROM d)::int $f$;
CREATE OR REPLACE FUNCTION year(d text) RETURNS integer LANGUAGE sql STABLE AS $f$ SELECT extract(year FROM d::timestamp)::int $f$;
CREATE OR REPLACE FUNCTION month(d text) RETURNS integer LANGUAGE sql STABLE AS $f$ SELECT extract(month FROM d::timestamp)::int $f$;
CREATE OR REPLACE FUNCTION day(d text) RETURNS integer LANGUAGE sql STABLE AS $f$ SELECT extract(day FROM d::timestamp)::int $f$;

CREATE OR REPLACE FUNCTION datediff(p text, a timestamp, b timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE kivu_part(p)
  WHEN 'year' THEN (extract(year FROM b) - extract(year FROM a))::bigint
  WHEN 'quarter' THEN ((extract(year FROM b) * 4 + extract(quarter FROM b)) - (extract(year FROM a) * 4 + extract(quarter FROM a)))::bigint
  WHEN 'month' THEN ((extract(year FROM b) * 12 + extract(month FROM b)) - (extract(year FROM a) * 12 + extract(month FROM a)))::bigint
  WHEN 'week' THEN (((b::date - extract(dow FROM b)::int) - (a::date - extract(dow FROM a)::int)) / 7)::bigint
  WHEN 'hour' THEN floor(extract(epoch FROM date_trunc('hour', b) - date_trunc('hour', a)) / 3600)::bigint
  WHEN 'minute' THEN floor(extract(epoch FROM date_trunc('minute', b) - date_trunc('minute', a)) / 60)::bigint
  WHEN 'second' THEN floor(extract(epoch FROM date_trunc('second', b) - date_trunc('second', a)))::bigint
  WHEN 'millisecond' THEN floor(extract(epoch FROM b - a) * 1000)::bigint
  ELSE (b::date - a::date)::bigint
  END $f$;

CREATE OR REPLACE FUNCTION dateadd(p text, n numeric, d timestamp) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE kivu_part(p)
  WHEN 'year' THEN d + make_interval(years => trunc(n)::int)
  WHEN 'quarter' THEN d + make_interval(months => 3 * trunc(n)::int)
  WHEN 'month' THEN d + make_interval(months => trunc(n)::int)
  WHEN 'week' THEN d + make_interval(days => 7 * trunc(n)::int)
  WHEN 'hour' THEN d + make_interval(hours => trunc(n)::int)
  WHEN 'minute' THEN d + make_interval(mins => trunc(n)::int)
  WHEN 'second' THEN d + make_interval(secs => trunc(n)::float8)
  WHEN 'millisecond' THEN d + make_interval(secs => trunc(n)::float8 / 1000)
  ELSE d + make_interval(days => trunc(n)::int)
  END $f$;

CREATE OR REPLACE FUNCTION isdate(s text) RETURNS integer LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF s IS NULL OR trim(s) = '' THEN RETURN 0; END IF;
  PERFORM s::timestamp;
  RETURN 1;
EXCEPTION WHEN others THEN RETURN 0;
END $f$;

CREATE OR REPLACE FUNCTION isnumeric(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS
$f$ SELECT CASE WHEN s ~ '^\s*[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN 1 ELSE 0 END $f$;

CREATE OR REPLACE FUNCTION len(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT length(rtrim(s)) $f$;
CREATE OR REPLACE FUNCTION datalength(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT octet_length(s) $f$;
CREATE OR REPLACE FUNCTION tsql_left(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT left(s, greatest(n, 0)) $f$;
CREATE OR REPLACE FUNCTION tsql_right(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT right(s, greatest(n, 0)) $f$;
CREATE OR REPLACE FUNCTION space(n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT repeat(' ', greatest(n, 0)) $f$;
CREATE OR REPLACE FUNCTION replicate(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT repeat(s, greatest(n, 0)) $f$;
CREATE OR REPLACE FUNCTION charindex(sub text, s text, start integer DEFAULT 1) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE WHEN strpos(substr(s, greatest(start, 1)), sub) = 0 THEN 0
            ELSE strpos(substr(s, greatest(start, 1)), sub) + greatest(start, 1) - 1 END $f$;
CREATE OR REPLACE FUNCTION instr(s text, sub text) RETURNS integer LANGUAGE sql IMMUTABLE AS $f$ SELECT strpos(s, sub) $f$;
CREATE OR REPLACE FUNCTION str(x numeric, l integer DEFAULT 10, d integer DEFAULT 0) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE WHEN length(round(x, d)::text) > l THEN repeat('*', l) ELSE lpad(round(x, d)::text, l) END $f$;
CREATE OR REPLACE FUNCTION convert(t text, x timestamp, style integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE WHEN substring(lower(t) FROM '\(([0-9]+)\)') IS NULL THEN v ELSE left(v, substring(lower(t) FROM '\(([0-9]+)\)')::int) END
FROM (SELECT to_char(x, CASE style
  WHEN 23 THEN 'YYYY-MM-DD' WHEN 20 THEN 'YYYY-MM-DD HH24:MI:SS' WHEN 120 THEN 'YYYY-MM-DD HH24:MI:SS'
  WHEN 121 THEN 'YYYY-MM-DD HH24:MI:SS.MS' WHEN 21 THEN 'YYYY-MM-DD HH24:MI:SS.MS'
  WHEN 8 THEN 'HH24:MI:SS' WHEN 108 THEN 'HH24:MI:SS' WHEN 112 THEN 'YYYYMMDD' WHEN 12 THEN 'YYMMDD'
  WHEN 102 THEN 'YYYY.MM.DD' WHEN 111 THEN 'YYYY/MM/DD' WHEN 11 THEN 'YY/MM/DD' WHEN 101 THEN 'MM/DD/YYYY'
  WHEN 103 THEN 'DD/MM/YYYY' WHEN 104 THEN 'DD.MM.YYYY' WHEN 105 THEN 'DD-MM-YYYY'
  ELSE 'YYYY-MM-DD HH24:MI:SS' END) AS v) s $f$;
CREATE OR REPLACE FUNCTION convert(t text, x text, style integer) RETURNS text LANGUAGE sql STABLE AS $f$
SELECT CASE WHEN x ~ '^\s*[0-9]{4}[-/.][0-9]{1,2}[-/.][0-9]{1,2}' THEN convert(t, x::timestamp, style)
            WHEN substring(lower(t) FROM '\(([0-9]+)\)') IS NULL THEN x
            ELSE left(x, substring(lower(t) FROM '\(([0-9]+)\)')::int) END $f$;
CREATE OR REPLACE FUNCTION convert(t text, x numeric, style integer) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
SELECT convert(t, x::text, style) $f$;
CREATE OR REPLACE VIEW sqlite_master AS
  SELECT 'table'::text AS type, c.relname::text AS name, c.relname::text AS tbl_name, ''::text AS sql
  FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p')
  UNION ALL
  SELECT 'index'::text, i.relname::text, t.relname::text, pg_get_indexdef(i.oid)
  FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid
  WHERE t.relnamespace = current_schema()::regnamespace;
CREATE OR REPLACE FUNCTION printf(f text, x numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE m text[];
BEGIN
  m := regexp_match(f, '%(\.([0-9]+))?([dfs])');
  IF m IS NULL THEN RETURN f; END IF;
  RETURN regexp_replace(f, '%(\.[0-9]+)?[dfs]', CASE m[3]
    WHEN 'f' THEN round(coalesce(x, 0), coalesce(m[2], '6')::int)::text
    WHEN 'd' THEN trunc(coalesce(x, 0))::text
    ELSE coalesce(x::text, '') END);
END $f$;
CREATE OR REPLACE FUNCTION pragma_table_info(t text)
  RETURNS TABLE (cid integer, name text, type text, "notnull" integer, dflt_value text, pk integer)
  LANGUAGE sql STABLE AS $f$
  SELECT (c.ordinal_position - 1)::int, c.column_name::text, c.data_type::text,
         CASE WHEN c.is_nullable = 'NO' THEN 1 ELSE 0 END, c.column_default::text, 0
  FROM information_schema.columns c
  WHERE c.table_schema = current_schema() AND c.table_name = lower(t) ORDER BY c.ordinal_position $f$;
CREATE OR REPLACE FUNCTION kivu_text(x timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE WHEN x = date_trunc('second', x) THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS')
            ELSE to_char(x, 'YYYY-MM-DD HH24:MI:SS.MS') END $f$;
CREATE OR REPLACE FUNCTION substr(x timestamp, a integer, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS
$f$ SELECT substr(kivu_text(x), a, n) $f$;
CREATE OR REPLACE FUNCTION substr(x timestamp, a integer) RETURNS text LANGUAGE sql IMMUTABLE AS
$f$ SELECT substr(kivu_text(x), a) $f$;
CREATE OR REPLACE FUNCTION substr(x numeric, a integer, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS
$f$ SELECT substr(x::text, a, n) $f$;
CREATE OR REPLACE FUNCTION kivu_like(x timestamp, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
$f$ SELECT kivu_text(x) ILIKE p $f$;
CREATE OR REPLACE FUNCTION kivu_not_like(x timestamp, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
$f$ SELECT kivu_text(x) NOT ILIKE p $f$;
CREATE OR REPLACE FUNCTION kivu_like(x numeric, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
$f$ SELECT x::text ILIKE p $f$;
CREATE OR REPLACE FUNCTION kivu_not_like(x numeric, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
$f$ SELECT x::text NOT ILIKE p $f$;
DO $d$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['timestamp', 'numeric'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '~~*' AND oprleft = t::regtype AND oprright = 'text'::regtype) THEN
      EXECUTE format('CREATE OPERATOR ~~* (LEFTARG = %s, RIGHTARG = text, FUNCTION = kivu_like)', t);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '!~~*' AND oprleft = t::regtype AND oprright = 'text'::regtype) THEN
      EXECUTE format('CREATE OPERATOR !~~* (LEFTARG = %s, RIGHTARG = text, FUNCTION = kivu_not_like)', t);
    END IF;
  END LOOP;
END $d$;
CREATE OR REPLACE FUNCTION kivu_number_text(x numeric) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $f$
SELECT CASE WHEN x = trunc(x) THEN trunc(x)::text ELSE rtrim(x::text, '0') END $f$;
CREATE OR REPLACE FUNCTION kivu_text(x numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT kivu_number_text(x) $f$;
CREATE OR REPLACE FUNCTION kivu_text(x double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT x::text $f$;
CREATE OR REPLACE FUNCTION kivu_text(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION kivu_text(x date) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT to_char(x, 'YYYY-MM-DD') $f$;
CREATE OR REPLACE FUNCTION kivu_text(x time) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT x::text $f$;
CREATE OR REPLACE FUNCTION kivu_text(x boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT CASE WHEN x THEN '1' ELSE '0' END $f$;
CREATE OR REPLACE FUNCTION kivu_number_cat(x numeric, t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$f$ SELECT kivu_number_text(x) || t $f$;
CREATE OR REPLACE FUNCTION kivu_cat_number(t text, x numeric) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$f$ SELECT t || kivu_number_text(x) $f$;
DO $d$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '||' AND oprleft = 'numeric'::regtype AND oprright = 'text'::regtype) THEN
    CREATE OPERATOR || (LEFTARG = numeric, RIGHTARG = text, FUNCTION = kivu_number_cat);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '||' AND oprleft = 'text'::regtype AND oprright = 'numeric'::regtype) THEN
    CREATE OPERATOR || (LEFTARG = text, RIGHTARG = numeric, FUNCTION = kivu_cat_number);
  END IF;
END $d$;
CREATE OR REPLACE FUNCTION newid() RETURNS text LANGUAGE sql VOLATILE AS $f$ SELECT upper(gen_random_uuid()::text) $f$;
)SQL";
}

// Maps the server's type number to the program's own type. typmod carries the declared size and is
// negative when the column has none, as with most computed values.
ColumnType columnType(unsigned oid, int typmod)
{
    ColumnType ct;
    switch (oid) {
    case 16: ct.type = Type::Boolean; break;
    case 17: ct.type = Type::Blob; break;
    case 20:
    case 21:
    case 23:
    case 26: ct.type = Type::Long; break;
    case 700:
    case 701: ct.type = Type::Double; break;
    case 1700:
        ct.type = Type::Decimal;
        // The server packs precision and scale as ((precision << 16) | scale) + 4. For
        // numeric(19,4) typmod is 1245192; less 4 it is 1245188, whose low 16 bits are 4. Without
        // a declared size the scale is -1, which keeps it apart from a real scale of 0.
        ct.scale = typmod >= 4 ? ((typmod - 4) & 0xffff) : -1;
        break;
    case 790: ct.type = Type::Decimal; ct.scale = 2; break; // money
    case 1082: ct.type = Type::Date; break;
    case 1083:
    case 1266: ct.type = Type::Time; break;
    case 1114:
    case 1184: ct.type = Type::DateTime; break;
    case 25:
    case 1042:
    case 1043:
    case 18:
    case 19:
    case 2950: ct.type = Type::String; break;
    default: break; // an expression of another type: its text decides
    }
    return ct;
}

// Gives the type as it would be written in a declaration, with its size where typmod holds one.
// The list is shorter than the one in columnType(): numbers such as 790 and 2950 have a type there
// but give an empty string here.
QString declaredType(unsigned oid, int typmod)
{
    switch (oid) {
    case 16: return QStringLiteral("boolean");
    case 17: return QStringLiteral("blob");
    case 20: return QStringLiteral("bigint");
    case 21: return QStringLiteral("smallint");
    case 23: return QStringLiteral("integer");
    case 700: return QStringLiteral("real");
    case 701: return QStringLiteral("double");
    case 1700:
        // Unpacks both halves: for numeric(19,4) the high 16 bits of typmod - 4 are 19 and the low
        // 16 bits are 4, giving "decimal(19,4)".
        if (typmod >= 4)
            return QStringLiteral("decimal(%1,%2)").arg(((typmod - 4) >> 16) & 0xffff).arg((typmod - 4) & 0xffff);
        return QStringLiteral("decimal");
    case 1082: return QStringLiteral("date");
    case 1083: return QStringLiteral("time");
    case 1114:
    case 1184: return QStringLiteral("datetime");
    // For character types typmod is the declared length plus 4, so a char(10) column arrives as
    // 14. Without a declared length the plain type name is returned.
    case 1042: return typmod > 4 ? QStringLiteral("char(%1)").arg(typmod - 4) : QStringLiteral("char");
    case 1043: return typmod > 4 ? QStringLiteral("varchar(%1)").arg(typmod - 4) : QStringLiteral("varchar");
    case 25: return QStringLiteral("text");
    default: return QString(); // an expression
    }
}

} // namespace rt::sql::pg
