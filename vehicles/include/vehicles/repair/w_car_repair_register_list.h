#pragma once
// The list of repair slips "车辆维修登记": slips whose document time lies in
// the range 送修日期从 .. (both days whole), narrowed by slip number, plate
// and shop. Toolbar 新增 修改 取车 删除 | 检索 刷新 | 打印 导出 | 关闭.
//
// 修改 (ue_modify) opens the slip form in MOD, 取车 (ue_return) the pick-up
// window; a slip picked up already is refused for 取车 and 删除. 删除 removes
// the slip whole (lines, the stock its audit took, its vehicle's state) and
// shows the list again, also when the delete failed.
#include "base/register/w_date_range_list.h"

namespace vehicles {

class w_car_repair_register_list : public base::w_date_range_list {
    Q_OBJECT
public:
    w_car_repair_register_list();
    rt::SingleLineEdit* sle_1 = nullptr;   // slip number
    rt::SingleLineEdit* sle_2 = nullptr;   // plate
    rt::SingleLineEdit* sle_3 = nullptr;   // repair shop
    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    void wf_delete() override;
    void wf_return();
};

} // namespace vehicles
