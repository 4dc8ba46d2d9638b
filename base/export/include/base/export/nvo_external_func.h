#pragma once
// The system and device calls of the utility service (the global gefunc):
// computer and user name, folders and files, the system clock, windows,
// serial and parallel ports (through QSerialPort and device files), the two
// serial-port libraries of the customer displays and the cash drawer.
//
// Each call keeps the name, arguments and result its callers know. Texts
// passed "by reference" are buffers: their capacity is the length in bytes
// (code page 936) that the caller gave them; a result that does not fit
// fails as the system does. A failing call records a system error code
// that getlasterror() answers (the codes of the original platform: 2 file
// not found, 3 path not found, 5 access denied, 6 invalid handle, 87 bad
// parameter, 122 buffer too small, 183 already exists, 1314 privilege not
// held, 31 device failure).
//
// Port names: "COM1".."COM9" (also "\\.\COMn") are serial ports, by default
// the devices /dev/ttyS0.. (COMn -> /dev/ttyS<n-1>); "LPT1".. are parallel
// ports, /dev/lp0..; setPortDevice maps a name to another device (a USB
// adapter, /dev/ttyUSB0). Any other name is a file.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QIODevice;
class QSerialPort;

namespace rt {
class Frame;
class Window;
} // namespace rt

namespace base {

// The device-control block of a serial port (28 bytes, the platform's
// layout).
struct retail_s_dcb {
    std::uint32_t dcblength = 0;
    std::uint32_t baudrate = 0;
    std::uint32_t fbinary : 1 = 0;
    std::uint32_t fparity : 1 = 0;
    std::uint32_t foutxctsflow : 1 = 0;
    std::uint32_t foutxdsrflow : 1 = 0;
    std::uint32_t fdtrcontrol : 2 = 0;
    std::uint32_t fdsrsensitivity : 1 = 0;
    std::uint32_t ftxcontinueonxoff : 1 = 0;
    std::uint32_t foutx : 1 = 0;
    std::uint32_t finx : 1 = 0;
    std::uint32_t ferrorchar : 1 = 0;
    std::uint32_t fnull : 1 = 0;
    std::uint32_t frtscontrol : 2 = 0;
    std::uint32_t fabortonerror : 1 = 0;
    std::uint32_t fdummy2 : 17 = 0;
    std::uint16_t wreserved = 0;
    std::uint16_t xonlim = 0;
    std::uint16_t xofflim = 0;
    std::uint8_t bytesize = 0;
    std::uint8_t parity = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t stopbits = 0;   // 0 one, 1 one and a half, 2 two
    char xonchar = 0;
    char xoffchar = 0;
    char errorchar = 0;
    char eofchar = 0;
    char evtchar = 0;
    std::uint16_t wreserved1 = 0;
};
static_assert(sizeof(retail_s_dcb) == 28, "the platform's DCB is 28 bytes");

struct retail_s_overlapped {
    std::int32_t internal = 0;
    std::int32_t internalhigh = 0;
    std::int32_t offset = 0;
    std::int32_t offsethigh = 0;
    std::int32_t hevent = 0;
};
static_assert(sizeof(retail_s_overlapped) == 20, "the platform's OVERLAPPED is 20 bytes");

struct s_systemtime {
    std::uint16_t wyear = 0;
    std::uint16_t wmonth = 0;
    std::uint16_t wdayofweek = 0;
    std::uint16_t wday = 0;
    std::uint16_t whour = 0;
    std::uint16_t wminute = 0;
    std::uint16_t wsecond = 0;
    std::uint16_t wmilliseconds = 0;
};
static_assert(sizeof(s_systemtime) == 16, "the platform's SYSTEMTIME is 16 bytes");

struct s_security_attributes {
    std::uint32_t nlength = 0;
    std::uint32_t lpsecuritydescriptor = 0;
    std::int32_t binherithandle = 0;
};
static_assert(sizeof(s_security_attributes) == 12, "the platform's SECURITY_ATTRIBUTES is 12 bytes");

// A file time: 100-nanosecond intervals since 1 January 1601 (UTC), in two
// halves.
struct s_filetime {
    std::uint32_t dwlowdatetime = 0;
    std::uint32_t dwhighdatetime = 0;
};
static_assert(sizeof(s_filetime) == 8, "the platform's FILETIME is 8 bytes");

class nvo_external_func {
public:
    // CreateFile values.
    static constexpr std::int32_t generic_read = std::int32_t(0x80000000u), generic_write = 0x40000000;
    static constexpr std::int32_t create_new = 1, create_always = 2, open_existing = 3, open_always = 4,
                                  truncate_existing = 5;
    // ShowWindow and SetWindowPos values.
    static constexpr std::uint32_t sw_hide = 0, sw_shownormal = 1, sw_showminimized = 2, sw_showmaximized = 3,
                                   sw_show = 5, sw_minimize = 6, sw_restore = 9;
    static constexpr std::uint16_t swp_nosize = 0x1, swp_nomove = 0x2, swp_showwindow = 0x40,
                                   swp_hidewindow = 0x80;

