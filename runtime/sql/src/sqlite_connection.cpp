/*
 * Runs SQL on an SQLite database and converts between the runtime's values and what SQLite stores.
 * A connection keeps its handle in a shared SqliteDb; prepare() takes a statement from the idle
 * cache there or translates and compiles the text, and the statement goes back when its object is
 * destroyed. Since statements share the SqliteDb they may outlive the connection, and binding or
 * stepping them then fails. Writes first see to the triggers that keep decimal places when
 * placesStale asks for it. Dates are stored as text and decimals as integers or reals, so reading
 * leans on the declared column types.
 */
#include "sqlite_backend.h"

#include "runtime/datetime.h"
#include "runtime/ownedfiles.h"
#include "runtime/sql/translate.h"
#include "sqltokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace rt::sql {

// ---- text forms and fast parsing --------------------------------------------

namespace detail {

namespace {
// v must lie in 0 to 99; 7 gives "07". No terminating zero is written, which is why the format
// functions return a length.
inline void put2(char* p, int v)
{
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
}

// Gives -1 both for a character that is no digit and for a field that runs past n, so a result of
// 0 or more also proves that the text is long enough. In "2024-01-05", position 5 with count 2
// gives 1.
inline int digitsAt(const char* s, int n, int pos, int count)
{
    if (pos + count > n)
        return -1;
    int v = 0;
    for (int k = 0; k < count; ++k) {
        const char c = s[pos + k];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}
} // namespace

// Years 0 to 9999 take exactly ten characters, so that comparing the stored texts compares the
// dates. Other years take the slower path, which needs a buffer of 32 bytes.
int formatDate(char* buf, const QDate& d)
{
    const int y = d.year();
    if (y < 0 || y > 9999)
        return std::snprintf(buf, 32, "%d-%02d-%02d", y, d.month(), d.day());
    put2(buf, y / 100);
    put2(buf + 2, y % 100);
    buf[4] = '-';
    put2(buf + 5, d.month());
    buf[7] = '-';
    put2(buf + 8, d.day());
    return 10;
}

int formatTime(char* buf, const QTime& t)
{
    put2(buf, t.hour());
    buf[2] = ':';
    put2(buf + 3, t.minute());
    buf[5] = ':';
    put2(buf + 6, t.second());
    // Milliseconds are written only when there are some: 08:05:09 takes 8 characters, and 7 ms
    // more make it "08:05:09.007" with 12.
    if (const int ms = t.msec()) {
        buf[8] = '.';
        buf[9] = char('0' + ms / 100);
        put2(buf + 10, ms % 100);
        return 12;
    }
    return 8;
}

int formatDateTime(char* buf, const QDateTime& dt)
{
    int n = formatDate(buf, dt.date());
    buf[n++] = ' ';
    return n + formatTime(buf + n, dt.time());
}

// A false result may leave date and time partly set, so callers must not use them then. hasTime
// separates "2024-01-05" from the same day at midnight. A ten-character text in the stored form
// with an impossible day, such as "2024-02-30", fails at once without asking the general parser.
bool parseDateTimeUtf8(const char* s, int n, QDate& date, QTime& time, bool& hasTime)
{
    hasTime = false;
    // The stored forms first: fixed positions, no allocation.
    const int y = digitsAt(s, n, 0, 4);
    if (y >= 0 && n >= 10 && s[4] == '-' && s[7] == '-') {
        const int mo = digitsAt(s, n, 5, 2), d = digitsAt(s, n, 8, 2);
        if (mo > 0 && d > 0) {
            if (n == 10) {
                date = QDate(y, mo, d);
                time = QTime(0, 0);
                return date.isValid();
            }
            if ((s[10] == ' ' || s[10] == 'T') && n >= 16 && s[13] == ':') {
                const int h = digitsAt(s, n, 11, 2), mi = digitsAt(s, n, 14, 2);
                int sec = 0, ms = 0;
                bool ok = h >= 0 && mi >= 0;
                int pos = 16;
                if (ok && n > 16) {
                    ok = s[16] == ':' && (sec = digitsAt(s, n, 17, 2)) >= 0;
                    pos = 19;
                    if (ok && n > 19) {
                        ok = s[19] == '.';
                        int scale = 100;
                        for (pos = 20; ok && pos < n; ++pos) {
                            if (s[pos] < '0' || s[pos] > '9') {
                                ok = false;
                                break;
                            }
                            // Digits after the third add nothing, because scale has reached 0 by
                            // then: ".5" gives 500 ms and ".1234" gives 123 ms.
                            ms += (s[pos] - '0') * scale;
                            scale /= 10;
                        }
                    }
                }
                if (ok) {
                    date = QDate(y, mo, d);
                    time = QTime(h, mi, sec, ms);
                    hasTime = true;
                    return date.isValid() && time.isValid();
                }
            }
        }
    }
    // Anything else ("2024/1/5", "20240105 08:30"...): the general parser.
    bool withTime = false;
    auto dt = parseDateTimeText(QString::fromUtf8(s, n), &withTime);
    if (!dt)
        return false;
    date = dt->date();
    time = dt->time();
    hasTime = withTime;
    return true;
}

namespace {
// Powers of ten up to 1e18 are exact as doubles, so a division by one of them rounds only once.
// decimalFromReal depends on that when it compares the quotient with v.
constexpr double kPow10d[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
}

// For 123.45 the scales 0 and 1 give 123 and 1234.5 rounded to a whole number, neither of which
// divides back to v; at scale 2, 12345 / 100 is the same double, and the result is 12345 with
// scale 2.
Decimal decimalFromReal(double v)
{
    const double a = std::fabs(v);
    if (a < 1e15 && a >= 1e-4) {
        // Try scales from 0 upward: the first m / 10^s whose nearest double is
        // v is the shortest decimal form (what v was stored from).
        int intDigits = a < 1 ? 0 : int(std::log10(a)) + 1;
        // Digits before and after the point together stay within 15, the number of decimal digits
        // a double can hold faithfully. 123.45 has three before the point, so at most twelve
        // places are tried.
        for (int s = 0; s + intDigits <= 15 && s <= 18; ++s) {
            const double scaled = v * kPow10d[s];
            const double m = std::nearbyint(scaled);
            // From 2^53 on, doubles no longer hold every whole number, so m could not be trusted
            // digit by digit.
            if (std::fabs(m) >= 9007199254740992.0)
                break;
            if (m / kPow10d[s] == v)
                return Decimal::fromParts(__int128(std::int64_t(m)), s);
        }
    }
    if (v == 0)
        return Decimal();
    // Reached by values too large or too small for the search and by those with no short form,
    // such as 1.0 / 3.
    return Decimal::fromDouble(v);
}

// Negative places mean "no fixed scale" and give the shortest form. Otherwise 3.14159 at 2 places
// becomes 314.159, is rounded to 314 and returned as 3.14.
Decimal decimalFromReal(double v, int places)
{
    if (places < 0)
        return decimalFromReal(v);
    if (places <= 18) {
        const double scaled = v * kPow10d[places];
        if (std::fabs(scaled) < 2251799813685248.0) { // 2^51: the rounding below is exact
            // Half away from zero, as the stored decimal would round.
            const double m = std::round(scaled);
            // A REAL such as 2.675 is stored a hair below its digits; decide
            // halves on the shortest decimal form rather than the binary value.
            if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-6)
                return decimalFromReal(v).round(places);
            return Decimal::fromParts(__int128(std::int64_t(m)), places);
        }
    }
    // Too large to scale exactly, or more than 18 places: the shortest form is found first and
    // then rounded as a decimal.
    return decimalFromReal(v).round(places);
}

} // namespace detail

// ---- database handle ----------------------------------------------------------

void SqliteDb::close()
{
    // A second call does nothing, so the connection's destructor may follow an explicit close().
    if (!db)
        return;
    for (auto& list : idle) {
        for (auto& p : list)
            sqlite3_finalize(p.stmt);
    }
    idle.clear();
    idleCount = 0;
    placesBuiltFor = {-1, -1};
    placesStale = true;
    // Statements still held by callers are finalized by them; close_v2 lets
    // the handle go once the last of them is gone.
    sqlite3_close_v2(db);
    // The null handle is the sign for everything that shares this object: bind() and step()
    // refuse, and recycle() finalizes instead of caching.
    db = nullptr;
    rt::releaseDatabaseFile(claim);
    claim = -1;
    if (leaveAsFound) {
        leaveAsFound = false;
        // The -wal and -shm a reader of a WAL file made stay behind it; a
        // writer that is the file's last connection takes them away as it
        // closes (and changes nothing in the file), while with another
        // connection still open they are that one's and stay.
        if (QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo::exists(path + QStringLiteral("-shm"))) {
            sqlite3* tidy = nullptr;
            if (sqlite3_open_v2(path.toUtf8().constData(), &tidy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                sqlite3_exec(tidy, "PRAGMA schema_version", nullptr, nullptr, nullptr);
            sqlite3_close_v2(tidy);
        }
    }
}

// With an open handle the code and text come from the handle and rc is ignored, so this must be
// called before another SQLite call replaces the message.
void SqliteDb::setError(int rc)
{
    lastError.code = db ? sqlite3_extended_errcode(db) : rc;
    lastError.text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

void SqliteDb::setError(int rc, const QString& text)
{
    lastError.code = rc;
    lastError.text = text;
}

// The same SQL text can have several idle entries, one for each statement that was in use at the
// same time. Resetting ends any read still open, and clearing the bindings frees large values and
// lets the next user start with all parameters NULL.
void SqliteDb::recycle(const QString& key, Prepared p)
{
    if (!db) {
        sqlite3_finalize(p.stmt);
        return;
    }
    sqlite3_reset(p.stmt);
    sqlite3_clear_bindings(p.stmt);
    p.lastUse = ++tick;
    // One entry makes room for one, so idleCount never passes kCacheSize. The search walks the
    // whole cache, but only when it is full.
    if (idleCount >= kCacheSize) {
        // Forget the statement that has waited longest.
        auto oldest = idle.end();
        std::size_t oldestIndex = 0;
        quint64 oldestUse = ~quint64(0);
        for (auto it = idle.begin(); it != idle.end(); ++it) {
            for (std::size_t k = 0; k < it->size(); ++k) {
                if ((*it)[k].lastUse < oldestUse) {
                    oldestUse = (*it)[k].lastUse;
                    oldest = it;
                    oldestIndex = k;
                }
            }
        }
        if (oldest != idle.end()) {
            sqlite3_finalize((*oldest)[oldestIndex].stmt);
            oldest->erase(oldest->begin() + std::ptrdiff_t(oldestIndex));
            // An empty list is removed with its key, or the hash would keep the text of every
            // statement ever forgotten.
            if (oldest->empty())
                idle.erase(oldest);
            --idleCount;
        }
    }
    idle[key].push_back(std::move(p));
    ++idleCount;
}

// ---- statement --------------------------------------------------------------------

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteDb> db, QString key, SqliteDb::Prepared p)
    : m_db(std::move(db)), m_key(std::move(key)), m_p(std::move(p))
{
    // Asked once and kept: step() uses it to decide whether the triggers matter and whether a
    // count of changed rows makes sense.
    m_readOnly = sqlite3_stmt_readonly(m_p.stmt) != 0;
}

// Goes through recycle() even after the connection was closed; there the statement is finalized,
// which lets SQLite free a handle that was waiting for it.
SqliteStatement::~SqliteStatement()
{
    m_db->recycle(m_key, std::move(m_p));
}

int SqliteStatement::paramCount() const
{
    return sqlite3_bind_parameter_count(m_p.stmt);
}

// The error is also copied to the shared SqliteDb, so callers that ask the connection rather than
// the statement find it too.
void SqliteStatement::fail(int rc)
{
    if (m_db->db) {
        m_error.code = sqlite3_extended_errcode(m_db->db);
        m_error.text = QString::fromUtf8(sqlite3_errmsg(m_db->db));
    } else {
        m_error.code = rc;
        m_error.text = QStringLiteral("not connected");
    }
    // The handle may hold no error of its own; the caller's rc then keeps a failure from carrying
    // code 0.
    if (m_error.code == 0)
        m_error.code = rc;
    m_db->lastError = m_error;
}

// index counts from 0 and SQLite from 1, so index 0 fills ?1. SQLite refuses to bind while a
// statement stands on a row; after Step::Row, call reset() first.
bool SqliteStatement::bind(int index, const Value& v)
{
    if (!m_db->db) {
        fail(SQLITE_MISUSE);
        return false;
    }
    const int p = index + 1;
    int rc = SQLITE_OK;
    char buf[40];
    if (v.isNull()) {
        rc = sqlite3_bind_null(m_p.stmt, p);
    } else {
        switch (v.type()) {
        case Type::Any:
            rc = sqlite3_bind_null(m_p.stmt, p);
            break;
        case Type::String: {
            const QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because u is gone
            // at the end of this case. The same holds for buf and the blob below.
            rc = sqlite3_bind_text64(m_p.stmt, p, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case Type::Long:
            rc = sqlite3_bind_int64(m_p.stmt, p, v.toLong());
            break;
        case Type::Decimal: {
            const Decimal d = v.toDecimal();
            // A decimal without a fraction is bound as an integer and stays exact: 12.00 goes in
            // as 12. 12.50, or a whole number beyond 64 bits, is bound as a double and keeps only
            // a double's precision.
            const Decimal whole = d.truncate(0);
            const __int128 m = whole.mantissa();
            if (whole == d && m >= INT64_MIN && m <= INT64_MAX)
                rc = sqlite3_bind_int64(m_p.stmt, p, std::int64_t(m));
            else
                rc = sqlite3_bind_double(m_p.stmt, p, d.toDouble());
            break;
        }
        case Type::Double:
            rc = sqlite3_bind_double(m_p.stmt, p, v.toDouble());
            break;
        case Type::Date: {
            const int n = detail::formatDate(buf, v.toDate());
            rc = sqlite3_bind_text(m_p.stmt, p, buf, n, SQLITE_TRANSIENT);
            break;
        }
        case Type::Time: {
            const int n = detail::formatTime(buf, v.toTime());
            rc = sqlite3_bind_text(m_p.stmt, p, buf, n, SQLITE_TRANSIENT);
            break;
        }
        case Type::DateTime: {
            const int n = detail::formatDateTime(buf, v.toDateTime());
            rc = sqlite3_bind_text(m_p.stmt, p, buf, n, SQLITE_TRANSIENT);
            break;
        }
        case Type::Boolean:
            rc = sqlite3_bind_int(m_p.stmt, p, v.toBool() ? 1 : 0);
            break;
        case Type::Blob: {
            const QByteArray b = v.toBlob();
            rc = sqlite3_bind_blob64(m_p.stmt, p, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        // Worded here with the position as SQLite counts it, since the handle's own message does
        // not say how many parameters there are.
        if (rc == SQLITE_RANGE) {
            m_error = {rc, QStringLiteral("parameter %1 does not exist (the statement has %2)")
                               .arg(p)
                               .arg(paramCount())};
            m_db->lastError = m_error;
        } else {
            fail(rc);
        }
        return false;
    }
    return true;
}

// A reset() alone keeps the bound values; this is what sets them back to NULL.
void SqliteStatement::clearBindings()
{
    sqlite3_clear_bindings(m_p.stmt);
}

// After Step::Row the statement holds its read open until it is stepped to the end or reset. After
// Done or Error it is already reset, its columns can no longer be read, and another step() runs it
// from the start with the same bindings.
Statement::Step SqliteStatement::step()
{
    if (!m_db->db) {
        fail(SQLITE_MISUSE);
        return Step::Error;
    }
    // Reads fire no triggers, so only writing statements pay for a look at them. A statement that
    // changes the schema leaves that look to the next write.
    if (m_p.mayChangeSchema)
        m_db->beforeSchemaChange(m_key);
    else if (!m_readOnly && m_db->placesStale)
        m_db->keepColumnPlaces();
    int rc = sqlite3_step(m_p.stmt);
    // Another program changed a table under a statement prepared before: a
    // trigger of places made for the old table may name a column gone. Once
    // the triggers follow the table, the statement (which wrote nothing) runs.
    if (rc == SQLITE_ERROR && !m_readOnly && !m_p.mayChangeSchema && m_db->keepColumnPlaces()) {
        // A failed statement is reset before it runs again. There is one retry only; a second
        // failure is reported below.
        sqlite3_reset(m_p.stmt);
        rc = sqlite3_step(m_p.stmt);
    }
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE) {
        // The count belongs to the handle and changes with the next write by any statement, so it
        // is kept here for rowsChanged().
        m_changes = m_readOnly ? 0 : sqlite3_changes64(m_db->db);
        // Finished: let go of the read snapshot at once.
        sqlite3_reset(m_p.stmt);
        m_error = {};
        return Step::Done;
    }
    // The reset repeats the error of the failed step on the handle, so fail() still finds the
    // right message afterwards.
    sqlite3_reset(m_p.stmt);
    fail(rc);
    return Step::Error;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_p.stmt);
}

QString SqliteStatement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_p.stmt, i));
}

// Only a result column taken straight from a table column has a declared type; an expression such
// as count(*) gives an empty string.
QString SqliteStatement::columnDeclaredType(int i) const
{
    const char* d = sqlite3_column_decltype(m_p.stmt, i);
    return d ? QString::fromUtf8(d) : QString();
}

ColumnType SqliteStatement::columnType(int i) const
{
    if (i < 0 || i >= columnCount())
        return {};
    return (*m_p.columns)[std::size_t(i)];
}

bool SqliteStatement::isNull(int i) const
{
    return sqlite3_column_type(m_p.stmt, i) == SQLITE_NULL;
}

namespace {

// One look-up of the cell (one lock of the handle) instead of one per part;
// the value is read before the statement moves on, on the thread that steps it.
inline void rawCell(sqlite3_stmt* st, int i, RawCell& out)
{
    sqlite3_value* v = sqlite3_column_value(st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.storage = RawCell::Storage::Integer;
        out.integer = sqlite3_value_int64(v);
        return;
    case SQLITE_FLOAT:
        out.storage = RawCell::Storage::Real;
        out.real = sqlite3_value_double(v);
        return;
    case SQLITE_TEXT:
        out.storage = RawCell::Storage::Text;
        // The text is fetched before its size, so that the size is that of the UTF-8 form. The
        // pointer belongs to SQLite and ends with the next step or reset; a caller that needs the
        // bytes longer must copy them.
        out.data = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.size = sqlite3_value_bytes(v);
        return;
    case SQLITE_BLOB:
        out.storage = RawCell::Storage::Blob;
        out.data = static_cast<const char*>(sqlite3_value_blob(v));
        out.size = sqlite3_value_bytes(v);
        return;
    default:
        out.storage = RawCell::Storage::Null;
        return;
    }
}

} // namespace

bool SqliteStatement::readRaw(int i, RawCell& out) const
{
    rawCell(m_p.stmt, i, out);
    return true;
}

// out must have room for n cells. As with readRaw, nothing is converted, and the cells point into
// the current row.
bool SqliteStatement::readRawRow(RawCell* out, int n) const
{
    sqlite3_stmt* st = m_p.stmt;
    for (int i = 0; i < n; ++i)
        rawCell(st, i, out[i]);
    return true;
}

QString SqliteStatement::sql() const
{
    return QString::fromUtf8(sqlite3_sql(m_p.stmt));
}

Value SqliteStatement::value(int i, Type wanted) const
{
    Value v;
    read(i, v, wanted);
    return v;
}

namespace {
// A stored value of another storage class than the wanted type: through the
// runtime's conversions (slow path, rare).
Value convertStored(sqlite3_stmt* st, int i, int storage, Type t)
{
    Value raw;
    switch (storage) {
    case SQLITE_INTEGER: raw = Value((long long)sqlite3_column_int64(st, i)); break;
    // Through the shortest decimal, so that a stored 0.1 converts as 0.1 and not with the digits
    // of its binary value.
    case SQLITE_FLOAT: raw = Value(detail::decimalFromReal(sqlite3_column_double(st, i))); break;
    case SQLITE_BLOB:
        raw = Value(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
        break;
    default:
        raw = Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i)));
        break;
    }
    return raw.convertTo(t);
}
} // namespace

// The wanted type wins over the declared one. The switch handles the pairs of type and storage
// that need no general conversion; a case that breaks out goes on to convertStored() at the end.
void SqliteStatement::read(int i, Value& out, Type wanted) const
{
    sqlite3_stmt* st = m_p.stmt;
    const ColumnType ct = (i >= 0 && i < columnCount()) ? (*m_p.columns)[std::size_t(i)] : ColumnType{};
    const Type t = wanted != Type::Any ? wanted : ct.type;
    // Asked before any column text is fetched: SQLite may convert the cell for that, and its type
    // is undefined afterwards.
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL) {
        // The null carries the type the caller would have got, not a bare null.
        out = Value::null(t);
        return;
    }
    switch (t) {
    case Type::Any:
        switch (storage) {
        case SQLITE_INTEGER: out = Value((long long)sqlite3_column_int64(st, i)); return;
        case SQLITE_FLOAT: out = Value(sqlite3_column_double(st, i)); return;
        case SQLITE_BLOB:
            out = Value(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
            return;
        default:
            out = Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
            return;
        }
    case Type::String:
        if (storage == SQLITE_FLOAT) {
            // The decimal digits, not the binary expansion.
            out = Value(detail::decimalFromReal(sqlite3_column_double(st, i)).toString());
            return;
        }
        out = Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i)));
        return;
    case Type::Long:
        if (storage == SQLITE_INTEGER) {
            out = Value((long long)sqlite3_column_int64(st, i));
            return;
        }
        break;
    case Type::Decimal: {
        // The places come from the column's declaration, even when the caller asked for Decimal
        // himself. A column declared otherwise gives -1 and so the shortest form: 2.5 is read as
        // 2.5.
        const int places = ct.type == Type::Decimal ? ct.scale : -1;
        if (storage == SQLITE_INTEGER) {
            // Whole decimals were bound as integers, so there is nothing to round.
            out = Value(Decimal(std::int64_t(sqlite3_column_int64(st, i))));
            return;
        }
        if (storage == SQLITE_FLOAT) {
            out = Value(detail::decimalFromReal(sqlite3_column_double(st, i), places));
            return;
        }
        break;
    }
    case Type::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            out = Value(sqlite3_column_double(st, i));
            return;
        }
        break;
    case Type::Date:
    case Type::DateTime:
    case Type::Time:
        if (storage == SQLITE_TEXT) {
            const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int n = sqlite3_column_bytes(st, i);
            QDate d;
            QTime tm;
            bool hasTime = false;
            if (t == Type::Time) {
                // A bare time text, or the time of a datetime text.
                if (detail::parseDateTimeUtf8(s, n, d, tm, hasTime) && hasTime) {
                    out = Value(tm);
                    return;
                }
                auto pt = parseTimeText(QString::fromUtf8(s, n));
                out = pt ? Value(*pt) : Value::null(Type::Time);
                return;
            }
            // Text that is no date reads as a typed null, not as an error, so a caller cannot tell
            // it from a stored NULL by the value alone.
            if (!detail::parseDateTimeUtf8(s, n, d, tm, hasTime)) {
                out = Value::null(t);
                return;
            }
            if (t == Type::Date)
                out = Value(d);
            else
                out = Value(makeDateTime(d, tm));
            return;
        }
        break;
    case Type::Boolean:
        if (storage == SQLITE_INTEGER) {
            out = Value(sqlite3_column_int64(st, i) != 0);
            return;
        }
        break;
    case Type::Blob:
        if (storage == SQLITE_BLOB || storage == SQLITE_TEXT) {
            // Text asked for as a blob is handed out as its UTF-8 bytes.
            const void* p = storage == SQLITE_BLOB ? sqlite3_column_blob(st, i) : sqlite3_column_text(st, i);
            out = Value(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
            return;
        }
        break;
    }
    out = convertStored(st, i, storage, t);
}

