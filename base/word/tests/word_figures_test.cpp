// A figure exported to Word is never shown shorter than it is: in a box too
// narrow for it, it is narrowed into the box (its characters' width), or
// marked with "#" when it would have to be narrowed too far, as the pages
// show it.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include "base/word/nvo_dwtoword.h"
#include "runtime/dw/cellfit.h"
#include "runtime/dw/objectfont.h"

#include <QFontMetricsF>

using namespace exporttest;
using namespace wordtest;

namespace {

// Each run of the document: its text and its characters' width (percent).
struct TextRun {
    QString text;
    int widthPercent = 100;
};

std::vector<TextRun> runsOf(const QByteArray& xml)
{
    std::vector<TextRun> out;
    QXmlStreamReader x(xml);
    bool inRun = false;
    while (!x.atEnd()) {
        x.readNext();
        const QString n = x.name().toString();
        if (x.isStartElement() && n == QLatin1String("r")) {
            out.emplace_back();
            inRun = true;
        } else if (x.isEndElement() && n == QLatin1String("r")) {
            inRun = false;
        } else if (inRun && x.isStartElement() && n == QLatin1String("w")) {
            out.back().widthPercent = x.attributes().value(QLatin1String("w:val")).toInt();
            if (out.back().widthPercent == 0)
                out.back().widthPercent =
                    x.attributes()
                        .value(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
                               QLatin1String("val"))
                        .toInt();
        } else if (inRun && x.isStartElement() && n == QLatin1String("t")) {
            out.back().text += x.readElementText();
        }
    }
    return out;
}

class WordFigures : public ExportTest {};

TEST_F(WordFigures, AFigureTooWideForItsBoxIsNarrowedOrMarkedNeverCut)
{
    // Pixels; 金额 is typed at the width the case asks for.
    const QString syntax = QStringLiteral(
        "release 9;\n"
        "datawindow(units=1 processing=0 color=16777215 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=30 )\n"
        "table(column=(type=decimal(2) name=je dbname=\"je\" ) )\n"
        "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"%1\" font.face=\"宋体\" font.height=\"-9\" "
        "border=\"0\" alignment=\"1\" format=\"#,##0.00\" name=je )\n");
    const QString figure = QStringLiteral("100,000,000.04");
    struct Case {
        double factor; // the box's width over the figure's
        bool narrowed, marked;
    };
    const Case cases[] = {{1.4, false, false}, {0.8, true, false}, {0.3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        auto ds = std::make_unique<rt::dw::DataStore>();
        ASSERT_EQ(ds->Create(syntax.arg(200)), QString());
        // The figure's width about as Word gets it (the layout's 9 points are
        // typed as 9, 10 at 0.9); the boxes are cut to it.
        QFont f = rt::dw::objectFont(*ds, QStringLiteral("je"));
        f.setPixelSize(12);
        const double need = QFontMetricsF(f).horizontalAdvance(figure);
        ASSERT_EQ(ds->Create(syntax.arg(int(std::lround(need * c.factor / (0.748 * 96.0 / 72.0))))), QString());
        const long r = ds->InsertRow(0);
        ASSERT_EQ(ds->SetItem(r, "je", rt::Value(*rt::Decimal::parse(QStringLiteral("100000000.04")))), 1);
        const QString file = path(QStringLiteral("figures-%1.docx").arg(c.factor));
        answerFileDialog(file);
        ASSERT_EQ(base::f_export_word(*ds), 1) << messages().join(QLatin1Char('\n')).toStdString();
        const Content doc = readDocx(file);
        ASSERT_EQ(doc.boxes.size(), 1u);
        const Box& box = doc.boxes.front();
        const std::vector<TextRun> runs = runsOf(unzipPart(file, "word/document.xml"));
        const auto run = std::find_if(runs.begin(), runs.end(), [](const TextRun& x) { return !x.text.isEmpty(); });
        ASSERT_NE(run, runs.end());
        if (c.marked) {
            EXPECT_EQ(box.text, QString(box.text.size(), QLatin1Char('#')));
            EXPECT_FALSE(box.text.isEmpty());
            EXPECT_EQ(run->widthPercent, 100);
        } else {
            EXPECT_EQ(box.text, figure);
            if (c.narrowed) {
                EXPECT_LT(run->widthPercent, 100);
                // The word processor lays the figure out on one line of its box.
                if (officetest::officeHasWriter() && !officetest::popplerTool("pdftotext").isEmpty()) {
                    const QString pdf = officetest::convert(file, QStringLiteral("pdf"), dir.path(),
                                                            path(QStringLiteral("office-profile")));
                    ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice did not read the document";
                    const QStringList pages = officetest::pdfPages(pdf);
                    EXPECT_TRUE(pages.join(QLatin1Char('\n')).contains(figure)) << pages.join(QLatin1Char('|')).toStdString();
                } else {
                    EXPECT_FALSE(officetest::inCi()) << "LibreOffice's word processor or pdftotext is missing";
                }
                // Narrowed as far as the box asks, with a little room.
                EXPECT_LE(need * run->widthPercent / 100.0, box.width * 96.0 / 72.0);
                EXPECT_GT(run->widthPercent, 60);
            } else {
                EXPECT_EQ(run->widthPercent, 100);
            }
        }
    }
}

// A document number, a plate or a name too wide for its box is narrowed
// into it, as far as the box needs, never marked and never cut: the whole
// text on one line of its box.
TEST_F(WordFigures, ACodeOrANameIsNarrowedWholeNeverCut)
{
    const QString syntax = QStringLiteral(
        "release 9;\n"
        "datawindow(units=1 processing=0 color=16777215 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=30 )\n"
        "table(column=(type=char(50) name=yw_code dbname=\"yw_code\" ) )\n"
        "column(band=detail id=1 x=\"20\" y=\"4\" height=\"22\" width=\"%1\" font.face=\"宋体\" font.height=\"-9\" "
        "border=\"0\" alignment=\"0\" format=\"[general]\" name=yw_code )\n");
    struct Case {
        const char* text;
        double factor; // the box's width against the text's
        bool cut; // the pages would cut it
    };
    const Case cases[] = {
        {"WX2701011824327143", 0.8, false},
        {"ZB-2027-000000000001", 0.4, false},
        {"鄂A12345挂", 0.6, false},
        {"武汉市汽车运输总公司第一车队", 0.5, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        auto ds = std::make_unique<rt::dw::DataStore>();
        ASSERT_EQ(ds->Create(syntax.arg(200)), QString());
        QFont f = rt::dw::objectFont(*ds, QStringLiteral("yw_code"));
        f.setPixelSize(12);
        const double need = QFontMetricsF(f).horizontalAdvance(text);
        ASSERT_EQ(ds->Create(syntax.arg(int(std::lround(need * c.factor / (0.748 * 96.0 / 72.0))))), QString());
        ASSERT_EQ(ds->SetItem(ds->InsertRow(0), "yw_code", rt::Value(text)), 1);
        const QString file = path(QStringLiteral("number.docx"));
        QFile::remove(file);
        answerFileDialog(file);
        ASSERT_EQ(base::f_export_word(*ds), 1) << messages().join(QLatin1Char('\n')).toStdString();
        const Content doc = readDocx(file);
        ASSERT_EQ(doc.boxes.size(), 1u);
        const Box& box = doc.boxes.front();
        const std::vector<TextRun> runs = runsOf(unzipPart(file, "word/document.xml"));
        const auto run = std::find_if(runs.begin(), runs.end(), [](const TextRun& x) { return !x.text.isEmpty(); });
        ASSERT_NE(run, runs.end());
        EXPECT_LT(run->widthPercent, 100);
        EXPECT_EQ(box.text, text);
        EXPECT_FALSE(box.text.contains(rt::dw::kCutSign));
        EXPECT_LE(need * run->widthPercent / 100.0, box.width * 96.0 / 72.0);
        if (c.cut) { // past the narrowest the pages narrow a text to before they cut it
            EXPECT_LT(run->widthPercent, rt::dw::kNarrowestText * 100 - 3);
        }
    }
}

} // namespace
