#pragma once
// The transaction object and embedded SQL.
//
//   rt::sqlca.DBMS = "SQLite"; rt::sqlca.Database = path;
//   if (rt::sqlca.Connect() != 0) ... rt::sqlca.SQLErrText
//
//   QString name; qint64 n = 0;
//   rt::sqlca.SelectInto("select vch_operator from t_bt_operator where vch_operID = :id",
//                        {gs_operid}, {name});              // SQLCode 0, 100 or -1
//   rt::sqlca.Execute("delete from kivu_x where yw_code = :code", {code});  // SQLNRows
//   rt::Cursor c = rt::sqlca.DeclareCursor("select distinct 车属单位 from ba_car_unit_info");
//   c.Open();
//   while (c.Fetch({unit}) == 0) ...
//   c.Close();
//   rt::sqlca.Commit();   /  rt::sqlca.Rollback();
//
// Host variables are always bound, never spliced into the text: ":name" or
// "?" in order of first appearance (the same :name twice is one value);
// "::" is not a host variable. A SELECT's "INTO :a, :b" may be written in the
// text; it is dropped, the outputs are the ones passed.
//
// Transactions. With AutoCommit false (the default) the work of a save stays
// uncommitted until Commit() and disappears with Rollback(). The database
// transaction is opened only right before the first statement that writes,
// so a read that follows no write always sees what other clients committed.
// Commit and Rollback with nothing open succeed. With AutoCommit true every
// statement commits by itself (setting it true with work pending commits
// that work at the next statement). Disconnect() commits pending work, as the
// original runtime does; destroying a connected transaction rolls it back.
//
// Status after every call: SQLCode 0 success, 100 not found / no more rows,
// -1 error (SQLDBCode the database's error number, SQLErrText its message).
// Calls return the SQLCode. A successful Rollback() keeps SQLDBCode and
// SQLErrText, so the message shown after rolling back a failed save still
// says why it failed (runtime/sql/failure.h says it to the clerk).
#include "runtime/sql/connection.h"
#include "runtime/value.h"

#include <QHash>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace rt {

class Transaction;

// An output host variable: where a selected or fetched column goes. A null
// column gives a null QString, an invalid QDate/QTime/QDateTime, 0 or false
// for numbers and booleans (and sets *isNull when an indicator is given).
// A Value target keeps its type when it has one (Value::null(Type::Date)
// receives a Date); an untyped Value takes the column as it comes.
class Into {
public:
    Into(Value& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Value), m_null(isNull) {}
    Into(QString& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::String), m_null(isNull) {}
    Into(long long& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::LongLong), m_null(isNull) {}
    Into(long& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Long), m_null(isNull) {}
    Into(int& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Int), m_null(isNull) {}
    Into(double& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Double), m_null(isNull) {}
    Into(Decimal& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Decimal), m_null(isNull) {}
    Into(QDate& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Date), m_null(isNull) {}
    Into(QDateTime& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::DateTime), m_null(isNull) {}
    Into(QTime& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Time), m_null(isNull) {}
    Into(bool& v, bool* isNull = nullptr) : m_ptr(&v), m_kind(Kind::Bool), m_null(isNull) {}

    Type wanted() const;
    void assign(const Value& v) const;

private:
    enum class Kind { Value, String, LongLong, Long, Int, Double, Decimal, Date, DateTime, Time, Bool };
    void* m_ptr;
    Kind m_kind;
    bool* m_null;
};

using Intos = std::vector<Into>;

// A declared cursor (DECLARE ... CURSOR FOR), or a dynamic one (PREPARE).
// It must not outlive its transaction object; if it does, every call fails
// with -1 instead of touching freed memory.
class Cursor {
public:
    Cursor() = default;
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    int Open(const Values& inputs = {});
    int OpenDynamic(const Values& inputs = {}) { return Open(inputs); }
    // Runs a prepared statement that returns no rows (dynamic SQL format 2).
    int ExecuteDynamic(const Values& inputs = {});
    // 0 with the outputs set, 100 when there are no more rows, -1 on error.
    int Fetch(const Intos& outputs);
    int Close();

    bool isOpen() const { return m_open; }
    // The columns of the result (DESCRIBE), known once declared.
    int columnCount() const;
    QString columnName(int i) const;
    sql::ColumnType columnType(int i) const;

private:
    friend class Transaction;
    Cursor(Transaction* tr, QString sql, bool dynamic);
    Transaction* live() const;
    bool prepareStatement(Transaction* tr);
    int bindInputs(Transaction* tr, const Values& inputs);

    Transaction* m_tr = nullptr;
    std::weak_ptr<int> m_alive;
    QString m_sql;
    QStringList m_names;
    QList<bool> m_compared;
    std::unique_ptr<sql::Statement> m_stmt;
    bool m_open = false;
    bool m_exhausted = false;
    bool m_dynamic = false;
};

// The low-level statement for the data-window engine: bind, step, read typed
// values. It follows the same transaction rules as embedded SQL (the write
// transaction opens lazily before its first write) and leaves the status of
// its transaction as any statement does, at its end or its error. The
// per-row path (next, read) touches nothing but the statement.
class Query {
public:
    Query() = default;
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    ~Query();

    bool isValid() const { return m_stmt != nullptr; }
    int paramCount() const { return int(m_names.size()); }
    QStringList paramNames() const { return m_names; } // ":as_cp" gives "as_cp"; "?" for anonymous
    bool bind(int index, const Value& v);               // 0-based
    bool bindAll(const Values& values);                 // 1..n in order
    void clearBindings();

