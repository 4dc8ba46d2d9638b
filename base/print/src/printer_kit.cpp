/*
 * Gives a program numbered handles for choosing, administering and printing to printers. Most
 * handle methods look the handle up, take a fresh printer list, pick the printer by name or as the
 * default, and report through fail(), which leaves code and text in the handle for a later query.
 * Changes to the print system go out as lpadmin or lpoptions commands, and only when the kit works
 * on the system's own list. Default printer, added drivers and print jobs are shared by the whole
 * kit, while settings, the captured picture and the last error belong to one handle. A picture
 * must be captured before printPicture(), and a print job reaches the printer only when it is
 * closed.
 */
#include "base/print/printer_kit.h"

#include "print_system.h"
#include "spooler_answer.h"

#include "base/winapi.h"

#include "runtime/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace base {

namespace {
// Success is 1, not 0, so results are compared with kOk. openPrintJob() differs: it returns a job
// number, and there 0 means failure.
constexpr long kOk = 1, kBadArgument = -1, kBufferTooSmall = -2, kNoDefaultPrinter = -3, kPrinterOpen = -100,
               kPrinterSet = -107, kAddPrinter = -111, kAddConnection = -112, kDelConnection = -113,
               kDelPrinter = -114, kAddDriver = -115, kDelDriver = -116, kNoDrivers = -118, kNothingToDo = -119,
               kJobs1 = -120, kJobs2 = -121, kBadDc = -125, kCreateFont = -126, kCopyWindow = -127;
// Compared with QString::size(), so it counts UTF-16 units, not bytes.
constexpr int kRecordText = 200;   // room of each text of a driver or job record

QString environmentName() { return QStringLiteral("Linux ") + QSysInfo::currentCpuArchitecture(); }

// The device a port names: a device address as it stands, "LPTn:" and
// "COMn:" the machine's parallel and serial ports; "" for none.
QString deviceOfPort(const QString& port)
{
    // "LPT1:" becomes parallel:/dev/lp0 and "com3" becomes serial:/dev/ttyS2: the number drops by
    // one because the device files count from 0. "LPT0" and "LPT10" do not match and give "".
    const QString p = port.trimmed();
    if (p.contains(QLatin1String(":/")))
        return p;
    static const QRegularExpression local(QStringLiteral("^(LPT|COM)([1-9]):?$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = local.match(p);
    if (!m.hasMatch())
        return {};
    const int n = m.captured(2).toInt() - 1;
    return m.captured(1).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("parallel:/dev/lp%1").arg(n)
               : QStringLiteral("serial:/dev/ttyS%1").arg(n);
}

// "\\host" or "host" as the print server's name; "" for this machine.
QString serverName(const QString& server) { return QString(server).remove(QLatin1Char('\\')).trimmed(); }

// Yields no arguments at all for this machine, so the result can be put in front of a command
// without a test.
QStringList serverArgs(const QString& server)
{
    const QString s = serverName(server);
    return s.isEmpty() ? QStringList{} : QStringList{QStringLiteral("-h"), s};
}

QString connectionUri(const QString& server, const QString& share)
{
    return QStringLiteral("ipp://%1/printers/%2")
        .arg(serverName(server), QString::fromLatin1(QUrl::toPercentEncoding(share.trimmed())));
}

// Judges by content, not by file name: the first 10 bytes must be exactly the PPD signature. A
// file that is missing or cannot be read counts as no driver.
bool isDriverFile(const QString& path)
{
    QFile f(path);
    return !path.isEmpty() && f.open(QIODevice::ReadOnly) && f.read(10).startsWith("*PPD-Adobe");
}

// The result points into the list passed in and is valid only as long as that list. With a
// temporary list it may only be tested against null within the same expression. The name must
// match exactly, case included, and an empty name finds nothing.
const PrinterEntry* findPrinter(const std::vector<PrinterEntry>& list, const QString& name)
{
    for (const PrinterEntry& e : list)
        if (!name.isEmpty() && e.name == name)
            return &e;
    return nullptr;
}

// Converts to local time first, so the fields are wall-clock values whatever time zone the input
// carries.
systemtime systemTimeOf(const QDateTime& t)
{
    systemtime st;
    const QDateTime l = t.toLocalTime();
    st.wyear = std::uint16_t(l.date().year());
    st.wmonth = std::uint16_t(l.date().month());
    // Qt counts Monday 1 to Sunday 7, the Windows structure Sunday 0 to Saturday 6; the remainder
    // turns 7 into 0 and leaves the rest as they are.
    st.wdayoftheweek = std::uint16_t(l.date().dayOfWeek() % 7);
    st.wday = std::uint16_t(l.date().day());
    st.whour = std::uint16_t(l.time().hour());
    st.wminute = std::uint16_t(l.time().minute());
    st.wsecond = std::uint16_t(l.time().second());
    st.wmilliseconds = std::uint16_t(l.time().msec());
    return st;
}

// Only the paper size depends on the printer; a null p gives 9 for it. The other values are fixed.
int16_t defaultSetting(PrinterSetting s, const PrinterEntry* p)
{
    switch (s) {
    case PrinterSetting::Orientation: return 1;
    case PrinterSetting::PaperSize: return int16_t(p ? p->defaultPaper : 9);
    case PrinterSetting::Scale: return 100;
    case PrinterSetting::Copies: return 1;
    case PrinterSetting::Source: return 7;
    case PrinterSetting::PrintQuality: return -3;
    case PrinterSetting::Color: return 1;
    case PrinterSetting::Duplex: return 1;
    case PrinterSetting::TTOption: return 1;
    case PrinterSetting::Collate: return 0;
    default: return 0;
    }
}
}  // namespace

// Builds the list anew on every call from what Qt reports, adding the device URIs that Qt does not
// give. Nothing is cached here, so pointers into one result say nothing about the next.
std::vector<PrinterEntry> systemPrinters()
{
    std::vector<PrinterEntry> out;
    const QString def = QPrinterInfo::defaultPrinterName();
    const QList<QPrinterInfo> infos = QPrinterInfo::availablePrinters();
    // Asked once for all printers, and not at all when there are none.
    const QMap<QString, QString> devices = infos.isEmpty() ? QMap<QString, QString>{} : cups::deviceUris();
    for (const QPrinterInfo& info : infos) {
        PrinterEntry e;
        e.name = info.printerName();
        e.driver = info.makeAndModel();
        e.port = devices.value(e.name);
        // The port falls back to the location and then to "CUPS", so it is never empty in this
        // list. Only a real device URI can match in deletePrinterConnection().
        if (e.port.isEmpty())
            e.port = info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
        e.isDefault = e.name == def;
        e.remote = info.isRemote();
        // States other than idle, active and aborted are reported as 3.
        switch (info.state()) {
        case QPrinter::Idle: e.state = 0; break;
        case QPrinter::Active: e.state = 1; break;
        case QPrinter::Aborted: e.state = 2; break;
        default: e.state = 3; break;
        }
        for (const QPageSize& ps : info.supportedPageSizes()) {
            // Sizes without a Windows number all share 256, so that code alone does not tell such
            // papers apart; the name beside it does.
            const int code = ps.windowsId() > 0 ? ps.windowsId() : 256;
            e.papers.emplace_back(code, ps.name());
        }
        const QPageSize dp = info.defaultPageSize();
        // Without a positive Windows number the entry keeps the initial value of defaultPaper.
        if (dp.isValid() && dp.windowsId() > 0)
            e.defaultPaper = dp.windowsId();
        // The single bin carries the number 7, which defaultSetting() also gives for the paper
        // source; change the two together.
        e.bins.emplace_back(7, QStringLiteral("Auto"));
        out.push_back(std::move(e));
    }
    return out;
}

// Sets m_administered, which lets the kit run lpadmin and query the CUPS helpers. The constructor
// below takes a list from elsewhere and leaves the flag at its member default.
PrinterKit::PrinterKit() : m_source(systemPrinters), m_administered(true) {}

PrinterKit::PrinterKit(PrinterSource source) : m_source(std::move(source)) {}

// Numbers count upwards and are not handed out again after destruct(), so a stale handle is
// refused instead of reaching a newer one.
uint32_t PrinterKit::construct()
{
    const uint32_t hdl = m_next++;
    m_handles[hdl] = Handle{};
    return hdl;
}

void PrinterKit::destruct(uint32_t hdl) { m_handles.erase(hdl); }

PrinterKit::Handle* PrinterKit::find(uint32_t hdl)
{
    auto it = m_handles.find(hdl);
    return it == m_handles.end() ? nullptr : &it->second;
}

// Returns the code it was given, so a method can record and leave in one statement. Success does
// not reset the stored error: code and message stay until the next failure on this handle. A null
// handle records nothing.
long PrinterKit::fail(Handle* h, long code, const QString& message)
{
    if (h) {
        h->lastError = code;
        h->lastMessage = message;
    }
    return code;
}

// room counts UTF-8 bytes without the closing zero: "Büro" has 5 bytes, so room 5 is enough and
// the buffer ends up at least 6 long. Text that does not fit is refused whole, and the buffer
// stays as it was.
long PrinterKit::write(Handle* h, QByteArray& buf, int room, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (room < 0 || bytes.size() > room)
        return fail(h, kBufferTooSmall, QStringLiteral("The text does not fit the buffer"));
    // The buffer only grows. A longer one keeps its size and its old bytes behind the zero, so
    // readers must stop at the zero.
    if (buf.size() < bytes.size() + 1)
        buf.resize(bytes.size() + 1, ' ');
    std::copy(bytes.begin(), bytes.end(), buf.begin());
    buf[bytes.size()] = '\0';
    return kOk;
}

// The kit's own choice wins over the system default. If that printer is not in the list, the
// system default steps in, but m_default is kept and takes effect again once the printer is back.
// Null when neither is found; otherwise the result points into the list passed in.
const PrinterEntry* PrinterKit::defaultEntry(const std::vector<PrinterEntry>& list) const
{
    if (!m_default.isEmpty())
        for (const PrinterEntry& e : list)
            if (e.name == m_default)
                return &e;
    for (const PrinterEntry& e : list)
        if (e.isDefault)
            return &e;
    return nullptr;
}

// Changes the default for this kit only and runs no command, unlike setDefaultPrinter(). An
// unknown or empty name leaves the earlier choice in place.
bool PrinterKit::setProgramDefault(const QString& name)
{
    for (const PrinterEntry& e : printers())
        if (!name.isEmpty() && e.name == name) {
            m_default = name;
            return true;
        }
    return false;
}

QString PrinterKit::defaultPrinter() const
{
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    return e ? e->name : QString();
}

// Declares h in the calling function and leaves that function for an unknown handle, so it must
// stand as a statement of its own in a method returning a number. No message is kept in that case,
// as there is no handle to keep it in.
#define KIT_HANDLE                                                                                  \
    Handle* h = find(hdl);                                                                          \
    if (!h)                                                                                         \
        return kBadArgument;

long PrinterKit::getDefaultPrinterName(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    // The entry lives inside the local list, which therefore has to stay in scope until the text
    // is written. The methods below follow the same pattern.
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    return write(h, buf, room, e->name);
}

long PrinterKit::getDefaultPrinterDriver(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    // An empty driver has its own code, -5, so a caller can tell it from having no default
    // printer.
    if (e->driver.isEmpty())
        return fail(h, -5, QStringLiteral("The default printer names no driver"));
    return write(h, buf, room, e->driver);
}

long PrinterKit::getDefaultPrinterPort(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    // The list of systemPrinters() always fills the port, so this answer can only come with
    // another printer source.
    if (e->port.isEmpty())
        return fail(h, -4, QStringLiteral("The default printer names no port"));
    return write(h, buf, room, e->port);
}

// room applies to each of the three buffers separately. The first failure stops the work, with the
// buffers before it already filled. An empty driver or port is written as an empty text here and
// is no error, unlike in the single queries.
long PrinterKit::getDefaultPrinterEx(uint32_t hdl, QByteArray& name, QByteArray& driver, QByteArray& port,
                                     int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    long rc = write(h, name, room, e->name);
    if (rc == kOk)
        rc = write(h, driver, room, e->driver);
    if (rc == kOk)
        rc = write(h, port, room, e->port);
    return rc;
}

long PrinterKit::setDefaultPrinter(uint32_t hdl, const QString& name)
{
    KIT_HANDLE
    if (!findPrinter(printers(), name))
        return fail(h, kPrinterSet, QStringLiteral("No printer named \"%1\"").arg(name));
    // The system is changed first and m_default only after that worked, so a refused change leaves
    // the kit's choice untouched. For a list from elsewhere only the kit's own default changes.
    if (m_administered) {
        const QString why = setSystemDefault(name);
        if (!why.isEmpty())
            return fail(h, kPrinterSet, why);
    }
    m_default = name;
    return kOk;
}

// The second and third texts are ignored; the name alone decides.
long PrinterKit::setDefaultPrinterEx(uint32_t hdl, const QString& name, const QString&, const QString&)
{
    return setDefaultPrinter(hdl, name);
}

long PrinterKit::setDefaultPrinterPort(uint32_t hdl, const QString& port)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    const QString device = deviceOfPort(port);
    if (device.isEmpty())
        return fail(h, kBadArgument, QStringLiteral("\"%1\" names no port").arg(port));
    // Checked after the arguments, so a bad port is reported as such even when the list cannot be
    // changed.
    if (!m_administered)
        return noSystem(h, kPrinterSet);
    QString out;
    // The queue keeps its name and gets the translated device: port "LPT1:" is passed as -v
    // parallel:/dev/lp0.
    if (cups::run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), e->name, QStringLiteral("-v"), device}, &out) != 0)
        return fail(h, kPrinterSet, QStringLiteral("The port of \"%1\" was not changed: %2").arg(e->name, out));
    return kOk;
}

