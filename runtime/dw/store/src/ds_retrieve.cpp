// SetTransObject and Retrieve.
#include "store_impl.h"
#include "runtime/sql/failure.h"

#include "runtime/dw/definition.h"
#include "runtime/sql/connection.h"
#include "runtime/sql/transaction.h"

#include <cmath>
#include <mutex>

namespace rt::dw {

using namespace detail;

int DataStore::SetTransObject(Transaction& trans)
{
    d->trans = &trans;
    for (auto& [c, ch] : d->children)
        if (!ch->transObject())
            ch->SetTransObject(trans);
    return 1;
}

Transaction* DataStore::transObject() const { return d->trans; }

long DataStore::RetrieveArgs(const Values& args) { return d->retrieve(args); }

bool DataStore::retrievedRows() const { return d->retrieved; }

Values DataStore::lastRetrieveArgs() const { return d->lastArgs; }

void DataStore::setQuietRead(bool quiet) { d->quietRead = quiet; }

QString DataStore::dbErrorText(const DbError& e)
{
    // The cause in the clerk's words; the database's own text goes to the log.
    if (!e.text.isEmpty())
        qWarning("database error %ld: %s", long(e.code), qUtf8Printable(e.text));
    sql::Failure f = sql::classify(QString(), e.code, e.text);
    if (f == sql::Failure::None)
        f = sql::Failure::Other;
    // A retrieve (no row being written) puts no typed work at stake.
    return QStringLiteral("数据库错误: %1").arg(e.row == 0 ? sql::readFailureText(f, e.text) : sql::failureText(f, e.text));
}

namespace {
std::mutex g_sinkMutex;
DataStore::MessageSink g_sink;
} // namespace

void DataStore::setMessageSink(MessageSink sink)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void showStoreMessage(const QString& title, const QString& text)
{
    DataStore::MessageSink s;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        s = g_sink;
    }
    if (s)
        s(title, text);
}

// Tells the owner; without an owner that takes the error over, the default
// message goes to the message sink. Returns false (for the callers' returns).
bool DataStore::Impl::reportDbError(const DbError& e)
{
    lastError = e;
    const int r = quietRead ? 1 : events ? events->dbError(*self, e) : 0;
    if (r == 0)
        showStoreMessage(QStringLiteral("错误"), DataStore::dbErrorText(e));
    return false;
}

namespace {

inline int digits(const char* s, int at, int count)
{
    int v = 0;
    for (int i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Days of a month of the Gregorian calendar (years 1..9999 here).
inline int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))
        return 29;
    return kDays[m - 1];
}

std::int64_t julianDay(int y, int m, int d)
{
    const int a = (14 - m) / 12;
    const std::int64_t yy = std::int64_t(y) + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

// The stored shapes "yyyy-mm-dd" and "yyyy-mm-dd hh:mm[:ss[.fff]]" as a
// Julian day and milliseconds of the day; false for any other shape.
bool parseStoredDateTime(const char* s, int n, std::int64_t& jd, std::int64_t& ms)
{
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return false;
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo))
        return false;
    jd = julianDay(y, mo, d);
    ms = 0;
    if (n == 10)
        return true;
    if ((s[10] != ' ' && s[10] != 'T') || n < 16 || s[13] != ':')
        return false;
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2);
    int sec = 0, frac = 0;
    if (h < 0 || h > 23 || mi < 0 || mi > 59)
        return false;
    if (n > 16) {
        if (n < 19 || s[16] != ':' || (sec = digits(s, 17, 2)) < 0 || sec > 59)
            return false;
        if (n > 19) {
            if (s[19] != '.' || n > 23 || n == 20)
                return false;
            int scale = 100;
            for (int i = 20; i < n; ++i, scale /= 10) {
                if (s[i] < '0' || s[i] > '9')
                    return false;
                frac += (s[i] - '0') * scale;
            }
        }
    }
    ms = ((h * 60 + mi) * 60 + sec) * 1000LL + frac;
    return true;
}

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// How one result column goes into its cells, decided once per retrieve.
struct ColumnReader {
    Kind kind = Kind::Text;
    int places = -1;       // a decimal column's places as the connection rounds them
    double scale = 0;      // 10^places for 0..18 places, else 0
};

