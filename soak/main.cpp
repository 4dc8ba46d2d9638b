// kivu_soak: client processes on one database file, each driving the
// registers' own forms, and a count of lost postings, duplicate numbers and
// misreported outcomes.
//
//   kivu_soak [--clients 8] [--ops 300] [--kinds fuel,units,...] [--db FILE]
//
// Without --db the file is made in a temporary folder and removed after.
// The exit code is 0 only when every kind run came out clean. The clients
// are this program again, started with --client (not for use by hand).
#include "soak.h"

#include "runtime/interaction.h"
#include "runtime/sql/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Each outcome travels from a client process to the coordinator as one line of six tab-separated
// fields, so a tab or line break inside a form's message would split the record. The replacement
// is lossy: "a<tab>b" reaches the check as "a b".
QString clean(QString s)
{
    s.replace(u'\t', u' ');
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    return s;
}

// The field order here must match the indexes readOutcomes uses.
bool writeOutcomes(const QString& path, const std::vector<soak::Outcome>& outcomes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream ts(&f);
    for (const soak::Outcome& o : outcomes)
        ts << o.client << '\t' << clean(o.key) << '\t' << clean(o.action) << '\t' << (o.ok ? 1 : 0) << '\t'
           << clean(o.message) << '\t' << clean(o.detail) << '\n';
    // The stream buffers its text, so a failed write may show in the file's error state only after
    // this flush.
    ts.flush();
    return f.error() == QFileDevice::NoError;
}

// Appends to `out`, so the files of several clients can gather in one vector. On a malformed line
// it returns false but keeps the lines already added.
bool readOutcomes(const QString& path, std::vector<soak::Outcome>& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Skipping empty parts drops the piece after the final newline; an empty file therefore reads
    // as no outcomes, not as an error.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Empty fields are kept here: a success with no message and no detail ends in two empty
        // parts and still counts six.
        const QStringList p = line.split(u'\t');
        if (p.size() != 6)
            return false;
        out.push_back({p[0].toInt(), p[1], p[2], p[3] == QLatin1String("1"), p[4], p[5]});
    }
    return true;
}

