// Zoom, rulers and font scaling change what the preview describes; the
// paging buttons move through the pages and the page display follows.
#include "print_fixture.h"

using namespace printtest;
using base::w_preview_base;

namespace {

// Drives the print preview as a clerk would, by setting a control's text and firing its event,
// then compares what the DataWindow reports with what the controls show. Three pieces of state are
// kept apart: the preview zoom, the report's own zoom set by the font box, and the page shown in
// em_page. Within a test the steps share one preview, so many expected values depend on the step
// before and the order matters.
class ZoomAndPaging : public PreviewTest {
protected:
    // The magnification of the preview; changing it leaves the report's own zoom alone.
    static QString previewZoom(w_preview_base& p) { return describe(*p.dw_print, "DataWindow.Print.Preview.Zoom"); }
    // The scale of the report itself, set through em_font. Unlike the preview zoom it changes the
    // layout, so the number of pages can change with it.
    static QString reportZoom(w_preview_base& p) { return describe(*p.dw_print, "DataWindow.Zoom"); }
    static void zoom(w_preview_base& p, const QString& request)
    {
        p.TriggerEvent(QStringLiteral("ue_zoom"), 0, request);
        flush();
    }
    // Sets the text and fires the event by hand, so the handler sees the box as if the entry had
    // just been completed. It may rewrite the text: "80" becomes "80%".
    static void preset(w_preview_base& p, const QString& text)
    {
        p.ddlb_pre->setText(text);
        p.ddlb_pre->TriggerEvent(QStringLiteral("modified"));
    }
    static void typeFont(w_preview_base& p, const QString& text)
    {
        p.em_font->setText(text);
        p.em_font->TriggerEvent(QStringLiteral("modified"));
        flush();
    }
};

TEST_F(ZoomAndPaging, ZoomRequestsSetThePreviewZoomTheFactorAndTheBox)
{
    // A request is a line break and a percentage, a ratio, or a word that gives 100. A ratio is
    // left over right: 1:4 gives 25, 5:1 gives 500, and 1:3 gives 33 without its fraction.
    // Neighbouring cases differ in zoom, so a request that did nothing would fail its check.
    const struct {
        const char* request;
        int zoom;
        const char* box;
    } cases[] = {
        {"\n150", 150, "150%"}, {"smooth", 100, "100%"}, {"\n75", 75, "75%"}, {"user", 100, "100%"},
        {"1:4", 25, "25%"},     {"5:1", 500, "500%"},    {"1:2", 50, "50%"}, {"1:10", 10, "10%"},
        {"2:1", 200, "200%"},   {"1:3", 33, "33%"},
    };
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString::fromLatin1(c.request).toStdString());
            // Emptied first, so that the "1/n" expected below must have been written by this zoom
            // and cannot be left from the last one.
            p.em_page->setText(QString());
            zoom(p, QString::fromLatin1(c.request));
            EXPECT_EQ(previewZoom(p), QString::number(c.zoom));
            EXPECT_DOUBLE_EQ(p.id_zoom_scale, c.zoom / 100.0);
            EXPECT_EQ(p.ddlb_pre->text(), QString::fromLatin1(c.box));
            EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(p.ii_pagecount)); // refreshed after the zoom
            EXPECT_EQ(p.em_font->text(), QStringLiteral("100"));
            EXPECT_EQ(reportZoom(p), QStringLiteral("100"));
        }
        // Requests without a zoom in them leave the preview as it is.
        zoom(p, QStringLiteral("\n150"));
        // The preview stands at 150 here, not 100, so a bad request that fell back to the default
        // would be noticed. Zero and negative percentages are refused too, as is a ratio with a
        // zero on its right.
        for (const char* bad : {"1:0", "1:x", "a:2", "\nabc", "\n0", "\n-50", ""}) {
            SCOPED_TRACE(bad);
            zoom(p, QString::fromLatin1(bad));
            EXPECT_EQ(previewZoom(p), QStringLiteral("150"));
            EXPECT_DOUBLE_EQ(p.id_zoom_scale, 1.5);
            EXPECT_EQ(p.ddlb_pre->text(), QStringLiteral("150%"));
        }
    });
}

