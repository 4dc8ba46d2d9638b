#pragma once
// Internals of the renderer: the layout derived from a definition, the band
// instances rows turn into, pages, and the evaluation context of drawing.
#include "render_util.h"
#include "text_cache.h"
#include "text_ink.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/expr.h"
#include "runtime/dw/render.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QTransform>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rt::dw::render {

// An attribute of an object or band: a constant, or a per-row expression
// with the constant as its fallback.
struct Attr {
    QString text;
    Expression expr;
    bool written = false;
    bool dynamic() const { return expr.isValid(); }
    Value value(const ExprContext& ctx, long row) const;
    QString str(const ExprContext& ctx, long row) const;
    long long num(const ExprContext& ctx, long row, long long fallback) const;
    bool yes(const ExprContext& ctx, long row, bool fallback) const;

private:
    // The constant read as a number and as yes / no, once for every cell
    // drawn with it; `from` shares the text it was read from, so a text
    // assigned or changed later is read again.
    struct Constant {
        QString from;
        bool read = false;
        bool number = false;
        long long n = 0;
        int yesNo = -1;          // 1 yes, 0 no, -1 neither
    };
    mutable Constant m_constant;
    const Constant& constant() const;
};

enum class BandKind : std::uint8_t { Header, Detail, Summary, Footer, GroupHeader, GroupTrailer, Background, Foreground };

struct ObjLayout {
    int index = -1;
    ObjectType type = ObjectType::Other;
    QString name;
    QString band;
    QRectF rect;                 // layout pixels at 100 %, relative to the band
    QLineF line;                 // lines
    Attr visible, color, bgColor, bgMode, text, format, border, alignment;
    Attr weight, italic, underline, penColor, penWidth, penStyle, brushColor, brushHatch, filename;
    QFont font;                  // with the constant weight, italic and underline
    QFont paperFont;             // the same for paper (see paperFont())
    int column = -1;             // column objects: 0-based column
    int contextIndex = -1;       // column objects: the index the store's context uses
    EditStyle edit;
    std::vector<CodeEntry> codes;
    bool picture = false;        // shows the image whose path the value holds
    bool autosize = false;       // height.autosize=yes
    bool sparse = false;         // repeating values suppressed
    Expression compute;          // compute objects
    QString dataObject;          // report objects
    std::vector<Expression> nestArgs;
    QString nestError;
    double ellipseW = 0, ellipseH = 0;
    bool originalSize = false;   // bitmaps
    bool arrows = false;         // the arrow font: "r" and "s" show as up and down triangles
    // Free room beside the object in its band, up to the nearest object at
    // its height (layout pixels): where a figure too wide for its box may
    // stand instead of being narrowed. None in a grid's header and rows.
    double roomLeft = 0, roomRight = 0;
    // In a grid: how far a left-aligned text starts inside its box, clear
    // of the line of the column before (which may stand inside the box
    // when the columns abut).
    double clearLeft = 1;
    // Outside a grid: how far a line of text stands inside its box, off a
    // rule or another cell at that side.
    double insetLeft = 0, insetRight = 0;
};

// How far a line of text stands inside its box from a rule or border at
// its side (layout pixels).
inline constexpr double kTextInset = 3;

struct BandLayout {
    QString name;
    BandKind kind = BandKind::Detail;
    int level = 0;
    double height = 0;
    Attr color;
    std::vector<int> objects;    // indexes into Layout::objects, in drawing order
    bool grows = false;          // an object that grows (autosize, nested report)
};

struct GroupInfo {
    int level = 0;
    std::vector<int> columns;    // context indexes of break columns (-1: use expr)
    std::vector<Expression> exprs;
    bool newPage = false;
    bool resetPageCount = false;
};

