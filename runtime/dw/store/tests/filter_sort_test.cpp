// Filter, sort, find, groups; Describe and Modify answers that need rows.
#include "store_fixture.h"

#include <algorithm>
#include <numeric>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Six vehicles, imported as text (cp, 车主, je, rq, zt from column 2 on).
std::unique_ptr<DataStore> sampleStore()
{
    auto ds = carStore();
    const QString text = QStringLiteral(
        "鄂A3\t张三\t120.50\t2024-03-01 08:00:00\t可用\n"
        "鄂A1\t李四\t80\t2024-03-02 09:00:00\t停运\n"
        "鄂B2\t王五\t\t\t可用\n"
        "鄂A2\t赵六\t300\t2024-01-05 10:00:00\t可用\n"
        "鄂B1\t钱七\t80\t2024-02-01 11:00:00\t停运\n"
        "鄂C1\t孙八\t80\t2024-02-02 12:00:00\t可用\n");
    EXPECT_EQ(ds->ImportString(text, 1, -1, 1, -1, 2), 6);
    ds->ResetUpdate();
    return ds;
}

QStringList column(const DataStore& ds, const char* col)
{
    QStringList out;
    for (long r = 1; r <= ds.RowCount(); ++r)
        out << ds.GetItemString(r, col);
    return out;
}

} // namespace

TEST(StoreFilter, RowsMoveBetweenPrimaryAndFilterBuffers)
{
    auto ds = sampleStore();
    ASSERT_EQ(ds->SetFilter(QStringLiteral("zt = '可用' and je >= 100 or cp like '鄂C%'")), 1);
    ASSERT_EQ(ds->Filter(), 1);
    EXPECT_EQ(column(*ds, "cp"), QStringList({"鄂A3", "鄂A2", "鄂C1"}));
    EXPECT_EQ(ds->FilteredCount(), 3);
    // Filtered rows still count for saving.
    ds->SetItemStatus(1, 0, Buffer::Filter, ItemStatus::DataModified);
    EXPECT_EQ(ds->ModifiedCount(), 1);
    // A null compares as false: 王五 has no je.
    EXPECT_EQ(ds->GetItemString(2, "cp", Buffer::Filter), QStringLiteral("鄂B2"));

    // A malformed filter is refused and the old one stays.
    EXPECT_EQ(ds->SetFilter(QStringLiteral("je >>> (")), -1);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.table.filter")),
              QStringLiteral("zt = '可用' and je >= 100 or cp like '鄂C%'"));
    // The empty filter brings every row back, shown rows first.
    ds->SetFilter(QString());
    ds->Filter();
    EXPECT_EQ(ds->RowCount(), 6);
    EXPECT_EQ(ds->FilteredCount(), 0);
    EXPECT_EQ(column(*ds, "cp").mid(0, 3), QStringList({"鄂A3", "鄂A2", "鄂C1"}));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.table.filter")), QStringLiteral("?"));
}

TEST(StoreSort, StableOnKeysAndExpressions)
{
    auto ds = sampleStore();
    ASSERT_EQ(ds->SetSort(QStringLiteral("je  d, cp a")), 1);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.table.sort")), QStringLiteral("je D, cp A"));
    ds->Sort();
    // Nulls sort first ascending, so last descending.
    EXPECT_EQ(column(*ds, "cp"), QStringList({"鄂A2", "鄂A3", "鄂A1", "鄂B1", "鄂C1", "鄂B2"}));
    // Equal keys keep their order (stable): 80 three times in current order.
    ds->SetSort(QStringLiteral("je A"));
    ds->Sort();
    EXPECT_EQ(column(*ds, "cp"), QStringList({"鄂B2", "鄂A1", "鄂B1", "鄂C1", "鄂A3", "鄂A2"}));
    // Keys may be expressions and column numbers.
    ds->SetSort(QStringLiteral("string(rq,'mmdd') D, #2 A"));
    ds->Sort();
    EXPECT_EQ(column(*ds, "cp").front(), QStringLiteral("鄂A1"));
    EXPECT_EQ(column(*ds, "cp").back(), QStringLiteral("鄂B2"));
    EXPECT_EQ(ds->SetSort(QStringLiteral("nosuch A")), -1);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.table.sort")), QStringLiteral("string(rq,'mmdd') D, #2 A"));
}

