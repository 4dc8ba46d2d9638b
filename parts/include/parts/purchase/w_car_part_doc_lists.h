#pragma once
// The lists of the parts documents, on the register list frame with its
// condition area (日期从 .. , 单据编号, 供应商, 业务员, 检索):
//
//   w_car_part_sale_list     "配件采购"  新增 修改 查看 删除 | 检索 刷新 | 打印 导出 | 退出
//   w_car_part_return_list   "配件退货"  增加 修改 删除 | 检索 刷新 | 打印 导出 | 关闭
//
// The grids are read-only. 修改 and 删除 refuse an audited purchase, as it
// is stored now ("该单已经审核，不允许修改！"); 删除 removes the document with
// its lines through the document service (a return gives its stock back) and
// shows the list again, also when the delete failed.
#include "parts/purchase/partsdocs.h"

#include "base/register/w_date_range_list.h"

namespace rt {
class DropDownListBox;
}

namespace parts {

class w_car_part_doc_list : public base::w_date_range_list {
    Q_OBJECT
public:
    w_car_part_doc_list(const QString& className, docs::Kind kind);

    rt::SingleLineEdit* sle_1 = nullptr;      // document number
    rt::DropDownListBox* ddlb_2 = nullptr;    // supplier
    rt::DropDownListBox* ddlb_3 = nullptr;    // salesman

    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    void wf_delete() override;

private:
    // The document of the current row, "" when there is none; refuses (with
    // the message) an audited purchase when `forChange`.
    QString wf_current(bool forChange) const;
    QString form() const;

    docs::Kind m_kind;
};

class w_car_part_sale_list : public w_car_part_doc_list {
    Q_OBJECT
public:
    w_car_part_sale_list();
};

class w_car_part_return_list : public w_car_part_doc_list {
    Q_OBJECT
public:
    w_car_part_return_list();
};

} // namespace parts
