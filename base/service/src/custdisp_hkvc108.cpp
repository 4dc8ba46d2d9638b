// The 海信 HK-VC108 pole display: the amount and the three setting commands.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/ui/messagebox.h"

namespace base {

// Unlike the drivers that use custdisp::withPort, this opens the port itself, so that a failed
// opening or a failed write can be reported in a message box. Without a usable configured port it
// returns silently.
void n_func::pos_f_custdisp_hkvc108(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    QString t = outputstr;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    // Digits, '.' and '-' pass, and any other GBK byte becomes ';'. So "12.50" goes out as 1B 51
    // 41, then 12.50, then CR, while a two-byte Chinese character turns into two semicolons.
    QByteArray ls_number("\x1B\x51\x41");
    for (const char c : rt::toGbk(t))
        ls_number += (c >= '0' && c <= '9') || c == '.' || c == '-' ? c : ';';
    ls_number += '\r';

    nvo_external_func& ext = pos::external();
    const n_global& g = pos::globals();
    QString name = ls_port;
    const std::int32_t ll_comid = ext.createfilea(name, nvo_external_func::generic_write, 0, 0,
                                                  nvo_external_func::open_existing, 0x40000000, 0);
    if (ll_comid < 0) {
        rt::MessageBox(g.apptitle, QStringLiteral("海信客显创建失败!"), rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    retail_s_overlapped lst_overlapped;
    std::uint32_t ll_written = 0;
    // The single 0x0C goes out as its own write ahead of the amount. The amount's write alone
    // decides whether the failure message appears.
    const QByteArray ls_cls("\x0C");
    ext.writefile(std::uint32_t(ll_comid), ls_cls, 1, ll_written, lst_overlapped);
    if (ext.writefile(std::uint32_t(ll_comid), ls_number, std::uint32_t(ls_number.size()), ll_written,
                      lst_overlapped) == 0)
        rt::MessageBox(g.apptitle, QStringLiteral("海信客显显示失败!"), rt::Icon::Information, rt::Buttons::OK);
    ext.closehandle(ll_comid);
}

// Sends the three settings over one opening of the port, with 8 ms between the writes.
void n_func::pos_f_custdisp_hkvc108_hz(std::optional<int> ai_desc, std::optional<int> ai_last,
                                       std::optional<int> ai_coin)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // The value travels as a raw byte, not as a digit: 's' with 3 gives 1B 73 03. A missing value
    // or one outside 0 to 9 gives an empty array, which the writer of withPort skips, so that
    // setting is not sent while the waits still run.
    const auto setting = [](char a, char b, std::optional<int> v) {
        if (!v || *v < 0 || *v > 9)
            return QByteArray();
        return QByteArray(1, a) + QByteArray(1, b) + QByteArray(1, char(*v));
    };
    const QByteArray ls_number_desc = setting(0x1B, 's', ai_desc);
    const QByteArray ls_number_last = setting(0x1F, 'P', ai_last);
    const QByteArray ls_number_coin = setting(0x1F, 's', ai_coin);
    custdisp::withPort(ls_port, [&](const custdisp::Writer& write) {
        write(ls_number_desc);
        pos_f_delay(8);
        write(ls_number_last);
        pos_f_delay(8);
        write(ls_number_coin);
    });
}

} // namespace base
