#pragma once
// Printing of data windows and the preview's opening calls.
#include <QString>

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
// printed.
int sys_print_report(rt::dw::DataWindow& dw);

// Checks a page range text as the print options dialog takes it: every
// character a digit, blank, "-" or ","; every part between commas a page
// number or a first-last pair (pages from 1, first not after last).
struct PageRangeCheck {
    int badChar = 0;       // 1-based position of the first refused character, 0 when none
    int badPartStart = 0;  // 1-based start of the first malformed part, 0 when none
    int badPartLength = 0;
    bool ok() const { return badChar == 0 && badPartStart == 0; }
};
PageRangeCheck checkPageRange(const QString& range);

} // namespace base
