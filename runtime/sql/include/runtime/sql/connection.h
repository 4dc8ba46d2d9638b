#pragma once
// The one interface between the program and its database. Everything above
// it (the transaction object, embedded SQL, data stores) speaks Value and SQL
// text of the Transact-SQL family; a backend turns that into its own calls.
// The embedded backend is SQLite on its C API; the server backend is
// PostgreSQL on libpq (DBMS "PostgreSQL": ServerName is the host, or
// "host:port", or a socket folder; Database the database; LogId the user;
// DBParm knows Port, Schema, PassFile, SslMode, ConnectTimeout and
// BusyTimeout). Others plug in with registerBackend() without touching callers.
//
// How values are stored on SQLite
//   - Text as UTF-8. Booleans as 1/0.
//   - Dates as text "yyyy-mm-dd", datetimes as "yyyy-mm-dd hh:mm:ss" (with
//     ".zzz" only when there are milliseconds), times as "hh:mm:ss", so that
//     comparing a column with a 'yyyy-mm-dd' literal works as on the server.
//   - Decimals as SQLite numbers: a whole value as INTEGER, any other as the
//     REAL nearest to its exact digits. A column declared DECIMAL(p,s),
//     NUMERIC(p,s) or MONEY reads back as a Decimal rounded to its s places,
//     so binary noise never reaches a balance; values of up to 15 significant
//     digits (9,999,999,999,999.99 at two places) come back exactly.
//     sum(), total() and avg() are replaced by exact decimal aggregates, so
//     sum(je) over any number of rows is right to the cent.
//   Storing numbers as numbers keeps the SQL of the program (je > 0,
//   当前数量 = 当前数量 + :n, order by je) working unchanged.
#include "runtime/value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace rt::sql {

// What a connection is opened with; the transaction object fills it from its
// DBMS, Database, ServerName, LogId, LogPass and DBParm members.
struct ConnectParams {
    QString dbms;           // "SQLite" (the default when empty), "PostgreSQL"...
    QString database;       // SQLite: the file; empty = defaultDatabasePath(); ":memory:" allowed
    QString server;
    QString user;
    QString password;       // never logged or shown
    QString dbParm;         // "Key=Value,Key='Value'": SQLite knows BusyTimeout (ms) and ReadOnly (1/0)
    // Opened only to look at what the database holds: nothing is written or
    // made in it (the server's functions and views the program's SQL needs,
    // a missing Schema; the embedded file is opened read-only).
    bool lookOnly = false;
};

struct Error {
    int code = 0;           // the backend's own error number (SQLite: extended result code)
    QString text;
    bool isError() const { return code != 0 || !text.isEmpty(); }
};

// Declared column type of a table column, as the program reads it: the value
// type and, for decimals, the number of places (-1 when not declared).
struct ColumnType {
    Type type = Type::Any;
    int scale = -1;
};
// "DECIMAL(12,2)" -> Decimal/2, "datetime" -> DateTime, "varchar(20)" -> String,
// "" -> Any (an expression column: its stored value decides).
ColumnType columnTypeFromDeclared(const QString& declared);

// A cell as the backend holds it, for bulk readers that keep values in their
// own form (the data store's retrieve) and need no Value per cell. Text and
// blob bytes stay valid until the next step or reset.
struct RawCell {
    enum class Storage : std::uint8_t { Null, Integer, Real, Text, Blob };
    Storage storage = Storage::Null;
    std::int64_t integer = 0;
    double real = 0;
    const char* data = nullptr;  // Text (UTF-8) and Blob
    int size = 0;
};

class Statement {
public:
    enum class Step { Row, Done, Error };

    virtual ~Statement() = default;

    // Positional parameters, 0-based. A bound value stays until rebound or
    // clearBindings(); reset() keeps bindings.
    virtual int paramCount() const = 0;
    virtual bool bind(int index, const Value& v) = 0;
    virtual void clearBindings() = 0;

    // Step row by row. After Done or Error the statement is reset by itself
    // (it holds no read snapshot); reset() rewinds a statement in mid-rows.
    virtual Step step() = 0;
    virtual void reset() = 0;

