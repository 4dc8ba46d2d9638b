#pragma once
// The texts a data window draws that do not fit their box: wider than it
// on one line (at the narrowing it is drawn with), taller than it when the
// box holds several lines, cut with the sign, or in a font too high for it. Works on what the renderer reports drawing, on the
// screen (DataWindowView::items) or on a page (Renderer::pageItems).
//
// Figures, dates and codes (document, card and plate numbers) the
// renderer keeps whole, narrowing them into their boxes when it must: each
// is compared with the value it stands for, so that one shown shorter than
// it is counts as cut, whatever room it was drawn in.
#include "runtime/dw/cellfit.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/objectfont.h"
#include "runtime/dw/render.h"
#include "runtime/format.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace testsupport {

// The value a drawn column or computed field stands for on its row (a
// column in the summary or the footer shows the last row, in the header
// the first); null for any other object.
inline rt::Value valueOf(const rt::dw::DataStore& store, const rt::dw::DrawnItem& i)
{
    const QString type = store.Describe(i.object + QStringLiteral(".type")).toLower();
    if (type != QLatin1String("column") && type != QLatin1String("compute"))
        return {};
    const bool foot = i.band == QLatin1String("summary") || i.band == QLatin1String("footer");
    const long row = i.row > 0 ? i.row : foot && type == QLatin1String("column") ? store.RowCount() : 1;
    if (row > store.RowCount())
        return {};
    return store.GetItemValue(row, i.object);
}

// Whether `drawn` reads as the number `v`: the same figure at the places it
// shows, grouping and a currency sign or unit aside (a format may round a
// figure, never cut it). nullopt: `drawn` is no figure (a code table's
// text, a format's words).
inline std::optional<bool> figureReadsAs(const QString& drawn, const rt::Value& v)
{
    QString t = drawn;
    t.remove(QRegularExpression(QStringLiteral("[\\s,]")));
    static const QRegularExpression figure(QStringLiteral("^([-+(¥$]*)(\\d+(\\.\\d*)?)([^A-Za-z\\d]*)$"));
    const QRegularExpressionMatch m = figure.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString number = m.captured(2);
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const int places = dot < 0 ? 0 : int(number.size() - dot - 1);
    if (dot >= 0 && places == 0)
        return false;   // cut right after its point
    // A negative figure may show its magnitude only (a format's negative
    // section); a percentage shows hundredths.
    const double value = std::abs(v.toDouble()) * (m.captured(4).startsWith(QLatin1Char('%')) ? 100.0 : 1.0);
    return number == QString::number(value, 'f', places);
}

