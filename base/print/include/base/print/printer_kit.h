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
// The kit made without arguments stands on the machine's print system
// (CUPS, through Qt and its client tools): it lists, adds and removes
// printers and connections, sets the default printer and a printer's port
// where the system allows it, and lists a printer's queued jobs. A kit made
// over a fixed list of printers (tests inject their own with
// setPrinterKit(std::make_shared<PrinterKit>(source))) reads that list and
// refuses every change to it with the change's failure code.
//
// Failures answer the kit's codes (err_ values of n_powerprinter) and leave
// an English detail for getExtendedErrorMessage.
#include "base/systemtime.h"
#include "base/toolbar/gdi.h"

#include <QByteArray>
#include <QImage>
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
    std::vector<std::pair<int, QString>> bins{};
    bool remote = false; // a printer of another machine
    int state = 0;       // 0 idle, 1 printing, 2 aborted, 3 error
};

using PrinterSource = std::function<std::vector<PrinterEntry>()>;

// A printer driver (DRIVER_INFO_2) and a queued job (JOB_INFO_1). Texts have
// room for 200 characters.
struct driver_info_2 {
    int32_t dversion = 0;
    QString pname, penvironment, pdriverpath, pdatafile, pconfigfile;
};

struct job_info_1 {
    int32_t jobid = 0;
    QString pprintername, pmachinename, pusername, pdocument, pdatatype, pstatus;
    int32_t status = 0, priority = 0, position = 0, totalpages = 0, pagesprinted = 0;
    systemtime submitted;
};

// Job status bits of job_info_1::status.
constexpr int32_t JOB_STATUS_PAUSED = 0x1, JOB_STATUS_ERROR = 0x2, JOB_STATUS_DELETED = 0x100,
                  JOB_STATUS_PRINTING = 0x10, JOB_STATUS_PRINTED = 0x80, JOB_STATUS_COMPLETE = 0x1000;

// The printers installed on this machine (QPrinterInfo).
std::vector<PrinterEntry> systemPrinters();

// Device settings the kit keeps per handle.
enum class PrinterSetting {
    Orientation, PaperSize, PaperLength, PaperWidth, Scale, Copies, Source,
    PrintQuality, Color, Duplex, YResolution, TTOption, Collate
};

class PrinterKit {
public:
    // The machine's printers, administered through its print system.
    PrinterKit();
    // A fixed list of printers, which the kit does not change.
    explicit PrinterKit(PrinterSource source);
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

    // ---- administration --------------------------------------------------------
    // A printer named `name` printing to the port (a device such as
    // "ipp://host/printers/x", "socket://host:9100", or "LPT1:" / "COM1:"
    // for the first parallel or serial port) with the driver (a driver
    // description file, one added by addPrinterDriver, or none for a queue
    // that passes the jobs on as they come). An empty server is this
    // machine's print system. Fails with err_bad_argument for a missing
    // name or port, err_add_printer when the system refuses.
    long addPrinter(uint32_t hdl, const QString& server, const QString& name, const QString& port,
                    const QString& driver, const QString& processor);
    // err_prn_open for a printer that is not installed, err_del_printer when
    // the system refuses.
    long deletePrinter(uint32_t hdl, const QString& name);
    // A printer shared by another machine's print system, installed here
    // under its share name (ipp://server/printers/share).
    long addPrinterConnection(uint32_t hdl, const QString& server, const QString& share);
    long deletePrinterConnection(uint32_t hdl, const QString& server, const QString& share);
    // A driver description file (PPD) made known to the kit under its name,
    // for later addPrinter calls of this program; err_add_driver for a file
    // that is not one. The print system's own drivers cannot be removed
    // (err_del_driver).
    long addPrinterDriver(uint32_t hdl, const QString& server, const QString& name, const QString& environment,
                          const QString& driverPath, const QString& dataFile, const QString& configFile,
                          long version);
    long deletePrinterDriver(uint32_t hdl, const QString& server, const QString& environment,
                             const QString& name);
    long getPrinterDriver(uint32_t hdl, const QString& printer, driver_info_2& out);
    // The drivers of the installed printers and those added, at most max
    // records; count the number written. err_enum_no_drv when there are none.
    long enumPrinterDrivers(uint32_t hdl, std::vector<driver_info_2>& out, long max, int16_t& count);
    // The jobs queued on a printer and not ended, at most max records, in
    // the order they were submitted.
    long enumPrinterJobs(uint32_t hdl, const QString& printer, long max, std::vector<job_info_1>& out,
                         long& count);

    // ---- capture and print jobs -------------------------------------------------------
    // The screen (or a window: option 0 the window itself, any other its
    // top-level window) as a picture kept with the handle.
    long captureDesktop(uint32_t hdl);
    long captureWindow(uint32_t hdl, uint32_t hwnd, long option);
    QImage captured(uint32_t hdl) const;
    // Prints the kept picture on the default printer as a job of that
    // name: option 0 at its size on the screen, any other fitted to the
    // page. err_nothing_2do without a picture.
    long printPicture(uint32_t hdl, int16_t option, const QString& jobName);
    // Selects a font (name, size in points, bold ... as 0 or 1) into the
    // device context of a print job; err_bad_dc for a context that is none.
    long setPrinterFont(uint32_t hdl, uint32_t dc, const QString& face, long points, long bold, long italic,
                        long underline, long strike);
    // A print job of one page with a device context to draw on (the
    // default printer's page at 96 dots per inch): its number, 0 without a
    // default printer. closePrintJob prints the page and ends the job.
    long openPrintJob(const QString& documentName);
    gdi::Handle printJobDc(long job) const;
    long closePrintJob(long job);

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
        QImage captured;
        QString printer;   // printer whose device settings are held below
        std::map<PrinterSetting, int16_t> settings;
    };
    Handle* find(uint32_t hdl);
    long fail(Handle* h, long code, const QString& message);
    long write(Handle* h, QByteArray& buf, int room, const QString& text);
    const PrinterEntry* defaultEntry(const std::vector<PrinterEntry>& list) const;
    void syncSettings(Handle& h);

    bool administered() const { return m_administered; }
    long noSystem(Handle* h, long code);
    QString setSystemDefault(const QString& name);
    long fillText(Handle* h, QString& field, const QString& value);
    struct Job {
        QString document, printer;
        gdi::Handle dc = 0, bitmap = 0, oldBitmap = 0, font = 0;
    };

    PrinterSource m_source;
    bool m_administered = false;
    std::map<QString, driver_info_2> m_drivers;   // added through addPrinterDriver
    std::map<long, Job> m_jobs;
    long m_nextJob = 1;
    std::map<uint32_t, Handle> m_handles;
    uint32_t m_next = 1;
    QString m_default;   // the default printer chosen through the kit
};

// The kit every n_powerprinter made without one uses.
std::shared_ptr<PrinterKit> printerKit();
void setPrinterKit(std::shared_ptr<PrinterKit> kit);

}  // namespace base
