// A value written into a decimal(p,s) column is stored as the column holds
// it: SQLite keeps every place of a number, the server rounds it to s places
// (half away from zero). On the embedded database each table with such
// columns gets two triggers of the connection's own (TEMP, so no other
// program meets them): after a row is inserted, and after one of those
// columns is updated, a value with more places than its column keeps is
// rounded in place by kivu_places(value, s). Every statement that writes
// the column is held so, whatever its form (VALUES, SELECT, an upsert,
// WITH ... UPDATE, SET (a, b) = ..., a cascade), without reading its SQL.
//
// The triggers follow the tables: they are brought up to date before a
// write after the schema changed (on this connection or another) and after
// a rollback, which may take back triggers made inside the transaction.
#include "sqlite_backend.h"
#include "sqltokens.h"

#include "runtime/decimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace rt::sql {

namespace {

using detail::Token;

const char* const kTriggerPrefix = "kivu_places_";

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// The places a declared type keeps: "decimal(18,2)" 2, "numeric(10)" 0; -1
// for any other type (a bare DECIMAL keeps what it is given on the server
// as well).
int placesOfDeclared(const QString& declared)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(decimal|numeric|dec)\\s*\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declared);
    if (!m.hasMatch())
        return -1;
    return m.captured(2).isEmpty() ? 0 : std::min(18, m.captured(2).toInt());
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// A name as the statement spells it, without its quotes.
QString bareName(const Token& t)
{
    if (t.kind == Token::QuotedName && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.text;
}

bool isName(const Token& t) { return t.kind == Token::Word || t.kind == Token::QuotedName; }

// Runs a query of the connection's own, row by row; false when it fails.
bool queryRows(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString text(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

bool exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The schema's versions: the main file's and the connection's own.
std::optional<std::pair<int, int>> schemaVersions(sqlite3* db)
{
    std::optional<int> main, temp;
    if (!queryRows(db, "PRAGMA main.schema_version", [&](sqlite3_stmt* st) { main = sqlite3_column_int(st, 0); }) ||
        !queryRows(db, "PRAGMA temp.schema_version", [&](sqlite3_stmt* st) { temp = sqlite3_column_int(st, 0); }) ||
        !main || !temp)
        return std::nullopt;
    return std::make_pair(*main, *temp);
}

// The triggers the tables call for, by name, as CREATE TRIGGER texts
// without the word TEMP (as the schema keeps them).
std::optional<std::map<QString, QString>> wantedTriggers(sqlite3* db)
{
    struct Table {
        bool withoutRowid = false;
        std::vector<std::pair<QString, int>> places;   // column, places
        std::vector<QString> key;                      // primary key columns
    };
    std::map<QString, Table> tables;
    const bool ok = queryRows(
        db,
        "SELECT m.name, m.sql, p.name, p.type, p.pk FROM main.sqlite_master m, pragma_table_info(m.name, 'main') p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.sql NOT LIKE 'create virtual%' "
        "ORDER BY m.name, p.cid",
        [&](sqlite3_stmt* st) {
            Table& t = tables[text(st, 0)];
            t.withoutRowid = text(st, 1).simplified().contains(QLatin1String("without rowid"), Qt::CaseInsensitive);
            const QString column = text(st, 2);
            if (const int p = placesOfDeclared(text(st, 3)); p >= 0)
                t.places.emplace_back(column, p);
            if (sqlite3_column_int(st, 4) > 0)
                t.key.push_back(column);
        });
    if (!ok)
        return std::nullopt;
    std::map<QString, QString> wanted;
    for (const auto& [table, t] : tables) {
        if (t.places.empty() || (t.withoutRowid && t.key.empty()))
            continue;
        QStringList differs, rounded, row;
        for (const auto& [column, places] : t.places) {
            const QString c = quoted(column);
            differs << QStringLiteral("kivu_places(NEW.%1, %2) IS NOT NEW.%1").arg(c).arg(places);
            rounded << QStringLiteral("%1 = kivu_places(%1, %2)").arg(c).arg(places);
        }
        if (t.withoutRowid) {
            for (const QString& k : t.key)
                row << QStringLiteral("%1 IS NEW.%1").arg(quoted(k));
        } else {
            row << QStringLiteral("rowid = NEW.rowid");
        }
        const QString where = row.join(QLatin1String(" AND "));
        // After an insert, every column of places at once; after an update,
        // a trigger a column, so that a statement writing one column looks
        // at that one alone.
        const QString inserted = QLatin1String(kTriggerPrefix) + QLatin1String("insert_") + table;
        wanted[inserted] = QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN %3 BEGIN UPDATE %2 SET %4 "
                                          "WHERE %5; END")
                               .arg(quoted(inserted), quoted(table), differs.join(QLatin1String(" OR ")),
                                    rounded.join(QLatin1String(", ")), where);
        for (std::size_t i = 0; i < t.places.size(); ++i) {
            const QString updated =
                QLatin1String(kTriggerPrefix) + QLatin1String("update_") + table + u'.' + t.places[i].first;
            wanted[updated] = QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN %4 BEGIN UPDATE %3 "
                                             "SET %5 WHERE %6; END")
                                  .arg(quoted(updated), quoted(t.places[i].first), quoted(table), differs[int(i)],
                                       rounded[int(i)], where);
        }
    }
    return wanted;
}

// The connection's triggers of places on `table` (all of them when empty).
std::vector<QString> triggersOn(sqlite3* db, const QString& table)
{
    std::vector<QString> names;
    queryRows(db,
              "SELECT name, tbl_name FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'kivu\\_places\\_%' "
              "ESCAPE '\\'",
              [&](sqlite3_stmt* st) {
                  if (table.isEmpty() || text(st, 1).compare(table, Qt::CaseInsensitive) == 0)
                      names.push_back(text(st, 0));
              });
    return names;
}

} // namespace

