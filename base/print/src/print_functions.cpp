// Printing a data window, the page-range check, and the opening calls.
#include "base/print/print_functions.h"

#include "base/print/w_print_setup.h"
#include "base/print/w_printview.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/ui/registry.h"

#include <QPrinter>

#include <any>

namespace base {

void registerPrintWindows()
{
    rt::WindowRegistry::registerClass<w_printview>(QStringLiteral("w_printview"));
    rt::WindowRegistry::registerClass<w_dw_print_preview_popup>(QStringLiteral("w_dw_print_preview_popup"));
    rt::WindowRegistry::registerClass<w_print_setup>(QStringLiteral("w_print_setup"));
}

namespace {
void ensureRegistered()
{
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_printview")))
        registerPrintWindows();
}
} // namespace

int openPrintPreview(rt::dw::DataWindow& dw, rt::Window* parent)
{
    ensureRegistered();
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(&dw), parent);
}

int openPrintPreview(rt::dw::DataStore& ds, rt::Window* parent)
{
    ensureRegistered();
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(std::any(&ds)), parent);
}

int sys_print_report(rt::dw::DataWindow& dw)
{
    const rt::dw::Definition* def = dw.store().definition();
    if (!def)
        return -1;
    const QString file = def->datawindow().attrs.text(u"print.filename").trimmed();
    if (file.isEmpty())
        return dw.Print();
    // Into a PDF file through the printer path, so that the page range and
    // the copies come out as on paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setCopyCount(1);
    return dw.Print(printer);
}

PageRangeCheck checkPageRange(const QString& range)
{
    PageRangeCheck c;
    for (qsizetype i = 0; i < range.size(); ++i) {
        const QChar ch = range[i];
        const bool ok = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(' ') ||
                        ch == QLatin1Char('-') || ch == QLatin1Char(',');
        if (!ok) {
            c.badChar = int(i + 1);
            return c;
        }
    }
    if (range.trimmed().isEmpty())
        return c;
    auto page = [](const QString& t, long& out) {
        const QString s = t.trimmed();
        if (s.isEmpty() || s.contains(QLatin1Char(' ')))
            return false;
        bool ok = false;
        out = s.toLong(&ok);
        return ok && out >= 1 && out <= 9999999;
    };
    qsizetype start = 0;
    while (start <= range.size()) {
        qsizetype end = range.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = range.size();
        const QString part = range.mid(start, end - start);
        bool good = false;
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        long a = 0, b = 0;
        if (dash < 0)
            good = page(part, a);
        else
            good = part.indexOf(QLatin1Char('-'), dash + 1) < 0 && page(part.left(dash), a) &&
                   page(part.mid(dash + 1), b) && a <= b;
        if (!good) {
            c.badPartStart = int(start + 1);
            c.badPartLength = int(part.size());
            if (c.badPartLength == 0) { // an empty part: point at its comma
                c.badPartStart = int(end < range.size() ? end + 1 : start);
                c.badPartLength = 1;
            }
            return c;
        }
        start = end + 1;
    }
    return c;
}

} // namespace base
