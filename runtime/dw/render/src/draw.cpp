// Drawing: objects (texts, columns with their display values, computed
// fields, check boxes, radio buttons, pictures, shapes, group boxes, buttons,
// nested reports), bands, pages and the screen view.
#include "renderer_impl.h"

#include "runtime/dw/cellfit.h"
#include "runtime/format.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace rt::dw {

using namespace render;

namespace render {

void Target::apply() const
{
    if (p)
        p->setTransform(xf * base);
}

void Target::record(DrawnItem item, const QRectF& r) const
{
    if (!items)
        return;
    item.rect = map(r);
    if (!item.line.isEmpty())
        item.line = map(item.line);
    if (clip && !clip->intersects(item.rect) && !(item.rect.isEmpty() && clip->contains(item.rect.topLeft())))
        return;
    item.page = page;
    items->push_back(std::move(item));
}

} // namespace render

namespace {

const QColor kSelectedBack(0, 0, 128);
const QColor kSelectedText(255, 255, 255);
const QColor kGridLine(192, 192, 192);

// `paper`: a fill drawn on a page, where the screen's surface colours are
// not printed (transparent).
QColor colorOf(const Attr& a, const ExprContext& ctx, long row, long long fallback, bool* transparent = nullptr,
               bool paper = false)
{
    const Color c = pbColor(a.num(ctx, row, fallback));
    if (transparent)
        *transparent = c.transparent || (paper && c.screen);
    return c.color;
}

int alignFlags(long long alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

Qt::PenStyle penStyleOf(long long s)
{
    switch (s) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyleOf(long long h)
{
    switch (h) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::BDiagPattern;
    case 2: return Qt::VerPattern;
    case 3: return Qt::FDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    case 6: return Qt::SolidPattern;
    default: return Qt::NoBrush;
    }
}

void drawBorder(QPainter* p, const QRectF& r, long long border)
{
    if (!p || border <= 0)
        return;
    const QRectF o = r.adjusted(-1, -1, 0, 0);
    p->setBrush(Qt::NoBrush);
    switch (border) {
    case 1: // shadow box
        p->setPen(QPen(Qt::black, 1));
        p->drawRect(o);
        p->fillRect(QRectF(o.left() + 3, o.bottom() + 1, o.width(), 2), Qt::black);
        p->fillRect(QRectF(o.right() + 1, o.top() + 3, 2, o.height()), Qt::black);
        break;
    case 2:
    case 3:
        p->setPen(QPen(Qt::black, border == 3 ? 2 : 1));
        p->drawRect(o);
        break;
    case 4:
        p->setPen(QPen(Qt::black, 1));
        p->drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
        break;
    case 5:
    case 6: {
        const QColor dark(128, 128, 128), light(255, 255, 255);
        const QColor tl = border == 5 ? dark : light, br = border == 5 ? light : dark;
        p->setPen(QPen(tl, 1));
        p->drawLine(o.topLeft(), o.topRight());
        p->drawLine(o.topLeft(), o.bottomLeft());
        p->setPen(QPen(br, 1));
        p->drawLine(o.bottomLeft(), o.bottomRight());
        p->drawLine(o.topRight(), o.bottomRight());
        break;
    }
    default: break;
    }
}

// How a value's text fits its box (see cellfit.h): a number's figure; a
// date or time, or a text that is a code, read whole; any other text.
CellKind kindOf(const Value& v, const QString& text)
{
    if (v.isNull())
        return CellKind::Text;
    switch (v.type()) {
    case Type::Long:
    case Type::Decimal:
    case Type::Double: return CellKind::Figure;
    case Type::Date:
    case Type::Time:
    case Type::DateTime: return CellKind::Whole;
    case Type::String: return isCode(text) ? CellKind::Whole : CellKind::Text;
    default: return CellKind::Text;
    }
}

QString fileOf(const QString& path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

} // namespace

QImage Renderer::Impl::image(const QString& path) const
{
    const QString p = fileOf(path);
    if (p.isEmpty())
        return {};
    auto it = images.constFind(p);
    if (it != images.constEnd())
        return *it;
    if (images.size() > 128)
        images.clear();
    QImage img;
    if (QFileInfo(p).isFile())
        img.load(p);
    images.insert(p, img);
    return img;
}

namespace {

// The sort marker's symbol font is not on every system: its two arrow
// letters are drawn as the triangles they stand for.
QString arrowText(const QString& s)
{
    if (s == QLatin1String("r"))
        return QString(QChar(0x25B2));
    if (s == QLatin1String("s"))
        return QString(QChar(0x25BC));
    return s;
}

} // namespace

QString Renderer::Impl::displayText(const ObjLayout& o, long row, Value* raw) const
{
    if (o.arrows)
        return arrowText(plainText(o, row, raw));
    return plainText(o, row, raw);
}

QString Renderer::Impl::plainText(const ObjLayout& o, long row, Value* raw) const
{
    const DrawContext& c = context();
    switch (o.type) {
    case ObjectType::Text: return o.text.str(c, row);
    case ObjectType::Compute: {
        const Value v = o.compute.isValid() ? o.compute.evaluate(c, row) : Value();
        if (raw)
            *raw = v;
        return rt::String(v, o.format.str(c, row));
    }
    case ObjectType::Column: {
        if (o.contextIndex < 0)
            return QString();
        if (shownTyped && o.column >= 0)
            if (const QString* typed = shownTyped(row, o.column + 1))
                return *typed;
        const Value v = store.columnValue(o.contextIndex, row);
        if (raw)
            *raw = v;
        const EditKind k = o.edit.kind;
        // A drop-down data window that shows its data column itself (a
        // time picked from a timetable) shows it in the column's format.
        if (k == EditKind::Dddw && !v.isNull() && v.type() != Type::String &&
            (o.edit.dddwDisplayColumn.isEmpty() ||
             o.edit.dddwDisplayColumn.compare(o.edit.dddwDataColumn, Qt::CaseInsensitive) == 0)) {
            const QString fmt = o.format.str(c, row);
            if (!fmt.isEmpty())
                return rt::String(v, fmt);
        }
        if (k == EditKind::Ddlb || k == EditKind::Dddw || k == EditKind::RadioButtons || o.edit.codeTable)
            return store.lookupDisplay(o.column, row);
        if (o.edit.password)
            return v.isNull() ? QString() : QString(v.toString().size(), QLatin1Char('*'));
        const QString fmt = o.format.str(c, row);
        return rt::String(v, fmt);
    }
    default: return QString();
    }
}

void Renderer::Impl::drawObject(Target& t, const ObjLayout& o, const QString& bandName, long row, QPointF origin,
                                long prevRow, bool selected, bool pageBand, const Placed* placed) const
{
    const DrawContext& c = context();
    if (!o.visible.yes(c, row, true))
        return;
    QRectF r = o.rect.translated(origin);
    QLineF line = o.line.translated(origin);
    if (placed) {
        r.translate(0, placed->dy);
        r.setHeight(placed->height);
        line.translate(0, placed->dy);
        // A rule stretched with the object beside it: its lower end follows.
        if (const double stretch = placed->height - o.rect.height(); stretch > 0) {
            if (line.y1() > line.y2())
                line.setP1(line.p1() + QPointF(0, stretch));
            else
                line.setP2(line.p2() + QPointF(0, stretch));
        }
    }
    QPainter* p = t.p;
    // A text, column or computed field wholly beside the screen (the columns
    // a wide grid has scrolled past) changes no pixel: it is recorded but not
    // drawn. The margin holds borders, shadows and glyphs reaching past
    // their box; pictures drawn in their own size and nested reports may
    // reach further and are always drawn.
    // Nor is one wholly outside the clip (the painter's too): on paper the
    // columns of the next page across would still be written into the file.
    if (p && !o.picture &&
        (o.type == ObjectType::Column || o.type == ObjectType::Compute || o.type == ObjectType::Text)) {
        const double m = std::max(16.0, r.height());
        if (t.device && !t.device->intersects((t.xf * t.base).mapRect(r.adjusted(-m, -m, m, m))))
            p = nullptr;
        else if (t.clip && !t.clip->intersects(t.map(r)))
            p = nullptr;
    }
    const bool onPaper = p && p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf;

    DrawnItem item;
    item.band = bandName;
    item.row = pageBand ? 0 : row;
    item.object = o.name;

    bool bgTransparent = true;
    QColor bg;
    if (o.type != ObjectType::Line && o.bgMode.num(c, row, 1) != 1) {
        bg = colorOf(o.bgColor, c, row, 536870912, &bgTransparent, t.page > 0);
        if (!bgTransparent && !selected && p)
            p->fillRect(r, bg);
    }
    if (!bgTransparent && !selected)
        item.background = bg;
    QColor fg = colorOf(o.color, c, row, 0);
    if (selected)
        fg = kSelectedText;
    item.color = fg;

    auto fontFor = [&]() {
        QFont f = onPaper ? o.paperFont : o.font;
        if (o.weight.dynamic())
            f.setWeight(QFont::Weight(std::clamp(int(o.weight.num(c, row, 400)), 100, 900)));
        if (o.italic.dynamic())
            f.setItalic(o.italic.num(c, row, 0) != 0);
        if (o.underline.dynamic())
            f.setUnderline(o.underline.num(c, row, 0) != 0);
        return f;
    };
    // Draws a text into its box and answers what the box shows, fitted to
    // it by the rule for its kind (see cellfit.h). A figure, a date or a
    // code stands on one line, whole, narrowed (only a figure may be marked
    // as not fitting); it may take the free room beside its box. Any other
    // text is narrowed a little and then cut, ending with the cut sign; a
    // text on one line shows its lines one after the other. Only what the
    // box shows is drawn, so a file's text holds no more than its page.
    auto drawText = [&](const QRectF& box, const QString& text, int hAlign, bool wrapAllowed,
                        CellKind kind = CellKind::Text) -> QString {
        if (text.isEmpty() || (!p && !t.items))
            return text;
        const QFont f = fontFor();
        FontInk& ink = inks.of(f);
        const double lineH = ink.lineHeight();
        const bool figure = kind != CellKind::Text;
        const bool wraps = wrapAllowed && !figure && (o.autosize || box.height() >= 2 * lineH - 0.5);
        QString shown = wraps ? text : oneLine(text);
        QRectF at = box;
        double narrow = 1.0;
        if (!wraps) {
            if (layout->style == Style::Grid && box.width() > 4 && hAlign == Qt::AlignLeft)
                at.setLeft(box.left() + (box.left() == r.left() ? o.clearLeft : 1.0));
            // Off the rules and the cells its box abuts, and on a page off
            // its own border (on the screen a field's editor stands where
            // its text does).
            if (box == r && layout->style != Style::Grid) {
                const bool framed = t.page > 0 && o.border.num(c, row, 0) != 0;
                const double left = framed ? kTextInset : o.insetLeft, right = framed ? kTextInset : o.insetRight;
                if (at.width() > left + right + 4)
                    at.adjust(left, 0, -right, 0);
            }
            if (figure && ink.width(shown) > at.width() + 0.5) {
                // A figure without a border takes the free room beside its
                // box, on the side its alignment lets it grow, before it is
                // narrowed.
                if (o.border.num(c, row, 0) == 0) {
                    const double need = ink.width(shown), more = need - at.width();
                    // On a page across, the room ends where the page's stretch does.
                    const double roomLeft = std::clamp(at.left() - t.stretchLeft, 0.0, o.roomLeft);
                    const double roomRight = std::clamp(t.stretchRight - at.right(), 0.0, o.roomRight);
                    if (hAlign == Qt::AlignRight)
                        at.setLeft(at.left() - std::min(more, roomLeft));
                    else if (hAlign == Qt::AlignLeft)
                        at.setRight(at.right() + std::min(more, roomRight));
                    else {
                        const double side = std::min({more / 2, roomLeft, roomRight});
                        at.adjust(-side, 0, side, 0);
                    }
                }
                // A figure that fills its box keeps a little clear of the
                // next one, on the side away from its alignment.
                if (ink.width(shown) > at.width() + 0.5) {
                    const double pad = std::min(2.0, at.width() * 0.05);
                    if (hAlign == Qt::AlignRight)
                        at.setLeft(at.left() + pad);
                    else if (hAlign == Qt::AlignLeft)
                        at.setRight(at.right() - pad);
                    else
                        at.adjust(pad / 2, 0, -pad / 2, 0);
                }
                const FigureFit fit = fitCell(f, shown, kind, at.width());
                shown = fit.text;
                narrow = fit.scale;
            } else if (!figure && ink.width(shown) > at.width() + 0.5) {
                // A right or centred line wider than its box is narrowed into
                // it, or shows its start as a left one does; in a grid a left
                // one keeps clear of the line of the column before, which
                // stands at the box's edge.
                if (hAlign != Qt::AlignLeft) {
                    hAlign = Qt::AlignLeft;
                    if (layout->style == Style::Grid && box.width() > 4)
                        at.setLeft(box.left() + (box.left() == r.left() ? o.clearLeft : 1.0));
                }
                const FigureFit fit = fitText(f, shown, at.width());
                shown = fit.text;
                narrow = fit.scale;
                if (fit.cut)
                    item.cut = shown;
            }
        } else {
            // In a grid the lines keep clear of the column line before, as a
            // single line does.
            if (layout->style == Style::Grid && box.width() > 4)
                at.setLeft(box.left() + (box.left() == r.left() ? o.clearLeft : 1.0));
        }
        if (wraps && !o.autosize) {
            const FigureFit fit = fitLines(f, shown, at.size());
            shown = fit.text;
            narrow = fit.scale;
            if (fit.cut)
                item.cut = shown;
        }
        item.line = at;
        item.narrowed = narrow;
        if (!p)
            return shown;
        // Setting the painter's font makes it look the font up again for
        // every text it draws; most cells use the font of the one before.
        if (!(p->font() == f))
            p->setFont(f);
        p->setPen(fg);
        int flags = hAlign | Qt::AlignTop;
        if (wraps) {
            flags |= Qt::TextWordWrap;
        } else if (box.height() < lineH) {
            flags = hAlign | Qt::AlignVCenter;
            // The line is taller than its box, so the painter clips it to the
            // box: on paper a clip path and a new graphics state per cell.
            // Where no glyph reaches past the box that clip changes nothing;
            // the line then gets room of its own (centred where it was), and
            // only a line too long for the box is clipped, at its sides. (On
            // the screen a clip costs little and pixels round, so it stays.)
            if (onPaper && ink.staysWithin(shown, box.center().y(), box.top(), box.bottom()))
                at = QRectF(at.left(), box.center().y() - lineH, at.width(), 2 * lineH);
        }
        if (narrow < 1.0) {
            // The figure's characters narrowed to its box: drawn into a box
            // as much wider, squeezed back onto this one.
            p->save();
            p->translate(at.left(), 0);
            p->scale(narrow, 1.0);
            texts.draw(*p, QRectF(0, at.top(), at.width() / narrow, at.height()), flags, shown);
            p->restore();
        } else {
            texts.draw(*p, at, flags, shown);
        }
        return shown;
    };
    auto picture = [&](const QString& path, const QRectF& box) {
        item.kind = DrawnItem::Kind::Picture;
        item.text = path;
        const QImage img = image(path);
        if (p && !img.isNull()) {
            if (o.originalSize)
                p->drawImage(QRectF(box.topLeft(), QSizeF(img.size())), img);
            else
                p->drawImage(box, img);
        }
        t.record(item, box);
    };

    const long long align = o.alignment.num(c, row, 0);
    switch (o.type) {
    case ObjectType::Text: {
        item.text = displayText(o, row);
        drawText(r, item.text, alignFlags(align), true);
        t.record(item, r);
        break;
    }
    case ObjectType::Column: {
        if (o.edit.kind == EditKind::CheckBox) {
            const Value v = o.contextIndex >= 0 ? store.columnValue(o.contextIndex, row) : Value();
            const QString s = v.isNull() ? QString() : v.toString();
            int state = 2;
            if (s == o.edit.checkOn)
                state = 1;
            else if (s == o.edit.checkOff || (v.isNull() && !o.edit.threeStates))
                state = 0;
            if (!o.edit.threeStates && state == 2)
                state = 0;
            const double side = std::min({13.0, r.height(), r.width()});
            const QRectF box(r.left() + 1, r.top() + (r.height() - side) / 2, side, side);
            if (p) {
                p->setPen(QPen(QColor(0, 0, 0), 1));
                p->setBrush(state == 2 ? QColor(192, 192, 192) : QColor(255, 255, 255));
                p->drawRect(box);
                if (state == 1) {
                    p->setPen(QPen(QColor(0, 0, 0), std::max(1.5, side / 6)));
                    p->drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.5),
                                QPointF(box.left() + side * 0.42, box.top() + side * 0.75));
                    p->drawLine(QPointF(box.left() + side * 0.42, box.top() + side * 0.75),
                                QPointF(box.left() + side * 0.8, box.top() + side * 0.22));
                }
            }
            drawText(QRectF(box.right() + 4, r.top(), std::max(0.0, r.right() - box.right() - 4), r.height()),
                     o.edit.checkText, Qt::AlignLeft, false);
            item.kind = DrawnItem::Kind::CheckBox;
            item.state = state;
            item.text = o.edit.checkText;
            t.record(item, r);
            break;
        }
        if (o.edit.kind == EditKind::RadioButtons) {
            const Value v = o.contextIndex >= 0 ? store.columnValue(o.contextIndex, row) : Value();
            const QString s = v.isNull() ? QString() : v.toString();
            const int cols = std::max(1, o.edit.radioColumns);
            const int n = int(o.codes.size());
            const int lines = std::max(1, (n + cols - 1) / cols);
            const double cw = r.width() / cols, ch = r.height() / lines;
            int chosen = -1;
            for (int i = 0; i < n; ++i) {
                const QRectF cell(r.left() + (i % cols) * cw, r.top() + (i / cols) * ch, cw, ch);
                const double side = std::min({11.0, cell.height(), cell.width()});
                const QRectF circle(cell.left() + 1, cell.top() + (cell.height() - side) / 2, side, side);
                const bool on = o.codes[size_t(i)].data == s;
                if (on)
                    chosen = i;
                if (p) {
                    p->setPen(QPen(QColor(0, 0, 0), 1));
                    p->setBrush(QColor(255, 255, 255));
                    p->drawEllipse(circle);
                    if (on) {
                        p->setBrush(QColor(0, 0, 0));
                        p->drawEllipse(circle.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3));
                    }
                }
                drawText(QRectF(circle.right() + 3, cell.top(), std::max(0.0, cell.right() - circle.right() - 3), cell.height()),
                         o.codes[size_t(i)].display, Qt::AlignLeft, false);
            }
            item.kind = DrawnItem::Kind::RadioButton;
            item.state = chosen;
            item.text = chosen >= 0 ? o.codes[size_t(chosen)].display : QString();
            t.record(item, r);
            break;
        }
        if (o.picture) {
            picture(displayText(o, row), r);
            break;
        }
        Value raw;
        QString text = displayText(o, row, &raw);
        if (o.sparse && prevRow > 0 && prevRow == row - 1 && o.contextIndex >= 0) {
            // Repeating values are shown once: on the first row of a run, or
            // when a column before this one in the suppression list changes.
            bool same = true;
            for (int sc : layout->sparseColumns) {
                if (!(store.columnValue(sc, row) == store.columnValue(sc, prevRow))) {
                    same = false;
                    break;
                }
                if (sc == o.column)
                    break;
            }
            if (same)
                text.clear();
        }
        item.text = text;
        {
            const EditKind k = o.edit.kind;
            const bool value = !o.edit.password && !o.edit.codeTable && k != EditKind::Ddlb &&
                               (k != EditKind::Dddw || o.edit.dddwDisplayColumn.isEmpty() ||
                                o.edit.dddwDisplayColumn.compare(o.edit.dddwDataColumn, Qt::CaseInsensitive) == 0);
            const CellKind kind = value ? kindOf(raw, text) : CellKind::Text;
            const QString shown = drawText(r, text, alignFlags(align), true, kind);
            if (kind != CellKind::Text)
                item.text = shown;
        }
        t.record(item, r);
        break;
    }
    case ObjectType::Compute: {
        if (o.picture) {
            Value v;
            displayText(o, row, &v);
            picture(v.isNull() ? QString() : v.toString(), r);
            break;
        }
        Value raw;
        item.text = displayText(o, row, &raw);
        const CellKind kind = kindOf(raw, item.text);
        const QString shown = drawText(r, item.text, alignFlags(align), true, kind);
        if (kind != CellKind::Text)
            item.text = shown;
        t.record(item, r);
        break;
    }
    case ObjectType::Line: {
        const QLineF ln = line;
        const long long style = o.penStyle.num(c, row, 0);
        item.kind = DrawnItem::Kind::Line;
        item.color = colorOf(o.penColor, c, row, 0);
        if (p && style != 5) {
            const double w = std::max(1.0, toPxX(double(o.penWidth.num(c, row, 1)), layout->units));
            p->setPen(QPen(item.color, w, penStyleOf(style)));
            p->drawLine(ln);
        }
        t.record(item, QRectF(ln.p1(), ln.p2()).normalized());
        break;
    }
    case ObjectType::Rectangle:
    case ObjectType::RoundRectangle:
    case ObjectType::Ellipse: {
        item.kind = DrawnItem::Kind::Shape;
        bool brushTransparent = false;
        const QColor bc = colorOf(o.brushColor, c, row, 16777215, &brushTransparent, t.page > 0);
        const long long hatch = o.brushHatch.num(c, row, 7);
        const long long style = o.penStyle.num(c, row, 0);
        item.color = colorOf(o.penColor, c, row, 0);
        if (!brushTransparent && hatch != 7)
            item.background = bc;
        if (p) {
            const double w = std::max(1.0, toPxX(double(o.penWidth.num(c, row, 1)), layout->units));
            p->setPen(style == 5 ? QPen(Qt::NoPen) : QPen(item.color, w, penStyleOf(style)));
            p->setBrush(brushTransparent ? QBrush(Qt::NoBrush) : QBrush(bc, brushStyleOf(hatch)));
            if (o.type == ObjectType::Ellipse)
                p->drawEllipse(r);
            else if (o.type == ObjectType::RoundRectangle)
                p->drawRoundedRect(r, o.ellipseW, o.ellipseH);
            else
                p->drawRect(r);
        }
        t.record(item, r);
        break;
    }
    case ObjectType::Bitmap:
        picture(o.filename.str(c, row), r);
        break;
    case ObjectType::GroupBox: {
        item.kind = DrawnItem::Kind::Shape;
        item.text = o.text.str(c, row);
        if (p) {
            const QFont f = fontFor();
            const QFontMetricsF fm(f);
            const double top = r.top() + fm.height() / 2;
            p->setPen(QPen(QColor(128, 128, 128), 1));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(r.left(), top, r.width(), r.bottom() - top));
            p->setPen(QPen(QColor(255, 255, 255), 1));
            p->drawRect(QRectF(r.left() + 1, top + 1, r.width(), r.bottom() - top));
            if (!item.text.isEmpty()) {
                const QRectF label(r.left() + 8, r.top(), fm.horizontalAdvance(item.text) + 4, fm.height());
                p->fillRect(label, bgTransparent ? (t.page > 0 ? layout->paper : layout->background.color) : bg);
                p->setFont(f);
                p->setPen(fg);
                p->drawText(label, Qt::AlignHCenter | Qt::AlignTop, item.text);
            }
        }
        t.record(item, r);
        break;
    }
    case ObjectType::Button: {
        item.kind = DrawnItem::Kind::Button;
        item.text = o.text.str(c, row);
        if (p) {
            p->fillRect(r, QColor(240, 240, 240));
            drawBorder(p, r.adjusted(1, 1, 0, 0), 6);
        }
        drawText(r, item.text, Qt::AlignHCenter, false);
        t.record(item, r);
        break;
    }
    case ObjectType::Report: {
        item.kind = DrawnItem::Kind::Report;
        item.text = o.dataObject;
        t.record(item, r);
        if (NestedEntry* e = nestedReport(o, row)) {
            Target sub = t;
            sub.xf = QTransform::fromTranslate(r.left(), r.top()) * t.xf;
            sub.bandWidth = r.width();
            sub.stretchLeft = t.stretchLeft - r.left();
            sub.stretchRight = t.stretchRight - r.left();
            const QRectF clip = t.map(r);
            sub.clip = t.clip ? clip.intersected(*t.clip) : clip;
            if (p) {
                p->save();
                t.apply();
                p->setClipRect(r, Qt::IntersectClip);
            }
            e->renderer->d->drawContinuous(sub, QPointF(0, 0));
            if (p) {
                p->restore();
                t.apply();
            }
        }
        break;
    }
    case ObjectType::Graph: {
        item.kind = DrawnItem::Kind::Shape;
        item.text = o.name;
        if (p) {
            p->setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
        }
        t.record(item, r);
        break;
    }
    default: break;
    }
    if (o.type != ObjectType::Line && o.type != ObjectType::GroupBox)
        drawBorder(p, r, o.border.num(c, row, 0));
}

