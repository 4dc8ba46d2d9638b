// The preview as a clerk opens it from a list: a private copy of the list
// as filtered and sorted, its title, zoom, font scaling, rulers, pages and
// orientation; the list itself is never touched.
#include "print_fixture.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "runtime/ui/keys.h"
#include "base/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QPointer>

#include <any>
#include <cmath>

using namespace printtest;
using base::w_dw_print_preview_popup;
using base::w_preview_base;
using base::w_printview;

namespace {

class Preview : public PreviewTest {};

TEST_F(Preview, ShowsTheListAsFilteredAndSortedAndNeverTouchesIt)
{
    rt::dw::DataWindow* list = makeList(200);
    // Filter and Sort apply the expressions set just before them. Of 200 rows the even ids stay,
    // 100 of them, and the descending sort puts id 200 first.
    list->SetFilter(QStringLiteral("mod(id, 2) = 0"));
    list->Filter();
    list->SetSort(QStringLiteral("id D"));
    list->Sort();
    // A snapshot by value, used twice: the copy must match it when the preview opens, and the list
    // must still match it after the preview has deleted, re-sorted and unfiltered its own rows.
    const QStringList shown = column(*list, "cp");
    ASSERT_EQ(shown.size(), 100);
    ASSERT_EQ(shown.front(), QStringLiteral("鄂A10200"));

    withPreview<w_printview>(*list, [&](w_printview& p) {
        EXPECT_EQ(p.idw_data.data(), list);
        EXPECT_EQ(p.title(), QStringLiteral("车辆清单  预览"));
        EXPECT_EQ(column(*p.dw_print, "cp"), shown);
        // The 100 rows filtered out of the list travel with the copy, so the filter can be lifted
        // in the preview without going back to the list.
        EXPECT_EQ(p.dw_print->FilteredCount(), 100);
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.preview"), QStringLiteral("yes"));
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.preview.rulers"), QStringLiteral("yes"));
        EXPECT_TRUE(p.cbx_rule->checked());
        EXPECT_EQ(p.ddlb_pre->text(), QStringLiteral("100%"));
        EXPECT_EQ(p.ddlb_pre->items(), w_preview_base::zoomPresets());
        EXPECT_EQ(p.em_font->text(), QStringLiteral("100"));
        EXPECT_EQ(p.ddlb_kind->text(), QStringLiteral("纵向"));
        EXPECT_GT(p.ii_pagecount, 1);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(p.ii_pagecount));

        // The clerk works on the copy: rows, sort, filter, print settings.
        p.dw_print->DeleteRow(1);
        p.dw_print->SetSort(QStringLiteral("id A"));
        p.dw_print->Sort();
        p.dw_print->SetFilter(QString());
        p.dw_print->Filter();
        p.dw_print->Modify(QStringLiteral("datawindow.print.orientation=1"));
        p.cb_exit->TriggerEvent(QStringLiteral("clicked"));
        // The window is closed but p can still be read here; the Escape test below shows that the
        // object itself goes once events are flushed.
        EXPECT_FALSE(p.isOpen());
    });
    EXPECT_EQ(column(*list, "cp"), shown);
    EXPECT_EQ(list->FilteredCount(), 100);
    EXPECT_EQ(list->DeletedCount(), 0);
    EXPECT_EQ(describe(*list, "datawindow.print.orientation"), QStringLiteral("0"));
    EXPECT_EQ(describe(*list, "datawindow.print.preview"), QStringLiteral("no"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Preview, ADataStoreIsPreviewedToo)
{
    rt::dw::DataStore ds;
    // The document name is cut from a copy of the syntax, so the title is left with just its fixed
    // ending, two spaces and 预览. Create answers an empty text on success.
    ASSERT_TRUE(ds.Create(QString(listSyntax()).remove(QStringLiteral("print.documentname=\"车辆清单\" "))).isEmpty());
    ds.ImportString(listRows(3));
    bool ran = false;
    // The callback is set before openPrintPreview because the window is answered while that call
    // runs. Without the ran flag, a preview that never opened would skip the checks inside and
    // still pass.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& p = dynamic_cast<w_printview&>(w);
        ran = true;
        EXPECT_EQ(p.ids_data, &ds);
        EXPECT_EQ(p.title(), QStringLiteral("  预览"));
        EXPECT_EQ(p.dw_print->RowCount(), 3);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
    });
    EXPECT_EQ(base::openPrintPreview(ds), 1);
    EXPECT_TRUE(ran);
}

