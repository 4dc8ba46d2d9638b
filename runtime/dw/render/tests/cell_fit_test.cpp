// What a cell shows is what it holds, on the screen and on paper: a figure
// is never shown shorter than it is (it stands whole, narrowed, or marked
// as not fitting with "#"), a text with line breaks shows every line, a
// file's text holds what its page shows and no more, and a grid's column
// lines stay out of the title above its headings. PDF files are read back
// with poppler's pdftotext (its -bbox gives where each word stands).
#include "render_fixture.h"

#include "runtime/dw/cellfit.h"
#include "runtime/dw/objectfont.h"
#include "../src/render_util.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

ViewState screen(int w, int h)
{
    ViewState v;
    v.viewport = QSize(w, h);
    return v;
}

bool havePdftotext()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString& pdf, bool bbox = false)
{
    QProcess p;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (bbox)
        args << QStringLiteral("-bbox");
    else
        args << QStringLiteral("-layout");
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of the file with where they stand, in layout pixels (96 per inch).
struct Word {
    QString text;
    QRectF box;
};
std::vector<Word> pdfWords(const QString& pdf)
{
    std::vector<Word> out;
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString html = pdfText(pdf, true);
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double k = 96.0 / 72.0;
        out.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                             QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return out;
}

QString gridSyntax(int alignment, int width, const QString& format, int memoHeight = 64)
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 grid.lines=0 print.margin.left=110 print.margin.top=96 )
header(height=180 )
summary(height=80 )
footer(height=0 )
detail(height=%4 )
table(column=(type=decimal(2) name=je dbname="t.je" )
 column=(type=char(200) name=memo dbname="t.memo" )
 retrieve="SELECT je, memo FROM t" )
text(band=header alignment="0" x="9" y="8" height="64" width="2400" text="车辆加油登记表 车辆加油登记表" name=t_title font.face="宋体" font.height="-9" )
text(band=header alignment="2" x="9" y="104" height="64" width="%2" text="金额" name=je_t font.face="宋体" font.height="-9" )
text(band=header alignment="2" x="%5" y="104" height="64" width="1200" text="备注" name=memo_t font.face="宋体" font.height="-9" )
column(band=detail id=1 alignment="%1" x="9" y="4" height="64" width="%2" format="%3" name=je font.face="宋体" font.height="-9" )
column(band=detail id=2 alignment="0" x="%5" y="4" height="%6" width="1200" format="[general]" name=memo font.face="宋体" font.height="-9" )
text(band=summary alignment="0" x="0" y="8" height="64" width="9" text="" name=t_edge )
compute(band=summary alignment="%1" expression="sum(je for all)" x="9" y="8" height="64" width="%2" format="%3" name=je_sum font.face="宋体" font.height="-9" )
compute(band=summary alignment="1" expression="'共'+count(je for all)+'行'" x="%7" y="8" height="64" width="300" format="[general]" name=je_count font.face="宋体" font.height="-9" )
)dw")
        .arg(alignment)
        .arg(width)
        .arg(format)
        .arg(std::max(72, memoHeight + 8))
        .arg(width + 18)
        .arg(memoHeight)
        .arg(width + 9);
}

// Layout units of a box `factor` times as wide as the figure in the cell's font.
int unitsFor(const QString& figure, double factor)
{
    auto probe = makeStore(gridSyntax(0, 400, QStringLiteral("[general]")));
    const double need = QFontMetricsF(render::paperFont(objectFont(*probe, QStringLiteral("je")))).horizontalAdvance(figure);
    return int(std::lround(need * factor / px(1000) * 1000));
}

// The runs of dark columns in a stretch of an image: one for each glyph
// that does not touch its neighbours.
int inkRuns(const QImage& img, const QRectF& within)
{
    int runs = 0;
    bool in = false;
    for (int x = int(std::floor(within.left())); x <= int(std::ceil(within.right())) && x < img.width(); ++x) {
        bool dark = false;
        for (int y = int(within.top()); y < int(within.bottom()) && y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 110) {
                dark = true;
                break;
            }
        if (dark && !in)
            ++runs;
        in = dark;
    }
    return runs;
}

} // namespace

