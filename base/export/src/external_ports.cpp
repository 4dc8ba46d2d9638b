// nvo_external_func: ports and files by handle, port settings, the two
// serial-port libraries of the customer displays and the cash drawer.
#include "external_internal.h"

#include "runtime/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace base {

namespace {

// Opens disk files, serial ports and printer ports behind integer handles, and sends bytes and
// line settings to them. createfilea puts a device into m_handles, the write and comm-state calls
// find it again through handle(), and closehandle removes it. Two more serial ports, m_apiCom and
// m_portSet, live outside that table, and each needs its own open call before it can send. The
// cash drawer uses the handle path, with one open, write and close for each kick. Serial sends
// block until Qt's queue is empty, and kWriteWaitMs limits each single wait, not the whole send.
constexpr int kWriteWaitMs = 2000;

// "COM3", "\\.\COM3", "com3:" -> ("COM", 3); ("", 0) for other names.
std::pair<QString, int> portOf(const QString& name)
{
    // The pattern is anchored at both ends, so "com3.txt" or "out/COM3" is no port and is treated
    // as a file name. The colon and the device prefix are optional, and the number has one to
    // three digits.
    static const QRegularExpression re(QStringLiteral("^(?:\\\\\\\\\\.\\\\)?(COM|LPT)(\\d{1,3}):?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(name.trimmed());
    if (!m.hasMatch())
        return {QString(), 0};
    // Upper case makes "com3" and "COM3" give the same key in m_ports. "COM0" also matches and
    // yields ("COM", 0), so callers must test the number as well as the kind.
    return {m.captured(1).toUpper(), m.captured(2).toInt()};
}

// The codes 0 to 4 follow the letter order "noems" used in buildcommdcba. An unknown code turns
// into no parity without an error, so setcommstate rejects values above 4 before it calls this.
QSerialPort::Parity parityOf(std::uint8_t p)
{
    switch (p) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// Inverse of parityOf, so a state read by getcommstate can be handed back to setcommstate with the
// same parity.
std::uint8_t parityCode(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::OddParity: return 1;
    case QSerialPort::EvenParity: return 2;
    case QSerialPort::MarkParity: return 3;
    case QSerialPort::SpaceParity: return 4;
    default: return 0;
    }
}

// All errors but a missing device and a refused permission end up as kGenFailure. setcommstate
// relies on that to recognise a setting the port would not take.
std::int32_t codeOfSerialError(QSerialPort::SerialPortError e)
{
    switch (e) {
    case QSerialPort::DeviceNotFoundError: return ext::kFileNotFound;
    case QSerialPort::PermissionError: return ext::kAccessDenied;
    default: return ext::kGenFailure;
    }
}

} // namespace

void nvo_external_func::setPortDevice(const QString& portName, const QString& device)
{
    const auto [kind, n] = portOf(portName);
    // Names that are not ports are ignored. The key is rebuilt from kind and number, so "com3:"
    // and "COM3" set the same entry.
    if (n > 0)
        m_ports[kind + QString::number(n)] = device;
}

QString nvo_external_func::portDevice(const QString& portName) const
{
    const auto [kind, n] = portOf(portName);
    if (n <= 0)
        return QString();
    const QString key = kind + QString::number(n);
    // The test is for the key and not for a non-empty value, so an entry set to an empty device is
    // returned as it is and does not fall back to the default.
    if (m_ports.contains(key))
        return m_ports.value(key);
    // Port names count from 1 and the device nodes from 0: COM3 becomes /dev/ttyS2 and LPT1
    // becomes /dev/lp0.
    return kind == QLatin1String("COM") ? QStringLiteral("/dev/ttyS%1").arg(n - 1)
                                        : QStringLiteral("/dev/lp%1").arg(n - 1);
}

// The pointer is borrowed from m_handles and dangles once closehandle has erased the entry. On
// null the error code has been reported already, so callers just return.
nvo_external_func::Handle* nvo_external_func::handle(std::uint32_t h)
{
    const auto it = m_handles.find(std::int32_t(h));
    if (it == m_handles.end()) {
        fail(ext::kInvalidHandle);
        return nullptr;
    }
    return it->second.get();
}

// Returns an open port set to 8 data bits, no parity, one stop bit and no flow control, or null
// after reporting the error. A baud of 0 or less leaves the rate alone; createfilea passes 0.
std::unique_ptr<QSerialPort> nvo_external_func::openSerial(const QString& device, std::int32_t baud)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite)) {
        // The error is read before the return, because leaving the function destroys the port
        // object.
        fail(codeOfSerialError(port->error()));
        return nullptr;
    }
    if (baud > 0)
        port->setBaudRate(baud);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    return port;
}

