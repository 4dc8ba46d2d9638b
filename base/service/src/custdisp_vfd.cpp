// The DIY-POS VFD220 and VFD8C displays and the ZQ-8DL display.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/n_func.h"

#include "runtime/gbk.h"

namespace base {

namespace {

QByteArray cmd(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Frames a text for line 'A' or 'B': line A with "8.00" becomes 1B 51 41 38 2E 30 30 0D. An empty
// text still sends the frame.
QByteArray lineCommand(char line, const QString& text)
{
    return cmd({0x1B, 0x51}) + QByteArray(1, line) + rt::toGbk(text) + cmd({0x0D});
}

QByteArray number(std::optional<int> n)
{
    // A number without a value gives no digits.
    return n ? QByteArray::number(*n) : QByteArray();
}

// The number is sent as decimal digits, not as a raw byte: 2 gives 1B 73 32, and no value gives
// the bare 1B 73.
QByteArray escS(std::optional<int> n)
{
    return cmd({0x1B, 0x73}) + number(n);
}

} // namespace

void n_func::pos_f_custdisp_init_diyvfd220()
{
    custdisp::writeAll(custdisp::displayPort(), {cmd({0x02, 0x42, 0x30}), cmd({0x02, 0x43, 0x31}), cmd({0x0C})});
}

void n_func::pos_f_custdisp_diyvfd220(const QString& as_str, const QString& as_price)
{
    // The 0x0C and both lines go out over one opening of the port, in this order.
    custdisp::writeAll(custdisp::displayPort(), {cmd({0x0C}), lineCommand('A', as_str), lineCommand('B', as_price)});
}

void n_func::pos_f_custdisp_diyvfd8c(const QString& as_str, std::optional<int> ai_phase,
                                     std::optional<int> ai_currency)
{
    // Phase 2 is sent as "1", phases 3 and 4 as "3", and other phases as their own number. With
    // the fixed "0" behind it, phase 2 gives 1F 5F 31 30. An empty optional equals none of these
    // numbers, so it ends in the last branch and adds no digits.
    QByteArray code;
    if (ai_phase == 2)
        code = "1";
    else if (ai_phase == 3 || ai_phase == 4)
        code = "3";
    else
        code = number(ai_phase);
    custdisp::writeAll(custdisp::displayPort(),
                       {cmd({0x18}), lineCommand('A', as_str), escS(ai_phase), cmd({0x1F, 0x5F}) + code + "0",
                        cmd({0x1F, 0x73}) + number(ai_currency)});
}

// Sends through the serial library, so it depends on an earlier com_init and does not look at the
// configured port name.
void n_func::pos_f_custdisp_vfd8c(const QString& as_str)
{
    const QByteArray c = lineCommand('A', as_str);
    pos::external().com_send(c, std::int32_t(c.size()));
}

void n_func::pos_f_vfd8c_chinese(std::optional<int> ai_mode)
{
    nvo_external_func& ext = pos::external();
    // Mode 0 is sent before the wanted mode, as two separate commands.
    const QByteArray first = escS(0);
    ext.com_send(first, std::int32_t(first.size()));
    const QByteArray second = escS(ai_mode);
    ext.com_send(second, std::int32_t(second.size()));
}

void n_func::pos_f_displayer_zq8dl(const QString& as_outstring, std::optional<int> ai_flag)
{
    const QString ls_port = custdisp::displayPort();
    if (ls_port.isNull())
        return;
    // A missing flag counts as 5, and others are pulled into range: -3 becomes 0 and 9 becomes 5.
    // Flag 5 sends the text unframed; 0 to 4 send it as line A followed by the flag as a digit, so
    // 2 adds 0x32.
    const int flag = std::clamp(ai_flag.value_or(5), 0, 5);
    if (flag == 5)
        custdisp::writeAll(ls_port, {rt::toGbk(as_outstring)});
    else
        custdisp::writeAll(ls_port, {lineCommand('A', as_outstring), cmd({0x30 + flag})});
}

} // namespace base
