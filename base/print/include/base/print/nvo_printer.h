#pragma once
// The operating-system printer service: the printers the system publishes
// (through the printer kit's source, so that tests inject their own), their
// driver, port, status and attribute word, the program's default printer,
// the paper size and orientation kept per printer, and the print and page
// set-up dialogs. Nothing is sent to the print system and the machine's or
// the user's default printer is never changed: what is chosen here is kept
// in the program's own settings ("printers.ini" in the profile folder).
//
// Result codes as the callers know them: 1 success, -1 failure (unknown
// printer, paper the printer does not list, a cancelled dialog).
#include "base/print/printer_kit.h"

#include <QByteArray>
#include <QString>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPageLayout;
class QPrinter;
class QWidget;

namespace base {

// The public fields of a device mode; nothing beyond them is kept.
struct str_devmode {
    QString dmdevicename;
    uint16_t dmspecversion = 0, dmdriverversion = 0, dmsize = 0, dmdriverextra = 0;
    uint32_t dmfields = 0;
    uint16_t dmorientation = 0, dmpapersize = 0, dmpaperlength = 0, dmpaperwidth = 0;
    int16_t dmscale = 0, dmcopies = 0, dmdefaultsource = 0, dmprintquality = 0, dmcolor = 0, dmduplex = 0,
            dmyresolution = 0, dmttoption = 0, dmcollate = 0;
    QString dmformname;
};

class nvo_printer {
public:
    explicit nvo_printer(std::shared_ptr<PrinterKit> kit = printerKit());

    static constexpr uint16_t dmorient_portrait = 1, dmorient_landscape = 2, dmpaper_a4 = 9, dmpaper_user = 256;
    static constexpr uint32_t dm_orientation = 0x1, dm_papersize = 0x2, dm_paperlength = 0x4, dm_paperwidth = 0x8;
    static constexpr long printer_status_printing = 0x400, printer_status_error = 0x2;
    static constexpr int16_t printer_attribute_default = 0x4, printer_attribute_network = 0x10,
                             printer_attribute_local = 0x40;

    // The printers' names in the system's order into entries 1..n of
    // `printerlist` (index 0 is entry 1); entries above n keep what the
    // caller had there. n (0 when there is none).
    int16_t of_getprinterlist(std::vector<QString>& printerlist) const;

    // Commands: 1 driver, 2 port, 3 status, 4 attribute word (into
    // outpara); 5 and 6 the paper kept for the printer (code, and width and
    // length in 0.1 mm for a custom paper), 7 its orientation (into
    // outpara); 101 and 102 keep the paper, 103 the orientation (outpara
    // 1 or 2); 105 makes the printer the program's default. -1 for an
    // unknown printer (nothing written) or a paper the printer does not list.
    int16_t of_printer(const QString& printername, int16_t command, std::any& outpara, int16_t& papersize,
                       int16_t& paperwidth, int16_t& paperlength);
    QString of_getdrivername(const QString& printername);
    QString of_getportname(const QString& printername);
    long of_getstatus(const QString& printername);
    int16_t of_getattribute(const QString& printername);
    int16_t of_setdefault(const QString& printername);
    // The program's default printer, else the system's; "" when none.
    QString of_getpbprinter() const;
    // 1 when the printer exists and can take a print job, else -1.
    int16_t of_direct(const QString& printername, const QString& data) const;

    int16_t of_getpapersize(const QString& printername, int16_t& papersize, int16_t& paperwidth, int16_t& paperheight);
    int16_t of_setpapersize(const QString& printername, int16_t papersize, int16_t paperwidth, int16_t paperheight);
    // Keeps the device mode's paper and orientation for the printer. 1, or
    // -1 for an unknown printer or a paper it does not list.
    int16_t of_modifyprinter(const QString& printername, const str_devmode& devmode);

    // The print set-up dialog over the owner window: on OK the chosen
    // printer, paper and orientation are kept and the printer becomes the
    // program's default; 1 only when all of that was kept, -1 on cancel or
    // failure.
    int16_t of_printsetup(QWidget* owner);
    // The page set-up dialog: the margins in 1/100 mm; -1 on cancel, the
    // references then untouched.
    int16_t of_pagesetup(QWidget* owner, long& left, long& right, long& top, long& bottom);

    // The bytes of `source` from position `offset` (1 = first) up to the
    // first byte 0, as text; "" past the end.
    static QString of_getstringfromblob(const QByteArray& source, int16_t offset);

    // Tests answer the dialogs: they get the dialog's printer or page
    // layout and say whether OK was pressed.
    using PrintSetupHook = std::function<bool(QPrinter&)>;
    using PageSetupHook = std::function<bool(QPageLayout&)>;
    static void setDialogHooks(PrintSetupHook print, PageSetupHook page);

private:
    const PrinterEntry* find(const QString& name, std::vector<PrinterEntry>& list) const;
    std::shared_ptr<PrinterKit> m_kit;
};

} // namespace base
