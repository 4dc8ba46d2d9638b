// The in-memory workbook of the automation layer: application, workbooks,
// sheets, cells and ranges.
#include "base/export/excel_automation.h"

#include <QRegularExpression>

#include <algorithm>

namespace base::excel {

namespace {

// A text the spreadsheet turns into a number: plain decimal notation, with
// no more significant digits than a number keeps (longer digit strings,
// such as identity numbers, stay text rather than lose digits).
bool parseNumber(const QString& text, double& out)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!re.match(text).hasMatch())
        return false;
    int digits = 0;
    bool leading = true;
    for (QChar ch : text) {
        if (ch == QLatin1Char('e') || ch == QLatin1Char('E'))
            break;
        if (!ch.isDigit())
            continue;
        if (leading && ch == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    if (digits > 15)
        return false;
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

// A text the spreadsheet reads as a date or a date and time.
bool parseDateTime(const QString& text, QDateTime& out, bool& hasTime)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    hasTime = !m.captured(4).isEmpty();
    if (hasTime) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                  m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
        if (!t.isValid())
            return false;
    }
    out = QDateTime(d, t);
    return true;
}

} // namespace

QString columnLetters(int column)
{
    QString s;
    while (column > 0) {
        const int m = (column - 1) % 26;
        s.prepend(QChar(QLatin1Char(char('A' + m))));
        column = (column - 1) / 26;
    }
    return s;
}

int columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const QChar u = ch.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return 0;
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    return n;
}

// ---- Range --------------------------------------------------------------------

Range::Range(Worksheet* sheet, int row1, int col1, int row2, int col2)
    : m_sheet(sheet), m_r1(std::min(row1, row2)), m_c1(std::min(col1, col2)), m_r2(std::max(row1, row2)),
      m_c2(std::max(col1, col2))
{
    if (m_r1 < 1 || m_c1 < 1 || m_r2 > kMaxRows || m_c2 > kMaxColumns)
        m_sheet = nullptr;
}

template <class F> bool Range::eachCell(F&& f)
{
    if (!m_sheet)
        return false;
    for (int r = m_r1; r <= m_r2; ++r)
        for (int c = m_c1; c <= m_c2; ++c)
            if (!f(*m_sheet->touch(r, c)))
                return false;
    return true;
}

const Cell* Range::cell() const { return m_sheet ? m_sheet->cellAt(m_r1, m_c1) : nullptr; }

bool Range::setValue(const QString& text)
{
    if (!m_sheet)
        return false;
    if (text.size() > kMaxCellChars) {
        m_sheet->setError(QStringLiteral("单元格内容超过%1个字符").arg(kMaxCellChars));
        return false;
    }
    Workbook* book = m_sheet->workbook();
    return eachCell([&](Cell& c) {
        CellFormat f = book->format(c.format);
        c.text = text;
        c.dateTime = QDateTime();
        c.timeOnly = false;
        if (text.isEmpty()) {
            c.kind = Cell::Kind::Empty;
            return true;
        }
        if (f.numberFormat == QLatin1String("@")) {
            c.kind = Cell::Kind::Text;
            return true;
        }
        double n = 0;
        QDateTime dt;
        bool hasTime = false;
        if (parseNumber(text, n)) {
            c.kind = Cell::Kind::Number;
            c.number = n;
        } else if (parseDateTime(text, dt, hasTime)) {
            c.kind = Cell::Kind::DateTime;
            c.dateTime = dt;
            if (f.numberFormat.isEmpty()) {
                f.numberFormat = hasTime ? QStringLiteral("yyyy-mm-dd hh:mm:ss") : QStringLiteral("yyyy-mm-dd");
                c.format = book->formatIndex(f);
            }
        } else {
            c.kind = Cell::Kind::Text;
        }
        return true;
    });
}

bool Range::setValue(double number)
{
    return eachCell([&](Cell& c) {
        c.kind = Cell::Kind::Number;
        c.number = number;
        c.text = QString::number(number, 'g', 15);
        return true;
    });
}

bool Range::setDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return setValue(QString());
    return eachCell([&](Cell& c) {
        c.kind = Cell::Kind::DateTime;
        c.dateTime = dateTime;
        c.timeOnly = false;
        c.text = dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return true;
    });
}

bool Range::setDate(const QDate& date)
{
    if (!date.isValid())
        return setValue(QString());
    return setDateTime(QDateTime(date, QTime(0, 0)));
}

bool Range::setTime(const QTime& time)
{
    if (!time.isValid())
        return setValue(QString());
    return eachCell([&](Cell& c) {
        c.kind = Cell::Kind::DateTime;
        c.dateTime = QDateTime(QDate(1899, 12, 31), time);
        c.timeOnly = true;
        c.text = time.toString(QStringLiteral("HH:mm:ss"));
        return true;
    });
}

namespace {
template <class M> bool changeFormat(Worksheet* sheet, Cell& c, M&& modify)
{
    CellFormat f = sheet->workbook()->format(c.format);
    modify(f);
    c.format = sheet->workbook()->formatIndex(f);
    return true;
}
} // namespace

bool Range::setNumberFormat(const QString& format)
{
    return eachCell([&](Cell& c) { return changeFormat(m_sheet, c, [&](CellFormat& f) { f.numberFormat = format; }); });
}

bool Range::setHorizontalAlignment(int alignment)
{
    return eachCell(
        [&](Cell& c) { return changeFormat(m_sheet, c, [&](CellFormat& f) { f.horizontalAlignment = alignment; }); });
}

