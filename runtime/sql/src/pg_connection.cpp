/*
 * Runs SQL on a PostgreSQL session through libpq and hands the rows back as runtime values. A
 * connection shares one PgDb handle with the statements it prepares; the handle owns the session,
 * the plan cache, the last error and the last change count. prepare() rewrites the caller's text,
 * settles the parameter types with the server and caches the plan; a statement then binds its
 * values, executes on the first step() and converts cells as they are read. Writes need BEGIN plus
 * an advisory lock per schema, taken by begin(), or by a lone write or script that finds no
 * transaction open. Prepared statements inside a transaction run under a savepoint, so a failure
 * leaves the transaction usable.
 */
#include "pg_backend.h"

#include "runtime/sql/failure.h"

#include "runtime/datetime.h"
#include "runtime/sql/translate.h"
#include "sqlite_backend.h"
#include "sqltokens.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

namespace rt::sql {

namespace {
// Type numbers of the server's built-in types.
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700, kTimestamp = 1114, kText = 25;

// The integer, numeric and float types. Boolean is left out on purpose: bind() and read() treat it
// in branches of its own, because the server spells it "t" and "f".
bool isNumericType(unsigned oid)
{
    return oid == kInt2 || oid == kInt4 || oid == kInt8 || oid == kNumeric || oid == kFloat4 || oid == kFloat8;
}

// A message of the server without its "ERROR:  " prefix and trailing newline.
QString messageOf(const PGresult* res, PGconn* conn)
{
    // Only an error result carries this field. With no result at all, or a result without the
    // field (a lost connection), the text comes from the connection instead.
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString text = QString::fromUtf8(primary ? primary : (conn ? PQerrorMessage(conn) : "not connected")).trimmed();
    // The detail names the offending values, so a unique violation reads like: duplicate key value
    // violates unique constraint "t_pkey" (Key (id)=(1) already exists.)
    if (res) {
        if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
            text += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail).trimmed());
    }
    return text;
}

// Owns one PGresult and clears it at the end of the scope, on early returns too. Copying is
// disabled because two owners would clear the same result twice.
struct Result {
    PGresult* res = nullptr;
    explicit Result(PGresult* r) : res(r) {}
    ~Result() { PQclear(res); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool ok() const
    {
        // A null result counts as failed, and so does the status of an empty query, which is
        // neither of the two accepted here.
        const auto s = PQresultStatus(res);
        return res && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
    }
};

// Makes a name usable as an identifier whatever it contains: inner quotes are doubled and the case
// is kept, so a quoted "Stock" and a plain stock are different tables. The buffer belongs to libpq
// and must go back through PQfreemem. When libpq cannot quote the name, the result is an empty
// quoted identifier, which the server refuses.
QByteArray quoteIdent(PGconn* conn, const QString& name)
{
    const QByteArray u = name.toUtf8();
    char* q = PQescapeIdentifier(conn, u.constData(), std::size_t(u.size()));
    QByteArray out(q ? q : "\"\"");
    PQfreemem(q);
    return out;
}

// Returns the text with its surrounding quotes, so callers join it into SQL without adding any. A
// text with backslashes comes back in the E'...' form.
QByteArray quoteLiteral(PGconn* conn, const QString& text)
{
    const QByteArray u = text.toUtf8();
    char* q = PQescapeLiteral(conn, u.constData(), std::size_t(u.size()));
    QByteArray out(q ? q : "''");
    PQfreemem(q);
    return out;
}

// Runs fn under a savepoint when a transaction is open, so that a failing
// statement undoes only itself and the transaction goes on, as on SQLite.
template <typename Fn>
PGresult* guarded(PgDb& db, Fn fn)
{
    // Taken before fn runs, since fn may change it. Only a healthy open transaction gets a
    // savepoint: an idle session has nothing to attach one to, and a transaction already in error
    // would refuse the command.
    const bool inTx = PQtransactionStatus(db.conn) == PQTRANS_INTRANS;
    if (inTx)
        PQclear(PQexec(db.conn, "SAVEPOINT kivu_statement"));
    // The savepoint commands have results of their own, so the error fields of this one stay
    // readable after the rollback. The caller owns it and must clear it; it can be null.
    PGresult* res = fn();
    if (inTx) {
        const auto s = PQresultStatus(res);
        const bool good = res && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
        PQclear(PQexec(db.conn, good ? "RELEASE SAVEPOINT kivu_statement" : "ROLLBACK TO SAVEPOINT kivu_statement"));
    }
    return res;
}
} // namespace

int pgErrorCode(const char* sqlstate)
{
    return int(sqlstateCode(sqlstate));
}

// ---- database handle -----------------------------------------------------------

