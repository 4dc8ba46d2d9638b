// The functions that reach into the evaluating data window: evaluate('...',
// row) and lookupdisplay(col), and the defaults of ExprContext.
#include "functions.h"

#include <atomic>

namespace rt::dw {

std::pair<long, long> ExprContext::groupRange(int, long) const
{
    return {1, rowCount()};
}

std::pair<long, long> ExprContext::pageRange(long) const
{
    return {1, rowCount()};
}

QString ExprContext::lookupDisplay(int col, long row) const
{
    return columnValue(col, row).toString();
}

std::uint64_t ExprContext::nextDataVersion()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

namespace detail {

namespace {

// evaluate() inside an evaluated text inside...: past this depth the answer
// is null rather than a stack overflow.
constexpr int kMaxEvaluateDepth = 16;
thread_local int t_evaluateDepth = 0;

class Evaluate final : public Node {
public:
    Evaluate(int pos, NodePtr text, NodePtr row) : Node(pos), m_text(std::move(text)), m_row(std::move(row)) {}

    Value eval(const Env& env) const override
    {
        const Value t = m_text->eval(env);
        const Value r = m_row->eval(env);
        if (t.isNull() || r.isNull() || t_evaluateDepth >= kMaxEvaluateDepth)
            return Value();
        const QString text = t.toString();
        const std::uint64_t version = env.ctx.dataVersion();
        // The compiled text is kept while text, context and data stay the same.
        if (!m_compiled || m_ctx != &env.ctx || m_version != version || m_source != text) {
            m_compiled = std::make_unique<Expression>(Expression::compile(text, env.ctx));
            m_ctx = &env.ctx;
            m_version = version;
            m_source = text;
        }
        if (!m_compiled->isValid())
            return Value();
        ++t_evaluateDepth;
        Value v = m_compiled->evaluate(env.ctx, long(r.toLong()));
        --t_evaluateDepth;
        return v;
    }

private:
    NodePtr m_text, m_row;
    mutable std::unique_ptr<Expression> m_compiled;
    mutable const ExprContext* m_ctx = nullptr;
    mutable std::uint64_t m_version = 0;
    mutable QString m_source;
};

class LookupDisplay final : public Node {
public:
    LookupDisplay(int pos, int col) : Node(pos), m_col(col) {}
    Value eval(const Env& env) const override { return Value(env.ctx.lookupDisplay(m_col, env.row)); }
    Type type() const override { return Type::String; }

private:
    int m_col;
};

} // namespace

NodePtr makeEvaluate(int pos, NodePtr text, NodePtr row)
{
    return std::make_unique<Evaluate>(pos, std::move(text), std::move(row));
}

NodePtr makeLookupDisplay(int pos, int col)
{
    return std::make_unique<LookupDisplay>(pos, col);
}

} // namespace detail
} // namespace rt::dw
