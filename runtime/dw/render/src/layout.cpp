// The layout derived from a definition: objects in layout pixels with their
// attributes compiled (constants or per-row expressions), bands, groups and
// the label tiles.
#include "renderer_impl.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace rt::dw::render {

// Turns a parsed definition into a Layout: rectangles in layout pixels, bands listing their
// objects by index, group data, and attributes kept as a constant text plus an optional compiled
// expression. buildLayout sets up the bands and groups first, then places the objects, and last
// derives what needs the finished object lists: free room, insets, grid headings and label tiles.
// The Attr methods read an attribute afterwards for a given row, where a valid expression that
// yields a value wins over the constant text. Layout::band is the lookup that ties a band kind and
// level to its entry, here and for the drawing code.
Value Attr::value(const ExprContext& ctx, long row) const
{
    if (expr.isValid()) {
        Value v = expr.evaluate(ctx, row);
        if (!v.isNull())
            return v;
    }
    return Value(text);
}

// Unlike value() and num(), a null result gives an empty string here and does not fall back to the
// constant text.
QString Attr::str(const ExprContext& ctx, long row) const
{
    if (!expr.isValid())
        return text;
    const Value v = expr.evaluate(ctx, row);
    return v.isNull() ? QString() : v.toString();
}

// A string result must parse as a whole number to count. An expression giving "12.5" is passed
// over and the constant text is tried next, while a constant text of "12.5" yields 12, because
// constant() also accepts decimals.
long long Attr::num(const ExprContext& ctx, long row, long long fallback) const
{
    if (expr.isValid()) {
        const Value v = expr.evaluate(ctx, row);
        if (!v.isNull()) {
            if (v.type() == Type::String) {
                bool ok = false;
                const long long n = v.toString().trimmed().toLongLong(&ok);
                if (ok)
                    return n;
            } else if (v.type() == Type::Boolean) {
                return v.toBool() ? 1 : 0;
            } else {
                return v.toLong();
            }
        }
    }
    const Constant& c = constant();
    return c.number ? c.n : fallback;
}

// Parses the constant text once and keeps the number and the yes/no reading, so that reading an
// attribute row after row does not parse it again.
const Attr::Constant& Attr::constant() const
{
    Constant& c = m_constant;
    // The cache is checked by buffer address and length, not by comparing characters. This holds
    // because c.from shares the buffer of text: while it does, the buffer can't be freed and
    // reused, and a change to text detaches it to a new address.
    if (c.read && c.from.constData() == text.constData() && c.from.size() == text.size())
        return c;
    c.from = text;
    c.read = true;
    bool ok = false;
    const QString t = text.trimmed();
    c.n = t.toLongLong(&ok);
    // A decimal is cut toward zero, so "12.7" becomes 12. Text that is no number leaves n at 0 and
    // number false, which makes num() return its fallback instead of 0.
    if (!ok) {
        const double dbl = t.toDouble(&ok);
        c.n = ok ? static_cast<long long>(dbl) : 0;
    }
    c.number = ok;
    c.yesNo = yesNoOf(text);
    return c;
}

bool Attr::yes(const ExprContext& ctx, long row, bool fallback) const
{
    if (expr.isValid()) {
        const Value v = expr.evaluate(ctx, row);
        if (!v.isNull()) {
            if (v.type() == Type::String)
                return yesOf(v.toString(), fallback);
            return v.toBool();
        }
    }
    // The cached reading has three states: negative means the text says neither yes nor no, and
    // only then does the caller's fallback decide.
    const int y = constant().yesNo;
    return y < 0 ? fallback : y == 1;
}

// Group levels count from 1, so level 1 is element 0 of its vector. A level out of range, and the
// background and foreground kinds, give null, which callers have to check.
const BandLayout* Layout::band(BandKind kind, int level) const
{
    switch (kind) {
    case BandKind::Header: return &header;
    case BandKind::Detail: return &detail;
    case BandKind::Summary: return &summary;
    case BandKind::Footer: return &footer;
    case BandKind::GroupHeader:
        return level >= 1 && level <= int(groupHeaders.size()) ? &groupHeaders[size_t(level - 1)] : nullptr;
    case BandKind::GroupTrailer:
        return level >= 1 && level <= int(groupTrailers.size()) ? &groupTrailers[size_t(level - 1)] : nullptr;
    default: return nullptr;
    }
}

