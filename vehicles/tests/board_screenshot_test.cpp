// Pictures of the status windows as a clerk sees them, for a person to look
// at: with KIVU_SCREENSHOT_DIR set, each test writes its PNG there.
#include "board_fixture.h"
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace {

class BoardScreenshotTest : public BoardTest {
protected:
    static QSet<QRgb> colours(const QImage& image)
    {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y) & 0xffffff);
        return seen;
    }
    static QImage shoot(rt::Window& w)
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return w.widget()->grab().toImage();
    }
};

TEST_F(BoardScreenshotTest, TheBoardOverTheFleet)
{
    auto* board = openWindow<vehicles::w_sheet_pelk>(QStringLiteral("w_sheet_pelk"));
    ASSERT_NE(board, nullptr);
    board->setWindowState(rt::WindowState::Normal);
    board->Resize(5842, 2492);
    QImage shot = shoot(*board);
    // The four state colours show on the tiles.
    const QSet<QRgb> seen = colours(shot);
    for (QRgb c : {0xff0000u, 0x00ff00u, 0xff8000u, 0xffff00u})
        EXPECT_TRUE(seen.contains(c)) << std::hex << c;
    testsupport::keepPicture(shot, QStringLiteral("w_sheet_pelk.png"));

    leftClick(*board->dw_1, rowOf(*board->dw_1, QStringLiteral("鄂A10002")));
    testsupport::keepPicture(shoot(*board), QStringLiteral("w_sheet_pelk_tip.png"));

    click(*board->rb_1);
    testsupport::keepPicture(shoot(*board), QStringLiteral("w_sheet_pelk_list.png"));
}

TEST_F(BoardScreenshotTest, TheStatusTableOverTheFleet)
{
    auto* table = openWindow<vehicles::w_sheet_pelk1>(QStringLiteral("w_sheet_pelk1"));
    ASSERT_NE(table, nullptr);
    table->Resize(5303, 2728);
    const QImage shot = shoot(*table);
    // The vehicles show in their state colours on the table, inside the
    // grid, and the query bar and the toolbar around it are drawn.
    const QRect grid(table->dw_report->widget()->mapTo(table->widget(), QPoint(0, 0)),
                     table->dw_report->widget()->size());
    ASSERT_TRUE(shot.rect().contains(grid)) << "the grid lies outside the window";
    const QSet<QRgb> inGrid = colours(shot.copy(grid));
    for (QRgb c : {0xff0000u, 0x00ff00u, 0xff8000u, 0xffff00u})
        EXPECT_TRUE(inGrid.contains(c)) << std::hex << c;
    const QImage around = shot.copy(QRect(0, 0, shot.width(), grid.top()));
    EXPECT_GT(testsupport::colourCount(around), 20) << "nothing drawn above the grid";
    testsupport::keepPicture(shot, QStringLiteral("w_sheet_pelk1.png"));
}

} // namespace
