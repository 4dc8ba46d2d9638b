// The text layer of the PDF files written for a report: read back with
// poppler's pdftotext, it holds the characters the pages show.
#include "render_fixture.h"

#include "../src/pdf_text.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

QString reportSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.documentname="出车日报" print.preview=no )
header(height=80 color="536870912" )
summary(height=0 )
footer(height=0 )
detail(height=68 color="536870912" )
table(column=(type=char(40) name=what dbname="t.what" )
 retrieve="SELECT what FROM t" )
text(band=header text="日期 车牌 金额 入库" x="20" y="8" height="60" width="1500" name=t_head )
column(band=detail id=1 x="20" y="4" height="60" width="2200" name=what )
)dw");
}

// pdftotext's text of a file and what it said on its error output.
struct ReadBack {
    QString text, complaints;
};

ReadBack pdftotext(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString radicalsIn(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            out += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

// Whether each used entry of the file's cross-reference table points at
// its object ("N 0 obj").
bool crossReferencesHold(const QByteArray& pdf)
{
    const qsizetype sx = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.mid(sx + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
    if (!pdf.mid(xref).startsWith("xref"))
        return false;
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const QList<QByteArray> head = lines.value(1).trimmed().split(' ');
    const int first = head.value(0).toInt(), count = head.value(1).toInt();
    for (int k = 0; k < count; ++k) {
        const QByteArray e = lines.value(2 + k);
        if (e.size() < 18 || e[17] != 'n')
            continue;
        const qsizetype at = e.left(10).toLongLong();
        if (!pdf.mid(at).startsWith(QByteArray::number(first + k) + " 0 obj"))
            return false;
    }
    return true;
}

} // namespace

TEST(PdfText, TheFileTextHoldsTheCharactersThePageShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    // Characters whose glyphs the CJK faces share with radicals: a run the
    // engine maps as one range (一丨丶丿乙亅二亠人儿 are consecutive
    // radicals, first seen on the first row), single ones, simplified forms
    // of the supplement (车 贝 门 马 页), and a line without any.
    const QStringList rows = {
        QStringLiteral("一丨丶丿乙亅二亠人儿"),
        QStringLiteral("金人一大石二行里入目立水"),
        QStringLiteral("车辆门马页贝见长风"),
        QStringLiteral("客户 户主 鄂A10001 2027年01月02日"),
        QStringLiteral("CL2701010138302006 250.00"),
    };
    auto ds = makeStore(reportSyntax(), rows.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    Renderer r(*ds);
    QTemporaryDir dir;
    struct Way {
        const char* name;
        std::function<int(const QString&)> write;
    };
    const Way ways[] = {
        {"writePdf", [&](const QString& path) { return r.writePdf(path); }},
        {"print to a file",
         [&](const QString& path) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
             return r.print(printer);
         }},
        {"SaveAs PDF", [&](const QString& path) { return ds->SaveAs(path, SaveAsType::PDF); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QFile::remove(path);
        ASSERT_EQ(way.write(path), 1);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(crossReferencesHold(f.readAll()));
        const ReadBack back = pdftotext(path);
        EXPECT_EQ(back.complaints, QString());
        EXPECT_EQ(radicalsIn(back.text), QString()) << back.text.toStdString();
        QString flat = back.text;
        flat.remove(QRegularExpression(QStringLiteral("\\s")));
        for (QString typed : rows + QStringList{QStringLiteral("日期 车牌 金额 入库")}) {
            typed.remove(QLatin1Char(' '));
            EXPECT_TRUE(flat.contains(typed)) << typed.toStdString() << " in " << back.text.toStdString();
        }
    }
}

TEST(PdfText, ARadicalNamesTheIdeographOfItsGlyph)
{
    const std::vector<QFont> fonts{QFont()};
    EXPECT_EQ(render::ideographOfRadical(0x2F47, fonts), U'日');
    EXPECT_EQ(render::ideographOfRadical(0x2ECB, fonts), U'车');
    EXPECT_EQ(render::ideographOfRadical(0x2F00, fonts), U'一');
    EXPECT_EQ(render::ideographOfRadical(U'日', fonts), char32_t(0));
    // A file without radicals is left as it is.
    QByteArray plain = "%PDF-1.4\n1 0 obj\n<< /Length 10 >>\nstream\nbegincmap\n1 beginbfchar\n<0001> <65E5>\n"
                       "endbfchar\nendcmap\nendstream\nendobj\n";
    const QByteArray before = plain;
    EXPECT_FALSE(render::mendPdfText(plain, fonts));
    EXPECT_EQ(plain, before);
}
