// Character displays: the labelled amount line, the 220S, ABS and CX-D8
// displays and the Posiflex family.
#include "custdisp.h"

#include "base/n_func.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

namespace base {

namespace {

// Builds the command bytes for several serial customer displays and sends them in one
// open-write-close cycle per call. Each driver first asks custdisp::displayPort() for the port and
// gives up on a null answer, so a missing display costs nothing. Texts become GBK before they are
// joined to control bytes, since widths count bytes and not characters. Most drivers hand a ready
// list to writeAll; the CX-D8 uses withPort because it must pause between two writes.
QByteArray gbk(const QString& s)
{
    return rt::toGbk(s);
}

// Bytes are appended one at a time, so a 0 among the values is kept and does not end the command
// as it would in a C string.
QByteArray cmd(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

void n_func::pos_f_custdisp(const QString& outputstr, const QString& as_desc, const QString& as_coin)
{
    if (outputstr.isNull())
        return;
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    const QString desc = rt::Trim(as_desc);
    QString label;
    if (desc == QStringLiteral("应收:") || desc == QStringLiteral("应收："))
        label = QStringLiteral("TOT:");
    else if (desc == QStringLiteral("找零:") || desc == QStringLiteral("找零："))
        label = QStringLiteral("CHG:");
    QString ls_number;
    if (label.isEmpty()) {
        ls_number = pos_f_xlen_str(outputstr, 20, 2);
    } else {
        label += rt::Trim(as_coin).toUpper();
        // The amount gets what the label leaves of the 20 columns: with "RMB" the label "TOT:RMB"
        // takes 7, so "12.50" is right-aligned in 13, behind 8 blanks.
        const int w = 20 - int(gbk(label).size());
        ls_number = label + pos_f_xlen_str(outputstr, w, 3);
    }
    custdisp::writeAll(ls_port, {cmd({0x1F}), gbk(ls_number)});
}

void n_func::pos_f_custdisp_220s(const QString& outputstr)
{
    if (outputstr.isNull())
        return;
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // A null text was turned away above, but an empty one still sends the lone CR.
    custdisp::writeAll(ls_port, {gbk(outputstr) + cmd({0x0D})});
}

void n_func::pos_f_custdisp_abs(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::writeAll(ls_port, {cmd({0x0E, 0x0C}), gbk(outputstr)});
}

void n_func::pos_f_displayer_cxd8(const QString& as_outstring, std::optional<int> ai_opttype)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    const QString text = rt::Trim(as_outstring);
    // A null type becomes -1, which sends the number without touching the lamp.
    const int opt = ai_opttype.value_or(-1);
    if (opt > 4) {
        custdisp::writeAll(ls_port, {gbk(text)});
        return;
    }
    // The whole part, as the platform reads a leading number: 0 shows nothing.
    qsizetype n = 0;
    if (n < text.size() && (text.at(n) == QLatin1Char('-') || text.at(n) == QLatin1Char('+')))
        ++n;
    while (n < text.size() && text.at(n).isDigit() && text.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    // Only the sign and the leading ASCII digits count: "12.50" reads as 12 and goes out whole,
    // while "0.80" reads as 0 and sends nothing. Text without leading digits, or with too many for
    // a long long, fails the conversion and also ends here.
    const long long value = text.left(n).toLongLong(&ok);
    if (!ok || value == 0)
        return;
    const QByteArray number = cmd({0x1B, 0x51, 0x41}) + gbk(text) + cmd({0x0D});
    custdisp::withPort(ls_port, [&](const custdisp::Writer& write) {
        write(number);
        // The port stays open during the pause, so number and lamp command share one cycle. Type 2
        // sends 0x32, the character '2'.
        if (opt >= 0) {
            of_delay(100);
            write(cmd({0x1B, 0x73, 0x30 + opt}));
        }
    });
}

void n_func::pos_f_custdisp_posiflex100(const QString& as_str, std::optional<int> as_stu)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // The status goes out as one raw byte, not as a digit: null gives 0, and only the low eight
    // bits of a larger value are kept.
    const QByteArray text = cmd({0x15, 0x02}) + gbk(as_str) + cmd({0x0D, 0x15, 0x01}) +
                            QByteArray(1, char(as_stu.value_or(0) & 0xFF)) + cmd({0x01});
    custdisp::writeAll(ls_port, {cmd({0x15, 0x14, 0x02}), text});
}

void n_func::pos_f_custdisp_posiflex2101(const QString& as_str, const QString& as_price)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::writeAll(ls_port, {cmd({0x0E, 0x0C}), gbk(as_str) + cmd({0x0D, 0x12, 0x0A}), gbk(as_price)});
}

void n_func::pos_f_custdisp_posiflex2200(const QString& outputstr)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::writeAll(ls_port, {cmd({0x0E}), cmd({0x16}), gbk(outputstr)});
}

void n_func::pos_f_custdisp_posiflex7000(const QString& as_str, const QString& as_price)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    custdisp::writeAll(ls_port, {cmd({0x15}), gbk(as_str) + cmd({0x10, 0x16, 0x0A}), gbk(as_price)});
}

} // namespace base
