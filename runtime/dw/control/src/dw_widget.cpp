// The widget of the data-window control: paints the view, scrolls it (in
// rows or tile lines on the screen, through the pages in the preview) and
// takes the mouse, resizing and moving grid columns by their headers.
#include "dw_impl.h"

#include <QClipboard>
#include <QGuiApplication>

#include "runtime/units.h"
#include "runtime/ui/environment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace rt::dw {

// The bars start out hidden, but their values still steer the view: wheelEvent moves the bar, and
// its valueChanged passes the new position on through onVertical or onHorizontal.
DwWidget::DwWidget(DataWindow::Impl& owner, QWidget* parent) : QAbstractScrollArea(parent), d(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // With tracking on, moves arrive without a button held, which the resize pointer and the
    // mousemove event depend on.
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { onVertical(v); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { onHorizontal(v); });
    setLive(false);
}

// Destroyed with the window that holds it: from here on the control no longer
// has a widget, and the events its children get while they go are not the
// control's (by the time QWidget's destructor sends them this is no DwWidget).
DwWidget::~DwWidget()
{
    // Cleared only while it still points here, so a widget that has taken this one's place is not
    // lost.
    if (d.widget.data() == this)
        d.widget = nullptr;
    removeEventFilter(&d.q);
}

// With live scrolling off, dragging the vertical slider reports its value on release only. The
// horizontal bar follows the drag either way.
void DwWidget::setLive(bool on)
{
    verticalScrollBar()->setTracking(on);
    horizontalScrollBar()->setTracking(true);
}

// Only sets the mark; the ranges are worked out by the next updateScrollBars, which paintEvent
// asks for through queueSync if nothing else has run it.
void DwWidget::markScrollBarsDirty() { m_dirty = true; }

int DwWidget::across() const
{
    const Definition* def = d.def();
    if (!def || def->style() != Style::Label)
        return 1;
    return std::max(1, def->label().columns);
}

// At least 1 even without a definition or a detail band, because onVertical divides by it.
int DwWidget::detailPixels() const
{
    const Definition* def = d.def();
    const int h = def ? def->bandHeight(u"detail") : 0;
    return std::max(1, int(std::lround(unitsToPixelsF(std::max(h, 0), Axis::Y) * d.view().renderer().zoom())));
}

// True for a form without groups whose record is higher than the room between header and footer.
// Scrolling by whole rows could not reach the lower part of such a record, so the vertical bar
// then counts pixels and m_yOffset holds the part of the row scrolled past.
bool DwWidget::tallRows() const
{
    const Definition* def = d.def();
    if (!def || def->style() != Style::Freeform || d.view().isPreview() || !def->groupDefs().empty())
        return false;
    const Renderer& r = d.view().renderer();
    return detailPixels() > viewport()->height() - r.headerHeight() - r.footerHeight();
}

void DwWidget::syncViewport()
{
    // The view is made higher by the offset because paintEvent shifts the drawing up by the same
    // amount. With 400 pixels on the screen and an offset of 150 the view lays out 550, and the
    // lowest 150 fill what the shift would leave empty.
    const QSize want(viewport()->width(), viewport()->height() + yOffset());
    if (d.view().viewport() != want)
        d.view().setViewport(want);
}

// Scrolls just far enough to bring r, in viewport coordinates, into sight and tells whether
// anything moved. A direction in which r is as large as the viewport is left alone, since no
// scrolling could show it whole.
bool DwWidget::reveal(const QRect& r)
{
    DataWindowView& v = d.view();
    if (v.isPreview())
        return false;
    bool moved = false;
    const int w = viewport()->width(), h = viewport()->height();
    if (r.width() < w && (r.left() < 0 || r.right() > w)) {
        // Past the left edge the step is negative and puts the item's left side at 0. Past the
        // right edge 8 pixels of margin are added: in a 300 wide viewport a right side at 340
        // gives 48 and ends up at 292.
        const int by = r.left() < 0 ? r.left() : r.right() - w + 8;
        const int before = v.horizontalScroll();
        v.setHorizontalScroll(before + by);
        // Compared with what the view reports back, not with what was asked for, so a position the
        // view did not take is not counted as a move.
        moved = moved || v.horizontalScroll() != before;
    }
    if (tallRows() && r.height() < h && (r.top() < 0 || r.bottom() > h)) {
        // The furthest offset brings the band's bottom to the bottom of the body: a band of 900
        // pixels in a body of 500 stops at 400.
        const int limit = std::max(0, detailPixels() - (h - v.renderer().headerHeight() - v.renderer().footerHeight()));
        const int by = r.top() < 0 ? r.top() - 8 : r.bottom() - h + 8;
        const int next = std::clamp(m_yOffset + by, 0, limit);
        if (next != m_yOffset) {
            m_yOffset = next;
            moved = true;
        }
    }
    if (moved) {
        // The view must know the new height before the bars are measured against it.
        syncViewport();
        m_dirty = true;
        updateScrollBars();
        viewport()->update();
    }
    return moved;
}

