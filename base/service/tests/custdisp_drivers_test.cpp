// The customer-display drivers: the exact bytes each model gets on its
// port (a pseudo-terminal), and the start-up of the configured model.
#include "pos_fixture.h"

#include "runtime/profile.h"

#include "runtime/gbk.h"
#include "runtime/ui/testing.h"

#include <functional>

using namespace postest;

namespace {

// Calls the customer-display functions of base::n_func on a fake port and compares what arrives
// with byte strings written out by hand. The CustDisp fixture attaches the port as COM2 and names
// it in gs_custdisp; a test then calls a driver directly, or sets gs_custdisp_type and lets
// pos_f_init_cust choose the model. Errors are checked through the message list of rt::testing,
// which tests that count messages clear first. Some drivers write through a channel that stays
// open between calls, so there the order of start-up, close and driver calls matters.
QString chars(std::initializer_list<int> values)
{
    QString s;
    // Codes are appended as characters, so a control sequence such as 0x1B 0x40 can be passed to a
    // driver that takes display text.
    for (int v : values)
        s.append(QChar(v));
    return s;
}

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// One row of the driver table: a call with fixed arguments and the bytes it must put on the port.
// The name is printed on a mismatch, because all rows run in a single test.
struct DriverCase {
    const char* name;
    std::function<void(base::n_func&)> call;
    // Empty where the driver has to refuse its input and send nothing.
    QByteArray expected;
};

} // namespace

// The port is attached as "COM2" but configured as "com2", so tests that keep this setting also
// check that the drivers accept a lower-case port name.
class CustDisp : public PosDevices {
protected:
    void SetUp() override
    {
        PosDevices::SetUp();
        // A skip in SetUp also keeps the test body from running, so a machine without
        // pseudo-terminals reports skipped tests, not failed ones.
        if (!port.ok())
            GTEST_SKIP() << "no pseudo-terminal";
        attach("COM2", port);
        gvar->gs_custdisp = QStringLiteral("com2");
    }
    FakePort port;
};

