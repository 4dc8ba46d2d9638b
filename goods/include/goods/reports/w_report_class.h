#pragma once
// w_report_class: the frame of the goods reports. One sheet with the toolbar
// dw_button (检索 = filter builder over the listed rows, 排序, 导出, 打印,
// 关闭), a date strip (日期从: uo_1 至: uo_2, 查询 cb_1) and the read-only
// grid dw_report. The frame holds no query: each report sets the grid's
// object, its own open and the script of cb_1.
//
//   ue_filter     w_set_dwfilter on dw_report
//   ue_sort       w_set_dwsort on dw_report, its answered expression applied
//   ue_daochu     the export dialog w_dw_export on dw_report
//   ue_print      the print preview, or "无打印数据" on an empty grid
//   ue_totalcount "记录总数：  n 条" (the rows the grid shows)
//   ue_close      closes the window
#include "goods/w_public_window_new.h"

#include <QDate>

#include <initializer_list>

namespace base {
class u_dw_grid;
class uo_comctl_datetime;
} // namespace base
namespace rt {
class CommandButton;
class Control;
class DropDownListBox;
class StaticText;
} // namespace rt

namespace goods {

class w_report_class : public w_public_window_new {
    Q_OBJECT
public:
    explicit w_report_class(const QString& className = QStringLiteral("w_report_class"));

    rt::StaticText* st_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    base::uo_comctl_datetime* uo_2 = nullptr;
    base::u_dw_grid* dw_report = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // The date strip as retrieval bounds: the from-date, and the day after
    // the to-date, which the reports compare with "<" so that the whole
    // to-date and nothing of the next day is listed. A from-date picker
    // without a date counts as 1900-01-01; a to-date without one sets no
    // end.
    QDate fromBound() const;
    QDate toBound() const;
    // Lays the date strip out in one row from x: "开单日期从:", the from-date,
    // "至:", the to-date, each picker wide enough for its long date and
    // check box.
    void wf_place_dates(int x, int y);

    // A text box as a like-pattern: "%" + trimmed text + "%", or "%" for an
    // empty box. The report queries compare isnull(col, '') with it, so an
    // empty box is no condition and rows with a null in that column stay.
    static QString likePattern(const QString& text);
    // The warehouse box: "全部" first, then the warehouse names; editable,
    // not sorted. Its pattern: "全部" or nothing is no condition, any other
    // text matches the warehouses that contain it.
    static void wf_fill_warehouses(rt::DropDownListBox& ddlb);
    static QString warehousePattern(const rt::DropDownListBox& ddlb);

    // Shows the caption table's texts (dw_sys_column: object name, text)
    // over the painted texts of the grid's layout; a row naming no object
    // of this layout changes nothing, an empty table nothing at all.
    void wf_apply_captions();

    // The Tab chain of the sheet: the conditions in the order given (as
    // they stand, row by row; a date picker by its date, then its check
    // box), then 查询 and the grid, and round again. Return in a condition
    // queries as 查询 does (the default button).
    void wf_tab_chain(std::initializer_list<rt::Control*> conditions);

protected:
    // Places a control of the sheet: position, size (kept for a width of
    // 0) and the reports' font 宋体 9 pt.
    template <class C> static C* place(C* c, int x, int y, int w, int h)
    {
        c->Move(x, y);
        if (w > 0)
            c->Resize(w, h);
        c->setFont(QStringLiteral("宋体"), -9);
        return c;
    }

private:
    void layout(long newwidth, long newheight);
};

} // namespace goods
