#pragma once
// The violation list w_car_illegal_register_list "车辆违章登记": violation
// records by document date, narrowed by number, plate and driver, on the
// date-range list frame w_date_range_list (toolbar 新增 修改 删除 | 检索 刷新
// | 打印 导出 | 关闭). 新增 and 修改 open w_car_illegal_register_add and list the date
// range again when it answers; 删除 asks, deletes the current record and
// commits; a failed delete is rolled back, reported and the list re-read.
#include "base/register/w_date_range_list.h"

namespace vehicles {

class w_car_illegal_register_list : public base::w_date_range_list {
    Q_OBJECT
public:
    w_car_illegal_register_list();
    rt::SingleLineEdit* sle_1 = nullptr;   // violation number
    rt::SingleLineEdit* sle_2 = nullptr;   // plate
    rt::SingleLineEdit* sle_3 = nullptr;   // driver
    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    // A register list of the same make: its class, title, grid, entry form
    // and the caption of the number field.
    w_car_illegal_register_list(const QString& className, const QString& title, const QString& dataObject,
                                const QString& form, const QString& numberCaption);
    void wf_delete() override;
};

// The accident list "车辆事故登记", the same list over the accident register
// with w_car_accident_register_add as its entry form.
class w_car_accident_register_list : public w_car_illegal_register_list {
    Q_OBJECT
public:
    w_car_accident_register_list();
};

} // namespace vehicles
