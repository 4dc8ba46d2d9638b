#pragma once
// Moving a company's records from one machine onto a server: every table of
// an embedded SQLite database (its definition, its rows, its indexes, the
// identity counters and the recorded schema versions) copied into an empty
// PostgreSQL database or schema, in one transaction on the server. Nothing
// is left on the server unless all of it was copied and the row counts agree.
// The source is read in one snapshot, so a save made meanwhile on the file is
// either wholly in the copy or not at all. kivu_dbcopy runs it from the
// command line.
#include <QString>
#include <functional>

namespace rt::sql {

class Connection;

struct CopyResult {
    bool ok = false;
    int tables = 0;
    qint64 rows = 0;
    QString error; // when !ok: what failed, and where (table, row, column)
    QString database, schema; // the server database and schema copied into
};

// progress(table, rows copied of it so far, rows it holds): after each batch
// of rows and once at the end of every table.
using CopyProgress = std::function<void(const QString& table, qint64 done, qint64 total)>;

// from: an open SQLite connection (read-only is enough); to: an open
// PostgreSQL connection whose schema holds no table yet.
CopyResult copyDatabase(Connection& from, Connection& to, const CopyProgress& progress = {});

} // namespace rt::sql
