// The screen view of a grid: where columns land, what they show, the current
// row's highlight, check boxes, pictures, visibility, hit tests, scrolling.
#include "render_fixture.h"

#include "runtime/dw/dwview.h"
#include "runtime/dw/expr.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// Objects in `extra` follow the last one of the definition, so a test can add computes of its own.
// At 7/32 of a pixel per unit across and 1/4 down, header and rows are 20 pixels high, `cp` starts
// near 2 and `je` at 420. No object uses the stretch from unit 1030 to 1920, where tests aim
// between objects or add their own.
QString gridSyntax(const QString& extra = QString())
{
    // In `color` and `visible` the part before `~t` is a fixed value and the part after it an
    // expression worked out for the row. In `values` the same mark parts the shown text from the
    // stored code, and a slash ends the pair: 可用 is shown for 1, 出车 for 2.
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 print.documentname="车辆" grid.lines=0 )
header(height=80 color="12632256" )
summary(height=0 )
footer(height=0 )
detail(height=80 color="536870912~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))" )
table(column=(type=char(30) name=cp dbname="t.cp" )
 column=(type=char(10) name=zt dbname="t.zt" values="可用~t1/出车~t2/" )
 column=(type=decimal(2) name=je dbname="t.je" )
 column=(type=datetime name=rq dbname="t.rq" )
 column=(type=char(1) name=pc dbname="t.pc" )
 column=(type=char(250) name=photo dbname="t.photo" )
 column=(type=char(20) name=pw dbname="t.pw" )
 retrieve="SELECT cp, zt, je, rq, pc, photo, pw FROM t" )
text(band=header alignment="2" text="车牌号码" x="9" y="8" height="64" width="400" name=cp_t )
text(band=header alignment="2" text="金额" x="1920" y="8" height="64" width="400" name=je_t )
column(band=detail id=1 x="9" y="8" height="64" width="400" name=cp )
column(band=detail id=2 x="420" y="8" height="64" width="300" name=zt ddlb.limit=0 ddlb.allowedit=no )
column(band=detail id=3 alignment="1" x="1920" y="8" height="64" width="400" format="#,##0.00" name=je )
column(band=detail id=4 x="2330" y="8" height="64" width="400" format="yyyy-mm-dd" name=rq )
column(band=detail id=5 x="2740" y="8" height="64" width="300" name=pc checkbox.text="赔" checkbox.on="Y" checkbox.off="N" )
column(band=detail id=6 x="3050" y="8" height="64" width="200" name=photo bitmapname=yes )
column(band=detail id=7 x="3260" y="8" height="64" width="200" name=pw edit.password=yes )
compute(band=detail expression="cp + '*'" x="730" y="8" height="64" width="300" name=c_mark visible="1~tif(je > 100, 1, 0)" )
)dw") + extra;
}

QString gridRows()
{
    // Fields stand in the order of the table's columns: cp, zt, je, rq, pc, photo, pw. Row 1 has
    // an empty photo and the password abc. The empty amount of row 3 comes in as null, which the
    // display, visibility and footer tests rely on.
    return QStringLiteral("鄂A10001\t1\t1234.5\t2024-03-01 08:30:00\tY\t\tabc\n"
                          "鄂A10002\t2\t80\t2024-03-02\tN\t\t\n"
                          "鄂B20003\t1\t\t\tN\t\t\n");
}

ViewState screen(int w = 900, int h = 200)
{
    // The default 200 pixels hold the 20-pixel header and nine rows. The three rows of `gridRows`
    // end at 80, so the space below them is empty. What is not set here keeps the defaults of
    // `ViewState`.
    ViewState v;
    v.viewport = QSize(w, h);
    return v;
}

} // namespace

TEST(RenderView, CurrentRowTakesTheHighlightColour)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    // One renderer is kept while the current row changes, so the colour expression has to be
    // worked out again for each drawing.
    Renderer r(*ds);
    for (long current : {1L, 2L, 3L}) {
        ds->SetRow(current);
        const QImage img = r.renderView(screen());
        for (long row = 1; row <= 3; ++row) {
            // Row 3 starts at 20 + 2 × 20 = 60. The pixel read one below a row's top lies above
            // the cells, which begin 2 pixels down, so it shows the band's colour and no text.
            const double top = py(80) + (row - 1) * py(80);
            const QRgb want = row == current ? rgb(255, 213, 141) : rgb(255, 255, 255);
            EXPECT_EQ(rgbAt(img, 30, top + 1), want) << "row " << row << " current " << current;
        }
        // The header keeps its own colour.
        EXPECT_EQ(rgbAt(img, 30, 1), rgb(192, 192, 192));
    }
}