long PrinterKit::getPrinterList(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    QString text;
    // Each name is followed by a semicolon, the last one too: "A;B;". Without printers the text is
    // empty and the call still succeeds.
    for (const PrinterEntry& e : printers())
        text += e.name + QLatin1Char(';');
    return write(h, buf, room, text);
}

long PrinterKit::getSupportedPaperSizeList(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    QString text;
    // An item reads like "9 A4;". Paper names may hold spaces, so a reader should split at the
    // first space only.
    for (const auto& [code, paper] : e->papers)
        text += QString::number(code) + QLatin1Char(' ') + paper + QLatin1Char(';');
    return write(h, buf, room, text);
}

long PrinterKit::getPaperBinList(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    QString text;
    for (const auto& bin : e->bins)
        text += QString::number(bin.first) + QLatin1Char(';');
    return write(h, buf, room, text);
}

long PrinterKit::getNamedPaperBinList(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    if (!e)
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    QString text;
    // The same bins and order as getPaperBinList(), with the name added: "7 Auto;" where that
    // gives "7;".
    for (const auto& bin : e->bins)
        text += QString::number(bin.first) + QLatin1Char(' ') + bin.second + QLatin1Char(';');
    return write(h, buf, room, text);
}

long PrinterKit::getExtendedErrorCode(uint32_t hdl)
{
    KIT_HANDLE
    return h->lastError;
}