// ---- handles ------------------------------------------------------------------------

std::int32_t nvo_external_func::createfilea(QString& lpszname, std::int32_t fdwaccess, std::int32_t,
                                            std::int32_t, std::int32_t fdwcreate, std::int32_t, std::int32_t)
{
    auto h = std::make_unique<Handle>();
    // The kind picks the route: COM goes to QSerialPort, LPT to its device node opened as a file,
    // and an empty kind to a file on disk.
    const auto [kind, n] = portOf(lpszname);
    const QString device = portDevice(lpszname);
    if (kind == QLatin1String("COM")) {
        std::unique_ptr<QSerialPort> port = openSerial(device, 0);
        if (!port)
            return -1;
        // The raw pointer must be taken before the move empties port. It stays valid because the
        // move hands over ownership and leaves the object where it is.
        h->serial = port.get();
        h->device = std::move(port);
    } else {
        const QString path = kind.isEmpty() ? QString(lpszname).replace(QLatin1Char('\\'), QLatin1Char('/')) : device;
        const bool exists = QFileInfo::exists(path);
        // The creation rules apply to disk files; a printer port goes straight to open.
        if (kind.isEmpty()) {
            if (fdwcreate == create_new && exists) {
                fail(ext::kFileExists);
                return -1;
            }
            if ((fdwcreate == open_existing || fdwcreate == truncate_existing) && !exists) {
                fail(ext::kFileNotFound);
                return -1;
            }
        }
        QIODevice::OpenMode mode;
        if (fdwaccess & generic_read)
            mode |= QIODevice::ReadOnly;
        // A request with neither access bit would leave the mode at NotOpen, so it is opened for
        // writing.
        if ((fdwaccess & generic_write) || mode == QIODevice::NotOpen)
            mode |= QIODevice::WriteOnly;
        if (kind.isEmpty() && (mode & QIODevice::WriteOnly)) {
            // QFile empties a file that is opened write-only, hence the added ReadWrite. With
            // generic_write and open_existing a 100-byte file keeps its 100 bytes and writing
            // starts at offset 0; with create_always it is cut to zero first.
            if (fdwcreate == create_always || fdwcreate == truncate_existing)
                mode |= QIODevice::Truncate;
            else if (!(mode & QIODevice::ReadOnly))
                mode |= QIODevice::ReadWrite; // keeps the contents
        } else if (!kind.isEmpty()) {
            // A printer port is write-only whatever access was asked for. Unbuffered passes the
            // bytes to the device at each write instead of holding them in QFile until a flush or
            // close.
            mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
        }
        auto file = std::make_unique<QFile>(path);
        // Cleared so that a value left by an earlier call is not taken for the cause. If open
        // fails without setting errno, EACCES stands in and the caller sees kAccessDenied.
        errno = 0;
        if (!file->open(mode)) {
            failErrno(errno ? errno : EACCES);
            return -1;
        }
        h->device = std::move(file);
    }
    // The counter rises with each open and closehandle does not give ids back, so an id that was
    // closed is not found again instead of reaching a newer device.
    const std::int32_t id = m_nextHandle;
    m_nextHandle += 4;
    m_handles[id] = std::move(h);
    return id;
}

