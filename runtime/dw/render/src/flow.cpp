// How rows turn into band instances (group headers and trailers, details or
// tile lines, the summary), their heights, and how instances fill pages.
#include "renderer_impl.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace rt::dw {

using namespace render;

namespace {
// Slack for comparing sums of heights and widths, so that rounding does not push a band that just
// fills the page onto the next.
constexpr double kEps = 0.01;

// Folds one more value into a running key. The order counts: the same values mixed in another
// order give another key.
std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)));
}

// The exact bit pattern of a number for use in a key. It is copied because reading a double
// through an integer pointer is undefined.
std::uint64_t bits(double d)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}
} // namespace

// ---- GroupIndex -------------------------------------------------------------

std::pair<long, long> GroupIndex::range(int level, long row, long n) const
{
    // Finds the rows of the group around a row. With groups starting at 1, 4 and 9 and 12 rows,
    // row 5 gives 4 to 8 and row 10 gives 9 to 12. Without groups, or for a level below 1, it is
    // the whole store; a level too deep counts as the deepest.
    if (starts.empty() || level < 1 || n <= 0)
        return {1, n};
    level = std::min(level, int(starts.size()));
    const auto& s = starts[size_t(level - 1)];
    auto it = std::upper_bound(s.begin(), s.end(), row);
    const long first = it == s.begin() ? 1 : *(it - 1);
    const long last = it == s.end() ? n : *it - 1;
    return {first, last};
}

bool GroupIndex::startsAt(int level, long row) const
{
    if (level < 1 || level > int(starts.size()))
        return false;
    // The binary search relies on the starts being in ascending order, as groupIndex() adds them.
    const auto& s = starts[size_t(level - 1)];
    return std::binary_search(s.begin(), s.end(), row);
}

bool GroupIndex::endsAt(int level, long row, long n) const
{
    // The last row needs its own test: no group starts after it, yet all levels end there.
    return row == n || startsAt(level, row + 1);
}

// ---- Impl: caches -----------------------------------------------------------

Renderer::Impl::Impl(const DataStore& s) : store(s) {}
Renderer::Impl::~Impl() = default;

const Layout* Renderer::Impl::sync() const
{
    // While pinned, the layout is handed out without a check, so a caller that holds pointers into
    // it can evaluate expressions that come back here.
    if (pinned)
        return layout.get();
    const Definition* def = store.definition();
    if (!def) {
        layout.reset();
        defCopy.reset();
        return nullptr;
    }
    // The definition is compared by content with a copy kept here, so changes made to it in place
    // are noticed. A new layout makes pages, nested reports, grown heights and images stale
    // together; whatever is added that depends on the layout must be dropped here too, or carry
    // the generation in its key.
    if (!layout || !defCopy || !(*defCopy == *def)) {
        defCopy = *def;
        layout = buildLayout(*def, store);
        layout->generation = ++generation;
        pages.reset();
        nested.clear();
        growCache.clear();
        images.clear();
    }
    return layout.get();
}

DrawContext& Renderer::Impl::context() const
{
    // Made when first needed and then kept; the setting for the current row is handed over at that
    // moment.
    if (!ctx) {
        ctx = std::make_unique<DrawContext>(store, groups);
        ctx->showCurrentRow(shownCurrentRow);
    }
    return *ctx;
}

long Renderer::Impl::rowCount() const { return store.RowCount(); }

