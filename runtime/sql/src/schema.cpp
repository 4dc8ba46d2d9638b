/*
 * Brings a database's tables up to what the program expects by running numbered SQL scripts that
 * the database has not recorded yet. add() collects the scripts in memory; apply() compares them
 * with the rows of sys_schema_version, turns away a database that holds a higher version of a
 * registered module, and runs what is missing. Each script is committed together with the row that
 * records it, so after a failure the earlier scripts stay applied and the next apply() goes on
 * from there. This needs transactions of its own, hence the refusal of a connection that is
 * already in one.
 */
#include "runtime/sql/schema.h"

#include "runtime/datetime.h"
#include "runtime/sql/connection.h"
#include "runtime/sql/transaction.h"

#include <QFile>
#include <algorithm>

namespace rt::sql {

namespace {
const char* const kVersionTable =
    "CREATE TABLE IF NOT EXISTS sys_schema_version ("
    " module VARCHAR(50) NOT NULL,"
    " version INTEGER NOT NULL,"
    " applied DATETIME NOT NULL,"
    " PRIMARY KEY (module, version))";

// False means either "not recorded" or "could not find out"; ok tells the two apart, so callers
// must look at it before they run a script on the strength of a false.
bool isRecorded(Connection& conn, const QString& module, int version, bool& ok)
{
    auto st = conn.prepare(QStringLiteral("select 1 from sys_schema_version where module = ?1 and version = ?2"));
    ok = st && st->bind(0, Value(module)) && st->bind(1, Value(version));
    if (!ok)
        return false;
    const auto s = st->step();
    ok = s != Statement::Step::Error;
    // Step::Row leaves the query in the middle of its read; it is ended here, before the caller
    // begins a transaction.
    if (s == Statement::Step::Row)
        st->reset();
    return s == Statement::Step::Row;
}
} // namespace

std::optional<SchemaRegistry::Newer> SchemaRegistry::newerThanKnown(Connection& conn) const
{
    // A database without the table (a new one) holds nothing newer.
    auto st = conn.prepare(QStringLiteral("select module, max(version) from sys_schema_version group by module"));
    if (!st)
        return std::nullopt;
    std::optional<Newer> found;
    for (auto s = st->step(); s == Statement::Step::Row; s = st->step()) {
        const QString module = st->value(0, Type::String).toString();
        const int recorded = int(st->value(1, Type::Long).toLong());
        int known = 0;
        bool registered = false;
        // The highest registered version counts, gaps or not: with scripts 1, 2 and 5, a recorded
        // 5 is known and a recorded 6 is newer.
        for (const Script& script : m_scripts) {
            if (script.module == module) {
                registered = true;
                known = std::max(known, script.version);
            }
        }
        // A module this program does not have is another program's.
        if (registered && recorded > known && !found)
            found = Newer{module, recorded, known};
    }
    st->reset();
    return found;
}

SchemaRegistry& SchemaRegistry::global()
{
    // Made on the first call, so code that runs before main() can already register scripts.
    static SchemaRegistry r;
    return r;
}

QString SchemaRegistry::Result::message() const
{
    if (ok)
        return QString();
    QString where = QStringLiteral("schema %1 version %2").arg(module).arg(version);
    if (!source.isEmpty())
        where += QStringLiteral(" (%1)").arg(source);
    return where + QStringLiteral(": ") + error;
}

// Refuses a blank module, a version below 1 and a pair that is already registered; the first
// registration stays. A path is only noted here, and the file is read in apply().
bool SchemaRegistry::add(const QString& module, int version, const QString& sqlOrPath)
{
    if (module.trimmed().isEmpty() || version <= 0)
        return false;
    for (const Script& s : m_scripts) {
        if (s.module == module && s.version == version)
            return false;
    }
    Script s;
    s.module = module;
    s.version = version;
    s.source = sqlOrPath;
    // One line without blanks that names a resource or a file is a path.
    const QString t = sqlOrPath.trimmed();
    s.isPath = !t.contains(u'\n') && (t.startsWith(QStringLiteral(":/")) ||
                                      (!t.contains(u' ') && t.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive)));
    m_scripts.push_back(std::move(s));
    return true;
}

// The highest recorded version, which does not prove that the lower ones were applied. A missing
// table or a failed query gives 0.
int SchemaRegistry::appliedVersion(Connection& conn, const QString& module)
{
    auto st = conn.prepare(QStringLiteral("select max(version) from sys_schema_version where module = ?1"));
    if (!st || !st->bind(0, Value(module)) || st->step() != Statement::Step::Row)
        return 0;
    const int v = int(st->value(0, Type::Long).toLong());
    st->reset();
    return v;
}

