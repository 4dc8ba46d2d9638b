#pragma once
// Schema versions. Each library keeps the SQL of its tables beside its code
// (a resource such as ":/vehicles/schema/001_vehicles.sql", or text) and
// registers it here under its module name with a version number:
//
//   rt::sql::SchemaRegistry::global().add("vehicles", 1, ":/rt_vehicles/schema/001_vehicles.sql");
//
// The shell applies everything once after connecting:
//
//   auto r = rt::sql::SchemaRegistry::global().apply(rt::sqlca);
//   if (!r.ok) show r.message();
//
// Scripts run in module registration order, then by version; each in its own
// transaction, recorded in sys_schema_version(module, version, applied). A
// script already recorded is skipped, so applying twice applies once and a
// later version migrates a database that users already hold. A failing
// script is rolled back and the result names it and says why; nothing after
// it runs. A database that records a version of a module higher than any
// registered (a newer program upgraded it) is refused before anything is
// written, the result saying `newer`. A script holds any number of statements (triggers with their
// BEGIN ... END bodies included) in the backend's own dialect.
#include <QString>
#include <optional>
#include <vector>

namespace rt {
class Transaction;
}

namespace rt::sql {

class Connection;

class SchemaRegistry {
public:
    struct Script {
        QString module;
        int version = 0;
        QString source; // the SQL text, or a resource / file path
        bool isPath = false;
    };

    struct Result {
        bool ok = true;
        int applied = 0;      // scripts run by this call
        QString module;       // the failing script, when !ok
        int version = 0;
        QString source;
        QString error;
        // The database holds a version of a module newer than any the
        // program has (a newer program upgraded it): nothing was written.
        bool newer = false;
        int known = 0;        // the highest version the program has, when newer
        QString message() const; // "schema vehicles version 2 (:/...): <why>"
    };

    static SchemaRegistry& global();

    // sqlOrPath: SQL text, or a path starting with ":/" (a resource) or a
    // readable file. False (and nothing added) for a version <= 0 or one that
    // the module has registered already.
    bool add(const QString& module, int version, const QString& sqlOrPath);
    const std::vector<Script>& scripts() const { return m_scripts; }
    void clear() { m_scripts.clear(); }

    // Applies on a connected transaction without pending work.
    Result apply(Transaction& tr) const;
    Result apply(Connection& conn) const;

    // The highest version recorded for a module (0 when none).
    static int appliedVersion(Connection& conn, const QString& module);

private:
    struct Newer {
        QString module;
        int recorded = 0;
        int known = 0;
    };
    std::optional<Newer> newerThanKnown(Connection& conn) const;

    std::vector<Script> m_scripts;
};

} // namespace rt::sql