// A figure wider than its cell stands whole, narrowed into the cell with the
// cell's alignment; one that would have to be narrowed too far shows "#"
// marks across the cell. The same in the grid on the screen, on the page and
// in the PDF's text: never a shorter number.
TEST(CellFit, AFigureIsNeverShownShorterThanItIs)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    enum class Shows { Whole, Narrowed, Marked };
    struct Case {
        const char* stored;
        const char* format;
        const char* shown;
        double factor;   // the cell's width over the figure's
        int alignment;
        Shows shows;
    };
    const Case cases[] = {
        {"1234567.89", "[general]", "1234567.89", 1.3, 0, Shows::Whole},
        {"1234567.89", "[general]", "1234567.89", 0.8, 0, Shows::Narrowed},
        {"1234567.89", "[general]", "1234567.89", 0.8, 1, Shows::Narrowed},
        {"99999999.99", "#,##0.00", "99,999,999.99", 0.75, 1, Shows::Narrowed},
        {"99999999.99", "#,##0.00", "99,999,999.99", 0.75, 2, Shows::Narrowed},
        {"100000000.04", "#,##0.00", "100,000,000.04", 0.3, 1, Shows::Marked},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString shown = QString::fromUtf8(c.shown);
        SCOPED_TRACE(::testing::Message() << c.shown << " at " << c.factor << ", alignment " << c.alignment);
        const int width = unitsFor(shown, c.factor);
        auto ds = makeStore(gridSyntax(c.alignment, width, QString::fromUtf8(c.format)),
                            QString::fromUtf8(c.stored) + QStringLiteral("\t\n"));
        Renderer r(*ds);
        const QString path = dir.filePath(QStringLiteral("figures.pdf"));
        QFile::remove(path);
        ASSERT_EQ(r.writePdf(path), 1);
        const auto items = r.pageItems(1);
        for (const QString& object : {QStringLiteral("je"), QStringLiteral("je_sum")}) {
            SCOPED_TRACE(object.toStdString());
            const DrawnItem* cell = findItem(items, object, object == QLatin1String("je") ? 1 : 0);
            ASSERT_NE(cell, nullptr);
            const QString marks = QString(cell->text.size(), QLatin1Char('#'));
            if (c.shows == Shows::Marked) {
                EXPECT_FALSE(cell->text.isEmpty());
                EXPECT_EQ(cell->text, marks);
            } else {
                EXPECT_EQ(cell->text, shown);
            }
            // The file's word stands within the cell, and where its
            // alignment puts it.
            const QString word = c.shows == Shows::Marked ? cell->text : shown;
            bool found = false;
            for (const Word& w : pdfWords(path)) {
                if (w.text != word || std::abs(w.box.center().y() - cell->rect.center().y()) > cell->rect.height())
                    continue;
                found = true;
                EXPECT_GE(w.box.left(), cell->rect.left() - 1) << w.box.left() << " " << cell->rect.left();
                EXPECT_LE(w.box.right(), cell->rect.right() + 1) << w.box.right() << " " << cell->rect.right();
                if (c.shows == Shows::Narrowed) {
                    EXPECT_GT(w.box.width(), cell->rect.width() * 0.9);
                }
                if (c.alignment == 1) {
                    EXPECT_GT(w.box.right(), cell->rect.right() - 3);
                }
            }
            EXPECT_TRUE(found) << word.toStdString() << " in " << pdfText(path).toStdString();
        }
        if (c.shows == Shows::Marked) {
            EXPECT_FALSE(pdfText(path).contains(QStringLiteral("100,0")));
        }

        // The grid on the screen: every character of the figure shows, in
        // the cell and nowhere beside it.
        ds->SetRow(0);
        const ViewState v = screen(1000, 200);
        const QImage img = r.renderView(v);
        const auto viewItems = r.viewItems(v);
        const DrawnItem* cell = findItem(viewItems, QStringLiteral("je"), 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.shows == Shows::Marked ? QString(cell->text.size(), QLatin1Char('#')) : shown);
        const QRectF band(0, cell->rect.top() + 1, cell->rect.left() + cell->rect.width() * 3, cell->rect.height() - 2);
        EXPECT_EQ(inkRuns(img, band.adjusted(cell->rect.right() + 2 - band.left(), 0, 0, 0)), 0);
        if (c.shows != Shows::Marked) {
            auto wide = makeStore(gridSyntax(c.alignment, unitsFor(shown, 1.5), QString::fromUtf8(c.format)),
                                  QString::fromUtf8(c.stored) + QStringLiteral("\t\n"));
            wide->SetRow(0);
            Renderer wr(*wide);
            const auto wideItems = wr.viewItems(v);
            const DrawnItem* wcell = findItem(wideItems, QStringLiteral("je"), 1);
            ASSERT_NE(wcell, nullptr);
            // Glyphs that antialiasing joins aside, as many characters show
            // as in a cell wide enough (a figure cut at the cell's edge loses
            // a fifth of them and more).
            const int wideRuns = inkRuns(wr.renderView(v), wcell->rect.adjusted(1, 1, 0, -1));
            EXPECT_GE(inkRuns(img, cell->rect.adjusted(1, 1, 0, -1)), std::ceil(wideRuns * 0.88)) << wideRuns;
        }
    }
}

