// The check of cut texts the print tests rely on (testsupport/cut_texts.h)
// finds what a page shows shorter than it is: a name cut at its cell's
// side, and also a figure, a document number or a date shown shorter than
// its value or wider than the line it was drawn on, while one the renderer
// narrowed into its cell passes.
#include "render_fixture.h"

#include "cut_texts.h"
#include "runtime/dw/objectfont.h"
#include "../src/render_util.h"

#include <QFontMetricsF>

using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

std::unique_ptr<DataStore> narrowGrid()
{
    // Each cell seven tenths as wide as what it holds.
    const QFont f = render::paperFont(render::makeFont(QStringLiteral("宋体"), -9, 0, 400, false, false, false));
    auto units = [&](const char* text) {
        return int(std::lround(QFontMetricsF(f).horizontalAdvance(QString::fromUtf8(text)) * 0.7 / px(1000) * 1000));
    };
    const int w1 = units("99,999,999.99"), w2 = units("WX2701011824327143"), w3 = units("2027-01-01 00:00:00"),
              w4 = units("武汉市汽车运输总公司第一车队第二分队");
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 grid.lines=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=decimal(2) name=je dbname="t.je" )
 column=(type=char(20) name=yw_code dbname="t.yw_code" )
 column=(type=datetime name=rq dbname="t.rq" )
 column=(type=char(50) name=unit dbname="t.unit" )
 retrieve="SELECT je, yw_code, rq, unit FROM t" )
column(band=detail id=1 alignment="1" border="2" x="9" y="4" height="64" width="%1" format="#,##0.00" name=je font.face="宋体" font.height="-9" )
column(band=detail id=2 alignment="0" border="2" x="%2" y="4" height="64" width="%5" format="[general]" name=yw_code font.face="宋体" font.height="-9" )
column(band=detail id=3 alignment="0" border="2" x="%3" y="4" height="64" width="%6" format="yyyy-mm-dd hh:mm:ss" name=rq font.face="宋体" font.height="-9" )
column(band=detail id=4 alignment="0" border="2" x="%4" y="4" height="64" width="%7" format="[general]" name=unit font.face="宋体" font.height="-9" )
)dw")
                               .arg(w1)
                               .arg(w1 + 40)
                               .arg(w1 + w2 + 80)
                               .arg(w1 + w2 + w3 + 120)
                               .arg(w2)
                               .arg(w3)
                               .arg(w4);
    return makeStore(syntax, QStringLiteral("99999999.99\tWX2701011824327143\t2027-01-01 00:00:00\t武汉市汽车运输总公司第一车队第二分队\n"));
}

QStringList cutObjects(const DataStore& ds, const std::vector<DrawnItem>& items)
{
    QStringList out;
    for (const testsupport::CutText& c : testsupport::cutTexts(ds, items))
        out << c.object;
    return out;
}

} // namespace

TEST(CutTexts, ANarrowedFigureNumberOrDatePassesANameCutAtItsSideIsFound)
{
    auto ds = narrowGrid();
    Renderer r(*ds);
    const std::vector<DrawnItem> items = r.pageItems(1);
    for (const char* o : {"je", "yw_code", "rq"}) {
        const DrawnItem* i = findItem(items, QString::fromLatin1(o), 1);
        ASSERT_NE(i, nullptr) << o;
        EXPECT_LT(i->narrowed, 1.0) << o << " is drawn narrowed";
    }
    EXPECT_EQ(cutObjects(*ds, items), QStringList{QStringLiteral("unit")});
}

TEST(CutTexts, AFigureNumberOrDateShownShorterOrWiderThanItsLineIsFound)
{
    auto ds = narrowGrid();
    Renderer r(*ds);
    const std::vector<DrawnItem> drawn = r.pageItems(1);
    const struct {
        const char* object;
        const char* shown;   // what a faulty page would show (empty: the same)
        bool unnarrowed;     // drawn at its font's width on its line
    } cases[] = {
        {"je", "99,999,9", false},
        {"je", "99999999.9", false},
        {"je", "99,999,999.", false},
        {"je", "", true},
        {"yw_code", "WX27010118243271", false},
        {"yw_code", "", true},
        {"rq", "2027-01-01 00:00:0", false},
        {"rq", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.object << " " << c.shown << (c.unnarrowed ? " unnarrowed" : ""));
        std::vector<DrawnItem> items = drawn;
        for (DrawnItem& i : items)
            if (i.object == QLatin1String(c.object)) {
                if (*c.shown)
                    i.text = QString::fromUtf8(c.shown);
                if (c.unnarrowed)
                    i.narrowed = 1.0;
            }
        const QStringList cut = cutObjects(*ds, items);
        EXPECT_TRUE(cut.contains(QString::fromLatin1(c.object))) << cut.join(QLatin1Char(' ')).toStdString();
    }
}
