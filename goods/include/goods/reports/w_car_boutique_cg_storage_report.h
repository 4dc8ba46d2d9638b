#pragma once
// w_car_boutique_cg_storage_report "采购入库报表": the receipt lines whose
// document time lies in the date range (the whole to-date), in one of two
// layouts: 入库汇总表 rb_1 (the lines with their document's vehicle, driver
// and fees, one group per document, repeats suppressed) and 入库明细表 rb_2
// (the lines with the document header). 货物名称 sle_2 and 单号 sle_3 narrow
// 查询; an empty box is no condition. A switch lists the whole range and
// does not read the boxes. Each layout shows the texts of the caption
// table over its painted header texts.
#include "goods/reports/w_report_class.h"

namespace rt {
class RadioButton;
class SingleLineEdit;
} // namespace rt

namespace goods {

class w_car_boutique_cg_storage_report : public w_report_class {
    Q_OBJECT
public:
    w_car_boutique_cg_storage_report();

    rt::RadioButton* rb_1 = nullptr;
    rt::RadioButton* rb_2 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;   // 配件编码, hidden
    rt::StaticText* st_4 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::SingleLineEdit* sle_3 = nullptr;

    // 查询 in the layout shown: the row count.
    long wf_search();
    // The switch: 1 summary, 2 detail.
    void wf_switch(int layout);
};

} // namespace goods
