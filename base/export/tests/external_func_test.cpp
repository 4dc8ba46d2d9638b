// The system and device calls: names, folders, the clock (never the real
// one), window bookkeeping, port settings, and bytes through a serial port
// (a pseudo-terminal stands in for the device).
#include "export_fixture.h"

#include "base/export/nvo_external_func.h"

#include "runtime/gbk.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/window.h"

#include <QSysInfo>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <termios.h>
#include <unistd.h>

using namespace exporttest;
using base::nvo_external_func;

namespace {

// A pseudo-terminal: the program opens the device end, the test reads the
// bytes on the other.
class FakePort {
public:
    // The steps depend on each other: if one fails, m_device stays empty, the device end is not
    // opened and ok() is false, so nothing is thrown and the test can skip itself.
    FakePort()
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The device end can be opened only after both grantpt and unlockpt succeed, so its name
        // is asked for last.
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_device = QString::fromLocal8Bit(::ptsname(m_master));
        // Kept open so that the device end survives each close.
        if (!m_device.isEmpty())
            m_keep = ::open(QFile::encodeName(m_device).constData(), O_RDWR | O_NOCTTY);
    }
    ~FakePort()
    {
        if (m_keep >= 0)
            ::close(m_keep);
        if (m_master >= 0)
            ::close(m_master);
    }
    // m_keep is opened last, so a valid descriptor here also proves that the master and the device
    // name are good.
    bool ok() const { return m_keep >= 0; }
    QString device() const { return m_device; }
    // Gathers bytes until at least `expected` have come. One read takes up to 256, so the result
    // can be longer than asked, and after a timeout it is shorter; callers compare the whole
    // array, so either shows up.
    QByteArray read(int expected)
    {
        QByteArray out;
        while (out.size() < expected) {
            pollfd p{m_master, POLLIN, 0};
            // The 2000 ms limit applies to each wait, not to the whole read. It turns missing
            // output into a failed comparison instead of a hung test.
            if (::poll(&p, 1, 2000) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, int(n));
        }
        return out;
    }
    // Both descriptors of the device end share one set of terminal settings, so asking m_keep
    // shows what the program set through its own handle.
    termios settings() const
    {
        termios t{};
        ::tcgetattr(m_keep, &t);
        return t;
    }

private:
    int m_master = -1, m_keep = -1;
    QString m_device;
};

TEST(ExternalFunc, ComputerAndUserName)
{
    nvo_external_func f;
    EXPECT_EQ(f.of_getcomputername(), QSysInfo::machineHostName());
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(f.of_getusername(), QString::fromLocal8Bit(pw->pw_name));
    // A buffer too small: nothing changes in it, and the size says what is needed.
    QString small(2, QLatin1Char(' '));
    // The size goes in as the room in the buffer and comes back as the room needed.
    std::uint32_t size = 2;
    const QString name = QSysInfo::machineHostName();
    // A name of one byte fits in two with its terminator, so a refusal is expected only from two
    // bytes up: "pc" needs 3.
    if (rt::gbkLength(name) >= 2) {
        EXPECT_FALSE(f.getcomputername(small, size));
        EXPECT_EQ(small, QStringLiteral("  "));
        EXPECT_EQ(size, std::uint32_t(rt::gbkLength(name) + 1));
        EXPECT_EQ(f.getlasterror(), 111);
    }
    QString user(250, QLatin1Char(' '));
    std::uint32_t length = 250;
    EXPECT_EQ(f.getusernamea(user, length), 1);
    // On success too the length counts the terminating zero, and it is measured in code page 936
    // bytes, where a Chinese character takes two.
    EXPECT_EQ(length, std::uint32_t(rt::gbkLength(user) + 1));
}

