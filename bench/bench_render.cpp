// The data-window control on the screen and on paper: one screen of a
// 100,000-row grid beside one screen of a 100-row grid (drawing must cost
// the rows in view, not the rows held), and 1,000 rows printed to a PDF
// file beside the same texts drawn with QPdfWriter directly.
#include "bench_data.h"
#include "bench_pairs.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace kivu::bench {

void registerRenderBenchmarks();

namespace {

using rt::dw::DataWindow;

constexpr long kSmallGrid = 100;
constexpr long kPrintRows = 1000;

class w_bench_render : public rt::Window {
public:
    w_bench_render() : rt::Window(QStringLiteral("w_bench_render")) { Resize(4600, 2600); }
};

// An open window holding one grid control with the table's first `rows`
// rows (all of them for 0); closed when it goes.
class GridWindow {
public:
    GridWindow(BenchData& bd, benchmark::State& st, long rows)
    {
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_bench_render")))
            rt::WindowRegistry::registerClass<w_bench_render>(QStringLiteral("w_bench_render"));
        if (rt::Open(QStringLiteral("w_bench_render"), nullptr, &m_window) != 1 || !m_window) {
            st.SkipWithError("window did not open");
            return;
        }
        m_dw = new DataWindow(m_window, QStringLiteral("dw_grid"));
        m_dw->Resize(4500, 2500);
        m_dw->setVScrollBar(true);
        m_dw->setHScrollBar(true);
        m_dw->Show();
        if (!m_dw->Create(BenchData::syntax()).isEmpty()) {
            st.SkipWithError("definition refused");
            m_dw = nullptr;
            return;
        }
        // The current row's highlight of every list.
        m_dw->Modify(QStringLiteral(
            "datawindow.detail.color='536870912~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))'"));
        m_dw->SetTransObject(bd.trans());
        const long n = m_dw->Retrieve();
        if (n != bd.rows()) {
            st.SkipWithError("retrieve failed");
            m_dw = nullptr;
            return;
        }
        if (rows > 0 && rows < n)
            m_dw->store().RowsDiscard(rows + 1, n, rt::dw::Buffer::Primary);
        QCoreApplication::processEvents();
    }
    ~GridWindow()
    {
        if (m_window)
            rt::Close(m_window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    GridWindow(const GridWindow&) = delete;
    GridWindow& operator=(const GridWindow&) = delete;

    DataWindow* control() const { return m_dw; }

private:
    rt::Window* m_window = nullptr;
    DataWindow* m_dw = nullptr;
};

// One screen drawn through the control, after scrolling to another row
// each time (the scroll bars and the current row follow).
void screenOf(benchmark::State& st, long rows)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    GridWindow w(*bd, st, rows);
    DataWindow* dw = w.control();
    if (!dw)
        return;
    const long n = dw->RowCount();
    long step = 0;
    for (auto _ : st) {
        dw->ScrollToRow(1 + (step++ * 7919) % n);
        const QImage img = dw->grabImage();
        benchmark::DoNotOptimize(img.constBits());
    }
    st.counters["rows"] = double(n);
    st.counters["rows_in_view"] =
        double(dw->view().renderer().lastRowInView(dw->view().viewState()) - dw->view().firstRowInView() + 1);
}

void screenOurs(benchmark::State& st) { screenOf(st, 0); }
void screenDirect(benchmark::State& st) { screenOf(st, kSmallGrid); }

// ---- printing ----------------------------------------------------------------

void printOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    GridWindow w(*bd, st, kPrintRows);
    DataWindow* dw = w.control();
    if (!dw)
        return;
    const QString file = bd->scratch(QStringLiteral("print_ours.pdf"));
    dw->Modify(QStringLiteral("datawindow.print.filename='%1'").arg(file));
    for (auto _ : st) {
        if (dw->Print() != 1) {
            st.SkipWithError("print failed");
            break;
        }
    }
    st.counters["pages"] = double(dw->view().renderer().pageCount());
    QFile f(file);
    st.counters["bytes"] = double(f.size());
}

// The same texts at the same places, drawn page by page on a QPdfWriter.
void printDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st);
    if (!ds)
        return;
    const long rows = std::min(kPrintRows, ds->RowCount());
    std::vector<QStringList> texts(static_cast<std::size_t>(rows));
    for (long r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            texts[std::size_t(r - 1)] << ds->GetItemString(r, c);
    QStringList heads;
    for (int c = 0; c < kColumns; ++c)
        heads << QString::fromUtf8(columnSpec(c).heading);
    const QString file = bd->scratch(QStringLiteral("print_direct.pdf"));
    int pages = 0;
    for (auto _ : st) {
        QPdfWriter pdf(file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(96);
        QPainter p(&pdf);
        const int pageH = p.viewport().height(), lineH = 20, top = 40, colW = 70;
        int y = pageH; // a new page before the first line
        pages = 0;
        for (const QStringList& line : texts) {
            if (y + lineH > pageH - 40) {
                if (pages > 0)
                    pdf.newPage();
                ++pages;
                y = top;
                for (int c = 0; c < heads.size(); ++c)
                    p.drawText(QRect(10 + c * colW, y, colW - 4, lineH), Qt::AlignCenter, heads[c]);
                y += lineH;
            }
            for (int c = 0; c < line.size(); ++c)
                p.drawText(QRect(10 + c * colW, y, colW - 4, lineH), Qt::AlignLeft | Qt::AlignVCenter, line[c]);
            y += lineH;
        }
        p.end();
    }
    st.counters["pages"] = double(pages);
    QFile f(file);
    st.counters["bytes"] = double(f.size());
}

// Registered with the program when it starts; main may also call
// registerRenderBenchmarks(), which registers them only once.
struct Registrar {
    Registrar() { registerRenderBenchmarks(); }
} g_registrar;

} // namespace

void registerRenderBenchmarks()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto [so, sd] = addPair(PairSpec::timed("draw one screen of a grid: " + groupedCount(benchRows()) +
                                                " rows (ours) vs " + groupedCount(kSmallGrid) + " rows (direct)",
                                            "render_screen", 1.2),
                            screenOurs, screenDirect);
    so->Iterations(300);
    sd->Iterations(300);
    auto [po, pd] = addPair(PairSpec::timed("print " + groupedCount(kPrintRows) + " rows × 20 columns to PDF",
                                            "print_pdf", 1.5),
                            printOurs, printDirect);
    po->Iterations(5);
    pd->Iterations(5);
}

} // namespace kivu::bench
