// Pictures of the purchase document with three lines and of the purchase
// list, for a person to look at: with KIVU_SCREENSHOT_DIR set, each test
// writes its PNG there.
#include "partsdocs_fixture.h"

#include "parts/purchase/w_car_part_doc_lists.h"
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace {

// Enters a three-line purchase through the document window, saves it and then opens the purchase
// list, so the second picture shows the record the first part stored. The checks on the pictures
// are rough: each must hold more than 20 colours, which a plain, unpainted window would not.
// Judging the layout is left to the eye.
class PartsDocScreenshot : public PartsDocWindowTest {};

TEST_F(PartsDocScreenshot, PurchaseDocumentAndList)
{
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("3"));
        lineMenu(f, QStringLiteral("m_sale_add"));
        fillLine(f, 2, QStringLiteral("00000002"), QStringLiteral("2"));
        lineMenu(f, QStringLiteral("m_sale_add"));
        fillLine(f, 3, QStringLiteral("00000003"), QStringLiteral("1"), QStringLiteral("445"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        flush();
        const QImage shot = f.widget()->grab().toImage();
        EXPECT_GT(testsupport::colourCount(shot), 20);
        testsupport::keepPicture(shot, QStringLiteral("w_car_part_sale.png"));
        rt::Close(&f);
    });
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_part_sale_list"), nullptr, &w), 1);
    auto* list = qobject_cast<parts::w_car_part_sale_list*>(w);
    ASSERT_NE(list, nullptr);
    list->widget()->resize(1400, 600);
    flush();
    // The list counts documents, not lines: three lines saved together give one row.
    EXPECT_EQ(list->dw_report->RowCount(), 1);
    const QImage shot = list->widget()->grab().toImage();
    EXPECT_GT(testsupport::colourCount(shot), 20);
    testsupport::keepPicture(shot, QStringLiteral("w_car_part_sale_list.png"));
    rt::Close(list);
}

} // namespace
