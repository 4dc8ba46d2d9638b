#pragma once
// How a cell's text fits its box, wherever a cell is drawn or exported (the
// screen, the preview, paper, PDF files, Word documents): one rule. A Word
// document carries every value whole: there a text of one line is fitted
// as a date or a code is (fitWhole), never cut.
//
// - A figure (the formatted value of a number) is never shown shorter than
//   it is: it stands in its box as it is when it fits, narrowed (its
//   characters drawn narrower, down to kNarrowestFigure of their width) when
//   it does not, and when even that is too wide the box shows "#" marks
//   across its width, as a spreadsheet marks a figure its column cannot hold.
//   A figure keeps the alignment its cell gives it.
// - Dates and times, and codes (document, card, plate and policy numbers),
//   are read whole as figures are, and more: they are narrowed as far as
//   their box needs, never cut and never marked. Only a figure shows "#".
// - Any other text is narrowed too when its box is too narrow, down to
//   kNarrowestText, so that it stays easy to read; what still does not fit
//   is cut, and the cut text ends with kCutSign, so that a clerk sees there
//   is more. Only what the box shows is written (a PDF's text holds what
//   its page shows).
// - A text with line breaks in a box of one line shows its lines one after
//   the other on that line; a box of several lines holds its text wrapped,
//   narrowed and cut in the same way, in whole lines.
#include <QFont>
#include <QSizeF>
#include <QString>

namespace rt::dw {

inline constexpr double kNarrowestFigure = 0.5;
inline constexpr double kNarrowestText = 0.75;
inline constexpr QChar kCutSign = QChar(0x2026); // …

// How a value's text is read, and so how it may be fitted.
enum class CellKind {
    Figure, // a number's figure: narrowed, or "#" marks
    Whole,  // a date, a time or a code: narrowed as far as need be
    Text,   // anything else: narrowed a little, then cut with the sign
};

struct FigureFit {
    QString text;        // what the box shows: the text, its cut start, or "#" marks
    double scale = 1.0;  // how much narrower its characters are drawn (1: as they are)
    bool marked = false; // a figure that did not fit: the box shows "#" marks
    bool cut = false;    // a text that did not fit: its start, ending with kCutSign
};

// Whether a text is a code: one word of Latin letters and digits, holding
// a digit and at least four of them, with perhaps the signs - / . : _ #
// between them and at most two other characters (a plate's province and
// class, as in "鄂A10001" and "鄂A12345挂"). A name, an address or a remark
// is not a code.
bool isCode(const QString& text);

// `width`: the box's inner width, in the font's pixels.
FigureFit fitFigure(const QFont& font, const QString& figure, double width);

// A date, time or code: whole, narrowed to `width` when it is wider.
FigureFit fitWhole(const QFont& font, const QString& text, double width);

// A text on one line: whole, narrowed down to kNarrowestText, or its start
// at that narrowing ending with kCutSign.
FigureFit fitText(const QFont& font, const QString& text, double width);

// A text wrapped in a box of `size`: whole at the widest narrowing (down to
// kNarrowestText) its lines fit at, or the lines that fit at the narrowest,
// the last ending with kCutSign.
FigureFit fitLines(const QFont& font, const QString& text, QSizeF size);

// The one-line fit of a text of `kind`.
FigureFit fitCell(const QFont& font, const QString& text, CellKind kind, double width);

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
