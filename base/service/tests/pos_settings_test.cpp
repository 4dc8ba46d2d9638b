/*
 * Loads the global settings through of_default_global_var and checks the fields it leaves in gvar.
 * The fixture puts its own n_global and n_func behind the global pointers gvar and gfunc, and
 * points initfile into the test directory. Values come from two places, the ini file written by
 * writeIni and rows of sn_sys_parameter, with built-in defaults where neither has an entry. The
 * call must come after the ini file and the rows are in place, since a later change shows only
 * after another load.
 */
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "setting_db.h"

#include "runtime/dw/datastore.h"
#include "runtime/ui/object.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns the two global objects for the length of one test and puts the earlier pointers back
// afterwards.
class PosSettings : public SettingDb {
protected:
    void SetUp() override
    {
        // The base goes first because dir, used for initfile below, comes from it.
        SettingDb::SetUp();
        savedGvar = gvar;
        savedGfunc = gfunc;
        global = std::make_unique<base::n_global>();
        func = std::make_unique<base::n_func>();
        gvar = global.get();
        gfunc = func.get();
        // The path is set but no file is created, so a test that never calls writeIni runs on the
        // defaults.
        gvar->initfile = dir.filePath(QStringLiteral("kivu.ini"));
    }
    void TearDown() override
    {
        // func goes before global and while gvar still points to it: destroying the utility object
        // clears gds_printfile in gvar, which must still exist then.
        func.reset();
        global.reset();
        gvar = savedGvar;
        gfunc = savedGfunc;
        SettingDb::TearDown();
    }