    nvo_external_func();
    ~nvo_external_func();
    nvo_external_func(const nvo_external_func&) = delete;
    nvo_external_func& operator=(const nvo_external_func&) = delete;

    // ---- names ------------------------------------------------------------------
    bool getcomputername(QString& lpbuffer, std::uint32_t& nsize);
    std::int32_t getusernamea(QString& username, std::uint32_t& bufferlength);

    // ---- folders and files -------------------------------------------------------
    // Only the last folder of the path is made; non-zero when made.
    std::int32_t createdirectorya(QString& pathname, std::int16_t sa);
    std::uint32_t createdirectory(QString& lppathname, s_security_attributes& lpsecurityattributes);
    bool copyfilea(QString& lpexistingfilename, QString& lpnewfilename, bool bfailifexists);
    bool deletefilea(QString& lpexistingfilename);
    // Bit 1 (read-only) is the only attribute a file here has.
    bool setfileattributesa(QString& lpfilename, std::uint32_t dwfileattributes);
    bool setcurrentdirectorya(QString& lppathname);
    bool getcurrentdirectorya(std::int16_t sa, QString& lppathname);
    std::uint32_t getmodulefilenamea(std::int16_t hinstmodule, QString& lpszpath, std::uint32_t cchpath);
    std::uint32_t gettemppatha(std::uint32_t nbufferlength, QString& lpbuffer);
    void sleep(std::uint32_t al_sleeptime);

    // ---- the clock -------------------------------------------------------------------
    // Non-zero when the clock was set. The record must hold a real date and
    // time; the process must be allowed to set the clock.
    std::uint32_t setlocaltime(s_systemtime& lpsystemtime);
    // What sets the clock: answers 0, or the errno of the refusal. The
    // default sets the system's clock (local time); tests put their own.
    using ClockSetter = std::function<int(const s_systemtime&)>;
    void setClockSetter(ClockSetter setter);

    // ---- windows (handles as base::win::handleOf gives them) -----------------
    // A top-level window of the program by class name and title (either may
    // be empty to match any); 0 when none.
    std::int32_t findwindowa(const QString& classname, const QString& window);
    // Non-zero when the window was visible before.
    std::uint32_t showwindow(std::uint32_t hwnd, std::uint32_t ncmdshow);
    // Moves and sizes a window (pixels); hwndinsertafter is not used.
    bool setwindowpos(std::uint32_t whnd, std::uint32_t hwndinsertafter, std::int16_t sx, std::int16_t sy,
                      std::int16_t cx, std::int16_t cy, std::uint16_t uflags);

    // ---- ports and files by handle ----------------------------------------------
    // -1 on failure.
    std::int32_t createfilea(QString& lpszname, std::int32_t fdwaccess, std::int32_t fdwsharemode,
                             std::int32_t lpsa, std::int32_t fdwcreate, std::int32_t fdwattrsandflags,
                             std::int32_t htemplatefile);
    // First form: the first nnumberofbytestowrite bytes of a 1024-byte buffer.
    bool writefile(std::uint32_t hfile, std::array<char, 1024>& lpbuffer, std::uint32_t nnumberofbytestowrite,
                   std::uint32_t& lpnumberofbyteswritten, std::uint32_t lnull);
    // Second form: bytes of any buffer (a text goes as code page 936).
    std::uint32_t writefile(std::uint32_t hfile, const QByteArray& lpbuffer, std::uint32_t nnumberofbytestowrite,
                            std::uint32_t& lpnumberofbyteswritten, retail_s_overlapped& lpoverlapped);
    std::uint32_t writefile(std::uint32_t hfile, const QString& lpbuffer, std::uint32_t nnumberofbytestowrite,
                            std::uint32_t& lpnumberofbyteswritten, retail_s_overlapped& lpoverlapped);
    bool closehandle(std::int32_t hobject);
    // "9600,o,8,1" (also "baud=9600 parity=o data=8 stop=1", optionally after
    // "COMn:"); fields it does not name keep their values.
    bool buildcommdcba(const QString& lpdef, retail_s_dcb& lpdcb);
    bool getcommstate(std::uint32_t hfile, retail_s_dcb& lpdcb);
    bool setcommstate(std::uint32_t hfile, retail_s_dcb& lpdcb);
    std::int32_t getlasterror() const { return m_lastError; }