// A stored real as a decimal of the column's places, as the connection's
// decimalFromReal gives it: the scaled real rounded half away from zero when
// that is exact (below 2^51) and not within a hair of a half; false for the
// rest (the connection decides those on the shortest decimal form).
inline bool scaledReal(double v, double scale, std::int64_t& m)
{
    const double scaled = v * scale;
    if (!(std::fabs(scaled) < 2251799813685248.0))
        return false;
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-6)
        return false;
    m = std::int64_t(std::round(scaled));
    return true;
}

// Stores a raw cell of the kinds whose stored form needs no conversion;
// false leaves the cell to the connection's conversions.
inline bool storeRaw(RowBuilder& b, int c, const ColumnReader& r, const sql::RawCell& raw)
{
    using S = sql::RawCell::Storage;
    if (raw.storage == S::Null) {
        b.setNull(c);
        return true;
    }
    switch (r.kind) {
    case Kind::Text:
        if (raw.storage != S::Text)
            return false;
        b.setBytes(c, raw.data, std::size_t(raw.size));
        return true;
    case Kind::Blob:
        if (raw.storage != S::Text && raw.storage != S::Blob)
            return false;
        b.setBytes(c, raw.data, std::size_t(raw.size));
        return true;
    case Kind::Long:
        if (raw.storage != S::Integer)
            return false;
        b.setLong(c, raw.integer);
        return true;
    case Kind::Real:
        if (raw.storage == S::Integer)
            b.setReal(c, double(raw.integer));
        else if (raw.storage == S::Real)
            b.setReal(c, raw.real);
        else
            return false;
        return true;
    case Kind::Dec:
        if (raw.storage == S::Integer) {
            if (raw.integer <= RowBuilder::kInlineDecimal && raw.integer >= -RowBuilder::kInlineDecimal)
                b.setDecimalInline(c, raw.integer, 0);
            else
                b.setDecimal(c, Decimal(raw.integer));
        } else if (raw.storage == S::Real) {
            std::int64_t m = 0;
            if (r.scale != 0 && scaledReal(raw.real, r.scale, m))
                b.setDecimalInline(c, m, r.places);
            else
                b.setDecimal(c, sql::detail::decimalFromReal(raw.real, r.places));
        } else
            return false;
        return true;
    case Kind::Bool:
        if (raw.storage != S::Integer)
            return false;
        b.setSlot(c, raw.integer != 0 ? 1 : 0);
        return true;
    case Kind::Date:
    case Kind::DateTime: {
        if (raw.storage != S::Text)
            return false;
        std::int64_t jd = 0, ms = 0;
        if (!parseStoredDateTime(raw.data, raw.size, jd, ms))
            return false;
        b.setSlot(c, std::uint64_t(r.kind == Kind::Date ? jd : jd * 86400000LL + ms));
        return true;
    }
    case Kind::Time:
        return false;
    }
    return false;
}

// The value a retrieval argument is bound with: converted to the declared
// type where the caller passed another (a number for a string argument).
Value argumentValue(const ArgInfo& a, const Value& v)
{
    if (v.isNull())
        return Value::null(a.type);
    if (v.type() == a.type || a.type == Type::Any)
        return v;
    if (a.type == Type::Decimal && v.isNumeric())
        return v;
    Value c = v.convertTo(a.type);
    return c.isNull() ? v : c;
}

} // namespace