TEST(RenderView, ColumnsStandWhereTheDefinitionPutsThem)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    Renderer r(*ds);
    ViewState v = screen();
    auto items = r.viewItems(v);
    const DrawnItem* je = findItem(items, QStringLiteral("je"), 2);
    ASSERT_NE(je, nullptr);
    EXPECT_NEAR(je->rect.left(), px(1920), 0.01);
    EXPECT_NEAR(je->rect.top(), py(80) + py(80) + py(8), 0.01);
    EXPECT_NEAR(je->rect.width(), px(400), 0.01);
    const DrawnItem* heading = findItem(items, QStringLiteral("je_t"), 0);
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->rect.left(), px(1920), 0.01);
    EXPECT_EQ(heading->band, QStringLiteral("header"));

    // Scrolled right, everything (the header too) moves left.
    v.hScroll = 100;
    // The new list replaces the one `je` and `heading` point into, so neither may be used from
    // here on and each object is looked up again.
    items = r.viewItems(v);
    EXPECT_NEAR(findItem(items, QStringLiteral("je"), 2)->rect.left(), px(1920) - 100, 0.01);
    EXPECT_NEAR(findItem(items, QStringLiteral("je_t"), 0)->rect.left(), px(1920) - 100, 0.01);

    // The report's own zoom scales positions.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.zoom=200")), QString());
    // The scroll goes back to 0 so that the expected left needs no shift. At 200 per cent `je` in
    // row 2 then stands at 2 × 420 = 840 across and 2 × (20 + 20 + 2) = 84 down.
    v.hScroll = 0;
    items = r.viewItems(v);
    EXPECT_NEAR(findItem(items, QStringLiteral("je"), 2)->rect.left(), 2 * px(1920), 0.01);
    EXPECT_NEAR(findItem(items, QStringLiteral("je"), 2)->rect.top(), 2 * (2 * py(80) + py(8)), 0.01);
}

TEST(RenderView, ShowsDisplayValuesNotStoredData)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    Renderer r(*ds);
    const auto items = r.viewItems(screen());
    struct Case {
        const char* object;
        long row;
        const char* shown;
    };
    const Case cases[] = {
        {"je", 1, "1,234.50"},         // display format
        {"je", 2, "80.00"},
        {"je", 3, ""},                 // null shows nothing
        {"rq", 1, "2024-03-01"},       // date format of a datetime
        {"zt", 1, "可用"},             // code table: display value of 1
        {"zt", 2, "出车"},
        {"pw", 1, "***"},              // password edit
        {"cp", 3, "鄂B20003"},
    };
    for (const Case& c : cases) {
        const DrawnItem* it = findItem(items, QString::fromUtf8(c.object), c.row);
        // A null amount still has its item, with an empty text, so a missing item here means that
        // the object was not laid out at all.
        ASSERT_NE(it, nullptr) << c.object << " row " << c.row;
        EXPECT_EQ(it->text, QString::fromUtf8(c.shown)) << c.object << " row " << c.row;
    }
}

