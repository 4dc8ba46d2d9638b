// Aggregates over a range of rows: sum, count, avg, max, min, first, last,
// and the running forms cumulativesum, cumulativepercent and percent.
//
// A computed field with sum(x for all) is evaluated on every row; the result
// of each range is therefore kept, keyed by the range's first row and the
// context's data version, so the whole grid costs one pass per range instead
// of one per row. The running forms keep one value per row of the range.
#include "functions.h"

#include "ops.h"

#include <set>
#include <unordered_map>

namespace rt::dw::detail {

namespace {

struct ValuesLess {
    bool operator()(const Values& a, const Values& b) const
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            if (int c = a[i].compare(b[i]); c != 0)
                return c < 0;
        }
        return a.size() < b.size();
    }
};

bool runningKind(AggKind k)
{
    return k == AggKind::CumulativeSum || k == AggKind::CumulativePercent || k == AggKind::Percent;
}

class Aggregate final : public Node {
public:
    Aggregate(AggKind kind, int pos, NodePtr arg, AggRange range, bool distinct, NodeList keys)
        : Node(pos), m_kind(kind), m_arg(std::move(arg)), m_range(range), m_distinct(distinct),
          m_keys(std::move(keys))
    {
    }

    Value eval(const Env& env) const override
    {
        if (m_busy) // the argument reached this aggregate again
            return Value();
        const ExprContext& ctx = env.ctx;
        const std::uint64_t version = ctx.dataVersion();
        if (m_cacheCtx != &ctx || m_cacheVersion != version) {
            m_cache.clear();
            m_cacheCtx = &ctx;
            m_cacheVersion = version;
        }
        auto [first, last] = rangeOf(env);
        auto it = m_cache.find(first);
        if (it == m_cache.end() || it->second.last != last) {
            Entry e;
            e.last = last;
            m_busy = true;
            compute(ctx, first, last, e);
            m_busy = false;
            it = m_cache.insert_or_assign(first, std::move(e)).first;
        }
        const Entry& e = it->second;
        if (!runningKind(m_kind))
            return e.result;
        if (env.row < first || env.row > last)
            return Value();
        const size_t i = size_t(env.row - first);
        switch (m_kind) {
        case AggKind::CumulativeSum:
            return e.running[i];
        case AggKind::CumulativePercent:
            return opDiv(e.running[i], e.result);
        default: { // percent: this row's share of the range's total
            const Value v = e.own[i];
            if (v.isNull())
                return v;
            return opDiv(v, e.result);
        }
        }
    }

    Type type() const override
    {
        switch (m_kind) {
        case AggKind::Count:
            return Type::Long;
        case AggKind::Avg:
        case AggKind::CumulativePercent:
        case AggKind::Percent:
            return m_arg->type() == Type::Double ? Type::Double : Type::Decimal;
        default:
            return m_arg->type();
        }
    }

private:
    struct Entry {
        long last = 0;
        Value result;          // the range's aggregate (for the running forms: its total)
        Values running;        // cumulativesum up to each row of the range
        Values own;            // percent: each row's own value
    };

    std::pair<long, long> rangeOf(const Env& env) const
    {
        const long count = env.ctx.rowCount();
        std::pair<long, long> r{1, count};
        switch (m_range.kind) {
        case AggRange::Kind::All:
            break;
        case AggRange::Kind::Group:
            r = env.ctx.groupRange(m_range.level, env.row);
            break;
        case AggRange::Kind::Page:
            r = env.ctx.pageRange(env.row);
            break;
        }
        r.first = std::max(1L, r.first);
        r.second = std::min(count, r.second);
        if (r.second < r.first)
            r = {1, 0};
        return r;
    }

    // True when the row's value takes part: with distinct, only the first
    // row of each key does.
    bool admit(const Env& env, const Value& v, std::set<Values, ValuesLess>& seen) const
    {
        if (!m_distinct)
            return true;
        Values key;
        if (m_keys.empty()) {
            key.push_back(v);
        } else {
            key.reserve(m_keys.size());
            for (const auto& k : m_keys)
                key.push_back(k->eval(env));
        }
        return seen.insert(std::move(key)).second;
    }

