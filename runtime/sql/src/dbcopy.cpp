/*
 * Copies a whole SQLite database into an empty PostgreSQL schema within one server transaction.
 * The CREATE texts from the file's catalogue run on the server as they stand: tables first, each
 * with its rows, its key sequence and a count on both sides, then indexes and views. Rows pass
 * from a source cursor through a batch in memory into multi-row inserts, whose prepared statements
 * are kept for reuse. The source is read inside a transaction of its own that ends in a rollback.
 * A failure after the server transaction has begun undoes all of it and zeroes the counts.
 */
#include "runtime/sql/dbcopy.h"

#include "pg_backend.h"
#include "runtime/sql/connection.h"

#include <algorithm>
#include <vector>

namespace rt::sql {

namespace {

// Rows are sent in batches of one statement each; a batch keeps well under
// the server's limit of parameters per statement.
constexpr int kRowsPerBatch = 100;
// This bites only on wide tables: up to 200 columns still give 100 rows, while 250 columns give
// 20000 / 250 = 80.
constexpr int kParamsPerBatch = 20000;

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The name as the server keeps an unquoted one: ASCII letters lower-cased.
QString folded(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        if (c.unicode() < 0x80)
            c = c.toLower();
    }
    return out;
}

// Runs a query and keeps its rows.
bool query(Connection& c, const QString& sql, const Values& in, std::vector<Values>& out, QString* why)
{
    auto st = c.prepare(sql);
    if (!st) {
        *why = c.lastError().text;
        return false;
    }
    // bind counts from 0 while the SQL counts from 1, so in[0] fills ?1.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!st->bind(int(i), in[i])) {
            *why = st->error().text;
            return false;
        }
    }
    for (;;) {
        const Statement::Step s = st->step();
        if (s == Statement::Step::Done)
            return true;
        if (s == Statement::Step::Error) {
            *why = st->error().text;
            return false;
        }
        Values row;
        for (int i = 0; i < st->columnCount(); ++i)
            row.push_back(st->value(i));
        out.push_back(std::move(row));
    }
}

// The first column of the first row (null when there is none).
bool scalar(Connection& c, const QString& sql, const Values& in, Value* out, QString* why)
{
    std::vector<Values> rows;
    if (!query(c, sql, in, rows, why))
        return false;
    *out = rows.empty() || rows.front().empty() ? Value() : rows.front().front();
    return true;
}

struct Definition {
    QString type; // table, index, view, trigger
    QString name;
    QString sql;
};

// A cell as the server should take it. The embedded database keeps any
// text in any column; an empty text in a number, date or time column reads
// back there as no value, and so it is copied as none.
Value cellFor(const Value& v, const ColumnType& declared)
{
    // PostgreSQL refuses '' for a date or a number, which would stop the copy. Blanks alone count
    // as empty too: '  ' in a date column becomes a null of that type, while '12' in an integer
    // column goes on as it is.
    if (v.type() == Type::String && !v.isNull() && declared.type != Type::String && declared.type != Type::Any &&
        declared.type != Type::Blob && v.toString().trimmed().isEmpty())
        return Value::null(declared.type);
    return v;
}

// Holds the state of one copy. The connections and the progress callback are kept by reference, so
// they must outlive it. run sets m_hasSequences before the first table, and empties m_inserts,
// which insertBatch fills, before the server transaction ends.
class Copier {
public:
    Copier(Connection& from, Connection& to, const CopyProgress& progress) : m_from(from), m_to(to), m_progress(progress) {}

    CopyResult run();

private:
    bool copyTable(const Definition& t, CopyResult& r);
    bool followIdentity(const Definition& t, const QString& serverTable, QString* why);
    bool insertBatch(const QString& serverTable, const QStringList& columns, const std::vector<Values>& rows,
                     QString* why);
    // The server's own spelling of a table made from a definition.
    bool serverTableName(const QString& name, QString* out, QString* why);

    Connection& m_from;
    Connection& m_to;
    const CopyProgress& m_progress;
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; reading it in a file
    // without one would fail, so followIdentity asks this first.
    bool m_hasSequences = false;
    QHash<QString, std::shared_ptr<Statement>> m_inserts; // by rows per batch
};