    // ---- serial library "api_com.dll" ----------------------------------------------
    // Opens serial port COM<com> at baud, 8 data bits, no parity, 1 stop bit,
    // kept open for com_send (an earlier one is closed).
    bool com_init(std::int16_t com, std::int16_t baud);
    // The first lens bytes of buf, NUL bytes included; false when not sent.
    bool com_send(const QByteArray& buf, std::int32_t lens);
    bool com_send(const QString& buf, std::int32_t lens);
    // Discards what waits in the port's buffers; false without a port.
    bool com_rest();

    // ---- serial library "portset.dll" ------------------------------------------------
    std::int16_t com_open(std::int16_t port);   // 1 opened, 0 not
    std::int16_t com_init();                    // 1 when a port is open (9600, 8, n, 1), else 0
    std::int16_t com_clear();                   // 0 when no port is open, else 1 (buffers cleared)
    std::int16_t com_close();                   // 1
    std::int16_t com_sends(const QString& str); // bytes written (code page 936), 0 when none

    // ---- cash drawer "adrawerdll.dll" ---------------------------------------------------
    // Models 1 to 4 open through the kick command (ESC p 0 25 250) on the
    // drawer's port (setDrawerPort); without one the calls do nothing.
    void initmbdrawer(std::int16_t itype);
    void openmbdrawer(std::int16_t itype);
    // True when the last opening of that model reached the drawer.
    bool checkmbdrawerstatus(std::int16_t itype);
    void setDrawerPort(const QString& portName) { m_drawerPort = portName; }

    // ---- drawing (the drawing layer of the toolbar, base/toolbar/gdi.h) ----------------
    std::int16_t releasedc(std::uint32_t handle, std::uint32_t hdc);
    std::uint32_t selectobject(std::uint32_t hdc, std::uint32_t hgdiobj);
    std::int16_t bitblt(std::uint32_t hdc, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                        std::uint32_t hdcsrc, std::int16_t xsrc, std::int16_t ysrc, std::uint32_t lparam);
    std::uint32_t createcompatibledc(std::uint32_t hdc);
    std::uint32_t getdc(std::uint32_t handle);
    bool deleteobject(std::uint32_t hgdiobj);
    bool stretchblt(std::uint32_t hdcdest, std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                    std::uint32_t hdcsrc, std::int16_t x2, std::int16_t y2, std::int16_t w2, std::int16_t h2,
                    std::uint32_t lparam);
    bool drawicon(std::int32_t hdc, std::int32_t xpos, std::int32_t ypos, std::int32_t hicon);
    bool drawiconex(std::int32_t hdc, std::int32_t xleft, std::int32_t ytop, std::int32_t hicon,
                    std::int32_t cxwidth, std::int32_t cywidth, std::int32_t istepifanicur,
                    std::int32_t hbrflickerfreedraw, std::int32_t diflags);
    // The system's icons by number (IDI_); 0 for a number without one.
    std::int32_t loadicona(std::int32_t hinstance, std::int32_t lpiconname);
    // A bitmap (IMAGE_BITMAP 0), icon (1) or cursor (2) file (LR_LOADFROMFILE
    // 0x10), at x by y when given.
    std::uint32_t loadimagea(std::uint32_t hintance, const QString& filename, std::uint16_t utype, std::int16_t x,
                             std::int16_t y, std::uint16_t fload);

