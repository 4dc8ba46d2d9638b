// The export driver: free-form layouts and grids object by object, page by
// page and row by row; other layouts as pictures of their pages.
#include "base/word/nvo_dwtoword.h"
#include "dwtoword_numbers.h"

#include "base/export/grid_cell.h"
#include "base/uo_hprogressbar.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/cellfit.h"
#include "runtime/dw/render.h"
#include "runtime/ui/hourglass.h"
#include "runtime/ui/window.h"
#include "runtime/ui/messagebox.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace base {

namespace {

constexpr double kPointsPerPixel = 0.748;
const QString kTip = QStringLiteral("提示");

using detail::toLong;
long wordColour(const QString& text)
{
    const long n = toLong(text);
    return nvo_dwtoword::uf_getrgb(n, QStringLiteral("r")) + 256 * nvo_dwtoword::uf_getrgb(n, QStringLiteral("g")) +
           65536 * nvo_dwtoword::uf_getrgb(n, QStringLiteral("b"));
}

// Where Chinese meets Latin letters or figures ("鄂A12345挂" twice), a word
// processor may add a quarter of the font's size of room, whatever the
// paragraph asks; a one-line text is fitted with that room kept free.
double roomBetweenScripts(const QString& text, double pixelSize)
{
    auto ideograph = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
    };
    auto latin = [](QChar c) { return c.unicode() < 0x2E80 && c.isLetterOrNumber(); };
    int meets = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
        if ((ideograph(text[i - 1]) && latin(text[i])) || (latin(text[i - 1]) && ideograph(text[i])))
            ++meets;
    return meets * pixelSize / 4.0;
}

