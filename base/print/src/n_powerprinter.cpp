/*
 * Forwards printer questions and orders to a PrinterKit, under a handle that the constructor
 * obtains and the destructor gives back. Text answers come through blank-filled byte buffers that
 * the kit writes into and that are then cut at the first NUL. Numeric settings travel through
 * getSetting and setSetting, with the value in an argument and the kit's status as the return
 * value. Nothing is cached here, so a getter asks the kit again at every call.
 */
#include "base/print/n_powerprinter.h"

#include "runtime/text.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace base {

namespace {
// A buffer of `n` blanks closed by a NUL, as the kit expects it.
QByteArray blanks(int n)
{
    // One byte more than `n`, so the NUL sits behind the room named to the kit: blanks(255) makes
    // 256 bytes and the call is told 255. A kit call that writes nothing leaves only blanks, which
    // a later trim turns into an empty text.
    QByteArray b(n + 1, ' ');
    b[n] = '\0';
    return b;
}

// The buffer's text up to its first NUL.
QString textOf(const QByteArray& buf)
{
    // A buffer without a NUL is taken whole. The bytes are read as UTF-8, so a kit has to write
    // its texts in that encoding.
    const int nul = buf.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? buf : buf.left(nul));
}

}  // namespace

// The kit must not be null: the body calls it at once, and the methods below use it without a
// check.
n_powerprinter::n_powerprinter(std::shared_ptr<PrinterKit> kit) : m_kit(std::move(kit))
{
    this_hdl = m_kit->construct();
}

// The body runs before the members are destroyed, so the kit is still there to take the handle
// back even when this object holds the last reference to it.
n_powerprinter::~n_powerprinter() { m_kit->destruct(this_hdl); }

// Takes the kit call as a member pointer, so the three default-printer getters differ only in that
// call and in `none`. A result of 0 or less yields `none`, whatever the buffer holds.
QString n_powerprinter::nameGetter(long (PrinterKit::*call)(uint32_t, QByteArray&, int), const QString& none)
{
    QByteArray buf = blanks(255);
    const long rc = (m_kit.get()->*call)(this_hdl, buf, 255);
    QString text = rc <= 0 ? none : textOf(buf);
    return rt::Trim(text);
}

// Unlike nameGetter it disregards the kit's result: a call that fails without touching the buffer
// shows up as an empty list. `room` is the size the kit is told, so it bounds the length of the
// list.
QString n_powerprinter::listGetter(long (PrinterKit::*call)(uint32_t, QByteArray&, int), int room)
{
    QByteArray buf = blanks(room);
    (m_kit.get()->*call)(this_hdl, buf, room);
    return rt::Trim(textOf(buf));
}

QString n_powerprinter::of_getdefaultprintername()
{
    return nameGetter(&PrinterKit::getDefaultPrinterName, QStringLiteral("No printer defined"));
}

QString n_powerprinter::of_getdefaultprinterdriver()
{
    return nameGetter(&PrinterKit::getDefaultPrinterDriver, QStringLiteral("No driver defined"));
}

QString n_powerprinter::of_getdefaultprinterport()
{
    return nameGetter(&PrinterKit::getDefaultPrinterPort, QStringLiteral("No port defined"));
}

long n_powerprinter::of_getdefaultprinterex(QString& as_printername, QString& as_printerdriver,
                                            QString& as_printerport)
{
    // One buffer for each answer, since the kit fills all three in one call and is told a single
    // size for them. The texts are handed out whatever the result is, so a caller has to look at
    // the return value too.
    QByteArray n = blanks(200), d = blanks(200), p = blanks(200);
    const long rc = m_kit->getDefaultPrinterEx(this_hdl, n, d, p, 200);
    as_printername = rt::Trim(textOf(n));
    as_printerdriver = rt::Trim(textOf(d));
    as_printerport = rt::Trim(textOf(p));
    return rc;
}

int16_t n_powerprinter::of_setdefaultprinter(const QString& as_printername)
{
    return int16_t(m_kit->setDefaultPrinter(this_hdl, as_printername));
}

int16_t n_powerprinter::of_setdefaultprinterex(const QString& as_printername, const QString& as_printerdriver,
                                               const QString& as_printerport)
{
    return int16_t(m_kit->setDefaultPrinterEx(this_hdl, as_printername, as_printerdriver, as_printerport));
}

long n_powerprinter::of_setdefaultprinterport(const QString& as_port)
{
    return m_kit->setDefaultPrinterPort(this_hdl, as_port);
}

