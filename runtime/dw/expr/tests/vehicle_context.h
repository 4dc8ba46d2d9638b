/*
 * Answers the questions an Expression asks of its ExprContext from a table that the constructor
 * fills. Compiling turns a name into a column index through columnIndex, and evaluation then reads
 * cells by that index, as copies or as addresses. Columns count from 0 and rows from 1, so each
 * access to m_rows takes one off the row. Groups and pages are worked out from the rows at each
 * call, and set and appendRow take a new data version whenever they change a cell or add a row.
 */
#pragma once
// A small in-memory data window for the expression tests: five vehicles of
// three units (the groups), two rows to a page, a money column, dates and
// some nulls. It counts how often it is asked for names and cells.
#include "runtime/dw/expr.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace rt::dw::testing {

class VehicleContext : public ExprContext {
public:
    struct Column {
        QString name;
        Type type;
    };

    // The order must match m_cols and the cells of each row, because these names are used directly
    // as indices into both.
    enum Col { Plate, Unit, State, Tons, Money, RegDate, DocTime, Xh, Memo, PartCode };

    // With cellPointers false, columnValuePtr gives nullptr for each cell and the values have to
    // come from columnValue.
    explicit VehicleContext(bool cellPointers = false) : m_cellPointers(cellPointers)
    {
        m_cols = {{QStringLiteral("车牌号码"), Type::String}, {QStringLiteral("车属单位"), Type::String},
                  {QStringLiteral("车辆状态"), Type::String}, {QStringLiteral("核定吨数"), Type::Decimal},
                  {QStringLiteral("金额"), Type::Decimal},    {QStringLiteral("登记日期"), Type::Date},
                  {QStringLiteral("yw_date"), Type::DateTime}, {QStringLiteral("xh"), Type::Long},
                  {QStringLiteral("memo"), Type::String},     {QStringLiteral("pjbm"), Type::String}};
        auto dec = [](const char* s) { return Value(*Decimal::parse(QString::fromLatin1(s))); };
        auto dt = [](int y, int m, int d, int h, int mi) { return Value(makeDateTime(QDate(y, m, d), QTime(h, mi))); };
        // Equal units must stand next to each other, since groupRange looks only at neighbours.
        // The nulls are typed like their columns, and row 4 has an empty memo and a zero amount,
        // so tests can tell those from null.
        m_rows = {
            {Value("京A12345"), Value("一车队"), Value("可用"), dec("5.5"), dec("1200.50"), Value(QDate(2019, 12, 24)),
             dt(2019, 12, 24, 8, 30), Value(1), Value("it's"), Value("P001")},
            {Value("京B67890"), Value("一车队"), Value("出车"), dec("10"), dec("300.25"), Value(QDate(2020, 1, 5)),
             dt(2020, 1, 5, 14, 0), Value(2), Value::null(Type::String), Value("P002")},
            {Value("沪C11111"), Value("二车队"), Value("维修"), Value::null(Type::Decimal), dec("99.25"),
             Value::null(Type::Date), dt(2020, 3, 1, 9, 15), Value(3), Value("备注"), Value::null(Type::String)},
            {Value("沪D22222"), Value("二车队"), Value("停运"), dec("2.5"), dec("0.00"), Value(QDate(2021, 6, 30)),
             dt(2021, 6, 30, 17, 45), Value(4), Value(""), Value("P004")},
            {Value("粤E33333"), Value("三车队"), Value("可用"), dec("8"), Value::null(Type::Decimal),
             Value(QDate(2018, 3, 1)), dt(2018, 3, 1, 7, 5), Value(5), Value("x"), Value("P005")},
        };
    }

    int columnIndex(const QString& name) const override
    {
        // Counts failed searches too, which return -1.
        ++nameLookups;
        for (size_t i = 0; i < m_cols.size(); ++i) {
            if (m_cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
    int columnCount() const override { return int(m_cols.size()); }
    Type columnType(int col) const override
    {
        return col >= 0 && col < int(m_cols.size()) ? m_cols[size_t(col)].type : Type::Any;
    }
    Value columnValue(int col, long row) const override
    {
        // Counted before the range check, so a read outside the table, which gives a null Value,
        // counts as well.
        ++cellReads;
        if (row < 1 || row > rowCount() || col < 0 || col >= int(m_cols.size()))
            return Value();
        return m_rows[size_t(row - 1)][size_t(col)];
    }
    // The address points into m_rows: set changes the value behind it, and appendRow may move the
    // rows and leave it dangling.
    const Value* columnValuePtr(int col, long row) const override
    {
        if (!m_cellPointers || row < 1 || row > rowCount() || col < 0 || col >= int(m_cols.size()))
            return nullptr;
        ++cellReads;
        return &m_rows[size_t(row - 1)][size_t(col)];
    }
    long rowCount() const override { return long(m_rows.size()); }
    long currentRow() const override { return current; }

    // Groups of level 1 by unit: the run of equal units around the row.
    std::pair<long, long> groupRange(int level, long row) const override
    {
        // The first row lies after the last, which makes the range empty.
        if (row < 1 || row > rowCount())
            return {1, 0};
        auto unit = [&](long r) { return m_rows[size_t(r - 1)][Unit]; };
        // Grows from the row in both directions while the unit stays the same: from row 4 the
        // start moves to 3, and the end stays at 4 because row 5 has another unit.
        long first = row, last = row;
        while (first > 1 && unit(first - 1) == unit(row))
            --first;
        while (last < rowCount() && unit(last + 1) == unit(row))
            ++last;
        return {first, last};
    }
    std::pair<long, long> pageRange(long row) const override
    {
        // Page 3 would be rows 5 to 6, and the minimum cuts it to the 5 rows there are.
        const long p = page(row);
        return {2 * p - 1, std::min(rowCount(), 2 * p)};
    }
    // Rounds up, so rows 1 and 2 give 1 and row 3 gives 2; no row counts as page 1.
    long page(long row) const override { return row < 1 ? 1 : (row + 1) / 2; }
    long pageCount() const override { return (rowCount() + 1) / 2; }

    QString describe(const QString& request) const override
    {
        if (request.compare(QLatin1String("datawindow.table.sort"), Qt::CaseInsensitive) == 0)
            return sort;
        return QStringLiteral("!");
    }
    QString lookupDisplay(int col, long row) const override
    {
        return QStringLiteral("显示:") + columnValue(col, row).toString();
    }
    std::uint64_t dataVersion() const override { return version; }

    // The row counts from 1 and must exist, as nothing is checked here.
    void set(long row, int col, const Value& v)
    {
        m_rows[size_t(row - 1)][size_t(col)] = v;
        version = nextDataVersion();
    }
    // The row needs a value for each column, because the readers check a column index against
    // m_cols and not against the row's own length.
    void appendRow(Values row)
    {
        m_rows.push_back(std::move(row));
        version = nextDataVersion();
    }

    long current = 2;
    QString sort = QStringLiteral("xh A");
    std::uint64_t version = nextDataVersion();
    // Mutable because the const readers count in them.
    mutable long nameLookups = 0;
    mutable long cellReads = 0;

private:
    bool m_cellPointers;
    std::vector<Column> m_cols;
    std::vector<Values> m_rows;
};

} // namespace rt::dw::testing
