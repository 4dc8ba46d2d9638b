// What the preview shows: zoom, rulers, font scaling, the page display,
// paging and the mouse modes.
#include "base/print/w_printview.h"

#include "runtime/dw/datawindow.h"
#include "runtime/text.h"
#include "runtime/ui/messagebox.h"

#include <QCursor>
#include <QWidget>

#include <cmath>

namespace base {

namespace {

constexpr int kFontScaleFloor = 50;
constexpr int kFontScaleTop = 999; // what the box's three digits hold
constexpr int kFontScaleDefault = 100;

// A whole, positive percentage from a zoom text; 0 when there is none.
long zoomPercent(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const long pct = std::lround(v);
    return pct >= 1 ? pct : 0;
}

} // namespace

double w_preview_base::wf_zoom_in_effect() const { return dw_print->view().previewZoom(); }

// ---- zoom --------------------------------------------------------------------------

void w_preview_base::ue_zoom(double af_scale, const QString& request)
{
    (void)af_scale; // the request text carries the zoom
    QString zoom = QStringLiteral("100");
    if (request == QLatin1String("smooth") || request == QLatin1String("user")) {
        // 100 %
    } else if (!request.isEmpty() && request.front() == QChar(10)) {
        zoom = request.mid(1, 20);
    } else {
        // A ratio such as 1:2: a digit, any separator, one or two digits.
        bool okNum = false, okDen = false;
        const int num = request.left(1).toInt(&okNum);
        const int den = request.mid(2, 2).trimmed().toInt(&okDen);
        if (!okNum || !okDen || den <= 0)
            return; // no zoom in it: the preview stays as it is
        zoom = QString::number(std::lround(double(num) / den * 100.0));
    }
    const long pct = zoomPercent(zoom);
    if (pct == 0)
        return;

    dw_print->SetRedraw(false);
    dw_print->Modify(QStringLiteral("DataWindow.Print.Preview.Zoom=\"%1\"").arg(pct));
    dw_print->SetRedraw(true);
    id_zoom_scale = double(pct) / 100.0;
    ddlb_pre->setText(QString::number(pct) + QLatin1Char('%'));
    il_hscroll_pos = dw_print->Describe(QStringLiteral("DataWindow.HorizontalScrollPosition")).toLong();
    PostEvent(QStringLiteral("ue_set_page"));
}

void w_preview_base::ddlb_pre_modified()
{
    const QString text = ddlb_pre->text().trimmed();
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    bool ok = false;
    const int zoom = (percent >= 0 ? text.left(percent) : text).trimmed().toInt(&ok);
    if (!ok || zoom < 1) {
        // Not a zoom: the box shows the zoom in effect again.
        ddlb_pre->setText(QString::number(std::lround(wf_zoom_in_effect() * 100.0)) + QLatin1Char('%'));
        return;
    }
    dw_print->Modify(QStringLiteral("DataWindow.Print.Preview.Zoom=%1").arg(zoom));
}

void w_preview_base::wf_step_zoom(int step)
{
    const long now = std::lround(wf_zoom_in_effect() * 100.0);
    long zoom = 100;
    if (step != 0) {
        // The presets run from the largest down.
        zoom = now;
        for (const QString& preset : zoomPresets()) {
            const long p = QStringView(preset).chopped(1).toLong();
            if (step > 0 && p > now)
                zoom = p;
            else if (step < 0 && p < now && zoom == now)
                zoom = p;
        }
    }
    ddlb_pre->setText(QString::number(zoom) + QLatin1Char('%'));
    ddlb_pre_modified();
}

void w_preview_base::cbx_rule_clicked()
{
    dw_print->Modify(cbx_rule->checked() ? QStringLiteral("datawindow.print.preview.rulers=Yes")
                                         : QStringLiteral("datawindow.print.preview.rulers=No"));
}

// ---- font scaling ----------------------------------------------------------------------

void w_preview_base::cb_font_clicked(int step)
{
    if (em_font->text().trimmed().isEmpty())
        em_font->setText(QString::number(kFontScaleDefault));
    int scale = em_font->text().trimmed().toInt() + step;
    if (scale > kFontScaleTop)
        scale = kFontScaleTop;
    em_font->setText(QString::number(scale));
    em_font->TriggerEvent(QStringLiteral("modified"));
}

void w_preview_base::em_font_modified()
{
    const QString text = em_font->text().trimmed();
    // A scale the mask cannot hold changes nothing: it is said, and stays in
    // the box to be mended.
    if (!em_font->holdsText()) {
        rt::MessageBox(QStringLiteral("提示"), rt::refusedTyping(QStringLiteral("字体缩放"), text));
        em_font->SetFocus();
        return;
    }
    int scale = text.isEmpty() ? kFontScaleDefault : text.toInt();
    if (scale < kFontScaleFloor) {
        em_font->setText(QString::number(kFontScaleFloor));
        scale = kFontScaleFloor;
    } else if (scale > kFontScaleTop) {
        em_font->setText(QString::number(kFontScaleTop));
        scale = kFontScaleTop;
    }
    dw_print->Modify(QStringLiteral("DataWindow.Zoom=%1").arg(scale));
    // More or less fits on a page now: the page display follows.
    PostEvent(QStringLiteral("ue_set_page"));
}

// ---- page display ------------------------------------------------------------------------

void w_preview_base::ue_set_page()
{
    ii_pagecount = dw_print->Describe(QStringLiteral("evaluate('pagecount()',1)")).toInt();
    const int li_current_page = dw_print->Describe(QStringLiteral("evaluate('page()',1)")).toInt();
    em_page->setText(QString::number(li_current_page) + QLatin1Char('/') + QString::number(ii_pagecount));
}

// ---- mouse modes ---------------------------------------------------------------------------

void w_preview_base::dw_print_lbuttondown(unsigned long flags, int xpos, int ypos)
{
    (void)flags;
    ib_leftbuttondowned = true;
    ii_down_posx = xpos;
    ii_down_posy = ypos;
    if (dw_print->RowCount() > 0) {
        il_hscroll_pos = dw_print->Describe(QStringLiteral("datawindow.HorizontalScrollPosition")).toLong();
        il_vscroll_pos = dw_print->Describe(QStringLiteral("datawindow.VerticalScrollPosition")).toLong();
    }
    if (ib_moving)
        if (QWidget* vp = dw_print->viewport())
            vp->setCursor(Qt::ClosedHandCursor);
}

void w_preview_base::dw_print_mousemove(unsigned long flags, int xpos, int ypos)
{
    (void)flags; // once a press has started a drag, the page follows every move
    if (!ib_moving || !ib_leftbuttondowned)
        return;
    const double factor = wf_zoom_in_effect();
    const long h = il_hscroll_pos - static_cast<long>((xpos - ii_down_posx) / factor);
    const long v = il_vscroll_pos - static_cast<long>((ypos - ii_down_posy) / factor);
    dw_print->Modify(QStringLiteral("datawindow.HorizontalScrollPosition =\"%1\"").arg(h));
    dw_print->Modify(QStringLiteral("datawindow.VerticalScrollPosition = \"%1\"").arg(v));
}

void w_preview_base::dw_print_clicked()
{
    if (ib_zoomin) {
        const double factor = wf_zoom_in_effect() + 0.25;
        TriggerEvent(QStringLiteral("ue_zoom"), 0, QChar(10) + QString::number(std::lround(factor * 100.0)));
    }
    if (ib_zoomout) {
        const double factor = wf_zoom_in_effect() - 0.1;
        const long pct = std::lround(factor * 100.0);
        if (pct >= 1)
            TriggerEvent(QStringLiteral("ue_zoom"), 0, QChar(10) + QString::number(pct));
    }
}

void w_preview_base::dw_print_rbuttondown()
{
    ib_zoomout = false;
    ib_zoomin = false;
    ib_moving = false;
    ib_leftbuttondowned = false;
}

} // namespace base