QString n_powerprinter::of_getprinterlist() { return listGetter(&PrinterKit::getPrinterList, 1050); }
QString n_powerprinter::of_getsupportedpapersizelist()
{
    return listGetter(&PrinterKit::getSupportedPaperSizeList, 6000);
}
QString n_powerprinter::of_getpaperbinlist() { return listGetter(&PrinterKit::getPaperBinList, 500); }
QString n_powerprinter::of_getnamedpaperbinlist() { return listGetter(&PrinterKit::getNamedPaperBinList, 500); }

long n_powerprinter::of_getextendederrorcode() { return m_kit->getExtendedErrorCode(this_hdl); }

QString n_powerprinter::of_getextendederrormessage()
{
    // The message is cut at its NUL but not trimmed, and the kit's result is not looked at: an
    // untouched buffer gives 512 blanks, not an empty text.
    QByteArray buf = blanks(512);
    m_kit->getExtendedErrorMessage(this_hdl, buf, 512);
    return textOf(buf);
}

void n_powerprinter::of_about() {}

// Each use defines a getter and a setter for one setting; `garg` and `sarg` merely name their
// parameters. The value read comes back through the reference, while both methods return the kit's
// status. The orientation has methods of its own, as its setter checks the value first.
#define KIT_PAIR(getter, setter, setting, garg, sarg)                                              \
    long n_powerprinter::getter(int16_t& garg) { return m_kit->getSetting(this_hdl, PrinterSetting::setting, garg); } \
    long n_powerprinter::setter(int16_t sarg) { return m_kit->setSetting(this_hdl, PrinterSetting::setting, sarg); }

KIT_PAIR(of_getcollate, of_setcollate, Collate, ai_size, ai_size)
KIT_PAIR(of_getcolor, of_setcolor, Color, ai_size, ai_size)
KIT_PAIR(of_getcopies, of_setcopies, Copies, ai_size, ai_size)
KIT_PAIR(of_getduplex, of_setduplex, Duplex, ai_size, ai_size)
KIT_PAIR(of_getpaperlength, of_setpaperlength, PaperLength, ai_size, ai_size)
KIT_PAIR(of_getpapersize, of_setpapersize, PaperSize, ai_size, ai_size)
KIT_PAIR(of_getpapersource, of_setpapersource, Source, ai_prnsource, ai_source)
KIT_PAIR(of_getpaperwidth, of_setpaperwidth, PaperWidth, ai_width, ai_size)
KIT_PAIR(of_getprintquality, of_setprintquality, PrintQuality, ai_size, ai_size)
KIT_PAIR(of_getscale, of_setscale, Scale, ai_size, ai_size)
KIT_PAIR(of_getttoption, of_setttoption, TTOption, ai_size, ai_size)
KIT_PAIR(of_getyresolution, of_setyresolution, YResolution, ai_size, ai_size)
#undef KIT_PAIR

long n_powerprinter::of_getprinterorientation(int16_t& ai_prnorientation)
{
    return m_kit->getSetting(this_hdl, PrinterSetting::Orientation, ai_prnorientation);
}

long n_powerprinter::of_setprinterorientation(int16_t ai_orient)
{
    // Checked before the kit is called, so a wrong value changes nothing; -2 is this method's own
    // refusal.
    if (ai_orient != dmorient_portrait && ai_orient != dmorient_landscape)
        return -2;
    return m_kit->setSetting(this_hdl, PrinterSetting::Orientation, ai_orient);
}

QString n_powerprinter::of_getprinterorientationstring()
{
    int16_t orient = 0;
    const long status = m_kit->getSetting(this_hdl, PrinterSetting::Orientation, orient);
    // Only a status above 0 counts as an answer. Status 1 with `orient` 2 gives "Landscape",
    // status 1 with `orient` 0 gives "Unknown Orientation", and status 0 gives the last text
    // whatever `orient` holds.
    if (status > 0) {
        if (orient == 1)
            return QStringLiteral("Portrait");
        if (orient == 2)
            return QStringLiteral("Landscape");
        return QStringLiteral("Unknown Orientation");
    }
    return QStringLiteral("Unable to fetch Orientation");
}

long n_powerprinter::of_addprinter(const QString& as_servername, const QString& as_printername,
                                   const QString& as_portname, const QString& as_drivername,
                                   const QString& as_printprocessor)
{
    // The wait pointer while the print system installs the printer.
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // Without a QApplication, as in a console program, the cast above gives null and both cursor
    // calls are skipped.
    if (gui)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const long rc = m_kit->addPrinter(this_hdl, as_servername, as_printername, as_portname, as_drivername,
                                      as_printprocessor);
    // Qt stacks override cursors, so this must pair with the call above under the same condition;
    // otherwise the wait pointer would stay, or one set elsewhere would be removed.
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    return rc;
}