struct Layout {
    Style style = Style::Freeform;
    int units = 0;
    Color background;
    QColor paper;                // the pages' colour: the background, or white for a screen colour
    double zoom = 1.0;
    BandLayout header, detail, summary, footer;
    std::vector<BandLayout> groupHeaders, groupTrailers;   // index level - 1
    std::vector<int> backgroundObjects, foregroundObjects;
    std::vector<ObjLayout> objects;
    std::vector<GroupInfo> groups;
    bool label = false;
    int across = 1;
    double tileW = 0, tileH = 0, gapX = 0, gapY = 0;
    int gridLines = 1;           // grid style: 0 shown and printed, 1 none, 2 screen only, 3 print only
    double contentWidth = 0;     // a label layout's: every tile of a line across
    double bandsWidth = 0;       // what the bands' own objects reach, tiles aside
    double printedWidth = 0;     // the right edge of the band objects that print (hidden ones aside)
    // A free-form layout with its labels beside the fields in the detail
    // band: an entry form, printed whole on the page's width (a free-form
    // list has its headings above the columns and runs on across).
    bool form = false;
    // A grid's column headings: the top of the highest header object that
    // stands over a detail column, edge to edge; the header's column lines
    // start there (a title or fields above the headings stay uncrossed).
    double headingTop = 0;
    std::vector<int> sparseColumns;
    bool composite = false;
    std::uint64_t generation = 0;

    const BandLayout* band(BandKind kind, int level) const;
    int groupCount() const { return int(groups.size()); }
};

std::unique_ptr<Layout> buildLayout(const Definition& def, const ExprContext& schema);

// One band as rows turn it out: the detail of a row (label style: a line of
// tiles from `row` to `last`), a group header at its group's first row, a
// trailer at its last, the summary after the last row.
struct Instance {
    BandKind kind = BandKind::Detail;
    int level = 0;
    long row = 0;
    long last = 0;
    double height = 0;
};

struct Slice {
    Instance inst;
    double offset = 0;           // into the instance (a band taller than the page)
    double y = 0;                // top in the page body
    double height = 0;
};

struct PageFrame {
    std::vector<Slice> body;
    long first = 0, last = 0;    // rows whose detail starts here (0, 0 for none)
    long contextRow = 0;         // the row header and footer expressions see
    long number = 1, count = 1;  // what page() and pagecount() show
    // A report wider than the paper prints each page of rows as several
    // pages across: this one shows the columns from `left` to `right`
    // (layout pixels; right 0: the whole width), the `across`-th of them.
    double left = 0, right = 0;
    int across = 0;
};

struct Pagination {
    PageSetup setup;
    // The layout's zoom on paper: a form wider than its paper is drawn
    // smaller, so that it stands within the page's width.
    double zoom = 1.0;
    double bodyHeight = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<PageFrame> pages;
    std::vector<std::pair<long, int>> rowStarts;   // (first row, page index), ascending
    std::uint64_t key = 0;
};

// First rows of the groups of each level, built once per data version.
struct GroupIndex {
    std::uint64_t version = ~0ull;
    std::uint64_t generation = ~0ull;
    std::vector<std::vector<long>> starts;         // per level
    std::pair<long, long> range(int level, long row, long rowCount) const;
    bool startsAt(int level, long row) const;
    bool endsAt(int level, long row, long rowCount) const;
};

// What expressions see while drawing: the store, with the group breaks the
// renderer keeps and the page being drawn.
class DrawContext final : public ExprContext {
public:
    DrawContext(const DataStore& s, const GroupIndex& g) : m_s(s), m_groups(g) {}
    void setFrame(long first, long last, long number, long count)
    {
        m_first = first;
        m_last = last;
        m_number = number;
        m_count = count;
    }

