// The printer-kit service over an injected printer list: names, lists,
// errors and device settings, with and without printers.
#include "base/print/n_powerprinter.h"
#include "base/winapi.h"

#include <gtest/gtest.h>

#include <type_traits>

using base::n_powerprinter;
using base::PrinterEntry;
using base::PrinterKit;

namespace {

// The default printer is deliberately the second entry, so code that simply takes the first one
// fails. Front desk has no default paper and no bins set, and its papers differ from the other's,
// which shows whose data a call returned.
std::vector<PrinterEntry> twoPrinters()
{
    PrinterEntry a;
    a.name = QStringLiteral("Front desk");
    a.driver = QStringLiteral("Generic PCL");
    a.port = QStringLiteral("ipp://front");
    a.papers = {{9, QStringLiteral("A4")}, {11, QStringLiteral("A5")}};
    PrinterEntry b;
    b.name = QStringLiteral("仓库 打印机");
    b.driver = QStringLiteral("Epson LQ");
    b.port = QStringLiteral("usb://lq");
    b.isDefault = true;
    // The second paper's name holds blanks itself, so in a text such as "256 241 x 280 mm" only
    // the first blank separates the code from the name.
    b.papers = {{8, QStringLiteral("A3")}, {256, QStringLiteral("241 x 280 mm")}};
    b.defaultPaper = 8;
    b.bins = {{7, QStringLiteral("Auto")}, {4, QStringLiteral("Manual")}};
    return {a, b};
}

TEST(PrinterKit, DefaultPrinterAndListsFromTheInjectedPrinters)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    n_powerprinter p(kit);
    EXPECT_NE(p.this_hdl, 0u);
    EXPECT_EQ(p.of_getdefaultprintername(), QStringLiteral("仓库 打印机"));
    EXPECT_EQ(p.of_getdefaultprinterdriver(), QStringLiteral("Epson LQ"));
    EXPECT_EQ(p.of_getdefaultprinterport(), QStringLiteral("usb://lq"));
    EXPECT_EQ(p.of_getprinterlist(), QStringLiteral("Front desk;仓库 打印机;"));
    EXPECT_EQ(p.of_getsupportedpapersizelist(), QStringLiteral("8 A3;256 241 x 280 mm;"));
    // The plain bin list gives codes only, in the printer's own order and not sorted: 7 comes
    // before 4. The named list gives the same bins with a blank and the name after the code.
    EXPECT_EQ(p.of_getpaperbinlist(), QStringLiteral("7;4;"));
    EXPECT_EQ(p.of_getnamedpaperbinlist(), QStringLiteral("7 Auto;4 Manual;"));

    // The old texts show that all three arguments are overwritten; joining them lets one
    // comparison cover them together.
    QString n = QStringLiteral("old"), d = QStringLiteral("old"), port = QStringLiteral("old");
    EXPECT_EQ(p.of_getdefaultprinterex(n, d, port), 1);
    EXPECT_EQ(n + u'|' + d + u'|' + port, QStringLiteral("仓库 打印机|Epson LQ|usb://lq"));
}

TEST(PrinterKit, ChangingTheDefaultPrinterChangesThePaperList)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    n_powerprinter p(kit);
    EXPECT_EQ(p.of_setdefaultprinter(QStringLiteral("Front desk")), 1);
    EXPECT_EQ(p.of_getdefaultprintername(), QStringLiteral("Front desk"));
    // The paper list is read for whichever printer is the default at the time of the call, so it
    // changes with the default and needs no new handle.
    EXPECT_EQ(p.of_getsupportedpapersizelist(), QStringLiteral("9 A4;11 A5;"));
    // A printer that is not installed is refused and the default stays.
    EXPECT_EQ(p.of_setdefaultprinter(QStringLiteral("Nowhere")), n_powerprinter::err_prn_set);
    EXPECT_EQ(p.of_getextendederrorcode(), n_powerprinter::err_prn_set);
    EXPECT_TRUE(p.of_getextendederrormessage().startsWith(QStringLiteral("No printer named")));
    EXPECT_EQ(p.of_getdefaultprintername(), QStringLiteral("Front desk"));
    // An empty name answers the same code as an unknown one; it is not taken as a wish for no
    // default.
    EXPECT_EQ(p.of_setdefaultprinter(QString()), n_powerprinter::err_prn_set);
}

