// The renderer's public side: pages, the screen view, hit testing.
#include "renderer_impl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt::dw {

using namespace render;

Renderer::Renderer(const DataStore& store) : d(std::make_unique<Impl>(store)) { installRenderSaver(); }
Renderer::~Renderer() = default;

const DataStore& Renderer::store() const { return d->store; }

double Renderer::zoom() const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    return L ? L->zoom : 1.0;
}

void Renderer::showCurrentRow(long row)
{
    d->shownCurrentRow = row;
    if (d->ctx)
        d->ctx->showCurrentRow(row);
}

void Renderer::showTyped(std::function<const QString*(long row, int column)> typed) { d->shownTyped = std::move(typed); }

// ---- pages ------------------------------------------------------------------

PageSetup Renderer::definitionPageSetup() const
{
    // setup() takes account of the override, so it is lifted out for the call and put back after.
    // print() relies on this to see the definition's own margins and orientation.
    auto keep = d->setupOverride;
    d->setupOverride.reset();
    const PageSetup s = d->setup();
    d->setupOverride = keep;
    return s;
}

void Renderer::setPageSetup(std::optional<PageSetup> setup) { d->setupOverride = std::move(setup); }
PageSetup Renderer::pageSetup() const { return d->setup(); }

int Renderer::pageCount() const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return 1;
    // A store without pages still counts as one, as does one without a layout, so asking for all
    // pages gives at least page 1.
    return std::max(1, int(d->pagination().pages.size()));
}

int Renderer::pageOfRow(long row) const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return 0;
    const int i = d->pageIndexOfRow(row);
    return i < 0 ? 0 : i + 1;
}

double Renderer::paperScale() const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return 1.0;
    return d->pagination().zoom / pin.layout->zoom;
}

int Renderer::pagesAcross() const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return 1;
    const Pagination& p = d->pagination();
    int n = 1;
    // Sheets that lie side by side follow each other with a rising across, and the next row of
    // sheets starts at 0 again: 0, 1, 2, 0 gives 3.
    for (size_t i = 1; i < p.pages.size() && p.pages[i].across > 0; ++i)
        ++n;
    return n;
}

std::pair<long, long> Renderer::rowsOnPage(int page) const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return {0, 0};
    const Pagination& p = d->pagination();
    if (page < 1 || page > int(p.pages.size()))
        return {0, 0};
    const PageFrame& f = p.pages[size_t(page - 1)];
    return {f.first, f.last};
}

std::pair<long, long> Renderer::pageNumbering(int page) const
{
    const Impl::Pin pin(*d);
    if (!pin.layout)
        return {1, 1};
    const Pagination& p = d->pagination();
    if (page < 1 || page > int(p.pages.size()))
        return {0, 0};
    const PageFrame& f = p.pages[size_t(page - 1)];
    return {f.number, f.count};
}

// The painter may be null, as from pageItems(): the page is then gone through only to fill items.
// Pages count from 1 here and from 0 in drawPage().
void Renderer::paintPage(QPainter* painter, int page, std::vector<DrawnItem>* items) const
{
    Target t;
    t.p = painter;
    if (painter) {
        painter->save();
        t.base = painter->transform();
    }
    t.items = items;
    t.page = page;
    // Holds for a QPrinter; an image from renderPage() is drawn as not printing.
    t.printing = painter && painter->device() && painter->device()->devType() == QInternal::Printer;
    d->drawPage(t, page - 1);
    if (painter)
        painter->restore();
}

std::vector<DrawnItem> Renderer::pageItems(int page) const
{
    std::vector<DrawnItem> items;
    paintPage(nullptr, page, &items);
    return items;
}

QImage Renderer::renderPage(int page, double scale) const
{
    const PageSetup s = pageSetup();
    // Rounded up so that a fraction of a pixel at the edge is kept: 793.7 wide at scale 1 becomes
    // 794. The lower bound of 1 avoids a null image.
    const QSize size(std::max(1, int(std::ceil(s.paper.width() * scale))), std::max(1, int(std::ceil(s.paper.height() * scale))));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    paintPage(&p, page);
    p.end();
    return img;
}

// ---- screen view --------------------------------------------------------------

void Renderer::paintView(QPainter* painter, const ViewState& view, std::vector<DrawnItem>* items) const
{
    Target t;
    t.p = painter;
    if (painter) {
        painter->save();
        t.base = painter->transform();
    }
    t.items = items;
    d->drawView(t, view);
    if (painter)
        painter->restore();
}