// Distance from the top of one preview page to the next: the paper height at the preview zoom,
// rounded up, plus a gap of 20 pixels. Paper 1100 high at 0.5 gives 570. updateScrollBars and
// onVertical must both use it, or the bar and the page shown drift apart.
int DwWidget::previewStride() const
{
    const double pz = d.view().previewZoom();
    return std::max(1, int(std::ceil(d.view().renderer().pageSetup().paper.height() * pz)) + 20);
}

void DwWidget::updateScrollBars()
{
    // Setting a range or value makes the bars emit valueChanged; m_updating keeps onVertical and
    // onHorizontal from taking that for scrolling by the user. A call made from within the update
    // returns here too.
    if (!m_dirty || m_updating)
        return;
    // Cleared before the work, so a mark set during the update stays for the next round.
    m_dirty = false;
    m_updating = true;
    DataWindowView& v = d.view();
    syncViewport();
    QScrollBar* vb = verticalScrollBar();
    QScrollBar* hb = horizontalScrollBar();
    if (v.isPreview()) {
        const int pages = v.renderer().pageCount();
        const int stride = previewStride();
        const int vh = viewport()->height();
        // All pages lie under each other as one strip. Three pages of stride 570 in a viewport of
        // 500 give a range up to 1210.
        vb->setRange(0, std::max(0, pages * stride - vh));
        vb->setPageStep(std::max(1, vh));
        vb->setSingleStep(20);
        vb->setValue((v.pageInView() - 1) * stride + v.previewScroll().y());
        // Describe answers with text; an answer that is no number becomes 0, and the bar then has
        // no range.
        const int hmax = d.store().Describe(QStringLiteral("datawindow.horizontalscrollmaximum")).toInt();
        hb->setRange(0, std::max(0, hmax));
        hb->setPageStep(std::max(1, viewport()->width()));
        hb->setSingleStep(16);
        hb->setValue(v.previewScroll().x());
    } else if (tallRows()) {
        // Pixels: each row's band one after the other.
        const long n = std::max(1L, d.store().RowCount());
        const int rowH = detailPixels();
        const int body = viewport()->height() - v.renderer().headerHeight() - v.renderer().footerHeight();
        // Counted in long, since many rows times a tall band can pass the range of int; what goes
        // to the bar is cut at INT32_MAX.
        const long total = n * long(rowH);
        vb->setRange(0, int(std::min<long>(std::max(0L, total - body), INT32_MAX)));
        vb->setPageStep(std::max(1, body));
        vb->setSingleStep(std::max(1, unitsToPixels(64, Axis::Y)));
        // Row and offset become one pixel position: row 3 of bands 700 high with offset 50 is
        // 1450. onVertical takes it apart again, 1450 / 700 + 1 for the row and 1450 % 700 for the
        // offset.
        vb->setValue(int(std::min<long>((v.firstRowInView() - 1) * long(rowH) + m_yOffset, INT32_MAX)));
        hb->setRange(0, v.horizontalScrollMaximum());
        hb->setPageStep(std::max(1, viewport()->width()));
        hb->setSingleStep(16);
        hb->setValue(v.horizontalScroll());
    } else {
        // Whole rows are scrolled here, so an offset left from a tall form must not shift the
        // drawing.
        m_yOffset = 0;
        const long n = d.store().RowCount();
        const int a = across();
        // The first row that still fills the screen: one screen walked back
        // from the last row, never all rows.
        ViewState probe = v.viewState();
        probe.firstRow = 1;
        const long lastFirst = n > 0 ? v.renderer().firstRowShowing(probe, n) : 1;
        // The line holding that row is the end of the range: with 3 tiles across, row 7 lies on
        // line (7 - 1) / 3 + 1 = 3. Without rows the range is the single value 1.
        const long lastLine = (std::max(1L, lastFirst) - 1) / a + 1;
        const long first = v.firstRowInView();
        // Rows on the screen are taken from what the renderer shows now and turned into lines for
        // the page step, at least 1 so that paging moves on.
        const long perScreen = n > 0 ? std::max(1L, v.renderer().lastRowInView(v.viewState(), true) - first + 1) : 1;
        vb->setRange(1, int(std::min<long>(std::max(1L, lastLine), INT32_MAX)));
        vb->setPageStep(int(std::max(1L, perScreen / a)));
        vb->setSingleStep(1);
        vb->setValue(int((first - 1) / a + 1));
        hb->setRange(0, v.horizontalScrollMaximum());
        hb->setPageStep(std::max(1, viewport()->width()));
        hb->setSingleStep(16);
        hb->setValue(v.horizontalScroll());
    }
    m_updating = false;
}

