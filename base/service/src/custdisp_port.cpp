// Port access of the customer-display drivers: which port, one open-write-
// close cycle per call, the port set-up, the graphic display's start
// command and the busy wait between commands.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/n_func.h"
#include "runtime/profile.h"
#include "base/n_global.h"

#include <QElapsedTimer>
#include <QFile>

namespace base {
namespace custdisp {

QString displayPort()
{
    const QString ls_port = pos::globals().gs_custdisp.toUpper();
    if (!pos::isComName(ls_port))
        return QString();
    return ls_port;
}

void withPort(const QString& ls_port, const std::function<void(const Writer&)>& body)
{
    if (ls_port.isNull())
        return;
    nvo_external_func& ext = pos::external();
    QString name = ls_port;
    // Written synchronously, so every byte is out, in order, before the
    // port closes.
    const std::int32_t ll_comid = ext.createfilea(name, nvo_external_func::generic_write, 0, 0,
                                                  nvo_external_func::open_existing, 0x40000000, 0);
    if (ll_comid < 0)
        return;
    const Writer write = [&](const QByteArray& bytes) {
        if (bytes.isEmpty())
            return;
        retail_s_overlapped lst_overlapped;
        std::uint32_t ll_written = 0;
        ext.writefile(std::uint32_t(ll_comid), bytes, std::uint32_t(bytes.size()), ll_written, lst_overlapped);
    };
    body(write);
    ext.closehandle(ll_comid);
}

void writeAll(const QString& ls_port, const QList<QByteArray>& commands)
{
    withPort(ls_port, [&](const Writer& write) {
        for (const QByteArray& c : commands)
            write(c);
    });
}

} // namespace custdisp

QString n_func::pos_f_init_port(const QString& port, std::optional<int> baudrate, int bytesize, int parity,
                                int stopbits)
{
    // The same set-up as of_init_port: a display whose framing the port
    // refuses answers "NONE" rather than a port that cannot be used.
    return of_init_port(port, baudrate, bytesize, parity, stopbits);
}

void n_func::pos_f_cust_init()
{
    // The scratch file of the graphic display lives in the program's data
    // folder (the folder of its profile files), never in whatever folder
    // the program was started from.
    QFile f(rt::profilePath(QStringLiteral("cdisplay")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(QByteArray("\xFF\x07\r\n", 4));
    f.close();
}

void n_func::pos_f_delay(std::optional<long> al_milliseconds) const
{
    if (!al_milliseconds || *al_milliseconds <= 0)
        return;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < *al_milliseconds) {
    }
}

QString n_func::pos_f_xlen_str(const QString& oldstr, std::optional<int> xlen, std::optional<int> alignment) const
{
    return of_xlen_str(oldstr, xlen, alignment);
}

} // namespace base
