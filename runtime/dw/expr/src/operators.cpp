/*
 * Builds and evaluates the operator nodes of an expression tree: arithmetic, conditions, if and
 * case. The make functions take ownership of their operand nodes, choose a node class and pass
 * nearly all results through foldIfPure, so a subtree of constants shrinks to one literal while
 * the tree grows from the leaves up. At evaluation a parent calls eval or evalBool on its children
 * with the same Env, and conditions pass three-valued results upwards without building a Value.
 * Comparing a column with a constant, and LIKE with a constant pattern, do their preparation in
 * the constructor so that the work per row stays small.
 */
#include "operators.h"

#include <algorithm>
#include <cstring>

namespace rt::dw::detail {

namespace {

// A context with no columns and no rows: constants are folded against it.
class EmptyContext final : public ExprContext {
public:
    int columnIndex(const QString&) const override { return -1; }
    Type columnType(int) const override { return Type::Any; }
    Value columnValue(int, long) const override { return Value(); }
    long rowCount() const override { return 0; }
    long currentRow() const override { return 0; }
    std::uint64_t dataVersion() const override { return 0; }
};

// An Env holds only a reference to its context, so the object must outlive each folding call; one
// static instance serves them all.
const ExprContext& emptyContext()
{
    static const EmptyContext empty;
    return empty;
}

// Null pointers are skipped, so an optional operand such as the escape of LIKE can be passed as it
// is.
bool allPure(std::initializer_list<const Node*> nodes)
{
    for (const Node* n : nodes)
        if (n && !n->pure())
            return false;
    return true;
}

// The wider of two numeric types, in the order Long, Decimal, Double. One operand that is not
// numeric, or whose type is unknown, makes the result Any.
Type numericType(Type a, Type b)
{
    auto num = [](Type t) { return t == Type::Long || t == Type::Decimal || t == Type::Double; };
    if (!num(a) || !num(b))
        return Type::Any;
    if (a == Type::Double || b == Type::Double)
        return Type::Double;
    if (a == Type::Decimal || b == Type::Decimal)
        return Type::Decimal;
    return Type::Long;
}

// Binary arithmetic. Both operands are evaluated, left before right, and the op functions get them
// as they are, nulls included.
class Arith final : public Node {
public:
    Arith(char op, int pos, NodePtr a, NodePtr b)
        : Node(pos), m_op(op), m_a(std::move(a)), m_b(std::move(b)), m_pure(allPure({m_a.get(), m_b.get()}))
    {
    }
    Value eval(const Env& env) const override
    {
        const Value a = m_a->eval(env);
        const Value b = m_b->eval(env);
        switch (m_op) {
        case '+': return opAdd(a, b);
        case '-': return opSub(a, b);
        case '*': return opMul(a, b);
        case '/': return opDiv(a, b);
        // Any operator character other than the four above is taken as a power.
        default: return opPow(a, b);
        }
    }
    Type type() const override
    {
        const Type a = m_a->type(), b = m_b->type();
        // A text on either side settles the type of + even when the other side is Any, so this
        // test has to come before numericType, which would answer Any.
        if (m_op == '+' && (a == Type::String || b == Type::String))
            return Type::String;
        const Type n = numericType(a, b);
        // Dividing two Long operands is announced as Decimal, since the quotient need not be
        // whole.
        if (m_op == '/' && n == Type::Long)
            return Type::Decimal;
        // A power of two Long operands has no type known in advance and answers Any; with a
        // Decimal or Double operand the wider type stands.
        if (m_op == '^' && n != Type::Any)
            return n == Type::Long ? Type::Any : n;
        return n;
    }
    bool pure() const override { return m_pure; }

private:
    char m_op;
    NodePtr m_a, m_b;
    // Declared after the operands on purpose: members are initialised in declaration order, and
    // allPure must see the pointers after they have been moved in. The other classes that compute
    // m_pure in the initialiser list rely on the same order.
    bool m_pure;
};

class Neg final : public Node {
public:
    Neg(int pos, NodePtr a) : Node(pos), m_a(std::move(a)) {}
    Value eval(const Env& env) const override { return opNeg(m_a->eval(env)); }
    // Passing the operand's type twice keeps a numeric type and turns everything else into Any.
    Type type() const override { return numericType(m_a->type(), m_a->type()); }
    bool pure() const override { return m_a->pure(); }

private:
    NodePtr m_a;
};

// Base of the nodes that answer a condition.
class Condition : public Node {
public:
    using Node::Node;
    // Derived classes must override evalBool. The inherited version calls eval, and eval calls
    // evalBool here, so a class without its own would recurse without end.
    Value eval(const Env& env) const final { return triValue(evalBool(env)); }
    Type type() const final { return Type::Boolean; }
};

class Not final : public Condition {
public:
    Not(int pos, NodePtr a) : Condition(pos), m_a(std::move(a)) {}
    int evalBool(const Env& env) const override
    {
        int t = m_a->evalBool(env);
        // Unknown stays unknown under negation; only true and false change places.
        return t == TriNull ? TriNull : (t == TriTrue ? TriFalse : TriTrue);
    }
    bool pure() const override { return m_a->pure(); }

private:
    NodePtr m_a;
};

// Three-valued AND: one false operand decides, even against a null.
class And final : public Condition {
public:
    And(int pos, NodePtr a, NodePtr b)
        : Condition(pos), m_a(std::move(a)), m_b(std::move(b)), m_pure(allPure({m_a.get(), m_b.get()}))
    {
    }
    int evalBool(const Env& env) const override
    {
        int a = m_a->evalBool(env);
        // Only false may skip the right side. After a null on the left the right side still
        // matters: null and false is false, while null and true is null.
        if (a == TriFalse)
            return TriFalse;
        int b = m_b->evalBool(env);
        if (b == TriFalse)
            return TriFalse;
        return a == TriNull || b == TriNull ? TriNull : TriTrue;
    }
    bool pure() const override { return m_pure; }

private:
    NodePtr m_a, m_b;
    bool m_pure;
};

// Three-valued OR, the mirror image of And: one true operand decides, so null or true is true and
// null or false is null.
class Or final : public Condition {
public:
    Or(int pos, NodePtr a, NodePtr b)
        : Condition(pos), m_a(std::move(a)), m_b(std::move(b)), m_pure(allPure({m_a.get(), m_b.get()}))
    {
    }
    int evalBool(const Env& env) const override
    {
        int a = m_a->evalBool(env);
        if (a == TriTrue)
            return TriTrue;
        int b = m_b->evalBool(env);
        if (b == TriTrue)
            return TriTrue;
        return a == TriNull || b == TriNull ? TriNull : TriFalse;
    }
    bool pure() const override { return m_pure; }

private:
    NodePtr m_a, m_b;
    bool m_pure;
};

// The general comparison for operands that are not a column against a constant; it evaluates both
// sides to values for each call.
class Compare final : public Condition {
public:
    Compare(CmpOp op, int pos, NodePtr a, NodePtr b)
        : Condition(pos), m_op(op), m_a(std::move(a)), m_b(std::move(b)), m_pure(allPure({m_a.get(), m_b.get()}))
    {
    }
    int evalBool(const Env& env) const override { return compareTri(m_op, m_a->eval(env), m_b->eval(env)); }
    bool pure() const override { return m_pure; }

private:
    CmpOp m_op;
    NodePtr m_a, m_b;
    bool m_pure;
};

// column op constant: the filter's everyday case. The constant is already
// in the column's type and the cell is read in place; a cell of that very
// type is compared directly, anything else takes the general rules.
class CompareColumn final : public Condition {
public:
    // Picks the comparison from the constant's type and unpacks it once. A null constant, or a
    // type not listed, leaves m_fast at None, so evalBool goes straight to the cell's value. The
    // class keeps the inherited pure() of false because its answer depends on the row.
    CompareColumn(CmpOp op, int pos, int col, Value k) : Condition(pos), m_op(op), m_col(col), m_k(std::move(k))
    {
        if (m_k.isNull())
            return;
        switch (m_k.type()) {
        case Type::String:
            m_fast = Fast::String;
            // Both encodings are kept: the UTF-16 text for decoded cells, the UTF-8 bytes for
            // cells in stored form.
            m_ks = m_k.toString();
            m_ku8 = m_ks.toUtf8();
            // A replacement character may stand for any invalid byte of a
            // stored text: such a literal is compared on the decoded cell.
            m_rawText = !m_ks.contains(QChar::ReplacementCharacter);
            break;
        case Type::Long: m_fast = Fast::Long; m_kl = m_k.toLong(); break;
        case Type::Decimal: {
            m_fast = Fast::Decimal;
            m_kd = m_k.toDecimal();
            const __int128 m = m_kd.mantissa();
            // The bound leaves room for scaling in compareRaw: 2^62 times 10^18 is about 4.6e36,
            // well below the 128-bit limit of about 1.7e38. A constant outside it is compared on
            // the decoded value.
            m_rawDec = !m_kd.overflowed() && m >= -(__int128(1) << 62) && m <= (__int128(1) << 62);
            break;
        }
        case Type::Double: m_fast = Fast::Double; m_kf = m_k.toDouble(); break;
        default: break;
        }
    }
    int evalBool(const Env& env) const override
    {
        // The stored form is tried first. If the context offers none, or compareRaw cannot decide,
        // the same comparison is made below on the cell's value.
        if (m_fast != Fast::None) {
            RawCell raw;
            if (env.ctx.rawCell(m_col, env.row, raw)) {
                const int t = compareRaw(raw);
                if (t != kSlow)
                    return t;
            }
        }
        CellReader cell(env, m_col);
        const Value& v = *cell;
        if (v.isNull() || m_k.isNull())
            return TriNull;
        // Equal types guarantee that the getter chosen by m_fast suits the cell. A cell of another
        // type, such as a Long met by a Decimal constant, goes to compareTri.
        if (v.type() == m_k.type()) {
            int order;
            switch (m_fast) {
            case Fast::String: {
                const int c = v.toString().compare(m_ks, Qt::CaseSensitive);
                // QString::compare promises only the sign of its result, so it is brought to -1, 0
                // or 1 like the other cases.
                order = c < 0 ? -1 : (c > 0 ? 1 : 0);
                break;
            }
            case Fast::Long: {
                const std::int64_t x = v.toLong();
                order = x < m_kl ? -1 : (x > m_kl ? 1 : 0);
                break;
            }
            case Fast::Decimal: {
                const auto c = v.toDecimal() <=> m_kd;
                order = c < 0 ? -1 : (c > 0 ? 1 : 0);
                break;
            }
            case Fast::Double: {
                const double x = v.toDouble();
                // Only NaN differs from itself. It has no order, so the answer is unknown; without
                // this test both comparisons below would fail and it would count as equal.
                if (x != x)
                    return TriNull;
                order = x < m_kf ? -1 : (x > m_kf ? 1 : 0);
                break;
            }
            default:
                return compareTri(m_op, v, m_k);
            }
            return holds(m_op, order) ? TriTrue : TriFalse;
        }
        return compareTri(m_op, v, m_k);
    }

private:
    static constexpr int kSlow = 2; // the raw cell cannot decide: read the value