long DataStore::Impl::retrieve(const Values& argv)
{
    if (!def || !trans || ncols() == 0)
        return -1;
    pendingText.reset();
    const int start = events ? events->retrieveStart(*self) : 0;
    if (start == 1)
        return long(rows(Buffer::Primary).size());
    const bool append = start == 2;

    const QString select = def->tableDef().select;
    Query q = trans->prepare(select);
    if (!q.isValid()) {
        DbError e{trans->SQLDBCode, trans->SQLErrText, select, Buffer::Primary, 0};
        reportDbError(e);
        return -1;
    }
    // Arguments by name; extra values are ignored, missing ones are null.
    Values used;
    for (std::size_t i = 0; i < args.size(); ++i)
        used.push_back(argumentValue(args[i], i < argv.size() ? argv[i] : Value()));
    const QStringList names = q.paramNames();
    Values binds;
    int anon = 0;
    for (int p = 0; p < names.size(); ++p) {
        Value v;
        if (names[p] == QLatin1String("?")) {
            if (anon < int(used.size()))
                v = used[std::size_t(anon)];
            ++anon;
        } else {
            for (std::size_t i = 0; i < args.size(); ++i)
                if (args[i].name.compare(names[p], Qt::CaseInsensitive) == 0) {
                    v = used[i];
                    break;
                }
        }
        binds.push_back(v);
        q.bind(p, v);
    }
    if (events) {
        SqlPreview pv{SqlPreview::Kind::Select, select, binds, Buffer::Primary, 0};
        if (events->sqlPreview(*self, pv) != PreviewAction::Continue)
            return -1;
    }
    lastArgs = used;
    retrieved = true;

    if (!append) {
        // A new retrieve starts from nothing: every buffer is emptied.
        data->clear();
    }
    auto& prim = rows(Buffer::Primary);
    const RowLayout& l = layout();
    const int n = ncols();
    const int qcols = std::min(q.columnCount(), n);
    std::vector<Type> wanted(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        wanted[std::size_t(c)] = cols[std::size_t(c)].type;
    const sql::Statement* st = q.statement();
    // Each column's reader: its kind and, for decimals, the places the
    // connection rounds the result's column to.
    std::vector<ColumnReader> readers(std::size_t(std::max(qcols, 0)));
    for (int c = 0; c < qcols; ++c) {
        ColumnReader& r = readers[std::size_t(c)];
        r.kind = l.kinds[std::size_t(c)];
        if (st) {
            const sql::ColumnType ct = st->columnType(c);
            r.places = ct.type == Type::Decimal ? ct.scale : -1;
        }
        r.scale = r.places >= 0 && r.places <= 18 ? kPow10[r.places] : 0;
    }
    RowBuilder b(l, &data->arena);
    Value cell;
    std::vector<sql::RawCell> raws(std::size_t(std::max(qcols, 0)));
    bool stopped = false;
    while (!stopped && q.next()) {
        b.reset();
        // The row's stored cells in one call to the backend.
        const bool raw = st && st->readRawRow(raws.data(), qcols);
        for (int c = 0; c < qcols; ++c) {
            // The stored form goes straight into the row where it can; the
            // rest (numbers in text columns, decimals held as reals, dates in
            // other shapes) through the connection's conversions.
            if (raw && storeRaw(b, c, readers[std::size_t(c)], raws[std::size_t(c)]))
                continue;
            q.read(c, cell, wanted[std::size_t(c)]);
            if (cell.isNull()) {
                b.setNull(c);
                continue;
            }
            switch (l.kinds[std::size_t(c)]) {
            case Kind::Text: b.setText(c, cell.toString()); break;
            case Kind::Long: b.setLong(c, cell.toLong()); break;
            case Kind::Real: b.setReal(c, cell.toDouble()); break;
            case Kind::Dec: b.setDecimal(c, cell.toDecimal()); break;
            default:
                if (!b.setValue(c, cell))
                    b.setNull(c);
                break;
            }
        }
        for (int c = qcols; c < n; ++c)
            b.setNull(c);
        prim.push_back(b.finish(std::uint8_t(ItemStatus::NotModified)));
        if (events && events->retrieveRow(*self, long(prim.size())) == 1)
            stopped = true;
    }
    if (!stopped && q.sqlCode() < 0) {
        const DbError e{trans->SQLDBCode, q.errorText().isEmpty() ? trans->SQLErrText : q.errorText(), select,
                        Buffer::Primary, 0};
        if (!append)
            data->clear();
        for (DataStore* v : data->views)
            v->d->current = 0;
        changed(DataChange::Reset);
        reportDbError(e);
        return -1;
    }
    // The object's filter and sort apply to what was read.
    if (filterExpr.isValid())
        applyFilter();
    if (!sortKeys.empty())
        applySort();
    for (DataStore* v : data->views) {
        v->d->current = v->d->rows(Buffer::Primary).empty() ? 0 : (append ? std::max(v->d->current, 1L) : 1);
        v->d->pendingText.reset();
    }
    ++groupVersion;
    if (!quietRead)
        retrieveChildren();
    changed(DataChange::Reset);
    const long count = long(prim.size());
    if (events)
        events->retrieveEnd(*self, count);
    return count;
}

} // namespace rt::dw
