// The report windows draw their condition strip inside the window, clear of
// each other and of the grid (pictures kept when KIVU_SCREENSHOT_DIR is set).
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_cg_return_report.h"
#include "goods/reports/w_car_boutique_cg_storage_report.h"
#include "goods/reports/w_car_boutique_kucun_case_search.h"
#include "goods/reports/w_car_boutique_kucun_mingxi_search.h"
#include "goods/reports/w_car_boutique_xs_storage_report.h"

#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/ui/controls.h"
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QRect>

namespace {

// Opens five report windows over seeded rows, resizes each to 1400 by 800 and checks from the
// controls' coordinates that they keep clear of each other and of the window's left and right
// edges. tidy() does the resizing, so it comes before the first picture of a window. The movement,
// issue and return reports are searched first, so that their grids are checked and drawn after a
// search; the other two are taken as they open. The windows stay open until the base fixture's
// TearDown closes them.
class ReportScreens : public GoodsReportsTest {
protected:
    void SetUp() override
    {
        GoodsReportsTest::SetUp();
        // The two names are the ones the ledger rows below use as their warehouse.
        exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', '一号库', '0'), ('02', '二号库', '0')"));
        ledger("一号库", "华新建材", "水泥", 30, 29.5, "CG26120108000001", "2026-12-01 08:00:00");
        ledger("一号库", "华新建材", "矿粉", 10, 10, "CG26120108000001", "2026-12-01 08:00:00");
        // The minus sign makes this an outgoing movement: ledger() writes 出库 for a quantity below
        // zero and 入库 otherwise.
        ledger("一号库", "江城商贸", "水泥", -12, -11.8, "XS26120209000001", "2026-12-02 09:00:00");
        ledger("二号库", "江城商贸", "粉煤灰", 8, 7.5, "CG26120310000002", "2026-12-03 10:00:00");
        // "_xs" picks the issue tables. A line belongs to its header through the document number,
        // so both calls must pass the same one; this document gets two lines, the next one a
        // single line.
        storageHeader("_xs", "XSC26120209000001", "2026-12-02 09:00:00", "鄂A12345", 120);
        storageLine("_xs", "XSC26120209000001", "水泥", 12, 11.8);
        storageLine("_xs", "XSC26120209000001", "矿粉", 3, 3);
        storageHeader("_xs", "XSC26120311000002", "2026-12-03 11:00:00", "鄂A54321", 60);
        storageLine("_xs", "XSC26120311000002", "粉煤灰", 6, 5.5);
        returnHeader("JPC26120210000001", "2026-12-02 10:00:00");
        // returnLine works out the amount itself: 2 × 45.5 = 91 here and 3 × 12 = 36 on the next
        // line.
        returnLine("JPC26120210000001", "P001", "刹车片", 2, 45.5, 40);
        returnLine("JPC26120210000001", "P002", "机油滤芯", 3, 12, 10);
    }
    static QRect box(const rt::Control& c) { return QRect(c.x(), c.y(), c.width(), c.height()); }
    // Every control lies inside the window; none overlaps another one.
    static void tidy(rt::Window& w, const std::vector<rt::Control*>& controls)
    {
        w.widget()->resize(1400, 800);
        // Lets the window handle the resize before any position is read.
        flush();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect a = box(*controls[i]);
            EXPECT_GE(a.left(), 0) << controls[i]->name().toStdString();
            // QRect's right() is x + width - 1: a control at 1300 that is 100 wide ends at 1399.
            EXPECT_LE(a.right(), w.WorkSpaceWidth()) << controls[i]->name().toStdString();
            // Starting at i + 1 compares each pair once and no control with itself; eight controls
            // give 28 pairs. Controls that merely touch pass: one covering 0 to 99 does not
            // intersect one that begins at 100.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(a.intersects(box(*controls[j])))
                    << controls[i]->name().toStdString() << " / " << controls[j]->name().toStdString();
        }
    }
};

