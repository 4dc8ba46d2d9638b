// The purchase-return report 精品采购退货报表 as a clerk uses it: typed dates
// and patterns (goods code, goods name, number) narrowing both layouts, the
// switch with its titles, the whole to-date, one document's lines together,
// the totals and the caption table.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_cg_return_report.h"

#include "base/u_dw_grid.h"

using goods::w_car_boutique_cg_return_report;

namespace {

// Every test starts from five returns, of which the range typed by open() keeps two: JPC1 with two
// lines and JPC2 with one. The expected rows, counts and totals below all rest on these three
// lines, so a change to the data here changes them too.
class ReturnReport : public GoodsReportsTest {
protected:
    void SetUp() override
    {
        GoodsReportsTest::SetUp();
        // The lines are stored interleaved: JPC2's line comes between JPC1's.
        returnHeader("JPC1", "2026-12-01 00:00:00");
        // One second before the end of the to-date: a filter that compared with midnight of
        // 2026-12-03 would lose this return. JPC1 at 00:00:00 tests the other end in the same way.
        returnHeader("JPC2", "2026-12-03 23:59:59");
        returnHeader("JPC3", "2026-12-04 00:00:00");   // the day after the range
        returnHeader("JPC0", "2026-11-30 23:59:59");   // the day before
        // The amount is quantity times the first price, 2 × 45.5 = 91. The last number is the one
        // that compute_cgj adds up.
        returnLine("JPC1", "P001", "刹车片", 2, 45.5, 40);
        returnLine("JPC2", "P002", "机油滤芯", 3, 12, 10);
        // A line with NULL code and name has to appear while the boxes are empty, yet drop out
        // once a code or name pattern is typed.
        returnLine("JPC1", nullptr, nullptr, 1, 8, 6);
        // With quantity 9, a line from outside the range would also show in the totals, adding
        // 409.5 to the amount.
        returnLine("JPC3", "P001", "刹车片", 9, 45.5, 40);
        returnLine("JPC0", "P001", "刹车片", 9, 45.5, 40);
    }
    // Only types the dates and runs no query, so the grid is still empty on return. The result may
    // be null, which callers check first.
    w_car_boutique_cg_return_report* open()
    {
        auto* w = openWindow<w_car_boutique_cg_return_report>(QStringLiteral("w_car_boutique_cg_return_report"));
        if (w) {
            typeDate(*w->uo_1, QDate(2026, 12, 1));
            typeDate(*w->uo_2, QDate(2026, 12, 3));
        }
        return w;
    }
};

TEST_F(ReturnReport, SummaryAndDetailSwitchWithTheirTitlesAndTotals)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货报表"));
    EXPECT_EQ(w->rb_1->text(), QStringLiteral("退货汇总表"));
    EXPECT_EQ(w->rb_2->text(), QStringLiteral("退货明细表"));
    EXPECT_TRUE(w->rb_1->checked());
    EXPECT_TRUE(w->sle_1->visible());
    EXPECT_EQ(w->st_3->text(), QStringLiteral("配件编码"));
    EXPECT_EQ(w->st_4->text(), QStringLiteral("配件名称"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);   // nothing until 查询

    click(*w->cb_1);
    // The whole to-date; the line without code and name is listed too.
    EXPECT_EQ(shown(*w->dw_report, "yw_code"), (QStringList{QStringLiteral("JPC1"), QStringLiteral("JPC1"), QStringLiteral("JPC2")}));
    EXPECT_EQ(shown(*w->dw_report, "pjmc"), (QStringList{QStringLiteral("刹车片"), QString(), QStringLiteral("机油滤芯")}));
    EXPECT_EQ(shown(*w->dw_report, "je"), (QStringList{QStringLiteral("91"), QStringLiteral("8"), QStringLiteral("36")}));
    // Counts lines, not documents: two returns give three lines.
    EXPECT_EQ(shown(*w->dw_report, "compute_count", "summary"), QStringList{QStringLiteral("共3条数据")});
    EXPECT_EQ(shown(*w->dw_report, "compute_sl", "summary"), QStringList{QStringLiteral("6")});
    // 91 + 8 + 36 = 135.
    EXPECT_EQ(shown(*w->dw_report, "compute_je", "summary"), QStringList{QStringLiteral("135")});
    EXPECT_EQ(shown(*w->dw_report, "t_2", "header"), QStringList{QStringLiteral("精品采购退货汇总报表")});
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货报表"));

    // Picking a layout also fetches its rows; no click on cb_1 is needed before they are checked.
    pick(*w->rb_2);
    EXPECT_TRUE(w->rb_2->checked());
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货明细表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_cg_return_mx_report"));
    EXPECT_EQ(shown(*w->dw_report, "yw_code"), (QStringList{QStringLiteral("JPC1"), QStringLiteral("JPC1"), QStringLiteral("JPC2")}));
    // value(0) yields an empty string when no row came back, so the check fails instead of reading
    // past the list.
    EXPECT_EQ(shown(*w->dw_report, "settlekind").value(0), QStringLiteral("现金"));
    EXPECT_EQ(shown(*w->dw_report, "checkstates", "detail").size(), 3);
    EXPECT_EQ(shown(*w->dw_report, "t_2", "header"), QStringList{QStringLiteral("精品采购退货明细报表")});
    EXPECT_EQ(shown(*w->dw_report, "kivu_boutique_return_detail_je_t", "header"), QStringList{QStringLiteral("总计")});
    EXPECT_EQ(shown(*w->dw_report, "compute_je", "summary"), QStringList{QStringLiteral("135")});
    // 40 + 6 + 10 = 56: this total adds the prices as they stand, not multiplied by quantity.
    EXPECT_EQ(shown(*w->dw_report, "compute_cgj", "summary"), QStringList{QStringLiteral("56")});

    pick(*w->rb_1);
    // The title now names the summary, unlike the general title the window opened with.
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货汇总表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_cg_return_hz_report"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);
}

TEST_F(ReturnReport, TypedPatternsNarrowBothLayoutsButNotTheSwitch)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Patterns match anywhere in the text, surrounding blanks are ignored, and filled boxes must
    // all match: P001 with 滤芯 finds nothing. P00 lists JPC1 once because its other line has no
    // code.
    const struct {
        const char* partCode;
        const char* partName;
        const char* number;
        const char* expected;
    } cases[] = {
        {"", "", "", "JPC1,JPC1,JPC2"}, {" ", "  ", " ", "JPC1,JPC1,JPC2"}, {"P00", "", "", "JPC1,JPC2"},
        {" 002 ", "", "", "JPC2"},      {"", "刹车", "", "JPC1"},             {"", "", "C2", "JPC2"},
        {"P001", "滤芯", "", ""},       {"P001", "刹车片", "JPC1", "JPC1"},
    };
    for (int layout : {1, 2}) {
        pick(layout == 1 ? *w->rb_1 : *w->rb_2);
        for (const auto& c : cases) {
            typeInto(*w->sle_1, QString::fromUtf8(c.partCode));
            typeInto(*w->sle_2, QString::fromUtf8(c.partName));
            typeInto(*w->sle_3, QString::fromUtf8(c.number));
            click(*w->cb_1);
            EXPECT_EQ(column(*w->dw_report, "yw_code"), QString::fromUtf8(c.expected))
                << layout << ": " << c.partCode << "/" << c.partName << "/" << c.number;
        }
    }
    // A switch lists the whole range; the boxes keep their text.
    pick(*w->rb_1);
    // The boxes still hold the last case, which by itself would list one line.
    EXPECT_EQ(column(*w->dw_report, "yw_code"), QStringLiteral("JPC1,JPC1,JPC2"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("P001"));
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货汇总表"));
}

TEST_F(ReturnReport, CaptionTableRenamesTheHeadersOfBothLayouts)
{
    // The doubled quote is SQL's escape, so the stored caption is 经办'人 with one apostrophe.
    exec(QStringLiteral("INSERT INTO dw_sys_column (column_c, newname) VALUES "
                        "('kivu_boutique_return_detail_pjbm_t', '零件号'), ('kivu_boutique_return_main_salesman_t', '经办''人')"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_return_detail_pjbm_t.text")), QStringLiteral("零件号"));
    // A header without a row in the table keeps its own caption.
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_return_detail_pjmc_t.text")), QStringLiteral("配件名称"));
    pick(*w->rb_2);
    // The switch changes the DataObject, so the new captions have to be applied again to the
    // second layout.
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_return_detail_pjbm_t.text")), QStringLiteral("零件号"));
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_return_main_salesman_t.text")), QStringLiteral("经办'人"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
}

// Ctrl+O offers the columns of either layout by their headers, which are
// named after the table and the column.
TEST_F(ReturnReport, TheSortOffersTheColumnsOfEitherLayout)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    click(*w->cb_1);
    // The second list is a selection: that layout also has a part code header, which is not named
    // here.
    expectSortOffers(*w->dw_report, {
        {w->rb_1, {"单据编号", "配件编码", "配件名称", "数量", "金额"}},
        {w->rb_2, {"审核", "单据编号", "供应商名称", "配件名称", "采购价"}},
    });
}

} // namespace