TEST(StoreFind, ForwardBackwardAndErrors)
{
    auto ds = sampleStore();
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 1, ds->RowCount()), 2);
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 3, ds->RowCount()), 5);
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), ds->RowCount(), 1), 6);   // backwards
    // Backwards from 4 to 3 looks at rows 4 and 3 only; down to 1 it finds row 2.
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 4, 3), 0);
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 4, 1), 2);
    // An end beyond the last row stops at the last row, either way.
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 100, 6), 6);
    EXPECT_EQ(ds->Find(QStringLiteral("cp = '鄂Z9'"), 1, 100), 0);
    EXPECT_EQ(ds->Find(QStringLiteral("cp = "), 1, 6), -1);
    // A typed value quoted as a literal stays a value.
    EXPECT_EQ(ds->Find(QStringLiteral("车主 = ") + quoteString(QStringLiteral("x' or '1'='1")), 1, 6), 0);
    EXPECT_EQ(ds->Find(QStringLiteral("车主 = ") + quoteString(QStringLiteral("王五")), 1, 6), 3);
}

TEST(StoreGroups, GroupRangesFollowTheBreakColumns)
{
    const QString group = QStringLiteral("group(level=1 header.height=60 trailer.height=60 by=(\"zt\" ) )\n"
                                         "compute(band=trailer.1 expression=\"sum(je for group 1)\" x=\"0\" y=\"0\" height=\"60\" width=\"200\" name=c_sum )\n");
    DataStore ds;
    ASSERT_TRUE(ds.Create(carSyntax(0, false, group)).isEmpty());
    ds.ImportString(QStringLiteral("A\t甲\t10\t\t可用\nB\t乙\t20\t\t可用\nC\t丙\t5\t\t停运\nD\t丁\t7\t\t可用\n"), 1, -1, 1, -1, 2);
    ds.SetSort(QStringLiteral("zt A"));
    ds.Sort();
    ds.GroupCalc();
    // 停运 < 可用 by code point: C first, then A B D.
    EXPECT_EQ(ds.groupRange(1, 1), std::make_pair(1L, 1L));
    EXPECT_EQ(ds.groupRange(1, 3), std::make_pair(2L, 4L));
    EXPECT_EQ(ds.GetItemDecimal(3, "c_sum"), Decimal(37));
    EXPECT_EQ(ds.Describe(QStringLiteral("evaluate('sum(je for group 1)', 1)")), QStringLiteral("5"));
    EXPECT_EQ(ds.Describe(QStringLiteral("evaluate('sum(je for all)', 1)")), QStringLiteral("42"));
}

TEST(StoreDescribe, DynamicAnswersAndTheSortMarker)
{
    auto ds = sampleStore();
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('rowcount()', 1)")), QStringLiteral("6"));
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('cp + \"-\" + 车主', 2)")), QStringLiteral("鄂A1-李四"));
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('page()', 3)")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('cp +', 1)")), QStringLiteral("!"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.firstrowonpage")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("cp.coltype")), QStringLiteral("char(20)"));
    EXPECT_EQ(ds->Describe(QStringLiteral("nosuch.x")), QStringLiteral("!"));

    // The grid control's heading sort: criteria with two blanks, then the
    // marker compute whose expression reads the normalised criteria.
    ASSERT_EQ(ds->SetSort(QStringLiteral("cp  A")), 1);
    ds->Sort();
    const QString create = QStringLiteral(
        "create compute(band=header alignment=\"1\" expression=\"Case ( lower(describe('datawindow.table.sort')) when 'cp a' then 'r'  "
        "when 'cp d' then 's' else '')\" border=\"0\" color=\"16711935\" x=\"120\" y=\"8\" height=\"60\" width=\"200\" "
        "name= qim2001_sort_a font.face=\"Wingdings 3\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" "
        "font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )");
    EXPECT_EQ(ds->Modify(create), QString());
    EXPECT_EQ(ds->Describe(QStringLiteral("qim2001_sort_a.type")), QStringLiteral("compute"));
    EXPECT_EQ(ds->GetItemString(1, "qim2001_sort_a"), QStringLiteral("r"));
    ds->SetSort(QStringLiteral("cp  D"));
    EXPECT_EQ(ds->GetItemString(1, "qim2001_sort_a"), QStringLiteral("s"));
    EXPECT_EQ(ds->Modify(QStringLiteral("destroy qim2001_sort_a")), QString());
    EXPECT_EQ(ds->Describe(QStringLiteral("qim2001_sort_a.type")), QStringLiteral("!"));

    // Sort and filter criteria set through Modify act like SetSort/SetFilter.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.table.sort='je D'")), QString());
    EXPECT_EQ(ds->sortText(), QStringLiteral("je D"));
    EXPECT_NE(ds->Modify(QStringLiteral("datawindow.table.filter='je >'")), QString());
    EXPECT_EQ(ds->filterText(), QString());
}

