// Photo fields: a double-click on a photo label asks for a picture file and
// stores its full path; the form shows the picture, and a path whose file
// is not there shows nothing and says nothing.
#include "entry_fixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PhotoTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(pictures.isValid());
        QImage red(120, 90, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        redPhoto = QDir::toNativeSeparators(pictures.filePath(QStringLiteral("车辆/red.png")));
        QDir().mkpath(pictures.filePath(QStringLiteral("车辆")));
        ASSERT_TRUE(red.save(redPhoto));
        base::setFileOpenChooser([this](const base::FileOpenRequest& r) {
            requests.push_back(r);
            const QString next = answers.empty() ? QString() : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return next;
        });
    }

    // The clerk double-clicks the label.
    static void doubleClick(rt::dw::DataWindow& dw, const QString& label)
    {
        const QPoint at = showObject(dw, label);
        ASSERT_GE(at.x(), 0) << label.toStdString();
        QTest::mouseDClick(dw.viewport(), Qt::LeftButton, {}, at);
        flush();
    }

    // Red pixels where the photo column shows.
    static int redPixels(rt::dw::DataWindow& dw, const QString& column)
    {
        showObject(dw, column);
        const QRect r = dw.itemRect(1, column);
        const QImage shot = dw.grabImage();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.rect().contains(x, y) && (shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                    ++n;
        return n;
    }

    QTemporaryDir pictures;
    QString redPhoto;
    std::vector<QString> answers;
    std::vector<base::FileOpenRequest> requests;
};

TEST_F(PhotoTest, TheVehiclePhotoOfThePassengerForm)
{
    const QString missing = QDir::toNativeSeparators(pictures.filePath(QStringLiteral("gone.jpg")));
    answers = {redPhoto, QString(), missing};
    runForm<vehicles::w_car_data_insert>(QStringLiteral("w_car_data_insert"),
                                         request(QStringLiteral("MOD"), QStringLiteral("鄂A10001")),
                                         [&](vehicles::w_car_data_insert& f) {
        doubleClick(*f.dw_master, QStringLiteral("t_16"));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].title, QStringLiteral("请选择图片路径"));
        EXPECT_EQ(requests[0].extension, QStringLiteral("jpg"));
        EXPECT_EQ(requests[0].filter,
                  QStringLiteral("jpg Files (*.jpg),*.jpg,bmp Files (*.bmp),*.bmp,All Files (*.*), *.*"));
        EXPECT_EQ(requests[0].initialFolder, QStringLiteral("C:\\My Documents"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆照片")), redPhoto);
        EXPECT_GT(redPixels(*f.dw_master, QStringLiteral("车辆照片")), 1000);

        // Cancelling keeps the earlier choice; the dialog is handed it.
        doubleClick(*f.dw_master, QStringLiteral("t_16"));
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].pathname, redPhoto);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆照片")), redPhoto);

        // Anything but the label asks nothing.
        doubleClick(*f.dw_master, QStringLiteral("车牌号码_t"));
        EXPECT_EQ(requests.size(), 2u);

        // A file that is not there: the path is kept, no picture, no message.
        rt::testing::clearMessages();
        doubleClick(*f.dw_master, QStringLiteral("t_16"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆照片")), missing);
        EXPECT_EQ(redPixels(*f.dw_master, QStringLiteral("车辆照片")), 0);
        EXPECT_TRUE(rt::testing::shownMessages().empty());

        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(storedText(QStringLiteral("车辆照片"), QStringLiteral("鄂A10001")), missing);

    // A stored path of a file that is there shows its picture when the
    // record is shown again.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆照片 = :p WHERE 车牌号码 = '鄂A10001'"), {redPhoto});
    runForm<vehicles::w_car_data_insert>(QStringLiteral("w_car_data_insert"),
                                         request(QStringLiteral("SHOW"), QStringLiteral("鄂A10001")),
                                         [&](vehicles::w_car_data_insert& f) {
        EXPECT_GT(redPixels(*f.dw_master, QStringLiteral("车辆照片")), 1000);
    });
}

TEST_F(PhotoTest, ThePhotoLabelsOfTheGoodsForm)
{
    const struct {
        const char* label;
        const char* column;
    } labels[] = {{"t_16", "车辆照片"}, {"t_20", "行驶证电子照片"}, {"t_21", "运营证电子照片"}};
    runForm<vehicles::w_car_data_insert2>(QStringLiteral("w_car_data_insert2"),
                                          request(QStringLiteral("MOD"), QStringLiteral("鄂F20003")),
                                          [&](vehicles::w_car_data_insert2& f) {
        for (const auto& l : labels) {
            answers = {redPhoto};
            doubleClick(*f.dw_master, QString::fromUtf8(l.label));
            EXPECT_EQ(item(*f.dw_master, QString::fromUtf8(l.column)), redPhoto) << l.label;
            EXPECT_GT(redPixels(*f.dw_master, QString::fromUtf8(l.column)), 1000) << l.label;
        }
        // The other picture columns have no label and stay as they were.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("驾驶证电子照片")), QString());
        rt::testing::answerNextMessageBox(2);
    });
}

// A path longer than the column takes is refused before the record is
// saved, and the column keeps what it held.
TEST_F(PhotoTest, APathTooLongForItsColumnIsRefused)
{
    const QString longPath = QStringLiteral("/") + QString(260, QLatin1Char('p')) + QStringLiteral(".jpg");
    answers = {longPath};
    runForm<vehicles::w_car_data_insert>(QStringLiteral("w_car_data_insert"),
                                         request(QStringLiteral("MOD"), QStringLiteral("鄂A10001")),
                                         [&](vehicles::w_car_data_insert& f) {
        rt::testing::clearMessages();
        EXPECT_EQ(f.wf_choose_photo(1, QStringLiteral("t_16")), -1);
        EXPECT_EQ(messageTexts(),
                  QStringList{QStringLiteral("图片路径太长，车辆照片最多只能保存 250 个字符，请选择路径较短的图片!")});
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆照片")), QString());
        EXPECT_FALSE(f.wf_has_changes());
    });
}

} // namespace