// Leaves the buffer untouched for an unknown handle or when no message is stored, so the caller
// should clear it beforehand.
void PrinterKit::getExtendedErrorMessage(uint32_t hdl, QByteArray& buf, int room)
{
    Handle* h = find(hdl);
    if (h && !h->lastMessage.isEmpty()) {
        // Copied because write() records an error of its own when the text does not fit, which
        // replaces the stored message and code.
        const QString msg = h->lastMessage;
        write(h, buf, room, msg);
    }
}

// Settings belong to the printer that was the default when they were made. Once another default is
// noticed, they all go back to the defaults: copies set to 3 on A are 1 again after a read on B
// and a return to A. Both setting methods call this first, so neither works on another printer's
// values.
void PrinterKit::syncSettings(Handle& h)
{
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    const QString name = e ? e->name : QString();
    if (name != h.printer || h.settings.empty()) {
        h.printer = name;
        h.settings.clear();
        // Relies on the enumerators running from 0 without gaps and on Collate being the last; a
        // setting added after it would get no default here.
        for (int s = 0; s <= int(PrinterSetting::Collate); ++s)
            h.settings[PrinterSetting(s)] = defaultSetting(PrinterSetting(s), e);
    }
}

long PrinterKit::getSetting(uint32_t hdl, PrinterSetting s, int16_t& value)
{
    KIT_HANDLE
    syncSettings(*h);
    // An empty name means that syncSettings() found no default printer. The value of the caller is
    // not touched then.
    if (h->printer.isEmpty())
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    value = h->settings[s];
    return kOk;
}