// ---- connection ---------------------------------------------------------------------

namespace {
// Worked out once when a statement is compiled and then shared with it through the cache, so a
// reused statement does not parse its declared types again.
std::shared_ptr<const std::vector<ColumnType>> columnsOf(sqlite3_stmt* st)
{
    auto cols = std::make_shared<std::vector<ColumnType>>();
    const int n = sqlite3_column_count(st);
    cols->reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const char* d = sqlite3_column_decltype(st, i);
        cols->push_back(d ? columnTypeFromDeclared(QString::fromUtf8(d)) : ColumnType{});
    }
    return cols;
}

// Decides whether what follows the first statement is another one: "; -- done" is harmless, ";
// select 2" is not.
bool onlyBlanksOrComments(const char* p)
{
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* e = std::strstr(p + 2, "*/");
            // A block comment that is never closed runs to the end of the text, so nothing can
            // follow it.
            if (!e)
                return true;
            p = e + 2;
        } else {
            return false;
        }
    }
    return true;
}

// Every open of the database's files in the process is refused but this
// one: the files' own connection reaches them through openOwnedFile.
bool useOwnedOpen()
{
    // The replacement applies to the default VFS for the whole process, so it is done once, on the
    // first open. Only a VFS of version 3 or later has xSetSystemCall; without it the result is
    // false and open() takes no claim.
    static const bool done = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        return vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall &&
               vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&rt::openOwnedFile)) ==
                   SQLITE_OK;
    }();
    return done;
}
} // namespace

