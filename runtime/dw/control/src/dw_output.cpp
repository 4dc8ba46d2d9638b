// Printing through Qt's printing (the print dialog is the system's printer
// set-up dialog), the program's printer, and the data stores' default
// messages shown in the runtime's message box.
#include "dw_impl.h"

#include "runtime/dw/print_dialog.h"
#include "runtime/interaction.h"
#include "runtime/ui/messagebox.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace rt::dw {

namespace {

// The name lives in a function-local static, built on the first call and shared by the whole
// process. It is returned by reference, so the getter and the setter below work on the same
// string.
QString& printerSetting()
{
    static QString name;
    return name;
}

} // namespace

QString programPrinter() { return printerSetting(); }
void setProgramPrinter(const QString& printerName) { printerSetting() = printerName; }

int PrintSetup()
{
    // Without a user to ask this counts as success, and the stored printer stays as it was.
    if (!rt::interactive())
        return 1;
    QPrinter printer(QPrinter::HighResolution);
    if (!programPrinter().isEmpty())
        printer.setPrinterName(programPrinter());
    PrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Cancelling leaves the stored printer name untouched.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    setProgramPrinter(printer.printerName());
    return 1;
}

int DataWindow::Print(bool showCancelDialog, bool showPrintDialog)
{
    (void)showCancelDialog;
    // Any answer but 1 ends the call before a file, a dialog or a printer is touched.
    if (d->acceptForOwner() != 1)
        return -1;
    const Definition* def = m_store->definition();
    if (!def)
        return -1;
    const AttributeList& a = def->datawindow().attrs;
    // A file name in the definition goes before everything else: a PDF is written, and neither
    // printer name nor showPrintDialog is looked at.
    const QString file = a.text(u"print.filename").trimmed();
    if (!file.isEmpty())
        return m_view->renderer().writePdf(file);
    QString name = a.text(u"print.printername").trimmed();
    if (name.isEmpty())
        name = programPrinter();
    // The printer picked here holds for this one job; unlike PrintSetup, nothing is written back
    // to the program's printer.
    if (showPrintDialog && rt::interactive()) {
        QPrinter printer(QPrinter::HighResolution);
        if (!name.isEmpty())
            printer.setPrinterName(name);
        printer.setDocName(a.text(u"print.documentname"));
        PrintDialog dialog(&printer, widget());
        if (dialog.exec() != QDialog::Accepted)
            return -1;
        return m_view->renderer().print(printer);
    }
    // An empty name means the system's default printer. A name the system does not know gives a
    // null info and so -1, instead of a job on some other printer.
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return -1;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(a.text(u"print.documentname"));
    return m_view->renderer().print(printer);
}

// Prints on the caller's printer as it is set up; the definition's file and printer names play no
// part here.
int DataWindow::Print(QPrinter& printer)
{
    if (d->acceptForOwner() != 1)
        return -1;
    return m_view->renderer().print(printer);
}

void installMessageSink()
{
    DataStore::setMessageSink([](const QString& title, const QString& text) {
        rt::MessageBox(title, text, rt::Icon::StopSign);
    });
    installRenderSaver();
}

} // namespace rt::dw
