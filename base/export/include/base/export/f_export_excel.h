#pragma once
// Spreadsheet exports of data windows: what a clerk sees in the grid goes
// into a workbook, column by column in screen order under the header
// texts, with display values, text columns kept as text, column widths,
// borders and 9 pt 宋体.
//
// The exports drive the automation layer of excel_automation.h and write
// .xlsx workbooks: a name chosen with the old ".xls" extension is saved
// with ".xlsx" in its place.
#include <QString>

#include <optional>
#include <vector>

namespace rt::dw {
class DataStore;
class DataWindow;
}

namespace base {

// Column letters of 1 to 676 ("A", "Z", "AA", "AZ", "BA", "YZ"); "A"
// outside that range; a null text for a null number.
QString f_get_excel_colname(std::optional<int> ai_colnum);

// Writes the visible columns and computed fields of adw's detail band into
// a new workbook and saves it under a name the user chooses (dialog "选择文件").
// An existing file is replaced only after "保存文件已存在，是否覆盖存在文件!" is
// answered Yes, and only by a complete new workbook.
// Result: 1 when the workbook was saved; 0 when nothing was saved (dialog
// cancelled, "文件没保存!"; overwrite declined; file held by another program,
// "文件没保存"); -1 when writing failed ("文件没保存!" with the reason; any
// old file is unchanged).
int f_export_excel(rt::dw::DataStore& adw);
int f_export_excel(rt::dw::DataWindow& adw);

// The same for several data windows (the nested reports of a composite
// report), one block each, stacked from top to bottom in the first sheet,
// two empty rows between blocks, without column widths. Null elements are
// skipped. Same results as f_export_excel.
int f_export_excel_child(const std::vector<rt::dw::DataStore*>& adw);
int f_export_excel_child(const std::vector<rt::dw::DataWindow*>& adw);

// The workbook writer of the export dialog: writes adw_dw as
// f_export_excel lays it out to as_filename (an existing file is replaced
// only by a complete new one). 1 when the workbook was written, -1 when
// not (the reason in *error when given).
int uf_save_dw_as_excel(rt::dw::DataStore& adw_dw, const QString& as_filename, QString* error = nullptr);
int uf_save_dw_as_excel(rt::dw::DataWindow& adw_dw, const QString& as_filename, QString* error = nullptr);

// A path with the ".xls" extension (any letter case) gets ".xlsx" instead.
QString xlsxPathFor(const QString& path);

} // namespace base
