#pragma once
// The filter builder "自定义查询过滤条件". A list opens it modally with its
// grid control as the object parameter; the clerk builds conditions row by
// row (column, operator, value, 并且/或者), OK checks them, turns them into
// one filter expression, applies it to the grid in place and closes with
// "Y"; Cancel closes with "N" and changes nothing. With "保存查询条件"
// ticked the conditions are kept in the profile file gs_searchfile, one
// section per data-window object, key "FilterString", and come back at the
// next opening on a grid of the same object.
//
// A filter the grid refuses is reported ("过滤条件设置失败…") and the
// dialog stays open; the saved conditions are written only once the filter
// has been applied.
#include "base/filter/filter_rules.h"
#include "base/u_command.h"
#include "base/w_center.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/controls.h"

#include <QPointer>

namespace base {

class w_set_dwfilter : public w_center {
    Q_OBJECT
public:
    w_set_dwfilter();

    QPointer<rt::dw::DataWindow> idw_target;   // the caller's grid
    QString is_key;                            // "FilterString"

    u_button* uo_del = nullptr;       // "删除[&D]"
    u_button* uo_add = nullptr;       // "增加[&A]"
    rt::CheckBox* cbx_save = nullptr; // "保存查询条件"
    u_button* uob_add = nullptr;      // hidden twin of uo_add
    u_button* uob_del = nullptr;      // hidden twin of uo_del
    u_button* uob_ok = nullptr;       // "确认[&O]"
    u_button* uob_cancel = nullptr;   // "取消[&X]"
    rt::dw::DataWindow* dw_set = nullptr;     // the condition grid d_search_set
    rt::dw::DataWindow* dw_vallist = nullptr; // the value list d_search_set_value

    // 1 when saved conditions were read into dw_set, -1 otherwise.
    int wf_getdwstring();
    // Stores as_str (already encoded) as the saved conditions of the
    // target's data-window object: 1 written, -1 not.
    int wf_setdwstring(const QString& as_str);

    // The buttons' actions (their clicked events call these).
    void addRow();
    void deleteRow();
    void ok();
    void cancel();

    // The rows of dw_set as conditions.
    std::vector<filter::Condition> conditions() const;
    // The filter expression of the last OK that got past the checks.
    QString lastFilter() const { return m_lastFilter; }

private:
    void ue_postopen();
    void ue_triggeropen();
    void giveUp(const QString& title, const QString& text, rt::Icon icon);
    filter::Condition readRow(long row) const;
    bool knownColumn(const QString& name) const;
    filter::TypeClass classOf(const filter::Condition& c) const;

    // The value list (filter_valuelist.cpp).
    long onButtonClicked(long row);
    long onItemChanged(long row, const QString& column, const QString& data);
    void hideValueList();
    void takeListEntry(long k);
    void highlightListRow(long k);

    QString m_lastFilter;
};

// Registers the dialogs of the filter and sort family with the window
// registry and their data-window objects with the definition library (the
// shell calls it once; calling it again does nothing).
void registerFilterWindows();

// The definition folder of these dialogs, added to the library on first use.
void ensureFilterDefinitions();

} // namespace base
