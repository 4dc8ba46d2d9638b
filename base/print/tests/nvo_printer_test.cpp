// The operating-system printer service over an injected list of printers:
// two local ones (one the system's default, one without papers), a remote
// one, and one that lists more papers than the old paper buffer held.
#include "base/print/nvo_printer.h"

#include "runtime/profile.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using base::nvo_printer;
using base::PrinterEntry;

namespace {

std::vector<PrinterEntry> injected()
{
    // Each paper is a code with its name, and the last value is the code of the printer's own
    // default paper: with nothing kept, of_getpapersize answers 9 here.
    PrinterEntry office{QStringLiteral("office_laser"), QStringLiteral("HP LaserJet 4050 Series"), QStringLiteral("CUPS"),
                        true, {{9, QStringLiteral("A4")}, {8, QStringLiteral("A3")}, {1, QStringLiteral("Letter")}}, 9};
    PrinterEntry remote{QStringLiteral("depot_remote"), QStringLiteral("Generic PDF Printer"), QStringLiteral("车场二楼"),
                        false, {{9, QStringLiteral("A4")}, {256, QStringLiteral("Custom")}}, 9};
    remote.remote = true;
    remote.state = 1; // printing
    // It gives 9 as its default paper but lists none, so keeping paper 9 must fail: the list of
    // papers decides.
    PrinterEntry bare{QStringLiteral("label_printer"), QString(), QStringLiteral("CUPS"), false, {}, 9};
    bare.state = 3; // error
    PrinterEntry many{QStringLiteral("wide_plotter"), QStringLiteral("Plotter"), QStringLiteral("CUPS"), false, {}, 9};
    // Codes run from 1 to 600, so code 590 sits past the 512th entry and is found only when the
    // search goes that far.
    for (int i = 1; i <= 600; ++i)
        many.papers.emplace_back(i, QStringLiteral("paper %1").arg(i));
    return {office, remote, bare, many};
}

class NvoPrinter : public ::testing::Test {
protected:
    // The profile folder moves to the temporary directory before the kit is made, so settings kept
    // during a test land there and no test sees a choice kept by another.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedFolder = rt::profileFolder();
        rt::setProfileFolder(dir.path());
        kit = std::make_shared<base::PrinterKit>(injected);
        systemDefaultBefore = QPrinterInfo::defaultPrinterName();
    }
    // The dialog hooks are static and would outlive the test that set them, so they are emptied
    // here. The profile folder goes back before dir is destroyed along with its files.
    void TearDown() override
    {
        nvo_printer::setDialogHooks({}, {});
        rt::setProfileFolder(savedFolder);
        // The system's default printer is never touched.
        EXPECT_EQ(QPrinterInfo::defaultPrinterName(), systemDefaultBefore);
    }
    // Reads printers.ini directly, with the printer's name as section, so the checks do not lean
    // on nvo_printer's own reading. The default text marks an entry that was never written.
    QString kept(const QString& printer, const char* key)
    {
        return rt::ProfileString(QStringLiteral("printers.ini"), printer, QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    QTemporaryDir dir;
    QString savedFolder, systemDefaultBefore;
    std::shared_ptr<base::PrinterKit> kit;
};

} // namespace

TEST_F(NvoPrinter, ListsThePrintersAndTellsTheirDriverPortStatusAndAttributes)
{
    nvo_printer p(kit);
    // Five entries against four printers: the first four are overwritten, the fifth stays, and the
    // result counts printers, not entries.
    std::vector<QString> list{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                              QStringLiteral("kept")};
    EXPECT_EQ(p.of_getprinterlist(list), 4);
    EXPECT_EQ(list, (std::vector<QString>{"office_laser", "depot_remote", "label_printer", "wide_plotter", "kept"}));

    // The answers follow from injected(): state 1 is told as 0x400 and state 3 as 0x2. A local
    // printer carries 0x40, a remote one 0x10, and the default adds 0x4, so office_laser gives
    // 0x44. An unknown name yields empty texts and -1.
    const struct {
        const char* name;
        const char* driver;
        const char* port;
        long status;
        int16_t attributes;
    } cases[] = {
        {"office_laser", "HP LaserJet 4050 Series", "CUPS", 0, 0x4 | 0x40},
        {"depot_remote", "Generic PDF Printer", "车场二楼", 0x400, 0x10},
        {"label_printer", "", "CUPS", 0x2, 0x40},
        {"no_such_printer", "", "", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.of_getdrivername(QString::fromUtf8(c.name)), QString::fromUtf8(c.driver)) << c.name;
        EXPECT_EQ(p.of_getportname(QString::fromUtf8(c.name)), QString::fromUtf8(c.port)) << c.name;
        EXPECT_EQ(p.of_getstatus(QString::fromUtf8(c.name)), c.status) << c.name;
        EXPECT_EQ(p.of_getattribute(QString::fromUtf8(c.name)), c.attributes) << c.name;
    }
    // An unknown printer leaves the caller's values alone.
    std::any out = QStringLiteral("untouched");
    int16_t size = 7, width = 8, length = 9;
    EXPECT_EQ(p.of_printer(QStringLiteral("no_such_printer"), 5, out, size, width, length), -1);
    EXPECT_EQ(std::any_cast<QString>(out), QStringLiteral("untouched"));
    EXPECT_EQ(size, 7);
    EXPECT_EQ(p.of_direct(QStringLiteral("no_such_printer"), QString()), -1);

    // No printers at all: 0, the caller's entries kept.
    nvo_printer none(std::make_shared<base::PrinterKit>([] { return std::vector<PrinterEntry>{}; }));
    std::vector<QString> mine{QStringLiteral("x")};
    EXPECT_EQ(none.of_getprinterlist(mine), 0);
    EXPECT_EQ(mine, std::vector<QString>{QStringLiteral("x")});
    EXPECT_EQ(none.of_getpbprinter(), QString());
}

TEST_F(NvoPrinter, MakingAPrinterTheDefaultIsTheProgramsOwn)
{
    nvo_printer p(kit);
    EXPECT_EQ(p.of_getpbprinter(), QStringLiteral("office_laser"));
    EXPECT_EQ(p.of_setdefault(QStringLiteral("depot_remote")), 1);
    EXPECT_EQ(p.of_getpbprinter(), QStringLiteral("depot_remote"));
    // The 0x4 bit moves with the choice: depot_remote goes from 0x10 to 0x14 and office_laser
    // drops from 0x44 to 0x40, although its injected entry still has the default flag set.
    EXPECT_EQ(p.of_getattribute(QStringLiteral("depot_remote")), 0x10 | 0x4);
    EXPECT_EQ(p.of_getattribute(QStringLiteral("office_laser")), 0x40);
    EXPECT_EQ(p.of_setdefault(QStringLiteral("no_such_printer")), -1);
    EXPECT_EQ(p.of_getpbprinter(), QStringLiteral("depot_remote"));
    // Kept in the program's settings: another service finds it.
    nvo_printer later(std::make_shared<base::PrinterKit>(injected));
    // The second service has a kit of its own, so the choice must not depend on state held in p's
    // kit.
    EXPECT_EQ(later.of_getpbprinter(), QStringLiteral("depot_remote"));
}

TEST_F(NvoPrinter, PaperAndOrientationAreKeptPerPrinterWhenThePrinterListsThePaper)
{
    nvo_printer p(kit);
    int16_t size = 0, width = 0, length = 0;
    // Nothing kept: the printer's own default paper.
    EXPECT_EQ(p.of_getpapersize(QStringLiteral("office_laser"), size, width, length), 1);
    EXPECT_EQ(size, 9);

    const struct {
        const char* printer;
        int16_t code, width, length;
        int16_t result;
    } cases[] = {
        {"office_laser", 8, 0, 0, 1},         // A3, listed
        {"office_laser", 11, 0, 0, -1},       // A5, not listed
        {"depot_remote", 256, 2100, 1400, 1}, // a custom size with its measures
        {"label_printer", 9, 0, 0, -1},       // a printer without papers
        {"wide_plotter", 590, 0, 0, 1},       // beyond 512 papers
        {"no_such_printer", 9, 0, 0, -1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.printer);
        // Read before the call, since a refusal must leave the earlier entry, which may not be
        // empty: office_laser has 8 kept from the first row when 11 is refused in the second.
        const QString before = kept(name, "papersize");
        EXPECT_EQ(p.of_setpapersize(name, c.code, c.width, c.length), c.result) << c.printer << " " << c.code;
        if (c.result != 1) {
            EXPECT_EQ(kept(name, "papersize"), before) << "nothing kept";
            continue;
        }
        // The variables are reused from row to row, so wide_plotter must bring back 0 and 0 after
        // depot_remote left 2100 and 1400 in them.
        EXPECT_EQ(p.of_getpapersize(name, size, width, length), 1);
        EXPECT_EQ(size, c.code);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(length, c.length);
    }
    // Command 6 answers as 5.
    std::any out;
    // Counts on the loop above having kept 256 for depot_remote.
    EXPECT_EQ(p.of_printer(QStringLiteral("depot_remote"), 6, out, size, width, length), 1);
    EXPECT_EQ(size, 256);

    // Orientation: 7 reads, 103 keeps 1 or 2 and refuses anything else.
    EXPECT_EQ(p.of_printer(QStringLiteral("office_laser"), 7, out, size, width, length), 1);
    // any_cast needs the exact type held, so this also fixes that command 7 answers with a
    // uint16_t, while 103 takes the long given below. With nothing kept, the orientation reads 1.
    EXPECT_EQ(std::any_cast<uint16_t>(out), 1);
    out = long(2);
    EXPECT_EQ(p.of_printer(QStringLiteral("office_laser"), 103, out, size, width, length), 1);
    EXPECT_EQ(p.of_printer(QStringLiteral("office_laser"), 7, out, size, width, length), 1);
    EXPECT_EQ(std::any_cast<uint16_t>(out), 2);
    out = QStringLiteral("横向");
    EXPECT_EQ(p.of_printer(QStringLiteral("office_laser"), 103, out, size, width, length), -1);
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "orientation"), QStringLiteral("2"));

    // A whole device mode: its public fields are kept.
    base::str_devmode dm;
    dm.dmpapersize = 1;
    dm.dmorientation = 1;
    EXPECT_EQ(p.of_modifyprinter(QStringLiteral("office_laser"), dm), 1);
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "papersize"), QStringLiteral("1"));
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "orientation"), QStringLiteral("1"));
    dm.dmpapersize = 11;
    EXPECT_EQ(p.of_modifyprinter(QStringLiteral("office_laser"), dm), -1);
}

