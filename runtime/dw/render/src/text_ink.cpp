#include "text_ink.h"

#include <algorithm>

namespace rt::dw::render {

FontInk::FontInk(const QFont& f)
    : m_font(f), m_fm(f), m_lineH(m_fm.height()), m_ascent(m_fm.ascent()), m_laidOut(m_fm.ascent() + m_fm.descent())
{
}

bool FontInk::staysWithin(QStringView text, double centreY, double top, double bottom)
{
    double inkTop = 0, inkBottom = 0;
    bool any = false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u' ')
            continue;
        if (u < 0x20 || ch.isSurrogate() || ch.isMark() || ch.category() == QChar::Other_Format ||
            u == 0x2028 || u == 0x2029)
            return false;
        auto it = m_ink.find(u);
        if (it == m_ink.end()) {
            const QRectF r = m_fm.boundingRect(ch);
            it = m_ink.insert(u, {r.top(), r.bottom()});
        }
        inkTop = any ? std::min(inkTop, it->first) : it->first;
        inkBottom = any ? std::max(inkBottom, it->second) : it->second;
        any = true;
    }
    if (!any)
        return true;
    // A centred line stands with its ascent and descent around the centre.
    // A glyph's box holds its outline (the font rounds it outwards to whole
    // pixels where it hints), so a box inside the cell leaves the clip
    // nothing to cut.
    const double baseline = centreY - m_laidOut / 2 + m_ascent;
    return baseline + inkTop >= top && baseline + inkBottom <= bottom;
}

FontInk& FontInkCache::of(const QFont& f)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->font() == f) {
            if (i)
                std::rotate(m_fonts.begin(), m_fonts.begin() + std::ptrdiff_t(i), m_fonts.begin() + std::ptrdiff_t(i) + 1);
            return *m_fonts.front();
        }
    }
    if (m_fonts.size() >= 32)
        m_fonts.pop_back();
    m_fonts.insert(m_fonts.begin(), std::make_unique<FontInk>(f));
    return *m_fonts.front();
}

} // namespace rt::dw::render