TEST_F(ZoomAndPaging, PresetsRulersAndFontScalingAreIndependent)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        preset(p, QStringLiteral("75%"));
        EXPECT_EQ(previewZoom(p), QStringLiteral("75"));
        // A preset moves the preview but not id_zoom_scale, which a ue_zoom request does set.
        EXPECT_DOUBLE_EQ(p.id_zoom_scale, 1.0);
        EXPECT_EQ(p.em_font->text(), QStringLiteral("100"));
        EXPECT_EQ(reportZoom(p), QStringLiteral("100"));
        preset(p, QStringLiteral("80")); // typed without the sign
        EXPECT_EQ(previewZoom(p), QStringLiteral("80"));
        // A refused preset also puts the box back to the zoom in effect, "80%", so the bad text
        // does not stay on show.
        for (const char* bad : {"abc", "%", "0%", "-20%"}) {
            SCOPED_TRACE(bad);
            preset(p, QString::fromLatin1(bad));
            EXPECT_EQ(previewZoom(p), QStringLiteral("80"));
            EXPECT_EQ(p.ddlb_pre->text(), QStringLiteral("80%"));
        }

        // The state is set before the click, and the click then applies it: unchecked hides the
        // rulers, checked shows them.
        p.cbx_rule->setChecked(false);
        click(p.cbx_rule);
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.preview.rulers").toLower(), QStringLiteral("no"));
        p.cbx_rule->setChecked(true);
        click(p.cbx_rule);
        EXPECT_EQ(describe(*p.dw_print, "datawindow.print.preview.rulers").toLower(), QStringLiteral("yes"));

        // The buttons step by 5, and an empty box counts as 100, giving 105 or 95. The range is 50
        // to 999: a typed 30 is raised to 50, and a step beyond either end stays there. An emptied
        // box stays empty while the report returns to 100.
        const struct {
            const char* start;
            rt::CommandButton* button; // null: the text is typed
            const char* shown;
            int zoom;
        } fonts[] = {
            {"", p.cb_font_2, "105", 105}, {"", p.cb_font_1, "95", 95},     {"30", nullptr, "50", 50},
            {"50", p.cb_font_1, "50", 50}, {"120", p.cb_font_2, "125", 125}, {"999", p.cb_font_2, "999", 999},
            {"", nullptr, "", 100},
        };
        for (const auto& f : fonts) {
            SCOPED_TRACE(std::string(f.start) + " -> " + f.shown);
            if (f.button) {
                p.em_font->setText(QString::fromLatin1(f.start));
                click(f.button);
            } else {
                typeFont(p, QString::fromLatin1(f.start));
            }
            EXPECT_EQ(p.em_font->text(), QString::fromLatin1(f.shown));
            EXPECT_EQ(reportZoom(p), QString::number(f.zoom));
            EXPECT_EQ(previewZoom(p), QStringLiteral("80"));
            EXPECT_EQ(p.ddlb_pre->text(), QStringLiteral("80%"));
        }
    });
}

TEST_F(ZoomAndPaging, LargerFontsMakeMorePagesAndThePageDisplayFollows)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        const int pages = p.ii_pagecount;
        typeFont(p, QStringLiteral("200"));
        EXPECT_GT(p.ii_pagecount, pages);
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/%1").arg(p.ii_pagecount));
        typeFont(p, QStringLiteral("100"));
        // Back at 100 the count must equal the first one, so the pages follow the scale in effect
        // and do not pile up.
        EXPECT_EQ(p.ii_pagecount, pages);
    });
}