// Turns the bar's value back into a view position, in the unit updateScrollBars chose: pixels over
// all pages, pixels over all tall rows, or lines counted from 1. The two must pick their branches
// by the same tests.
void DwWidget::onVertical(int value)
{
    if (m_updating)
        return;
    DataWindowView& v = d.view();
    if (v.isPreview()) {
        const int stride = previewStride();
        const int pages = v.renderer().pageCount();
        // With a stride of 570 the value 1210 is page 3 at offset 70. The clamp keeps a value from
        // an older, longer range on the last page.
        const int page = std::clamp(value / stride + 1, 1, pages);
        const int offset = value - (page - 1) * stride;
        if (page != v.pageInView()) {
            // A page that starts with a row is reached directly through that row. One that reports
            // no first row is reached page by page, and guard ends the loops even if the view
            // stops moving.
            const long first = v.renderer().rowsOnPage(page).first;
            if (first > 0) {
                v.ScrollToRow(first);
            } else {
                for (int guard = 0; guard < pages && v.pageInView() < page; ++guard)
                    v.ScrollNextPage();
                for (int guard = 0; guard < pages && v.pageInView() > page; ++guard)
                    v.ScrollPriorPage();
            }
        }
        // Comes after the page change, so the bar's offset stands whatever that change did to the
        // scroll position.
        v.setPreviewScroll(QPoint(v.previewScroll().x(), offset));
    } else if (tallRows()) {
        const int rowH = detailPixels();
        m_yOffset = value % rowH;
        syncViewport();
        v.setFirstRowInView(long(value / rowH) + 1);
    } else {
        v.setFirstRowInView(long(value - 1) * across() + 1);
    }
    viewport()->update();
    // The open edit is a widget of its own over its cell, so it has to be placed again whenever
    // the cell moves under it.
    d.editor->place();
}

void DwWidget::onHorizontal(int value)
{
    if (m_updating)
        return;
    DataWindowView& v = d.view();
    if (v.isPreview())
        v.setPreviewScroll(QPoint(value, v.previewScroll().y()));
    else
        v.setHorizontalScroll(value);
    viewport()->update();
    d.editor->place();
    // Sent for changes of the bar by the user or by code, but not for those updateScrollBars
    // makes, which return above.
    d.q.TriggerEvent(QStringLiteral("scrollhorizontal"), Args{long(value), 1L});
}

void DwWidget::paintEvent(QPaintEvent*)
{
    DataWindowView& v = d.view();
    syncViewport();
    QPainter p(viewport());
    // Moves the part of a tall record scrolled past out above the top edge.
    p.translate(0, -yOffset());
    v.paint(p);
    // A check box or radio buttons have no edit over them, nor has a tile:
    // while the control has the keys, a focus frame round the current item
    // (or tile) shows where they go. Without a current item (a grid without
    // rows) the frame goes round the whole control.
    if ((hasFocus() || viewport()->hasFocus()) && !d.editor->isOpen()) {
        QRect item = d.itemRect(d.store().GetRow(), d.store().GetColumn());
        if (item.isEmpty())
            item = d.tileRect(d.store().GetRow()).intersected(viewport()->rect());
        // The frames are in viewport coordinates, so the shift used for the view must be gone
        // before they are drawn.
        p.resetTransform();
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Pulled in by one pixel so that the pen, 2 wide, is not cut off at the viewport's edge.
        p.drawRect((item.isEmpty() ? viewport()->rect() : item).adjusted(1, 1, -1, -1));
    }
    // The edit that has the keys is framed round about as well: an open edit
    // of a grid that does not have them looks like it, and only the frame
    // tells the clerk which cell the keys go into.
    QWidget* keys = QApplication::focusWidget();
    // While the list is dropped it holds the keyboard focus itself, so isDropped also counts as
    // the edit having the keys.
    if (QWidget* ed = d.editor->widget();
        ed && ed->isVisible() && keys && (keys == ed || ed->isAncestorOf(keys) || d.editor->isDropped()) &&
        !d.editor->outOfSight()) {
        const QRect r = ed->geometry();
        const QColor mark = palette().color(QPalette::Highlight);
        p.resetTransform();
        // Four strips just outside the edit: the edit is drawn over the viewport and would cover
        // anything painted inside its own area.
        p.fillRect(QRect(r.left() - 2, r.top() - 2, r.width() + 4, 2), mark);
        p.fillRect(QRect(r.left() - 2, r.bottom() + 1, r.width() + 4, 2), mark);
        p.fillRect(QRect(r.left() - 2, r.top(), 2, r.height()), mark);
        p.fillRect(QRect(r.right() + 1, r.top(), 2, r.height()), mark);
    }
    // The bars are not touched while painting, as changing them could call for another paint; the
    // work is queued instead.
    if (m_dirty)
        d.queueSync();
}

