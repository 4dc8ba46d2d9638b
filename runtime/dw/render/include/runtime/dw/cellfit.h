#pragma once
// How a cell's text fits its box, wherever a cell is drawn or exported (the
// screen, the preview, paper, PDF files, Word documents): one rule.
//
// - A figure (the formatted value of a number) is never shown shorter than
//   it is: it stands in its box as it is when it fits, narrowed (its
//   characters drawn narrower, down to kNarrowestFigure of their width) when
//   it does not, and when even that is too wide the box shows "#" marks
//   across its width, as a spreadsheet marks a figure its column cannot hold.
//   A figure keeps the alignment its cell gives it. Dates and times, and
//   codes (document, card and plate numbers), are read whole as figures
//   are and stand in their boxes the same way.
// - A text on one line shows the characters that fit its box, and only
//   those are written (a PDF's text holds what its page shows).
// - A text with line breaks in a box of one line shows its lines one after
//   the other on that line.
#include <QFont>
#include <QSizeF>
#include <QString>

namespace rt::dw {

inline constexpr double kNarrowestFigure = 0.5;

struct FigureFit {
    QString text;        // what the box shows: the figure, or "#" marks
    double scale = 1.0;  // how much narrower its characters are drawn (1: as they are)
    bool marked = false; // the figure did not fit and the box shows "#" marks
};

// Whether a text is a code: one word of Latin letters and digits, holding
// a digit and at least four characters, with perhaps the signs - / . : _ #
// between them and one other character leading (a plate's province, as in
// "鄂A10001"). A name, an address or a remark is not a code.
bool isCode(const QString& text);

// `width`: the box's inner width, in the font's pixels.
FigureFit fitFigure(const QFont& font, const QString& figure, double width);

// The start of `text` that fits `width` on one line, in whole characters
// (at least the first one).
QString fittingStart(const QFont& font, const QString& text, double width);

// The start of `text` that the lines of a box of `size` hold when wrapped
// at its width, in whole lines (at least the first).
QString fittingLines(const QFont& font, const QString& text, QSizeF size);

// A text of several lines as one line: the lines one after the other, a
// space between.
QString oneLine(const QString& text);
bool hasLineBreak(const QString& text);

} // namespace rt::dw
