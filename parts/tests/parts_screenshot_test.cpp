// Pictures of the parts windows as a clerk sees them, for a person to look
// at: with KIVU_SCREENSHOT_DIR set, each test writes its PNG there.
#include "parts_db.h"
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace {

// Opens the part card, the archive sheet and the stock query over the sample parts and grabs a
// picture of each. A picture passes with more than 20 colours, so a blank window fails while a
// misplaced field does not.
class PartsScreenshot : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
    }
};

TEST_F(PartsScreenshot, PartCard)
{
    // The card is grabbed inside the callback, while it is open on the stored part 00000001, so
    // its fields have something to show.
    runCard(request(QStringLiteral("MOD"), QStringLiteral("00000001")), [&](parts::w_car_partinfo_insert& w) {
        flush();
        const QImage shot = w.widget()->grab().toImage();
        EXPECT_GT(testsupport::colourCount(shot), 20);
        testsupport::keepPicture(shot, QStringLiteral("w_car_partinfo_insert.png"));
    });
}

TEST_F(PartsScreenshot, ArchiveSheetAndStockQuery)
{
    auto* sheet = openWindow<parts::w_car_partinfo_information>(QStringLiteral("w_car_partinfo_information"));
    ASSERT_NE(sheet, nullptr);
    sheet->widget()->resize(1200, 700);
    flush();
    QImage shot = sheet->widget()->grab().toImage();
    EXPECT_GT(testsupport::colourCount(shot), 20);
    testsupport::keepPicture(shot, QStringLiteral("w_car_partinfo_information.png"));

    // The sheet is still open here; only its picture has been taken, and the variable is reused.
    auto* stock = openWindow<parts::w_car_part_stock_main>(QStringLiteral("w_car_part_stock_main"));
    ASSERT_NE(stock, nullptr);
    stock->widget()->resize(1400, 700);
    flush();
    shot = stock->widget()->grab().toImage();
    EXPECT_GT(testsupport::colourCount(shot), 20);
    testsupport::keepPicture(shot, QStringLiteral("w_car_part_stock_main.png"));
}

} // namespace
