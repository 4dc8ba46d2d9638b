// Point-of-sale ports: set-up of a serial or parallel port or a drawer
// device, text to the customer display, and the cash drawer. Everything
// reaches the devices through gefunc; each output opens the port for
// itself and closes it before it returns.
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "base/export/nvo_external_func.h"
#include "port_names.h"

#include "runtime/gbk.h"
#include "runtime/profile.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/object.h"

namespace base {

namespace pos {

bool isPortName(const QString& upper)
{
    static const QStringList names = {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                      QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6"),
                                      QStringLiteral("LPT1"), QStringLiteral("LPT2")};
    return !upper.isNull() && names.contains(upper);
}

bool isComName(const QString& upper)
{
    return isPortName(upper) && upper.startsWith(QLatin1String("COM"));
}

int drawerModel(const QString& upper)
{
    // Model 4 is known by its long name and by the short one the drawer
    // settings of older installations hold.
    if (upper == QStringLiteral("海信370"))
        return 1;
    if (upper == QStringLiteral("海信9575"))
        return 2;
    if (upper == QStringLiteral("海信460/560"))
        return 3;
    if (upper == QStringLiteral("海信563/564/760/761/85610/6921") || upper == QStringLiteral("海信563/760"))
        return 4;
    return 0;
}

nvo_external_func& external()
{
    if (!gefunc)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gefunc"));
    return *gefunc;
}

n_global& globals()
{
    if (!gvar)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gvar"));
    return *gvar;
}

std::int32_t openPort(const QString& ls_port)
{
    QString name = ls_port;
    return external().createfilea(name, nvo_external_func::generic_write, 0, 0, nvo_external_func::open_existing,
                                  128, 0);
}

} // namespace pos

long n_func::of_get_print_delay() const
{
    const int value = rt::ProfileInt(pos::globals().initfile, QStringLiteral("pos"), QStringLiteral("print_time"), 0);
    return value < 0 || value > 39 ? 8 : value;
}

QString n_func::of_init_port(const QString& port, std::optional<int> baudrate, int bytesize, int parity, int stopbits)
{
    if (port.isNull())
        return QStringLiteral("NONE");
    const QString ls_port = port.toUpper();
    if (const int model = pos::drawerModel(ls_port)) {
        pos::external().initmbdrawer(std::int16_t(model));
        return ls_port;
    }
    if (ls_port.startsWith(QLatin1String("LPT")) && pos::isPortName(ls_port))
        return ls_port;
    if (!pos::isComName(ls_port))
        return QStringLiteral("NONE");

    nvo_external_func& ext = pos::external();
    const std::int32_t ll_comid = pos::openPort(ls_port);
    if (ll_comid < 0)
        return QStringLiteral("NONE");
    retail_s_dcb lst_dcb;
    bool applied = false;
    if (pos::globals().gs_custdisp_type == QStringLiteral("WINCOR BA63")) {
        const QString ls_f = QStringLiteral("9600,o,8,1");
        // The settings the text does not name stay as the port has them.
        if (!ext.getcommstate(std::uint32_t(ll_comid), lst_dcb)) {
            ext.closehandle(ll_comid);
            return QStringLiteral("NONE");
        }
        if (!ext.buildcommdcba(ls_f, lst_dcb)) {
            const std::int32_t code = ext.getlasterror();
            ext.closehandle(ll_comid);
            rt::MessageBox(pos::globals().apptitle,
                           QStringLiteral("无法创建lst_dcb") + QStringLiteral(" #") + QString::number(code),
                           rt::Icon::StopSign, rt::Buttons::OK);
            return QStringLiteral("NONE");
        }
        // A display that refuses its framing cannot be used.
        applied = ext.setcommstate(std::uint32_t(ll_comid), lst_dcb);
    } else {
        if (!ext.getcommstate(std::uint32_t(ll_comid), lst_dcb)) {
            ext.closehandle(ll_comid);
            return QStringLiteral("NONE");
        }
        // The speed and the framing the caller names: data bits 5 to 8,
        // parity 0 none, 1 odd, 2 even, 3 mark, 4 space, and the number of
        // stop bits, 1 or 2. A value outside these (the display drivers pass
        // parity 8) leaves the port's own setting of that item.
        if (!baudrate || *baudrate <= 0) {
            ext.closehandle(ll_comid);
            return QStringLiteral("NONE");
        }
        lst_dcb.baudrate = std::uint32_t(*baudrate);
        if (bytesize >= 5 && bytesize <= 8)
            lst_dcb.bytesize = std::uint8_t(bytesize);
        if (parity >= 0 && parity <= 4) {
            lst_dcb.parity = std::uint8_t(parity);
            lst_dcb.fparity = parity != 0;
        }
        if (stopbits == 1)
            lst_dcb.stopbits = 0;
        else if (stopbits == 2)
            lst_dcb.stopbits = 2;
        applied = ext.setcommstate(std::uint32_t(ll_comid), lst_dcb);
    }
    ext.closehandle(ll_comid);
    return applied ? ls_port : QStringLiteral("NONE");
}

int n_func::sendToPort(const QString& ls_port, const QByteArray& bytes, bool pause)
{
    nvo_external_func& ext = pos::external();
    const std::int32_t ll_comid = pos::openPort(ls_port);
    if (ll_comid < 0)
        return 0;
    const long ll_delay = pause ? of_get_print_delay() : 0;
    retail_s_overlapped lst_overlapped;
    int ok = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        std::uint32_t ll_written = 0;
        if (ext.writefile(std::uint32_t(ll_comid), bytes.mid(i, 1), 1, ll_written, lst_overlapped) == 0 ||
            ll_written != 1) {
            // A device that stopped taking bytes gets no more: the rest
            // would come out garbled.
            ok = 0;
            break;
        }
        if (ll_delay != 0)
            of_delay(ll_delay);
    }
    ext.closehandle(ll_comid);
    return ok;
}

