// Filter, sort, find, groups; Describe and Modify answers that need rows.
#include "store_fixture.h"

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
    EXPECT_EQ(ds->Find(QStringLiteral("je = 80"), 4, 3), 2);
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