// The pointer refers into the vector that soak::kinds() returns and isn't owned by the caller; an
// unknown name gives nullptr.
const soak::Kind* findKind(const QString& name)
{
    for (const soak::Kind& k : soak::kinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

int runClient(const QString& db, const QString& kindName, int client, int ops, const QString& outFile)
{
    const soak::Kind* kind = findKind(kindName);
    QString error;
    // For an unknown kind the connect is skipped and `error` stays empty, hence the separate text
    // below. The schema isn't applied here, as the coordinator did that before starting any
    // client.
    if (!kind || !soak::connect(db, false, &error)) {
        std::fprintf(stderr, "client %d: %s\n", client, qPrintable(kind ? error : QStringLiteral("unknown kind")));
        return 2;
    }
    std::vector<soak::Outcome> outcomes;
    kind->client(client, ops, outcomes);
    rt::sqlca.Disconnect();
    // Outcomes stay in memory until the work is over, so a client that crashes midway leaves no
    // file and the coordinator marks the kind as failed.
    return writeOutcomes(outFile, outcomes) ? 0 : 2;
}

// Prepares every selected kind first, then runs the kinds one after another, each with all its
// clients in parallel. Returns 1 for findings and 2 when the run couldn't be carried out.
int runCoordinator(QString db, int clients, int ops, const QStringList& kindNames)
{
    QTemporaryDir temp;
    if (db.isEmpty())
        db = temp.filePath(QStringLiteral("soak.db"));
    // A file named with --db is deleted first, so its earlier contents are lost.
    QFile::remove(db);
    QString error;
    if (!soak::connect(db, true, &error)) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(error));
        return 2;
    }
    std::vector<const soak::Kind*> selected;
    for (const QString& name : kindNames) {
        const soak::Kind* k = findKind(name);
        if (!k) {
            std::fprintf(stderr, "unknown kind %s\n", qPrintable(name));
            return 2;
        }
        selected.push_back(k);
        if (!k->prepare(clients, ops, &error)) {
            std::fprintf(stderr, "%s: cannot prepare: %s\n", qPrintable(name), qPrintable(error));
            return 2;
        }
    }
    // The coordinator holds no connection while clients work; it reconnects for each check.
    rt::sqlca.Disconnect();

    // Hides the function clean() within this scope. Once false it stays false, yet the remaining
    // kinds still run.
    bool clean = true;
    std::printf("%-10s %6s %6s %6s %5s %5s %5s %7s %7s\n", "kind", "ops", "ok", "refused", "lost", "dup", "misrep",
                "blocked", "seconds");
    for (const soak::Kind* k : selected) {
        QElapsedTimer timer;
        timer.start();
        std::vector<std::unique_ptr<QProcess>> procs;
        // Numbering starts at 1 because main takes client 0 to mean the coordinator.
        for (int c = 1; c <= clients; ++c) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->setStandardOutputFile(QProcess::nullDevice());
            // start() doesn't wait for the client to end, so the clients overlap. The outcome
            // path, such as "soak.db.fuel.3" for client 3 of kind fuel, must be built the same way
            // in the collecting loop below.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--client"), QString::number(c), QStringLiteral("--kind"), k->name,
                      QStringLiteral("--ops"), QString::number(ops), QStringLiteral("--db"), db,
                      QStringLiteral("--out"), db + QStringLiteral(".%1.%2").arg(k->name).arg(c)});
            procs.push_back(std::move(p));
        }
        std::vector<soak::Outcome> outcomes;
        bool clientsOk = true;
        for (int c = 1; c <= clients; ++c) {
            QProcess& p = *procs[size_t(c - 1)];
            // -1 means no time limit: a client that hangs holds up the whole run.
            if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                std::fprintf(stderr, "%s: client %d ended badly (%d)\n", qPrintable(k->name), c, p.exitCode());
                clientsOk = false;
            }
            const QString out = db + QStringLiteral(".%1.%2").arg(k->name).arg(c);
            if (!readOutcomes(out, outcomes))
                clientsOk = false;
            // Removed so that a later run on the same path can't read old outcomes.
            QFile::remove(out);
        }
        if (!soak::connect(db, false, &error)) {
            std::fprintf(stderr, "cannot reopen the database: %s\n", qPrintable(error));
            return 2;
        }
        const soak::Tally t = k->check(clients, ops, outcomes);
        rt::sqlca.Disconnect();
        // The seconds include client start-up and the check itself.
        std::printf("%-10s %6d %6d %6d %5d %5d %5d %7d %7.1f\n", qPrintable(k->name), t.ops, t.succeeded, t.refused,
                    t.lost, t.duplicates, t.misreported, t.blocked, double(timer.elapsed()) / 1000.0);
        for (const QString& n : t.notes)
            std::printf("    %s\n", qPrintable(n));
        // What the refused clerks were told, most frequent first.
        QHash<QString, int> told;
        for (const soak::Outcome& o : outcomes)
            if (!o.ok)
                ++told[o.action + QStringLiteral(": ") + o.message];
        QList<std::pair<int, QString>> byCount;
        for (auto it = told.cbegin(); it != told.cend(); ++it)
            byCount.append({it.value(), it.key()});
        // Only counts are compared, so messages with equal counts come in no fixed order.
        std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (qsizetype i = 0; i < std::min<qsizetype>(byCount.size(), 4); ++i)
            std::printf("    refused %5d x %s\n", byCount[i].first, qPrintable(byCount[i].second));
        std::fflush(stdout);
        // The operation count catches clients that reported too little: 8 clients with 300
        // operations must give 2400. Zero successes also fail, since a kind where everything was
        // refused could otherwise show no findings.
        if (!clientsOk || t.lost || t.duplicates || t.misreported || t.blocked || t.succeeded == 0 || t.ops != clients * ops
            || (t.refusalsAreFaults && t.refused))
            clean = false;
    }
    return clean ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before `app`, so the folder outlives it. Client processes inherit the variable and
    // therefore use the coordinator's folder.
    QTemporaryDir runtimeDir;   // private to this run, as the platform wants it
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The clients stand in for clerks: message boxes and questions take the
    // answers each client scripts, or their defaults; nothing waits.
    rt::setInteractive(false);
    QStringList args = app.arguments();
    args.removeFirst();
    int clients = 8, ops = 300, client = 0;
    QString db, kind, out;
    QStringList kindNames;
    for (const soak::Kind& k : soak::kinds())
        kindNames << k.name;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A missing value becomes an empty string, which toInt() turns into 0.
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--clients"))
            clients = v.toInt(), ++i;
        else if (a == QLatin1String("--ops"))
            ops = v.toInt(), ++i;
        else if (a == QLatin1String("--kinds"))
            kindNames = v.split(u',', Qt::SkipEmptyParts), ++i;
        else if (a == QLatin1String("--db"))
            db = v, ++i;
        else if (a == QLatin1String("--client"))
            client = v.toInt(), ++i;
        else if (a == QLatin1String("--kind"))
            kind = v, ++i;
        else if (a == QLatin1String("--out"))
            out = v, ++i;
        else {
            std::fprintf(stderr,
                         "usage: kivu_soak [--clients N] [--ops N] [--kinds %s] [--db FILE]\n",
                         qPrintable(kindNames.join(u',')));
            return 2;
        }
    }
    // Also catches values that aren't numbers, which parse as 0. A client process isn't passed
    // --clients, so it keeps the default 8 and gets through.
    if (clients < 1 || ops < 1)
        return 2;
    if (client > 0)
        return runClient(db, kind, client, ops, out);
    return runCoordinator(db, clients, ops, kindNames);
}
