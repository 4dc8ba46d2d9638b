#pragma once
// w_base_template_basic_list: the ancestor of the register lists and of the
// vehicle status table. It carries the toolbar dw_toolbar (a qor_vo_toolbar)
// across its top, the grid dw_report below it and a spare data-window
// control dw_1 (hidden; no list of the archive uses it).
//
// User events, in slot order: ue_add, ue_modify, ue_del, ue_print, ue_save,
// ue_cancel, ue_sort, ue_filter, ue_query, ue_refresh, ue_daochu, ue_check,
// ue_reset, ue_resize; ue_close (w_master's) closes the window. A list
// extends them with on() (this ancestor's part runs first) and may replace
// open and resize with overrideEvent(). The ancestor's own parts:
//
//   open       binds dw_report to sqlca
//   resize     puts the toolbar at (0, 0) across the new width, at the
//              height its buttons need, and dw_report below it filling the
//              rest; then triggers ue_resize (ai_y, newwidth, newheight)
//              with ai_y the toolbar's bottom edge
//   ue_save    accepts the grid's pending edit and writes its changes
//              through sqlca: commit on success; on failure rollback and
//              "数据保存失败" with the database's reason (1 saved, 0 nothing
//              to save, -1 failed)
//   ue_daochu  the export dialog on dw_report
//   ue_filter  the filter builder w_set_dwfilter on dw_report (wf_open_filter)
//   ue_sort    the sort dialog w_set_dwsort on dw_report
//   the rest   nothing: the list's own part does the work
//
// What most register lists share, for them to call: wf_list_toolbar (the
// standard toolbar), wf_list_events (检索, 刷新, 打印 on dw_report) and
// wf_delete_row (a row deleted in one unit of work and the list read again,
// or rolled back, said and the row put back); for the stock queries
// wf_query_toolbar and wf_export_workbook.
#include "base/register/qor_vo_toolbar.h"

#include "base/u_dw_grid.h"
#include "base/w_master.h"

#include <QKeyCombination>
#include <QRect>

#include <functional>
#include <vector>

namespace rt {
class CommandButton;
class TreeView;
}

namespace base {

class w_base_template_basic_list : public base::w_master {
    Q_OBJECT
public:
    explicit w_base_template_basic_list(const QString& className = QStringLiteral("w_base_template_basic_list"));

    qor_vo_toolbar* dw_toolbar = nullptr;
    base::u_dw_grid* dw_report = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;

    // The toolbar's bottom edge: its y plus its height (layout units).
    int wf_toolbar_bottom() const;

    // The fields of a list's condition area, each at the place the list
    // gave it. wf_place_conditions moves them down by dy; when their row
    // would pass the right edge `right` they flow into further rows, rowStep
    // apart (a caption or a button with the fields after it keeps together),
    // and it answers the number of rows. A date picker among them without a
    // name of its own is named in its refusals by the label before it, or,
    // right after the first day of a range, as its last day ("日期到").
    void wf_condition(rt::Control* c);
    int wf_place_conditions(int dy, int right, int rowStep = 128);
    // The condition area `box` (designed at designedTop, designedHeight
    // high, its fields placed for it) keeps its place under the toolbar:
    // when the toolbar is taller than the design, the area and its fields
    // move down by as much, so the toolbar never covers its caption; the
    // fields flow into further rows before `right`. Answers how far the
    // area moved down, rows added included (0 at the design).
    int wf_place_condition_area(rt::Control* box, int designedTop, int designedHeight, int right, int rowStep = 128);
    // Places a control of the condition area: position, size and the lists'
    // font Arial 9 pt.
    template <class C> static C* wf_place(C* c, int x, int y, int w, int h)
    {
        c->Move(x, y);
        c->Resize(w, h);
        c->setFont(QStringLiteral("Arial"), -9);
        return c;
    }

    // The filter builder on dw_report (the toolbar's 检索). The filter the
    // clerk sets there holds on the rows of later reads until 刷新, or
    // until the condition area's 检索 reads the list again.
    void wf_open_filter();