std::uint32_t nvo_external_func::writeBytes(std::uint32_t hfile, const char* data, std::uint32_t n,
                                            std::uint32_t& written)
{
    // Zeroed first so that each early return below reports no bytes written.
    written = 0;
    Handle* h = handle(hfile);
    if (!h)
        return 0;
    const qint64 put = h->device->write(data, qint64(n));
    if (put < 0) {
        fail(ext::kGenFailure);
        return 0;
    }
    // QSerialPort only queues the data in write, so the loop waits until the queue is empty. The
    // time limit starts afresh for each wait, so a long text on a slow line may take longer than
    // kWriteWaitMs in total. A disk file skips this, and its bytes may stay in QFile's buffer
    // until closehandle.
    if (h->serial) {
        while (h->serial->bytesToWrite() > 0)
            if (!h->serial->waitForBytesWritten(kWriteWaitMs)) {
                fail(ext::kGenFailure);
                return 0;
            }
    }
    written = std::uint32_t(put);
    // A partial write returns 0, yet written still tells how many bytes were taken.
    return put == qint64(n) ? 1 : 0;
}

bool nvo_external_func::writefile(std::uint32_t hfile, std::array<char, 1024>& lpbuffer,
                                  std::uint32_t nnumberofbytestowrite, std::uint32_t& lpnumberofbyteswritten,
                                  std::uint32_t)
{
    // Keeps writeBytes from reading past the array: a count of 1024 passes, 1025 is refused.
    if (nnumberofbytestowrite > lpbuffer.size()) {
        fail(ext::kInvalidParameter);
        lpnumberofbyteswritten = 0;
        return false;
    }
    return writeBytes(hfile, lpbuffer.data(), nnumberofbytestowrite, lpnumberofbyteswritten) != 0;
}

std::uint32_t nvo_external_func::writefile(std::uint32_t hfile, const QByteArray& lpbuffer,
                                           std::uint32_t nnumberofbytestowrite, std::uint32_t& lpnumberofbyteswritten,
                                           retail_s_overlapped& lpoverlapped)
{
    if (nnumberofbytestowrite > std::uint32_t(lpbuffer.size())) {
        fail(ext::kInvalidParameter);
        lpnumberofbyteswritten = 0;
        return 0;
    }
    const std::uint32_t ok = writeBytes(hfile, lpbuffer.constData(), nnumberofbytestowrite, lpnumberofbyteswritten);
    // The write has finished by this point, so the result goes in directly: 0 or the last error in
    // internal, the byte count in internalhigh. A count refused above leaves lpoverlapped
    // untouched.
    lpoverlapped.internal = ok ? 0 : m_lastError;
    lpoverlapped.internalhigh = std::int32_t(lpnumberofbyteswritten);
    return ok;
}

std::uint32_t nvo_external_func::writefile(std::uint32_t hfile, const QString& lpbuffer,
                                           std::uint32_t nnumberofbytestowrite, std::uint32_t& lpnumberofbyteswritten,
                                           retail_s_overlapped& lpoverlapped)
{
    // The count refers to bytes after conversion to GBK, not to characters. Two Chinese characters
    // make four bytes, so a count of 4 sends both and 5 is refused.
    return writefile(hfile, rt::toGbk(lpbuffer), nnumberofbytestowrite, lpnumberofbyteswritten, lpoverlapped);
}

bool nvo_external_func::closehandle(std::int32_t hobject)
{
    const auto it = m_handles.find(hobject);
    if (it == m_handles.end()) {
        fail(ext::kInvalidHandle);
        return false;
    }
    // Closing flushes what QFile still holds. The erase then destroys the Handle and its device,
    // so pointers obtained from handle() must not be used after this.
    it->second->device->close();
    m_handles.erase(it);
    return true;
}

// ---- port settings --------------------------------------------------------------------------

