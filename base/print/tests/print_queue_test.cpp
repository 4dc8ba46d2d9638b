// Printing through a real print queue: the tests' own spooler takes the job,
// and the PDF its queue writes holds the pages a clerk asked for.
#include "print_fixture.h"
#include "private_spooler.h"
#include "../../export/tests/office_reader.h"

#include "runtime/interaction.h"
#include "realinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace printtest;
using namespace spooltest;
using base::w_preview_base;
using base::w_print_setup;

namespace {

// Every CUPS client of this process asks the private spooler.
const bool kCupsHere = pointCupsHere();

// A goods slip window: the clerk types the consignee, the slip shows it.
const char* kSlipSyntax =
    "release 9;\n"
    "datawindow(units=0 processing=0 print.documentname=\"托运单\" print.paper.size=9 print.preview=no )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=400 )\n"
    "table(column=(type=char(20) name=docno dbname=\"docno\" ) column=(type=char(40) name=shr dbname=\"shr\" )\n"
    " column=(type=decimal(2) name=je dbname=\"je\" ) )\n"
    "text(band=detail text=\"托运单号\" x=\"10\" y=\"10\" height=\"60\" width=\"300\" name=t_docno )\n"
    "column(band=detail id=1 x=\"320\" y=\"10\" height=\"60\" width=\"500\" tabsequence=20 name=docno )\n"
    "text(band=detail text=\"收货人\" x=\"10\" y=\"100\" height=\"60\" width=\"300\" name=t_shr )\n"
    "column(band=detail id=2 x=\"320\" y=\"100\" height=\"60\" width=\"800\" tabsequence=10 edit.limit=40 name=shr )\n"
    "text(band=detail text=\"运费\" x=\"10\" y=\"190\" height=\"60\" width=\"300\" name=t_je )\n"
    "column(band=detail id=3 x=\"320\" y=\"190\" height=\"60\" width=\"400\" format=\"0.00\" name=je )\n";

class w_slip_host : public rt::Window {
public:
    w_slip_host() : rt::Window(QStringLiteral("w_slip_host")) { Resize(3000, 2000); }
};

// The spooler is one instance shared by the tests and stays running between them. SetUp starts it
// where needed, as one test stops it, and clears what could carry over from test to test.
class PrintQueue : public PreviewTest {
protected:
    void SetUp() override
    {
        // The flag is set while the program's globals are initialised, before any test runs. If it
        // failed, the fatal check keeps the test body from running at all.
        ASSERT_TRUE(kCupsHere);
        PreviewTest::SetUp();
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_slip_host")))
            rt::WindowRegistry::registerClass<w_slip_host>(QStringLiteral("w_slip_host"));
        REQUIRE_READER(PrivateSpooler::toolsInstalled(), "cupsd with cups-filters' generic PDF driver");
        REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
        QString why;
        ASSERT_TRUE(spooler().start(&why)) << why.toStdString();
        // Removes output of earlier jobs, so the pages read later belong to this test.
        spooler().clearOutput();
        // The chosen printer is kept for the whole program, and the dialog test leaves the queue
        // chosen. Emptying it lets each test start without a choice.
        rt::dw::setProgramPrinter(QString());
    }
    void TearDown() override
    {
        // The hook and the interactive switch belong to the whole program too. They are reset here
        // so that a test broken off halfway does not pass them on.
        base::setPrintDialogHook({});
        rt::setInteractive(false);
        PreviewTest::TearDown();
    }
    static PrivateSpooler& spooler() { return PrivateSpooler::instance(); }

