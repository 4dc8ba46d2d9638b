#pragma once
// The column filter dialog "过滤条件设置" (w_dw_filter, also under the class
// name w_filter) and the column sort dialog "排序条件设置" (w_sort): modeless
// dialogs that the shell opens with an rpt_s_column describing the columns
// it offers and the target grid in adw.
//
// The filter dialog turns its condition rows into a filter, applies it to
// the target and clears the stored filter text again (the rows stay
// filtered); the sort dialog sets and applies a sort built from its rows
// and the two fixed parts. Both close themselves when the target goes (its
// window closes), so neither ever acts on a grid that no longer exists.
#include "base/u_command.h"
#include "base/w_master.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

#include <QPointer>
#include <QStringList>

namespace base {

// What an opener passes to the column filter and sort dialogs. Entry i of
// code, name, sql and sqlflag describes one offered column.
struct rpt_s_column {
    QStringList code;      // the target's column names
    QStringList name;      // the captions shown
    QStringList sql;       // look-up texts "<SELECT>&<column>" for the code picker
    QStringList sqlflag;   // "Y" where the column has a look-up
    QPointer<rt::dw::DataWindow> adw;   // the target grid
    QString sort;          // sort keys after the user's (w_sort)
    QString sort_head;     // sort keys before the user's (w_sort)
};

// The common frame: the list of offered columns, the four transfer buttons,
// the three action buttons and the tie to the target.
class w_column_dialog : public w_popup {
    Q_OBJECT
public:
    rpt_s_column istru_column;
    QPointer<rt::dw::DataWindow> idw_filter;   // the target

    rt::StaticText* st_1 = nullptr;
    rt::GroupBox* gb_1 = nullptr;           // "可供选择的列"
    rt::dw::DataWindow* dw_1 = nullptr;     // rpt_d_column
    u_command* cb_1 = nullptr;              // ">"
    u_command* cb_2 = nullptr;              // "<"
    u_command* cb_3 = nullptr;              // ">>"
    u_command* cb_4 = nullptr;              // "<<"
    rt::GroupBox* gb_2 = nullptr;           // "组合条件"
    rt::dw::DataWindow* dw_2 = nullptr;     // the condition list
    u_command* cb_app = nullptr;            // "应用(&A)"
    u_command* cb_sure = nullptr;           // "确定(&O)"
    u_command* cb_esc = nullptr;            // "取消(Esc)"

    void addCurrent();      // ">"
    void addAll();          // ">>"
    void removeCurrent();   // "<"
    void removeAll();       // "<<"
    // 应用: true when the target took what was built.
    virtual bool apply() = 0;

protected:
    w_column_dialog(const QString& className, const QString& conditions);
    // Copies column row `from` of dw_1 into a new condition row.
    virtual void copyColumn(long from, long to) = 0;
    // Whether the target is still there; closes the dialog when it is not.
    bool targetAlive();

private:
    void takeParameter();
};

class w_dw_filter : public w_column_dialog {
    Q_OBJECT
public:
    explicit w_dw_filter(const QString& className = QStringLiteral("w_dw_filter"));

    // The filter text of the condition rows; a null text, after saying
    // which row is wrong, when a value does not suit its column.
    QString filterText();
    bool apply() override;
    // The look-up of a condition row ("..." button).
    void lookUp(long row);

protected:
    void copyColumn(long from, long to) override;
};

// The same dialog under its second class name.
class w_filter : public w_dw_filter {
    Q_OBJECT
public:
    w_filter() : w_dw_filter(QStringLiteral("w_filter")) {}
};

class w_sort : public w_column_dialog {
    Q_OBJECT
public:
    w_sort();

    QString is_sort;        // trailing sort part
    QString is_sort_head;   // leading sort part

    QString sortText();
    bool apply() override;

protected:
    void copyColumn(long from, long to) override;
};

} // namespace base
