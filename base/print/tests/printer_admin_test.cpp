// The printer kit over the print system: printers, connections, drivers,
// the default printer and its port, queued jobs, captures and print jobs,
// all on the tests' own spooler (never the machine's printers).
#include "print_fixture.h"
#include "private_spooler.h"
#include "../../export/tests/office_reader.h"

#include "base/print/n_powerprinter.h"
#include "base/winapi.h"

#include <QDate>
#include <QLineEdit>
#include <QTemporaryFile>
#include <QtTest/QTest>

#include <functional>

using base::n_powerprinter;
using base::PrinterKit;
using spooltest::kQueue;
using spooltest::PrivateSpooler;

namespace {

// This is set while the program's statics are built, ahead of the test bodies, and its result is
// only looked at in SetUp, where false fails the test.
const bool kCupsHere = spooltest::pointCupsHere();

const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// All tests of this fixture work on one PrivateSpooler instance, so printers, jobs and the default
// outlive a single test. What a test adds or moves has to be undone in TearDown, or the next
// test's checks on the printer list would see it.
class PrinterAdmin : public printtest::PreviewTest {
protected:
    // The order matters: the CUPS check comes first, then the base fixture, then the check for the
    // tools, and only then is the spooler started. A failed ASSERT here makes gtest skip the test
    // body, though TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(kCupsHere);
        PreviewTest::SetUp();
        REQUIRE_READER(PrivateSpooler::toolsInstalled(), "cupsd with cups-filters' generic PDF driver");
        QString why;
        ASSERT_TRUE(spooler().start(&why)) << why.toStdString();
        // Output left by an earlier test must be gone before this one prints, since the tests tell
        // a finished job by what the spooler has written.
        spooler().clearOutput();
    }
    // Jobs go first, then the extra printers, then the default is named again. The default comes
    // last because a test may have moved it to a printer that the loop has just removed.
    void TearDown() override
    {
        // The spooler as the other tests know it: its one queue, the default,
        // and nothing waiting.
        spooler().lp("cancel", {QStringLiteral("-a"), kQueue});
        QByteArray names;
        spooler().lp("lpstat", {QStringLiteral("-e")}, &names);
        // Splitting at line ends leaves an empty last piece after the final newline, so blank
        // names are skipped. With "kivu_back\n" plus the fixture's own queue as output, only
        // kivu_back reaches lpadmin -x; the own queue is compared as UTF-8 bytes and kept.
        for (const QByteArray& n : names.split('\n'))
            if (!n.trimmed().isEmpty() && n.trimmed() != kQueue.toUtf8())
                spooler().lp("lpadmin", {QStringLiteral("-x"), QString::fromUtf8(n.trimmed())});
        spooler().lp("lpadmin", {QStringLiteral("-d"), kQueue});
        PreviewTest::TearDown();
    }
    static PrivateSpooler& spooler() { return PrivateSpooler::instance(); }
    static QString outFile(const char* name)
    {
        return QStringLiteral("file://") + PrivateSpooler::folder() + QStringLiteral("/out/") + QLatin1String(name);
    }
    // Holds a job of that title on the queue.
    static void holdJob(const QString& title)
    {
        // The file only has to live until lp has returned, because lp hands the contents to the
        // scheduler before it ends. It is deleted when this function returns.
        QTemporaryFile f;
        ASSERT_TRUE(f.open());
        f.write("运单\n");
        // lp is another process and opens the file by its name, so bytes still in Qt's write
        // buffer would be missing from the job.
        f.flush();
        // The hold option keeps the job on the queue instead of printing it, so a test can list it
        // without racing the printer. The title passed with -t is what the kit later reports as
        // pdocument. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(spooler().lp("lp", {QStringLiteral("-d"), kQueue, QStringLiteral("-H"), QStringLiteral("hold"),
                                      QStringLiteral("-t"), title, f.fileName()}),
                  0);
    }
};

