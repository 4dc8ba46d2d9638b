// Label (n-across) style: the status board's wall of vehicles, one tile per
// vehicle, ten to a line, coloured by state.
#include "render_fixture.h"

#include "runtime/dw/dwview.h"

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Tiles sit 1100 units apart both ways: 1000 of tile plus 100 of spacing, ten to a line. Inside a
// tile the three columns lie one under another, at y 10, 572 and 781. The state column's
// background holds a fixed colour before ~t and an expression after it, worked out for each row.
const char* kBoard = R"dw(release 9;
datawindow(units=0 processing=2 color=16777215 label.width=1000 label.height=1000 label.columns=10 label.columns.spacing=100 label.rows.spacing=100 label.rows=1 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=1000 )
table(column=(type=char(30) name=车牌号码 dbname="table_车辆登记表.车牌号码" )
 column=(type=char(200) name=车属单位 dbname="table_车辆登记表.车属单位" )
 column=(type=char(50) name=车辆状态 dbname="table_车辆登记表.车辆状态" )
 retrieve="SELECT 车牌号码, 车属单位, 车辆状态 FROM table_车辆登记表" )
column(band=detail id=2 alignment="2" border="0" color="33554432" x="10" y="10" height="541" width="979" format="[general]" name=车属单位 font.face="Arial" font.height="-8" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="2" border="0" color="33554432" x="10" y="572" height="187" width="979" format="[general]" name=车牌号码 font.face="Arial" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="2" border="0" color="33554432" x="10" y="781" height="197" width="979" format="[general]" name=车辆状态 font.face="Arial" font.height="-9" background.mode="0" background.color="65535~tcase(  车辆状态  when IS = '出车' then rgb(255,0,0) when IS ='可用' then rgb(0,255,0) when IS = '停运' then rgb(255,128,0) else rgb(255,255,0))" )
)dw";

// Builds tab-separated rows in the order of the table's columns: plate, unit, state. Row 12 gives
// 鄂A10012, 车队2 and 出车, since (12 - 1) % 4 is 1. The states repeat every four rows, which the
// colour test counts on.
QString boardRows(int n)
{
    static const char* const states[] = {"可用", "出车", "维修", "停运"};
    QString rows;
    for (int i = 1; i <= n; ++i)
        rows += QStringLiteral("鄂A%1\t车队%2\t%3\n").arg(10000 + i).arg((i - 1) / 10 + 1).arg(QString::fromUtf8(states[(i - 1) % 4]));
    return rows;
}

} // namespace

TEST(RenderLabel, OneTilePerVehicleTenToALine)
{
    auto ds = makeStore(QString::fromUtf8(kBoard), boardRows(25));
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(2600, 800);
    const auto items = r.viewItems(v);
    const double stepX = px(1000) + px(100), stepY = py(1000) + py(100);
    const QString plate = QStringLiteral("车牌号码");
    for (long row = 1; row <= 25; ++row) {
        const DrawnItem* it = findItem(items, plate, row);
        ASSERT_NE(it, nullptr) << "row " << row;
        const long line = (row - 1) / 10, col = (row - 1) % 10;
        EXPECT_NEAR(it->rect.left(), px(10) + col * stepX, 0.01) << "row " << row;
        EXPECT_NEAR(it->rect.top(), py(572) + line * stepY, 0.01) << "row " << row;
        EXPECT_EQ(it->text, QStringLiteral("鄂A%1").arg(10000 + row));
    }
    // Three lines: ten, ten and five tiles.
    EXPECT_EQ(itemsOf(items, plate).size(), 25u);
}

TEST(RenderLabel, StateBandIsColouredByState)
{
    auto ds = makeStore(QString::fromUtf8(kBoard), boardRows(8));
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(2600, 300);
    const QImage img = r.renderView(v);
    const auto items = r.viewItems(v);
    // Same order as the states in boardRows. 维修 has no branch of its own in the expression, so the
    // third colour is the one its else gives.
    const QRgb want[] = {rgb(0, 255, 0), rgb(255, 0, 0), rgb(255, 255, 0), rgb(255, 128, 0)};
    for (long row = 1; row <= 8; ++row) {
        const DrawnItem* st = findItem(items, QStringLiteral("车辆状态"), row);
        ASSERT_NE(st, nullptr);
        // A corner of the band, clear of the centred text.
        EXPECT_EQ(rgbAt(img, st->rect.left() + 2, st->rect.top() + 1), want[(row - 1) % 4]) << "row " << row;
        EXPECT_EQ(st->background, QColor(QRgb(want[(row - 1) % 4])));
    }
}

TEST(RenderLabel, ClickFindsTheTileAndScrollingMovesByLines)
{
    auto ds = makeStore(QString::fromUtf8(kBoard), boardRows(25));
    DataWindowView view(*ds);
    view.setViewport(QSize(2600, int(py(1100)) + 10)); // one line of tiles
    const double stepX = px(1100), stepY = py(1100);
    // The fourth tile across, at a height inside the plate column, which spans 572 to 759.
    HitInfo h = view.hitTest(QPointF(3 * stepX + px(500), py(650)));
    EXPECT_EQ(h.row, 4);
    EXPECT_EQ(h.object, QStringLiteral("车牌号码"));
    // Tiles are 1000 wide, so 1050 lies past the fourth tile and 50 short of the fifth.
    h = view.hitTest(QPointF(3 * stepX + px(1050), py(650))); // in the gap between tiles
    EXPECT_FALSE(h.valid());

    // One line fits the view, so a page is ten rows and row 11 comes to the top.
    EXPECT_EQ(view.ScrollNextPage(), 11);
    h = view.hitTest(QPointF(px(500), py(650)));
    EXPECT_EQ(h.row, 11);
    EXPECT_EQ(view.ScrollToRow(25), 1);
    // Scrolling stops at whole lines: row 25 is in the line that 21 starts.
    EXPECT_EQ(view.firstRowInView(), 21);
    (void)stepY;
}