bool PgDb::inTransaction() const
{
    if (!conn)
        return false;
    // A transaction in error still counts as open, because the session stays in it until a
    // ROLLBACK is sent.
    const auto s = PQtransactionStatus(conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgDb::close()
{
    if (!conn)
        return;
    // Closing the session rolls back whatever it holds open.
    PQfinish(conn);
    // Statements share this handle and may outlive the close: the null pointer is what makes their
    // execute() answer "not connected". The cache goes as well, since prepared names exist only
    // within the session that made them.
    conn = nullptr;
    cache.clear();
}

void PgDb::setError(const PGresult* res)
{
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // A connection that broke says so in libpq's words only: connection_failure.
    if (!state && (!conn || PQstatus(conn) != CONNECTION_OK))
        state = "08006";
    // A unique violation, "23505", gives 23505. The code is -1 when the server sent no state
    // although the connection is still good.
    lastError.code = state ? pgErrorCode(state) : -1;
    lastError.text = messageOf(res, conn);
    // A missing table or column is said in the same words on both databases
    // (a register that this installation lacks is told apart by them).
    const QByteArray st(state ? state : "");
    // These are the states for an undefined table and an undefined column. The name is what stands
    // between the first pair of double quotes: relation "stock" does not exist becomes no such
    // table: stock (relation "stock" does not exist). If the message has no quotes, the name part
    // stays empty and the server's words still follow in parentheses.
    if (st == "42P01" || st == "42703") {
        const int open = lastError.text.indexOf(u'"'), close = lastError.text.indexOf(u'"', open + 1);
        const QString name = open >= 0 && close > open ? lastError.text.mid(open + 1, close - open - 1) : QString();
        lastError.text = QStringLiteral("%1: %2 (%3)")
                             .arg(st == "42P01" ? QStringLiteral("no such table") : QStringLiteral("no such column"),
                                  name, lastError.text);
    }
}

void PgDb::setError(int code, const QString& text)
{
    lastError.code = code;
    lastError.text = text;
}

bool PgDb::beginWrite()
{
    // The lock belongs to the transaction, so COMMIT or ROLLBACK releases it and no unlock call
    // exists. Its key is a hash of the schema name; two schemas that happen to hash alike would
    // merely wait for each other. The wait is bounded by the lock_timeout that open() sets.
    if (!exec("BEGIN"))
        return false;
    // The write lock of this schema: writers queue here, at most BusyTimeout.
    if (!exec("SELECT pg_advisory_xact_lock(hashtext(current_schema()))")) {
        // The error is copied before the ROLLBACK, which would replace it if it failed too. Only
        // the text gains a prefix; the code stays the server's, so a timeout can still be told
        // from a lost connection.
        const Error e = lastError;
        exec("ROLLBACK");
        lastError = {e.code, QStringLiteral("database is locked: %1").arg(e.text)};
        return false;
    }
    return true;
}

bool PgDb::exec(const char* sql)
{
    if (!conn) {
        setError(-1, QStringLiteral("not connected"));
        return false;
    }
    // PQexec takes several commands separated by semicolons, which the session setup and the
    // function script rely on. It stops at the first failure and returns the last result. Success
    // leaves lastError as it was.
    Result r(PQexec(conn, sql));
    if (!r.ok()) {
        setError(r.res);
        return false;
    }
    return true;
}

// ---- statement -------------------------------------------------------------------

PgStatement::PgStatement(std::shared_ptr<PgDb> db, std::shared_ptr<PgPrepared> p)
    : m_db(std::move(db)), m_p(std::move(p))
{
    // paramTypes holds the caller's parameters only, and the hidden clock parameter gets one slot
    // after them. With two caller parameters and a getdate() there are three slots, yet
    // paramCount() is 2 and bind(2) is refused. Every slot starts as null, so a parameter that is
    // never bound is sent as NULL.
    const std::size_t n = m_p->paramTypes.size() + (m_p->clockParam >= 0 ? 1 : 0);
    m_values.resize(n);
    m_null.assign(n, true);
    m_binary.assign(n, 0);
}

PgStatement::~PgStatement()
{
    clearResult();
}

void PgStatement::clearResult()
{
    // A null m_res is the sign for step() to execute, and row -1 stands before the first row.
    // PQclear accepts null, so this may be called at any time.
    PQclear(m_res);
    m_res = nullptr;
    m_row = -1;
}

void PgStatement::fail(const PGresult* res)
{
    // The failure is kept twice: the connection's copy is overwritten by the next failing
    // statement, while this statement's own error() stays.
    m_db->setError(res);
    m_error = m_db->lastError;
}

void PgStatement::fail(int code, const QString& text)
{
    m_error = {code, text};
    m_db->lastError = m_error;
}

bool PgStatement::bind(int index, const Value& v)
{
    // Indexes count from 0, but the message counts from 1 like the $1 of the server's text.
    if (index < 0 || index >= paramCount()) {
        fail(-1, QStringLiteral("parameter %1 does not exist (the statement has %2)").arg(index + 1).arg(paramCount()));
        return false;
    }
    const std::size_t i = std::size_t(index);
    // The type the server settled on when the statement was prepared. It decides how blank text
    // and booleans are sent below.
    const unsigned type = m_p->paramTypes[i];
    m_binary[i] = 0;
    m_null[i] = v.isNull() || v.type() == Type::Any;
    if (m_null[i]) {
        m_values[i].clear();
        return true;
    }
    char buf[40];
    switch (v.type()) {
    case Type::Any: break;
    case Type::String: {
        m_values[i] = v.toString().toUtf8();
        // An empty text where the server wants a number stands for no value
        // (the embedded database keeps it as text, which reads back as none).
        if (isNumericType(type) && m_values[i].trimmed().isEmpty())
            m_null[i] = true;
        break;
    }
    case Type::Long: m_values[i] = QByteArray::number(v.toLong()); break;
    case Type::Decimal: m_values[i] = v.toDecimal().toString().toLatin1(); break;
    // Seventeen significant digits are enough for a double to come back bit for bit; 0.1 travels
    // as 0.10000000000000001.
    case Type::Double: m_values[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
    case Type::Date: m_values[i] = QByteArray(buf, detail::formatDate(buf, v.toDate())); break;
    case Type::Time: m_values[i] = QByteArray(buf, detail::formatTime(buf, v.toTime())); break;
    case Type::DateTime: m_values[i] = QByteArray(buf, detail::formatDateTime(buf, v.toDateTime())); break;
    case Type::Boolean:
        // A boolean parameter takes "t" or "f", but a number column would reject those letters, so
        // every other type gets 1 or 0.
        m_values[i] = type == kBool ? QByteArray(v.toBool() ? "t" : "f") : QByteArray(v.toBool() ? "1" : "0");
        break;
    case Type::Blob:
        // Blobs are the only values sent in binary format: the bytes go as they are, zero bytes
        // included, with their length telling the server where they end.
        m_values[i] = v.toBlob();
        m_binary[i] = 1;
        break;
    }
    return true;
}

void PgStatement::clearBindings()
{
    // This runs over the hidden clock slot as well, which does no harm because execute() fills it
    // again on each run.
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_values[i].clear();
        m_null[i] = true;
        m_binary[i] = 0;
    }
}

bool PgStatement::execute()
{
    clearResult();
    if (!m_db->conn) {
        fail(-1, QStringLiteral("not connected"));
        return false;
    }
    // Decided on each run and not at prepare time, since a cached statement may run both with the
    // clock frozen and without.
    if (m_p->clockParam >= 0 && !rt::clockFrozenForTesting()) {
        // getdate() reads the server's clock.
        m_null[std::size_t(m_p->clockParam)] = true;
    } else if (m_p->clockParam >= 0) {
        // A frozen clock holds on the server as well.
        const QDateTime now = rt::Now();
        char buf[40];
        const std::size_t k = std::size_t(m_p->clockParam);
        // The frozen time is cut to whole seconds: 10:15:30.750 is sent as 10:15:30.
        m_values[k] = QByteArray(buf, detail::formatDateTime(
                                          buf, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(),
                                                                           now.time().second()))));
        m_null[k] = false;
    }
    const int n = int(m_values.size());
    // A null pointer means SQL NULL. An empty QByteArray still has a non-null constData(), so an
    // empty text and NULL stay apart. The pointers borrow from m_values, which must not change
    // until the last execution below has returned.
    std::vector<const char*> values(std::size_t(n), nullptr);
    std::vector<int> lengths(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (!m_null[std::size_t(i)]) {
            values[std::size_t(i)] = m_values[std::size_t(i)].constData();
            lengths[std::size_t(i)] = int(m_values[std::size_t(i)].size());
        }
    }
    // A write outside a transaction queues for the write lock too, as every
    // write does on the embedded file, and commits by itself.
    const bool own = !m_p->readOnly && PQtransactionStatus(m_db->conn) == PQTRANS_IDLE;
    if (own && !m_db->beginWrite()) {
        m_error = m_db->lastError;
        return false;
    }
    // Even a lone write is inside a transaction by now, so it gets a savepoint too. Without one, a
    // first failure would leave the transaction refusing everything, and replan() and the second
    // try could not run.
    PGresult* res = guarded(*m_db, [&] {
        return PQexecPrepared(m_db->conn, m_p->name.constData(), n, values.data(), lengths.data(), m_binary.data(), 0);
    });
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // The server answers with this state when a cached plan would now return different columns.
    // replan() runs only for that state, and if it fails, the first result is still there to be
    // reported. There is one retry and no loop.
    if (state && QByteArray(state) == "0A000" && replan()) {
        // A table changed under the prepared statement (its columns): once more.
        PQclear(res);
        res = guarded(*m_db, [&] {
            return PQexecPrepared(m_db->conn, m_p->name.constData(), n, values.data(), lengths.data(), m_binary.data(),
                                  0);
        });
    }
    const auto s = PQresultStatus(res);
    if (!res || (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)) {
        // The error must be read before the result is cleared and before the ROLLBACK, because
        // both the result's fields and the connection's message may be needed for it.
        fail(res);
        PQclear(res);
        if (own)
            PQclear(PQexec(m_db->conn, "ROLLBACK"));
        return false;
    }
    // COMMIT itself can fail, for example on a deferred constraint. The rows are therefore handed
    // over only after it went through.
    if (own && !m_db->exec("COMMIT")) {
        m_error = m_db->lastError;
        PQclear(res);
        PQclear(PQexec(m_db->conn, "ROLLBACK"));
        return false;
    }
    m_res = res;
    m_row = -1;
    m_changes = 0;
    if (!m_p->readOnly) {
        // The count arrives as text: "3" after an insert of three rows, an empty string after a
        // CREATE, which counts as 0. Reads skip this block, so the connection's rowsChanged()
        // keeps the count of the last write.
        const char* tuples = PQcmdTuples(res);
        m_changes = tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
        m_db->lastChanges = m_changes;
    }
    m_error = {};
    return true;
}

