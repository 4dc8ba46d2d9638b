// How a report stands on its paper: a list that leaves the orientation to
// the printer is turned when its columns fit the turned page; a form wider
// than its paper is turned or drawn to the page's width, labels beside
// their values on one sheet; the screen's surface colours stay off paper.
#include "render_fixture.h"

#include "runtime/dw/objectfont.h"

#include <QFontMetricsF>
#include <QPageSize>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// A4 between the default margins (110 units across, 96 down), in layout pixels.
QSizeF a4Body(bool landscape)
{
    QSizeF paper = QPageSize(QPageSize::A4).sizePixels(96);
    if (landscape)
        paper.transpose();
    return QSizeF(paper.width() - 2 * px(110), paper.height() - 2 * py(96));
}

// Units across for `pixels` of layout.
int unitsX(double pixels) { return int(pixels * 32.0 / 7.0); }
int unitsY(double pixels) { return int(pixels * 4.0); }

// A list of `columns` columns of equal width reaching `wide` pixels.
QString listSyntax(double wide, int orientation, int columns = 6)
{
    const int step = unitsX(wide) / columns;
    QString table, objects;
    for (int k = 1; k <= columns; ++k) {
        table += QStringLiteral(" column=(type=char(20) name=c%1 dbname=\"t.c%1\" )\n").arg(k);
        objects += QStringLiteral("text(band=header text=\"列%1\" x=\"%2\" y=\"4\" height=\"60\" width=\"%3\" name=c%1_t )\n"
                                  "column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"60\" width=\"%3\" name=c%1 )\n")
                       .arg(k)
                       .arg((k - 1) * step)
                       .arg(step - 9);
    }
    return QStringLiteral("release 9;\ndatawindow(units=0 processing=1 print.orientation=%1 )\n"
                          "header(height=72 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
                          "table(%2 retrieve=\"SELECT * FROM t\" )\n%3")
        .arg(orientation)
        .arg(table, objects);
}

// A one-record form `wide` × `high` pixels: a label and its field at the
// left edge and at the right edge, and a group box round them all.
QString formSyntax(double wide, double high, int orientation, const QString& color = QStringLiteral("16777215"))
{
    const int w = unitsX(wide), h = unitsY(high);
    return QStringLiteral(
               "release 9;\ndatawindow(units=0 processing=0 color=%1 print.orientation=%2 )\n"
               "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=%3 )\n"
               "table( column=(type=char(20) name=a dbname=\"t.a\" ) column=(type=char(20) name=b dbname=\"t.b\" )"
               " retrieve=\"SELECT a, b FROM t\" )\n"
               "groupbox(band=detail text=\"车辆信息\" x=\"0\" y=\"0\" height=\"%4\" width=\"%5\" name=gb_1 "
               "background.mode=\"2\" background.color=\"67108864\" )\n"
               "text(band=detail text=\"左:\" x=\"40\" y=\"80\" height=\"60\" width=\"200\" name=a_t )\n"
               "column(band=detail id=1 x=\"250\" y=\"80\" height=\"60\" width=\"400\" name=a background.mode=\"2\" "
               "background.color=\"67108864\" )\n"
               "text(band=detail text=\"右:\" x=\"%6\" y=\"80\" height=\"60\" width=\"200\" name=b_t )\n"
               "column(band=detail id=2 x=\"%7\" y=\"80\" height=\"60\" width=\"400\" name=b background.mode=\"2\" "
               "background.color=\"67108864\" )\n")
        .arg(color)
        .arg(orientation)
        .arg(h)
        .arg(h - 8)
        .arg(w)
        .arg(w - 660)
        .arg(w - 410);
}

// The page each object of the first record is drawn on.
std::map<QString, int> pagesOf(const Renderer& r)
{
    std::map<QString, int> out;
    for (int p = 1; p <= r.pageCount(); ++p)
        for (const DrawnItem& i : r.pageItems(p))
            if (!i.object.isEmpty() && !out.count(i.object))
                out[i.object] = p;
    return out;
}

} // namespace

