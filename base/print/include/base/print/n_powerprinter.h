/*
 * Wraps a shared PrinterKit in calls that pass along one handle, this_hdl. The kit keeps device
 * settings, the last error and the captured picture under that handle, so calls that build on each
 * other must use the same object. Numbers and records come back through reference parameters
 * beside a result code, while most texts are returned directly and leave a failure to be read from
 * the extended error. That error should be read before the next call on the object, which may
 * replace it.
 */
#pragma once
// The printer-kit service: default printer, printer and paper lists, device
// settings and the kit's errors. Each instance owns one kit handle, made when
// it is created and given back when it is destroyed. Every operation makes one
// kit call and hands its result code back unchanged (no_err, 1, is success);
// no operation shows a message.
#include "base/print/printer_kit.h"
#include "base/systemtime.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace base {

class n_powerprinter {
public:
    // The default argument is evaluated at each construction, so setPrinterKit reaches objects
    // made afterwards, while existing ones keep the kit they hold. The kit must not be null, since
    // kit() dereferences it.
    explicit n_powerprinter(std::shared_ptr<PrinterKit> kit = printerKit());
    ~n_powerprinter();
    // A copy would hold the same handle and give it back a second time. Deleting the copies also
    // leaves the class without moves, so hold it through a pointer where it has to change owner.
    n_powerprinter(const n_powerprinter&) = delete;
    n_powerprinter& operator=(const n_powerprinter&) = delete;

    // The kit looks its state up by this number and counts handles from 1, so 0 is never a valid
    // one. Changing it cuts the object off from its settings and its picture.
    uint32_t this_hdl = 0;

    // Success is 1 and the failures are negative, so compare with no_err: as a plain condition, a
    // failure such as -3 would count as true too. The lowest code, -127, also fits the int16_t
    // that some methods return.
    static constexpr long no_err = 1, err_bad_argument = -1, err_buffer_2small = -2, err_no_def_prn = -3,
                          err_no_def_port = -4, err_no_def_driver = -5, err_buffer_empty = -6,
                          err_null_pointer = -7, err_prn_open = -100, err_prn_get = -101,
                          err_global_alloc = -102, err_global_lock = -103, err_print_info2 = -104,
                          err_prn_nochange = -105, err_updt_devmode = -106, err_prn_set = -107,
                          err_attr_unknown = -108, err_devmode_isnull = -109, err_not_implemented = -110,
                          err_add_printer = -111, err_add_prnconn = -112, err_del_prnconn = -113,
                          err_del_printer = -114, err_add_driver = -115, err_del_driver = -116,
                          err_local_alloc = -117, err_enum_no_drv = -118, err_nothing_2do = -119,
                          err_enum_jobs1 = -120, err_enum_jobs2 = -121, err_win95_setdefprnex = -122,
                          err_noload_powerdib = -123, err_noload_function = -124, err_bad_dc = -125,
                          err_create_font = -126, err_copy_window = -127;
    static constexpr uint16_t dmorient_portrait = 1, dmorient_landscape = 2;
    // dmpaper_user lies outside the range dmpaper_first to dmpaper_last, so a range check has to
    // allow 256 separately.
    static constexpr int16_t dmpaper_letter = 1, dmpaper_a3 = 8, dmpaper_a4 = 9, dmpaper_a5 = 11,
                             dmpaper_first = 1, dmpaper_last = 41, dmpaper_user = 256;
    // Three names share the value 1, so they cannot all be labels in one switch. Codes 12 and 13
    // lie within the range but have no name here.
    static constexpr int16_t dmbin_upper = 1, dmbin_onlyone = 1, dmbin_first = 1, dmbin_lower = 2,
                             dmbin_middle = 3, dmbin_manual = 4, dmbin_envelope = 5, dmbin_envmanual = 6,
                             dmbin_auto = 7, dmbin_tractor = 8, dmbin_smallfmt = 9, dmbin_largefmt = 10,
                             dmbin_largecapacity = 11, dmbin_cassette = 14, dmbin_last = 14, dmbin_user = 256;
    // These values are negative like the error codes. They cannot be confused with them, because
    // of_getprintquality puts the quality in its parameter and returns the result code.
    static constexpr int16_t dmres_draft = -1, dmres_low = -2, dmres_medium = -3, dmres_high = -4;
    static constexpr int16_t dmcolor_monochrome = 1, dmcolor_color = 2;
    static constexpr int16_t dmdup_simplex = 1, dmdup_vertical = 2, dmdup_horizontal = 3;
    static constexpr int16_t dmtt_bitmap = 1, dmtt_download = 2, dmtt_subdev = 3;

