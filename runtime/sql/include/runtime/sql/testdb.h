#pragma once
// Where the tests' databases live. By default the SQLite file a fixture
// names. With KIVU_TEST_PG set to a server's settings ("host=/tmp/x/socket
// port=54329 user=kivu dbname=kivu_test", what scripts/pg-cluster prints and
// scripts/test exports for its second run), the same tests run on that
// PostgreSQL server instead: each file becomes a schema of its own (named
// after the file's path), so every test still starts from an empty database
// and a second client of the same test meets the same data.
#include "runtime/sql/transaction.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QString>

namespace rt::sql::testing {

// The server's settings, by key ("host", "port", "user", "dbname"); empty
// when the tests run on SQLite.
inline QHash<QString, QString> serverSettings()
{
    QHash<QString, QString> out;
    const QString text = qEnvironmentVariable("KIVU_TEST_PG").trimmed();
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(u'=');
        if (eq > 0)
            out.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return out;
}

inline bool onServer()
{
    return !serverSettings().isEmpty();
}

// The schema that stands for a database file on the server.
inline QString schemaFor(const QString& file)
{
    const QByteArray key = QFileInfo(file).absoluteFilePath().toUtf8();
    return QStringLiteral("t_") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

// Points t at the test database that stands for file (DBMS, Database,
// ServerName, LogId, DBParm); the caller connects.
inline void useTestDatabase(rt::Transaction& t, const QString& file)
{
    const auto s = serverSettings();
    if (s.isEmpty()) {
        t.DBMS = QStringLiteral("SQLite");
        t.Database = file;
        return;
    }
    t.DBMS = QStringLiteral("PostgreSQL");
    t.ServerName = s.value(QStringLiteral("host"));
    t.Database = s.value(QStringLiteral("dbname"));
    t.LogId = s.value(QStringLiteral("user"));
    QString parm = QStringLiteral("Schema=%1").arg(schemaFor(file));
    if (s.contains(QStringLiteral("port")))
        parm += QStringLiteral(",Port=%1").arg(s.value(QStringLiteral("port")));
    t.DBParm = parm;
}

// A second client of the database t is connected to (the same file, or the
// same server, database and schema).
inline void sameDatabase(rt::Transaction& to, const rt::Transaction& from)
{
    to.DBMS = from.DBMS;
    to.Database = from.Database;
    to.ServerName = from.ServerName;
    to.LogId = from.LogId;
    to.LogPass = from.LogPass;
    to.DBParm = from.DBParm;
}

} // namespace rt::sql::testing