bool nvo_external_func::buildcommdcba(const QString& lpdef, retail_s_dcb& lpdcb)
{
    QString def = lpdef.trimmed();
    static const QRegularExpression prefix(QStringLiteral("^(COM|LPT)\\d+:\\s*"), QRegularExpression::CaseInsensitiveOption);
    def.remove(prefix);
    // All parsing goes into a copy, so a bad text leaves the caller's block as it was. Settings
    // the text does not mention keep the caller's values.
    retail_s_dcb d = lpdcb;
    auto parity = [](const QString& p, std::uint8_t& out) {
        static const QString letters = QStringLiteral("noems");
        // The position in letters is the code: "e" gives 2, which parityOf reads as even. The
        // length test is needed because indexOf would find an empty text at 0 and "oe" at 1.
        const int i = p.size() == 1 ? int(letters.indexOf(p.toLower())) : -1;
        if (i < 0)
            return false;
        out = std::uint8_t(i);
        return true;
    };
    // The codes are not the number of stop bits: "1" is stored as 0, "1.5" as 1 and "2" as 2.
    auto stop = [](const QString& s, std::uint8_t& out) {
        if (s == QLatin1String("1"))
            out = 0;
        else if (s == QLatin1String("1.5"))
            out = 1;
        else if (s == QLatin1String("2"))
            out = 2;
        else
            return false;
        return true;
    };
    auto bits = [](const QString& s, std::uint8_t& out) {
        bool ok = false;
        const int b = s.toInt(&ok);
        if (!ok || b < 5 || b > 8)
            return false;
        out = std::uint8_t(b);
        return true;
    };
    bool ok = true;
    // An equals sign selects the keyword form, such as "baud=9600 parity=n data=8 stop=1";
    // otherwise the text is read by position, such as "9600,n,8,1".
    if (def.contains(QLatin1Char('='))) {
        for (const QString& part : def.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = part.section(QLatin1Char('='), 0, 0).toLower();
            const QString value = part.section(QLatin1Char('='), 1);
            if (key == QLatin1String("baud")) {
                d.baudrate = value.toUInt(&ok);
            } else if (key == QLatin1String("parity")) {
                ok = parity(value, d.parity);
                d.fparity = d.parity != 0;
            } else if (key == QLatin1String("data")) {
                ok = bits(value, d.bytesize);
            } else if (key == QLatin1String("stop")) {
                ok = stop(value, d.stopbits);
            }
            // Stops at the first bad value, since the next good one would set ok back to true.
            // Unknown keywords leave ok alone and are skipped.
            if (!ok)
                break;
        }
    } else {
        const QStringList f = def.split(QLatin1Char(','));
        // One to five fields are accepted. "9600,e,7" sets rate 9600, parity 2 and 7 data bits and
        // leaves the stop bits as the caller had them. An empty text gives one empty field, which
        // fails as a number.
        ok = !f.isEmpty() && f.size() <= 5;
        if (ok)
            d.baudrate = f[0].trimmed().toUInt(&ok);
        if (ok && f.size() > 1) {
            ok = parity(f[1].trimmed(), d.parity);
            d.fparity = d.parity != 0;
        }
        if (ok && f.size() > 2)
            ok = bits(f[2].trimmed(), d.bytesize);
        if (ok && f.size() > 3)
            ok = stop(f[3].trimmed(), d.stopbits);
        if (ok && f.size() > 4) {
            // "x" turns on software flow control and "p" hardware flow control; other text turns
            // both off and sets frtscontrol to 1.
            const QString flow = f[4].trimmed().toLower();
            d.foutx = d.finx = flow == QLatin1String("x");
            d.foutxctsflow = flow == QLatin1String("p");
            d.frtscontrol = flow == QLatin1String("p") ? 2 : 1;
        }
    }
    // A rate of 0 is refused too, which also covers a keyword text without "baud" when the
    // caller's block has none.
    if (!ok || d.baudrate == 0) {
        fail(ext::kInvalidParameter);
        return false;
    }
    d.fbinary = 1;
    d.dcblength = sizeof(retail_s_dcb);
    lpdcb = d;
    return true;
}