// A total without a border takes the free room beside it before it is
// narrowed: the whole figure at its font, ending where the cell ends, clear
// of the label before it.
TEST(CellFit, AFigureTakesTheFreeRoomBesideItsCell)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=80 )
footer(height=0 )
detail(height=72 )
table(column=(type=decimal(2) name=je dbname="t.je" )
 retrieve="SELECT je FROM t" )
column(band=detail id=1 alignment="1" x="600" y="4" height="64" width="240" format="#,##0.00" name=je font.face="宋体" font.height="-9" )
text(band=summary alignment="0" x="9" y="8" height="64" width="160" text="合计：" name=t_sum font.face="宋体" font.height="-9" )
compute(band=summary alignment="1" expression="sum(je for all)" x="600" y="8" height="64" width="240" format="#,##0.00" name=je_sum font.face="宋体" font.height="-9" )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("100000000.04\n"));
    Renderer r(*ds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("room.pdf"));
    ASSERT_EQ(r.writePdf(path), 1);
    const auto items = r.pageItems(1);
    const DrawnItem* total = findItem(items, QStringLiteral("je_sum"), 0);
    const DrawnItem* label = findItem(items, QStringLiteral("t_sum"), 0);
    ASSERT_TRUE(total && label);
    const QFont f = render::paperFont(objectFont(*ds, QStringLiteral("je_sum")));
    const double need = QFontMetricsF(f).horizontalAdvance(QStringLiteral("100,000,000.04"));
    ASSERT_GT(need, total->rect.width() * 1.3);
    int found = 0;
    for (const Word& w : pdfWords(path)) {
        if (w.text != QLatin1String("100,000,000.04"))
            continue;
        ++found;
        EXPECT_NEAR(w.box.right(), total->rect.right(), 3);
        EXPECT_GT(w.box.width(), need * 0.95);
        EXPECT_GT(w.box.left(), label->rect.right());
    }
    // The row's figure in the same band as nothing else stands whole too.
    EXPECT_EQ(found, 2) << pdfText(path).toStdString();
}

// A text on one line wider than its cell: the page and the file's text hold
// the characters that fit, and only those.
TEST(CellFit, TheFileHoldsOnlyWhatThePageShows)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    const QString unit = QStringLiteral("武汉市汽车运输总公司第一车队第二分队第三小组第四班组");
    auto ds = makeStore(gridSyntax(1, 300, QStringLiteral("[general]")).replace(
                            QStringLiteral("width=\"1200\" format=\"[general]\" name=memo"),
                            QStringLiteral("width=\"400\" format=\"[general]\" name=memo")),
                        QStringLiteral("1\t%1\n").arg(unit));
    Renderer r(*ds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.pdf"));
    ASSERT_EQ(r.writePdf(path), 1);
    const auto items = r.pageItems(1);
    const DrawnItem* cell = findItem(items, QStringLiteral("memo"), 1);
    ASSERT_NE(cell, nullptr);
    // The start that fits, ending with the sign that it is cut.
    QString inFile;
    for (const Word& w : pdfWords(path))
        if (w.text.endsWith(kCutSign) && unit.startsWith(w.text.chopped(1)) && w.text.size() > 1) {
            inFile = w.text.chopped(1);
            EXPECT_LE(w.box.right(), cell->rect.right() + 1);
        }
    EXPECT_GT(inFile.size(), 3) << pdfText(path).toStdString();
    EXPECT_LT(inFile.size(), unit.size()) << pdfText(path).toStdString();
    EXPECT_EQ(cell->cut, inFile + kCutSign);
    EXPECT_FALSE(pdfText(path).contains(unit.right(4)));
}

