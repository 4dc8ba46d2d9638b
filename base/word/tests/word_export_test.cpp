// A clerk exports a grid and a free-form layout to Word and opens the file.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include "base/export/w_dw_export.h"
#include "base/uo_hprogressbar.h"
#include "base/word/nvo_dwtoword.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/window.h"

#include <QFileInfo>
#include <QTimer>
#include <QStandardPaths>

using namespace exporttest;
using namespace wordtest;

namespace {

// Pixels, margins of 20 (top) and 30 (left), a header with a static text
// full of markup characters, a detail band with a column, a computed field
// and a rectangle, a header line.
const char* kFreeSyntax =
    "release 9;\n"
    "datawindow(units=1 processing=0 color=16777215 print.margin.top=20 print.margin.left=30 "
    "print.margin.bottom=20 print.margin.right=30 )\n"
    "header(height=40 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=30 )\n"
    "table(column=(type=char(40) name=cp dbname=\"cp\" ) column=(type=long name=n dbname=\"n\" ) )\n"
    "text(band=header text=\"车辆清单 <A&B> ~\"引号~\" 'x'\" x=\"10\" y=\"5\" height=\"20\" width=\"300\" "
    "font.face=\"宋体\" font.height=\"-12\" font.weight=\"700\" alignment=\"0\" border=\"0\" "
    "background.color=\"536870912\" color=\"255\" name=t_title )\n"
    "line(band=header x1=\"0\" y1=\"38\" x2=\"400\" y2=\"38\" pen.style=\"2\" pen.color=\"0\" name=l_1 )\n"
    "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"200\" font.face=\"宋体\" font.height=\"-9\" "
    "border=\"4\" alignment=\"1\" name=cp )\n"
    "compute(band=detail expression=\"n * 2\" x=\"240\" y=\"4\" height=\"22\" width=\"60\" name=c_double )\n"
    "rectangle(band=detail x=\"320\" y=\"2\" height=\"26\" width=\"40\" brush.color=\"65280\" pen.color=\"255\" "
    "pen.style=\"5\" name=r_1 )\n"
    "column(band=detail id=2 x=\"380\" y=\"4\" height=\"22\" width=\"40\" visible=\"0\" name=n )\n";

std::unique_ptr<rt::dw::DataStore> makeFree()
{
    auto ds = std::make_unique<rt::dw::DataStore>();
    const QString err = ds->Create(QString::fromUtf8(kFreeSyntax));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    const char* cps[] = {"鄂A10001", "R&D <测试> \"甲\" '乙'", "鄂C30003"};
    for (int i = 0; i < 3; ++i) {
        const long r = ds->InsertRow(0);
        ds->SetItem(r, "cp", rt::Value(QString::fromUtf8(cps[i])));
        ds->SetItem(r, "n", rt::Value(static_cast<long long>(i + 1)));
    }
    return ds;
}

const Box* boxWithText(const Content& c, const QString& text)
{
    for (const Box& b : c.boxes)
        if (b.text == text)
            return &b;
    return nullptr;
}

class WordExport : public ExportTest {};

TEST_F(WordExport, AGridIsDrawnAsPositionedBoxesEachCellUnderItsHeading)
{
    auto grid = makeGrid();
    const QString file = path(QStringLiteral("cars.docx"));
    answerFileDialog(file);
    ASSERT_EQ(base::f_export_word(*grid), 1) << messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(asked.size(), 1u);
    const Content c = readDocx(file);
    EXPECT_TRUE(c.tables.empty()) << "a grid is drawn as it prints, not as a table";
    // Each header text stands over its column, in screen order, each cell
    // of a row below it, as the grid shows it (money with its two places,
    // the date in the grid's format); the rows go down the page.
    const QStringList header = expectedHeader();
    const QStringList first = {"1", "鄂A10001", "007", "可用", "第一车队", "1,234.50", "鄂A10001/1", "2024-03-01"};
    const QStringList second = {"3", "鄂B20003", "0123", "停运", "第二车队", "", "鄂B20003/2", ""};
    const Box* before = nullptr;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const Box* h = boxWithText(c, header[i]);
        const Box* a = boxWithText(c, first[i]);
        ASSERT_TRUE(h && a) << header[i].toStdString() << " / " << first[i].toStdString();
        EXPECT_NEAR(a->left, h->left, 0.5) << first[i].toStdString();
        EXPECT_GT(a->top, h->top) << first[i].toStdString();
        if (before) {
            EXPECT_GT(h->left, before->left) << header[i].toStdString();
        }
        before = h;
        if (second[i].isEmpty())
            continue;
        const Box* b = boxWithText(c, second[i]);
        ASSERT_TRUE(b) << second[i].toStdString();
        EXPECT_NEAR(b->left, h->left, 0.5) << second[i].toStdString();
        EXPECT_GT(b->top, a->top + 10) << second[i].toStdString();
    }
    // Neither the row the filter hides nor the hidden column.
    EXPECT_EQ(boxWithText(c, QStringLiteral("鄂A10002")), nullptr);
    EXPECT_EQ(boxWithText(c, QStringLiteral("内部备注")), nullptr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(files().filter(QStringLiteral(".part")), QStringList());
}

// A grid as one Word table: a header row of the objects' tags, a row per
// row; every column and computed field of the detail band but "asd", the
// hidden one too, in the order the layout lists them; code tables and
// drop-downs give their shown texts. Saved, Word reads the same table.
// The export shows its own progress bar over the grid while it builds the
// table and takes it away at the end.
TEST_F(WordExport, AGridAsOneTableIsHeadedByTheTagsInTheLayoutsOrder)
{
    rt::Window host;
    host.Resize(3000, 2000);
    auto* control = new rt::dw::DataWindow(&host, QStringLiteral("dw_report"));
    ASSERT_TRUE(control->Create(gridSyntax()).isEmpty());
    control->Move(20, 200);
    control->Resize(2800, 1600);
    auto rows = makeGrid();
    ASSERT_EQ(rows->ShareData(control->store()), 1);
    rt::dw::DataStore* grid = &control->store();
    // The units' drop-down shows the same names.
    ASSERT_TRUE(rows->GetChild(QStringLiteral("unit")) && grid->GetChild(QStringLiteral("unit")));
    ASSERT_EQ(rows->GetChild(QStringLiteral("unit"))->ShareData(*grid->GetChild(QStringLiteral("unit"))), 1);
    struct Tagged {
        const char* object;
        const char* tag;
    };
    const Tagged tags[] = {{"c_label", "标签"}, {"id", "序号"},  {"selfno", "自编"}, {"cp", "车牌"}, {"zt", "状态"},
                           {"unit", "单位"},    {"je", "金额"},  {"memo", "备注"},   {"rq", ""}};
    QStringList header;
    for (const Tagged& t : tags) {
        if (*t.tag) {
            ASSERT_EQ(grid->Modify(QStringLiteral("%1.tag='%2'").arg(QLatin1String(t.object), QString::fromUtf8(t.tag))),
                      QString());
        }
        header << QString::fromUtf8(t.tag);
    }
    ASSERT_EQ(grid->RowCount(), 2);
    BarWatch watch(host);
    base::nvo_dwtoword exporter;
    ASSERT_EQ(exporter.uf_grid_to_word(*control), 1) << messages().join(QLatin1Char('\n')).toStdString();
    watch.stop();
    const std::vector<BarSeen>& seen = watch.seen;
    ASSERT_FALSE(seen.empty()) << "no progress bar over the grid";
    EXPECT_TRUE(seen.front().visible);
    // Centred over the grid: 20 + 2800 / 2 - 727, 200 + 1600 / 2 - 86.
    EXPECT_EQ(seen.front().x, 693);
    EXPECT_EQ(seen.front().y, 914);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const BarSeen& v) { return v.info == QStringLiteral("正在生成WORD文档...."); }));
    EXPECT_EQ(exporter.progressBar(), nullptr);
    for (auto* bar : host.findChildren<base::uo_hprogressbar*>())
        EXPECT_TRUE(bar->isDestroyed() || !bar->visible());
    ASSERT_NE(exporter.document(), nullptr);
    EXPECT_TRUE(exporter.application()->visible);
    const QString file = path(QStringLiteral("grid.docx"));
    QString why;
    ASSERT_TRUE(exporter.document()->saveAs(file, &why)) << why.toStdString();
    const Content c = readDocx(file);
    ASSERT_EQ(c.tables.size(), 1u);
    const auto& table = c.tables[0];
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], header);
    const QStringList first = table[1];
    ASSERT_EQ(first.size(), header.size());
    EXPECT_EQ(first.mid(0, 6), (QStringList{"鄂A10001/1", "1", "007", "鄂A10001", "可用", "第一车队"}));
    EXPECT_EQ(first[7], QStringLiteral("内部备注"));   // hidden, and there
    EXPECT_EQ(table[2].mid(0, 6), (QStringList{"鄂B20003/2", "3", "0123", "鄂B20003", "停运", "第二车队"}));
    for (const QStringList& row : table)
        for (const QString& cell : row)
            EXPECT_NE(cell, QStringLiteral("x")) << "asd was exported";
    EXPECT_TRUE(messages().isEmpty());
    // The bar's last figure leaves the header row out of the cells filled.
    EXPECT_EQ(exporter.progressText(), QStringLiteral("67%"));
}

