#pragma once
// The utility service object (the global gfunc): server time, system
// parameters and system variables, the point-of-sale device settings,
// fixed-width text, port set-up, the customer display, the cash drawer and
// its opening counter, and receipt output to a port or the system printer.
// The shell creates it once, after connecting rt::sqlca and creating gvar.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace rt::dw { class DataStore; }

namespace base {

class n_func {
public:
    n_func();
    virtual ~n_func();
    n_func(const n_func&) = delete;
    n_func& operator=(const n_func&) = delete;

    // ---- small services -------------------------------------------------
    // The database server's current date and time ("Select GetDate ( ) from
    // sys_table"). A null (invalid) QDateTime when the statement fails (lost
    // connection, missing table), sys_table holds no row or the server
    // answers null: callers that stamp a document with it refuse a null
    // rather than stamp a date the server never gave.
    QDateTime f_get_sysdatetime() const;
    // The code-picker entry: accepts its arguments and answers 1.
    int f_choose_code(const QString& as_title, const QString& as_grid, const QString& as_sql,
                      const QString& as_no, const QString& as_name, const QString& as_moreselect,
                      const QString& as_filter) const;
    // Returns after at least al_milliseconds; at once for null or below 1.
    // The thread handles nothing else meanwhile.
    void of_delay(std::optional<long> al_milliseconds) const;
    // Pass-through hooks: the argument unchanged (null stays null).
    QString of_str_encrypt(const QString& as_source) const;
    QString of_str_decrypt(const QString& as_source) const;

    // ---- system parameters (sn_sys_parameter) and variables (t_sys_system)
    // The value of a parameter, exactly as stored (a null value gives null);
    // as_default when no row holds the name or the table cannot be read.
    QString f_get_sysparm(const QString& as_parameter, const QString& as_default) const;
    // Creates the parameter (with as_memo as its description) or changes
    // its value in every row of the name, the description kept. 1 when the
    // write succeeded, 0 when it failed. Neither commits nor rolls back: the
    // change belongs to the caller's transaction on rt::sqlca.
    int f_set_sysparm(const QString& as_parameter, const QString& as_value, const QString& as_memo) const;
    // The value of a variable (null when stored null); "" when no row holds
    // the code or the table cannot be read.
    QString of_get_sysvar(const QString& ls_varcode) const;
    // Sets the variable in every row whose code, trimmed and upper-cased,
    // equals ls_varcode trimmed and upper-cased. Unless exactly one row
    // changed, a row is added with the code as passed and the name
    // "系统变量" + code. Commits and answers true; rolls back and answers
    // false when a statement fails. The commit and the rollback act on all
    // the work pending on rt::sqlca.
    bool of_set_sysvar(const QString& ls_varcode, const QString& ls_varvalue) const;

    // ---- point-of-sale device settings ------------------------------------
    // Loads the device settings into gvar: section "pos" of the profile
    // file gvar->initfile, fixed values, a new empty print buffer in
    // gvar->gds_printfile (owned by this object, replacing the buffer of an
    // earlier call), the computer's name and the sixteen receipt switches
    // from the system parameters; initialises the customer display. Answers
    // true. Throws rt::RuntimeError when gvar holds no object.
    bool of_default_global_var();
    // Initialises the customer display named by gvar->gs_custdisp_type on
    // gvar->gs_custdisp; the display drivers fill it in (none yet, so it
    // does nothing).
    virtual void pos_f_init_cust();

    // ---- fixed-width text (widths count GBK bytes: Chinese 2) ------------
    // oldstr filled up with blanks to xlen bytes: alignment 3 right, 2
    // centred (the odd blank after), anything else (null too) left. A text
    // that fills the width or is longer comes back unchanged; a null or
    // blank text gives xlen blanks; a null width or one below 1 gives "".
    QString of_xlen_str(const QString& oldstr, std::optional<int> xlen, std::optional<int> alignment) const;
    // Field n (from 1) of s split at every byte c of its GBK bytes, empty
    // fields kept; "" when there is no such field. A null n means field 1;
    // with a null s or c field 1 is null.
    QString pub_f_xsubs(const QString& s, std::optional<char> c, std::optional<int> n) const;