namespace {

// Chooses the rows an expression covers when it names no range itself: a group band takes its own
// group at that level, the other bands take all rows.
CompileOptions optionsFor(BandKind kind, int level)
{
    CompileOptions o;
    switch (kind) {
    case BandKind::GroupHeader:
    case BandKind::GroupTrailer:
        o.defaultRange = CompileOptions::Range::Group;
        o.defaultGroupLevel = level;
        break;
    // A count or a sum above or below the rows is over every row of the
    // grid, whatever part of it is in view or on the sheet; "for page" asks
    // for the rows of the page alone.
    default: o.defaultRange = CompileOptions::Range::All; break;
    }
    return o;
}

// Builds an attribute from the definition, or from the fallback when it is absent. Only a present
// attribute gets written set, which lets buildLayout tell an explicit empty format from a missing
// one.
Attr attrOf(const AttributeList& a, QStringView name, const QString& fallback, const ExprContext& schema,
            const CompileOptions& opt)
{
    Attr out;
    const AttrValue* v = a.find(name);
    if (!v) {
        out.text = fallback;
        return out;
    }
    out.written = true;
    if (takesExpression(name) && v->hasExpression()) {
        // The default text is kept beside the expression, since value(), num() and yes() return to
        // it when the expression is invalid or gives null.
        out.text = v->defaultText();
        out.expr = Expression::compile(v->expression(), schema, opt);
    } else {
        out.text = v->text;
    }
    return out;
}

// "header" -> Header, "header.2" -> GroupHeader 2 ...
BandKind bandKindOf(const QString& band, int& level)
{
    // The level stays 0 without a dot, and toInt() also gives 0 for a suffix that is no number.
    // "trailer.1" gives GroupTrailer with level 1; a plain "trailer" gives GroupTrailer with level
    // 0, for which Layout::band finds nothing.
    level = 0;
    const qsizetype dot = band.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? band : band.left(dot);
    if (dot > 0)
        level = band.mid(dot + 1).toInt();
    if (base == QLatin1String("header"))
        return dot > 0 ? BandKind::GroupHeader : BandKind::Header;
    if (base == QLatin1String("trailer"))
        return BandKind::GroupTrailer;
    if (base == QLatin1String("summary"))
        return BandKind::Summary;
    if (base == QLatin1String("footer"))
        return BandKind::Footer;
    if (base == QLatin1String("background"))
        return BandKind::Background;
    if (base == QLatin1String("foreground"))
        return BandKind::Foreground;
    // An unknown or empty band name counts as detail.
    return BandKind::Detail;
}

void initBand(BandLayout& b, const QString& name, BandKind kind, int level, double height)
{
    b.name = name;
    b.kind = kind;
    b.level = level;
    b.height = height;
}

} // namespace

