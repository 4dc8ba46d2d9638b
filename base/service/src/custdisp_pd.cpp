// The PD-8000A and LanPos6000 displays and the 亚仿 PD family (PD-5111,
// PD-5220, PD-100C), which take their bytes one at a time, 10 ms apart.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

namespace base {

namespace {

// The first bytes of a text up to max; a Chinese character that would be
// cut in half is left out whole.
QByteArray leftBytes(const QString& s, int max)
{
    QByteArray out;
    if (max <= 0)
        return out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A surrogate pair is converted as one unit, since half a pair is not a character the GBK
        // conversion could handle.
        qsizetype n = 1;
        if (s.at(i).isHighSurrogate() && i + 1 < s.size())
            n = 2;
        const QByteArray part = rt::toGbk(s.mid(i, n));
        // Stops at the first character that does not fit, without trying narrower ones behind it.
        // With max 5 and three two-byte characters, two are kept and the result is 4 bytes long.
        if (out.size() + part.size() > max)
            break;
        out += part;
        // The loop adds one itself, so this skips just the second half of a surrogate pair.
        i += n - 1;
    }
    return out;
}

QByteArray cmd(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Wraps a text for the PD family: "A" becomes 04 02 41 17.
QByteArray textFrame(const QByteArray& text)
{
    return cmd({0x04, 0x02}) + text + cmd({0x17});
}

// Selects the model. The byte differs per display and must agree between pos_f_custdisp_init_pd
// and the display method: 3B for PD-5111, 58 for PD-5220, 43 for PD-100C.
QByteArray modelCommand(char model)
{
    return cmd({0x04, 0x01, 0x43, 0x31}) + QByteArray(1, model) + cmd({0x17});
}

// Each byte a write of its own, followed by the wait.
void paced(const QString& ls_port, const QList<QByteArray>& frames, const std::function<void(long)>& wait)
{
    // The port stays open for all frames, so nothing else can get between the bytes. A frame of 6
    // bytes takes at least 60 ms, during which the caller is blocked. The wait is passed in
    // because the callers use different delay methods.
    custdisp::withPort(ls_port, [&](const custdisp::Writer& write) {
        for (const QByteArray& frame : frames)
            for (const char b : frame) {
                write(QByteArray(1, b));
                wait(10);
            }
    });
}

} // namespace

void n_func::pos_f_displayer_pd8000a(const QString& as_outstr, const QString& as_price)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // The name is cut to 20 bytes, not 20 characters, so it holds at most ten Chinese characters.
    // The price follows as a frame of its own after LF and CR.
    const QByteArray line = cmd({0x1F}) + leftBytes(rt::Trim(as_outstr), 20) + cmd({0x0A, 0x0D});
    paced(ls_port, {line, rt::toGbk(rt::Trim(as_price))}, [this](long ms) { of_delay(ms); });
}

void n_func::pos_f_displayer_lanpos6000(const QString& as_outstring)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // The text goes out in one write, without the 10 ms between bytes that paced applies.
    custdisp::writeAll(ls_port, {rt::toGbk(rt::Trim(as_outstring))});
}

// Run once at start-up before the first text. It opens the port directly instead of through
// withPort because the handle number is recorded in gl_cust_handle; a failed opening leaves a
// negative number there and sends nothing.
void n_func::pos_f_custdisp_init_pd()
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    n_global& g = pos::globals();
    nvo_external_func& ext = pos::external();
    QString name = ls_port;
    g.gl_cust_handle = ext.createfilea(name, nvo_external_func::generic_write, 0, 0,
                                       nvo_external_func::open_existing, 0x40000000, 0);
    if (g.gl_cust_handle < 0)
        return;
    const QByteArray start = cmd({0x04, 0x01, 0x42, 0x31, 0x17});
    // The configured type is compared as it stands, without upper-casing. If none of the three
    // names matches, the start frame is simply sent twice.
    QByteArray second = start;
    if (g.gs_custdisp_type == QStringLiteral("亚仿PD-5111"))
        second = modelCommand(0x3B);
    else if (g.gs_custdisp_type == QStringLiteral("亚仿PD-5220"))
        second = modelCommand(0x58);
    else if (g.gs_custdisp_type == QStringLiteral("亚仿PD-100C"))
        second = modelCommand(0x43);
    // Here a whole frame is one write and the 10 ms follow the frame, not each byte.
    for (const QByteArray& frame : {start, second}) {
        retail_s_overlapped lst_overlapped;
        std::uint32_t ll_written = 0;
        ext.writefile(std::uint32_t(g.gl_cust_handle), frame, std::uint32_t(frame.size()), ll_written,
                      lst_overlapped);
        pos_f_delay(10);
    }
    // The display operations open the port for themselves, and the port
    // opens for one handle at a time: the start-up's handle is closed here
    // (its number stays in gl_cust_handle).
    ext.closehandle(g.gl_cust_handle);
}

void n_func::pos_f_custdisp_pd5111(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    const QByteArray text = rt::toGbk(rt::Trim(outputstr));
    const bool point = outputstr.contains(QLatin1Char('.'));
    // Same rule as for the 商基客显 display: 11 bytes, or 12 when one of them is the decimal point. A
    // longer text is dropped before the port is opened.
    if ((point && text.size() > 12) || (!point && text.size() > 11))
        return;
    paced(ls_port, {modelCommand(0x3B), textFrame(text)}, [this](long ms) { pos_f_delay(ms); });
}

void n_func::pos_f_custdisp_pd5220(const QString& as_str, const QString& as_price)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // Four frames in fixed order: the model, the name, the command 04 01 50 45 17, and the price
    // behind three spaces.
    paced(ls_port,
          {modelCommand(0x58), textFrame(rt::toGbk(rt::Trim(as_str))), cmd({0x04, 0x01, 0x50, 0x45, 0x17}),
           textFrame(QByteArray("   ") + rt::toGbk(rt::Trim(as_price)))},
          [this](long ms) { pos_f_delay(ms); });
}

void n_func::pos_f_custdisp_pd100c(const QString& as_itemname, const QString& as_price)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    const QByteArray price = rt::toGbk(rt::Trim(as_price));
    // The price keeps its full length and the name gives way, so that both fit in 19 bytes.
    // "12.50" takes 5 and the space 1, which leaves 13 for the name. A price of 18 bytes or more
    // leaves nothing, and leftBytes then returns an empty name.
    const QByteArray ls_outputstr =
        leftBytes(rt::Trim(as_itemname), 19 - (1 + int(price.size()))) + QByteArray(" ") + price;
    paced(ls_port, {modelCommand(0x43), textFrame(ls_outputstr)}, [this](long ms) { pos_f_delay(ms); });
}

} // namespace base