TEST(RenderView, CheckBoxesDrawTheirState)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    Renderer r(*ds);
    ViewState v = screen();
    const auto items = r.viewItems(v);
    const DrawnItem* on = findItem(items, QStringLiteral("pc"), 1);
    const DrawnItem* off = findItem(items, QStringLiteral("pc"), 2);
    ASSERT_TRUE(on && off);
    EXPECT_EQ(on->kind, DrawnItem::Kind::CheckBox);
    EXPECT_EQ(on->state, 1);
    EXPECT_EQ(off->state, 0);
    EXPECT_EQ(on->text, QStringLiteral("赔"));

    // The mark: dark pixels inside the box of the checked row only.
    ds->SetRow(3);
    const QImage img = r.renderView(v);
    // The box is taken as 13 pixels a side, or the cell's height if that is less, one pixel in
    // from the left and centred down; this has to follow the renderer's own placing. The cell of
    // row 1 starts at about 599.4 across and 22 down, so the count covers x 602 to 611 and y 25 to
    // 34, which leaves the frame out.
    auto darkInBox = [&](const DrawnItem* it) {
        const double side = std::min(13.0, it->rect.height());
        const double x0 = it->rect.left() + 1, y0 = it->rect.top() + (it->rect.height() - side) / 2;
        int dark = 0;
        for (int y = int(y0) + 2; y < int(y0 + side) - 1; ++y)
            for (int x = int(x0) + 2; x < int(x0 + side) - 1; ++x)
                if (qGray(img.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    };
    EXPECT_GT(darkInBox(on), 4);
    EXPECT_EQ(darkInBox(off), 0);
}

TEST(RenderView, VisibilityExpressionIsEvaluatedPerRow)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    Renderer r(*ds);
    const auto items = r.viewItems(screen());
    // An object whose `visible` comes out as 0 is left out of the list rather than listed with a
    // flag, and so is one whose condition compares a null amount.
    const DrawnItem* shown = findItem(items, QStringLiteral("c_mark"), 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, QStringLiteral("鄂A10001*"));
    EXPECT_EQ(findItem(items, QStringLiteral("c_mark"), 2), nullptr); // je 80
    EXPECT_EQ(findItem(items, QStringLiteral("c_mark"), 3), nullptr); // je null
}

TEST(RenderView, PictureColumnShowsTheImageItsPathNames)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("car.png"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(file));
    auto ds = makeStore(gridSyntax(), gridRows());
    ds->SetItem(2, QStringLiteral("photo"), Value(file));
    ds->SetItem(3, QStringLiteral("photo"), Value(dir.filePath(QStringLiteral("missing.png"))));
    // Rows 2 and 3 are the ones looked at. With row 1 current they keep their white background,
    // which the check of the missing picture expects.
    ds->SetRow(1);
    Renderer r(*ds);
    ViewState v = screen();
    const QImage img = r.renderView(v);
    const auto items = r.viewItems(v);
    const DrawnItem* pic = findItem(items, QStringLiteral("photo"), 2);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->kind, DrawnItem::Kind::Picture);
    // The cell is about 44 by 16 pixels and the picture 8 by 8. Left at its own size in the cell's
    // top left corner, it would not reach the centre read here.
    EXPECT_EQ(rgbAt(img, pic->rect.center().x(), pic->rect.center().y()), rgb(255, 0, 0));
    const DrawnItem* missing = findItem(items, QStringLiteral("photo"), 3);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(rgbAt(img, missing->rect.center().x(), missing->rect.center().y()), rgb(255, 255, 255));
}

TEST(RenderView, HitTestNamesRowObjectAndBand)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    Renderer r(*ds);
    ViewState v = screen();
    const double rowTop = py(80) + 2 * py(80);
    // Row 3 runs from 60 to 80, and the point is at 425 across and 65 down, just inside `je`.
    HitInfo h = r.hitTestView(v, QPointF(px(1920) + 5, rowTop + py(20)));
    EXPECT_EQ(h.band, QStringLiteral("detail"));
    EXPECT_EQ(h.row, 3);
    EXPECT_EQ(h.object, QStringLiteral("je"));

    h = r.hitTestView(v, QPointF(px(9) + 3, py(20)));
    EXPECT_EQ(h.band, QStringLiteral("header"));
    EXPECT_EQ(h.row, 0);
    EXPECT_EQ(h.object, QStringLiteral("cp_t"));

    // Between objects: the band and row, no object.
    h = r.hitTestView(v, QPointF(px(1900), py(80) + py(40)));
    EXPECT_EQ(h.row, 1);
    EXPECT_TRUE(h.object.isEmpty());

    // Below the last row: nothing.
    h = r.hitTestView(v, QPointF(30, 190));
    EXPECT_FALSE(h.valid());

    // Scrolled: the same point is another row and column.
    v.firstRow = 2;
    // The offset is int(420 - 1.97) = 418, so the point at 4.97 in the window falls on 422.97 of
    // the layout, inside `je`. With `firstRow` at 2, the first row below the header is row 2.
    v.hScroll = int(px(1920) - px(9));
    h = r.hitTestView(v, QPointF(px(9) + 3, py(80) + py(40)));
    EXPECT_EQ(h.row, 2);
    EXPECT_EQ(h.object, QStringLiteral("je"));
}