// Expressions are compiled against schema, which also supplies the column positions they are
// evaluated with. The vectors of objects and group bands are sized once before they are filled, so
// references and pointers into them stay valid throughout.
std::unique_ptr<Layout> buildLayout(const Definition& def, const ExprContext& schema)
{
    auto L = std::make_unique<Layout>();
    Layout& l = *L;
    l.style = def.style();
    l.units = def.units();
    const AttributeList& dw = def.datawindow().attrs;
    {
        const QString colorText = AttrValue(dw.text(u"color", QStringLiteral("16777215"))).defaultText();
        bool ok = false;
        const long long c = colorText.trimmed().toLongLong(&ok);
        l.background = pbColor(ok ? c : 16777215);
        // A transparent background is replaced by opaque white, so the layout always has a solid
        // colour to start from.
        if (l.background.transparent)
            l.background = Color{QColor(255, 255, 255), false};
        // Paper takes the background colour too, except when its screen flag is set; then it is
        // white.
        l.paper = l.background.screen ? QColor(255, 255, 255) : l.background.color;
    }
    // Percent becomes a factor with a floor of one percent: "150" gives 1.5, while 0 or a negative
    // number gives 0.01, so dividing by the zoom can't hit zero.
    l.zoom = std::max(1, intOf(dw.text(u"zoom", QStringLiteral("100")), 100)) / 100.0;
    l.gridLines = intOf(dw.text(u"grid.lines", QStringLiteral("0")), 0);
    l.composite = l.style == Style::Composite;
    const int u = l.units;
    auto px = [u](int v) { return toPxX(v, u); };
    auto py = [u](int v) { return toPxY(v, u); };

    // Bands.
    const CompileOptions plain;
    auto bandColor = [&](QStringView name, BandKind kind, int level) {
        const Element* e = def.band(name);
        // A band missing from the definition reads from this empty list, so attrOf falls through
        // to the default colour.
        static const AttributeList empty;
        return attrOf(e ? e->attrs : empty, u"color", QStringLiteral("536870912"), schema, optionsFor(kind, level));
    };
    // Negative heights are cut to 0 before the units are converted.
    initBand(l.header, QStringLiteral("header"), BandKind::Header, 0, py(std::max(0, def.bandHeight(u"header"))));
    initBand(l.detail, QStringLiteral("detail"), BandKind::Detail, 0, py(std::max(0, def.bandHeight(u"detail"))));
    initBand(l.summary, QStringLiteral("summary"), BandKind::Summary, 0, py(std::max(0, def.bandHeight(u"summary"))));
    initBand(l.footer, QStringLiteral("footer"), BandKind::Footer, 0, py(std::max(0, def.bandHeight(u"footer"))));
    l.header.color = bandColor(u"header", BandKind::Header, 0);
    l.detail.color = bandColor(u"detail", BandKind::Detail, 0);
    l.summary.color = bandColor(u"summary", BandKind::Summary, 0);
    l.footer.color = bandColor(u"footer", BandKind::Footer, 0);
    if (const Element* det = def.band(u"detail"))
        l.detail.grows = yesOf(det->text(u"height.autosize"), false);

    const auto& groupDefs = def.groupDefs();
    const int levels = int(groupDefs.size());
    // The group bands must exist before the objects are placed, because the object loop finds them
    // through l.band().
    l.groupHeaders.resize(size_t(levels));
    l.groupTrailers.resize(size_t(levels));
    l.groups.resize(size_t(levels));
    for (int g = 0; g < levels; ++g) {
        const GroupDef& gd = groupDefs[size_t(g)];
        const int level = g + 1;
        // groups() and groupDefs() are read in parallel: the same index gives the raw attributes
        // and the parsed values of one group.
        const AttributeList& ga = def.groups()[size_t(g)].attrs;
        initBand(l.groupHeaders[size_t(g)], QStringLiteral("header.%1").arg(level), BandKind::GroupHeader, level,
                 py(gd.headerHeight));
        initBand(l.groupTrailers[size_t(g)], QStringLiteral("trailer.%1").arg(level), BandKind::GroupTrailer, level,
                 py(gd.trailerHeight));
        l.groupHeaders[size_t(g)].color =
            attrOf(ga, u"header.color", QStringLiteral("536870912"), schema, optionsFor(BandKind::GroupHeader, level));
        l.groupTrailers[size_t(g)].color =
            attrOf(ga, u"trailer.color", QStringLiteral("536870912"), schema, optionsFor(BandKind::GroupTrailer, level));
        GroupInfo& gi = l.groups[size_t(g)];
        gi.level = level;
        gi.newPage = gd.newPage;
        gi.resetPageCount = gd.resetPageCount;
        for (const QString& by : gd.by) {
            // columns and exprs stay the same length, one entry per grouping term. A term that
            // names a column stores its index and an empty expression; any other term stores a
            // negative index and is compiled as an expression.
            const int c = schema.columnIndex(by);
            gi.columns.push_back(c);
            gi.exprs.push_back(c >= 0 ? Expression() : Expression::compile(by, schema));
        }
    }

    // Suppressed repeating values.
    QStringList sparseNames;
    if (const Element* sp = def.extra(u"sparse"))
        sparseNames = sp->text(u"names").split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    for (const QString& n : sparseNames) {
        // These are positions in the definition, the same numbering as od.columnIndex, against
        // which they are compared below. Names that match no column are dropped.
        const int ci = def.columnIndex(n.trimmed());
        if (ci >= 0)
            l.sparseColumns.push_back(ci);
    }

    // Objects.
    const int n = def.objectCount();
    l.objects.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const ObjectDef& od = def.objectDef(i);
        const AttributeList& a = def.objects()[size_t(i)].attrs;
        ObjLayout& o = l.objects[size_t(i)];
        // The band lists and the later passes refer to objects by this index, so the order of
        // l.objects has to stay that of the definition.
        o.index = i;
        o.type = od.type;
        o.name = od.name;
        o.band = od.band;
        int level = 0;
        const BandKind kind = bandKindOf(od.band, level);
        const CompileOptions opt = optionsFor(kind, level);
        if (od.type == ObjectType::Line) {
            o.line = QLineF(px(od.x1), py(od.y1), px(od.x2), py(od.y2));
            // Endpoints may come in either order. A line from x 100 to x 20 keeps its direction in
            // o.line, while its rectangle is normalised to left 20 and width 80, so that the
            // overlap tests further down work.
            o.rect = QRectF(o.line.p1(), o.line.p2()).normalized();
        } else {
            o.rect = QRectF(px(od.x), py(od.y), px(od.width), py(od.height));
        }
        // Attributes are compiled with the options of the object's own band, so the same aggregate
        // covers a group in a trailer and all rows in the summary.
        o.visible = attrOf(a, u"visible", QStringLiteral("1"), schema, opt);
        o.color = attrOf(a, u"color", QStringLiteral("0"), schema, opt);
        o.bgColor = attrOf(a, u"background.color", QStringLiteral("536870912"), schema, opt);
        o.bgMode = attrOf(a, u"background.mode", QStringLiteral("1"), schema, opt);
        o.text = attrOf(a, u"text", QString(), schema, opt);
        o.format = attrOf(a, u"format", QString(), schema, opt);
        o.border = attrOf(a, u"border", QStringLiteral("0"), schema, opt);
        o.alignment = attrOf(a, u"alignment", QStringLiteral("0"), schema, opt);
        o.weight = attrOf(a, u"font.weight", QStringLiteral("400"), schema, opt);
        o.italic = attrOf(a, u"font.italic", QStringLiteral("0"), schema, opt);
        o.underline = attrOf(a, u"font.underline", QStringLiteral("0"), schema, opt);
        o.penColor = attrOf(a, u"pen.color", QStringLiteral("0"), schema, opt);
        o.penWidth = attrOf(a, u"pen.width", QStringLiteral("1"), schema, opt);
        o.penStyle = attrOf(a, u"pen.style", QStringLiteral("0"), schema, opt);
        o.brushColor = attrOf(a, u"brush.color", QStringLiteral("16777215"), schema, opt);
        o.brushHatch = attrOf(a, u"brush.hatch", QStringLiteral("7"), schema, opt);
        o.filename = attrOf(a, u"filename", QString(), schema, opt);
        const QString face = AttrValue(a.text(u"font.face")).defaultText();
        // The symbol face is swapped for DejaVu Sans, and the flag records that it was asked for.
        o.arrows = face.compare(QLatin1String("Wingdings 3"), Qt::CaseInsensitive) == 0;
        // This font is built from the constant texts alone, so it must come after weight, italic
        // and underline are read. A weight or italic that varies by row is not reflected in it;
        // the expression stays in the attribute.
        o.font = makeFont(o.arrows ? QStringLiteral("DejaVu Sans") : face,
                          intOf(AttrValue(a.text(u"font.height", QStringLiteral("-9"))).defaultText(), -9), u,
                          intOf(o.weight.text, 400), intOf(o.italic.text, 0) != 0, intOf(o.underline.text, 0) != 0,
                          intOf(AttrValue(a.text(u"font.strikethrough")).defaultText(), 0) != 0);
        o.paperFont = paperFont(o.font);
        o.autosize = yesOf(a.text(u"height.autosize"), false);
        o.ellipseW = px(intOf(a.text(u"ellipsewidth"), 0));
        o.ellipseH = py(intOf(a.text(u"ellipseheight"), 0));
        o.originalSize = yesOf(a.text(u"originalsize"), false);
        // The range check guards the def.column() call. A column object with an index outside it
        // keeps the default column fields.
        if (od.type == ObjectType::Column && od.columnIndex >= 0 && od.columnIndex < def.columnCount()) {
            const ColumnDef& cd = def.column(od.columnIndex);
            o.column = od.columnIndex;
            // Two numberings meet here: o.column is the position in the definition, o.contextIndex
            // the position of the same name in the schema, and they need not be equal.
            o.contextIndex = schema.columnIndex(cd.name);
            o.edit = cd.edit;
            o.codes = cd.values;
            o.picture = yesOf(a.text(u"bitmapname"), false);
            o.sparse = std::find(l.sparseColumns.begin(), l.sparseColumns.end(), od.columnIndex) != l.sparseColumns.end();
            // The edit mask stands in only when no format is written at all. A format written as
            // empty stays empty.
            if (!o.format.written && o.edit.kind == EditKind::EditMask)
                o.format.text = o.edit.mask;
        } else if (od.type == ObjectType::Compute) {
            o.compute = Expression::compile(a.text(u"expression"), schema, opt);
            o.picture = o.compute.isValid() && o.compute.isPicture();
        } else if (od.type == ObjectType::Report) {
            o.dataObject = a.text(u"dataobject");
            if (const AttrValue* na = a.find(u"nest_arguments"))
                for (const QString& e : parseNameList(na->text)) {
                    // An argument that fails to compile is still pushed, so the others keep their
                    // positions. nestError holds the last failure, and nestedReport() retrieves no
                    // rows while it is set.
                    Expression ex = Expression::compile(e, schema);
                    if (!ex.isValid())
                        o.nestError = ex.errorText();
                    o.nestArgs.push_back(std::move(ex));
                }
        }
        // A nested report always makes its band grow, with or without autosize. Background and
        // foreground have no BandLayout, hence the null check.
        if (o.autosize || od.type == ObjectType::Report) {
            if (BandLayout* b = const_cast<BandLayout*>(l.band(kind, level)))
                b->grows = true;
        }
        // Background and foreground objects go into lists of their own and do not widen
        // contentWidth or printedWidth.
        switch (kind) {
        case BandKind::Background: l.backgroundObjects.push_back(i); break;
        case BandKind::Foreground: l.foregroundObjects.push_back(i); break;
        default:
            if (BandLayout* b = const_cast<BandLayout*>(l.band(kind, level)))
                b->objects.push_back(i);
            l.contentWidth = std::max(l.contentWidth, o.rect.right());
            if (kind == BandKind::Detail && od.type == ObjectType::Text && l.style == Style::Freeform)
                l.form = true;
            // An object hidden by a constant is left out of the printed width, though contentWidth
            // counts it. One whose visibility depends on the row is counted, since it may show on
            // some row.
            if (o.visible.dynamic() || o.visible.yes(schema, 0, true))
                l.printedWidth = std::max(l.printedWidth, od.type == ObjectType::Line ? std::max(o.line.x1(), o.line.x2())
                                                                                       : o.rect.right());
            break;
        }
    }

    // The free room beside each column and computed field.
    auto roomOf = [&](const BandLayout& b) {
        // Header and detail cells of a grid get no extra room; the grid's other bands are handled
        // like those of any style.
        if (l.style == Style::Grid && (b.kind == BandKind::Detail || b.kind == BandKind::Header))
            return;
        for (int i : b.objects) {
            ObjLayout& o = l.objects[size_t(i)];
            if (o.type != ObjectType::Column && o.type != ObjectType::Compute)
                continue;
            // The room starts as the full width from 0 to contentWidth, which is why this pass has
            // to follow the object loop. Each neighbour then narrows it.
            double left = 0, right = std::max(l.contentWidth, o.rect.right());
            for (int k : b.objects) {
                const ObjLayout& q = l.objects[size_t(k)];
                // Only objects sharing some height with this one are beside it; boxes that merely
                // touch at top or bottom are not.
                if (k == i || q.rect.bottom() <= o.rect.top() || q.rect.top() >= o.rect.bottom())
                    continue;
                if (q.type == ObjectType::Line && q.rect.height() < 2)
                    continue;            // a rule under or over the line, not beside it
                if (q.rect.left() <= o.rect.left() && q.rect.right() >= o.rect.right())
                    continue;            // a frame around it
                // The centres decide on which side a neighbour lies. Clamping to the object's own
                // edge makes an overlapping neighbour leave no room instead of a negative amount.
                if (q.rect.center().x() < o.rect.center().x())
                    left = std::max(left, std::min(q.rect.right(), o.rect.left()));
                else
                    right = std::min(right, std::max(q.rect.left(), o.rect.right()));
            }
            // A figure in the room keeps a space from the text beside it.
            constexpr double kSpace = 4;
            // For a box from 100 to 150 with neighbours ending at 60 and starting at 200, this
            // gives 100 - 60 - 4 = 36 on the left and 200 - 150 - 4 = 46 on the right. With
            // nothing to the left, no space is taken off there.
            o.roomLeft = std::max(0.0, o.rect.left() - left - (left > 0 ? kSpace : 0.0));
            o.roomRight = std::max(0.0, right - o.rect.right() - kSpace);
        }
    };
    // Outside a grid, a line of text stands off a rule at its box's side
    // and off a cell its box abuts, so that a figure does not touch the
    // ruling nor run on into the next cell's text.
    auto insetOf = [&](const BandLayout& b) {
        if (l.style == Style::Grid)
            return;
        constexpr double kNear = 2;
        for (int i : b.objects) {
            ObjLayout& o = l.objects[size_t(i)];
            if (o.type != ObjectType::Column && o.type != ObjectType::Compute)
                continue;
            for (int k : b.objects) {
                const ObjLayout& q = l.objects[size_t(k)];
                // The pixel of tolerance keeps rows that overlap slightly through rounding from
                // counting as side by side.
                if (k == i || q.rect.bottom() <= o.rect.top() + 1 || q.rect.top() >= o.rect.bottom() - 1)
                    continue;
                // What stands at its left side and at its right side.
                double atLeft = 0, atRight = 0;
                if (q.type == ObjectType::Line) {
                    if (std::abs(q.line.x1() - q.line.x2()) > 0.5)
                        continue; // not upright
                    // An upright rule has a single x, so it can match either side of the box.
                    atLeft = atRight = q.line.x1();
                } else if (q.type == ObjectType::Column || q.type == ObjectType::Compute || q.type == ObjectType::Text) {
                    // The neighbour's right edge faces this box's left side and its left edge
                    // faces the right side. A neighbour ending at 99 beside a box starting at 100
                    // is within kNear and sets insetLeft.
                    atLeft = q.rect.right();
                    atRight = q.rect.left();
                } else {
                    continue;
                }
                if (std::abs(atLeft - o.rect.left()) <= kNear)
                    o.insetLeft = kTextInset;
                if (std::abs(atRight - o.rect.right()) <= kNear)
                    o.insetRight = kTextInset;
            }
        }
    };
    // Room and insets are worked out band by band, so objects in other bands never count as
    // neighbours.
    for (const BandLayout* b : {&l.header, &l.detail, &l.summary, &l.footer}) {
        roomOf(*b);
        insetOf(*b);
    }
    for (const auto* bands : {&l.groupHeaders, &l.groupTrailers})
        for (const BandLayout& b : *bands) {
            roomOf(b);
            insetOf(b);
        }

    // The grid's headings, and where a cell's text keeps clear of the
    // column line before it (drawn 2 pixels right of that column).
    if (l.style == Style::Grid) {
        for (ObjLayout& o : l.objects) {
            for (int d : l.detail.objects) {
                const ObjLayout& q = l.objects[size_t(d)];
                const double line = q.rect.right() + 2;
                // With a detail column ending at 100 and an object starting at 101, the line is at
                // 102, inside the window from 100.5 to 105, and clearLeft becomes 102 + 1.5 - 101
                // = 2.5. The largest value wins if several columns match.
                if (q.type != ObjectType::Line && line > o.rect.left() - 0.5 && line < o.rect.left() + 4)
                    o.clearLeft = std::max(o.clearLeft, line + 1.5 - o.rect.left());
            }
        }
        constexpr double kSlack = 3;
        std::optional<double> top;
        for (int h : l.header.objects) {
            const ObjLayout& ho = l.objects[size_t(h)];
            if (ho.type == ObjectType::Line)
                continue;
            for (int d : l.detail.objects) {
                const ObjLayout& dobj = l.objects[size_t(d)];
                // A header object counts as a heading when both its edges lie within kSlack of a
                // detail object's edges, so a title spanning several columns is passed over.
                if (dobj.type != ObjectType::Line && std::abs(dobj.rect.left() - ho.rect.left()) <= kSlack &&
                    std::abs(dobj.rect.right() - ho.rect.right()) <= kSlack) {
                    // The highest heading sets the top: matches at 40 and then 36 leave 36.
                    top = std::min(top.value_or(ho.rect.top()), ho.rect.top());
                    break;
                }
            }
        }
        // Without headings the lines cross the whole header, as they always did.
        l.headingTop = top.value_or(0.0);
    }

    // Label tiles.
    if (l.style == Style::Label) {
        const LabelDef ld = def.label();
        l.label = true;
        l.across = std::max(1, ld.columns);
        double right = 0;
        for (int i : l.detail.objects)
            right = std::max(right, l.objects[size_t(i)].rect.right());
        // A label size that is missing or not positive falls back to the detail: its objects'
        // furthest right edge for the width, the band height for the height.
        l.tileW = ld.width > 0 ? px(ld.width) : right;
        l.tileH = ld.height > 0 ? py(ld.height) : l.detail.height;
        l.gapX = px(ld.columnSpacing);
        l.gapY = py(ld.rowSpacing);
        // This keeps the width of the bands themselves and must be stored before contentWidth is
        // widened to the whole row of tiles. Three tiles of 200 with gaps of 10 need 3 * 200 + 2 *
        // 10 = 620.
        l.bandsWidth = l.contentWidth;
        l.contentWidth = std::max(l.contentWidth, l.across * l.tileW + (l.across - 1) * l.gapX);
    }
    return L;
}

} // namespace rt::dw::render