// The new size goes to the view first, then the bars are measured from it, and last the edit is
// placed at the position that results.
void DwWidget::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    syncViewport();
    m_dirty = true;
    updateScrollBars();
    d.editor->place();
}

// Left empty on purpose of the design above: onVertical and onHorizontal move the view and ask for
// the repaint, so the base class has nothing to add.
void DwWidget::scrollContentsBy(int, int) {}

namespace {
// Tells keys that belong to entering text from keys that are commands. Modifier keys pressed alone
// and Backspace count as typing, though they give no printable text.
bool typedIntoTheCell(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    if (e->matches(QKeySequence::Paste))
        return true;
    // Shift and the keypad flag do not make a key a command: Shift+A and a keypad 5 are typing,
    // Ctrl+S and Alt+F are not.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = e->text();
    return mods == Qt::NoModifier && !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

void DwWidget::keyPressEvent(QKeyEvent* e)
{
    // Accepting the key ends its way here, so it does not go on to the parent widgets as an unused
    // key. All other keys get the base class's treatment.
    if (typedIntoTheCell(e)) {
        e->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void DwWidget::wheelEvent(QWheelEvent* e)
{
    const int steps = e->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // A pending change of range is applied first, or the new value would be limited by the old
    // range.
    updateScrollBars();
    QScrollBar* vb = verticalScrollBar();
    // Three steps of the bar a notch: three rows of a grid, three lines of a
    // form whose record is taller than the window, 60 pixels of a preview.
    vb->setValue(vb->value() - steps * 3 * vb->singleStep());
    e->accept();
}

// ---- mouse -------------------------------------------------------------------------------

void DwWidget::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (e->button() == Qt::LeftButton) {
        // The event goes out before the header is looked at, so the owner hears of presses that
        // start a column resize too.
        if (d.q.hasEvent(QStringLiteral("lbuttondown")))
            d.q.TriggerEvent(QStringLiteral("lbuttondown"), Args{1L, d.eventX(pos), d.eventY(pos)});
        // True only for a resize. A press that may become a column move still goes on to press(),
        // so a plain click on a heading works as a click.
        if (startHeaderDrag(pos))
            return;
    }
    d.press(pos, e->button(), e->modifiers());
}

void DwWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    // While a drag is on, moves belong to it: no mousemove event is sent and the pointer keeps its
    // shape.
    if (m_drag != Drag::None && (e->buttons() & Qt::LeftButton)) {
        dragTo(pos, false);
        return;
    }
    if (m_drag == Drag::None && d.q.hasEvent(QStringLiteral("mousemove")))
        d.q.TriggerEvent(QStringLiteral("mousemove"),
                         Args{long(e->buttons() & Qt::LeftButton ? 1 : 0), d.eventX(pos), d.eventY(pos)});
    // The resize pointer over a grid header's right edge.
    bool edge = false;
    const Definition* def = d.def();
    if (def && def->style() == Style::Grid && !d.isPreview() && pos.y() < d.view().renderer().headerHeight()) {
        const auto cols = gridColumns();
        const std::vector<DrawnItem> items = d.view().items();
        // A column's edge is the right side of its first partner as drawn, with 4 pixels either
        // way, the same test as in startHeaderDrag. A column without partners has no edge to take
        // hold of.
        for (const GridColumn& c : cols)
            for (const DrawnItem& it : items)
                if (it.band == QLatin1String("header") && !c.partners.empty() &&
                    it.object == def->objectDef(c.partners.front()).name && std::abs(pos.x() - it.rect.right()) <= 4)
                    edge = true;
    }
    viewport()->setCursor(edge ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void DwWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_drag != Drag::None && e->button() == Qt::LeftButton) {
        // The drop has to come before the reset, because dragTo reads m_drag and m_dragColumn.
        dragTo(e->position(), true);
        m_drag = Drag::None;
        m_dragColumn = -1;
    }
}

void DwWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        d.doubleClick(e->position());
}

// ---- grid columns ----------------------------------------------------------------------------

std::vector<DwWidget::GridColumn> DwWidget::gridColumns() const
{
    // Worked out from the definition at each call and ordered by x, so an index into the result is
    // a place from left to right. m_dragColumn is such an index and means the same column only
    // while the order stands.
    std::vector<GridColumn> out;
    const Definition* def = d.def();
    if (!def)
        return out;
    // Marks objects already given away, so that none ends up in two columns and is moved twice.
    std::vector<bool> used(std::size_t(def->objectCount()), false);
    for (int i = 0; i < def->objectCount(); ++i) {
        const ObjectDef& o = def->objectDef(i);
        if (o.band == QLatin1String("detail") && (o.type == ObjectType::Column || o.type == ObjectType::Compute)) {
            GridColumn c;
            c.detail = i;
            c.x = o.x;
            c.width = o.width;
            out.push_back(c);
            used[std::size_t(i)] = true;
        }
    }
    std::sort(out.begin(), out.end(), [](const GridColumn& a, const GridColumn& b) { return a.x < b.x; });
    // Headings named after their column first, then objects standing at a
    // column's x in the other bands.
    for (GridColumn& c : out) {
        // A column named price takes price_t as its heading, wherever that stands, provided it is
        // in the header band.
        const int h = def->objectIndex(QString(def->objectDef(c.detail).name + QStringLiteral("_t")));
        if (h >= 0 && !used[std::size_t(h)] && def->objectDef(h).band == QLatin1String("header")) {
            c.partners.push_back(h);
            used[std::size_t(h)] = true;
        }
    }
    for (GridColumn& c : out)
        for (int i = 0; i < def->objectCount(); ++i) {
            // What is left joins the column whose x it shares exactly, such as a total in a
            // footer. Lines and detail objects stay out.
            const ObjectDef& o = def->objectDef(i);
            if (used[std::size_t(i)] || o.band == QLatin1String("detail") || o.type == ObjectType::Line || o.x != c.x)
                continue;
            c.partners.push_back(i);
            used[std::size_t(i)] = true;
        }
    // A heading first among the partners.
    for (GridColumn& c : out)
        std::stable_partition(c.partners.begin(), c.partners.end(),
                              [def](int i) { return def->objectDef(i).band == QLatin1String("header"); });
    return out;
}

// Answers true when the press begins a resize and is used up by it. A press on a heading is only
// noted as a possible move and answers false.
bool DwWidget::startHeaderDrag(QPointF pos)
{
    const Definition* def = d.def();
    if (!def || def->style() != Style::Grid || d.isPreview() || pos.y() >= d.view().renderer().headerHeight())
        return false;
    const auto cols = gridColumns();
    const std::vector<DrawnItem> items = d.view().items();
    const HitInfo hit = d.view().hitTest(pos);
    for (int i = 0; i < int(cols.size()); ++i) {
        const GridColumn& c = cols[std::size_t(i)];
        if (c.partners.empty())
            continue;
        const QString head = def->objectDef(c.partners.front()).name;
        for (const DrawnItem& it : items) {
            if (it.band != QLatin1String("header") || it.object != head)
                continue;
            // Columns are tried from left to right, so a press 3 pixels beyond the first column's
            // edge, already on the second heading, still resizes the first.
            if (std::abs(pos.x() - it.rect.right()) <= 4) {
                m_drag = Drag::Resize;
                m_dragColumn = i;
                m_dragStartX = pos.x();
                m_dragStartWidth = c.width;
                return true;
            }
        }
        if (hit.objectIndex >= 0 &&
            std::find(c.partners.begin(), c.partners.end(), hit.objectIndex) != c.partners.end()) {
            m_drag = Drag::Move;
            m_dragColumn = i;
            m_dragStartX = pos.x();
            // Becomes true in dragTo once the pointer has gone far enough; until then the press is
            // a click.
            m_dragMoved = false;
        }
    }
    return false;
}

// A resize is carried out at every move, a column move only at the end of the drag.
void DwWidget::dragTo(QPointF pos, bool finish)
{
    const double zoom = std::max(0.01, d.view().renderer().zoom());
    if (m_drag == Drag::Resize) {
        // Measured from where the press was and added to the width at that time, so rounding does
        // not build up from move to move. At zoom 2, 40 pixels on the screen count as 20.
        const int du = pixelsToUnits(int(std::lround((pos.x() - m_dragStartX) / zoom)), Axis::X);
        // A column keeps at least 8 pixels, or its edge could hardly be grasped again.
        resizeColumn(m_dragColumn, std::max(pixelsToUnits(8, Axis::X), m_dragStartWidth + du));
        return;
    }
    if (m_drag != Drag::Move)
        return;
    // More than 5 pixels make it a move, and it stays one even if the pointer returns to its
    // start.
    if (std::abs(pos.x() - m_dragStartX) > 5)
        m_dragMoved = true;
    if (!finish || !m_dragMoved)
        return;
    const auto cols = gridColumns();
    // The scroll position is added before dividing by the zoom, which gives the place in the
    // definition's own units, where the columns' x is kept.
    const int ux = pixelsToUnits(int(std::lround((pos.x() + d.view().horizontalScroll()) / zoom)), Axis::X);
    int target = -1;
    for (int i = 0; i < int(cols.size()); ++i)
        if (ux >= cols[std::size_t(i)].x && ux < cols[std::size_t(i)].x + cols[std::size_t(i)].width)
            target = i;
    // Outside every column the drop goes to the first one if left of it, and otherwise to the
    // last.
    if (target < 0 && !cols.empty())
        target = ux < cols.front().x ? 0 : int(cols.size()) - 1;
    if (target >= 0 && target != m_dragColumn)
        moveColumn(m_dragColumn, target);
}

// Changes the width and shifts what stands to the right by the same amount, in all bands.
void DwWidget::resizeColumn(int index, int newWidth)
{
    const Definition* def = d.def();
    const auto cols = gridColumns();
    if (!def || index < 0 || index >= int(cols.size()))
        return;
    const GridColumn& c = cols[std::size_t(index)];
    const int delta = newWidth - c.width;
    if (delta == 0)
        return;
    const int oldRight = c.x + c.width;
    QStringList mods;
    for (int i = 0; i < def->objectCount(); ++i) {
        const ObjectDef& o = def->objectDef(i);
        if (o.type == ObjectType::Line || o.name.isEmpty())
            continue;
        // For a column at x 100, width 200, made 260 wide, an object at x 300 goes to 360. The
        // test uses the old right edge, as the definition is still unchanged.
        if (o.x >= oldRight)
            mods << QStringLiteral("%1.x=%2").arg(o.name).arg(o.x + delta);
    }
    // Partners grow by the difference instead of taking the column's width, so one that was wider
    // stays wider. A heading found by name at another x keeps its width.
    auto widen = [&](int i) {
        const ObjectDef& o = def->objectDef(i);
        if (o.x == c.x && !o.name.isEmpty())
            mods << QStringLiteral("%1.width=%2").arg(o.name).arg(std::max(1, o.width + delta));
    };
    widen(c.detail);
    for (int p : c.partners)
        widen(p);
    // All assignments go in one Modify, after the last read of the definition, so none is reckoned
    // from a half-changed layout.
    d.q.Modify(mods.join(QLatin1Char(' ')));
}

void DwWidget::moveColumn(int from, int to)
{
    const Definition* def = d.def();
    const auto cols = gridColumns();
    const int n = int(cols.size());
    if (!def || from < 0 || to < 0 || from >= n || to >= n || from == to)
        return;
    // The gaps belong to the places, not to the columns: the first gap stays between the first two
    // places whichever columns come to stand there.
    std::vector<int> gaps;
    for (int k = 0; k + 1 < n; ++k)
        gaps.push_back(cols[std::size_t(k + 1)].x - (cols[std::size_t(k)].x + cols[std::size_t(k)].width));
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        order[std::size_t(k)] = k;
    // Taken out first and then put in, so to is the final place: moving 0 to 2 among three columns
    // gives the order 1, 2, 0.
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    QStringList mods;
    int x = cols.front().x;
    for (int k = 0; k < n; ++k) {
        const GridColumn& c = cols[std::size_t(order[std::size_t(k)])];
        // Widths 100, 50 and 80 with gaps of 10 from x 0, in the order 1, 2, 0, come to stand at
        // 0, 60 and 150. Partners move by the same shift as their column and so keep their place
        // relative to it.
        const int shift = x - c.x;
        if (shift != 0) {
            auto place = [&](int i) {
                const ObjectDef& o = def->objectDef(i);
                if (!o.name.isEmpty())
                    mods << QStringLiteral("%1.x=%2").arg(o.name).arg(o.x + shift);
            };
            place(c.detail);
            for (int p : c.partners)
                place(p);
        }
        // Columns that overlapped count as having no gap and are laid side by side.
        x += c.width + (k + 1 < n ? std::max(0, gaps[std::size_t(k)]) : 0);
    }
    if (!mods.isEmpty())
        d.q.Modify(mods.join(QLatin1Char(' ')));
}

// ---- the drop-down list ----------------------------------------------------------------------

DropList::DropList(CellEditor& editor, DataStore& child, const EditStyle& style, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_editor(editor), m_child(child), m_renderer(std::make_unique<Renderer>(child))
{
    setObjectName(QStringLiteral("dw_dropdown"));
    // The click that shuts the list goes on to what lies under it here,
    // not again by the window system.
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    m_lines = style.dddwLines > 0 ? style.dddwLines : 8;
    m_percentWidth = style.dddwPercentWidth;
    // The row of the value the item holds.
    const DataStore& s = editor.owner().store();
    const QString data = s.GetItemString(editor.row(), editor.column());
    // Without a data column the display column is compared with the item's value.
    const QString dataCol = style.dddwDataColumn.isEmpty() ? style.dddwDisplayColumn : style.dddwDataColumn;
    if (!dataCol.isEmpty() && !data.isEmpty()) {
        const long n = child.RowCount();
        // The first match wins if a value occurs twice. The search ends at row 100000, so a very
        // long list does not hold up the opening.
        for (long r = 1; r <= n && r <= 100000; ++r)
            if (child.GetItemString(r, dataCol) == data) {
                m_row = r;
                break;
            }
    }
}

DropList::~DropList() = default;

// Never 0, since rowAt divides by it.
int DropList::rowHeight() const
{
    const Definition* def = m_child.definition();
    const int h = def ? def->bandHeight(u"detail") : 0;
    return std::max(1, int(std::lround(unitsToPixelsF(std::max(h, 1), Axis::Y) * m_renderer->zoom())));
}

void DropList::showBelow(const QRect& cell, const QRect& room)
{
    // An empty list still gets the height of one row.
    const int rows = int(std::clamp<long>(m_child.RowCount(), 1, m_lines));
    // As wide as its definition asks (a percentage of the edit), never
    // narrower than its columns side by side, and within the screen.
    int w = std::max(cell.width(), 120);
    if (m_percentWidth > 0)
        w = std::max(w, int(std::lround(cell.width() * m_percentWidth / 100.0)));
    w = std::max(w, m_renderer->contentWidth() + 2 * frameWidth());
    int x = cell.left();
    // If it would pass the room's right edge, the list lines up with the cell's right side
    // instead: for a cell from 500 to 599 and a width of 240 it starts at 360, but not left of the
    // room.
    if (room.isValid() && x + w - 1 > room.right())
        x = std::max(room.left(), cell.right() + 1 - w);
    rt::Environment env;
    if (rt::GetEnvironment(env) == 1 && env.ScreenWidth > 0) {
        // The width is cut first, so that the upper limit of the clamp below cannot fall under 0.
        w = std::min(w, env.ScreenWidth);
        x = std::clamp(x, 0, env.ScreenWidth - w);
    }
    const int h = m_renderer->headerHeight() + rows * rowHeight() + 2 * frameWidth();
    setGeometry(x, cell.bottom() + 1, w, h);
    // Must be set before setHighlighted, which works out the first row to show from this size.
    m_view.viewport = QSize(w - 2 * frameWidth(), h - 2 * frameWidth());
    if (m_row > 0)
        setHighlighted(m_row);
    else
        // Nothing chosen yet: no entry is marked until the keys or the
        // pointer pick one, so the mark always shows what Return takes.
        m_renderer->showCurrentRow(0);
    show();
    setFocus(Qt::PopupFocusReason);
}

void DropList::setHighlighted(long row)
{
    const long n = m_child.RowCount();
    if (n == 0) {
        m_row = 0;
        return;
    }
    // The ends hold instead of wrapping round. With nothing marked yet, Down and Up both lead to
    // row 1.
    m_row = std::clamp(row, 1L, n);
    // The list's own current row moves along: a list that marks its current
    // row (as most drop-down definitions do) marks the one the keys are on.
    m_child.SetRow(m_row);
    m_renderer->showCurrentRow(-1);
    m_view.firstRow = m_renderer->firstRowShowing(m_view, m_row);
    update();
}

long DropList::rowAt(QPointF p) const
{
    // Counted from below frame and header. With firstRow 5, frame 1, header 20 and rows 16 high, a
    // y of 60 leaves 39 and gives 5 + 2 = row 7. The header and the space after the last row give
    // 0.
    const double y = p.y() - frameWidth() - m_renderer->headerHeight();
    if (y < 0)
        return 0;
    const long r = m_view.firstRow + long(y / rowHeight());
    return r >= 1 && r <= m_child.RowCount() ? r : 0;
}

void DropList::choose(long row)
{
    if (row < 1 || row > m_child.RowCount())
        return;
    m_editor.chosen(row);
}

void DropList::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.translate(frameWidth(), frameWidth());
    p.fillRect(QRect(QPoint(0, 0), m_view.viewport), Qt::white);
    m_view.viewport = QSize(width() - 2 * frameWidth(), height() - 2 * frameWidth());
    m_renderer->paintView(&p, m_view);
    // With no row marked, or the marked one scrolled out above, nothing is drawn.
    if (m_row >= m_view.firstRow) {
        const int y = m_renderer->headerHeight() + int(m_row - m_view.firstRow) * rowHeight();
        QColor sel = palette().color(QPalette::Highlight);
        // Half transparent, as it is laid over the text already painted.
        sel.setAlpha(90);
        p.fillRect(QRect(0, y, m_view.viewport.width(), rowHeight()), sel);
    }
}

void DropList::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->position().toPoint())) {
        // A click beside the open list shuts it and is the clerk's click on
        // what lies there: another field, a picker, a button takes the keys
        // at once, as it would with the list shut. A click on the field the
        // list belongs to only shuts it.
        const QPointF global = e->globalPosition();
        hide();
        QWidget* under = QApplication::widgetAt(global.toPoint());
        QWidget* own = m_editor.widget();
        // No widget there means the click fell outside the program's windows, and there is nothing
        // to pass it to.
        if (!under || (own && (under == own || own->isAncestorOf(under))) || !under->isEnabled())
            return;
        // The keys go where a click gives them: the first widget from
        // there out that takes the focus by a click.
        for (QWidget* w = under; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            // The flag is tested as a bit, so policies that include click focus, such as
            // StrongFocus, count as well. The walk ends at the window.
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
        // The press goes to the widget under the pointer even if a parent took the focus, with the
        // position turned into that widget's own coordinates.
        QMouseEvent press(QEvent::MouseButtonPress, under->mapFromGlobal(global), global, e->button(), e->buttons(),
                          e->modifiers());
        QCoreApplication::sendEvent(under, &press);
        return;
    }
    const long r = rowAt(e->position());
    if (r > 0)
        choose(r);
}

