#pragma once
// Printing of data windows and the preview's opening calls.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace rt {
class Window;
}
namespace rt::dw {
class DataStore;
class DataWindow;
}

namespace base {

// Registers w_printview, w_dw_print_preview_popup and w_print_setup with the
// window registry (the shell calls it once).
void registerPrintWindows();

// Opens the preview on a data window (or a data store) and returns when it
// has closed. 1, or -1 when it could not be opened.
int openPrintPreview(rt::dw::DataWindow& dw, rt::Window* parent = nullptr);
int openPrintPreview(rt::dw::DataStore& ds, rt::Window* parent = nullptr);

// Prints the data window with its print settings (page range, copies,
// orientation) on the program's printer, or into the PDF file named by
// `datawindow.print.filename` when that is set. 1, or -1 when nothing was
// printed: also when the print spooler refused the job (a queue that takes
// no jobs, a spooler that is gone), which sys_print_failure() then tells.
int sys_print_report(rt::dw::DataWindow& dw);
// Into the PDF file `pdfFile` instead (the print dialog's file choice).
int sys_print_report(rt::dw::DataWindow& dw, const QString& pdfFile);
// Why the last sys_print_report printed nothing, in the clerk's words; empty
// when it printed or nothing more is known.
QString sys_print_failure();

// The printers the system offers; false when there is none.
bool sys_has_printer();

// The print dialog: the system's printers and printing into a PDF file, so
// that a clerk always gets the page. On OK the chosen printer becomes the
// program's printer and `pdfFile` is emptied, or `pdfFile` names the chosen
// file. 1 on OK, 0 when the clerk cancelled (nothing to say), -1 when no
// dialog could be shown. Tests answer it through the hook (it gets the
// dialog's printer and says whether OK was pressed).
int sys_print_dialog(QWidget* parent, QString& pdfFile);
using PrintDialogHook = std::function<bool(QPrinter&)>;
void setPrintDialogHook(PrintDialogHook hook);

// The pages that hold the current row of the data window, as a page range:
// "4", or "7-8" where a list wider than the paper prints each page of rows
// as pages across. Empty without a current row.
QString currentRowPages(rt::dw::DataWindow& dw);

// A page range as typed, with the characters a Chinese input method gives
// for them made plain: full-width digits, commas ("，" and "、"), hyphens
// and dashes ("－", "—", "–"), the full-width blank. Each character stays
// where it was.
QString asciiPageRange(const QString& range);

// Checks a page range text as the print options dialog takes it: every
// character (once plain, see asciiPageRange) a digit, blank, "-" or ",";
// every part between commas a page number or a first-last pair (pages from
// 1, first not after last).
struct PageRangeCheck {
    int badChar = 0;       // 1-based position of the first refused character, 0 when none
    int badPartStart = 0;  // 1-based start of the first malformed part, 0 when none
    int badPartLength = 0;
    bool ok() const { return badChar == 0 && badPartStart == 0; }
};
PageRangeCheck checkPageRange(const QString& range);

} // namespace base