// A grid without rows gives no table, shows no bar and starts no Word.
TEST_F(WordExport, AGridWithoutRowsIsNoTableAndShowsNoBar)
{
    rt::Window host;
    host.Resize(3000, 2000);
    auto* control = new rt::dw::DataWindow(&host, QStringLiteral("dw_report"));
    ASSERT_TRUE(control->Create(gridSyntax()).isEmpty());
    base::nvo_dwtoword exporter;
    EXPECT_EQ(exporter.uf_grid_to_word(*control), 0);
    EXPECT_EQ(exporter.application(), nullptr);
    EXPECT_TRUE(host.findChildren<base::uo_hprogressbar*>().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WordExport, AGridWithoutRowsOrACancelledDialogWritesNothing)
{
    auto grid = makeGrid();
    EXPECT_EQ(base::f_export_word(*grid), 0); // dialog cancelled
    grid->SetFilter(QStringLiteral("id = 99"));
    grid->Filter();
    answerFileDialog(path(QStringLiteral("none.docx")));
    EXPECT_EQ(base::f_export_word(*grid), 0);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WordExport, ADocumentThatCannotBeWrittenSaysWhyInTheClerksWords)
{
    auto grid = makeGrid();
    writeAll(path(QStringLiteral("a-file")), "x");
    const QString noFolder = QStringLiteral("保存的文件夹不存在，请选择其他文件夹");
    struct Case {
        QString file;
        QString why;
    } cases[] = {
        {path(QStringLiteral("没有这个文件夹/车辆.docx")), noFolder},
        {path(QStringLiteral("a-file/车辆.docx")), noFolder},
        {QStringLiteral("/sys/车辆.docx"), QStringLiteral("没有在这个位置写文件的权限，请选择其他文件夹")},
    };
    for (const Case& c : cases) {
        rt::testing::reset();
        answerFileDialog(c.file);
        EXPECT_EQ(base::f_export_word(*grid), -1) << c.file.toStdString();
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1);
        if (c.file.startsWith(QLatin1String("/sys")) && shown[0].endsWith(QStringLiteral("只读的，不能写入文件")))
            continue; // a read-only mount of /sys says so
        EXPECT_EQ(shown[0], QStringLiteral("保存错误|文件没保存!\r\n") + c.why);
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("a-file")});
}