void DropList::wheelEvent(QWheelEvent* e)
{
    const int steps = e->angleDelta().y() / 120;
    const long n = m_child.RowCount();
    // Only the view moves; the marked row stays, and Return still takes it even when it is out of
    // sight.
    m_view.firstRow = std::clamp(m_view.firstRow - steps * 3, 1L, std::max(1L, n));
    update();
}

void DropList::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up: setHighlighted(m_row - 1); return;
    case Qt::Key_Down: setHighlighted(m_row + 1); return;
    case Qt::Key_PageUp: setHighlighted(m_row - m_lines); return;
    case Qt::Key_PageDown: setHighlighted(m_row + m_lines); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing marked, Return shuts the list and leaves the item's value alone.
        if (m_row > 0)
            choose(m_row);
        else
            m_editor.closeDrop();
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4: m_editor.closeDrop(); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab from the open list takes the entry the keys are on and goes
        // on as from the field.
        QPointer<QWidget> field = m_editor.widget();
        // Type, key, modifiers and text are kept before the choice is made, and the field is held
        // by a QPointer because choosing or closing may do away with it.
        const QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
        if (m_row > 0 && m_row <= m_child.RowCount())
            choose(m_row);
        else
            m_editor.closeDrop();
        if (field) {
            QKeyEvent again(copy.type(), copy.key(), copy.modifiers(), copy.text());
            QCoreApplication::sendEvent(field, &again);
        }
        return;
    }
    default: break;
    }
    // A paste chooses the entry it names, as in the closed box.
    if (e->matches(QKeySequence::Paste) && m_editor.paste(QGuiApplication::clipboard()->text()))
        return;
    // Text typed into a list whose field takes no typing chooses or is
    // refused, as in the closed field.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && m_editor.typed(e->text()))
        return;
    // Typing goes on in the edit; the list shows what the owner filters.
    if (QLineEdit* le = m_editor.lineEdit(); le && !le->isReadOnly()) {
        // The list has the focus, so the edit would not see the key by itself; a copy is sent to
        // it.
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        QCoreApplication::sendEvent(le, &copy);
        const long n = m_child.RowCount();
        // The owner may have filtered the rows meanwhile. The mark is pulled back to the last row
        // left, or to 0 when none is, and a view scrolled past the end starts again at the top.
        if (m_row > n)
            m_row = n;
        if (m_view.firstRow > std::max(1L, n))
            m_view.firstRow = 1;
        update();
    }
}

} // namespace rt::dw
