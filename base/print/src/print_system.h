#pragma once
// The print system's administration as CUPS offers it: its client tools
// (lpadmin, lpstat, lpoptions) for printers, their devices and the default,
// and its library for the queued jobs. Every client asks the spooler that
// CUPS_SERVER names, else the machine's own.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace base::cups {

// Runs a client tool; its exit code (-1 when it is missing or does not
// end), what it printed into *out.
int run(const QString& tool, const QStringList& args, QString* out = nullptr);

// The device of each printer ("device for NAME: URI").
QMap<QString, QString> deviceUris();
// The description file (PPD) of a printer's driver, "" when it has none.
QString driverFileOf(const QString& printer);

struct Job {
    int id = 0;
    QString printer, title, user, format;
    int state = 0;     // 3 pending .. 9 completed
    int size = 0;      // kilobytes
    int priority = 0;
    QDateTime created;
};
// The jobs queued on a printer that have not ended, oldest first; false
// when the spooler cannot be asked.
bool activeJobs(const QString& printer, std::vector<Job>& jobs);

// The spooler's client library, loaded once at run time from the copy Qt's
// print support has loaded already; a function it lacks is null.
struct CupsJob;
struct Library {
    int (*getJobs)(CupsJob**, const char*, int, int) = nullptr;
    void (*freeJobs)(int, CupsJob*) = nullptr;
    int (*lastError)() = nullptr;
    const char* (*lastErrorString)() = nullptr;
};
const Library& library();

} // namespace base::cups
