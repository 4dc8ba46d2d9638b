#pragma once
// The view of a data store as a data-window control shows it: a screen view
// (first row in view, horizontal scroll, zoom) or, with
// `datawindow.print.preview=yes`, the print preview (the page in view at
// `datawindow.print.preview.zoom`, rulers with `print.preview.rulers`).
//
// It is the store's page provider: page(), pagecount(), the page ranges of
// aggregates, `datawindow.firstrowonpage` and `lastrowonpage`, the scroll
// positions, and their Modify. The current row and the selection stay in the
// store. A visual control wraps one DataWindowView: it forwards its size,
// paints through paint(), maps clicks through hitTest() and raises its
// scrollvertical event from onScrolled.
#include "runtime/dw/render.h"

#include <functional>

namespace rt::dw {

class DataWindowView : public DataStore::PageProvider {
public:
    // Installs itself as the store's page provider; the store must outlive
    // the view (the view takes itself out again when destroyed).
    explicit DataWindowView(DataStore& store);
    ~DataWindowView() override;
    DataWindowView(const DataWindowView&) = delete;
    DataWindowView& operator=(const DataWindowView&) = delete;

    DataStore& store() { return m_store; }
    const DataStore& store() const { return m_store; }
    Renderer& renderer() { return m_renderer; }
    const Renderer& renderer() const { return m_renderer; }

    // ---- the view ----------------------------------------------------------
    void setViewport(QSize size);
    QSize viewport() const { return m_view.viewport; }
    const ViewState& viewState() const { return m_view; }
    void setRowIndicator(RowIndicator indicator) { m_view.indicator = indicator; }
    long firstRowInView() const { return m_view.firstRow; }
    void setFirstRowInView(long row);          // clamped to the rows
    int horizontalScroll() const { return m_view.hScroll; }
    void setHorizontalScroll(int pixels);     // clamped to 0..the maximum
    int horizontalScrollMaximum() const;

    bool isPreview() const;                   // datawindow.print.preview
    double previewZoom() const;               // datawindow.print.preview.zoom / 100
    bool rulersShown() const;                 // datawindow.print.preview.rulers
    int pageInView() const;                   // the preview's page; on screen the page of the first row in view
    QPoint previewScroll() const { return m_previewScroll; }
    void setPreviewScroll(QPoint pixels);

    // Draws the control's client area (viewport) with the painter at its
    // top-left corner.
    void paint(QPainter& painter, std::vector<DrawnItem>* items = nullptr) const;
    QImage render() const;
    std::vector<DrawnItem> items() const;
    HitInfo hitTest(QPointF point) const;

    // ---- scrolling (the 4GL's functions) -------------------------------------
    // The next / prior screen of rows, or in the preview the next / prior
    // page; the first row of what now shows becomes the current row. On the
    // last / first page nothing changes. Returns the first row in view (or on
    // the page), -1 without rows.
    long ScrollNextPage();
    long ScrollPriorPage();
    long ScrollNextRow();
    long ScrollPriorRow();
    // Makes the row current and brings it into view (in the preview its
    // page). Row 0 (or less) stands for the first row, a row past the last
    // for the last. 1, or -1 without rows.
    int ScrollToRow(long row);

    // Raised after the view scrolled vertically (rows or pages), for the
    // control's scrollvertical event.
    std::function<void()> onScrolled;

    // ---- printing -------------------------------------------------------------
    // Prints through the default printer, or to `datawindow.print.filename`
    // as PDF when that is set. 1 or -1.
    int Print();
    int Print(QPrinter& printer);
    int SaveAsPdf(const QString& path) const;

    // ---- DataStore::PageProvider --------------------------------------------
    long page(long row) const override;
    long pageCount() const override;
    std::pair<long, long> pageRange(long row) const override;
    std::optional<QString> describe(const QString& request) const override;
    std::optional<QString> modify(const QString& attribute, const QString& value) override;

private:
    long scrollPage(int direction);
    void sync() const;                        // follows preview on/off and the row count
    void paintPreview(QPainter& p, std::vector<DrawnItem>* items) const;
    QRectF previewPageRect() const;
    int previewRulerWidth() const;
    void scrolled();

    DataStore& m_store;
    Renderer m_renderer;
    mutable ViewState m_view;                 // the first row follows rows that went away
    mutable int m_page = 1;
    mutable bool m_wasPreview = false;
    QPoint m_previewScroll;
    mutable bool m_inProvider = false;        // a page question asked while laying out
};

} // namespace rt::dw