    // Executes on the first call after preparing or reset; true while a row
    // is ready, false at the end or on an error (sqlCode() tells which).
    bool next();
    // Runs to the end (for INSERT/UPDATE/DELETE); returns the SQLCode.
    int exec();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString columnDeclaredType(int i) const;
    sql::ColumnType columnType(int i) const;
    Value value(int i, Type wanted = Type::Any) const { return m_stmt->value(i, wanted); }
    void read(int i, Value& out, Type wanted = Type::Any) const { m_stmt->read(i, out, wanted); }
    bool isNull(int i) const { return m_stmt->isNull(i); }

    qint64 rowsChanged() const;
    qint64 lastInsertId() const;
    int sqlCode() const { return m_code; }
    QString errorText() const { return m_errorText; }
    sql::Statement* statement() const { return m_stmt.get(); }

private:
    friend class Transaction;
    Transaction* live() const;

    Transaction* m_tr = nullptr;
    std::weak_ptr<int> m_alive;
    std::unique_ptr<sql::Statement> m_stmt;
    QStringList m_names;
    QList<bool> m_compared;
    bool m_started = false;
    qint64 m_rows = 0;
    int m_code = 0;
    QString m_errorText;
};

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Connection parameters (LogPass is never logged or shown).
    QString DBMS = QStringLiteral("SQLite");
    QString Database;
    QString ServerName;
    QString LogId;
    QString LogPass;
    bool AutoCommit = false;
    QString DBParm;
    QString Lock;
    // Connect() only to look at what the database holds (sql::ConnectParams
    // lookOnly): nothing is made or written in it, so a database found not
    // to be in use yet is left as it was. Connect again without it to work.
    bool LookOnly = false;

    // Status of the last call.
    long SQLCode = 0;
    qint64 SQLNRows = 0;
    long SQLDBCode = 0;
    QString SQLErrText;
    QString SQLReturnData;

    // A connection the server dropped (a restart, a network break) is opened
    // again, once, with the settings it was opened with, at the next call
    // outside a save; a save whose transaction went with it fails (SQLDBCode
    // sql::kLostCode) and is never re-run. When the server cannot be reached
    // the call fails and the next one tries again. Disconnect() of a dropped
    // connection just lets it go.
    int Connect();
    int Disconnect();
    int Commit();
    int Rollback();
    bool isConnected() const;

    // Singleton SELECT: 0 with the outputs set; 100 when no row (outputs
    // untouched); -1 "select returned more than one row" when two or more.
    int SelectInto(const QString& sql, const Values& inputs, const Intos& outputs);
    // Whether the database (on a server, the schema in use) holds the table
    // `name`, from its own catalogue: 0 with *exists set, -1 on error.
    int TableExists(const QString& name, bool* exists);
    // INSERT, UPDATE, DELETE (or any statement): SQLNRows = rows changed.
    int Execute(const QString& sql, const Values& inputs = {});
    // Dynamic SQL format 1: a statement without host variables (a batch of
    // several is run one by one). COMMIT and ROLLBACK act as Commit()/Rollback().
    int ExecuteImmediate(const QString& sql);

    Cursor DeclareCursor(const QString& sql);
    Cursor PrepareDynamic(const QString& sql);

    // For the data-window engine. An invalid Query (and SQLCode -1) on error.
    Query prepare(const QString& sql);
    // The status of an UPDATE or DELETE by what was read that touched no
    // row: the record was changed or deleted by another workstation (-1,
    // SQLDBCode sql::kChangedCode).
    int failChanged(const QString& text);

    // Whether this object holds uncommitted work (a write since the last
    // Commit/Rollback).
    bool hasPendingWork() const { return m_writeOpen; }

    // A connection unused for longer than kIdleMs is asked whether the
    // server still holds its session before the next call (one round trip);
    // one used more recently is taken as open. The clock is the system's
    // (milliseconds); a test sets its own to be idle without waiting.
    static constexpr qint64 kIdleMs = 1000;

    // How many calls have failed since this object was made: a caller that
    // notes it before some work and compares after knows whether anything
    // the work asked of the database went unanswered.
    quint64 failedCalls() const { return m_failures; }
    void setClock(std::function<qint64()> msecs);
    qint64 lastInsertId() const;
    sql::Connection* connection() const { return m_conn.get(); }

private:
    friend class Cursor;
    friend class Query;

    struct Prepared {
        std::unique_ptr<sql::Statement> stmt;
        QStringList names;
        QList<bool> compared;
        int intoCount = -1;
    };
    Prepared prepareStatement(const QString& sql, bool stripInto);
    bool bindInputs(sql::Statement& st, const Prepared& p, const Values& inputs);
    // Opens the write transaction before a statement that writes.
    bool beforeStep(const sql::Statement& st);
    // After a failed statement: status, and whether the database dropped
    // the open transaction.
    int fail(const sql::Error& e);
    int fail(const QString& text, long dbCode = -1);
    int ok(qint64 rows);
    int notFound();
    int notConnected();
    // Before a call: false (status set) when there is no connection, or the
    // dropped one cannot be opened again.
    bool reachable();
    bool dropped() const { return m_conn && !m_conn->isOpen(); }

    std::unique_ptr<sql::Connection> m_conn;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_writeOpen = false;   // we opened the database transaction
    bool m_lost = false;        // ... and the database rolled it back by itself
    QString m_lostReason;
    long m_lostCode = -1;       // the error number a later Commit reports
    sql::ConnectParams m_params; // what the connection was opened with
    qint64 m_lastCall = 0;      // when the connection was last used (ms, by the clock)
    std::function<qint64()> m_clock;
    quint64 m_failures = 0;
    qint64 now() const;
};

// The application's transaction object.
extern Transaction sqlca;

} // namespace rt