    // A tree beside the grid (the units, the kinds of record), which has
    // the keys when the clerk works in it: Insert there is the grid's
    // Insert (新增, which takes the kind the tree has chosen where the
    // window's 新增 does); Return on a node, whose records the arrows have
    // already shown, takes the keys on to them in the grid, where Return
    // opens one.
    void wf_tree_keys(rt::TreeView& tree);
    // The toolbar's shown items as a pop-up menu at (x, y) (layout units of
    // the window), each enabled as its item is and showing its key; the
    // grid's right click and menu key open it.
    void wf_toolbar_menu(int x, int y);
    // The condition area's 检索 `button`: `search` reads the list from the
    // database by the condition typed, and the list shows every row it
    // selects: a filter the clerk set with the toolbar's 检索 goes first,
    // as with 刷新. A condition refused as the clerk left it is told first
    // instead, the cursor back in it, and nothing is read.
    void wf_condition_search(rt::CommandButton* button, const std::function<void()>& search);

    // The door of a register: whether the operator holds, as the database
    // stores it now, the right of the register the list belongs to, as the
    // main menu asks it (rights.h, gf_has_right): the function of `form`,
    // the window the door opens, when rights.cpp lists it, otherwise the
    // list's own class. Every button of a list that opens a form or
    // changes records asks it first, so a right taken back while the list
    // is open is refused at once. false when refused, said as the form's
    // 保存 and 删除 say it, naming the register and the action
    // ("您没有“车辆违章登记”的权限，不能新增!"); without a logged-in
    // operator (tools) nothing is checked.
    bool wf_check_right(const QString& action = QStringLiteral("打开"), const QString& form = QString()) const;
    // The action a form opened for `event` stands for, in the refusal's
    // words: "ADD" 新增, "MOD" 修改, anything else 打开.
    static QString wf_form_action(const QString& event);

    // ue_save's work: 1 saved, 0 nothing to save, -1 failed (rolled back,
    // the reason shown).
    int wf_save_report();

    // The register list's toolbar: 新增 修改 删除 | 检索 刷新 | 打印 导出 | 关闭,
    // 修改 and 删除 sending the list's own events; `extraCaption` (取车)
    // after 修改 sends `extraEvent` where one is given.
    void wf_list_toolbar(const QString& modifyEvent, const QString& deleteEvent, const QString& addCaption = QString(),
                         const QString& closeCaption = QString(), const QString& extraCaption = QString(),
                         const QString& extraEvent = QString());
    // A toolbar item at a key as well, named in its tip: an `own` key works
    // wherever the cursor is in the list; the others (the grid's Insert,
    // Return and Delete, and Esc, which closes the list) are only named.
    void wf_add_tool(const QString& bmp, const QString& caption, const QString& event, QKeyCombination keys, bool own);
    // The key of 排序 in the stock queries and the reports.
    static constexpr QKeyCombination kSortKeys{Qt::ControlModifier, Qt::Key_O};
    // The register list's 检索 (ue_query: the filter builder on dw_report),
    // 刷新 (ue_reset: every row the filter hid shows again) and 打印
    // (ue_print: the print preview of dw_report).
    void wf_list_events();
    // Deletes a row of dw_report and stores it in one unit of work with what
    // `alongside` writes (a dependent table; false fails the delete): commit,
    // and `reread` reads the list again, so that it shows what is stored;
    // or roll back and "数据删除失败" with the database's reason, the row
    // put back where it stood (the grid keeps the rows it showed, which are
    // still the stored ones, and is not read again). 1 deleted, -1 failed.
    int wf_delete_row(long row, const std::function<void()>& reread, const std::function<bool()>& alongside = {});

    // The toolbar of the stock queries: 检索 刷新 排序 | 打印 导出 | 关闭, at
    // Ctrl+F, F5, Ctrl+O, Ctrl+P, Ctrl+E and Esc.
    void wf_query_toolbar();
    // Writes dw_report as a workbook where the clerk chooses (the save
    // dialog with `extension` and `filter`) and says "导出成功在…目录下!" or
    // "导出失败!". 1 written, 0 nothing to write or no file chosen, -1 failed.
    int wf_export_workbook(const QString& extension, const QString& filter);

private:
    // dw_report->Update() with the grid's database-error message held back:
    // the caller says the failure with the reason (one message, not two).
    bool wf_update_report(bool resetFlags = true);
    bool m_updating = false;
    bool m_clerkFilter = false;   // a filter the clerk set with the builder is on
    QString m_filterBefore;       // the list's filter before it

    struct Condition {
        rt::Control* control;
        QRect place;
    };
    std::vector<Condition> m_conditions;   // from left to right
};

// The application's name: the title of the lists' questions ("" before the
// shell has set up its global state).
QString gf_appname();

} // namespace base
