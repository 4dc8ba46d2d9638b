#pragma once
// The embedded backend: SQLite through its C API. Kept out of the public
// headers; callers see rt::sql::Connection only.
#include "runtime/sql/connection.h"

#include <QHash>
#include <sqlite3.h>
#include <functional>
#include <memory>
#include <vector>

namespace rt::sql {

// The database handle and its cache of prepared statements. Statements hold
// it by shared_ptr, so a statement that outlives its connection object stays
// safe: it reports "not connected" instead of touching a closed handle.
struct SqliteDb {
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const std::vector<ColumnType>> columns;
        quint64 lastUse = 0;
        bool mayChangeSchema = false;   // CREATE, ALTER, DROP, ROLLBACK
    };

    sqlite3* db = nullptr;
    QString path;
    int claim = -1;    // the file's claim as owned while the handle is open
    // A reader of a file without -wal and -shm beside it, which it is to
    // leave so when it closes (a reader cannot take them away itself).
    bool leaveAsFound = false;
    QHash<QString, std::vector<Prepared>> idle; // by the caller's SQL text
    int idleCount = 0;
    quint64 tick = 0;
    Error lastError;
    // The schema versions (main, the connection's own) the triggers that
    // keep decimal columns' places were made for (sqlite_places.cpp), and
    // whether they are to be looked at before the next write.
    std::pair<int, int> placesBuiltFor{-1, -1};
    bool placesStale = true;

    static constexpr int kCacheSize = 128;

    ~SqliteDb() { close(); }
    bool isOpen() const { return db != nullptr; }
    void close();
    void setError(int rc);                      // from the handle's current message
    void setError(int rc, const QString& text);
    // Takes back a finished statement for reuse, or finalizes it.
    void recycle(const QString& key, Prepared p);
    // Brings the triggers that round decimal columns to their places up to
    // the tables, when the schema changed since they were made; whether it
    // changed any.
    bool keepColumnPlaces();
    // Before a CREATE, ALTER, DROP or ROLLBACK: lets go of what stands in its way and
    // has the triggers looked at before the next write.
    void beforeSchemaChange(const QString& sql);
};

class SqliteStatement final : public Statement {
public:
    SqliteStatement(std::shared_ptr<SqliteDb> db, QString key, SqliteDb::Prepared p);
    ~SqliteStatement() override;

    int paramCount() const override;
    bool bind(int index, const Value& v) override;
    void clearBindings() override;
    Step step() override;
    void reset() override;
    bool readOnly() const override { return m_readOnly; }
    int columnCount() const override { return int(m_p.columns->size()); }
    QString columnName(int i) const override;
    QString columnDeclaredType(int i) const override;
    ColumnType columnType(int i) const override;
    Value value(int i, Type wanted = Type::Any) const override;
    void read(int i, Value& out, Type wanted = Type::Any) const override;
    bool isNull(int i) const override;
    bool readRaw(int i, RawCell& out) const override;
    bool readRawRow(RawCell* out, int n) const override;
    qint64 rowsChanged() const override { return m_changes; }
    QString sql() const override;
    Error error() const override { return m_error; }

private:
    void fail(int rc);

    std::shared_ptr<SqliteDb> m_db;
    QString m_key;
    SqliteDb::Prepared m_p;
    bool m_readOnly = true;
    qint64 m_changes = 0;
    Error m_error;
};

class SqliteConnection final : public Connection {
public:
    SqliteConnection();
    ~SqliteConnection() override;

    bool open(const ConnectParams& params) override;
    void close() override;
    bool isOpen() const override;
    QString dbms() const override { return QStringLiteral("SQLite"); }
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

    sqlite3* handle() const { return m_db ? m_db->db : nullptr; }

private:
    bool execSimple(const char* sql);
    bool writableAgain();
    std::shared_ptr<SqliteDb> m_db;
    ConnectParams m_params;      // as opened, for a handle made anew
    bool m_readOnlyFile = false; // read-only though read-write was asked
};

// The Transact-SQL family functions and the exact decimal aggregates
// (sqlite_functions.cpp). Returns an SQLite result code.
int registerTransactSqlFunctions(sqlite3* db);

// Whether a statement is a CREATE, an ALTER, a DROP or a ROLLBACK (which
// may take back tables and triggers).
bool mayChangeSchema(const QString& sql);
// The function kivu_places(x, places): x rounded as a decimal column of
// those places keeps it.
void placesFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv);

// Shared by the statement and the functions.
namespace detail {
// "yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]" in UTF-8, without allocating; other
// shapes go through the runtime's general date parser.
bool parseDateTimeUtf8(const char* s, int n, QDate& date, QTime& time, bool& hasTime);
// The shortest decimal (at most 15 significant digits) whose nearest double is v.
Decimal decimalFromReal(double v);
// v rounded to the given places, exact for |v| * 10^places below 2^51.
Decimal decimalFromReal(double v, int places);
// Text forms written into the database (see connection.h).
int formatDate(char* buf, const QDate& d);              // returns the length
int formatDateTime(char* buf, const QDateTime& dt);
int formatTime(char* buf, const QTime& t);
} // namespace detail

} // namespace rt::sql
