// The filter builder's value list: what it offers for each kind of column,
// where it drops, and what picking an entry writes into the condition row.
#include "filter_fixture.h"

namespace {

using namespace filtertest;

using Entries = std::vector<std::pair<QString, QString>>;

Entries entriesOf(rt::dw::DataWindow& list)
{
    Entries out;
    for (long r = 1; r <= list.RowCount(); ++r)
        out.emplace_back(list.GetItemString(r, QStringLiteral("text")), list.GetItemString(r, QStringLiteral("data")));
    return out;
}

long pressButton(base::w_set_dwfilter& w, long row)
{
    return w.dw_set->TriggerEvent(QStringLiteral("buttonclicked"), rt::Args{row, 0L, rt::dw::DwObject{}});
}

TEST_F(FilterTest, ACodeTableColumnOffersItsEntriesBelowTheRow)
{
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& set = *w.dw_set;
        rt::dw::DataWindow& list = *w.dw_vallist;
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        w.uo_add->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(edit(set, 4, QStringLiteral("col"), QStringLiteral("车辆状态")), 1);
        EXPECT_EQ(pressButton(w, 4), 0);
        ASSERT_TRUE(list.visible());
        EXPECT_EQ(entriesOf(list), (Entries{{"可用", "可用"}, {"停运", "停运"}}));
        // Under the fourth row shown, over the value cell and its button,
        // two entries high.
        const int header = set.Describe(QStringLiteral("DataWindow.Header.Height")).toInt();
        const int detail = set.Describe(QStringLiteral("DataWindow.Detail.Height")).toInt();
        EXPECT_EQ(list.x(), set.x() + 974);
        EXPECT_EQ(list.y(), set.y() + header + 4 * detail + 8);
        EXPECT_EQ(list.width(), 686 + 78 + 16);
        EXPECT_EQ(list.height(), 2 * list.Describe(QStringLiteral("DataWindow.Detail.Height")).toInt() + 16);
        EXPECT_EQ(set.GetColumnName(), QStringLiteral("logic"));
        EXPECT_EQ(list.GetSelectedRow(0), 0) << "no value yet, no highlight";

        // Moving through the list writes each entry at once.
        list.SetRow(2);
        EXPECT_EQ(set.GetItemString(4, QStringLiteral("text")), QStringLiteral("停运"));
        EXPECT_EQ(set.GetItemString(4, QStringLiteral("value")), QStringLiteral("停运"));
        EXPECT_TRUE(list.IsSelected(2));
        // Releasing the button takes it and closes the list.
        list.TriggerEvent(QStringLiteral("ue_lbuttonup"), rt::Args{0L, 0L, 0L});
        EXPECT_FALSE(list.visible());
        EXPECT_EQ(list.RowCount(), 0);
        EXPECT_EQ(set.GetItemString(4, QStringLiteral("value")), QStringLiteral("停运"));
        w.cancel();
    });
}

TEST_F(FilterTest, TheRowsValueIsHighlightedWhenTheListOpens)
{
    // A stored value with a quote is looked up as a literal.
    ASSERT_EQ(grid->Modify(QStringLiteral("性别.values='男~t1/女~t2/未知~tO~'K/'")), QString());
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& list = *w.dw_vallist;
        ASSERT_EQ(edit(*w.dw_set, 1, QStringLiteral("col"), QStringLiteral("性别")), 1);
        for (const auto& [value, row] : std::vector<std::pair<QString, long>>{{"2", 2}, {"O'K", 3}, {"9", 0}}) {
            w.dw_set->SetItem(1, QStringLiteral("value"), rt::Value(value));
            pressButton(w, 1);
            EXPECT_EQ(entriesOf(list), (Entries{{"男", "1"}, {"女", "2"}, {"未知", "O'K"}}));
            EXPECT_EQ(list.GetSelectedRow(0), row) << value.toStdString();
            if (row > 0) {
                EXPECT_EQ(list.GetRow(), row);
            }
            // Opening writes nothing into the row.
            EXPECT_EQ(w.dw_set->GetItemString(1, QStringLiteral("value")), value);
            w.dw_set->TriggerEvent(QStringLiteral("getfocus"));
            EXPECT_FALSE(list.visible());
        }
        w.cancel();
    });
}

TEST_F(FilterTest, ADropDownColumnOffersItsChildsRowsReadAnew)
{
    connectDatabase();
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& list = *w.dw_vallist;
        ASSERT_EQ(edit(*w.dw_set, 1, QStringLiteral("col"), QStringLiteral("车辆类型")), 1);
        pressButton(w, 1);
        EXPECT_EQ(entriesOf(list), (Entries{{"货车", "H"}, {"客车", "K"}, {"校车", "X"}}));
        list.SetRow(3);
        list.TriggerEvent(QStringLiteral("ue_lbuttonup"), rt::Args{0L, 0L, 0L});
        EXPECT_EQ(w.dw_set->GetItemString(1, QStringLiteral("text")), QStringLiteral("校车"));
        EXPECT_EQ(w.dw_set->GetItemString(1, QStringLiteral("value")), QStringLiteral("X"));
        w.uob_ok->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(builderFilter, QStringLiteral(" ( 车辆类型 = 'X')  "));
    EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(FilterTest, ColumnsWithoutEntriesOpenAnEmptyListOrNone)
{
    runBuilder([&](base::w_set_dwfilter& w) {
        rt::dw::DataWindow& list = *w.dw_vallist;
        // No column chosen: nothing opens.
        EXPECT_EQ(pressButton(w, 1), 1);
        EXPECT_FALSE(list.visible());
        // A drop-down whose child cannot be read (no database): an empty list.
        ASSERT_EQ(edit(*w.dw_set, 1, QStringLiteral("col"), QStringLiteral("车辆类型")), 1);
        pressButton(w, 1);
        EXPECT_TRUE(list.visible());
        EXPECT_EQ(list.RowCount(), 0);
        EXPECT_EQ(list.height(), 16);
        // A plain edit column: an empty list as well.
        w.dw_set->TriggerEvent(QStringLiteral("getfocus"));
        ASSERT_EQ(edit(*w.dw_set, 1, QStringLiteral("col"), QStringLiteral("车牌号码")), 1);
        pressButton(w, 1);
        EXPECT_TRUE(list.visible());
        EXPECT_EQ(list.RowCount(), 0);
        // A computed field has no edit style: nothing opens.
        w.dw_set->TriggerEvent(QStringLiteral("getfocus"));
        ASSERT_EQ(edit(*w.dw_set, 1, QStringLiteral("col"), QStringLiteral("C_LABEL")), 1);
        EXPECT_EQ(w.dw_set->GetItemString(1, QStringLiteral("type")), QStringLiteral("0"));
        pressButton(w, 1);
        EXPECT_FALSE(list.visible());
        w.cancel();
    });
}

} // namespace
