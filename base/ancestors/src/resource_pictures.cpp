// The pictures the program carries: theme icons for the stock picture
// names and the picture files the windows name, and a few drawn here.
#include "base/w_resource.h"

#include "runtime/text.h"
#include "runtime/ui/picture.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace base {

namespace {

// Turns a picture name into an image, from a resource icon or from a few shapes painted on the
// spot. Two tables, built on first use, map lower-case names to a Source, and make turns that
// Source into pixels. A name ending in "!" goes to the stock table and other names go to the
// file-name table, so both can hold the same key. builtinPicture uses the tables alone, while
// resourcePicture tries a file on disk first. A name that leads nowhere gives a null image, not an
// error. installResourcePictures has to run before the runtime can ask for these pictures.
enum class Drawn { None, RowPointer, AppIcon, Background };

// Where one picture comes from. make looks at drawn first and reads icon only when drawn is None.
// The icon pointer is not copied, so it must point to text that outlives the tables, as the string
// literals here do.
struct Source {
    const char* icon = nullptr;  // a file of the resources, without ".png"
    Drawn drawn = Drawn::None;
    int size = 0;                // pixels to scale to; 0 keeps the icon's own
};

Source icon(const char* file, int size = 0) { return Source{file, Drawn::None, size}; }
Source drawn(Drawn d) { return Source{nullptr, d, 0}; }

// Stock pictures of the runtime, by name without the "!" in small letters.
// Buttons show them at 16 pixels.
const std::map<QString, Source>& stockPictures()
{
    // The lambda runs once, on the first call; later calls share the same map by reference.
    static const std::map<QString, Source> table = [] {
        std::map<QString, Source> t;
        const std::pair<const char*, const char*> icons[] = {
            {"new", "document-new"},          {"save", "document-save"},
            {"saveas", "document-save-as"},   {"update", "document-save"},
            {"notfound", "edit-delete"},      {"delete", "edit-delete"},
            {"deleterow", "list-remove"},     {"insert", "list-add"},
            {"close", "window-close"},        {"exit", "application-exit"},
            {"print", "document-print"},      {"preview", "document-print-preview"},
            {"open", "document-open"},        {"find", "edit-find"},
            {"search", "edit-find"},          {"query", "edit-find"},
            {"replace", "edit-find-replace"}, {"filter", "edit-find-replace"},
            {"retrieve", "view-refresh"},     {"sort", "view-sort-ascending"},
            {"undo", "edit-undo"},            {"redo", "edit-redo"},
            {"cut", "edit-cut"},              {"copy", "edit-copy"},
            {"paste", "edit-paste"},          {"help", "help-browser"},
            {"information", "dialog-information"}, {"question", "dialog-question"},
            {"stopsign", "dialog-error"},     {"exclamation", "dialog-warning"},
            {"properties", "document-properties"}, {"next", "go-next"},
            {"prior", "go-previous"},         {"first", "go-first"},
            {"last", "go-last"},              {"run", "system-run"},
            {"window", "preferences-system-windows"},
        };
        // Stock icons carry size 16, so make shrinks or enlarges an icon file of another size.
        for (const auto& [name, file] : icons)
            t[QString::fromLatin1(name)] = icon(file, 16);
        // The key has to be in small letters like the others: "Custom035!" loses its "!" and is
        // lower-cased before it is looked up here.
        t[QStringLiteral("custom035")] = drawn(Drawn::RowPointer);
        t[QStringLiteral("appicon")] = drawn(Drawn::AppIcon);
        return t;
    }();
    return table;
}

// Picture files the windows name, by file name without folder and
// extension in small letters.
const std::map<QString, Source>& namedPictures()
{
    static const std::map<QString, Source> table = [] {
        std::map<QString, Source> t;
        const std::pair<const char*, const char*> icons[] = {
            // toolbar buttons of the lists and documents (pics)
            {"wtb_add", "document-new"},        {"wtb_edit", "accessories-text-editor"},
            {"modify", "accessories-text-editor"}, {"wtb_del", "edit-delete"},
            {"wtb_save", "document-save"},      {"wtb_find", "edit-find"},
            {"wtb_find1", "text-x-preview"},    {"wtb_refresh", "view-refresh"},
            {"wtb_print", "document-print"},    {"wtb_preview", "document-print-preview"},
            {"wtb_sort", "view-sort-ascending"}, {"wtb_clear", "user-trash"},
            {"wtb_check", "emblem-default"},    {"wtb_close", "window-close"},
            {"export", "x-office-spreadsheet"}, {"addrow", "list-add"},
            {"check", "emblem-default"},        {"checknot", "edit-undo"},
            {"exit", "application-exit"},
            // toolbar buttons of the sheets (bitmaps)
            {"top-find", "edit-find"},          {"top-refresh", "view-refresh"},
            {"top-add", "document-new"},        {"top-mod", "accessories-text-editor"},
            {"top-delete", "edit-delete"},      {"top-print", "document-print"},
            {"top-exit", "application-exit"},   {"top-cancel", "process-stop"},
            {"changecard", "x-office-spreadsheet"}, {"diag", "document-revert"},
            {"save", "document-save"},
            // tree pictures (bitmaps)
            {"tree", "network-workgroup-16"},   {"folder_close", "folder-16"},
            {"folder_open", "folder-open-16"},
        };
        // With no size given the icon keeps its own pixels, so "save" here may come out larger
        // than the stock "save!" from the same file.
        for (const auto& [name, file] : icons)
            t[QString::fromLatin1(name)] = icon(file);
        for (const char* bg : {"back1", "toolbar", "top-bg"})
            t[QString::fromLatin1(bg)] = drawn(Drawn::Background);
        return t;
    }();
    return table;
}

// The current-row pointer: a small dark triangle pointing right.
QImage rowPointer()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the shape is painted over part
    // of it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(5, 3);
    path.lineTo(12, 8);
    path.lineTo(5, 13);
    path.closeSubpath();
    p.fillPath(path, QColor(32, 32, 32));
    return img;
}