TEST(RenderView, DrawingAScreenReadsOnlyTheRowsInView)
{
    long calls = 0;
    // The probe counts how often its expression is worked out and hands its argument back. It
    // holds `calls` by reference, so it has to be unregistered before this test's variables go out
    // of scope.
    registerFunction(QStringLiteral("f_render_probe"), [&calls](const Values& a) {
        ++calls;
        return a.empty() ? Value() : a[0];
    });
    // Unit 3500 is about 766 pixels, inside the 900-pixel view. Beyond the view's edge the probe
    // might not be called at all, and a low count would prove nothing.
    const QString syntax = gridSyntax(QStringLiteral(
        "compute(band=detail expression=\"f_render_probe(cp)\" x=\"3500\" y=\"8\" height=\"64\" width=\"300\" name=c_probe )\n"));
    QString rows;
    const long n = 100000;
    rows.reserve(int(n) * 16);
    for (long i = 1; i <= n; ++i)
        rows += QStringLiteral("C%1\t1\t%2\n").arg(i).arg(i % 500);
    auto ds = makeStore(syntax, rows);
    ASSERT_EQ(ds->RowCount(), n);
    ds->SetRow(1);
    Renderer r(*ds);
    const ViewState v = screen(900, 220); // ten rows below the header
    for (long first : {1L, 50000L, n - 3}) {
        ViewState at = v;
        at.firstRow = first;
        calls = 0;
        const auto items = r.viewItems(at);
        // Below the header (220 - 20) / 20 = 10 whole rows fit, and the limit allows one more.
        // Starting at 99997 there are four rows left, hence the lower bound of 4 in that case.
        EXPECT_LE(calls, 11) << "first row " << first;
        EXPECT_GE(calls, first == n - 3 ? 4 : 10);
        const DrawnItem* top = findItem(items, QStringLiteral("cp"), first);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->text, QStringLiteral("C%1").arg(first));
        calls = 0;
        r.renderView(at);
        EXPECT_LE(calls, 11);
    }
    unregisterFunction(QStringLiteral("f_render_probe"));
}

TEST(RenderView, ScrollingKeepsTheCurrentRowInView)
{
    QString rows;
    for (int i = 1; i <= 100; ++i)
        rows += QStringLiteral("C%1\t1\t%1\n").arg(i);
    auto ds = makeStore(gridSyntax(), rows);
    DataWindowView view(*ds);
    view.setViewport(QSize(900, int(py(80)) * 10)); // header and nine rows
    int scrolls = 0;
    view.onScrolled = [&scrolls] { ++scrolls; };

    EXPECT_EQ(view.ScrollToRow(50), 1);
    EXPECT_EQ(ds->GetRow(), 50);
    // Nine rows fit below the header, so the smallest scroll that brings row 50 in puts row 50 - 9
    // + 1 = 42 first.
    EXPECT_EQ(view.firstRowInView(), 42);    // row 50 is the last one shown
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.lastrowonpage")), QStringLiteral("50"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.firstrowonpage")), QStringLiteral("42"));
    EXPECT_EQ(scrolls, 1);

    EXPECT_EQ(view.ScrollToRow(45), 1);      // already in view: nothing moves
    EXPECT_EQ(view.firstRowInView(), 42);
    EXPECT_EQ(scrolls, 1);

    // A page is nine rows: 42 + 9 = 51, and going back gives 42 again, so pages neither overlap
    // nor leave a row out.
    EXPECT_EQ(view.ScrollNextPage(), 51);
    EXPECT_EQ(ds->GetRow(), 51);
    EXPECT_EQ(view.ScrollPriorPage(), 42);
    EXPECT_EQ(view.ScrollToRow(0), 1);       // row 0: the first row
    EXPECT_EQ(view.firstRowInView(), 1);
    EXPECT_EQ(view.ScrollPriorPage(), 1);    // already at the top
    EXPECT_EQ(view.ScrollToRow(9999999), 1); // past the end: the last row
    EXPECT_EQ(ds->GetRow(), 100);
    EXPECT_EQ(view.firstRowInView(), 92);
    const long before = view.firstRowInView();
    view.ScrollNextPage();                   // the last screen: unchanged
    EXPECT_EQ(view.firstRowInView(), before);

    // Scroll positions through Describe and Modify.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.verticalscrollposition=\"%1\"").arg(int(py(80)) * 9)), QString());
    // The position counts pixels: 9 × 20 = 180 passes nine rows and puts row 10 first.
    EXPECT_EQ(view.firstRowInView(), 10);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.verticalscrollposition")), QString::number(int(py(80)) * 9));
}

