#pragma once
// w_car_data_information: a small sheet showing vehicles of the archive in
// one grid (dw_master, object dw_car_data_information) with the entry
// ancestor's buttons in a row along its bottom: 新增 删除 保存 打印 关闭.
// Every resize keeps the row at its distance from the bottom edge and makes
// the grid start at x 0 and take the work space's width and the height
// above the row (its y stays).
#include "base/register/w_public_window.h"

namespace vehicles {

class w_car_data_information : public base::w_public_window {
    Q_OBJECT
public:
    w_car_data_information();
};

} // namespace vehicles
