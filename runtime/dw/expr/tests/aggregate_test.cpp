// Aggregates over ranges, and the cache that keeps a grid of sum(x for all)
// from costing one pass over the rows per row.
#include "vehicle_context.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace rt::dw;
using rt::dw::testing::VehicleContext;

namespace {

Value D(const char* s)
{
    // The parse result is dereferenced unchecked, so pass only well-formed decimal text.
    return Value(*Decimal::parse(QString::fromLatin1(s)));
}

Value eval(const VehicleContext& ctx, const char* text, long row)
{
    // Some column names are Chinese, hence UTF-8 here. A failed compile is reported without
    // stopping the test, since ASSERT_TRUE cannot be used in a function that returns a value.
    Expression e = Expression::compile(QString::fromUtf8(text), ctx);
    EXPECT_TRUE(e.isValid()) << text << ": " << e.errorText().toStdString();
    return e.evaluate(ctx, row);
}

TEST(Aggregates, RangesAndKinds)
{
    VehicleContext ctx;
    struct Row {
        const char* text;
        long row;
        Value expected;
    };
    // The expected values fit xh running from 1 to 5 and group 1 splitting the rows into 1-2, 3-4
    // and 5, so cumulativesum(xh for group 1) restarts at row 3 and reaches 3 + 4 = 7 at row 4.
    // Null amounts are skipped: row 5's group sums to 0 but averages to null. percent divides the
    // row's value by the range's total, 3 / 15 = 0.2 at row 3; cumulativepercent divides the
    // running sum, (1 + 2) / 15 = 0.2 at row 2.
    const std::vector<Row> table = {
        {"sum(1 for group 1)", 1, Value(2)},
        {"sum(1 for group 1)", 5, Value(1)},
        {"sum(金额 for group 1)", 3, D("99.25")},
        {"sum(金额 for group 1)", 5, Value(0)}, // only a null amount
        {"sum(xh for page)", 3, Value(7)},
        {"sum(xh for crosstab)", 1, Value(15)},
        {"sum(xh)", 4, Value(15)},
        {"count(核定吨数 for all)", 1, Value(4)},
        {"count(车属单位 for all distinct)", 1, Value(3)},
        {"sum(xh for all distinct 车属单位)", 1, Value(1 + 3 + 5)}, // first row of each unit
        {"avg(xh for all)", 1, Value(3)},
        {"avg(金额 for group 1)", 1, D("750.375")},
        {"avg(金额 for group 1)", 5, Value()},
        {"max(登记日期 for all)", 1, Value(QDate(2021, 6, 30))},
        {"min(登记日期 for all)", 1, Value(QDate(2018, 3, 1))},
        {"min(车牌号码 for all)", 1, Value("京A12345")},
        {"max(金额 for group 1)", 4, D("99.25")},
        {"first(车牌号码 for group 1)", 4, Value("沪C11111")},
        {"last(车牌号码 for group 1)", 3, Value("沪D22222")},
        {"last(memo for all)", 1, Value("x")},
        {"cumulativesum(金额 for all)", 2, D("1500.75")},
        {"cumulativesum(金额 for all)", 5, D("1600")},
        {"cumulativesum(xh for group 1)", 4, Value(7)},
        {"cumulativesum(xh for group 1)", 5, Value(5)},
        {"percent(xh for all)", 3, D("0.2")},
        {"percent(金额 for all)", 5, Value()},
        {"cumulativepercent(xh for all)", 2, D("0.2")},
        {"cumulativepercent(xh for all)", 5, D("1")},
        {"sum(xh for all) - sum(xh for group 1)", 1, Value(12)},
    };
    for (const Row& r : table) {
        const Value got = eval(ctx, r.text, r.row);
        // Nullness is compared on its own, so a null cannot pass for a real value whatever
        // operator== makes of nulls.
        EXPECT_TRUE(got == r.expected && got.isNull() == r.expected.isNull())
            << r.text << " at row " << r.row << ": got " << got.toString().toStdString();
    }
}

TEST(Aggregates, DefaultRangeFollowsTheBand)
{
    VehicleContext ctx;
    CompileOptions trailer;
    // An aggregate without a "for" clause takes its range from these options: count(xh) at row 3
    // covers only rows 3 and 4.
    trailer.defaultRange = CompileOptions::Range::Group;
    trailer.defaultGroupLevel = 1;
    Expression e = Expression::compile(QStringLiteral("count(xh)"), ctx, trailer);
    EXPECT_EQ(e.evaluate(ctx, 3), Value(2));
    EXPECT_EQ(e.evaluate(ctx, 5), Value(1));
    CompileOptions filter;
    filter.allowAggregates = false;
    Expression refused = Expression::compile(QStringLiteral("xh > avg(xh for all)"), ctx, filter);
    EXPECT_FALSE(refused.isValid());
    // Position 6 is the 1-based start of avg, the refused aggregate, not the start of the
    // expression.
    EXPECT_EQ(refused.errorPosition(), 6);
}

TEST(Aggregates, NoRows)
{
    VehicleContext ctx;
    // A data window whose rows are all gone: the summary still shows.
    struct Empty : VehicleContext {
        // The inherited cells stay in place, so the results below hold only if aggregates go by
        // rowCount().
        long rowCount() const override { return 0; }
    } empty;
    EXPECT_EQ(eval(empty, "sum(金额 for all)", 0), Value(0));
    EXPECT_EQ(eval(empty, "'共'+count(pjbm)+'条数据'", 0), Value("共0条数据"));
    EXPECT_TRUE(eval(empty, "avg(xh for all)", 0).isNull());
    EXPECT_TRUE(eval(empty, "max(xh for all)", 0).isNull());
    EXPECT_TRUE(eval(empty, "first(xh for all)", 0).isNull());
    EXPECT_TRUE(eval(empty, "cumulativesum(xh for all)", 0).isNull());
}

// A context of n rows of one long column, counting its cell reads.
class Numbers : public ExprContext {
public:
    explicit Numbers(long n) : m_n(n) {}
    int columnIndex(const QString& name) const override { return name == QLatin1String("v") ? 0 : -1; }
    Type columnType(int) const override { return Type::Long; }
    Value columnValue(int, long row) const override
    {
        // Counted before the range check, so a read outside the rows would also upset the totals
        // the tests compare.
        ++reads;
        return row >= 1 && row <= m_n ? Value(row + bump) : Value();
    }
    long rowCount() const override { return m_n; }
    long currentRow() const override { return 1; }
    // Groups of ten rows.
    std::pair<long, long> groupRange(int, long row) const override
    {
        // Integer division rounds down to the group's start: row 23 gives 22 / 10 * 10 + 1 = 21,
        // hence rows 21 to 30. The last group is cut at m_n.
        const long first = (row - 1) / 10 * 10 + 1;
        return {first, std::min(m_n, first + 9)};
    }
    std::uint64_t dataVersion() const override { return version; }

