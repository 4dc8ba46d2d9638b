// The older print preview "打印预览" through its controls: printers and
// papers from an injected list, the paper kept for the next preview, the
// orientation, the zoom slider, the pages to print, and the XML save.
#include "print_fixture.h"

#include "base/export/file_services.h"
#include "base/print/n_powerprinter.h"
#include "base/print/w_preview_old.h"
#include "base/print/w_printview_bak.h"
#include "base/u_command.h"

#include "runtime/profile.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QtTest/QTest>

using namespace printtest;
using base::PrinterEntry;
using base::w_printview_bak;

namespace {

// The fields are given in order: name, driver, port, whether it is the default, the papers, and
// the default paper's code. The default printer is the second one, and each printer has a paper
// that the other lacks, so a paper list shows whose it is.
std::vector<PrinterEntry> twoPrinters()
{
    PrinterEntry office{QStringLiteral("office_laser"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS"), false,
                        {{9, QStringLiteral("A4")}, {8, QStringLiteral("A3")}}, 9};
    PrinterEntry depot{QStringLiteral("depot_printer"), QStringLiteral("Generic"), QStringLiteral("CUPS"), true,
                       {{9, QStringLiteral("A4")}, {11, QStringLiteral("A5")}, {1, QStringLiteral("Letter")}}, 9};
    return {office, depot};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty bytes, the same as an empty file. Where that
    // difference matters, the tests ask QFile::exists instead.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrintViewBak : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        base::registerPrintViewBak();
        savedFolder = rt::profileFolder();
        rt::setProfileFolder(dir.filePath(QStringLiteral("profile")));
        // The folder must exist before a preview stores its paper, as hosts.ini is written into
        // it. It lies in the test's own directory, so a paper stored by one test is not found by
        // the next.
        QDir().mkpath(rt::profileFolder());
        base::setPrinterKit(std::make_shared<base::PrinterKit>(twoPrinters));
        // The chooser stands in for the save dialog and reads answer when it is called, so a test
        // can set another path between two saves. An empty answer counts as cancelled.
        base::setFileSaveChooser([this](const base::FileSaveRequest&) { return answer; });
    }
    void TearDown() override
    {
        // The chooser holds a pointer to this fixture and must be dropped before the fixture is
        // destroyed. The printer kit and the profile folder are process-wide too and go back
        // before the base fixture closes down.
        base::setFileSaveChooser({});
        base::setPrinterKit(nullptr);
        rt::setProfileFolder(savedFolder);
        PreviewTest::TearDown();
    }
    // Opens the popup on the grid; `use` gets it once its lists are filled.
    void withBak(rt::dw::DataWindow& grid, std::function<void(w_printview_bak&)> use)
    {
        // The window is closed here and not by the caller, so the popup must not be used after the
        // callback returns. A failed ASSERT inside the callback leaves only the callback, and the
        // window is still closed.
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::OpenWithParm(QStringLiteral("w_printview_bak"), rt::Parm(&grid), nullptr, &opened), 1);
        auto* p = qobject_cast<w_printview_bak*>(opened);
        ASSERT_NE(p, nullptr);
        flush();
        use(*p);
        rt::Close(p);
        flush();
    }
    static void press(rt::Control* c)
    {
        QTest::mouseClick(c->widget(), Qt::LeftButton);
        flush();
    }
    // Opens the list and picks the entry that starts with `text`, by keys.
    static void pick(rt::DropDownListBox* list, const QString& text)
    {
        QComboBox* box = list->comboBox();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Starting from the first entry makes the search independent of what was selected before.
        // The loop takes at most as many steps as there are entries, so a missing text ends in the
        // failed check and not in an endless loop.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < box->count() && !box->currentText().startsWith(text); ++i)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(box->currentText().startsWith(text)) << box->currentText().toStdString();
        flush();
    }
    QString savedFolder, answer;
};

} // namespace