bool SqliteDb::keepColumnPlaces()
{
    if (!db)
        return false;
    const auto versions = schemaVersions(db);
    if (!versions)
        return false;   // tried again before the next write
    if (*versions == placesBuiltFor) {
        placesStale = false;
        return false;
    }
    const auto wanted = wantedTriggers(db);
    if (!wanted)
        return false;
    std::map<QString, QString> have;
    queryRows(db,
              "SELECT name, sql FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'kivu\\_places\\_%' ESCAPE "
              "'\\'",
              [&](sqlite3_stmt* st) { have[text(st, 0)] = text(st, 1); });
    bool ok = true, changed = false;
    for (const auto& [name, sql] : have)
        if (auto w = wanted->find(name); w == wanted->end() || w->second != sql) {
            ok = exec(db, QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(quoted(name))) && ok;
            changed = true;
        }
    for (const auto& [name, sql] : *wanted)
        if (auto h = have.find(name); h == have.end() || h->second != sql) {
            ok = exec(db, QStringLiteral("CREATE TEMP") + sql.mid(6)) && ok;
            changed = true;
        }
    if (ok) {
        if (const auto now = schemaVersions(db)) {
            placesBuiltFor = *now;
            placesStale = false;
        }
    }
    return changed;
}

void SqliteDb::beforeSchemaChange(const QString& sql)
{
    // A column the connection's triggers name could not be dropped: the
    // altered table's triggers go first and are made again after.
    const auto words = detail::tokenize(sql);
    std::vector<const Token*> s;
    for (const Token& t : words)
        if (t.significant() && s.size() < 5)
            s.push_back(&t);
    if (s.size() >= 3 && s[0]->isWord("alter") && s[1]->isWord("table") && isName(*s[2])) {
        const QString table = s.size() >= 5 && s[3]->is(".") && isName(*s[4]) ? bareName(*s[4]) : bareName(*s[2]);
        for (const QString& name : triggersOn(db, table))
            exec(db, QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(quoted(name)));
    }
    placesStale = true;
}

bool mayChangeSchema(const QString& sql)
{
    const auto words = detail::tokenize(sql);
    const auto first = std::find_if(words.begin(), words.end(), [](const Token& t) { return t.significant(); });
    return first != words.end() && (first->isWord("create") || first->isWord("alter") || first->isWord("drop") ||
                                   first->isWord("rollback"));
}

// kivu_places(x, s): a number rounded to s places, half away from zero on its
// decimal digits (2.675 to 2.68, as the server rounds the text it is sent);
// a whole number, a text that is no number, NULL and a blob as they are.
void placesFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int places = sqlite3_value_int(argv[1]);
    std::optional<Decimal> d;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_FLOAT: {
        // A number so large that its double holds no digit past the places
        // stays as it is.
        const double v = sqlite3_value_double(argv[0]);
        if (places > 18)
            break;
        const double scaled = v * kPow10[places];
        if (std::fabs(scaled) >= 2251799813685248.0)   // 2^51
            break;
        // Most values written hold no more places than their column: the
        // nearest double of m / 10^places is as it is (the triggers ask on
        // every row written).
        if (std::nearbyint(scaled) / kPow10[places] == v && v != std::trunc(v)) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        d = detail::decimalFromReal(v, places);
        break;
    }
    case SQLITE_TEXT: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
        if (const auto parsed = Decimal::parse(text.trimmed()); parsed && !parsed->overflowed() && parsed->scale() > places)
            d = parsed->round(places);
        break;
    }
    default:
        break;
    }
    if (!d || d->overflowed()) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const Decimal whole = d->truncate(0);
    const __int128 m = whole.mantissa();
    if (whole == *d && m >= INT64_MIN && m <= INT64_MAX)
        sqlite3_result_int64(ctx, std::int64_t(m));
    else
        sqlite3_result_double(ctx, d->toDouble());
}

} // namespace rt::sql
