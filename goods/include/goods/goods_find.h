#pragma once
// 记录定位: the find dialog of the goods documents (w_car_boutique_cg_storage_query
// over the receipts, w_car_boutique_xs_storage_query over the issues,
// w_car_boutique_cg_return_query over the purchase returns). A
// response window over the document headers: the list (dw_1) narrowed by
// part of the number (sle_1), the audit state (ddlb_1: 所有状态 / 审核 /
// 未审核) and the document dates (uo_1 .. uo_2, whole days); 检索 applies the
// conditions, 确 定, Return in the list or a double-click on a row answers
// that row's number, 取  消 answers kCancelled; Esc closes it as its close box does,
// answering nothing. Typed text never changes what the filter means.
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"

namespace rt::dw {
class DataWindow;
}
namespace base {
class uo_comctl_datetime;
}

namespace goods {

// The rows of a list drawn in two colours by turns (colour expressions such
// as "RGB(255,255,255)"): the first, third, ... row in `odd`, the others in
// `even`.
void set_white_yellow(rt::dw::DataWindow& dw, const QString& odd, const QString& even);

// The answer of a cancelled find (no document number has this form).
inline constexpr const char* kFindCancelled = "\x1b" "cancel";

class goods_find_dialog : public rt::Window {
    Q_OBJECT
public:
    // The list object (the find data window) comes with the class name.
    explicit goods_find_dialog(const QString& className, const QString& listObject);

    rt::dw::DataWindow* dw_1 = nullptr;
    rt::CommandButton* cb_2 = nullptr;   // 确 定
    rt::CommandButton* cb_5 = nullptr;   // 检索
    rt::CommandButton* cb_3 = nullptr;   // 取  消
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::DropDownListBox* ddlb_1 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    base::uo_comctl_datetime* uo_2 = nullptr;

    // The filter of the conditions as they stand.
    QString conditions() const;
    void search();
    void choose();
};

class w_car_boutique_cg_storage_query : public goods_find_dialog {
    Q_OBJECT
public:
    w_car_boutique_cg_storage_query();
};

class w_car_boutique_xs_storage_query : public goods_find_dialog {
    Q_OBJECT
public:
    w_car_boutique_xs_storage_query();
};

class w_car_boutique_cg_return_query : public goods_find_dialog {
    Q_OBJECT
public:
    w_car_boutique_cg_return_query();
};

} // namespace goods
