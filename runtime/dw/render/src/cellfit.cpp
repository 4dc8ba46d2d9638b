/*
 * Decides how a string is shown in a given width or box: as it is, with its characters narrowed,
 * cut with a sign at the end, or replaced by "#" marks. fitCell picks the one-line rule by the
 * kind of cell, while fitLines handles wrapped text. The cutting rules rest on fittingStart and
 * fittingLines, which find how much of a text fits at full character width. Nothing is drawn and
 * no state is kept: the caller draws the returned text, squeezed by the returned scale.
 */
#include "runtime/dw/cellfit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace rt::dw {

FigureFit fitFigure(const QFont& font, const QString& figure, double width)
{
    FigureFit fit;
    fit.text = figure;
    if (figure.isEmpty())
        return fit;
    const QFontMetricsF fm(font);
    const double need = fm.horizontalAdvance(figure);
    // Half a pixel of overrun still counts as fitting, so fractional text widths do not cause
    // needless narrowing.
    if (need <= width + 0.5)
        return fit;
    const double scale = std::max(0.0, width) / need;
    if (scale >= kNarrowestFigure) {
        fit.scale = scale;
        return fit;
    }
    const double mark = std::max(1.0, fm.horizontalAdvance(QLatin1Char('#')));
    // As many marks as the width holds, but at least one even for a zero or negative width: 30
    // pixels with a mark 8 wide give floor(30.5 / 8) = 3.
    fit.text = QString(std::max(1, int(std::floor((std::max(0.0, width) + 0.5) / mark))), QLatin1Char('#'));
    fit.marked = true;
    return fit;
}

// Needs a digit and at least four ASCII letters or digits; separators count only between other
// characters. "AB-1234" passes, "A-12" has too few, and a space anywhere rules the text out.
bool isCode(const QString& text)
{
    if (text.size() < 4)
        return false;
    bool digit = false;
    int latin = 0, other = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128 && c.isDigit()) {
            digit = true;
            ++latin;
        } else if (c.unicode() < 128 && c.isLetter()) {
            ++latin;
        } else if (i > 0 && i + 1 < text.size() && QStringView(u"-/.:_#").contains(c)) {
            continue;
        } else if (c.unicode() >= 128 && c.isLetter()) {
            ++other; // a plate's province or class
        } else {
            return false;
        }
    }
    return digit && latin >= 4 && other <= 2;
}

FigureFit fitWhole(const QFont& font, const QString& text, double width)
{
    FigureFit fit;
    fit.text = text;
    if (text.isEmpty())
        return fit;
    const double need = QFontMetricsF(font).horizontalAdvance(text);
    // Never cuts, however narrow the box; the floor of 0.01 keeps the scale above zero, since
    // drawing divides the box width by it.
    if (need > width + 0.5)
        fit.scale = std::max(0.01, std::max(0.0, width) / need);
    return fit;
}

namespace {

// The start of `text` that fits `width` with the cut sign after it.
QString cutStart(const QFont& font, const QString& text, double width)
{
    // The sign's own width is set aside first. If that leaves nothing, fittingStart still gives
    // one character, so the result can be wider than asked.
    QString start = fittingStart(font, text, width - QFontMetricsF(font).horizontalAdvance(kCutSign));
    while (start.size() > 1 && start.back().isSpace())
        start.chop(1);
    return start + kCutSign;
}

} // namespace

FigureFit fitText(const QFont& font, const QString& text, double width)
{
    // Narrowed as a code is, as far as a text may be; past that, cut.
    FigureFit fit = fitWhole(font, text, width);
    if (fit.scale >= kNarrowestText)
        return fit;
    fit.scale = kNarrowestText;
    // The cut is measured in unnarrowed pixels: were the limit 0.9, a 90 pixel box would have room
    // for 100.
    fit.text = cutStart(font, text, std::max(0.0, width) / kNarrowestText);
    fit.cut = true;
    return fit;
}

FigureFit fitLines(const QFont& font, const QString& text, QSizeF size)
{
    FigureFit fit;
    fit.text = text;
    if (text.isEmpty())
        return fit;
    // Narrowing squeezes characters sideways only, so the box gains width for the layout but no
    // height.
    auto at = [&](double scale) { return QSizeF(std::max(0.0, size.width()) / scale, size.height()); };
    auto holds = [&](const QString& t, double scale) { return fittingLines(font, t, at(scale)) == t; };
    if (holds(text, 1.0))
        return fit;
    // Trying the narrowest scale first settles whether any narrowing helps before the wider steps
    // are tried.
    if (holds(text, kNarrowestText)) {
        // The widest narrowing that holds it, in steps a reader cannot tell apart.
        fit.scale = kNarrowestText;
        for (double s = 0.95; s > kNarrowestText + 0.001; s -= 0.05)
            if (holds(text, s)) {
                fit.scale = s;
                break;
            }
        return fit;
    }
    fit.scale = kNarrowestText;
    fit.cut = true;
    QString start = fittingLines(font, text, at(kNarrowestText));
    // The added sign may push the last word onto a further line, so characters are dropped until
    // start and sign fit together, or one character is left.
    for (;;) {
        while (start.size() > 1 && start.back().isSpace())
            start.chop(1);
        if (start.size() <= 1 || holds(start + kCutSign, kNarrowestText))
            break;
        start.chop(1);
    }
    fit.text = start + kCutSign;
    return fit;
}

FigureFit fitCell(const QFont& font, const QString& text, CellKind kind, double width)
{
    switch (kind) {
    case CellKind::Figure: return fitFigure(font, text, width);
    case CellKind::Whole: return fitWhole(font, text, width);
    case CellKind::Text: break;
    }
    return fitText(font, text, width);
}

QString fittingStart(const QFont& font, const QString& text, double width)
{
    if (text.isEmpty() || QFontMetricsF(font).horizontalAdvance(text) <= width + 0.5)
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks between any two characters, so a long word is cut inside rather than dropped whole.
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(std::max(0.0, width + 0.5));
    layout.endLayout();
    if (!line.isValid())
        return text;
    int n = std::max(1, line.textLength());
    // The line keeps the spaces it ends with; they show nothing.
    while (n > 1 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString fittingLines(const QFont& font, const QString& text, QSizeF size)
{
    if (text.isEmpty())
        return text;
    // Lines as the painter sets them for a box: each on a whole pixel below
    // the one before, the font's leading between.
    QString breaks = text;
    // QTextLayout starts a new line at a line separator, not at "\n". The swap is one character
    // for one, so positions in the layout remain valid in the original text.
    breaks.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(breaks, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font).leading();
    double height = -leading;
    int end = 0;
    bool first = true;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(0.0, size.width()));
        height = std::ceil(height + leading) + line.ascent() + line.descent();
        // The first line is kept even when it is taller than the box.
        if (!first && height > size.height() + 0.5)
            break;
        first = false;
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (end >= text.size())
        return text;
    QString out = text.left(end);
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

bool hasLineBreak(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            return true;
    return false;
}

QString oneLine(const QString& text)
{
    if (!hasLineBreak(text))
        return text;
    QString out;
    out.reserve(text.size());
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)) {
            // Breaks before any text leave nothing, and a run of them makes one space at most:
            // "\nA\r\n\r\nB\n" becomes "A B".
            pending = !out.isEmpty();
            continue;
        }
        if (pending && !out.endsWith(QLatin1Char(' ')) && c != QLatin1Char(' '))
            out += QLatin1Char(' ');
        pending = false;
        out += c;
    }
    return out;
}

} // namespace rt::dw