std::vector<DrawnItem> Renderer::viewItems(const ViewState& view) const
{
    std::vector<DrawnItem> items;
    paintView(nullptr, view, &items);
    return items;
}

QImage Renderer::renderView(const ViewState& view) const
{
    QImage img(view.viewport.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    paintView(&p, view);
    p.end();
    return img;
}

// origin is the band's top left, and point must be in the same unzoomed layout coordinates. A
// point in the band but on no object still returns band and row; one between tiles returns an
// empty result.
HitInfo Renderer::Impl::hitBand(const BandLayout& b, const Instance& in, QPointF origin, QPointF point) const
{
    HitInfo h;
    const Layout& L = *layout;
    long row = in.row;
    if (b.kind == BandKind::Header || b.kind == BandKind::Footer || b.kind == BandKind::Summary)
        row = 0;
    if (b.kind == BandKind::Detail && L.label) {
        // With tiles 100 wide and gaps of 10, x = 225 gives k = 2 and 5 pixels into the tile, so
        // the row is the line's first plus 2. x = 105 gives k = 0 and 105, past the tile's width,
        // which is the gap.
        const double step = L.tileW + L.gapX;
        const long k = step > 0 ? long(std::floor((point.x() - origin.x()) / step)) : 0;
        const double inTileX = point.x() - origin.x() - k * step;
        if (k < 0 || in.row + k > in.last || inTileX > L.tileW || point.y() - origin.y() > L.tileH)
            return h; // between tiles
        row = in.row + k;
        origin.rx() += k * step;
    }
    h.band = b.name;
    h.row = row;
    // Bands that report row 0 still need a row for their expressions; the callers put the view's
    // first row or the page's context row in in.row.
    const long evalRow = row > 0 ? row : in.row;
    std::vector<Placed> placed;
    if (b.grows)
        placed = placeObjects(b, evalRow);
    // Goes from last to first, so of overlapping objects the later one is hit. The decrement
    // inside the test keeps the unsigned k from passing below zero.
    for (size_t k = b.objects.size(); k-- > 0;) {
        const ObjLayout& o = L.objects[size_t(b.objects[k])];
        if (!o.visible.yes(context(), evalRow, true))
            continue;
        QRectF r = o.rect.translated(origin);
        if (b.grows) {
            r.translate(0, placed[k].dy);
            r.setHeight(placed[k].height);
        }
        // An upright or level line can have no width or height and would contain no point; two
        // pixels on each side make it possible to hit. inObject is measured from the widened
        // rectangle.
        if (o.type == ObjectType::Line)
            r = r.adjusted(-2, -2, 2, 2);
        if (r.contains(point)) {
            h.object = o.name;
            h.objectIndex = o.index;
            h.inObject = point - r.topLeft();
            break;
        }
    }
    return h;
}

HitInfo Renderer::hitTestView(const ViewState& view, QPointF point) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L)
        return {};
    const double z = L->zoom;
    const double vh = view.viewport.height() / z;
    // hScroll is in screen pixels like point, so both are divided by the zoom. Header and footer
    // scroll sideways with the rows but not up and down.
    const QPointF rp(point.x() / z + view.hScroll / z, point.y() / z);
    const double headH = L->header.height, footH = L->footer.height;
    if (rp.y() < headH) {
        Instance head;
        head.kind = BandKind::Header;
        head.height = headH;
        head.row = view.firstRow;
        return d->hitBand(L->header, head, QPointF(0, 0), rp);
    }
    if (rp.y() >= vh - footH && footH > 0) {
        Instance foot;
        foot.kind = BandKind::Footer;
        foot.height = footH;
        foot.row = view.firstRow;
        return d->hitBand(L->footer, foot, QPointF(0, vh - footH), rp);
    }
    HitInfo hit;
    double y = headH;
    const double bottom = vh - footH;
    d->walk(d->clampFirst(view.firstRow), [&](const Instance& in) {
        if (y >= bottom)
            return false;
        if (rp.y() >= y && rp.y() < y + in.height) {
            if (const BandLayout* b = L->band(in.kind, in.level))
                hit = d->hitBand(*b, in, QPointF(0, y), rp);
            return false;
        }
        y += in.height;
        return true;
    });
    return hit;
}