TEST(PaperFit, AListLeavingTheOrientationToThePrinterIsTurnedWhenItsColumnsFitTheTurnedPage)
{
    const double portrait = a4Body(false).width(), landscape = a4Body(true).width();
    struct Case {
        const char* what;
        double wide;
        int orientation;
        bool turned;
        int across;
    } cases[] = {
        {"fits the portrait page", portrait - 20, 0, false, 1},
        {"fits only the turned page", (portrait + landscape) / 2, 0, true, 1},
        {"too wide for either", landscape * 1.5, 0, false, 3},
        {"fits turned but asks for portrait", (portrait + landscape) / 2, 2, false, 2},
        {"asks for landscape", portrait - 20, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ds = makeStore(listSyntax(c.wide, c.orientation), QStringLiteral("a\tb\tc\td\te\tf\n"));
        Renderer r(*ds);
        EXPECT_EQ(r.pageSetup().landscape, c.turned);
        EXPECT_EQ(r.pageSetup().paper.width() > r.pageSetup().paper.height(), c.turned);
        EXPECT_EQ(r.pagesAcross(), c.across);
        // Each heading stands on the sheet of its column.
        const auto at = pagesOf(r);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(at.at(QStringLiteral("c%1_t").arg(k)), at.at(QStringLiteral("c%1").arg(k))) << k;
    }
}

TEST(PaperFit, AFormWiderThanItsPaperIsTurnedOrDrawnToThePageWidthOnOneSheet)
{
    const QSizeF up = a4Body(false), across = a4Body(true);
    struct Case {
        const char* what;
        double wide, high;
        int orientation;
        bool turned;
        double scale;   // how much smaller it is drawn (1: its own size)
    } cases[] = {
        {"fits the portrait page", up.width() - 10, 400, 0, false, 1.0},
        // Turned it stands at its own size on one sheet.
        {"wide and low", across.width() - 10, 400, 0, true, 1.0},
        // Turned it would take two sheets down; drawn smaller it takes one.
        {"wide and as high as the page", up.width() * 1.12, up.height() * 1.0, 0, false, up.width() / (up.width() * 1.12)},
        {"wider than the turned page", across.width() * 1.3, 300, 0, true, across.width() / (across.width() * 1.3)},
        {"asks for portrait", across.width() - 10, 400, 2, false, up.width() / (across.width() - 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ds = makeStore(formSyntax(c.wide, c.high, c.orientation), QStringLiteral("左值\t右值\n"));
        Renderer r(*ds);
        EXPECT_EQ(r.pageSetup().landscape, c.turned);
        EXPECT_EQ(r.pagesAcross(), 1);
        if (c.high < up.height() * 1.01) {
            EXPECT_EQ(r.pageCount(), 1);
        }
        const PageSetup s = r.pageSetup();
        const std::vector<DrawnItem> items = r.pageItems(1);
        const DrawnItem* right = findItem(items, QStringLiteral("b"), 1);
        const DrawnItem* left = findItem(items, QStringLiteral("a"), 1);
        ASSERT_NE(right, nullptr);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(findItem(items, QStringLiteral("b_t"), 1), nullptr);
        // Within the page's width, at the scale the case asks for.
        EXPECT_LE(right->rect.right(), s.paper.width() - s.margins.right() + 0.5);
        EXPECT_NEAR(left->rect.width(), px(400) * c.scale, 0.5);
    }
}

TEST(PaperFit, ThePaperShowsNoneOfTheScreensSurfaceColours)
{
    // The form's own grey, its group box and fields in button face: the
    // screen shows them, the page is white with the frame and the texts.
    auto ds = makeStore(formSyntax(600, 300, 0, QStringLiteral("67108864")), QStringLiteral("左值\t右值\n"));
    Renderer r(*ds);
    auto greyIn = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == rgb(240, 240, 240);
        return n;
    };
    ViewState v;
    v.viewport = QSize(700, 400);
    EXPECT_GT(greyIn(r.renderView(v)), 700 * 400 / 2);
    const QImage page = r.renderPage(1);
    EXPECT_EQ(greyIn(page), 0);
    const std::vector<DrawnItem> items = r.pageItems(1);
    for (const char* o : {"gb_1", "a", "b"}) {
        const DrawnItem* i = findItem(items, QString::fromLatin1(o), 1);
        ASSERT_NE(i, nullptr) << o;
        EXPECT_FALSE(i->background.isValid()) << o;
    }
    // A colour of the layout's own stays on paper.
    auto red = makeStore(formSyntax(600, 300, 0, QStringLiteral("255")), QStringLiteral("左值\t右值\n"));
    Renderer rr(*red);
    EXPECT_EQ(rgbAt(rr.renderPage(1), 2, 2), rgb(255, 0, 0));
}

TEST(PaperFit, AFigureOnAPageAcrossGrowsOnlyWithinThatPage)
{
    // A list too wide for the turned page, of two columns on a page each;
    // the total under the column that opens the second page is wider than
    // its box and has free room to its left, on the first page: it stands
    // whole on the second.
    const double wide = a4Body(false).width() * 1.6;
    ASSERT_GT(wide, a4Body(true).width());
    QString syntax = listSyntax(wide, 0, 2);
    const int step = unitsX(wide) / 2;
    syntax.replace(QStringLiteral("footer(height=0 )"), QStringLiteral("footer(height=72 )"));
    syntax += QStringLiteral("compute(band=footer alignment=\"1\" expression=\"99999999.99\" format=\"#,##0.00\" "
                             "x=\"%1\" y=\"4\" height=\"60\" width=\"120\" name=total font.weight=\"700\" )\n")
                  .arg(step);
    auto ds = makeStore(syntax, QStringLiteral("a\tb\n"));
    Renderer r(*ds);
    ASSERT_EQ(r.pagesAcross(), 2);
    ASSERT_EQ(findItem(r.pageItems(1), QStringLiteral("total"), 0), nullptr);
    const std::vector<DrawnItem> second = r.pageItems(2);
    const DrawnItem* total = findItem(second, QStringLiteral("total"), 0);
    ASSERT_NE(total, nullptr);
    // What the page shows of it starts on the page: whole, narrowed or marked.
    const QImage page = r.renderPage(2);
    const double margin = r.pageSetup().margins.left();
    int inkLeft = page.width(), inkRight = -1;
    for (int y = int(total->rect.top()); y < int(total->rect.bottom()); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_GE(inkLeft, int(margin) - 1);
    ASSERT_GE(inkRight, inkLeft);
    const bool marked = total->text.count(QLatin1Char('#')) == total->text.size();
    EXPECT_TRUE(marked || total->text == QStringLiteral("99,999,999.99")) << total->text.toStdString();
    // A figure shown is not cut by the page's edge: its ink is as wide as
    // the figure drawn at its narrowest.
    if (!marked) {
        const double whole = QFontMetricsF(objectFont(*ds, QStringLiteral("total"))).horizontalAdvance(total->text);
        EXPECT_GE(inkRight - inkLeft + 1, whole * 0.45);
    }
}