TEST_F(Preview, TheCopyOutlivesTheListWindow)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        // The list's grid goes away while the preview is open: the preview
        // goes on with its own rows.
        rt::Destroy(list);
        flush();
        EXPECT_FALSE(rt::IsValid(p.idw_data.data()));
        // Just the copy is left to page through: neither the page count nor the 200 rows may be
        // fetched from the destroyed list.
        click(p.cb_last);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("%1/%1").arg(p.ii_pagecount));
        EXPECT_EQ(p.dw_print->RowCount(), 200);
    });
}

// The pages are at the keys, from the button the preview opens on: Page Down
// and Page Up a page on and back, Ctrl+End the last, Ctrl+Home the first;
// the buttons' tips name their keys.
TEST_F(Preview, ThePagesAreTurnedWithTheKeys)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        // The turns below go down to page 3, so with fewer than three pages their expected texts
        // could not be reached.
        ASSERT_GE(p.ii_pagecount, 3);
        const QString last = QString::number(p.ii_pagecount);
        EXPECT_EQ(p.cb_next->widget()->toolTip(), QStringLiteral("下页 (PgDown)"));
        struct Turn {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QString page;
        };
        const Turn turns[] = {
            {Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("2/") + last},
            {Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("3/") + last},
            {Qt::Key_PageUp, Qt::NoModifier, QStringLiteral("2/") + last},
            {Qt::Key_End, Qt::ControlModifier, last + QLatin1Char('/') + last},
            {Qt::Key_Home, Qt::ControlModifier, QStringLiteral("1/") + last},
        };
        for (const Turn& t : turns) {
            // The key goes to the widget that has the focus, looked up again for each turn, as a
            // user's key would. A failed ASSERT leaves this lambda, not the test body around it.
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            ASSERT_EQ(keys->window(), p.widget()->window()) << "the keys are not in the preview";
            QTest::keyClick(keys, t.key, t.mods);
            flush();
            EXPECT_EQ(p.em_page->text(), t.page) << QKeySequence(t.key | t.mods).toString().toStdString();
        }
    });
}

// The display ratio at the keys, wherever the cursor is: Ctrl++ the next
// entry of its list up, Ctrl+- the next down, Ctrl+0 back to 100%, as the
// box's tip says; a number typed into the box is the zoom as typed (50 is
// 50%, not the 500% of the list that starts with it).
TEST_F(Preview, TheDisplayRatioIsSetWithTheKeys)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        EXPECT_EQ(p.ddlb_pre->widget()->toolTip(), QStringLiteral("显示比例 (放大 Ctrl++，缩小 Ctrl+-，100% Ctrl+0)"));
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* shown;
        };
        // Each step starts from the zoom the last one left, beginning at 100%. Ctrl+= counts as
        // Ctrl++ because many keyboards carry plus on the shifted equals key. Ctrl+0 is pressed at
        // 150%, where one step down would give 125%, so 100% proves a reset and not a step.
        const Step steps[] = {
            {Qt::Key_Plus, Qt::ControlModifier, "125%"},
            {Qt::Key_Equal, Qt::ControlModifier, "150%"},
            {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "200%"},
            {Qt::Key_Minus, Qt::ControlModifier, "150%"},
            {Qt::Key_0, Qt::ControlModifier, "100%"},
            {Qt::Key_Minus, Qt::ControlModifier, "75%"},
            {Qt::Key_Minus, Qt::ControlModifier, "50%"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.shown);
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            ASSERT_EQ(keys->window(), p.widget()->window()) << "the keys are not in the preview";
            QTest::keyClick(keys, s.key, s.mods);
            flush();
            const QString shown = QString::fromUtf8(s.shown);
            EXPECT_EQ(p.ddlb_pre->text(), shown);
            // Compares the factor in force with the text: 125% loses its sign and becomes 125, and
            // 1.25 times 100 is rounded so that floating-point error cannot fail the check.
            EXPECT_EQ(std::lround(p.wf_zoom_in_effect() * 100.0), QStringView(shown).chopped(1).toLong());
        }
        auto* box = qobject_cast<QComboBox*>(p.ddlb_pre->widget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->lineEdit(), nullptr);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        // Ctrl+A comes first so that the digits replace the text in the box instead of being added
        // to it; Return then commits the number.
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), QStringLiteral("25"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        flush();
        EXPECT_EQ(std::lround(p.wf_zoom_in_effect() * 100.0), 25) << p.ddlb_pre->text().toStdString();
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), QStringLiteral("50"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        flush();
        EXPECT_EQ(std::lround(p.wf_zoom_in_effect() * 100.0), 50) << p.ddlb_pre->text().toStdString();
    });
}

