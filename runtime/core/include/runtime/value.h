#pragma once
// The value of a data-window cell or an embedded-SQL variable. Every value has
// a type; any value may be null, and null is distinct from "", 0 and false.
#include "runtime/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <new>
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
    Value() noexcept {}                     // null of type Any
    static Value null(Type t);

    Value(const QString& s) : m_type(Type::String), m_null(false) { new (&m_u.s) QString(s); }
    Value(QString&& s) : m_type(Type::String), m_null(false) { new (&m_u.s) QString(std::move(s)); }
    Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(int v) : Value((long long)v) {}
    Value(long v) : Value((long long)v) {}
    Value(long long v) : m_type(Type::Long), m_null(false) { m_u.l = v; }
    Value(unsigned v) : Value((long long)v) {}
    Value(double v) : m_type(Type::Double), m_null(false) { m_u.f = v; }
    Value(float v) : Value(double(v)) {}
    Value(const Decimal& v) : m_type(Type::Decimal), m_null(false) { new (&m_u.d) Decimal(v); }
    Value(const QDate& v);                  // an invalid QDate gives a null Date
    Value(const QTime& v);                  // an invalid QTime gives a null Time
    Value(const QDateTime& v);              // an invalid QDateTime gives a null DateTime
    Value(bool v) : m_type(Type::Boolean), m_null(false) { m_u.b = v; }
    Value(const QByteArray& v) : m_type(Type::Blob), m_null(false) { new (&m_u.blob) QByteArray(v); }

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value()
    {
        if (m_type == Type::String || m_type == Type::DateTime || m_type == Type::Blob)
            destroy();
    }

    Type type() const { return m_type; }
    bool isNull() const { return m_null; }
    bool isNumeric() const { return m_type == Type::Long || m_type == Type::Decimal || m_type == Type::Double; }

    // Conversions follow the runtime: a null converts to the type's null
    // (toString of null is ""; callers test isNull first where it matters).
    // Text that is not a number converts to 0; text that is not a date to a
    // null (invalid) date.
    QString toString() const;               // numbers plain, dates "yyyy-mm-dd", datetimes "yyyy-mm-dd hh:mm:ss"
    std::int64_t toLong() const;            // text parsed ("12.5" -> 12, truncated); non-numbers 0
    double toDouble() const;
    Decimal toDecimal() const;
    QDate toDate() const;                   // from Date, DateTime, or text "yyyy-mm-dd[ hh:mm:ss]"
    QTime toTime() const;
    QDateTime toDateTime() const;
    bool toBool() const;                    // numbers: non-zero; text: "true"/"yes"/a non-zero number
    QByteArray toBlob() const;              // text as UTF-8

    // Converts to another type; a value that cannot convert gives a null of
    // that type (unlike toLong() and friends, which give 0).
    Value convertTo(Type t) const;

    // Equality of values: null equals only null; numbers compare across their types.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }
    // Ordering for sorts: null first, then by value (numbers across types,
    // text by Unicode code points).
    int compare(const Value& o) const;

private:
    // A tagged union rather than std::variant: the type byte already says
    // which member lives, and a cell stays at 32 bytes (a data store holds
    // millions). The member of m_type is always constructed, null or not;
    // Type::Any holds nothing.
    union Store {
        Store() noexcept : l(0) {}
        ~Store() {}
        QString s;
        std::int64_t l;
        Decimal d;
        double f;
        QDate date;
        QTime time;
        QDateTime dt;
        bool b;
        QByteArray blob;
    };
    void destroy();
    void copyFrom(const Value& o);
    void moveFrom(Value& o) noexcept;

    Store m_u;
    Type m_type = Type::Any;
    bool m_null = true;
};

using Values = std::vector<Value>;

} // namespace rt
