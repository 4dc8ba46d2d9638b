/*
 * Questions to CUPS take two routes. Printer devices and driver files come from client tools,
 * started by run() and read out of their text with regular expressions; queued jobs come from
 * libcups functions that library() looks up at run time. Failed lookups by tool give empty
 * results, while activeJobs reports failure separately from an empty queue.
 */
#include "print_system.h"

#include <QLibrary>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <ctime>

namespace base::cups {

int run(const QString& tool, const QStringList& args, QString* out)
{
    QString program = QStandardPaths::findExecutable(tool);
    // The second search covers the sbin directories, which an ordinary user's PATH often lacks.
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                                        QStringLiteral("/sbin")});
    if (program.isEmpty())
        return -1;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Answers in the tools' own words, whatever the clerk's language.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // This blocks the caller, for up to 10 seconds to start and 20 more to finish. A tool that
    // hangs is killed and counted as -1, and *out is then left untouched.
    if (!p.waitForStarted(10000) || !p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(p.readAll()).trimmed();
    // The exit code means nothing after a crash, so that case also becomes -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QMap<QString, QString> deviceUris()
{
    QMap<QString, QString> out;
    QString text;
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-v")}, &text) != 0)
        return out;
    // The lazy first group ends the name at the first colon followed by a space, so colons inside
    // the URI stay in the second group. "device for Office: /dev/null" is stored as Office with
    // "file:/dev/null".
    static const QRegularExpression line(QStringLiteral("^device for (.+?): (.+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString uri = m.captured(2).trimmed();
        // lpstat shows a file device without its scheme.
        if (uri.startsWith(QLatin1Char('/')))
            uri.prepend(QStringLiteral("file:"));
        out.insert(m.captured(1), uri);
    }
    return out;
}

QString driverFileOf(const QString& printer)
{
    QString text;
    if (printer.isEmpty() || run(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-p"), printer}, &text) != 0)
        return {};
    static const QRegularExpression iface(QStringLiteral("^\\s*Interface: (.+)$"), QRegularExpression::MultilineOption);
    const auto m = iface.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A job as the spooler's library hands it (cups_job_t).
struct CupsJob {
    int id;
    char* dest;
    char* title;
    char* user;
    char* format;
    int state;
    int size;
    int priority;
    time_t completedTime;
    time_t creationTime;
    time_t processingTime;
};

const Library& library()
{
    // Resolved once per process; a failed load is kept too, leaving the pointers null. They stay
    // valid after lib goes out of scope, since QLibrary's destructor does not unload the library.
    static const Library l = [] {
        Library out;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (lib.load()) {
            out.getJobs = reinterpret_cast<decltype(out.getJobs)>(lib.resolve("cupsGetJobs"));
            out.freeJobs = reinterpret_cast<decltype(out.freeJobs)>(lib.resolve("cupsFreeJobs"));
            out.lastError = reinterpret_cast<decltype(out.lastError)>(lib.resolve("cupsLastError"));
            out.lastErrorString = reinterpret_cast<decltype(out.lastErrorString)>(lib.resolve("cupsLastErrorString"));
        }
        return out;
    }();
    return l;
}

namespace {

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

} // namespace

bool activeJobs(const QString& printer, std::vector<Job>& jobs)
{
    jobs.clear();
    const Library& l = library();
    // Both functions are needed: without freeJobs the list could not be given back.
    if (!l.getJobs || !l.freeJobs)
        return false;
    CupsJob* list = nullptr;
    const QByteArray name = printer.toUtf8();
    // Every user's jobs (0), those not ended (0 = active).
    const int n = l.getJobs(&list, name.constData(), 0, 0);
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        const CupsJob& c = list[i];
        Job j;
        j.id = c.id;
        j.printer = text(c.dest);
        j.title = text(c.title);
        j.user = text(c.user);
        j.format = text(c.format);
        j.state = c.state;
        j.size = c.size;
        j.priority = c.priority;
        j.created = QDateTime::fromSecsSinceEpoch(qint64(c.creationTime));
        jobs.push_back(j);
    }
    // The strings belong to the list, so it is freed only after text() has copied them into the
    // jobs.
    if (list)
        l.freeJobs(n, list);
    // Ids rise as jobs are queued, so sorting by id puts the oldest first.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return true;
}

} // namespace base::cups