    long bump = 0;
    std::uint64_t version = nextDataVersion();
    mutable long reads = 0;

private:
    long m_n;
};

TEST(Aggregates, OnePassPerRangeNotPerRow)
{
    const long n = 2000;
    Numbers ctx(n);
    for (const char* text : {"sum(v for all)", "sum(v for group 1)", "cumulativesum(v for all)",
                             "percent(v for group 1)", "'共' + count(v for all) + '条'"}) {
        Expression e = Expression::compile(QString::fromLatin1(text), ctx);
        ASSERT_TRUE(e.isValid()) << text;
        // Reset after compiling, so that only reads made by evaluation count and nothing carries
        // over from the previous expression.
        ctx.reads = 0;
        for (long r = 1; r <= n; ++r)
            e.evaluate(ctx, r);
        // Without the cache, sum(v for all) would read 2000 * 2000 cells. Exact equality also
        // means percent may not read the row's own cell a second time.
        EXPECT_EQ(ctx.reads, n) << text << " read " << ctx.reads << " cells for " << n << " rows";
    }
    Expression total = Expression::compile(QStringLiteral("sum(v for all)"), ctx);
    EXPECT_EQ(total.evaluate(ctx, 1), Value(n * (n + 1) / 2));
    EXPECT_EQ(Expression::compile(QStringLiteral("cumulativesum(v for all)"), ctx).evaluate(ctx, 3), Value(6));
}

TEST(Aggregates, ChangedDataIsCountedAgain)
{
    Numbers ctx(10);
    Expression total = Expression::compile(QStringLiteral("sum(v for all)"), ctx);
    EXPECT_EQ(total.evaluate(ctx, 1), Value(55));
    ctx.bump = 1; // every value one more, but the version says nothing changed
    // Cached totals are trusted until dataVersion() changes, so the old 55 is the right answer
    // here. A context must therefore change its version whenever its data changes.
    EXPECT_EQ(total.evaluate(ctx, 1), Value(55));
    ctx.version = ExprContext::nextDataVersion();
    // Ten rows, each one higher: 55 + 10.
    EXPECT_EQ(total.evaluate(ctx, 1), Value(65));

    // The same compiled expression over another store keeps their totals apart.
    Numbers other(3);
    EXPECT_EQ(total.evaluate(other, 1), Value(6));
    EXPECT_EQ(total.evaluate(ctx, 1), Value(65));

    VehicleContext vehicles;
    Expression money = Expression::compile(QStringLiteral("sum(金额 for all)"), vehicles);
    EXPECT_EQ(money.evaluate(vehicles, 1), D("1600"));
    vehicles.set(5, VehicleContext::Money, D("0.5"));
    // Row 5's amount was null and now adds 0.5. The test sets no version itself, so it relies on
    // set() to make the change visible.
    EXPECT_EQ(money.evaluate(vehicles, 1), D("1600.5"));
}

} // namespace
