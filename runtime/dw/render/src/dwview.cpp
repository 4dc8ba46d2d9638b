// The view of a data store: screen or print preview, scrolling and paging,
// printing, and the store's page provider.
#include "runtime/dw/dwview.h"

#include "renderer_impl.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace rt::dw {

using namespace render;

namespace {

// Asked while the pages are being laid out (an expression that reads page()
// while its band's height is measured): the answers of a single page.
class Reentry {
public:
    // Keeps the flag's earlier value before raising it, so was() tells whether an outer call is
    // still running. The destructor puts that value back instead of clearing the flag: an inner
    // guard that ends leaves the outer one in force.
    explicit Reentry(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Reentry() { m_flag = m_was; }
    bool was() const { return m_was; }

private:
    bool& m_flag;
    bool m_was;
};

// Takes off one pair of matching quotes and the blanks outside and inside it: " 40 " in quotes
// gives 40, while a text that opens with one kind of quote and ends with the other comes back only
// trimmed.
QString unquoted(const QString& v)
{
    QString t = v.trimmed();
    // Two characters at least, or a lone quote would count as both its own opening and its own
    // close.
    if (t.size() >= 2 && (t.front() == QLatin1Char('"') || t.front() == QLatin1Char('\'')) && t.back() == t.front())
        t = t.mid(1, t.size() - 2).trimmed();
    return t;
}

// Viewport pixels kept free around the paper in the preview. The zoom does not scale them, and the
// scroll maxima in describe() count them on both sides.
constexpr int kPreviewGap = 10;

} // namespace

// The store asks this object about pages from here on, until the destructor withdraws it; the
// store must therefore still exist when the view is destroyed.
DataWindowView::DataWindowView(DataStore& store) : m_store(store), m_renderer(store)
{
    m_store.setPageProvider(this);
}

DataWindowView::~DataWindowView() { m_store.setPageProvider(nullptr); }

void DataWindowView::setViewport(QSize size)
{
    m_view.viewport = size;
    // A new size changes the greatest offset, so the old one is clamped again. With content 1000
    // wide and a viewport growing from 600 to 800, the maximum falls from 400 to 200 and an offset
    // of 350 becomes 200.
    setHorizontalScroll(m_view.hScroll);
}

void DataWindowView::setFirstRowInView(long row)
{
    const long n = m_store.RowCount();
    // A layout of labels shows whole lines of tiles, so the row is taken back to the first of its
    // line. The test for no rows comes first because std::clamp needs a lower bound that is not
    // above the upper.
    const long r = n == 0 ? 1 : m_renderer.d->lineStart(std::clamp(row, 1L, n));
    if (r != m_view.firstRow) {
        m_view.firstRow = r;
        scrolled();
    }
}

int DataWindowView::horizontalScrollMaximum() const
{
    return std::max(0, m_renderer.contentWidth() - m_view.viewport.width());
}

void DataWindowView::setHorizontalScroll(int pixels)
{
    m_view.hScroll = std::clamp(pixels, 0, std::max(0, horizontalScrollMaximum()));
}

bool DataWindowView::isPreview() const
{
    // Read from the definition at each call, so a change of the property counts at once; sync()
    // notices the switch by comparing with m_wasPreview.
    const Definition* def = m_store.definition();
    return def && yesOf(def->datawindow().attrs.text(u"print.preview"), false);
}

double DataWindowView::previewZoom() const
{
    const Definition* def = m_store.definition();
    const int z = def ? intOf(def->datawindow().attrs.text(u"print.preview.zoom", QStringLiteral("100")), 100) : 100;
    // The percentage as a factor, 150 giving 1.5. It stays at 1 percent or more because hitTest()
    // divides by it.
    return std::max(1, z) / 100.0;
}

bool DataWindowView::rulersShown() const
{
    const Definition* def = m_store.definition();
    return def && yesOf(def->datawindow().attrs.text(u"print.preview.rulers"), false);
}

// Brings the remembered position in line with the store's present rows and definition. It is const
// but changes the view's state, and callers run it before they read m_wasPreview, m_page or the
// first row: afterwards m_wasPreview is the present mode and, in preview, m_page is a page that
// exists.
void DataWindowView::sync() const
{
    m_view.firstRow = m_renderer.d->clampFirst(m_view.firstRow);
    const bool preview = isPreview();
    // Only the switch into preview takes the page from the first row in view. Done at every call,
    // it would undo the paging made within the preview.
    if (preview && !m_wasPreview)
        m_page = std::max(1, m_renderer.pageOfRow(std::max(1L, m_view.firstRow)));
    m_wasPreview = preview;
    if (preview)
        m_page = std::clamp(m_page, 1, m_renderer.pageCount());
}

int DataWindowView::pageInView() const
{
    sync();
    if (m_wasPreview)
        return m_page;
    // On the screen there is no page as such; the answer is the one on which the first row in view
    // prints.
    return std::max(1, m_renderer.pageOfRow(std::max(1L, m_view.firstRow)));
}

void DataWindowView::setPreviewScroll(QPoint pixels)
{
    // Offsets below zero become zero. No upper bound is applied here; the greatest offsets are
    // what describe() answers.
    m_previewScroll = QPoint(std::max(0, pixels.x()), std::max(0, pixels.y()));
}

// Tells the listener, if there is one, that the rows or the page in view were moved. Horizontal
// scrolling and shifts of the preview paper do not come through here.
void DataWindowView::scrolled()
{
    if (onScrolled)
        onScrolled();
}

// ---- drawing ----------------------------------------------------------------

int DataWindowView::previewRulerWidth() const { return rulersShown() ? 20 : 0; }

// Where the paper stands in the viewport, in zoomed pixels. Painting and hit testing both use it,
// so they agree. The paper is centred beside the ruler while there is room: a viewport of 1000, a
// ruler of 20 and paper 794 wide give 20 + (980 - 794) / 2 = 113. Paper 1200 wide starts at 20 +
// 10 = 30.
QRectF DataWindowView::previewPageRect() const
{
    const double pz = previewZoom();
    const QSizeF paper = m_renderer.pageSetup().paper * pz;
    const int r = previewRulerWidth();
    const double avail = m_view.viewport.width() - r;
    const double x = r + std::max<double>(kPreviewGap, (avail - paper.width()) / 2);
    return QRectF(QPointF(x - m_previewScroll.x(), r + kPreviewGap - m_previewScroll.y()), paper);
}

// Paints from back to front: the grey ground, the shadow, the paper, the page's content, and the
// rulers last, so that they cover paper scrolled beneath them.
void DataWindowView::paintPreview(QPainter& p, std::vector<DrawnItem>* items) const
{
    const QRectF area(QPointF(0, 0), QSizeF(m_view.viewport));
    p.fillRect(area, QColor(128, 128, 128));
    const QRectF page = previewPageRect();
    const double pz = previewZoom();
    p.fillRect(page.translated(4, 4), QColor(64, 64, 64));
    p.fillRect(page, Qt::white);
    p.save();
    p.translate(page.topLeft());
    p.scale(pz, pz);
    // Set after the scaling, so the clip is in unzoomed paper units; intersecting keeps a clip the
    // caller has already put on the painter.
    p.setClipRect(QRectF(QPointF(0, 0), m_renderer.pageSetup().paper), Qt::IntersectClip);
    m_renderer.paintPage(&p, m_page, items);
    // Back to viewport pixels, in which the rulers below are measured.
    p.restore();

    const int rw = previewRulerWidth();
    if (rw <= 0)
        return;
    // Rulers in centimetres from the paper's edge.
    const QColor face(240, 240, 240), ink(0, 0, 0);
    p.fillRect(QRectF(0, 0, area.width(), rw), face);
    p.fillRect(QRectF(0, 0, rw, area.height()), face);
    p.setPen(QPen(ink, 1));
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    // At 96 pixels to the inch a centimetre is 37.8 pixels, times the zoom.
    const double cm = 96.0 / 2.54 * pz;
    // Counts half centimetres from the paper's left edge, which may lie left of the viewport once
    // scrolled. Even steps get the long mark and, past zero, a number: i = 4 stands at 2 cm.
    for (int i = 0; page.left() + i * cm / 2 < area.width(); ++i) {
        const double x = page.left() + i * cm / 2;
        // Marks that would fall in the corner under the other ruler are left out.
        if (x < rw)
            continue;
        const bool major = i % 2 == 0;
        p.drawLine(QPointF(x, rw), QPointF(x, rw - (major ? 8 : 4)));
        if (major && i > 0)
            p.drawText(QRectF(x + 2, 0, cm, rw - 8), Qt::AlignLeft | Qt::AlignTop, QString::number(i / 2));
    }
    for (int i = 0; page.top() + i * cm / 2 < area.height(); ++i) {
        const double y = page.top() + i * cm / 2;
        if (y < rw)
            continue;
        const bool major = i % 2 == 0;
        p.drawLine(QPointF(rw, y), QPointF(rw - (major ? 8 : 4), y));
        if (major && i > 0)
            p.drawText(QRectF(0, y + 1, rw - 8, cm), Qt::AlignLeft | Qt::AlignTop, QString::number(i / 2));
    }
    p.drawLine(QPointF(rw, rw), QPointF(area.width(), rw));
    p.drawLine(QPointF(rw, rw), QPointF(rw, area.height()));
}

void DataWindowView::paint(QPainter& painter, std::vector<DrawnItem>* items) const
{
    sync();
    if (m_wasPreview)
        paintPreview(painter, items);
    else
        m_renderer.paintView(&painter, m_view, items);
}

QImage DataWindowView::render() const
{
    // An image without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    QImage img(m_view.viewport.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p);
    p.end();
    return img;
}

std::vector<DrawnItem> DataWindowView::items() const
{
    sync();
    if (m_wasPreview)
        return m_renderer.pageItems(m_page);
    return m_renderer.viewItems(m_view);
}

HitInfo DataWindowView::hitTest(QPointF point) const
{
    sync();
    if (!m_wasPreview)
        return m_renderer.hitTestView(m_view, point);
    // A point beside the paper hits nothing. Within it, the point is taken back to unzoomed paper
    // units: with the paper at (113, 30) and a zoom of 1.5, the point (263, 180) becomes (100,
    // 100).
    const QRectF page = previewPageRect();
    if (!page.contains(point))
        return {};
    return m_renderer.hitTestPage(m_page, (point - page.topLeft()) / previewZoom());
}

// ---- scrolling ----------------------------------------------------------------

long DataWindowView::ScrollNextPage()
{
    return scrollPage(+1);
}

long DataWindowView::ScrollPriorPage()
{
    return scrollPage(-1);
}

// One page (preview) or one screen forward (+1) or back (-1); the first row
// now showing, or -1 without rows.
long DataWindowView::scrollPage(int direction)
{
    const long n = m_store.RowCount();
    if (n == 0)
        return -1;
    sync();
    if (m_wasPreview) {
        // A target before the first page or past the last moves nothing; the answer is then taken
        // from the page already in view.
        const long target = m_page + direction;
        if (target >= 1 && target <= m_renderer.pageCount()) {
            m_page = target;
            // The new page is shown from its top, while the horizontal offset stays as it was.
            m_previewScroll.setY(0);
            const auto rows = m_renderer.rowsOnPage(m_page);
            // A page can be without rows, for instance when only the summary stands on it; the
            // current row then stays and is what the call returns.
            if (rows.first > 0)
                m_store.SetRow(rows.first);
            scrolled();
        }
        const auto rows = m_renderer.rowsOnPage(m_page);
        return rows.first > 0 ? rows.first : m_store.GetRow();
    }
    const long row = direction > 0 ? m_renderer.nextScreenRow(m_view) : m_renderer.priorScreenRow(m_view);
    // Nothing is set and no listener called when the screen cannot move further. Otherwise the
    // first row in view also becomes the current row.
    if (row > 0 && row != m_view.firstRow) {
        m_view.firstRow = row;
        m_store.SetRow(row);
        scrolled();
    }
    return m_view.firstRow;
}

long DataWindowView::ScrollNextRow()
{
    const long n = m_store.RowCount();
    if (n == 0)
        return -1;
    // Moves the current row, not the view: the view follows in ScrollToRow() as far as needed.
    // Without a current row the count starts from row 1. The result is the first row in view,
    // which may well stay the same.
    const long current = std::max(1L, m_store.GetRow());
    if (current < n)
        ScrollToRow(current + 1);
    return m_view.firstRow;
}

long DataWindowView::ScrollPriorRow()
{
    const long n = m_store.RowCount();
    if (n == 0)
        return -1;
    // On the first row nothing moves, and the call still answers the first row in view.
    const long current = std::max(1L, m_store.GetRow());
    if (current > 1)
        ScrollToRow(current - 1);
    return m_view.firstRow;
}

int DataWindowView::ScrollToRow(long row)
{
    const long n = m_store.RowCount();
    if (n == 0)
        return -1;
    // The current row is set from the clamped value, but the page in preview is chosen from the
    // row as asked for, since only that tells a row past the last from the last itself.
    const long r = std::clamp(row, 1L, n);
    m_store.SetRow(r);
    sync();
    if (m_wasPreview) {
        // The page of the row, or the page across in view when it shows the
        // row's page of rows; a row past the last stands for the last page
        // (of a list wider than the paper, its last page across), a row
        // before the first for the first page.
        int page = std::max(1, m_renderer.pageOfRow(r));
        // With three pages across and the row on page 4, pages 4 to 6 show the same rows, so a
        // view on page 5 stays there.
        if (row > n)
            page = m_renderer.pageCount();
        else if (row < 1)
            page = 1;
        else if (m_page > page && m_page < page + m_renderer.pagesAcross())
            page = m_page;
        if (page != m_page) {
            m_page = page;
            m_previewScroll.setY(0);
            scrolled();
        }
        return 1;
    }
    const long first = m_renderer.firstRowShowing(m_view, r);
    if (first != m_view.firstRow) {
        m_view.firstRow = first;
        scrolled();
    }
    return 1;
}

// ---- printing -------------------------------------------------------------------

int DataWindowView::Print()
{
    const Definition* def = m_store.definition();
    if (!def)
        return -1;
    const AttributeList& a = def->datawindow().attrs;
    // A file name in the definition wins over any printer: the output goes to a PDF and no printer
    // is looked up.
    const QString file = a.text(u"print.filename").trimmed();
    if (!file.isEmpty())
        return m_renderer.writePdf(file);
    const QString name = a.text(u"print.printername").trimmed();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    // Null when the named printer is not known to the system, or when no name is given and there
    // is no default printer.
    if (info.isNull())
        return -1;
    QPrinter printer(info, QPrinter::HighResolution);
    return m_renderer.print(printer);
}

int DataWindowView::Print(QPrinter& printer) { return m_renderer.print(printer); }

int DataWindowView::SaveAsPdf(const QString& path) const { return m_renderer.writePdf(path, QStringLiteral("0")); }

// ---- page provider --------------------------------------------------------------

long DataWindowView::page(long row) const
{
    // An expression can come back here in two ways: from within another provider call, seen by the
    // guard, or from a layout of pages begun elsewhere, as by painting, seen by paginating. Both
    // get a fixed answer, since asking for the pages would start the same calculation again
    // without end.
    Reentry guard(m_inProvider);
    if (guard.was() || m_renderer.d->paginating)
        return 1;
    // In preview the answer is the page in view, whatever row is asked about.
    sync();
    if (m_wasPreview)
        return m_page;
    return std::max(1, m_renderer.pageOfRow(row));
}

long DataWindowView::pageCount() const
{
    Reentry guard(m_inProvider);
    if (guard.was() || m_renderer.d->paginating)
        return 1;
    return m_renderer.pageCount();
}

std::pair<long, long> DataWindowView::pageRange(long row) const
{
    Reentry guard(m_inProvider);
    const long n = m_store.RowCount();
    // While pages are being laid out their bounds are not known yet, so the whole store stands for
    // the page.
    if (guard.was() || m_renderer.d->paginating)
        return {1, n};
    const int page = std::max(1, m_renderer.pageOfRow(row));
    const auto rows = m_renderer.rowsOnPage(page);
    // A page without rows gives 1 to 0, a range in which a loop from first to last does nothing.
    return rows.first > 0 ? rows : std::make_pair(1L, 0L);
}

std::optional<QString> DataWindowView::describe(const QString& request) const
{
    // Answers the properties that depend on the view's state; no value means that the request is
    // not answered here, which also holds while pages are being laid out.
    Reentry guard(m_inProvider);
    if (guard.was() || m_renderer.d->paginating)
        return std::nullopt;
    const QString r = request.trimmed().toLower();
    if (!r.startsWith(QLatin1String("datawindow.")))
        return std::nullopt;
    // Past the 11 characters of the prefix, so DataWindow.FirstRowOnPage is compared as
    // firstrowonpage.
    const QString a = r.mid(11);
    const long n = m_store.RowCount();
    const bool preview = isPreview();
    if (a == QLatin1String("firstrowonpage") || a == QLatin1String("lastrowonpage")) {
        if (n == 0)
            return QStringLiteral("0");
        if (preview) {
            sync();
            const auto rows = m_renderer.rowsOnPage(m_page);
            return QString::number(a.startsWith(QLatin1String("first")) ? rows.first : rows.second);
        }
        // Clamped because sync() has not run on this path: rows may have been removed since the
        // first row was set.
        if (a.startsWith(QLatin1String("first")))
            return QString::number(std::clamp(m_view.firstRow, 1L, n));
        // With no viewport there is no screen to fill, and the first row stands for the last as
        // well.
        return QString::number(m_view.viewport.isEmpty() ? std::clamp(m_view.firstRow, 1L, n)
                                                         : m_renderer.lastRowInView(m_view));
    }
    if (a == QLatin1String("horizontalscrollposition"))
        return QString::number(preview ? m_previewScroll.x() : m_view.hScroll);
    // The screen scrolls by rows, so its vertical position is worked out from the first row;
    // modify() goes the other way, from an offset to a row.
    if (a == QLatin1String("verticalscrollposition"))
        return QString::number(preview ? long(m_previewScroll.y()) : m_renderer.offsetOfRow(m_view.firstRow));
    if (a == QLatin1String("horizontalscrollmaximum")) {
        if (preview) {
            const QSizeF paper = m_renderer.pageSetup().paper * previewZoom();
            // Paper 794 wide at 150 percent takes 1191 pixels; with a gap of 10 on both sides and
            // a viewport of 800 the maximum is 411.
            return QString::number(std::max(0, int(std::ceil(paper.width())) + 2 * kPreviewGap - m_view.viewport.width()));
        }
        return QString::number(horizontalScrollMaximum());
    }
    if (a == QLatin1String("verticalscrollmaximum")) {
        if (preview) {
            const QSizeF paper = m_renderer.pageSetup().paper * previewZoom();
            return QString::number(std::max(0, int(std::ceil(paper.height())) + 2 * kPreviewGap - m_view.viewport.height()));
        }
        return QString::number(m_renderer.totalHeight());
    }
    return std::nullopt;
}

std::optional<QString> DataWindowView::modify(const QString& attribute, const QString& value)
{
    const QString a = attribute.trimmed().toLower();
    // Only the two scroll positions are taken here. A result without a value leaves the attribute
    // to the definition; one with a value says it has been dealt with.
    const bool h = a == QLatin1String("datawindow.horizontalscrollposition");
    const bool v = a == QLatin1String("datawindow.verticalscrollposition");
    if (!h && !v)
        return std::nullopt;
    bool ok = false;
    const long long pos = unquoted(value).toLongLong(&ok);
    if (!ok)
        return std::nullopt; // the definition answers the bad value
    // Clamped while still 64 bits wide, so that a value such as 5000000000 becomes 1073741824
    // instead of wrapping around in the int.
    const int p = int(std::clamp<long long>(pos, 0, 1 << 30));
    if (isPreview()) {
        // Only the axis named changes; the other keeps its offset.
        setPreviewScroll(h ? QPoint(p, m_previewScroll.y()) : QPoint(m_previewScroll.x(), p));
        return QString();
    }
    if (h) {
        setHorizontalScroll(p);
    } else {
        const long row = m_renderer.rowAtOffset(p);
        if (row > 0 && row != m_view.firstRow) {
            // An offset can fall on any row, but the view must begin with the first tile of a
            // line.
            m_view.firstRow = m_renderer.d->lineStart(row);
            scrolled();
        }
    }
    return QString();
}

} // namespace rt::dw