TEST(StoreSort, MatchesAValueByValueStableSortOnAwkwardData)
{
    // Texts sharing long prefixes (and one a prefix of another), decimals of
    // several scales, negatives, nulls and many equal keys: the store's sort
    // must give exactly the order of a plain stable sort over the values.
    auto ds = carStore();
    QString text;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const QStringList owners = {"中华人民共和国交通运输部甲", "中华人民共和国交通运输部乙", "中华人民共和国交通运输部",
                                "中华人民共和国交通运输部甲一", "", "abc", "ABC"};
    for (int i = 0; i < 300; ++i) {
        const int k = next() % 9;
        const QString owner = k < int(owners.size()) ? owners[k] : QString();
        const int j = next() % 7;
        const QString je = j == 0 ? QString() : j == 1 ? QStringLiteral("-0.5") : j == 2 ? QStringLiteral("2.50")
                         : j == 3 ? QStringLiteral("2.5") : j == 4 ? QStringLiteral("-12") : QString::number(next() % 5);
        const int d = next() % 5;
        const QString rq = d == 0 ? QString() : QStringLiteral("2024-03-0%1 0%2:00:00").arg(d).arg(next() % 3);
        text += QStringLiteral("%1\tP%2\t%3\t%4\t%5\n").arg(i + 1).arg(next() % 4).arg(owner, je, rq);
    }
    ASSERT_EQ(ds->ImportString(text), 300);
    // Owners that came out empty are nulls for some rows and empty texts for others.
    for (long r = 1; r <= 300; r += 7)
        ds->SetItem(r, "车主", Value::null(Type::String));

    struct Case {
        const char* criteria;
        std::vector<std::pair<int, bool>> keys; // column, ascending
    };
    const Case cases[] = {
        {"车主 A, je D", {{3, true}, {4, false}}},
        {"je A", {{4, true}}},
        {"车主 D, cp A, je A", {{3, false}, {2, true}, {4, true}}},
        {"cp D, 车主 A", {{2, false}, {3, true}}},
        {"rq D, je A", {{5, false}, {4, true}}},
        {"cp A, rq A, 车主 D, je D, id D", {{2, true}, {5, true}, {3, false}, {4, false}, {1, false}}},
    };
    for (const Case& c : cases) {
        // The expected order from the current one, by the values themselves.
        std::vector<long> order(300);
        std::iota(order.begin(), order.end(), 1L);
        std::vector<std::vector<Value>> vals(301);
        for (long r = 1; r <= 300; ++r)
            for (const auto& [col, asc] : c.keys)
                vals[std::size_t(r)].push_back(ds->GetItemValue(r, col));
        std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
            for (std::size_t k = 0; k < c.keys.size(); ++k) {
                const int cmp = vals[std::size_t(a)][k].compare(vals[std::size_t(b)][k]);
                if (cmp != 0)
                    return c.keys[k].second ? cmp < 0 : cmp > 0;
            }
            return false;
        });
        std::vector<long> expectedIds;
        for (long r : order)
            expectedIds.push_back(long(ds->GetItemNumber(r, "id")));
        ASSERT_EQ(ds->SetSort(QString::fromUtf8(c.criteria)), 1) << c.criteria;
        ASSERT_EQ(ds->Sort(), 1);
        std::vector<long> ids;
        for (long r = 1; r <= 300; ++r)
            ids.push_back(long(ds->GetItemNumber(r, "id")));
        EXPECT_EQ(ids, expectedIds) << c.criteria;
    }
}

