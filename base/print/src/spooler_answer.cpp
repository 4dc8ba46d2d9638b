// What the print spooler answered to the last job handed to it. Qt's print
// support hands a finished job to CUPS and does not look at the answer, so a
// queue that refuses jobs would lose the pages while the print reports
// success. CUPS keeps the answer of the last request per thread; it is read
// here from the library that Qt's print support has loaded already.
#include "spooler_answer.h"

#include "print_system.h"

namespace base::spooler {

namespace {

// IPP status codes of the answers told apart here.
constexpr int kOkEventsComplete = 0x0007;
constexpr int kNotFound = 0x0406;
constexpr int kNotAcceptingJobs = 0x0506;
constexpr int kServiceUnavailable = 0x0503;
constexpr int kInternal = 0x0500;

} // namespace

Answer lastAnswer(const QString& printer)
{
    Answer a;
    const cups::Library& c = cups::library();
    if (!c.lastError)
        return a; // no spooler library: nothing more is known than Qt said
    const int status = c.lastError();
    if (status <= kOkEventsComplete)
        return a;
    a.accepted = false;
    a.status = status;
    a.detail = c.lastErrorString ? QString::fromLocal8Bit(c.lastErrorString()) : QString();
    switch (status) {
    case kNotAcceptingJobs:
        a.reason = QStringLiteral("打印机“%1”现在不接受打印作业").arg(printer);
        break;
    case kNotFound:
        a.reason = QStringLiteral("找不到打印机“%1”").arg(printer);
        break;
    case kServiceUnavailable:
    case kInternal:
        a.reason = QStringLiteral("打印服务没有响应");
        break;
    default:
        a.reason = QStringLiteral("打印服务没有接受打印作业");
        break;
    }
    return a;
}

} // namespace base::spooler