TEST(ExternalFunc, NewFolderMakesOnlyTheLastOne)
{
    QTemporaryDir dir;
    nvo_external_func f;
    const QString made = dir.filePath(QStringLiteral("报表"));
    EXPECT_EQ(f.of_newdir(made), 1);
    EXPECT_TRUE(QFileInfo(made).isDir());
    // A folder that is already there is a failure with its own code, 183, distinct from the 3
    // given below for a missing parent.
    EXPECT_EQ(f.of_newdir(made), 0);
    EXPECT_EQ(f.getlasterror(), 183);
    EXPECT_EQ(f.of_newdir(dir.filePath(QStringLiteral("无/子目录"))), 0);
    EXPECT_EQ(f.getlasterror(), 3);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("无"))));
}

TEST(ExternalFunc, SetTimeFillsTheRecordAndReportsARefusal)
{
    nvo_external_func f;
    std::vector<base::s_systemtime> asked;
    int refuse = 0;
    // The setter answers 0 for success or an errno value. It captures `refuse` by reference, so
    // changing that variable later changes the answer without installing a new setter.
    f.setClockSetter([&](const base::s_systemtime& t) {
        asked.push_back(t);
        return refuse;
    });
    EXPECT_TRUE(f.of_settime(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 500))));
    ASSERT_EQ(asked.size(), 1u);
    // This reference points into the vector and may dangle after the next push_back, so it must
    // not be used past the second of_settime call.
    const base::s_systemtime& t = asked[0];
    // That day was a Thursday, yet the weekday field is expected to stay 0, and the 500
    // milliseconds are dropped.
    EXPECT_EQ(std::vector<int>({t.wyear, t.wmonth, t.wdayofweek, t.wday, t.whour, t.wminute, t.wsecond, t.wmilliseconds}),
              std::vector<int>({2024, 2, 0, 29, 13, 5, 9, 0}));
    // The system refuses (no right to set the clock): false, never success.
    refuse = EPERM;
    EXPECT_FALSE(f.of_settime(QDateTime(QDate(2024, 3, 1), QTime(8, 0))));
    EXPECT_EQ(f.getlasterror(), 1314);
    // A record that is no date never reaches the clock.
    base::s_systemtime bad;
    bad.wyear = 2024;
    bad.wmonth = 13;
    bad.wday = 1;
    EXPECT_EQ(f.setlocaltime(bad), 0u);
    EXPECT_EQ(f.getlasterror(), 87);
    // Two records: the accepted one and the refused one. The invalid month 13 added none.
    EXPECT_EQ(asked.size(), 2u);
}

TEST(ExternalFunc, SetWindowRemembersTheWindowAndMdiClient)
{
    nvo_external_func f;
    rt::Window a, b;
    rt::Frame frame;
    EXPECT_EQ(f.of_setwindow(&a, &frame), 1);
    EXPECT_TRUE(f.ib_mdi);
    EXPECT_EQ(f.iw_window.data(), &a);
    EXPECT_EQ(f.of_setwindow(&b), 1);
    EXPECT_FALSE(f.ib_mdi);
    EXPECT_EQ(f.iw_window.data(), &b);
    // A call without a frame clears ib_mdi but leaves the earlier frame in i_mdi, so ib_mdi has to
    // be read first to know whether i_mdi belongs to the current window.
    EXPECT_EQ(f.i_mdi.data(), &frame);
}

TEST(ExternalFunc, BuildCommDcbReadsTheSettingsText)
{
    nvo_external_func f;
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t baud;
        // The stopbits field holds a code, not a count: text "1" gives 0, "1.5" gives 1 and "2"
        // gives 2. Parity n, o and e give 0, 1 and 2.
        int parity, bytesize, stopbits;
    };
    const Case cases[] = {
        {"9600,o,8,1", true, 9600, 1, 8, 0},
        {"COM2: 2400,n,7,2", true, 2400, 0, 7, 2},
        {"baud=4800 parity=e data=7 stop=1.5", true, 4800, 2, 7, 1},
        {"9600,q,8,1", false, 0, 0, 0, 0},
        {"fast", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        base::retail_s_dcb d;
        d.xonlim = 77; // fields the text does not name stay
        EXPECT_EQ(f.buildcommdcba(QString::fromLatin1(c.text), d), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(f.getlasterror(), 87);
            // "9600,q,8,1" names a valid rate before the bad letter, and the rate must still be 0:
            // a refused text leaves no part of itself in the record.
            EXPECT_EQ(d.baudrate, 0u);
            continue;
        }
        EXPECT_EQ(d.baudrate, c.baud) << c.text;
        EXPECT_EQ(int(d.parity), c.parity) << c.text;
        EXPECT_EQ(int(d.bytesize), c.bytesize) << c.text;
        EXPECT_EQ(int(d.stopbits), c.stopbits) << c.text;
        EXPECT_EQ(d.xonlim, 77);
    }
}

