// SaveAs Excel workbook (.xlsx) through libxlsxwriter.
#include "saveas.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <cstdio>
#include <xlsxwriter.h>

#include <algorithm>
#include <string>

namespace rt::dw::detail {

namespace {

// Writes the primary buffer as a one-sheet Excel workbook. Both entry points share writeXlsxFile,
// which streams headings and rows to a path: writeXlsx gives it a scratch name and renames the
// result over the target, xlsxBytes gives it a file in a temporary directory and reads it back.
// Cells are written strictly from the top down, because the workbook runs in constant-memory mode.
// The first error stops the writing, but the workbook is still closed, which also frees it.
constexpr int kMaxCellChars = 32767;   // Excel's limit for one cell
// Counts the heading line too, so 1048575 data rows fit below one.
constexpr long kMaxRows = 1048576;

// Milliseconds travel as a fraction of the second: 30 s and 250 ms become 30.25.
lxw_datetime toLxw(const QDate& d, const QTime& t)
{
    lxw_datetime x{};
    x.year = d.year();
    x.month = d.month();
    x.day = d.day();
    x.hour = t.hour();
    x.min = t.minute();
    x.sec = t.second() + t.msec() / 1000.0;
    return x;
}

// Whether UTF-8 text holds what a cell must write escaped or leave out:
// a control character, U+FFFE or U+FFFF, or a text that reads like an
// escape ("_x").
bool needsCellEscapes(const std::string& t)
{
    // Works on bytes, which spares a conversion to QString for ordinary cells. A true result just
    // sends the text through xlsxCellText, so a harmless hit such as "file_x" costs time and
    // nothing else.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return true;
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8; the mask ignores the lowest bit
        // and so matches both. U+FFFD ends in BD and is not caught.
        if (b == 0xEF && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(t[i + 2]) & 0xFE) == 0xBE)
            return true;
        if (b == '_' && i + 1 < t.size() && t[i + 1] == 'x')
            return true;
    }
    return false;
}

} // namespace

bool writeXlsxFile(const DataStore::Impl& s, const QString& path, bool headings);

// The workbook is written beside the target and renamed over it only once
// it is complete, so a failed save leaves the old file as it was.
bool writeXlsx(const DataStore::Impl& s, const QString& path, bool headings)
{
    const QFileInfo target(path);
    // The scratch file sits in the target's own directory because a rename works only within one
    // file system. Opening it claims a free name; it is closed again so that the library can write
    // to that name.
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!scratch.open())
        return false;
    const QString temp = scratch.fileName();
    scratch.close();
    if (!writeXlsxFile(s, temp, headings))
        return false;
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
    // After the rename nothing is left under the scratch name, so its removal is switched off. On
    // the earlier returns the destructor still deletes the scratch file.
    scratch.setAutoRemove(false);
    return true;
}