// Stands in for the export dialog: what it was opened with.
class w_dw_export_stub : public rt::Window {
public:
    w_dw_export_stub() : rt::Window(QStringLiteral("w_dw_export"))
    {
        setWindowType(rt::WindowType::Response);
        // The argument is read from the message while the open event runs, and goes to a static
        // member because the window may be gone by the time the test looks.
        on(QStringLiteral("open"), [] { opened = rt::message().object<rt::dw::DataWindow>(); });
    }
    // Keeps its value from one opening to the next, so it must be set to nullptr before a fresh
    // value is expected.
    static inline rt::dw::DataWindow* opened = nullptr;
};

TEST_F(Preview, TheExportButtonHandsTheCopyToTheExportDialog)
{
    // Registered under the export dialog's name before the button is pressed, so that opening that
    // name brings up the stub.
    rt::WindowRegistry::registerClass<w_dw_export_stub>(QStringLiteral("w_dw_export"));
    rt::dw::DataWindow* list = makeList(3);
    withPreview<w_printview>(*list, [&](w_printview& p) {
        EXPECT_EQ(p.cb_1->text(), QStringLiteral("导出(&P)"));
        click(p.cb_1);
        EXPECT_EQ(w_dw_export_stub::opened, p.dw_print);
        // Ctrl+E, the list's key for 导出, does the same; Ctrl+P is 打印's
        // (the two captions share Alt+P).
        w_dw_export_stub::opened = nullptr;
        EXPECT_EQ(p.cb_1->widget()->toolTip(), QStringLiteral("导出 (Ctrl+E)"));
        EXPECT_EQ(p.cb_print->widget()->toolTip(), QStringLiteral("打印 (Ctrl+P)"));
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_E, Qt::ControlModifier);
        flush();
        EXPECT_EQ(w_dw_export_stub::opened, p.dw_print);
    });
}

TEST_F(Preview, OpenedWithoutADataWindowSaysSoAndCloses)
{
    int answered = 0;
    // Must stay uncalled: the window shows its message and closes before it would be answered,
    // though Open still returns 1.
    rt::testing::onNextResponseWindow([&](rt::Window&) { ++answered; });
    EXPECT_EQ(rt::Open(QStringLiteral("w_printview")), 1);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("警告|没有要预览的数据窗口,不能打印！")}));
    rt::testing::reset(); // the unused callback
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_printview")), nullptr);
}

TEST_F(Preview, AListWithoutRowsShowsAnEmptyPreviewButThePopupRefusesIt)
{
    rt::dw::DataWindow* list = makeList(0);
    withPreview<w_printview>(*list, [&](w_printview& p) {
        EXPECT_EQ(p.title(), QStringLiteral("车辆清单  预览"));
        EXPECT_EQ(p.dw_print->RowCount(), 0);
        // Before a button is pressed the text is just required not to read 99/99; after all four
        // it must be 1/1, so no rows count as one page and paging cannot leave it.
        EXPECT_NE(p.em_page->text(), QStringLiteral("99/99"));
        for (rt::Control* c : {p.cb_first, p.cb_prior, p.cb_next, p.cb_last})
            click(c);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
    });
    EXPECT_TRUE(messages().isEmpty());

    bool ran = false;
    rt::testing::onNextResponseWindow([&](rt::Window&) { ran = true; });
    // The result is 1 even though the popup refuses, so a caller cannot learn of the refusal from
    // the return value.
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_dw_print_preview_popup"), rt::Parm(list)), 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("警告|没有数据,不能打印！")}));
    rt::testing::reset();
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_dw_print_preview_popup")), nullptr);
}

