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

namespace rt::dw { class DataStore; class DataWindow; }

namespace rt {
class Decimal;
}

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
    // equals ls_varcode trimmed and upper-cased; when no row changed, a row
    // is added with the code as passed and the name "系统变量" + code.
    // Without work pending on rt::sqlca the change is committed (true) or
    // rolled back (false) at once. With the caller's work pending it runs
    // under a savepoint: a failure takes back only this change (false), a
    // success is committed or rolled back with the caller's work (true).
    bool of_set_sysvar(const QString& ls_varcode, const QString& ls_varvalue) const;

    // ---- point-of-sale device settings ------------------------------------
    // Loads the device settings into gvar: section "pos" of the profile
    // file gvar->initfile, fixed values, a new empty print buffer in
    // gvar->gds_printfile (owned by this object, replacing the buffer of an
    // earlier call), the computer's name and the sixteen receipt switches
    // from the system parameters; initialises the customer display. Answers
    // true. Throws rt::RuntimeError when gvar holds no object.
    bool of_default_global_var();
    // Prepares the port of the customer display named by
    // gvar->gs_custdisp_type on gvar->gs_custdisp (which it may rewrite with
    // the answer of the port set-up) and greets the customer on it.
    virtual void pos_f_init_cust();

    // ---- customer-display drivers ------------------------------------------
    // Every driver writes only when gvar->gs_custdisp, upper-cased, is one
    // of "COM1".."COM6"; it opens the port for the call and closes it again.
    // Texts go out as GBK bytes. Nothing is reported to the caller.
    // The port set-up of the display (as of_init_port).
    QString pos_f_init_port(const QString& port, std::optional<int> baudrate, int bytesize, int parity,
                            int stopbits);
    // The start command FF 07 CR LF of the MBIG-24064G to the device "cdisplay".
    void pos_f_cust_init();
    // Returns after at least al_milliseconds (at once for null or below 1).
    void pos_f_delay(std::optional<long> al_milliseconds) const;
    // As of_xlen_str.
    QString pos_f_xlen_str(const QString& oldstr, std::optional<int> xlen, std::optional<int> alignment) const;
    // IBM-SUREONE: US, then a 20-column line: outputstr centred, or behind
    // "TOT:"/"CHG:" + the currency when as_desc is 应收:/找零: (either colon).
    void pos_f_custdisp(const QString& outputstr, const QString& as_desc, const QString& as_coin);
    // 220S: the text and CR.
    void pos_f_custdisp_220s(const QString& outputstr);
    // ABS: SO FF, then the text.
    void pos_f_custdisp_abs(const QString& outputstr);
    // CX-D8: ESC Q A number CR, then after 100 ms lamp ESC s '0'+n for a
    // type 0..4; a type above 4 sends the trimmed text as a command. A
    // number that reads as 0 sends nothing.
    void pos_f_displayer_cxd8(const QString& as_outstring, std::optional<int> ai_opttype);
    // Posiflex PD-100, PD2101, PD-2200 and PD-7000.
    void pos_f_custdisp_posiflex100(const QString& as_str, std::optional<int> as_stu);
    void pos_f_custdisp_posiflex2101(const QString& as_str, const QString& as_price);
    void pos_f_custdisp_posiflex2200(const QString& outputstr);
    void pos_f_custdisp_posiflex7000(const QString& as_str, const QString& as_price);
    // PD-8000A: US, the trimmed text cut to 20 bytes, LF CR, then the
    // trimmed price; one byte per write, 10 ms apart.
    void pos_f_displayer_pd8000a(const QString& as_outstr, const QString& as_price);
    // LanPos6000: the trimmed string in one write.
    void pos_f_displayer_lanpos6000(const QString& as_outstring);
    // 亚仿 PD family: the start (start command and the model command of
    // gvar->gs_custdisp_type; the handle number kept in gl_cust_handle), and
    // the framed texts of each model, one byte per write, 10 ms apart.
    void pos_f_custdisp_init_pd();
    void pos_f_custdisp_pd5111(const QString& outputstr);
    void pos_f_custdisp_pd5220(const QString& as_str, const QString& as_price);
    void pos_f_custdisp_pd100c(const QString& as_itemname, const QString& as_price);
    // DIY-POS PD-VFD220: set-up (STX B 0, STX C 1, FF) and FF, ESC Q A
    // text CR, ESC Q B price CR.
    void pos_f_custdisp_init_diyvfd220();
    void pos_f_custdisp_diyvfd220(const QString& as_str, const QString& as_price);
    // DIY-POS PD-VFD8C: CAN, ESC Q A text CR, ESC s phase, US _ code 0,
    // US s currency.
    void pos_f_custdisp_diyvfd8c(const QString& as_str, std::optional<int> ai_phase, std::optional<int> ai_currency);
    // The same family through the serial library opened at start-up
    // (gefunc->com_send): the text line; ESC s 0 then ESC s mode.
    void pos_f_custdisp_vfd8c(const QString& as_str);
    void pos_f_vfd8c_chinese(std::optional<int> ai_mode);
    // ZQ-8DL: ESC Q A text CR and the digit of a flag 0..4 (below 0 is 0);
    // a flag of 5 or more, or null, sends the text unchanged.
    void pos_f_displayer_zq8dl(const QString& as_outstring, std::optional<int> ai_flag);
    // DSP-811: ESC Q A, 11 positions (';' unlit, the point extra), CR; an
    // amount over 11 bytes (12 with a point) sends nothing.
    void pos_f_glky_custdisp(const QString& outputstr);
    // DSP-LK822: FF and the four lines, each after its position command.
    void pos_f_glky_lk822_custdisp(const QString& outputstr_1, const QString& outputstr_2,
                                   const QString& outputstr_3, const QString& outputstr_4);
    // 甘雨GY1011: the trimmed text right-aligned in 9 bytes through the
    // portset library (opened on the first call; "客显GY1011初始化失败！"
    // when it does not open).
    void pos_f_custdisp_gy1011(const QString& outputstr);
    // WD-202: ESC Q A line CR, 100 ms, ESC Q B line CR; a first text alone
    // goes out unchanged.
    void pos_f_displayer_wd202(const QString& as_outstr1, const QString& as_outstr2);
    // 商基客显 through gefunc->com_send: ESC Q A amount CR (not sent over 11
    // bytes, 12 with a point); the labels 1..5 reset, then ai_mode set to
    // ai_status.
    void pos_f_sunkey_custdisp(const QString& outputstr);
    void pos_f_sunkey_chinese(std::optional<int> ai_mode, std::optional<int> ai_status);
    // 314LED through gefunc->com_send: ESC Q A trimmed text CR; a failed
    // send says "客显数据传送错误，建议重新启动。".
    void pos_f_displayer_314led(const QString& outputstr);
    // MBI-2406G: ~B~, ~L<row><column>~, ~S<text>~.
    void pos_f_mbi_custdisp_init();
    void pos_f_custdisp_line(std::optional<int> ai_row, std::optional<int> ai_colum);
    void pos_f_mbi_custdisp(const QString& outputstr);
    // Wincor BA63, direct: port set-up (of_init_port, pos_f_init_port),
    // then through of_custdisp_str ESC [2J, ESC [1;1H and the text
    // right-aligned in 20 bytes.
    void pos_f_displayer_wincor_ba63(const QString& as_str);
    void pos_f_custdisp_ba63(const QString& outputstr);
    // Wincor Nixdorf BA63: starts gvar->gs_appdir/BA63.PIF with the trimmed
    // text; "程序BA63.PIF未找到" when it is not there.
    void pos_f_custdisp_wincor(const QString& outputstr);
    // 海信HK_VC108: FF, then ESC Q A amount CR (only digits, '.', '-';
    // anything else ';'); "海信客显创建失败!" / "海信客显显示失败!" when the port
    // does not open or the amount is not written. The settings: ESC s d,
    // US P l, US s c (values 0..9 as bytes; others not sent), 8 ms apart.
    void pos_f_custdisp_hkvc108(const QString& outputstr);
    void pos_f_custdisp_hkvc108_hz(std::optional<int> ai_desc, std::optional<int> ai_last,
                                   std::optional<int> ai_coin);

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

    // The head of a receipt: gvar->gs_title centred on gvar->gi_prt_len
    // (half of it when enlarged), framed by the control bytes of
    // gvar->gs_printertype, handed to of_print (four pieces for the
    // enlarged head of "SEIKO LTP2342兼容热敏"). Nothing but the title.
    void of_print_header();
    // The foot: the lines of gvar->gs_footer ("~n" between lines) centred
    // when footer_flag is true, gvar->gs_footinfo right-aligned when it
    // holds more than blanks, key "emptyline" of section "pos" (default 5)
    // line feeds, and the model's cut command unless gvar->gs_cut holds a
    // value other than "1"; as one line of the list form of of_print. For
    // "使用Windows驱动打印机" the collected receipt is then printed
    // (of_print_win, which takes the printed rows out of the buffer).
    void of_print_footer(bool footer_flag);
    // The paper-cut bytes of a printer model ("" for the models that cut
    // by themselves or not at all).
    static QByteArray of_cut_command(const QString& model);
    // The pinyin initials of a text, lower case: of its GBK bytes, or of
    // GBK bytes as they stand.
    QString f_get_spell(const QString& as_inputstring) const;
    QString f_get_spell(const QByteArray& gbk) const;

    // The money objects of a report (visible, tag holding "MONEY") shown
    // at the operator's report scale (system parameter gs_operid +
    // "_rpt_scale", percent, default 100): each hidden and replaced by a
    // computed field at its place, its value times the scale, format
    // "0.00"; a detail column's header text "<name>_t" replaced the same way.
    // Nothing changes without rows or at a scale of 100 or 0. The same on a
    // nested report's data store.
    void of_output_discount(rt::dw::DataWindow& adw) const;
    void of_output_discount(rt::dw::DataStore& adw) const;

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
// f_get_grant(operid, funcid) and f_amount_upper(amount). Calling it again
// changes nothing. The shell calls it once at start-up.
void registerExpressionFunctions();

// An amount in capital Chinese figures, rounded to 分: 1234.5 →
// "壹仟贰佰叁拾肆元伍角整", 1000.05 → "壹仟元零伍分", 0 → "零元整", a
// negative amount begins with "负". Empty beyond 万亿.
QString f_amount_upper(const rt::Decimal& amount);

} // namespace base
