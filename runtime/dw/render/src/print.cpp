// Output of the pages: printing through QPrinter (page range, copies,
// collation), PDF files, and SaveAs PDF for data stores.
#include "pdf_text.h"
#include "renderer_impl.h"

#include <QBuffer>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <mutex>

namespace rt::dw {

using namespace render;

// Gives sorted page numbers from 1, each once; empty text or "0" means all. Parts that are not
// numbers are dropped and the rest still counts: "3, x, 2-1, 9" with 5 pages gives 1, 2, 3.
std::vector<int> parsePageRange(const QString& range, int pageCount)
{
    std::vector<int> out;
    const QString t = range.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        for (int p = 1; p <= pageCount; ++p)
            out.push_back(p);
        return out;
    }
    for (const QString& part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString token = part.trimmed();
        if (token.isEmpty())
            continue;
        bool ok1 = false, ok2 = false;
        int a = 0, b = 0;
        const qsizetype dash = token.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            a = token.left(dash).trimmed().toInt(&ok1);
            b = token.mid(dash + 1).trimmed().toInt(&ok2);
            if (ok1 && !ok2 && token.mid(dash + 1).trimmed().isEmpty()) { // "5-": to the end
                b = pageCount;
                ok2 = true;
            }
        } else {
            a = b = token.toInt(&ok1);
            ok2 = ok1;
        }
        if (!ok1 || !ok2)
            continue;
        if (a > b)
            std::swap(a, b);
        for (int p = std::max(1, a); p <= std::min(b, pageCount); ++p)
            out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A null range asks for the definition's own print.page.range, while an empty but not null one
// goes straight to parsePageRange() and means all pages.
std::vector<int> Renderer::pagesToPrint(const QString& range) const
{
    QString r = range;
    if (r.isNull()) {
        const Definition* def = d->store.definition();
        r = def ? def->datawindow().attrs.text(u"print.page.range") : QString();
    }
    return parsePageRange(r, pageCount());
}

namespace {

// Puts the renderer's page set-up back when printing is over.
class SetupScope {
public:
    // m_keep copies the slot before the body overwrites it. Restoring in the destructor covers the
    // early returns of print() as well.
    SetupScope(std::optional<PageSetup>& slot, PageSetup s) : m_slot(slot), m_keep(slot) { m_slot = s; }
    ~SetupScope() { m_slot = m_keep; }

private:
    std::optional<PageSetup>& m_slot;
    std::optional<PageSetup> m_keep;
};

// The fonts the layout's texts go to paper with, each once.
std::vector<QFont> paperFonts(const Layout& layout)
{
    std::vector<QFont> out;
    for (const ObjLayout& o : layout.objects)
        if (std::none_of(out.begin(), out.end(), [&](const QFont& f) { return f.family() == o.paperFont.family(); }))
            out.push_back(o.paperFont);
    // Faces are asked in list order, so the application's font is consulted only when the layout's
    // own give no answer.
    out.push_back(QGuiApplication::font());
    return out;
}

int attrInt(const Definition& def, QStringView name, int fallback)
{
    return intOf(def.datawindow().attrs.text(name, QString::number(fallback)), fallback);
}

} // namespace

// The order matters: the printer is set up first, its resulting page then becomes the renderer's
// page set-up, and only under that are pages counted and drawn. Returns 1, or -1 when there is
// nothing to print or the printing fails.
int Renderer::print(QPrinter& printer) const
{
    const Definition* def = d->store.definition();
    const Impl::Pin pin(*d);
    if (!def || !pin.layout || !qGuiApp)
        return -1;
    const int paper = attrInt(*def, u"print.paper.size", 0);
    const int orientation = attrInt(*def, u"print.orientation", 0);
    if (paper != 0)
        printer.setPageSize(paperSize(paper));
    if (orientation == 1)
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == 2)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (definitionPageSetup().landscape)
        printer.setPageOrientation(QPageLayout::Landscape); // turned to hold the record (see pageSetup)
    printer.setFullPage(true);
    const QString docName = def->datawindow().attrs.text(u"print.documentname");
    if (!docName.isEmpty())
        printer.setDocName(docName);