bool PgStatement::replan()
{
    // Prepares the same text again under the same name. The PgPrepared record is shared with the
    // cache and with other statements on the same SQL, so keeping the name and replacing the
    // columns in place brings them all up to date. Parameter types are passed as they were the
    // first time, which keeps values already bound valid.
    const QByteArray text = m_p->text.toUtf8();
    PQclear(guarded(*m_db, [&] { return PQexec(m_db->conn, "DEALLOCATE " + m_p->name); }));
    Result made(guarded(*m_db, [&] {
        return PQprepare(m_db->conn, m_p->name.constData(), text.constData(), int(m_p->allTypes.size()),
                         m_p->allTypes.empty() ? nullptr : reinterpret_cast<const Oid*>(m_p->allTypes.data()));
    }));
    if (!made.ok())
        return false;
    Result desc(PQdescribePrepared(m_db->conn, m_p->name.constData()));
    if (!desc.ok())
        return false;
    std::vector<PgColumn> cols;
    for (int i = 0; i < PQnfields(desc.res); ++i) {
        PgColumn c;
        c.name = QString::fromUtf8(PQfname(desc.res, i));
        c.oid = PQftype(desc.res, i);
        c.typmod = PQfmod(desc.res, i);
        c.type = pg::columnType(c.oid, c.typmod);
        cols.push_back(std::move(c));
    }
    m_p->columns = std::move(cols);
    return true;
}

Statement::Step PgStatement::step()
{
    // Executes lazily, on the first step after preparing, after reset() or after the end of the
    // rows.
    if (!m_res && !execute())
        return Step::Error;
    // A result of two rows gives Row, Row, Done, and a fourth call would execute the statement
    // again. A write that returns no rows gives Done at once; its change count is kept apart from
    // the result and can still be read afterwards.
    if (++m_row < PQntuples(m_res))
        return Step::Row;
    // Finished: the next step runs the statement again.
    clearResult();
    return Step::Done;
}

void PgStatement::reset()
{
    // Bound values stay, so the next step() runs with the same parameters unless they are bound
    // anew.
    clearResult();
}

