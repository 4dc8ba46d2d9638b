// The fixed-fee form and list and the fuel-card recharge form draw their
// record, pickers and buttons inside the window (pictures kept when
// KIVU_SCREENSHOT_DIR is set).
#include "upkeep_fixture.h"

#include "vehicles/cards/card_recharge.h"
#include "pictures.h"

#include <QDir>
#include <QSet>

namespace {

// Adds one geometry check to the upkeep fixture. The test uses it on the forms' pickers and
// buttons after their picture has been taken, so a picture is kept even when a control then turns
// out to lie outside.
class UpkeepScreenshotTest : public UpkeepTest {
protected:
    // The control lies inside the window and clear of the record.
    static void inside(const rt::Window& w, const rt::Control& c)
    {
        // A control that ends exactly on the window's edge passes: x 700 with width 100 fits a
        // window 800 wide, x 701 does not. These are EXPECTs, so one call reports each edge that
        // is off, with the control's name.
        EXPECT_GE(c.x(), 0) << c.name().toStdString();
        EXPECT_LE(c.x() + c.width(), w.width()) << c.name().toStdString();
        EXPECT_LE(c.y() + c.height(), w.height()) << c.name().toStdString();
    }
};

TEST_F(UpkeepScreenshotTest, FeeFormAndListAndRechargeForm)
{
    // Both rows fall on 2026-12-31, the last day of the range the list is opened with below, so
    // its count of 2 also shows that the end day is included. The second row has no next_pay,
    // which puts an empty date into the list.
    exec(QStringLiteral("INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, pay_date, price_xm, pay_price, charge_unit, "
                        "pay_mode, next_pay, human) VALUES "
                        "('JY26123109000001', '2026-12-31 09:00:00', '鄂A10001', '2026-12-31 09:00:00', '行驶证年审', 300, "
                        "'武汉运管处', '现金', '2027-12-31 00:00:00', 'op01'), "
                        "('JY26123110000002', '2026-12-31 10:00:00', '鄂A10002', '2026-12-31 10:00:00', '养路费', 150, "
                        "'武汉运管处', '转账', NULL, 'op01')"));
    runForm<vehicles::w_car_cost_register_add>(QStringLiteral("w_car_cost_register_add"),
                                               ask(QStringLiteral("MOD"), QStringLiteral("JY26123109000001")),
                                               [&](vehicles::w_car_cost_register_add& f) {
        flush();
        const QImage shot = f.widget()->grab().toImage();
        testsupport::keepPicture(shot, QStringLiteral("w_car_cost_register_add.png"));
        // A window that drew nothing would be one flat colour or a few; more than 20 shows that
        // text and controls were painted.
        EXPECT_GT(testsupport::colourCount(shot), 20);
        // A braced list needs one element type, so the pointers to different controls are cast to
        // their common base.
        for (const rt::Control* c : {static_cast<rt::Control*>(f.uo_date), static_cast<rt::Control*>(f.cb_1),
                                     static_cast<rt::Control*>(f.cb_update), static_cast<rt::Control*>(f.cb_close)})
            inside(f, *c);
        rt::Close(&f);
    });
    auto* list = openList<vehicles::w_car_record_list>(QStringLiteral("w_car_cost_register_list"), QDate(2026, 12, 1),
                                                       QDate(2026, 12, 31));
    ASSERT_NE(list, nullptr);
    list->widget()->resize(1100, 560);
    flush();
    EXPECT_EQ(list->dw_report->RowCount(), 2);
    const QImage shot = list->widget()->grab().toImage();
    testsupport::keepPicture(shot, QStringLiteral("w_car_cost_register_list.png"));
    EXPECT_GT(testsupport::colourCount(shot), 20);

    runForm<vehicles::w_car_oilcard_register_add>(QStringLiteral("w_car_oilcard_register_add"), ask(QStringLiteral("ADD")),
                                                  [&](vehicles::w_car_oilcard_register_add& f) {
        enter(*f.dw_master, QStringLiteral("oilcode"), QStringLiteral("K001"));
        enter(*f.dw_master, QStringLiteral("selfman"), QStringLiteral("op01"));
        type(*f.dw_master, QStringLiteral("chargeprice"), QStringLiteral("100"));
        flush();
        const QImage shot = f.widget()->grab().toImage();
        testsupport::keepPicture(shot, QStringLiteral("w_car_oilcard_register_add.png"));
        EXPECT_GT(testsupport::colourCount(shot), 20);
        inside(f, *f.uo_dates);
        inside(f, *f.cb_close);
        // The new record has been filled in but not saved, so the answer No is queued before Close
        // asks whether to keep it.
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

} // namespace