bool Range::setColumnWidth(double width)
{
    if (!m_sheet)
        return false;
    if (width < 0 || width > 255) {
        m_sheet->setError(QStringLiteral("列宽超出范围"));
        return false;
    }
    for (int c = m_c1; c <= m_c2; ++c)
        m_sheet->setColumnWidth(c, width);
    return true;
}

bool Range::Borders::setLineStyle(int style)
{
    return m_r->eachCell(
        [&](Cell& c) { return changeFormat(m_r->m_sheet, c, [&](CellFormat& f) { f.lineStyle = style; }); });
}

bool Range::Font::setSize(double points)
{
    if (points <= 0 || points > 409)
        return false;
    return m_r->eachCell(
        [&](Cell& c) { return changeFormat(m_r->m_sheet, c, [&](CellFormat& f) { f.fontSize = points; }); });
}

bool Range::Font::setName(const QString& face)
{
    return m_r->eachCell(
        [&](Cell& c) { return changeFormat(m_r->m_sheet, c, [&](CellFormat& f) { f.fontName = face; }); });
}

// ---- Worksheet -------------------------------------------------------------------

Worksheet::Worksheet(Workbook* book, QString name) : m_book(book), m_name(std::move(name)) {}

Range Worksheet::cells(int row, int column) { return Range(this, row, column, row, column); }

Range Worksheet::columns(int column) { return Range(this, 1, column, 1, column); }

Range Worksheet::range(const QString& address)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})(?::\\$?([A-Za-z]{1,3})\\$?(\\d{1,7}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(address);
    if (!m.hasMatch()) {
        setError(QStringLiteral("无效的区域: %1").arg(address));
        return {};
    }
    const int c1 = columnNumber(m.captured(1)), r1 = m.captured(2).toInt();
    const int c2 = m.captured(3).isEmpty() ? c1 : columnNumber(m.captured(3));
    const int r2 = m.captured(4).isEmpty() ? r1 : m.captured(4).toInt();
    Range r(this, r1, c1, r2, c2);
    if (!r.isValid())
        setError(QStringLiteral("无效的区域: %1").arg(address));
    return r;
}

const Cell* Worksheet::cellAt(int row, int column) const
{
    if (row < 1 || row > int(m_rows.size()))
        return nullptr;
    const auto& cells = m_rows[std::size_t(row - 1)];
    if (column < 1 || column > int(cells.size()))
        return nullptr;
    return &cells[std::size_t(column - 1)];
}

Cell* Worksheet::touch(int row, int column)
{
    if (int(m_rows.size()) < row)
        m_rows.resize(std::size_t(row));
    auto& cells = m_rows[std::size_t(row - 1)];
    if (int(cells.size()) < column)
        cells.resize(std::size_t(column));
    m_columns = std::max(m_columns, column);
    return &cells[std::size_t(column - 1)];
}

double Worksheet::columnWidth(int column) const
{
    return column >= 1 && column <= int(m_widths.size()) ? m_widths[std::size_t(column - 1)] : 0;
}

void Worksheet::setColumnWidth(int column, double width)
{
    if (int(m_widths.size()) < column)
        m_widths.resize(std::size_t(column), 0);
    m_widths[std::size_t(column - 1)] = width;
}

QString Worksheet::lastError() const { return m_book->lastError(); }

void Worksheet::setError(const QString& why) const { m_book->setError(why); }

// ---- Workbook ---------------------------------------------------------------------

Workbook::Workbook()
{
    m_formats.emplace_back();
    m_sheets.push_back(std::make_unique<Worksheet>(this, QStringLiteral("Sheet1")));
}

Workbook::~Workbook() = default;

Worksheet* Workbook::sheet(int index)
{
    return index >= 1 && index <= int(m_sheets.size()) ? m_sheets[std::size_t(index - 1)].get() : nullptr;
}

int Workbook::formatIndex(const CellFormat& f)
{
    // Few distinct formats exist in one workbook: a linear search is enough.
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == f)
            return int(i);
    m_formats.push_back(f);
    return int(m_formats.size() - 1);
}

// ---- Application ------------------------------------------------------------------

Application::Application() = default;
Application::~Application() = default;

int Application::ConnectToNewObject(const QString& className)
{
    if (className.trimmed().compare(QLatin1String("Excel.Application"), Qt::CaseInsensitive) != 0) {
        m_error = QStringLiteral("没有这个类: %1").arg(className);
        return -2;
    }
    m_connected = true;
    m_error.clear();
    return 0;
}

int Application::DisconnectObject()
{
    if (!m_connected)
        return -1;
    m_connected = false;
    return 0;
}

Workbook* Application::addWorkbook()
{
    if (!m_connected)
        return nullptr;
    m_books.push_back(std::make_unique<Workbook>());
    m_active = m_books.back().get();
    return m_active;
}

Range Application::cells(int row, int column)
{
    Worksheet* s = activeSheet();
    return s ? s->cells(row, column) : Range();
}

Range Application::columns(int column)
{
    Worksheet* s = activeSheet();
    return s ? s->columns(column) : Range();
}

Range Application::range(const QString& address)
{
    Worksheet* s = activeSheet();
    return s ? s->range(address) : Range();
}

void Application::quit()
{
    m_active = nullptr;
    m_books.clear();
}

QString Application::lastError() const
{
    if (m_active && !m_active->lastError().isEmpty())
        return m_active->lastError();
    return m_error;
}

} // namespace base::excel