    // The pages the queue wrote for the last job.
    QStringList printedPages(QString* pdfPath = nullptr)
    {
        // An empty result means the job never came out; the spooler's own log then goes into the
        // failure text.
        const QByteArray pdf = spooler().waitForJob();
        EXPECT_FALSE(pdf.isEmpty()) << "the queue wrote nothing\n" << spooler().errorLog().toStdString();
        // Numbered, so a test that prints more than once keeps each job's file apart.
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(++m_jobs));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        if (pdfPath)
            *pdfPath = path;
        // The queue's driver writes the file: its text map is its own.
        QStringList pages = officetest::pdfPages(path);
        // Extracted Chinese text may use look-alike radical characters; folding them lets it
        // compare equal to the literals in the tests.
        for (QString& page : pages)
            page = officetest::foldRadicals(page);
        return pages;
    }
    // The vehicle lines a printed page shows, in reading order: the number
    // and the plate's province and letter ("12 鄂A").
    static QStringList platesOn(const QString& page)
    {
        QStringList out;
        // A line "12 鄂A10012" gives "12 鄂A". Extraction may put a blank inside the plate, so one
        // is allowed here and removed below. The header has no leading number and does not match.
        static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s+(鄂\\s?A)"), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            out << m.captured(1) + QLatin1Char(' ') + QString(m.captured(2)).remove(QLatin1Char(' '));
        }
        return out;
    }
    // The same of the lines the preview shows on page `page`.
    static QStringList platesOfPage(w_preview_base& p, int page)
    {
        QStringList out;
        // Rows count from 1 and the last one is included. The r >= 1 condition gives an empty list
        // where the page has no first row. Cutting the plate to two characters gives the same form
        // as platesOn.
        const auto rows = p.dw_print->view().renderer().rowsOnPage(page);
        for (long r = rows.first; r >= 1 && r <= rows.second; ++r)
            out << p.dw_print->GetItemString(r, QStringLiteral("id")) + QLatin1Char(' ') +
                       p.dw_print->GetItemString(r, QStringLiteral("cp")).left(2);
        return out;
    }
    // Whether the text of a printed page runs across the long side of the
    // paper (the queue turns a landscape page onto its portrait paper).
    static bool printedLandscape(const QString& pdf, int page)
    {
        QByteArray out;
        // First and last page are the same number, so just that page is read, with a box for each
        // word, written to standard output.
        officetest::run(officetest::popplerTool("pdftotext"),
                        {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), pdf, QStringLiteral("-")},
                        &out);
        static const QRegularExpression word(QStringLiteral(
            "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">鄂"));
        const auto m = word.match(QString::fromUtf8(out));
        // A page without a plate counts as not landscape, so the test fails on it instead of
        // passing unseen.
        if (!m.hasMatch())
            return false;
        const double w = m.captured(3).toDouble() - m.captured(1).toDouble();
        const double h = m.captured(4).toDouble() - m.captured(2).toDouble();
        // A plate is wider than it is high, so a box higher than wide means turned text. Exactly
        // one of the two must hold: portrait paper with turned text, or landscape paper with
        // upright text. Both or neither means the text runs across the short side.
        return officetest::pdfPageIsLandscape(pdf, page) != (h > w);
    }
    // A real mouse click on the widget, where the fixture's click only triggers the event. A
    // disabled button would not react to this one.
    static void press(rt::Control* c)
    {
        QTest::mouseClick(c->widget(), Qt::LeftButton);
        flush();
    }
    // 打印参数: the range typed, the copies typed, 确定.
    static void askFor(w_preview_base& p, const QString& range, const QString& copies)
    {
        // Set before the button is pressed, since that press opens the dialog and comes back only
        // after it has closed.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& d = dynamic_cast<w_print_setup&>(w);
            // Enables the range field; keys sent to a disabled field would be lost.
            QTest::mouseClick(d.rb_range->widget(), Qt::LeftButton);
            auto* edit = qobject_cast<QLineEdit*>(d.sle_page_range->widget());
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, range);
            QWidget* copy = d.em_copy->widget();
            // The copies control may hold a line edit or be one itself, so both are tried.
            auto* copyEdit = copy->findChild<QLineEdit*>();
            if (!copyEdit)
                copyEdit = qobject_cast<QLineEdit*>(copy);
            ASSERT_NE(copyEdit, nullptr);
            copyEdit->setFocus();
            // Without this the typed copies would join the "1" already there, and 2 would become
            // 12 or 21.
            copyEdit->selectAll();
            QTest::keyClicks(copyEdit, copies);
            QTest::mouseClick(d.cb_1->widget(), Qt::LeftButton);
        });
        press(p.cb_option);
    }
    // The document window: the slip with one row, the consignee typed.
    rt::dw::DataWindow* makeSlip()
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_slip_host"), nullptr, &opened), 1);
        host = opened;
        auto* dw = new rt::dw::DataWindow(host, QStringLiteral("dw_print"));
        dw->Resize(2800, 1800);
        // Create answers an empty text when the layout is accepted and the error otherwise.
        EXPECT_TRUE(dw->Create(QString::fromUtf8(kSlipSyntax)).isEmpty());
        // Row 0 means append, and the new row's number comes back for the calls below.
        const long r = dw->InsertRow(0);
        dw->SetItem(r, "docno", rt::Value(QStringLiteral("20261231001")));
        dw->SetItem(r, "je", rt::Value(rt::Decimal::parse(QStringLiteral("86.5")).value()));
        dw->SetRow(r);
        dw->SetColumn(QStringLiteral("shr"));
        // Typing needs a visible, active window with the focus in the slip. The events are run
        // before returning so that all this has taken effect.
        host->widget()->show();
        host->widget()->activateWindow();
        QApplication::setActiveWindow(host->widget());
        dw->SetFocus();
        flush();
        return dw;
    }

    int m_jobs = 0;
};