bool nvo_external_func::getcommstate(std::uint32_t hfile, retail_s_dcb& lpdcb)
{
    Handle* h = handle(hfile);
    if (!h)
        return false;
    if (!h->serial) {
        fail(ext::kInvalidHandle);
        return false;
    }
    QSerialPort& p = *h->serial;
    retail_s_dcb d = h->dcb;   // what the port does not report stays as last set
    d.dcblength = sizeof(retail_s_dcb);
    d.fbinary = 1;
    d.baudrate = std::uint32_t(p.baudRate());
    d.bytesize = std::uint8_t(p.dataBits());
    d.parity = parityCode(p.parity());
    d.fparity = d.parity != 0;
    d.stopbits = p.stopBits() == QSerialPort::TwoStop ? 2 : p.stopBits() == QSerialPort::OneAndHalfStop ? 1 : 0;
    const QSerialPort::FlowControl flow = p.flowControl();
    d.foutxctsflow = flow == QSerialPort::HardwareControl;
    // Set just for hardware flow control; otherwise the value remembered in h->dcb stays.
    if (flow == QSerialPort::HardwareControl)
        d.frtscontrol = 2;
    d.foutx = d.finx = flow == QSerialPort::SoftwareControl;
    h->dcb = d;
    lpdcb = d;
    return true;
}

bool nvo_external_func::setcommstate(std::uint32_t hfile, retail_s_dcb& lpdcb)
{
    Handle* h = handle(hfile);
    if (!h)
        return false;
    if (!h->serial) {
        fail(ext::kInvalidHandle);
        return false;
    }
    // The ranges are checked before the port is touched, as the conversions below would quietly
    // turn a parity of 5 into none or a stop code of 3 into one stop bit.
    if (lpdcb.bytesize < 5 || lpdcb.bytesize > 8 || lpdcb.parity > 4 || lpdcb.stopbits > 2 || lpdcb.baudrate == 0) {
        fail(ext::kInvalidParameter);
        return false;
    }
    QSerialPort& p = *h->serial;
    const QSerialPort::StopBits stop = lpdcb.stopbits == 2   ? QSerialPort::TwoStop
                                       : lpdcb.stopbits == 1 ? QSerialPort::OneAndHalfStop
                                                             : QSerialPort::OneStop;
    // Hardware flow control wins when the block asks for both kinds.
    const QSerialPort::FlowControl flow = lpdcb.foutxctsflow || lpdcb.frtscontrol == 2 ? QSerialPort::HardwareControl
                                          : lpdcb.foutx || lpdcb.finx                  ? QSerialPort::SoftwareControl
                                                                                       : QSerialPort::NoFlowControl;
    // Only what changes is sent to the device (some devices refuse a
    // setting they cannot change even when it stays the same).
    const auto data = QSerialPort::DataBits(lpdcb.bytesize);
    const auto parity = parityOf(lpdcb.parity);
    const bool ok = (p.baudRate() == qint32(lpdcb.baudrate) || p.setBaudRate(qint32(lpdcb.baudrate))) &&
                    (p.dataBits() == data || p.setDataBits(data)) && (p.parity() == parity || p.setParity(parity)) &&
                    (p.stopBits() == stop || p.setStopBits(stop)) &&
                    (p.flowControl() == flow || p.setFlowControl(flow));
    if (!ok) {
        // A general failure here means a setting was refused, so it is reported as
        // kInvalidParameter; a missing device or denied access keeps its own code.
        fail(codeOfSerialError(p.error()) == ext::kGenFailure ? ext::kInvalidParameter : codeOfSerialError(p.error()));
        // Cleared after its last use, so the refusal does not linger as the port's error state.
        p.clearError();
        return false;
    }
    h->dcb = lpdcb;
    return true;
}

// ---- api_com.dll ------------------------------------------------------------------------------

bool nvo_external_func::com_init(std::int16_t com, std::int16_t baud)
{
    // Drops the earlier port first, which closes it and lets the same device be opened again.
    // After a failed call no port is left and com_send returns false.
    m_apiCom.reset();
    if (com < 1) {
        fail(ext::kInvalidParameter);
        return false;
    }
    m_apiCom = openSerial(portDevice(QStringLiteral("COM%1").arg(com)), baud);
    return m_apiCom != nullptr;
}