    const QPageLayout pl = printer.pageLayout();
    const QRectF full = pl.fullRect(QPageLayout::Point);
    PageSetup s = definitionPageSetup();
    // Margins and the rest come from the definition, but the sheet is the one the printer reports,
    // which may differ from the one asked for. Letter, 612 by 792 points, becomes 816 by 1056
    // pixels.
    s.paper = QSizeF(ptToPx(full.width()), ptToPx(full.height()));
    s.landscape = pl.orientation() == QPageLayout::Landscape;
    SetupScope scope(const_cast<Impl&>(*d).setupOverride, s);

    const std::vector<int> pages = pagesToPrint();
    if (pages.empty())
        return -1;
    const int copies = std::max(1, attrInt(*def, u"print.copies", 1));
    const bool collate = yesOf(def->datawindow().attrs.text(u"print.collate", QStringLiteral("yes")), true);

    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    // Layout pixels are 96 to the inch, so a 600 dpi printer gives a factor of 6.25.
    const double sx = printer.logicalDpiX() / 96.0, sy = printer.logicalDpiY() / 96.0;
    bool first = true;
    auto one = [&](int page) {
        // QPainter::begin() has already opened the first sheet; asking for a page there would
        // print an empty one.
        if (!first && !printer.newPage())
            return false;
        first = false;
        painter.save();
        painter.scale(sx, sy);
        paintPage(&painter, page);
        painter.restore();
        return true;
    };
    bool ok = true;
    // Two copies of pages 1 and 2 come out as 1, 2, 1, 2 when collated and as 1, 1, 2, 2 when not.
    if (collate) {
        for (int c = 0; c < copies && ok; ++c)
            for (int page : pages)
                if (!(ok = one(page)))
                    break;
    } else {
        for (int page : pages)
            for (int c = 0; c < copies && ok; ++c)
                ok = one(page);
    }
    // The PDF file is complete only after end(), and mendPdfFile() reads it back from disk.
    painter.end();
    if (ok && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        ok = mendPdfFile(printer.outputFileName(), paperFonts(*pin.layout));
    return ok ? 1 : -1;
}

// The PDF is made in memory and mended there, then written in one piece through QSaveFile, so a
// failure on the way leaves an existing file at path alone.
int Renderer::writePdf(const QString& path, const QString& range) const
{
    const Definition* def = d->store.definition();
    const Impl::Pin pin(*d);
    if (path.trimmed().isEmpty() || !def || !pin.layout || !qGuiApp)
        return -1;
    const std::vector<int> pages = pagesToPrint(range);
    if (pages.empty())
        return -1;
    // Unlike print(), this keeps a page set-up given through setPageSetup().
    const PageSetup s = pageSetup();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QByteArray pdf;
    {
        // The block ends the writer and the buffer before pdf is changed below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        constexpr int kDpi = 600;
        writer.setResolution(kDpi);
        const QSizeF pt(s.paper.width() * 72.0 / 96.0, s.paper.height() * 72.0 / 96.0);
        // QPageSize wants the upright size and the orientation turns it. A sheet of 842 by 595
        // points goes in as 595 by 842 with Landscape.
        const QSizeF portrait(std::min(pt.width(), pt.height()), std::max(pt.width(), pt.height()));
        const bool landscape = pt.width() > pt.height();
        writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(def->datawindow().attrs.text(u"print.documentname"));
        writer.setCreator(QStringLiteral("kivu"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return -1;
        }
        const double scale = kDpi / 96.0;
        bool first = true;
        for (int page : pages) {
            if (!first)
                writer.newPage();
            first = false;
            painter.save();
            painter.scale(scale, scale);
            paintPage(&painter, page);
            painter.restore();
        }
        painter.end();
    }
    // The result can be ignored: on false pdf is unchanged and is written as the engine made it.
    mendPdfText(pdf, paperFonts(*pin.layout));
    if (file.write(pdf) != pdf.size()) {
        file.cancelWriting();
        return -1;
    }
    return file.commit() ? 1 : -1;
}

void installRenderSaver()
{
    // Every Renderer constructor calls this, and the saver is to be registered once for the
    // process.
    static std::once_flag once;
    std::call_once(once, [] {
        DataStore::setRenderSaver([](const DataStore& ds, const QString& path, SaveAsType type) -> int {
            if (type != SaveAsType::PDF)
                return -1; // pictures in the old metafile format are not written
            Renderer r(ds);
            // "0" writes all pages; a null range would let the definition's print.page.range cut
            // the saved file.
            return r.writePdf(path, QStringLiteral("0"));
        });
    });
}

} // namespace rt::dw