TEST_F(PrintQueue, ThePrintDialogListsTheQueueAndPrintsOnIt)
{
    rt::dw::DataWindow* list = makeList(30);
    withPreview(*list, [&](w_preview_base& p) {
        // The real dialog, answered as a clerk does: the queue chosen in
        // its printer list, then 打印.
        rt::setInteractive(true);
        QStringList listed;
        // Answered as soon as it is up (whenever that is): the press below
        // returns once the dialog is answered.
        QTimer whenUp;
        // The press further down does not return while the dialog is up, so the test cannot answer
        // it in sequence. The timer keeps firing inside the dialog's own event loop and looks for
        // it every 10 ms.
        whenUp.setInterval(10);
        QObject::connect(&whenUp, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            // Stopped before the dialog is worked, so a later tick cannot answer it a second time.
            whenUp.stop();
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("打印设置"));
            QComboBox* printers = nullptr;
            for (QComboBox* c : dlg->findChildren<QComboBox*>())
                if (c->findText(kQueue) >= 0)
                    printers = c;
            ASSERT_NE(printers, nullptr) << "no printer list holds the queue";
            // Copied out now, because the dialog is gone when the names are checked.
            for (int i = 0; i < printers->count(); ++i)
                listed << printers->itemText(i);
            printers->setCurrentIndex(printers->findText(kQueue));
            dlg->accept();
        });
        whenUp.start();
        press(p.cb_printer);
        // A timer still running means no tick ever found the dialog.
        EXPECT_FALSE(whenUp.isActive()) << "the print dialog never came up";
        whenUp.stop();
        rt::setInteractive(false);
        EXPECT_TRUE(listed.contains(kQueue)) << listed.join(QLatin1Char(',')).toStdString();
        // The choice becomes the program's printer, which the print button then uses. The empty
        // file name shows that the job goes to the queue and not to a file.
        EXPECT_EQ(rt::dw::programPrinter(), kQueue);
        EXPECT_TRUE(p.is_print_file.isEmpty());

        press(p.cb_print);
        EXPECT_EQ(messages(), QStringList());
        const QStringList pages = printedPages();
        ASSERT_EQ(pages.size(), p.ii_pagecount);
        // Compares the rows on paper with the rows the preview lays on the same page, so a shifted
        // page break would show.
        EXPECT_EQ(platesOn(pages[0]), platesOfPage(p, 1)) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("车辆清单")) || pages[0].contains(QStringLiteral("车牌号码")))
            << pages[0].toStdString();
    });
}