bool nvo_external_func::com_send(const QByteArray& buf, std::int32_t lens)
{
    // lens counts bytes and may be shorter than buf, in which case only the first lens bytes are
    // sent.
    if (!m_apiCom || lens < 0 || lens > buf.size())
        return false;
    if (m_apiCom->write(buf.constData(), lens) != lens)
        return false;
    while (m_apiCom->bytesToWrite() > 0)
        if (!m_apiCom->waitForBytesWritten(kWriteWaitMs))
            return false;
    return true;
}

// lens applies to the GBK bytes, so a Chinese character counts as two.
bool nvo_external_func::com_send(const QString& buf, std::int32_t lens) { return com_send(rt::toGbk(buf), lens); }

bool nvo_external_func::com_rest()
{
    if (!m_apiCom)
        return false;
    // Discards what waits in both the input and output buffers; the port stays open with its
    // settings.
    return m_apiCom->clear();
}

// ---- portset.dll ---------------------------------------------------------------------------------

std::int16_t nvo_external_func::com_open(std::int16_t port)
{
    // Works like com_init with arguments, but on m_portSet and with a fixed rate of 9600. The two
    // ports are independent, so both may be open at once on different devices.
    m_portSet.reset();
    if (port < 1)
        return 0;
    m_portSet = openSerial(portDevice(QStringLiteral("COM%1").arg(port)), 9600);
    return m_portSet ? 1 : 0;
}

// Despite the shared name, this overload acts on m_portSet, not m_apiCom. It sets the rate of an
// open port and returns 0 if com_open has not succeeded.
std::int16_t nvo_external_func::com_init() { return m_portSet && m_portSet->setBaudRate(9600) ? 1 : 0; }

std::int16_t nvo_external_func::com_clear()
{
    if (!m_portSet)
        return 0;
    m_portSet->clear();
    return 1;
}

std::int16_t nvo_external_func::com_close()
{
    // Destroying the object closes the port. The result is 1 even if none was open.
    m_portSet.reset();
    return 1;
}

std::int16_t nvo_external_func::com_sends(const QString& str)
{
    if (!m_portSet)
        return 0;
    const QByteArray bytes = rt::toGbk(str);
    const qint64 n = m_portSet->write(bytes);
    while (n > 0 && m_portSet->bytesToWrite() > 0)
        if (!m_portSet->waitForBytesWritten(kWriteWaitMs))
            return 0;
    // The result is the number of GBK bytes, not characters: "A" plus one Chinese character
    // returns 3. A write error gives -1, which is raised to 0.
    return std::int16_t(std::max<qint64>(n, 0));
}

// ---- cash drawer --------------------------------------------------------------------------------------

void nvo_external_func::initmbdrawer(std::int16_t itype)
{
    // Resets the remembered result for this type without touching the device.
    if (itype >= 1 && itype <= 4)
        m_drawerOpened[itype] = false;
}

void nvo_external_func::openmbdrawer(std::int16_t itype)
{
    if (itype < 1 || itype > 4 || m_drawerPort.isEmpty())
        return;
    // createfilea takes its name by non-const reference, so it gets a copy and m_drawerPort cannot
    // be changed by the call.
    QString name = m_drawerPort;
    const std::int32_t h = createfilea(name, generic_write, 0, 0, open_existing, 0, 0);
    if (h == -1) {
        m_drawerOpened[itype] = false;
        return;
    }
    // ESC p 0 25 250: pulse on drawer pin 2, 50 ms on, 500 ms off.
    const QByteArray kick("\x1b\x70\x00\x19\xfa", 5);
    std::uint32_t written = 0;
    retail_s_overlapped ov;
    // The array was built with an explicit length of 5 because its third byte is zero and would
    // end a plain C string after two bytes. The flag records that the bytes were written, not that
    // the drawer moved; itype selects the flag and does not alter the bytes.
    m_drawerOpened[itype] = writefile(std::uint32_t(h), kick, std::uint32_t(kick.size()), written, ov) != 0;
    closehandle(h);
}

// Returns the outcome of the last openmbdrawer for this type without asking the device; a type
// never used gives false.
bool nvo_external_func::checkmbdrawerstatus(std::int16_t itype) { return m_drawerOpened.value(itype, false); }

} // namespace base