    // Default printer, lists and errors.
    QString of_getdefaultprintername();
    QString of_getdefaultprinterdriver();
    QString of_getdefaultprinterport();
    // Fetches name, driver and port in one kit call, so the three describe the same printer even
    // if the default changes between calls.
    long of_getdefaultprinterex(QString& as_printername, QString& as_printerdriver, QString& as_printerport);
    int16_t of_setdefaultprinter(const QString& as_printername);
    int16_t of_setdefaultprinterex(const QString& as_printername, const QString& as_printerdriver,
                                   const QString& as_printerport);
    long of_setdefaultprinterport(const QString& as_port);
    QString of_getprinterlist();
    QString of_getsupportedpapersizelist();
    QString of_getpaperbinlist();
    QString of_getnamedpaperbinlist();
    long of_getextendederrorcode();
    QString of_getextendederrormessage();
    void of_about();

    // Device settings.
    long of_getcollate(int16_t& ai_size);
    // The setters here and below change values held under this object's handle, so another
    // n_powerprinter does not see them. For the getters, test the result code before using the
    // value.
    long of_setcollate(int16_t ai_size);
    long of_getcolor(int16_t& ai_size);
    long of_setcolor(int16_t ai_size);
    long of_getcopies(int16_t& ai_size);
    long of_setcopies(int16_t ai_size);
    long of_getduplex(int16_t& ai_size);
    long of_setduplex(int16_t ai_size);
    long of_getpaperlength(int16_t& ai_size);
    long of_setpaperlength(int16_t ai_size);
    long of_getpapersize(int16_t& ai_size);
    long of_setpapersize(int16_t ai_size);
    long of_getpapersource(int16_t& ai_prnsource);
    long of_setpapersource(int16_t ai_source);
    long of_getpaperwidth(int16_t& ai_width);
    long of_setpaperwidth(int16_t ai_size);
    long of_getprinterorientation(int16_t& ai_prnorientation);
    long of_setprinterorientation(int16_t ai_orient);
    QString of_getprinterorientationstring();
    long of_getprintquality(int16_t& ai_size);
    long of_setprintquality(int16_t ai_size);
    long of_getscale(int16_t& ai_size);
    long of_setscale(int16_t ai_size);
    long of_getttoption(int16_t& ai_size);
    long of_setttoption(int16_t ai_size);
    long of_getyresolution(int16_t& ai_size);
    long of_setyresolution(int16_t ai_size);

    // Administration, enumerations and capture.
    long of_addprinter(const QString& as_servername, const QString& as_printername, const QString& as_portname,
                       const QString& as_drivername, const QString& as_printprocessor);
    long of_delprinter(const QString& as_printername);
    long of_addprinterconnection(const QString& as_srvname, const QString& as_prnname);
    long of_delprinterconnection(const QString& as_srvname, const QString& as_prnname);
    long of_addprinterdriver(const QString& as_servername, const QString& as_drivername,
                             const QString& as_environment, const QString& as_driverpath,
                             const QString& as_datafile, const QString& as_configfile, long al_version);
    // Environment comes before driver name here, the reverse of of_addprinterdriver. All three are
    // strings, so the compiler does not notice a swap.
    long of_delprinterdriver(const QString& as_servername, const QString& as_environment,
                             const QString& as_drivername);
    long of_getprinterdriver(const QString& as_printername, driver_info_2& as_di2);
    long of_enumprinterdrivers(std::vector<driver_info_2>& as_di2, long al_max, int16_t& al_drivers);
    long of_enumprinterjobs(const QString& as_printername, long al_maxjobs, std::vector<job_info_1>& jobinfo,
                            long& al_jobs);
    long of_enumprinterfonts(QString& as_fonts);
    // Keeps the picture under the handle for a later of_printdib on the same object. Printing
    // without a capture answers err_nothing_2do.
    long of_capturedesktop();
    long of_capturewindow(uint32_t al_hwnd, long al_option);
    long of_printdib(int16_t ai_option, const QString& as_jobname);
    // al_pdc is the context that of_getprinterdc gives for an open print job. The job is opened
    // and closed through kit(), so the order is openPrintJob, of_getprinterdc, this call, drawing,
    // closePrintJob.
    long of_setprinterfont(long al_pdc, const QString& as_fontname, long al_point, long al_bold, long al_italic,
                           long al_underline, long al_strike);
    long of_getprinterdc(long al_printjob);

    // Gives access to kit calls that have no method here, such as openPrintJob. The reference is
    // good only while this object or another owner keeps the kit alive.
    PrinterKit& kit() { return *m_kit; }

private:
    // Takes the kit's text call as a member pointer, so getters that differ only in that call
    // share one body. getExtendedErrorMessage returns void and does not fit this type.
    QString nameGetter(long (PrinterKit::*call)(uint32_t, QByteArray&, int), const QString& none);
    // The room is chosen for each list, because the kit writes nothing when a text does not fit:
    // too small a value loses the whole list, not just its end.
    QString listGetter(long (PrinterKit::*call)(uint32_t, QByteArray&, int), int room);
    std::shared_ptr<PrinterKit> m_kit;
};

}  // namespace base