TEST_F(PrintViewBak, OpensMaximizedOverTheCallersRowsWithTheDefaultPrinter)
{
    rt::dw::DataWindow* list = makeList(40);
    // Sorted backwards so that the caller's order differs from the order the rows were made in.
    // The preview has to show the rows as the caller sees them, and the column comparison below
    // would catch a copy in the original order.
    list->SetSort(QStringLiteral("id D"));
    list->Sort();
    // What the caller's grid holds before the preview, each to be found
    // unchanged after it.
    const char* const kept[] = {"datawindow.print.printername", "datawindow.print.paper.size",
                                "datawindow.print.orientation", "datawindow.print.preview",
                                "DataWindow.Print.Preview.Zoom", "DataWindow.Zoom"};
    // Taken before the preview opens and compared as a whole after it closes, so a setting that
    // leaks from the preview's report into the caller's grid shows up.
    QStringList before;
    for (const char* property : kept)
        before << describe(*list, property);
    const QStringList cps = column(*list, "cp");
    withBak(*list, [&](w_printview_bak& p) {
        EXPECT_EQ(p.title(), QStringLiteral("打印预览"));
        EXPECT_EQ(p.windowState(), rt::WindowState::Maximized);
        EXPECT_EQ(column(*p.dw_print, "cp"), column(*list, "cp"));
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.preview"), QStringLiteral("yes"));
        EXPECT_EQ(p.ddlb_1->items(), (QStringList{"office_laser", "depot_printer"}));
        EXPECT_EQ(p.ddlb_1->text(), QStringLiteral("depot_printer"));
        // The papers of the default printer.
        EXPECT_EQ(p.ddlb_2->items(), (QStringList{"9 A4", "11 A5", "1 Letter"}));
        EXPECT_EQ(p.htb_1->minPosition(), 10);
        EXPECT_EQ(p.st_3->text(), QStringLiteral("100"));

        // Another printer: its papers, none chosen, the report keeps its paper.
        pick(p.ddlb_1, QStringLiteral("office_laser"));
        EXPECT_EQ(p.ddlb_2->items(), (QStringList{"9 A4", "8 A3"}));
        // The paper list now belongs to office_laser, so the earlier choice is cleared, even
        // though both printers have an A4.
        EXPECT_EQ(p.ddlb_2->text(), QString());
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.printername"), QStringLiteral("office_laser"));
        // Choosing a printer here only sets the printer name of the preview's own report; the
        // kit's default stays as it was for the rest of the program.
        EXPECT_EQ(base::printerKit()->defaultPrinter(), QStringLiteral("depot_printer")) << "no default is switched";

        // The slider: the preview zoom, or with 字体比例 the report's own.
        p.htb_1->slider()->setFocus();
        QTest::keyClick(p.htb_1->slider(), Qt::Key_Home);
        // Home moves the slider to its minimum, which is 10, so the lowest zoom that can be
        // reached is 10 percent.
        EXPECT_EQ(p.st_3->text(), QStringLiteral("10")) << "never zoom 0";
        EXPECT_EQ(describe(*p.dw_print, "DataWindow.Print.Preview.Zoom"), QStringLiteral("10"));
        press(p.rb_2);
        QTest::keyClick(p.htb_1->slider(), Qt::Key_Right);
        // One key step is 10, which takes the slider from 10 to 20. From rb_2 on the value goes to
        // DataWindow.Zoom instead of the preview zoom.
        EXPECT_EQ(p.st_3->text(), QStringLiteral("20"));
        EXPECT_EQ(describe(*p.dw_print, "DataWindow.Zoom"), QStringLiteral("20"));
    });
    // The caller's grid is not touched: its printer, paper, orientation and
    // zooms, its rows and their order are what they were.
    QStringList after;
    for (const char* property : kept)
        after << describe(*list, property);
    EXPECT_EQ(after, before);
    EXPECT_EQ(list->RowCount(), 40);
    EXPECT_EQ(column(*list, "cp"), cps);
}

TEST_F(PrintViewBak, ThePaperChosenIsKeptForTheNextPreviewAndTheOrientationApplies)
{
    rt::dw::DataWindow* list = makeList(10);
    withBak(*list, [&](w_printview_bak& p) {
        pick(p.ddlb_2, QStringLiteral("11 A5"));
        // Only the code in front of the blank goes into the report: the entry "11 A5" gives 11.
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.paper.size"), QStringLiteral("11"));
        press(p.rb_4);
        // DataWindow counts 1 as landscape and 2 as portrait. The printer kit's setting is the
        // other way round, with 2 as landscape, so the two numbers must not be passed from one to
        // the other.
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.orientation"), QStringLiteral("1"));
        press(p.rb_3);
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.orientation"), QStringLiteral("2"));
    });
    EXPECT_EQ(base::preview_old::storedPaperCode(), QStringLiteral("11"));
    // In the profile folder, whatever the current directory is.
    EXPECT_TRUE(QFile::exists(QDir(rt::profileFolder()).filePath(QStringLiteral("hosts.ini"))));
    const QString cwd = QDir::currentPath();
    // The working directory is moved away from the start folder before the second preview, which
    // must still find the stored paper through the profile folder.
    QDir::setCurrent(dir.path());
    withBak(*list, [&](w_printview_bak& p) {
        EXPECT_EQ(p.ddlb_2->text(), QStringLiteral("11 A5"));
        // The stored paper is not just shown in the list; it is also applied to the new report
        // without the user picking it again.
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.paper.size"), QStringLiteral("11"));
    });
    QDir::setCurrent(cwd);
}

