#pragma once
// The sort dialog of the report windows: opened modally with a grid
// control, it offers the grid's detail columns and computed fields by their
// header texts (left, "可供选择的列"), pre-selects the grid's current sort
// (right, "组合条件", each with its 降序 box) and on 确定 collapses the
// grid's group bands, sorts it and closes with the sort text
// ("CP A,YW_DATE D"). 取消 and Esc close without a text.
#include "base/u_command.h"
#include "base/w_master.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

#include <QPointer>

namespace base {

class w_set_dwsort : public w_popup {
    Q_OBJECT
public:
    w_set_dwsort();

    QPointer<rt::dw::DataWindow> idw_target;

    rt::StaticText* st_1 = nullptr;
    rt::GroupBox* gb_1 = nullptr;          // "可供选择的列"
    rt::dw::DataWindow* dw_all = nullptr;  // d_dwsort_all
    rt::CommandButton* cb_1 = nullptr;     // ">"
    rt::CommandButton* cb_2 = nullptr;     // "<"
    rt::GroupBox* gb_2 = nullptr;          // "组合条件"
    rt::dw::DataWindow* dw_sel = nullptr;  // d_dwsort_sel
    u_command* cb_sure = nullptr;          // "确定(&O)"
    u_command* cb_esc = nullptr;           // "取消(Esc)"

    // The actions of the handlers.
    void toggle(rt::dw::DataWindow& list, long row);
    void choose();                 // ">": the selected columns, else the current one
    void chooseRow(long row);      // double-click on the available list
    void giveBack();               // "<": the selected columns, else the current one
    void giveBackRow(long row);    // double-click on the chosen list
    void confirm();                // 确定

    // The sort text of the chosen list.
    QString sortText() const;

private:
    void ue_postopen();
    void moveRow(rt::dw::DataWindow& from, long row, rt::dw::DataWindow& to);
    // A list with rows always has a current one, the first to begin with.
    void keepCurrent(rt::dw::DataWindow& list);
    // A key in a list: 1 when the list's action took it.
    long listKey(rt::dw::DataWindow& list, long key, long flags);
    // Moves the list's current column to the other list.
    void moveCurrent(rt::dw::DataWindow& list);
    static bool anySelected(const rt::dw::DataWindow& list);
};

} // namespace base
