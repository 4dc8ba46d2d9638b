#pragma once
// The application's global state: a record of public settings that the shell
// fills at start and every library reads by member name. Texts start as the
// empty text (never null), numbers as 0 and flags as false unless a member
// says otherwise.
#include <QString>

namespace rt::dw { class DataStore; }

namespace base {

struct Environment {
    QString osName = QStringLiteral("");
    QString cpuType = QStringLiteral("");
    int screenWidth = 0;
    int screenHeight = 0;
};

class n_global {
public:
    // Database-kind codes, fixed in declaration order.
    const short any55 = 1, any60 = 2, syb11 = 3, syb12 = 4, mss60 = 5, mss70 = 6,
                ora70 = 7, ora80 = 8, db240 = 9, udb50 = 10, udb60 = 11;
    Environment sysenv;

    QString gs_appname = QStringLiteral("");
    QString gs_apppath = QStringLiteral("");
    QString gs_bus_opername = QStringLiteral("");
    QString gs_bus_operid = QStringLiteral("");
    QString initfile = QStringLiteral("");
    bool remoteaccess = false;
    QString gs_computer = QStringLiteral("");
    bool system_init = false;
    bool is_branch = false;
    bool is_distributed = false;
    QString appname = QStringLiteral("");
    QString gs_appdir = QStringLiteral("");
    QString g_branch_no = QStringLiteral("00");
    QString is_distributed_model = QStringLiteral("");
    QString apptitle = QStringLiteral("");
    QString gs_version = QStringLiteral("");
    QString gs_backcolor = QStringLiteral("");
    QString gs_backcolor_list = QStringLiteral("");
    QString gs_backcolor_hear = QStringLiteral("");
    QString gs_printertype = QStringLiteral("");
    QString gs_printer = QStringLiteral("");
    rt::dw::DataStore* gds_printfile = nullptr; // not owned
    QString gs_footer = QStringLiteral("");
    QString gs_footinfo = QStringLiteral("");
    QString gs_cut = QStringLiteral("");
    short gi_prt_len = 0;
    QString gs_prt_option = QStringLiteral("");
    QString gs_postype = QStringLiteral("");
    QString gs_hz = QStringLiteral("");
    bool gb_studyflag = false;
    QString gs_custdisp_type = QStringLiteral("");
    QString gs_custdisp = QStringLiteral("");
    long gl_cust_handle = 0;
    QString gs_drawer_ord = QStringLiteral("");
    long gl_open_drawer = 0;
    QString gs_drawer = QStringLiteral("");
    QString gs_opendrawerfile = QStringLiteral("");
    QString gs_cashierno = QStringLiteral("");
    QString gs_printflag = QStringLiteral("");
    QString gs_printmode = QStringLiteral("");
    short gi_emptyline = 0;
    QString gs_header_large = QStringLiteral("");
    QString gs_print_payno = QStringLiteral("");
    QString gs_print_operid = QStringLiteral("");
    QString gs_print_handcardno = QStringLiteral("");
    QString gs_print_computer = QStringLiteral("");
    QString gs_print_handcard = QStringLiteral("");
    QString gs_print_time = QStringLiteral("");
    QString gs_print_itemaddup = QStringLiteral("");
    QString gs_print_backitem = QStringLiteral("");
    QString gs_print_rows = QStringLiteral("");
    QString gs_print_type = QStringLiteral("");
    QString gs_print_costamount = QStringLiteral("");
    QString gs_print_discount = QStringLiteral("");
    QString gs_print_present = QStringLiteral("");
    QString gs_print_change = QStringLiteral("");
    QString gs_print_freeamount = QStringLiteral("");
    QString gs_print_receive = QStringLiteral("");
    QString gs_sys_entermode = QStringLiteral("");
    QString gs_title = QStringLiteral("");
};

// The window background colour held in gvar (a copy of gs_backcolor); a
// null text while gvar holds no object.
QString f_get_backcolor();

} // namespace base
