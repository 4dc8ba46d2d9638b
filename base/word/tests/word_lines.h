#pragma once
// Where a real word processor lays out the text boxes of an exported
// document: LibreOffice turns it into PDF pages, and the words of each page
// are found with where they stand.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include <QRectF>

namespace wordtest {

// How many lines a box shows its text on when the word processor need not
// wrap it: the lines the text has, when the box is lower than one more of
// them; 0 for a box it may wrap in.
inline int linesToShow(const Box& b)
{
    const int lines = static_cast<int>(b.text.count(QLatin1Char('\n'))) + 1;
    return b.lineSpacing > 0 && b.height < (lines + 1) * b.lineSpacing ? lines : 0;
}

// Every text box in `doc` (read from `file`) as high as the lines of its text
// (most often one) shows its whole text inside the box on those lines: the
// words that stand in the box, read line by line, are its text and nothing
// else; no part of it wraps below the box into the next row, or is lost.
// Returns how many boxes it checked.
inline int expectWholeInItsBox(const QString& file, const Content& doc, const QString& outDir,
                                   const QString& profile)
{
    if (!officetest::officeHasWriter() || officetest::popplerTool("pdftotext").isEmpty()) {
        EXPECT_FALSE(officetest::inCi()) << "LibreOffice's word processor or pdftotext is missing";
        return 0;
    }
    const QString pdf = officetest::convert(file, QStringLiteral("pdf"), outDir, profile);
    if (pdf.isEmpty()) {
        ADD_FAILURE() << "LibreOffice did not read " << file.toStdString();
        return 0;
    }
    const std::vector<officetest::PdfWordPage> pages = officetest::pdfWordPages(pdf);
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
        // Its words: those whose middle stands in the box, line by line
        // from the top, each line from the left.
        const QRectF box(b.left, b.top, b.width, b.height);
        std::vector<officetest::PdfWord> in;
        for (const officetest::PdfWord& w : pages[static_cast<size_t>(b.page - 1)].words)
            if (box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box.center()))
                in.push_back(w);
        std::sort(in.begin(), in.end(),
                  [](const auto& x, const auto& y) { return x.box.center().y() < y.box.center().y(); });
        const double sameLine = std::max(1.0, std::min(b.lineSpacing, b.height / lines) / 2);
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
        const int shown = static_cast<int>(rows.size());
        QString want = b.text;
        want.remove(QLatin1Char('\n'));
        EXPECT_EQ(bare(read), bare(want)) << what << " reads as \"" << read.toStdString() << "\"";
        EXPECT_EQ(shown, lines) << what << " stands on " << shown << " lines";
    }
    return checked;
}

} // namespace wordtest
