// The filter builder opening on a list's grid: what it offers, what it
// refuses, and adding and deleting condition rows.
#include "filter_fixture.h"

namespace {

using namespace filtertest;

// Reads one field of the drop-down behind the "col" cell: "colname" for the column names,
// "coltext" for the headers the clerk sees. A missing child gives an empty list, so the test fails
// on a comparison and does not crash.
QStringList columnList(base::w_set_dwfilter& w, const char* field)
{
    QStringList out;
    rt::dw::DataStore* list = w.dw_set->GetChild(QStringLiteral("col"));
    for (long r = 1; list && r <= list->RowCount(); ++r)
        out << list->GetItemString(r, QString::fromLatin1(field));
    return out;
}

// The script only reads and then cancels; the values are copied out and checked once the dialog
// has closed. Cancelling must leave all four rows of the grid in place.
TEST_F(FilterTest, OpensWithTheGridsColumnsByHeaderAndOneEmptyCondition)
{
    QStringList names, headers;
    QString title, operators;
    // Starting at 0 makes the checks for 1 fail if the script never runs.
    long rows = 0, current = 0;
    QString column, oper;
    const QString answer = runBuilder([&](base::w_set_dwfilter& w) {
        names = columnList(w, "colname");
        headers = columnList(w, "coltext");
        title = w.title();
        operators = w.dw_set->Describe(QStringLiteral("oper.values"));
        rows = w.dw_set->RowCount();
        current = w.dw_set->GetRow();
        column = w.dw_set->GetColumnName();
        oper = w.dw_set->GetItemString(1, QStringLiteral("oper"));
        w.cancel();
    });
    EXPECT_EQ(title, QStringLiteral("自定义查询过滤条件"));
    // Columns in their order, the hidden one too; the column without a
    // header, the fixed name "Name" and the computed field without a header
    // are missing; the computed field with a header comes last, upper case.
    EXPECT_EQ(names, QStringList({"车牌号码", "车辆类型", "核定吨数", "座位数", "年审到期时间", "发车时间", "车辆状态",
                                  "性别", "司机姓名", "memo", "C_LABEL"}));
    EXPECT_EQ(headers.at(7), QStringLiteral("性"));   // one Chinese character is enough
    // Index 8 counts from 0 and belongs to 司机姓名, whose header reads 驾驶员: the list shows the header
    // but keeps the column name for the expression.
    EXPECT_EQ(headers.at(8), QStringLiteral("驾驶员"));
    // Each entry is the shown text, a tab, the stored operator and a slash. The null tests are not
    // offered here, though a row that holds one is accepted by OK.
    EXPECT_EQ(operators, QStringLiteral("等于\t=/不等于\t<>/大于\t>/大于等于\t>=/小于\t</小于等于\t<=/匹配\tLIKE/"
                                        "不匹配\tNOT LIKE/"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(column, QStringLiteral("col"));
    EXPECT_EQ(oper, QStringLiteral("="));
    EXPECT_EQ(answer, QStringLiteral("N"));
    EXPECT_EQ(plates().size(), 4);
}

TEST_F(FilterTest, RefusesAWrongParameterAndAGridWithoutRows)
{
    // A string is passed where the builder expects the grid itself. The answer is still set to
    // "N", so the opener can treat this like a cancelled dialog.
    rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(QStringLiteral("dw_report")));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("N"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("系统错误"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("参数传递错误!"));
    EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);

    // Every row filtered out still counts as data to filter.
    grid->SetFilter(QStringLiteral("核定吨数 > 1000"));
    grid->Filter();
    // RowCount leaves out rows that the filter hides. It is 0 here and the dialog must still open,
    // so the test for data cannot rest on this count alone.
    ASSERT_EQ(grid->RowCount(), 0);
    bool opened = false;
    runBuilder([&](base::w_set_dwfilter& w) {
        opened = true;
        w.cancel();
    });
    EXPECT_TRUE(opened);

    // Reset discards the filtered rows along with the shown ones, so now there is truly nothing to
    // filter.
    grid->Reset();
    rt::testing::clearMessages();
    bool shown = false;
    // The hook is there only to record a showing; the message and the "N" must come without it
    // being called.
    rt::testing::onNextResponseWindow([&](rt::Window&) { shown = true; });
    rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(grid));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("N"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示信息"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("没有任何数据用于过滤!"));
    EXPECT_FALSE(shown) << "a dialog that gives up while opening is never shown";
}

TEST_F(FilterTest, AddingAndDeletingRowsKeepsTheLinks)
{
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& set = *w.dw_set;
        // Row 1 gets its own link before any row is added, so the test can tell a link that is
        // kept from one that is supplied.
        set.SetItem(1, QStringLiteral("logic"), rt::Value(QStringLiteral("OR")));
        // Adding a row gives the row that was last an AND if its link is empty. The first click
        // finds OR in row 1 and leaves it; the second finds row 2 empty and fills it.
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(set.RowCount(), 3);
        EXPECT_EQ(set.GetItemString(1, QStringLiteral("logic")), QStringLiteral("OR"));   // kept
        EXPECT_EQ(set.GetItemString(2, QStringLiteral("logic")), QStringLiteral("AND"));  // supplied
        EXPECT_EQ(set.GetItemString(3, QStringLiteral("oper")), QStringLiteral("="));
        // The new row becomes the current one, ready for input.
        EXPECT_EQ(set.GetRow(), 3);

        // Deleting the last row clears the link of the row now last.
        w.uo_del->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(set.RowCount(), 2);
        EXPECT_EQ(set.GetItemString(2, QStringLiteral("logic")), QStringLiteral(""));
        // `uob_del` and `uo_del` both delete a condition row. Two more clicks take the count from
        // 2 to 0, and the click after that must do nothing on the empty grid.
        w.uob_del->TriggerEvent(QStringLiteral("clicked"));
        w.uob_del->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(set.RowCount(), 0);
        w.uo_del->TriggerEvent(QStringLiteral("clicked"));   // nothing left to delete
        EXPECT_EQ(set.RowCount(), 0);
        w.cancel();
    });
}