QString PgStatement::columnName(int i) const
{
    return i >= 0 && i < columnCount() ? m_p->columns[std::size_t(i)].name : QString();
}

QString PgStatement::columnDeclaredType(int i) const
{
    if (i < 0 || i >= columnCount())
        return QString();
    const PgColumn& c = m_p->columns[std::size_t(i)];
    return pg::declaredType(c.oid, c.typmod);
}

ColumnType PgStatement::columnType(int i) const
{
    return i >= 0 && i < columnCount() ? m_p->columns[std::size_t(i)].type : ColumnType{};
}

bool PgStatement::isNull(int i) const
{
    // Also true before the first step and after the last row, so that read() gives a null there
    // and never reaches outside the result.
    return !m_res || m_row < 0 || m_row >= PQntuples(m_res) || PQgetisnull(m_res, m_row, i);
}

Value PgStatement::value(int i, Type wanted) const
{
    Value v;
    read(i, v, wanted);
    return v;
}

void PgStatement::read(int i, Value& out, Type wanted) const
{
    const PgColumn* col = i >= 0 && i < columnCount() ? &m_p->columns[std::size_t(i)] : nullptr;
    // The caller's wish comes first, then the column's own type. Even a null is returned with this
    // type.
    Type t = wanted != Type::Any ? wanted : (col ? col->type.type : Type::Any);
    if (isNull(i) || !col) {
        out = Value::null(t);
        return;
    }
    const char* s = PQgetvalue(m_res, m_row, i);
    const int n = PQgetlength(m_res, m_row, i);
    const unsigned oid = col->oid;
    // The column has no runtime type either: numbers become decimals and everything else text.
    if (t == Type::Any)
        t = isNumericType(oid) ? Type::Decimal : Type::String;

    // This borrows libpq's buffer without copying and is valid only until clearResult(). Whatever
    // leaves this method must therefore own its data.
    const QByteArray raw = QByteArray::fromRawData(s, n);
    switch (t) {
    case Type::Any:
    case Type::String:
        if (oid == kBool)
            out = Value(QString(raw == "t" ? QStringLiteral("1") : QStringLiteral("0")));
        else if (oid == kNumeric) {
            // Parsing and printing gives the text the runtime's own spelling of a decimal. What
            // does not parse is passed on as the server wrote it.
            auto d = Decimal::parse(QString::fromLatin1(raw));
            out = d ? Value(d->toString()) : Value(QString::fromLatin1(raw));
        } else if (oid == kBytea)
            out = Value(QString::fromUtf8(QByteArray::fromHex(raw.mid(2))));
        else
            out = Value(QString::fromUtf8(s, n));
        return;
    case Type::Long: {
        if (oid == kBool) {
            out = Value((long long)(raw == "t" ? 1 : 0));
            return;
        }
        bool ok = false;
        // Text with a decimal point fails here: "12.00" from a numeric column leaves the switch
        // and is converted through Decimal at the end.
        const qlonglong v = raw.toLongLong(&ok);
        if (ok) {
            out = Value((long long)v);
            return;
        }
        break;
    }
    case Type::Decimal: {
        if (oid == kBool) {
            out = Value(Decimal(raw == "t" ? 1 : 0));
            return;
        }
        if (auto d = Decimal::parse(QString::fromLatin1(raw))) {
            // A column declared with two places yields values rounded to two. A column of another
            // type, or one with a negative scale, keeps the digits as they were parsed.
            const int places = col->type.type == Type::Decimal ? col->type.scale : -1;
            out = Value(places >= 0 ? d->round(places) : *d);
            return;
        }
        break;
    }
    case Type::Double: {
        bool ok = false;
        const double v = raw.toDouble(&ok);
        if (ok) {
            out = Value(v);
            return;
        }
        break;
    }
    case Type::Date:
    case Type::DateTime:
    case Type::Time: {
        QDate d;
        QTime tm;
        bool hasTime = false;
        if (t == Type::Time) {
            // A timestamp gives its time of day. Text without both date and time is then tried as
            // a bare time, and what is neither reads as null.
            if (detail::parseDateTimeUtf8(s, n, d, tm, hasTime) && hasTime) {
                out = Value(tm);
                return;
            }
            auto pt = parseTimeText(QString::fromUtf8(s, n));
            out = pt ? Value(*pt) : Value::null(Type::Time);
            return;
        }
        if (!detail::parseDateTimeUtf8(s, n, d, tm, hasTime)) {
            out = Value::null(t);
            return;
        }
        // Asking a timestamp column for a date simply drops the time.
        out = t == Type::Date ? Value(d) : Value(makeDateTime(d, tm));
        return;
    }
    case Type::Boolean:
        if (oid == kBool) {
            out = Value(raw == "t");
            return;
        }
        if (isNumericType(oid)) {
            // Any number but zero is true. Text columns leave the switch and go through the
            // general conversion below.
            auto d = Decimal::parse(QString::fromLatin1(raw));
            out = Value(d && !d->isZero());
            return;
        }
        break;
    case Type::Blob:
        // The server writes bytea as hex after a two-character prefix: \x4142 becomes the bytes 41
        // and 42. Other columns are copied from the pointer and length, since returning raw itself
        // would leave the blob pointing into the result.
        out = Value(oid == kBytea && raw.startsWith("\\x") ? QByteArray::fromHex(raw.mid(2)) : QByteArray(s, n));
        return;
    }
    // Anything else through the runtime's conversions.
    Value text = isNumericType(oid) ? Value(Decimal::parse(QString::fromLatin1(raw)).value_or(Decimal()))
                                    : Value(QString::fromUtf8(s, n));
    // Reached by the cases that left the switch without an answer, such as a whole number asked of
    // "12.50" or a boolean asked of a text column.
    out = text.convertTo(t);
}

// ---- connection -------------------------------------------------------------------

PgConnection::PgConnection() : m_db(std::make_shared<PgDb>()) {}

