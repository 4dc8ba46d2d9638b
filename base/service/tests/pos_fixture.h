#pragma once
// gvar, gfunc and gefunc for one test, a profile file in a temporary
// folder, and pseudo-terminals that stand in for the devices on the ports.
#include "base/export/nvo_external_func.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace postest {

// A pseudo-terminal: the program opens the device end, the test reads the
// bytes on the other.
class FakePort {
public:
    FakePort()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_device = QString::fromLocal8Bit(::ptsname(m_master));
        // Kept open so that the device end survives each close.
        if (!m_device.isEmpty())
            m_keep = ::open(QFile::encodeName(m_device).constData(), O_RDWR | O_NOCTTY);
        // A printer port is written as a plain file: no line discipline
        // may turn LF into CR LF.
        termios t{};
        if (m_keep >= 0 && ::tcgetattr(m_keep, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(m_keep, TCSANOW, &t);
        }
    }
    ~FakePort()
    {
        if (m_keep >= 0)
            ::close(m_keep);
        if (m_master >= 0)
            ::close(m_master);
    }
    bool ok() const { return m_keep >= 0; }
    QString device() const { return m_device; }
    // What arrived so far (waits a little for expected bytes, then for
    // stragglers so that extra bytes show).
    QByteArray read(int expected = 0)
    {
        QByteArray out;
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, out.size() < expected ? 2000 : 50) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, int(n));
        }
        return out;
    }
private:
    int m_master = -1, m_keep = -1;
    QString m_device;
};

class PosDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedGvar = gvar;
        savedGfunc = gfunc;
        savedGefunc = gefunc;
        global = std::make_unique<base::n_global>();
        func = std::make_unique<base::n_func>();
        ext = std::make_unique<base::nvo_external_func>();
        gvar = global.get();
        gfunc = func.get();
        gefunc = ext.get();
        gvar->initfile = dir.filePath(QStringLiteral("kivu.ini"));
        gvar->gs_opendrawerfile = dir.filePath(QStringLiteral("opendrawer.dbf"));
        gvar->gs_cashierno = QStringLiteral("0101");
        // No port reaches a real device.
        for (const char* name : {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "LPT1", "LPT2"})
            ext->setPortDevice(QString::fromLatin1(name), dir.filePath(QStringLiteral("missing-device")));
    }
    void TearDown() override
    {
        func.reset();
        ext.reset();
        global.reset();
        gvar = savedGvar;
        gfunc = savedGfunc;
        gefunc = savedGefunc;
    }
    void writeIni(const QByteArray& text)
    {
        QFile f(gvar->initfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void attach(const char* portName, const FakePort& port)
    {
        ext->setPortDevice(QString::fromLatin1(portName), port.device());
    }

    QTemporaryDir dir;
    base::n_global* savedGvar = nullptr;
    base::n_func* savedGfunc = nullptr;
    base::nvo_external_func* savedGefunc = nullptr;
    std::unique_ptr<base::n_global> global;
    std::unique_ptr<base::n_func> func;
    std::unique_ptr<base::nvo_external_func> ext;
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace postest
