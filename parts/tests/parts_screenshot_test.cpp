// Pictures of the parts windows as a clerk sees them, for a person to look
// at: with KIVU_SCREENSHOT_DIR set, each test writes its PNG there.
#include "parts_db.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace {

class PartsScreenshot : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
    }
    static void save(const QImage& image, const QString& name)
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

TEST_F(PartsScreenshot, PartCard)
{
    runCard(request(QStringLiteral("MOD"), QStringLiteral("00000001")), [&](parts::w_car_partinfo_insert& w) {
        flush();
        const QImage shot = w.widget()->grab().toImage();
        EXPECT_GT(colours(shot), 20);
        save(shot, QStringLiteral("w_car_partinfo_insert.png"));
    });
}

TEST_F(PartsScreenshot, ArchiveSheetAndStockQuery)
{
    auto* sheet = openWindow<parts::w_car_partinfo_information>(QStringLiteral("w_car_partinfo_information"));
    ASSERT_NE(sheet, nullptr);
    sheet->widget()->resize(1200, 700);
    flush();
    QImage shot = sheet->widget()->grab().toImage();
    EXPECT_GT(colours(shot), 20);
    save(shot, QStringLiteral("w_car_partinfo_information.png"));

    auto* stock = openWindow<parts::w_car_part_stock_main>(QStringLiteral("w_car_part_stock_main"));
    ASSERT_NE(stock, nullptr);
    stock->widget()->resize(1400, 700);
    flush();
    shot = stock->widget()->grab().toImage();
    EXPECT_GT(colours(shot), 20);
    save(shot, QStringLiteral("w_car_part_stock_main.png"));
}

} // namespace