void Renderer::Impl::drawObjects(Target& t, const std::vector<int>& objs, const QString& bandName, long row,
                                 QPointF origin, long prevRow, bool selected, bool pageBand) const
{
    for (int i : objs)
        drawObject(t, layout->objects[size_t(i)], bandName, row, origin, prevRow, selected, pageBand);
}

void Renderer::Impl::drawBandObjects(Target& t, const BandLayout& b, long row, QPointF origin, long prevRow,
                                     bool selected, bool pageBand) const
{
    if (!b.grows) {
        drawObjects(t, b.objects, b.name, row, origin, prevRow, selected, pageBand);
        return;
    }
    const std::vector<Placed> placed = placeObjects(b, row);
    for (size_t k = 0; k < b.objects.size(); ++k)
        drawObject(t, layout->objects[size_t(b.objects[k])], b.name, row, origin, prevRow, selected, pageBand, &placed[k]);
}

void Renderer::Impl::drawGridLines(Target& t, const Instance& in, QPointF origin) const
{
    const Layout& L = *layout;
    if (L.style != Style::Grid || !t.p)
        return;
    const bool show = L.gridLines == 0 || (L.gridLines == 2 && !t.printing) || (L.gridLines == 3 && t.printing);
    if (!show)
        return;
    QPainter* p = t.p;
    p->setPen(QPen(kGridLine, 1));
    // Column boundaries come from the detail band; the header's cells line up
    // with them, and the header's lines run from its headings down.
    double right = 0;
    const double top = origin.y() + (in.kind == BandKind::Header ? std::min(L.headingTop, in.height) : 0.0);
    for (int i : L.detail.objects) {
        const ObjLayout& o = L.objects[size_t(i)];
        if (o.type == ObjectType::Line)
            continue;
        const double x = origin.x() + o.rect.right() + 2;
        right = std::max(right, x);
        if (t.clip) { // a line the clip hides is not written onto the page
            const double mx = t.xf.map(QPointF(x, origin.y())).x();
            if (mx < t.clip->left() - 1 || mx > t.clip->right() + 1)
                continue;
        }
        p->drawLine(QPointF(x, top), QPointF(x, origin.y() + in.height - 1));
    }
    if (right > 0)
        p->drawLine(QPointF(origin.x(), origin.y() + in.height - 0.5), QPointF(right, origin.y() + in.height - 0.5));
}