    // The comparison on the cell in its stored form, with the same outcome
    // as on its value: texts by UTF-16 code units (as QString compares), so
    // the UTF-8 bytes decide except where a character of U+E000..U+FFFF
    // meets one beyond U+FFFF (lead bytes from 0xEE on); money by mantissas
    // brought to one scale.
    int compareRaw(const RawCell& raw) const
    {
        int order;
        switch (raw.kind) {
        case RawCell::Kind::Null:
            return TriNull;
        case RawCell::Kind::Text: {
            if (m_fast != Fast::String || !m_rawText)
                return kSlow;
            const std::size_t kn = std::size_t(m_ku8.size());
            // Equality needs no ordering, so identical length and bytes settle it and the lead
            // byte exception below does not apply.
            if (m_op == CmpOp::Eq || m_op == CmpOp::Ne) {
                const bool eq = raw.len == kn && std::memcmp(raw.text, m_ku8.constData(), kn) == 0;
                return (eq == (m_op == CmpOp::Eq)) ? TriTrue : TriFalse;
            }
            const std::size_t m = std::min(raw.len, kn);
            std::size_t i = 0;
            // Compared as unsigned bytes: where plain char is signed, bytes from 0x80 on would be
            // negative and sort before ASCII.
            const auto* a = reinterpret_cast<const unsigned char*>(raw.text);
            const auto* b = reinterpret_cast<const unsigned char*>(m_ku8.constData());
            while (i < m && a[i] == b[i])
                ++i;
            if (i < m) {
                // For example U+FF21 starts with 0xEF and U+1F600 with 0xF0, so the bytes put the
                // first one lower. In UTF-16 the second starts with the surrogate 0xD83D, which is
                // below 0xFF21, and the order is reversed.
                if (a[i] >= 0xEE || b[i] >= 0xEE)
                    return kSlow;
                order = a[i] < b[i] ? -1 : 1;
            } else {
                // One text is a prefix of the other, or they are equal: the shorter sorts first,
                // so "ab" comes before "abc".
                order = raw.len < kn ? -1 : (raw.len > kn ? 1 : 0);
            }
            break;
        }
        case RawCell::Kind::Long:
            if (m_fast != Fast::Long)
                return kSlow;
            order = raw.i < m_kl ? -1 : (raw.i > m_kl ? 1 : 0);
            break;
        case RawCell::Kind::Real: {
            if (m_fast != Fast::Double)
                return kSlow;
            const double x = raw.f;
            if (x != x)
                return TriNull;
            order = x < m_kf ? -1 : (x > m_kf ? 1 : 0);
            break;
        }
        case RawCell::Kind::Dec: {
            if (m_fast != Fast::Decimal || !m_rawDec)
                return kSlow;
            __int128 x = raw.i, y = m_kd.mantissa();
            // The side with the smaller scale is multiplied up. A cell of 1250 at scale 2 against
            // a constant of 125 at scale 1 gives diff 1; the constant becomes 1250 and the two are
            // equal.
            int diff = raw.scale - m_kd.scale();
            // Also keeps the index within the table, which ends at 10^18, the largest power of ten
            // that fits in 64 bits.
            if (diff < -18 || diff > 18)
                return kSlow;
            static constexpr std::int64_t kPow10[19] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL,
                                                        10000000LL, 100000000LL, 1000000000LL, 10000000000LL,
                                                        100000000000LL, 1000000000000LL, 10000000000000LL,
                                                        100000000000000LL, 1000000000000000LL,
                                                        10000000000000000LL, 100000000000000000LL,
                                                        1000000000000000000LL};
            if (diff > 0)
                y *= kPow10[diff];
            else if (diff < 0)
                x *= kPow10[-diff];
            order = x < y ? -1 : (x > y ? 1 : 0);
            break;
        }
        default:
            return kSlow;
        }
        return holds(m_op, order) ? TriTrue : TriFalse;
    }