// A remark with a line break: on a one-line cell its lines stand one after
// the other (in the grid, the preview and the file); a cell of several
// lines shows each on its own line, and the file holds no line the cell
// cannot show: the last line it shows ends with the sign that there is more.
TEST(CellFit, ATextWithLineBreaksShowsEveryLine)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    struct Case {
        int memoHeight;
        const char* stored;
        QStringList lines;        // the file's lines that hold the remark
        const char* absent;
    };
    const Case cases[] = {
        {64, "第一行备注\\n第二行备注", {QStringLiteral("第一行备注 第二行备注")}, nullptr},
        {140, "第一行备注\\n第二行备注", {QStringLiteral("第一行备注"), QStringLiteral("第二行备注")}, nullptr},
        {140, "第一行\\n第二行\\n第三行\\n第四行\\n第五行\\n第六行", {QStringLiteral("第一行"), QStringLiteral("第二行…")}, "第六行"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QString stored = QString::fromUtf8(c.stored);
        stored.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        auto ds = makeStore(gridSyntax(1, 400, QStringLiteral("[general]"), c.memoHeight));
        ASSERT_EQ(ds->InsertRow(0), 1);
        ASSERT_EQ(ds->SetItem(1, QStringLiteral("memo"), stored), 1);
        Renderer r(*ds);
        const QString path = dir.filePath(QStringLiteral("lines.pdf"));
        QFile::remove(path);
        ASSERT_EQ(r.writePdf(path), 1);
        const QStringList fileLines = pdfText(path).split(QLatin1Char('\n'));
        for (const QString& line : c.lines) {
            const bool found = std::any_of(fileLines.begin(), fileLines.end(), [&](const QString& l) {
                return l.simplified().endsWith(line) || l.simplified().contains(line + QLatin1Char(' '));
            });
            EXPECT_TRUE(found) << line.toStdString() << " in " << fileLines.join(QLatin1Char('|')).toStdString();
        }
        if (c.absent) {
            EXPECT_FALSE(fileLines.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.absent)));
        }
        // The grid on the screen shows the same lines.
        if (c.memoHeight == 64) {
            const ViewState v = screen(1000, 200);
            const auto items = r.viewItems(v);
            const DrawnItem* cell = findItem(items, QStringLiteral("memo"), 1);
            ASSERT_NE(cell, nullptr);
            const QImage one = r.renderView(v);
            ASSERT_EQ(ds->SetItem(1, QStringLiteral("memo"), c.lines.front()), 1);
            EXPECT_EQ(one, r.renderView(v));
        }
    }
}

// The column lines of a grid cross its headings and rows, not the title the
// header holds above the headings.
TEST(CellFit, GridLinesStopAtTheHeadings)
{
    auto ds = makeStore(gridSyntax(1, 400, QStringLiteral("[general]")), QStringLiteral("12.5\t备注\n"));
    ds->SetRow(0);
    Renderer r(*ds);
    const auto items = r.pageItems(1);
    const DrawnItem* heading = findItem(items, QStringLiteral("je_t"), 0);
    const DrawnItem* title = findItem(items, QStringLiteral("t_title"), 0);
    const DrawnItem* cell = findItem(items, QStringLiteral("je"), 1);
    ASSERT_TRUE(heading && title && cell);
    const QImage page = r.renderPage(1);
    const QRgb grid = rgb(192, 192, 192);
    // The line after the first column stands 2 pixels right of its cell.
    auto lineAt = [&](double y) {
        for (int dx = 0; dx <= 4; ++dx)
            if (rgbAt(page, cell->rect.right() + dx, y) == grid)
                return true;
        return false;
    };
    EXPECT_TRUE(lineAt(cell->rect.center().y()));
    EXPECT_TRUE(lineAt(heading->rect.center().y()));
    for (double y = title->rect.top(); y < title->rect.bottom(); y += 1)
        EXPECT_FALSE(lineAt(y)) << "at " << y;
    const ViewState v = screen(1000, 300);
    const QImage view = r.renderView(v);
    const auto viewItems = r.viewItems(v);
    const DrawnItem* vt = findItem(viewItems, QStringLiteral("t_title"), 0);
    ASSERT_NE(vt, nullptr);
    const DrawnItem* vc = findItem(viewItems, QStringLiteral("je"), 1);
    ASSERT_NE(vc, nullptr);
    bool crosses = false;
    for (int dx = 0; dx <= 4; ++dx)
        crosses = crosses || rgbAt(view, vc->rect.right() + dx, vt->rect.center().y()) == grid;
    EXPECT_FALSE(crosses);
}

