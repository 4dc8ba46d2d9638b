#pragma once
// The find dialog "查找" that a register sheet opens with Ctrl+Q, modally
// and without a parameter. It offers the columns of the opener's list grid
// (the control named dw_list, each by its heading), a condition (包含,
// 等于, 不等于, 大于, 大于等于, 小于, 小于等于) and the value to look for.
// 确定 checks the value against the column's type and closes with a filter
// expression over the grid's columns as the text answer; 取消, Esc or
// closing it answers the empty text, which leaves the list as it is.
//
// The value reaches the expression only as a literal of the expression
// language or as a number that passed the number test, so nothing typed
// changes what the filter means. A column that shows a text for its stored
// code (a drop-down or a value list) is looked up by the text shown.
#include "base/filter/filter_rules.h"
#include "base/u_command.h"
#include "base/w_master.h"

#include "runtime/ui/controls.h"

#include <QPointer>
#include <QStringList>

namespace rt::dw {
class DataWindow;
}

namespace base {

class w_response_userid : public w_response {
    Q_OBJECT
public:
    w_response_userid();

    rt::StaticText* st_1 = nullptr;        // "查找项目"
    rt::DropDownListBox* ddlb_col = nullptr;
    rt::StaticText* st_2 = nullptr;        // "条件"
    rt::DropDownListBox* ddlb_oper = nullptr;
    rt::StaticText* st_3 = nullptr;        // "查找内容"
    rt::SingleLineEdit* sle_value = nullptr;
    u_command* cb_ok = nullptr;            // "确定(&O)", the default button
    u_command* cb_cancel = nullptr;        // "取消(&C)"

    // The grid the dialog looks in (the opener's dw_list), when there is one.
    rt::dw::DataWindow* target() const { return m_target.data(); }
    // The column names offered, in the order of ddlb_col.
    const QStringList& columns() const { return m_columns; }

    // The expression of the current choice; a null text, after a message
    // that says what is missing or wrong, when there is none.
    QString wf_expression();

private:
    void takeOpener();
    void columnChosen();
    filter::TypeClass classOf(const QString& column) const;

    QPointer<rt::dw::DataWindow> m_target;
    QStringList m_columns;
};

} // namespace base