const GroupIndex& Renderer::Impl::groupIndex() const
{
    const Layout* L = sync();
    const std::uint64_t ver = store.dataVersion();
    if (!L || L->groups.empty()) {
        // The starts of an earlier layout are dropped, so that range() answers the whole store.
        groups.starts.clear();
        return groups;
    }
    // Still good as long as neither the data nor the layout has changed.
    if (groups.version == ver && groups.generation == L->generation)
        return groups;
    // Marked as current before the rows are read: a key expression that asks for the groups gets
    // the part built so far and does not begin another build.
    groups.version = ver;
    groups.generation = L->generation;
    const int levels = int(L->groups.size());
    groups.starts.assign(size_t(levels), {});
    struct Key {
        int level;
        int col;
        const Expression* expr;
    };
    // The keys of all levels in one list. The search below stops at the first key that differs, so
    // outer levels must come before inner ones.
    std::vector<Key> keys;
    for (const GroupInfo& g : L->groups)
        for (size_t k = 0; k < g.columns.size(); ++k)
            keys.push_back({g.level, g.columns[k], &g.exprs[k]});
    const long n = store.RowCount();
    Values prev(keys.size()), cur(keys.size());
    for (long r = 1; r <= n; ++r) {
        // A key is either a column, read from the store, or, with a negative column number, an
        // expression evaluated for the row.
        for (size_t k = 0; k < keys.size(); ++k)
            cur[k] = keys[k].col >= 0 ? store.columnValue(keys[k].col, r) : keys[k].expr->evaluate(store, r);
        int from = 0; // first level that breaks at r (0: none)
        if (r == 1) {
            from = 1;
        } else {
            // A break at one level breaks all levels inside it. With region at level 1 and city at
            // level 2, a new city starts a group at level 2 only; a new region starts one at both,
            // even when the city keeps its name.
            for (size_t k = 0; k < keys.size(); ++k)
                if (!(cur[k] == prev[k])) {
                    from = keys[k].level;
                    break;
                }
        }
        if (from > 0)
            for (int lv = from; lv <= levels; ++lv)
                groups.starts[size_t(lv - 1)].push_back(r);
        // The row just read becomes the one to compare with; the other vector is overwritten in
        // full on the next turn.
        std::swap(prev, cur);
    }
    return groups;
}

PageSetup Renderer::Impl::setup() const
{
    if (setupOverride)
        return *setupOverride;
    PageSetup s;
    const Layout* L = sync();
    const Definition* def = store.definition();
    if (!L || !def) {
        // Without a definition there is still a paper to measure against: A4 at 96 pixels to the
        // inch.
        s.paper = QPageSize(QPageSize::A4).sizePixels(96);
        return s;
    }
    const AttributeList& a = def->datawindow().attrs;
    const QPageSize ps = paperSize(intOf(a.text(u"print.paper.size", QStringLiteral("0")), 0));
    QSizeF paper = ps.size(QPageSize::Point);
    paper = QSizeF(ptToPx(paper.width()), ptToPx(paper.height()));
    const int orientation = intOf(a.text(u"print.orientation", QStringLiteral("0")), 0);
    const int u = L->units;
    s.margins = QMarginsF(toPxX(intOf(a.text(u"print.margin.left", QStringLiteral("110")), 110), u),
                          toPxY(intOf(a.text(u"print.margin.top", QStringLiteral("96")), 96), u),
                          toPxX(intOf(a.text(u"print.margin.right", QStringLiteral("110")), 110), u),
                          toPxY(intOf(a.text(u"print.margin.bottom", QStringLiteral("96")), 96), u));
    // 1 asks for landscape, 0 leaves it to turned(), and other values stay upright. turned()
    // expects the portrait paper, so it must be asked before the sides are swapped. The margins
    // are not turned with the paper: left stays left.
    s.landscape = orientation == 1 || (orientation == 0 && turned(*L, paper, s.margins));
    if (s.landscape)
        paper.transpose();
    s.paper = paper;
    return s;
}

namespace {

// How much smaller a form is drawn on `body` (its width and height between
// the margins): a form wider than the paper stands within its width; a
// list keeps its size and runs on over pages across.
double fitOnPaper(const Layout& L, QSizeF body)
{
    const double wide = L.printedWidth * L.zoom;
    // A form 1000 wide on a body of 700 is drawn at 0.7. A body under one pixel wide gives 1,
    // since its quotient would be useless or negative as a scale.
    if (!L.form || wide <= body.width() + kEps || body.width() < 1)
        return 1.0;
    return body.width() / wide;
}

} // namespace