HitInfo Renderer::hitTestPage(int page, QPointF point) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L)
        return {};
    const Pagination& P = d->pagination();
    if (page < 1 || page > int(P.pages.size()))
        return {};
    const PageFrame& pg = P.pages[size_t(page - 1)];
    // Undoes the page's placement: margins off, zoom out, then the part of the layout to the left
    // of this sheet added. With a margin of 40, zoom 0.5 and left 600, x = 140 is layout 800.
    const QPointF rp = (point - QPointF(P.setup.margins.left(), P.setup.margins.top())) / P.zoom + QPointF(pg.left, 0);
    if (rp.y() < 0)
        return {};
    Instance band;
    band.row = pg.contextRow;
    if (rp.y() < P.headerHeight) {
        band.kind = BandKind::Header;
        band.height = P.headerHeight;
        return d->hitBand(L->header, band, QPointF(0, 0), rp);
    }
    const double bodyTop = P.headerHeight;
    if (rp.y() >= bodyTop + P.bodyHeight) {
        if (rp.y() >= bodyTop + P.bodyHeight + P.footerHeight)
            return {};
        band.kind = BandKind::Footer;
        band.height = P.footerHeight;
        return d->hitBand(L->footer, band, QPointF(0, bodyTop + P.bodyHeight), rp);
    }
    for (const Slice& sl : pg.body) {
        // A band continued from an earlier page starts offset above its slice, so hitBand() sees
        // it whole: header 50, slice y 0 and offset 300 put the origin at -250, and y = 60 is 310
        // into the band.
        if (rp.y() >= bodyTop + sl.y && rp.y() < bodyTop + sl.y + sl.height)
            if (const BandLayout* b = L->band(sl.inst.kind, sl.inst.level))
                return d->hitBand(*b, sl.inst, QPointF(0, bodyTop + sl.y - sl.offset), rp);
    }
    return {};
}

long Renderer::lastRowInView(const ViewState& view, bool whole) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L || d->rowCount() == 0)
        return 0;
    const double z = L->zoom;
    const double bottom = view.viewport.height() / z - L->footer.height;
    double y = L->header.height;
    long last = 0;
    d->walk(d->clampFirst(view.firstRow), [&](const Instance& in) {
        if (y >= bottom)
            return false;
        if (in.kind == BandKind::Detail && in.row > 0) {
            // For tiles the gap below does not count, so a line fits when its tiles do.
            const double end = y + (L->label ? L->tileH : in.height);
            // The last == 0 case lets the first line count even if it is taller than the screen,
            // or paging would have no row to go from. in.last is the end of a line of tiles. The
            // 0.01 absorbs rounding in the summed heights.
            if (!whole || end <= bottom + 0.01 || last == 0)
                last = std::max(in.last, in.row);
            if (whole && end > bottom + 0.01)
                return false;
        }
        y += in.height;
        return true;
    });
    return last;
}

long Renderer::nextScreenRow(const ViewState& view) const
{
    const long n = d->rowCount();
    if (n == 0)
        return 0;
    const long first = std::clamp(view.firstRow, 1L, n);
    const long last = lastRowInView(view, true);
    if (last >= n)
        return d->lineStart(first);
    // After rows 1 to 20 the next screen starts at 21; first + 1 serves a view in which no row was
    // found.
    return d->lineStart(std::max(first + 1, last + 1));
}

long Renderer::priorScreenRow(const ViewState& view) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    const long n = d->rowCount();
    if (!L || n == 0)
        return 0;
    const long first = d->lineStart(std::clamp(view.firstRow, 1L, n));
    if (first <= 1)
        return 1;
    const double body = view.viewport.height() / L->zoom - L->header.height - L->footer.height;
    double used = 0;
    long result = first;
    d->walkBack(first, [&](const Instance& in) {
        // The height limit applies only after a detail row has been taken, so a row taller than
        // the screen is still stepped over.
        if (used + in.height > body + 0.01 && result != first)
            return false;
        used += in.height;
        if (in.kind == BandKind::Detail)
            result = in.row;
        return true;
    });
    return result == first ? d->lineStart(first - 1) : result;
}