SqliteConnection::SqliteConnection() : m_db(std::make_shared<SqliteDb>()) {}

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const ConnectParams& params)
{
    close();
    // A new SqliteDb rather than the old one, because statements from before may still hold that;
    // they must keep seeing a closed handle and not wake up on the new database.
    m_db = std::make_shared<SqliteDb>();
    const auto parm = detail::parseDbParm(params.dbParm);

    QString path = params.database.trimmed();
    if (path.isEmpty())
        path = defaultDatabasePath();
    // A database in memory has no folder to make, no companion files and nothing to claim, so the
    // steps below that deal with files leave it out.
    const bool memory = path == u":memory:" || path.startsWith(u"file::memory:");
    if (!memory && !params.lookOnly)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const bool readOnly = params.lookOnly || parm.value(QStringLiteral("readonly")) == u"1";
    // Kept so that writableAgain() can open the same database again; the password is not kept with
    // it.
    m_params = params;
    m_params.password.clear();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_URI;

    // Must come before sqlite3_open_v2, so that the file is opened through the replaced call.
    const bool owned = useOwnedOpen();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_db->setError(rc, QStringLiteral("cannot open database \"%1\": %2")
                               .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))));
        // SQLite usually returns a handle even when the open fails; it carries the message read
        // above and still has to be closed.
        sqlite3_close_v2(db);
        return false;
    }
    m_db->db = db;
    m_db->path = memory ? path : QFileInfo(path).absoluteFilePath();
    m_db->leaveAsFound = readOnly && !memory && !path.startsWith(QLatin1String("file:")) &&
                         !QFileInfo::exists(m_db->path + QStringLiteral("-wal")) &&
                         !QFileInfo::exists(m_db->path + QStringLiteral("-shm"));
    if (owned && !memory && !path.startsWith(QLatin1String("file:"))) {
        // Nothing else in the process may open it: a closed descriptor on
        // the file or its -shm would drop this connection's locks.
        m_db->claim = rt::claimDatabaseFile(m_db->path);
        if (m_db->claim < 0) {
            m_db->close();
            m_db->setError(SQLITE_CANTOPEN,
                           QStringLiteral("cannot open database \"%1\": its files cannot be kept from the rest of the "
                                          "program (its folder cannot be held, or too many databases are open)")
                               .arg(path));
            return false;
        }
    }
    sqlite3_extended_result_codes(db, 1);
    // Read-write asked, but the file could not be written.
    m_readOnlyFile = !memory && !readOnly && sqlite3_db_readonly(db, "main") == 1;

    bool ok = true;
    const int timeout = parm.value(QStringLiteral("busytimeout"), QStringLiteral("5000")).toInt(&ok);
    // In milliseconds. Text that is no number, or a negative one, falls back to 5000; 0 is
    // accepted and means that a locked database fails at once.
    sqlite3_busy_timeout(db, ok && timeout >= 0 ? timeout : 5000);

    // WAL: readers never wait for the writer; a file that is not a database
    // fails here rather than at the first statement.
    if (!execSimple(readOnly ? "PRAGMA schema_version" : "PRAGMA journal_mode=WAL") ||
        !execSimple("PRAGMA foreign_keys=ON")) {
        Error e = m_db->lastError;
        e.text = QStringLiteral("cannot open database \"%1\": %2").arg(path, e.text);
        close();
        // The failed open ends with an empty SqliteDb that holds nothing but the error, so
        // lastError() can still tell why.
        m_db = std::make_shared<SqliteDb>();
        m_db->lastError = e;
        return false;
    }
    rc = registerTransactSqlFunctions(db);
    if (rc != SQLITE_OK) {
        // Before close(), as the message is read from the handle.
        m_db->setError(rc);
        close();
        return false;
    }
    // Made now, outside any transaction, the triggers that keep decimal
    // places outlast a rollback.
    m_db->keepColumnPlaces();
    m_db->lastError = {};
    return true;
}

