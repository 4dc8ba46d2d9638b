// The column filter dialog (w_dw_filter, w_filter) and the column sort
// dialog (w_sort), opened by the shell with an rpt_s_column.
#include "base/filter/w_dw_filter.h"
#include "base/filter/w_report_code_select.h"
#include "filter_fixture.h"

namespace {

using namespace filtertest;

// Drives the filter and sort dialogs through their own buttons, then checks the expression text
// they build and the rows the fixture's grid shows. columns() builds the parameter around the
// current grid, open() hands it to a dialog by window name, and add() plays one transfer plus the
// clerk's entries. Offered columns are addressed by their position in columns(), counted from 1,
// so its order is part of the test data: 2 means 座位数. An applied filter or sort stays on the grid
// until the next one within the same test.
class ColumnDialogs : public FilterTest {
protected:
    // Parallel lists: the entries at one index describe one column, so the four lists must keep
    // the same length and order. Filter text uses code, not the heading in name: the third column
    // is headed 年审到期 but filtered as 年审到期时间.
    base::rpt_s_column columns() const
    {
        base::rpt_s_column s;
        s.code = {"车牌号码", "座位数", "年审到期时间", "车辆类型", "发车时间"};
        s.name = {"车牌号码", "座位数", "年审到期", "车辆类型（编码）", "发车时间"};
        s.sql = {"", "", "", "SELECT type_code, type_name FROM ba_car_type ORDER BY type_code&type_code", ""};
        s.sqlflag = {"N", "N", "N", "Y", "N"};
        // Taken from the member at call time, so a test that replaces the grid must assign it
        // before calling this.
        s.adw = grid;
        return s;
    }
    template <class T> T* open(const QString& className, const base::rpt_s_column& s)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::OpenWithParm(className, rt::Parm(s), nullptr, &w), 1);
        // Null when the window is not a T. The EXPECT above does not stop the test, so callers
        // that go on to use the dialog assert on the result.
        return qobject_cast<T*>(w);
    }
    // Adds offered column `from` as a condition with an operator and value.
    static void add(base::w_column_dialog& d, long from, const char* op, const char* value, const char* logic = "And")
    {
        d.dw_1->SetRow(from);
        d.cb_1->TriggerEvent(QStringLiteral("clicked"));
        // Relies on the transfer appending: the row count after the click is the new row's number.
        const long r = d.dw_2->RowCount();
        d.dw_2->SetItem(r, QStringLiteral("operator"), rt::Value(QString::fromUtf8(op)));
        d.dw_2->SetItem(r, QStringLiteral("values"), rt::Value(QString::fromUtf8(value)));
        // The logic word joins a row to the one after it, so on the last row it has no effect: And
        // then Or on two rows gives (..)And(..).
        d.dw_2->SetItem(r, QStringLiteral("logic"), rt::Value(QString::fromUtf8(logic)));
    }
};

TEST_F(ColumnDialogs, ConditionsBecomeAFilterTypedByColumn)
{
    struct Case {
        std::vector<std::tuple<long, const char*, const char*, const char*>> rows;
        const char* text;
        QStringList plates;
    };
    // Text values are quoted, and a quote inside becomes ~'. The like forms place the % signs, and
    // an empty like shrinks to one %, which matches all four rows. A number column is turned into
    // text for like, so 5 finds 45 and 50 seats. Dates and times are compared as text, so the
    // value is padded to the same pattern: 2019/1/5 becomes 2019-01-05 and finds the 08:00 entry
    // of that day, and 9:00 becomes 09:00:00, since an unpadded 9 would sort after 14:00:00.
    const Case cases[] = {
        {{{1, "like", "A1", "And"}, {2, ">=", "5", "Or"}}, "(车牌号码 like '%A1%')And(座位数 >= 5)", {"鄂A12345"}},
        {{{1, "leftlike", "鄂A", "And"}}, "(车牌号码 like '鄂A%')", {"鄂A12345", "鄂A67890"}},
        {{{1, "rightlike", "001", "And"}}, "(车牌号码 like '%001')", {"鄂B'001"}},
        {{{1, "like", "", "And"}}, "(车牌号码 like '%')", {"鄂A12345", "鄂A67890", "鄂B'001", "湘C100"}},
        {{{1, "=", "", "And"}}, "(车牌号码 = '')", {}},
        {{{1, "=", "鄂B'001", "And"}}, "(车牌号码 = '鄂B~'001')", {"鄂B'001"}},
        {{{2, "<", "3", "Or"}, {1, "like", "湘", "And"}}, "(座位数 < 3)Or(车牌号码 like '%湘%')", {"鄂A67890", "湘C100"}},
        {{{2, "like", "5", "And"}}, "(string(座位数) like '%5%')", {"鄂A12345", "湘C100"}},
        {{{3, "=", "2019/1/5", "And"}}, "(string(年审到期时间,'yyyy-mm-dd') = '2019-01-05')", {"鄂A12345"}},
        {{{5, ">", "9:00", "And"}}, "(string(发车时间,'hh:mm:ss') > '09:00:00')", {"鄂A67890", "鄂B'001"}},
        {{}, "", {"鄂A12345", "鄂A67890", "鄂B'001", "湘C100"}},
    };
    auto* d = open<base::w_dw_filter>(QStringLiteral("w_dw_filter"), columns());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title(), QStringLiteral("过滤条件设置"));
    EXPECT_EQ(d->dw_1->RowCount(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One dialog serves all cases, so the conditions of the previous case must be emptied or
        // they would join this one.
        d->cb_4->TriggerEvent(QStringLiteral("clicked"));
        for (const auto& [from, op, value, logic] : c.rows)
            add(*d, from, op, value, logic);
        EXPECT_EQ(d->filterText(), QString::fromUtf8(c.text));
        d->cb_app->TriggerEvent(QStringLiteral("clicked"));
        // Applying starts again from all rows, not from those left by the previous case: the first
        // case leaves one plate and the second expects two.
        EXPECT_EQ(shownPlates(), sorted(c.plates));
        EXPECT_EQ(grid->store().filterText(), QString()) << "the rows stay filtered, the text goes";
    }
    EXPECT_TRUE(d->isOpen());
    // The last case left no conditions, so this applies an empty filter and then closes, where
    // cb_app kept the dialog open.
    d->cb_sure->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_FALSE(d->isOpen());
}