    // Whether executing the statement leaves the database unchanged.
    virtual bool readOnly() const = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual QString columnDeclaredType(int i) const = 0;   // "" for expressions
    virtual ColumnType columnType(int i) const = 0;

    // The value of column i in the current row. wanted Any takes the type from
    // the declared type, or for an expression from what is stored; any other
    // wanted type converts (a DATE text column with Type::Date gives a Date).
    virtual Value value(int i, Type wanted = Type::Any) const = 0;
    // The same into an existing cell (no temporary on the data store's path).
    virtual void read(int i, Value& out, Type wanted = Type::Any) const = 0;
    virtual bool isNull(int i) const = 0;
    // The stored cell without conversion; false when the backend offers no
    // raw form (read() then serves).
    virtual bool readRaw(int i, RawCell& out) const { return false; }
    // Cells 0..n-1 of the current row in their stored form, in one call (a
    // bulk reader's row); false when the backend offers no raw form.
    virtual bool readRawRow(RawCell* out, int n) const
    {
        for (int i = 0; i < n; ++i)
            if (!readRaw(i, out[i]))
                return false;
        return true;
    }

    // Rows inserted, updated or deleted by the last execution.
    virtual qint64 rowsChanged() const = 0;
    virtual QString sql() const = 0;        // the text as the backend runs it
    virtual Error error() const = 0;        // why the last bind/step failed
};

class Connection {
public:
    virtual ~Connection() = default;

    virtual bool open(const ConnectParams& params) = 0;
    virtual void close() = 0;               // uncommitted work is rolled back
    virtual bool isOpen() const = 0;
    // Whether the database still answers (the server may have dropped the
    // session while the program was idle): a round trip where the backend
    // needs one, isOpen() otherwise. Called only outside a transaction.
    virtual bool stillOpen() { return isOpen(); }
    virtual QString dbms() const = 0;
    virtual QString database() const = 0;   // the file or database actually opened

    // Prepares one statement (T-SQL idioms translated for the backend).
    // Parameters are written "?" or "?NNN" (1-based); nullptr on error, see
    // lastError(). Statements are cached by text: preparing the same text
    // again is cheap.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // Runs a script of several statements, untranslated (schema scripts are
    // written for the backend). Stops at the first failing statement.
    virtual bool executeScript(const QString& script) = 0;

    virtual bool begin() = 0;               // a write transaction (SQLite: BEGIN IMMEDIATE)
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    virtual bool inTransaction() const = 0; // whether the database holds one open

    virtual qint64 lastInsertId() const = 0;
    virtual qint64 rowsChanged() const = 0; // of the last INSERT/UPDATE/DELETE
    virtual Error lastError() const = 0;

    // The backend's rewrite of Transact-SQL text (identity by default).
    virtual QString translate(const QString& sql) const { return sql; }

    // A query of one parameter, :name, a table's name in any letter case, that
    // counts the tables of that name in the database (on a server, in the
    // schema in use), read from the database's own catalogue: it needs
    // nothing the program makes in the database.
    virtual QString tableCountSql() const = 0;
};

// Opens a connection of the named DBMS ("SQLite" when empty, case-insensitive).
// Returns nullptr with *error set when the DBMS is unknown or the open fails.
std::unique_ptr<Connection> openConnection(const QString& dbms, const ConnectParams& params,
                                           Error* error = nullptr);

// A further backend registers its maker here.
using BackendFactory = std::function<std::unique_ptr<Connection>()>;
void registerBackend(const QString& dbms, BackendFactory factory);
QStringList backends();
// The embedded backend, unopened (what "SQLite" makes).
std::unique_ptr<Connection> makeSqliteConnection();

// <AppDataLocation>/kivu.db; the folder is created when missing.
QString defaultDatabasePath();

// A REAL read from a decimal column as the connection reads it: rounded to
// the declared places (-1: the shortest decimal whose nearest double it is).
namespace detail {
Decimal decimalFromReal(double v, int places);
}

// Text forms of dates and times as they are stored (see above).
QString dateText(const QDate& d);
QString dateTimeText(const QDateTime& dt);
QString timeText(const QTime& t);

} // namespace rt::sql
