#pragma once
// The sheet layout shared by the spreadsheet exports.
#include "base/export/excel_automation.h"

#include <QString>

namespace rt::dw {
class DataStore;
}

namespace base::detail {

// Registers the definitions of this library (the work list, the caption
// line) with the definition library, once.
void registerExportDefinitions();

// One block of a data window on the active sheet: the header row at
// `headerRow`, row r of adw at headerRow + r, each row formatted (centred,
// borders, 9 pt 宋体) from column A to the last exported column. With
// `widths` each column gets the object's width / 35 (12 without one).
// Answers the number of exported columns, or -1 when a cell refused its
// value (the reason in xl.lastError()).
int writeBlock(excel::Application& xl, const rt::dw::DataStore& adw, int headerRow, bool widths);

// What a cell holds, for its number format.
enum class ValueKind { Number, Date, DateTime, Time };

// The spreadsheet number format that shows a value of `kind` as the data
// window's display mask `mask` shows it ("#,##0.00", "yyyy年mm月dd日",
// "hh:mm"). A number without a mask gets "" (general); a date, date-time or
// time without one gets the regional short date, with the time, or the time.
QString spreadsheetFormat(const QString& mask, ValueKind kind);

// The wait pointer while an export builds its workbook.
class WaitPointer {
public:
    WaitPointer();
    ~WaitPointer();
    void restore();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool m_on = false;
};

} // namespace base::detail
