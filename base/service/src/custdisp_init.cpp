// Start-up of the customer display: the port preparation of the configured
// model, then its welcome.
#include "custdisp.h"
#include "port_names.h"

#include "base/export/nvo_external_func.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"

namespace base {

namespace {

// The number the serial libraries take: the last character of the port
// name ("COM3" -> 3); any other last character gives 0.
std::int16_t libraryPort(const QString& port)
{
    // An empty name has no last character, and at() requires an index inside the string.
    if (port.isEmpty())
        return 0;
    const QChar last = port.at(port.size() - 1);
    // isDigit also accepts digits of other scripts, such as a full-width 3. The check against 128
    // keeps those out, because subtracting '0' from them would not give 0 to 9.
    return last.isDigit() && last.unicode() < 128 ? std::int16_t(last.unicode() - '0') : std::int16_t(0);
}

// Builds a command from character codes, one QChar per value, so that control characters can be
// passed to display methods that take a QString.
QString chars(std::initializer_list<int> values)
{
    QString s;
    for (int v : values)
        s.append(QChar(v));
    return s;
}

// The welcome texts that name the suppliers.
const QString kPosSupplierWeb = QStringLiteral("http://www.kivu-pos.example");
const QString kPosSupplierHost = QStringLiteral("www.kivu-pos.example");
const QString kDisplaySupplier = QStringLiteral("凯武显示设备公司");
const QString kContactPhone = QStringLiteral("电话:400-000-0000");
const QString kDisplaySupplierWeb = QStringLiteral("http://www.kivu-display.example");

} // namespace

// Works in two stages, both chosen by the upper-cased model name: first the port is prepared, then
// the welcome is shown. The order matters because the first stage may replace gs_custdisp, and the
// display methods read the port from there through custdisp::displayPort.
void n_func::pos_f_init_cust()
{
    n_global& g = pos::globals();
    // Without the device layer (a settings check, no ports) there is no
    // display to prepare: the settings stay as loaded.
    if (!gefunc)
        return;
    // With the port set to NONE no serial set-up takes place. The graphic model MBIG-24064G still
    // gets its scratch file from pos_f_cust_init.
    if (g.gs_custdisp.toUpper() == QStringLiteral("NONE")) {
        if (g.gs_custdisp_type.toUpper() == QStringLiteral("MBIG-24064G"))
            pos_f_cust_init();
    } else {
        const QString model = g.gs_custdisp_type.toUpper();
        // Both values are copies, so the port passed on below stays the configured one even where
        // gs_custdisp is assigned from the result.
        const QString port = g.gs_custdisp;
        if (model == QStringLiteral("DIY-POS")) {
            // The com_init branches open the port inside the serial library for later com_send
            // calls and leave gs_custdisp as configured. The of_init_port branches store their
            // answer in gs_custdisp instead, which is "NONE" when the port refuses the framing.
            pos::external().com_init(libraryPort(port), 2400);
        } else if (model == QStringLiteral("商基客显") || model == QStringLiteral("拍档客显") ||
                   model == QStringLiteral("314LED")) {
            // pos_f_sunkey_custdisp and pos_f_displayer_314led send through the library port
            // opened here, so this must have run before them.
            pos::external().com_init(libraryPort(port), 9600);
        } else if (model == QStringLiteral("DIY-POS PD-VFD8C")) {
            // pos_f_init_port hands its arguments straight to of_init_port, so this is the same
            // framing as for CX-D8 and ZQ-8DL.
            g.gs_custdisp = pos_f_init_port(port, 2400, 8, 0, 1);
        } else if (model == QStringLiteral("甘雨GY1011")) {
            // The driver opens its port through its own library.
        } else if (model == QStringLiteral("WINCOR BA63")) {
            // This model gets no port set-up here. It is shown 0.00 first and WELCOME in the
            // second stage.
            pos_f_displayer_wincor_ba63(QStringLiteral("0.00"));
        } else if (model == QStringLiteral("WINCOR NIXDORF BA63")) {
            // The display stays on the port it is configured on.
            g.gs_custdisp = of_init_port(port, 9600, 8, 1, 1);
        } else if (model == QStringLiteral("CX-D8") || model == QStringLiteral("ZQ-8DL")) {
            // 2400 baud, 8 data bits, no parity, 1 stop bit.
            g.gs_custdisp = of_init_port(port, 2400, 8, 0, 1);
        } else {
            // Any model not named above lands here, an empty one included, so a new display that
            // needs another speed or framing must get its own branch.
            g.gs_custdisp = of_init_port(port, 9600, 8, 0, 1);
        }
    }

    // The welcome stage also runs when the port is NONE. The display methods look the port up
    // again on each call, so they see what the first stage stored.
    const QString model = g.gs_custdisp_type.toUpper();
    if (model == QStringLiteral("MBI-2406G")) {
        // The sequence on the wire is ~B~, ~L00~, ~S with the application name and ~, a pause of
        // 501 ms, then ~L10~, which selects row 1, column 0 for what follows. pos_f_delay is a
        // busy loop, so the start-up stands still meanwhile.
        pos_f_mbi_custdisp_init();
        pos_f_custdisp_line(0, 0);
        pos_f_mbi_custdisp(g.appname);
        pos_f_delay(501);
        pos_f_custdisp_line(1, 0);
    } else if (model == QStringLiteral("商基客显")) {
        pos_f_sunkey_custdisp(QStringLiteral("0.00"));
    } else if (model == QStringLiteral("DSP-811")) {
        pos_f_glky_custdisp(QStringLiteral("0.00"));
    } else if (model == QStringLiteral("DSP-LK822")) {
        pos_f_glky_lk822_custdisp(QStringLiteral("欢迎使用餐炊系统"), kDisplaySupplier, kContactPhone,
                                  kDisplaySupplierWeb);
    } else if (model == QStringLiteral("甘雨GY1011")) {
        pos_f_custdisp_gy1011(QStringLiteral("0123456789"));
    } else if (model == QStringLiteral("WD-202")) {
        // Three separate commands with pauses of 100 and 200 ms between them: 1B 40, then the text
        // for line A, then the host name for line B. Both texts end in CR.
        pos_f_displayer_wd202(chars({0x1B, 0x40}), QStringLiteral(""));
        pos_f_delay(100);
        pos_f_displayer_wd202(chars({0x1B, 0x51, 0x41}) + QStringLiteral("welcome") + chars({0x0D}),
                              QStringLiteral(""));
        pos_f_delay(200);
        pos_f_displayer_wd202(chars({0x1B, 0x51, 0x42}) + kPosSupplierHost + chars({0x0D}), QStringLiteral(""));
    } else if (model == QStringLiteral("IBM-SUREONE")) {
        pos_f_custdisp(QStringLiteral("WELCOME!"), QStringLiteral(""), QStringLiteral(""));
        pos_f_custdisp(QStringLiteral("WELCOME!"), QStringLiteral(""), QStringLiteral(""));
    } else if (model == QStringLiteral("POSIFLEX PD2101")) {
        pos_f_custdisp_posiflex2101(QStringLiteral("WELCOME!"), QStringLiteral(""));
    } else if (model == QStringLiteral("POSIFLEX PD-7000")) {
        pos_f_custdisp_posiflex7000(g.appname, QStringLiteral(" "));
    } else if (model == QStringLiteral("POSIFLEX PD-100")) {
        pos_f_custdisp_posiflex100(QStringLiteral("0.00"), 48);
    } else if (model == QStringLiteral("POSIFLEX PD-2200")) {
        // Two pieces, each requested at width 20, are joined and sent as one text.
        const QString ls_posiflex2200 = pos_f_xlen_str(QStringLiteral("WELCOME"), 20, 2) +
                                        pos_f_xlen_str(QStringLiteral("WELCOME!"), 20, 2);
        pos_f_custdisp_posiflex2200(ls_posiflex2200);
    } else if (model == QStringLiteral("亚仿PD-5111")) {
        // The initialisation must come first: it sends the start frames and closes its handle
        // again, which leaves the port free for the display method to open. The same holds for the
        // other two PD models below.
        pos_f_custdisp_init_pd();
        pos_f_custdisp_pd5111(QStringLiteral(""));
    } else if (model == QStringLiteral("亚仿PD-5220")) {
        pos_f_custdisp_init_pd();
        pos_f_custdisp_pd5220(QStringLiteral("WELCOME!"), QStringLiteral(""));
    } else if (model == QStringLiteral("亚仿PD-100C")) {
        pos_f_custdisp_init_pd();
        pos_f_custdisp_pd100c(g.appname, QStringLiteral(""));
    } else if (model == QStringLiteral("PD-8000A")) {
        pos_f_displayer_pd8000a(QStringLiteral("欢迎使用POS系统"), kPosSupplierWeb);
    } else if (model == QStringLiteral("LANPOS6000客显")) {
        // Each of the three calls opens the port, writes and closes it again.
        pos_f_displayer_lanpos6000(chars({0x1F, 0x40}));
        pos_f_displayer_lanpos6000(chars({0x1B, 0x40}));
        pos_f_displayer_lanpos6000(QStringLiteral("WELCOME!"));
    } else if (model == QStringLiteral("DIY-POS PD-VFD220")) {
        pos_f_custdisp_init_diyvfd220();
        pos_f_custdisp_diyvfd220(QStringLiteral("WELCOME!"), QStringLiteral(""));
    } else if (model == QStringLiteral("DIY-POS PD-VFD8C")) {
        // With an empty text and both numbers 0 the frames are 18, then 1B 51 41 0D, then 1B 73
        // 30, then 1F 5F 30 30, then 1F 73 30.
        pos_f_custdisp_diyvfd8c(QStringLiteral(""), 0, 0);
    } else if (model == QStringLiteral("ZQ-8DL")) {
        // Flag 5 sends the bytes as they are. A lower flag would wrap them in a line command,
        // which is wrong for control sequences like these.
        pos_f_displayer_zq8dl(chars({0x02, 0x42, 0x02}), 5);
        pos_f_displayer_zq8dl(chars({0x1B, 0x40}), 5);
    } else if (model == QStringLiteral("WINCOR NIXDORF BA63")) {
        pos_f_custdisp_wincor(QStringLiteral("WELCOME"));
    } else if (model == QStringLiteral("WINCOR BA63")) {
        pos_f_displayer_wincor_ba63(QStringLiteral("WELCOME"));
    } else if (model == QStringLiteral("CX-D8")) {
        pos_f_displayer_cxd8(chars({0x1B, 0x40}), 5);
    }
}

} // namespace base
