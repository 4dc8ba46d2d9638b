#include "base/n_func.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "runtime/dw/datastore.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/object.h"

#include <chrono>
#include <thread>

namespace base {

n_func::n_func() = default;

n_func::~n_func()
{
    // The print buffer goes with this object: gvar must not keep pointing
    // at it.
    if (gvar && m_printfile && gvar->gds_printfile == m_printfile.get())
        gvar->gds_printfile = nullptr;
}

QDateTime n_func::f_get_sysdatetime() const
{
    QDateTime now;
    if (rt::sqlca.SelectInto(QStringLiteral("Select GetDate ( ) from sys_table"), {}, {rt::Into(now)}) != 0)
        return QDateTime();
    return now;
}

int n_func::f_choose_code(const QString&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&) const
{
    return 1;
}

void n_func::of_delay(std::optional<long> al_milliseconds) const
{
    if (!al_milliseconds || *al_milliseconds < 1)
        return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(*al_milliseconds);
    // Sleeping through the wait blocks the thread as the busy loop did,
    // without burning the processor.
    while (Clock::now() < until)
        std::this_thread::sleep_until(until);
}

QString n_func::of_str_encrypt(const QString& as_source) const
{
    return as_source;
}

QString n_func::of_str_decrypt(const QString& as_source) const
{
    return as_source;
}

QDateTime f_get_sysdatetime()
{
    if (!gfunc)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gfunc"));
    return gfunc->f_get_sysdatetime();
}

} // namespace base