// The lines of a text, each as it stands.
QStringList linesOf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c : {QChar(QLatin1Char('\r')), QChar(0x2028), QChar(0x2029)})
        t.replace(c, QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QStringList objectNames(rt::dw::DataStore& adw)
{
    QStringList out;
    // Every name is judged, the last one of the list included.
    for (const QString& n : adw.Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t')))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

// An attribute's value on a row: a constant as it stands; an expression
// ("default<tab>expression") evaluated for the row, except one that follows
// the current row (the screen's highlight), which takes its default.
QString attributeOnRow(rt::dw::DataStore& adw, const QString& text, int row)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return text;
    QString fallback = text.left(tab);
    if (fallback.startsWith(QLatin1Char('"')))
        fallback.remove(0, 1);
    QString expr = text.mid(tab + 1);
    if (expr.endsWith(QLatin1Char('"')))
        expr.chop(1);
    if (expr.contains(QLatin1String("currentrow"), Qt::CaseInsensitive))
        return fallback;
    const rt::Value v = adw.Evaluate(expr, std::max(row, 1));
    return v.isNull() ? fallback : v.toString();
}

bool rowBand(const QString& b) { return b == QLatin1String("detail") || b.endsWith(QLatin1Char('1')); }

void applyDash(word::Shape& s, const QString& style)
{
    bool ok = false;
    const long p = style.trimmed().toLong(&ok);
    if (!ok && !style.trimmed().isEmpty())
        return;
    if (p == 0)
        s.dashStyle = word::msoLineSolid;
    else if (p >= 1 && p <= 4)
        s.dashStyle = word::msoLineDash;
    else if (p == 5)
        s.lineVisible = false;
}

} // namespace


bool nvo_dwtoword::connect()
{
    ole_object = std::make_unique<word::Application>();
    ole_object->visible = false;
    return true;
}

void nvo_dwtoword::setProgress(double f)
{
    const QString before = m_progressText;
    m_progress = std::min(1.0, f);
    m_progressText = QString::number(static_cast<int>(std::lround(m_progress * 100))) + QLatin1Char('%');
    // The bar repaints when its figure changes, not for every cell.
    if (uo_jdt && m_progressText != before)
        uo_jdt->of_setprogress(m_progress);
}

void nvo_dwtoword::setStatus(const QString& text)
{
    m_status = text;
    if (uo_jdt)
        uo_jdt->of_setinfo(text);
}

void nvo_dwtoword::uf_setposition(rt::dw::DataWindow& adw)
{
    uf_closeposition();
    rt::Window* window = adw.parentWindow();
    if (!window)
        return;
    // Centred over the grid, in the coordinates of the window that holds
    // it (through tab pages and user objects).
    double x = adw.x() + (adw.width() * 0.5 - 727);
    double y = adw.y() + (adw.height() * 0.5 - 86);
    for (QObject* p = adw.parent(); p && p != window; p = p->parent())
        if (auto* c = qobject_cast<rt::Control*>(p)) {
            x += c->x();
            y += c->y();
        }
    auto* bar = new uo_hprogressbar(window, QStringLiteral("uo_jdt"));
    uo_jdt = bar;
    window->OpenUserObject(bar, std::max(0, static_cast<int>(x)), std::max(0, static_cast<int>(y)));
    if (QWidget* w = bar->widget())
        w->raise();
    m_progressText.clear();
    bar->of_setprogress(0);
}

void nvo_dwtoword::uf_closeposition()
{
    if (!uo_jdt)
        return;
    uo_hprogressbar* bar = uo_jdt.data();
    uo_jdt.clear();
    bar->Hide();
    if (auto* w = qobject_cast<rt::Window*>(bar->parent()))
        w->CloseUserObject(bar);
    else
        bar->deleteLater();
}

void nvo_dwtoword::uf_datawindow_to_word(rt::dw::DataStore& adw)
{
    const QString disptype = adw.Describe(QStringLiteral("DataWindow.Units"));
    const QString processing = adw.Describe(QStringLiteral("DataWindow.Processing"));
    // Free-form layouts and grids are redrawn object by object; every
    // other layout (composite reports among them) goes over as pictures.
    if (processing != QLatin1String("0") && processing != QLatin1String("1")) {
        uf_to_word_other(adw);
        return;
    }
    if (adw.RowCount() == 0)
        return;
    const long footerHeight = toLong(adw.Describe(QStringLiteral("DataWindow.Footer.Height")));

    QStringList objects;
    int detailObjects = 0;
    for (const QString& n : objectNames(adw)) {
        const QString b = adw.Describe(n + QStringLiteral(".band"));
        const bool taken = toLong(adw.Describe(QStringLiteral("DataWindow.") + b + QStringLiteral(".height"))) > 0 ||
                           b == QLatin1String("background") || b == QLatin1String("foreground") ||
                           adw.Describe(QStringLiteral("DataWindow.") + b + QStringLiteral(".Height.AutoSize")) ==
                               QLatin1String("yes");
        if (!taken)
            continue;
        objects << n;
        if (rowBand(b))
            ++detailObjects;
    }

    const bool detailAutosize =
        adw.Describe(QStringLiteral("DataWindow.Detail.Height.AutoSize")).toLower() == QLatin1String("yes");
    if (!uf_bandsheight(adw)) {
        rt::MessageBox(kTip, QStringLiteral("数据窗口的带区无法识别，不能导出WORD！"));
        return;
    }
    if (detailAutosize) {
        int& h = ii_bandheight[static_cast<size_t>(ii_detailnum - 1)];
        h = 0;
        for (const QString& n : objects) {
            const QString v = adw.Describe(n + QStringLiteral(".Visible"));
            if (v == QLatin1String("0") || uf_getvisible(adw, 1, v) == QLatin1String("0") ||
                adw.Describe(n + QStringLiteral(".Band")).toLower() != QLatin1String("detail"))
                continue;
            int bottom;
            if (adw.Describe(n + QStringLiteral(".Height.AutoSize")).toLower() != QLatin1String("yes"))
                bottom = static_cast<int>(toLong(adw.Describe(n + QStringLiteral(".Y"))) +
                                          toLong(adw.Describe(n + QStringLiteral(".height"))));
            else
                bottom = static_cast<int>(std::lround(
                    toLong(adw.Describe(n + QStringLiteral(".Y"))) +
                    uf_get_columnheight(adw, adw.Describe(n + QStringLiteral(".type")).toLower() == QLatin1String("text") ? 0 : 1,
                                        n, disptype)));
            h = std::max(h, bottom);
        }
    }

    m_pages = std::make_unique<rt::dw::Renderer>(adw);
    // A layout wider than its paper (a grid of many columns) gets a page as
    // wide as it is, so that every column stands on the page of its row.
    {
        rt::dw::PageSetup ps = m_pages->pageSetup();
        double right = 0;
        for (const QString& n : objects) {
            const long x = toLong(adw.Describe(n + QStringLiteral(".X")));
            const long w = toLong(adw.Describe(n + QStringLiteral(".Width")));
            const long x2 = toLong(adw.Describe(n + QStringLiteral(".X2")));
            right = std::max<double>(right, uf_zhuanxiangshu(disptype, std::max(x + w, x2), QStringLiteral("X")));
        }
        const double need = right + ps.margins.left() + ps.margins.right() + 1;
        if (ps.paper.width() > 0 && need > ps.paper.width()) {
            ps.paper.setWidth(need);
            m_pages->setPageSetup(ps);
        }
    }
    m_units = disptype;
    connect();
    word::Document& doc = ole_object->addDocument();
    const int top = static_cast<int>(uf_zhuanxiangshu(
        disptype, toLong(adw.Describe(QStringLiteral("DataWindow.Print.Margin.Top"))), QStringLiteral("Y")));
    const int left = static_cast<int>(uf_zhuanxiangshu(
        disptype, toLong(adw.Describe(QStringLiteral("DataWindow.Print.Margin.Left"))), QStringLiteral("X")));
    const int bottom = static_cast<int>(uf_zhuanxiangshu(
        disptype, toLong(adw.Describe(QStringLiteral("DataWindow.Print.Margin.Bottom"))), QStringLiteral("Y")));
    const int right = static_cast<int>(uf_zhuanxiangshu(
        disptype, toLong(adw.Describe(QStringLiteral("DataWindow.Print.Margin.Right"))), QStringLiteral("X")));
    // The layout's paper, orientation applied.
    const QSizeF paper = m_pages->pageSetup().paper;
    if (paper.width() > 0 && paper.height() > 0) {
        doc.pageSetup.pageWidth = paper.width() * kPointsPerPixel;
        doc.pageSetup.pageHeight = paper.height() * kPointsPerPixel;
    }
    doc.pageSetup.topMargin = top * kPointsPerPixel;
    doc.pageSetup.leftMargin = left * kPointsPerPixel;
    doc.pageSetup.bottomMargin = bottom * kPointsPerPixel;
    doc.pageSetup.rightMargin = right * kPointsPerPixel;
    doc.background.color = toLong(adw.Describe(QStringLiteral("DataWindow.Color"))) & 0xFFFFFF;
    doc.background.visible = true;
    doc.background.solid = true;
    const int pageCount = std::max(1, m_pages->pageCount());
    for (int p = 2; p <= pageCount; ++p)
        ole_object->insertBreak(word::wdPageBreak);
    // The breaks leave the selection on the last page: the first page's
    // objects go back to the first page.
    ole_object->goTo(word::wdGoToPage, word::wdGoToAbsolute, 1);
    ii_nowpage = 1;
    setStatus(QStringLiteral("正在生成WORD文档...."));

    const long rows = adw.RowCount();
    const double total = (objects.size() - detailObjects) + static_cast<double>(detailObjects) * rows;
    int done = 0;
    for (const QString& n : objects) {
        const QString b = adw.Describe(n + QStringLiteral(".Band")).toLower();
        int firstPage = 1, lastPage = 1;
        if (rowBand(b)) {
            ii_end = static_cast<int>(rows);
        } else if (b == QLatin1String("summary")) {
            ii_end = 1;
            firstPage = lastPage = pageCount;
        } else {
            ii_end = 1;
            lastPage = pageCount;
        }
        for (int page = firstPage; page <= lastPage; ++page) {
            if (page != ii_nowpage) {
                ole_object->goTo(word::wdGoToPage, word::wdGoToAbsolute, page);
                ii_nowpage = page;
            }
            for (int row = 1; row <= ii_end; ++row) {
                if (page == firstPage)
                    setProgress(total > 0 ? ++done / total : 1.0);
                // Page-wide objects take their values from the page's first row.
                int valueRow = row;
                if (!rowBand(b) && b != QLatin1String("summary")) {
                    const long first = m_pages->rowsOnPage(page).first;
                    valueRow = static_cast<int>(first > 0 ? first : rows);
                } else if (b == QLatin1String("summary")) {
                    valueRow = static_cast<int>(rows);
                }
                const QString v = adw.Describe(n + QStringLiteral(".Visible"));
                if (v == QLatin1String("0") || uf_getvisible(adw, valueRow, v) == QLatin1String("0"))
                    continue;
                // A group's header and trailer are printed where the group
                // starts and ends, not for every row.
                if (long groupTop = 0; b != QLatin1String("detail") && rowBand(b) && !bandPrinted(b, row, &groupTop))
                    continue;
                const double x =
                    (uf_zhuanxiangshu(disptype, toLong(adw.Describe(n + QStringLiteral(".X"))), QStringLiteral("X")) +
                     left) * kPointsPerPixel;
                long fheight = 0;
                bool fheightInPixels = false;
                if (b == QLatin1String("footer")) {
                    fheight = static_cast<long>(std::lround(doc.pageSetup.pageHeight / kPointsPerPixel)) -
                              uf_zhuanxiangshu(disptype, footerHeight, QStringLiteral("y")) - bottom - top;
                    fheightInPixels = true;
                } else if (b == QLatin1String("background") || b == QLatin1String("foreground")) {
                    fheight = 0;
                } else if (b == QLatin1String("summary")) {
                    fheight = uf_frontbandheight(adw, b, static_cast<int>(rows));
                } else {
                    fheight = uf_frontbandheight(adw, b, valueRow);
                }
                // Offsets and margins in pixels are added after the conversion.
                const long yUnits = toLong(adw.Describe(n + QStringLiteral(".Y")));
                const double y =
                    (uf_zhuanxiangshu(disptype, yUnits + (fheightInPixels ? 0 : fheight), QStringLiteral("Y")) +
                     (fheightInPixels ? fheight : 0) + top) * kPointsPerPixel;
                const double w =
                    uf_zhuanxiangshu(disptype, toLong(adw.Describe(n + QStringLiteral(".WIDTH"))), QStringLiteral("X")) *
                    kPointsPerPixel;
                const bool autosize =
                    adw.Describe(n + QStringLiteral(".Height.AutoSize")).toLower() == QLatin1String("yes");
                const long objHeight = toLong(adw.Describe(n + QStringLiteral(".height")));
                const long edge =
                    yUnits + (autosize ? std::lround(uf_get_columnheight(adw, valueRow, n, disptype)) : objHeight);
                const long bandHeight = toLong(adw.Describe(QStringLiteral("DataWindow.") + b + QStringLiteral(".Height")));
                double h;
                if (b != QLatin1String("background") && b != QLatin1String("foreground") && edge >= bandHeight &&
                    !(detailAutosize && b == QLatin1String("detail")))
                    h = std::max(0L, bandHeight - yUnits);
                else
                    h = autosize ? uf_get_columnheight(adw, valueRow, n, disptype) : objHeight;
                if (detailAutosize && b == QLatin1String("detail"))
                    h = uf_get_columnheight(adw, valueRow, n, disptype);
                h = uf_zhuanxiangshu(disptype, std::lround(h), QStringLiteral("Y")) * kPointsPerPixel;
                drawObject(adw, n, valueRow, x, y, w, h, disptype, left, top, fheightInPixels ? 0 : fheight);
            }
        }
    }
    ole_object->visible = true;
    clearPages();
}

void nvo_dwtoword::drawObject(rt::dw::DataStore& adw, const QString& name, int row, double x, double y, double w,
                              double h, const QString& disptype, int left, int top, long fheight)
{
    word::Document& doc = *ole_object->activeDocument();
    auto d = [&adw, &name, row](const char* suffix) {
        return attributeOnRow(adw, adw.Describe(name + QString::fromLatin1(suffix)), row);
    };
    const QString alignment = d(".Alignment"), border = d(".Border"), bold = d(".Font.Weight"),
                  face = d(".Font.Face"), italic = d(".Font.Italic"), underline = d(".Font.Underline"),
                  backColor = d(".Background.Color"), fontColor = d(".Color");
    QString fontHeight = d(".Font.Height");
    const QString type = d(".Type").trimmed().toLower();

    if (type == QLatin1String("text") || type == QLatin1String("column") || type == QLatin1String("compute")) {
        const bool isText = type == QLatin1String("text");
        const QString text = isText ? d(".Text") : uf_getvalue(adw, row, name);
        const bool isNull = !isText && text.isNull();
        ole_object->selectShape(doc.addTextBox(word::msoTextOrientationHorizontal, x, y, w, h));
        word::Shape* s = ole_object->selectedShape();
        if (!s)
            return;
        s->lineWeight = 0;
        s->paragraph.alignment = alignment == QLatin1String("0")   ? word::wdAlignParagraphLeft
                                 : alignment == QLatin1String("1") ? word::wdAlignParagraphRight
                                                                   : word::wdAlignParagraphCenter;
        if (border == QLatin1String("0") || border == QLatin1String("4"))
            s->lineVisible = false;
        if (border == QLatin1String("4")) {
            doc.addLine(x, y + h, x + w, y + h);
            s = ole_object->selectedShape(); // the vector may have moved
        }
        s->font.bold = bold == QLatin1String("700");
        s->font.name = face;
        s->font.italic = italic == QLatin1String("1");
        s->font.underline = underline == QLatin1String("1");
        long fh = toLong(fontHeight);
        if (fh < 0)
            fh = std::labs(fh) + 1;
        s->paragraph.lineSpacingRule = word::wdLineSpaceExactly;
        if (m_reportDepth > 0) {
            // A nested report's texts keep the size itself: -9 is 10 pt.
            s->font.size = static_cast<int>(fh);
            s->paragraph.lineSpacing = static_cast<long>(fh * 0.8) + 2;
        } else {
            s->font.size = static_cast<int>(std::lround(fh * 0.9));
            s->paragraph.lineSpacing = static_cast<long>(std::lround(fh * 0.8)) + 2;
        }
        if (backColor == QLatin1String("536870912") || backColor == QLatin1String("553648127"))
            s->fillVisible = false;
        else
            s->fillColor = wordColour(backColor);
        s->font.color = wordColour(fontColor);
        // Word carries every value whole, as it comes: a figure fits its box
        // as the pages fit it (narrowed, or marked when it would have to be
        // narrowed too far); any other text of one line, and a date or a code
        // in any box, is narrowed as far as its box needs and kept on that
        // one line, so that the word processor neither cuts it nor wraps
        // its end out of sight or over the next row. A text of several
        // lines in a box of one keeps its lines, one under the other in a
        // smaller size, inside the box. A text in a box of several lines is
        // left to the word processor to wrap.
        QString shown = text;
        if (!text.isEmpty()) {
            rt::dw::CellKind kind = rt::dw::CellKind::Text;
            if (!isText) {
                const GridCell cell = GridCellReader(adw, name).read(row);
                const rt::Type t = cell.value.type();
                if (!cell.lookup && !cell.value.isNull()) {
                    if (t == rt::Type::Long || t == rt::Type::Decimal || t == rt::Type::Double)
                        kind = rt::dw::CellKind::Figure;
                    else if (t == rt::Type::Date || t == rt::Type::Time || t == rt::Type::DateTime ||
                             (t == rt::Type::String && rt::dw::isCode(text)))
                        kind = rt::dw::CellKind::Whole;
                }
            }
            // Measured in the face the document names, as the word
            // processor finds it on this system, in whole pixels not
            // smaller than the size the document gives.
            QFont f(s->font.name);
            f.setBold(s->font.bold);
            f.setItalic(s->font.italic);
            auto measureAt = [&f](double points) {
                f.setPixelSize(std::max(1, int(std::ceil(points * 96.0 / 72.0 - 1e-6))));
            };
            measureAt(s->font.size);
            const double lines = h * 96.0 / 72.0 / QFontMetricsF(f).lineSpacing();
            const bool breaks = rt::dw::hasLineBreak(text);
            if (kind != rt::dw::CellKind::Text || lines < 2) {
                QStringList parts{text};
                if (kind == rt::dw::CellKind::Text && breaks) {
                    parts = linesOf(text);
                    // In whole twentieths of a point, as the document holds it.
                    const double spacing = std::floor(h * 20.0 / parts.size()) / 20.0;
                    if (spacing < s->paragraph.lineSpacing) {
                        s->font.size = std::max(1.0, std::floor(s->font.size * spacing / s->paragraph.lineSpacing * 2) / 2);
                        s->paragraph.lineSpacing = spacing;
                        measureAt(s->font.size);
                    }
                }
                // The fit lets a text be half a pixel wider than its box, as
                // the pages draw it; the word processor wraps at the edge.
                double scale = 1.0;
                for (const QString& part : parts) {
                    const double room = w * 96.0 / 72.0 - 1.0 - roomBetweenScripts(part, f.pixelSize());
                    const rt::dw::FigureFit fit = rt::dw::fitCell(
                        f, part, kind == rt::dw::CellKind::Figure ? kind : rt::dw::CellKind::Whole, std::max(1.0, room));
                    if (parts.size() == 1)
                        shown = fit.text;
                    scale = std::min(scale, fit.scale);
                }
                s->wordWrap = false;
                // Word rounds the width to whole percents and measures its own
                // font: a little room so the text keeps inside its box.
                if (scale < 1.0)
                    s->font.widthPercent = std::max(1, int(std::floor(scale * 100)) - 3);
            }
        }
        // The automation layer carries the text as Unicode: nothing to
        // take back after typing.
        if (!isNull)
            ole_object->typeText(shown);
        s->marginLeft = s->marginRight = s->marginTop = s->marginBottom = 0;
        return;
    }
    if (type == QLatin1String("bitmap")) {
        const QString file = d(".Filename");
        if (!QFileInfo(file).isFile())
            return;
        doc.addPicture(file, false, true, x, y, w, h); // an unreadable picture is left out
        return;
    }
    if (type == QLatin1String("line")) {
        auto px = [&](const char* suffix) {
            return (uf_zhuanxiangshu(disptype, toLong(d(suffix)), QStringLiteral("X")) + left) * kPointsPerPixel;
        };
        auto py = [&](const char* suffix) {
            return (uf_zhuanxiangshu(disptype, fheight + toLong(d(suffix)), QStringLiteral("Y")) + top) *
                   kPointsPerPixel;
        };
        ole_object->selectShape(doc.addLine(px(".X1"), py(".Y1"), px(".X2"), py(".Y2")));
        if (word::Shape* s = ole_object->selectedShape()) {
            s->lineColor = wordColour(d(".Pen.Color"));
            s->fillColor = wordColour(backColor);
            applyDash(*s, d(".Pen.Style"));
        }
        return;
    }
    if (type == QLatin1String("ellipse") || type == QLatin1String("rectangle") ||
        type == QLatin1String("roundrectangle")) {
        const int shapeType = type == QLatin1String("ellipse")     ? word::msoShapeOval
                              : type == QLatin1String("rectangle") ? word::msoShapeRectangle
                                                                   : word::msoShapeRoundedRectangle;
        ole_object->selectShape(doc.addShape(shapeType, x, y, w, h));
        if (word::Shape* s = ole_object->selectedShape()) {
            s->fillColor = wordColour(d(".Brush.Color"));
            s->lineColor = wordColour(d(".Pen.Color"));
            applyDash(*s, d(".Pen.Style"));
        }
        return;
    }
    if (type == QLatin1String("report")) {
        // Placed at the report object's corner, in pixels of the page.
        const int px = static_cast<int>(std::lround(x / kPointsPerPixel));
        const int py = static_cast<int>(std::lround(y / kPointsPerPixel));
        exportReportObject(adw, name, row, px, py);
        return;
    }
    // Group boxes, graphs and buttons add nothing.
}

int nvo_dwtoword::uf_grid_to_word(rt::dw::DataWindow& control)
{
    rt::dw::DataStore& adw = control.store();
    const rt::Hourglass busy;
    if (adw.RowCount() == 0)
        return 0;
    // The bar stands over the grid from here until the table is built.
    uf_setposition(control);
    // Every column and computed field of the detail band but "asd", hidden
    // ones too, in the order of the object list, each headed by its tag.
    struct Col {
        QString name, header;
    };
    std::vector<Col> cols;
    for (const QString& n : objectNames(adw)) {
        const QString type = adw.Describe(n + QStringLiteral(".type"));
        if ((type != QLatin1String("column") && type != QLatin1String("compute")) ||
            adw.Describe(n + QStringLiteral(".band")) != QLatin1String("detail") || n == QLatin1String("asd"))
            continue;
        QString tag = adw.Describe(n + QStringLiteral(".tag"));
        // Describe's "?" (no value) and "!" (no such attribute): no tag.
        if (tag == QLatin1String("!") || tag == QLatin1String("?"))
            tag.clear();
        cols.push_back({n, tag});
    }
    if (cols.empty()) {
        uf_closeposition();
        rt::MessageBox(kTip, QStringLiteral("数据窗口中没有可导出的列！"));
        return 0;
    }
    connect();
    ole_object->addDocument();
    word::Document& doc = *ole_object->activeDocument();
    const long rows = adw.RowCount();
    const int ncols = static_cast<int>(cols.size());
    doc.addTable(static_cast<int>(rows) + 1, ncols);
    for (int j = 0; j < ncols; ++j) {
        ole_object->typeText(cols[static_cast<size_t>(j)].header);
        ole_object->moveRight(word::wdCell);
    }
    // The grid does not repaint while its cells are read.
    control.SetRedraw(false);
    ole_object->moveLeft(word::wdCell);
    setStatus(QStringLiteral("正在生成WORD文档...."));
    // The header row counts in the whole, as the clerk's bar has always shown it.
    const double cells = static_cast<double>((rows + 1) * ncols);
    for (long i = 1; i <= rows; ++i) {
        for (int j = 0; j < ncols; ++j) {
            setProgress(static_cast<double>((i - 1) * ncols + j + 1) / cells);
            const Col& c = cols[static_cast<size_t>(j)];
            QString value;
            if (adw.Describe(c.name + QStringLiteral(".type")) == QLatin1String("column"))
                value = adw.lookupDisplay(adw.columnIndex(c.name), i);
            else {
                const rt::Value v = adw.Evaluate(adw.Describe(c.name + QStringLiteral(".expression")), i);
                value = v.isNull() ? QString() : v.toString();
            }
            ole_object->moveRight(word::wdCell);
            ole_object->typeText(value);
        }
    }
    control.SetRedraw(true);
    ole_object->visible = true;
    uf_closeposition();
    return 1;
}

void nvo_dwtoword::uf_to_word_other(rt::dw::DataStore& adw)
{
    setStatus(QStringLiteral("正在导出WORD，可能时间较长，请您耐心等待……"));
    // The layout draws itself, page by page, into pictures: a composite
    // report with its parts read, a crosstab or a graph as it prints.
    QTemporaryDir scratch;
    QStringList pictures;
    bool saved = scratch.isValid();
    if (saved) {
        rt::dw::Renderer r(adw);
        const int pages = std::max(1, r.pageCount());
        for (int page = 1; page <= pages && saved; ++page) {
            const QString path = scratch.filePath(QStringLiteral("temp%1.png").arg(page));
            saved = false;
            for (int attempt = 1; attempt <= 3 && !saved; ++attempt) {
                const QImage img = r.renderPage(page);
                saved = !img.isNull() && img.save(path, "PNG") && QFileInfo(path).size() > 0;
            }
            pictures << path;
        }
    }
    if (!saved) {
        rt::MessageBox(QStringLiteral("保存错误"), QStringLiteral("保存严重错误，请与管理员联系!"));
        return;
    }
    connect();
    word::Document& doc = ole_object->addDocument();
    doc.pageSetup.topMargin = doc.pageSetup.leftMargin = doc.pageSetup.bottomMargin = doc.pageSetup.rightMargin = 0;
    for (qsizetype p = 0; p < pictures.size(); ++p) {
        if (p > 0)
            ole_object->insertBreak(word::wdPageBreak);
        const QImage img(pictures[p]);
        // As wide as the page at most, the proportions kept.
        double w = img.width() * kPointsPerPixel;
        double h = img.height() * kPointsPerPixel;
        const double fit = std::min({1.0, doc.pageSetup.pageWidth / std::max(w, 1.0),
                                     doc.pageSetup.pageHeight / std::max(h, 1.0)});
        w *= fit;
        h *= fit;
        doc.addPicture(pictures[p], false, true, 0, 0, w, h);
        setProgress(static_cast<double>(p + 1) / static_cast<double>(pictures.size()));
    }
    ole_object->visible = true;
    setProgress(1.0);
}

} // namespace base
