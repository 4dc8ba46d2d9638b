#pragma once
// The texts a data window draws that do not fit their box: wider than it
// on one line, taller than it when the box holds several lines, or in a
// font too high for it. Works on what the renderer reports drawing, on the
// screen (DataWindowView::items) or on a page (Renderer::pageItems).
#include "runtime/dw/datastore.h"
#include "runtime/dw/objectfont.h"
#include "runtime/dw/render.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

#include <vector>

namespace testsupport {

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
        // A figure is never cut: the renderer widens it into free room or
        // narrows it into its box (cellfit.h); one that even so does not fit
        // shows "#" marks instead, and is what does not fit here.
        static const QRegularExpression figure(QStringLiteral("^[-+]?[0-9,]*[.]?[0-9]+$"));
        if (figure.match(i.text).hasMatch())
            continue;
        if (i.text.count(QLatin1Char('#')) == i.text.size()) {
            out.push_back({i.object, i.text + QStringLiteral(" (a figure its box cannot hold)"), i.rect.size(),
                           i.rect.size()});
            continue;
        }
        const QFontMetricsF fm(rt::dw::objectFont(store, i.object));
        const QSizeF box = i.rect.size() / scale;
        const bool wraps = box.height() >= 2 * fm.lineSpacing() - 0.5;
        const QRectF need = wraps ? fm.boundingRect(QRectF(0, 0, box.width(), 10000), Qt::TextWordWrap, i.text)
                                  : QRectF(0, 0, fm.horizontalAdvance(i.text), fm.height());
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