TEST_F(ColumnDialogs, AValueThatDoesNotSuitItsColumnIsSaidAndNothingApplied)
{
    auto* d = open<base::w_dw_filter>(QStringLiteral("w_dw_filter"), columns());
    ASSERT_NE(d, nullptr);
    // The number in the message is the row in the condition list, not the column's position; the
    // bad value is added second, hence 2 in all three.
    const std::tuple<long, const char*, const char*> cases[] = {
        {2, "=", "第[2]行取值必须为数字类型，请重新输入!"},
        {3, ">", "第[2]行取值必须为日期类型，请重新输入!"},
        {5, "=", "第[2]行取值必须为时间类型，请重新输入!"},
    };
    for (const auto& [from, op, message] : cases) {
        SCOPED_TRACE(message);
        d->cb_4->TriggerEvent(QStringLiteral("clicked"));
        // A valid first row. Alone it would cut the grid to three plates, so the count of 4 below
        // shows that one bad row holds back the whole filter.
        add(*d, 1, "like", "鄂");
        add(*d, from, op, "abc");
        rt::testing::clearMessages();
        d->cb_sure->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(message));
        EXPECT_EQ(d->dw_2->GetRow(), 2);
        EXPECT_EQ(grid->RowCount(), 4);
    }
}

TEST_F(ColumnDialogs, TransferButtonsAddAndRemoveConditions)
{
    auto* d = open<base::w_filter>(QStringLiteral("w_filter"), columns());
    ASSERT_NE(d, nullptr);
    // Transfers all five offered columns, and a second click adds them again: duplicates are
    // allowed. Row 9 is therefore the fourth column of the second round.
    d->cb_3->TriggerEvent(QStringLiteral("clicked"));
    d->cb_3->TriggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(d->dw_2->RowCount(), 10);
    EXPECT_EQ(d->dw_2->GetItemString(4, QStringLiteral("operator")), QStringLiteral("="));
    EXPECT_EQ(d->dw_2->GetItemString(4, QStringLiteral("logic")), QStringLiteral("And"));
    EXPECT_EQ(d->dw_2->GetItemString(4, QStringLiteral("sqlflag")), QStringLiteral("Y"));
    EXPECT_EQ(d->dw_2->GetItemString(9, QStringLiteral("code")), QStringLiteral("车辆类型"));
    d->dw_2->SetRow(1);
    d->dw_2->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 1L, rt::dw::DwObject{}});
    EXPECT_EQ(d->dw_2->RowCount(), 9);
    // The third argument is the row; 0 means the click hit no row, so nothing is removed.
    d->dw_2->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 0L, rt::dw::DwObject{}});
    EXPECT_EQ(d->dw_2->RowCount(), 9);
    d->cb_4->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(d->dw_2->RowCount(), 0);
    d->cb_2->TriggerEvent(QStringLiteral("clicked"));   // nothing to remove
    EXPECT_EQ(d->dw_2->RowCount(), 0);
    d->dw_1->SetRow(2);
    d->dw_1->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 2L, rt::dw::DwObject{}});
    EXPECT_EQ(d->dw_2->GetItemString(1, QStringLiteral("code")), QStringLiteral("座位数"));
}