long PrinterKit::setSetting(uint32_t hdl, PrinterSetting s, int16_t value)
{
    KIT_HANDLE
    syncSettings(*h);
    if (h->printer.isEmpty())
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    // Kept in this handle alone; other handles on the same printer have their own values.
    h->settings[s] = value;
    return kOk;
}

long PrinterKit::enumPrinterFonts(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    QString text;
    for (const QString& f : QFontDatabase::families()) {
        // The 1 is for the semicolon. With room 10, "Arial;" takes 6 bytes and "Courier;" would
        // make 14, so the list ends after Arial with success. The loop stops at the first family
        // that does not fit, even if a later one is shorter.
        if (text.toUtf8().size() + f.toUtf8().size() + 1 > room)
            break;   // the list keeps the families that fit
        text += f + QLatin1Char(';');
    }
    return write(h, buf, room, text);
}

// ---- administration --------------------------------------------------------------

long PrinterKit::noSystem(Handle* h, long code)
{
    // The caller passes the code its own command would fail with, so only the message tells the
    // two cases apart.
    return fail(h, code, QStringLiteral("This printer list is not the print system's and cannot be changed"));
}

// An empty result means success; otherwise it is the reason, holding the output of both commands.
QString PrinterKit::setSystemDefault(const QString& name)
{
    // The print system's default; where the clerk may not change that, the
    // clerk's own.
    QString out;
    if (cups::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, &out) == 0)
        return {};
    QString own;
    if (cups::run(QStringLiteral("lpoptions"), {QStringLiteral("-d"), name}, &own) == 0)
        return {};
    return QStringLiteral("\"%1\" was not made the default printer: %2 %3").arg(name, out, own);
}

// Accepts up to 200 units and refuses 201, quoting only the first 40 in the message. A refused
// text is not cut to fit: the field keeps its old value.
long PrinterKit::fillText(Handle* h, QString& field, const QString& value)
{
    if (value.size() > kRecordText)
        return fail(h, kBufferTooSmall, QStringLiteral("The text does not fit the record: ") + value.left(40));
    field = value;
    return kOk;
}

// Works in order from the arguments to the right to change the list, and only then runs the
// command. The last text is ignored.
long PrinterKit::addPrinter(uint32_t hdl, const QString& server, const QString& name, const QString& port,
                            const QString& driver, const QString&)
{
    KIT_HANDLE
    const QString device = deviceOfPort(port);
    if (name.trimmed().isEmpty() || device.isEmpty())
        return fail(h, kBadArgument, QStringLiteral("A printer needs a name and a port"));
    if (!m_administered)
        return noSystem(h, kAddPrinter);
    QStringList args = serverArgs(server);
    // -E has to follow -p: there it enables the queue and lets it accept jobs, while ahead of it
    // lpadmin takes it as a demand for encryption.
    args << QStringLiteral("-p") << name << QStringLiteral("-E") << QStringLiteral("-v") << device;
    // The driver text is tried as a name from addPrinterDriver(), then as the path of a PPD file,
    // and otherwise handed over as a model name for -m. A blank text adds no option. Registered
    // names come first, so one hides a file of the same name.
    if (const auto it = m_drivers.find(driver); it != m_drivers.end())
        args << QStringLiteral("-P") << it->second.pdatafile;
    else if (isDriverFile(driver))
        args << QStringLiteral("-P") << driver;
    else if (!driver.trimmed().isEmpty())
        args << QStringLiteral("-m") << driver;
    QString out;
    if (cups::run(QStringLiteral("lpadmin"), args, &out) != 0)
        return fail(h, kAddPrinter, QStringLiteral("The printer \"%1\" was not added: %2").arg(name, out));
    return kOk;
}

