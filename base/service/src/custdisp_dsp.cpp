// The DSP-811 price display, the DSP-LK822 four-line display, the 甘雨
// GY1011 (through the portset library) and the WD-202.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/text.h"
#include "runtime/ui/messagebox.h"

namespace base {

namespace {

// Drives three displays through the COM port helpers and the GY1011 through the portset library.
// The DSP-811, DSP-LK822 and WD-202 drivers frame GBK text with escape commands and let custdisp
// open and close the port within the call. The GY1011 driver takes just the port number from
// displayPort() and leaves the connection to pos::external(), which it does not close here. A null
// port ends every driver before anything is sent.
QByteArray cmd(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

void n_func::pos_f_glky_custdisp(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    const QByteArray t = rt::toGbk(rt::Trim(outputstr));
    const int n = int(t.size());
    const bool point = t.contains('.');
    // Too long an amount is dropped whole rather than cut, since a shortened price would read as a
    // different one.
    if ((point && n > 12) || (!point && n > 11))
        return;
    QByteArray command = cmd({0x1B, 0x51, 0x41});
    if (n == 0) {
        command += QByteArray(11, ';');
    } else {
        // The point takes a byte but no position of its own: "12.50" gets 7 fillers for 12 bytes,
        // "100" gets 8 for 11, and both cover 11 positions.
        command += QByteArray(std::max(0, (point ? 12 : 11) - n), ';');
        for (const char c : t)
            command += (c >= '0' && c <= '9') || c == '.' || c == '-' ? c : ';';
    }
    command += cmd({0x0D});
    custdisp::writeAll(ls_port, {command});
}

void n_func::pos_f_glky_lk822_custdisp(const QString& outputstr_1, const QString& outputstr_2,
                                       const QString& outputstr_3, const QString& outputstr_4)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::writeAll(ls_port, {cmd({0x0C}), cmd({0x1B, 0x6C, 0x48}), rt::toGbk(outputstr_1),
                                 cmd({0x1B, 0x6C, 0x01, 0x02}), rt::toGbk(outputstr_2),
                                 cmd({0x1B, 0x6C, 0x01, 0x03}), rt::toGbk(outputstr_3),
                                 cmd({0x1B, 0x6C, 0x01, 0x04}), rt::toGbk(outputstr_4)});
}

void n_func::pos_f_custdisp_gy1011(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // displayPort() answers only "COM1" to "COM6", so index 3 exists and is the whole number:
    // "COM3" gives 3.
    const std::int16_t li_port = std::int16_t(ls_port.at(3).unicode() - '0');
    // Right-aligned in 9 bytes; a longer text loses its left end (a
    // Chinese character that would be cut in half goes whole, its place
    // filled with a blank).
    QString text = rt::Trim(outputstr);
    while (rt::toGbk(text).size() > 9)
        text.remove(0, 1);
    text = QString(9 - int(rt::toGbk(text).size()), QLatin1Char(' ')) + text;

    nvo_external_func& ext = pos::external();
    // The port is opened only when com_clear() answers 0; any other answer goes straight to
    // sending, so later calls can reuse an open port. The message appears only after a failed
    // open.
    if (ext.com_clear() == 0 && ext.com_open(li_port) != 1) {
        rt::MessageBox(pos::globals().apptitle, QStringLiteral("客显GY1011初始化失败！"), rt::Icon::Information,
                       rt::Buttons::OK);
        return;
    }
    ext.com_sends(text);
}

void n_func::pos_f_displayer_wd202(const QString& as_outstr1, const QString& as_outstr2)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::withPort(ls_port, [&](const custdisp::Writer& write) {
        if (!as_outstr1.isEmpty()) {
            if (!as_outstr2.isEmpty())
                write(cmd({0x1B, 0x51, 0x41}) + rt::toGbk(as_outstr1) + cmd({0x0D}));
            else
                write(rt::toGbk(as_outstr1));
        }
        // The wait runs whichever texts are present. With only the second text, the first line
        // gets no command and the second is still framed.
        of_delay(100);
        if (!as_outstr2.isEmpty())
            write(cmd({0x1B, 0x51, 0x42}) + rt::toGbk(as_outstr2) + cmd({0x0D}));
    });
}

} // namespace base