TEST(PrinterKit, WithoutPrintersTheCallsAnswerFailure)
{
    auto kit = std::make_shared<PrinterKit>([] { return std::vector<PrinterEntry>{}; });
    n_powerprinter p(kit);
    EXPECT_EQ(p.of_getdefaultprintername(), QStringLiteral("No printer defined"));
    EXPECT_EQ(p.of_getdefaultprinterdriver(), QStringLiteral("No driver defined"));
    EXPECT_EQ(p.of_getdefaultprinterport(), QStringLiteral("No port defined"));
    // The lists stay empty without printers, while the single-value getters above answer a
    // readable text. Callers that test for emptiness must not do so with the printer name.
    EXPECT_EQ(p.of_getprinterlist(), QString());
    EXPECT_EQ(p.of_getsupportedpapersizelist(), QString());
    QString n = QStringLiteral("x"), d = QStringLiteral("y"), port = QStringLiteral("z");
    EXPECT_EQ(p.of_getdefaultprinterex(n, d, port), n_powerprinter::err_no_def_prn);
    // This call empties its three arguments when it fails, unlike the paper size getter below,
    // which keeps the 77 it was given.
    EXPECT_TRUE(n.isEmpty() && d.isEmpty() && port.isEmpty());
    int16_t size = 77;
    EXPECT_EQ(p.of_getpapersize(size), n_powerprinter::err_no_def_prn);
    EXPECT_EQ(size, 77);   // a failed getter leaves the variable alone
    EXPECT_EQ(p.of_getprinterorientationstring(), QStringLiteral("Unable to fetch Orientation"));
}

TEST(PrinterKit, HandlesAreOwnedPerInstanceAndGivenBackOnce)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    // Declared outside the block so that the number can still be asked about after both objects
    // are gone. Their destructors give the handles back, which takes the open count from 2 to 0.
    uint32_t first = 0;
    {
        n_powerprinter a(kit), b(kit);
        first = a.this_hdl;
        EXPECT_NE(a.this_hdl, b.this_hdl);
        EXPECT_EQ(kit->openHandles(), 2);
    }
    EXPECT_EQ(kit->openHandles(), 0);
    EXPECT_FALSE(kit->isOpen(first));
    // A handle the kit does not know is answered with a failure, not a crash.
    n_powerprinter c(kit);
    c.this_hdl = 0;
    EXPECT_EQ(c.of_getdefaultprintername(), QStringLiteral("No printer defined"));
    EXPECT_EQ(c.of_getprinterlist(), QString());
    // Front desk is installed, so the code shows that the handle is checked before the name is
    // looked up.
    EXPECT_EQ(c.of_setdefaultprinter(QStringLiteral("Front desk")), n_powerprinter::err_bad_argument);
    // With no valid handle there is no error text to fetch, and the caller gets its prepared
    // buffer of 512 blanks back.
    EXPECT_EQ(c.of_getextendederrormessage(), QString(512, QLatin1Char(' ')));
}

TEST(PrinterKit, ATextLongerThanItsBufferIsRefusedNotOverrun)
{
    auto kit = std::make_shared<PrinterKit>([] {
        std::vector<PrinterEntry> many;
        // Every name has 39 characters and its number: 60 * 39 + 110 digits + 60 semicolons make
        // 2510 characters, more than the list buffer takes.
        for (int i = 0; i < 60; ++i) {
            PrinterEntry e;
            e.name = QStringLiteral("Printer with a rather long name number %1").arg(i);
            e.isDefault = i == 0;
            many.push_back(e);
        }
        return many;
    });
    n_powerprinter p(kit);
    // The result is empty and not cut off after the last name that fits, so a caller cannot
    // mistake a partial list for a full one.
    EXPECT_EQ(p.of_getprinterlist(), QString());
    EXPECT_EQ(p.of_getextendederrorcode(), n_powerprinter::err_buffer_2small);
}

TEST(PrinterKit, DeviceSettingsAreKeptPerHandle)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    // Two handles on one kit: what p sets must not be seen by q. After p takes paper 256, q still
    // reads 8, the default printer's own paper.
    n_powerprinter p(kit), q(kit);
    int16_t v = 0;
    EXPECT_EQ(p.of_getpapersize(v), 1);
    EXPECT_EQ(v, 8);   // the default printer's own paper
    EXPECT_EQ(p.of_setpapersize(256), 1);
    EXPECT_EQ(p.of_getpapersize(v), 1);
    EXPECT_EQ(v, 256);
    EXPECT_EQ(q.of_getpapersize(v), 1);
    EXPECT_EQ(v, 8);
    // Values go through unchecked.
    EXPECT_EQ(p.of_setcopies(-3), 1);
    EXPECT_EQ(p.of_getcopies(v), 1);
    EXPECT_EQ(v, -3);
    EXPECT_EQ(p.of_setprintquality(-4), 1);
    EXPECT_EQ(p.of_getprintquality(v), 1);
    // Negative print qualities are valid named levels, with -4 as the high one, so the setter must
    // not refuse values below zero.
    EXPECT_EQ(v, n_powerprinter::dmres_high);
}