    // ---- ports: "COM1".."COM6", "LPT1", "LPT2" (upper-cased first) --------
    // All port output goes through gefunc, which must exist.
    // Prepares the device of a port setting: a 海信 drawer model initialises
    // the drawer library, LPT ports need nothing, a COM port gets its speed
    // (or, for the display "WINCOR BA63", the framing "9600,o,8,1"). The
    // name upper-cased when the device can be used, else "NONE". The last
    // three numbers are accepted and not applied: the port keeps its
    // framing.
    QString of_init_port(const QString& port, std::optional<int> baudrate, int bytesize, int parity,
                         int stopbits);
    // Sends the text (GBK bytes, or the bytes as given) to the customer
    // display on gvar->gs_custdisp, one byte per write, pausing
    // of_get_print_delay() after each. 1 when every byte went out; 0 when
    // nothing was to be sent (null text, no port) or a write failed (the
    // rest is then not sent). No message.
    int of_custdisp_str(const QString& outputstr);
    int of_custdisp_str(const QByteArray& outputstr);
    // The pause after each byte to a printer or display: the integer key
    // "print_time" of section "pos" of gvar->initfile; 0 when absent, 8
    // for a value outside 0..39.
    long of_get_print_delay() const;

    // ---- cash drawer -------------------------------------------------------
    // Opens the drawer of gvar->gs_drawer (a 海信 model or a port that gets
    // the bytes of gvar->gs_drawer_ord) and counts the opening.
    // of_open_drawer does nothing when gvar->gl_open_drawer is 1,
    // of_open_drawer_last nothing when it is 0. 1 when the drawer was
    // opened (and counted), 0 when nothing was done or the command did not
    // reach the drawer (then nothing is counted).
    int of_open_drawer();
    int of_open_drawer_last();
    // One more opening for gvar->gs_cashierno today (local date) in the
    // dBASE III file gvar->gs_opendrawerfile. 1 when the file was written;
    // 0 when it could not be (the old file then stays) or when a file is
    // there that cannot be read as a counter table (it is left as it was).
    int of_add_opendrawer_number();

    // ---- receipt printer ----------------------------------------------------
    // The text for gvar->gs_printertype: for the six models with a Chinese
    // character mode, every run of bytes of 128 or more enclosed in FS &
    // (28 38) ... FS . (28 46); any other model: unchanged.
    QByteArray of_change_printstr(const QByteArray& as_source) const;
    QByteArray of_change_printstr(const QString& as_source) const;
    // Prints the print buffer gvar->gds_printfile through the system
    // printer, one job, each row one line (a byte 10 in a row starts a new
    // line; a blank row an empty line; a null row nothing). The printed rows
    // are then removed from the buffer so that the next receipt does not
    // print them again. 1 when the job was printed, 0 when it could not be
    // (the rows then stay).
    int of_print_win();
    // One text to the receipt printer: for "使用Windows驱动打印机" a new row of
    // the print buffer; otherwise converted (of_change_printstr) and sent to
    // gvar->gs_printer one byte per write with of_get_print_delay() after
    // each. 1 when done; 0 for a null text, no port, a buffer row that could
    // not be added or a write that failed (the rest then not sent).
    int of_print(const QString& outputstr);
    int of_print(const QByteArray& outputstr);
    // A list of receipt lines: one buffer row per line on the Windows road;
    // on a port the lines each followed by LF, converted as one text. A
    // null line is an empty line. Nothing for an empty list or when the
    // model is "NONE".
    int of_print(const QStringList& outputstr);

    // The system printer as of_print_win uses it; tests put their own.
    class LinePrinter {
    public:
        virtual ~LinePrinter() = default;
        virtual bool open() = 0;                     // a job on the default printer
        virtual bool printLine(const QString& line) = 0;
        virtual bool close() = 0;                    // ends the job: it prints
    };
    void setLinePrinter(std::unique_ptr<LinePrinter> printer);

private:
    int sendToPort(const QString& ls_port, const QByteArray& bytes, bool pause);
    int openDrawer();
    int printBytes(const QByteArray& bytes);

    std::unique_ptr<rt::dw::DataStore> m_printfile;
    std::unique_ptr<LinePrinter> m_linePrinter;
};

// The database server's current date and time: gfunc's answer unchanged,
// a null included. Throws rt::RuntimeError when gfunc holds no object.
QDateTime f_get_sysdatetime();

// Makes the global functions callable by name from data-window expressions:
// f_get_sysdatetime(), gf_zgs(), gf_gs(), f_get_company(), f_get_operator()
// and f_get_grant(operid, funcid). Calling it again changes nothing. The
// shell calls it once at start-up.
void registerExpressionFunctions();

} // namespace base
