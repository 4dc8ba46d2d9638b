// Lexer and recursive-descent parser of the expression language.
//
// Precedence, lowest first: or; and; not; comparisons (= <> != < > <= >=,
// [not] like, [not] in, [not] between, is [not] null); + -; * /; ^; unary
// - +. Names resolve to column indices here, once, so evaluation never looks
// a name up.
#include "parser.h"

#include "functions.h"
#include "operators.h"
#include "runtime/text.h"

#include <algorithm>
#include <limits>

namespace rt::dw::detail {

namespace {

// Keywords have no kind of their own: and, like, case and the rest arrive as Ident, and the
// grammar recognises them by where they stand.
enum class Tok : std::uint8_t {
    End, Number, String, Ident, ColNum,
    LParen, RParen, Comma,
    Plus, Minus, Star, Slash, Caret,
    Eq, Ne, Lt, Gt, Le, Ge,
};

struct Token {
    Tok kind = Tok::End;
    // Zero-based index of the token's first character in the source text.
    int pos = 0;
    // Empty for End and the operators. A String has lost its quotes and had its ~ codes resolved;
    // a ColNum has lost its #.
    QString text; // identifier, string content, number text
};

// Thrown by the lexer and the parser and caught in parseProgram, so no grammar method has to hand
// errors up. pos is zero-based, and what carries no line or column yet.
struct Fault {
    int pos;
    QString what;
};

// Limit on the Depth guards alive at one time, which keeps nested input from using up the call
// stack. The outermost expr takes one, so 199 nested parentheses pass and the 200th fails.
constexpr int kMaxDepth = 200;
// A flat chain (a + b + c ...) nests as deep as it is long when evaluated.
constexpr size_t kMaxTokens = 20000;

// ASCII only; QChar::isDigit would also accept the digits of other scripts.
bool digit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Letters of other scripts count too, so a name such as 数量 is one identifier.
bool identStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// A # inside a name belongs to it: a#1 is one identifier, while a # that starts a token begins a
// column number.
bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Splits the text into tokens in one pass. m_i is the next unread character; the reading helpers
// start on the first character of their token and leave m_i just past its last. The text is held
// by reference and must outlive the Lexer.
class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    // The list ends with exactly one End token, even for a blank text. Parser::peek and
    // Parser::next rely on that.
    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.pos = int(m_i);
            if (m_i >= m_s.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = m_s.at(m_i);
            // A dot starts a number only before a digit: .5 is a number, while a lone dot reaches
            // punct and is refused.
            if (digit(c) || (c == u'.' && m_i + 1 < m_s.size() && digit(m_s.at(m_i + 1)))) {
                t.kind = Tok::Number;
                t.text = number();
            } else if (c == u'\'' || c == u'"') {
                t.kind = Tok::String;
                t.text = string(c);
            } else if (identStart(c)) {
                t.kind = Tok::Ident;
                qsizetype b = m_i;
                while (m_i < m_s.size() && identPart(m_s.at(m_i)))
                    ++m_i;
                t.text = m_s.mid(b, m_i - b);
            } else if (c == u'#') {
                ++m_i;
                qsizetype b = m_i;
                while (m_i < m_s.size() && digit(m_s.at(m_i)))
                    ++m_i;
                if (b == m_i)
                    throw Fault{t.pos, QStringLiteral("incorrect syntax.")};
                t.kind = Tok::ColNum;
                t.text = m_s.mid(b, m_i - b);
            } else {
                t.kind = punct();
            }
            out.push_back(std::move(t));
        }
    }

private:
    void skipBlanks()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
    }

    // Returns the source text unconverted; numberValue picks the type later. Digits after the dot
    // are optional, so 5. is a number.
    QString number()
    {
        qsizetype b = m_i;
        while (m_i < m_s.size() && digit(m_s.at(m_i)))
            ++m_i;
        if (m_i < m_s.size() && m_s.at(m_i) == u'.') {
            ++m_i;
            while (m_i < m_s.size() && digit(m_s.at(m_i)))
                ++m_i;
        }
        // j looks ahead so that m_i moves only when a digit follows the e and its sign. 1e5 and
        // 1e+5 are read whole; for 1e the position stays on the e, and the check below refuses it.
        if (m_i < m_s.size() && (m_s.at(m_i) == u'e' || m_s.at(m_i) == u'E')) {
            qsizetype j = m_i + 1;
            if (j < m_s.size() && (m_s.at(j) == u'+' || m_s.at(j) == u'-'))
                ++j;
            if (j < m_s.size() && digit(m_s.at(j))) {
                m_i = j;
                while (m_i < m_s.size() && digit(m_s.at(m_i)))
                    ++m_i;
            }
        }
        // A number may not run into a name: 12abc is refused at the a instead of splitting into 12
        // and abc.
        if (m_i < m_s.size() && identPart(m_s.at(m_i)))
            throw Fault{int(m_i), QStringLiteral("incorrect syntax.")};
        return m_s.mid(b, m_i - b);
    }

    // A quoted text: ~ takes the next character as it stands, and gives the
    // control characters (~n ~t ~r ~f ~v ~b) and codes (~hFF, ~o377, ~255).
    QString string(QChar quote)
    {
        // An unterminated text is reported at its opening quote, not at the end of the input.
        const int start = int(m_i);
        ++m_i;
        QString out;
        for (;;) {
            if (m_i >= m_s.size())
                throw Fault{start, QStringLiteral("unterminated string.")};
            QChar c = m_s.at(m_i++);
            // Only the quote that opened the text ends it; the other kind is an ordinary
            // character.
            if (c == quote)
                return out;
            if (c != u'~') {
                out.append(c);
                continue;
            }
            if (m_i >= m_s.size())
                throw Fault{start, QStringLiteral("unterminated string.")};
            c = m_s.at(m_i++);
            switch (c.unicode()) {
            case 'n': out.append(u'\n'); break;
            case 't': out.append(u'\t'); break;
            case 'r': out.append(u'\r'); break;
            case 'f': out.append(u'\f'); break;
            case 'v': out.append(u'\v'); break;
            case 'b': out.append(u'\b'); break;
            case 'h': case 'H':
                out.append(code(16, 2, c));
                break;
            case 'o': case 'O':
                out.append(code(8, 3, c));
                break;
            default:
                if (digit(c)) {
                    // This digit already belongs to the code, so step back and let code read it.
                    // At least one digit is then found, and the null letter is never used.
                    --m_i;
                    out.append(code(10, 3, QChar()));
                } else {
                    // ~~ gives ~, and ~ before a quote gives the quote without ending the text.
                    out.append(c);
                }
            }
        }
    }

    // Digits of a character code after ~h, ~o or ~; the letter itself when
    // no digits follow.
    QString code(int base, int maxDigits, QChar letter)
    {
        // Reading stops at maxDigits or at the first character that is no digit of the base, which
        // stays in the text: ~h41 and ~065 both give A, and ~0651 gives A followed by 1.
        int v = 0, n = 0;
        while (n < maxDigits && m_i < m_s.size()) {
            const QChar c = m_s.at(m_i);
            int d;
            if (base == 16) {
                bool ok;
                d = QString(c).toInt(&ok, 16);
                if (!ok)
                    break;
            } else if (c.unicode() < '0' || c.unicode() > '9' || c.digitValue() >= base) {
                break;
            } else {
                d = c.digitValue();
            }
            v = v * base + d;
            ++m_i;
            ++n;
        }
        // ~hx has no hex digit after the h, so it gives h, and the x follows as plain text.
        if (n == 0)
            return letter.isNull() ? QString() : QString(letter);
        // Three decimal digits reach 999 at most, so the value fits one UTF-16 unit.
        return QString(QChar(char16_t(v)));
    }

    // Moves past one character, or two for <>, <=, >= and !=. n is a null QChar at the end of the
    // text and then matches nothing.
    Tok punct()
    {
        const QChar c = m_s.at(m_i++);
        const QChar n = m_i < m_s.size() ? m_s.at(m_i) : QChar();
        switch (c.unicode()) {
        case '(': return Tok::LParen;
        case ')': return Tok::RParen;
        case ',': return Tok::Comma;
        case '+': return Tok::Plus;
        case '-': return Tok::Minus;
        case '*': return Tok::Star;
        case '/': return Tok::Slash;
        case '^': return Tok::Caret;
        case '=': return Tok::Eq;
        case '<':
            if (n == u'>') { ++m_i; return Tok::Ne; }
            if (n == u'=') { ++m_i; return Tok::Le; }
            return Tok::Lt;
        case '>':
            if (n == u'=') { ++m_i; return Tok::Ge; }
            return Tok::Gt;
        case '!':
            if (n == u'=') { ++m_i; return Tok::Ne; }
            break;
        default:
            break;
        }
        // m_i is already past the offending character, so the fault points one back.
        throw Fault{int(m_i - 1), QStringLiteral("incorrect syntax.")};
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

// Recursive descent over the token list. Each grammar method parses one level of precedence, calls
// the next tighter level for its operands and leaves m_i on the first token it does not use. Nodes
// are built from the leaves up through the make functions. Columns and the aggregates flag are
// noted in m_prog on the way, so a Fault leaves it partly filled. Schema, options and program are
// held by reference and must outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> toks, const ExprContext& schema, const CompileOptions& opt, Program& prog)
        : m_t(std::move(toks)), m_schema(schema), m_opt(opt), m_prog(prog)
    {
    }

    NodePtr run()
    {
        // The End token counts as well. Operator loops such as additive open no Depth for each
        // operand, so this check is what bounds the length of a chain. The list is longer than
        // kMaxTokens here, so the index is valid.
        if (m_t.size() > kMaxTokens)
            throw Fault{m_t[kMaxTokens].pos, QStringLiteral("expression too complex.")};
        if (peek().kind == Tok::End)
            throw Fault{0, QStringLiteral("expression is empty.")};
        NodePtr n = expr();
        // Something follows a complete expression, as the c in a + b c.
        if (peek().kind != Tok::End)
            syntax();
        return n;
    }

private:
    // Tokens -------------------------------------------------------------
    const Token& peek(int ahead = 0) const
    {
        // Looking beyond the list gives the End token, so callers need no bounds test.
        size_t i = m_i + size_t(ahead);
        return i < m_t.size() ? m_t[i] : m_t.back();
    }
    // Does not move off the last token, so m_i stays inside the list however often End is taken.
    const Token& next() { return m_t[m_i < m_t.size() - 1 ? m_i++ : m_i]; }
    bool isWord(const Token& t, const char* word) const
    {
        // Only an Ident can be a keyword: the quoted text 'and' is never taken for the operator.
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char* word)
    {
        if (!isWord(peek(), word))
            return false;
        ++m_i;
        return true;
    }
    bool accept(Tok k)
    {
        if (peek().kind != k)
            return false;
        ++m_i;
        return true;
    }
    void expect(Tok k)
    {
        if (!accept(k))
            syntax();
    }
    void expectWord(const char* word)
    {
        if (!acceptWord(word))
            syntax();
    }
    [[noreturn]] void syntax() const { throw Fault{peek().pos, QStringLiteral("incorrect syntax.")}; }

    // Counts one level of nesting while it lives. Besides expr, the guard sits in notExpr and
    // unary, because not not x and - - x recurse without passing through expr, and in call.
    struct Depth {
        explicit Depth(Parser& p) : p(p)
        {
            if (++p.m_depth > kMaxDepth)
                throw Fault{p.peek().pos, QStringLiteral("expression too complex.")};
        }
        ~Depth() { --p.m_depth; }
        Parser& p;
    };

    // Grammar --------------------------------------------------------------
    NodePtr expr()
    {
        Depth d(*this);
        return orExpr();
    }

    // Loops instead of recursing, so a or b or c becomes (a or b) or c. The node takes the
    // position of the operator word.
    NodePtr orExpr()
    {
        NodePtr n = andExpr();
        while (isWord(peek(), "or")) {
            int pos = next().pos;
            n = makeOr(pos, std::move(n), andExpr());
        }
        return n;
    }

    NodePtr andExpr()
    {
        NodePtr n = notExpr();
        while (isWord(peek(), "and")) {
            int pos = next().pos;
            n = makeAnd(pos, std::move(n), notExpr());
        }
        return n;
    }

    // not covers the whole comparison after it: not a = b means not (a = b).
    NodePtr notExpr()
    {
        if (isWord(peek(), "not")) {
            Depth d(*this);
            int pos = next().pos;
            return makeNot(pos, notExpr());
        }
        return comparison();
    }

    // Only looks at the token; on true the caller must step over it. op stays unset on false.
    bool compareOp(CmpOp& op) const
    {
        switch (peek().kind) {
        case Tok::Eq: op = CmpOp::Eq; return true;
        case Tok::Ne: op = CmpOp::Ne; return true;
        case Tok::Lt: op = CmpOp::Lt; return true;
        case Tok::Gt: op = CmpOp::Gt; return true;
        case Tok::Le: op = CmpOp::Le; return true;
        case Tok::Ge: op = CmpOp::Ge; return true;
        default: return false;
        }
    }

    // Chains group to the left: a = b = c compares the result of a = b with c.
    NodePtr comparison()
    {
        NodePtr n = additive();
        for (;;) {
            CmpOp op;
            // Taken before a possible not, so a negated like, in or between is placed at its not.
            const int pos = peek().pos;
            if (compareOp(op)) {
                ++m_i;
                n = makeCompare(op, pos, std::move(n), additive());
                continue;
            }
            bool negate = false;
            // not is consumed only together with the word after it. Otherwise it stays in place
            // and the loop returns what it has.
            if (isWord(peek(), "not")
                && (isWord(peek(1), "like") || isWord(peek(1), "in") || isWord(peek(1), "between"))) {
                ++m_i;
                negate = true;
            }
            if (acceptWord("like")) {
                NodePtr pat = additive();
                // Stays null without an escape word, which makeLike accepts.
                NodePtr esc;
                if (acceptWord("escape"))
                    esc = additive();
                n = makeLike(pos, std::move(n), std::move(pat), std::move(esc), negate);
            } else if (acceptWord("in")) {
                expect(Tok::LParen);
                NodeList items;
                // At least one item is needed: in () fails because expr finds no operand before
                // the closing parenthesis.
                do {
                    items.push_back(expr());
                } while (accept(Tok::Comma));
                expect(Tok::RParen);
                n = makeIn(pos, std::move(n), std::move(items), negate);
            } else if (acceptWord("between")) {
                // The bounds are additive so that the and between them is left for expectWord. In
                // a between 1 and 5 and b the range ends at 5, and andExpr takes the second and.
                NodePtr lo = additive();
                expectWord("and");
                NodePtr hi = additive();
                n = makeBetween(pos, std::move(n), std::move(lo), std::move(hi), negate);
            } else if (!negate && acceptWord("is")) {
                bool isNot = acceptWord("not");
                expectWord("null");
                n = makeIsNull(pos, std::move(n), isNot);
            } else {
                if (negate)
                    syntax();
                return n;
            }
        }
    }

    // Groups to the left: 10 - 3 - 2 is (10 - 3) - 2 = 5, where grouping to the right would give
    // 9.
    NodePtr additive()
    {
        NodePtr n = multiplicative();
        for (;;) {
            const Tok k = peek().kind;
            if (k != Tok::Plus && k != Tok::Minus)
                return n;
            int pos = next().pos;
            n = makeArith(k == Tok::Plus ? '+' : '-', pos, std::move(n), multiplicative());
        }
    }

    NodePtr multiplicative()
    {
        NodePtr n = power();
        for (;;) {
            const Tok k = peek().kind;
            if (k != Tok::Star && k != Tok::Slash)
                return n;
            int pos = next().pos;
            n = makeArith(k == Tok::Star ? '*' : '/', pos, std::move(n), power());
        }
    }

    // ^ groups to the left as well, and a sign binds tighter than it: 2^3^2 is 64 and -2^2 is 4.
    NodePtr power()
    {
        NodePtr n = unary();
        while (peek().kind == Tok::Caret) {
            int pos = next().pos;
            n = makeArith('^', pos, std::move(n), unary());
        }
        return n;
    }

    NodePtr unary()
    {
        if (peek().kind == Tok::Minus || peek().kind == Tok::Plus) {
            Depth d(*this);
            // The reference stays valid while unary moves on, because m_t does not change during
            // parsing.
            const Token& t = next();
            const bool minus = t.kind == Tok::Minus;
            const int pos = t.pos;
            NodePtr n = unary();
            // A plus sign leaves no node behind; its operand is returned as it is.
            return minus ? makeNeg(pos, std::move(n)) : std::move(n);
        }
        return primary();
    }

    NodePtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case Tok::Number:
            ++m_i;
            return std::make_unique<Literal>(t.pos, numberValue(t.text));
        case Tok::String:
            ++m_i;
            return std::make_unique<Literal>(t.pos, Value(t.text));
        case Tok::LParen: {
            ++m_i;
            NodePtr n = expr();
            expect(Tok::RParen);
            return n;
        }
        case Tok::ColNum:
            ++m_i;
            return columnByNumber(t);
        case Tok::Ident:
            // A name followed by ( is a call even when a column has the same name.
            if (peek(1).kind == Tok::LParen)
                return call();
            ++m_i;
            return name(t);
        default:
            syntax();
        }
    }

    // Picks the narrowest type that holds the number: 12 is a Long, 9223372036854775808 no longer
    // fits and is tried as a Decimal, and 1.50 is a Decimal. An exponent makes it a Double, so 1e3
    // is the Double 1000, as does a number too long for Decimal.
    static Value numberValue(const QString& text)
    {
        const bool exact = !text.contains(u'e') && !text.contains(u'E');
        if (exact && !text.contains(u'.')) {
            bool ok;
            qlonglong v = text.toLongLong(&ok);
            if (ok)
                return Value(v);
        }
        if (exact) {
            if (auto d = Decimal::parse(text); d && !d->overflowed())
                return Value(*d);
        }
        return Value(text.toDouble());
    }

    NodePtr columnRef(int pos, int col)
    {
        // Each column is listed once, in order of first use: a + a records a single index.
        if (std::find(m_prog.columns.begin(), m_prog.columns.end(), col) == m_prog.columns.end())
            m_prog.columns.push_back(col);
        return std::make_unique<ColumnRef>(pos, col, m_schema.columnType(col));
    }

    NodePtr columnByNumber(const Token& t)
    {
        bool ok;
        const int n = t.text.toInt(&ok);
        const int count = m_schema.columnCount();
        // #1 is the first column, index 0. A negative column count sets no upper limit here. ok is
        // false for digits beyond the range of int, which are refused in the same way.
        if (!ok || n < 1 || (count >= 0 && n > count))
            throw Fault{t.pos, QStringLiteral("column #%1 does not exist.").arg(t.text)};
        return columnRef(t.pos, n - 1);
    }

    NodePtr name(const Token& t)
    {
        // Columns are looked up before the words below, so a column named true hides the literal.
        const int col = m_schema.columnIndex(t.text);
        if (col >= 0)
            return columnRef(t.pos, col);
        if (t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(t.pos, Value(true));
        if (t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(t.pos, Value(false));
        if (t.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(t.pos, Value());
        throw Fault{t.pos, QStringLiteral("unknown column '%1'.").arg(t.text)};
    }

    // Expects the opening parenthesis to be consumed and takes the closing one itself. f() gives
    // an empty list, while f(1,) fails in expr.
    NodeList arguments()
    {
        NodeList args;
        if (accept(Tok::RParen))
            return args;
        do {
            args.push_back(expr());
        } while (accept(Tok::Comma));
        expect(Tok::RParen);
        return args;
    }

    [[noreturn]] void arity(const Token& t) const
    {
        throw Fault{t.pos, QStringLiteral("wrong number of arguments to '%1'.").arg(t.text)};
    }

    // space(n) and fill(t, n) with a constant length beyond the text limit
    // are refused as they are compiled.
    void textLimit(const QString& lower, const NodeList& a) const
    {
        // Indexes the arguments directly, so it must run after the check of the argument count.
        const Node* length = lower == QLatin1String("space")  ? a[0].get()
                             : lower == QLatin1String("fill") ? a[1].get()
                                                              : nullptr;
        // Only a constant length can be judged this early. Operator nodes over constants are
        // already folded, so a product such as 1000 * 1000 arrives as a Literal and is checked
        // too.
        if (!length || !length->isLiteral())
            return;
        const Value& v = static_cast<const Literal*>(length)->value();
        if (v.isNull())
            return;
        if (v.toDouble() > rt::kMaxTextBytes)
            throw Fault{length->pos(), QStringLiteral("text longer than %1 bytes.").arg(rt::kMaxTextBytes)};
    }

    // Special forms are tried first, then the built-in functions, then the application's own, so
    // an application function cannot replace a built-in of the same name. Matching uses the
    // lowercase name; messages and findAppFunction get it as written.
    NodePtr call()
    {
        Depth d(*this);
        const Token t = next();
        const QString lower = t.text.toLower();
        expect(Tok::LParen);

        if (lower == QLatin1String("if")) {
            NodeList a = arguments();
            if (a.size() != 3)
                arity(t);
            return makeIf(t.pos, std::move(a[0]), std::move(a[1]), std::move(a[2]));
        }
        // The words when, to and then do not fit a plain argument list, so caseExpr reads
        // everything up to the closing parenthesis.
        if (lower == QLatin1String("case"))
            return caseExpr(t);
        AggKind agg;
        if (findAggregate(lower, agg))
            return aggregate(t, agg);
        if (lower == QLatin1String("evaluate")) {
            NodeList a = arguments();
            if (a.size() != 2)
                arity(t);
            return makeEvaluate(t.pos, std::move(a[0]), std::move(a[1]));
        }
        if (lower == QLatin1String("lookupdisplay")) {
            // The argument names a column and is not evaluated, so only a bare name or #n directly
            // before the ) will do. #0 gives index -1 and ends in the same fault as an unknown
            // name.
            const Token& c = peek();
            int col = -1;
            if (c.kind == Tok::Ident)
                col = m_schema.columnIndex(c.text);
            else if (c.kind == Tok::ColNum)
                col = c.text.toInt() - 1;
            if (c.kind == Tok::ColNum && m_schema.columnCount() >= 0 && col >= m_schema.columnCount())
                col = -1;
            if (col < 0 || peek(1).kind != Tok::RParen)
                throw Fault{c.pos, QStringLiteral("lookupdisplay needs a column.")};
            // Steps over the column and the closing parenthesis, both checked just above.
            m_i += 2;
            return makeLookupDisplay(t.pos, col);
        }
        if (const Builtin* b = findBuiltin(lower)) {
            NodeList a = arguments();
            if (int(a.size()) < b->minArgs || int(a.size()) > b->maxArgs)
                arity(t);
            textLimit(lower, a);
            return makeCall(*b, t.pos, std::move(a));
        }
        if (auto app = findAppFunction(t.text))
            return makeAppCall(std::move(app), t.pos, arguments());
        throw Fault{t.pos, QStringLiteral("unknown function '%1'.").arg(t.text)};
    }

    // case(x when 1, 3 to 5, IS > 9 then a when ... else b)
    NodePtr caseExpr(const Token& t)
    {
        // No operator rule takes when, so the subject ends there. The opening parenthesis was
        // already consumed by call.
        NodePtr subject = expr();
        std::vector<CaseWhen> whens;
        NodePtr otherwise;
        while (acceptWord("when")) {
            CaseWhen w;
            // Conditions separated by commas share one result: when 1, 3 to 5 then a makes one
            // CaseWhen with two items.
            do {
                CaseItem item;
                // Tested before expr, which would read the word is as a column name.
                if (acceptWord("is")) {
                    CmpOp op;
                    if (!compareOp(op))
                        syntax();
                    ++m_i;
                    item.kind = CaseItem::Kind::Relation;
                    item.op = op;
                    item.a = additive();
                } else {
                    item.a = expr();
                    // expr stops before to, as it is no operator: 3 to 5 gives a = 3 and b = 5.
                    // Without it the item keeps its default kind, Equal.
                    if (acceptWord("to")) {
                        item.kind = CaseItem::Kind::Range;
                        item.b = expr();
                    }
                }
                w.items.push_back(std::move(item));
            } while (accept(Tok::Comma));
            expectWord("then");
            w.result = expr();
            whens.push_back(std::move(w));
        }
        if (whens.empty())
            syntax();
        // Without an else, otherwise stays null and is passed to makeCase like that.
        if (acceptWord("else"))
            otherwise = expr();
        expect(Tok::RParen);
        return makeCase(t.pos, std::move(subject), std::move(whens), std::move(otherwise));
    }

    // sum(x [for all | group n | page | crosstab | object | graph] [distinct [k1, k2...]])
    NodePtr aggregate(const Token& t, AggKind kind)
    {
        if (!m_opt.allowAggregates)
            throw Fault{t.pos, QStringLiteral("aggregate functions are not allowed here.")};
        // An empty argument list is reported as a wrong count rather than as bad syntax, and so is
        // a second argument further down.
        if (peek().kind == Tok::RParen)
            arity(t);
        NodePtr arg = expr();
        AggRange range;
        // The range that holds when no for clause follows; a for clause overwrites it.
        switch (m_opt.defaultRange) {
        case CompileOptions::Range::All: range.kind = AggRange::Kind::All; break;
        case CompileOptions::Range::Group:
            range.kind = AggRange::Kind::Group;
            // Group levels count from 1, so a smaller default is raised to 1.
            range.level = std::max(1, m_opt.defaultGroupLevel);
            break;
        case CompileOptions::Range::Page: range.kind = AggRange::Kind::Page; break;
        }
        bool distinct = false;
        NodeList keys;
        if (acceptWord("for")) {
            // All four words give the same range, and the node does not learn which of them was
            // written.
            if (acceptWord("all") || acceptWord("crosstab") || acceptWord("object") || acceptWord("graph")) {
                range.kind = AggRange::Kind::All;
            } else if (acceptWord("page")) {
                range.kind = AggRange::Kind::Page;
            } else if (acceptWord("group")) {
                const Token& n = peek();
                bool ok = false;
                // ok stays false for any token but a number, and toInt clears it for 1.5, so the
                // level must be a whole number written out, from 1 up.
                const int level = n.kind == Tok::Number ? n.text.toInt(&ok) : 0;
                if (!ok || level < 1)
                    syntax();
                ++m_i;
                range.kind = AggRange::Kind::Group;
                range.level = level;
            } else {
                syntax();
            }
            // distinct is read only after a for clause. The flag is kept apart from keys because
            // distinct without keys leaves the list empty, which would otherwise look like no
            // distinct at all.
            if (acceptWord("distinct")) {
                distinct = true;
                if (peek().kind != Tok::RParen) {
                    do {
                        keys.push_back(expr());
                    } while (accept(Tok::Comma));
                }
            }
        } else if (peek().kind == Tok::Comma) {
            arity(t);
        }
        expect(Tok::RParen);
        m_prog.aggregates = true;
        return makeAggregate(kind, t.pos, std::move(arg), range, distinct, std::move(keys));
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;
    const ExprContext& m_schema;
    const CompileOptions& m_opt;
    Program& m_prog;
};

} // namespace

QString faultText(const QString& text, int pos, const QString& what)
{
    int line = 1, col = 1;
    for (int i = 0; i < pos && i < text.size(); ++i) {
        if (text.at(i) == u'\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return QStringLiteral("Line %1  Column %2: %3").arg(line).arg(col).arg(what);
}

// Returns null on failure with error and errorPos filled in. On success both are left as they
// were, so the caller must test the pointer and not the message.
std::unique_ptr<Program> parseProgram(const QString& text, const ExprContext& schema,
                                      const CompileOptions& options, QString& error, int& errorPos)
{
    auto prog = std::make_unique<Program>();
    try {
        // The whole text is split before any parsing, so an unterminated string near the end is
        // reported ahead of a grammar fault near the start.
        std::vector<Token> toks = Lexer(text).run();
        Parser p(std::move(toks), schema, options, *prog);
        prog->root = p.run();
        return prog;
    } catch (const Fault& f) {
        error = faultText(text, f.pos, f.what);
        // errorPos counts from 1, unlike Fault::pos.
        errorPos = f.pos + 1;
    } catch (const std::exception&) {
        // Fault does not derive from std::exception, so this handler takes library failures such
        // as std::bad_alloc. They carry no position, and the start of the text is given instead.
        error = faultText(text, 0, QStringLiteral("expression could not be compiled."));
        errorPos = 1;
    }
    return nullptr;
}

} // namespace rt::dw::detail