TEST(ExternalFunc, SerialPortSettingsAndBytes)
{
    FakePort port, display;
    if (!port.ok() || !display.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    nvo_external_func f;
    f.setPortDevice(QStringLiteral("COM3"), port.device());
    f.setPortDevice(QStringLiteral("COM4"), display.device());
    // The lookup ignores letter case and the device prefix. Ports with no device set fall back to
    // a Linux name numbered one lower, as COM1 to ttyS0.
    EXPECT_EQ(f.portDevice(QStringLiteral("\\\\.\\com3")), port.device());
    EXPECT_EQ(f.portDevice(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(f.portDevice(QStringLiteral("LPT2")), QStringLiteral("/dev/lp1"));
    EXPECT_EQ(f.portDevice(QStringLiteral("a.txt")), QString());

    QString name = QStringLiteral("COM3");
    const std::int32_t h = f.createfilea(name, nvo_external_func::generic_write, 0, 0, nvo_external_func::open_existing,
                                         0x80, 0);
    ASSERT_NE(h, -1) << f.getlasterror();
    base::retail_s_dcb dcb;
    ASSERT_TRUE(f.getcommstate(std::uint32_t(h), dcb));
    EXPECT_EQ(int(dcb.bytesize), 8);
    // Starting from the state just read means only the changed fields differ from what the port
    // already holds.
    dcb.baudrate = 2400;
    dcb.xonlim = 42;
    dcb.fdtrcontrol = 1;
    ASSERT_TRUE(f.setcommstate(std::uint32_t(h), dcb)) << f.getlasterror();
    const termios ts = port.settings();
    EXPECT_EQ(cfgetospeed(&ts), speed_t(B2400));
    base::retail_s_dcb back;
    ASSERT_TRUE(f.getcommstate(std::uint32_t(h), back));
    EXPECT_EQ(back.baudrate, 2400u);
    EXPECT_EQ(int(back.bytesize), 8);
    EXPECT_EQ(int(back.parity), 0);
    // What the port does not keep, the record does.
    EXPECT_EQ(back.xonlim, 42);
    EXPECT_EQ(back.fdtrcontrol, 1u);
    base::retail_s_dcb wrong = dcb;
    wrong.bytesize = 9;
    EXPECT_FALSE(f.setcommstate(std::uint32_t(h), wrong));
    EXPECT_EQ(f.getlasterror(), 87);
    // A pseudo-terminal keeps 8 data bits without parity: a device that
    // refuses a setting makes the call fail.
    wrong = dcb;
    wrong.bytesize = 7;
    wrong.parity = 2;
    EXPECT_FALSE(f.setcommstate(std::uint32_t(h), wrong));

    // Bytes as given, NUL included; a text goes as code page 936.
    const QByteArray cmd("\x1b\x51\x41\x00\x31\x0d", 6);
    std::uint32_t written = 0;
    base::retail_s_overlapped ov;
    EXPECT_EQ(f.writefile(std::uint32_t(h), cmd, 6, written, ov), 1u);
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(port.read(6), cmd);
    // The count is in encoded bytes, not characters: two characters of two bytes each make 4.
    EXPECT_EQ(f.writefile(std::uint32_t(h), QStringLiteral("合计"), 4, written, ov), 1u);
    EXPECT_EQ(port.read(4), rt::toGbk(QStringLiteral("合计")));
    EXPECT_TRUE(f.closehandle(h));
    EXPECT_FALSE(f.closehandle(h));
    EXPECT_EQ(f.getlasterror(), 6);
    EXPECT_EQ(f.writefile(std::uint32_t(h), cmd, 6, written, ov), 0u);

    // The two display libraries and the cash drawer. A port one library
    // holds is not opened a second time.
    EXPECT_EQ(f.com_clear(), 0);
    EXPECT_TRUE(f.com_init(4, 2400));
    EXPECT_TRUE(f.com_send(QByteArray("\x1b\x73\x30", 3), 3));
    EXPECT_EQ(display.read(3), QByteArray("\x1b\x73\x30", 3));
    // Asking for 5 bytes out of a 2-byte buffer is refused.
    EXPECT_FALSE(f.com_send(QByteArray("ab"), 5));
    // COM4 is still held by com_init, so this open fails, while COM3 was released by closehandle
    // above and opens.
    EXPECT_EQ(f.com_open(4), 0);
    EXPECT_EQ(f.com_open(3), 1);
    EXPECT_EQ(f.com_clear(), 1);
    // The result is the number of bytes sent, 8 for four characters.
    EXPECT_EQ(f.com_sends(QStringLiteral("欢迎光临")), 8);
    EXPECT_EQ(port.read(8), rt::toGbk(QStringLiteral("欢迎光临")));
    // COM3 is released here, before the drawer is pointed at the same port.
    EXPECT_EQ(f.com_close(), 1);
    f.initmbdrawer(2);
    f.openmbdrawer(2);
    EXPECT_FALSE(f.checkmbdrawerstatus(2)); // no drawer port yet: nothing sent
    f.setDrawerPort(QStringLiteral("COM3"));
    f.openmbdrawer(2);
    EXPECT_TRUE(f.checkmbdrawerstatus(2));
    // The explicit length is needed because the third byte is zero; without it the expected array
    // would end after two bytes.
    EXPECT_EQ(port.read(5), QByteArray("\x1b\x70\x00\x19\xfa", 5));
}

TEST(ExternalFunc, FilesAndMissingDevices)
{
    QTemporaryDir dir;
    nvo_external_func f;
    f.setPortDevice(QStringLiteral("COM9"), dir.filePath(QStringLiteral("no-such-tty")));
    QString port = QStringLiteral("COM9");
    EXPECT_EQ(f.createfilea(port, nvo_external_func::generic_write, 0, 0, nvo_external_func::open_existing, 0, 0), -1);
    EXPECT_EQ(f.getlasterror(), 2);

    QString file = dir.filePath(QStringLiteral("receipt.txt"));
    // open_existing does not create the file, which is why create_always can be seen to do so
    // next.
    EXPECT_EQ(f.createfilea(file, nvo_external_func::generic_write, 0, 0, nvo_external_func::open_existing, 0, 0), -1);
    const std::int32_t h =
        f.createfilea(file, nvo_external_func::generic_write, 0, 0, nvo_external_func::create_always, 0, 0);
    ASSERT_NE(h, -1);
    std::array<char, 1024> buffer{};
    std::memcpy(buffer.data(), "receipt\n", 8);
    std::uint32_t written = 0;
    EXPECT_TRUE(f.writefile(std::uint32_t(h), buffer, 8, written, 0));
    // One byte more than the array's 1024 is refused, and the file read back below still holds
    // only the first 8 bytes.
    EXPECT_FALSE(f.writefile(std::uint32_t(h), buffer, 1025, written, 0));
    base::retail_s_dcb dcb;
    EXPECT_FALSE(f.getcommstate(std::uint32_t(h), dcb)); // a file is no port
    EXPECT_TRUE(f.closehandle(h));
    EXPECT_EQ(readAll(file), QByteArray("receipt\n"));
    // create_new refuses a file that exists, with code 80, where create_always would have replaced
    // it.
    EXPECT_EQ(f.createfilea(file, nvo_external_func::generic_write, 0, 0, nvo_external_func::create_new, 0, 0), -1);
    EXPECT_EQ(f.getlasterror(), 80);
}

} // namespace