void Renderer::Impl::drawBand(Target& t, const BandLayout& b, const Instance& in, QPointF origin, long& prevRow) const
{
    const DrawContext& c = context();
    const Layout& L = *layout;
    QPainter* p = t.p;
    auto fillBand = [&](const QRectF& r, long row, bool selected) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Band;
        item.band = b.name;
        item.row = row;
        bool transparent = false;
        const QColor col = selected ? kSelectedBack : colorOf(b.color, c, row, 536870912, &transparent, t.page > 0);
        // The colour of the heading strip is the screen's (a grid gives its
        // header band the list's colour): a page shows no band of it.
        if (t.page > 0 && b.kind == BandKind::Header && !selected)
            transparent = true;
        if (!transparent) {
            item.background = col;
            // On a page nothing lies under a band but the page's own colour:
            // a band of that colour is not written onto it again; nor does a
            // band reach past the report's last column.
            const bool asPage = t.page > 0 && L.backgroundObjects.empty() && col == L.paper;
            QRectF fill = r;
            if (t.page > 0 && L.contentWidth > 0)
                fill.setRight(std::min(fill.right(), L.contentWidth));
            if (p && !asPage && fill.width() > 0)
                p->fillRect(fill, col);
        }
        t.record(item, r);
    };
    const double width = std::max(t.bandWidth, L.contentWidth);
    if (b.kind == BandKind::Detail && L.label) {
        for (long r = in.row; r <= in.last; ++r) {
            const QPointF tile(origin.x() + (r - in.row) * (L.tileW + L.gapX), origin.y());
            const bool sel = t.page == 0 && store.IsSelected(r);
            fillBand(QRectF(tile, QSizeF(L.tileW, L.tileH)), r, sel);
            drawBandObjects(t, b, r, tile, 0, sel, false);
        }
        prevRow = in.last;
        return;
    }
    const bool detail = b.kind == BandKind::Detail;
    const bool sel = detail && in.row > 0 && t.page == 0 && store.IsSelected(in.row);
    const bool pageBand = b.kind == BandKind::Header || b.kind == BandKind::Footer || b.kind == BandKind::Summary;
    fillBand(QRectF(origin, QSizeF(width, in.height)), pageBand ? 0 : in.row, sel);
    drawBandObjects(t, b, in.row, origin, detail ? prevRow : 0, sel, pageBand);
    if (detail || b.kind == BandKind::Header)
        drawGridLines(t, in, origin);
    if (detail)
        prevRow = in.row;
    else if (b.kind == BandKind::GroupHeader)
        prevRow = 0;
}

