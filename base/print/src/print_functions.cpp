// Printing a data window, the page-range check, and the opening calls.
#include "base/print/print_functions.h"

#include "base/print/w_print_setup.h"
#include "base/print/w_printview.h"
#include "base/print/w_printview_bak.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/print_dialog.h"
#include "runtime/ui/registry.h"

#include "spooler_answer.h"

#include "runtime/interaction.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include <any>

namespace base {

// The strings here are the keys by which windows are opened later, so each must match the name
// passed to rt::Open or rt::OpenWithParm. The preview's option button also calls this when
// w_print_setup is not yet registered.
void registerPrintWindows()
{
    rt::WindowRegistry::registerClass<w_printview>(QStringLiteral("w_printview"));
    rt::WindowRegistry::registerClass<w_dw_print_preview_popup>(QStringLiteral("w_dw_print_preview_popup"));
    rt::WindowRegistry::registerClass<w_print_setup>(QStringLiteral("w_print_setup"));
    registerPrintViewBak();
}

namespace {
// One name stands for the whole set: registerPrintWindows registers them together, so finding
// w_printview means the others were registered too.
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

// The pointer travels inside std::any as exactly rt::dw::DataStore*. any_cast matches the exact
// type, so a const or base pointer here would not be found by a reader asking for that type.
int openPrintPreview(rt::dw::DataStore& ds, rt::Window* parent)
{
    ensureRegistered();
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(std::any(&ds)), parent);
}

namespace {

// Reason for the latest failed print, shared by both sys_print_report overloads and read through
// sys_print_failure. Each print clears it first, so an old reason never outlives a new attempt. It
// can stay empty after a failure, and the print button then shows only its general message.
QString& printFailure()
{
    static QString text;
    return text;
}

PrintDialogHook& dialogHook()
{
    static PrintDialogHook hook;
    return hook;
}

// The printer a print of the data window goes to: its own, the program's,
// or the system's default.
QString targetPrinter(const rt::dw::Definition& def)
{
    QString name = def.datawindow().attrs.text(u"print.printername").trimmed();
    if (name.isEmpty())
        name = rt::dw::programPrinter();
    if (name.isEmpty())
        name = QPrinterInfo::defaultPrinterName();
    // Still empty when the system has no default printer either; sys_print_report turns that into
    // its own failure text.
    return name;
}

} // namespace

QString sys_print_failure() { return printFailure(); }

bool sys_has_printer() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void setPrintDialogHook(PrintDialogHook hook) { dialogHook() = std::move(hook); }

// Returns 1 when accepted, 0 when cancelled and -1 when no dialog can be shown. pdfFile works both
// ways: a path coming in preselects PDF output, and on acceptance it holds the chosen file, or is
// empty when a real printer was chosen. A cancel leaves it and the program's printer as they were.
int sys_print_dialog(QWidget* parent, QString& pdfFile)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!rt::dw::programPrinter().isEmpty())
        printer.setPrinterName(rt::dw::programPrinter());
    if (!sys_has_printer() || !pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile.isEmpty() ? QDir::home().filePath(QStringLiteral("打印.pdf")) : pdfFile);
    }
    bool accepted = false;
    // The hook is asked before rt::interactive(), so it can answer even where no dialog may open.
    // It receives the printer already preset and may change it, just as the dialog does.
    if (dialogHook()) {
        accepted = dialogHook()(printer);
    } else if (rt::interactive()) {
        rt::dw::PrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印设置"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        accepted = dialog.exec() == QDialog::Accepted;
    } else {
        return -1;
    }
    if (!accepted)
        return 0;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        pdfFile = printer.outputFileName();
    } else {
        // Clearing the path matters: cb_print_clicked prints to a file as long as it is not empty.
        // The printer stored next is the one targetPrinter finds when the data window names none.
        pdfFile.clear();
        rt::dw::setProgramPrinter(printer.printerName());
    }
    return 1;
}

int sys_print_report(rt::dw::DataWindow& dw, const QString& pdfFile)
{
    printFailure().clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    printer.setCopyCount(1);
    return dw.Print(printer);
}