TEST_F(PrintQueue, FromTheListsPreviewARangeWithCopiesOnLandscape)
{
    rt::dw::DataWindow* list = makeList(150);
    withPreview<base::w_printview>(*list, [&](base::w_printview& p) {
        // 横向, chosen with the keyboard in the orientation list.
        auto* kind = qobject_cast<QComboBox*>(p.ddlb_kind->widget());
        ASSERT_NE(kind, nullptr);
        kind->setFocus();
        // Steps down until 横向 is reached or the list ends, so a missing entry cannot loop forever.
        while (kind->currentText() != QStringLiteral("横向") && kind->currentIndex() + 1 < kind->count())
            QTest::keyClick(kind, Qt::Key_Down);
        // Covers a list that ends without 横向 being current: one step up, and the check below
        // decides.
        if (kind->currentText() != QStringLiteral("横向"))
            QTest::keyClick(kind, Qt::Key_Up);
        ASSERT_EQ(kind->currentText(), QStringLiteral("横向"));
        flush();
        // Counted after the turn, since the orientation changes how many rows a page holds and
        // pages 2 and 3 must exist.
        ASSERT_GE(p.ii_pagecount, 3);
        askFor(p, QStringLiteral("2-3"), QStringLiteral("2"));
        press(p.cb_print);
        EXPECT_EQ(messages(), QStringList());

        QString pdf;
        const QStringList pages = printedPages(&pdf);
        ASSERT_EQ(pages.size(), 4) << "pages 2 and 3, twice";
        const QStringList second = platesOfPage(p, 2), third = platesOfPage(p, 3);
        // Two empty lists would compare equal, so the expected rows must be there first.
        ASSERT_FALSE(second.isEmpty());
        // Two copies of pages 2 and 3, collated or not.
        QList<QStringList> got;
        for (const QString& page : pages)
            got << platesOn(page);
        // Counting equal pages instead of fixing their places accepts both 2, 3, 2, 3 and 2, 2, 3,
        // 3.
        EXPECT_EQ(got.count(second), 2);
        EXPECT_EQ(got.count(third), 2);
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(printedLandscape(pdf, i)) << "page " << i;
    });
}

// Follows one value the whole way: typed into the field, stored in the row, shown by the preview,
// printed by the queue.
TEST_F(PrintQueue, ADocumentsSlipPrintsWhatTheClerkTyped)
{
    rt::dw::DataWindow* slip = makeSlip();
    // The clerk clicks the consignee's field and types.
    const QRect field = slip->itemRect(1, QStringLiteral("shr"));
    ASSERT_FALSE(field.isEmpty());
    realinput::click(slip->viewport(), field.center());
    flush();
    // Without an active window the typed keys would reach nothing, and the later checks would fail
    // for a misleading reason.
    ASSERT_NE(realinput::keyWindow(), nullptr);
    // The click must have opened the field's editor; if not, the failure names the class that has
    // the focus.
    ASSERT_NE(qobject_cast<QLineEdit*>(realinput::focused()), nullptr)
        << (realinput::focused() ? realinput::focused()->metaObject()->className() : "none");
    ASSERT_TRUE(realinput::type(QStringLiteral("武汉第一车队")));
    // Tab leaves the field, which moves the text from the editor into the row. The check below
    // makes sure of it before anything is printed.
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    ASSERT_EQ(slip->GetItemString(1, QStringLiteral("shr")), QStringLiteral("武汉第一车队"));
    withPreview(*slip, [&](w_preview_base& p) {
        press(p.cb_print);
        EXPECT_EQ(messages(), QStringList());
    });
    const QStringList pages = printedPages();
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    // Blank lines are dropped and the others read through readLine, so a label and its value
    // compare as one line whatever gap the layout left between them.
    for (const QString& l : pages[0].split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << officetest::readLine(l);
    EXPECT_TRUE(lines.contains(QStringLiteral("托运单号 20261231001"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("收货人 武汉第一车队"))) << lines.join('\n').toStdString();
    // The row holds 86.5; the column's format 0.00 makes it 86.50 on paper.
    EXPECT_TRUE(lines.contains(QStringLiteral("运费 86.50"))) << lines.join('\n').toStdString();
}

// One preview goes through three states of the spooler: refusing, accepting again, and gone. The
// consignee has to survive both failures, in the preview and in the slip.
TEST_F(PrintQueue, ARefusingQueueOrAGoneSpoolerIsSaidAndNothingIsLost)
{
    rt::dw::DataWindow* slip = makeSlip();
    slip->SetItem(1, "shr", rt::Value(QStringLiteral("汉口货运站")));
    ASSERT_TRUE(spooler().reject());
    withPreview(*slip, [&](w_preview_base& p) {
        press(p.cb_print);
        // The usual failure text comes first, then a second line with the reason, here naming the
        // queue.
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|打印失败，请检查打印机设置!!!\n打印机“%1”现在不接受打印作业")
                                               .arg(kQueue)}));
        // Taking jobs again, the same preview prints.
        rt::testing::clearMessages();
        ASSERT_TRUE(spooler().accept());
        press(p.cb_print);
        EXPECT_EQ(messages(), QStringList());
        // Only the accepted print may come out, as a single page with the consignee on it.
        const QStringList pages = printedPages();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("汉口货运站"))) << pages[0].toStdString();

        // The spooler goes away while the preview is open.
        rt::testing::clearMessages();
        spooler().stop();
        press(p.cb_print);
        // A fatal check, because the first message is read right after it.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0], QStringLiteral("提示|打印失败，请检查打印机设置!!!\n没有可用的打印机"));
        EXPECT_EQ(p.dw_print->GetItemString(1, QStringLiteral("shr")), QStringLiteral("汉口货运站"));
    });
    // The document keeps what the clerk typed.
    EXPECT_EQ(slip->GetItemString(1, QStringLiteral("shr")), QStringLiteral("汉口货运站"));
    EXPECT_EQ(slip->RowCount(), 1);
}