// The rule itself, as the exports use it.
TEST(CellFit, FitFigureNarrowsThenMarks)
{
    const QFont f = render::makeFont(QStringLiteral("宋体"), -9, 0, 400, false, false, false);
    const QString figure = QStringLiteral("99,999,999.99");
    const double need = QFontMetricsF(f).horizontalAdvance(figure);
    struct Case {
        double factor;
        bool marked;
        double scale;
    };
    for (const Case c : {Case{1.2, false, 1.0}, Case{0.8, false, 0.8}, Case{0.55, false, 0.55}, Case{0.4, true, 1.0}}) {
        SCOPED_TRACE(c.factor);
        const FigureFit fit = fitFigure(f, figure, need * c.factor);
        EXPECT_EQ(fit.marked, c.marked);
        EXPECT_NEAR(fit.scale, c.scale, 0.01);
        if (c.marked) {
            EXPECT_EQ(fit.text, QString(fit.text.size(), QLatin1Char('#')));
            EXPECT_LE(QFontMetricsF(f).horizontalAdvance(fit.text), need * c.factor + 0.5);
        } else {
            EXPECT_EQ(fit.text, figure);
        }
    }
}

// Where the columns of a grid abut, the line of the column before stands
// inside the next cell: a left-aligned figure starts clear of it, so its
// first digit is not crossed out.
TEST(CellFit, ACellTextStartsClearOfTheLineBeforeIt)
{
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 grid.lines=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=char(20) name=what dbname="t.what" )
 column=(type=decimal(2) name=ton dbname="t.ton" )
 retrieve="SELECT what, ton FROM t" )
column(band=detail id=1 x="40" y="4" height="64" width="640" name=what font.face="宋体" font.height="-9" )
column(band=detail id=2 alignment="0" x="680" y="4" height="64" width="640" format="#,##0.00" name=ton font.face="宋体" font.height="-9" )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("钢材\t1234567.89\n"));
    Renderer r(*ds);
    const double scale = 4;
    const QImage page = r.renderPage(1, scale);
    const auto items = r.pageItems(1);
    const DrawnItem* what = findItem(items, QStringLiteral("what"), 1);
    const DrawnItem* ton = findItem(items, QStringLiteral("ton"), 1);
    ASSERT_TRUE(what && ton);
    ASSERT_NEAR(what->rect.right(), ton->rect.left(), 0.5);
    // The line, one pixel wide at 2 pixels right of the column before: its
    // own grey only, no ink of the figure on it or just left of the ink.
    const double line = what->rect.right() + 2;
    int firstInk = -1;
    for (int x = int(ton->rect.left() * scale); x < int((ton->rect.left() + 12) * scale) && firstInk < 0; ++x)
        for (int y = int((ton->rect.top() + 2) * scale); y < int((ton->rect.bottom() - 2) * scale); ++y)
            if (qGray(page.pixel(x, y)) < 100) {
                firstInk = x;
                break;
            }
    ASSERT_GE(firstInk, 0);
    EXPECT_GT(firstInk, (line + 0.5) * scale) << "the figure's first ink at " << firstInk / scale << ", the line at "
                                               << line;
}

// A document number, a date and a plate (whatever it ends with) on paper
// are read whole: in a cell too narrow for them they stand whole, narrowed
// as far as need be, never marked, on the page and in the file's text,
// while a name in the same row shows the characters that fit and the sign
// that it is cut.
TEST(CellFit, ADocumentNumberOrADateStandsWholeAsAFigureDoes)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    const QString number = QStringLiteral("ZB-2027-000000000001");
    const QString date = QStringLiteral("2027-01-01 00:00:00");
    const QString plate = QStringLiteral("鄂A12345挂");
    const QString unit = QStringLiteral("武汉市汽车运输总公司第一车队");
    auto probe = makeStore(gridSyntax(0, 400, QStringLiteral("[general]")));
    const QFont font = render::paperFont(objectFont(*probe, QStringLiteral("memo")));
    auto units = [&](const QString& text, double factor) {
        return int(std::lround(QFontMetricsF(font).horizontalAdvance(text) * factor / px(1000) * 1000));
    };
    // The number's box needs it narrower than a figure may be.
    const int wNumber = units(number, 0.4), wDate = units(date, 0.85), wPlate = units(plate, 0.6),
              wUnit = units(unit, 0.6);
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 grid.lines=0 print.margin.left=110 print.margin.top=96 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=char(20) name=yw_code dbname="t.yw_code" )
 column=(type=datetime name=rq dbname="t.rq" )
 column=(type=char(20) name=cp dbname="t.cp" )
 column=(type=char(50) name=unit dbname="t.unit" )
 retrieve="SELECT yw_code, rq, cp, unit FROM t" )
