#pragma once
// Where a real word processor lays out the text boxes of an exported
// document: LibreOffice turns it into PDF pages, and the words of each page
// are found with where they stand.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include <QColor>
#include <QRectF>
#include <QRegularExpression>

namespace wordtest {

// How many lines a box shows its text on when the word processor need not
// wrap it: the lines the text has, when the box is lower than one more of
// them; 0 for a box it may wrap in.
inline int linesToShow(const Box& b)
{
    const int lines = static_cast<int>(b.text.count(QLatin1Char('\n'))) + 1;
    return b.lineSpacing > 0 && b.height < (lines + 1) * b.lineSpacing ? lines : 0;
}

// The pages LibreOffice lays `file` out on, with their words; false (and a
// failure where it must run) when it cannot.
inline bool laidOut(const QString& file, const QString& outDir, const QString& profile,
                    std::vector<officetest::PdfWordPage>* pages)
{
    if (!officetest::officeHasWriter() || officetest::popplerTool("pdftotext").isEmpty()) {
        EXPECT_FALSE(officetest::inCi()) << "LibreOffice's word processor or pdftotext is missing";
        return false;
    }
    const QString pdf = officetest::convert(file, QStringLiteral("pdf"), outDir, profile);
    if (pdf.isEmpty()) {
        ADD_FAILURE() << "LibreOffice did not read " << file.toStdString();
        return false;
    }
    *pages = officetest::pdfWordPages(pdf);
    return true;
}

// The words of `page` whose middle stands in `box`, read line by line from
// the top, each line from the left; words whose middles lie less than
// `sameLine` apart in height are on one line. `lines` gets how many lines.
inline QString readInBox(const officetest::PdfWordPage& page, const QRectF& box, double sameLine, int* lines = nullptr)
{
    std::vector<officetest::PdfWord> in;
    for (const officetest::PdfWord& w : page.words)
        if (box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box.center()))
            in.push_back(w);
    std::sort(in.begin(), in.end(), [](const auto& x, const auto& y) { return x.box.center().y() < y.box.center().y(); });
    std::vector<std::vector<officetest::PdfWord>> rows;
    for (const officetest::PdfWord& w : in) {
        if (rows.empty() || w.box.center().y() - rows.back().front().box.center().y() >= sameLine)
            rows.emplace_back();
        rows.back().push_back(w);
    }
    QString read;
    for (auto& r : rows) {
        std::sort(r.begin(), r.end(), [](const auto& x, const auto& y) { return x.box.left() < y.box.left(); });
        for (const officetest::PdfWord& w : r)
            read += w.text;
    }
    if (lines)
        *lines = static_cast<int>(rows.size());
    return read;
}

// Every text box in `doc` (read from `file`) as high as the lines of its text
// (most often one) shows its whole text inside the box on those lines: the
// words that stand in the box, read line by line, are its text and nothing
// else; no part of it wraps below the box into the next row, or is lost.
// Returns how many boxes it checked.
inline int expectWholeInItsBox(const QString& file, const Content& doc, const QString& outDir,
                                   const QString& profile)
{
    std::vector<officetest::PdfWordPage> pages;
    if (!laidOut(file, outDir, profile, &pages))
        return 0;
    auto bare = [](QString s) {
        s.remove(QLatin1Char(' '));
        return officetest::foldRadicals(s);
    };
    int checked = 0;
    for (const Box& b : doc.boxes) {
        const int lines = linesToShow(b);
        if (b.kind != QLatin1String("rect") || b.text.trimmed().isEmpty() || lines == 0)
            continue;
        ++checked;
        const std::string what = QStringLiteral("%1 (page %2, a box %3 pt high, lines of %4 pt)")
                                     .arg(b.text)
                                     .arg(b.page)
                                     .arg(b.height)
                                     .arg(b.lineSpacing)
                                     .toStdString();
        if (b.page > static_cast<int>(pages.size())) {
            ADD_FAILURE() << what << ": the page is missing";
            continue;
        }
        int shown = 0;
        const QString read = readInBox(pages[static_cast<size_t>(b.page - 1)], QRectF(b.left, b.top, b.width, b.height),
                                       std::max(1.0, std::min(b.lineSpacing, b.height / lines) / 2), &shown);
        QString want = b.text;
        want.remove(QLatin1Char('\n'));
        EXPECT_EQ(bare(read), bare(want)) << what << " reads as \"" << read.toStdString() << "\"";
        EXPECT_EQ(shown, lines) << what << " stands on " << shown << " lines";
    }
    return checked;
}