// A layout that leaves the orientation to the printer is turned when its
// record stands on fewer sheets so: a list whose columns are too wide for
// the portrait page but fit the turned one; a form that, drawn to the
// page's width, takes fewer pages turned (or as many, drawn larger).
bool Renderer::Impl::turned(const Layout& L, QSizeF portrait, const QMarginsF& m)
{
    // The space between the margins, first upright and then turned; the left and right margins are
    // taken off the width in both cases, as in setup().
    const QSizeF upright(portrait.width() - m.left() - m.right(), portrait.height() - m.top() - m.bottom());
    const QSizeF across(portrait.height() - m.left() - m.right(), portrait.width() - m.top() - m.bottom());
    const double wide = L.printedWidth * L.zoom;
    if (wide <= upright.width() + kEps || across.width() <= upright.width())
        return false;
    // A list that would not fit the turned page either stays upright and runs on over pages
    // across.
    if (!L.form)
        return wide <= across.width() + kEps;
    // One record with its header, summary and footer, at the designed heights. Take bodies of 700
    // by 1000 and 1000 by 700 and a form 1000 wide: 900 high it needs one sheet upright (scaled to
    // 630) but two turned, and stays; 650 high it needs one either way and is turned, being drawn
    // larger so.
    const double high = (L.header.height + L.detail.height + L.summary.height + L.footer.height) * L.zoom;
    auto sheets = [&](QSizeF body) { return std::ceil(high * fitOnPaper(L, body) / std::max(1.0, body.height()) - kEps); };
    const double upSheets = sheets(upright), acrossSheets = sheets(across);
    return acrossSheets < upSheets || (acrossSheets == upSheets && fitOnPaper(L, across) > fitOnPaper(L, upright));
}

// ---- heights ----------------------------------------------------------------

double Renderer::Impl::growHeight(const ObjLayout& o, long row) const
{
    // A nested report is as tall as its own renderer makes it in one run without pages, but no
    // less than its designed height.
    if (o.type == ObjectType::Report) {
        NestedEntry* e = nestedReport(o, row);
        if (!e)
            return o.rect.height();
        return std::max(o.rect.height(), e->renderer->d->continuousHeight());
    }
    // Measuring text needs fonts, and Qt has those only with a GUI application; without one the
    // designed height stands.
    if (!o.autosize || !qGuiApp)
        return o.rect.height();
    // A hidden field must not stretch its band.
    if (!o.visible.yes(context(), row, true))
        return o.rect.height();
    const QString text = displayText(o, row);
    if (text.isEmpty())
        return o.rect.height();
    // Grows by whole lines, once the text needs more lines than the designed
    // height holds. The lines are measured as they are drawn: a line of
    // Chinese stands as high as the font it falls back to, which may be
    // taller than the line of the field's own font; and the last keeps a
    // pixel clear of the foot of the field.
    QFontMetricsF fm(o.font);
    // In a grid the lines stand clear of the column line before.
    const double width = o.rect.width() - (layout->style == Style::Grid && o.rect.width() > 4 ? o.clearLeft : 0.0);
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    // The box is so high that only the width limits the text, which wraps as often as it has to.
    const double high = fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), flags, text).height();
    // One line's height is taken from the text's own first line, in a box too wide for it to wrap.
    const double line =
        std::max(1.0, fm.boundingRect(QRectF(0, 0, 1e6, 1e6), flags, text.section(QLatin1Char('\n'), 0, 0)).height());
    const double lines = std::max(1.0, std::round(high / line));
    // The quarter lets a field just short of a line count as holding it: 28 high with lines of 16
    // holds two, since 1.75 + 0.25 = 2. A field 20 high holds one; three lines of text make it 20
    // + 2 * 16 = 52.
    const double holds = std::max(1.0, std::floor(o.rect.height() / line + 0.25));
    if (lines <= holds)
        return o.rect.height();
    return std::max(o.rect.height() + (lines - holds) * line, high + 1.0);
}