    // Replaces the whole file, so keys of an earlier call do not linger. The text is flushed when
    // f goes out of scope, before the caller loads the settings. A failed open ends this helper,
    // not the calling test.
    void writeIni(const QByteArray& text)
    {
        QFile f(gvar->initfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    base::n_global* savedGvar = nullptr;
    base::n_func* savedGfunc = nullptr;
    std::unique_ptr<base::n_global> global;
    std::unique_ptr<base::n_func> func;
};

} // namespace

TEST_F(PosSettings, DefaultsWithoutAnIniFile)
{
    ASSERT_TRUE(func->of_default_global_var());
    const base::n_global& g = *gvar;
    EXPECT_EQ(g.gs_printflag, QStringLiteral("0"));
    EXPECT_EQ(g.gs_printertype, QStringLiteral("IBM 4614(SureOne)系列"));
    EXPECT_EQ(g.gs_printer, QStringLiteral("COM1"));
    EXPECT_EQ(g.gs_title, QStringLiteral(""));
    EXPECT_EQ(g.gs_footer, QStringLiteral(""));
    EXPECT_EQ(g.gi_emptyline, 6);
    EXPECT_EQ(g.gs_footinfo, QStringLiteral(""));
    EXPECT_EQ(g.gs_prt_option, QStringLiteral("1000"));
    EXPECT_EQ(g.gs_header_large, QStringLiteral("1"));
    EXPECT_EQ(g.gs_postype, QStringLiteral("other"));
    EXPECT_FALSE(g.gb_studyflag);
    EXPECT_EQ(g.gs_custdisp_type, QStringLiteral("NONE"));
    EXPECT_EQ(g.gs_custdisp, QStringLiteral("NONE"));
    EXPECT_EQ(g.gl_open_drawer, 0);
    EXPECT_EQ(g.gs_drawer, QStringLiteral("NONE"));
    EXPECT_EQ(g.gs_drawer_ord, QStringLiteral("27,112,0,128,128"));
    EXPECT_EQ(g.gs_opendrawerfile, QStringLiteral("opendrawer.dbf"));
    EXPECT_EQ(g.gi_prt_len, 42);
    EXPECT_EQ(g.gs_cut, QStringLiteral("1"));
    EXPECT_EQ(g.gs_hz, QStringLiteral("1"));
    // The value is not fixed by the test, so only its presence is checked.
    EXPECT_FALSE(g.gs_computer.isNull());
    // The sixteen receipt switches: absent parameters are on.
    for (const QString* s : {&g.gs_print_payno, &g.gs_print_operid, &g.gs_print_handcardno, &g.gs_print_computer,
                             &g.gs_print_handcard, &g.gs_print_time, &g.gs_print_itemaddup, &g.gs_print_backitem,
                             &g.gs_print_rows, &g.gs_print_type, &g.gs_print_costamount, &g.gs_print_discount,
                             &g.gs_print_present, &g.gs_print_change, &g.gs_print_freeamount, &g.gs_print_receive})
        EXPECT_EQ(*s, QStringLiteral("1"));

    ASSERT_NE(g.gds_printfile, nullptr);
    EXPECT_EQ(g.gds_printfile->RowCount(), 0);
    // Columns count from 1, so print_string is the first column of the buffer.
    EXPECT_EQ(g.gds_printfile->columnNumber(QStringLiteral("print_string")), 1);
}

TEST_F(PosSettings, ReadsTheSectionPos)
{
    // The printer key under [database] is a decoy that must not win over COM3. The section is
    // written [POS] here and [pos] further down, and both are found.
    writeIni("[database]\nprinter=LPT9\n"
             "[POS]\n"
             "printflag=1\n"
             "PrinterType=Epson TM-88III\n"
             "printer=COM3\n"
             "title=宏达运输\n"
             "footer=谢谢惠顾~n欢迎再来\n"
             "emptyline=3\n"
             "header_large=0\n"
             "custdisp_port=COM2\n"
             "drawer=LPT1\n"
             "drawer_ord=27,112,1\n"
             "prt_len=abc\n"
             "cutpaper=\n"
             "hz=0\n");
    exec(QStringLiteral("insert into sn_sys_parameter values ('print_operID', '0', null)"));
    // A row with an empty value counts as present: gs_print_receive becomes empty, while
    // print_payno, which has no row, stays "1".
    exec(QStringLiteral("insert into sn_sys_parameter values ('print_receive', '', null)"));
    ASSERT_TRUE(func->of_default_global_var());
    const base::n_global& g = *gvar;
    EXPECT_EQ(g.gs_printflag, QStringLiteral("1"));
    EXPECT_EQ(g.gs_printertype, QStringLiteral("Epson TM-88III"));
    EXPECT_EQ(g.gs_printer, QStringLiteral("COM3"));   // not the other section's key
    EXPECT_EQ(g.gs_title, QStringLiteral("宏达运输"));
    EXPECT_EQ(g.gs_footer, QStringLiteral("谢谢惠顾~n欢迎再来"));
    EXPECT_EQ(g.gi_emptyline, 3);
    EXPECT_EQ(g.gs_header_large, QStringLiteral("1"));   // only "header_lager" counts
    EXPECT_EQ(g.gs_custdisp, QStringLiteral("COM2"));
    EXPECT_EQ(g.gs_drawer, QStringLiteral("LPT1"));
    EXPECT_EQ(g.gs_drawer_ord, QStringLiteral("27,112,1"));
    // Text in a numeric key gives 0 and not the default, which would be 42 here.
    EXPECT_EQ(g.gi_prt_len, 0);                           // not a number
    EXPECT_EQ(g.gs_cut, QStringLiteral(""));              // present and empty
    EXPECT_EQ(g.gs_hz, QStringLiteral("0"));
    EXPECT_EQ(g.gs_print_operid, QStringLiteral("0"));
    EXPECT_EQ(g.gs_print_receive, QStringLiteral(""));
    EXPECT_EQ(g.gs_print_payno, QStringLiteral("1"));

    writeIni("[pos]\nheader_lager=0\nemptyline=x\n");
    ASSERT_TRUE(func->of_default_global_var());
    EXPECT_EQ(gvar->gs_header_large, QStringLiteral("0"));
    EXPECT_EQ(gvar->gi_emptyline, 0);
    EXPECT_EQ(gvar->gs_printer, QStringLiteral("COM1"));  // a later call loads everything again
}

TEST_F(PosSettings, DisplayTypeLosesItsBracketedNote)
{
    // The type is cut at the first bracket, so "爱宝[串口][2]" keeps "爱宝" and "[note]" keeps nothing.
    // A value without a bracket stays whole.
    struct Case {
        const char* value;
        const char* type;
    };
    const Case cases[] = {
        {"WINCOR BA63[USB]", "WINCOR BA63"},
        {"[note]", ""},
        {"LD220", "LD220"},
        {"爱宝[串口][2]", "爱宝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeIni(QByteArray("[pos]\ncustdisp_type=") + c.value + "\n");
        func->of_default_global_var();
        EXPECT_EQ(gvar->gs_custdisp_type, QString::fromUtf8(c.type));
    }
}

TEST_F(PosSettings, EachCallGivesANewEmptyPrintBuffer)
{
    func->of_default_global_var();
    rt::dw::DataStore* first = gvar->gds_printfile;
    ASSERT_NE(first, nullptr);
    // Row 0 means append, and the new row's number comes back, which is 1 in an empty buffer.
    const long row = first->InsertRow(0);
    ASSERT_EQ(row, 1);
    ASSERT_EQ(first->SetItem(row, QStringLiteral("print_string"), rt::Value("合计: 12.00")), 1);
    EXPECT_EQ(first->GetItemString(1, QStringLiteral("print_string")), QStringLiteral("合计: 12.00"));

    func->of_default_global_var();
    ASSERT_NE(gvar->gds_printfile, nullptr);
    // The row written before the second call is gone. The buffer is reached through gvar again,
    // because first belongs to the earlier load.
    EXPECT_EQ(gvar->gds_printfile->RowCount(), 0);

    // The buffer goes with the utility object, and gvar forgets it.
    func.reset();
    EXPECT_EQ(gvar->gds_printfile, nullptr);
}

TEST_F(PosSettings, NoGlobalStateIsANullObjectError)
{
    // Only the pointer is cleared. The object is still owned by global, and TearDown restores
    // gvar.
    gvar = nullptr;
    EXPECT_THROW(func->of_default_global_var(), rt::RuntimeError);
}
