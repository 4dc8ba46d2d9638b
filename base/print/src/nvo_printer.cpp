/*
 * Looks printers up in the kit's list and keeps a paper size and an orientation for them in
 * "printers.ini", in a section named after the printer; the section "default" holds the program's
 * printer. of_printer does the work: a command number selects a query or a change, and several
 * small methods wrap it with a fixed command. An accepted dialog stores its choice through
 * of_modifyprinter and of_setdefault, and so passes the same checks as a direct call.
 */
#include "base/print/nvo_printer.h"
#include "runtime/dw/print_dialog.h"

#include "runtime/interaction.h"
#include "runtime/profile.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace base {

namespace {

const QString kSettings = QStringLiteral("printers.ini");

struct Hooks {
    nvo_printer::PrintSetupHook print;
    nvo_printer::PageSetupHook page;
};
// Built at the first call and shared by every nvo_printer in the process, so a hook once set
// steers the dialogs of all of them.
Hooks& hooks()
{
    static Hooks h;
    return h;
}

// A missing key comes back as an empty text, which toInt() reports as no number; of_printer
// thereby tells a value never kept from a kept 0.
QString stored(const QString& printer, const char* key)
{
    return rt::ProfileString(kSettings, printer, QString::fromLatin1(key), QString());
}

bool store(const QString& printer, const char* key, long value)
{
    return rt::SetProfileString(kSettings, printer, QString::fromLatin1(key), QString::number(value)) == 1;
}

bool lists(const PrinterEntry& e, int code)
{
    for (const auto& paper : e.papers)
        if (paper.first == code)
            return true;
    return false;
}

// The paper code of a page size, with width and length in 0.1 mm for a
// size that has no code.
int paperCode(const QPageSize& size, int16_t& width, int16_t& length)
{
    // Counted in 0.1 mm: A4, 210 by 297 mm, gives width 2100, length 2970 and the Windows paper
    // code 9. The measures are set for coded sizes too; of_printer decides whether they are kept.
    const QSizeF mm = size.size(QPageSize::Millimeter);
    width = int16_t(std::lround(mm.width() * 10));
    length = int16_t(std::lround(mm.height() * 10));
    return size.windowsId() > 0 ? size.windowsId() : nvo_printer::dmpaper_user;
}

} // namespace

nvo_printer::nvo_printer(std::shared_ptr<PrinterKit> kit) : m_kit(std::move(kit)) {}

void nvo_printer::setDialogHooks(PrintSetupHook print, PageSetupHook page)
{
    // An empty function brings the built-in dialog back, since the callers test the hook before
    // using it.
    hooks().print = std::move(print);
    hooks().page = std::move(page);
}

// The pointer answered points into `list`, which is refilled here, so the caller's vector must
// outlive its use. Names are compared exactly, case included; an empty name finds nothing.
const PrinterEntry* nvo_printer::find(const QString& name, std::vector<PrinterEntry>& list) const
{
    list = m_kit ? m_kit->entries() : std::vector<PrinterEntry>{};
    for (const PrinterEntry& e : list)
        if (!name.isEmpty() && e.name == name)
            return &e;
    return nullptr;
}

int16_t nvo_printer::of_getprinterlist(std::vector<QString>& printerlist) const
{
    const std::vector<PrinterEntry> list = m_kit ? m_kit->entries() : std::vector<PrinterEntry>{};
    // A longer vector is not cut: elements past the kit's printers keep their old text, so a
    // caller has to go by the count answered.
    if (printerlist.size() < list.size())
        printerlist.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        printerlist[i] = list[i].name;
    return int16_t(std::min<size_t>(list.size(), 32767));
}