SchemaRegistry::Result SchemaRegistry::apply(Transaction& tr) const
{
    Result r;
    if (!tr.isConnected()) {
        r.ok = false;
        r.error = QStringLiteral("transaction not connected");
        return r;
    }
    if (tr.hasPendingWork()) {
        r.ok = false;
        r.error = QStringLiteral("the transaction has uncommitted work");
        return r;
    }
    return apply(*tr.connection());
}

SchemaRegistry::Result SchemaRegistry::apply(Connection& conn) const
{
    Result r;
    // Fills r itself and returns a copy, with r.applied still counting the scripts committed
    // before the failure. The newer-version case below relies on this: it ignores the copy and
    // adds its fields to r.
    auto failed = [&](const Script* s, const QString& why) {
        r.ok = false;
        if (s) {
            r.module = s->module;
            r.version = s->version;
            r.source = s->isPath ? s->source : QString();
        }
        r.error = why;
        return r;
    };
    if (!conn.isOpen())
        return failed(nullptr, QStringLiteral("not connected"));
    if (conn.inTransaction())
        return failed(nullptr, QStringLiteral("a transaction is open"));
    // Before anything is written: a database a newer program has upgraded
    // is not this program's to change, nor to work on.
    if (const auto newer = newerThanKnown(conn)) {
        failed(nullptr, QStringLiteral("the database holds version %1, newer than the program's %2")
                            .arg(newer->recorded)
                            .arg(newer->known));
        r.module = newer->module;
        r.version = newer->recorded;
        r.newer = true;
        r.known = newer->known;
        return r;
    }
    if (!conn.executeScript(QString::fromLatin1(kVersionTable)))
        return failed(nullptr, conn.lastError().text);

    // Module order is the order of first registration; versions ascend within it.
    std::vector<QString> modules;
    for (const Script& s : m_scripts) {
        if (std::find(modules.begin(), modules.end(), s.module) == modules.end())
            modules.push_back(s.module);
    }
    // Pointers into m_scripts, which does not change during the call. Registered as A2, B1, A1,
    // the scripts run as A1, A2, B1.
    std::vector<const Script*> order;
    for (const QString& m : modules) {
        std::vector<const Script*> mine;
        for (const Script& s : m_scripts) {
            if (s.module == m)
                mine.push_back(&s);
        }
        std::sort(mine.begin(), mine.end(), [](const Script* a, const Script* b) { return a->version < b->version; });
        order.insert(order.end(), mine.begin(), mine.end());
    }

    for (const Script* s : order) {
        bool ok = true;
        // This first look takes no write lock, so an up-to-date database passes without one. Each
        // version is looked up by itself: with 1 and 3 recorded, script 2 still runs.
        if (isRecorded(conn, s->module, s->version, ok))
            continue;
        if (!ok)
            return failed(s, conn.lastError().text);

        QString text = s->source;
        if (s->isPath) {
            QFile f(s->source);
            if (!f.open(QIODevice::ReadOnly))
                return failed(s, QStringLiteral("cannot read the script: %1").arg(f.errorString()));
            text = QString::fromUtf8(f.readAll());
        }

        if (!conn.begin())
            return failed(s, conn.lastError().text);
        // Another client may have applied it while this one waited for the lock.
        if (isRecorded(conn, s->module, s->version, ok) || !ok) {
            // Copied before the rollback, which may replace the connection's last error.
            const QString why = conn.lastError().text;
            conn.rollback();
            if (!ok)
                return failed(s, why);
            continue;
        }
        // The script runs inside the transaction begun above, so it must not contain a BEGIN or
        // COMMIT of its own: the record below has to share its fate.
        bool done = conn.executeScript(text);
        QString why = done ? QString() : conn.lastError().text;
        if (done) {
            auto st = conn.prepare(
                QStringLiteral("insert into sys_schema_version (module, version, applied) values (?1, ?2, ?3)"));
            done = st && st->bind(0, Value(s->module)) && st->bind(1, Value(s->version)) &&
                   st->bind(2, Value(rt::Now())) && st->step() == Statement::Step::Done;
            // Without a statement the prepare failed, and only the connection knows why.
            if (!done)
                why = st ? st->error().text : conn.lastError().text;
        }
        if (done && !conn.commit()) {
            done = false;
            why = conn.lastError().text;
        }
        if (!done) {
            // Also reached when the commit failed, which can leave the transaction open.
            conn.rollback();
            return failed(s, why);
        }
        ++r.applied;
    }
    return r;
}

} // namespace rt::sql