double Renderer::Impl::bandHeight(const BandLayout& b, long row) const
{
    if (!b.grows)
        return b.height;
    const std::uint64_t ver = mix(store.dataVersion(), generation);
    // Grown heights depend on the data and the layout; when either changes, the whole cache goes.
    if (growVersion != ver) {
        growCache.clear();
        growVersion = ver;
    }
    // Makes one number of kind and level: the trailer of level 2 is 202, its header 102. The
    // numbers stay apart as long as there are fewer than 100 levels.
    int slot = 0;
    switch (b.kind) {
    case BandKind::Header: slot = 0; break;
    case BandKind::Detail: slot = 1; break;
    case BandKind::Summary: slot = 2; break;
    case BandKind::Footer: slot = 3; break;
    case BandKind::GroupHeader: slot = 100 + b.level; break;
    case BandKind::GroupTrailer: slot = 200 + b.level; break;
    default: slot = 4; break;
    }
    const auto key = std::make_pair(slot, row);
    if (auto it = growCache.find(key); it != growCache.end())
        return it->second;
    double extra = 0;
    const std::vector<Placed> placed = placeObjects(b, row);
    for (size_t k = 0; k < placed.size(); ++k) {
        const ObjLayout& o = layout->objects[size_t(b.objects[k])];
        // How far an object's foot ends up below its designed place, by being pushed down and by
        // growing. The largest such distance is added to the band, so an object pushed by 10 that
        // grows by 15 adds 25.
        extra = std::max(extra, placed[k].dy + placed[k].height - o.rect.height());
    }
    const double h = b.height + extra;
    // Keeps the cache bounded. Dropping it all costs only time, as heights can be worked out
    // again.
    if (growCache.size() > 200000)
        growCache.clear();
    growCache.emplace(key, h);
    return h;
}

std::vector<Renderer::Impl::Placed> Renderer::Impl::placeObjects(const BandLayout& b, long row) const
{
    // The result runs parallel to b.objects; order serves only to visit the objects from top to
    // bottom, since a shift depends on the shifts of those above.
    const size_t n = b.objects.size();
    std::vector<Placed> out(n);
    std::vector<size_t> order(n);
    std::vector<bool> grows(n, false);
    for (size_t k = 0; k < n; ++k) {
        const ObjLayout& o = layout->objects[size_t(b.objects[k])];
        order[k] = k;
        out[k].height = o.rect.height();
        if (o.autosize || o.type == ObjectType::Report) {
            grows[k] = true;
            out[k].height = growHeight(o, row);
        }
    }
    // Sorted stably, so objects with the same top keep the order of the band.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) {
        return layout->objects[size_t(b.objects[a])].rect.top() < layout->objects[size_t(b.objects[c])].rect.top();
    });
    for (size_t i = 0; i < n; ++i) {
        const size_t k = order[i];
        const QRectF& r = layout->objects[size_t(b.objects[k])].rect;
        double dy = 0;
        for (size_t j = 0; j < i; ++j) {
            const size_t g = order[j];
            if (!grows[g])
                continue;
            const QRectF& gr = layout->objects[size_t(b.objects[g])].rect;
            // Only a growing object that ended above this one by design pushes it. The largest
            // push counts, not the sum, as each already carries the pushes from above: A grows by
            // 30 and shifts B by 30, B grows by 10, and C below both moves by 40.
            if (gr.bottom() <= r.top() + 0.5)
                dy = std::max(dy, out[g].dy + out[g].height - gr.height());
        }
        out[k].dy = dy;
    }
    // A rule, a frame or a bordered box beside a growing object, from above
    // its foot down to the foot or past it, is stretched by as much as the
    // foot moves: the rules of a cell, and the cells of the row it stands
    // in, follow the text that makes it taller.
    for (size_t k = 0; k < n; ++k) {
        const ObjLayout& o = layout->objects[size_t(b.objects[k])];
        const bool rule = o.type == ObjectType::Line || o.type == ObjectType::Rectangle ||
                          o.type == ObjectType::RoundRectangle || o.type == ObjectType::GroupBox;
        // The border may be an expression, so whether a field counts as a box is decided row by
        // row.
        const bool box = (o.type == ObjectType::Text || o.type == ObjectType::Column ||
                          o.type == ObjectType::Compute) && o.border.num(context(), row, 0) != 0;
        if (grows[k] || !(rule || box))
            continue;
        // Begins with the object's own shift, so with nothing growing beside it the height stays
        // as designed. A frame from 0 to 40 beside a text from 5 to 25 that grows by 30 becomes 70
        // high. This needs the shifts of all objects, hence the second loop.
        double foot = out[k].dy;
        for (size_t g = 0; g < n; ++g) {
            const QRectF& gr = layout->objects[size_t(b.objects[g])].rect;
            if (grows[g] && o.rect.top() < gr.bottom() - 0.5 && o.rect.bottom() >= gr.bottom() - 0.5)
                foot = std::max(foot, out[g].dy + out[g].height - gr.height());
        }
        out[k].height = o.rect.height() + foot - out[k].dy;
    }
    return out;
}

