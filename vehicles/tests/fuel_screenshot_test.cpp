// The slip form and the card form draw their record, picker and buttons
// (pictures kept when KIVU_SCREENSHOT_DIR is set).
#include "fuel_fixture.h"

#include "vehicles/fuel/w_car_fuel_card_add.h"

#include <QDir>
#include <QSet>

namespace {

class FuelScreenshotTest : public FuelTest {
protected:
    static void keep(const QImage& image, const QString& name)
    {
        const QString dir = qEnvironmentVariable("KIVU_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(QDir(dir).filePath(name)));
    }
    static int colours(const QImage& image)
    {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y));
        return int(seen.size());
    }
};

TEST_F(FuelScreenshotTest, TheFormsDrawTheirRecord)
{
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        enter(*f.dw_master, QStringLiteral("settlekind"), QStringLiteral("油卡加油"));
        flush();
        const QImage shot = f.widget()->grab().toImage();
        keep(shot, QStringLiteral("w_car_gas_register_add.png"));
        EXPECT_GT(colours(shot), 20);
        EXPECT_LT(f.uo_date->y() + f.uo_date->height(), f.height());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    base::s_open req;
    req.s_event = QStringLiteral("MOD");
    req.ywcode = QStringLiteral("K001");
    runForm<vehicles::w_car_fuel_card_add>(QStringLiteral("w_car_fuel_card_add"), req, [&](vehicles::w_car_fuel_card_add& f) {
        flush();
        const QImage shot = f.widget()->grab().toImage();
        keep(shot, QStringLiteral("w_car_fuel_card_add.png"));
        EXPECT_GT(colours(shot), 20);
        rt::Close(&f);
    });
}

} // namespace