// Without any printer the print dialog offers a PDF file, and the page
// is written there.
class NoPrinter : public PreviewTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kCupsHere);
        PreviewTest::SetUp();
        // The queue tests keep the spooler running for the next one: here
        // there is none.
        PrivateSpooler::instance().stop();
    }
    static void press(rt::Control* c)
    {
        QTest::mouseClick(c->widget(), Qt::LeftButton);
        flush();
    }
    void TearDown() override
    {
        // The test's hook refers to local variables of the test body, so it must not stay set once
        // the body has ended.
        base::setPrintDialogHook({});
        PreviewTest::TearDown();
    }
};

TEST_F(NoPrinter, PrintingOffersAPdfFileAndWritesThePages)
{
    // Confirms the starting point twice, from the spooler and from the program's own question for
    // a printer; with one present the PDF offer would not be reached.
    ASSERT_FALSE(PrivateSpooler::instance().running());
    ASSERT_FALSE(base::sys_has_printer());
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    rt::dw::DataWindow* list = makeList(60);
    const QString file = dir.filePath(QStringLiteral("车辆清单.pdf"));
    int offered = 0;
    // The hook takes the dialog's place. It receives the printer already set to PDF with a file
    // name proposed, and its result tells whether the clerk accepted.
    base::setPrintDialogHook([&](QPrinter& printer) {
        ++offered;
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_FALSE(printer.outputFileName().isEmpty());
        printer.setOutputFileName(file); // the clerk names the file
        return true;
    });
    withPreview(*list, [&](w_preview_base& p) {
        press(p.cb_print);
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(messages(), QStringList());
        const QStringList pages = officetest::pdfPages(file);
        ASSERT_EQ(pages.size(), p.ii_pagecount);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("编号")));
        // The next print goes to the same file without asking again.
        QFile::remove(file);
        press(p.cb_print);
        // The count is still 1, so the preview remembered the file. Because the file was removed
        // before this print, the pages counted next come from it.
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(officetest::pdfPages(file).size(), p.ii_pagecount);
    });
    // Cancelled, nothing is printed and nothing said: the clerk chose so.
    base::setPrintDialogHook([](QPrinter&) { return false; });
    rt::testing::clearMessages();
    // A new preview is needed, since the earlier one had its file and would not ask again. After
    // the cancel no file name may be kept.
    withPreview(*list, [&](w_preview_base& p) {
        press(p.cb_print);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_TRUE(p.is_print_file.isEmpty());
    });

}

} // namespace
