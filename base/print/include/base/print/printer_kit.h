#pragma once
// The printer kit: the printer-control library that n_powerprinter calls.
// It answers over Qt's printer information (CUPS on this platform). Every
// call takes the handle that construct() gave; an unknown handle (0, or one
// given back) is answered with err_bad_argument and nothing is written.
//
// Texts are written into the caller's buffer as a NUL-terminated UTF-8 text
// of at most `room` bytes; a text that does not fit is not written at all and
// the call answers err_buffer_2small, so a buffer is never overrun.
//
// The printers come from a PrinterSource; tests inject their own list with
// setPrinterKit(std::make_shared<PrinterKit>(source)).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace base {

// One installed printer as the kit sees it.
struct PrinterEntry {
    QString name;
    QString driver;
    QString port;
    bool isDefault = false;
    // Paper sizes: the device-mode paper code and the paper's name.
    std::vector<std::pair<int, QString>> papers;
    int defaultPaper = 9;
    // Paper bins: the device-mode bin code and the bin's name.
    std::vector<std::pair<int, QString>> bins;
    bool remote = false; // a printer of another machine
    int state = 0;       // 0 idle, 1 printing, 2 aborted, 3 error
};

using PrinterSource = std::function<std::vector<PrinterEntry>()>;

// The printers installed on this machine (QPrinterInfo).
std::vector<PrinterEntry> systemPrinters();

// Device settings the kit keeps per handle.
enum class PrinterSetting {
    Orientation, PaperSize, PaperLength, PaperWidth, Scale, Copies, Source,
    PrintQuality, Color, Duplex, YResolution, TTOption, Collate
};

class PrinterKit {
public:
    explicit PrinterKit(PrinterSource source = systemPrinters);
    virtual ~PrinterKit() = default;

    uint32_t construct();
    void destruct(uint32_t hdl);
    bool isOpen(uint32_t hdl) const { return m_handles.count(hdl) != 0; }
    int openHandles() const { return int(m_handles.size()); }

    long getDefaultPrinterName(uint32_t hdl, QByteArray& buf, int room);
    long getDefaultPrinterDriver(uint32_t hdl, QByteArray& buf, int room);
    long getDefaultPrinterPort(uint32_t hdl, QByteArray& buf, int room);
    long getDefaultPrinterEx(uint32_t hdl, QByteArray& name, QByteArray& driver, QByteArray& port, int room);
    long setDefaultPrinter(uint32_t hdl, const QString& name);
    long setDefaultPrinterEx(uint32_t hdl, const QString& name, const QString& driver, const QString& port);
    long setDefaultPrinterPort(uint32_t hdl, const QString& port);
    long getPrinterList(uint32_t hdl, QByteArray& buf, int room);
    long getSupportedPaperSizeList(uint32_t hdl, QByteArray& buf, int room);
    long getPaperBinList(uint32_t hdl, QByteArray& buf, int room);
    long getNamedPaperBinList(uint32_t hdl, QByteArray& buf, int room);
    long getExtendedErrorCode(uint32_t hdl);
    void getExtendedErrorMessage(uint32_t hdl, QByteArray& buf, int room);
    long getSetting(uint32_t hdl, PrinterSetting s, int16_t& value);
    long setSetting(uint32_t hdl, PrinterSetting s, int16_t value);
    long enumPrinterFonts(uint32_t hdl, QByteArray& buf, int room);
    // Administration, jobs, drivers and capture are not offered here.
    long notImplemented(uint32_t hdl);

    // The name of the default printer, or empty when there is none.
    QString defaultPrinter() const;
    // The printers as the source gives them.
    std::vector<PrinterEntry> entries() const { return printers(); }
    // The program's own default printer (the system's stays as it is);
    // false for a printer that is not listed.
    bool setProgramDefault(const QString& name);
    QString programDefault() const { return m_default; }

protected:
    virtual std::vector<PrinterEntry> printers() const { return m_source ? m_source() : std::vector<PrinterEntry>{}; }

private:
    struct Handle {
        long lastError = 0;
        QString lastMessage;
        QString printer;   // printer whose device settings are held below
        std::map<PrinterSetting, int16_t> settings;
    };
    Handle* find(uint32_t hdl);
    long fail(Handle* h, long code, const QString& message);
    long write(Handle* h, QByteArray& buf, int room, const QString& text);
    const PrinterEntry* defaultEntry(const std::vector<PrinterEntry>& list) const;
    void syncSettings(Handle& h);

    PrinterSource m_source;
    std::map<uint32_t, Handle> m_handles;
    uint32_t m_next = 1;
    QString m_default;   // the default printer chosen through the kit
};

// The kit every n_powerprinter made without one uses.
std::shared_ptr<PrinterKit> printerKit();
void setPrinterKit(std::shared_ptr<PrinterKit> kit);

}  // namespace base
