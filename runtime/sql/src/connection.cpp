/*
 * Turns a DBMS name into an open database connection, and holds the type and text conversions that
 * go with it. Names lead to factories in one table shared by the whole process, which starts with
 * SQLite and PostgreSQL and can be extended at run time. Opening looks up the factory, makes a
 * connection object and hands it over only once its own open succeeded. The remaining helpers keep
 * no state: they choose the default database file, map a column's declared type to a runtime type,
 * and write dates and times as text.
 */
#include "runtime/sql/connection.h"

#include "pg_backend.h"
#include "sqlite_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>

namespace rt::sql {

namespace {
struct BackendTable {
    // Keyed by the lower-case DBMS name; the display name is kept for backends().
    std::map<QString, std::pair<QString, BackendFactory>> makers;
    BackendTable()
    {
        makers[QStringLiteral("sqlite")] = {QStringLiteral("SQLite"),
                                            [] { return makeSqliteConnection(); }};
        // The server backend; others may be added with registerBackend().
        makers[QStringLiteral("postgresql")] = {QStringLiteral("PostgreSQL"), [] { return makePgConnection(); }};
    }
};

// Built on the first call, so a backend registered from another file's static initialiser still
// finds the table ready with its built-in entries.
BackendTable& table()
{
    static BackendTable t;
    return t;
}
} // namespace

std::unique_ptr<Connection> makeSqliteConnection()
{
    return std::make_unique<SqliteConnection>();
}

// A name already present, in whatever case, is replaced: registering "SQLITE" takes over the
// built-in entry and its display name.
void registerBackend(const QString& dbms, BackendFactory factory)
{
    table().makers[dbms.trimmed().toLower()] = {dbms.trimmed(), std::move(factory)};
}

QStringList backends()
{
    QStringList names;
    for (const auto& [key, entry] : table().makers)
        names << entry.first;
    return names;
}

// A blank DBMS means SQLite. The error pointer may be null; when given, it is cleared on success,
// so an old message does not linger.
std::unique_ptr<Connection> openConnection(const QString& dbms, const ConnectParams& params, Error* error)
{
    QString key = dbms.trimmed().toLower();
    if (key.isEmpty())
        key = QStringLiteral("sqlite");
    auto it = table().makers.find(key);
    if (it == table().makers.end()) {
        if (error)
            *error = {-1, QStringLiteral("DBMS \"%1\" is not supported (available: %2)")
                              .arg(dbms, backends().join(QStringLiteral(", ")))};
        return nullptr;
    }
    auto conn = it->second.second();
    if (!conn->open(params)) {
        // Copied out now, because the connection holding the error is destroyed on return.
        if (error)
            *error = conn->lastError();
        return nullptr;
    }
    if (error)
        *error = {};
    return conn;
}

QString defaultDatabasePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.kivu");
    // SQLite creates a missing database file but not its directory.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("kivu.db"));
}

// An empty or unrecognised declaration leaves the default ColumnType. Exact names are tested
// before the substring matches, which catch families such as bigint or nvarchar.
ColumnType columnTypeFromDeclared(const QString& declared)
{
    ColumnType ct;
    const QString d = declared.trimmed().toLower();
    if (d.isEmpty())
        return ct;
    // The base name before any "(p,s)".
    const int paren = d.indexOf(u'(');
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    // "decimal(12,2)" gives 2, "decimal(12)" gives 0 and "decimal(30,25)" is capped at 18; without
    // parentheses the default applies.
    auto scaleOf = [&](int dflt) {
        if (paren < 0)
            return dflt;
        const int close = d.indexOf(u')', paren);
        const QStringList parts = d.mid(paren + 1, close < 0 ? -1 : close - paren - 1).split(u',');
        if (parts.size() < 2)
            return 0;
        bool ok = false;
        const int s = parts[1].trimmed().toInt(&ok);
        return ok ? qBound(0, s, 18) : 0;
    };

    if (base == u"datetime" || base == u"smalldatetime" || base == u"datetime2" || base.startsWith(u"timestamp"))
        ct.type = Type::DateTime;
    else if (base == u"date")
        ct.type = Type::Date;
    else if (base == u"time")
        ct.type = Type::Time;
    else if (base == u"decimal" || base == u"numeric" || base == u"number" || base == u"dec") {
        ct.type = Type::Decimal;
        ct.scale = scaleOf(0);
    } else if (base == u"money") {
        ct.type = Type::Decimal;
        ct.scale = 4;
    } else if (base == u"smallmoney") {
        ct.type = Type::Decimal;
        ct.scale = 4;
    } else if (base == u"bit" || base == u"bool" || base == u"boolean")
        ct.type = Type::Boolean;
    else if (base.contains(u"int"))
        ct.type = Type::Long;
    else if (base.contains(u"char") || base.contains(u"clob") || base.contains(u"text") || base == u"uniqueidentifier")
        ct.type = Type::String;
    else if (base.contains(u"blob") || base.contains(u"binary") || base == u"image" || base == u"bytea")
        ct.type = Type::Blob;
    else if (base.contains(u"real") || base.contains(u"floa") || base.contains(u"doub"))
        ct.type = Type::Double;
    return ct;
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Milliseconds appear only when non-zero: "08:30:00", but "08:30:00.250". The shorter form is a
// prefix of the longer, so text order still follows time order.
QString timeText(const QTime& t)
{
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString dateTimeText(const QDateTime& dt)
{
    return dateText(dt.date()) + u' ' + timeText(dt.time());
}

} // namespace rt::sql
