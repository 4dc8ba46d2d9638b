#pragma once
// The data-window renderer: draws the bands and objects of a data store's
// definition to a QPainter (a screen, a printer page, a PDF file, an image).
//
// Everything is laid out in layout pixels (96 per inch) at a zoom of 100 %:
// object positions convert from the definition's units with the runtime's
// conversions, horizontal and vertical apart, and `datawindow.zoom` scales
// the drawing. The renderer keeps what it derives (object layout, compiled
// attribute expressions, group breaks, pages) and rebuilds it when the
// definition, the data or the page set-up change.
//
// Two ways of showing the rows:
// - the screen view (ViewState): header at the top, the rows from the first
//   row in view down, the footer at the bottom; drawing one screen costs the
//   rows in view, never the whole store;
// - pages: paper size, orientation and margins from `datawindow.print.*`,
//   header and footer on every page, group header and trailer bands, group
//   page breaks, the summary at the end. Pages are laid out once per change
//   of data or set-up (this is the one pass over all rows).
#include "runtime/dw/datastore.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace rt::dw {

// The paper a report is laid out on, in layout pixels (96 per inch), with the
// orientation already applied.
struct PageSetup {
    QSizeF paper;
    QMarginsF margins;
    bool landscape = false;
    bool operator==(const PageSetup& o) const { return paper == o.paper && margins == o.margins && landscape == o.landscape; }
    bool operator!=(const PageSetup& o) const { return !(*this == o); }
};

// What the renderer drew, one entry per band background, text, check box,
// picture and shape, in drawing order, with the rectangle on the target
// (page pixels for pages, viewport pixels for the screen view). Tests and
// exports read what a clerk sees from it.
struct DrawnItem {
    enum class Kind : std::uint8_t { Band, Text, CheckBox, RadioButton, Picture, Shape, Line, Button, Report };
    Kind kind = Kind::Text;
    QString band;          // "header", "detail", "header.1", "trailer.1", "summary", "footer", "background", "foreground"
    long row = 0;          // the row the band stands for (0 for page bands)
    QString object;        // the object's name (empty for band backgrounds)
    QRectF rect;
    QString text;          // what is shown (display value, formatted; "#" marks for a figure its box cannot hold)
    QRectF line;           // a text on one line: where it is drawn (a figure may take the free room beside its box)
    double narrowed = 1.0; // how much narrower than its font the characters are drawn (1: as they are)
    QString cut;           // a text its box cannot hold: the start it shows, ending with "…" (empty: shown whole)
    int state = -1;        // check box: 1 on, 0 off, 2 other; radio buttons: the index chosen
    QColor color;          // text or pen colour
    QColor background;     // invalid when transparent
    int page = 0;          // 1-based page for pages, 0 for the screen view
};

// Where a point falls: the band, its row (0 in the header, footer and
// summary), the object under the point (topmost) if any.
struct HitInfo {
    QString band;
    long row = 0;
    QString object;
    int objectIndex = -1;  // index in the definition's object list
    QPointF inObject;      // the point relative to the object's top-left, layout pixels
    bool valid() const { return !band.isEmpty(); }
};

enum class RowIndicator : std::uint8_t { None, FocusRect, Hand };

// Where a screen view stands: what a data-window control keeps.
struct ViewState {
    QSize viewport;              // the control's client area, pixels
    long firstRow = 1;           // first row in view (label style: the first row of a tile line)
    int hScroll = 0;             // horizontal scroll offset, pixels (zoomed)
    RowIndicator indicator = RowIndicator::None;
};

class Renderer {
public:
    explicit Renderer(const DataStore& store);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const DataStore& store() const;
    // `datawindow.zoom` / 100.
    double zoom() const;
    // Draws `row` as the current row (0: none) instead of the store's; -1
    // goes back to the store's. A drop-down list marks the entry its keys
    // are on, which is not yet chosen.
    void showCurrentRow(long row);
    // A text shown in place of what an item holds (a text the clerk typed
    // that was refused and waits to be mended), asked for each column item
    // drawn with its row and 1-based column; null shows the value.
    void showTyped(std::function<const QString*(long row, int column)> typed);