long n_powerprinter::of_delprinter(const QString& as_printername)
{
    return m_kit->deletePrinter(this_hdl, as_printername);
}

long n_powerprinter::of_addprinterconnection(const QString& as_srvname, const QString& as_prnname)
{
    return m_kit->addPrinterConnection(this_hdl, as_srvname, as_prnname);
}

long n_powerprinter::of_delprinterconnection(const QString& as_srvname, const QString& as_prnname)
{
    return m_kit->deletePrinterConnection(this_hdl, as_srvname, as_prnname);
}

long n_powerprinter::of_addprinterdriver(const QString& as_servername, const QString& as_drivername,
                                         const QString& as_environment, const QString& as_driverpath,
                                         const QString& as_datafile, const QString& as_configfile, long al_version)
{
    return m_kit->addPrinterDriver(this_hdl, as_servername, as_drivername, as_environment, as_driverpath,
                                   as_datafile, as_configfile, al_version);
}

long n_powerprinter::of_delprinterdriver(const QString& as_servername, const QString& as_environment,
                                         const QString& as_drivername)
{
    return m_kit->deletePrinterDriver(this_hdl, as_servername, as_environment, as_drivername);
}

namespace {
void prepare(driver_info_2& d)
{
    // The fields share one block of 200 blanks until something writes to one of them, as QString
    // copies on write.
    const QString room(200, QLatin1Char(' '));
    d.pname = d.penvironment = d.pdriverpath = d.pdatafile = d.pconfigfile = room;
}
}  // namespace

long n_powerprinter::of_getprinterdriver(const QString& as_printername, driver_info_2& as_di2)
{
    prepare(as_di2);
    return m_kit->getPrinterDriver(this_hdl, as_printername, as_di2);
}

long n_powerprinter::of_enumprinterdrivers(std::vector<driver_info_2>& as_di2, long al_max, int16_t& al_drivers)
{
    // The vector only grows; a longer one keeps its size and its further elements. With al_max 10
    // and 4 elements it becomes 10 long, and elements 9 down to 0 are prepared. The resize must
    // come first, as the loop starts at index al_max - 1. At 0 or below both steps are skipped and
    // the kit is still called.
    if (al_max > 0 && as_di2.size() < size_t(al_max))
        as_di2.resize(size_t(al_max));
    for (long i = al_max; i > 0; --i)
        prepare(as_di2[size_t(i - 1)]);
    return m_kit->enumPrinterDrivers(this_hdl, as_di2, al_max, al_drivers);
}

long n_powerprinter::of_enumprinterjobs(const QString& as_printername, long al_maxjobs,
                                        std::vector<job_info_1>& jobinfo, long& al_jobs)
{
    if (al_maxjobs > 0 && jobinfo.size() < size_t(al_maxjobs))
        jobinfo.resize(size_t(al_maxjobs));
    // Clears texts left by an earlier call, so an element the kit does not fill shows no old job.
    // Elements from al_maxjobs on keep what they hold.
    for (long i = al_maxjobs; i > 0; --i) {
        job_info_1& j = jobinfo[size_t(i - 1)];
        j.pprintername = j.pmachinename = j.pusername = j.pdocument = j.pdatatype = j.pstatus = QString();
    }
    return m_kit->enumPrinterJobs(this_hdl, as_printername, al_maxjobs, jobinfo, al_jobs);
}

long n_powerprinter::of_enumprinterfonts(QString& as_fonts)
{
    // Here the text goes out untrimmed and the kit's result is returned beside it, in contrast to
    // the list getters, which drop the result.
    QByteArray buf = blanks(1500);
    const long rc = m_kit->enumPrinterFonts(this_hdl, buf, 1500);
    as_fonts = textOf(buf);
    return rc;
}

long n_powerprinter::of_capturedesktop() { return m_kit->captureDesktop(this_hdl); }
long n_powerprinter::of_capturewindow(uint32_t al_hwnd, long al_option)
{
    return m_kit->captureWindow(this_hdl, al_hwnd, al_option);
}
long n_powerprinter::of_printdib(int16_t ai_option, const QString& as_jobname)
{
    return m_kit->printPicture(this_hdl, ai_option, as_jobname);
}
long n_powerprinter::of_setprinterfont(long al_pdc, const QString& as_fontname, long al_point, long al_bold,
                                       long al_italic, long al_underline, long al_strike)
{
    return m_kit->setPrinterFont(this_hdl, uint32_t(al_pdc), as_fontname, al_point, al_bold, al_italic,
                                 al_underline, al_strike);
}
// Goes without this_hdl: the print job alone selects the device context.
long n_powerprinter::of_getprinterdc(long al_printjob) { return long(m_kit->printJobDc(al_printjob)); }

}  // namespace base
