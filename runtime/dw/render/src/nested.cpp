// Nested reports: a report object shows another data-window object, read
// with its nest arguments evaluated on the row that holds it, and grows its
// band to the nested report's full length.
#include "renderer_impl.h"

#include <QPainter>

namespace rt::dw {

using namespace render;

namespace {

// A nested report that cannot be read shows empty: its database errors are
// not put in front of the user once per repaint.
struct QuietEvents final : DataStoreEvents {
    int dbError(DataStore&, const DbError&) override { return 1; }
};
QuietEvents g_quiet;

// Reports nesting each other (or themselves) stop here.
int g_depth = 0;
constexpr int kMaxDepth = 6;
constexpr std::size_t kMaxCached = 512;

} // namespace

NestedEntry* Renderer::Impl::nestedReport(const ObjLayout& o, long row) const
{
    if (o.type != ObjectType::Report || o.dataObject.isEmpty())
        return nullptr;
    const std::uint64_t ver = store.dataVersion() ^ (generation << 40);
    if (nestedVersion != ver) {
        nested.clear();
        nestedVersion = ver;
    }
    const auto key = std::make_pair(o.index, row);
    if (auto it = nested.find(key); it != nested.end())
        return it->second && it->second->renderer ? it->second.get() : nullptr;
    if (g_depth >= kMaxDepth)
        return nullptr;
    if (nested.size() >= kMaxCached)
        nested.clear();
    auto e = std::make_unique<NestedEntry>();
    e->store = std::make_unique<DataStore>();
    if (e->store->DataObject(o.dataObject) != 1) {
        nested.emplace(key, nullptr);
        return nullptr;
    }
    e->store->setEventHandler(&g_quiet);
    if (Transaction* tr = store.transObject()) {
        e->store->SetTransObject(*tr);
        if (o.nestError.isEmpty()) {
            Values args;
            for (const Expression& ex : o.nestArgs)
                args.push_back(ex.evaluate(context(), row));
            ++g_depth;
            e->store->RetrieveArgs(args);
            --g_depth;
        }
    }
    e->renderer = std::make_unique<Renderer>(*e->store);
    NestedEntry* raw = e.get();
    nested.emplace(key, std::move(e));
    return raw;
}

double Renderer::Impl::continuousHeight() const
{
    const Layout* L = sync();
    if (!L)
        return 0;
    ++g_depth;
    double h = L->header.height + L->footer.height;
    walk(1, [&](const Instance& in) {
        h += in.height;
        return true;
    });
    --g_depth;
    return h;
}

void Renderer::Impl::drawContinuous(Target& t, QPointF origin) const
{
    const Layout* L = sync();
    if (!L)
        return;
    ++g_depth;
    std::optional<NoCurrentRow> noCurrent;
    if (t.page > 0)
        noCurrent.emplace(context());
    const long n = rowCount();
    context().setFrame(n > 0 ? 1 : 0, n, 1, 1);
    t.apply();
    long prev = 0;
    double y = origin.y();
    Instance head;
    head.kind = BandKind::Header;
    head.row = n > 0 ? 1 : 0;
    head.height = L->header.height;
    drawBand(t, L->header, head, QPointF(origin.x(), y), prev);
    y += head.height;
    // Only what the clip shows is drawn.
    double visibleBottom = 1e12;
    if (t.clip) {
        bool ok = false;
        const QTransform inv = t.xf.inverted(&ok);
        if (ok)
            visibleBottom = inv.mapRect(*t.clip).bottom();
    }
    walk(1, [&](const Instance& in) {
        if (y > visibleBottom)
            return false;
        if (const BandLayout* b = L->band(in.kind, in.level))
            drawBand(t, *b, in, QPointF(origin.x(), y), prev);
        y += in.height;
        return true;
    });
    Instance foot;
    foot.kind = BandKind::Footer;
    foot.row = n;
    foot.height = L->footer.height;
    if (y <= visibleBottom)
        drawBand(t, L->footer, foot, QPointF(origin.x(), y), prev);
    --g_depth;
}

} // namespace rt::dw
