#pragma once
// The older print preview "打印预览": a maximized popup over its own copy of
// the caller's grid (its syntax and full state, the rows of each nested
// report of a composite included), with the printers, the papers of the
// chosen printer, the orientation, a zoom slider, the pages to print, and
// saving as XML or Excel.
//
//   rt::OpenWithParm("w_printview_bak", rt::Parm(&dw_report), this);
//
// No window of the system opens it; registerPrintViewBak() makes it known by
// name. The printer choice never changes a default printer: the papers are
// read from the chosen printer itself. The paper code chosen last is kept in
// "hosts.ini" of the profile folder, whatever the current directory.
#include "runtime/ui/control.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"

#include <QPointer>
#include <QString>

#include <memory>

class QSlider;

namespace rt::dw {
class DataWindow;
}

namespace base {

class n_powerprinter;
class u_command;

// A horizontal track bar: position, minimum and maximum, a line size; its
// "moved" event carries the new position.
class HTrackBar : public rt::Control {
    Q_OBJECT
public:
    explicit HTrackBar(rt::PowerObject* parent, const QString& name = {});
    int position() const;
    void setPosition(int p);
    int minPosition() const;
    int maxPosition() const;
    void setRange(int min, int max);
    QSlider* slider() const;
};

class w_printview_bak : public rt::Window {
    Q_OBJECT
public:
    w_printview_bak();
    ~w_printview_bak() override;

    std::unique_ptr<n_powerprinter> nvo_powerprn;
    QString is_printer;    // the default printer when the window opened
    QString is_dataobject; // the caller's data window object

    rt::SingleLineEdit* sle_page_range = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::RadioButton* rb_7 = nullptr; // 页码范围
    rt::RadioButton* rb_6 = nullptr; // 当前页
    rt::RadioButton* rb_5 = nullptr; // 所有页
    rt::StaticText* st_4 = nullptr;
    rt::StaticText* st_3 = nullptr;  // the zoom in percent
    u_command* cb_4 = nullptr;       // XML(&M)
    u_command* cb_3 = nullptr;       // Excel(&E)
    rt::RadioButton* rb_4 = nullptr; // 横向
    rt::RadioButton* rb_3 = nullptr; // 纵向
    rt::GroupBox* gb_3 = nullptr;
    u_command* cb_2 = nullptr;       // 退出(&X)
    u_command* cb_1 = nullptr;       // 打印(&P)
    rt::DropDownListBox* ddlb_2 = nullptr; // papers of the chosen printer
    rt::DropDownListBox* ddlb_1 = nullptr; // printers
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::RadioButton* rb_2 = nullptr; // 字体比例
    rt::RadioButton* rb_1 = nullptr; // 显示比例
    rt::dw::DataWindow* dw_print = nullptr;
    HTrackBar* htb_1 = nullptr;
    rt::GroupBox* gb_2 = nullptr;
    rt::GroupBox* gb_1 = nullptr;
    rt::GroupBox* gb_4 = nullptr;

    void ue_postopen();
    // Appends the papers of the printer shown in ddlb_1 (the default
    // printer when none is chosen) to ddlb_2.
    void wf_get_paperlist();
    void ddlb_1_selectionchanged();
    void ddlb_2_selectionchanged();
    void htb_1_moved(int scrollpos);
    void cb_1_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

private:
    bool wf_copy_caller();
    QString m_paperPrinter; // the printer whose papers ddlb_2 lists
};

void registerPrintViewBak();

} // namespace base
