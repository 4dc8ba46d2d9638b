// The print options dialog: its answers through the message object, its
// refusals, and what the preview makes of them; then printing to PDF.
#include "print_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace printtest;
using base::w_preview_base;
using base::w_print_setup;

namespace {

// Two ways into the dialog are used here: answerOf opens it alone and reads the answer from the
// message object, while the inherited printOptions presses the preview's button, so the preview
// itself takes the answer. Printing derives from this class to reuse both along with the small
// helpers.
class PrintOptions : public PreviewTest {
protected:
    // Opens the dialog on its own and answers what it closed with: the text,
    // or "-1" for the number, or "" for no answer.
    QString answerOf(std::function<void(w_print_setup&)> work)
    {
        // The handler has to be set before Open, because the answer is read straight after Open
        // returns. The cast is to a reference, so a window of another class throws instead of
        // being worked as the dialog.
        rt::testing::onNextResponseWindow([&](rt::Window& w) { work(dynamic_cast<w_print_setup&>(w)); });
        EXPECT_EQ(rt::Open(QStringLiteral("w_print_setup")), 1);
        // The number is looked at first: -1 means cancelled, whatever the text holds. Closing by
        // the close box must therefore leave the number at something else and the text empty.
        const rt::Message& m = rt::message();
        return m.DoubleParm == -1 ? QStringLiteral("-1") : m.StringParm;
    }
    static void ok(w_print_setup& d) { d.cb_1->TriggerEvent(QStringLiteral("clicked")); }
    // The radio button comes first because the range field is disabled until that mode is chosen.
    static void range(w_print_setup& d, const QString& text)
    {
        choose(d.rb_range);
        d.sle_page_range->setText(text);
    }
    // Asks the print DataWindow what it is set to, not the preview's own members, so a test can
    // check the two separately.
    static QString pageRange(w_preview_base& p) { return describe(*p.dw_print, "datawindow.print.page.range"); }
    static QString copies(w_preview_base& p) { return describe(*p.dw_print, "datawindow.print.copies"); }
};

// The answer reads mode&range&copies, with mode 1 for all pages, 2 for a range and 3 for the
// current page. Range "10-20,30" with two copies gives "2&10-20,30&2". All pages carry "0" as
// their range, the current page carries nothing between the signs.
TEST_F(PrintOptions, TheDialogAnswersItsChoicesAsText)
{
    // Full-width input comes back in plain characters, "１－３、7—8" as "1-3,7-8", while blanks stay
    // where they were typed.
    const struct {
        const char* name;
        std::function<void(w_print_setup&)> work;
        const char* answer;
    } cases[] = {
        {"at once", [](w_print_setup& d) { ok(d); }, "1&0&1"},
        {"range and copies",
         [](w_print_setup& d) {
             range(d, QStringLiteral("10-20,30"));
             d.em_copy->setText(QStringLiteral("2"));
             ok(d);
         },
         "2&10-20,30&2"},
        {"blanks are allowed", [](w_print_setup& d) { range(d, QStringLiteral("1, 3 - 5")); ok(d); }, "2&1, 3 - 5&1"},
        // What a Chinese input method types for commas, dashes and digits.
        {"full-width commas", [](w_print_setup& d) { range(d, QStringLiteral("1，3，5-12")); ok(d); }, "2&1,3,5-12&1"},
        {"full-width dash and digits", [](w_print_setup& d) { range(d, QStringLiteral("１－３、7—8")); ok(d); }, "2&1-3,7-8&1"},
        {"empty range is all pages",
         [](w_print_setup& d) {
             // Range mode with nothing typed falls back to mode 1 and range 0, but the copies are
             // kept, hence "1&0&3".
             range(d, QString());
             d.em_copy->setText(QStringLiteral("3"));
             ok(d);
         },
         "1&0&3"},
        {"current page", [](w_print_setup& d) { choose(d.rb_curr); ok(d); }, "3&&1"},
        {"range typed, then all",
         [](w_print_setup& d) {
             range(d, QStringLiteral("2-3"));
             choose(d.rb_all);
             // Going back to all pages disables the field without clearing it. The leftover "2-3"
             // must not reach the answer, which stays "1&0&1".
             EXPECT_FALSE(d.sle_page_range->enabled());
             EXPECT_EQ(d.sle_page_range->text(), QStringLiteral("2-3"));
             ok(d);
         },
         "1&0&1"},
        {"cancel", [](w_print_setup& d) { range(d, QStringLiteral("2")); d.cb_2->TriggerEvent(QStringLiteral("clicked")); }, "-1"},
        {"escape", [](w_print_setup& d) { rt::testing::pressKey(d, 27); }, "-1"},
        {"close box", [](w_print_setup&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerOf(c.work), QString::fromUtf8(c.answer));
    }
    // No case above may raise a message, cancelling and closing included.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintOptions, TheDialogStartsAtAllPagesAndOneCopy)
{
    // The checks run inside the callback while the dialog is open; its answer is of no interest
    // here.
    answerOf([](w_print_setup& d) {
        EXPECT_EQ(d.title(), QStringLiteral("打印机设置"));
        EXPECT_TRUE(d.rb_all->checked());
        EXPECT_FALSE(d.sle_page_range->enabled());
        EXPECT_EQ(d.em_copy->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.cb_1->isDefault());
        // The hint is split over two labels and is compared joined, so the place of the split does
        // not matter.
        EXPECT_EQ(d.st_1->text() + d.st_2->text(), QStringLiteral("请键入页码和用“-”或“,”分隔的页码范围（例如：1,3,5-12）。"));
        choose(d.rb_range);
        EXPECT_TRUE(d.sle_page_range->enabled());
        // The mode follows the radio button at once, before 确定 is pressed.
        EXPECT_EQ(d.ii_print_mode, 2);
        choose(d.rb_curr);
        EXPECT_FALSE(d.sle_page_range->enabled());
        EXPECT_EQ(d.ii_print_mode, 3);
    });
}

// There are two refusals: a character that can never stand in a range, named by its position
// counted from 1 ("12a" names 3), and allowed characters in a wrong form, such as "7-3" or
// "1-2-3". Both select the faulty piece in the field.
TEST_F(PrintOptions, ABadRangeOrTooFewCopiesKeepTheDialogOpen)
{
    // The selection covers just the faulty part, "5-" in "1,5-", and holds the characters as
    // typed: "1，，2" selects a full-width comma, although an accepted range is answered with plain
    // ones.
    const struct {
        const char* range;
        const char* message;
        const char* selected;
    } cases[] = {
        {"1;3", "页码范围中第2位是非法字符，请修改!!!", ";"},
        {"12a", "页码范围中第3位是非法字符，请修改!!!", "a"},
        {"1，3；4", "页码范围中第4位是非法字符，请修改!!!", "；"},
        {"1，，2", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "，"},
        {"1,5-", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "5-"},
        {"7-3", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "7-3"},
        {"0", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "0"},
        {"1,,2", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", ","},
        {"1 2", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "1 2"},
        {"1-2-3", "页码范围格式不正确（例如：1,3,5-12），请修改!!!", "1-2-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        // Shown messages pile up, so they are cleared for each case; the comparison below expects
        // exactly one.
        rt::testing::clearMessages();
        bool stayed = false;
        const QString a = answerOf([&](w_print_setup& d) {
            range(d, QString::fromUtf8(c.range));
            ok(d);
            // Read here because the dialog is closed by the time answerOf returns.
            stayed = d.isOpen();
            EXPECT_EQ(d.sle_page_range->SelectedText(), QString::fromUtf8(c.selected));
            // Mended, the same dialog answers.
            d.sle_page_range->setText(QStringLiteral("2"));
            // This press must close the dialog without a second message, and the answer must hold
            // the mended "2" with nothing of the refused text.
            ok(d);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|") + QString::fromUtf8(c.message)}));
        EXPECT_EQ(a, QStringLiteral("2&2&1"));
    }

    // The range check also runs when the field is left.
    rt::testing::clearMessages();
    // 确定 is never pressed, so the message can come only from the modified event. The x is the
    // third character of "3,x".
    answerOf([](w_print_setup& d) {
        range(d, QStringLiteral("3,x"));
        d.sle_page_range->TriggerEvent(QStringLiteral("modified"));
    });
    EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|页码范围中第3位是非法字符，请修改!!!")}));

    // Copies: when the field is left, and when 确定 is pressed from it.
    for (const char* bad : {"0", ""}) {
        SCOPED_TRACE(bad);
        rt::testing::clearMessages();
        const QString a = answerOf([&](w_print_setup& d) {
            d.em_copy->setText(QString::fromLatin1(bad));
            d.em_copy->TriggerEvent(QStringLiteral("losefocus"));
            // Leaving the field complains but does not put a number back, so 确定 just below refuses
            // the same text again. That makes the two equal messages expected at the end.
            EXPECT_EQ(d.em_copy->text(), QString::fromLatin1(bad));
            ok(d);
            EXPECT_TRUE(d.isOpen());
            d.em_copy->setText(QStringLiteral("4"));
            ok(d);
        });
        const QString msg = QStringLiteral("提示|打印份数应该是大于或等于1的数值!!!");
        EXPECT_EQ(messages(), QStringList({msg, msg}));
        EXPECT_EQ(a, QStringLiteral("1&0&4"));
    }
}

// Several answers are given in turn to one preview, so each check also depends on what the earlier
// answers left behind.
TEST_F(PrintOptions, ThePreviewTakesTheAnswerOntoItsCopyOnly)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        // Page 4 is scrolled to further down, so the list has to be long enough to have one.
        ASSERT_GE(p.ii_pagecount, 4);
        printOptions(p, [](w_print_setup& d) {
            range(d, QStringLiteral("2-3"));
            d.em_copy->setText(QStringLiteral("2"));
            ok(d);
        });
        EXPECT_EQ(pageRange(p), QStringLiteral("2-3"));
        EXPECT_EQ(copies(p), QStringLiteral("2"));
        // The answer lands in two places, the print DataWindow's properties and the preview's own
        // members, and they have to agree.
        EXPECT_EQ(p.ii_print_mode, 2);
        EXPECT_EQ(p.is_print_range, QStringLiteral("2-3"));
        EXPECT_EQ(p.ii_print_copies, 2);

        // 放弃, Esc or the close box keep the earlier choice; the dialog
        // shows all pages and one copy again whatever was chosen.
        printOptions(p, [](w_print_setup& d) {
            // The dialog is not filled from the preview's present choice of 2-3 and two copies.
            EXPECT_TRUE(d.rb_all->checked());
            EXPECT_EQ(d.em_copy->text(), QStringLiteral("1"));
            d.cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
        printOptions(p, [](w_print_setup& d) { rt::testing::pressKey(d, 27); });
        printOptions(p, [](w_print_setup&) {});
        EXPECT_EQ(pageRange(p), QStringLiteral("2-3"));
        EXPECT_EQ(copies(p), QStringLiteral("2"));

        // The current page: the page that holds the current row.
        p.dw_print->ScrollToRow(p.dw_print->view().renderer().rowsOnPage(4).first + 1);
        // The row scrolled to is the second one on page 4, so the page is found from a row inside
        // it. Queued events run before the page box is read.
        flush();
        EXPECT_EQ(p.em_page->text(), QStringLiteral("4/%1").arg(p.ii_pagecount));
        printOptions(p, [](w_print_setup& d) { choose(d.rb_curr); ok(d); });
        // The current page becomes a fixed number in the DataWindow, while the range member stays
        // empty. Copies drop from 2 to 1, since an answer replaces the whole earlier choice.
        EXPECT_EQ(pageRange(p), QStringLiteral("4"));
        EXPECT_EQ(copies(p), QStringLiteral("1"));
        EXPECT_EQ(p.is_print_range, QString());

        // 确定 at once: all pages, one copy.
        printOptions(p, [](w_print_setup& d) { ok(d); });
        // "0" is how the DataWindow's page range says all pages.
        EXPECT_EQ(pageRange(p), QStringLiteral("0"));
        EXPECT_EQ(copies(p), QStringLiteral("1"));
    });
    // Checked for inequality only: the grid may hold its own defaults, but not the values chosen
    // in the preview.
    EXPECT_NE(describe(*list, "datawindow.print.page.range"), QStringLiteral("2-3"));
    EXPECT_NE(describe(*list, "datawindow.print.copies"), QStringLiteral("2"));
}

// ---- printing ----------------------------------------------------------------------------

class Printing : public PrintOptions {
protected:
    // Sends the next print to a file. A bare name goes into the test's temporary folder, an
    // absolute path is taken as it is, which lets a test name a folder that does not exist.
    QString toPdf(w_preview_base& p, const QString& name)
    {
        const QString path = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
        p.dw_print->Modify(QStringLiteral("datawindow.print.filename='") + path + QLatin1Char('\''));
        return path;
    }
};

// The page count in the file is the pages chosen times the copies: "2-3" twice gives 4, "1,3-4"
// three times gives 9.
TEST_F(Printing, ARangeWithCopiesPrintsThosePagesThatManyTimes)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        const int n = p.ii_pagecount;
        ASSERT_GE(n, 4);
        const QString all = toPdf(p, QStringLiteral("all.pdf"));
        click(p.cb_print);
        // A plain print first ties the preview's page count to the file's; the last case below
        // builds on it with 2 * n.
        EXPECT_EQ(pdfPageCount(all), n);

        const struct {
            std::function<void(w_print_setup&)> work;
            int pages;
        } cases[] = {
            {[](w_print_setup& d) { range(d, QStringLiteral("2-3")); d.em_copy->setText(QStringLiteral("2")); ok(d); }, 4},
            {[](w_print_setup& d) { range(d, QStringLiteral("1,3-4")); d.em_copy->setText(QStringLiteral("3")); ok(d); }, 9},
            {[](w_print_setup& d) { range(d, QStringLiteral("1，3－4")); ok(d); }, 3},
            {[](w_print_setup& d) { choose(d.rb_curr); d.em_copy->setText(QStringLiteral("2")); ok(d); }, 2},
            {[](w_print_setup& d) { d.em_copy->setText(QStringLiteral("2")); ok(d); }, 2 * n},
        };
        int i = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(i);
            printOptions(p, c.work);
            // Each case writes its own file, print1.pdf to print5.pdf, so an earlier file cannot
            // satisfy a later count. The trace was set before the increment and shows one less
            // than the file's number.
            const QString path = toPdf(p, QStringLiteral("print%1.pdf").arg(++i));
            click(p.cb_print);
            EXPECT_EQ(pdfPageCount(path), c.pages);
            // Printing again prints the same again.
            QFile::remove(path);
            // With the file removed, a print that wrote nothing would show as -1, not as the old
            // count.
            click(p.cb_print);
            EXPECT_EQ(pdfPageCount(path), c.pages);
        }
        EXPECT_TRUE(p.isOpen());
    });
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Printing, TheOrientationShownIsTheOnePrinted)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview<base::w_printview>(*list, [&](base::w_printview& p) {
        p.ddlb_kind->SelectItem(QStringLiteral("横向"));
        // The event is triggered by hand after the item is selected, as the preview turns its page
        // in answer to it.
        p.ddlb_kind->TriggerEvent(QStringLiteral("selectionchanged"), rt::Args{2L});
        flush();
        const QString path = toPdf(p, QStringLiteral("landscape.pdf"));
        click(p.cb_print);
        // The page count is read after the turn, because landscape pages hold fewer rows.
        EXPECT_EQ(pdfPageCount(path), p.ii_pagecount);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // MediaBox gives the paper's corners in points, so the two captures are width and height.
        // A4 on its side is about 842 by 595, and width must be the greater.
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)"));
        const auto m = box.match(QString::fromLatin1(f.readAll()));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    });
}

