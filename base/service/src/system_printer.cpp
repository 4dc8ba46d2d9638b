// The system printer behind of_print_win: one job on the default printer,
// one text line after another in a fixed-pitch font.
#include "base/n_func.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace base {

namespace {

// Prints text line by line on the default printer. open() starts the job and sets m_y to the top,
// printLine() draws at m_y and moves it down by one font height, and close() ends the job and
// drops both objects. m_painter doubles as the open flag: while it is null, printLine() and
// close() return false.
class SystemLinePrinter : public n_func::LinePrinter {
public:
    bool open() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        m_printer = std::make_unique<QPrinter>(info);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_printer.get())) {
            m_painter.reset();
            m_printer.reset();
            return false;
        }
        m_painter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_y = 0;
        return true;
    }
    bool printLine(const QString& line) override
    {
        if (!m_painter)
            return false;
        const QFontMetrics fm(m_painter->font());
        const int pageHeight = m_painter->viewport().height();
        // The m_y > 0 test keeps a line taller than the page from asking for a new page when it
        // already stands at the top.
        if (m_y + fm.height() > pageHeight && m_y > 0) {
            if (!m_printer->newPage())
                return false;
            m_y = 0;
        }
        m_painter->drawText(0, m_y + fm.ascent(), line);
        m_y += fm.height();
        return true;
    }
    bool close() override
    {
        if (!m_painter)
            return false;
        const bool ok = m_painter->end();
        m_painter.reset();
        m_printer.reset();
        return ok;
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    // Declared after m_printer so that it is destroyed first, while its device still exists.
    std::unique_ptr<QPainter> m_painter;
    int m_y = 0;
};

} // namespace

std::unique_ptr<n_func::LinePrinter> makeSystemLinePrinter()
{
    return std::make_unique<SystemLinePrinter>();
}

} // namespace base
