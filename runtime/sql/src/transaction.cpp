/*
 * Runs SQL over one connection and leaves each outcome in the status fields SQLCode, SQLNRows,
 * SQLDBCode and SQLErrText. A statement normally passes through reachable, prepareStatement,
 * bindInputs and beforeStep before it is stepped, and ok, notFound or fail then records the
 * result. beforeStep opens a transaction ahead of the first write; m_writeOpen and m_lost tell
 * whether that work is still pending or was rolled back underneath the caller. Cursor and Query
 * keep a prepared statement for repeated use and report into the same fields as long as their
 * Transaction lives.
 */
#include "runtime/sql/transaction.h"

#include "runtime/sql/failure.h"

#include "hostvars.h"
#include "sqltokens.h"

#include <QDateTime>
#include <QRegularExpression>

namespace rt {

Transaction sqlca;

// ---- Into ---------------------------------------------------------------------

Type Into::wanted() const
{
    // Names the type a column is read as, so that assign finds a fitting value. A Value target
    // asks for the type it holds at that moment, and the three integer kinds all read as Long and
    // are narrowed in assign.
    switch (m_kind) {
    case Kind::Value: return static_cast<Value*>(m_ptr)->type();
    case Kind::String: return Type::String;
    case Kind::LongLong:
    case Kind::Long:
    case Kind::Int: return Type::Long;
    case Kind::Double: return Type::Double;
    case Kind::Decimal: return Type::Decimal;
    case Kind::Date: return Type::Date;
    case Kind::DateTime: return Type::DateTime;
    case Kind::Time: return Type::Time;
    case Kind::Bool: return Type::Boolean;
    }
    return Type::Any;
}

void Into::assign(const Value& v) const
{
    // The null indicator is optional. It is written before the target, and a non-null column sets
    // it back to false, so a variable reused across fetches does not keep an old null.
    if (m_null)
        *m_null = v.isNull();
    switch (m_kind) {
    case Kind::Value: *static_cast<Value*>(m_ptr) = v; break;
    case Kind::String: *static_cast<QString*>(m_ptr) = v.isNull() ? QString() : v.toString(); break;
    case Kind::LongLong: *static_cast<long long*>(m_ptr) = v.toLong(); break;
    case Kind::Long: *static_cast<long*>(m_ptr) = long(v.toLong()); break;
    case Kind::Int: *static_cast<int*>(m_ptr) = int(v.toLong()); break;
    case Kind::Double: *static_cast<double*>(m_ptr) = v.toDouble(); break;
    case Kind::Decimal: *static_cast<Decimal*>(m_ptr) = v.toDecimal(); break;
    case Kind::Date: *static_cast<QDate*>(m_ptr) = v.toDate(); break;
    case Kind::DateTime: *static_cast<QDateTime*>(m_ptr) = v.toDateTime(); break;
    case Kind::Time: *static_cast<QTime*>(m_ptr) = v.toTime(); break;
    case Kind::Bool: *static_cast<bool*>(m_ptr) = v.toBool(); break;
    }
}

// ---- status -------------------------------------------------------------------

namespace {
const QString kNotConnected = QStringLiteral("transaction not connected");
}

// Returns the code it stores, so a caller can set the status and return in one statement. It also
// clears the error text: a failure's reason has to be read before the next call that succeeds.
int Transaction::ok(qint64 rows)
{
    SQLCode = 0;
    SQLNRows = rows;
    SQLDBCode = 0;
    SQLErrText.clear();
    return 0;
}

int Transaction::notFound()
{
    // 100 is the usual embedded SQL code for "no row"; it is no failure and leaves m_failures
    // alone.
    SQLCode = 100;
    SQLNRows = 0;
    SQLDBCode = 0;
    SQLErrText.clear();
    return 100;
}

int Transaction::fail(const QString& text, long dbCode)
{
    // ok and notFound do not reset this counter, so it still shows a failure after later calls
    // have succeeded.
    ++m_failures;
    SQLCode = -1;
    SQLNRows = 0;
    SQLDBCode = dbCode;
    SQLErrText = text;
    return -1;
}

// Besides recording the error, this overload notices a vanished transaction: m_writeOpen says one
// was opened, and inTransaction says the connection no longer has it. Use it for errors from
// running statements; the overload taking a text does not make this check.
int Transaction::fail(const sql::Error& e)
{
    // Some failures (a full disk, an I/O error) make the database roll back
    // the whole transaction. Remember it: a later Commit must not report
    // success for work that is gone.
    if (m_writeOpen && m_conn && !m_conn->inTransaction()) {
        // Clearing m_writeOpen makes the loss register once. From here m_lost makes beforeStep
        // refuse writes until Rollback or Commit clears it.
        m_writeOpen = false;
        m_lost = true;
        m_lostReason = e.text;
        // An error without a number is stored as -1, so the code of a loss is not zero.
        m_lostCode = e.code ? e.code : -1;
        // The connection itself went, and the save's work with it.
        if (!m_conn->isOpen()) {
            m_lostCode = sql::kLostCode;
            return fail(e.text.isEmpty() ? QStringLiteral("the connection to the database server was lost") : e.text,
                        sql::kLostCode);
        }
    }
    return fail(e.text.isEmpty() ? QStringLiteral("database error %1").arg(e.code) : e.text,
                e.code ? e.code : -1);
}

int Transaction::failChanged(const QString& text)
{
    return fail(text, sql::kChangedCode);
}

int Transaction::notConnected()
{
    return fail(kNotConnected, -1);
}

// ---- connection -------------------------------------------------------------------

Transaction::Transaction() = default;

Transaction::~Transaction()
{
    // Uncommitted work is rolled back when the connection closes.
    if (m_conn)
        m_conn->close();
}

void Transaction::setClock(std::function<qint64()> msecs)
{
    m_clock = std::move(msecs);
}

qint64 Transaction::now() const
{
    // reachable uses only the difference between two readings, so a clock given to setClock must
    // count milliseconds but may start anywhere.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

bool Transaction::isConnected() const
{
    // A connection the server dropped still counts: the next call opens it again.
    return m_conn != nullptr;
}

// Run this before using m_conn. On false the status fields already hold the reason. The round trip
// of stillOpen is the last condition tested, so it is made only when the connection looks open,
// has been idle and holds no transaction.
bool Transaction::reachable()
{
    if (!m_conn) {
        notConnected();
        return false;
    }
    const qint64 at = now();
    // Compared with the previous call's time before that is overwritten. A gap of exactly kIdleMs
    // does not count as idle yet.
    const bool idle = at - m_lastCall > kIdleMs;
    m_lastCall = at;
    // Idle for a while outside a save: the server may have ended the
    // session meanwhile, which only a round trip tells.
    if (m_conn->isOpen() && (m_writeOpen || !idle || m_conn->inTransaction() || m_conn->stillOpen()))
        return true;
    // An open connection with pending work has already returned above, so here m_writeOpen means
    // that isOpen gave false. Reopening still goes ahead, and the caller may get true with m_lost
    // set: reads work again, while writes wait for a rollback.
    if (m_writeOpen) {
        // The save's work went with the connection: it fails, it is never re-run.
        m_writeOpen = false;
        m_lost = true;
        m_lostReason = QStringLiteral("the connection to the database server was lost");
        m_lostCode = sql::kLostCode;
    }
    sql::Error err;
    // The new connection is opened before the old one is let go. If that fails, m_conn stays set,
    // isConnected stays true and the next call tries again.
    auto conn = sql::openConnection(m_params.dbms, m_params, &err);
    if (!conn) {
        fail(err.text, err.code ? err.code : -1);
        return false;
    }
    m_conn->close();
    m_conn = std::move(conn);
    return true;
}

int Transaction::Connect()
{
    // A dropped connection still counts as connected, so it too needs Disconnect before a new
    // Connect.
    if (isConnected())
        return fail(QStringLiteral("transaction already connected"));
    // The settings are copied, and reachable reopens with this copy. Changing the public fields
    // afterwards has no effect on a reopened session until the next Connect.
    sql::ConnectParams p;
    p.dbms = DBMS;
    p.database = Database;
    p.server = ServerName;
    p.user = LogId;
    p.password = LogPass;
    p.dbParm = DBParm;
    p.lookOnly = LookOnly;
    sql::Error err;
    auto conn = sql::openConnection(DBMS, p, &err);
    if (!conn)
        return fail(err.text, err.code ? err.code : -1);
    m_conn = std::move(conn);
    m_params = p;
    // Starts the idle time at the connect, so the first statement is not measured against an older
    // call.
    m_lastCall = now();
    m_writeOpen = false;
    m_lost = false;
    SQLReturnData.clear();
    return ok(0);
}

int Transaction::Disconnect()
{
    if (!isConnected())
        return notConnected();
    if (dropped()) {
        // The server ended the session: nothing is left to commit or say.
        m_conn->close();
        m_conn.reset();
        m_writeOpen = false;
        m_lost = false;
        return ok(0);
    }
    int rc = 0;
    // Pending work is committed here, unlike in the destructor, which only closes the connection.
    if (m_conn->inTransaction() && !m_conn->commit()) {
        // The error is copied first because the rollback may replace what lastError returns.
        const sql::Error e = m_conn->lastError();
        m_conn->rollback();
        rc = fail(e);
    }
    // The connection is given up even when the commit failed; rc then keeps the failure, and ok is
    // not called, so its text survives.
    m_conn->close();
    m_conn.reset();
    m_writeOpen = false;
    m_lost = false;
    return rc == 0 ? ok(0) : rc;
}

int Transaction::Commit()
{
    // When reopening fails right after a loss was noticed, the loss is the more important news, so
    // only a failure without m_lost returns here. m_lost is set only while a connection object
    // exists, which makes m_conn usable below.
    if (!reachable() && !m_lost)
        return -1;
    if (m_lost) {
        // The database already rolled the work back; say so instead of
        // committing the statements that came after.
        m_lost = false;
        // Whatever was begun since the loss is rolled back too, so that no later half of a save is
        // kept. With m_lost cleared above, the loss is reported by one Commit only.
        if (!dropped())
            m_conn->rollback();
        return fail(QStringLiteral("commit failed: the transaction was rolled back by the database after an error (%1)")
                        .arg(m_lostReason),
                    m_lostCode);
    }
    if (!m_conn->commit()) {
        const sql::Error e = m_conn->lastError();
        // A failed commit can leave the transaction open. m_writeOpen then stays set, and the
        // caller can try Commit again or roll back.
        if (!m_conn->inTransaction())
            m_writeOpen = false;
        // The connection went before the commit: the work went with it.
        if (!m_conn->isOpen())
            return fail(e.text, sql::kLostCode);
        // The overload with a text is used on purpose of state: m_lost stays unset, because this
        // return already tells the caller that the commit failed.
        return fail(e.text, e.code ? e.code : -1);
    }
    m_writeOpen = false;
    return ok(0);
}

int Transaction::Rollback()
{
    // Tests isConnected and not reachable, so a rollback does not open a connection just to find
    // nothing to undo.
    if (!isConnected())
        return notConnected();
    // Rollback is how the caller accepts lost work; after it beforeStep lets writes through again.
    m_lost = false;
    if (dropped()) {
        // The server rolled back whatever the session held; the next call
        // opens the connection again. The reason stays readable.
        m_writeOpen = false;
        SQLCode = 0;
        SQLNRows = 0;
        return 0;
    }
    const bool done = m_conn->rollback();
    // Asked from the connection, not simply set to false, because a failed rollback may leave the
    // transaction open.
    m_writeOpen = m_conn->inTransaction();
    if (!done) {
        const sql::Error e = m_conn->lastError();
        return fail(e.text, e.code ? e.code : -1);
    }
    // Success, but the reason the caller is rolling back (its text and
    // number) stays readable.
    SQLCode = 0;
    SQLNRows = 0;
    return 0;
}

qint64 Transaction::lastInsertId() const
{
    return isConnected() ? m_conn->lastInsertId() : 0;
}

// ---- statements -----------------------------------------------------------------

Transaction::Prepared Transaction::prepareStatement(const QString& sql, bool stripInto)
{
    // Needs a non-null m_conn, so callers go through reachable first. The position of a name in
    // names is the index its value is bound to. On failure stmt stays null and the status is
    // already set, so callers just return.
    Prepared out;
    const sql::detail::ParsedSql parsed = sql::detail::parseHostVariables(sql, stripInto);
    out.names = parsed.names;
    out.compared = parsed.compared;
    out.intoCount = parsed.intoCount;
    out.stmt = m_conn->prepare(parsed.text);
    if (!out.stmt)
        fail(m_conn->lastError());
    return out;
}

bool Transaction::bindInputs(sql::Statement& st, const Prepared& p, const Values& inputs)
{
    const QStringList& names = p.names;
    // Too many values are refused as well as too few, before anything is bound. The message lists
    // the variable names to help find the odd one.
    if (inputs.size() != std::size_t(names.size())) {
        fail(QStringLiteral("the statement has %1 host variable(s) (%2) but %3 value(s) were given")
                 .arg(names.size())
                 .arg(names.join(QStringLiteral(", ")))
                 .arg(inputs.size()));
        return false;
    }
    for (int i = 0; i < int(inputs.size()); ++i) {
        // value(i) falls back to a default where compared has no entry for this position.
        if (!st.bind(i, sql::detail::boundValue(inputs[std::size_t(i)], p.compared.value(i)))) {
            fail(st.error());
            return false;
        }
    }
    return true;
}

bool Transaction::beforeStep(const sql::Statement& st)
{
    // Reads go through without a transaction being opened, so a program that only selects holds
    // none on this account.
    if (st.readOnly())
        return true;
    // Without this refusal, writes after a loss would start a new transaction, and a commit could
    // save the second half of the work without the first.
    if (m_lost) {
        fail(QStringLiteral("the transaction was rolled back by the database after an error (%1); roll back before writing again")
                 .arg(m_lostReason));
        return false;
    }
    // No begin is issued in this mode, so each write stands on its own.
    if (AutoCommit) {
        // Work left from before AutoCommit was switched on is committed first.
        if (m_writeOpen) {
            if (!m_conn->commit()) {
                fail(m_conn->lastError());
                return false;
            }
            m_writeOpen = false;
        }
        return true;
    }
    // The first write of a save opens the transaction, and later ones find it open and join it.
    // m_writeOpen is set only after begin succeeded, since fail relies on it to detect a loss.
    if (!m_conn->inTransaction()) {
        if (!m_conn->begin()) {
            fail(m_conn->lastError());
            return false;
        }
        m_writeOpen = true;
    }
    return true;
}

int Transaction::SelectInto(const QString& sql, const Values& inputs, const Intos& outputs)
{
    if (!reachable())
        return -1;
    Prepared p = prepareStatement(sql, true);
    if (!p.stmt)
        return -1;
    sql::Statement& st = *p.stmt;
    // Checked before the statement runs, so a wrong variable list has no effect on the database.
    if (int(outputs.size()) != st.columnCount())
        return fail(QStringLiteral("select into: the statement gives %1 column(s) for %2 host variable(s)")
                        .arg(st.columnCount())
                        .arg(outputs.size()));
    // Binding comes first: if it fails, beforeStep is not reached and no transaction is opened for
    // nothing.
    if (!bindInputs(st, p, inputs) || !beforeStep(st))
        return -1;
    switch (st.step()) {
    case sql::Statement::Step::Error: return fail(st.error());
    case sql::Statement::Step::Done: return notFound();
    case sql::Statement::Step::Row: break;
    }
    // The row is held here until the second step proves it is the only one. With two matching rows
    // the call returns -1 and the caller's variables keep their old values.
    Values row(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i)
        st.read(int(i), row[i], outputs[i].wanted());
    switch (st.step()) {
    case sql::Statement::Step::Row:
        // Ends the half-read statement, which would otherwise stay active with rows left to give.
        st.reset();
        return fail(QStringLiteral("select returned more than one row"));
    case sql::Statement::Step::Error: return fail(st.error());
    case sql::Statement::Step::Done: break;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        outputs[i].assign(row[i]);
    return ok(1);
}

int Transaction::TableExists(const QString& name, bool* exists)
{
    // Needed ahead of SelectInto, because m_conn is already used to get the query text.
    if (!reachable())
        return -1;
    long long n = 0;
    // Any result but 0, the no-row code 100 included, turns into -1 and leaves *exists untouched.
    if (SelectInto(m_conn->tableCountSql(), {name}, {Into(n)}) != 0)
        return -1;
    *exists = n > 0;
    return 0;
}

int Transaction::Execute(const QString& sql, const Values& inputs)
{
    if (!reachable())
        return -1;
    Prepared p = prepareStatement(sql, false);
    if (!p.stmt)
        return -1;
    sql::Statement& st = *p.stmt;
    if (!bindInputs(st, p, inputs) || !beforeStep(st))
        return -1;
    qint64 rows = 0;
    // continue in the Row case goes on with the loop, while break leaves only the switch; the
    // break behind it then ends the loop.
    for (;;) {
        switch (st.step()) {
        case sql::Statement::Step::Row: ++rows; continue;
        case sql::Statement::Step::Error: return fail(st.error());
        case sql::Statement::Step::Done: break;
        }
        break;
    }
    // SQLNRows counts rows read for a query and rows changed for a write. A query that finds
    // nothing gives 0 here, not 100 as in SelectInto.
    return ok(st.readOnly() ? rows : st.rowsChanged());
}

int Transaction::ExecuteImmediate(const QString& sql)
{
    if (!reachable())
        return -1;
    // Transaction commands are sent to the methods of this class so that m_writeOpen and m_lost
    // stay in step with the database. The patterns cover the whole text: "COMMIT WORK;" matches,
    // "commit; select 1" does not.
    static const QRegularExpression commit(QStringLiteral("^\\s*commit(\\s+(tran|transaction|work))?\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(
        QStringLiteral("^\\s*rollback(\\s+(tran|transaction|work))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression begin(QStringLiteral("^\\s*begin(\\s+(tran|transaction))?\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (commit.match(sql).hasMatch())
        return Commit();
    if (rollback.match(sql).hasMatch())
        return Rollback();
    if (begin.match(sql).hasMatch()) {
        // A BEGIN inside an open transaction succeeds without nesting; one Commit ends both.
        if (m_conn->inTransaction())
            return ok(0);
        if (!m_conn->begin())
            return fail(m_conn->lastError());
        m_writeOpen = true;
        return ok(0);
    }
    const std::vector<QString> statements = sql::detail::splitStatements(sql);
    // Reached for text made up of blanks and semicolons only.
    if (statements.empty())
        return fail(QStringLiteral("empty statement"));
    int rc = 0;
    for (const QString& one : statements) {
        // Each statement is prepared only after the ones before it have run, so it can use a table
        // they created. The first failure ends the batch, and what ran before is not undone here.
        Prepared p = prepareStatement(one, false);
        if (!p.stmt)
            return -1;
        if (!p.names.isEmpty())
            return fail(QStringLiteral("EXECUTE IMMEDIATE takes no host variables: %1").arg(p.names.join(u',')));
        if (!beforeStep(*p.stmt))
            return -1;
        rc = 0;
        qint64 rows = 0;
        sql::Statement::Step s;
        while ((s = p.stmt->step()) == sql::Statement::Step::Row)
            ++rows;
        if (s == sql::Statement::Step::Error)
            return fail(p.stmt->error());
        // The status is set anew per statement: two deletes that remove 3 and then 5 rows end with
        // SQLNRows 5, not 8.
        ok(p.stmt->readOnly() ? rows : p.stmt->rowsChanged());
    }
    return rc;
}

Cursor Transaction::DeclareCursor(const QString& sql)
{
    // Nothing reaches the database yet; an error in the SQL shows up at Open.
    return Cursor(this, sql, false);
}

Cursor Transaction::PrepareDynamic(const QString& sql)
{
    // The cursor is returned even if preparing fails. The failure is then in SQLCode, and Open or
    // ExecuteDynamic prepares again because the cursor has no statement.
    Cursor c(this, sql, true);
    // A dynamic statement is checked where it is prepared.
    if (reachable())
        c.prepareStatement(this);
    return c;
}

Query Transaction::prepare(const QString& sql)
{
    Query q;
    q.m_tr = this;
    // The handle expires with the Transaction, so a Query that outlives it gets null from live and
    // does not follow m_tr.
    q.m_alive = m_alive;
    if (!reachable()) {
        // The error is copied into the Query, since the status fields change with the next call.
        // Without a statement, its bind and next simply return false.
        q.m_code = -1;
        q.m_errorText = SQLErrText;
        return q;
    }
    Prepared p = prepareStatement(sql, false);
    if (!p.stmt) {
        q.m_code = -1;
        q.m_errorText = SQLErrText;
        return q;
    }
    q.m_stmt = std::move(p.stmt);
    q.m_names = p.names;
    q.m_compared = p.compared;
    ok(0);
    return q;
}

// ---- Cursor ------------------------------------------------------------------------

Cursor::Cursor(Transaction* tr, QString sql, bool dynamic)
    : m_tr(tr), m_alive(tr->m_alive), m_sql(std::move(sql)), m_dynamic(dynamic)
{
}

Cursor::Cursor(Cursor&& o) noexcept { *this = std::move(o); }

Cursor& Cursor::operator=(Cursor&& o) noexcept
{
    if (this != &o) {
        // The statement held so far is released before the new one moves in.
        m_stmt.reset();
        m_tr = o.m_tr;
        m_alive = std::move(o.m_alive);
        m_sql = std::move(o.m_sql);
        m_names = std::move(o.m_names);
        m_compared = std::move(o.m_compared);
        m_stmt = std::move(o.m_stmt);
        m_open = o.m_open;
        m_exhausted = o.m_exhausted;
        m_dynamic = o.m_dynamic;
        // The source ends up closed and without a live transaction, so its Open, Fetch and Close
        // return -1 and its destructor resets nothing.
        o.m_tr = nullptr;
        o.m_open = false;
    }
    return *this;
}

Cursor::~Cursor()
{
    if (m_stmt && m_open)
        m_stmt->reset();
}

Transaction* Cursor::live() const
{
    // The methods that need the transaction ask here first. On null they return -1 and set no
    // status, as the object holding the status is gone.
    return m_alive.expired() ? nullptr : m_tr;
}

bool Cursor::prepareStatement(Transaction* tr)
{
    // Prepared once and kept across Close, so opening the cursor again only binds new values.
    if (m_stmt)
        return true;
    Transaction::Prepared p = tr->prepareStatement(m_sql, false);
    if (!p.stmt)
        return false;
    m_names = p.names;
    m_compared = p.compared;
    m_stmt = std::move(p.stmt);
    tr->ok(0);
    return true;
}

int Cursor::bindInputs(Transaction* tr, const Values& inputs)
{
    // Values of an earlier run are dropped first, so none of them can carry over.
    m_stmt->clearBindings();
    // Carries just the names and compared entries that the transaction's bindInputs reads; its own
    // stmt stays null.
    Transaction::Prepared p;
    p.names = m_names;
    p.compared = m_compared;
    return tr->bindInputs(*m_stmt, p, inputs) ? 0 : -1;
}

int Cursor::Open(const Values& inputs)
{
    Transaction* tr = live();
    if (!tr)
        return -1;
    if (!tr->reachable())
        return -1;
    if (m_open)
        return tr->fail(QStringLiteral("cursor is already open"));
    if (!prepareStatement(tr) || bindInputs(tr, inputs) != 0)
        return -1;
    // Open only binds. The statement starts at the first Fetch, so errors while running appear
    // there.
    m_open = true;
    m_exhausted = false;
    return tr->ok(0);
}

int Cursor::ExecuteDynamic(const Values& inputs)
{
    Transaction* tr = live();
    if (!tr)
        return -1;
    if (!tr->reachable())
        return -1;
    // beforeStep comes last, so a statement that cannot be prepared or bound opens no transaction.
    if (!prepareStatement(tr) || bindInputs(tr, inputs) != 0 || !tr->beforeStep(*m_stmt))
        return -1;
    qint64 rows = 0;
    sql::Statement::Step s;
    // Rows are counted and thrown away; to read them, use Open and Fetch.
    while ((s = m_stmt->step()) == sql::Statement::Step::Row)
        ++rows;
    if (s == sql::Statement::Step::Error)
        return tr->fail(m_stmt->error());
    return tr->ok(m_stmt->readOnly() ? rows : m_stmt->rowsChanged());
}

int Cursor::Fetch(const Intos& outputs)
{
    Transaction* tr = live();
    if (!tr)
        return -1;
    if (!m_open)
        return tr->fail(QStringLiteral("cursor is not open"));
    // A finished statement must not be stepped again, as that could run it from the start. Later
    // fetches keep answering 100 until the cursor is closed and opened again.
    if (m_exhausted)
        return tr->notFound();
    if (int(outputs.size()) != m_stmt->columnCount())
        return tr->fail(QStringLiteral("fetch: the cursor gives %1 column(s) for %2 host variable(s)")
                            .arg(m_stmt->columnCount())
                            .arg(outputs.size()));
    // The first fetch executes; a cursor that writes opens the transaction.
    if (!tr->beforeStep(*m_stmt))
        return -1;
    switch (m_stmt->step()) {
    case sql::Statement::Step::Done:
        m_exhausted = true;
        return tr->notFound();
    case sql::Statement::Step::Error:
        // A failed cursor counts as finished too: this call returns -1, the next one 100.
        m_exhausted = true;
        return tr->fail(m_stmt->error());
    case sql::Statement::Step::Row: break;
    }
    // Columns go straight to the targets, unlike in SelectInto, because a cursor has no one-row
    // rule to check first.
    Value v;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        m_stmt->read(int(i), v, outputs[i].wanted());
        outputs[i].assign(v);
    }
    return tr->ok(1);
}

int Cursor::Close()
{
    Transaction* tr = live();
    if (!tr)
        return -1;
    if (!m_open)
        return tr->fail(QStringLiteral("cursor is not open"));
    m_stmt->reset(); // lets go of the read snapshot
    m_open = false;
    return tr->ok(0);
}

int Cursor::columnCount() const
{
    // A declared cursor has no statement before its first Open and gives 0; one from
    // PrepareDynamic can answer right away.
    return m_stmt ? m_stmt->columnCount() : 0;
}

QString Cursor::columnName(int i) const
{
    return m_stmt ? m_stmt->columnName(i) : QString();
}

sql::ColumnType Cursor::columnType(int i) const
{
    return m_stmt ? m_stmt->columnType(i) : sql::ColumnType{};
}

// ---- Query ------------------------------------------------------------------------------

Query::Query(Query&& o) noexcept { *this = std::move(o); }

Query& Query::operator=(Query&& o) noexcept
{
    if (this != &o) {
        m_tr = o.m_tr;
        m_alive = std::move(o.m_alive);
        m_stmt = std::move(o.m_stmt);
        m_names = std::move(o.m_names);
        m_compared = std::move(o.m_compared);
        m_started = o.m_started;
        m_rows = o.m_rows;
        m_code = o.m_code;
        m_errorText = std::move(o.m_errorText);
        o.m_tr = nullptr;
    }
    return *this;
}

Query::~Query() = default;

Transaction* Query::live() const
{
    return m_alive.expired() ? nullptr : m_tr;
}

bool Query::bind(int index, const Value& v)
{
    if (!m_stmt)
        return false;
    // A run that is part way through its rows is ended first; the next call of next then starts
    // over with the new value.
    if (m_started) {
        m_stmt->reset();
        m_started = false;
    }
    if (!m_stmt->bind(index, sql::detail::boundValue(v, m_compared.value(index)))) {
        m_code = -1;
        m_errorText = m_stmt->error().text;
        // The error is kept in the Query and, if the transaction still lives, in its status fields
        // as well.
        if (Transaction* tr = live())
            tr->fail(m_stmt->error());
        return false;
    }
    return true;
}

bool Query::bindAll(const Values& values)
{
    if (!m_stmt)
        return false;
    // The count is checked before any value is bound. Should a single bind fail later, the values
    // before it stay bound.
    if (int(values.size()) != paramCount()) {
        m_code = -1;
        m_errorText = QStringLiteral("the statement has %1 parameter(s) but %2 value(s) were given")
                          .arg(paramCount())
                          .arg(values.size());
        if (Transaction* tr = live())
            tr->fail(m_errorText);
        return false;
    }
    for (int i = 0; i < int(values.size()); ++i) {
        if (!bind(i, values[std::size_t(i)]))
            return false;
    }
    return true;
}

void Query::clearBindings()
{
    if (m_stmt)
        m_stmt->clearBindings();
}

bool Query::next()
{
    if (!m_stmt)
        return false;
    // Only the first call of a run checks the connection and passes through beforeStep; the
    // following calls just step.
    if (!m_started) {
        Transaction* tr = live();
        if (!tr || !tr->isConnected()) {
            m_code = -1;
            m_errorText = kNotConnected;
            return false;
        }
        if (!tr->beforeStep(*m_stmt)) {
            m_code = -1;
            // beforeStep reports to the transaction alone, so its text is copied for callers that
            // look at the Query.
            m_errorText = tr->SQLErrText;
            return false;
        }
        m_started = true;
        m_rows = 0;
    }
    switch (m_stmt->step()) {
    case sql::Statement::Step::Row:
        ++m_rows;
        return true;
    case sql::Statement::Step::Done: {
        m_started = false; // the statement has reset itself
        // With m_started cleared, another call of next after the final false runs the statement
        // again.
        const qint64 n = m_stmt->readOnly() ? m_rows : m_stmt->rowsChanged();
        // 100 is kept for queries that gave no row. An update that matches nothing gives code 0
        // with SQLNRows 0.
        m_code = (m_stmt->readOnly() && n == 0) ? 100 : 0;
        m_errorText.clear();
        if (Transaction* tr = live()) {
            if (m_code == 100)
                tr->notFound();
            else
                tr->ok(n);
        }
        return false;
    }
    case sql::Statement::Step::Error:
        m_started = false;
        m_code = -1;
        m_errorText = m_stmt->error().text;
        if (Transaction* tr = live())
            tr->fail(m_stmt->error());
        return false;
    }
    return false;
}

int Query::exec()
{
    // Rows are discarded, and m_code ends as 0, 100 or -1. If preparing failed, the loop ends at
    // once and the -1 stored by prepare is returned.
    while (next()) {
    }
    return m_code;
}

void Query::reset()
{
    if (m_stmt)
        m_stmt->reset();
    m_started = false;
}

int Query::columnCount() const
{
    return m_stmt ? m_stmt->columnCount() : 0;
}

QString Query::columnName(int i) const
{
    return m_stmt ? m_stmt->columnName(i) : QString();
}

QString Query::columnDeclaredType(int i) const
{
    return m_stmt ? m_stmt->columnDeclaredType(i) : QString();
}

sql::ColumnType Query::columnType(int i) const
{
    return m_stmt ? m_stmt->columnType(i) : sql::ColumnType{};
}

qint64 Query::rowsChanged() const
{
    return m_stmt ? m_stmt->rowsChanged() : 0;
}

qint64 Query::lastInsertId() const
{
    // The id comes from the connection, not from this statement, so read it before another insert
    // runs.
    Transaction* tr = live();
    return tr ? tr->lastInsertId() : 0;
}

} // namespace rt