    // ---- the desktop, sound and media ------------------------------------------------------
    // "open" (also "", "explore", "edit"): a program file is started with
    // the parameters in the folder; any other file, or an address
    // ("http://..."), goes to the desktop's program for its type. Answers 42,
    // or 2 (no such file), 3 (no such folder), 31 (no program for it or a
    // verb that is not offered, "print" among them).
    std::int32_t shellexecutea(std::uint32_t hwnd, const QString& lpoperation, const QString& lpfile,
                               const QString& lpparameters, const QString& lpdirectory, std::int32_t nshowcmd);
    // What starts a program and what opens a document or an address: true
    // when done. The defaults start the program detached and hand the rest
    // to the desktop; tests put their own.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& args, const QString& dir)>;
    using DocumentOpener = std::function<bool(const QString& pathOrUrl)>;
    void setShellHooks(ProgramStarter starter, DocumentOpener opener);
    // Media-control command texts are not understood here: mciexecute
    // answers false (0), mcisendstringa 261 (an unknown command) and leaves
    // the answer text alone.
    std::int32_t mciexecute(const QString& lpstrcommand);
    std::int32_t mcisendstringa(const QString& lpstrcommand, QString& lpstrrtnstring, std::int16_t wrtnlength,
                                std::uint16_t hcallback);
    // Plays a wave file (SND_ASYNC 0x1: without waiting; SND_LOOP 0x8 is not
    // repeated); a null name stops what plays. False for a name that is no
    // file, or without a sound player or device.
    bool sndplaysounda(const QString& soundname, std::uint16_t flags);
    // The player of wave files: true when it played (or, asynchronously,
    // started); an empty file stops what plays. Tests put their own.
    using SoundPlayer = std::function<bool(const QString& file, bool wait)>;
    void setSoundPlayer(SoundPlayer player);
    // The sound cards' playback devices.
    std::uint16_t waveoutgetnumdevs();
    // Free system resources are not counted here: always 0.
    std::int16_t getfreeresources(std::int16_t whichresource);

    // ---- keyboard, pointer, capture and windows ----------------------------------------
    void keybd_event(std::int16_t bvk, std::int16_t bscan, std::int16_t dwflags, std::int16_t dwextrainfo);
    std::int32_t setcursorpos(std::int32_t x, std::int32_t y);
    std::int16_t getkeystate(std::int32_t nvirtkey);
    bool releasecapture();
    std::int32_t setcapture(std::int32_t hwnd);
    std::uint32_t setwindowlonga(std::uint32_t hwnd, std::int16_t nindex, std::int32_t newvalue);
    std::int32_t getwindowlong(std::int32_t hwnd, std::int16_t nindex);
    std::uint32_t findwindowex(std::uint32_t hwnd1, std::uint32_t hwnd2, QString& lpsz1, QString& lpsz2);
    // The item's text into lpstring (at most nmaxcount - 1 bytes); its length.
    std::uint32_t getmenustringa(std::uint32_t hmenu, std::uint16_t uitem, QString& lpstring, std::uint16_t nmaxcount,
                                 std::uint16_t uflags);

    // ---- files and text -------------------------------------------------------------------
    // The creation, last access and last write time of a file opened with
    // createfilea (the creation time is the last change of its status where
    // the file system keeps no birth time).
    std::int32_t getfiletime(std::int32_t hfile, s_filetime& lpcreationtime, s_filetime& lplastaccesstime,
                             s_filetime& lplastwritetime);
    // The pinyin initials of hanstr (f_get_py) into r, whose room is the
    // length r has: the number of initials, -1 (r untouched) when they do
    // not fit.
    std::int16_t wyquerypy(QString& hanstr, QString& r);

    // ---- own functions ------------------------------------------------------------------
    QString of_getcomputername();
    QString of_getusername();
    std::int16_t of_newdir(const QString& as_path);
    bool of_settime(const QDateTime& adt_datetime);
    std::int16_t of_setwindow(rt::Window* wa_window);
    std::int16_t of_setwindow(rt::Window* wa_window, rt::Frame* a_mdi);

    QPointer<rt::Window> iw_window;
    QPointer<rt::Frame> i_mdi;
    bool ib_mdi = false;

    // ---- port names ---------------------------------------------------------------------
    void setPortDevice(const QString& portName, const QString& device);
    // The device of a port name ("COM1" -> "/dev/ttyS0"), "" for a file name.
    QString portDevice(const QString& portName) const;

private:
    struct Handle;
    Handle* handle(std::uint32_t h);
    std::uint32_t writeBytes(std::uint32_t hfile, const char* data, std::uint32_t n, std::uint32_t& written);
    std::unique_ptr<QSerialPort> openSerial(const QString& device, std::int32_t baud);
    void fail(std::int32_t code) { m_lastError = code; }
    void failErrno(int errnum);

    std::map<std::int32_t, std::unique_ptr<Handle>> m_handles;
    std::int32_t m_nextHandle = 0x100;
    std::int32_t m_lastError = 0;
    QHash<QString, QString> m_ports;          // upper-case name -> device
    ClockSetter m_clock;
    std::unique_ptr<QSerialPort> m_apiCom;    // api_com.dll's port
    std::unique_ptr<QSerialPort> m_portSet;   // portset.dll's port
    QString m_drawerPort;
    QHash<int, bool> m_drawerOpened;
    ProgramStarter m_starter;
    DocumentOpener m_opener;
    SoundPlayer m_player;
};

} // namespace base

// The instance the shell creates at start (null before and after).
extern base::nvo_external_func* gefunc;