TEST_F(PrinterAdmin, PrintersComeAndGoAndTheDefaultMoves)
{
    auto kit = std::make_shared<PrinterKit>();
    n_powerprinter p(kit);
    // The list puts a semicolon after every name, the last one included, so a single printer reads
    // as its name followed by one semicolon.
    EXPECT_EQ(p.of_getprinterlist(), kQueue + u';');
    EXPECT_EQ(p.of_getdefaultprintername(), kQueue);
    EXPECT_EQ(p.of_getdefaultprinterport(), QStringLiteral("file://") + spooler().outputFile());

    // A printer with the generic PDF driver, printing to a file.
    EXPECT_EQ(p.of_addprinter(QString(), QStringLiteral("kivu_front"), outFile("front.prn"), kPdfDriver, QString()), 1);
    // The new printer stands in front of the queue that was there before it, so the list does not
    // follow the order of adding.
    EXPECT_EQ(p.of_getprinterlist(), QStringLiteral("kivu_front;") + kQueue + u';');
    base::driver_info_2 d;
    EXPECT_EQ(p.of_getprinterdriver(QStringLiteral("kivu_front"), d), 1);
    EXPECT_EQ(d.pname, QStringLiteral("Generic PDF Printer"));
    // The path reported is a description named after the printer, not the kPdfDriver path that was
    // passed in. Only the end is compared because the folder in front of it belongs to the
    // spooler.
    EXPECT_TRUE(d.pdriverpath.endsWith(QStringLiteral("kivu_front.ppd"))) << d.pdriverpath.toStdString();
    EXPECT_TRUE(d.pconfigfile.isEmpty());

    // It becomes the print system's default, as another kit sees.
    EXPECT_EQ(p.of_setdefaultprinter(QStringLiteral("kivu_front")), 1);
    // A new kit with a handle of its own has to read the default from the print system, so this
    // would fail if the first kit had merely remembered the choice.
    EXPECT_EQ(n_powerprinter(std::make_shared<PrinterKit>()).of_getdefaultprintername(), QStringLiteral("kivu_front"));
    // This changes the port of kivu_front, which is the default at this point. The fixture's own
    // queue keeps its file output, which other tests print to.
    EXPECT_EQ(p.of_setdefaultprinterport(QStringLiteral("socket://127.0.0.1:9")), 1);
    EXPECT_EQ(p.of_getdefaultprinterport(), QStringLiteral("socket://127.0.0.1:9"));
    EXPECT_EQ(p.of_setdefaultprinterport(QStringLiteral("LPT1:")), 1);
    // Windows port names are turned into CUPS devices, and the numbering moves from one-based to
    // zero-based: LPT1: becomes /dev/lp0.
    EXPECT_EQ(p.of_getdefaultprinterport(), QStringLiteral("parallel:/dev/lp0"));

    // A driver added by its description, then a printer with it.
    EXPECT_EQ(p.of_addprinterdriver(QString(), QStringLiteral("kivu_driver"), QString(), QString(), kPdfDriver,
                                    QString(), 3),
              1);
    // Here the driver is given by the name registered just above, not by a path, so the driver has
    // to be added before this printer.
    EXPECT_EQ(p.of_addprinter(QString(), QStringLiteral("kivu_back"), QStringLiteral("socket://127.0.0.1:9"),
                              QStringLiteral("kivu_driver"), QStringLiteral("WinPrint")),
              1);
    std::vector<base::driver_info_2> drivers;
    int16_t count = 0;
    EXPECT_EQ(p.of_enumprinterdrivers(drivers, 5, count), 1);
    // An ASSERT, because the records below are read by index. kivu_front and the printers sharing
    // its driver give one record, and kivu_driver gives the second.
    ASSERT_EQ(count, 2) << "the PDF driver of the printers once, the added one";
    EXPECT_EQ(drivers[0].pname, QStringLiteral("Generic PDF Printer"));
    EXPECT_EQ(drivers[1].pname, QStringLiteral("kivu_driver"));
    EXPECT_EQ(drivers[1].pdatafile, kPdfDriver);
    EXPECT_EQ(drivers[1].dversion, 3);
    // The vector is sized to the five records asked for. Those past the count keep the 200 blanks
    // they were prepared with, so callers must go by the count and not by the vector's size.
    EXPECT_EQ(drivers[2].pname, QString(200, QLatin1Char(' ')));
    // Two drivers exist but there is room for one: the call answers the buffer code and still
    // reports how many records it filled, which is 1.
    EXPECT_EQ(p.of_enumprinterdrivers(drivers, 1, count), n_powerprinter::err_buffer_2small);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(p.of_delprinterdriver(QString(), QString(), QStringLiteral("kivu_driver")), 1);

    // A connection to a printer of another machine, and away again.
    EXPECT_EQ(p.of_addprinterconnection(QStringLiteral("\\\\printhost"), QStringLiteral("caiwu")), 1);
    EXPECT_TRUE(p.of_getprinterlist().contains(QStringLiteral("caiwu;")));
    // The connection was made with \\printhost and is removed with plain printhost, so both
    // spellings of the server must lead to the same connection.
    EXPECT_EQ(p.of_delprinterconnection(QStringLiteral("printhost"), QStringLiteral("caiwu")), 1);
    EXPECT_FALSE(p.of_getprinterlist().contains(QStringLiteral("caiwu;")));

    // Removing the default printer leaves no default behind.
    EXPECT_EQ(p.of_delprinter(QStringLiteral("kivu_front")), 1);
    EXPECT_EQ(p.of_delprinter(QStringLiteral("kivu_back")), 1);
    EXPECT_EQ(p.of_getprinterlist(), kQueue + u';');
    // Deleting kivu_front took the default with it, so the queue has to be named again before the
    // name can be checked.
    EXPECT_EQ(p.of_setdefaultprinter(kQueue), 1);
    EXPECT_EQ(p.of_getdefaultprintername(), kQueue);
}

