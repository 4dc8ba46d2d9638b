#pragma once
// A small automation layer in the shape of the spreadsheet application's
// object model: the application, its workbooks, their sheets, cells and
// ranges with values, number formats, fonts, borders, alignment and column
// widths, "save as" and "quit". It keeps the workbook in memory and writes
// a real .xlsx workbook when saved.
//
// Setting a value behaves as the spreadsheet does when a script sets a
// cell's value to a text: in a cell formatted as text ("@") the text stays
// text; otherwise a plain number becomes a number and a date
// ("yyyy-mm-dd", "yyyy/mm/dd", with an optional "hh:mm[:ss]") becomes a
// date with a date format. So "007" stays "007" only in a text cell.
//
// Rows and columns are 1-based, as in the spreadsheet.
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace base::excel {

// Horizontal alignment (the spreadsheet's legacy numbers and its named
// constants both work).
constexpr int xlHAlignGeneral = 1, xlHAlignLeft = 2, xlHAlignCenter = 3, xlHAlignRight = 4;
constexpr int xlHAlignCenterConst = -4108, xlHAlignLeftConst = -4131, xlHAlignRightConst = -4152;
// Border line styles.
constexpr int xlContinuous = 1, xlDashDot = 4, xlDashDotDot = 5, xlSlantDashDot = 13, xlDash = -4115,
              xlDot = -4118, xlDouble = -4119, xlLineStyleNone = -4142;

// The largest sheet and cell.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellChars = 32767;

struct CellFormat {
    QString numberFormat;      // "" general, "@" text, a number or date format
    int horizontalAlignment = 0; // 0: never set
    int lineStyle = 0;           // 0: no borders set
    double fontSize = 0;         // 0: the workbook's default
    QString fontName;            // "": the workbook's default
    bool operator==(const CellFormat& o) const
    {
        return numberFormat == o.numberFormat && horizontalAlignment == o.horizontalAlignment &&
               lineStyle == o.lineStyle && fontSize == o.fontSize && fontName == o.fontName;
    }
};

struct Cell {
    enum class Kind : unsigned char { Empty, Text, Number, DateTime };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;       // the text as set (Text), or as given (Number, DateTime)
    QDateTime dateTime;
    bool timeOnly = false; // a DateTime that holds a time of day alone
    int format = 0;     // index into the workbook's formats; 0 = default
};

class Workbook;
class Worksheet;

// A rectangular block of one sheet.
class Range {
public:
    Range() = default;
    Range(Worksheet* sheet, int row1, int col1, int row2, int col2);
    bool isValid() const { return m_sheet != nullptr; }
    int row() const { return m_r1; }
    int column() const { return m_c1; }
    int lastRow() const { return m_r2; }
    int lastColumn() const { return m_c2; }

    // Each answers true, or false (the sheet's lastError says why) for a
    // range that is not valid or a value the sheet cannot hold.
    bool setValue(const QString& text);
    bool setValue(double number);
    // A date, a date and time, or a time of day (a serial date-time of the
    // sheet, shown in the cell's number format).
    bool setDate(const QDate& date);
    bool setDateTime(const QDateTime& dateTime);
    bool setTime(const QTime& time);
    bool setNumberFormat(const QString& format);
    bool setHorizontalAlignment(int alignment);
    bool setColumnWidth(double width);   // every column of the range

    class Borders {
    public:
        explicit Borders(Range* r) : m_r(r) {}
        bool setLineStyle(int style);
    private:
        Range* m_r;
    };
    class Font {
    public:
        explicit Font(Range* r) : m_r(r) {}
        bool setSize(double points);
        bool setName(const QString& face);
    private:
        Range* m_r;
    };
    Borders borders() { return Borders(this); }
    Font font() { return Font(this); }

    // The value of the range's first cell.
    const Cell* cell() const;

private:
    template <class F> bool eachCell(F&& f);
    Worksheet* m_sheet = nullptr;
    int m_r1 = 0, m_c1 = 0, m_r2 = 0, m_c2 = 0;
};

class Worksheet {
public:
    Worksheet(Workbook* book, QString name);
    QString name() const { return m_name; }
    Workbook* workbook() const { return m_book; }

    Range cells(int row, int column);
    // "A1", "B2:D7", "AA10:AB12"; an invalid range for anything else.
    Range range(const QString& address);
    Range columns(int column);

    // What the sheet holds: rows and columns used (1-based), a cell (null
    // when never touched), a column width (0 when never set).
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    const Cell* cellAt(int row, int column) const;
    Cell* touch(int row, int column);
    double columnWidth(int column) const;
    void setColumnWidth(int column, double width);
    QString lastError() const;
    void setError(const QString& why) const;

private:
    Workbook* m_book;
    QString m_name;
    std::vector<std::vector<Cell>> m_rows;
    std::vector<double> m_widths;
    int m_columns = 0;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    int sheetCount() const { return int(m_sheets.size()); }
    Worksheet* sheet(int index);   // 1-based; null out of range
    Worksheet* activeSheet() { return sheet(1); }

    // Formats are shared between cells; index 0 is the default.
    int formatIndex(const CellFormat& f);
    const CellFormat& format(int index) const { return m_formats[std::size_t(index)]; }

    // Writes the workbook to path (.xlsx), replacing a file that is there
    // only when the new one is complete. False with the reason in
    // lastError() when it could not be written (the old file stays).
    bool saveAs(const QString& path);
    QString fullName() const { return m_path; }
    bool saved() const { return m_saved; }

    QString lastError() const { return m_error; }
    void setError(const QString& why) { m_error = why; }

private:
    bool writeXlsx(const QString& path, QString& error) const;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    std::vector<CellFormat> m_formats;
    QString m_path, m_error;
    bool m_saved = false;
};

// The application object. One instance stands for one running spreadsheet
// application with its workbooks; everything ends with Quit.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Connects to a new instance of the class ("Excel.Application", letter
    // case ignored): 0 on success, -2 for a class this layer does not have.
    int ConnectToNewObject(const QString& className);
    int DisconnectObject();
    bool connected() const { return m_connected; }

    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool displayAlerts() const { return m_alerts; }
    void setDisplayAlerts(bool on) { m_alerts = on; }

    // workbooks.add: a new workbook with one sheet, which becomes active.
    Workbook* addWorkbook();
    int workbookCount() const { return int(m_books.size()); }
    Workbook* activeWorkbook() const { return m_active; }
    Worksheet* activeSheet() const { return m_active ? m_active->activeSheet() : nullptr; }

    // The active sheet's cells, columns and ranges (invalid without one).
    Range cells(int row, int column);
    Range columns(int column);
    Range range(const QString& address);

    // Closes every workbook without saving it.
    void quit();

    // The reason of the last failed call (connection, sheet or save).
    QString lastError() const;

private:
    std::vector<std::unique_ptr<Workbook>> m_books;
    Workbook* m_active = nullptr;
    bool m_connected = false, m_visible = true, m_alerts = true;
    QString m_error;
};

// Column letters of a 1-based column number, without limit ("A", "Z",
// "AA", "XFD"); "" below 1. A1 addresses go through it.
QString columnLetters(int column);
// The 1-based number of column letters; 0 when they are not letters.
int columnNumber(const QString& letters);

} // namespace base::excel