TEST_F(FilterTest, EditingARowKeepsItConsistent)
{
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& set = *w.dw_set;
        // Reads a cell afresh at each call, so the same expression can be checked before and after
        // an edit.
        auto item = [&](long r, const char* c) { return set.GetItemString(r, QString::fromLatin1(c)); };

        // Choosing a column also fills type, coltype and dbname. The type tells how a value is
        // entered: "0" is typed, "1" is picked from a code table and "2" from a drop-down's rows.
        ASSERT_EQ(edit(set, 1, QStringLiteral("col"), QStringLiteral("核定吨数")), 1);
        EXPECT_EQ(item(1, "type"), QStringLiteral("0"));
        EXPECT_EQ(item(1, "coltype"), QStringLiteral("deci"));
        EXPECT_EQ(item(1, "dbname"), QStringLiteral("TABLE_车辆登记表.核定吨数"));
        // In a typed column the value follows the text, so both cells now hold 12.
        ASSERT_EQ(edit(set, 1, QStringLiteral("text"), QStringLiteral("12")), 1);
        EXPECT_EQ(item(1, "value"), QStringLiteral("12"));

        // Another column empties the value and keeps operator and link.
        set.SetItem(1, QStringLiteral("oper"), rt::Value(QStringLiteral(">")));
        set.SetItem(1, QStringLiteral("logic"), rt::Value(QStringLiteral("OR")));
        ASSERT_EQ(edit(set, 1, QStringLiteral("col"), QStringLiteral("车辆状态")), 1);
        EXPECT_EQ(item(1, "type"), QStringLiteral("1"));
        EXPECT_EQ(item(1, "text"), QStringLiteral(""));
        EXPECT_EQ(item(1, "value"), QStringLiteral(""));
        EXPECT_EQ(item(1, "oper"), QStringLiteral(">"));
        EXPECT_EQ(item(1, "logic"), QStringLiteral("OR"));
        // If typing were let through, the text could change while the value behind it stayed as it
        // was.
        EXPECT_EQ(edit(set, 1, QStringLiteral("text"), QStringLiteral("x")), -1) << "a listed value is only picked";

        ASSERT_EQ(edit(set, 1, QStringLiteral("col"), QStringLiteral("性别")), 1);
        EXPECT_EQ(item(1, "type"), QStringLiteral("1"));
        ASSERT_EQ(edit(set, 1, QStringLiteral("col"), QStringLiteral("车辆类型")), 1);
        EXPECT_EQ(item(1, "type"), QStringLiteral("2"));

        // A null test empties the value; "=" leaves it.
        set.SetItem(1, QStringLiteral("text"), rt::Value(QStringLiteral("客车")));
        set.SetItem(1, QStringLiteral("value"), rt::Value(QStringLiteral("K")));
        ASSERT_EQ(edit(set, 1, QStringLiteral("oper"), QStringLiteral("=")), 1);
        EXPECT_EQ(item(1, "value"), QStringLiteral("K"));
        set.SetItem(1, QStringLiteral("oper"), rt::Value(QStringLiteral("IS NULL")));
        // IS NULL is not among the operators the list offers, so the event is raised by hand with
        // the row, the column object and the new data. It returns 0 to accept the entry.
        ASSERT_EQ(w.dw_set->TriggerEvent(QStringLiteral("itemchanged"),
                                         rt::Args{1L, set.columnObject(2), QStringLiteral("IS NULL")}),
                  0);
        EXPECT_EQ(item(1, "text"), QStringLiteral(""));
        EXPECT_EQ(item(1, "value"), QStringLiteral(""));

        // An empty column is refused with a message.
        rt::testing::clearMessages();
        // Returning 1 from itemchanged rejects the entry.
        EXPECT_EQ(w.dw_set->TriggerEvent(QStringLiteral("itemchanged"),
                                         rt::Args{1L, set.columnObject(1), QStringLiteral("")}),
                  1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请必须选择查询字段!"));

        // A link on the last row asks for the next row; elsewhere it does not.
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(set.RowCount(), 3);
        ASSERT_EQ(edit(set, 2, QStringLiteral("logic"), QStringLiteral("OR")), 1);
        // The further row is added by a queued step and not within the edit itself, so pending
        // events must run before the rows are counted. Here that also proves that no late row
        // turns up.
        flush();
        EXPECT_EQ(set.RowCount(), 3);
        // Row 3 is the last one, so its link calls for a fourth row, and the link just chosen must
        // survive the adding.
        ASSERT_EQ(edit(set, 3, QStringLiteral("logic"), QStringLiteral("AND")), 1);
        flush();
        EXPECT_EQ(set.RowCount(), 4);
        EXPECT_EQ(item(3, "logic"), QStringLiteral("AND"));
        w.cancel();
    });
}

} // namespace