    enum class Fast : std::uint8_t { None, String, Long, Decimal, Double };
    CmpOp m_op;
    int m_col;
    Value m_k;
    Fast m_fast = Fast::None;
    bool m_rawText = false;
    bool m_rawDec = false;
    QByteArray m_ku8;
    QString m_ks;
    std::int64_t m_kl = 0;
    Decimal m_kd;
    double m_kf = 0;
};

// The operator to use once the operands have changed sides: 5 < col becomes col > 5. Equal and not
// equal read the same both ways.
CmpOp mirrored(CmpOp op)
{
    switch (op) {
    case CmpOp::Lt: return CmpOp::Gt;
    case CmpOp::Gt: return CmpOp::Lt;
    case CmpOp::Le: return CmpOp::Ge;
    case CmpOp::Ge: return CmpOp::Le;
    default: return op;
    }
}

QString likeText(const Value& v)
{
    return v.toString();
}

// LIKE with an optional escape. A null subject, pattern or escape gives unknown, and negate swaps
// only true and false.
class Like final : public Condition {
public:
    Like(int pos, NodePtr s, NodePtr pat, NodePtr esc, bool negate)
        : Condition(pos), m_s(std::move(s)), m_pat(std::move(pat)), m_esc(std::move(esc)), m_negate(negate),
          m_pure(allPure({m_s.get(), m_pat.get(), m_esc.get()}))
    {
        // Remembers the column index so that evalBool can read the cell in place. The node itself
        // stays owned by m_s and still serves when the pattern is not constant.
        if (auto* c = dynamic_cast<const ColumnRef*>(m_s.get()))
            m_col = c->column();
        // A constant pattern is prepared once.
        if (m_pat->isLiteral() && (!m_esc || m_esc->isLiteral())) {
            const Value& p = static_cast<const Literal&>(*m_pat).value();
            Value e = m_esc ? static_cast<const Literal&>(*m_esc).value() : Value();
            // An absent escape and a null escape differ: without one the pattern is used as it
            // stands, while a null one makes the whole condition unknown.
            if (!p.isNull() && !(m_esc && e.isNull())) {
                const QString es = e.toString();
                // Only the first character of the escape text counts, and an empty text means no
                // escape character at all.
                m_prepared = LikePattern(p.toString(), es.isEmpty() ? QChar() : es.at(0), !es.isEmpty());
                m_constant = true;
            } else {
                m_nullPattern = true;
            }
        }
    }
    int evalBool(const Env& env) const override
    {
        // With a null constant pattern m_constant is false, so that case takes the general path
        // and ends there as unknown.
        if (m_col >= 0 && m_constant) {
            // column like 'constant': the cell is read in place.
            CellReader cell(env, m_col);
            if (cell->isNull())
                return TriNull;
            return m_prepared.matches(cell->toString()) != m_negate ? TriTrue : TriFalse;
        }
        const Value s = m_s->eval(env);
        if (s.isNull() || m_nullPattern)
            return TriNull;
        bool hit;
        if (m_constant) {
            hit = m_prepared.matches(likeText(s));
        } else {
            const Value p = m_pat->eval(env);
            if (p.isNull())
                return TriNull;
            QString es;
            if (m_esc) {
                const Value e = m_esc->eval(env);
                if (e.isNull())
                    return TriNull;
                es = e.toString();
            }
            // The pattern or escape may change from row to row, so the pattern is parsed anew for
            // each evaluation.
            hit = LikePattern(p.toString(), es.isEmpty() ? QChar() : es.at(0), !es.isEmpty()).matches(likeText(s));
        }
        return hit != m_negate ? TriTrue : TriFalse;
    }
    bool pure() const override { return m_pure; }

private:
    NodePtr m_s, m_pat, m_esc;
    bool m_negate;
    bool m_pure;
    bool m_constant = false;
    bool m_nullPattern = false;
    int m_col = -1;
    LikePattern m_prepared;
};

// Membership in a list, tested item by item from the left; items after the first match are not
// evaluated.
class In final : public Condition {
public:
    In(int pos, NodePtr s, NodeList items, bool negate)
        : Condition(pos), m_s(std::move(s)), m_items(std::move(items)), m_negate(negate)
    {
        m_pure = m_s->pure();
        for (const auto& i : m_items)
            m_pure = m_pure && i->pure();
    }
    int evalBool(const Env& env) const override
    {
        const Value s = m_s->eval(env);
        if (s.isNull())
            return TriNull;
        // An unknown comparison matters only if no item matches: 5 in (5, null) is true, but 5 in
        // (1, null) is unknown, and so is its negation. An empty list gives false, or true when
        // negated, for a subject that is not null.
        bool unknown = false;
        for (const auto& item : m_items) {
            int t = compareTri(CmpOp::Eq, s, item->eval(env));
            if (t == TriTrue)
                return m_negate ? TriFalse : TriTrue;
            if (t == TriNull)
                unknown = true;
        }
        if (unknown)
            return TriNull;
        return m_negate ? TriTrue : TriFalse;
    }
    bool pure() const override { return m_pure; }

private:
    NodePtr m_s;
    NodeList m_items;
    bool m_negate;
    bool m_pure;
};

// An inclusive range test, evaluated as subject >= low and subject <= high; the subject is
// evaluated once.
class Between final : public Condition {
public:
    Between(int pos, NodePtr s, NodePtr lo, NodePtr hi, bool negate)
        : Condition(pos), m_s(std::move(s)), m_lo(std::move(lo)), m_hi(std::move(hi)), m_negate(negate),
          m_pure(allPure({m_s.get(), m_lo.get(), m_hi.get()}))
    {
    }
    int evalBool(const Env& env) const override
    {
        const Value s = m_s->eval(env);
        int a = compareTri(CmpOp::Ge, s, m_lo->eval(env));
        // A failed lower bound already decides, so the upper one is not evaluated. An unknown
        // lower bound does not: 5 between null and 3 is false because 5 <= 3 fails, and its
        // negation is therefore true.
        int b = a == TriFalse ? TriFalse : compareTri(CmpOp::Le, s, m_hi->eval(env));
        int t = (a == TriFalse || b == TriFalse) ? TriFalse : ((a == TriNull || b == TriNull) ? TriNull : TriTrue);
        if (!m_negate || t == TriNull)
            return t;
        return t == TriTrue ? TriFalse : TriTrue;
    }
    bool pure() const override { return m_pure; }

private:
    NodePtr m_s, m_lo, m_hi;
    bool m_negate;
    bool m_pure;
};

// The one condition here that turns a null operand into a definite answer; it never yields
// unknown.
class IsNull final : public Condition {
public:
    IsNull(int pos, NodePtr s, bool negate) : Condition(pos), m_s(std::move(s)), m_negate(negate) {}
    int evalBool(const Env& env) const override
    {
        return m_s->eval(env).isNull() != m_negate ? TriTrue : TriFalse;
    }
    bool pure() const override { return m_s->pure(); }

private:
    NodePtr m_s;
    bool m_negate;
};

// Type of a result that comes from either of two branches. Equal types are kept and numeric ones
// widened; a mix such as String and Long is Any.
Type commonType(Type a, Type b)
{
    if (a == b)
        return a;
    Type n = numericType(a, b);
    return n;
}

// Evaluates only the branch it takes. It derives from Node rather than Condition because its
// result can be of any type.
class If final : public Node {
public:
    If(int pos, NodePtr c, NodePtr a, NodePtr b)
        : Node(pos), m_c(std::move(c)), m_a(std::move(a)), m_b(std::move(b)),
          m_pure(allPure({m_c.get(), m_a.get(), m_b.get()}))
    {
    }
    // An unknown condition takes the second branch, as a false one does.
    Value eval(const Env& env) const override
    {
        return m_c->evalBool(env) == TriTrue ? m_a->eval(env) : m_b->eval(env);
    }
    // Asks the branch for its truth directly, so an if used as a condition builds no Value for a
    // branch that is itself a condition.
    int evalBool(const Env& env) const override
    {
        return m_c->evalBool(env) == TriTrue ? m_a->evalBool(env) : m_b->evalBool(env);
    }
    Type type() const override { return commonType(m_a->type(), m_b->type()); }
    bool pure() const override { return m_pure; }
    bool picture() const override { return m_a->picture() || m_b->picture(); }

private:
    NodePtr m_c, m_a, m_b;
    bool m_pure;
};

// Evaluates the subject once, then tries the items in written order; the first match decides and
// later ones are not evaluated.
class Case final : public Node {
public:
    Case(int pos, NodePtr s, std::vector<CaseWhen> whens, NodePtr otherwise)
        : Node(pos), m_s(std::move(s)), m_whens(std::move(whens)), m_else(std::move(otherwise))
    {
        m_pure = m_s->pure() && (!m_else || m_else->pure());
        m_type = m_else ? m_else->type() : Type::Any;
        // The common type starts from the else branch or, without one, from the first result. Once
        // it has become Any it stays so unless it began there and first is still set.
        bool first = !m_else;
        for (const auto& w : m_whens) {
            m_pure = m_pure && w.result->pure();
            m_picture = m_picture || w.result->picture();
            for (const auto& i : w.items)
                m_pure = m_pure && i.a->pure() && (!i.b || i.b->pure());
            m_type = first ? w.result->type() : commonType(m_type, w.result->type());
            first = false;
        }
        if (m_else)
            m_picture = m_picture || m_else->picture();
    }
    Value eval(const Env& env) const override
    {
        const Value s = m_s->eval(env);
        for (const auto& w : m_whens) {
            for (const auto& i : w.items) {
                if (matches(i, s, env))
                    return w.result->eval(env);
            }
        }
        return m_else ? m_else->eval(env) : Value();
    }
    Type type() const override { return m_type; }
    bool pure() const override { return m_pure; }
    bool picture() const override { return m_picture; }

private:
    // An unknown comparison counts as no match, so the search goes on to the next item and may end
    // at the else branch.
    static bool matches(const CaseItem& i, const Value& s, const Env& env)
    {
        switch (i.kind) {
        case CaseItem::Kind::Equal:
            return compareTri(CmpOp::Eq, s, i.a->eval(env)) == TriTrue;
        case CaseItem::Kind::Range:
            return compareTri(CmpOp::Ge, s, i.a->eval(env)) == TriTrue
                && compareTri(CmpOp::Le, s, i.b->eval(env)) == TriTrue;
        case CaseItem::Kind::Relation:
            return compareTri(i.op, s, i.a->eval(env)) == TriTrue;
        }
        return false;
    }