TEST_F(Preview, ThePopupCarriesTheSamePreviewInAColumn)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview<w_dw_print_preview_popup>(
        *list,
        [&](w_dw_print_preview_popup& p) {
            // The popup has neither the orientation list nor the export button, and both pointers
            // stay null; code handling either preview has to test them before use.
            EXPECT_EQ(p.ddlb_kind, nullptr);
            EXPECT_EQ(p.cb_1, nullptr);
            EXPECT_EQ(p.st_scale->text(), QStringLiteral("显示比例："));
            EXPECT_EQ(p.st_font->text(), QStringLiteral("字体缩放："));
            EXPECT_EQ(p.dw_print->RowCount(), 200);
            for (int width : {3758, 2500, 5000}) {
                p.TriggerEvent(QStringLiteral("resize"), rt::Args{0L, long(width), 2000L});
                // With a button 400 wide, say, in a window 2500 wide, ww is 454, the copy is 2500
                // - 454 - 9 = 2037 wide and the column starts at 2500 - 400 - 27 = 2073.
                const int ww = p.cb_first->width() + 54;
                EXPECT_EQ(p.dw_print->width(), width - ww - 9);
                EXPECT_EQ(p.cb_first->x(), width - p.cb_first->width() - 27);
                // The element type is spelled out because the pointers are of different control
                // classes, from which a plain braced list could not deduce one.
                for (rt::Control* c : std::initializer_list<rt::Control*>{p.cb_exit, p.ddlb_pre, p.em_font, p.st_1})
                    EXPECT_EQ(c->x(), p.cb_first->x());
                EXPECT_EQ(p.cb_font_1->x(), p.em_font->x() + 9);
                EXPECT_EQ(p.cb_font_2->x() + p.cb_font_2->width(), p.em_font->x() + p.em_font->width() - 9);
                EXPECT_EQ(p.em_page->x(), p.st_1->x() + p.st_1->width() + 4);
            }
        },
        QStringLiteral("w_dw_print_preview_popup"));
}

TEST_F(Preview, EscapeClosesAndTheCurrentDirectoryComesBack)
{
    rt::dw::DataWindow* list = makeList(3);
    const QString before = QDir::currentPath();
    // The directory to return to on closing is taken from this global, which is cleared at the end
    // so that later tests do not inherit it.
    gs_currentpath = before;
    withPreview(*list, [&](w_preview_base& p) {
        QDir::setCurrent(dir.path()); // as a file dialog may leave it
        // p can still be read right after the key, but after flush() the object is deleted and
        // guard alone may be used.
        const QPointer<rt::Window> guard(&p);
        rt::testing::pressKey(p, rt::Key::Escape);
        EXPECT_FALSE(p.isOpen());
        flush();
        EXPECT_TRUE(guard.isNull());
    });
    EXPECT_EQ(QDir::currentPath(), before);
    gs_currentpath.clear();
}

TEST_F(Preview, TheOrientationListFollowsTheLayoutAndSetsTheCopy)
{
    const struct {
        const char* layout;
        const char* shown;
    } cases[] = {{"0", "纵向"}, {"1", "横向"}, {"2", "纵向"}};
    // Layout 2 is portrait and 1 landscape; 0 leaves the choice to the printer and shows as 纵向 for
    // this list, whose columns fit upright paper.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        rt::dw::DataWindow* list = makeList(200, QString::fromLatin1(c.layout));
        withPreview<w_printview>(*list, [&](w_printview& p) {
            EXPECT_EQ(p.ddlb_kind->text(), QString::fromUtf8(c.shown));
        });
        rt::Close(host);
        flush();
    }
    // A list that leaves the orientation to the printer and whose columns
    // fit only a turned sheet has landscape pages, and the list says so.
    rt::dw::DataWindow* wide = makeList(200);
    // The heading is widened along with the column, and before the preview opens, since the
    // preview takes its copy of the list then.
    ASSERT_EQ(wide->Modify(QStringLiteral("cp.width=3400 cp_t.width=3400")), QString());
    withPreview<w_printview>(*wide, [&](w_printview& p) {
        const rt::dw::Renderer& pages = p.dw_print->view().renderer();
        EXPECT_TRUE(pages.pageSetup().landscape);
        EXPECT_GT(pages.pageSetup().paper.width(), pages.pageSetup().paper.height());
        EXPECT_EQ(pages.pagesAcross(), 1);
        // Reads the combo box itself, so the check is on what the user sees and not on the
        // control's own text.
        EXPECT_EQ(qobject_cast<QComboBox*>(p.ddlb_kind->widget())->currentText(), QStringLiteral("横向"));
    });
    rt::Close(host);
    flush();

    rt::dw::DataWindow* list = makeList(200);
    withPreview<w_printview>(*list, [&](w_printview& p) {
        const int portraitPages = p.ii_pagecount;
        p.ddlb_kind->SelectItem(QStringLiteral("横向"));
        // The event is raised by hand with the item's position in the list, 2 for 横向 and 1 for 纵向.
        p.ddlb_kind->TriggerEvent(QStringLiteral("selectionchanged"), rt::Args{2L});
        flush();
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.orientation"), QStringLiteral("1"));
        // Landscape paper holds fewer lines: the page display follows.
        EXPECT_GT(p.ii_pagecount, portraitPages);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(p.ii_pagecount));
        p.ddlb_kind->SelectItem(QStringLiteral("纵向"));
        p.ddlb_kind->TriggerEvent(QStringLiteral("selectionchanged"), rt::Args{1L});
        flush();
        // Choosing 纵向 sets an explicit 2, not the 0 the list came with, yet the page count is the
        // same as at the start.
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.orientation"), QStringLiteral("2"));
        EXPECT_EQ(p.ii_pagecount, portraitPages);
    });
    EXPECT_EQ(describe(*list, "datawindow.print.orientation"), QStringLiteral("0"));
}

} // namespace