// Numeric arguments choose the form of the message. For cxd8, 2 adds the lamp bytes, -1 or null
// leaves them out, and 7 sends the text bare. For zq8dl, -3 is sent as '0', while 100 or null
// sends the text bare. For vfd8c, a positive phase is followed by itself less one and a '0': phase
// 2 gives '2' and then "10", phase 4 gives '4' and then "30". Phases 0 and -1 are not lowered and
// give "00" and "-10".
TEST_F(CustDisp, EachDriverSendsItsModelsBytes)
{
    // A sureone line fills 20 columns after 0x1F. Without a colon in the label the text is centred
    // and an odd blank goes to the right: "12.50" leaves 15, so 7 before and 8 after. With a
    // colon, the label and unit stand left and the amount ends in the last column: "TOT:" 4, "RMB"
    // 3, 8 blanks, "12.50" 5. A 16-character unit uses up the line and pushes the amount out,
    // while a 21-character text without a label is sent whole. Chinese counts two columns per
    // character, as it takes two bytes in GBK.
    const std::vector<DriverCase> cases = {
        // Labelled amount line: US, then 20 columns.
        {"sureone welcome", [](base::n_func& f) { f.pos_f_custdisp("WELCOME!", "", ""); },
         bytes({0x1F}) + blanks(6) + "WELCOME!" + blanks(6)},
        {"sureone due", [](base::n_func& f) { f.pos_f_custdisp("12.50", " 应收: ", ""); },
         bytes({0x1F}) + "TOT:" + blanks(11) + "12.50"},
        {"sureone due full-width colon", [](base::n_func& f) { f.pos_f_custdisp("12.50", "应收：", " rmb "); },
         bytes({0x1F}) + "TOT:RMB" + blanks(8) + "12.50"},
        {"sureone change", [](base::n_func& f) { f.pos_f_custdisp("3.00", "找零：", ""); },
         bytes({0x1F}) + "CHG:" + blanks(12) + "3.00"},
        {"sureone no colon centres", [](base::n_func& f) { f.pos_f_custdisp("12.50", "应收", "RMB"); },
         bytes({0x1F}) + blanks(7) + "12.50" + blanks(8)},
        {"sureone empty change", [](base::n_func& f) { f.pos_f_custdisp("", "找零:", ""); },
         bytes({0x1F}) + "CHG:" + blanks(16)},
        {"sureone long label", [](base::n_func& f) { f.pos_f_custdisp("9.00", "应收:", "ABCDEFGHIJKLMNOP"); },
         bytes({0x1F}) + "TOT:ABCDEFGHIJKLMNOP"},
        {"sureone long text not cut", [](base::n_func& f) { f.pos_f_custdisp("123456789012345678901", "", ""); },
         bytes({0x1F}) + "123456789012345678901"},
        {"sureone chinese", [](base::n_func& f) { f.pos_f_custdisp("欢迎", "", ""); },
         bytes({0x1F}) + blanks(8) + rt::toGbk(QStringLiteral("欢迎")) + blanks(8)},
        // 220S and ABS.
        {"220s", [](base::n_func& f) { f.pos_f_custdisp_220s("12.50"); }, bytes({0x31, 0x32, 0x2E, 0x35, 0x30, 0x0D})},
        {"220s chinese", [](base::n_func& f) { f.pos_f_custdisp_220s("合计A"); },
         rt::toGbk(QStringLiteral("合计A")) + bytes({0x0D})},
        {"abs", [](base::n_func& f) { f.pos_f_custdisp_abs("88"); }, bytes({0x0E, 0x0C, 0x38, 0x38})},
        {"abs empty", [](base::n_func& f) { f.pos_f_custdisp_abs(""); }, bytes({0x0E, 0x0C})},
        {"abs null", [](base::n_func& f) { f.pos_f_custdisp_abs(QString()); }, bytes({0x0E, 0x0C})},
        // CX-D8.
        {"cxd8 lamp", [](base::n_func& f) { f.pos_f_displayer_cxd8(" 25 ", 2); },
         bytes({0x1B, 0x51, 0x41, 0x32, 0x35, 0x0D, 0x1B, 0x73, 0x32})},
        {"cxd8 zero", [](base::n_func& f) { f.pos_f_displayer_cxd8("0", 1); }, QByteArray()},
        {"cxd8 not a number", [](base::n_func& f) { f.pos_f_displayer_cxd8("abc", 1); }, QByteArray()},
        {"cxd8 command", [](base::n_func& f) { f.pos_f_displayer_cxd8("25", 7); }, bytes({0x32, 0x35})},
        {"cxd8 no lamp", [](base::n_func& f) { f.pos_f_displayer_cxd8("25", -1); },
         bytes({0x1B, 0x51, 0x41, 0x32, 0x35, 0x0D})},
        {"cxd8 null type", [](base::n_func& f) { f.pos_f_displayer_cxd8("12.5", std::nullopt); },
         bytes({0x1B, 0x51, 0x41, 0x31, 0x32, 0x2E, 0x35, 0x0D})},
        {"cxd8 init", [](base::n_func& f) { f.pos_f_displayer_cxd8(chars({0x1B, 0x40}), 5); }, bytes({0x1B, 0x40})},
        // Posiflex.
        {"pd-100 start", [](base::n_func& f) { f.pos_f_custdisp_posiflex100("0.00", 48); },
         bytes({0x15, 0x14, 0x02, 0x15, 0x02, 0x30, 0x2E, 0x30, 0x30, 0x0D, 0x15, 0x01, 0x30, 0x01})},
        {"pd-100 empty", [](base::n_func& f) { f.pos_f_custdisp_posiflex100("", 65); },
         bytes({0x15, 0x14, 0x02, 0x15, 0x02, 0x0D, 0x15, 0x01, 0x41, 0x01})},
        {"pd2101", [](base::n_func& f) { f.pos_f_custdisp_posiflex2101("WELCOME!", ""); },
         bytes({0x0E, 0x0C}) + "WELCOME!" + bytes({0x0D, 0x12, 0x0A})},
        {"pd2101 price", [](base::n_func& f) { f.pos_f_custdisp_posiflex2101("总计", "8.00"); },
         bytes({0x0E, 0x0C}) + rt::toGbk(QStringLiteral("总计")) + bytes({0x0D, 0x12, 0x0A}) + "8.00"},
        {"pd-2200", [](base::n_func& f) { f.pos_f_custdisp_posiflex2200("ABC"); }, bytes({0x0E, 0x16}) + "ABC"},
        {"pd-7000", [](base::n_func& f) { f.pos_f_custdisp_posiflex7000("KIVU", " "); },
         bytes({0x15}) + "KIVU" + bytes({0x10, 0x16, 0x0A, 0x20})},
        // PD-8000A and LanPos6000.
        {"pd-8000a", [](base::n_func& f) { f.pos_f_displayer_pd8000a("ABC", "9.50"); },
         bytes({0x1F, 0x41, 0x42, 0x43, 0x0A, 0x0D, 0x39, 0x2E, 0x35, 0x30})},
        {"pd-8000a cut after trim", [](base::n_func& f) { f.pos_f_displayer_pd8000a("   ABCDEFGHIJKLMNOPQRSTUV", " "); },
         bytes({0x1F}) + "ABCDEFGHIJKLMNOPQRST" + bytes({0x0A, 0x0D})},
        {"pd-8000a chinese cut whole", [](base::n_func& f) { f.pos_f_displayer_pd8000a("A欢迎使用收银系统欢迎光临", ""); },
         bytes({0x1F}) + "A" + rt::toGbk(QStringLiteral("欢迎使用收银系统欢")) + bytes({0x0A, 0x0D})},
        {"lanpos", [](base::n_func& f) { f.pos_f_displayer_lanpos6000(" WEL COME! "); }, QByteArray("WEL COME!")},
        {"lanpos command", [](base::n_func& f) { f.pos_f_displayer_lanpos6000(chars({0x1F, 0x40})); },
         bytes({0x1F, 0x40})},
        // VFD220, VFD8C, ZQ-8DL.
        {"vfd220 init", [](base::n_func& f) { f.pos_f_custdisp_init_diyvfd220(); },
         bytes({0x02, 0x42, 0x30, 0x02, 0x43, 0x31, 0x0C})},
        {"vfd220", [](base::n_func& f) { f.pos_f_custdisp_diyvfd220("WELCOME!", ""); },
         bytes({0x0C, 0x1B, 0x51, 0x41}) + "WELCOME!" + bytes({0x0D, 0x1B, 0x51, 0x42, 0x0D})},
        {"vfd8c start", [](base::n_func& f) { f.pos_f_custdisp_diyvfd8c("", 0, 0); },
         bytes({0x18, 0x1B, 0x51, 0x41, 0x0D, 0x1B, 0x73, 0x30, 0x1F, 0x5F, 0x30, 0x30, 0x1F, 0x73, 0x30})},
        {"vfd8c phase 2", [](base::n_func& f) { f.pos_f_custdisp_diyvfd8c("12.50", 2, 1); },
         bytes({0x18, 0x1B, 0x51, 0x41, 0x31, 0x32, 0x2E, 0x35, 0x30, 0x0D, 0x1B, 0x73, 0x32, 0x1F, 0x5F, 0x31, 0x30,
                0x1F, 0x73, 0x31})},
        {"vfd8c phase 4", [](base::n_func& f) { f.pos_f_custdisp_diyvfd8c("欢迎", 4, 0); },
         bytes({0x18, 0x1B, 0x51, 0x41, 0xBB, 0xB6, 0xD3, 0xAD, 0x0D, 0x1B, 0x73, 0x34, 0x1F, 0x5F, 0x33, 0x30,
                0x1F, 0x73, 0x30})},
        {"vfd8c phase -1", [](base::n_func& f) { f.pos_f_custdisp_diyvfd8c("", -1, 12); },
         bytes({0x18, 0x1B, 0x51, 0x41, 0x0D, 0x1B, 0x73, 0x2D, 0x31, 0x1F, 0x5F, 0x2D, 0x31, 0x30, 0x1F, 0x73, 0x31,
                0x32})},
        {"zq8dl", [](base::n_func& f) { f.pos_f_displayer_zq8dl("12.50", 2); },
         bytes({0x1B, 0x51, 0x41, 0x31, 0x32, 0x2E, 0x35, 0x30, 0x0D, 0x32})},
        {"zq8dl below 0", [](base::n_func& f) { f.pos_f_displayer_zq8dl("", -3); }, bytes({0x1B, 0x51, 0x41, 0x0D, 0x30})},
        {"zq8dl 100", [](base::n_func& f) { f.pos_f_displayer_zq8dl("8.00", 100); }, QByteArray("8.00")},
        {"zq8dl null flag", [](base::n_func& f) { f.pos_f_displayer_zq8dl(chars({0x1B, 0x40}), std::nullopt); },
         bytes({0x1B, 0x40})},
        // DSP-811, DSP-LK822, WD-202.
        {"dsp-811 start", [](base::n_func& f) { f.pos_f_glky_custdisp("0.00"); },
         bytes({0x1B, 0x51, 0x41}) + QByteArray(8, ';') + "0.00" + bytes({0x0D})},
        {"dsp-811 empty", [](base::n_func& f) { f.pos_f_glky_custdisp("   "); },
         bytes({0x1B, 0x51, 0x41}) + QByteArray(11, ';') + bytes({0x0D})},
        {"dsp-811 minus", [](base::n_func& f) { f.pos_f_glky_custdisp(" -5.5 "); },
         bytes({0x1B, 0x51, 0x41}) + QByteArray(8, ';') + "-5.5" + bytes({0x0D})},
        {"dsp-811 letters unlit", [](base::n_func& f) { f.pos_f_glky_custdisp("¥1 2"); },
         bytes({0x1B, 0x51, 0x41}) + QByteArray(6, ';') + ";;1;2" + bytes({0x0D})},
        {"dsp-811 point extra", [](base::n_func& f) { f.pos_f_glky_custdisp("1234567890.1"); },
         bytes({0x1B, 0x51, 0x41}) + "1234567890.1" + bytes({0x0D})},
        {"dsp-811 too long", [](base::n_func& f) { f.pos_f_glky_custdisp("123456789012"); }, QByteArray()},
        {"dsp-811 too long point", [](base::n_func& f) { f.pos_f_glky_custdisp("1234567890.12"); }, QByteArray()},
        {"dsp-lk822", [](base::n_func& f) { f.pos_f_glky_lk822_custdisp("欢迎", "", "B", ""); },
         bytes({0x0C, 0x1B, 0x6C, 0x48, 0xBB, 0xB6, 0xD3, 0xAD, 0x1B, 0x6C, 0x01, 0x02, 0x1B, 0x6C, 0x01, 0x03, 0x42,
                0x1B, 0x6C, 0x01, 0x04})},
        {"wd-202 two lines", [](base::n_func& f) { f.pos_f_displayer_wd202("A1", "B2"); },
         bytes({0x1B, 0x51, 0x41, 0x41, 0x31, 0x0D, 0x1B, 0x51, 0x42, 0x42, 0x32, 0x0D})},
        {"wd-202 command", [](base::n_func& f) { f.pos_f_displayer_wd202(chars({0x1B, 0x40}), ""); },
         bytes({0x1B, 0x40})},
        {"wd-202 second only", [](base::n_func& f) { f.pos_f_displayer_wd202("", "9"); },
         bytes({0x1B, 0x51, 0x42, 0x39, 0x0D})},
        {"wd-202 nothing", [](base::n_func& f) { f.pos_f_displayer_wd202("", ""); }, QByteArray()},
        // MBI-2406G.
        {"mbi init", [](base::n_func& f) { f.pos_f_mbi_custdisp_init(); }, QByteArray("~B~")},
        {"mbi line", [](base::n_func& f) { f.pos_f_custdisp_line(1, 12); }, QByteArray("~L112~")},
        {"mbi line negative", [](base::n_func& f) { f.pos_f_custdisp_line(-1, 0); }, QByteArray("~L-10~")},
        {"mbi text", [](base::n_func& f) { f.pos_f_mbi_custdisp("a~b"); }, QByteArray("~Sa~b~")},
        // HK-VC108.
        {"hkvc108", [](base::n_func& f) { f.pos_f_custdisp_hkvc108("  1,280.00 "); },
         bytes({0x0C, 0x1B, 0x51, 0x41}) + "1;280.00" + bytes({0x0D})},
        {"hkvc108 chinese", [](base::n_func& f) { f.pos_f_custdisp_hkvc108("元-3.5"); },
         bytes({0x0C, 0x1B, 0x51, 0x41}) + ";;-3.5" + bytes({0x0D})},
        {"hkvc108 settings", [](base::n_func& f) { f.pos_f_custdisp_hkvc108_hz(0, 12, 9); },
         bytes({0x1B, 0x73, 0x00, 0x1F, 0x73, 0x09})},
        {"hkvc108 no settings", [](base::n_func& f) { f.pos_f_custdisp_hkvc108_hz(-1, 10, std::nullopt); }, QByteArray()},
        // 亚仿 PD family.
        {"pd-5111", [](base::n_func& f) { f.pos_f_custdisp_pd5111("12.50"); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x3B, 0x17, 0x04, 0x02, 0x31, 0x32, 0x2E, 0x35, 0x30, 0x17})},
        {"pd-5111 trimmed", [](base::n_func& f) { f.pos_f_custdisp_pd5111("  8.8  "); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x3B, 0x17, 0x04, 0x02, 0x38, 0x2E, 0x38, 0x17})},
        {"pd-5111 12 with point", [](base::n_func& f) { f.pos_f_custdisp_pd5111("12345678901."); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x3B, 0x17, 0x04, 0x02}) + "12345678901." + bytes({0x17})},
        {"pd-5111 too long", [](base::n_func& f) { f.pos_f_custdisp_pd5111("123456789012"); }, QByteArray()},
        {"pd-5111 too long with point", [](base::n_func& f) { f.pos_f_custdisp_pd5111("123456789012."); }, QByteArray()},
        {"pd-5220", [](base::n_func& f) { f.pos_f_custdisp_pd5220("COLA", "3.50"); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x58, 0x17, 0x04, 0x02, 0x43, 0x4F, 0x4C, 0x41, 0x17, 0x04, 0x01, 0x50, 0x45,
                0x17, 0x04, 0x02, 0x20, 0x20, 0x20, 0x33, 0x2E, 0x35, 0x30, 0x17})},
        {"pd-100c", [](base::n_func& f) { f.pos_f_custdisp_pd100c("ABC", "9.50"); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x43, 0x17, 0x04, 0x02, 0x41, 0x42, 0x43, 0x20, 0x39, 0x2E, 0x35, 0x30, 0x17})},
        {"pd-100c name cut", [](base::n_func& f) { f.pos_f_custdisp_pd100c("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "12.50"); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x43, 0x17, 0x04, 0x02}) + "ABCDEFGHIJKLM 12.50" + bytes({0x17})},
        {"pd-100c long price", [](base::n_func& f) { f.pos_f_custdisp_pd100c("ABC", "123456789012345678"); },
         bytes({0x04, 0x01, 0x43, 0x31, 0x43, 0x17, 0x04, 0x02}) + " 123456789012345678" + bytes({0x17})},
    };
    // The refusals in the table come from digit limits. The dsp-811 shows 11 places and a point
    // takes none, so "1234567890.1" passes and "1234567890.12" is dropped; unused places are
    // filled with ';'. The pd-5111 takes 12 characters only when one is a point. Other models cut
    // instead: pd-100c keeps 19 columns, so the price "12.50" and a blank leave 13 for the name,
    // and pd-8000a keeps 20 bytes but no half character, so "A" and nine Chinese characters end at
    // 19.
    for (const DriverCase& c : cases) {
        // The rows run in table order on one func and one port, so a driver that left something
        // behind would disturb the rows after it.
        c.call(*func);
        // Both sides are turned into hex so that control bytes can be read in a failure message.
        // EXPECT, not ASSERT, lets the remaining models run after a mismatch.
        EXPECT_EQ(port.read(int(c.expected.size())).toHex(' '), c.expected.toHex(' ')) << c.name;
    }
    // Null texts send nothing, not even the clear byte.
    func->pos_f_custdisp(QString(), "", "");
    // This is a rule of these two drivers, not of all: in the table above, abs sends 0x0E 0x0C for
    // a null text just as for an empty one.
    func->pos_f_custdisp_220s(QString());
    // An empty port here also shows that the table left no surplus bytes waiting.
    EXPECT_TRUE(port.read().isEmpty());
}

// Port names that are not usable COM ports, the empty and the null name included, make the drivers
// return silently: no bytes and no message to the cashier.
TEST_F(CustDisp, OnlyComPortsGetOutput)
{
    rt::testing::clearMessages();
    for (const QString& name : {QStringLiteral("NONE"), QStringLiteral(""), QStringLiteral("COM7"),
                                QStringLiteral("LPT1"), QString()}) {
        gvar->gs_custdisp = name;
        // LPT1 has a working device behind it, so the silence in that round comes from the port
        // name and not from a missing device.
        attach("LPT1", port);
        func->pos_f_custdisp("WELCOME!", "", "");
        func->pos_f_custdisp_abs("1");
        func->pos_f_custdisp_posiflex2200("X");
        EXPECT_TRUE(port.read().isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// pos_f_init_cust matches most model names without regard to case, writes the port name back in
// upper case, sends the model's start command if it has one and then the welcome. An expected
// value is therefore the start bytes followed by what the model's driver sends for its greeting.
TEST_F(CustDisp, StartUpPreparesThePortAndGreets)
{
    struct StartCase {
        const char* model;
        QByteArray expected;
    };
    rt::testing::clearMessages();
    // The PD-7000 and MBI-2406G rows greet with this name, so it has to be set before the start-up
    // runs.
    gvar->appname = QStringLiteral("KIVU");
    const std::vector<StartCase> cases = {
        {"IBM-SUREONE",
         bytes({0x1F}) + blanks(6) + "WELCOME!" + blanks(6) + bytes({0x1F}) + blanks(6) + "WELCOME!" + blanks(6)},
        {"posiflex pd-2200",
         bytes({0x0E, 0x16}) + blanks(6) + "WELCOME" + blanks(7) + blanks(6) + "WELCOME!" + blanks(6)},
        {"POSIFLEX PD-7000", bytes({0x15}) + "KIVU" + bytes({0x10, 0x16, 0x0A, 0x20})},
        {"POSIFLEX PD2101", bytes({0x0E, 0x0C}) + "WELCOME!" + bytes({0x0D, 0x12, 0x0A})},
        {"CX-D8", bytes({0x1B, 0x40})},
        {"MBI-2406G", QByteArray("~B~~L00~~SKIVU~~L10~")},
        {"DSP-811", bytes({0x1B, 0x51, 0x41}) + QByteArray(8, ';') + "0.00" + bytes({0x0D})},
        {"WD-202", bytes({0x1B, 0x40, 0x1B, 0x51, 0x41}) + "welcome" + bytes({0x0D, 0x1B, 0x51, 0x42}) +
                       "www.kivu-pos.example" + bytes({0x0D})},
        {"ZQ-8DL", bytes({0x02, 0x42, 0x02, 0x1B, 0x40})},
        {"DIY-POS PD-VFD220",
         bytes({0x02, 0x42, 0x30, 0x02, 0x43, 0x31, 0x0C, 0x0C, 0x1B, 0x51, 0x41}) + "WELCOME!" +
             bytes({0x0D, 0x1B, 0x51, 0x42, 0x0D})},
        {"diy-pos pd-vfd8c",
         bytes({0x18, 0x1B, 0x51, 0x41, 0x0D, 0x1B, 0x73, 0x30, 0x1F, 0x5F, 0x30, 0x30, 0x1F, 0x73, 0x30})},
        {"LanPos6000客显", bytes({0x1F, 0x40, 0x1B, 0x40}) + "WELCOME!"},
        {"LANPOS6000客显", bytes({0x1F, 0x40, 0x1B, 0x40}) + "WELCOME!"},
        // The start-up's handle is given back, so the welcome reaches the port.
        {"亚仿PD-5220",
         bytes({0x04, 0x01, 0x42, 0x31, 0x17, 0x04, 0x01, 0x43, 0x31, 0x58, 0x17}) +
             bytes({0x04, 0x01, 0x43, 0x31, 0x58, 0x17, 0x04, 0x02}) + "WELCOME!" +
             bytes({0x17, 0x04, 0x01, 0x50, 0x45, 0x17, 0x04, 0x02, 0x20, 0x20, 0x20, 0x17})},
        {"亚仿pd-5111",   // not the exact name: the start command twice
         bytes({0x04, 0x01, 0x42, 0x31, 0x17, 0x04, 0x01, 0x42, 0x31, 0x17}) +
             bytes({0x04, 0x01, 0x43, 0x31, 0x3B, 0x17, 0x04, 0x02, 0x17})},
        {"NONE", QByteArray()},
        {"MBIG-24064G", QByteArray()},
        {"海信HK_VC108", QByteArray()},
    };
    for (const StartCase& c : cases) {
        // Set again in every round, because the start-up overwrites it with "COM2"; otherwise the
        // check for upper case would hold from the second model on without testing anything.
        gvar->gs_custdisp = QStringLiteral("com2");
        // Some model names are Chinese, so the literal is decoded as UTF-8.
        gvar->gs_custdisp_type = QString::fromUtf8(c.model);
        func->pos_f_init_cust();
        EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("COM2")) << c.model;
        EXPECT_EQ(port.read(int(c.expected.size())).toHex(' '), c.expected.toHex(' ')) << c.model;
    }

    // A port that cannot be prepared turns the display off; the welcome
    // then sends nothing.
    gvar->gs_custdisp = QStringLiteral("COM3");
    // This model would send two welcome lines on a working port; nothing is attached as COM3.
    gvar->gs_custdisp_type = QStringLiteral("IBM-SUREONE");
    func->pos_f_init_cust();
    // "NONE" is one of the names the drivers ignore, so a failed start-up also silences the driver
    // calls that follow it.
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("NONE"));

    // The Wincor Nixdorf display stays on the port it is configured on.
    gvar->gs_custdisp = QStringLiteral("com2");
    // Unlike "WINCOR BA63", which is tested further down, this name has its port put in upper case
    // and greets through the helper program.
    gvar->gs_custdisp_type = QStringLiteral("WINCOR NIXDORF BA63");
    func->pos_f_init_cust();
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("COM2"));
    // Its welcome goes through the helper program, not in this folder.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("程序BA63.PIF未找到"));
    // Drops the helper program's message, so that the empty list at the end speaks for the last
    // model alone.
    rt::testing::clearMessages();

    // A model the start-up does not prepare keeps its port as configured.
    gvar->gs_custdisp = QStringLiteral("com2");
    gvar->gs_custdisp_type = QStringLiteral("甘雨GY1011");
    func->pos_f_init_cust();
    // Still in lower case: the start-up did not write the setting back for this model.
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("com2"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// The graphic display gets no bytes on the port. Its start-up writes a small command file instead,
// even though the port is set to "none".
TEST_F(CustDisp, GraphicDisplayStartCommandAndWait)
{
    // The scratch file goes into the program's data folder, not into the
    // folder the program was started from.
    const QString old = QDir::currentPath();
    // Both the working directory and the profile folder belong to the whole process, so they are
    // remembered here and put back before the checks.
    const QString oldData = rt::profileFolder();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    rt::setProfileFolder(dir.filePath(QStringLiteral("data")));
    // With the current folder set to dir and the data folder to dir/data, a file written to the
    // wrong place would turn up as dir/cdisplay.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    gvar->gs_custdisp = QStringLiteral("none");
    gvar->gs_custdisp_type = QStringLiteral("mbig-24064g");
    func->pos_f_init_cust();
    QDir::setCurrent(old);
    rt::setProfileFolder(oldData);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cdisplay"))));
    QFile f(dir.filePath(QStringLiteral("data/cdisplay")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two command bytes, then a carriage return and line feed.
    EXPECT_EQ(f.readAll().toHex(' '), bytes({0xFF, 0x07, 0x0D, 0x0A}).toHex(' '));
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("none"));
    EXPECT_TRUE(port.read().isEmpty());

    // pos_f_init_port returns the name in upper case, or "NONE" when the port cannot be prepared.
    // No device is attached as LPT2 and its name still comes back, while COM9, also without a
    // device, gives "NONE".
    EXPECT_EQ(func->pos_f_init_port(QStringLiteral("lpt2"), 9600, 8, 0, 1), QStringLiteral("LPT2"));
    EXPECT_EQ(func->pos_f_init_port(QStringLiteral("COM9"), 9600, 8, 0, 1), QStringLiteral("NONE"));
    EXPECT_EQ(func->pos_f_init_port(QStringLiteral("com2"), 9600, 8, 0, 0), QStringLiteral("COM2"));
}

// These two functions write through the channel opened by the start-up, so pos_f_init_cust has to
// run while gs_custdisp still names COM2.
TEST_F(CustDisp, SerialLibraryRouteOfTheVfd8c)
{
    // The channel the start-up opens for the DIY-POS models.
    gvar->gs_custdisp = QStringLiteral("COM2");
    gvar->gs_custdisp_type = QStringLiteral("DIY-POS");
    func->pos_f_init_cust();
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("COM2"));
    EXPECT_TRUE(port.read().isEmpty());   // no welcome
    // The library route does not look at the port setting.
    gvar->gs_custdisp = QStringLiteral("NONE");
    // Changing the setting to "NONE" did not close the channel, so these calls still reach the
    // port.
    func->pos_f_custdisp_vfd8c("8.00");
    func->pos_f_vfd8c_chinese(3);
    // The last byte is the argument of pos_f_vfd8c_chinese as an ASCII digit: 3 becomes 0x33.
    const QByteArray expected = bytes({0x1B, 0x51, 0x41, 0x38, 0x2E, 0x30, 0x30, 0x0D, 0x1B, 0x73, 0x30, 0x1B, 0x73, 0x33});
    EXPECT_EQ(port.read(int(expected.size())).toHex(' '), expected.toHex(' '));
}

// The GY1011 gets nine bytes per call, without any control codes. The text is trimmed and set to
// the right: "12.50" gets 4 blanks in front, and an empty text becomes nine blanks, which clears
// the display.
TEST_F(CustDisp, Gy1011GoesThroughThePortsetLibrary)
{
    rt::testing::clearMessages();
    gvar->apptitle = QStringLiteral("客运记录");
    gvar->gs_custdisp_type = QStringLiteral("甘雨GY1011");
    // The greeting is one character too long for the nine places, and the cut takes the first one,
    // the "0".
    func->pos_f_init_cust();   // "0123456789": the last nine bytes
    EXPECT_EQ(port.read(9), QByteArray("123456789"));
    func->pos_f_custdisp_gy1011("12.50");
    EXPECT_EQ(port.read(9), QByteArray("    12.50"));
    func->pos_f_custdisp_gy1011(" 8 ");
    EXPECT_EQ(port.read(9), QByteArray("        8"));
    func->pos_f_custdisp_gy1011("");
    EXPECT_EQ(port.read(9), QByteArray(9, ' '));
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    // No port: no library call at all.
    gvar->gs_custdisp = QStringLiteral("COM7");
    func->pos_f_custdisp_gy1011("1");
    EXPECT_TRUE(port.read().isEmpty());

    // A port that does not open: the message, nothing sent, tried again next time.
    ext->com_close();
    // The channel to COM2 was closed just before. Left open, it could take the output, and the
    // failed open on com3 would not be tested.
    gvar->gs_custdisp = QStringLiteral("com3");
    func->pos_f_custdisp_gy1011("1");
    // ASSERT, because the lines below look at the last message and need one to exist.
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("客运记录"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("客显GY1011初始化失败！"));
    EXPECT_EQ(rt::testing::lastMessage().buttons, rt::Buttons::OK);
    // The same fake port now answers as COM3, so the next call succeeds without a new start-up.
    // This shows that the driver does not remember the failure.
    attach("COM3", port);
    func->pos_f_custdisp_gy1011("7");
    EXPECT_EQ(port.read(9), QByteArray("        7"));
    // Closes the channel while the port it writes to still exists.
    ext->com_close();
}

// Covers two more models that send through the library: the sunkey functions with their digit
// limit and label commands, and the 314LED with its error message.
TEST_F(CustDisp, LibraryDisplaysSendTheirCommands)
{
    rt::testing::clearMessages();
    gvar->apptitle = QStringLiteral("客运记录");
    gvar->gs_custdisp_type = QStringLiteral("商基客显");
    func->pos_f_init_cust();
    // The start-up shows "0.00" between the three lead bytes and the closing 0x0D, 8 bytes in all.
    EXPECT_EQ(port.read(8).toHex(' '), bytes({0x1B, 0x51, 0x41, 0x30, 0x2E, 0x30, 0x30, 0x0D}).toHex(' '));
    func->pos_f_sunkey_custdisp("  1.50");   // blanks sent, not counted
    EXPECT_EQ(port.read(10), bytes({0x1B, 0x51, 0x41}) + "  1.50" + bytes({0x0D}));
    func->pos_f_sunkey_custdisp("123456789.12");
    // 11 digits, the most that is accepted; the point is not counted. The two calls below carry 12
    // digits each, one with a point and one without, and both are dropped whole instead of being
    // cut.
    EXPECT_EQ(port.read(16), bytes({0x1B, 0x51, 0x41}) + "123456789.12" + bytes({0x0D}));
    func->pos_f_sunkey_custdisp("1234567890.12");
    func->pos_f_sunkey_custdisp("123456789012");
    EXPECT_TRUE(port.read().isEmpty());
    // Before the requested pair is sent, labels 1 to 5 are each sent with 0. That makes six
    // commands of 6 bytes, 36 in all. Label and state go out as binary values, not as ASCII digits
    // like the vfd8c's.
    func->pos_f_sunkey_chinese(3, 0);
    QByteArray labels;
    for (int i = 1; i <= 5; ++i)
        labels += bytes({0x1B, 0x0C, 0x1B, 0x73, i, 0x00});
    labels += bytes({0x1B, 0x0C, 0x1B, 0x73, 0x03, 0x00});
    EXPECT_EQ(port.read(int(labels.size())).toHex(' '), labels.toHex(' '));

    // Blanks around the amount are trimmed here, while the sunkey driver above sends them along.
    func->pos_f_displayer_314led(" 12.50 ");
    EXPECT_EQ(port.read(9).toHex(' '), bytes({0x1B, 0x51, 0x41, 0x31, 0x32, 0x2E, 0x35, 0x30, 0x0D}).toHex(' '));
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // No channel: the 314LED says so, once per call; no port, no message.
    ext.reset(new base::nvo_external_func);
    // The reset destroyed the object gefunc pointed to, so the pointer must be moved to the new
    // one before the next driver call. The new object has not opened any channel.
    gefunc = ext.get();
    func->pos_f_displayer_314led("1");
    func->pos_f_displayer_314led("2");
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("客显数据传送错误，建议重新启动。"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("客运记录"));
    gvar->gs_custdisp = QStringLiteral("NONE");
    func->pos_f_displayer_314led("3");
    // Still two: with the port set to "NONE" the driver returns before it tries the channel, so it
    // has nothing to report.
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u);
}

// The direct route clears the display, sends the cursor home and sets the text to the right in 20
// columns. The helper route sends nothing itself and reports a missing program.
TEST_F(CustDisp, Ba63DirectRouteAndHelperProgram)
{
    rt::testing::clearMessages();
    // Together 10 bytes, sent before every text on the direct route. With a full line of 20 that
    // makes the 30 bytes read below.
    const QByteArray cls = bytes({0x1B, 0x5B, 0x32, 0x4A}), home = bytes({0x1B, 0x5B, 0x31, 0x3B, 0x31, 0x48});
    gvar->gs_custdisp_type = QStringLiteral("WINCOR BA63");
    func->pos_f_init_cust();   // "0.00", then "WELCOME"
    // Two complete screens, since the start-up calls the driver twice: 16 blanks and "0.00", then
    // 13 blanks and "WELCOME".
    const QByteArray start = cls + home + blanks(16) + "0.00" + cls + home + blanks(13) + "WELCOME";
    EXPECT_EQ(port.read(int(start.size())), start);
    // The name is left in lower case, so this model does not go through the port preparation
    // either.
    EXPECT_EQ(gvar->gs_custdisp, QStringLiteral("com2"));
    // Of 25 characters the last 20 are kept, so "12345" is lost. The read asks for more than the
    // 30 bytes expected, which would bring out a surplus.
    func->pos_f_custdisp_ba63("12345678901234567890ABCDE");
    EXPECT_EQ(port.read(40), cls + home + "678901234567890ABCDE");
    func->pos_f_custdisp_ba63("欢迎光临");
    EXPECT_EQ(port.read(30), cls + home + blanks(12) + rt::toGbk(QStringLiteral("欢迎光临")));
    // The cut falls inside a Chinese character: a blank takes its place.
    func->pos_f_custdisp_ba63("欢迎光临欢迎光临欢迎光X");
    // The text is 11 Chinese characters and "X", 23 bytes in GBK. Dropping the first 3 would leave
    // the second half of the second character; that byte becomes a blank, followed by 9 whole
    // characters and "X", 20 bytes again.
    EXPECT_EQ(port.read(30), cls + home + " " + rt::toGbk(QStringLiteral("光临欢迎光临欢迎光X")));
    func->pos_f_custdisp_ba63(QString());
    // A null text still clears the display, unlike in the sureone and 220S drivers, where it sends
    // nothing.
    EXPECT_EQ(port.read(10), cls + home);

    // The helper program route.
    gvar->apptitle = QStringLiteral("客运记录");
    // The test folder holds no helper program, so the call below has to end in the message and
    // leave the port untouched.
    gvar->gs_appdir = dir.path();
    func->pos_f_custdisp_wincor("WELCOME");
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("程序BA63.PIF未找到"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("客运记录"));
    EXPECT_TRUE(port.read().isEmpty());
}

// Two functions share the port but not the way they fail: the amount driver shows a message when
// the port does not open, and the settings function gives up silently. One message after both
// calls proves both rules.
TEST_F(CustDisp, Hkvc108SaysWhenThePortDoesNotOpen)
{
    rt::testing::clearMessages();
    gvar->apptitle = QStringLiteral("客运记录");
    gvar->gs_custdisp = QStringLiteral("COM3");   // no device
    func->pos_f_custdisp_hkvc108("1.00");
    func->pos_f_custdisp_hkvc108_hz(1, 2, 3);     // silent
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("海信客显创建失败!"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("客运记录"));
    // With "NONE" there is no attempt to open a port, so the message count must stay at one.
    gvar->gs_custdisp = QStringLiteral("NONE");
    func->pos_f_custdisp_hkvc108("1.00");
    EXPECT_EQ(rt::testing::shownMessages().size(), 1u);
}