TEST_F(ZoomAndPaging, PagingButtonsMoveThroughThePages)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        const int n = p.ii_pagecount;
        // With three pages or more, page 2 differs from the last page and page n-1 from the first,
        // so the steps below can tell the buttons apart.
        ASSERT_GE(n, 3);
        EXPECT_EQ(describe(*p.dw_print, "evaluate('pagecount()',1)"), QString::number(n));
        const QString last = QStringLiteral("%1/%1").arg(n);
        // Each step starts from the page the previous one left. Next on the last page and prior or
        // first on page 1 stay put.
        const struct {
            rt::CommandButton* button;
            QString shown;
        } steps[] = {
            {p.cb_prior, "1/" + QString::number(n)}, // on the first page: nothing moves
            {p.cb_next, "2/" + QString::number(n)},  {p.cb_last, last},
            {p.cb_next, last},                       {p.cb_prior, QStringLiteral("%1/%2").arg(n - 1).arg(n)},
            {p.cb_first, "1/" + QString::number(n)}, {p.cb_first, "1/" + QString::number(n)},
            {p.cb_last, last},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.button->name().toStdString() + " " + s.shown.toStdString());
            click(s.button);
            EXPECT_EQ(p.em_page->text(), s.shown);
            // The report's own page must agree with the number before the slash, so the display
            // cannot move alone.
            EXPECT_EQ(describe(*p.dw_print, "evaluate('page()',1)"), s.shown.section(QLatin1Char('/'), 0, 0));
        }
    });

    rt::dw::DataWindow* one = makeList(3);
    withPreview(*one, [&](w_preview_base& p) {
        // On a single page every button is at an end, so none may change the display.
        for (rt::CommandButton* b : {p.cb_next, p.cb_last, p.cb_prior, p.cb_first}) {
            click(b);
            EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
        }
    });
}

TEST_F(ZoomAndPaging, MouseZoomAndDragWorkFromTheZoomInEffect)
{
    rt::dw::DataWindow* list = makeList(200);
    withPreview(*list, [&](w_preview_base& p) {
        // Nothing happens while no mode is on.
        p.dw_print_clicked();
        EXPECT_EQ(previewZoom(p), QStringLiteral("100"));

        preset(p, QStringLiteral("200%"));
        p.ib_zoomin = true;
        p.dw_print_clicked();
        flush();
        // A click zooms in by 25 points, and one further down zooms out by 10: 200 to 225, then
        // 215.
        EXPECT_EQ(previewZoom(p), QStringLiteral("225"));
        EXPECT_EQ(p.ddlb_pre->text(), QStringLiteral("225%"));
        // One mode is switched off before the other goes on, so the click has a single meaning.
        p.ib_zoomin = false;
        p.ib_zoomout = true;
        p.dw_print_clicked();
        EXPECT_EQ(previewZoom(p), QStringLiteral("215"));
        preset(p, QStringLiteral("10%"));
        p.dw_print_clicked(); // would come to 0: stays
        EXPECT_EQ(previewZoom(p), QStringLiteral("10"));

        // A drag at 200 %: the page follows the pointer at half its pace.
        p.dw_print_rbuttondown();
        EXPECT_FALSE(p.ib_zoomout);
        preset(p, QStringLiteral("200%"));
        p.dw_print->Modify(QStringLiteral("datawindow.HorizontalScrollPosition=100"));
        p.dw_print->Modify(QStringLiteral("datawindow.VerticalScrollPosition=100"));
        p.ib_moving = true;
        // The press notes the pointer and both scroll positions; later moves are measured from
        // these.
        p.dw_print_lbuttondown(1, 300, 300);
        EXPECT_EQ(p.il_hscroll_pos, 100);
        EXPECT_EQ(p.il_vscroll_pos, 100);
        // The pointer goes 40 left and 59 up. Halved at 200 %, that adds 20 and 29.5 to the noted
        // 100; the fraction is dropped, giving 120 and 129.
        p.dw_print_mousemove(1, 260, 241);
        EXPECT_EQ(describe(*p.dw_print, "datawindow.HorizontalScrollPosition"), QStringLiteral("120"));
        EXPECT_EQ(describe(*p.dw_print, "datawindow.VerticalScrollPosition"), QStringLiteral("129"));
        p.dw_print_rbuttondown();
        p.dw_print_mousemove(1, 0, 0); // the drag has ended
        EXPECT_EQ(describe(*p.dw_print, "datawindow.HorizontalScrollPosition"), QStringLiteral("120"));
    });
}

} // namespace
