// Text measuring and drawing.
#include "gdi_internal.h"

#include "runtime/gbk.h"

#include <QFontMetrics>
#include <QPainter>

namespace base::gdi {

using namespace detail;

namespace {
// The first `count` bytes of the text in the double-byte code page; a
// character that does not wholly fit is left out.
QString leadingBytes(const QString& text, int count)
{
    if (count < 0)
        return text;
    QString out;
    int used = 0;
    // Walks whole code points, so a surrogate pair is never split.
    for (const char32_t cp : text.toUcs4()) {
        const int w = rt::gbkWidth(cp);
        // Stops at the first character that does not fit, even if a later one would. With count 2,
        // a one-byte character followed by a two-byte one yields just the first, as 1 + 2 exceeds
        // 2.
        if (used + w > count)
            break;
        used += w;
        out.append(QString::fromUcs4(&cp, 1));
    }
    return out;
}

// Draws one text box of a DC in its colours and background mode, inside
// `limit` (logical) and the DC's drawing area.
void paintText(const Target& t, const Dc& d, const QRect& box, const QRect& limit, const QString& s, int qtFlags,
               const QFont& font)
{
    const QRect device = deviceRect(t, d, limit);
    if (device.isEmpty() || s.isEmpty())
        return;
    {
        QPainter p(t.image);
        // The clip is set before the translation because device is in image coordinates, while box
        // below is logical.
        p.setClipRect(device);
        p.translate(t.origin);
        if (d.bkMode == OPAQUE)
            p.fillRect(box, QColor::fromRgb(pixelOf(d.bkColor, t.mono)));
        p.setPen(QColor::fromRgb(pixelOf(d.textColor, t.mono)));
        p.setFont(font);
        p.drawText(box, int(Qt::AlignLeft | Qt::AlignTop) | qtFlags, s);
    }
    // Smoothed glyph edges can leave in-between colours, so the area is reduced again once the
    // painter has ended.
    if (t.mono) {
        for (int py = device.top(); py <= device.bottom(); ++py) {
            QRgb* line = reinterpret_cast<QRgb*>(t.image->scanLine(py));
            for (int px = device.left(); px <= device.right(); ++px)
                line[px] = pixelOf(colorOf(line[px]), true);
        }
    }
    touched(t, device);
}
} // namespace

int DrawText(Handle hdc, const QString& text, int count, us_rect& r, std::uint32_t format)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    const QString s = leadingBytes(text, count);
    const QFont font = fontOf(d->font);
    const QFontMetrics fm(font);
    int qtFlags = 0;
    if (format & DT_SINGLELINE)
        qtFlags |= Qt::TextSingleLine;
    if (!(format & DT_NOPREFIX))
        qtFlags |= Qt::TextShowMnemonic; // "&Q" shows Q underlined
    // Measured with the same flags as the drawing, so that a mnemonic "&" is treated alike in
    // both.
    QSize size = fm.size(qtFlags, s);
    // Empty text still has the height of one line, both in the result and in DT_CALCRECT.
    if (s.isEmpty())
        size = QSize(0, fm.height());
    // Measuring returns before the target is looked up, so it works on a DC that has nothing to
    // draw on. Only right and bottom change.
    if (format & DT_CALCRECT) {
        r.right = r.left + size.width();
        r.bottom = r.top + size.height();
        return size.height();
    }
    Target t = targetOf(hdc);
    if (!t.valid())
        return 0;
    int x = r.left, y = r.top;
    // Text of width 40 in a rectangle from 0 to 100 starts at 30. Text of width 140 starts at -20
    // and is cut equally on both sides unless DT_NOCLIP is set.
    if (format & DT_CENTER)
        x = r.left + (r.width() - size.width()) / 2;
    else if (format & DT_RIGHT)
        x = r.right - size.width();
    // Vertical placement applies to single lines; other text starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = r.top + (r.height() - size.height()) / 2;
        else if (format & DT_BOTTOM)
            y = r.bottom - size.height();
    }
    const QRect box(x, y, size.width(), size.height());
    const QRect limit = (format & DT_NOCLIP) ? box : QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    paintText(t, *d, box, limit & box, s, qtFlags, font);
    // This is the full text height, even where clipping hid part of it.
    return size.height();
}

int TextOut(Handle hdc, int x, int y, const QString& text, int count)
{
    Dc* d = dc(hdc);
    if (!d)
        return 0;
    Target t = targetOf(hdc);
    if (!t.valid())
        return 0;
    const QString s = leadingBytes(text, count);
    const QFont font = fontOf(d->font);
    const QFontMetrics fm(font);
    // The point is the top-left corner of the text, and an opaque background covers exactly this
    // box.
    const QRect box(x, y, fm.horizontalAdvance(s), fm.height());
    paintText(t, *d, box, box, s, Qt::TextSingleLine, font);
    return 1;
}

} // namespace base::gdi