long PrinterKit::deletePrinter(uint32_t hdl, const QString& name)
{
    KIT_HANDLE
    if (name.trimmed().isEmpty())
        return fail(h, kBadArgument, QStringLiteral("No printer named"));
    if (!findPrinter(printers(), name))
        return fail(h, kPrinterOpen, QStringLiteral("No printer named \"%1\"").arg(name));
    if (!m_administered)
        return noSystem(h, kDelPrinter);
    QString out;
    if (cups::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &out) != 0)
        return fail(h, kDelPrinter, QStringLiteral("The printer \"%1\" was not removed: %2").arg(name, out));
    // Otherwise a printer added later under the same name would at once become the kit's default
    // again.
    if (m_default == name)
        m_default.clear();
    return kOk;
}

long PrinterKit::addPrinterConnection(uint32_t hdl, const QString& server, const QString& share)
{
    KIT_HANDLE
    if (serverName(server).isEmpty() || share.trimmed().isEmpty())
        return fail(h, kBadArgument, QStringLiteral("A connection needs a server and a printer"));
    if (!m_administered)
        return noSystem(h, kAddConnection);
    QString out;
    // The trimmed share name also becomes the name of the local queue, and -E again stands after
    // -p to enable it.
    if (cups::run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), share.trimmed(), QStringLiteral("-E"),
                                              QStringLiteral("-v"), connectionUri(server, share)},
                  &out) != 0)
        return fail(h, kAddConnection,
                    QStringLiteral("No connection to \"%1\" on %2: %3").arg(share, serverName(server), out));
    return kOk;
}

long PrinterKit::deletePrinterConnection(uint32_t hdl, const QString& server, const QString& share)
{
    KIT_HANDLE
    if (serverName(server).isEmpty() || share.trimmed().isEmpty())
        return fail(h, kBadArgument, QStringLiteral("A connection needs a server and a printer"));
    const QString uri = connectionUri(server, share);
    QString name;
    // Searches by device URI, since the local queue may have another name than the share. The
    // comparison is exact, and if several queues lead to the same share the last one is taken.
    for (const PrinterEntry& e : printers())
        if (e.port == uri)
            name = e.name;
    if (name.isEmpty())
        return fail(h, kDelConnection, QStringLiteral("No connection to \"%1\" on %2").arg(share, serverName(server)));
    if (!m_administered)
        return noSystem(h, kDelConnection);
    QString out;
    if (cups::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &out) != 0)
        return fail(h, kDelConnection, QStringLiteral("The connection \"%1\" was not removed: %2").arg(name, out));
    if (m_default == name)
        m_default.clear();
    return kOk;
}

// Registers the driver in this kit only: no command runs and no file is copied. The entry is then
// known to addPrinter() by its name, through whatever handle it is called.
long PrinterKit::addPrinterDriver(uint32_t hdl, const QString&, const QString& name, const QString& environment,
                                  const QString& driverPath, const QString& dataFile, const QString& configFile,
                                  long version)
{
    KIT_HANDLE
    if (name.trimmed().isEmpty())
        return fail(h, kBadArgument, QStringLiteral("A driver needs a name"));
    QString file;
    // The order matters: the first file that is a PPD wins, the data file before the driver path
    // and the configuration file.
    for (const QString& f : {dataFile, driverPath, configFile})
        if (isDriverFile(f)) {
            // Made absolute so that a later addPrinter() finds the file even if the working
            // directory has changed.
            file = QFileInfo(f).absoluteFilePath();
            break;
        }
    if (file.isEmpty())
        return fail(h, kAddDriver, QStringLiteral("No driver description (PPD) among the files of \"%1\"").arg(name));
    driver_info_2 d;
    d.dversion = int32_t(version);
    d.pname = name;
    d.penvironment = environment.isEmpty() ? environmentName() : environment;
    d.pdriverpath = driverPath;
    // Holds the PPD that was found, whichever argument it came from, because addPrinter() passes
    // this field to lpadmin.
    d.pdatafile = file;
    d.pconfigfile = configFile;
    // A second driver of the same name replaces the first.
    m_drivers[name] = d;
    return kOk;
}

// Reaches only the entries of addPrinterDriver(); server and environment play no part, the name
// must match exactly.
long PrinterKit::deletePrinterDriver(uint32_t hdl, const QString&, const QString&, const QString& name)
{
    KIT_HANDLE
    if (m_drivers.erase(name) == 1)
        return kOk;
    return fail(h, kDelDriver, QStringLiteral("\"%1\" is not a driver added here; the print system's drivers are "
                                              "removed with its packages")
                                   .arg(name));
}