text(band=header x="9" y="8" height="64" width="%1" text="单号" name=yw_code_t font.face="宋体" font.height="-9" )
column(band=detail id=1 alignment="0" x="9" y="4" height="64" width="%1" format="[general]" name=yw_code font.face="宋体" font.height="-9" )
column(band=detail id=2 alignment="0" x="%2" y="4" height="64" width="%3" format="yyyy-mm-dd hh:mm:ss" name=rq font.face="宋体" font.height="-9" )
column(band=detail id=3 alignment="0" x="%4" y="4" height="64" width="%5" format="[general]" name=cp font.face="宋体" font.height="-9" )
column(band=detail id=4 alignment="0" x="%6" y="4" height="64" width="%7" format="[general]" name=unit font.face="宋体" font.height="-9" )
)dw")
                               .arg(wNumber)
                               .arg(18 + wNumber)
                               .arg(wDate)
                               .arg(27 + wNumber + wDate)
                               .arg(wPlate)
                               .arg(36 + wNumber + wDate + wPlate)
                               .arg(wUnit);
    auto ds = makeStore(syntax, QStringLiteral("%1\t%2\t%3\t%4\n").arg(number, date, plate, unit));
    Renderer r(*ds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_EQ(r.writePdf(path), 1);
    const auto items = r.pageItems(1);
    const auto words = pdfWords(path);
    for (const auto& [object, whole] : {std::pair{QStringLiteral("yw_code"), number}, std::pair{QStringLiteral("cp"), plate}}) {
        SCOPED_TRACE(object.toStdString());
        const DrawnItem* cell = findItem(items, object, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, whole);
        const QString wanted = whole;
        const auto w = std::find_if(words.begin(), words.end(), [&](const Word& x) { return x.text == wanted; });
        ASSERT_NE(w, words.end()) << pdfText(path).toStdString();
        EXPECT_GE(w->box.left(), cell->rect.left() - 1);
        EXPECT_LE(w->box.right(), cell->rect.right() + 1);
    }
    // The date is two words in the file's text, both whole, in its cell.
    const DrawnItem* rq = findItem(items, QStringLiteral("rq"), 1);
    ASSERT_NE(rq, nullptr);
    EXPECT_EQ(rq->text, date);
    const auto day = std::find_if(words.begin(), words.end(), [](const Word& x) { return x.text == QLatin1String("2027-01-01"); });
    const auto time = std::find_if(words.begin(), words.end(), [](const Word& x) { return x.text == QLatin1String("00:00:00"); });
    ASSERT_TRUE(day != words.end() && time != words.end()) << pdfText(path).toStdString();
    EXPECT_GE(day->box.left(), rq->rect.left() - 1);
    EXPECT_LE(time->box.right(), rq->rect.right() + 1);
    // A name is no code: narrowed a little, then cut, ending with the sign.
    const DrawnItem* name = findItem(items, QStringLiteral("unit"), 1);
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->narrowed, kNarrowestText, 0.001);
    ASSERT_TRUE(name->cut.endsWith(kCutSign)) << name->cut.toStdString();
    EXPECT_TRUE(unit.startsWith(name->cut.chopped(1)));
    EXPECT_TRUE(pdfText(path).contains(name->cut)) << pdfText(path).toStdString();
    EXPECT_FALSE(pdfText(path).contains(unit));
}

