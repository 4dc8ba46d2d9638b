#pragma once
// The pickers of the goods documents: response windows over one table, a
// search box (sle_1) with 检索 (cb_1, also Return in the box) that narrows
// the list (dw_1) by part of the code or the name, 确 定 (cb_2) and 取  消
// (cb_3). 确 定, Return in the list or a double-click on a row chooses it
// ("没有选择…!" when no row is); 取  消, Esc or the close box answer
// nothing. A list that opens empty says where its rows are kept and, for
// the customers, offers to register them now in 基础资料维护 over the
// document (for a clerk with its right), reading the list again when it
// closes; the suppliers are the repair shop's, and the picker says so.
//
//   w_company_data_query         customers (ba_car_purchase_info); opened
//                                with "S", answers the purchase_No as text
//   w_qxqp_gonghuoshang_select   the repair shop's suppliers; answers a
//                                str_select with the gys_type in s_code
//   w_car_boutique_part_select   the parts archive, several at once: a
//                                click marks or unmarks a row; answers a
//                                str_select with the 配件编码 of the marked
//                                rows in the order they were marked
#include "base/other_module.h"
#include "base/w_master.h"

#include <QStringList>

#include <optional>

namespace rt {
class CommandButton;
class SingleLineEdit;
class StaticText;
}
namespace rt::dw {
class DataWindow;
}

namespace goods {

class goods_picker : public base::w_response {
    Q_OBJECT
public:
    // what: the rows' name in the messages ("客户"); emptyText: shown when
    // the list opens without a row.
    goods_picker(const QString& className, const QString& title, const QString& listObject,
                 const QString& codeColumn, bool multiple, const QString& what, const QString& emptyText);

    rt::StaticText* st_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::CommandButton* cb_1 = nullptr;   // 检索
    rt::CommandButton* cb_2 = nullptr;   // 确 定
    rt::CommandButton* cb_3 = nullptr;   // 取  消
    rt::dw::DataWindow* dw_1 = nullptr;

    long wf_search();
    // The codes chosen so far: the marked rows in the order they were
    // marked (a single picker: the current row's).
    QStringList wf_chosen() const;
    // Closes with the chosen codes; 0 when nothing is chosen (it stays open).
    int wf_choose();

protected:
    virtual int wf_answer(const QStringList& codes) = 0;
    // The item of the code tables' window that keeps the rows, offered over
    // the picker when it opens empty; empty: the rows are kept elsewhere.
    QString m_codeTable;
    // Rows another module keeps: an empty list says who keeps them
    // (f_other_module_empty) instead of the empty text.
    std::optional<base::OtherModuleRows> m_otherModule;

private:
    QString m_code;
    bool m_multiple;
    QString m_what;
    QString m_emptyText;
    QStringList m_marked;
    void toggle(long row);
};

class w_company_data_query : public goods_picker {
    Q_OBJECT
public:
    w_company_data_query();

protected:
    int wf_answer(const QStringList& codes) override;
};

class w_qxqp_gonghuoshang_select : public goods_picker {
    Q_OBJECT
public:
    w_qxqp_gonghuoshang_select();

protected:
    int wf_answer(const QStringList& codes) override;
};

class w_car_boutique_part_select : public goods_picker {
    Q_OBJECT
public:
    w_car_boutique_part_select();

protected:
    int wf_answer(const QStringList& codes) override;
};

} // namespace goods