    // count(column): a stored cell counts when it is not null, which its
    // stored form tells without making a value of it. False when the
    // context cannot answer that way.
    bool countStored(const ExprContext& ctx, long first, long last, Entry& e) const
    {
        const auto* ref = dynamic_cast<const ColumnRef*>(m_arg.get());
        if (m_kind != AggKind::Count || m_distinct || !ref)
            return false;
        long count = 0;
        RawCell raw;
        for (long row = first; row <= last; ++row) {
            if (!ctx.rawCell(ref->column(), row, raw))
                return false;
            count += raw.kind != RawCell::Kind::Null;
        }
        e.result = Value(static_cast<long long>(count));
        return true;
    }

    void compute(const ExprContext& ctx, long first, long last, Entry& e) const
    {
        if (countStored(ctx, first, last, e))
            return;
        std::set<Values, ValuesLess> seen;
        Value sum(0), best;
        long count = 0;
        const bool running = runningKind(m_kind);
        if (running) {
            const size_t n = size_t(last >= first ? last - first + 1 : 0);
            e.running.reserve(n);
            if (m_kind == AggKind::Percent)
                e.own.reserve(n);
        }
        for (long row = first; row <= last; ++row) {
            const Env env{ctx, row};
            const Value v = m_arg->eval(env);
            if (m_kind == AggKind::First && row == first) {
                e.result = v;
                return;
            }
            if (m_kind == AggKind::Last && row == last) {
                e.result = v;
                return;
            }
            if (m_kind == AggKind::First || m_kind == AggKind::Last)
                continue;
            const bool take = !v.isNull() && admit(env, v, seen);
            if (take) {
                ++count;
                switch (m_kind) {
                case AggKind::Max:
                case AggKind::Min: {
                    int order;
                    if (best.isNull() || (compareValues(v, best, order)
                                          && (m_kind == AggKind::Max ? order > 0 : order < 0)))
                        best = v;
                    break;
                }
                case AggKind::Count:
                    break;
                default: {
                    Value n;
                    if (toNumber(v, n))
                        sum = opAdd(sum, n);
                    break;
                }
                }
            }
            if (running) {
                e.running.push_back(sum);
                if (m_kind == AggKind::Percent) {
                    Value n;
                    e.own.push_back(take && toNumber(v, n) ? n : Value::null(Type::Decimal));
                }
            }
        }
        switch (m_kind) {
        case AggKind::Count:
            e.result = Value(static_cast<long long>(count));
            break;
        case AggKind::Avg:
            e.result = count ? opDiv(sum, Value(static_cast<long long>(count))) : Value::null(Type::Decimal);
            break;
        case AggKind::Max:
        case AggKind::Min:
            e.result = best;
            break;
        case AggKind::First:
        case AggKind::Last:
            e.result = Value(); // an empty range has no first row
            break;
        default: // sum and the running forms' total
            e.result = sum;
            break;
        }
    }

    AggKind m_kind;
    NodePtr m_arg;
    AggRange m_range;
    bool m_distinct;
    NodeList m_keys;

    mutable const ExprContext* m_cacheCtx = nullptr;
    mutable std::uint64_t m_cacheVersion = 0;
    mutable std::unordered_map<long, Entry> m_cache;
    mutable bool m_busy = false;
};

struct AggName {
    const char* name;
    AggKind kind;
};

constexpr AggName kAggregates[] = {
    {"sum", AggKind::Sum},
    {"count", AggKind::Count},
    {"avg", AggKind::Avg},
    {"max", AggKind::Max},
    {"min", AggKind::Min},
    {"first", AggKind::First},
    {"last", AggKind::Last},
    {"cumulativesum", AggKind::CumulativeSum},
    {"cumulativepercent", AggKind::CumulativePercent},
    {"percent", AggKind::Percent},
};

} // namespace

bool findAggregate(const QString& lowerName, AggKind& kind)
{
    for (const AggName& a : kAggregates) {
        if (lowerName == QLatin1String(a.name)) {
            kind = a.kind;
            return true;
        }
    }
    return false;
}

NodePtr makeAggregate(AggKind kind, int pos, NodePtr arg, AggRange range, bool distinct, NodeList keys)
{
    return std::make_unique<Aggregate>(kind, pos, std::move(arg), range, distinct, std::move(keys));
}

} // namespace rt::dw::detail
