#pragma once
// The value of a data-window cell or an embedded-SQL variable. Every value has
// a type; any value may be null, and null is distinct from "", 0 and false.
#include "runtime/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>
#include <vector>

namespace rt {

enum class Type : std::uint8_t {
    Any,      // untyped (a null literal, an unset variable)
    String,
    Long,     // integer, long, longlong
    Decimal,
    Double,   // real, double
    Date,
    Time,
    DateTime,
    Boolean,
    Blob,
};

const char* typeName(Type t);

// Dates and datetimes are wall-clock values with no time zone: a DateTime is
// kept as a QDateTime in UTC spec holding the local date and time fields.
QDateTime makeDateTime(const QDate& d, const QTime& t);

class Value {
public:
    Value() = default;                      // null of type Any
    static Value null(Type t);

    Value(const QString& s) : m_type(Type::String), m_null(false), m_data(s) {}
    Value(QString&& s) : m_type(Type::String), m_null(false), m_data(std::move(s)) {}
    Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(int v) : m_type(Type::Long), m_null(false), m_data(std::int64_t(v)) {}
    Value(long v) : m_type(Type::Long), m_null(false), m_data(std::int64_t(v)) {}
    Value(long long v) : m_type(Type::Long), m_null(false), m_data(std::int64_t(v)) {}
    Value(double v) : m_type(Type::Double), m_null(false), m_data(v) {}
    Value(const Decimal& v) : m_type(Type::Decimal), m_null(false), m_data(v) {}
    Value(const QDate& v);                  // an invalid QDate gives a null Date
    Value(const QTime& v);                  // an invalid QTime gives a null Time
    Value(const QDateTime& v);              // an invalid QDateTime gives a null DateTime
    Value(bool v) : m_type(Type::Boolean), m_null(false), m_data(v) {}
    Value(const QByteArray& v) : m_type(Type::Blob), m_null(false), m_data(v) {}

    Type type() const { return m_type; }
    bool isNull() const { return m_null; }
    bool isNumeric() const { return m_type == Type::Long || m_type == Type::Decimal || m_type == Type::Double; }

    // Conversions follow the runtime: a null converts to the type's null
    // (toString of null is ""; callers test isNull first where it matters).
    QString toString() const;               // numbers plain, dates "yyyy-mm-dd", datetimes "yyyy-mm-dd hh:mm:ss"
    std::int64_t toLong() const;            // text parsed; non-numbers 0
    double toDouble() const;
    Decimal toDecimal() const;
    QDate toDate() const;                   // from Date, DateTime, or text "yyyy-mm-dd[ hh:mm:ss]"
    QTime toTime() const;
    QDateTime toDateTime() const;
    bool toBool() const;
    QByteArray toBlob() const;

    // Converts to another type; a value that cannot convert gives a null of that type.
    Value convertTo(Type t) const;

    // Equality of values: null equals only null; numbers compare across their types.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }
    // Ordering for sorts: null first, then by value (numbers across types,
    // text by Unicode code points).
    int compare(const Value& o) const;

private:
    using Data = std::variant<std::monostate, QString, std::int64_t, Decimal, double, QDate, QTime, QDateTime, bool, QByteArray>;
    Type m_type = Type::Any;
    bool m_null = true;
    Data m_data;
};

using Values = std::vector<Value>;

} // namespace rt
