#pragma once
// Texts drawn into their boxes as QPainter::drawText(box, flags, text) draws
// them, with each text's layout kept per font: a value that repeats down a
// column, and every text of a screen drawn again, is neither shaped nor
// broken into lines anew. The layout follows the painter's own steps (lines
// on whole pixels, the box's alignment, a clip only where the text leaves
// the box) and its lines draw themselves through the same painter calls,
// so the pixels are those drawText gives.
//
// What the painter treats specially goes to it as it is: line breaks, tabs
// and length variants in the text, mnemonics, justification, baseline
// alignment, underlined or struck-out fonts, right-to-left painters or
// texts, and painters other than the raster one (paper).
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace rt::dw::render {

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Draws `text` into `box` with the painter's font and pen.
    void draw(QPainter& p, const QRectF& box, int flags, const QString& text);

    // Whether draw() keeps the layout of this text (else the painter draws it).
    static bool keeps(const QPainter& p, int flags, const QString& text);

private:
    struct Key {
        QString text;
        int flags = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;   // the painter's
        double width = 0, height = 0;   // the box, where the lines depend on it (wrapping)
        bool operator==(const Key& o) const
        {
            return flags == o.flags && direction == o.direction && width == o.width && height == o.height &&
                   text == o.text;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) noexcept;

    struct Laid {
        std::shared_ptr<QTextLayout> layout;
        double width = 0, height = 0;   // of the lines together
    };
    struct FontTexts {
        QFont font;
        int dpi = 0;
        double leading = 0;
        QHash<Key, Laid> texts;
    };

    FontTexts& of(const QFont& f, int dpi);
    Laid lay(const FontTexts& ft, const Key& key) const;

    std::vector<std::unique_ptr<FontTexts>> m_fonts;   // most recent first
};

} // namespace rt::dw::render