TEST_F(WordExport, AFreeFormLayoutBecomesPositionedTextBoxesPerRow)
{
    auto ds = makeFree();
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(*ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(w.application()->visible);
    EXPECT_EQ(w.progressText(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(doc->pageSetup.topMargin, 20 * 0.748);
    EXPECT_DOUBLE_EQ(doc->pageSetup.leftMargin, 30 * 0.748);

    const QString file = path(QStringLiteral("free.docx"));
    QString why;
    ASSERT_TRUE(doc->saveAs(file, &why)) << why.toStdString();
    const Content c = readDocx(file);
    // The title with its markup characters, once (one page), at its place.
    const Box* title = boxWithText(c, QStringLiteral("车辆清单 <A&B> \"引号\" 'x'"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->left, (10 + 30) * 0.748, 0.01);
    EXPECT_NEAR(title->top, (5 + 20) * 0.748, 0.01);
    EXPECT_NEAR(title->width, 300 * 0.748, 0.01);
    // Each row's column below the header, one detail height further down.
    const QString cps[] = {"鄂A10001", "R&D <测试> \"甲\" '乙'", "鄂C30003"};
    for (int r = 0; r < 3; ++r) {
        const Box* b = boxWithText(c, cps[r]);
        ASSERT_NE(b, nullptr) << r;
        EXPECT_NEAR(b->left, (20 + 30) * 0.748, 0.01);
        EXPECT_NEAR(b->top, (20 + 40 + 30 * r + 4) * 0.748, 0.01) << r;
        EXPECT_NEAR(b->height, 22 * 0.748, 0.01);
        const Box* twice = boxWithText(c, QString::number(2 * (r + 1)));
        ASSERT_NE(twice, nullptr) << r;
        EXPECT_NEAR(twice->top, b->top, 0.01);
    }
    // The hidden column is not drawn; the rectangle once per row; the
    // underlined column gets a line under each box; the header line once.
    EXPECT_EQ(boxWithText(c, QStringLiteral("1")), nullptr);
    int rects = 0, lines = 0;
    for (const Box& b : c.boxes) {
        if (b.kind == QLatin1String("rect") && b.text.isEmpty())
            ++rects;
        if (b.kind == QLatin1String("line"))
            ++lines;
    }
    EXPECT_EQ(rects, 3);
    EXPECT_EQ(lines, 1 + 3);
    EXPECT_EQ(c.pageBreaks, 0);
    // Formatting of the title: bold 宋体 in red, left-aligned; the column's
    // "-9" height gives 9 pt and an exact 10 pt line.
    const auto& shapes = doc->shapes();
    const auto it = std::find_if(shapes.begin(), shapes.end(), [](const base::word::Shape& s) {
        return s.text.startsWith(QStringLiteral("车辆清单"));
    });
    ASSERT_NE(it, shapes.end());
    EXPECT_TRUE(it->font.bold);
    EXPECT_EQ(it->font.name, QStringLiteral("宋体"));
    EXPECT_EQ(it->font.color, 255);
    EXPECT_FALSE(it->fillVisible);
    EXPECT_FALSE(it->lineVisible);
    EXPECT_EQ(it->paragraph.alignment, base::word::wdAlignParagraphLeft);
    const auto col = std::find_if(shapes.begin(), shapes.end(),
                                  [](const base::word::Shape& s) { return s.text == QStringLiteral("鄂A10001"); });
    ASSERT_NE(col, shapes.end());
    EXPECT_EQ(col->font.size, 9);
    EXPECT_EQ(col->paragraph.lineSpacing, 10);
    EXPECT_EQ(col->paragraph.alignment, base::word::wdAlignParagraphRight);
}

TEST_F(WordExport, TheExportDialogSendsWordToTheDocxExport)
{
    base::registerWordExport();
    base::w_dw_export dlg;
    auto grid = makeGrid();
    dlg.idw_data = grid.get();
    dlg.is_type = QStringLiteral("word");
    const QString file = path(QStringLiteral("dialog.docx"));
    answerFileDialog(file);
    dlg.ue_export_word();
    const Content c = readDocx(file);
    for (const QString& h : expectedHeader())
        EXPECT_NE(boxWithText(c, h), nullptr) << h.toStdString();
    base::w_dw_export::setWordExporter({});
}

TEST_F(WordExport, LibreOfficeOpensBothDocuments)
{
    REQUIRE_READER(!officetest::officeProgram().isEmpty(), "LibreOffice");
    REQUIRE_READER(officetest::officeHasWriter(), "LibreOffice's word processor");
    auto grid = makeGrid();
    const QString table = path(QStringLiteral("grid.docx"));
    answerFileDialog(table);
    ASSERT_EQ(base::f_export_word(*grid), 1);
    auto ds = makeFree();
    const QString free = path(QStringLiteral("free.docx"));
    answerFileDialog(free);
    ASSERT_EQ(base::f_export_word(*ds), 1);
    const QString profile = path(QStringLiteral("profile"));
    auto convert = [&](const QString& file, const QString& to) {
        return !officetest::convert(file, to, dir.path(), profile).isEmpty();
    };
    // The grid's boxes, laid out by the reader, as pages of text.
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString gridPdf = officetest::convert(table, QStringLiteral("pdf"), dir.path(), profile);
    ASSERT_FALSE(gridPdf.isEmpty());
    const QString gridText = officetest::pdfPages(gridPdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(gridText.contains(QStringLiteral("自编号"))) << gridText.toStdString();
    EXPECT_TRUE(gridText.contains(QStringLiteral("0123")));
    EXPECT_FALSE(gridText.contains(QStringLiteral("008")));
    // The text boxes come back as frames holding their texts.
    ASSERT_TRUE(convert(free, QStringLiteral("odt")));
    QXmlStreamReader x(unzipPart(path(QStringLiteral("free.odt")), "content.xml"));
    QString text;
    int frames = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("frame"))
            ++frames;
        if (x.isCharacters())
            text += x.text().toString() + QLatin1Char('|');
    }
    EXPECT_GE(frames, 7); // the title, three columns, three computed fields
    EXPECT_TRUE(text.contains(QStringLiteral("|R&D <测试> \"甲\" '乙'|"))) << text.toStdString();
    EXPECT_TRUE(QString(text).remove(QLatin1Char('|')).contains(QStringLiteral("车辆清单 <A&B> \"引号\" 'x'")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("|鄂C30003|")));
}

} // namespace

namespace {

TEST_F(WordExport, ABoxTakesItsColoursOnItsRowAndNotTheScreensCurrentRowHighlight)
{
    rt::dw::DataStore ds;
    ASSERT_TRUE(ds.Create(QStringLiteral(
                              "release 9;\n"
                              "datawindow(units=1 processing=1 )\n"
                              "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=24 )\n"
                              "table(column=(type=char(10) name=cp dbname=\"cp\" ) column=(type=long name=n dbname=\"n\" ) )\n"
                              "column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"100\" name=cp "
                              "background.mode=\"0\" background.color=\"16777215~tif(getrow()=currentRow(),RGB(255,213,141),"
                              "rgb(255,255,255))\" )\n"
                              "column(band=detail id=2 x=\"110\" y=\"2\" height=\"20\" width=\"60\" name=n "
                              "background.mode=\"0\" background.color=\"16777215~tif(n > 1, 255, 65280)\" "
                              "color=\"0~tif(n > 1, 16711680, 0)\" )\n"))
                    .isEmpty());
    for (int i = 1; i <= 2; ++i) {
        const long r = ds.InsertRow(0);
        ds.SetItem(r, "cp", rt::Value(QStringLiteral("鄂A%1").arg(i)));
        ds.SetItem(r, "n", rt::Value(static_cast<long long>(i)));
    }
    ds.SetRow(1);
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    ASSERT_NE(w.document(), nullptr);
    struct Case {
        const char* text;
        long fill, font;
    } cases[] = {
        {"鄂A1", 0xFFFFFF, 0}, {"鄂A2", 0xFFFFFF, 0}, // white on every row, the current one too
        {"1", 65280, 0},       {"2", 255, 16711680},  // by the row's value
    };
    for (const Case& c : cases) {
        const base::word::Shape* s = nullptr;
        for (const base::word::Shape& shape : w.document()->shapes())
            if (shape.text == QString::fromUtf8(c.text))
                s = &shape;
        ASSERT_NE(s, nullptr) << c.text;
        EXPECT_EQ(s->fillColor, c.fill) << c.text;
        EXPECT_EQ(s->font.color, c.font) << c.text;
    }
}

} // namespace
