// Pictures of the forms as a clerk sees them, for a person to look at:
// with KIVU_SCREENSHOT_DIR set, each test writes its PNG there.
#include "entry_fixture.h"
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QColor>
#include <QSet>
#include <QTemporaryDir>

namespace {

class ScreenshotTest : public EntryTest {};

TEST_F(ScreenshotTest, PassengerFormOverTheFleet)
{
    // Fills many fields of one stored vehicle, so that the picture shows values in them and not
    // just captions.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆类型 = '中型客车', 车身颜色 = '白色', 座位数量 = 45, "
                        "发动机号 = 'E4520031', 车架号 = 'LGAX2C3512', 燃料 = '0号柴油', 路线名称 = '武汉至襄阳', "
                        "联系电话 = '13900000001', 年审到期时间 = '2025-03-01 00:00:00' WHERE 车牌号码 = '鄂A10001'"));
    runForm<vehicles::w_car_data_insert>(QStringLiteral("w_car_data_insert"),
                                         request(QStringLiteral("MOD"), QStringLiteral("鄂A10001")),
                                         [&](vehicles::w_car_data_insert& f) {
                                             flush();
                                             const QImage shot = f.widget()->grab().toImage();
                                             // Only a floor against an empty or barely painted
                                             // form; the picture is not compared with a reference,
                                             // so changes of layout pass.
                                             EXPECT_GT(testsupport::colourCount(shot), 20);
                                             testsupport::keepPicture(shot, QStringLiteral("w_car_data_insert.png"));
                                         });
}

// Takes three pictures in turn: the passenger form with a photo, the vehicle picker, and the
// second entry form opened to add.
TEST_F(ScreenshotTest, PassengerFormPhotosAndPicker)
{
    // The directory and its files are deleted when this object goes out of scope. It stands at
    // test level so that the photo is still on disk while the form runs.
    QTemporaryDir pictures;
    QImage photo(360, 240, QImage::Format_RGB32);
    photo.fill(QColor(70, 130, 180));
    // Paints the lower 90 of the 240 rows grey under the blue, so the photo has two distinct areas
    // and its upright position can be seen.
    for (int y = 150; y < 240; ++y)
        for (int x = 0; x < 360; ++x)
            photo.setPixel(x, y, qRgb(90, 90, 90));
    const QString path = pictures.filePath(QStringLiteral("car.png"));
    ASSERT_TRUE(photo.save(path));
    // The row stores the file's path, not the image data; the form has to load the picture from
    // there.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆照片 = :p, 司机姓名 = '李师傅', 驾驶员电话 = '13800000001' "
                        "WHERE 车牌号码 = '鄂A10001'"),
         {path});
    runForm<vehicles::w_car_data_insert>(QStringLiteral("w_car_data_insert"),
                                         request(QStringLiteral("SHOW"), QStringLiteral("鄂A10001")),
                                         [&](vehicles::w_car_data_insert& f) {
                                             showObject(*f.dw_master, QStringLiteral("车辆照片"));
                                             const QImage shot = f.widget()->grab().toImage();
                                             EXPECT_GT(testsupport::colourCount(shot), 20);
                                             testsupport::keepPicture(shot, QStringLiteral("w_car_data_insert_photos.png"));
                                         });
    // Must be set before the picker is opened below, since it is handed the next response window
    // that opens.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        flush();
        const QImage shot = w.widget()->grab().toImage();
        // The floor is lower here than the 20 asked of the entry form.
        EXPECT_GT(testsupport::colourCount(shot), 10);
        testsupport::keepPicture(shot, QStringLiteral("w_car_data_query.png"));
    });
    // The picker is opened only for its picture, so whatever it answers is dropped.
    vehicles::f_pick_vehicle();
    runForm<vehicles::w_car_data_insert2>(QStringLiteral("w_car_data_insert2"), request(QStringLiteral("ADD")),
                                          [&](vehicles::w_car_data_insert2& f) {
                                             // An ADD request names no vehicle, so this shows the
                                             // form without a stored record; its picture is kept
                                             // without a colour check.
                                             flush();
                                             testsupport::keepPicture(f.widget()->grab().toImage(), QStringLiteral("w_car_data_insert2.png"));
                                         });
}

} // namespace