// Checks that change nothing on the server come before begin and return directly. From begin on,
// each failing exit must go through fail, or the transaction would stay open.
CopyResult Copier::run()
{
    CopyResult r;
    if (m_from.dbms().compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0 ||
        m_to.dbms().compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0) {
        r.error = QStringLiteral("the copy goes from an SQLite database to a PostgreSQL database, not from %1 to %2")
                      .arg(m_from.dbms(), m_to.dbms());
        return r;
    }
    // The tables and views of the schema, but the sqlite_master view
    // that every connection of the program makes for itself.
    std::vector<Values> where;
    if (!query(m_to,
               QStringLiteral("select current_database(), current_schema(), (select count(*) from "
                              "information_schema.tables where table_schema = current_schema() and "
                              "table_name <> 'sqlite_master')"),
               {}, where, &r.error) ||
        where.empty())
        return r;
    r.database = where[0][0].toString();
    r.schema = where[0][1].toString();
    if (const long held = where[0][2].toLong(); held != 0) {
        r.error = QStringLiteral("服务器数据库“%1”的模式“%2”中已有 %3 个表，不能复制到这里；"
                                 "请复制到空的数据库，或在 DBParm 中用 Schema=... 指定一个新的模式")
                      .arg(r.database, r.schema)
                      .arg(held);
        return r;
    }

    // One snapshot of the file for the whole copy.
    if (!m_from.executeScript(QStringLiteral("BEGIN"))) {
        r.error = QStringLiteral("cannot read the database file: %1").arg(m_from.lastError().text);
        return r;
    }
    // Ends the read transaction on whichever return is taken. ROLLBACK loses nothing, as the
    // source is only read.
    struct EndRead {
        Connection& c;
        ~EndRead() { c.executeScript(QStringLiteral("ROLLBACK")); }
    } endRead{m_from};

    std::vector<Values> found;
    // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no sql and drop out; the
    // server makes its own from the table definition. Catalogue order normally follows creation,
    // which puts a referenced table before the one that refers to it.
    if (!query(m_from,
               QStringLiteral("select type, name, sql from sqlite_master where sql is not null "
                              "order by rowid"),
               {}, found, &r.error))
        return r;
    std::vector<Definition> tables, later;
    for (const Values& row : found) {
        Definition d{row[0].toString(), row[1].toString(), row[2].toString()};
        if (d.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue; // the file's own bookkeeping (key counters, statistics)
        if (d.type == u"table")
            tables.push_back(d);
        else if (d.type == u"trigger") {
            r.error = QStringLiteral("the database file holds the trigger %1, which the copy cannot carry to the "
                                     "server; nothing copied")
                          .arg(d.name);
            return r;
        } else
            later.push_back(d); // indexes and views, once the rows are in
    }
    {
        Value n;
        QString ignore;
        m_hasSequences = scalar(m_from, QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'"),
                                {}, &n, &ignore) &&
                         n.toLong() > 0;
    }

    if (!m_to.begin()) {
        r.error = QStringLiteral("cannot begin on the server: %1").arg(m_to.lastError().text);
        return r;
    }
    // Takes back the counts copyTable has added for tables that are now gone. why may be r.error
    // itself, as in the table loop, so r.error must keep its text until the last assignment.
    auto fail = [&](const QString& why) {
        m_inserts.clear();
        m_to.rollback();
        r.ok = false;
        r.tables = 0;
        r.rows = 0;
        r.error = why;
        return r;
    };
    for (const Definition& t : tables) {
        if (!copyTable(t, r))
            return fail(r.error);
    }
    // A unique index is checked here against all copied rows at once, so duplicates in them fail
    // the whole copy.
    for (const Definition& d : later) {
        if (d.type == u"index") {
            if (!m_to.executeScript(d.sql))
                return fail(QStringLiteral("index %1: %2").arg(d.name, m_to.lastError().text));
        } else if (d.type == u"view") {
            auto st = m_to.prepare(d.sql);
            // A null statement means prepare failed and the connection has the reason; otherwise
            // the statement has it.
            if (!st || st->step() == Statement::Step::Error)
                return fail(QStringLiteral("view %1: %2").arg(d.name, st ? st->error().text : m_to.lastError().text));
        }
    }
    m_inserts.clear();
    // The server may still refuse at this point, for example when a deferred constraint does not
    // hold.
    if (!m_to.commit())
        return fail(QStringLiteral("the server did not keep the copy: %1").arg(m_to.lastError().text));
    r.ok = true;
    return r;
}

bool Copier::serverTableName(const QString& name, QString* out, QString* why)
{
    // Asks for both spellings: create table Kunde is kept as kunde, create table "Kunde" as Kunde.
    std::vector<Values> rows;
    if (!query(m_to,
               QStringLiteral("select table_name from information_schema.tables where table_schema = current_schema() "
                              "and table_name in (?1, ?2)"),
               {Value(name), Value(folded(name))}, rows, why))
        return false;
    if (rows.empty()) {
        *why = QStringLiteral("the table was not made on the server");
        return false;
    }
    // A name quoted in its definition keeps its spelling; any other is folded.
    *out = rows.front().front().toString();
    for (const Values& row : rows) {
        if (row.front().toString() == name)
            *out = name;
    }
    return true;
}

bool Copier::copyTable(const Definition& t, CopyResult& r)
{
    auto failed = [&](const QString& why) {
        r.error = QStringLiteral("table %1: %2").arg(t.name, why);
        return false;
    };
    if (!m_to.executeScript(t.sql))
        return failed(m_to.lastError().text);
    QString serverTable, why;
    if (!serverTableName(t.name, &serverTable, &why))
        return failed(why);

    auto read = m_from.prepare(QStringLiteral("select * from %1").arg(quoted(t.name)));
    if (!read)
        return failed(m_from.lastError().text);
    // The server's spelling of each column (unquoted names come back folded).
    auto shape = m_to.prepare(QStringLiteral("select * from %1 where 1 = 0").arg(quoted(serverTable)));
    if (!shape)
        return failed(m_to.lastError().text);
    // Keyed by folded name: KundeNr in the file and kundenr on the server both look up as kundenr.
    QHash<QString, QString> serverColumns;
    for (int i = 0; i < shape->columnCount(); ++i)
        serverColumns.insert(folded(shape->columnName(i)), shape->columnName(i));
    QStringList columns;
    std::vector<ColumnType> declared;
    for (int i = 0; i < read->columnCount(); ++i) {
        const QString name = read->columnName(i);
        const auto it = serverColumns.constFind(folded(name));
        if (it == serverColumns.cend())
            return failed(QStringLiteral("the column %1 was not made on the server").arg(name));
        columns << *it;
        // declared, columns and the cells of each row share one order; cellFor and the insert rely
        // on the equal index.
        declared.push_back(read->columnType(i));
    }

    Value total;
    if (!scalar(m_from, QStringLiteral("select count(*) from %1").arg(quoted(t.name)), {}, &total, &why))
        return failed(why);
    // The inner max keeps a table without columns from dividing by zero, the outer one lets a very
    // wide table still send one row at a time. insertBatch repeats this formula to recognise a
    // full batch, so the two must change together.
    const int perBatch = std::max(1, std::min(kRowsPerBatch, kParamsPerBatch / std::max(1, int(columns.size()))));
    std::vector<Values> batch;
    qint64 done = 0;
    // An empty batch succeeds without a statement: that is a table without rows, or a row count
    // that is a multiple of perBatch.
    auto flush = [&] {
        if (batch.empty())
            return true;
        if (!insertBatch(serverTable, columns, batch, &why))
            return false;
        done += qint64(batch.size());
        batch.clear();
        // The last report, with done equal to total, waits until the server's count has been
        // checked.
        if (m_progress && done < total.toLong())
            m_progress(t.name, done, total.toLong());
        return true;
    };
    for (;;) {
        const Statement::Step s = read->step();
        if (s == Statement::Step::Error)
            return failed(read->error().text);
        if (s == Statement::Step::Done)
            break;
        Values row;
        row.reserve(std::size_t(columns.size()));
        for (int i = 0; i < read->columnCount(); ++i)
            row.push_back(cellFor(read->value(i), declared[std::size_t(i)]));
        batch.push_back(std::move(row));
        // With 250 rows and a batch of 100, two batches go from here and the remaining 50 from the
        // flush after the loop.
        if (int(batch.size()) == perBatch && !flush())
            return failed(why);
    }
    if (!flush())
        return failed(why);
    if (!followIdentity(t, serverTable, &why))
        return failed(why);

    // Nothing lost on the way.
    Value copied;
    if (!scalar(m_to, QStringLiteral("select count(*) from %1").arg(quoted(serverTable)), {}, &copied, &why))
        return failed(why);
    // done is what was read and sent, copied is what the server's table holds; both must agree
    // with total.
    if (copied.toLong() != total.toLong() || done != total.toLong())
        return failed(QStringLiteral("%1 rows in the file, %2 on the server").arg(total.toLong()).arg(copied.toLong()));
    ++r.tables;
    r.rows += done;
    if (m_progress)
        m_progress(t.name, done, total.toLong());
    return true;
}

bool Copier::insertBatch(const QString& serverTable, const QStringList& columns, const std::vector<Values>& rows,
                         QString* why)
{
    const int n = int(rows.size());
    // The separator keeps keys apart: without it, table t with 11 rows and table t1 with 1 row
    // would both be t11.
    const QString key = serverTable + u'\x1f' + QString::number(n);
    std::shared_ptr<Statement> st = m_inserts.value(key);
    if (!st) {
        QStringList names, tuples;
        for (const QString& c : columns)
            names << quoted(c);
        // Numbers run on from row to row: two rows of three columns give (?1, ?2, ?3), (?4, ?5,
        // ?6). The binding below walks the rows in the same order.
        int p = 0;
        for (int r = 0; r < n; ++r) {
            QStringList params;
            for (qsizetype c = 0; c < columns.size(); ++c)
                params << QStringLiteral("?%1").arg(++p);
            tuples << u'(' + params.join(QStringLiteral(", ")) + u')';
        }
        st = m_to.prepare(QStringLiteral("insert into %1 (%2) values %3")
                              .arg(quoted(serverTable), names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", "))));
        if (!st) {
            *why = m_to.lastError().text;
            return false;
        }
        // Only the last batch of a table has another size: keep the full one.
        if (n == 1 || n == std::max(1, std::min(kRowsPerBatch, kParamsPerBatch / std::max(1, int(columns.size())))))
            m_inserts.insert(key, st);
    }
    int p = 0;
    for (const Values& row : rows) {
        for (const Value& v : row) {
            if (!st->bind(p++, v)) {
                *why = st->error().text;
                return false;
            }
        }
    }
    if (st->step() != Statement::Step::Error)
        return true;
    // A single row ends the recursion and is described by up to three cells of at most 40
    // characters each.
    if (n == 1) {
        // Say which row: its first cells, as a clerk would find it again.
        QStringList cells;
        for (qsizetype c = 0; c < std::min<qsizetype>(columns.size(), 3); ++c)
            cells << QStringLiteral("%1=%2").arg(columns[c], rows.front()[std::size_t(c)].isNull()
                                                                 ? QStringLiteral("null")
                                                                 : rows.front()[std::size_t(c)].toString().left(40));
        *why = QStringLiteral("row (%1): %2").arg(cells.join(QStringLiteral(", ")), st->error().text);
        return false;
    }
    // The failed batch undid only itself: find the row the server refuses.
    for (const Values& row : rows) {
        // Each call has one row, so this goes one level deep. The first refused row stops it with
        // its own message; if every row passes alone, the batch is in and counts as sent.
        if (!insertBatch(serverTable, columns, {row}, why))
            return false;
    }
    return true;
}