// Commands 1 to 7 read; 101 to 103 and 105 change. An unlisted printer is refused before the
// command is looked at. `outpara` carries an answer out, or for 103 the orientation in; the paper
// commands use the three number arguments instead.
int16_t nvo_printer::of_printer(const QString& printername, int16_t command, std::any& outpara, int16_t& papersize,
                                int16_t& paperwidth, int16_t& paperlength)
{
    std::vector<PrinterEntry> list;
    const PrinterEntry* e = find(printername, list);
    if (!e)
        return -1;
    switch (command) {
    case 1:
        outpara = e->driver;
        return 1;
    case 2:
        outpara = e->port;
        return 1;
    case 3: {
        // Has to be a long: of_getstatus casts the std::any back to exactly that type, and a
        // mismatch would throw.
        long status = 0;
        if (e->state == 1)
            status = printer_status_printing;
        else if (e->state >= 2)
            status = printer_status_error;
        outpara = status;
        return 1;
    }
    case 4: {
        int16_t attributes = e->remote ? printer_attribute_network : printer_attribute_local;
        if (of_getpbprinter() == e->name)
            attributes |= printer_attribute_default;
        outpara = long(attributes);
        return 1;
    }
    case 5:
    case 6: {
        // What was kept for the printer, else the printer's own default.
        bool ok = false;
        // `ok` rests on the paper code alone: without a kept number the entry's default paper
        // applies and both measures are 0.
        const int code = stored(e->name, "papersize").toInt(&ok);
        papersize = int16_t(ok ? code : e->defaultPaper);
        paperwidth = int16_t(ok ? stored(e->name, "paperwidth").toInt() : 0);
        paperlength = int16_t(ok ? stored(e->name, "paperlength").toInt() : 0);
        return 1;
    }
    case 7: {
        bool ok = false;
        const int orientation = stored(e->name, "orientation").toInt(&ok);
        outpara = uint16_t(ok && orientation == dmorient_landscape ? dmorient_landscape : dmorient_portrait);
        return 1;
    }
    case 101:
    case 102: {
        // dmpaper_user gets no exception: a custom size is refused where the printer's entry does
        // not list that code.
        if (!lists(*e, papersize))
            return -1;
        const bool custom = papersize == dmpaper_user;
        // Measures count only for a custom size: paper 9 with 2100 by 2970 is kept as 9, 0 and 0,
        // which also wipes an earlier custom size. The writes stop at the first failure, and those
        // already made remain.
        const bool done = store(e->name, "papersize", papersize) &&
                          store(e->name, "paperwidth", custom ? paperwidth : 0) &&
                          store(e->name, "paperlength", custom ? paperlength : 0);
        return done ? 1 : -1;
    }
    case 103: {
        long orientation = 0;
        // std::any matches the exact type only, so the integer types are tried in turn; the
        // pointer form gives null on a mismatch instead of throwing. Any other type leaves 0,
        // which the check below refuses.
        if (const auto* v = std::any_cast<long>(&outpara))
            orientation = *v;
        else if (const auto* i = std::any_cast<int>(&outpara))
            orientation = *i;
        else if (const auto* u = std::any_cast<uint16_t>(&outpara))
            orientation = *u;
        else if (const auto* s = std::any_cast<int16_t>(&outpara))
            orientation = *s;
        if (orientation != dmorient_portrait && orientation != dmorient_landscape)
            return -1;
        return store(e->name, "orientation", orientation) ? 1 : -1;
    }
    case 105:
        // The kit comes first: when it refuses, the name is not written to the file.
        if (!m_kit || !m_kit->setProgramDefault(e->name))
            return -1;
        return rt::SetProfileString(kSettings, QStringLiteral("default"), QStringLiteral("printer"), e->name) == 1 ? 1 : -1;
    default:
        // The settings stay as they are.
        return 1;
    }
}

QString nvo_printer::of_getdrivername(const QString& printername)
{
    std::any out;
    // These only fill the argument list; command 1 does not touch them.
    int16_t a = 0, b = 0, c = 0;
    if (of_printer(printername, 1, out, a, b, c) != 1)
        return QString();
    return std::any_cast<QString>(out);
}

QString nvo_printer::of_getportname(const QString& printername)
{
    std::any out;
    int16_t a = 0, b = 0, c = 0;
    if (of_printer(printername, 2, out, a, b, c) != 1)
        return QString();
    return std::any_cast<QString>(out);
}

long nvo_printer::of_getstatus(const QString& printername)
{
    std::any out;
    int16_t a = 0, b = 0, c = 0;
    if (of_printer(printername, 3, out, a, b, c) != 1)
        return -1;
    return std::any_cast<long>(out);
}

int16_t nvo_printer::of_getattribute(const QString& printername)
{
    std::any out;
    int16_t a = 0, b = 0, c = 0;
    if (of_printer(printername, 4, out, a, b, c) != 1)
        return -1;
    return int16_t(std::any_cast<long>(out));
}

int16_t nvo_printer::of_setdefault(const QString& printername)
{
    std::any out;
    int16_t a = 0, b = 0, c = 0;
    return of_printer(printername, 105, out, a, b, c);
}

// Asks the kit's program default first, then the name kept by command 105, then the kit's default
// printer. The first two count only while the kit lists them, so a printer removed since it was
// chosen is passed over.
QString nvo_printer::of_getpbprinter() const
{
    std::vector<PrinterEntry> list;
    if (m_kit) {
        const QString chosen = m_kit->programDefault();
        if (!chosen.isEmpty() && find(chosen, list))
            return chosen;
        const QString kept = rt::ProfileString(kSettings, QStringLiteral("default"), QStringLiteral("printer"), QString());
        if (!kept.isEmpty() && find(kept, list))
            return kept;
        return m_kit->defaultPrinter();
    }
    return QPrinterInfo::defaultPrinterName();
}

