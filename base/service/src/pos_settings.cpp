// The point-of-sale device settings: section "pos" of the shell's profile
// file, fixed values, the print buffer, the computer's name and the receipt
// switches of the system parameters, all into gvar.
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/library.h"
#include "runtime/numbers.h"
#include "runtime/profile.h"
#include "runtime/text.h"
#include "runtime/ui/object.h"

#include <QSysInfo>

namespace base {

namespace {

const QString kSection = QStringLiteral("pos");

// The print buffer: one text column, one row per text handed to the
// receipt printer's driver. Not read from a database.
const char* const kPrintStringObject = "retail_d_printstring";
// The column name print_string must match the one that appendRow and of_print_win use to reach the
// text.
const char* const kPrintStringSyntax =
    "release 9;\n"
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\n"
    "summary(height=0 )\n"
    "footer(height=0 )\n"
    "detail(height=64 )\n"
    "table(column=(type=char(4000) updatewhereclause=no name=print_string dbname=\"print_string\" )\n"
    " )\n";

// Dereferences gvar without a check, so it may run only after the null test at the top of
// of_default_global_var.
QString iniText(const QString& key, const QString& def)
{
    return rt::ProfileString(gvar->initfile, kSection, key, def);
}

// The sixteen receipt switches, in reading order: member and parameter.
struct ReceiptSwitch {
    // A pointer to member lets one loop fill the differently named fields, so a new switch needs
    // no more than a new row in the table below.
    QString n_global::*member;
    const char* parameter;
};
const ReceiptSwitch kReceiptSwitches[] = {
    {&n_global::gs_print_payno, "print_payno"},
    {&n_global::gs_print_operid, "print_operID"},
    {&n_global::gs_print_handcardno, "print_handcardno"},
    {&n_global::gs_print_computer, "print_computer"},
    {&n_global::gs_print_handcard, "print_handcard"},
    {&n_global::gs_print_time, "print_time"},
    {&n_global::gs_print_itemaddup, "print_itemaddup"},
    {&n_global::gs_print_backitem, "print_backitem"},
    {&n_global::gs_print_rows, "print_rows"},
    {&n_global::gs_print_type, "print_type"},
    {&n_global::gs_print_costamount, "print_costamount"},
    {&n_global::gs_print_discount, "print_discount"},
    {&n_global::gs_print_present, "print_present"},
    {&n_global::gs_print_change, "print_change"},
    {&n_global::gs_print_freeamount, "print_freeamount"},
    {&n_global::gs_print_receive, "print_receive"},
};

} // namespace

// Needs gvar to exist with its initfile already set, because the profile is read through it. A
// null gvar ends in an exception; a normal return gives true. Calling it again overwrites the
// settings and replaces the print buffer.
bool n_func::of_default_global_var()
{
    if (!gvar)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gvar"));
    n_global& g = *gvar;

    g.gs_printflag = iniText(QStringLiteral("printflag"), QStringLiteral("0"));
    g.gs_printertype = iniText(QStringLiteral("printertype"), QStringLiteral("IBM 4614(SureOne)系列"));
    g.gs_printer = iniText(QStringLiteral("printer"), QStringLiteral("COM1"));
    g.gs_title = iniText(QStringLiteral("title"), QStringLiteral(""));
    g.gs_footer = iniText(QStringLiteral("footer"), QStringLiteral(""));
    g.gi_emptyline = rt::Integer(iniText(QStringLiteral("emptyline"), QStringLiteral("6")));
    g.gs_footinfo = QStringLiteral("");
    g.gs_prt_option = QStringLiteral("1000");
    // The key is spelt header_lager in the profile. With any other spelling here, existing entries
    // would no longer be found and the default "1" would apply.
    g.gs_header_large = iniText(QStringLiteral("header_lager"), QStringLiteral("1"));
    g.gs_postype = QStringLiteral("other");
    g.gb_studyflag = false;

    // A model name may carry a bracketed note: "WINCOR BA63[USB]".
    const QString dispType = iniText(QStringLiteral("custdisp_type"), QStringLiteral("NONE"));
    // Positions count from 1 and 0 means no bracket. For "WINCOR BA63[USB]" the bracket is at 12,
    // so the first 11 characters remain: "WINCOR BA63", the exact text of_init_port compares with.
    const int bracket = rt::Pos(dispType, QStringLiteral("["));
    g.gs_custdisp_type = bracket > 0 ? rt::Left(dispType, bracket - 1) : dispType;
    g.gs_custdisp = iniText(QStringLiteral("custdisp_port"), QStringLiteral("NONE"));

    // With 0, of_open_drawer opens the drawer and of_open_drawer_last does nothing; with 1 it is
    // the other way round.
    g.gl_open_drawer = 0;
    g.gs_drawer = iniText(QStringLiteral("drawer"), QStringLiteral("NONE"));
    // openDrawer turns this list of decimal numbers into one byte per item. An empty text makes it
    // return 0 before it touches a device.
    g.gs_drawer_ord = iniText(QStringLiteral("drawer_ord"), QStringLiteral("27,112,0,128,128"));
    g.gs_opendrawerfile = QStringLiteral("opendrawer.dbf");
    // The line width in GBK bytes, to which titles and foot lines are padded. Enlarged titles are
    // centred in half of it, 21 for the default 42.
    g.gi_prt_len = rt::Integer(iniText(QStringLiteral("prt_len"), QStringLiteral("42")));
    g.gs_cut = iniText(QStringLiteral("cutpaper"), QStringLiteral("1"));
    g.gs_hz = iniText(QStringLiteral("HZ"), QStringLiteral("1"));

    auto& library = rt::dw::DefinitionLibrary::instance();
    // The definition is registered under its name once; a later call finds it there and skips
    // this.
    if (!library.contains(QString::fromLatin1(kPrintStringObject)))
        library.addSyntax(QString::fromLatin1(kPrintStringObject), QString::fromLatin1(kPrintStringSyntax));
    auto buffer = std::make_unique<rt::dw::DataStore>(QString::fromLatin1(kPrintStringObject));
    // On a repeated call this destroys the earlier buffer together with its unprinted rows. The
    // pointer in gvar must therefore be set again right after it.
    m_printfile = std::move(buffer);
    // gvar only borrows the buffer: m_printfile owns it, and the destructor of n_func clears this
    // pointer.
    g.gds_printfile = m_printfile.get();

    g.gs_computer = QSysInfo::machineHostName();
    if (g.gs_computer.isNull())
        g.gs_computer = QStringLiteral("");

    pos_f_init_cust();

    for (const ReceiptSwitch& s : kReceiptSwitches)
        g.*s.member = f_get_sysparm(QString::fromLatin1(s.parameter), QStringLiteral("1"));
    return true;
}

} // namespace base