    NodePtr m_s;
    std::vector<CaseWhen> m_whens;
    NodePtr m_else;
    bool m_pure = false;
    bool m_picture = false;
    Type m_type = Type::Any;
};

} // namespace

// Replaces a pure node by a literal of its value, at the same source position; the old subtree is
// freed on return. Null pointers, literals and nodes that are not pure come back unchanged. The
// empty context and row 0 are only placeholders, as a pure node reads neither.
NodePtr foldIfPure(NodePtr n)
{
    if (!n || n->isLiteral() || !n->pure())
        return n;
    const int pos = n->pos();
    Value v = n->eval(Env{emptyContext(), 0});
    return std::make_unique<Literal>(pos, std::move(v));
}

NodePtr makeArith(char op, int pos, NodePtr a, NodePtr b)
{
    return foldIfPure(std::make_unique<Arith>(op, pos, std::move(a), std::move(b)));
}

NodePtr makeNeg(int pos, NodePtr a)
{
    return foldIfPure(std::make_unique<Neg>(pos, std::move(a)));
}

NodePtr makeNot(int pos, NodePtr a)
{
    return foldIfPure(std::make_unique<Not>(pos, std::move(a)));
}

// A column against a literal, on either side, becomes a CompareColumn with the literal coerced to
// the column's type. Only the column index and the constant are kept; both operand nodes are freed
// on return. Such a node is not pure, so it skips foldIfPure. Everything else, two columns
// included, becomes a Compare.
NodePtr makeCompare(CmpOp op, int pos, NodePtr a, NodePtr b)
{
    auto asColumn = [](const NodePtr& n) { return dynamic_cast<const ColumnRef*>(n.get()); };
    auto asLiteral = [](const NodePtr& n) { return dynamic_cast<const Literal*>(n.get()); };
    if (const ColumnRef* c = asColumn(a); c && asLiteral(b))
        return std::make_unique<CompareColumn>(op, pos, c->column(),
                                               coerceConstant(asLiteral(b)->value(), c->type()));
    if (const ColumnRef* c = asColumn(b); c && asLiteral(a))
        return std::make_unique<CompareColumn>(mirrored(op), pos, c->column(),
                                               coerceConstant(asLiteral(a)->value(), c->type()));
    return foldIfPure(std::make_unique<Compare>(op, pos, std::move(a), std::move(b)));
}