TEST_F(ReportScreens, StockBalancesAndMovementDetailAndReceiptReport)
{
    auto* kc = openWindow<goods::w_car_boutique_kucun_case_search>(QStringLiteral("w_car_boutique_kucun_case_search"));
    ASSERT_NE(kc, nullptr);
    // The list is written by hand, so a control added to the window is checked only once it is
    // named here too.
    tidy(*kc, {kc->st_1, kc->sle_1, kc->st_2, kc->sle_2, kc->st_3, kc->ddlb_2, kc->cb_1, kc->dw_report});
    testsupport::keepPicture(kc->widget()->grab().toImage(), QStringLiteral("w_car_boutique_kucun_case_search.png"));

    auto* mx = openWindow<goods::w_car_boutique_kucun_mingxi_search>(QStringLiteral("w_car_boutique_kucun_mingxi_search"));
    ASSERT_NE(mx, nullptr);
    // Midnight of 1 December lies before the first ledger row, at 08:00 that day. The to-date
    // keeps the value the window opened with.
    mx->uo_1->of_setdatetime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    // Runs the button's clicked event directly, without a mouse, so the search does not depend on
    // focus or position.
    mx->cb_1->TriggerEvent(QStringLiteral("clicked"));
    tidy(*mx, {mx->st_1, mx->uo_1, mx->st_2, mx->uo_2, mx->st_4, mx->sle_2, mx->st_5, mx->sle_3, mx->st_6, mx->ddlb_2,
               mx->cb_1, mx->dw_report});
    testsupport::keepPicture(mx->widget()->grab().toImage(), QStringLiteral("w_car_boutique_kucun_mingxi_search.png"));

    auto* cg = openWindow<goods::w_car_boutique_cg_storage_report>(QStringLiteral("w_car_boutique_cg_storage_report"));
    ASSERT_NE(cg, nullptr);
    tidy(*cg, {cg->rb_1, cg->rb_2, cg->st_1, cg->uo_1, cg->st_2, cg->uo_2, cg->st_4, cg->sle_2, cg->st_5, cg->sle_3, cg->cb_1,
               cg->dw_report});
    testsupport::keepPicture(cg->widget()->grab().toImage(), QStringLiteral("w_car_boutique_cg_storage_report.png"));

    auto* xs = openWindow<goods::w_car_boutique_xs_storage_report>(QStringLiteral("w_car_boutique_xs_storage_report"));
    ASSERT_NE(xs, nullptr);
    xs->uo_1->of_setdatetime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    xs->cb_1->TriggerEvent(QStringLiteral("clicked"));
    tidy(*xs, {xs->rb_1, xs->rb_2, xs->st_1, xs->uo_1, xs->st_2, xs->uo_2, xs->st_4, xs->sle_2, xs->st_5, xs->sle_3, xs->cb_1,
               xs->dw_report});
    testsupport::keepPicture(xs->widget()->grab().toImage(), QStringLiteral("w_car_boutique_xs_storage_report.png"));
    // Switches to the second layout after the search, for a second picture; pick() handles pending
    // events before the window is grabbed.
    pick(*xs->rb_2);
    testsupport::keepPicture(xs->widget()->grab().toImage(), QStringLiteral("w_car_boutique_xs_storage_report_detail.png"));

    auto* th = openWindow<goods::w_car_boutique_cg_return_report>(QStringLiteral("w_car_boutique_cg_return_report"));
    ASSERT_NE(th, nullptr);
    th->uo_1->of_setdatetime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    th->cb_1->TriggerEvent(QStringLiteral("clicked"));
    // This window has one more label and box than the two storage reports, st_3 and sle_1.
    tidy(*th, {th->rb_1, th->rb_2, th->st_1, th->uo_1, th->st_2, th->uo_2, th->st_3, th->sle_1, th->st_4, th->sle_2, th->st_5,
               th->sle_3, th->cb_1, th->dw_report});
    testsupport::keepPicture(th->widget()->grab().toImage(), QStringLiteral("w_car_boutique_cg_return_report.png"));
    pick(*th->rb_2);
    testsupport::keepPicture(th->widget()->grab().toImage(), QStringLiteral("w_car_boutique_cg_return_report_detail.png"));
}

} // namespace