long PrinterKit::getPrinterDriver(uint32_t hdl, const QString& printer, driver_info_2& out)
{
    KIT_HANDLE
    const auto list = printers();
    const PrinterEntry* e = findPrinter(list, printer);
    if (!e)
        return fail(h, kPrinterOpen, QStringLiteral("No printer named \"%1\"").arg(printer));
    // The print system is asked only when the list is its own; otherwise both file fields come out
    // empty.
    const QString file = m_administered ? cups::driverFileOf(e->name) : QString();
    out.dversion = 3;
    // The fields are filled one after another up to the first text that is too long, so after a
    // failure the record may be partly new.
    long rc = fillText(h, out.pname, e->driver);
    if (rc == kOk)
        rc = fillText(h, out.penvironment, environmentName());
    if (rc == kOk)
        rc = fillText(h, out.pdriverpath, file);
    if (rc == kOk)
        rc = fillText(h, out.pdatafile, file);
    if (rc == kOk)
        rc = fillText(h, out.pconfigfile, QString());
    return rc;
}

long PrinterKit::enumPrinterDrivers(uint32_t hdl, std::vector<driver_info_2>& out, long max, int16_t& count)
{
    KIT_HANDLE
    std::vector<driver_info_2> all;
    for (const PrinterEntry& e : printers()) {
        // Printers sharing a driver give one record, and the first of them decides which file it
        // shows. The kit's added drivers follow without this test, so a name may appear once from
        // each source.
        if (e.driver.isEmpty() || std::any_of(all.begin(), all.end(), [&e](const driver_info_2& d) { return d.pname == e.driver; }))
            continue;
        driver_info_2 d;
        d.dversion = 3;
        d.pname = e.driver;
        d.penvironment = environmentName();
        d.pdriverpath = d.pdatafile = m_administered ? cups::driverFileOf(e.name) : QString();
        all.push_back(d);
    }
    for (const auto& [name, d] : m_drivers)
        all.push_back(d);
    count = 0;
    if (all.empty())
        return fail(h, kNoDrivers, QStringLiteral("No printer drivers"));
    // Fills only records that are there already: out is not enlarged, and both max and its size
    // limit the loop. With 5 drivers and max 3, three records are filled, count is 3 and the
    // result is kBufferTooSmall.
    for (std::size_t i = 0; i < all.size() && long(i) < max && i < out.size(); ++i) {
        driver_info_2& r = out[i];
        r.dversion = all[i].dversion;
        // Pairs a target field with its source by pointer, so the assignment reaches the caller's
        // record. A text that is too long ends the call, and count leaves out the record it
        // happened in.
        for (auto [field, value] : {std::pair{&r.pname, &all[i].pname}, std::pair{&r.penvironment, &all[i].penvironment},
                                    std::pair{&r.pdriverpath, &all[i].pdriverpath},
                                    std::pair{&r.pdatafile, &all[i].pdatafile},
                                    std::pair{&r.pconfigfile, &all[i].pconfigfile}})
            if (const long rc = fillText(h, *field, *value); rc != kOk)
                return rc;
        ++count;
    }
    if (std::size_t(count) < all.size())
        return fail(h, kBufferTooSmall, QStringLiteral("%1 drivers, room for %2").arg(all.size()).arg(count));
    return kOk;
}

long PrinterKit::enumPrinterJobs(uint32_t hdl, const QString& printer, long max, std::vector<job_info_1>& out,
                                 long& count)
{
    KIT_HANDLE
    if (!findPrinter(printers(), printer))
        return fail(h, kPrinterOpen, QStringLiteral("No printer named \"%1\"").arg(printer));
    std::vector<cups::Job> jobs;
    // A list from elsewhere has no job queue to ask, so it gets the same answer as a failed query.
    // count is not set on this path.
    if (!m_administered || !cups::activeJobs(printer, jobs))
        return fail(h, kJobs1, QStringLiteral("The print system gives no jobs of \"%1\"").arg(printer));
    count = 0;
    const QString machine = QSysInfo::machineHostName();
    for (std::size_t i = 0; i < jobs.size() && long(i) < max && i < out.size(); ++i) {
        const cups::Job& j = jobs[i];
        job_info_1& r = out[i];
        r.jobid = j.id;
        QString statusText;
        int32_t status = 0;
        // Numbers not listed, 3 among them, read "Pending" with status 0. A stopped job carries
        // the paused and the error bit together, so test single bits, not the whole value.
        switch (j.state) {
        case 4: statusText = QStringLiteral("Held"); status = JOB_STATUS_PAUSED; break;
        case 5: statusText = QStringLiteral("Printing"); status = JOB_STATUS_PRINTING; break;
        case 6: statusText = QStringLiteral("Stopped"); status = JOB_STATUS_PAUSED | JOB_STATUS_ERROR; break;
        case 7: statusText = QStringLiteral("Canceled"); status = JOB_STATUS_DELETED; break;
        case 8: statusText = QStringLiteral("Aborted"); status = JOB_STATUS_ERROR; break;
        case 9: statusText = QStringLiteral("Completed"); status = JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE; break;
        default: statusText = QStringLiteral("Pending"); break;
        }
        for (auto [field, value] : {std::pair{&r.pprintername, j.printer}, std::pair{&r.pmachinename, machine},
                                    std::pair{&r.pusername, j.user}, std::pair{&r.pdocument, j.title},
                                    std::pair{&r.pdatatype, j.format}, std::pair{&r.pstatus, statusText}})
            if (const long rc = fillText(h, *field, value); rc != kOk)
                return rc;
        r.status = status;
        r.priority = j.priority;
        // The place in the list received, counted from 1.
        r.position = int32_t(i + 1);
        // The page counts are not taken from the queue; 0 here does not mean an empty job.
        r.totalpages = 0;
        r.pagesprinted = 0;
        r.submitted = systemTimeOf(j.created);
        ++count;
    }
    // The records filled so far are valid and count tells how many. An empty queue is a success
    // with count 0, whereas enumPrinterDrivers() reports an empty list as an error.
    if (std::size_t(count) < jobs.size())
        return fail(h, kJobs2, QStringLiteral("%1 jobs, room for %2").arg(jobs.size()).arg(count));
    return kOk;
}