PgConnection::~PgConnection()
{
    // The explicit close is needed: statements still alive hold the shared handle, so the session
    // would otherwise last until the last of them is gone.
    close();
}

namespace {
// The password of a file that only its owner may read: its first line.
bool readPasswordFile(const QString& path, QString* password, QString* why)
{
    QFileInfo fi(path);
    if (!fi.exists()) {
        *why = QStringLiteral("the password file \"%1\" does not exist").arg(path);
        return false;
    }
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One bit for the group or for others is enough to refuse the file: mode 0640 fails on group
    // read, 0600 passes.
    if (fi.permissions() & others) {
        *why = QStringLiteral("the password file \"%1\" may be read by other users: allow only its owner (chmod 600)")
                   .arg(path);
        return false;
    }
    // Only spaces within the password survive: trimming removes the line end together with blanks
    // at either side.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read the password file \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    *password = QString::fromUtf8(f.readLine()).trimmed();
    return true;
}
} // namespace

bool PgConnection::open(const ConnectParams& params)
{
    close();
    // A new handle, not the old one reused: statements prepared before the reopening keep the
    // closed handle and cannot run on the new session by mistake.
    m_db = std::make_shared<PgDb>();
    const auto parm = detail::parseDbParm(params.dbParm);

    QString host = params.server.trimmed();
    QString port = parm.value(QStringLiteral("port"));
    // "server:5433" names the port too (a socket folder starts with '/').
    if (!host.startsWith(u'/')) {
        const int colon = host.lastIndexOf(u':');
        if (colon > 0 && port.isEmpty()) {
            port = host.mid(colon + 1);
            host = host.left(colon);
        }
    }
    QString password = params.password;
    // A password given directly wins and the file is then not even looked at. A file that is
    // missing or refused ends the open before the server is contacted.
    if (password.isEmpty() && parm.contains(QStringLiteral("passfile"))) {
        QString why;
        if (!readPasswordFile(parm.value(QStringLiteral("passfile")), &password, &why)) {
            m_db->setError(-1, QStringLiteral("cannot connect to the database server: %1").arg(why));
            return false;
        }
    }

    std::vector<QByteArray> keys, values;
    auto put = [&](const char* k, const QString& v) {
        // Empty settings are left out altogether, so libpq falls back to its own defaults and
        // environment for them.
        if (!v.isEmpty()) {
            keys.emplace_back(k);
            values.push_back(v.toUtf8());
        }
    };
    put("host", host);
    put("port", port);
    put("dbname", params.database.trimmed());
    put("user", params.user.trimmed());
    put("password", password);
    put("sslmode", parm.value(QStringLiteral("sslmode")));
    put("connect_timeout", parm.value(QStringLiteral("connecttimeout"), QStringLiteral("10")));
    put("application_name", QStringLiteral("kivu"));
    put("client_encoding", QStringLiteral("UTF8"));
    // libpq wants two parallel arrays of pointers, each ended by a null. They borrow from keys and
    // values, which must live until the connect call returns.
    std::vector<const char*> k, v;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    password.fill(u' ');

    // The last argument turns off expansion of the database name, so a name that looks like a
    // connection string is still taken as a plain name.
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    // No copy of the password stays behind in this process's memory.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "password")
            values[i].fill('\0');
    }
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message has to be copied out first, because it belongs to the connection. A failed
        // connection must still be given to PQfinish, and m_db->conn was never set, so the object
        // stays closed.
        QString why = QString::fromUtf8(conn ? PQerrorMessage(conn) : "out of memory").trimmed();
        if (conn && PQconnectionNeedsPassword(conn))
            why += QStringLiteral(" (the server asks for a password: name a file that only you can read in DBParm "
                                  "PassFile=..., or use ~/.pgpass)");
        m_db->setError(-1, QStringLiteral("cannot connect to the database server: %1").arg(why));
        PQfinish(conn);
        return false;
    }
    m_db->conn = conn;
    m_db->database = QString::fromUtf8(PQdb(conn));

    // The session as the program expects it: ISO dates, the workstation's
    // time zone, a bounded wait for the write lock (BusyTimeout, as on SQLite).
    bool ok = true;
    int timeout = parm.value(QStringLiteral("busytimeout"), QStringLiteral("5000")).toInt(&ok);
    // Text that is not a number and negative values fall back to 5000 milliseconds. Zero is let
    // through, and to the server a lock_timeout of 0 means no limit.
    if (!ok || timeout < 0)
        timeout = 5000;
    // These commands go out as one string, in which a single failure undoes the rest. The time
    // zone is set separately for that reason: an unknown zone must not take the other settings
    // with it. The lock timeout applies to waits for table and row locks too, not just to the
    // write lock.
    QByteArray setup = "SET client_min_messages = warning; SET DateStyle = ISO, YMD; SET lock_timeout = " +
                       QByteArray::number(timeout) + ";";
    {
        // A zone the server does not know leaves the server's own.
        Result zone(PQexec(conn, "SET TimeZone = " +
                                     quoteLiteral(conn, QString::fromUtf8(QTimeZone::systemTimeZoneId()))));
        (void)zone;
    }
    const QString schema = parm.value(QStringLiteral("schema")).trimmed();
    if (!schema.isEmpty()) {
        // A schema of its own per company (or per test): made when missing.
        const QByteArray q = quoteIdent(conn, schema);
        // Looked up first because CREATE SCHEMA IF NOT EXISTS asks for the right to create even
        // when the schema is there. A user without that right can so still open an existing
        // schema.
        Result probe(PQexec(conn, "SELECT 1 FROM pg_namespace WHERE nspname = " + quoteLiteral(conn, schema)));
        if (probe.ok() && PQntuples(probe.res) == 0 && !params.lookOnly) {
            Result made(PQexec(conn, "CREATE SCHEMA IF NOT EXISTS " + q));
            (void)made; // another client may have made it at the same moment
        }
        // Only looking: the tables are the schema's alone (a missing schema
        // holds none), and the functions are not needed.
        setup += " SET search_path = " + q + (params.lookOnly ? ";" : ", public;");
        m_db->schema = schema;
    }
    if (!m_db->exec(setup.constData()) || (!params.lookOnly && !installFunctions())) {
        // close() leaves the handle in place without a session, so the reason can be stored on it
        // afterwards and read through lastError().
        const Error e = m_db->lastError;
        close();
        m_db->lastError = {e.code, QStringLiteral("cannot prepare the database session: %1").arg(e.text)};
        return false;
    }
    m_db->lastError = {};
    return true;
}

