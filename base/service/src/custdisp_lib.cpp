// Displays driven through the serial library opened at start-up (商基客显,
// 314LED) and the MBI-2406G graphic display.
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

// Takes a list of values because a QByteArray made from a plain string literal ends at the first
// zero byte, and pos_f_sunkey_chinese has to send one.
QByteArray cmd(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Relies on com_init having opened the library's port at start-up. The result is the library's
// own, and pos_f_displayer_314led turns a false into a message.
bool send(const QByteArray& c)
{
    return pos::external().com_send(c, std::int32_t(c.size()));
}

} // namespace

void n_func::pos_f_sunkey_custdisp(const QString& outputstr)
{
    if (custdisp::displayPort().isNull())
        return;
    const qsizetype n = rt::toGbk(rt::Trim(outputstr)).size();
    const bool point = outputstr.contains(QLatin1Char('.'));
    // The decimal point does not count as a place: 11 bytes fit without one and 12 with one.
    // "123456789.01" is shown, "123456789012" is dropped and the display keeps its old content.
    if ((point && n > 12) || (!point && n > 11))
        return;
    send(cmd({0x1B, 0x51, 0x41}) + rt::toGbk(outputstr) + cmd({0x0D}));
}

void n_func::pos_f_sunkey_chinese(std::optional<int> ai_mode, std::optional<int> ai_status)
{
    if (custdisp::displayPort().isNull())
        return;
    // Labels 1 to 5 are first sent with status 0, so a label set by an earlier call does not stay
    // on beside the new one.
    for (int label = 1; label <= 5; ++label) {
        send(cmd({0x1B, 0x0C}));
        send(cmd({0x1B, 0x73, label, 0x00}));
    }
    send(cmd({0x1B, 0x0C}));
    // A missing mode or status is sent as 0, and larger values keep their low byte, so 258 goes
    // out as 2.
    send(cmd({0x1B, 0x73, ai_mode.value_or(0) & 0xFF, ai_status.value_or(0) & 0xFF}));
}

void n_func::pos_f_displayer_314led(const QString& outputstr)
{
    if (custdisp::displayPort().isNull())
        return;
    if (!send(cmd({0x1B, 0x51, 0x41}) + rt::toGbk(rt::Trim(outputstr)) + cmd({0x0D})))
        rt::MessageBox(pos::globals().apptitle, QStringLiteral("客显数据传送错误，建议重新启动。"),
                       rt::Icon::Information, rt::Buttons::OK);
}

void n_func::pos_f_mbi_custdisp_init()
{
    custdisp::writeAll(custdisp::displayPort(), {QByteArray("~B~")});
}

// Row and column digits stand side by side without a separator: 1 and 0 give ~L10~. A missing
// value adds no digits.
void n_func::pos_f_custdisp_line(std::optional<int> ai_row, std::optional<int> ai_colum)
{
    const QByteArray row = ai_row ? QByteArray::number(*ai_row) : QByteArray();
    const QByteArray col = ai_colum ? QByteArray::number(*ai_colum) : QByteArray();
    custdisp::writeAll(custdisp::displayPort(), {"~L" + row + col + "~"});
}

void n_func::pos_f_mbi_custdisp(const QString& outputstr)
{
    custdisp::writeAll(custdisp::displayPort(), {"~S" + rt::toGbk(outputstr) + "~"});
}

} // namespace base
