// The slip form and the card form draw their record, picker and buttons
// (pictures kept when KIVU_SCREENSHOT_DIR is set).
#include "fuel_fixture.h"

#include "vehicles/fuel/w_car_fuel_card_add.h"
#include "pictures.h"

#include <QDir>
#include <QSet>

namespace {

class FuelScreenshotTest : public FuelTest {};

TEST_F(FuelScreenshotTest, TheFormsDrawTheirRecord)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        // The card kind fills in the card number, so the picture shows the form with that field in
        // use.
        enter(*f.dw_master, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        // Lets posted events run before the picture is taken.
        flush();
        const QImage shot = f.widget()->grab().toImage();
        testsupport::keepPicture(shot, QStringLiteral("w_car_gas_register_add.png"));
        // An empty area would have only one or a few colours; more than 20 means that the controls
        // were really drawn.
        EXPECT_GT(testsupport::colourCount(shot), 20);
        // The picker's lower edge must lie inside the form, or it would be cut off.
        EXPECT_LT(f.uo_date->y() + f.uo_date->height(), f.height());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    base::s_open req;
    // Opens the existing card K001 for changing, so there is a record to draw.
    req.s_event = QStringLiteral("MOD");
    req.ywcode = QStringLiteral("K001");
    runForm<vehicles::w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"), req, [&](vehicles::w_car_fuel_card_add& f) {
        flush();
        const QImage shot = f.widget()->grab().toImage();
        testsupport::keepPicture(shot, QStringLiteral("w_car_fuel_card_add.png"));
        EXPECT_GT(testsupport::colourCount(shot), 20);
        rt::Close(&f);
    });
}

} // namespace
