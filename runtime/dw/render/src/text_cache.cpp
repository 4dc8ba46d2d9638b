#include "text_cache.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace rt::dw::render {

namespace {

// Fonts and texts kept: a few screens of a wide grid.
constexpr std::size_t kFonts = 16;
constexpr qsizetype kTextsPerFont = 4096;

constexpr int kWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Flags whose handling the painter does beyond laying out and aligning lines.
constexpr int kSpecial = Qt::AlignJustify | Qt::AlignBaseline | Qt::TextJustificationForced | Qt::TextShowMnemonic |
                         Qt::TextHideMnemonic | Qt::TextDontPrint | Qt::TextExpandTabs;

// Texts laid out on one line per break opportunity, left to right: no line
// or paragraph breaks, tabs, carriage returns or length variants, and no
// character that writes (or turns the text) right to left.
bool plainText(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x9c || u == 0x2028 || u == 0x2029 || ch.isSurrogate())
            return false;
        if (u >= 0x0590) {
            switch (ch.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDF:
            case QChar::DirPDI:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirLRI:
                return false;
            default:
                break;
            }
        }
    }
    return true;
}

} // namespace

size_t qHash(const TextCache::Key& k, size_t seed) noexcept
{
    return qHashMulti(seed, k.text, k.flags, int(k.direction), k.width, k.height);
}

TextCache::TextCache() = default;
TextCache::~TextCache() = default;

bool TextCache::keeps(const QPainter& p, int flags, const QString& text)
{
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.layoutDirection() == Qt::RightToLeft)
        return false;
    const QFont& f = p.font();
    return !(flags & kSpecial) && !f.underline() && !f.strikeOut() && !f.overline() && plainText(text);
}

TextCache::FontTexts& TextCache::of(const QFont& f, int dpi)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->dpi == dpi && m_fonts[i]->font == f) {
            std::rotate(m_fonts.begin(), m_fonts.begin() + std::ptrdiff_t(i), m_fonts.begin() + std::ptrdiff_t(i) + 1);
            return *m_fonts.front();
        }
    }
    if (m_fonts.size() >= kFonts)
        m_fonts.pop_back();
    auto ft = std::make_unique<FontTexts>();
    ft->font = f;
    ft->dpi = dpi;
    ft->leading = QFontMetricsF(f).leading();
    m_fonts.insert(m_fonts.begin(), std::move(ft));
    return *m_fonts.front();
}

TextCache::Laid TextCache::lay(const FontTexts& ft, const Key& key) const
{
    // The lines as the painter lays out a text for a box: left-aligned in
    // the engine (the box's alignment is applied when drawn), the whole
    // text on one line unless wrapping, each line on a whole pixel below the
    // last with the font's leading between, and no lines after the one that
    // reaches the box's bottom unless the text may leave the box.
    Laid out;
    out.layout = std::make_shared<QTextLayout>(key.text, ft.font);
    QTextOption option;
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft);
    if (key.flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    QTextLayout& layout = *out.layout;
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const bool wrap = key.flags & kWrap;
    const bool clips = !(key.flags & Qt::TextDontClip);
    const qreal lineWidth = wrap ? std::max<qreal>(0, key.width) : 0x01000000;
    qreal height = -ft.leading, width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += ft.leading;
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (clips && wrap && height >= key.height)
            break;
    }
    layout.endLayout();
    out.width = width;
    out.height = height;
    return out;
}

void TextCache::draw(QPainter& p, const QRectF& r, int flags, const QString& text)
{
    if (text.isEmpty() || p.pen().style() == Qt::NoPen)
        return;
    if (!keeps(p, flags, text)) {
        p.drawText(r, flags, text);
        return;
    }
    FontTexts& ft = of(p.font(), p.device() ? p.device()->logicalDpiY() : 0);
    // Without wrapping the text is one line whatever the box.
    const bool wrap = flags & kWrap;
    Key key{text, flags, p.layoutDirection(), wrap ? r.width() : 0.0, wrap ? r.height() : 0.0};
    auto it = ft.texts.find(key);
    if (it == ft.texts.end()) {
        if (ft.texts.size() >= kTextsPerFont)
            ft.texts.clear();
        Laid laid = lay(ft, key);
        it = ft.texts.insert(std::move(key), std::move(laid));
    }
    const Laid& laid = *it;
    const QTextLayout& layout = *laid.layout;

    qreal yoff = 0, xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - laid.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - laid.height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - laid.width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - laid.width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, laid.width, laid.height);
    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        line.draw(&p, QPointF(r.x() + x, r.y() + yoff));
    }
    if (clip)
        p.restore();
}

} // namespace rt::dw::render