// Every text box in `doc` (read from `file`) with a text stands on a page of
// the document as a word processor lays it out, inside the page's edges, and
// its words read there in it: no value is placed below the foot or past the
// right edge of its page, where the reader never sees it. Returns how many
// boxes it checked.
inline int expectOnItsPage(const QString& file, const Content& doc, const QString& outDir, const QString& profile,
                           const std::string& what)
{
    std::vector<officetest::PdfWordPage> pages;
    if (!laidOut(file, outDir, profile, &pages))
        return 0;
    auto bare = [](QString s) {
        s.remove(QLatin1Char(' '));
        s.remove(QLatin1Char('\n'));
        return officetest::foldRadicals(s);
    };
    int checked = 0;
    for (const Box& b : doc.boxes) {
        if (b.kind != QLatin1String("rect") || b.text.trimmed().isEmpty())
            continue;
        ++checked;
        const std::string box = what + ": " +
                                QStringLiteral("%1 (page %2 at %3, %4 pt, %5 x %6 pt)")
                                    .arg(b.text)
                                    .arg(b.page)
                                    .arg(b.left)
                                    .arg(b.top)
                                    .arg(b.width)
                                    .arg(b.height)
                                    .toStdString();
        if (b.page < 1 || b.page > static_cast<int>(pages.size())) {
            ADD_FAILURE() << box << ": the page is missing";
            continue;
        }
        const officetest::PdfWordPage& page = pages[static_cast<size_t>(b.page - 1)];
        const QRectF rect(b.left, b.top, b.width, b.height);
        EXPECT_TRUE(QRectF(QPointF(0, 0), page.size).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
            << box << " is not inside its page of " << page.size.width() << " x " << page.size.height() << " pt";
        const QString read =
            readInBox(page, rect, std::max(1.0, (b.lineSpacing > 0 ? std::min(b.lineSpacing, b.height) : b.height) / 4));
        EXPECT_TRUE(bare(read).contains(bare(b.text)))
            << box << " reads as \"" << read.toStdString() << "\"";
    }
    return checked;
}

// Every text on a filled box of the document `file` stands out from the
// fill (dark on light or light on dark), so that a reader sees it. Returns
// how many texts on a fill it checked.
inline int expectTextStandsOutOfItsFill(const QString& file, const std::string& what)
{
    const QString xml = QString::fromUtf8(unzipPart(file, "word/document.xml"));
    static const QRegularExpression shape(QStringLiteral("<v:rect ([^>]*)>(.*?)</v:rect>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fill(QStringLiteral("fillcolor=\"#([0-9A-Fa-f]{6})\""));
    static const QRegularExpression run(
        QStringLiteral("<w:color w:val=\"([0-9A-Fa-f]{6})\"/>.*?<w:t[^>]*>([^<]*)</w:t>"),
        QRegularExpression::DotMatchesEverythingOption);
    auto lightness = [](const QString& hex) { return QColor(QLatin1Char('#') + hex).lightness(); };
    int checked = 0;
    for (auto m = shape.globalMatch(xml); m.hasNext();) {
        const QRegularExpressionMatch s = m.next();
        const QString attributes = s.captured(1);
        const QRegularExpressionMatch f = fill.match(attributes);
        if (attributes.contains(QLatin1String("filled=\"f\"")) || !f.hasMatch())
            continue;
        for (auto r = run.globalMatch(s.captured(2)); r.hasNext();) {
            const QRegularExpressionMatch t = r.next();
            if (t.captured(2).trimmed().isEmpty())
                continue;
            ++checked;
            EXPECT_GE(std::abs(lightness(t.captured(1)) - lightness(f.captured(1))), 96)
                << what << ": \"" << t.captured(2).toStdString() << "\" in #" << t.captured(1).toStdString()
                << " on a fill of #" << f.captured(1).toStdString();
        }
    }
    return checked;
}

} // namespace wordtest
