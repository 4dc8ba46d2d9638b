#pragma once
// w_car_data_information: a small sheet showing vehicles of the archive in
// one grid (dw_master, object dw_car_data_information) with the entry
// ancestor's buttons along its bottom. Every resize makes the grid start at
// x 0 and take the work space's width and height (its y stays).
#include "base/register/w_public_window.h"

namespace vehicles {

class w_car_data_information : public base::w_public_window {
    Q_OBJECT
public:
    w_car_data_information();
};

} // namespace vehicles