int n_func::of_custdisp_str(const QString& outputstr)
{
    if (outputstr.isNull())
        return 0;
    return of_custdisp_str(rt::toGbk(outputstr));
}

int n_func::of_custdisp_str(const QByteArray& outputstr)
{
    if (outputstr.isNull())
        return 0;
    const QString ls_port = pos::globals().gs_custdisp.toUpper();
    if (!pos::isPortName(ls_port))
        return 0;
    return sendToPort(ls_port, outputstr, true);
}

// ---- cash drawer ----------------------------------------------------------------

int n_func::of_open_drawer()
{
    if (pos::globals().gl_open_drawer == 1)
        return 0;
    return openDrawer();
}

int n_func::of_open_drawer_last()
{
    if (pos::globals().gl_open_drawer == 0)
        return 0;
    return openDrawer();
}

int n_func::openDrawer()
{
    const n_global& g = pos::globals();
    if (g.gs_drawer_ord.isEmpty())
        return 0;
    const QString ls_port = g.gs_drawer.toUpper();
    if (const int model = pos::drawerModel(ls_port)) {
        pos::external().openmbdrawer(std::int16_t(model));
        of_add_opendrawer_number();
        return 1;
    }
    if (!pos::isPortName(ls_port))
        return 0;

    // The command: decimal byte values separated by commas; an empty item
    // is 0. A command holding anything else is not sent at all.
    QByteArray command;
    const QStringList items = (g.gs_drawer_ord + QLatin1Char(',')).split(QLatin1Char(','));
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        const QString item = items.at(i).trimmed();
        int value = 0;
        if (!item.isEmpty()) {
            bool ok = false;
            value = item.toInt(&ok);
            if (!ok || value < -32768 || value > 32767)
                return 0;
        }
        command.append(char(value & 0xFF));
    }
    if (sendToPort(ls_port, command, false) != 1)
        return 0;   // the drawer did not open: nothing to count
    of_add_opendrawer_number();
    return 1;
}

} // namespace base
