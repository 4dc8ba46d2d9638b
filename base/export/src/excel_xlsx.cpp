// Writing the automation layer's workbook as an .xlsx file.
#include "base/export/excel_automation.h"
#include "base/export/file_services.h"

#include "runtime/text.h"

#include <QFile>
#include <xlsxwriter.h>

#include <string>

namespace base::excel {

namespace {

uint8_t alignmentOf(int a)
{
    switch (a) {
    case xlHAlignLeft:
    case xlHAlignLeftConst: return LXW_ALIGN_LEFT;
    case xlHAlignCenter:
    case xlHAlignCenterConst: return LXW_ALIGN_CENTER;
    case xlHAlignRight:
    case xlHAlignRightConst: return LXW_ALIGN_RIGHT;
    case 5: return LXW_ALIGN_FILL;
    case 6: return LXW_ALIGN_JUSTIFY;
    case 7: return LXW_ALIGN_CENTER_ACROSS;
    default: return LXW_ALIGN_NONE;
    }
}

uint8_t borderOf(int style)
{
    switch (style) {
    case xlContinuous: return LXW_BORDER_THIN;
    case xlDash: return LXW_BORDER_DASHED;
    case xlDot: return LXW_BORDER_DOTTED;
    case xlDashDot: return LXW_BORDER_DASH_DOT;
    case xlDashDotDot: return LXW_BORDER_DASH_DOT_DOT;
    case xlDouble: return LXW_BORDER_DOUBLE;
    case xlSlantDashDot: return LXW_BORDER_SLANT_DASH_DOT;
    default: return LXW_BORDER_NONE;
    }
}

QString errorText(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

} // namespace

bool Workbook::writeXlsx(const QString& path, QString& error) const
{
    lxw_workbook_options opt{};
    opt.constant_memory = LXW_TRUE; // rows go out in order: the file is not built in memory twice
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new_opt(file.constData(), &opt);
    if (!wb) {
        error = QStringLiteral("不能建立工作簿");
        return false;
    }
    // One library format per format of the workbook; 0 is the default.
    std::vector<lxw_format*> formats(m_formats.size(), nullptr);
    for (std::size_t i = 1; i < m_formats.size(); ++i) {
        const CellFormat& f = m_formats[i];
        lxw_format* x = workbook_add_format(wb);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(x, f.numberFormat.toUtf8().constData());
        if (const uint8_t a = alignmentOf(f.horizontalAlignment); a != LXW_ALIGN_NONE)
            format_set_align(x, a);
        if (const uint8_t b = borderOf(f.lineStyle); b != LXW_BORDER_NONE)
            format_set_border(x, b);
        if (f.fontSize > 0)
            format_set_font_size(x, f.fontSize);
        if (!f.fontName.isEmpty())
            format_set_font_name(x, f.fontName.toUtf8().constData());
        formats[i] = x;
    }

    lxw_error failed = LXW_NO_ERROR;
    for (const auto& sheetPtr : m_sheets) {
        const Worksheet& s = *sheetPtr;
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.name().toUtf8().constData());
        if (!ws) {
            error = QStringLiteral("不能建立工作表 %1").arg(s.name());
            workbook_close(wb);
            return false;
        }
        for (int c = 1; c <= s.columnCount(); ++c)
            if (const double w = s.columnWidth(c); w > 0)
                worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), w, nullptr);
        std::string buf;
        for (int r = 1; r <= s.rowCount() && failed == LXW_NO_ERROR; ++r) {
            for (int c = 1; failed == LXW_NO_ERROR; ++c) {
                const Cell* cell = s.cellAt(r, c);
                if (!cell)
                    break;
                lxw_format* fmt = formats[std::size_t(cell->format)];
                const auto row = lxw_row_t(r - 1);
                const auto col = lxw_col_t(c - 1);
                switch (cell->kind) {
                case Cell::Kind::Empty:
                    if (fmt)
                        failed = worksheet_write_blank(ws, row, col, fmt);
                    break;
                case Cell::Kind::Text:
                    buf = rt::xlsxCellText(cell->text).toStdString();
                    failed = worksheet_write_string(ws, row, col, buf.c_str(), fmt);
                    break;
                case Cell::Kind::Number: failed = worksheet_write_number(ws, row, col, cell->number, fmt); break;
                case Cell::Kind::DateTime: {
                    lxw_datetime dt{};
                    const QDate d = cell->dateTime.date();
                    const QTime t = cell->dateTime.time();
                    if (!cell->timeOnly) { // a time alone: no date part at all
                        dt.year = d.year();
                        dt.month = d.month();
                        dt.day = d.day();
                    }
                    dt.hour = t.hour();
                    dt.min = t.minute();
                    dt.sec = t.second() + t.msec() / 1000.0;
                    failed = worksheet_write_datetime(ws, row, col, &dt, fmt);
                    break;
                }
                }
            }
        }
    }
    const lxw_error closed = workbook_close(wb);
    if (failed != LXW_NO_ERROR) {
        error = errorText(failed);
        return false;
    }
    if (closed != LXW_NO_ERROR) {
        error = errorText(closed); // for the log: the system's reason is in errno
        return false;
    }
    return true;
}

bool Workbook::saveAs(const QString& path)
{
    QString why;
    errno = 0;
    const bool ok = writeReplacing(path, [this](const QString& scratch, QString& err) { return writeXlsx(scratch, err); }, why);
    if (!ok) {
        m_error = why;
        return false;
    }
    m_error.clear();
    m_path = path;
    m_saved = true;
    return true;
}

} // namespace base::excel