// The application's icon: a coach seen from the side.
QImage appIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 110), 1));
    p.setBrush(QColor(40, 110, 190));
    // The half-pixel offsets put the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    p.drawRoundedRect(QRectF(2.5, 7.5, 27, 17), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 235, 250));
    // Four windows, 4 wide and 5.5 apart, start at x 5, 10.5, 16 and 21.5. The last ends at 25.5,
    // just short of the taller pane at 26.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(5 + i * 5.5, 10, 4, 5));
    p.drawRect(QRectF(26, 10, 2.5, 8));
    p.setBrush(QColor(250, 200, 60));
    p.drawRect(QRectF(3, 18, 26, 2));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(6, 21, 6, 6));
    p.drawEllipse(QRectF(21, 21, 6, 6));
    return img;
}

// A toolbar background: a soft vertical shade that tiles without seams.
QImage background()
{
    QImage img(8, 64, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0.0, QColor(252, 252, 252));
    g.setColorAt(1.0, QColor(218, 224, 232));
    // The opaque fill covers the whole image, so no clearing is needed first. The shade changes
    // only from top to bottom, so copies join seamlessly side by side but not one above the other.
    p.fillRect(img.rect(), g);
    return img;
}

// Paints or loads the picture a Source describes. A missing or unreadable resource gives a null
// image.
QImage make(const Source& s)
{
    switch (s.drawn) {
    case Drawn::RowPointer:
        return rowPointer();
    case Drawn::AppIcon:
        return appIcon();
    case Drawn::Background:
        return background();
    case Drawn::None:
        break;
    }
    QImage img(QStringLiteral(":/base_ancestors/pictures/%1.png").arg(QLatin1String(s.icon)));
    if (img.isNull())
        return {};
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The aspect ratio is kept, so size is the longest side and not both: a 48 by 24 icon with
    // size 16 becomes 16 by 8. An icon that already fits is not resampled.
    if (s.size > 0 && (img.width() != s.size || img.height() != s.size))
        img = img.scaled(s.size, s.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

// Expects the key already trimmed and in small letters, as the comparison is exact. An unknown key
// gives a null image.
QImage lookup(const std::map<QString, Source>& table, const QString& key)
{
    const auto it = table.find(key);
    return it == table.end() ? QImage() : make(it->second);
}

} // namespace

// Finds a picture among those the program carries, without looking at the disk. "Save!" becomes
// the stock key "save", and "pics\WTB_Add.bmp" becomes the file key "wtb_add".
QImage builtinPicture(const QString& name)
{
    const QString n = rt::Trim(name);
    if (n.isEmpty())
        return {};
    if (n.endsWith(QLatin1Char('!')))
        return lookup(stockPictures(), n.left(n.size() - 1).toLower());
    QString file = n;
    // QFileInfo takes a backslash as a folder separator only on Windows, so elsewhere the folder
    // would stay part of the key.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // completeBaseName cuts at the last dot only, so "a.b.bmp" is looked up as "a.b".
    return lookup(namedPictures(), QFileInfo(file).completeBaseName().toLower());
}

// A picture file on disk wins over the carried one of the same name. Stock names skip the disk,
// and a file that is absent or cannot be read as an image falls back to builtinPicture.
QImage resourcePicture(const QString& name)
{
    const QString n = rt::Trim(name);
    if (n.isEmpty())
        return {};
    if (!n.endsWith(QLatin1Char('!'))) {
        const QString path = rt::picturePath(n);
        if (!path.isEmpty()) {
            QImage img(path);
            if (!img.isNull())
                return img;
        }
    }
    return builtinPicture(n);
}

void installResourcePictures()
{
    // The pixmap is made when the runtime asks, not here, because QPixmap needs a running
    // QGuiApplication. A null image passes through as a null pixmap.
    rt::setPictureProvider([](const QString& name) { return QPixmap::fromImage(builtinPicture(name)); });
}

} // namespace base