int sys_print_report(rt::dw::DataWindow& dw)
{
    printFailure().clear();
    const rt::dw::Definition* def = dw.store().definition();
    if (!def)
        return -1;
    const QString file = def->datawindow().attrs.text(u"print.filename").trimmed();
    if (!file.isEmpty()) {
        // Into a PDF file through the printer path, so that the page range
        // and the copies come out as on paper.
        return sys_print_report(dw, file);
    }
    const QString printer = targetPrinter(*def);
    // Checked before printing, so that a missing printer gets a reason of its own; printerInfo is
    // null for a name the system does not know.
    if (printer.isEmpty() || QPrinterInfo::printerInfo(printer).isNull()) {
        printFailure() = printer.isEmpty() ? QStringLiteral("没有可用的打印机")
                                           : QStringLiteral("找不到打印机“%1”，打印服务可能没有运行").arg(printer);
        return -1;
    }
    if (dw.Print() != 1)
        return -1;
    // The spooler may still have refused the job that Qt handed it.
    const spooler::Answer answer = spooler::lastAnswer(printer);
    // Asked only after Print has returned 1, since the answer concerns the job just handed over. A
    // refusal turns the apparent success into -1 with the spooler's reason.
    if (!answer.accepted) {
        printFailure() = answer.reason;
        return -1;
    }
    return 1;
}

// With two pages across, a row whose first page is 4 gives 4 + 2 - 1 = 5, hence "4-5"; with one
// page across it gives "4". Without a current row or a page for it the result is empty, and
// wf_apply_print_answer then leaves the page range alone.
QString currentRowPages(rt::dw::DataWindow& dw)
{
    const long row = dw.GetRow();
    const rt::dw::Renderer& r = dw.view().renderer();
    const int first = row > 0 ? r.pageOfRow(row) : 0;
    if (first <= 0)
        return QString();
    const int last = first + r.pagesAcross() - 1;
    return last > first ? QStringLiteral("%1-%2").arg(first).arg(last) : QString::number(first);
}

// Each character is replaced by exactly one other, so "１，３－５" becomes "1,3-5" at the same length.
// checkPageRange relies on this: the positions it reports also fit the text as typed. Characters
// not listed pass through unchanged and are left for that check to refuse.
QString asciiPageRange(const QString& typed)
{
    QString range = typed;
    for (QChar& ch : range) {
        const char16_t u = ch.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) // １２３
            ch = QChar(u'0' + (u - 0xFF10));
        else if (u == 0xFF0C || u == 0x3001 || u == 0xFE50) // ， 、
            ch = QLatin1Char(',');
        else if (u == 0xFF0D || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE63) // － ‐ – — −
            ch = QLatin1Char('-');
        else if (u == 0x3000)
            ch = QLatin1Char(' ');
    }
    return range;
}

// Looks for a foreign character first, then checks the comma-separated parts, and stops at the
// first fault. Positions are counted from 1. Blank text reports no fault, so a caller that needs a
// range must test for blank itself, as wf_apply_print_answer does.
PageRangeCheck checkPageRange(const QString& typed)
{
    const QString range = asciiPageRange(typed);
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
        // Spaces around a number are trimmed, but one inside it, as in "1 2", is refused rather
        // than joined into 12.
        if (s.isEmpty() || s.contains(QLatin1Char(' ')))
            return false;
        bool ok = false;
        out = s.toLong(&ok);
        return ok && out >= 1 && out <= 9999999;
    };
    qsizetype start = 0;
    // The <= lets a trailing comma be noticed: in "1," the second part starts at 2, the text's
    // size, and is tested as an empty part.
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
        // In "1,5-3" the second part starts at index 2 and fails because 5 > 3, giving start 3 and
        // length 3.
        if (!good) {
            c.badPartStart = int(start + 1);
            c.badPartLength = int(part.size());
            if (c.badPartLength == 0) { // an empty part: point at its comma
                // In "1,,3" the empty part ends at index 2, so position 3, the second comma, is
                // marked. In "1," no comma follows, and start, which is 2, is already the position
                // of the comma before it.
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