bool PgConnection::installFunctions()
{
    // The existence of this one function stands for the whole set; version 7 would be looked for
    // as kivu_functions_v7. A changed script therefore reaches databases that already have the
    // marker only when functionsVersion() changes with it.
    const QByteArray marker = "kivu_functions_v" + QByteArray::number(pg::functionsVersion());
    {
        Result r(PQexec(m_db->conn, "SELECT to_regproc('" + marker + "') IS NOT NULL"));
        if (!r.ok()) {
            m_db->setError(r.res);
            return false;
        }
        if (QByteArray(PQgetvalue(r.res, 0, 0)) == "t")
            return true;
    }
    // One client installs them; the others wait and find them there.
    if (!m_db->exec("BEGIN") || !m_db->exec("SELECT pg_advisory_xact_lock(7340001)")) {
        m_db->exec("ROLLBACK");
        return false;
    }
    // Asked again under the lock: another client may have installed the set between the first look
    // and the moment the lock was granted.
    Result again(PQexec(m_db->conn, "SELECT to_regproc('" + marker + "') IS NOT NULL"));
    if (again.ok() && QByteArray(PQgetvalue(again.res, 0, 0)) == "t")
        return m_db->exec("COMMIT");
    // Shared by every schema of the database when the public one is writable.
    Result pub(PQexec(m_db->conn, "SELECT has_schema_privilege('public', 'CREATE')"));
    // Without the right to create in the public schema, or when the question itself fails, the
    // functions go to the first schema of the session's search path. SET LOCAL ends with the
    // transaction, so the session's own path comes back after the COMMIT.
    const bool toPublic = pub.ok() && QByteArray(PQgetvalue(pub.res, 0, 0)) == "t";
    QByteArray script = toPublic ? "SET LOCAL search_path = public;\n" : "";
    // The marker comes after the script and in the same transaction, so it can be seen only when
    // all the functions were installed.
    script += pg::functionsScript();
    script += "\nCREATE OR REPLACE FUNCTION " + marker + "() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1';";
    if (!m_db->exec(script.constData())) {
        const Error e = m_db->lastError;
        m_db->exec("ROLLBACK");
        m_db->lastError = e;
        return false;
    }
    return m_db->exec("COMMIT");
}

void PgConnection::close()
{
    m_db->close();
}

bool PgConnection::isOpen() const
{
    // This is what libpq already knows and costs no round trip. A session the server has ended in
    // the meantime may still look open here; stillOpen() asks the server.
    return m_db->isOpen() && PQstatus(m_db->conn) == CONNECTION_OK;
}

bool PgConnection::stillOpen()
{
    if (!isOpen())
        return false;
    // An empty query: the cheapest round trip; a session the server ended
    // fails it and libpq marks the connection bad.
    PQclear(PQexec(m_db->conn, ""));
    return PQstatus(m_db->conn) == CONNECTION_OK;
}

QString PgConnection::database() const
{
    return m_db->database;
}

QString PgConnection::tableCountSql() const
{
    // A table made without quotes is kept in lower case.
    return QStringLiteral("SELECT count(*) FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace AND "
                          "c.relkind IN ('r', 'p') AND c.relname IN (:name, lower(:name))");
}

QString PgConnection::translate(const QString& sql) const
{
    // The same rewriting as in prepare(), but without its trigger handling and without contacting
    // the server.
    return pg::dialect(translateTransactSql(sql)).text;
}