NodePtr makeAnd(int pos, NodePtr a, NodePtr b)
{
    return foldIfPure(std::make_unique<And>(pos, std::move(a), std::move(b)));
}

NodePtr makeOr(int pos, NodePtr a, NodePtr b)
{
    return foldIfPure(std::make_unique<Or>(pos, std::move(a), std::move(b)));
}

NodePtr makeLike(int pos, NodePtr subject, NodePtr pattern, NodePtr escape, bool negate)
{
    return foldIfPure(std::make_unique<Like>(pos, std::move(subject), std::move(pattern), std::move(escape), negate));
}

NodePtr makeIn(int pos, NodePtr subject, NodeList items, bool negate)
{
    return foldIfPure(std::make_unique<In>(pos, std::move(subject), std::move(items), negate));
}

NodePtr makeBetween(int pos, NodePtr subject, NodePtr low, NodePtr high, bool negate)
{
    return foldIfPure(std::make_unique<Between>(pos, std::move(subject), std::move(low), std::move(high), negate));
}

NodePtr makeIsNull(int pos, NodePtr subject, bool negate)
{
    return foldIfPure(std::make_unique<IsNull>(pos, std::move(subject), negate));
}

NodePtr makeIf(int pos, NodePtr cond, NodePtr then, NodePtr otherwise)
{
    // A constant condition keeps only its branch.
    if (cond->isLiteral()) {
        // An unknown condition picks the second branch, as If::eval does. The result then has the
        // type and picture flag of the kept branch alone, and it need not be a constant.
        const bool yes = cond->evalBool(Env{emptyContext(), 0}) == TriTrue;
        return yes ? std::move(then) : std::move(otherwise);
    }
    return foldIfPure(std::make_unique<If>(pos, std::move(cond), std::move(then), std::move(otherwise)));
}

