#pragma once
// The metrics a drawn line of text needs, once per font: its line height,
// and where the ink of each character lies above and below the baseline
// (looked up once per character). A single line taller than its box is
// clipped to the box; when no glyph of the line reaches past the box the
// clip changes nothing, and this tells so without laying the line out.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

namespace rt::dw::render {

class FontInk {
public:
    explicit FontInk(const QFont& f);

    const QFont& font() const { return m_font; }
    double lineHeight() const { return m_lineH; }
    // The advance of `text` as one line.
    double width(const QString& text) const { return m_fm.horizontalAdvance(text); }

    // Whether every glyph of `text`, drawn as one line centred vertically on
    // `centreY`, stays within [top, bottom]. False
    // for texts that cannot be judged character by character (more than one
    // line, combining marks, characters beyond U+FFFF, controls).
    bool staysWithin(QStringView text, double centreY, double top, double bottom);

private:
    QFont m_font;
    QFontMetricsF m_fm;
    double m_lineH = 0, m_ascent = 0, m_laidOut = 0;
    QHash<char16_t, std::pair<double, double>> m_ink; // character -> ink top, bottom (baseline 0)
};

// The fonts seen while drawing, most recent first.
class FontInkCache {
public:
    FontInk& of(const QFont& f);
    void clear() { m_fonts.clear(); }

private:
    std::vector<std::unique_ptr<FontInk>> m_fonts;
};

} // namespace rt::dw::render
