// The issue report 销售出库报表 as a clerk uses it: typed dates, 查询, the
// summary and detail layouts switched by their radio buttons with their
// titles, the conditions, the whole to-date, the documents kept together
// with their repeats left blank, the totals and the caption table.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_xs_storage_report.h"

#include "base/u_dw_grid.h"

using goods::w_car_boutique_xs_storage_report;

namespace {

class IssueReport : public GoodsReportsTest {
protected:
    void SetUp() override
    {
        GoodsReportsTest::SetUp();
        // The lines are stored interleaved: XS2's line comes between XS1's.
        storageHeader("_xs", "XS1", "2026-12-01 00:00:00", "鄂A12345", 100);
        storageHeader("_xs", "XS2", "2026-12-03 23:59:59", "鄂A54321", 50);
        storageHeader("_xs", "XS3", "2026-12-04 00:00:00", "鄂A00000", 10);   // the day after the range
        storageHeader("_xs", "XS0", "2026-11-30 23:59:59", "鄂A99999", 10);   // the day before
        storageLine("_xs", "XS1", "水泥", 30, 29.5);
        storageLine("_xs", "XS2", "矿粉", 10, 10.25);
        storageLine("_xs", "XS1", nullptr, 5, 5);
        storageLine("_xs", "XS3", "水泥", 1, 1);
        storageLine("_xs", "XS0", "水泥", 1, 1);
        // A receipt in the range stays out of the issue report.
        storageHeader("", "CG1", "2026-12-02 08:00:00", "鄂A11111", 1);
        storageLine("", "CG1", "水泥", 7, 7);
    }
    w_car_boutique_xs_storage_report* open()
    {
        auto* w = openWindow<w_car_boutique_xs_storage_report>(QStringLiteral("w_car_boutique_xs_storage_report"));
        if (w) {
            typeDate(*w->uo_1, QDate(2026, 12, 1));
            typeDate(*w->uo_2, QDate(2026, 12, 3));
        }
        return w;
    }
};

TEST_F(IssueReport, SummaryAndDetailSwitchWithTheirTitlesAndTotals)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("销售出库报表"));
    EXPECT_EQ(w->rb_1->text(), QStringLiteral("出库汇总表"));
    EXPECT_EQ(w->rb_2->text(), QStringLiteral("出库明细表"));
    EXPECT_TRUE(w->rb_1->checked());
    EXPECT_FALSE(w->sle_1->visible());
    EXPECT_EQ(w->dw_report->RowCount(), 0);   // nothing until 查询

    click(*w->cb_1);
    // 00:00 of the from-date to the last second of the to-date; the line
    // without a goods name is listed too; one document's lines together.
    EXPECT_EQ(column(*w->dw_report, "yw_code"), QStringLiteral("XS1,XS1,XS2"));
    EXPECT_EQ(w->title(), QStringLiteral("销售出库报表"));
    // The document's vehicle, fee and number show on its first line only.
    EXPECT_EQ(shown(*w->dw_report, "carno"), (QStringList{QStringLiteral("鄂A12345"), QString(), QStringLiteral("鄂A54321")}));
    EXPECT_EQ(shown(*w->dw_report, "totalmoney"), (QStringList{QStringLiteral("100"), QString(), QStringLiteral("50")}));
    EXPECT_EQ(shown(*w->dw_report, "yw_code"), (QStringList{QStringLiteral("XS1"), QString(), QStringLiteral("XS2")}));
    EXPECT_EQ(shown(*w->dw_report, "compute_count", "summary"), QStringList{QStringLiteral("共3条数据")});
    EXPECT_EQ(shown(*w->dw_report, "compute_sl", "summary"), QStringList{QStringLiteral("45")});
    EXPECT_EQ(shown(*w->dw_report, "t_2", "header"), QStringList{QStringLiteral("出库汇总报表")});

    pick(*w->rb_2);
    EXPECT_TRUE(w->rb_2->checked());
    EXPECT_EQ(w->title(), QStringLiteral("销售出库明细表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_xs_storage_mx_report"));
    EXPECT_EQ(shown(*w->dw_report, "yw_code"), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS1"), QStringLiteral("XS2")}));
    EXPECT_EQ(shown(*w->dw_report, "supplier_name").value(0), QStringLiteral("华新建材"));
    EXPECT_EQ(shown(*w->dw_report, "t_2", "header"), QStringList{QStringLiteral("出库明细报表")});
    EXPECT_EQ(shown(*w->dw_report, "kivu_boutique_storage_detail_xs_pjmc_t", "header"), QStringList{QStringLiteral("货物名称")});
    EXPECT_EQ(shown(*w->dw_report, "compute_zl", "summary"), QStringList{QStringLiteral("44.75")});
    EXPECT_EQ(shown(*w->dw_report, "compute_count", "summary"), QStringList{QStringLiteral("共3条数据")});

    pick(*w->rb_1);
    EXPECT_EQ(w->title(), QStringLiteral("销售出库汇总表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_xs_storage_hz_report"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);

    // The record count and print of the frame work on these rows.
    w->TriggerEvent(QStringLiteral("ue_totalcount"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("记录总数：  3 条"));
}

TEST_F(IssueReport, TypedBoxesNarrowTheQueryButNotTheSwitch)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* goodsName;
        const char* code;
        const char* expected;
    } cases[] = {
        {"", "", "XS1,XS1,XS2"}, {"  ", " ", "XS1,XS1,XS2"}, {" 水泥 ", "", "XS1"}, {"", "S2", "XS2"},
        {"水泥", "XS2", ""},      {"泥", "XS", "XS1"},        {"%", "", "XS1,XS1,XS2"},
    };
    for (const auto& c : cases) {
        typeInto(*w->sle_2, QString::fromUtf8(c.goodsName));
        typeInto(*w->sle_3, QString::fromUtf8(c.code));
        click(*w->cb_1);
        EXPECT_EQ(column(*w->dw_report, "yw_code"), QString::fromUtf8(c.expected)) << c.goodsName << "/" << c.code;
    }

    // A switch lists the whole range and leaves the boxes as typed; the
    // next 查询 narrows the layout then shown.
    typeInto(*w->sle_3, QString());
    typeInto(*w->sle_2, QStringLiteral("矿粉"));
    pick(*w->rb_2);
    EXPECT_EQ(column(*w->dw_report, "yw_code"), QStringLiteral("XS1,XS1,XS2"));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("矿粉"));
    click(*w->cb_1);
    EXPECT_EQ(column(*w->dw_report, "yw_code"), QStringLiteral("XS2"));
    EXPECT_EQ(w->title(), QStringLiteral("销售出库明细表"));

    // The to-date one day before the from-date lists nothing.
    typeDate(*w->uo_1, QDate(2026, 12, 3));
    typeDate(*w->uo_2, QDate(2026, 12, 1));
    click(*w->cb_1);
    EXPECT_EQ(w->dw_report->RowCount(), 0);
}

TEST_F(IssueReport, OnlyTheSummaryShowsTheCaptionTable)
{
    exec(QStringLiteral("INSERT INTO dw_sys_column (column_c, newname) VALUES ('t_3', '杂费''s'), "
                        "('kivu_boutique_storage_main_xs_carno_t', '车号'), ('kivu_boutique_storage_main_xs_yw_code_t', '出库单号')"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), QStringLiteral("杂费's"));
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_storage_main_xs_carno_t.text")), QStringLiteral("车号"));
    // The detail layout keeps its painted texts.
    pick(*w->rb_2);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), QStringLiteral("重量（吨）"));
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_storage_main_xs_yw_code_t.text")), QStringLiteral("单据编号"));
    pick(*w->rb_1);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), QStringLiteral("杂费's"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
}

// Ctrl+O offers the columns of either layout by their headers, which are
// named after the table and the column.
TEST_F(IssueReport, TheSortOffersTheColumnsOfEitherLayout)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    click(*w->cb_1);
    expectSortOffers(*w->dw_report, {
        {w->rb_1, {"单据编号", "货物名称", "车牌号", "合计金额"}},
        {w->rb_2, {"单据编号", "客户名称", "货物名称", "重量（吨）"}},
    });
}

} // namespace