bool SqliteConnection::execSimple(const char* sql)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(m_db->db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        m_db->setError(sqlite3_extended_errcode(m_db->db),
                       msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

void SqliteConnection::close()
{
    // m_db itself stays, so lastError() and database() still answer and later calls find a closed
    // handle instead of a null pointer.
    m_db->close();
}

bool SqliteConnection::isOpen() const
{
    return m_db->isOpen();
}

QString SqliteConnection::database() const
{
    return m_db->path;
}

QString SqliteConnection::translate(const QString& sql) const
{
    return translateTransactSql(sql);
}

QString SqliteConnection::tableCountSql() const
{
    return QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND lower(name) = lower(:name)");
}

// Returns null on failure, with the reason in lastError(). The cache is keyed by the caller's text
// before translation, so a hit saves both the translation and the compilation.
std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql)
{
    if (!isOpen()) {
        m_db->setError(SQLITE_MISUSE, QStringLiteral("not connected"));
        return nullptr;
    }
    // Before the cache is searched, because success replaces m_db and the cache with it. If it
    // fails, the statement is prepared on the read-only handle and reading goes on.
    if (m_readOnlyFile)
        writableAgain();
    auto it = m_db->idle.find(sql);
    if (it != m_db->idle.end() && !it->empty()) {
        // The entry leaves the cache while it is in use, so two live statements with the same text
        // never share one SQLite statement.
        SqliteDb::Prepared p = std::move(it->back());
        it->pop_back();
        if (it->empty())
            m_db->idle.erase(it);
        --m_db->idleCount;
        return std::make_unique<SqliteStatement>(m_db, sql, std::move(p));
    }

    const QString translated = translate(sql);
    const QByteArray text = translated.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db->db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                      &tail);
    if (rc != SQLITE_OK) {
        m_db->setError(rc);
        sqlite3_finalize(st);
        return nullptr;
    }
    // SQLite accepts a text of blanks or comments only and returns no statement for it.
    if (!st) {
        m_db->setError(SQLITE_MISUSE, QStringLiteral("empty statement"));
        return nullptr;
    }
    if (tail && !onlyBlanksOrComments(tail)) {
        sqlite3_finalize(st);
        m_db->setError(SQLITE_MISUSE, QStringLiteral("more than one statement in one call: \"%1\"")
                                          .arg(QString::fromUtf8(tail).trimmed().left(60)));
        return nullptr;
    }
    SqliteDb::Prepared p;
    p.stmt = st;
    p.columns = columnsOf(st);
    // Tested on the translated text, the one that SQLite runs.
    p.mayChangeSchema = mayChangeSchema(translated);
    // A new writing statement may write a table made since the triggers
    // that keep decimal places were (by another program, too).
    if (!p.mayChangeSchema && !sqlite3_stmt_readonly(st))
        m_db->keepColumnPlaces();
    return std::make_unique<SqliteStatement>(m_db, sql, std::move(p));
}