// ---- capture and print jobs ---------------------------------------------------------

long PrinterKit::captureDesktop(uint32_t hdl)
{
    KIT_HANDLE
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen. Without a screen the image is null and is caught by
    // the next test.
    const QImage img = screen ? screen->grabWindow(0).toImage() : QImage();
    if (img.isNull())
        return fail(h, kCopyWindow, QStringLiteral("The screen could not be copied"));
    // Set only after the test, so a failed capture leaves the earlier picture available for
    // printing.
    h->captured = img;
    return kOk;
}

long PrinterKit::captureWindow(uint32_t hdl, uint32_t hwnd, long option)
{
    KIT_HANDLE
    QWidget* w = win::widgetOf(win::HWND(hwnd));
    if (!w)
        return fail(h, kBadArgument, QStringLiteral("No window %1").arg(hwnd));
    // A nonzero option widens the capture from the widget to the top-level window that holds it.
    if (option != 0)
        w = w->window();
    const QImage img = w->grab().toImage();
    if (img.isNull())
        return fail(h, kCopyWindow, QStringLiteral("The window could not be copied"));
    h->captured = img;
    return kOk;
}

// A null image means either an unknown handle or that nothing has been captured yet.
QImage PrinterKit::captured(uint32_t hdl) const
{
    const auto it = m_handles.find(hdl);
    return it == m_handles.end() ? QImage() : it->second.captured;
}

namespace {
// Prints one picture on a printer: 0, or the code and why not.
long printImage(const QString& printer, const QImage& img, bool fit, const QString& jobName, QString* why)
{
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(printer);
    // The name is compared too, so that the picture cannot end up on another printer than the one
    // asked for.
    if (!p.isValid() || p.printerName() != printer) {
        *why = QStringLiteral("The printer \"%1\" cannot be opened").arg(printer);
        return kPrinterOpen;
    }
    p.setDocName(jobName.isEmpty() ? QStringLiteral("kivu") : jobName);
    QPainter painter;
    if (!painter.begin(&p)) {
        *why = QStringLiteral("The printer \"%1\" cannot be opened").arg(printer);
        return kPrinterOpen;
    }
    const QRectF page = p.pageLayout().paintRectPixels(p.resolution());
    // The picture is taken as 96 dots per inch to keep its screen size on paper: 960 pixels at 600
    // dots per inch become 960 * 6.25 = 6000 device pixels, 10 inches.
    QSizeF size = QSizeF(img.size()) * (p.resolution() / 96.0);
    // With fit the picture is enlarged or reduced to the printable area; without it, it is only
    // reduced when it would run over. The proportions are kept in both cases.
    if (fit || size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), img);
    // Ending the painter hands the job over, so the answer may be read only after it. CUPS keeps
    // that answer per thread, so no other request should come in between on this one.
    painter.end();
    const spooler::Answer a = spooler::lastAnswer(printer);
    if (!a.accepted) {
        *why = a.detail.isEmpty() ? a.reason : a.detail;
        return kPrinterOpen;
    }
    return kOk;
}
} // namespace

long PrinterKit::printPicture(uint32_t hdl, int16_t option, const QString& jobName)
{
    KIT_HANDLE
    if (h->captured.isNull())
        return fail(h, kNothingToDo, QStringLiteral("Nothing has been captured"));
    // Taken at print time, so a default changed since the capture applies. The picture stays in
    // the handle and can be printed again.
    const QString printer = defaultPrinter();
    if (printer.isEmpty())
        return fail(h, kNoDefaultPrinter, QStringLiteral("No default printer"));
    QString why;
    const long rc = printImage(printer, h->captured, option != 0, jobName, &why);
    return rc == kOk ? kOk : fail(h, rc, why);
}