TEST_F(NvoPrinter, TheDialogsKeepTheChoiceOrChangeNothing)
{
    nvo_printer p(kit);
    long left = -1, right = -1, top = -1, bottom = -1;
    // Hooks stand in for the dialogs, the first for of_printsetup and the second for of_pagesetup;
    // false means the user cancelled. The margins start at -1 so that a write would show.
    nvo_printer::setDialogHooks([](QPrinter&) { return false; }, [](QPageLayout&) { return false; });
    EXPECT_EQ(p.of_printsetup(nullptr), -1);
    EXPECT_EQ(p.of_pagesetup(nullptr, left, right, top, bottom), -1);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(bottom, -1);
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "papersize"), QStringLiteral("<none>"));

    // The units are set before the margins because setMargins reads its numbers in the layout's
    // current units. The results are hundredths of a millimetre: 25.4 mm comes back as 2540.
    nvo_printer::setDialogHooks({}, [](QPageLayout& layout) {
        layout.setUnits(QPageLayout::Millimeter);
        layout.setPageSize(QPageSize(QPageSize::A3));
        layout.setOrientation(QPageLayout::Landscape);
        layout.setMargins(QMarginsF(25.4, 25.4, 25.4, 25.4));
        return true;
    });
    EXPECT_EQ(p.of_pagesetup(nullptr, left, right, top, bottom), 1);
    EXPECT_EQ(left, 2540);
    EXPECT_EQ(right, 2540);
    EXPECT_EQ(top, 2540);
    EXPECT_EQ(bottom, 2540);
    // The call names no printer, so the choice goes to the current one, office_laser. A3 is kept
    // under its code in that printer's list, 8, and landscape as 2.
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "papersize"), QStringLiteral("8"));
    EXPECT_EQ(kept(QStringLiteral("office_laser"), "orientation"), QStringLiteral("2"));

    // A choice that cannot be kept (a paper the printer does not list) is a failure.
    nvo_printer::setDialogHooks({}, [](QPageLayout& layout) {
        layout.setPageSize(QPageSize(QPageSize::A5));
        return true;
    });
    EXPECT_EQ(p.of_pagesetup(nullptr, left, right, top, bottom), -1);
}

