// Port set-up, the customer display and the pause after each byte; the
// devices are pseudo-terminals.
#include "pos_fixture.h"

#include "runtime/gbk.h"
#include "runtime/ui/testing.h"

using namespace postest;

TEST_F(PosDevices, InitPortServesTheKnownNamesOnly)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM2", port);
    const int shownBefore = int(rt::testing::shownMessages().size());

    EXPECT_EQ(func->of_init_port(QStringLiteral("com2"), 2400, 8, 0, 1), QStringLiteral("COM2"));
    // Parity 8 (not a parity at all) and odd framings are accepted: only
    // the speed is set.
    EXPECT_EQ(func->of_init_port(QStringLiteral("COM2"), 9600, 8, 8, 1), QStringLiteral("COM2"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("COM2"), 9600, 9, 7, 5), QStringLiteral("COM2"));
    // A speed the port cannot take.
    EXPECT_EQ(func->of_init_port(QStringLiteral("COM2"), 0, 8, 0, 1), QStringLiteral("NONE"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("COM2"), std::nullopt, 8, 0, 1), QStringLiteral("NONE"));

    EXPECT_EQ(func->of_init_port(QStringLiteral("LPT1"), 9600, 8, 0, 1), QStringLiteral("LPT1"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("lpt2"), 9600, 8, 0, 1), QStringLiteral("LPT2"));
    for (const QString& name : {QStringLiteral("NONE"), QStringLiteral(""), QStringLiteral("COM7"),
                                QStringLiteral("COM1 "), QString(), QStringLiteral("/dev/ttyS0")})
        EXPECT_EQ(func->of_init_port(name, 9600, 8, 0, 1), QStringLiteral("NONE")) << name.toStdString();
    // A port whose device is not there.
    EXPECT_EQ(func->of_init_port(QStringLiteral("COM3"), 9600, 8, 0, 1), QStringLiteral("NONE"));

    // Drawer devices initialise the drawer library, both names of model 4.
    EXPECT_EQ(func->of_init_port(QStringLiteral("海信9575"), 9600, 8, 0, 1), QStringLiteral("海信9575"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("海信563/564/760/761/85610/6921"), 9600, 8, 0, 1),
              QStringLiteral("海信563/564/760/761/85610/6921"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("海信563/760"), 9600, 8, 0, 1), QStringLiteral("海信563/760"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("海信123"), 9600, 8, 0, 1), QStringLiteral("NONE"));

    EXPECT_EQ(int(rt::testing::shownMessages().size()), shownBefore);
}

TEST_F(PosDevices, WincorDisplayGetsItsOwnFraming)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM4", port);
    gvar->gs_custdisp_type = QStringLiteral("WINCOR BA63");
    // The numbers passed play no part: the display is set to 9600,o,8,1.
    EXPECT_EQ(func->of_init_port(QStringLiteral("com4"), 2400, 7, 2, 2), QStringLiteral("COM4"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("com4"), 0, 0, 0, 0), QStringLiteral("COM4"));
    EXPECT_EQ(func->of_init_port(QStringLiteral("com5"), 9600, 8, 0, 1), QStringLiteral("NONE"));   // no device
}

TEST_F(PosDevices, PauseAfterEachByteComesFromTheProfile)
{
    EXPECT_EQ(func->of_get_print_delay(), 0);   // no file
    struct Case {
        const char* ini;
        long expected;
    };
    const Case cases[] = {
        {"[pos]\nprint_time=39\n", 39}, {"[pos]\nprint_time=40\n", 8}, {"[pos]\nprint_time=-1\n", 8},
        {"[pos]\nprint_time=0\n", 0},   {"[pos]\nprinter=COM1\n", 0},  {"[other]\nprint_time=5\n", 0},
        {"[pos]\nprint_time=5\n", 5},
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(func->of_get_print_delay(), c.expected) << c.ini;
    }
}

TEST_F(PosDevices, CustomerDisplayGetsTheBytesAsGiven)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM3", port);
    gvar->gs_custdisp = QStringLiteral("com3");

    // Control bytes and a NUL are part of the text.
    const QByteArray cmd = bytes({27, 81, 65, 0, 49, 13});
    EXPECT_EQ(func->of_custdisp_str(cmd), 1);
    EXPECT_EQ(port.read(6), cmd);
    EXPECT_EQ(func->of_custdisp_str(QStringLiteral("合计 12.50")), 1);
    EXPECT_EQ(port.read(10), rt::toGbk(QStringLiteral("合计 12.50")));
    EXPECT_EQ(func->of_custdisp_str(QStringLiteral("")), 1);
    EXPECT_EQ(func->of_custdisp_str(QString()), 0);
    EXPECT_EQ(port.read(), QByteArray());

    for (const QString& setting : {QStringLiteral("NONE"), QStringLiteral("COM7"), QStringLiteral("")}) {
        gvar->gs_custdisp = setting;
        EXPECT_EQ(func->of_custdisp_str(QStringLiteral("x")), 0);
    }
    gvar->gs_custdisp = QStringLiteral("COM5");   // no device there
    EXPECT_EQ(func->of_custdisp_str(QStringLiteral("x")), 0);
    EXPECT_EQ(port.read(), QByteArray());
}

TEST_F(PosDevices, DisplayThatStopsTakingBytesIsReported)
{
    // A device that refuses every write (the "full" device).
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ext->setPortDevice(QStringLiteral("LPT2"), QStringLiteral("/dev/full"));
    gvar->gs_custdisp = QStringLiteral("LPT2");
    EXPECT_EQ(func->of_custdisp_str(QStringLiteral("欢迎光临")), 0);
}
