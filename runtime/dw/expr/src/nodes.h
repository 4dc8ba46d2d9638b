#pragma once
// The compiled form of an expression: a tree of nodes, each evaluating
// itself against a context and a row. Conditions also answer in three-valued
// form (evalBool) so that filters never build a Value per comparison.
#include "runtime/dw/expr.h"

#include <memory>
#include <vector>

namespace rt::dw::detail {

struct Env {
    const ExprContext& ctx;
    long row;
};

// Three-valued truth: true, false, or unknown (a null took part).
enum Tri : int { TriNull = -1, TriFalse = 0, TriTrue = 1 };

inline Value triValue(int t)
{
    return t == TriNull ? Value::null(Type::Boolean) : Value(t == TriTrue);
}

// How a value counts as a condition: null is unknown, numbers are true
// when not zero, texts by their Boolean reading.
int truth(const Value& v);

class Node {
public:
    explicit Node(int pos) : m_pos(pos) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual Value eval(const Env& env) const = 0;
    virtual int evalBool(const Env& env) const { return truth(eval(env)); }
    // Static result type when known without data, else Any.
    virtual Type type() const { return Type::Any; }
    // Pure nodes depend on no row, context or clock: they can be folded.
    virtual bool pure() const { return false; }
    virtual bool picture() const { return false; }
    virtual bool isLiteral() const { return false; }

    int pos() const { return m_pos; }

private:
    int m_pos;
};
using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr>;

class Literal final : public Node {
public:
    Literal(int pos, Value v) : Node(pos), m_value(std::move(v)) {}
    Value eval(const Env&) const override { return m_value; }
    int evalBool(const Env&) const override { return truth(m_value); }
    Type type() const override { return m_value.type(); }
    bool pure() const override { return true; }
    bool isLiteral() const override { return true; }
    const Value& value() const { return m_value; }

private:
    Value m_value;
};

class ColumnRef final : public Node {
public:
    ColumnRef(int pos, int col, Type t) : Node(pos), m_col(col), m_type(t) {}
    Value eval(const Env& env) const override
    {
        if (const Value* p = env.ctx.columnValuePtr(m_col, env.row))
            return *p;
        return env.ctx.columnValue(m_col, env.row);
    }
    Type type() const override { return m_type; }
    int column() const { return m_col; }

private:
    int m_col;
    Type m_type;
};

// Reads a column cell without copying it when the context allows.
class CellReader {
public:
    CellReader(const Env& env, int col)
    {
        m_ptr = env.ctx.columnValuePtr(col, env.row);
        if (!m_ptr) {
            m_copy = env.ctx.columnValue(col, env.row);
            m_ptr = &m_copy;
        }
    }
    const Value& operator*() const { return *m_ptr; }
    const Value* operator->() const { return m_ptr; }

private:
    const Value* m_ptr;
    Value m_copy;
};

// The whole compiled expression with what the compiler learnt about it.
struct Program {
    NodePtr root;
    bool aggregates = false;
    std::vector<int> columns;
};

// Creates the node of an operator, folding it when its operands are
// constants (see parser.cpp).
NodePtr foldIfPure(NodePtr n);

} // namespace rt::dw::detail