std::unique_ptr<Statement> PgConnection::prepare(const QString& sql)
{
    if (!m_db->isOpen()) {
        m_db->setError(-1, QStringLiteral("not connected"));
        return nullptr;
    }
    // The key is the caller's own text, so a hit skips the rewriting and the server altogether.
    // Statements from one entry share the plan, while each has its own values, result and row
    // position.
    auto it = m_db->cache.find(sql);
    if (it != m_db->cache.end())
        return std::make_unique<PgStatement>(m_db, *it);

    const QString translated = translateTransactSql(sql);
    const QStringList statements = [&] {
        QStringList out;
        for (const QString& s : detail::splitStatements(translated))
            out << s;
        return out;
    }();
    if (statements.size() > 1) {
        m_db->setError(-1, QStringLiteral("more than one statement in one call: \"%1\"").arg(statements[1].left(60)));
        return nullptr;
    }
    if (statements.isEmpty()) {
        m_db->setError(-1, QStringLiteral("empty statement"));
        return nullptr;
    }
    QString one = statements.front();
    bool cacheable = true;
    {
        QString function, trigger;
        // The function is created here, during prepare(), whereas the trigger is made only when
        // the returned statement is stepped. A cached plan would skip the function the next time,
        // so trigger statements stay out of the cache.
        if (pg::trigger(one, &function, &trigger)) {
            // The body becomes a function of the server's own; the trigger calls it.
            Result made(guarded(*m_db, [&] { return PQexec(m_db->conn, function.toUtf8().constData()); }));
            if (!made.ok()) {
                m_db->setError(made.res);
                return nullptr;
            }
            one = trigger;
            cacheable = false;
        } else if (const QString drop = dropTrigger(one); !drop.isEmpty()) {
            one = drop;
            cacheable = false;
        }
    }
    const pg::Dialect d = pg::dialect(one);
    if (!d.readOnly && !d.isInsert) {
        // A change of definitions may change what the prepared reads give:
        // they are prepared afresh.
        const auto words = detail::tokenize(d.text);
        // Only the first significant word counts, hence the break at the end. An UPDATE gets this
        // far too and leaves the cache alone.
        for (const auto& w : words) {
            if (!w.significant())
                continue;
            if (w.isWord("create") || w.isWord("drop") || w.isWord("alter")) {
                // A use count of 1 means that only the cache holds the plan, so its name can be
                // released on the server. A plan with a live statement keeps its name, because
                // that statement will still execute by it.
                for (auto it = m_db->cache.begin(); it != m_db->cache.end(); ++it) {
                    if (it->use_count() == 1)
                        PQclear(guarded(*m_db, [&] { return PQexec(m_db->conn, "DEALLOCATE " + (*it)->name); }));
                }
                m_db->cache.clear();
            }
            break;
        }
    }
    auto p = std::make_shared<PgPrepared>();
    // Names run k1, k2 and so on and are not used twice in a session; a statement that fails to
    // prepare uses one up as well.
    p->name = "k" + QByteArray::number(++m_db->nextName);
    p->text = d.text;
    p->readOnly = d.readOnly;
    p->isInsert = d.isInsert;
    p->clockParam = d.clockParam;
    const QByteArray text = d.text.toUtf8();

    // Parameters take their types from where they stand. One the server
    // cannot type ("select ?", "? is null") or that stands in two places of
    // different types is sent as text, as the embedded database takes it.
    std::vector<unsigned> types(std::size_t(d.paramCount + (d.clockParam >= 0 ? 1 : 0)), 0);
    // A zero leaves the choice to the server. The clock parameter is fixed as a timestamp from the
    // start, so the retries below never turn it into text.
    if (d.clockParam >= 0)
        types[std::size_t(d.clockParam)] = kTimestamp;
    PGresult* res = nullptr;
    // Each retry turns at least one more parameter into text, so one attempt more than there are
    // parameters is enough: with two parameters, three at most.
    for (int attempt = 0; attempt <= d.paramCount; ++attempt) {
        PQclear(res);
        res = guarded(*m_db, [&] {
            return PQprepare(m_db->conn, p->name.constData(), text.constData(), int(types.size()),
                             types.empty() ? nullptr : reinterpret_cast<const Oid*>(types.data()));
        });
        if (PQresultStatus(res) == PGRES_COMMAND_OK)
            break;
        const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        const QByteArray st(state ? state : "");
        // The states for an undetermined parameter type, conflicting types for one parameter, and
        // an ambiguous function or operator. Any other error is a real one and would not go away
        // with different types.
        if (st != "42P18" && st != "42P08" && st != "42725")
            break;
        const QString msg = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        const int dollar = msg.indexOf(u'$');
        // Reads the digits after the first dollar sign: "could not determine data type of
        // parameter $2" gives 2, so types[1] becomes text. A message without a dollar sign gives 0
        // and falls to the branch that sets all untyped ones.
        const int n = dollar >= 0 ? msg.mid(dollar + 1).section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0).toInt() : 0;
        if (n >= 1 && n <= d.paramCount && types[std::size_t(n - 1)] == 0) {
            types[std::size_t(n - 1)] = kText;
        } else {
            // No parameter named: every untyped one as text.
            bool changed = false;
            for (int i = 0; i < d.paramCount; ++i) {
                if (types[std::size_t(i)] == 0) {
                    types[std::size_t(i)] = kText;
                    changed = true;
                }
            }
            if (!changed)
                break;
        }
    }
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
        m_db->setError(res);
        PQclear(res);
        return nullptr;
    }
    PQclear(res);
    Result desc(PQdescribePrepared(m_db->conn, p->name.constData()));
    if (!desc.ok()) {
        m_db->setError(desc.res);
        return nullptr;
    }
    // These are the types as sent, zeros included, and replan() sends the same again. paramTypes
    // below holds the server's answers, which bind() goes by.
    p->allTypes = types;
    // The clock parameter is the last one, so lowering the count by one hides it: three on the
    // server are two for the caller.
    const int nParams = PQnparams(desc.res) - (d.clockParam >= 0 ? 1 : 0);
    for (int i = 0; i < nParams; ++i)
        p->paramTypes.push_back(PQparamtype(desc.res, i));
    for (int i = 0; i < PQnfields(desc.res); ++i) {
        PgColumn c;
        c.name = QString::fromUtf8(PQfname(desc.res, i));
        c.oid = PQftype(desc.res, i);
        c.typmod = PQfmod(desc.res, i);
        c.type = pg::columnType(c.oid, c.typmod);
        p->columns.push_back(std::move(c));
    }
    if (cacheable)
        m_db->cache.insert(sql, p);
    return std::make_unique<PgStatement>(m_db, p);
}

QString PgConnection::dropTrigger(const QString& stmt) const
{
    // DROP TRIGGER [IF EXISTS] name: the server wants the table too.
    const auto tokens = detail::tokenize(stmt);
    QStringList w;
    for (const auto& t : tokens) {
        if (t.significant())
            w << t.text;
    }
    // compare() gives 0 for equal words, so a non-zero result means that this is some other
    // statement. The empty string tells prepare() to leave the text as it is.
    if (w.size() < 3 || w[0].compare(u"drop", Qt::CaseInsensitive) || w[1].compare(u"trigger", Qt::CaseInsensitive))
        return QString();
    const bool ifExists = w.size() >= 5 && !w[2].compare(u"if", Qt::CaseInsensitive);
    // DROP TRIGGER IF EXISTS trg has five words with the name last; without the condition the name
    // is the third. It is lowered and stripped of quotes because the server keeps unquoted names
    // in lower case and the lookup compares exactly.
    const QString name = (ifExists ? w[4] : w[2]).toLower().remove(u'"');
    if (w.size() > (ifExists ? 5 : 3))
        return QString(); // already names its table
    Result r(guarded(*m_db, [&] {
        return PQexec(m_db->conn, "SELECT c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                  "WHERE c.relnamespace = current_schema()::regnamespace AND t.tgname = " +
                                      quoteLiteral(m_db->conn, name));
    }));
    // With IF EXISTS, a missing trigger turns into a query without rows, which can be prepared and
    // stepped like any other statement. Without it the original text goes on to the server, whose
    // refusal the caller then sees.
    if (!r.ok() || PQntuples(r.res) == 0)
        return ifExists ? QStringLiteral("SELECT 1 WHERE false") : QString();
    return QStringLiteral("DROP TRIGGER %1 ON %2")
        .arg(QString::fromUtf8(quoteIdent(m_db->conn, name)),
             QString::fromUtf8(quoteIdent(m_db->conn, QString::fromUtf8(PQgetvalue(r.res, 0, 0)))));
}