namespace {

// The store seen through values only: comparisons never read a stored cell
// in place, so a filter takes the general rules of the expression language.
class ValuesOnly final : public ExprContext {
public:
    explicit ValuesOnly(const DataStore& ds) : m_ds(ds) {}
    int columnIndex(const QString& name) const override { return m_ds.columnIndex(name); }
    int columnCount() const override { return m_ds.columnCount(); }
    Type columnType(int col) const override { return m_ds.columnType(col); }
    Value columnValue(int col, long row) const override { return m_ds.columnValue(col, row); }
    long rowCount() const override { return m_ds.rowCount(); }
    long currentRow() const override { return m_ds.currentRow(); }
    std::uint64_t dataVersion() const override { return m_ds.dataVersion(); }

private:
    const DataStore& m_ds;
};

} // namespace

TEST(StoreFilter, InPlaceComparisonsAgreeWithTheValueRules)
{
    // Texts with shared prefixes, characters beyond U+FFFF and from the
    // U+E000..U+FFFF block (where UTF-8 byte order and UTF-16 order part),
    // money of several scales with nulls and negatives: every filter keeps
    // exactly the rows that the value-by-value rules keep.
    auto ds = carStore();
    QString text;
    std::uint32_t seed = 777;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const QStringList owners = {"北京", "北京市", "上海", QString::fromUtf8("𠀀甲"), QString::fromUtf8("！乙"),
                                QString::fromUtf8("\xEF\xBF\xBD"), "", "abc", "ABC", "北"};
    const QStringList amounts = {"", "-0.5", "2.50", "2.5", "-12", "500", "500.01", "499.99", "0"};
    for (int i = 0; i < 400; ++i) {
        const int k = next() % (owners.size() + 1);
        const QString owner = k < owners.size() ? owners[k] : QString();
        text += QStringLiteral("%1\tP%2\t%3\t%4\n").arg(i + 1).arg(next() % 4).arg(owner, amounts[next() % amounts.size()]);
    }
    ASSERT_EQ(ds->ImportString(text), 400);
    for (long r = 1; r <= 400; r += 9)
        ds->SetItem(r, "车主", Value::null(Type::String));
    // A few amounts kept at another scale than the column's.
    for (long r = 3; r <= 400; r += 11)
        ds->SetItem(r, "je", Value(Decimal::fromParts(25001, 3)));
    ds->ResetUpdate();

    const char* const filters[] = {
        "je > 500", "je >= 2.5", "je = 2.50", "je <> 25.001", "je < -0.5", "je <= 0",
        "车主 = '北京'", "车主 <> '北京'", "车主 > '北京'", "车主 < '北京市'", "车主 >= '𠀀'", "车主 < '！'",
        "车主 > '！乙'", "车主 = '\xEF\xBF\xBD'", "车主 < 'abc'", "cp = 'P1'",
        "id < 200 and 车主 = '上海' or je > 2.5", "not (je > 1) and cp <> 'P0'", "id >= 100.5 and id <= 300",
    };
    for (const char* f : filters) {
        const QString expr = QString::fromUtf8(f);
        std::vector<long> expected;
        {
            Expression e = Expression::compile(expr, *ds);
            ASSERT_TRUE(e.isValid()) << f;
            ValuesOnly values(*ds);
            for (long r = 1; r <= ds->RowCount(); ++r)
                if (e.evaluateBool(values, r))
                    expected.push_back(long(ds->GetItemNumber(r, "id")));
        }
        ASSERT_EQ(ds->SetFilter(expr), 1) << f;
        ASSERT_EQ(ds->Filter(), 1);
        std::vector<long> ids;
        for (long r = 1; r <= ds->RowCount(); ++r)
            ids.push_back(long(ds->GetItemNumber(r, "id")));
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, expected) << f;
        ds->SetFilter(QString());
        ds->Filter();
        ds->SetSort(QStringLiteral("id A"));
        ds->Sort();
    }
}