NodePtr makeCase(int pos, NodePtr subject, std::vector<CaseWhen> whens, NodePtr otherwise)
{
    return foldIfPure(std::make_unique<Case>(pos, std::move(subject), std::move(whens), std::move(otherwise)));
}

// Splits the pattern into tokens, then looks for a shape that a plain string operation can answer.
LikePattern::LikePattern(const QString& pattern, QChar escape, bool hasEscape)
{
    m_items.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Tested before the wildcards, so an escaped % or _ becomes an ordinary character. An
        // escape character at the very end has nothing to follow it and is read like any other
        // pattern character.
        if (hasEscape && c == escape && i + 1 < pattern.size()) {
            m_items.push_back({Tok::Char, pattern.at(++i)});
        } else if (c == u'%') {
            // Neighbouring % signs collapse into one, so "a%%b" gives the same tokens as "a%b".
            if (m_items.empty() || m_items.back().tok != Tok::Run)
                m_items.push_back({Tok::Run, QChar()});
        } else if (c == u'_') {
            m_items.push_back({Tok::One, QChar()});
        } else {
            m_items.push_back({Tok::Char, c});
        }
    }
    const qsizetype n = qsizetype(m_items.size());
    const bool lead = n > 0 && m_items.front().tok == Tok::Run;
    // With a leading % at least two tokens are needed, so that a lone % is not counted at both
    // ends. For "%ab%" there are four tokens, from is 1 and to is 3, the literal is "ab" and the
    // shape Contains.
    const bool trail = n > (lead ? 1 : 0) && m_items.back().tok == Tok::Run;
    const qsizetype from = lead ? 1 : 0, to = n - (trail ? 1 : 0);
    bool plain = true;
    for (qsizetype i = from; i < to; ++i) {
        if (m_items[size_t(i)].tok != Tok::Char) {
            plain = false;
            break;
        }
        m_literal.append(m_items[size_t(i)].ch);
    }
    // A _ or an inner % needs the token matcher, as in "a_c" or "a%b". The part of m_literal
    // gathered so far is not used then.
    if (!plain)
        return;
    if (lead && n == 1)
        m_shape = Shape::Any;
    else if (lead && trail)
        m_shape = Shape::Contains;
    else if (lead)
        m_shape = Shape::Suffix;
    else if (trail)
        m_shape = Shape::Prefix;
    else
        m_shape = Shape::Exact;
}