// Each change the kit refuses, with its code and with the reason kept.
TEST_F(PrinterAdmin, RefusedChangesAnswerTheirCodes)
{
    auto system = std::make_shared<PrinterKit>();
    // A kit built on a function that returns its printers has no print system behind it. The list
    // can be read but not changed, so even well-formed changes must be refused with the code of
    // the operation.
    auto list = std::make_shared<PrinterKit>([] {
        base::PrinterEntry e;
        e.name = QStringLiteral("Front desk");
        e.driver = QStringLiteral("Generic PCL");
        e.isDefault = true;
        return std::vector<base::PrinterEntry>{e};
    });
    // The file must stay alive until the cases have run, since QTemporaryFile deletes it on
    // destruction. It exists and can be read, so the refusal has to come from its contents and not
    // from a missing path.
    QTemporaryFile notADriver;
    ASSERT_TRUE(notADriver.open());
    notADriver.write("just text\n");
    notADriver.flush();
    const QString plain = notADriver.fileName();
    struct Case {
        const char* what;
        std::shared_ptr<PrinterKit> kit;
        // The call gets its object as an argument instead of capturing one, so the loop can give
        // every case a fresh n_powerprinter on the kit that the case names.
        std::function<long(n_powerprinter&)> call;
        long code;
    };
    // These three only receive results. The lambdas hold them by reference, so they must be
    // declared before the table and outlive the loop; their contents are not checked.
    base::driver_info_2 d;
    std::vector<base::job_info_1> jobs;
    long n = 0;
    const std::vector<Case> cases = {
        {"a printer without a name", system,
         [](n_powerprinter& p) { return p.of_addprinter({}, {}, QStringLiteral("socket://h:9100"), {}, {}); },
         n_powerprinter::err_bad_argument},
        {"a port that names no device", system,
         [](n_powerprinter& p) { return p.of_addprinter({}, QStringLiteral("kivu_x"), QStringLiteral("nowhere"), {}, {}); },
         n_powerprinter::err_bad_argument},
        {"a name the print system refuses", system,
         [](n_powerprinter& p) {
             // CUPS does not allow a slash in a printer name. Name and port are both present, so
             // the answer is the code for a failed add and not the one for a bad argument.
             return p.of_addprinter({}, QStringLiteral("kivu/x"), QStringLiteral("socket://h:9100"), {}, {});
         },
         n_powerprinter::err_add_printer},
        {"a driver the print system does not know", system,
         [](n_powerprinter& p) {
             return p.of_addprinter({}, QStringLiteral("kivu_x"), QStringLiteral("socket://h:9100"),
                                    QStringLiteral("no-such-driver.ppd"), {});
         },
         n_powerprinter::err_add_printer},
        {"removing a printer that is not installed", system,
         [](n_powerprinter& p) { return p.of_delprinter(QStringLiteral("kivu_nobody")); }, n_powerprinter::err_prn_open},
        {"a connection without a server", system,
         [](n_powerprinter& p) { return p.of_addprinterconnection({}, QStringLiteral("caiwu")); },
         n_powerprinter::err_bad_argument},
        {"removing a connection never made", system,
         [](n_powerprinter& p) { return p.of_delprinterconnection(QStringLiteral("printhost"), QStringLiteral("caiwu")); },
         n_powerprinter::err_del_prnconn},
        {"a driver whose files hold no description", system,
         [plain](n_powerprinter& p) { return p.of_addprinterdriver({}, QStringLiteral("kivu_d"), {}, plain, plain, {}, 3); },
         n_powerprinter::err_add_driver},
        {"removing a driver of the print system", system,
         [](n_powerprinter& p) { return p.of_delprinterdriver({}, {}, QStringLiteral("Generic PDF Printer")); },
         n_powerprinter::err_del_driver},
        {"the driver of a printer that is not installed", system,
         [&d](n_powerprinter& p) { return p.of_getprinterdriver(QStringLiteral("kivu_nobody"), d); },
         n_powerprinter::err_prn_open},
        {"the jobs of a printer that is not installed", system,
         [&jobs, &n](n_powerprinter& p) { return p.of_enumprinterjobs(QStringLiteral("kivu_nobody"), 3, jobs, n); },
         n_powerprinter::err_prn_open},
        {"a default printer that is not installed", system,
         [](n_powerprinter& p) { return long(p.of_setdefaultprinter(QStringLiteral("kivu_nobody"))); },
         n_powerprinter::err_prn_set},
        {"a port that names nothing", system,
         [](n_powerprinter& p) { return p.of_setdefaultprinterport(QStringLiteral("FILE:")); },
         n_powerprinter::err_bad_argument},
        {"a printer added to a fixed list", list,
         [](n_powerprinter& p) {
             return p.of_addprinter({}, QStringLiteral("kivu_x"), QStringLiteral("socket://h:9100"), {}, {});
         },
         n_powerprinter::err_add_printer},
        {"a printer removed from a fixed list", list,
         [](n_powerprinter& p) { return p.of_delprinter(QStringLiteral("Front desk")); }, n_powerprinter::err_del_printer},
        {"a port changed in a fixed list", list,
         [](n_powerprinter& p) { return p.of_setdefaultprinterport(QStringLiteral("COM2:")); },
         n_powerprinter::err_prn_set},
        {"the jobs of a fixed list's printer", list,
         [&jobs, &n](n_powerprinter& p) { return p.of_enumprinterjobs(QStringLiteral("Front desk"), 3, jobs, n); },
         n_powerprinter::err_enum_jobs1},
        {"printing with nothing captured", system,
         [](n_powerprinter& p) { return p.of_printdib(1, QStringLiteral("截图")); }, n_powerprinter::err_nothing_2do},
        {"capturing a window that does not exist", system,
         [](n_powerprinter& p) { return p.of_capturewindow(0x7FFFFFF0u, 0); }, n_powerprinter::err_bad_argument},
        {"a font on a device context that is none", system,
         [](n_powerprinter& p) { return p.of_setprinterfont(12345, QStringLiteral("宋体"), 12, 0, 0, 0, 0); },
         n_powerprinter::err_bad_dc},
    };
    for (const Case& c : cases) {
        // A new object for every case means that the code and message read below can only come
        // from this case's call.
        n_powerprinter p(c.kit);
        EXPECT_EQ(c.call(p), c.code) << c.what;
        EXPECT_EQ(p.of_getextendederrorcode(), c.code) << c.what;
        // Trimmed first, because a message buffer that nothing was written to comes back as blanks
        // and would otherwise count as text.
        EXPECT_FALSE(p.of_getextendederrormessage().trimmed().isEmpty()) << c.what;
    }
    EXPECT_EQ(n_powerprinter(system).of_getprinterlist(), kQueue + u';') << "nothing was added";
}

