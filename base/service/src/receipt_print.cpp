// Receipt output: the text for the printer model, receipt lines to the
// printer's port or to the print buffer, and the print buffer through the
// system printer.
#include "base/n_func.h"
#include "base/n_global.h"
#include "port_names.h"

#include "runtime/dw/datastore.h"
#include "runtime/gbk.h"
#include "runtime/ui/object.h"
#include "runtime/value.h"

namespace base {

namespace {

const QString kWindowsDriver = QStringLiteral("使用Windows驱动打印机");

// Tells whether the model gets the switching bytes that of_change_printstr puts around Chinese
// text. The comparison is exact, so a name must be spelt here as it is in the settings.
bool hasChineseMode(const QString& model)
{
    static const QStringList models = {
        QStringLiteral("Epson TM300兼容针打"), QStringLiteral("SEIKO LTP2342兼容热敏"),
        QStringLiteral("TP POS58热敏"),        QStringLiteral("Posiflex PP4000"),
        QStringLiteral("Epson TM-U200兼容针打(黑标)"), QStringLiteral("博施-160K热敏并口"),
    };
    return !model.isNull() && models.contains(model);
}

// The buffer exists only once of_default_global_var has run; before that, this throws instead of
// returning a null reference.
rt::dw::DataStore& printBuffer()
{
    n_global& g = pos::globals();
    if (!g.gds_printfile)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gvar.gds_printfile"));
    return *g.gds_printfile;
}

// A new row at the end of the print buffer holding the text; false when no
// row could be added.
bool appendRow(const QString& text)
{
    rt::dw::DataStore& ds = printBuffer();
    const long row = ds.InsertRow(0);
    if (row <= 0)
        return false;
    // Null and empty stay distinct in the row: of_print_win skips a null row but prints an empty
    // one as a blank line.
    const rt::Value v = text.isNull() ? rt::Value::null(rt::Type::String) : rt::Value(text);
    return ds.SetItem(row, QStringLiteral("print_string"), v) == 1;
}

} // namespace

std::unique_ptr<n_func::LinePrinter> makeSystemLinePrinter();   // system_printer.cpp

// Takes ownership and replaces the printer in use. After a null is passed, the next of_print_win
// creates the system printer again.
void n_func::setLinePrinter(std::unique_ptr<LinePrinter> printer)
{
    m_linePrinter = std::move(printer);
}

// Puts FS & before a run of bytes above 127 and FS . after it. For example, 41 D6 D0 42 (hex)
// becomes 41 1C 26 D6 D0 1C 2E 42. Other models get the bytes unchanged.
QByteArray n_func::of_change_printstr(const QByteArray& as_source) const
{
    if (!hasChineseMode(pos::globals().gs_printertype))
        return as_source;
    QByteArray ls_destion("");
    bool lb_chinese = false;
    for (const char byte : as_source) {
        // The cast matters where char is signed: there D6 would be negative and never count as
        // greater than 127.
        if (quint8(byte) > 127) {
            if (!lb_chinese) {
                ls_destion.append("\x1c\x26", 2);   // FS &
                lb_chinese = true;
            }
        } else if (lb_chinese) {
            ls_destion.append("\x1c\x2e", 2);       // FS .
            lb_chinese = false;
        }
        ls_destion.append(byte);
    }
    // Text that ends in Chinese still needs the closing FS ., or the printer would stay in Chinese
    // mode for whatever is sent next.
    if (lb_chinese)
        ls_destion.append("\x1c\x2e", 2);
    return ls_destion;
}

// A null text stays null for models without Chinese mode; for the others the result is empty but
// not null.
QByteArray n_func::of_change_printstr(const QString& as_source) const
{
    if (as_source.isNull() && !hasChineseMode(pos::globals().gs_printertype))
        return QByteArray();
    return of_change_printstr(rt::toGbk(as_source));
}

// Prints the buffered rows as one job and returns 1 if every step succeeded. An empty buffer still
// opens and closes the printer.
int n_func::of_print_win()
{
    rt::dw::DataStore& ds = printBuffer();
    if (!m_linePrinter)
        m_linePrinter = makeSystemLinePrinter();
    LinePrinter& printer = *m_linePrinter;
    if (!printer.open())
        return 0;   // the rows stay for another try
    bool ok = true;
    long printed = 0;
    for (long i = 1; i <= ds.RowCount(); ++i) {
        const QString ls_lineinfo = ds.GetItemString(i, QStringLiteral("print_string"));
        printed = i;
        if (ls_lineinfo.isNull())
            continue;
        // A row may hold several receipt lines.
        for (const QString& line : ls_lineinfo.split(QLatin1Char('\n'))) {
            // A line of blanks only, or with no characters, goes out as an empty text.
            bool blank = true;
            for (const QChar ch : line)
                if (ch != QLatin1Char(' ')) {
                    blank = false;
                    break;
                }
            // The call stands before "&& ok" so that later lines are still printed after one has
            // failed; close below follows the same pattern.
            ok = printer.printLine(blank ? QStringLiteral("") : line) && ok;
        }
    }
    ok = printer.close() && ok;
    // After a failure no row is deleted, so another call prints the whole buffer again, including
    // lines that did get through.
    if (!ok)
        return 0;
    // Printed once: the next receipt starts on an empty buffer.
    for (long i = printed; i >= 1; --i)
        ds.DeleteRow(i);
    return 1;
}

// Sends the bytes as they are, so callers convert them first. The true asks sendToPort for the
// configured pause after each byte.
int n_func::printBytes(const QByteArray& bytes)
{
    const QString ls_port = pos::globals().gs_printer.toUpper();
    if (!pos::isPortName(ls_port))
        return 0;
    return sendToPort(ls_port, bytes, true);
}

// For the Windows driver the text only becomes a buffer row, and paper comes out when of_print_win
// runs. Otherwise it goes straight to the port, with no line feed added.
int n_func::of_print(const QString& outputstr)
{
    if (outputstr.isNull())
        return 0;
    if (pos::globals().gs_printertype == kWindowsDriver)
        return appendRow(outputstr) ? 1 : 0;
    if (!pos::isPortName(pos::globals().gs_printer.toUpper()))
        return 0;
    return printBytes(of_change_printstr(rt::toGbk(outputstr)));
}

int n_func::of_print(const QByteArray& outputstr)
{
    if (outputstr.isNull())
        return 0;
    // Buffer rows hold text, so the GBK bytes are decoded here; printer commands among them are
    // not interpreted.
    if (pos::globals().gs_printertype == kWindowsDriver)
        return appendRow(rt::fromGbk(outputstr)) ? 1 : 0;
    if (!pos::isPortName(pos::globals().gs_printer.toUpper()))
        return 0;
    return printBytes(of_change_printstr(outputstr));
}

// Unlike the single-text forms, this ends each line with a line feed on the port path: "A" and "B"
// go out as A, 10, B, 10.
int n_func::of_print(const QStringList& outputstr)
{
    if (outputstr.isEmpty())
        return 0;
    const n_global& g = pos::globals();
    if (g.gs_printertype == kWindowsDriver) {
        int ok = 1;
        // A row that fails does not stop the rest; the result is then 0 although the other rows
        // are in the buffer.
        for (const QString& line : outputstr)
            if (!appendRow(line))
                ok = 0;
        return ok;
    }
    if (g.gs_printertype == QStringLiteral("NONE"))
        return 0;
    if (!pos::isPortName(g.gs_printer.toUpper()))
        return 0;
    // A line without value is an empty line: the receipt is not lost.
    QByteArray ls_printstr("");
    for (const QString& line : outputstr) {
        ls_printstr.append(rt::toGbk(line));
        ls_printstr.append('\n');
    }
    // The lines are joined first so that the port is opened once for the whole list.
    return printBytes(of_change_printstr(ls_printstr));
}

} // namespace base