// Changes the first row as little as needed: a row above becomes the first, a row wholly in view
// changes nothing, and one below comes in at the bottom.
long Renderer::firstRowShowing(const ViewState& view, long row) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    const long n = d->rowCount();
    if (!L || n == 0)
        return 1;
    row = std::clamp(row, 1L, n);
    const long first = d->lineStart(std::clamp(view.firstRow, 1L, n));
    if (row < first)
        return d->lineStart(row);
    ViewState v = view;
    v.firstRow = first;
    const long last = lastRowInView(v, true);
    if (row <= last && last > 0)
        return first;
    // Walk back from the row until the screen is full.
    const double body = view.viewport.height() / L->zoom - L->header.height - L->footer.height;
    double used = 0;
    long result = d->lineStart(row);
    {
        Instance own;
        own.kind = BandKind::Detail;
        own.row = result;
        own.last = row;
        used = d->instanceHeight(own);
    }
    d->walkBack(result, [&](const Instance& in) {
        if (used + in.height > body + 0.01)
            return false;
        used += in.height;
        if (in.kind == BandKind::Detail)
            result = in.row;
        return true;
    });
    return result;
}

int Renderer::contentWidth() const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L)
        return 0;
    if (!L->label)
        return int(std::ceil(L->contentWidth * L->zoom));
    // Tiles reach as far across as the rows fill the first line: a label
    // layout with few rows (or none) is no wider than they are.
    const int used = int(std::min<long>(L->across, d->rowCount()));
    // Three tiles of 100 with gaps of 10 reach 320; with no rows the formula would yield minus one
    // gap, hence the 0.
    const double tiles = used > 0 ? used * L->tileW + (used - 1) * L->gapX : 0;
    return int(std::ceil(std::max(L->bandsWidth, tiles) * L->zoom));
}

int Renderer::headerHeight() const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    return L ? int(std::lround(L->header.height * L->zoom)) : 0;
}

int Renderer::footerHeight() const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    return L ? int(std::lround(L->footer.height * L->zoom)) : 0;
}

// Measured in zoomed pixels from the top of the first band below the header; rowAtOffset() goes
// the other way.
long Renderer::offsetOfRow(long row) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L || row <= 1)
        return 0;
    const long target = d->lineStart(row);
    // Rows of one height need no walk: at 20 pixels and zoom 1, row 101 starts at 2000.
    if (!L->label && L->groups.empty() && !L->detail.grows)
        return long(std::lround((target - 1) * L->detail.height * L->zoom));
    // Whole-number division gives the lines above: with 3 tiles across, a line starting at row 7
    // has 6 / 3 = 2 before it.
    if (L->label && !L->detail.grows)
        return long(std::lround(((target - 1) / L->across) * (L->tileH + L->gapY) * L->zoom));
    double y = 0;
    d->walk(1, [&](const Instance& in) {
        // Stops at a group header opened by the row, so the offset shows the header along with it.
        if (in.row >= target && (in.kind == BandKind::Detail || in.kind == BandKind::GroupHeader))
            return false;
        y += in.height;
        return true;
    });
    return long(std::lround(y * L->zoom));
}

long Renderer::rowAtOffset(long offset) const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    const long n = d->rowCount();
    if (!L || n == 0)
        return 0;
    if (offset <= 0)
        return 1;
    const double y0 = offset / L->zoom;
    if (!L->label && L->groups.empty() && !L->detail.grows && L->detail.height > 0)
        return std::clamp(long(y0 / L->detail.height) + 1, 1L, n);
    double y = 0;
    long row = 1;
    d->walk(1, [&](const Instance& in) {
        // Set before the height test so that the row holding the offset counts. Inside a group
        // header the answer is the detail row above it.
        if (in.kind == BandKind::Detail && in.row > 0)
            row = in.row;
        if (y + in.height > y0)
            return false;
        y += in.height;
        return true;
    });
    return std::clamp(row, 1L, n);
}

long Renderer::totalHeight() const
{
    const Impl::Pin pin(*d);
    const Layout* L = pin.layout;
    if (!L)
        return 0;
    double y = 0;
    // The multiplication holds only when each row has the same height and no other band comes
    // between; otherwise the bands are added up one by one. Header and footer are not part of the
    // sum.
    if (!L->label && L->groups.empty() && !L->detail.grows && !L->summary.grows)
        y = d->rowCount() * L->detail.height + L->summary.height;
    else
        d->walk(1, [&](const Instance& in) {
            y += in.height;
            return true;
        });
    return long(std::lround(y * L->zoom));
}

} // namespace rt::dw
