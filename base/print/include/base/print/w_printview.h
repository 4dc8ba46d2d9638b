#pragma once
// The print preview every list and form opens with one of its data windows:
//
//   rt::OpenWithParm("w_printview", rt::Parm(&dw_report), this);
//
// The window makes a private copy of that data window (its syntax and full
// state: rows, filter, sort and print settings as the clerk left them),
// shows the copy in print preview with rulers and never touches the
// caller's data window again. The clerk zooms (presets, and the mouse zoom
// of ue_zoom), scales the report's fonts, shows or hides the rulers, pages
// through the copy, sets the pages and copies to print (w_print_setup),
// picks the printer and prints.
//
// w_printview carries the orientation list ddlb_kind and the export button
// cb_1 and lays its controls in a strip across the top;
// w_dw_print_preview_popup carries neither, lays its controls in a column
// at the right, and refuses a data window without rows.
//
// A data store can be previewed too: pass it as a structure,
// rt::Parm(std::any(&store)).
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace rt::dw {
class DataStore;
class DataWindow;
}

namespace base {

// What both preview windows share: the controls, the instance variables and
// the scripts. Not opened itself.
class w_preview_base : public rt::Window {
    Q_OBJECT
public:
    // ---- instance variables ----------------------------------------------------
    std::int16_t ii_print_mode = 1;      // 1 all pages, 2 page range, 3 current page
    QString is_print_range = QStringLiteral("0"); // "0": all pages
    std::int16_t ii_print_copies = 1;
    // The caller's data window as received at opening; read only to copy it.
    QPointer<rt::dw::DataWindow> idw_data;
    rt::dw::DataStore* ids_data = nullptr; // a data store passed instead
    int ii_pagecount = 0;                 // page count of the last page-display refresh
    QString is_moving_ico, is_move_ico, is_zoomin_cur, is_zoomout_cur, is_normal_cur;
    int ii_down_posx = 0, ii_down_posy = 0;
    long il_hscroll_pos = 0, il_vscroll_pos = 0;
    bool ib_moving = false, ib_zoomin = false, ib_zoomout = false;
    bool ib_leftbuttondowned = false;
    double id_zoom_scale = 0.0;           // the last zoom applied through ue_zoom, as a factor
    QString is_print_file;                // the PDF file chosen in the print dialog; empty: a printer

    // ---- controls, in creation order -----------------------------------------------
    rt::DropDownListBox* ddlb_kind = nullptr; // w_printview: "纵向", "横向"; null in the popup
    rt::CommandButton* cb_1 = nullptr;        // w_printview: "导出(&P)"; null in the popup
    rt::dw::DataWindow* dw_print = nullptr;
    rt::StaticText* st_scale = nullptr;
    rt::CheckBox* cbx_rule = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::EditMask* em_page = nullptr;
    rt::StaticText* st_font = nullptr;
    rt::DropDownListBox* ddlb_pre = nullptr;
    rt::CommandButton* cb_font_1 = nullptr;
    rt::CommandButton* cb_font_2 = nullptr;
    rt::EditMask* em_font = nullptr;
    rt::CommandButton* cb_first = nullptr;
    rt::CommandButton* cb_prior = nullptr;
    rt::CommandButton* cb_next = nullptr;
    rt::CommandButton* cb_last = nullptr;
    rt::CommandButton* cb_option = nullptr;
    rt::CommandButton* cb_printer = nullptr;
    rt::CommandButton* cb_print = nullptr;
    rt::CommandButton* cb_exit = nullptr;

    // ---- scripts (the events of the same names call them) -------------------------
    // Page in view "/" page count into em_page.
    void ue_set_page();
    // A zoom request: "smooth" or "user" (100 %), line feed + percentage, or
    // a ratio "1:2". A request that gives no positive zoom changes nothing.
    void ue_zoom(double af_scale, const QString& request);
    // The preset box's text ("75%", or a number typed) as the preview zoom.
    void ddlb_pre_modified();
    // The next preset above (step 1) or below (-1) the zoom in effect, or
    // 100% (step 0), into the box and the preview: the zoom keys Ctrl++,
    // Ctrl+- and Ctrl+0.
    void wf_step_zoom(int step);
    void cbx_rule_clicked();
    void cb_font_clicked(int step);       // -5 or +5
    void em_font_modified();
    void cb_option_clicked();
    void cb_printer_clicked();
    void cb_print_clicked();

    // The mouse modes of the preview (drag, zoom in, zoom out), off at the
    // start; pixels in the preview's client area.
    void dw_print_lbuttondown(unsigned long flags, int xpos, int ypos);
    void dw_print_mousemove(unsigned long flags, int xpos, int ypos);
    void dw_print_clicked();
    void dw_print_rbuttondown();

    // The preview zoom in effect, as a factor (1.0 = 100 %).
    double wf_zoom_in_effect() const;

    static const QStringList& zoomPresets();

    // The private copy of a preview: the syntax and full state of the
    // caller's data window (or data store) into `target`, the rows of every
    // nested report of a composite included. false when there is nothing
    // to copy.
    static bool copyGrid(rt::dw::DataWindow* sourceDw, rt::dw::DataStore* sourceDs, rt::dw::DataWindow& target);

protected:
    w_preview_base(const QString& className, bool popup);
    // The last step of opening, after the copy is shown and titled.
    virtual void wf_opened() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wf_copy_caller();
    void wf_apply_print_answer(const QString& answer);
};

class w_printview : public w_preview_base {
    Q_OBJECT
public:
    w_printview();

    // The orientation list: "纵向" portrait (2), "横向" landscape (1).
    void ddlb_kind_selectionchanged();
    // The export button: the export dialog w_dw_export on the copy.
    void cb_1_clicked();

protected:
    void wf_opened() override;
};

class w_dw_print_preview_popup : public w_preview_base {
    Q_OBJECT
public:
    w_dw_print_preview_popup();

protected:
    // No rows: "没有数据,不能打印！" and the window closes.
    void wf_opened() override;
};

} // namespace base