// For an item the renderer keeps whole (a figure, a date or time, a code):
// whether it shows its value whole; nullopt for any other text.
inline std::optional<bool> shownWhole(const rt::dw::DataStore& store, const rt::dw::DrawnItem& i)
{
    const rt::Value v = valueOf(store, i);
    if (v.isNull())
        return std::nullopt;
    switch (v.type()) {
    case rt::Type::Long:
    case rt::Type::Decimal:
    case rt::Type::Double: return figureReadsAs(i.text, v);
    case rt::Type::Date:
    case rt::Type::Time:
    case rt::Type::DateTime:
    case rt::Type::String: {
        QString format = store.Describe(i.object + QStringLiteral(".format"));
        if (format == QLatin1String("?") || format == QLatin1String("!") || format.contains(QLatin1Char('\t')))
            format.clear();
        const QString whole = rt::String(v, format);
        if (v.type() == rt::Type::String && !rt::dw::isCode(whole))
            return std::nullopt;
        if (i.text == whole)
            return true;
        // Shown shorter: the start of the value. Anything else (a code
        // table's text) is no value of this kind.
        if (!i.text.isEmpty() && whole.startsWith(i.text))
            return false;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

struct CutText {
    QString object, text;
    QSizeF need, box;
    QString describe() const
    {
        return QStringLiteral("%1 \"%2\" (%3×%4) in %5×%6")
            .arg(object, text)
            .arg(qRound(need.width()))
            .arg(qRound(need.height()))
            .arg(qRound(box.width()))
            .arg(qRound(box.height()));
    }
};

// `within`: only items that reach into it (an empty rectangle: all);
// `scale`: how much smaller than its own size the report is drawn (a form
// drawn to the page's width), its texts and boxes alike.
inline std::vector<CutText> cutTexts(const rt::dw::DataStore& store, const std::vector<rt::dw::DrawnItem>& items,
                                     const QRectF& within = QRectF(), double scale = 1.0)
{
    std::vector<CutText> out;
    for (const rt::dw::DrawnItem& i : items) {
        if (i.kind != rt::dw::DrawnItem::Kind::Text || i.object.isEmpty() || i.text.trimmed().isEmpty())
            continue;
        if (!within.isEmpty() && !within.intersects(i.rect))
            continue;
        if (i.text.count(QLatin1Char('#')) == i.text.size()) {
            out.push_back({i.object, i.text + QStringLiteral(" (a figure its box cannot hold)"), i.rect.size(),
                           i.rect.size()});
            continue;
        }
        // A figure, date or code shows its value whole, on a line that
        // holds it at the narrowing it is drawn with (it may take the free
        // room beside its box), or is cut.
        if (const std::optional<bool> whole = shownWhole(store, i)) {
            const QRectF line = i.line.isEmpty() ? i.rect : i.line;
            const double need =
                QFontMetricsF(rt::dw::objectFont(store, i.object)).horizontalAdvance(i.text) * i.narrowed;
            if (!*whole)
                out.push_back({i.object,
                               i.text + QStringLiteral(" (shorter than its value %1)")
                                            .arg(rt::String(valueOf(store, i), QString())),
                               i.rect.size(), i.rect.size()});
            else if (need > line.width() / scale * 1.02 + 1)
                out.push_back({i.object, i.text + QStringLiteral(" (wider than the line it is drawn on)"),
                               QSizeF(need * scale, line.height()), line.size()});
            continue;
        }
        const QFontMetricsF fm(rt::dw::objectFont(store, i.object));
        const QSizeF box = i.rect.size() / scale;
        const bool wraps = box.height() >= 2 * fm.lineSpacing() - 0.5;
        // A text drawn whole, narrowed into its box, needs as much less
        // room; one cut (ending with the sign) is told as cut.
        const double narrowed = i.cut.isEmpty() ? i.narrowed : 1.0;
        const QRectF need = wraps ? fm.boundingRect(QRectF(0, 0, box.width() / narrowed, 10000), Qt::TextWordWrap, i.text)
                                  : QRectF(0, 0, fm.horizontalAdvance(i.text) * narrowed, fm.height());
        if ((!wraps && need.width() > box.width() + 1) || (wraps && need.height() > box.height() + 2) ||
            fm.height() > box.height() * 1.3)
            out.push_back({i.object, i.text, need.size() * scale, i.rect.size()});
    }
    return out;
}

// Where a text's line stands in its box: a text without a border shows
// only its ink, placed by its alignment.
inline QRectF inkOf(const rt::dw::DataStore& store, const rt::dw::DrawnItem& i, double scale = 1.0)
{
    if (i.kind != rt::dw::DrawnItem::Kind::Text || store.Describe(i.object + QStringLiteral(".border")).toInt() != 0)
        return i.rect;
    const QFontMetricsF fm(rt::dw::objectFont(store, i.object));
    const double wide = std::min(i.rect.width(), fm.horizontalAdvance(i.text) * scale);
    const int align = store.Describe(i.object + QStringLiteral(".alignment")).toInt();
    const double left = align == 1 ? i.rect.right() - wide : align == 2 ? i.rect.center().x() - wide / 2 : i.rect.left();
    return QRectF(left, i.rect.top(), wide, i.rect.height());
}

// The same for page `page` of a report, and each text whose line runs past
// the paper's edge (cut where the page ends; one wholly beside the page is
// another page's).
inline std::vector<CutText> cutOnPage(const rt::dw::DataStore& store, const rt::dw::Renderer& r, int page)
{
    const std::vector<rt::dw::DrawnItem> items = r.pageItems(page);
    std::vector<CutText> out = cutTexts(store, items, QRectF(), r.paperScale());
    const QRectF paper(QPointF(0, 0), r.pageSetup().paper);
    const double scale = r.paperScale();
    for (const rt::dw::DrawnItem& i : items)
        if (i.kind == rt::dw::DrawnItem::Kind::Text && !i.object.isEmpty() && !i.text.trimmed().isEmpty() &&
            paper.intersects(inkOf(store, i, scale)) && !paper.adjusted(-1, -1, 1, 1).contains(inkOf(store, i, scale)))
            out.push_back({i.object, i.text + QStringLiteral(" (past the paper's edge)"), inkOf(store, i, scale).size(),
                           paper.size()});
    return out;
}

} // namespace testsupport
