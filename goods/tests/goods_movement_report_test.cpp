// The movement detail 出入库明细报表 as a clerk uses it: the date range with
// its whole to-date, the conditions, the signed rows and their totals.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_kucun_mingxi_search.h"

#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/ui/controls.h"

#include <QTest>

using goods::w_car_boutique_kucun_mingxi_search;

namespace {

// Fixture and tests that write ledger rows straight to the database, open the movement detail
// window over 1 to 3 December 2026, click the query button and read the result back from its grid.
// Rows are compared as number:quantity strings, and totals by evaluating the layout's own computed
// fields, so both the query and the layout are exercised. The ledger rows must be in place before
// the click, since the grid stays empty until then.
class MovementDetail : public GoodsReportsTest {
protected:
    w_car_boutique_kucun_mingxi_search* open()
    {
        auto* w = openWindow<w_car_boutique_kucun_mingxi_search>(QStringLiteral("w_car_boutique_kucun_mingxi_search"));
        // A null window is passed on untouched, so each test has to assert on the result before
        // using it.
        if (w) {
            // Both pickers are given 10:00, yet rows at 00:00 on the first day and 23:59:59 on the
            // last are expected, so the time of day must not narrow the range.
            w->uo_1->of_setdatetime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
            w->uo_2->of_setdatetime(QDateTime(QDate(2026, 12, 3), QTime(10, 0)));
        }
        return w;
    }
    static QStringList rows(rt::dw::DataWindow& dw)
    {
        QStringList out;
        // DataWindow rows count from 1, so the last row is RowCount() itself.
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("单据编号")) + QLatin1Char(':') +
                       QString::number(dw.GetItemNumber(r, QStringLiteral("数量")));
        return out;
    }
    static double total(rt::dw::DataWindow& dw, const char* compute)
    {
        // Takes the expression from the layout instead of repeating it here, so a changed total in
        // the layout shows up in the tests.
        const QString expr = dw.Describe(QString::fromUtf8(compute) + QStringLiteral(".expression"));
        return dw.store().Evaluate(expr, 1).toDouble();
    }
};

TEST_F(MovementDetail, ListsTheSignedRowsOfTheWholeRangeWithTheirTotals)
{
    ledger("一号库", "华新建材", "水泥", 10, 9.5, "CG1", "2026-12-01 00:00:00");
    ledger("一号库", "华新建材", "水泥", -4, -3.5, "XS1", "2026-12-02 08:00:00");
    ledger("一号库", "华新建材", "矿粉", 5, 5, "CG2", "2026-12-02 09:00:00");
    // Shares its number with the receipt above; both rows must be listed, while their quantities
    // cancel in the total.
    ledger("一号库", "华新建材", "矿粉", -5, -5, "CG2", "2026-12-02 10:00:00");   // revoked
    ledger("二号库", nullptr, "粉煤灰", 2, 2, "CG3", "2026-12-03 23:59:59");
    ledger("一号库", "华新建材", "水泥", 100, 100, "CG4", "2026-12-04 00:00:00");   // the next day
    ledger("一号库", "华新建材", "水泥", 50, 50, "CG0", "2026-11-30 23:59:59");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("出入库明细报表"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);   // nothing until 查询
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    flush();
    EXPECT_EQ(rows(*w->dw_report), (QStringList{QStringLiteral("CG1:10"), QStringLiteral("XS1:-4"), QStringLiteral("CG2:5"),
                                                QStringLiteral("CG2:-5"), QStringLiteral("CG3:2")}));
    // 10 - 4 + 5 - 5 + 2 = 8; the weights, 9.5 - 3.5 + 5 - 5 + 2, come to 8 as well.
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_sl"), 8);
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_zl"), 8);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("compute_sl.format")), QStringLiteral("0.00"));
    // The signed values as the grid draws them, with one minus sign.
    EXPECT_EQ(shown(*w->dw_report, "数量"), (QStringList{QStringLiteral("10"), QStringLiteral("-4"), QStringLiteral("5"),
                                                       QStringLiteral("-5"), QStringLiteral("2")}));
    EXPECT_EQ(shown(*w->dw_report, "重量"), (QStringList{QStringLiteral("9.5"), QStringLiteral("-3.5"), QStringLiteral("5"),
                                                       QStringLiteral("-5"), QStringLiteral("2")}));
    EXPECT_EQ(shown(*w->dw_report, "compute_sl", "summary"), QStringList{QStringLiteral("8.00")});
    EXPECT_EQ(shown(*w->dw_report, "compute_zl", "summary"), QStringList{QStringLiteral("8")});

    // The filter builder narrows the rows and the totals with them.
    dialog_probe::condition = QStringLiteral("数量 < 0");
    clickToolbar(*w->dw_button, 1);
    // XS1 with -4 and the revoking CG2 with -5 remain, hence the total of -9.
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_sl"), -9);
}

TEST_F(MovementDetail, ConditionsNarrowAndEmptyBoxesKeepRowsWithNulls)
{
    exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', '一号库', '0')"));
    ledger("一号库", "华新建材", "水泥", 10, 10, "CG1", "2026-12-01 08:00:00");
    ledger("二号库", "江城商贸", "水泥", -3, -3, "XS1", "2026-12-01 09:00:00");
    ledger("二号库", nullptr, "矿粉", 2, 2, "CG2", "2026-12-01 10:00:00");
    ledger(nullptr, "江城商贸", nullptr, 1, 1, "CG3", "2026-12-01 11:00:00");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // 全部 plus the one warehouse inserted above; 二号库 occurs only in the ledger, so it isn't offered
    // and is entered as text below.
    ASSERT_EQ(w->ddlb_2->TotalItems(), 2);
    EXPECT_EQ(w->ddlb_2->Text(1), QStringLiteral("全部"));
    const struct {
        const char* goodsName;
        const char* customer;
        const char* warehouse;
        // Blanks around a condition are ignored and part of a name is enough: " 江城 " finds XS1 and
        // CG3, "二号" finds XS1 and CG2. A null field drops out only once its own condition is
        // filled. The last case finds nothing because 华新's cement lies in 一号库.
        int rows;
    } cases[] = {
        {"", "", "", 4}, {" ", " ", "全部", 4}, {"水泥", "", "", 2}, {"", " 江城 ", "", 2},
        {"", "", "二号", 2}, {"矿", "", "二号库", 1}, {"水泥", "华新", "二号库", 0},
    };
    for (const auto& c : cases) {
        // All three boxes are set on each pass, so no condition carries over from the case before.
        w->sle_2->setText(QString::fromUtf8(c.goodsName));
        w->sle_3->setText(QString::fromUtf8(c.customer));
        w->ddlb_2->setText(QString::fromUtf8(c.warehouse));
        QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
        flush();
        EXPECT_EQ(w->dw_report->RowCount(), c.rows) << c.goodsName << "/" << c.customer << "/" << c.warehouse;
    }
}

} // namespace
