// The preview's print buttons: print options, printer set-up, print.
#include "base/print/print_functions.h"
#include "base/print/w_printview.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <limits>

namespace base {

void w_preview_base::cb_option_clicked()
{
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_print_setup")))
        registerPrintWindows();
    rt::Open(QStringLiteral("w_print_setup"), this);
    const rt::Message& m = rt::message();
    // 放弃 answers -1; a dialog closed by its close box answers nothing.
    if (m.DoubleParm == -1 || m.StringParm.isEmpty())
        return;
    wf_apply_print_answer(m.StringParm);
}

// The dialog's answer mode "&" range "&" copies onto dw_print. An answer
// of another form changes nothing.
void w_preview_base::wf_apply_print_answer(const QString& ls_parm)
{
    const qsizetype li_first_pos = ls_parm.indexOf(QLatin1Char('&'));
    if (li_first_pos < 0)
        return;
    const qsizetype li_second_pos = ls_parm.indexOf(QLatin1Char('&'), li_first_pos + 1);
    if (li_second_pos < 0)
        return;
    bool okMode = false, okCopies = false;
    const int mode = ls_parm.left(li_first_pos).toInt(&okMode);
    const QString range = asciiPageRange(ls_parm.mid(li_first_pos + 1, li_second_pos - li_first_pos - 1));
    const int copies = ls_parm.mid(li_second_pos + 1).toInt(&okCopies);
    if (!okMode || mode < 1 || mode > 3 || !okCopies || copies < 1 || copies > std::numeric_limits<std::int16_t>::max())
        return;
    if (mode == 2 && (range.trimmed().isEmpty() || !checkPageRange(range).ok()))
        return;

    ii_print_mode = std::int16_t(mode);
    is_print_range = range;
    ii_print_copies = std::int16_t(copies);
    dw_print->Modify(QStringLiteral("DataWindow.Print.Copies=%1").arg(ii_print_copies));
    if (ii_print_mode == 3) {
        // The page that holds the current row (not necessarily the page in
        // view), with its pages across.
        const QString tmp = currentRowPages(*dw_print);
        if (!tmp.isEmpty())
            dw_print->Modify(QStringLiteral(" datawindow.print.page.range = '") + tmp + QLatin1Char('\''));
    } else if (ii_print_mode == 2) {
        dw_print->Modify(QStringLiteral(" datawindow.print.page.range = '") + is_print_range + QLatin1Char('\''));
    } else {
        dw_print->Modify(QStringLiteral(" datawindow.print.page.range = 0"));
    }
}

void w_preview_base::cb_printer_clicked()
{
    // The system's printers, and a PDF file, so that a clerk always gets
    // the page.
    sys_print_dialog(widget(), is_print_file);
    dw_print->SetRedraw(true);
    ddlb_pre->TriggerEvent(QStringLiteral("modified"));
}

void w_preview_base::cb_print_clicked()
{
    // The orientation shown (the layout's, or the one chosen in the list)
    // is the one printed, so that the pages printed are the pages seen.
    if (dw_print->view().renderer().pagesToPrint().empty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("打印的页码范围内没有可打印的页，请在打印参数中修改!!!"));
        return;
    }
    const bool toFile = !dw_print->Describe(QStringLiteral("datawindow.print.filename")).trimmed().isEmpty() &&
                        dw_print->Describe(QStringLiteral("datawindow.print.filename")) != QLatin1String("?");
    // No printer on this machine: the print dialog offers the PDF file; a
    // cancel there prints nothing and says nothing.
    if (is_print_file.isEmpty() && !toFile && !sys_has_printer()) {
        const int chosen = sys_print_dialog(widget(), is_print_file);
        if (chosen < 0)
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("打印失败，请检查打印机设置!!!\n没有可用的打印机"),
                           rt::Icon::Exclamation);
        if (chosen != 1)
            return;
    }
    const int rc = is_print_file.isEmpty() ? sys_print_report(*dw_print) : sys_print_report(*dw_print, is_print_file);
    if (rc != 1) {
        const QString why = sys_print_failure();
        rt::MessageBox(QStringLiteral("提示"),
                       QStringLiteral("打印失败，请检查打印机设置!!!") + (why.isEmpty() ? QString() : QLatin1Char('\n') + why),
                       rt::Icon::Exclamation);
    }
}

} // namespace base
