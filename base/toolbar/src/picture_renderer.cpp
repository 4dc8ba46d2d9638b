/*
 * Turns a picture name into an image, and for the toolbar into a gdi bitmap handle with its size.
 * findPicture asks rt::loadPicture first, then tries the stock names that end in '!', and for
 * other names the pictures bundled as resources; a null image means nothing was found.
 * BuiltinPictureRenderer::wf_load wraps that result, while open and wf_count keep its open state
 * by a running total. pictureRenderer hands out the renderer last given to setPictureRenderer, or
 * the built-in one while that pointer is null.
 */
#include "base/toolbar/picture_renderer.h"

#include "runtime/ui/picture.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace base {

PictureRenderer::~PictureRenderer() = default;

namespace {
// The static lives in a function, so it is ready at the first call, even one made while other
// statics are being set up. The reference lets setPictureRenderer write the pointer; nothing here
// deletes the renderer it points to.
PictureRenderer*& installed()
{
    static PictureRenderer* r = nullptr;
    return r;
}

BuiltinPictureRenderer& builtin()
{
    static BuiltinPictureRenderer r;
    return r;
}

// Blanks only, as the picture window trims its names.
QString trimSpaces(const QString& s)
{
    // The kept part is [b, e): for " a b " b ends at 1 and e at 4, which gives "a b". A name of
    // blanks alone ends with b == e and comes out empty.
    int b = 0, e = int(s.size());
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// The toolbar's background: a soft vertical shade, one tile wide enough
// to repeat without seams.
QImage backgroundTile()
{
    QImage img(8, 64, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0.0, QColor(252, 252, 252));
    g.setColorAt(1.0, QColor(218, 224, 232));
    p.fillRect(img.rect(), g);
    return img;
}

// A picture brought with the toolbar, drawn in one dark tone. The files in
// resources/bitmaps are symbolic icons of the Adwaita icon theme
// (CC BY-SA 3.0 / LGPL 3), renamed for the toolbar commands they stand for.
QImage bundled(const QString& baseName)
{
    // Resource paths are case-sensitive, so "Top-Print" has to be lowered before it can match its
    // file.
    const QString key = baseName.toLower();
    if (key == QLatin1String("top-bg"))
        return backgroundTile();
    const QString path = QStringLiteral(":/base_toolbar/bitmaps/%1.png").arg(key);
    QImage src(path);
    if (src.isNull())
        return {};
    // The cast to QRgb below needs 32-bit pixels, and the format must not be premultiplied: the
    // tone is written at full strength while the old alpha is kept.
    src = src.convertToFormat(QImage::Format_ARGB32);
    const QColor tone(46, 52, 54);
    for (int y = 0; y < src.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            line[x] = qRgba(tone.red(), tone.green(), tone.blue(), qAlpha(line[x]));
    }
    return src;
}

QImage stock(const QString& name)
{
    // The last character is the '!' that findPicture has checked for, so "Print!" is looked up as
    // "print".
    const QString key = name.left(name.size() - 1).toLower();
    if (key == QLatin1String("print"))
        return bundled(QStringLiteral("top-print"));
    if (key == QLatin1String("close") || key == QLatin1String("exit"))
        return bundled(QStringLiteral("top-exit"));
    if (key == QLatin1String("new") || key == QLatin1String("insert"))
        return bundled(QStringLiteral("top-add"));
    if (key == QLatin1String("find") || key == QLatin1String("search"))
        return bundled(QStringLiteral("top-find"));
    QStyle* style = QApplication::style();
    if (!style)
        return {};
    QStyle::StandardPixmap sp;
    if (key == QLatin1String("save"))
        sp = QStyle::SP_DialogSaveButton;
    else if (key == QLatin1String("notfound"))
        sp = QStyle::SP_MessageBoxQuestion;
    else if (key == QLatin1String("window") || key == QLatin1String("appicon"))
        sp = QStyle::SP_ComputerIcon;
    else
        return {};
    return style->standardIcon(sp).pixmap(16, 16).toImage();
}
} // namespace

QImage findPicture(const QString& name)
{
    const QString n = trimSpaces(name);
    if (n.isEmpty())
        return {};
    // A file beside the program, or what the application provides.
    const QPixmap pm = rt::loadPicture(n);
    if (!pm.isNull())
        return pm.toImage();
    if (n.endsWith(QLatin1Char('!')))
        return stock(n);
    // With forward slashes QFileInfo finds the folder part on every platform. Folder and last
    // suffix are dropped, so "bitmaps\top-bg.gif" asks bundled for "top-bg".
    QString file = n;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return bundled(QFileInfo(file).completeBaseName());
}

PictureRenderer& pictureRenderer() { return installed() ? *installed() : builtin(); }

void setPictureRenderer(PictureRenderer* renderer) { installed() = renderer; }

void BuiltinPictureRenderer::open()
{
    // Opening again while open must not reset the total.
    if (m_open)
        return;
    m_open = true;
    m_total = 0;
}

void BuiltinPictureRenderer::wf_count(int ai_add)
{
    // Counts of +1, +1, -1, -1 bring the total back to 0, and that closes the renderer.
    m_total += ai_add;
    if (m_total == 0)
        m_open = false;
}

gdi::Handle BuiltinPictureRenderer::wf_load(const QString& rsname, std::uint32_t& lw, std::uint32_t& lh)
{
    // Cleared first, so a picture that is not found or gets no handle reports a size of 0 by 0.
    lw = 0;
    lh = 0;
    const QImage img = findPicture(rsname);
    if (img.isNull())
        return 0;
    const gdi::Handle h = gdi::createBitmapFromImage(img);
    if (h) {
        lw = std::uint32_t(img.width());
        lh = std::uint32_t(img.height());
    }
    return h;
}

} // namespace base
