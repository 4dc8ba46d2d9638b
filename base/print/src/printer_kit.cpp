#include "base/print/printer_kit.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace base {

namespace {
constexpr long kOk = 1, kBadArgument = -1, kBufferTooSmall = -2, kNoDefaultPrinter = -3,
               kPrinterSet = -107, kNotImplemented = -110;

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

std::vector<PrinterEntry> systemPrinters()
{
    std::vector<PrinterEntry> out;
    const QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry e;
        e.name = info.printerName();
        e.driver = info.makeAndModel();
        e.port = info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
        e.isDefault = e.name == def;
        e.remote = info.isRemote();
        switch (info.state()) {
        case QPrinter::Idle: e.state = 0; break;
        case QPrinter::Active: e.state = 1; break;
        case QPrinter::Aborted: e.state = 2; break;
        default: e.state = 3; break;
        }
        for (const QPageSize& ps : info.supportedPageSizes()) {
            const int code = ps.windowsId() > 0 ? ps.windowsId() : 256;
            e.papers.emplace_back(code, ps.name());
        }
        const QPageSize dp = info.defaultPageSize();
        if (dp.isValid() && dp.windowsId() > 0)
            e.defaultPaper = dp.windowsId();
        e.bins.emplace_back(7, QStringLiteral("Auto"));
        out.push_back(std::move(e));
    }
    return out;
}

PrinterKit::PrinterKit(PrinterSource source) : m_source(std::move(source)) {}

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

long PrinterKit::fail(Handle* h, long code, const QString& message)
{
    if (h) {
        h->lastError = code;
        h->lastMessage = message;
    }
    return code;
}

long PrinterKit::write(Handle* h, QByteArray& buf, int room, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (room < 0 || bytes.size() > room)
        return fail(h, kBufferTooSmall, QStringLiteral("The text does not fit the buffer"));
    if (buf.size() < bytes.size() + 1)
        buf.resize(bytes.size() + 1, ' ');
    std::copy(bytes.begin(), bytes.end(), buf.begin());
    buf[bytes.size()] = '\0';
    return kOk;
}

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

#define KIT_HANDLE                                                                                  \
    Handle* h = find(hdl);                                                                          \
    if (!h)                                                                                         \
        return kBadArgument;

long PrinterKit::getDefaultPrinterName(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    const auto list = printers();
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
    if (e->port.isEmpty())
        return fail(h, -4, QStringLiteral("The default printer names no port"));
    return write(h, buf, room, e->port);
}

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
    for (const PrinterEntry& e : printers())
        if (!name.isEmpty() && e.name == name) {
            m_default = name;
            return kOk;
        }
    return fail(h, kPrinterSet, QStringLiteral("No printer named \"%1\"").arg(name));
}

long PrinterKit::setDefaultPrinterEx(uint32_t hdl, const QString& name, const QString&, const QString&)
{
    return setDefaultPrinter(hdl, name);
}

long PrinterKit::setDefaultPrinterPort(uint32_t hdl, const QString&)
{
    KIT_HANDLE
    return fail(h, kNotImplemented, QStringLiteral("The printer port cannot be changed here"));
}

long PrinterKit::getPrinterList(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    QString text;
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
    for (const auto& bin : e->bins)
        text += QString::number(bin.first) + QLatin1Char(' ') + bin.second + QLatin1Char(';');
    return write(h, buf, room, text);
}

long PrinterKit::getExtendedErrorCode(uint32_t hdl)
{
    KIT_HANDLE
    return h->lastError;
}

void PrinterKit::getExtendedErrorMessage(uint32_t hdl, QByteArray& buf, int room)
{
    Handle* h = find(hdl);
    if (h && !h->lastMessage.isEmpty()) {
        const QString msg = h->lastMessage;
        write(h, buf, room, msg);
    }
}

void PrinterKit::syncSettings(Handle& h)
{
    const auto list = printers();
    const PrinterEntry* e = defaultEntry(list);
    const QString name = e ? e->name : QString();
    if (name != h.printer || h.settings.empty()) {
        h.printer = name;
        h.settings.clear();
        for (int s = 0; s <= int(PrinterSetting::Collate); ++s)
            h.settings[PrinterSetting(s)] = defaultSetting(PrinterSetting(s), e);
    }
}

long PrinterKit::getSetting(uint32_t hdl, PrinterSetting s, int16_t& value)
{
    KIT_HANDLE
    syncSettings(*h);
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
    h->settings[s] = value;
    return kOk;
}

long PrinterKit::enumPrinterFonts(uint32_t hdl, QByteArray& buf, int room)
{
    KIT_HANDLE
    QString text;
    for (const QString& f : QFontDatabase::families()) {
        if (text.toUtf8().size() + f.toUtf8().size() + 1 > room)
            break;   // the list keeps the families that fit
        text += f + QLatin1Char(';');
    }
    return write(h, buf, room, text);
}

long PrinterKit::notImplemented(uint32_t hdl)
{
    KIT_HANDLE
    return fail(h, kNotImplemented, QStringLiteral("Not offered by this printer kit"));
}

#undef KIT_HANDLE

namespace {
std::shared_ptr<PrinterKit>& kitSlot()
{
    static std::shared_ptr<PrinterKit> kit;
    return kit;
}
}  // namespace

std::shared_ptr<PrinterKit> printerKit()
{
    auto& k = kitSlot();
    if (!k)
        k = std::make_shared<PrinterKit>();
    return k;
}

void setPrinterKit(std::shared_ptr<PrinterKit> kit) { kitSlot() = std::move(kit); }

}  // namespace base
