#pragma once
// Factories for the operator nodes: arithmetic, comparison, logic, like,
// in, between, is null, if and case. Each factory folds its node into a
// literal when every operand is constant.
#include "nodes.h"
#include "ops.h"

namespace rt::dw::detail {

NodePtr makeArith(char op, int pos, NodePtr a, NodePtr b); // op: + - * / ^
NodePtr makeNeg(int pos, NodePtr a);
NodePtr makeNot(int pos, NodePtr a);
NodePtr makeCompare(CmpOp op, int pos, NodePtr a, NodePtr b);
NodePtr makeAnd(int pos, NodePtr a, NodePtr b);
NodePtr makeOr(int pos, NodePtr a, NodePtr b);
// `escape` may be null (no escape character).
NodePtr makeLike(int pos, NodePtr subject, NodePtr pattern, NodePtr escape, bool negate);
NodePtr makeIn(int pos, NodePtr subject, NodeList items, bool negate);
NodePtr makeBetween(int pos, NodePtr subject, NodePtr low, NodePtr high, bool negate);
NodePtr makeIsNull(int pos, NodePtr subject, bool negate);
NodePtr makeIf(int pos, NodePtr cond, NodePtr then, NodePtr otherwise);

// case(x when 1, 3 to 5, IS > 9 then a when ... else b)
struct CaseItem {
    enum class Kind : std::uint8_t { Equal, Range, Relation } kind = Kind::Equal;
    CmpOp op = CmpOp::Eq; // for Relation
    NodePtr a;            // the value, the range's low end, or the relation's operand
    NodePtr b;            // the range's high end
};
struct CaseWhen {
    std::vector<CaseItem> items;
    NodePtr result;
};
NodePtr makeCase(int pos, NodePtr subject, std::vector<CaseWhen> whens, NodePtr otherwise);

// A like pattern prepared once: % any run of characters, _ one character,
// the escape character (when given) takes the next one as it stands.
class LikePattern {
public:
    LikePattern() = default;
    LikePattern(const QString& pattern, QChar escape, bool hasEscape);
    bool matches(const QString& s) const;

private:
    enum class Tok : std::uint8_t { Char, One, Run };
    struct Item {
        Tok tok;
        QChar ch;
    };
    // The common shapes ('abc', 'abc%', '%abc', '%abc%', '%') are answered
    // by plain text searches; the rest by the general matcher.
    enum class Shape : std::uint8_t { General, Exact, Prefix, Suffix, Contains, Any };
    std::vector<Item> m_items;
    Shape m_shape = Shape::General;
    QString m_literal;
};

} // namespace rt::dw::detail