// Runs the statements as written, without translate() and without the cache, and throws away any
// rows. It opens no transaction: when the third statement fails outside one, the first two stay in
// effect. A caller that needs all or nothing begins a transaction first, as
// SchemaRegistry::apply() does.
bool SqliteConnection::executeScript(const QString& script)
{
    if (!isOpen()) {
        m_db->setError(SQLITE_MISUSE, QStringLiteral("not connected"));
        return false;
    }
    const QByteArray text = script.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        // Compiled one at a time, each after the one before has run, since a statement may name a
        // table that the previous one created.
        int rc = sqlite3_prepare_v2(m_db->db, p, int(end - p), &st, &tail);
        const QString stmtText = QString::fromUtf8(p, int((tail ? tail : end) - p)).trimmed();
        if (rc != SQLITE_OK) {
            m_db->setError(rc);
            m_db->lastError.text += QStringLiteral(" in: %1").arg(stmtText.left(200));
            sqlite3_finalize(st);
            return false;
        }
        if (st) {
            // The same care for the triggers as in SqliteStatement::step(), which these statements
            // do not pass through.
            if (mayChangeSchema(stmtText))
                m_db->beforeSchemaChange(stmtText);
            else if (!sqlite3_stmt_readonly(st) && m_db->placesStale)
                m_db->keepColumnPlaces();
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                // Before the finalize, while the handle still holds the message of the failed
                // step.
                m_db->setError(rc);
                m_db->lastError.text += QStringLiteral(" in: %1").arg(stmtText.left(200));
                sqlite3_finalize(st);
                return false;
            }
            sqlite3_finalize(st);
        }
        // Without progress in the text the loop would never end.
        if (!tail || tail == p)
            break;
        p = tail;
    }
    m_db->lastError = {};
    return true;
}