TEST_F(PrinterAdmin, TheJobsWaitingOnAQueue)
{
    n_powerprinter p(std::make_shared<PrinterKit>());
    std::vector<base::job_info_1> jobs;
    // Starting at -1 shows that the call really writes the zero. An empty queue is a success with
    // no jobs, not an error.
    long n = -1;
    EXPECT_EQ(p.of_enumprinterjobs(kQueue, 3, jobs, n), 1);
    EXPECT_EQ(n, 0);
    holdJob(QStringLiteral("托运单 A001"));
    holdJob(QStringLiteral("托运单 A002"));
    // One used record goes in although four are asked for: the call must bring the vector to four
    // records itself.
    jobs.assign(1, {});
    jobs[0].priority = 99;
    EXPECT_EQ(p.of_enumprinterjobs(kQueue, 4, jobs, n), 1);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].pdocument, QStringLiteral("托运单 A001"));
    EXPECT_EQ(jobs[1].pdocument, QStringLiteral("托运单 A002"));
    // Jobs come in the order they were submitted, which is why A001 must have the lower id. The
    // position below counts from 1, so the second job has position 2.
    EXPECT_LT(jobs[0].jobid, jobs[1].jobid);
    EXPECT_EQ(jobs[0].pprintername, kQueue);
    EXPECT_EQ(jobs[0].pstatus, QStringLiteral("Held"));
    // A held CUPS job is reported with the Windows flag for a paused one, while the text beside it
    // keeps the word Held.
    EXPECT_EQ(jobs[0].status, base::JOB_STATUS_PAUSED);
    EXPECT_EQ(jobs[1].position, 2);
    EXPECT_FALSE(jobs[0].pusername.isEmpty());
    EXPECT_EQ(jobs[0].submitted.wyear, QDate::currentDate().year());
    EXPECT_TRUE(jobs[2].pdocument.isEmpty());
    // Fewer records than jobs: those that fit, and the code that says so.
    EXPECT_EQ(p.of_enumprinterjobs(kQueue, 1, jobs, n), n_powerprinter::err_enum_jobs2);
    // The count is the number of records written, 1, and not the number of jobs waiting, 2.
    EXPECT_EQ(n, 1);
}