    int columnIndex(const QString& name) const override { return m_s.columnIndex(name); }
    int columnCount() const override { return m_s.columnCount(); }
    Type columnType(int col) const override { return m_s.columnType(col); }
    Value columnValue(int col, long row) const override { return m_s.columnValue(col, row); }
    const Value* columnValuePtr(int col, long row) const override { return m_s.columnValuePtr(col, row); }
    bool rawCell(int col, long row, RawCell& out) const override { return m_s.rawCell(col, row, out); }
    long rowCount() const override { return m_s.RowCount(); }
    long currentRow() const override { return m_shownRow >= 0 ? m_shownRow : m_s.GetRow(); }
    // The row drawn as the current one instead of the store's (-1: the store's).
    void showCurrentRow(long row) { m_shownRow = row; }
    long shownCurrentRow() const { return m_shownRow; }
    std::pair<long, long> groupRange(int level, long row) const override
    {
        return m_groups.range(level, row, m_s.RowCount());
    }
    std::pair<long, long> pageRange(long) const override { return {m_first, m_last}; }
    long page(long) const override { return m_number; }
    long pageCount() const override { return m_count; }
    QString describe(const QString& request) const override { return m_s.Describe(request); }
    QString lookupDisplay(int col, long row) const override { return m_s.lookupDisplay(col, row); }
    std::uint64_t dataVersion() const override { return m_s.dataVersion(); }

private:
    long m_shownRow = -1;
    const DataStore& m_s;
    const GroupIndex& m_groups;
    long m_first = 1, m_last = 0, m_number = 1, m_count = 1;
};

// No row is the current one while drawing pages (the screen's current-row
// colours stay off paper); the row shown before comes back afterwards.
class NoCurrentRow {
public:
    explicit NoCurrentRow(DrawContext& c) : m_c(c), m_was(c.shownCurrentRow()) { c.showCurrentRow(0); }
    ~NoCurrentRow() { m_c.showCurrentRow(m_was); }
    NoCurrentRow(const NoCurrentRow&) = delete;
    NoCurrentRow& operator=(const NoCurrentRow&) = delete;

private:
    DrawContext& m_c;
    long m_was;
};

// Where drawing goes: the painter (may be null), the transform from layout
// pixels to the target, and the list of what was drawn.
struct Target {
    QPainter* p = nullptr;
    QTransform base;
    QTransform xf;
    std::vector<DrawnItem>* items = nullptr;
    int page = 0;
    bool printing = false;
    double bandWidth = 0;        // how far band backgrounds reach (layout pixels)
    // A page across shows the stretch of columns from `stretchLeft` to
    // `stretchRight` (layout pixels): a figure grows into free room within it.
    double stretchLeft = -1e18, stretchRight = 1e18;
    // In target coordinates: items outside are not recorded, and the painter
    // is clipped to it, so texts wholly outside are not drawn either.
    std::optional<QRectF> clip;
    // The screen view: the painter's device (its coordinates before the
    // painter's own transform), where drawing an object can change pixels.
    std::optional<QRectF> device;
    void apply() const;
    QRectF map(const QRectF& r) const { return xf.mapRect(r); }
    // Records an item (kind, band, row ...) drawn at `r` (layout pixels).
    void record(DrawnItem item, const QRectF& r) const;
};

} // namespace rt::dw::render

namespace rt::dw {

struct NestedEntry;

struct Renderer::Impl {
    explicit Impl(const DataStore& s);
    ~Impl();

    struct Placed {
        double dy = 0;
        double height = 0;
    };

    const DataStore& store;

    // ---- caches (layout.cpp / flow.cpp) ----
    mutable std::optional<Definition> defCopy;
    mutable std::unique_ptr<render::Layout> layout;
    mutable std::uint64_t generation = 0;
    mutable render::GroupIndex groups;
    mutable std::optional<render::Pagination> pages;
    mutable bool paginating = false;
    std::optional<PageSetup> setupOverride;
    mutable std::unique_ptr<render::DrawContext> ctx;
    long shownCurrentRow = -1;   // see Renderer::showCurrentRow
    std::function<const QString*(long, int)> shownTyped;   // see Renderer::showTyped
    mutable std::map<std::pair<int, long>, std::unique_ptr<NestedEntry>> nested;
    mutable std::uint64_t nestedVersion = 0;
    mutable QHash<QString, QImage> images;
    mutable render::FontInkCache inks;
    mutable render::TextCache texts;
    mutable std::map<std::pair<int, long>, double> growCache;   // (band slot, row) -> height
    mutable std::uint64_t growVersion = 0;