double Renderer::Impl::instanceHeight(const Instance& in) const
{
    // Takes the layout as it stands; walk() and walkBack() have synchronised it before they ask.
    const Layout* L = layout.get();
    if (!L)
        return 0;
    // A line of labels has a fixed height, tile and gap, and its content does not stretch it.
    if (in.kind == BandKind::Detail && L->label)
        return L->tileH + L->gapY;
    const BandLayout* b = L->band(in.kind, in.level);
    return b ? bandHeight(*b, in.row) : 0;
}

long Renderer::Impl::lineStart(long row) const
{
    const Layout* L = layout.get();
    if (!L || !L->label || row < 1)
        return std::max(1L, row);
    // With three labels to a line, row 5 gives (4 / 3) * 3 + 1 = 4, the division dropping the
    // remainder.
    return ((row - 1) / L->across) * L->across + 1;
}

long Renderer::Impl::clampFirst(long firstRow) const
{
    const long n = rowCount();
    // Without rows the answer is 1, and the clamp is not reached, whose bounds would be the wrong
    // way round.
    return n == 0 ? 1 : lineStart(std::clamp(firstRow, 1L, n));
}

// ---- walking ----------------------------------------------------------------

void Renderer::Impl::walk(long firstRow, const std::function<bool(const Instance&)>& fn) const
{
    // Hands out the bands in reading order with their heights, until the callback returns false.
    // Pages are filled from this walk, so a change of order here changes what is printed.
    const Layout* L = sync();
    if (!L)
        return;
    const long n = rowCount();
    const GroupIndex& g = groupIndex();
    auto put = [&](BandKind k, int level, long row, long last) {
        Instance in;
        in.kind = k;
        in.level = level;
        in.row = row;
        in.last = last;
        in.height = instanceHeight(in);
        return fn(in);
    };
    // A composite without rows still gets one detail, with row 0, and its summary.
    if (n == 0 && L->composite) {
        if (!put(BandKind::Detail, 0, 0, 0))
            return;
        put(BandKind::Summary, 0, 0, 0);
        return;
    }
    firstRow = std::max(1L, firstRow);
    if (L->label) {
        // Begins with the whole line that holds the row. The last line may be short: eight rows at
        // three to a line end with 7 to 8. Labels take no group bands.
        for (long r = lineStart(firstRow); r <= n; r += L->across)
            if (!put(BandKind::Detail, 0, r, std::min(n, r + L->across - 1)))
                return;
    } else {
        const int levels = L->groupCount();
        for (long r = firstRow; r <= n; ++r) {
            // Headers go from the outer level to the inner and trailers the other way, so the
            // groups nest. A walk that begins inside a group does not bring back the header it has
            // passed.
            for (int lv = 1; lv <= levels; ++lv)
                if (g.startsAt(lv, r) && !put(BandKind::GroupHeader, lv, r, r))
                    return;
            if (!put(BandKind::Detail, 0, r, r))
                return;
            for (int lv = levels; lv >= 1; --lv)
                if (g.endsAt(lv, r, n) && !put(BandKind::GroupTrailer, lv, r, r))
                    return;
        }
    }
    // The summary follows the last row and is evaluated for it. An empty store gets it too, with
    // row 0, but a walk that begins past the last row gets nothing.
    if (firstRow <= std::max(n, 1L))
        put(BandKind::Summary, 0, n, n);
}

void Renderer::Impl::walkBack(long row, const std::function<bool(const Instance&)>& fn) const
{
    // The reverse of walk() from just above the given row: per row the trailers, the detail, then
    // the headers, each in the opposite order of levels. The summary is not among them.
    const Layout* L = sync();
    if (!L)
        return;
    const long n = rowCount();
    const GroupIndex& g = groupIndex();
    auto put = [&](BandKind k, int level, long r, long last) {
        Instance in;
        in.kind = k;
        in.level = level;
        in.row = r;
        in.last = last;
        in.height = instanceHeight(in);
        return fn(in);
    };
    if (L->label) {
        // The line that holds the row is itself left out; the walk begins with the one before.
        for (long r = lineStart(row) - L->across; r >= 1; r -= L->across)
            if (!put(BandKind::Detail, 0, r, std::min(n, r + L->across - 1)))
                return;
        return;
    }
    const int levels = L->groupCount();
    // One past the last row is the furthest start, from which the walk takes in all rows.
    row = std::min(row, n + 1);
    for (long r = row - 1; r >= 1; --r) {
        for (int lv = 1; lv <= levels; ++lv)
            if (g.endsAt(lv, r, n) && !put(BandKind::GroupTrailer, lv, r, r))
                return;
        if (!put(BandKind::Detail, 0, r, r))
            return;
        for (int lv = levels; lv >= 1; --lv)
            if (g.startsAt(lv, r) && !put(BandKind::GroupHeader, lv, r, r))
                return;
    }
}

