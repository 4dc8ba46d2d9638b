// Texts drawn from their kept layouts look exactly as the painter draws
// them: the same pixels for every alignment, wrapping, clipping, font and
// placement a grid uses, the first time (laid out) and again (kept).
#include "../src/text_cache.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace {

using rt::dw::render::TextCache;

// Font, transform and pen are set here before `draw` runs, so two images made with the same
// arguments can differ only through what `draw` does. A callback that changed the font or pen
// itself would no longer compare like with like.
QImage drawn(const QFont& font, const QTransform& xf, const std::function<void(QPainter&)>& draw)
{
    QImage img(320, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setTransform(xf);
    p.setFont(font);
    p.setPen(QColor(20, 40, 160));
    draw(p);
    return img;
}

struct Case {
    const char* text;
    int flags;
    QRectF box;
};

TEST(TextCache, DrawsThePixelsThePainterDraws)
{
    const int left = Qt::AlignLeft | Qt::AlignVCenter, wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Several boxes begin or end between pixels, so a layout moved to whole pixels would not match
    // the painter's.
    const Case cases[] = {
        {"鄂A10001", left, QRectF(10.25, 8.5, 120, 16)},
        {"武汉运输公司", Qt::AlignRight | Qt::AlignVCenter, QRectF(3.7, 20, 150, 18)},
        {"1,234.50", Qt::AlignRight | Qt::AlignTop, QRectF(0, 0, 60.3, 15)},
        {"AVATAR To Wo 车辆 Yy", Qt::AlignHCenter | Qt::AlignBottom, QRectF(12.1, 30.6, 200, 40)},
        // Longer than its box: clipped at the sides.
        {"湖北省武汉市洪山区珞喻路一千零一号院内三栋", left, QRectF(5, 5, 90, 16)},
        // Shorter than a line: clipped above and below.
        {"身份证号 420100198001010011", left, QRectF(5, 50, 200, 9.5)},
        {"trailing spaces   ", Qt::AlignRight | Qt::AlignVCenter, QRectF(5, 70, 200, 16)},
        // Wrapped over lines, within and beyond the box's height.
        {"按时到达，货物完好，收货人签字确认 delivered on time and signed", wrap, QRectF(4.5, 2, 110, 100)},
        {"按时到达，货物完好，收货人签字确认 delivered on time and signed", wrap, QRectF(4.5, 2, 110, 30)},
        {"按时到达，货物完好，收货人签字确认", wrap | Qt::TextDontClip, QRectF(4.5, 2, 60, 20)},
        {"居中 centred", Qt::AlignCenter | Qt::TextWordWrap, QRectF(30, 10, 80, 60)},
    };
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(9);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(13);
    bold.setBold(true);
    QFont italic(QStringLiteral("宋体"));
    italic.setPointSize(12);
    italic.setItalic(true);
    // The shift starts the first box at 10.25 + 0.3 = 10.55 across and the scale at 10.25 × 1.5 =
    // 15.375, so the same text is tried at other fractions of a pixel and at a larger size.
    const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(0.3, -0.6),
                                     QTransform::fromScale(1.5, 1.5)};
    // One cache serves all 99 combinations of 3 fonts, 3 transforms and 11 cases, so a layout
    // handed back for the wrong font, box or flags shows as a pixel difference. Two of the wrapped
    // cases differ in the height of their box alone, 100 against 30.
    TextCache cache;
    for (const QFont& font : {song, bold, italic})
        for (const QTransform& xf : transforms)
            for (const Case& c : cases) {
                const QString text = QString::fromUtf8(c.text);
                const QImage painter = drawn(font, xf, [&](QPainter& p) { p.drawText(c.box, c.flags, text); });
                const QImage laidOut = drawn(font, xf, [&](QPainter& p) {
                    // The question is asked inside the callback because the answer depends on the
                    // painter's state as well as on the flags and the text.
                    EXPECT_TRUE(TextCache::keeps(p, c.flags, text));
                    cache.draw(p, c.box, c.flags, text);
                });
                const QImage kept = drawn(font, xf, [&](QPainter& p) { cache.draw(p, c.box, c.flags, text); });
                EXPECT_TRUE(laidOut == painter) << c.text << " in " << font.family().toStdString();
                EXPECT_TRUE(kept == painter) << c.text << " in " << font.family().toStdString();
            }
}

TEST(TextCache, LeavesSpecialTextsToThePainter)
{
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    // A plain text is accepted first, so the refusals that follow come from the line break, the
    // tab, the mnemonic flag and the underline, not from this painter.
    EXPECT_TRUE(TextCache::keeps(p, Qt::AlignLeft, QStringLiteral("鄂A10001")));
    EXPECT_FALSE(TextCache::keeps(p, Qt::AlignLeft, QStringLiteral("两行\n文字")));
    EXPECT_FALSE(TextCache::keeps(p, Qt::AlignLeft, QStringLiteral("a\tb")));
    EXPECT_FALSE(TextCache::keeps(p, Qt::AlignLeft | Qt::TextShowMnemonic, QStringLiteral("&File")));
    QFont u = p.font();
    u.setUnderline(true);
    p.setFont(u);
    EXPECT_FALSE(TextCache::keeps(p, Qt::AlignLeft, QStringLiteral("下划线")));
}

} // namespace