TEST(RenderView, RowIndicatorMarksTheCurrentRow)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    ds->SetRow(2);
    Renderer r(*ds);
    ViewState v = screen();
    const QImage plain = r.renderView(v);
    v.indicator = RowIndicator::Hand;
    const QImage marked = r.renderView(v);
    // Counts the differing pixels in the first 40 columns of one row's own strip, y 40 to 59 for
    // row 2. The highlight is in both drawings and does not count, and zero in the rows beside it
    // shows that the hand stays within its row.
    auto changed = [&](long row) {
        const int top = int(py(80) + (row - 1) * py(80));
        int n = 0;
        for (int y = top; y < top + int(py(80)); ++y)
            for (int x = 0; x < 40; ++x)
                if (plain.pixel(x, y) != marked.pixel(x, y))
                    ++n;
        return n;
    };
    EXPECT_GT(changed(2), 10);
    EXPECT_EQ(changed(1), 0);
    EXPECT_EQ(changed(3), 0);
}

TEST(RenderView, SelectedRowsShowInverted)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    ds->SetRow(1);
    // The selected row and the current row are kept apart, so the dark blue of row 3 comes from
    // the selection alone, and row 2, which is neither, serves for comparison. The selection's
    // colour wins over the band's colour expression, which gives white for row 3.
    ds->SelectRow(3, true);
    Renderer r(*ds);
    const ViewState v = screen();
    const QImage img = r.renderView(v);
    EXPECT_EQ(rgbAt(img, 30, py(80) + 2 * py(80) + 1), rgb(0, 0, 128));
    EXPECT_EQ(rgbAt(img, 30, py(80) + py(80) + 1), rgb(255, 255, 255));
    const auto items = r.viewItems(v);
    EXPECT_EQ(findItem(items, QStringLiteral("cp"), 3)->color, QColor(255, 255, 255));
    EXPECT_EQ(findItem(items, QStringLiteral("cp"), 2)->color, QColor(0, 0, 0));
}

TEST(RenderView, SortMarkerShowsAsATriangleInItsColour)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    // The sort is given with two spaces and a capital A. The marker's expression lowers the case
    // but compares with a single space, so the triangle appears only if Describe gives the sort
    // back with one.
    ds->SetSort(QStringLiteral("je  A"));
    ds->Sort();
    // The marker the grid control creates after a heading sort.
    const QString marker = QStringLiteral(
        "create compute(band=header alignment=\"1\" expression=\"Case ( lower(describe('datawindow.table.sort')) when "
        "'je a' then 'r'  when 'je d' then 's' else '')\" border=\"0\" color=\"16711935\" x=\"1920\" y=\"8\" "
        "height=\"64\" width=\"400\" name= qim2001_sort_a font.face=\"Wingdings 3\" font.height=\"-9\" "
        "font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" "
        "background.color=\"553648127\" )");
    ASSERT_EQ(ds->Modify(marker), QString());
    Renderer r(*ds);
    const ViewState v = screen();
    const auto items = r.viewItems(v);
    const DrawnItem* m = findItem(items, QStringLiteral("qim2001_sort_a"), 0);
    ASSERT_NE(m, nullptr);
    // The expression yields the letter r in the face Wingdings 3, and the item holds the Unicode
    // triangle instead; s becomes the one pointing down.
    EXPECT_EQ(m->text, QString(QChar(0x25B2)));
    const QImage img = r.renderView(v);
    int magenta = 0;
    for (int y = int(m->rect.top()); y < int(m->rect.bottom()); ++y)
        for (int x = int(m->rect.left()); x < int(m->rect.right()); ++x)
            if (rgbAt(img, x, y) == rgb(255, 0, 255))
                ++magenta;
    EXPECT_GT(magenta, 5);

    ds->SetSort(QStringLiteral("je D"));
    ds->Sort();
    // The list is a temporary that lives until the comparison is done, so the pointer into it can
    // be used here but must not be kept.
    EXPECT_EQ(findItem(r.viewItems(v), QStringLiteral("qim2001_sort_a"), 0)->text, QString(QChar(0x25BC)));
}