TEST_F(NvoPrinter, TextFromAByteBlock)
{
    // A names block: three offsets, then driver, device and port, each ended by 0.
    QByteArray block;
    // Eight bytes stand ahead of the texts, so the driver starts at index 8, the device at 17 and
    // the port at 30, in a block of 35 bytes.
    block.append(8, '\0');
    const int driver = int(block.size());
    block.append("winspool");
    block.append('\0');
    const int device = int(block.size());
    block.append("office_laser");
    block.append('\0');
    const int port = int(block.size());
    block.append("CUPS");
    block.append('\0');
    // Positions count from 1, hence the + 1 on each index: 18 gives the device, 9 the driver, 31
    // the port. Position 36 lies past the end and 0 before the start, and both give an empty text.
    EXPECT_EQ(nvo_printer::of_getstringfromblob(block, int16_t(device + 1)), QStringLiteral("office_laser"));
    EXPECT_EQ(nvo_printer::of_getstringfromblob(block, int16_t(driver + 1)), QStringLiteral("winspool"));
    EXPECT_EQ(nvo_printer::of_getstringfromblob(block, int16_t(port + 1)), QStringLiteral("CUPS"));
    EXPECT_EQ(nvo_printer::of_getstringfromblob(block, int16_t(block.size() + 1)), QString(""));
    EXPECT_EQ(nvo_printer::of_getstringfromblob(block, 0), QString(""));
    EXPECT_EQ(nvo_printer::of_getstringfromblob(QByteArray("ab"), 1), QStringLiteral("ab")); // no 0 at the end
}
