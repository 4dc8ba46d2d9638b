#pragma once
// The lists of the vehicle's upkeep and card registers, on the date-range
// list frame w_date_range_list (toolbar 新增 修改 删除 | 检索 刷新 | 打印 导出 | 关闭; 导出
// opens the export dialog on the grid): the records of a date range (from
// the first day's midnight up to, not including, the midnight after the
// last day), narrowed by up to three typed fragments. 新增, 修改 and 删除 need
// the operator's right to the entry form ("您没有使用该功能的权限!"). 新增 and 修改 open the
// entry form and list the range again when it answers; 删除 asks under the
// application's name, deletes the current record by its xh and commits; a
// delete that fails is rolled back, reported and the list read again.
//
//   w_car_insurance_register_list  "车辆保险登记"   单据日期 车牌 保险单号
//   w_car_cost_register_list       "车辆固费登记"   固费单号 车牌 费用项目
//   w_car_nj_register_list         "车辆年检登记"   年检单号 车牌 车管所
//   w_car_oilcard_register_list    "加油卡充值管理" 充值单号 加油卡号 经办人
//   w_car_roadcard_list            "路卡管理"       路卡号 车牌
//   w_car_roadcard_charge_list     "路卡充值管理"   充值单号 路卡号 经办人
//
// The recharge lists (their range captioned "充值日期从") filter on the
// document time (单据日期) and take a deleted recharge's amount back off its card; the road-card list keeps a
// card that has recharges. The first three are in upkeep/upkeep_lists.h,
// the card lists in cards/card_lists.h.
#include "base/register/w_date_range_list.h"

#include <vector>

namespace vehicles {

class w_car_record_list : public base::w_date_range_list {
    Q_OBJECT
public:
    struct Setup {
        QString className;
        QString title;
        QString dataObject;
        QString form;          // the entry form
        QString editEvent;     // "ue_mod" or "ue_modify"
        QString dateCaption;   // "日期从"
        QString keyColumn;     // what 修改 hands the form ("yw_code")
        QStringList captions;  // of the text fields, in the order of the grid's patterns
        QString extraCaption{}; // a second record event on the toolbar ("" none)
        QString extraEvent{};
    };

    explicit w_car_record_list(const Setup& setup);

    std::vector<rt::SingleLineEdit*> sle;   // sle_1 ...
    long wf_retrieve(const QStringList& patterns = {}) override;
    QStringList wf_typed() const override;

protected:
    void wf_delete() override;
    // The current row after the delete question; 0 when there is none or
    // the clerk said No.
    long wf_confirmed_row();
    // Rolls back and says "数据删除失败" and why; the list keeps its rows.
    void wf_delete_failed(const QString& why);

    Setup m_setup;
};

} // namespace vehicles
