#pragma once
// The application's global state: a record of public settings that the shell
// fills at start and every library reads by member name.
#include <QString>

namespace rt { class DataStore; }

namespace base {

struct Environment {
    QString osName;
    QString cpuType;
    int screenWidth = 0;
    int screenHeight = 0;
};

class n_global {
public:
    // Database-kind codes, fixed in declaration order.
    const short any55 = 1, any60 = 2, syb11 = 3, syb12 = 4, mss60 = 5, mss70 = 6,
                ora70 = 7, ora80 = 8, db240 = 9, udb50 = 10, udb60 = 11;
    Environment sysenv;

    QString gs_appname;
    QString gs_apppath;
    QString gs_bus_opername;
    QString gs_bus_operid;
    QString initfile;
    bool remoteaccess = false;
    QString gs_computer;
    bool system_init = false;
    bool is_branch = false;
    bool is_distributed = false;
    QString appname;
    QString gs_appdir;
    QString g_branch_no = QStringLiteral("00");
    QString is_distributed_model;
    QString apptitle;
    QString gs_version;
    QString gs_backcolor;
    QString gs_backcolor_list;
    QString gs_backcolor_hear;
    QString gs_printertype;
    QString gs_printer;
    rt::DataStore* gds_printfile = nullptr; // not owned
    QString gs_footer;
    QString gs_footinfo;
    QString gs_cut;
    short gi_prt_len = 0;
    QString gs_prt_option;
    QString gs_postype;
    QString gs_hz;
    bool gb_studyflag = false;
    QString gs_custdisp_type;
    QString gs_custdisp;
    long gl_cust_handle = 0;
    QString gs_drawer_ord;
    long gl_open_drawer = 0;
    QString gs_drawer;
    QString gs_opendrawerfile;
    QString gs_cashierno;
    QString gs_printflag;
    QString gs_printmode;
    short gi_emptyline = 0;
    QString gs_header_large;
    QString gs_print_payno;
    QString gs_print_operid;
    QString gs_print_handcardno;
    QString gs_print_computer;
    QString gs_print_handcard;
    QString gs_print_time;
    QString gs_print_itemaddup;
    QString gs_print_backitem;
    QString gs_print_rows;
    QString gs_print_type;
    QString gs_print_costamount;
    QString gs_print_discount;
    QString gs_print_present;
    QString gs_print_change;
    QString gs_print_freeamount;
    QString gs_print_receive;
    QString gs_sys_entermode;
    QString gs_title;
};

// The window background colour held in gvar.
QString f_get_backcolor();

} // namespace base