// IMMEDIATE takes the write lock here, after waiting up to the busy timeout, and not at the first
// write. What is read after begin() therefore cannot be changed by another writer before the
// commit; the second isRecorded() in SchemaRegistry::apply() depends on it.
bool SqliteConnection::begin()
{
    if (!isOpen())
        return false;
    return execSimple("BEGIN IMMEDIATE");
}

// A file that could not be written when the handle was opened is read
// through a read-only handle, which stays read-only for good. Once the file
// can be written, a handle opened anew takes its place before the next
// statement, so that a save need not wait for the program to start again;
// not inside a transaction, nor while a caller still holds one of the old
// handle's statements (a cursor being read).
bool SqliteConnection::writableAgain()
{
    // The -wal and -shm a read-only handle made are as read-only as the file was.
    for (const char* companion : {"", "-wal", "-shm"}) {
        const QByteArray file = QFile::encodeName(m_db->path + QLatin1String(companion));
        // The database file itself must exist and be writable; a companion may also be missing,
        // which is what ENOENT lets through.
        if (::access(file.constData(), W_OK) != 0 && (*companion == '\0' || errno != ENOENT))
            return false;
    }
    // SQLite lists all statements of the handle, idle ones included. With three listed and two
    // idle, a caller holds one, and the swap would leave it on the old handle.
    int statements = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(m_db->db, nullptr); st; st = sqlite3_next_stmt(m_db->db, st))
        ++statements;
    if (statements != m_db->idleCount || !sqlite3_get_autocommit(m_db->db))
        return false;
    SqliteConnection fresh;
    if (!fresh.open(m_params) || sqlite3_db_readonly(fresh.m_db->db, "main") != 0)
        return false;
    // The old handle closes with `fresh`.
    std::swap(m_db, fresh.m_db);
    m_readOnlyFile = false;
    return true;
}