    // ---- pages -------------------------------------------------------------
    // The paper of the definition: print.paper.size (0: A4), print.orientation
    // (1 landscape, 0 and 2 portrait), print.margin.* in the definition's units.
    PageSetup definitionPageSetup() const;
    // Lays the pages out on other paper (the printer's); nullopt goes back to
    // the definition's.
    void setPageSetup(std::optional<PageSetup> setup);
    PageSetup pageSetup() const;

    // A report wider than the paper is printed in stretches of whole
    // columns, each page of rows as that many pages side by side (numbered
    // and counted one after the other, the header on each).
    int pagesAcross() const;                        // at least 1
    int pageCount() const;                          // at least 1, the pages across counted
    int pageOfRow(long row) const;                  // 1-based, the first page across; 0 when the row does not exist
    // How much smaller than its own size the report is drawn on the pages:
    // a form wider than its paper stands within the page's width (1: at its
    // own size).
    double paperScale() const;
    // The first and last row whose detail band starts on the page; (0, 0) for
    // a page without rows (a summary page).
    std::pair<long, long> rowsOnPage(int page) const;
    // The page numbers page() and pagecount() show on that page (they restart
    // with a group that resets the page count).
    std::pair<long, long> pageNumbering(int page) const;

    // Draws one page with its top-left corner at the painter's origin, in
    // layout pixels (scale the painter for a device of another resolution).
    // `items` (optional) receives what was drawn; a null painter only lays out.
    void paintPage(QPainter* painter, int page, std::vector<DrawnItem>* items = nullptr) const;
    std::vector<DrawnItem> pageItems(int page) const;
    QImage renderPage(int page, double scale = 1.0) const;

    // ---- screen view -------------------------------------------------------
    void paintView(QPainter* painter, const ViewState& view, std::vector<DrawnItem>* items = nullptr) const;
    std::vector<DrawnItem> viewItems(const ViewState& view) const;
    QImage renderView(const ViewState& view) const;
    HitInfo hitTestView(const ViewState& view, QPointF point) const;
    // Hit test on a page, the point in page pixels.
    HitInfo hitTestPage(int page, QPointF point) const;

    // The last row whose detail band shows in the view (partly or wholly);
    // `whole` asks for the last one shown entirely. 0 without rows.
    long lastRowInView(const ViewState& view, bool whole = false) const;
    // The first row of the screen after / before the one in view.
    long nextScreenRow(const ViewState& view) const;
    long priorScreenRow(const ViewState& view) const;
    // The first row in view that shows `row` entirely (the view moves as
    // little as it must).
    long firstRowShowing(const ViewState& view, long row) const;
    // The width of the report (pixels, zoomed): the right edge of its objects.
    int contentWidth() const;
    // Heights of the bands that frame the rows on the screen (pixels, zoomed).
    int headerHeight() const;
    int footerHeight() const;
    // Pixels (zoomed) from the top of the rows to the top of `row`'s band, and
    // the row at such an offset (vertical scroll positions).
    long offsetOfRow(long row) const;
    long rowAtOffset(long offset) const;
    long totalHeight() const;

    // ---- output ------------------------------------------------------------
    // Pages to print from `datawindow.print.page.range` ("1,3,5-12"; "" or
    // "0" all pages), or from `range` when given.
    std::vector<int> pagesToPrint(const QString& range = QString()) const;
    // Prints the pages of the page range, `datawindow.print.copies` times,
    // on the printer's paper (the definition's paper size and orientation
    // when set). 1 on success, -1 when nothing could be printed.
    int print(QPrinter& printer) const;
    // Writes the pages (the given range, or the page range attribute) to a
    // PDF file. 1 on success, -1 on failure (the file is not left half written).
    int writePdf(const QString& path, const QString& range = QString()) const;

private:
    friend class DataWindowView;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Registers the renderer as the data store's SaveAs PDF writer (once; the
// first Renderer does it too).
void installRenderSaver();

// Parses a page range "1,3,5-12" into pages 1..pageCount in order, without
// repeats; "", "0" or only blanks give every page.
std::vector<int> parsePageRange(const QString& range, int pageCount);

} // namespace rt::dw
