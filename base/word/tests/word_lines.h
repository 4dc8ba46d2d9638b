#pragma once
// Where a real word processor lays out the text boxes of an exported
// document: LibreOffice turns it into PDF pages, and the words of each page
// are found with where they stand.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include <QRectF>

namespace wordtest {

// Whether a box holds one line of its text: lower than two of its lines.
inline bool oneLineBox(const Box& b)
{
    return b.lineSpacing > 0 && b.height < 2 * b.lineSpacing && !b.text.contains(QLatin1Char('\n'));
}

// Every text box of one line in `doc` (read from `file`) shows its whole text
// on one line inside its box: the words that stand in the box, read left to
// right, are its text and nothing else, on one line; no part of it runs
// below the box into the next row, or is lost. Returns how many boxes it
// checked.
inline int expectOnOneLineOfItsBox(const QString& file, const Content& doc, const QString& outDir,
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
        if (b.kind != QLatin1String("rect") || b.text.trimmed().isEmpty() || !oneLineBox(b))
            continue;
        ++checked;
        const std::string what = b.text.toStdString() + " (page " + std::to_string(b.page) + ")";
        if (b.page > static_cast<int>(pages.size())) {
            ADD_FAILURE() << what << ": the page is missing";
            continue;
        }
        // Its words: those whose middle stands in the box; and what stands
        // just below it, where a wrapped line would go.
        const QRectF box(b.left, b.top, b.width, b.height);
        std::vector<officetest::PdfWord> in;
        for (const officetest::PdfWord& w : pages[static_cast<size_t>(b.page - 1)].words)
            if (box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box.center()))
                in.push_back(w);
        std::sort(in.begin(), in.end(), [](const auto& x, const auto& y) { return x.box.left() < y.box.left(); });
        QString read;
        double top = 1e9, bottom = -1e9;
        for (const officetest::PdfWord& w : in) {
            read += w.text;
            top = std::min(top, w.box.center().y());
            bottom = std::max(bottom, w.box.center().y());
        }
        EXPECT_EQ(bare(read), bare(b.text)) << what << " reads as \"" << read.toStdString() << "\"";
        if (!in.empty()) {
            EXPECT_LT(bottom - top, std::max(1.0, b.lineSpacing / 2)) << what << " stands on more than one line";
        }
    }
    return checked;
}

} // namespace wordtest