int16_t nvo_printer::of_direct(const QString& printername, const QString&) const
{
    std::vector<PrinterEntry> list;
    if (!find(printername, list))
        return -1;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printername);
    if (info.isNull())
        return -1;
    // The probe is only constructed to see whether Qt can use the printer; no job is started.
    QPrinter probe(info);
    return probe.isValid() ? 1 : -1;
}

int16_t nvo_printer::of_getpapersize(const QString& printername, int16_t& papersize, int16_t& paperwidth,
                                     int16_t& paperheight)
{
    std::any out;
    return of_printer(printername, 5, out, papersize, paperwidth, paperheight);
}

int16_t nvo_printer::of_setpapersize(const QString& printername, int16_t papersize, int16_t paperwidth,
                                     int16_t paperheight)
{
    std::any out;
    return of_printer(printername, 101, out, papersize, paperwidth, paperheight);
}

int16_t nvo_printer::of_modifyprinter(const QString& printername, const str_devmode& devmode)
{
    std::any orientation = long(devmode.dmorientation);
    int16_t size = int16_t(devmode.dmpapersize), width = int16_t(devmode.dmpaperwidth),
            length = int16_t(devmode.dmpaperlength);
    // The paper goes first, and its refusal ends the method before the orientation is touched. If
    // the orientation is refused afterwards, the new paper stays kept.
    if (of_printer(printername, 101, orientation, size, width, length) != 1)
        return -1;
    // Orientation 0 means paper only: the kept orientation remains.
    if (devmode.dmorientation == 0)
        return 1;
    return of_printer(printername, 103, orientation, size, width, length);
}

int16_t nvo_printer::of_printsetup(QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    if (const QString current = of_getpbprinter(); !current.isEmpty())
        printer.setPrinterName(current);
    bool accepted = false;
    // A hook wins over the dialog. With neither a hook nor an interactive session this ends like a
    // cancelled dialog, with -1 and nothing stored.
    if (hooks().print) {
        accepted = hooks().print(printer);
    } else if (rt::interactive()) {
        rt::dw::PrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("打印设置"));
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return -1;
    // The choice applied: paper and orientation kept, the program's default.
    str_devmode dm;
    int16_t width = 0, length = 0;
    dm.dmpapersize = uint16_t(paperCode(printer.pageLayout().pageSize(), width, length));
    dm.dmpaperwidth = uint16_t(width);
    dm.dmpaperlength = uint16_t(length);
    dm.dmorientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? dmorient_landscape
                                                                                    : dmorient_portrait;
    const QString name = printer.printerName();
    // In this order a printer whose paper is refused does not become the program's printer.
    if (of_modifyprinter(name, dm) != 1 || of_setdefault(name) != 1)
        return -1;
    return 1;
}

int16_t nvo_printer::of_pagesetup(QWidget* owner, long& left, long& right, long& top, long& bottom)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString current = of_getpbprinter();
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPageLayout layout = printer.pageLayout();
    bool accepted = false;
    // The hook edits `layout`, a copy, whereas the dialog writes into `printer`; hence only the
    // dialog branch reads the layout again.
    if (hooks().page) {
        accepted = hooks().page(layout);
    } else if (rt::interactive()) {
        QPageSetupDialog dialog(&printer, owner);
        accepted = dialog.exec() == QDialog::Accepted;
        layout = printer.pageLayout();
    }
    if (!accepted)
        return -1;
    // With no current printer there is no section to keep the paper in; the margins are still
    // handed back.
    if (!current.isEmpty()) {
        str_devmode dm;
        int16_t width = 0, length = 0;
        dm.dmpapersize = uint16_t(paperCode(layout.pageSize(), width, length));
        dm.dmpaperwidth = uint16_t(width);
        dm.dmpaperlength = uint16_t(length);
        dm.dmorientation = layout.orientation() == QPageLayout::Landscape ? dmorient_landscape : dmorient_portrait;
        if (of_modifyprinter(current, dm) != 1 || of_setdefault(current) != 1)
            return -1;
    }
    // Hundredths of a millimetre: a margin of 12.7 mm gives 1270. The four arguments are written
    // only here, so after a -1 they still hold the caller's values.
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    left = std::lround(mm.left() * 100);
    right = std::lround(mm.right() * 100);
    top = std::lround(mm.top() * 100);
    bottom = std::lround(mm.bottom() * 100);
    return 1;
}

QString nvo_printer::of_getstringfromblob(const QByteArray& source, int16_t offset)
{
    // `offset` counts from 1, and the text runs to the next NUL or the end. In the five bytes
    // "ab", NUL, "cd", offset 1 gives "ab", 4 gives "cd", 3 stops at once with an empty text, and
    // 6 lies past the end.
    if (offset < 1 || offset > source.size())
        return QString("");
    QByteArray bytes;
    for (qsizetype i = offset - 1; i < source.size() && source[i] != '\0'; ++i)
        bytes.append(source[i]);
    return QString::fromLocal8Bit(bytes);
}

} // namespace base