// ---- pages ------------------------------------------------------------------

const Pagination& Renderer::Impl::pagination() const
{
    // Holds the layout in place for the whole calculation: expressions evaluated while measuring
    // can call sync(), which must not replace what L points to.
    const Pin pin(*this);
    const Layout* L = pin.layout;
    const PageSetup s = setup();
    // The key covers what the pages are worked out from: data, layout, paper and margins. The
    // margins are weighted differently so that, say, swapping left and right gives another key.
    std::uint64_t key = mix(store.dataVersion(), generation);
    key = mix(key, bits(s.paper.width()));
    key = mix(key, bits(s.paper.height()));
    key = mix(key, bits(s.margins.left() + 3 * s.margins.top() + 7 * s.margins.right() + 11 * s.margins.bottom()));
    if (pages && pages->key == key)
        return *pages;
    Pagination p;
    p.key = key;
    p.setup = s;
    // Raised before the first height is measured. Until it is lowered the view answers questions
    // about pages with fixed values and does not call back in here.
    paginating = true;
    p.zoom = L ? L->zoom * fitOnPaper(*L, QSizeF(s.paper.width() - s.margins.left() - s.margins.right(),
                                                  s.paper.height() - s.margins.top() - s.margins.bottom()))
               : 1.0;
    const double zoom = p.zoom;
    p.headerHeight = L ? L->header.height : 0;
    // A header that grows with its text (a slip's remark) stands as tall on
    // every page as on the tallest: the rows start under it.
    if (L && L->header.grows)
        for (long row = 1, n = rowCount(); row <= n; ++row)
            p.headerHeight = std::max(p.headerHeight, bandHeight(L->header, row));
    p.footerHeight = L ? L->footer.height : 0;
    // Paper and margins are in pixels, bands in unzoomed units, hence the division. Paper 1123
    // high with margins of 48 at zoom 0.5 leaves 2054; a header of 100 and a footer of 54 leave
    // 1900 for the rows.
    p.bodyHeight = (s.paper.height() - s.margins.top() - s.margins.bottom()) / zoom - p.headerHeight - p.footerHeight;
    // The slicing of tall bands below needs some room on a fresh page, or it would add pages
    // without end.
    if (p.bodyHeight < 1)
        p.bodyHeight = 1;
    const double bodyH = p.bodyHeight;
    // One flag for each page, true where the numbering begins again at 1. It must grow together
    // with p.pages.
    std::vector<bool> sectionStart;
    p.pages.emplace_back();
    sectionStart.push_back(true);
    double y = 0;
    auto newPage = [&](bool reset) {
        p.pages.emplace_back();
        sectionStart.push_back(reset);
        y = 0;
    };
    // Only details give a page its rows. A page that holds nothing but trailers or the summary
    // keeps first at 0, which later code takes as having no rows.
    auto note = [&](const Instance& in) {
        if (in.kind != BandKind::Detail || in.row < 1)
            return;
        PageFrame& pg = p.pages.back();
        if (pg.first == 0)
            pg.first = in.row;
        pg.last = std::max(in.last, in.row);
    };
    auto place = [&](const Instance& in) {
        const double h = in.height;
        // Placed here if it fits in what is left.
        if (h <= bodyH - y + kEps || (y <= kEps && h <= bodyH + kEps)) {
            note(in);
            p.pages.back().body.push_back({in, 0, y, h});
            y += h;
            return;
        }
        // Too tall for the rest of this page but not for a whole one: the band moves on undivided.
        if (y > kEps && h <= bodyH + kEps) {
            newPage(false);
            note(in);
            p.pages.back().body.push_back({in, 0, 0, h});
            y = h;
            return;
        }
        // Taller than a page: it runs on over the pages that follow.
        double offset = 0;
        bool noted = false;
        // Slices begin in the room left on the present page. With a body of 100, 30 of it used, a
        // band of 250 is cut into 70, 100 and 80, at offsets 0, 70 and 170, and the next band
        // starts at 80.
        while (h - offset > kEps) {
            double avail = bodyH - y;
            if (avail <= kEps) {
                newPage(false);
                avail = bodyH;
            }
            // The row is noted once, on the page of its first slice, so that is where a search for
            // the row leads.
            if (!noted) {
                note(in);
                noted = true;
            }
            const double take = std::min(avail, h - offset);
            p.pages.back().body.push_back({in, offset, y, take});
            y += take;
            offset += take;
        }
    };
    if (L) {
        walk(1, [&](const Instance& in) {
            // The first group needs no break, as it already stands on a fresh page. Later ones
            // break only if something is on the page, or a blank sheet would come out; on an empty
            // page a reset just marks that page as the start of a section.
            if (in.kind == BandKind::GroupHeader && in.row > 1) {
                const GroupInfo& gi = L->groups[size_t(in.level - 1)];
                if ((gi.newPage || gi.resetPageCount) && !p.pages.back().body.empty())
                    newPage(gi.resetPageCount);
                else if (gi.resetPageCount && p.pages.back().body.empty())
                    sectionStart.back() = true;
            }
            place(in);
            return true;
        });
    }
    // A report wider than the paper: each page of rows becomes a page for
    // every stretch of columns across, numbered and counted with the rest.
    // An empty report is one page: without rows nothing runs on across.
    std::vector<std::pair<double, double>> across =
        L ? pagesAcross((s.paper.width() - s.margins.left() - s.margins.right()) / zoom) : std::vector<std::pair<double, double>>();
    if (across.size() > 1 && store.RowCount() == 0)
        across.resize(1);
    if (!across.empty()) {
        std::vector<PageFrame> wide;
        std::vector<bool> starts;
        wide.reserve(p.pages.size() * across.size());
        // Two pages of rows and three stretches across give six pages: the first rows left to
        // right, then the second.
        for (size_t i = 0; i < p.pages.size(); ++i) {
            for (size_t k = 0; k < across.size(); ++k) {
                // Each stretch gets a copy of the page; the last one takes the original, which is
                // not read again.
                wide.push_back(k + 1 < across.size() ? p.pages[i] : std::move(p.pages[i]));
                wide.back().left = across[k].first;
                wide.back().right = across[k].second;
                wide.back().across = int(k);
                // Only the leftmost stretch can open a section, so the numbers run on across.
                starts.push_back(k == 0 && sectionStart[i]);
            }
        }
        p.pages = std::move(wide);
        sectionStart = std::move(starts);
    }
    // Numbers shown on each page, and the row header and footer see.
    const int count = int(p.pages.size());
    // Each turn takes one section, from a marked page up to the next. Marks on the first and
    // fourth of five pages give the numbers 1 2 3 1 2 and the counts 3 3 3 2 2.
    for (int i = 0; i < count;) {
        int j = i + 1;
        while (j < count && !sectionStart[size_t(j)])
            ++j;
        for (int k = i; k < j; ++k) {
            p.pages[size_t(k)].number = k - i + 1;
            p.pages[size_t(k)].count = j - i;
        }
        i = j;
    }
    long lastSeen = 0;
    for (int i = 0; i < count; ++i) {
        PageFrame& pg = p.pages[size_t(i)];
        // A page without rows of its own, such as one with only the summary, borrows the last row
        // of the pages before; ahead of any row this is 0.
        pg.contextRow = pg.first > 0 ? pg.first : lastSeen;
        // Only the leftmost page of a stretch of rows is listed, so looking up a row leads there.
        // The list comes out sorted by row, which pageIndexOfRow() needs.
        if (pg.first > 0 && pg.across == 0) {
            p.rowStarts.emplace_back(pg.first, i);
            lastSeen = pg.last;
        }
    }
    paginating = false;
    pages = std::move(p);
    return *pages;
}