TEST_F(ColumnDialogs, TheLookUpPicksACode)
{
    connectDatabase();
    auto* d = open<base::w_dw_filter>(QStringLiteral("w_dw_filter"), columns());
    ASSERT_NE(d, nullptr);
    add(*d, 4, "=", "");
    rt::dw::DwObject button;
    button.name = QStringLiteral("cb_select");
    button.type = QStringLiteral("button");
    // Must be set before the button event, which opens the picker and returns once it has closed.
    // It serves one window, so the second click below runs without it.
    rt::testing::onNextResponseWindow([](rt::Window& w) {
        auto& p = static_cast<base::w_report_code_select&>(w);
        // The look-up is ordered by type_code, so row 1 is H. The code goes into the condition,
        // not the name 货车, and matches what the grid stores.
        p.dw_1->SetRow(1);
        p.cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    d->dw_2->TriggerEvent(QStringLiteral("buttonclicked"), rt::Args{1L, 0L, button});
    EXPECT_EQ(d->dw_2->GetItemString(1, QStringLiteral("values")), QStringLiteral("H"));
    // A picker closed without a code leaves the value.
    d->dw_2->TriggerEvent(QStringLiteral("buttonclicked"), rt::Args{1L, 0L, button});
    EXPECT_EQ(d->dw_2->GetItemString(1, QStringLiteral("values")), QStringLiteral("H"));
    d->cb_app->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(shownPlates(), sorted({"鄂A67890", "鄂B'001"}));
}

TEST_F(ColumnDialogs, TheDialogsGoWithTheirTarget)
{
    auto* f = open<base::w_dw_filter>(QStringLiteral("w_dw_filter"), columns());
    auto* s = open<base::w_sort>(QStringLiteral("w_sort"), columns());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(s, nullptr);
    // Becomes null once a window is deleted, so the checks below hold whether a dialog is merely
    // closed or already gone.
    const QPointer<rt::Window> pf(f), ps(s);
    rt::Window* w_ = nullptr;
    add(*f, 1, "like", "鄂");
    rt::Close(list);
    flush();
    EXPECT_TRUE(!pf || !pf->isOpen());
    EXPECT_TRUE(!ps || !ps->isOpen());

    // The grid alone can go while its window stays: the dialogs go too, and
    // one asked to apply before it has closed does nothing.
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &w_), 1);
    // The first grid went with its window, and columns() reads this member, so it must point to
    // the new grid before the next dialog opens.
    grid = static_cast<w_list*>(w_)->dw_report;
    ASSERT_EQ(grid->DataObject(QStringLiteral("d_filter_vehicles")), 1);
    auto* f2 = open<base::w_dw_filter>(QStringLiteral("w_dw_filter"), columns());
    ASSERT_NE(f2, nullptr);
    const QPointer<rt::Window> pf2(f2);
    add(*f2, 1, "like", "鄂");
    // Copied while the grid still exists: after the reset to null below, columns() would give a
    // null target, which is a different case from a destroyed one.
    const base::rpt_s_column stale = columns();
    rt::Destroy(grid);
    grid = nullptr;
    // Has to run before flush(): the dialog's own closing is still pending here, and afterwards f2
    // may point to a deleted window.
    EXPECT_FALSE(f2->apply());
    flush();
    EXPECT_TRUE(!pf2 || !pf2->isOpen());
    const QPointer<rt::Window> s2 = open<base::w_sort>(QStringLiteral("w_sort"), stale);
    EXPECT_TRUE(!s2 || !s2->isOpen()) << "a target that is gone is no parameter";
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("参数传递错误!"));

    // Opened without a structure: said, and closed.
    rt::testing::clearMessages();
    rt::Window* w = nullptr;
    rt::OpenWithParm(QStringLiteral("w_filter"), rt::Parm(QStringLiteral("x")), nullptr, &w);
    // The text equals that of the previous refusal, so without the clearing above this check could
    // pass on the old message.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("参数传递错误!"));
}

TEST_F(ColumnDialogs, TheSortDialogPutsTheFixedPartsAroundTheConditions)
{
    base::rpt_s_column parm = columns();
    // Fixed parts: sort_head goes before the clerk's conditions and sort after them, joined by
    // commas.
    parm.sort_head = QStringLiteral("车辆类型 A");
    parm.sort = QStringLiteral("id D");
    auto* d = open<base::w_sort>(QStringLiteral("w_sort"), parm);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title(), QStringLiteral("排序条件设置"));
    EXPECT_EQ(d->sortText(), QStringLiteral("车辆类型 A,id D"));
    d->dw_1->SetRow(2);
    d->cb_1->TriggerEvent(QStringLiteral("clicked"));
    d->dw_2->SetItem(1, QStringLiteral("sort"), rt::Value(QStringLiteral("D")));
    d->dw_1->SetRow(1);
    d->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(d->dw_2->GetItemString(2, QStringLiteral("sort")), QStringLiteral("A"));
    EXPECT_EQ(d->sortText(), QStringLiteral("车辆类型 A,座位数 D,车牌号码 A,id D"));
    d->cb_app->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_TRUE(d->isOpen());
    // Type H comes before K; within H, 3 seats come before 2, and within K, 50 before 45. The id
    // is not needed to break a tie.
    EXPECT_EQ(plates(), QStringList({"鄂B'001", "鄂A67890", "湘C100", "鄂A12345"}));

    // With no head and no conditions the tail stands alone, without a leading comma, and gives the
    // ids 4, 3, 2, 1.
    d->is_sort_head.clear();
    d->cb_4->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(d->sortText(), QStringLiteral("id D"));
    d->cb_sure->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(plates(), QStringList({"湘C100", "鄂B'001", "鄂A67890", "鄂A12345"}));
}

} // namespace