    // The layout for the store's present definition; nullptr without one.
    // Comparing the definition costs its size, so an operation pins the
    // layout it started with and nested calls take it as it is.
    const render::Layout* sync() const;
    mutable bool pinned = false;
    struct Pin {
        const Impl& d;
        bool was;
        const render::Layout* layout;
        explicit Pin(const Impl& i) : d(i), was(i.pinned), layout(i.sync()) { i.pinned = true; }
        ~Pin() { d.pinned = was; }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
    };
    const render::GroupIndex& groupIndex() const;
    render::DrawContext& context() const;
    long rowCount() const;                  // rows to draw (a composite without rows draws once)

    // ---- flow.cpp ----
    double bandHeight(const render::BandLayout& b, long row) const;   // with growing objects
    double instanceHeight(const render::Instance& in) const;
    // The instances from the one holding `firstRow` on, until `fn` answers false.
    void walk(long firstRow, const std::function<bool(const render::Instance&)>& fn) const;
    // The instances before `row` (nearest first), until `fn` answers false.
    void walkBack(long row, const std::function<bool(const render::Instance&)>& fn) const;
    long lineStart(long row) const;         // label style: the first row of the row's tile line
    long clampFirst(long firstRow) const;   // a first row in view that exists (rows may have gone)
    const render::Pagination& pagination() const;
    PageSetup setup() const;
    // Whether a layout without an orientation of its own prints on the
    // portrait paper turned (see flow.cpp).
    static bool turned(const render::Layout& L, QSizeF portrait, const QMarginsF& margins);
    int pageIndexOfRow(long row) const;     // 0-based, -1 (the first page across)
    // Where a report wider than `width` is cut into pages across: the
    // stretches of columns (layout pixels), each as wide as a page at most
    // and cut between whole columns; empty when the report fits.
    std::vector<std::pair<double, double>> pagesAcross(double width) const;

    // ---- draw.cpp ----
    void drawBand(render::Target& t, const render::BandLayout& b, const render::Instance& in, QPointF origin,
                  long& prevRow) const;
    // `row` is the row expressions see; items of page bands (header,
    // footer, summary, background, foreground) record row 0.
    void drawObjects(render::Target& t, const std::vector<int>& objs, const QString& bandName, long row,
                     QPointF origin, long prevRow, bool selected, bool pageBand = false) const;
    void drawObject(render::Target& t, const render::ObjLayout& o, const QString& bandName, long row,
                    QPointF origin, long prevRow, bool selected, bool pageBand, const Placed* placed = nullptr) const;
    void drawBandObjects(render::Target& t, const render::BandLayout& b, long row, QPointF origin, long prevRow,
                         bool selected, bool pageBand) const;
    void drawPage(render::Target& t, int pageIndex) const;
    void drawView(render::Target& t, const ViewState& view) const;
    void drawGridLines(render::Target& t, const render::Instance& in, QPointF origin) const;
    QImage image(const QString& path) const;
    QString displayText(const render::ObjLayout& o, long row, Value* raw = nullptr) const;
    QString plainText(const render::ObjLayout& o, long row, Value* raw) const;
    double growHeight(const render::ObjLayout& o, long row) const;   // the object's height with its content
    // For each object of a band that grows: how far it moves down (objects
    // below a grown one slide down with it) and its height on this row.
    std::vector<Placed> placeObjects(const render::BandLayout& b, long row) const;

    // ---- nested.cpp ----
    NestedEntry* nestedReport(const render::ObjLayout& o, long row) const;
    double continuousHeight() const;        // every band one after the other (a nested report)
    void drawContinuous(render::Target& t, QPointF origin) const;

    // ---- hit testing (renderer.cpp) ----
    HitInfo hitBand(const render::BandLayout& b, const render::Instance& in, QPointF origin, QPointF point) const;
};

struct NestedEntry {
    std::unique_ptr<DataStore> store;
    std::unique_ptr<Renderer> renderer;
};

} // namespace rt::dw