bool LikePattern::matches(const QString& s) const
{
    switch (m_shape) {
    case Shape::Any: return true;
    case Shape::Exact: return s == m_literal;
    case Shape::Prefix: return s.startsWith(m_literal);
    case Shape::Suffix: return s.endsWith(m_literal);
    case Shape::Contains: return s.contains(m_literal);
    case Shape::General: break;
    }
    // Wildcard matching with one back-track point: the last % seen.
    const qsizetype n = s.size(), m = qsizetype(m_items.size());
    qsizetype i = 0, p = 0, star = -1, mark = 0;
    const QChar* str = s.constData();
    while (i < n) {
        if (p < m && (m_items[p].tok == Tok::One || (m_items[p].tok == Tok::Char && m_items[p].ch == str[i]))) {
            ++i;
            ++p;
        } else if (p < m && m_items[p].tok == Tok::Run) {
            // The % first takes no characters. star and mark record where to resume if the tokens
            // after it fail.
            star = p++;
            mark = i;
        } else if (star >= 0) {
            // Lets the last % take one more character and retries. With "a%bc" on "abbc" the first
            // b matches but c fails on the second b; mark moves from 1 to 2 and "bc" then fits.
            // Earlier % signs need no retry, since their earliest fit leaves the most text for the
            // rest.
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up; a % still left can match nothing, but any other remaining token means
    // failure.
    while (p < m && m_items[p].tok == Tok::Run)
        ++p;
    return p == m;
}

} // namespace rt::dw::detail