TEST_F(Printing, NothingToPrintOrAFailedPrintIsSaid)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        // The dialog accepts 50-60 because it is well formed; that the list has no such pages
        // comes out only when printing.
        printOptions(p, [](w_print_setup& d) { range(d, QStringLiteral("50-60")); ok(d); });
        const QString path = toPdf(p, QStringLiteral("none.pdf"));
        click(p.cb_print);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|打印的页码范围内没有可打印的页，请在打印参数中修改!!!")}));

        rt::testing::clearMessages();
        // Back to all pages first, otherwise the empty range would be reported and the unwritable
        // file never tried.
        printOptions(p, [](w_print_setup& d) { ok(d); });
        toPdf(p, dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
        click(p.cb_print);
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|打印失败，请检查打印机设置!!!")}));
    });
}

TEST_F(Printing, ThePrinterButtonAppliesTheZoomListAgain)
{
    rt::dw::DataWindow* list = makeList(20);
    withPreview(*list, [&](w_preview_base& p) {
        p.ddlb_pre->setText(QStringLiteral("50%"));
        // The zoom text was set without any event, so only this button can have carried the 50 to
        // the DataWindow. Redraw must be on again afterwards, or the preview would stop painting.
        click(p.cb_printer);
        EXPECT_EQ(describe(*p.dw_print, "DataWindow.Print.Preview.Zoom"), QStringLiteral("50"));
        EXPECT_TRUE(p.dw_print->redraw());
    });
}

} // namespace