TEST_F(PrintViewBak, PrintsAllPagesOrAValidRangeOnly)
{
    rt::dw::DataWindow* list = makeList(200);
    withBak(*list, [&](w_printview_bak& p) {
        const QString pdf = dir.filePath(QStringLiteral("bak.pdf"));
        // Printing goes to a PDF file, so the pages that were really printed can be counted.
        p.dw_print->Modify(QStringLiteral("datawindow.print.filename='") + pdf + QLatin1Char('\''));
        const int pages = p.dw_print->view().renderer().pageCount();
        // The table below asks for pages up to 4, so a shorter report would make the range cases
        // meaningless.
        ASSERT_GE(pages, 4);
        press(p.rb_7);
        // Blank text, a part that is no number and a range running backwards are refused. "2-3"
        // prints pages 2 and 3, and "1,4" prints just those two pages, so both give a count of 2.
        const struct {
            const char* typed;
            int printed; // -1: refused
        } cases[] = {{"", -1}, {"   ", -1}, {"2-x", -1}, {"3-1", -1}, {"2-3", 2}, {"1,4", 2}};
        for (const auto& c : cases) {
            // The PDF and the messages of the previous case are removed first; otherwise a refused
            // range would still find a file, and a printed one could be counted from the old
            // output.
            QFile::remove(pdf);
            rt::testing::clearMessages();
            auto* edit = qobject_cast<QLineEdit*>(p.sle_page_range->widget());
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            press(p.cb_1);
            if (c.printed < 0) {
                EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|页码范围无效!")})) << c.typed;
                EXPECT_FALSE(QFile::exists(pdf)) << c.typed;
            } else {
                EXPECT_EQ(messages(), QStringList()) << c.typed;
                EXPECT_EQ(pdfPageCount(pdf), c.printed) << c.typed;
            }
        }
        // 所有页 after a range: every page again.
        QFile::remove(pdf);
        // The field still holds "1,4" from the last case, so the full page count shows that the
        // range text is ignored once all pages are chosen.
        press(p.rb_5);
        press(p.cb_1);
        EXPECT_EQ(pdfPageCount(pdf), pages);
    });
}

TEST_F(PrintViewBak, AFailedXmlSaveKeepsTheOldFile)
{
    rt::dw::DataWindow* list = makeList(5);
    const QString target = dir.filePath(QStringLiteral("车辆.xml"));
    writeFile(target, "old");
    withBak(*list, [&](w_printview_bak& p) {
        // The scratch file cannot be written: a folder stands in its way.
        QDir().mkpath(dir.filePath(QStringLiteral(".车辆.xml.part")));
        answer = target;
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        rt::testing::answerNextMessageBox(1); // 是: overwrite
        press(p.cb_4);
        // The rows are written to the scratch file first, so the target keeps its old bytes when
        // that step fails, even though the user agreed to overwrite it.
        EXPECT_EQ(readFile(target), QByteArray("old"));
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|保存文件已存在，是否覆盖存在文件!"), QStringLiteral("提示|文件没保存")}));

        // Now it can: the file holds the rows.
        QDir(dir.filePath(QStringLiteral(".车辆.xml.part"))).removeRecursively();
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        press(p.cb_4);
        const QByteArray xml = readFile(target);
        EXPECT_TRUE(xml.contains("鄂A10005")) << xml.left(300).toStdString();
        // A finished save leaves no scratch file beside the target.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".车辆.xml.part"))));

        // Cancelled: 文件没保存!
        rt::testing::clearMessages();
        // With no path chosen there is nothing to overwrite, so no question comes up. The message
        // ends in an exclamation mark, unlike the one for a failed write, and the comparison is
        // exact.
        answer.clear();
        press(p.cb_4);
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|文件没保存!")}));
    });
}

TEST_F(PrintViewBak, LooksFinished)
{
    rt::dw::DataWindow* list = makeList(8);
    withBak(*list, [&](w_printview_bak& p) {
        p.widget()->resize(1600, 1000);
        flush();
        const QImage shot = p.widget()->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // The picture is only saved when KIVU_SHOTS names a folder. Without it the test still
        // checks that the window can be drawn and that its lists are low enough.
        if (const QByteArray out = qgetenv("KIVU_SHOTS"); !out.isEmpty())
            shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/w_printview_bak.png"));
        // The drop-down lists are one line high.
        EXPECT_LT(p.ddlb_1->widget()->height(), 40);
        EXPECT_LT(p.ddlb_2->widget()->height(), 40);
    });
}