TEST(CellFit, ACodeIsOneWordOfLettersAndDigits)
{
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        {"WX2701011824327143", true}, {"鄂A10001", true},        {"鄂A10001/1", true},  {"10001132000012345678", true},
        {"027-88886666", true},       {"2027-01-01", true},      {"0123", true},        {"CL260101", true},
        {"鄂A12345挂", true},         {"京A1234学", true},       {"鄂A1234警", true},   {"ZB-2027-000000000001", true},
        {"PDAA202742010000001234", true},
        {"ABC", false},               {"WXAB", false},           {"12", false},         {"武汉市123号", false},
        {"第1车队", false},           {"WX 2701", false},        {"A1-", false},        {"", false},
        {"AB12-", false},             {"-AB12", false},          {"鄂A10001/", false},
        {"3号库A区", false},          {"光谷大道77号", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCode(QString::fromUtf8(c.text)), c.code) << c.text;
}

// The rule for each kind of text, as every drawing and export uses it: a
// figure narrowed down to half its width and then marked, a date or code
// narrowed as far as need be, a name narrowed a little and then cut with
// the sign; a box of several lines the same, in whole lines.
TEST(CellFit, EachKindOfTextFitsItsBoxByItsRule)
{
    const QFont f = render::makeFont(QStringLiteral("宋体"), -9, 0, 400, false, false, false);
    const QFontMetricsF fm(f);
    const QString code = QStringLiteral("ZB-2027-000000000001");
    const QString name = QStringLiteral("武汉市汽车运输总公司第一车队");
    struct Case {
        CellKind kind;
        QString text;
        double factor;   // the box's width against the text's
        double scale;    // 0: the narrowest for texts
        bool cut;
    };
    const Case cases[] = {
        {CellKind::Whole, code, 1.1, 1.0, false},  {CellKind::Whole, code, 0.6, 0.6, false},
        {CellKind::Whole, code, 0.3, 0.3, false},  {CellKind::Text, name, 1.0, 1.0, false},
        {CellKind::Text, name, 0.8, 0.8, false},   {CellKind::Text, name, 0.5, 0, true},
        {CellKind::Text, name, 0.1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text.toStdString() << " at " << c.factor);
        const double width = fm.horizontalAdvance(c.text) * c.factor;
        const FigureFit fit = fitCell(f, c.text, c.kind, width);
        EXPECT_FALSE(fit.marked);
        EXPECT_EQ(fit.cut, c.cut);
        EXPECT_NEAR(fit.scale, c.scale > 0 ? c.scale : kNarrowestText, 0.01);
        if (!c.cut) {
            EXPECT_EQ(fit.text, c.text);
            continue;
        }
        ASSERT_TRUE(fit.text.endsWith(kCutSign)) << fit.text.toStdString();
        EXPECT_TRUE(c.text.startsWith(fit.text.chopped(1)));
        EXPECT_GE(fit.text.size(), 2);
        if (fit.text.size() > 2)
            EXPECT_LE(fm.horizontalAdvance(fit.text) * fit.scale, width + 0.5);
    }
    // Several lines: whole at a narrowing, or whole lines and the sign.
    const QString memo = QStringLiteral("第一行货物备注第一行货物备注第一行货物备注第一行货物备注");
    const double lineH = fm.lineSpacing();
    const double one = fm.horizontalAdvance(memo);
    const FigureFit narrowed = fitLines(f, memo, QSizeF(one * 0.45, 2 * lineH + 1));
    EXPECT_EQ(narrowed.text, memo);
    EXPECT_LT(narrowed.scale, 1.0);
    EXPECT_GE(narrowed.scale, kNarrowestText);
    const FigureFit cut = fitLines(f, memo, QSizeF(one * 0.3, 2 * lineH + 1));
    ASSERT_TRUE(cut.cut);
    ASSERT_TRUE(cut.text.endsWith(kCutSign));
    EXPECT_TRUE(memo.startsWith(cut.text.chopped(1)));
    EXPECT_EQ(fittingLines(f, cut.text, QSizeF(one * 0.3 / kNarrowestText, 2 * lineH + 1)), cut.text);
}

// A right-aligned figure stands inside its cell, off the rule at its side
// and off the next cell's text: the file's text keeps them two words, and
// the page shows paper between the figure's ink and the rule.
TEST(CellFit, AFigureStandsOffTheRuleAndTheCellBesideIt)
{
    if (!havePdftotext())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.margin.left=110 print.margin.top=96 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=decimal(2) name=ton dbname="t.ton" )
 column=(type=char(60) name=memo dbname="t.memo" )
 column=(type=decimal(2) name=num dbname="t.num" )
 column=(type=char(20) name=stock dbname="t.stock" )
 retrieve="SELECT ton, memo, num, stock FROM t" )