void Renderer::Impl::drawPage(Target& t, int pageIndex) const
{
    const Pin pin(*this);
    const Layout* L = pin.layout;
    if (!L)
        return;
    const Pagination& P = pagination();
    if (pageIndex < 0 || pageIndex >= int(P.pages.size()))
        return;
    const PageFrame& pg = P.pages[size_t(pageIndex)];
    context().setFrame(pg.first, pg.last, pg.number, pg.count);
    // On paper no row is current or selected: the screen's highlight of the
    // row a clerk stands on is no part of the report.
    const NoCurrentRow noCurrent(context());
    const PageSetup& s = P.setup;
    const double z = P.zoom;
    const QTransform outer = t.xf;
    const std::optional<QRectF> pageClip = t.clip;
    if (t.p) {
        t.apply();
        t.p->fillRect(QRectF(QPointF(0, 0), s.paper), L->paper);
    }
    t.xf = QTransform::fromTranslate(-pg.left, 0) * QTransform::fromScale(z, z) *
           QTransform::fromTranslate(s.margins.left(), s.margins.top()) * outer;
    t.bandWidth = pg.left + (s.paper.width() - s.margins.left() - s.margins.right()) / z;
    t.apply();
    const bool across = pg.right > pg.left;
    const double keepLeft = t.stretchLeft, keepRight = t.stretchRight;
    if (across) {
        t.stretchLeft = pg.left;
        t.stretchRight = pg.right;
        // The page shows its own stretch of columns and nothing of the next.
        const QRectF stretch(pg.left, -s.margins.top() / z, pg.right - pg.left, s.paper.height() / z);
        const QRectF mapped = t.map(stretch);
        t.clip = pageClip ? mapped.intersected(*pageClip) : mapped;
        if (t.p) {
            t.p->save();
            t.p->setClipRect(stretch, Qt::IntersectClip);
        }
    }
    long prev = 0;
    long ctxRow = pg.contextRow;
    drawObjects(t, L->backgroundObjects, QStringLiteral("background"), ctxRow, QPointF(0, 0), 0, false, true);
    Instance head;
    head.kind = BandKind::Header;
    head.row = ctxRow;
    head.height = P.headerHeight;
    drawBand(t, L->header, head, QPointF(0, 0), prev);
    const std::optional<QRectF> outerClip = t.clip;
    prev = 0;
    for (const Slice& sl : pg.body) {
        const BandLayout* b = L->band(sl.inst.kind, sl.inst.level);
        if (!b)
            continue;
        const QRectF clipRect(-1, P.headerHeight + sl.y, t.bandWidth + 2, sl.height);
        const bool partial = sl.offset > 0 || sl.height + 0.01 < sl.inst.height;
        if (partial) {
            const QRectF mapped = t.map(clipRect);
            t.clip = outerClip ? mapped.intersected(*outerClip) : mapped;
            if (t.p) {
                t.p->save();
                t.apply();
                t.p->setClipRect(clipRect, Qt::IntersectClip);
            }
        }
        drawBand(t, *b, sl.inst, QPointF(0, P.headerHeight + sl.y - sl.offset), prev);
        if (partial) {
            if (t.p)
                t.p->restore();
            t.clip = outerClip;
            t.apply();
        }
    }
    Instance foot;
    foot.kind = BandKind::Footer;
    foot.row = ctxRow;
    foot.height = P.footerHeight;
    drawBand(t, L->footer, foot, QPointF(0, P.headerHeight + P.bodyHeight), prev);
    drawObjects(t, L->foregroundObjects, QStringLiteral("foreground"), ctxRow, QPointF(0, 0), 0, false, true);
    if (across && t.p)
        t.p->restore();
    t.stretchLeft = keepLeft;
    t.stretchRight = keepRight;
    t.clip = pageClip;
    t.xf = outer;
    t.apply();
}