namespace {

// The footer's count of the amounts follows the cells a clerk empties and fills.
TEST(View, FooterCountsTheCellsThatHoldAValue)
{
    auto ds = makeStore(gridSyntax(QStringLiteral(
                            "compute(band=footer expression=\"'共'+count(je for all)+'条'\" x=\"9\" y=\"4\" "
                            "height=\"64\" width=\"600\" name=c_count )\n")),
                        gridRows());
    ASSERT_EQ(ds->Modify(QStringLiteral("datawindow.footer.height=80")), QString());
    Renderer r(*ds);
    // Each call lays the view out afresh with the same renderer, so a changed cell has to show in
    // the next count. The text `(none)` tells a missing object from an empty one.
    auto footer = [&] {
        const auto items = r.viewItems(screen());
        const DrawnItem* it = findItem(items, QStringLiteral("c_count"), 0);
        return it ? it->text : QStringLiteral("(none)");
    };
    EXPECT_EQ(footer(), QStringLiteral("共2条"));   // the third row has no amount
    ds->SetItem(3, QStringLiteral("je"), Value(5));
    EXPECT_EQ(footer(), QStringLiteral("共3条"));
    ds->SetItem(1, QStringLiteral("je"), Value::null(Type::Decimal));
    EXPECT_EQ(footer(), QStringLiteral("共2条"));
    // Row 0 means after the last row, so the new row is row 4. Its amount is null and the count
    // stays.
    ds->InsertRow(0);
    EXPECT_EQ(footer(), QStringLiteral("共2条"));
    // Zero is a value and is counted where null is not: rows 2, 3 and 4 make three.
    ds->SetItem(4, QStringLiteral("je"), Value(0));
    EXPECT_EQ(footer(), QStringLiteral("共3条"));
}

// A count or a sum under the rows, and one above them, is over every row of
// the grid wherever it is scrolled to, not over the rows in view; "for page"
// still asks for those alone.
TEST(View, TheFootersFiguresAreOverEveryRowWhateverIsInView)
{
    auto ds = makeStore(gridSyntax(QStringLiteral(
                            "compute(band=footer expression=\"'共'+count(cp)+'条数据'\" x=\"9\" y=\"4\" "
                            "height=\"64\" width=\"600\" name=c_count )\n"
                            "compute(band=footer expression=\"sum(je)\" format=\"#,##0.00\" x=\"1920\" y=\"4\" "
                            "height=\"64\" width=\"400\" name=c_sum )\n"
                            "compute(band=header expression=\"count(cp)\" x=\"1100\" y=\"8\" "
                            "height=\"64\" width=\"300\" name=c_head )\n"
                            "compute(band=footer expression=\"count(cp for page)\" x=\"700\" y=\"4\" "
                            "height=\"64\" width=\"300\" name=c_page )\n")),
                        QString());
    ASSERT_EQ(ds->Modify(QStringLiteral("datawindow.footer.height=80")), QString());
    QString rows;
    // These 62 rows have a plate and the 63rd has none, while all 63 have the amount 1. The count
    // of 62 and the sum of 63.00 therefore cannot be taken for each other.
    for (int i = 1; i <= 62; ++i)
        rows += QStringLiteral("鄂A%1\t1\t1\n").arg(10000 + i);
    rows += QStringLiteral("\t1\t1\n");
    ASSERT_EQ(ds->ImportString(rows), 63);
    // A row without a plate is not counted; its figure is summed.
    ASSERT_EQ(ds->SetItem(63, QStringLiteral("cp"), Value::null(Type::String)), 1);
    Renderer r(*ds);
    for (const long first : {1L, 20L, 55L}) {
        SCOPED_TRACE(first);
        // Header and footer take 20 pixels each, which leaves 260 for 13 rows. From row 55 just
        // the nine rows up to 63 remain, so the last case also covers a page that is not full.
        ViewState v = screen(900, 300);
        v.firstRow = first;
        const auto items = r.viewItems(v);
        auto text = [&](const char* name) {
            const DrawnItem* it = findItem(items, QString::fromLatin1(name), 0);
            return it ? it->text : QStringLiteral("(none)");
        };
        EXPECT_EQ(text("c_count"), QStringLiteral("共62条数据"));
        EXPECT_EQ(text("c_sum"), QStringLiteral("63.00"));
        EXPECT_EQ(text("c_head"), QStringLiteral("62"));
        // `toInt` gives 0 for `(none)`, so a missing object fails the next check. The exact number
        // of rows on the page is left open.
        const int page = text("c_page").toInt();
        EXPECT_GT(page, 0);
        EXPECT_LT(page, 62);
    }
}

} // namespace