// 字体缩放 shows its number between the two step buttons on its ends, in
// both previews.
TEST_F(Preview, TheFontScaleShowsItsWholeNumberBetweenItsButtons)
{
    rt::dw::DataWindow* list = makeList(20);
    for (const char* cls : {"w_printview", "w_dw_print_preview_popup"}) {
        withPreview(*list, [&](w_preview_base& p) {
            QLineEdit* box = p.em_font->lineEdit();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("100"));
            // The room for the digits is the edit's rectangle less its text margins. geometry() is
            // relative to the parent, so the comparison counts on the edit and both buttons
            // sharing one parent.
            const QMargins m = box->textMargins();
            const QRect text = box->geometry().marginsRemoved(m);
            EXPECT_FALSE(text.intersects(p.cb_font_1->widget()->geometry())) << cls;
            EXPECT_FALSE(text.intersects(p.cb_font_2->widget()->geometry())) << cls;
            EXPECT_LE(box->fontMetrics().horizontalAdvance(QStringLiteral("100")), text.width()) << cls;
            // The buttons still step it.
            QTest::mouseClick(p.cb_font_2->widget(), Qt::LeftButton);
            flush();
            // One press of the second button adds 5, so 100 becomes 105.
            EXPECT_EQ(box->text(), QStringLiteral("105"));
        }, QString::fromLatin1(cls));
    }
}

// 字体缩放 typed with the keys: a scale its three-digit mask cannot hold is
// said in the field's words, changes nothing and stays to be mended; one it
// holds is taken.
TEST_F(Preview, AFontScaleTheMaskCannotHoldIsRefusedAndKept)
{
    rt::dw::DataWindow* list = makeList(20);
    withPreview(*list, [&](w_preview_base& p) {
        QLineEdit* box = p.em_font->lineEdit();
        ASSERT_NE(box, nullptr);
        // Three ways to miss the mask: a decimal point, a fourth digit and an exponent. Read as a
        // number, 1e2 is 100, the zoom already in force, so in that round the message proves the
        // refusal and the unchanged zoom alone would not.
        for (const char* typed : {"1.5", "1234", "1e2"}) {
            SCOPED_TRACE(typed);
            rt::testing::clearMessages();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_Return);
            flush();
            EXPECT_EQ(box->text(), QString::fromLatin1(typed));
            EXPECT_EQ(messages(), QStringList({QStringLiteral("提示|“字体缩放”输入的值“%1”不符合要求").arg(QLatin1String(typed))}));
            EXPECT_EQ(describe(*p.dw_print, "datawindow.zoom"), QStringLiteral("100"));
        }
        rt::testing::clearMessages();
        // The box still holds the refused 1e2; selecting all makes the typed digits replace it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("120"));
        QTest::keyClick(box, Qt::Key_Return);
        flush();
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(describe(*p.dw_print, "datawindow.zoom"), QStringLiteral("120"));
    });
}