std::vector<std::pair<double, double>> Renderer::Impl::pagesAcross(double width) const
{
    std::vector<std::pair<double, double>> out;
    const Layout* L = layout.get();
    // An empty result means that no cutting is needed and the pages stay as they are.
    if (!L || L->label || width < 1)
        return out;
    // The objects that print (a column hidden for good takes no page), the
    // right edge of the last, and those narrower than a page, which a cut
    // must not split: all of them, or failing that those of the rows.
    struct Span {
        double left, right;
        bool ofRows;
    };
    std::vector<Span> spans;
    std::vector<double> cuts;
    double right = 0;
    const DrawContext& c = context();
    auto visit = [&](const BandLayout& b) {
        const bool ofRows = b.kind != BandKind::Header && b.kind != BandKind::Footer;
        for (int i : b.objects) {
            const ObjLayout& o = L->objects[size_t(i)];
            // A visibility that depends on the row keeps its object in the count, as some row may
            // show it.
            if (!o.visible.dynamic() && !o.visible.yes(c, 0, true))
                continue;
            // A line may be drawn from right to left, so its ends are put in order first.
            const double l = o.type == ObjectType::Line ? std::min(o.line.x1(), o.line.x2()) : o.rect.left();
            const double r = o.type == ObjectType::Line ? std::max(o.line.x1(), o.line.x2()) : o.rect.right();
            right = std::max(right, r);
            cuts.push_back(l);
            cuts.push_back(r + 3); // past the grid line at the column's right
            // Lines may be cut anywhere, and an object wider than the page cannot be kept whole,
            // so neither holds a cut back.
            if (o.type != ObjectType::Line && r - l <= width + kEps)
                spans.push_back({l, r, ofRows});
        }
    };
    visit(L->header);
    visit(L->detail);
    visit(L->summary);
    visit(L->footer);
    for (const BandLayout& b : L->groupHeaders)
        visit(b);
    for (const BandLayout& b : L->groupTrailers)
        visit(b);
    if (right <= width + kEps)
        return out;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // An object that only touches the cut is not split by it; with rowsOnly, those in the page
    // header and footer are left out of account.
    auto splits = [&](double x, bool rowsOnly) {
        for (const Span& sp : spans)
            if ((sp.ofRows || !rowsOnly) && sp.left < x - kEps && sp.right > x + kEps)
                return true;
        return false;
    };
    // A page across holds at least one object whole: a cut at the left edge
    // of the leftmost objects would print a blank page.
    auto holds = [&](double from, double to) {
        for (const Span& sp : spans)
            if (sp.left >= from - kEps && sp.right <= to + kEps)
                return true;
        return false;
    };
    double x0 = 0;
    // Width 700 with columns at 0 to 300, 310 to 600 and 610 to 900: the rightmost cut within 700
    // that splits nothing is 610, so the first page runs from 0 to 610 and the second takes the
    // rest.
    while (right - x0 > width + kEps) {
        const double limit = x0 + width;
        double cut = -1;
        // First a cut that splits nothing in any band; failing that, one that may go through the
        // page header or footer, such as a title over all columns, but spares the rows.
        for (bool rowsOnly : {false, true}) {
            for (auto it = cuts.rbegin(); it != cuts.rend() && cut < 0; ++it)
                if (*it <= limit + kEps && *it > x0 + 1 && !splits(*it, rowsOnly) && holds(x0, *it))
                    cut = *it;
            if (cut > 0)
                break;
        }
        if (cut < 0)
            cut = limit; // a column wider than a page is cut where the page ends
        out.emplace_back(x0, cut);
        x0 = cut;
    }
    // The last stretch keeps the full width, even where the objects end sooner.
    out.emplace_back(x0, x0 + width);
    return out;
}

int Renderer::Impl::pageIndexOfRow(long row) const
{
    // The result counts from 0, and -1 means there is no such row.
    if (row < 1 || row > rowCount())
        return -1;
    const Pagination& p = pagination();
    // INT_MAX puts the search key behind any entry for the same row, so a page that begins with
    // the row is found itself. With pages starting at rows 1, 21 and 41, row 21 gives the second
    // and row 40 does too.
    auto it = std::upper_bound(p.rowStarts.begin(), p.rowStarts.end(), std::make_pair(row, INT_MAX));
    if (it == p.rowStarts.begin())
        return 0;
    return (it - 1)->second;
}

} // namespace rt::dw