column(band=detail id=1 alignment="1" x="40" y="4" height="64" width="640" format="#,##0.00" name=ton font.face="宋体" font.height="-9" )
column(band=detail id=2 alignment="0" x="680" y="4" height="64" width="640" format="[general]" name=memo font.face="宋体" font.height="-9" )
column(band=detail id=3 alignment="1" x="1320" y="4" height="64" width="350" format="0.00" name=num font.face="宋体" font.height="-9" )
line(band=detail x1="1670" y1="0" x2="1670" y2="72" name=v_rule pen.style="0" pen.width="5" pen.color="0" )
column(band=detail id=4 alignment="0" x="1670" y="4" height="64" width="450" format="[general]" name=stock font.face="宋体" font.height="-9" )
)dw");
    auto ds = makeStore(syntax, QStringLiteral("999999.99\t第一行货物备注\t9999.99\t一号仓库\n"));
    Renderer r(*ds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("off.pdf"));
    ASSERT_EQ(r.writePdf(path), 1);
    const auto items = r.pageItems(1);
    const auto words = pdfWords(path);
    const double scale = 4;
    const QImage page = r.renderPage(1, scale);
    for (const auto& [object, figure] : {std::pair{QStringLiteral("ton"), QStringLiteral("999,999.99")},
                                         std::pair{QStringLiteral("num"), QStringLiteral("9999.99")}}) {
        SCOPED_TRACE(object.toStdString());
        const DrawnItem* cell = findItem(items, object, 1);
        ASSERT_NE(cell, nullptr);
        const QString shown = figure;
        const auto w = std::find_if(words.begin(), words.end(), [&](const Word& x) { return x.text == shown; });
        ASSERT_NE(w, words.end()) << pdfText(path).toStdString();
        EXPECT_LE(w->box.right(), cell->rect.right() - 1.5);
        EXPECT_GE(w->box.right(), cell->rect.right() - 4);
        // Paper between the figure's last ink and the cell's side.
        int lastInk = -1;
        for (int x = int(cell->rect.right() * scale); x > int((cell->rect.right() - 12) * scale) && lastInk < 0; --x)
            for (int y = int((cell->rect.top() + 2) * scale); y < int((cell->rect.bottom() - 2) * scale); ++y)
                if (qGray(page.pixel(x, y)) < 100 && x < int((cell->rect.right() - 1) * scale)) {
                    lastInk = x;
                    break;
                }
        ASSERT_GE(lastInk, 0);
        EXPECT_LT(lastInk / scale, cell->rect.right() - 1.5);
    }
}

// A list on the screen shows a remark too long for its cell narrowed a
// little and cut, ending with the sign that there is more.
TEST(CellFit, AListCellEndsACutTextWithTheSign)
{
    const QString memo = QStringLiteral("第一行货物备注第一行货物备注第一行货物备注第一行货物备注第一行货物备注第一行货物备注");
    auto ds = makeStore(gridSyntax(1, 300, QStringLiteral("[general]")), QStringLiteral("1\t%1\n").arg(memo));
    Renderer r(*ds);
    const ViewState v = screen(1000, 300);
    const QImage view = r.renderView(v);
    const auto items = r.viewItems(v);
    const DrawnItem* cell = findItem(items, QStringLiteral("memo"), 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, memo);
    ASSERT_TRUE(cell->cut.endsWith(kCutSign)) << cell->cut.toStdString();
    EXPECT_TRUE(memo.startsWith(cell->cut.chopped(1)));
    EXPECT_NEAR(cell->narrowed, kNarrowestText, 0.001);
    // The sign's three dots stand at the cell's end, inside it.
    const QFont f = objectFont(*ds, QStringLiteral("memo"));
    const double end = cell->line.left() + QFontMetricsF(f).horizontalAdvance(cell->cut) * cell->narrowed;
    EXPECT_LE(end, cell->rect.right() + 0.5);
    EXPECT_GE(end, cell->rect.right() - QFontMetricsF(f).horizontalAdvance(QStringLiteral("长")));
    EXPECT_EQ(inkRuns(view, QRectF(end - QFontMetricsF(f).horizontalAdvance(kCutSign) * cell->narrowed + 0.5,
                                   cell->rect.center().y() - 1, QFontMetricsF(f).horizontalAdvance(kCutSign) * 0.7, 3)),
              3);
}