bool SqliteConnection::commit()
{
    if (!isOpen())
        return false;
    // Autocommit means that no transaction is open, and COMMIT would then be an error; having
    // nothing to commit counts as success.
    if (sqlite3_get_autocommit(m_db->db))
        return true;
    // A commit that fails because the database is busy leaves the transaction open, so the caller
    // has to try again or roll back.
    return execSimple("COMMIT");
}

bool SqliteConnection::rollback()
{
    if (!isOpen())
        return false;
    // As in commit(), nothing to take back is a success, so callers may roll back after a failure
    // without asking first.
    if (sqlite3_get_autocommit(m_db->db))
        return true;
    // Triggers made inside the transaction go back with it.
    m_db->placesStale = true;
    return execSimple("ROLLBACK");
}

bool SqliteConnection::inTransaction() const
{
    // SQLite's own state is asked and no flag kept, so a BEGIN or COMMIT run as plain SQL is seen
    // as well.
    return isOpen() && !sqlite3_get_autocommit(m_db->db);
}

qint64 SqliteConnection::lastInsertId() const
{
    return isOpen() ? sqlite3_last_insert_rowid(m_db->db) : 0;
}

qint64 SqliteConnection::rowsChanged() const
{
    // The count of the latest write on the handle, by whichever statement;
    // SqliteStatement::rowsChanged() keeps that of its own last run.
    return isOpen() ? sqlite3_changes64(m_db->db) : 0;
}

Error SqliteConnection::lastError() const
{
    return m_db->lastError;
}

} // namespace rt::sql