TEST(PrinterKit, OrientationLetsOnlyPortraitAndLandscapeThrough)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    n_powerprinter p(kit);
    EXPECT_EQ(p.of_getprinterorientationstring(), QStringLiteral("Portrait"));
    // The values are the nearest ones outside the valid 1 and 2, and a negative one. The setter
    // answers -2 for them without storing anything, so the text read afterwards is still Portrait.
    for (int16_t bad : {int16_t(0), int16_t(3), int16_t(-1)})
        EXPECT_EQ(p.of_setprinterorientation(bad), -2) << bad;
    EXPECT_EQ(p.of_getprinterorientationstring(), QStringLiteral("Portrait"));
    EXPECT_EQ(p.of_setprinterorientation(2), 1);
    EXPECT_EQ(p.of_getprinterorientationstring(), QStringLiteral("Landscape"));
    // Any other stored value reads as unknown.
    EXPECT_EQ(kit->setSetting(p.this_hdl, base::PrinterSetting::Orientation, 3), 1);
    // The value 3 was stored through the kit's own setSetting, which does not check orientations
    // as the setter of n_powerprinter does. The text therefore needs an answer for numbers outside
    // 1 and 2.
    EXPECT_EQ(p.of_getprinterorientationstring(), QStringLiteral("Unknown Orientation"));
}

TEST(PrinterKit, RecordsArePreparedBeforeTheKitIsCalled)
{
    auto kit = std::make_shared<PrinterKit>(twoPrinters);
    n_powerprinter p(kit);
    std::vector<base::driver_info_2> drivers;
    int16_t count = -9;
    // The list's two printers have two drivers; the third record keeps its blanks.
    EXPECT_EQ(p.of_enumprinterdrivers(drivers, 3, count), 1);
    ASSERT_EQ(drivers.size(), 3u);
    EXPECT_EQ(drivers[0].pname, QStringLiteral("Generic PCL"));
    EXPECT_EQ(drivers[1].pname, QStringLiteral("Epson LQ"));
    EXPECT_EQ(drivers[2].pconfigfile, QString(200, QLatin1Char(' ')));
    EXPECT_EQ(count, 2);

    std::vector<base::job_info_1> jobs(2);
    jobs[1].pdocument = QStringLiteral("old");
    jobs[1].priority = 5;
    long n = 0;
    // The result is ignored because a fixed list has no jobs to report. Only the preparation of
    // the records matters here, and asking for 0 must skip even that.
    p.of_enumprinterjobs(QStringLiteral("Front desk"), 0, jobs, n);
    EXPECT_EQ(jobs[1].pdocument, QStringLiteral("old"));   // nothing prepared for 0
    p.of_enumprinterjobs(QStringLiteral("Front desk"), 5, jobs, n);
    ASSERT_EQ(jobs.size(), 5u);
    EXPECT_TRUE(jobs[1].pdocument.isEmpty());
    // Preparing a record clears its texts but leaves its numbers, so 5 stays. Numbers are only
    // meaningful in records within the returned count.
    EXPECT_EQ(jobs[1].priority, 5);

    QString fonts;
    EXPECT_EQ(p.of_enumprinterfonts(fonts), 1);
    // The limit is on UTF-8 bytes and not on characters; a Chinese character in a font name takes
    // three of them.
    EXPECT_LE(fonts.toUtf8().size(), 1500);
}

// A job's submission time is the date controls' own record: one type for
// both, so a job's time goes into a date picker as it comes.
TEST(PrinterKit, AJobsSubmissionTimeIsTheDateControlsRecord)
{
    // Checked by the compiler, so giving jobs a time type of their own breaks the build. The
    // assignment below would not prove as much, since a conversion could make it work.
    static_assert(std::is_same_v<decltype(base::job_info_1::submitted), base::systemtime>);
    base::job_info_1 job;
    base::systemtime picked;
    picked.wyear = 2026;
    picked.wmonth = 12;
    picked.wday = 31;
    picked.whour = 23;
    job.submitted = picked;
    EXPECT_EQ(job.submitted.wyear, 2026);
    EXPECT_EQ(job.submitted.wday, 31);
    EXPECT_EQ(job.submitted.wmilliseconds, 0);
}

}  // namespace