namespace {

// A narrow screen shows exactly what the same part of a wide one shows:
// the columns beside it are left out of the drawing without changing a pixel.
TEST(View, ANarrowScreenShowsThePixelsOfTheSamePartOfAWideOne)
{
    auto ds = makeStore(gridSyntax(), gridRows());
    ds->SetRow(2);
    ds->SelectRow(3, true);
    Renderer r(*ds);
    for (const int zoom : {100, 150})
        for (const int hScroll : {0, 37, 260}) {
            ASSERT_EQ(ds->Modify(QStringLiteral("datawindow.zoom=%1").arg(zoom)), QString());
            ViewState v = screen(260, 120);
            v.hScroll = hScroll;
            QImage narrow(v.viewport, QImage::Format_ARGB32_Premultiplied);
            QImage wide(QSize(1400, 400), QImage::Format_ARGB32_Premultiplied);
            // Both images are painted with the same view state, so the size of the painter's
            // device is all that differs. The fill comes first because the pixels of a new QImage
            // are not set, and leftovers would spoil the comparison.
            for (QImage* img : {&narrow, &wide}) {
                img->fill(Qt::white);
                QPainter p(img);
                r.paintView(&p, v);
            }
            EXPECT_TRUE(narrow == wide.copy(QRect(QPoint(0, 0), v.viewport)))
                << "zoom " << zoom << ", scrolled " << hScroll;
        }
}

} // namespace

// Text in a grid's cells: a name left-aligned beside the line of the column
// before keeps its first stroke clear of that line, and a right or centred
// text wider than its cell shows its start, as the left-aligned one does.
TEST(RenderView, CellTextShowsItsStartInsideTheCell)
{
    // `%1` takes the alignment and `%2` the width of the name's cell. The number column ends at
    // about 37 pixels and the name starts at about 38.9, so the gap between them is less than two
    // pixels wide.
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 grid.lines=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=char(20) name=n dbname="t.n" )
 column=(type=char(60) name=name dbname="t.name" )
 retrieve="SELECT n, name FROM t" )
column(band=detail id=1 alignment="2" x="9" y="4" height="64" width="160" name=n font.face="宋体" font.height="-9" background.mode="0" background.color="16777215" )
column(band=detail id=2 alignment="%1" x="178" y="4" height="64" width="%2" name=name font.face="宋体" font.height="-9" background.mode="0" background.color="16777215" )
)dw");
    const ViewState v = screen(600, 60);
    // Each call builds its own store and renderer, so two images differ only through the
    // arguments. `cell`, when it is given, receives the rectangle of the name in row 1.
    auto shown = [&](int alignment, int width, const QString& name, QRectF* cell = nullptr) {
        auto ds = makeStore(syntax.arg(alignment).arg(width), QStringLiteral("1\t%1\n").arg(name));
        ds->SetRow(0);
        Renderer r(*ds);
        if (cell) {
            const auto items = r.viewItems(v);
            const DrawnItem* i = findItem(items, QStringLiteral("name"), 1);
            EXPECT_NE(i, nullptr);
            if (i)
                *cell = i->rect;
        }
        return r.renderView(v);
    };
    const QString name = QStringLiteral("矿粉矿粉矿粉矿粉");
    // 480 units are 105 pixels and 120 units are 26.25. Eight characters of about 12 pixels each,
    // some 96 in all, fit the first width and overrun the second.
    for (int width : {480, 120}) {
        SCOPED_TRACE(width);
        QRectF cell;
        const QImage left = shown(0, width, name, &cell);
        const QImage empty = shown(0, width, QString());
        // The pixels left of the cell (the line of the column before
        // included) are those of a row without the name.
        const QRect beside(0, int(cell.top()), int(std::ceil(cell.left())), int(cell.height()));
        // The cell's left edge at 38.94 is rounded up to 39, so the pixel in which the cell begins
        // is compared too, and the first stroke must stay off it as well.
        EXPECT_EQ(left.copy(beside), empty.copy(beside));
        // Wider than its cell, a right or centred text shows what the
        // left-aligned one shows.
        if (width == 120) {
            // In the wide cell the name fits, and right-aligned or centred it stands elsewhere
            // than at the left, so the comparison makes sense for the narrow cell alone.
            for (int alignment : {1, 2})
                EXPECT_EQ(shown(alignment, width, name), left) << "alignment " << alignment;
        }
    }
}