bool Copier::followIdentity(const Definition& t, const QString& serverTable, QString* why)
{
    QString table, column;
    if (!pg::identityOf(t.sql, &table, &column))
        return true;
    // The file draws its next key past the highest one it ever gave (an
    // AUTOINCREMENT table remembers keys of rows since deleted).
    QString sourceColumn = column;
    {
        // The spelling from the definition stays in use if the prepare fails or no column matches.
        auto shape = m_from.prepare(QStringLiteral("select * from %1 where 1 = 0").arg(quoted(t.name)));
        if (shape) {
            for (int i = 0; i < shape->columnCount(); ++i) {
                if (folded(shape->columnName(i)) == folded(column))
                    sourceColumn = shape->columnName(i);
            }
        }
    }
    Value top;
    if (!scalar(m_from, QStringLiteral("select max(%1) from %2").arg(quoted(sourceColumn), quoted(t.name)), {}, &top, why))
        return false;
    qint64 next = top.toLong();
    if (m_hasSequences) {
        Value seq;
        if (!scalar(m_from, QStringLiteral("select seq from sqlite_sequence where name = ?1"), {Value(t.name)}, &seq, why))
            return false;
        // With 40 as the highest key left and 57 remembered in sqlite_sequence, 57 is set and the
        // server's next key is 58.
        next = std::max<qint64>(next, seq.toLong());
    }
    // Without a positive key the sequence stays at its start; setval would refuse 0, which lies
    // below the default least value of 1.
    if (next <= 0)
        return true;
    // The server's spelling of the key column.
    auto shape = m_to.prepare(QStringLiteral("select * from %1 where 1 = 0").arg(quoted(serverTable)));
    QString serverColumn = column;
    if (shape) {
        for (int i = 0; i < shape->columnCount(); ++i) {
            if (folded(shape->columnName(i)) == folded(column))
                serverColumn = shape->columnName(i);
        }
    }
    Value set;
    // pg_get_serial_sequence parses its first argument as an identifier, hence the quotes, but
    // takes the second literally, so the column goes in unquoted and in the server's exact
    // spelling.
    return scalar(m_to, QStringLiteral("select setval(pg_get_serial_sequence(?1, ?2), ?3)"),
                  {Value(quoted(serverTable)), Value(serverColumn), Value((long long)next)}, &set, why);
}

} // namespace

CopyResult copyDatabase(Connection& from, Connection& to, const CopyProgress& progress)
{
    return Copier(from, to, progress).run();
}

} // namespace rt::sql
