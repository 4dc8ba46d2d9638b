#pragma once
// The soak of the registers: several client processes at once on one SQLite
// file, each driving a register's own forms and save paths as a clerk at a
// desk would, then a count of what the database holds against what each
// client was told. Every register kind has three parts:
//   prepare  run once by the coordinator before the clients start: the
//            fixed data the clients work on;
//   client   run in each client process: `ops` operations, one outcome line
//            each;
//   check    run by the coordinator after all clients ended: compares the
//            outcomes with the stored rows.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace soak {

// One operation as a client saw it.
struct Outcome {
    int client = 0;
    QString key;      // the document, unit or vehicle it was about
    QString action;   // "save", "audit", "revoke", ...
    bool ok = false;  // the form said it succeeded
    QString message;  // what the form said
    QString detail;   // what the client knows of what it stored (number, amount)
};

// What the check found; a kind passes when lost, duplicates, misreported
// and blocked are 0.
struct Tally {
    int ops = 0;
    int succeeded = 0;
    int refused = 0;       // refusals a clerk may get (another desk was first)
    int lost = 0;          // a success whose rows or postings are missing
    int duplicates = 0;    // a number used twice, a posting made twice
    int misreported = 0;   // the stored state differs from what the clients were told
    int blocked = 0;       // a save that had to go through was refused at every desk
    bool refusalsAreFaults = false;   // no refusal is right (the program chose the number)
    QStringList notes;     // the first findings, for the report
    void note(const QString& what)
    {
        if (notes.size() < 12)
            notes << what;
    }
};

struct Kind {
    QString name;
    std::function<bool(int clients, int ops, QString* error)> prepare;
    std::function<void(int client, int ops, std::vector<Outcome>& out)> client;
    std::function<Tally(int clients, int ops, const std::vector<Outcome>& outcomes)> check;
};

const std::vector<Kind>& kinds();

// Connects rt::sqlca to the soak's database file; applies the schema when
// `create` is set.
bool connect(const QString& database, bool create, QString* error);

// The last message box a form showed (text), since the last clear.
QString lastMessageText();

} // namespace soak