bool writeXlsxFile(const DataStore::Impl& s, const QString& path, bool headings)
{
    lxw_workbook_options opt{};
    // In this mode the library flushes a row once a later one begins, so a loop that went column
    // by column would lose cells.
    opt.constant_memory = LXW_TRUE; // rows go out in order: no whole sheet in memory
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new_opt(file.constData(), &opt);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        workbook_close(wb);
        return false;
    }
    const int n = s.ncols();
    // Formats belong to the workbook and are freed by workbook_close, so none is released here.
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "yyyy-mm-dd");
    lxw_format* dtFmt = workbook_add_format(wb);
    format_set_num_format(dtFmt, "yyyy-mm-dd hh:mm:ss");
    lxw_format* timeFmt = workbook_add_format(wb);
    format_set_num_format(timeFmt, "hh:mm:ss");
    // One entry per column; a null pointer means the default format.
    std::vector<lxw_format*> fmts(std::size_t(n), nullptr);
    for (int c = 0; c < n; ++c) {
        const ColumnInfo& ci = s.cols[std::size_t(c)];
        switch (ci.type) {
        case Type::Date: fmts[std::size_t(c)] = dateFmt; break;
        case Type::DateTime: fmts[std::size_t(c)] = dtFmt; break;
        case Type::Time: fmts[std::size_t(c)] = timeFmt; break;
        case Type::Decimal:
            if (ci.scale > 0) {
                lxw_format* f = workbook_add_format(wb);
                // A scale of 2 gives the mask "0.00". The cell keeps the number itself, and the
                // mask only sets how it is shown.
                const std::string mask = "0." + std::string(std::size_t(std::min(ci.scale, 18)), '0');
                format_set_num_format(f, mask.c_str());
                fmts[std::size_t(c)] = f;
            }
            break;
        default: break;
        }
        // Width follows the heading, not the data, with 2 added and the result held between 8 and
        // 50: a length of 3 gives 8, a length of 60 gives 50.
        const int w = std::clamp(gbkLength(headings ? s.columnHeading(c) : ci.name) + 2, 8, 50);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), double(w), nullptr);
    }
    lxw_row_t row = 0;
    bool ok = true;
    if (headings) {
        for (int c = 0; c < n && ok; ++c)
            ok = worksheet_write_string(ws, row, lxw_col_t(c), rt::xlsxCellText(s.columnHeading(c)).toUtf8().constData(), bold) == LXW_NO_ERROR;
        ++row;
    }
    const RowLayout& l = s.layout();
    std::string buf;
    for (const RowData* r : s.rows(Buffer::Primary)) {
        if (!ok || long(row) >= kMaxRows)
            break;
        for (int c = 0; c < n && ok; ++c) {
            if (l.isNull(r, c))
                continue;
            lxw_error e = LXW_NO_ERROR;
            switch (l.kinds[std::size_t(c)]) {
            case Kind::Text: {
                auto t = l.text(r, c);
                buf.assign(t.data(), t.size());
                // A text never has more UTF-16 units than UTF-8 bytes, so one within the limit in
                // bytes needs no cut. Longer ones are converted and then cut by characters.
                if (buf.size() > std::size_t(kMaxCellChars) || needsCellEscapes(buf)) {
                    const QString q = rt::xlsxCellText(QString::fromStdString(buf)).left(kMaxCellChars);
                    buf = q.toStdString();
                }
                // The call reads up to the first zero byte. A text containing one is flagged by
                // needsCellEscapes and has been through xlsxCellText by now.
                e = worksheet_write_string(ws, row, lxw_col_t(c), buf.c_str(), nullptr);
                break;
            }
            case Kind::Long:
            case Kind::Bool: e = worksheet_write_number(ws, row, lxw_col_t(c), double(l.i64(r, c)), nullptr); break;
            case Kind::Real: e = worksheet_write_number(ws, row, lxw_col_t(c), l.f64(r, c), nullptr); break;
            case Kind::Dec: e = worksheet_write_number(ws, row, lxw_col_t(c), l.dec(r, c).toDouble(), fmts[std::size_t(c)]); break;
            case Kind::Date: {
                lxw_datetime dt = toLxw(QDate::fromJulianDay(l.i64(r, c)), QTime(0, 0));
                e = worksheet_write_datetime(ws, row, lxw_col_t(c), &dt, fmts[std::size_t(c)]);
                break;
            }
            case Kind::DateTime: {
                // Day and time of day straight from the slot (no time-zone work per cell).
                const std::int64_t v = l.i64(r, c);
                std::int64_t jd = v / 86400000LL, ms = v % 86400000LL;
                // The slot counts milliseconds from Julian day 0, and C++ division rounds towards
                // zero. For -1 it gives day 0 and -1 ms; the step back makes that day -1 and
                // 86399999 ms.
                if (ms < 0) {
                    ms += 86400000LL;
                    --jd;
                }
                lxw_datetime dt = toLxw(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
                e = worksheet_write_datetime(ws, row, lxw_col_t(c), &dt, fmts[std::size_t(c)]);
                break;
            }
            case Kind::Time: {
                // The date fields stay zero, so the library stores just the fraction of a day:
                // 12:00 becomes 0.5.
                lxw_datetime dt{};
                QTime t = QTime::fromMSecsSinceStartOfDay(int(l.i64(r, c)));
                dt.hour = t.hour();
                dt.min = t.minute();
                dt.sec = t.second() + t.msec() / 1000.0;
                e = worksheet_write_datetime(ws, row, lxw_col_t(c), &dt, fmts[std::size_t(c)]);
                break;
            }
            case Kind::Blob: break; // pictures and binary data have no cell form
            }
            ok = e == LXW_NO_ERROR;
        }
        ++row;
    }
    // Closing is what assembles the file, so its result counts as much as that of the cells. It
    // must run after a failed cell too, since it frees the workbook; the partial file is then
    // removed.
    const bool closed = workbook_close(wb) == LXW_NO_ERROR;
    if (!ok || !closed) {
        QFile::remove(path);
        return false;
    }
    return true;
}

bool xlsxBytes(const DataStore::Impl& s, bool headings, QByteArray& out)
{
    // The directory and the book in it are deleted when this goes out of scope, so the bytes are
    // read before returning.
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    if (!writeXlsxFile(s, path, headings))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

} // namespace rt::dw::detail