long PrinterKit::setPrinterFont(uint32_t hdl, uint32_t dc, const QString& face, long points, long bold,
                                long italic, long underline, long strike)
{
    KIT_HANDLE
    const int dpi = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
    // A resolution that is not positive serves as the sign that the device context is unknown, and
    // it would make the height below meaningless.
    if (dpi <= 0)
        return fail(h, kBadDc, QStringLiteral("No device context %1").arg(dc));
    const QByteArray faceBytes = rt::toGbk(face.trimmed());
    if (faceBytes.isEmpty() || points <= 0)
        return fail(h, kBadArgument, QStringLiteral("A font needs a name and a size"));
    // Measured in GBK bytes, where a Chinese character takes two, and one byte of the array is
    // left for the closing zero.
    if (faceBytes.size() >= int(sizeof(us_font{}.lffacename)))
        return fail(h, kCreateFont, QStringLiteral("The font name is too long: ") + face);
    us_font lf;
    // Points to pixels, where adding 36, half of 72, rounds to the nearest: 11 points at 96 give
    // (1056 + 36) / 72 = 15. The minus sign asks GDI for the character height without the internal
    // leading.
    lf.lfheight = -int32_t((points * dpi + 36) / 72);
    lf.lfweight = bold ? 700 : 400;
    lf.lfitalic = italic ? 1 : 0;
    lf.lfunderline = underline ? 1 : 0;
    lf.lfstrikeout = strike ? 1 : 0;
    std::copy(faceBytes.begin(), faceBytes.end(), lf.lffacename);
    const gdi::Handle font = gdi::CreateFontIndirect(lf);
    if (!font)
        return fail(h, kCreateFont, QStringLiteral("The font could not be made: ") + face);
    // The new font goes in before the old one is deleted below, because a font must not be deleted
    // while a context uses it.
    gdi::SelectObject(dc, font);
    // The kit's previous font of a job's context goes once it is replaced.
    for (auto& [number, job] : m_jobs)
        if (job.dc == dc) {
            if (job.font)
                gdi::DeleteObject(job.font);
            // From here on the job owns the font, and closePrintJob() deletes it.
            job.font = font;
        }
    return kOk;
}

// Prepares a blank page in memory for the caller to draw on through printJobDc(). The printer is
// fixed now, so a later change of default does not move the job. Without a default printer it
// returns 0 and creates nothing.
long PrinterKit::openPrintJob(const QString& documentName)
{
    const QString printer = defaultPrinter();
    if (printer.isEmpty())
        return 0;
    Job job;
    job.document = documentName;
    job.printer = printer;
    QImage page(794, 1123, QImage::Format_RGB32);   // A4 at 96 dots per inch
    // A new QImage has undefined content, so without this the parts not drawn on would print as
    // garbage.
    page.fill(Qt::white);
    job.dc = gdi::CreateCompatibleDC(0);
    job.bitmap = gdi::createBitmapFromImage(page);
    // The bitmap that came with the context is remembered, as it must be put back before the
    // page's own can be deleted.
    job.oldBitmap = gdi::SelectObject(job.dc, job.bitmap);
    const long number = m_nextJob++;
    m_jobs[number] = job;
    return number;
}

// Gives 0 for a job that is unknown or already closed. The context belongs to the kit and is gone
// after closePrintJob().
gdi::Handle PrinterKit::printJobDc(long job) const
{
    const auto it = m_jobs.find(job);
    return it == m_jobs.end() ? 0 : it->second.dc;
}

// The job is used up whatever the printing brings: its number and drawing objects are gone even
// when the printer refuses, so a retry needs a new job.
long PrinterKit::closePrintJob(long number)
{
    const auto it = m_jobs.find(number);
    if (it == m_jobs.end())
        return kBadArgument;
    // Copied because erasing the entry invalidates the iterator.
    const Job job = it->second;
    m_jobs.erase(it);
    // The page is read while the bitmap still exists. Then the old bitmap goes back in and the
    // context is deleted, so that neither page bitmap nor font is still selected when it is
    // deleted.
    const QImage page = gdi::bitmapImage(job.bitmap);
    gdi::SelectObject(job.dc, job.oldBitmap);
    gdi::DeleteDC(job.dc);
    gdi::DeleteObject(job.bitmap);
    if (job.font)
        gdi::DeleteObject(job.font);
    QString why;
    // Always fitted to the printable area. Only the code reaches the caller, since a job has no
    // handle that could keep the message.
    return printImage(job.printer, page, true, job.document, &why);
}

#undef KIT_HANDLE

namespace {
// A static inside the function is created on first use, so the slot does not depend on the order
// in which global objects are set up.
std::shared_ptr<PrinterKit>& kitSlot()
{
    static std::shared_ptr<PrinterKit> kit;
    return kit;
}
}  // namespace

// Creates a kit on the system's printers when none has been set. The returned pointer shares
// ownership, so a caller's kit lives on even if another one is put in its place.
std::shared_ptr<PrinterKit> printerKit()
{
    auto& k = kitSlot();
    if (!k)
        k = std::make_shared<PrinterKit>();
    return k;
}

// Handles, drivers and open jobs stay with the old kit and are unknown to the new one. Setting
// null makes the next printerKit() call create a fresh system kit.
void setPrinterKit(std::shared_ptr<PrinterKit> kit) { kitSlot() = std::move(kit); }

}  // namespace base
