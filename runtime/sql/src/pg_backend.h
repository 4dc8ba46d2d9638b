#pragma once
// The server backend: PostgreSQL through libpq. Kept out of the public
// headers; callers see rt::sql::Connection only.
//
// How it keeps the program's SQL and behaviour the same as on the embedded
// database:
//   - The Transact-SQL text is rewritten as for SQLite, then the few forms
//     the server spells differently ("?1" -> "$1", ifnull -> coalesce,
//     like -> ilike) are changed again; the date and text functions of the
//     family are installed in the database as SQL functions (pg_dialect.cpp).
//   - Parameters are sent as text with no declared type, so the server takes
//     each one's type from where it stands (a column, an operator).
//   - A failed statement inside a transaction undoes only itself (each runs
//     under a savepoint), as on SQLite; the transaction stays usable.
//   - begin() takes the database's write lock: one transaction-scoped
//     advisory lock per schema, so writers queue one after another as they
//     do on the embedded file, and numbers drawn under it stay unique.
//   - Schema scripts are written once, for SQLite; executeScript() turns
//     their few SQLite-only forms into the server's (identity columns,
//     DATETIME, INSERT OR IGNORE).
#include "runtime/sql/connection.h"

#include <QHash>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace rt::sql {

struct PgColumn {
    QString name;
    unsigned oid = 0;
    int typmod = -1;
    ColumnType type;
};

struct PgPrepared {
    QByteArray name;                 // the server-side statement name
    QString text;                    // as the server runs it
    std::vector<unsigned> paramTypes;
    std::vector<PgColumn> columns;
    bool readOnly = true;
    bool isInsert = false;
    int clockParam = -1;             // the hidden parameter that carries getdate(), or -1
    std::vector<unsigned> allTypes;  // the parameter types it was prepared with
};

struct PgDb {
    PGconn* conn = nullptr;
    QString database;
    QString schema;
    QHash<QString, std::shared_ptr<PgPrepared>> cache; // by the caller's SQL text
    quint64 nextName = 0;
    Error lastError;
    qint64 lastChanges = 0;
    bool insertedSinceRead = false;

    ~PgDb() { close(); }
    bool isOpen() const { return conn != nullptr; }
    bool inTransaction() const;
    void close();
    void setError(const PGresult* res);             // from a failed result (or the connection)
    void setError(int code, const QString& text);
    // Runs a command without parameters; false with lastError set.
    bool exec(const char* sql);
    // BEGIN and the write lock (waited for at most BusyTimeout).
    bool beginWrite();
};

class PgStatement final : public Statement {
public:
    PgStatement(std::shared_ptr<PgDb> db, std::shared_ptr<PgPrepared> p);
    ~PgStatement() override;

    int paramCount() const override { return int(m_p->paramTypes.size()); }
    bool bind(int index, const Value& v) override;
    void clearBindings() override;
    Step step() override;
    void reset() override;
    bool readOnly() const override { return m_p->readOnly; }
    int columnCount() const override { return int(m_p->columns.size()); }
    QString columnName(int i) const override;
    QString columnDeclaredType(int i) const override;
    ColumnType columnType(int i) const override;
    Value value(int i, Type wanted = Type::Any) const override;
    void read(int i, Value& out, Type wanted = Type::Any) const override;
    bool isNull(int i) const override;
    qint64 rowsChanged() const override { return m_changes; }
    QString sql() const override { return m_p->text; }
    Error error() const override { return m_error; }

private:
    bool execute();
    bool replan();
    void clearResult();
    void fail(const PGresult* res);
    void fail(int code, const QString& text);

    std::shared_ptr<PgDb> m_db;
    std::shared_ptr<PgPrepared> m_p;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_null;
    std::vector<int> m_binary;
    PGresult* m_res = nullptr;
    int m_row = -1;
    qint64 m_changes = 0;
    Error m_error;
};

class PgConnection final : public Connection {
public:
    PgConnection();
    ~PgConnection() override;

    bool open(const ConnectParams& params) override;
    void close() override;
    bool isOpen() const override;
    bool stillOpen() override;
    QString dbms() const override { return QStringLiteral("PostgreSQL"); }
    QString database() const override;
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    bool executeScript(const QString& script) override;
    bool begin() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override;
    qint64 lastInsertId() const override;
    qint64 rowsChanged() const override;
    Error lastError() const override;
    QString translate(const QString& sql) const override;
    QString tableCountSql() const override;

    PGconn* handle() const { return m_db ? m_db->conn : nullptr; }

private:
    bool installFunctions();
    QString dropTrigger(const QString& stmt) const;
    std::shared_ptr<PgDb> m_db;
};

// An error number from an SQLSTATE ("23505" -> 23505; letters count as
// base-36 digits so that every state gives a distinct non-zero number).
int pgErrorCode(const char* sqlstate);

std::unique_ptr<Connection> makePgConnection();

// pg_dialect.cpp
namespace pg {
// The program's SQL (already rewritten for the embedded backend) in the
// server's spelling.
struct Dialect {
    QString text;
    int paramCount = 0;     // the caller's parameters ($1..$n)
    int clockParam = -1;    // 0-based index of the added getdate() parameter, or -1
    bool readOnly = true;
    bool isInsert = false;
};
Dialect dialect(const QString& sqliteSql);
// One statement of a schema script (SQLite DDL) in the server's form.
QString schemaStatement(const QString& stmt);
// A CREATE TRIGGER of the embedded database's form (BEGIN ... END body) as
// the server's function and trigger; false for any other statement.
bool trigger(const QString& sql, QString* function, QString* trigger);
// INSERT OR IGNORE INTO ... -> INSERT INTO ... ON CONFLICT DO NOTHING.
QString insertOrIgnore(const QString& stmt);
// The tables of a CREATE TABLE statement that has an identity column, with
// that column's name (empty when none).
bool identityOf(const QString& stmt, QString* table, QString* column);
// The SQL that installs the Transact-SQL family functions (idempotent).
const char* functionsScript();
int functionsVersion();
// The declared type a column of this type reads as ("decimal(18,2)").
QString declaredType(unsigned oid, int typmod);
ColumnType columnType(unsigned oid, int typmod);
} // namespace pg

} // namespace rt::sql