void Renderer::Impl::drawView(Target& t, const ViewState& view) const
{
    const Pin pin(*this);
    const Layout* L = pin.layout;
    QPainter* p = t.p;
    const QRectF area(QPointF(0, 0), QSizeF(view.viewport));
    if (p) {
        t.apply();
        p->fillRect(area, L ? L->background.color : QColor(255, 255, 255));
        if (const QPaintDevice* dev = p->device())
            t.device = QRectF(0, 0, dev->width(), dev->height());
    }
    if (!L)
        return;
    const double z = L->zoom;
    const double vw = view.viewport.width() / z, vh = view.viewport.height() / z;
    const double hs = view.hScroll / z;
    const QTransform outer = t.xf;
    t.xf = QTransform::fromTranslate(-hs, 0) * QTransform::fromScale(z, z) * outer;
    t.bandWidth = vw + hs;
    const double headH = L->header.height, footH = L->footer.height;
    const double top = headH, bottom = std::max(top, vh - footH);
    const long n = rowCount();
    const long firstRow = clampFirst(view.firstRow);

    // What the screen holds: its first and last row make the "page".
    long last = 0;
    {
        double y = top;
        walk(firstRow, [&](const Instance& in) {
            if (y >= bottom)
                return false;
            if (in.kind == BandKind::Detail)
                last = std::max(in.last, in.row);
            y += in.height;
            return true;
        });
    }
    const long first = firstRow;
    const long perScreen = std::max(1L, last - first + 1);
    context().setFrame(first, last, n > 0 ? (first - 1) / perScreen + 1 : 1,
                       n > 0 ? (n + perScreen - 1) / perScreen : 1);

    t.apply();
    long prev = 0;
    drawObjects(t, L->backgroundObjects, QStringLiteral("background"), first, QPointF(hs, 0), 0, false, true);
    // The rows.
    const QRectF bodyRect(hs - 1, top, vw + 2, bottom - top);
    const std::optional<QRectF> outerClip = t.clip;
    const QRectF mappedBody = t.map(bodyRect);
    t.clip = outerClip ? mappedBody.intersected(*outerClip) : mappedBody;
    if (p) {
        p->save();
        t.apply();
        p->setClipRect(bodyRect, Qt::IntersectClip);
    }
    double y = top;
    QRectF currentRect;
    const long current = context().currentRow();
    walk(firstRow, [&](const Instance& in) {
        if (y >= bottom)
            return false;
        if (const BandLayout* b = L->band(in.kind, in.level))
            drawBand(t, *b, in, QPointF(0, y), prev);
        if (in.kind == BandKind::Detail && current >= in.row && current <= in.last && current > 0) {
            if (L->label) {
                const long k = current - in.row;
                currentRect = QRectF(k * (L->tileW + L->gapX), y, L->tileW, L->tileH);
            } else {
                currentRect = QRectF(0, y, std::max(L->contentWidth, vw + hs), in.height);
            }
        }
        y += in.height;
        return true;
    });
    if (p && !currentRect.isNull() && view.indicator != RowIndicator::None) {
        if (view.indicator == RowIndicator::FocusRect) {
            p->setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(currentRect.adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            const double h = std::min(currentRect.height(), 12.0);
            const double cy = currentRect.top() + std::min(currentRect.height(), 16.0) / 2;
            QPainterPath hand;
            hand.moveTo(hs + 2, cy - h / 2);
            hand.lineTo(hs + 2 + h * 0.7, cy);
            hand.lineTo(hs + 2, cy + h / 2);
            hand.closeSubpath();
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0, 0, 0));
            p->drawPath(hand);
        }
    }
    if (p)
        p->restore();
    t.clip = outerClip;
    t.apply();
    // Header and footer stay where they are while the rows scroll.
    Instance head;
    head.kind = BandKind::Header;
    head.row = first;
    head.height = headH;
    if (headH > 0)
        drawBand(t, L->header, head, QPointF(0, 0), prev);
    Instance foot;
    foot.kind = BandKind::Footer;
    foot.row = first;
    foot.height = footH;
    if (footH > 0)
        drawBand(t, L->footer, foot, QPointF(0, vh - footH), prev);
    drawObjects(t, L->foregroundObjects, QStringLiteral("foreground"), first, QPointF(hs, 0), 0, false, true);
    t.xf = outer;
    t.apply();
}

} // namespace rt::dw