TEST_F(PrinterAdmin, ACapturedWindowAndADrawnPageGoToTheQueue)
{
    auto kit = std::make_shared<PrinterKit>();
    n_powerprinter p(kit);
    // The clerk types into a field; its window is captured as it shows.
    QLineEdit edit;
    edit.resize(240, 30);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("A001"));
    // The typed text must be painted before the window is captured, since the picture is compared
    // with a grab of the field pixel by pixel.
    QCoreApplication::processEvents();
    const auto hwnd = std::uint32_t(base::win::handleOf(&edit));
    EXPECT_EQ(p.of_capturewindow(hwnd, 0), 1);
    // The size is compared on its own so that a wrong size shows as numbers; the comparison of the
    // images after it would only say that they differ.
    EXPECT_EQ(kit->captured(p.this_hdl).size(), edit.grab().size());
    EXPECT_EQ(kit->captured(p.this_hdl), edit.grab().toImage());
    EXPECT_EQ(p.of_capturedesktop(), 1);
    EXPECT_FALSE(kit->captured(p.this_hdl).isNull());

    // The field is captured again so that the picture last taken before printing is the field and
    // not the desktop.
    EXPECT_EQ(p.of_capturewindow(hwnd, 0), 1);
    EXPECT_EQ(p.of_printdib(1, QStringLiteral("截图")), 1);
    const QByteArray picture = spooler().waitForJob();
    EXPECT_TRUE(picture.startsWith("%PDF-")) << spooler().errorLog().toStdString();
    // Without this the next waitForJob could be satisfied by the picture's PDF, and the page drawn
    // below would not be tested.
    spooler().clearOutput();

    // A print job's page: a font set on its context, text drawn, printed.
    const long job = kit->openPrintJob(QStringLiteral("运单"));
    ASSERT_NE(job, 0);
    const long dc = p.of_getprinterdc(job);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(p.of_setprinterfont(dc, QStringLiteral("宋体"), 12, 1, 0, 0, 0), 1);
    // A size of 0 is refused and must leave the earlier font in place, which the checks on pixel
    // size and bold below confirm.
    EXPECT_EQ(p.of_setprinterfont(dc, QStringLiteral("宋体"), 0, 0, 0, 0, 0), n_powerprinter::err_bad_argument);
    // SelectObject returns the object it replaces, so selecting a stock font is the way to get
    // hold of the font that of_setprinterfont chose. It is selected back further down, before the
    // text is drawn.
    const base::gdi::Handle font = base::gdi::SelectObject(base::gdi::Handle(dc), base::gdi::GetStockObject(base::gdi::SYSTEM_FONT));
    // A point is 1/72 inch, so 12 points are 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(base::gdi::fontOf(font).pixelSize(), 16) << "12 points at 96 dots per inch";
    EXPECT_TRUE(base::gdi::fontOf(font).bold());
    base::gdi::SelectObject(base::gdi::Handle(dc), font);
    EXPECT_EQ(base::gdi::TextOut(base::gdi::Handle(dc), 40, 40, QStringLiteral("托运单 A001"), -1), 1);
    EXPECT_EQ(kit->closePrintJob(job), 1);
    // The device context belongs to the job, so asking for it after the close gives 0. All drawing
    // has to happen between opening and closing the job.
    EXPECT_EQ(p.of_getprinterdc(job), 0) << "the job has ended";
    EXPECT_TRUE(spooler().waitForJob().startsWith("%PDF-")) << spooler().errorLog().toStdString();
}

} // namespace