bool PgConnection::executeScript(const QString& script)
{
    if (!isOpen()) {
        m_db->setError(-1, QStringLiteral("not connected"));
        return false;
    }
    // Definitions change under the write lock, one client at a time.
    const bool own = !m_db->inTransaction();
    if (own && !begin())
        return false;
    for (const QString& one : detail::splitStatements(script)) {
        const QString stmt = pg::schemaStatement(one);
        if (stmt.trimmed().isEmpty())
            continue;
        Result r(PQexec(m_db->conn, stmt.toUtf8().constData()));
        if (!r.ok()) {
            m_db->setError(r.res);
            // Quotes the script's own wording, not the rewritten form, so that the place can be
            // found in the script. rollback() preserves this error.
            m_db->lastError.text += QStringLiteral(" in: %1").arg(one.trimmed().left(200));
            if (own)
                rollback();
            return false;
        }
        QString table, column;
        if (pg::identityOf(one, &table, &column)) {
            // An explicit key (a copied or imported row) moves the identity
            // on, so that the next drawn key does not collide with it.
            const QByteArray t = quoteIdent(m_db->conn, table), c = quoteLiteral(m_db->conn, column);
            Result seq(PQexec(m_db->conn, "SELECT pg_get_serial_sequence(" + quoteLiteral(m_db->conn, table) + ", " +
                                              c + ")"));
            // The sequence behind the column; an empty name is passed on when the lookup fails or
            // finds none.
            const QString seqName = seq.ok() && PQntuples(seq.res) == 1 && !PQgetisnull(seq.res, 0, 0)
                                        ? QString::fromUtf8(PQgetvalue(seq.res, 0, 0))
                                        : QString();
            // OR REPLACE lets the same script run again on an existing table. The trigger function
            // it calls must already be in the database, within the session's search path.
            const QByteArray sql = "CREATE OR REPLACE TRIGGER kivu_identity_follow BEFORE INSERT ON " + t +
                                   " FOR EACH ROW EXECUTE FUNCTION kivu_identity_follow(" + c + ", " +
                                   quoteLiteral(m_db->conn, seqName) + ")";
            Result tr(PQexec(m_db->conn, sql.constData()));
            if (!tr.ok()) {
                m_db->setError(tr.res);
                if (own)
                    rollback();
                return false;
            }
        }
    }
    if (own && !commit())
        return false;
    m_db->lastError = {};
    return true;
}

bool PgConnection::begin()
{
    if (!isOpen())
        return false;
    // Transactions do not nest: a second begin() succeeds without doing anything, and the first
    // commit() or rollback() ends the whole.
    if (m_db->inTransaction())
        return true;
    return m_db->beginWrite();
}

bool PgConnection::commit()
{
    if (!isOpen())
        return false;
    const auto s = PQtransactionStatus(m_db->conn);
    // Nothing is open, so there is nothing to commit; this counts as success.
    if (s == PQTRANS_IDLE)
        return true;
    if (s == PQTRANS_INERROR) {
        // COMMIT would quietly roll back: say so.
        m_db->exec("ROLLBACK");
        m_db->setError(-1, QStringLiteral("the transaction was rolled back by the database after an error"));
        return false;
    }
    Result r(PQexec(m_db->conn, "COMMIT"));
    if (!r.ok()) {
        m_db->setError(r.res);
        return false;
    }
    return true;
}

bool PgConnection::rollback()
{
    if (!isOpen())
        return false;
    if (PQtransactionStatus(m_db->conn) == PQTRANS_IDLE)
        return true;
    // The error that led to the rollback is what the caller wants to read afterwards. Only a
    // ROLLBACK that itself fails replaces it.
    const Error keep = m_db->lastError;
    if (!m_db->exec("ROLLBACK"))
        return false;
    m_db->lastError = keep;
    return true;
}

bool PgConnection::inTransaction() const
{
    return m_db->inTransaction();
}

qint64 PgConnection::lastInsertId() const
{
    if (!isOpen())
        return 0;
    // The key most recently drawn by this session (identity columns draw
    // from their sequences; an explicit key moves its sequence on).
    const Error keep = m_db->lastError;
    // lastval() is an error when the session has drawn no number yet. The savepoint keeps that
    // from spoiling an open transaction, and the answer is then 0. It covers all sequences of the
    // session, so it must be asked before another insert draws a number.
    PGresult* res = guarded(*m_db, [&] { return PQexec(m_db->conn, "SELECT lastval()"); });
    qint64 id = 0;
    if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1)
        id = QByteArray(PQgetvalue(res, 0, 0)).toLongLong();
    PQclear(res);
    m_db->lastError = keep;
    return id;
}

qint64 PgConnection::rowsChanged() const
{
    // The count of the last write that succeeded on this handle; reads and failed statements leave
    // it unchanged.
    return m_db->lastChanges;
}

Error PgConnection::lastError() const
{
    return m_db->lastError;
}

std::unique_ptr<Connection> makePgConnection()
{
    return std::make_unique<PgConnection>();
}

} // namespace rt::sql