// 打印份数 typed with the keys: a text its three-digit mask cannot hold is
// not taken as another number ("1.5" as 15 copies, "1234" as 123); it is
// refused as no number of copies and stays in the field to be mended.
TEST_F(PrintOptions, CopiesTheMaskCannotHoldAreRefusedAndKeptToMend)
{
    for (const char* typed : {"1.5", "1234", "1e5", "abc"}) {
        SCOPED_TRACE(typed);
        rt::testing::clearMessages();
        QString kept;
        const QString a = answerOf([&](w_print_setup& d) {
            // Real keys go to the inner line edit, because setting the text in code would pass by
            // the handling of typed keys that is tested here.
            QLineEdit* e = d.em_copy->lineEdit();
            ASSERT_NE(e, nullptr);
            e->setFocus();
            // The field starts at "1"; selecting it makes the first key replace it.
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(typed));
            // Return presses 确定, the dialog's default button.
            QTest::keyClick(e, Qt::Key_Return);
            flush();
            kept = e->text();
            EXPECT_TRUE(d.isOpen());
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("12"));
            QTest::keyClick(e, Qt::Key_Return);
            flush();
        });
        EXPECT_EQ(kept, QString::fromLatin1(typed));
        // One Return gives one message, even though the field and the button both check the
        // copies.
        EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|打印份数应该是大于或等于1的数值!!!")}));
        EXPECT_EQ(a, QStringLiteral("1&0&12"));
    }
}
